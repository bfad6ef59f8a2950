#pragma once
#include "data/keyed_cell_edit.h"
#include "orders/lookups/invoice_reversal.h"
#include "platform/core/money.h"

#include <QString>
#include <optional>

class TDMTab;
struct Session;

// The settlement detail of one order ("Ciclo Pedido"): its header figures, the customer's
// instalments, the invoices posted against it and the seller's commission movements, held in
// the shared queries QCapPed, QDebCli, QNfPed and QComVen (callers read them after the window
// closed), with what the window does to them. Database failures surface as DbError unless a
// method says otherwise.
class DocumentOutputs;

class SettlementDetail {
public:
    // The preview of an imported invoice prints through these (not owned; null: no print).
    DocumentOutputs* outputs = nullptr;
    SettlementDetail(TDMTab& dm, Session& s) : dm_(dm), s_(s) {}

    // LoadSettlementData: the order, the names of its company, seller and customer, its
    // instalments (by invoice, due date and bill, the last one current), its invoices and its
    // commission movements (both in key order).
    void load(int pedido);
    int pedido() const { return pedido_; }
    QString pedNom() const { return QStringLiteral("Ped.: ") + QString::number(pedido_); }
    QString nomRep, nomVen, nomCli;
    int company = 0, customer = 0, seller = 0, carrier = 0;
    int casaDecimal = 0; // the company's: 1 shows quantities as whole numbers

    // The order's settlement status as stored now (LANCADO; anything but 2 is open).
    int lancado() const;
    static bool isClosed(int lancado) { return lancado == 2; }
    static QString statusText(int lancado) { return isClosed(lancado) ? QStringLiteral("FECHADO") : QStringLiteral("ABERTO"); }
    // The status switch: 1 becomes 2, anything else 1; returns the new status.
    int switchStatus();

    struct Quantities {
        Money invoiced; // QtdFatTot
        Money balance;  // the order's QTDTOTAL − invoiced
        QString totQtd;
        QString saldoQtd;
    };
    // ShowInvoicedQuantities over the invoices loaded.
    Quantities quantities() const;
    // A quantity as the labels show it: "##,###,#0.00", or whole with at least two digits when
    // the company's CasaDecimal is 1.
    static QString quantityText(Money q, int casaDecimal);

    // The carrier's name; nullopt when it cannot be read (the label keeps what it shows).
    std::optional<QString> carrierName(int codTra);

    // "Abre mais um titulo": a blank instalment of the order's company, numbered after the
    // company's highest, due on that one's date (01/01/1900 for a company without any); the
    // instalments are then listed in key order with the new one current. Returns its Seq.
    int addInstalment();
    // "DELETA DÉBITO CLIENTE" / "DELETA COMISSÃO": false when the row was already gone.
    bool deleteInstalment(int representada, int seq);
    bool deleteCommission(int pedido, int seq);

    // "Visualiza nota fiscal do xml": layout 200 for the invoice of number nf. Never throws.
    struct Preview {
        bool shown = false;
        QString message; // "NÃO FOI BAIXADO PELO NOTA FISCAL XML", "NOTA NÃO SELECIONADA!!!"...
    };
    Preview previewXml(const QString& nf);

    // "E S T O R N A   N O T  A", then the order loaded again. Never throws.
    InvoiceReversal::Outcome reverse(const InvoiceKey& invoice);

    // The in-place edits of the four grids.
    static KeyedCellEdit headerEdit();
    static KeyedCellEdit invoiceEdit();
    static KeyedCellEdit commissionEdit();
    KeyedCellEdit instalmentEdit() const;

    static QString notSelectedMessage() { return QStringLiteral("NOTA NÃO SELECIONADA!!!"); }
    static QString notImportedMessage() { return QStringLiteral("NÃO FOI BAIXADO PELO NOTA FISCAL XML"); }

private:
    void loadInstalments(const QString& order, bool lastCurrent);

    TDMTab& dm_;
    Session& s_;
    int pedido_ = 0;
};

#pragma once
#include "platform/core/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class TDMTab;
namespace report { class PreparedReport; }

// The instalments of the financial entries as the look-up, the report and the entry window's
// searches list them: one join of instalments and entries with the customer and supplier
// names, the first cheques in one read, the companies' and sellers' names in maps.
class EntryRows {
public:
    enum Situation { All = 0, Open = 1, Settled = 2 }; // "Todos", "Aberto", "Quitados"

    struct Filter {
        QDate from, to;
        bool byPaymentDate = false;
        int tipo = 0;          // 0 receivable, 1 payable
        int situacao = All;
        int company = 0;       // CODIGOFORNECEDOR, 0 any
        int customer = 0;      // CODIGOCLIENTE
        int seller = 0;        // CODIGOVENDEDOR
        int supplier = 0;      // CodigoForCP
        int codRed = 0;        // the entry's account
    };
    struct Line {
        int id = 0;            // running number from 1
        int idLanFin = 0;
        int instalment = 0;
        QString titulo, codExp, nome;
        Money valor;
        QDate vencimento;
        QString banco, agencia, conta, cheque; // a single blank without a cheque (look-up, report)
        std::optional<Money> valorPago;
        QDate pagamento;
        QString historico;
    };
    // An entry found by its entry date.
    struct Entry {
        int id = 0;
        QString titulo, codExp, historico;
        QDate data;
        Money total, pago, entrada;
        int company = 0, customer = 0, seller = 0, supplier = 0;
        bool settledShown() const { return pago == total; } // drawn in green
    };

    explicit EntryRows(TDMTab& dm) : dm_(dm) {}

    // The look-up's lines: by due or payment date, in due-date order.
    QList<Line> LoadLookupRows(const Filter& f);
    // The report's lines: also by supplier and account, in the order of the chosen date.
    QList<Line> LoadReportRows(const Filter& f);
    // The due-date search: one line per instalment, or per cheque of an instalment paid by
    // cheques, the situation judged on the entry, the instalment and each cheque; the party
    // filter of the panel applies (kind 1..4, code 0 all). In due-date order, numbered in the
    // order produced.
    QList<Line> SearchByDueDate(const QDate& from, const QDate& to, int tipo, int situacao, int partyKind, int partyCode);
    // The entry-date search, in ID order.
    QList<Entry> SearchByEntryDate(const QDate& from, const QDate& to, int tipo, int situacao, int partyKind, int partyCode);

    struct ReportTexts {
        QString agency, period, tipoRel, opDat, filRep, filCli, filVen;
    };
    report::PreparedReport prepareReport(const QList<Line>& lines, const ReportTexts& texts);
    static ReportTexts reportTexts(const Filter& f, const QString& agency, const QString& d1, const QString& d2,
                                   const QString& fRep, const QString& fCli, const QString& fVen);

private:
    QList<Line> load(const Filter& f, bool report);
    TDMTab& dm_;
};

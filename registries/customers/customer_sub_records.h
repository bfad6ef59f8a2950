#pragma once
#include "data/dm_tab.h"
#include "platform/core/money.h"
#include "ui/row_merge.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// The five kinds of customer sub-record, each in its table keyed by the customer's code: the
// bank and commercial references and the partners (lists numbered per customer by Seq), the
// financial sheet and the NF-e settings (one row each). Failures throw CustomerError with the
// window's text. A change is saved against the row as the page showed it (RowMerge): what
// another workstation changed meanwhile stays, a field both changed refuses the save.
class CustomerSubRecords {
public:
    enum class Kind { Bank, CommercialReference, Partner, FinancialSheet, InvoiceSettings };

    // A list kind: its table and its columns after CodCli and Seq, in table order.
    struct ListKind {
        QString table;
        QStringList columns;
    };
    static const ListKind& listKind(Kind kind); // Bank, CommercialReference or Partner
    // The sub-record tables, in their order of deletion.
    static const QStringList& tables();

    explicit CustomerSubRecords(TDMTab& dm);

    // What the registry shows of a customer's sub-records: the three lists are opened in
    // QCliBan, QCliRefCom and QCliSoc (by Seq, on the last row); the sheet and the NF-e settings
    // as their fields show them.
    struct Loaded {
        int codCom = 0;    // CodCli of the sheet row, 0 = none
        QString capitalInicial, capitalGiro, estoqueAtual, credito; // "##,###,##0.00"
        QString junCom, datFun, ramAti, observacao;
        int codNotFis = 0; // CodCli of the NF-e row, 0 = none
        int sitNot = -1;   // -1: no item chosen
        QString invoiceEmail;
        // The two rows as read (empty when there is none): once the page shows them, with what
        // its fields save (sheetSaves, invoiceSaves), what their saves compare with.
        StoredRow sheetRow, invoiceRow;
    };
    Loaded load(int codCli);
    // One list re-read (QCliBan, QCliRefCom or QCliSoc), on its last row.
    void openList(Kind kind, int codCli);
    static QString listQuery(Kind kind);

    // The sheet and the NF-e row of a customer deleted (no question is asked).
    void deleteFinancialSheet(int codCli);
    void deleteInvoiceSettings(int codCli);
    // "Tira configuração de todos os clientes": every NF-e row left with no regime (-1), the
    // e-mails kept, all in one transaction. Returns how many rows were changed.
    int clearAllRegimes();

    // Saves a row of a list kind: `seq` 0 inserts under the customer's last Seq + 1, another
    // value updates that row. Empty texts are stored as ".."; a partner's PerCap is given as the
    // field's text (see partnerShare). Returns the Seq written.
    // `shown`: the row as the page loaded it for change (RowMerge::changes).
    int saveListRow(Kind kind, int codCli, int seq, QVariantMap values, LoadedRow* shown = nullptr);
    // What a list row's fields save, from their texts (column -> text): the columns after CodCli
    // and Seq as saveListRow writes them. Throws CustomerError for a share that is no number.
    static QVariantMap listRowSaves(Kind kind, const QVariantMap& texts);
    void deleteListRow(Kind kind, int codCli, int seq);

    // The partner's share: only digits and commas kept (written back into `fieldText`, "0,00"
    // when nothing is left) and read with the decimal comma; throws CustomerError naming the
    // field and the text when what is left is not a number.
    static Money partnerShare(QString& fieldText);
    static QString partnerShareCaption() { return QStringLiteral("Perc.do Capital"); }
    // An amount of the financial sheet: digits and the comma kept, "0" when empty; throws
    // CustomerError naming `caption` and the text when what is left is not a number.
    static Money sheetAmount(QString& fieldText, const QString& caption);

    struct FinancialSheet {
        QString capitalInicial, capitalGiro, estoqueAtual, credito; // as typed; cleaned by the save
        QString junCom, datFun, ramAti, observacao;
    };
    // The sheet save: `codCom` 0 inserts (refused with "Registro já incluso!" when a row exists
    // meanwhile), else updates, against `shown` (Loaded::sheetRow) when given. The amount
    // fields are left cleaned.
    void saveFinancialSheet(int codCli, int codCom, FinancialSheet& sheet, LoadedRow* shown = nullptr);
    // What the sheet's fields save (CodCli left out), as saveFinancialSheet writes them; throws
    // CustomerError for an amount or date that cannot be read. The amounts are left cleaned.
    static QVariantMap sheetSaves(FinancialSheet& sheet);
    // What the NF-e fields save.
    static QVariantMap invoiceSaves(int sitNot, const QString& email);

    // The NF-e settings of the "Grava Nota Fiscal" button: regime and e-mail, against `shown`
    // (Loaded::invoiceRow; empty: the page showed no row, so a row made meanwhile is compared
    // with empty settings). A row shown and deleted meanwhile is told (RecordGoneElsewhere)
    // and `shown` emptied, so that the next save adds it.
    void saveInvoiceSettings(int codCli, int sitNot, const QString& email, LoadedRow* shown = nullptr);
    // The main page's e-mail handed over by a customer save: the e-mail is written and a
    // stored regime kept (a new row gets 0), inside the caller's transaction.
    static void keepInvoiceEmail(QSqlDatabase& db, int codCli, const QString& email);

    // Every sub-record of a customer, inside the caller's transaction.
    static void deleteAll(QSqlDatabase& db, int codCli);

private:
    TDMTab& dm_;
};

#pragma once
#include "platform/core/money.h"
#include "ui/row_merge.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

class TDMTab;

// The cheque panel's writes on an entry's instalments (main database), each one transaction:
// a cheque recorded against an open instalment, a blank instalment, an instalment's due date
// or value typed over in the grid (the entry's total following it), a deletion, and the
// reconciliation that gives each instalment with cheques the sum of its cheques and the entry
// the sum of its instalments.
class EntryCheques {
public:
    struct Cheque {
        int instalment = 0;
        QString banco;       // a whole number
        QString agencia, conta, cheque;
        QString valor;       // as typed: "1.234,56"
        QDate vencimento;
        QString obs;
    };

    static QString settledItemMessage() { return QStringLiteral("ESTE ITEM JÁ ESTÁ QUITADO"); }
    // The note proposed for a cheque of a party.
    static QString proposedNote(const QString& partyName) { return QStringLiteral("REF.") + partyName; }

    explicit EntryCheques(TDMTab& dm) : dm_(dm) {}

    // Empty when a cheque may be added to the instalment, else the message.
    QString checkOpen(int instalment);
    // Records the cheque; returns its key. Throws EntryRefused (nothing written) and DbError.
    int addCheque(const Cheque& c);
    // A blank instalment of the entry due today with value 0, SEQDEBCLI copied from the
    // entry's first instalment; a settled entry reopens. Returns its key.
    int addBlankInstalment(int entry, const QDate& today);
    // The grid edit of an instalment, the entry's total brought to the sum of its instalments and
    // its paid value and situation recomputed. `shown`: the instalment as the grid showed it;
    // the edit is saved against it (RowMerge): a cell changed elsewhere alone keeps its value,
    // one changed at both is refused.
    void editInstalment(int instalment, const QDate& due, Money value, LoadedRow* shown = nullptr);
    // An instalment's row as the grid edit writes it (column -> value).
    static QVariantMap instalmentColumns(const QDate& due, Money value);
    // The cheque grid's cells of a cheque, as typed over.
    struct ChequeCells {
        QString banco, agencia, conta, cheque, valor;
    };
    // The grid edit of a cheque: its bank, branch, account, number and value; its due date,
    // note and state stay. Its instalment's value and the entry's total follow at the
    // reconciliation. Throws EntryRefused (nothing written) and DbError.
    // `shown`: the cheque as the grid showed it; the edit is saved against it (RowMerge).
    void editCheque(int cheque, const ChequeCells& cells, LoadedRow* shown = nullptr);
    // A cheque's row as the grid edit writes it (column -> value); throws EntryRefused.
    static QVariantMap chequeColumns(const ChequeCells& cells);
    // The cheque with its payments, whose amounts leave its instalment's paid value; the entry's
    // paid value and situation follow.
    void deleteCheque(int cheque);
    // The instalment with its cheques and every payment on them; the entry's total follows.
    void deleteInstalment(int instalment);
    // Instalment values from their cheques (when the sum is not 0 and differs), the entry total
    // from its instalments, its paid value and situation recomputed.
    void ReconcileInstalmentValues(int entry);

private:
    static void totalFromInstalments(QSqlDatabase& db, int entry);
    TDMTab& dm_;
};

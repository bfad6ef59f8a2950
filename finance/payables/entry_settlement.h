#pragma once
#include "platform/core/money.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

class TDMTab;

// Payments of the instalments of a financial entry: one `PagFin` row against an instalment or
// against one of its cheques, the instalment (and the cheque) settled, the entry's paid value
// and situation recomputed, all in one transaction. The settling statements claim only rows
// that are still open, so a payment another workstation made meanwhile is never paid twice.
class EntrySettlement {
public:
    struct Payment {
        int entry = 0;
        int instalment = 0;
        int cheque = 0;      // 0: a payment of the instalment itself
        QDate date;
        QString amount;      // as typed: "1.234,56"; empty is 0
        QString historico;
    };
    struct Outcome {
        bool ok = false;
        int payment = 0;     // the PagFin key written
        QString message;
    };

    static QString alreadySettledMessage() { return QStringLiteral("ESTA TÍTULO JÁ FOI BAIXADO"); }
    static QString settledElsewhereMessage() { return QStringLiteral("ESTA PARCELA JÁ FOI BAIXADA EM OUTRA ESTAÇÃO"); }
    static QString paidMessage() { return QStringLiteral("PAGAMENTO EFETIVADO"); }
    static QString chequesPendingMessage() { return QStringLiteral("HÁ CHEQUES(S) PARA BAIXAR - SELICONE"); }
    static QString noChequesMessage() { return QStringLiteral("NÃO HÁ CHEQUES(S) PARA BAIXAR"); }

    explicit EntrySettlement(TDMTab& dm) : dm_(dm) {}

    // The payment panel opens unless the entry's paid value equals its total: empty, or the
    // message. Throws DbError.
    QString checkOpen(int entry);
    // Records one payment. A refusal (settled elsewhere, a date or amount that cannot be read)
    // writes nothing and gives its message. Throws DbError for other failures (nothing written).
    Outcome pay(const Payment& p);
    // The entry's paid value (the sum of its instalments') and its situation (1 when none is
    // open), in the caller's transaction.
    static void RecomputeEntrySettlement(QSqlDatabase& db, int entry);
    // The same in a transaction of its own (the panel closing).
    void RecomputeEntrySettlement(int entry);
    // The open cheques of an instalment.
    int openCheques(int instalment);

private:
    TDMTab& dm_;
};

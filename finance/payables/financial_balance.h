#pragma once
#include "platform/core/money.h"

#include <QDate>
#include <QList>
#include <QString>

class TDMTab;
namespace report { class PreparedReport; }

// The financial balance: the instalments falling due in a period totalled by account of the
// chart and rolled up to every ancestor, each account with its share of its root's total.
// Read set-based: one join of instalments and entries, one of their cheques, the chart in a
// map. A receivable account gives up, once, the payables of the accounts whose counterpart it
// is; an instalment whose entry is gone is left out; under a root of total 0 the shares are 0.
class FinancialBalance {
public:
    enum class Movement { All = 0, Forecast = 1, Realised = 2 }; // "Todos", "Previsto", "Realizado"

    struct Row {
        QString conta;
        QString nome;
        Money valor;
        Money perc;
        int tipo = 0; // 1 an account of the deepest level, 0 an aggregate
    };

    explicit FinancialBalance(TDMTab& dm) : dm_(dm) {}

    // The rows in expanded-code order. Throws DbError.
    QList<Row> BuildBalance(const QDate& from, const QDate& to, Movement m);
    // The printout of the rows; `period` "dd/mm/yyyy A dd/mm/yyyy".
    report::PreparedReport prepare(const QList<Row>& rows, const QString& period, Movement m, const QString& agency);

    static QString movementName(Movement m);
    static bool passes(Movement m, int situacao)
    {
        return m == Movement::All || (m == Movement::Forecast ? situacao == 0 : situacao == 1);
    }
    // 1 when the digits after the code's last "." are not all "0".
    static int AccountLevelFlag(const QString& code);
    // A root: only "0" and "." from the second character on.
    static bool isRootCode(const QString& code);

private:
    TDMTab& dm_;
};

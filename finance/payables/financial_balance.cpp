/*
 * Computes the balance in memory after three reads: the chart of accounts, the instalments due in
 * the period, and their cheques. Each instalment yields one amount, which is added to its account
 * and to each ancestor the chart knows. Payables are then deducted from the receivable accounts
 * that are their counterparts, and the shares are worked out last, since they need the finished
 * totals. prepare turns the resulting rows into the printout and does no further sums.
 */
#include "finance/payables/financial_balance.h"

#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "finance/payables/account_chart.h"
#include "finance/payables/payables_templates.h"
#include "finance/posting_numbers.h"
#include "platform/report/dataset.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report.h"

#include <QHash>
#include <QMap>

namespace {
// hasCheques is kept apart from the sum because cheques that exist but fail the filter still
// replace the instalment's own value, with 0.
struct Instalment {
    Money valor;
    int situacao = 0;
    QString conta;
    int tipo = 0;
    bool hasCheques = false;
    Money cheques; // the cheques that pass the movement filter
};
}

QString FinancialBalance::movementName(Movement m)
{
    switch (m) {
    case Movement::Forecast: return QStringLiteral("PREVISTOS");
    case Movement::Realised: return QStringLiteral("REALIZADOS");
    default: return QStringLiteral("TODOS");
    }
}

int FinancialBalance::AccountLevelFlag(const QString& code)
{
    return AccountChart::takesEntries(code) ? 1 : 0;
}

bool FinancialBalance::isRootCode(const QString& code)
{
    // Starts at the second character, since the first tells the roots apart: "1.0.00" is a root,
    // "1.1.00" is not. A code of one character, or an empty one, counts as a root.
    for (int i = 1; i < code.size(); ++i)
        if (code.at(i) != u'0' && code.at(i) != u'.')
            return false;
    return true;
}

QList<FinancialBalance::Row> FinancialBalance::BuildBalance(const QDate& from, const QDate& to, Movement m)
{
    // The selects all run between this guard and read.end(); what follows works on the maps alone.
    ReadGuard read({dm_.KalmetQuib()});
    QSqlDatabase db = dm_.KalmetQuib();
    const QVariantMap period{{QStringLiteral(":D1"), from}, {QStringLiteral(":D2"), to}};

    // the chart: names by expanded code, and each account's counterpart's expanded code
    QHash<QString, QString> names;
    QHash<int, QString> byCodRed;
    QHash<QString, int> counterpartOf;
    {
        QSqlQuery q = Sql::exec(db, QStringLiteral("select CODRED, CODIGOEXPANDIDO, DESCRICAO, CONTRAPARTIDA from PLACONFIN"));
        while (q.next()) {
            // Trimmed here and again for the entries' codes: both serve as hash keys, and trailing
            // blanks would keep an entry from finding its account.
            const QString code = q.value(1).toString().trimmed();
            // If a code occurs twice, the first description read is kept.
            if (!names.contains(code))
                names.insert(code, q.value(2).toString());
            byCodRed.insert(q.value(0).toInt(), code);
            // A null CONTRAPARTIDA also reads as 0 and means that the account has no counterpart.
            if (q.value(3).toInt() != 0)
                counterpartOf.insert(code, q.value(3).toInt());
        }
    }

    QHash<int, Instalment> items;
    QList<int> order;
    {
        QSqlQuery q = Sql::exec(db,
                                QStringLiteral("select i.ID, i.VALOR, i.SITUACAO, l.CODIGO_EXPANDIDO, l.TIPOLANCAMENTO "
                                               "from ItemLanFin i join LanFin l on l.ID = i.IDLANFIN "
                                               "where i.DATA_VENCIMENTO between :D1 and :D2"),
                                period);
        while (q.next()) {
            const int id = q.value(0).toInt();
            items.insert(id, {Money::fromVariant(q.value(1)), q.value(2).toInt(), q.value(3).toString().trimmed(),
                              q.value(4).toInt(), false, Money()});
            order << id;
        }
    }
    {
        QSqlQuery q = Sql::exec(db,
                                QStringLiteral("select c.IDITEM, c.VALOR, c.SITUACAO from CheItemLanFin c "
                                               "join ItemLanFin i on i.ID = c.IDITEM where i.DATA_VENCIMENTO between :D1 and :D2"),
                                period);
        while (q.next()) {
            auto it = items.find(q.value(0).toInt());
            if (it == items.end())
                continue;
            // Set before the filter is asked. Under Forecast, an open instalment of 100,00 whose
            // one cheque of 100,00 is settled has cheques with a sum of 0, and so counts 0 instead
            // of 100,00.
            it->hasCheques = true;
            if (passes(m, q.value(2).toInt()))
                it->cheques += Money::fromVariant(q.value(1));
        }
    }
    read.end();

    // the payables to deduct from each receivable account: those of the accounts whose
    // counterpart it is (their own value, cheques not consulted)
    QHash<QString, Money> deduction;
    QHash<QString, bool> receivable; // receivable accounts with a counted instalment
    for (int id : order) {
        const Instalment& i = items[id];
        if (!passes(m, i.situacao))
            continue;
        if (i.tipo == 1) {
            const auto cp = counterpartOf.constFind(i.conta);
            if (cp != counterpartOf.cend()) {
                // CONTRAPARTIDA holds a CODRED while the balance works by expanded code, so it is
                // translated here. A CODRED the chart lacks gives an empty string and no
                // deduction.
                const QString target = byCodRed.value(*cp);
                if (!target.isEmpty())
                    deduction[target] += i.valor;
            }
        } else if (i.tipo == 0) {
            // Used as a set: however many instalments an account has, it appears once, which is
            // what makes the deduction below happen once.
            receivable.insert(i.conta, true);
        }
    }

    QMap<QString, Row> rows; // by Conta, the order of the printout
    auto rollUp = [&](const QString& account, Money amount) {
        // Accounts whose amounts are all zero get no row and are left out of the printout.
        if (amount.isZero())
            return;
        // Climbs from the account to its root, adding the same amount at each level, so an
        // aggregate holds the sum of what lies beneath it.
        for (QString code = account; !code.isEmpty(); code = AccountChart::parentCode(code)) {
            const auto name = names.constFind(code);
            if (name == names.cend())
                return; // the chart lacks the code: nothing for it or above it
            auto row = rows.find(code);
            if (row == rows.end())
                rows.insert(code, {code, *name, amount, Money(), AccountLevelFlag(code)});
            else
                row->valor += amount;
        }
    };
    for (int id : order) {
        const Instalment& i = items[id];
        Money amount = passes(m, i.situacao) ? i.valor : Money();
        if (i.hasCheques)
            amount = i.cheques;
        rollUp(i.conta, amount);
    }
    // Rolled up as a negative amount, so the ancestors fall by the same sum. Receivables of 100,00
    // and 50,00 with 30,00 to deduct leave 120,00; deducting per instalment would leave 90,00. An
    // account without a counted receivable instalment is not in this set and gets no deduction.
    for (auto it = receivable.cbegin(); it != receivable.cend(); ++it)
        rollUp(it.key(), -deduction.value(it.key()));

    Money base;
    QList<Row> out;
    // Relies on the ascending order of the QMap: a root such as "1.0.00" comes before "1.1.00", so
    // base already holds the right total when the accounts below it are reached. With 300,00 at
    // the root, an account of 75,00 gets 25.
    for (Row& r : rows) {
        if (isRootCode(r.conta)) {
            base = r.valor;
            r.perc = Money::fromInt(100);
        } else {
            r.perc = PostingNumbers::productQuotient(r.valor, Money::fromInt(100), base).value_or(Money());
        }
        out << r;
    }
    return out;
}

report::PreparedReport FinancialBalance::prepare(const QList<Row>& rows, const QString& periodText, Movement m,
                                                 const QString& agency)
{
    report::MemoryDataset data({QStringLiteral("Conta"), QStringLiteral("Valor"), QStringLiteral("Perc"),
                                QStringLiteral("Nome"), QStringLiteral("Tipo")});
    // Converted to double for the report alone; the sums and shares were made in Money.
    for (const Row& r : rows)
        data.addRow({r.conta, r.valor.toDouble(), r.perc.toDouble(), r.nome, r.tipo});
    report::MemoryDataset usu({QStringLiteral("NOME")});
    usu.addRow({agency});
    usu.setCurrentRow(0);
    report::Report rep = report::Report::fromFile(payablesTemplate(QStringLiteral("financial_balance_137.json")));
    rep.text(QStringLiteral("PeriodoRel")).setText(periodText);
    rep.text(QStringLiteral("NomeTipoLan")).setText(movementName(m));
    rep.setDataset(QStringLiteral("frxDBDatasetMovPla"), &data);
    rep.setDataset(QStringLiteral("frxDBDatasetUsu"), &usu);
    // aggregate accounts print their code and name in red
    rep.setBeforePrint(QStringLiteral("MasterData1"), [&](report::PrintEvent& e) {
        const QColor colour = data.value(QStringLiteral("Tipo")).toInt() == 0 ? QColor(Qt::red) : QColor(Qt::black);
        e.report.text(QStringLiteral("Memo21")).setFontColor(colour);
        e.report.text(QStringLiteral("Memo23")).setFontColor(colour);
    });
    return rep.prepare();
}

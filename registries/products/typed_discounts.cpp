/*
 * Keeps the typed percentages in PERMULTEM and applies them in SEQ order to a value. The table is
 * the only state, read anew by each call, while cascade works purely on the rows handed to it.
 * Text typed as a list goes through rewrite, which parses it all before restore replaces the
 * table.
 */
#include "registries/products/typed_discounts.h"

#include "data/shared_query.h"

TypedDiscounts::TypedDiscounts(QSqlDatabase local) : db_(std::move(local)) {}

QList<TypedDiscount> TypedDiscounts::list() const
{
    QSqlQuery q = Sql::exec(db_, QStringLiteral("select SEQ, PERCENTUAL from PERMULTEM ORDER BY  SEQ"));
    QList<TypedDiscount> rows;
    while (q.next())
        rows.append({q.value(0).toInt(), q.value(1).toDouble()});
    return rows;
}

int TypedDiscounts::append(double percent)
{
    TxGuard tx(db_);
    // On an empty table max(SEQ) is NULL, which toInt turns into 0, so the first row gets 1. Gaps
    // stay: with 1 and 3 left, the next is 4.
    const int seq = Sql::scalar(tx.db(), QStringLiteral("select max(SEQ) from PERMULTEM")).toInt() + 1;
    Sql::exec(tx.db(), QStringLiteral("insert into PerMulTem (SEQ, PERCENTUAL) values (:SEQ, :PERCENTUAL)"),
              {{QStringLiteral("SEQ"), seq}, {QStringLiteral("PERCENTUAL"), percent}});
    tx.commit();
    return seq;
}

void TypedDiscounts::remove(int seq)
{
    Sql::exec(db_, QStringLiteral("delete from PERMULTEM where SEQ =:SEQ"), {{QStringLiteral("SEQ"), seq}});
}

void TypedDiscounts::clear()
{
    Sql::exec(db_, QStringLiteral("DELETE FROM PERMULTEM"));
}

int TypedDiscounts::lastSeq() const
{
    return Sql::scalar(db_, QStringLiteral("select max(SEQ) from PERMULTEM")).toInt();
}

void TypedDiscounts::restore(const QList<TypedDiscount>& rows)
{
    TxGuard tx(db_);
    Sql::exec(tx.db(), QStringLiteral("DELETE FROM PERMULTEM"));
    for (const TypedDiscount& r : rows)
        Sql::exec(tx.db(), QStringLiteral("insert into PerMulTem (SEQ, PERCENTUAL) values (:SEQ, :PERCENTUAL)"),
                  {{QStringLiteral("SEQ"), r.seq}, {QStringLiteral("PERCENTUAL"), r.percent}});
    tx.commit();
}

QString TypedDiscounts::rewrite(const QString& text)
{
    QList<TypedDiscount> rows;
    for (const QString& raw : text.split(u';')) {
        QString piece = raw.trimmed();
        // Skipped pieces take no number: "10;;5" gives SEQ 1 and 2. Text with no pieces at all
        // empties the list.
        if (piece.isEmpty())
            continue;
        bool ok = false;
        const Money m = Money::parse(piece, &ok);
        // The table is still untouched here, and the returned piece is never empty, so an empty
        // result can only mean success.
        if (!ok)
            return piece;
        rows.append({int(rows.size()) + 1, m.toDouble()});
    }
    restore(rows);
    return {};
}

QString TypedDiscounts::rewriteRefusal(const QString& piece)
{
    return QStringLiteral("DESCONTO INVÁLIDO NA LISTA: ") + piece;
}

CascadeResult TypedDiscounts::cascade(double value, const QList<TypedDiscount>& rows)
{
    CascadeResult r{value, 0};
    for (const TypedDiscount& row : rows) {
        if (row.percent == 0)
            continue;
        // The step is taken from what is left: 100 with 10 and 5 takes 10, then 4.5, leaving net
        // 85.5 and discount 14.5.
        const double step = r.net * (row.percent / 100);
        r.discount += step;
        r.net -= step;
    }
    return r;
}

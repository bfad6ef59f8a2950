#pragma once
// A claim on real database files for the calculation's tests: customer 5 at company 1 (whose
// option string holds the switch that keeps the document chain out of the item prices) and its
// rows, from the reference table (warranty_calc_reference.py, Python decimal).
#include "data/db_error.h"
#include "data/shared_query.h"
#include "orders/calc/order_calculator.h"
#include "orders/tests/calc_item_rows.h"
#include "orders/tests/order_calc_reference.h"
#include "registries/option_string.h"
#include "testsupport/test_db.h"

#include <QFile>
#include <QtTest>

namespace warrantycalcfx {

struct RefLine {
    OrderCalcItem item;
    QMap<QString, QString> expect;
};
struct RefClaim {
    QString name;
    OrderCalcData data;
    QList<RefLine> lines;
    QMap<QString, QString> totals;
};

inline QString text(const QString& s) { return QString(s).replace(u'_', u' '); }

// The table for a company that keeps four places (its own figures) or two (the fields ending
// in 2 where the table has them).
inline QList<RefClaim> loadReference(bool four = true)
{
    const auto at = [four](QMap<QString, QString> m) {
        if (!four)
            for (const QString& k : m.keys())
                if (k.endsWith(u'2') && m.contains(k.chopped(1)))
                    m[k.chopped(1)] = m.value(k);
        return m;
    };
    using orderref::fields;
    using orderref::listOf;
    using orderref::rawOf;
    QList<RefClaim> cases;
    QFile f(QFINDTESTDATA("warranty/tests/data/warranty_calc_reference.txt"));
    if (!f.open(QIODevice::ReadOnly))
        return cases;
    RefClaim cur;
    const QStringList rows = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& row : rows) {
        if (row.startsWith(u'#'))
            continue;
        if (row.startsWith(QLatin1String("case "))) {
            cur = RefClaim();
            cur.name = row.mid(5);
            cur.data.variant = OrderCalcVariant::forKind(SalesDocumentKind::warranty());
        } else if (row.startsWith(QLatin1String("claim "))) {
            const auto o = fields(row);
            cur.data.finalChain = listOf(o["final"]);
            cur.data.sw.finalOnTotal = o["ontotal"] == u"1";
            cur.data.sw.fourPlaces = four;
        } else if (row.startsWith(QLatin1String("item "))) {
            const auto it = fields(row);
            RefLine l;
            l.item.item = cur.lines.size() + 1;
            l.item.seq = l.item.item;
            l.item.produto = QStringLiteral("REF%1").arg(l.item.item);
            l.item.cor = QStringLiteral("AZUL");
            l.item.typedPrice = rawOf(it["price"]);
            l.item.storedQuantity = rawOf(it["qty"]);
            const QList<Money> sizes = listOf(it["sizes"]);
            for (int i = 0; i < sizes.size(); ++i)
                l.item.sizes[i] = sizes.at(i);
            l.item.itemDiscount = rawOf(it["disc"]);
            l.item.chain = listOf(it["chain"]);
            l.item.ipiRate = rawOf(it["ipi"]);
            l.item.stRate = rawOf(it["st"]);
            cur.lines << l;
            cur.data.items << l.item;
        } else if (row.startsWith(QLatin1String("expect "))) {
            cur.lines.last().expect = at(fields(row));
        } else if (row.startsWith(QLatin1String("totals "))) {
            cur.totals = at(fields(row));
            cases << cur;
        }
    }
    return cases;
}

constexpr int kCompany = 1;

// The company keeps two places unless `four` (its option "Com 4 casas decimais").
inline void seedParties(TestDb& db, bool four = false)
{
    // an exempt customer: the claim's calculation reads no customer switch
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITIPI, EMAIL) values (5, 'LOJA A', 1, 'loja@x.com')"));
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME, IPIINCIDE) values (1, 'FABRICA', 'S')"));
    db.exec(DbId::Trans, QStringLiteral("insert into PAREMP (CODIGO, PARAMETRO) values (1, :P)"),
            {{QStringLiteral(":P"), QString(10, u'0') + (four ? u'1' : u'0') + QString(59, u'0')}});
}

inline void setOnTotal(TestDb& db, bool on)
{
    CompanyOptions::update(db.dm(), kCompany, [&](CompanyOptions& o) { o.setDescontoSobreTotal(on); });
}

inline void insertHeader(QSqlDatabase db, int claim)
{
    Sql::exec(db, QStringLiteral("insert into GARCAP (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, PERNFPF, VALORPEDIDO, TOTDES, "
                                 "OBSERVACAO, SEL, DATAPEDIDO) values (:P, 5, 1, 0, 0, 0, 'GRAVADA', 'U', '2026-03-02')"),
              {{QStringLiteral("P"), claim}});
}

inline QString itemInsert()
{
    const QString cols = calcitems::sizeColumns(false), vals = calcitems::sizeColumns(true);
    return QStringLiteral("insert into GARCOR (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, QTDTOTAL, "
                          "VALORDIGITADO, PERCDES, IPIPER, SUBTRI, DES, PRECOUNITARIO, PRECOTOTAL, COMPLEMENTO, CODESC, IPI")
        + cols + QStringLiteral(") values (:P, 1, 1, :Su, :Cor, :Seq, :Item, :Pr, :Q, :V, :D, :I, :S, 'X', 0, 0, :Cor, 0, 0")
        + vals + QStringLiteral(")");
}

inline void insertItem(QSqlQuery& q, int claim, const OrderCalcItem& it)
{
    q.bindValue(QStringLiteral(":Su"), it.seq);
    q.bindValue(QStringLiteral(":Cor"), it.cor);
    calcitems::run(q, claim, it);
}

inline void insertChainRow(QSqlDatabase db, int claim, int item, const QString& product, const QString& colour, int seq,
                           Money percent)
{
    Sql::exec(db, QStringLiteral("insert into GARPERMUL (PEDIDO, ITEM, PRODUTO, COR, SEQ, PERCENTUAL) values (:P, :I, :Pr, :C, :S, :V)"),
              {{QStringLiteral("P"), claim}, {QStringLiteral("I"), item}, {QStringLiteral("Pr"), product},
               {QStringLiteral("C"), colour}, {QStringLiteral("S"), seq}, {QStringLiteral("V"), percent.toDouble()}});
}

// The claim of a reference case: header, items, their chains under their ITEM (and a pending
// row under 999999 that no item takes), the document chain.
inline void seedClaim(TestDb& db, int claim, const RefClaim& c)
{
    TxGuard tx(db.dm().db(DbId::Trans));
    insertHeader(tx.db(), claim);
    QSqlQuery q(tx.db());
    q.prepare(itemInsert());
    for (const OrderCalcItem& it : c.data.items) {
        insertItem(q, claim, it);
        for (int s = 0; s < it.chain.size(); ++s)
            insertChainRow(tx.db(), claim, it.item, it.produto, it.cor, s + 1, it.chain.at(s));
        insertChainRow(tx.db(), claim, 999999, it.produto, it.cor, 99, Money::fromInt(50));
    }
    for (int s = 0; s < c.data.finalChain.size(); ++s)
        Sql::exec(tx.db(), QStringLiteral("insert into GARPERMULFIN (PEDIDO, SEQ, PERCENTUAL) values (:P, :S, :V)"),
                  {{QStringLiteral("P"), claim}, {QStringLiteral("S"), s + 1},
                   {QStringLiteral("V"), c.data.finalChain.at(s).toDouble()}});
    tx.commit();
}

// What a calculation stores, as text to compare runs.
inline QString storedClaim(TestDb& db, int claim)
{
    const QVariantMap p{{QStringLiteral("P"), claim}};
    return (db.values(DbId::Trans, QStringLiteral("select VALORPEDIDO, TOTIPI, TOTSUBTRI, TOTDES, DESMUL, QTDTOTAL, SEL from GARCAP where PEDIDO = :P"), p)
            + db.values(DbId::Trans, QStringLiteral("select ITEM, QTDTOTAL, PRECOUNITARIO, PRECOTOTAL, DES, T1, T2, T3 from GARCOR where PEDIDO = :P order by ITEM"), p))
        .join(u'|');
}
} // namespace warrantycalcfx

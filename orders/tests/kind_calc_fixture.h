#pragma once
// A sales document of any kind on real database files for the calculation's tests: its header,
// its item rows (marked "X", prices and totals 0, as no calculation has run), their chains, the
// document chain, and what a calculation stores. A kind's profile says only what its tables and
// its fixtures' parties differ in.
#include "data/db_error.h"
#include "data/shared_query.h"
#include "orders/calc/order_calculator.h"
#include "orders/model/sales_document_kind.h"
#include "orders/tests/calc_item_rows.h"
#include "registries/option_string.h"
#include "testsupport/test_db.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace kindcalc {

struct Profile {
    const SalesDocumentKind& (*kind)();
    int company;
    int customer;
    // Header columns beyond the number, customer, company, share and totals, and their values.
    QString headerColumns;
    QString headerValues;
    // Item columns beyond the calculation's own (:Cor binds the item's colour), and their values.
    QString itemColumns;
    QString itemValues;
    int fixedUserSeq; // SEQUSUARIO of every row; 0: the item's own
    // What stored() compares beyond the totals and the priced rows.
    QString storedHeader;
    QString storedItems;
};

// The twins as their calculation fixtures seed them; the order as its kill test does.
inline const Profile& order()
{
    static const Profile p{&SalesDocumentKind::order, 2, 5, {}, {}, {}, {}, 0, {}, {}};
    return p;
}
inline const Profile& quote()
{
    static const Profile p{&SalesDocumentKind::quote, 2, 5, QStringLiteral(", OBSERVACAO, SEL"), QStringLiteral(", 'GRAVADA', 'U'"),
                           {}, {}, 1, {}, {}};
    return p;
}
inline const Profile& warranty()
{
    static const Profile p{&SalesDocumentKind::warranty, 1, 5,
                           QStringLiteral(", OBSERVACAO, SEL, DATAPEDIDO"), QStringLiteral(", 'GRAVADA', 'U', '2026-03-02'"),
                           QStringLiteral(", COMPLEMENTO, CODESC, IPI"), QStringLiteral(", :Cor, 0, 0"), 0,
                           QStringLiteral(", SEL"), QStringLiteral(", T1, T2, T3")};
    return p;
}
inline const Profile& bonus()
{
    static const Profile p{&SalesDocumentKind::bonus, 2, 5,
                           QStringLiteral(", CODIGOVENDEDOR, COMPRADOR, DATAPEDIDO, SEL"), QStringLiteral(", 4, 'ANA', '2026-12-01', ' '"),
                           QStringLiteral(", COMPLEMENTO, DESCRICAO"), QStringLiteral(", :Cor, 'ITEM'"), 0, {}, {}};
    return p;
}

// The company's options the calculation reads (the window's IncItens, SI and SB boxes and
// positions 15 and 37).
inline void setOptions(const Profile& k, TestDb& db, const OrderCalcSwitches& sw)
{
    CompanyOptions::update(db.dm(), k.company, [&](CompanyOptions& o) {
        o.setSemIpi(sw.noIpi);
        o.setSemSubTributaria(sw.noSt);
        o.setDescontoSobreTotal(sw.finalOnTotal);
        o.set(CompanyOption::SemIpiST, sw.pricesWithoutTaxes);
        o.set(CompanyOption::ValLiq, sw.totalWithTaxes);
    });
}

// The options and the customer's exemption.
inline void setSwitches(const Profile& k, TestDb& db, const OrderCalcSwitches& sw)
{
    db.exec(DbId::Main, QStringLiteral("update CLIENTE set SITIPI = :S where CODIGO = :C"),
            {{QStringLiteral("S"), sw.exempt ? 1 : 0}, {QStringLiteral("C"), k.customer}});
    setOptions(k, db, sw);
}

inline QString colourOf(const OrderCalcItem& it) { return it.cor.isEmpty() ? QStringLiteral("AZUL") : it.cor; }

inline void insertHeader(const Profile& k, QSqlDatabase db, int number, Money perNfPF, int customer = 0)
{
    Sql::exec(db, QStringLiteral("insert into %1 (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, PERNFPF, VALORPEDIDO, TOTDES%2) "
                                 "values (:P, :C, :F, :N, 0, 0%3)")
                      .arg(k.kind().headerTable, k.headerColumns, k.headerValues),
              {{QStringLiteral("P"), number}, {QStringLiteral("C"), customer ? customer : k.customer},
               {QStringLiteral("F"), k.company}, {QStringLiteral("N"), perNfPF.toDouble()}});
}

// The prepared insert of the kind's item rows; insertItem binds and runs it.
inline QString itemInsert(const Profile& k)
{
    return QStringLiteral("insert into %1 (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, QTDTOTAL, "
                          "VALORDIGITADO, PERCDES, IPIPER, SUBTRI, DES, PRECOUNITARIO, PRECOTOTAL%2%3) values (:P, %4, 1, :Su, "
                          ":Cor, :Seq, :Item, :Pr, :Q, :V, :D, :I, :S, 'X', 0, 0%5%6)")
        .arg(k.kind().itemTable, k.itemColumns, calcitems::sizeColumns(false), QString::number(k.company), k.itemValues,
             calcitems::sizeColumns(true));
}

inline void insertItem(const Profile& k, QSqlQuery& q, int number, const OrderCalcItem& it)
{
    q.bindValue(QStringLiteral(":Su"), k.fixedUserSeq ? k.fixedUserSeq : it.seqUsuario ? it.seqUsuario : it.item);
    q.bindValue(QStringLiteral(":Cor"), colourOf(it));
    calcitems::run(q, number, it);
}

inline void insertChainRow(const Profile& k, QSqlDatabase db, int number, int item, const QString& product,
                           const QString& colour, int seq, Money percent)
{
    Sql::exec(db, QStringLiteral("insert into %1 (PEDIDO, ITEM, PRODUTO, COR, SEQ, PERCENTUAL) values (:P, :I, :Pr, :C, :S, :V)")
                      .arg(k.kind().discountTable),
              {{QStringLiteral("P"), number}, {QStringLiteral("I"), item}, {QStringLiteral("Pr"), product},
               {QStringLiteral("C"), colour}, {QStringLiteral("S"), seq}, {QStringLiteral("V"), percent.toDouble()}});
}

inline void insertFinalChain(const Profile& k, QSqlDatabase db, int number, const QList<Money>& chain)
{
    for (int s = 0; s < chain.size(); ++s)
        Sql::exec(db, QStringLiteral("insert into %1 (PEDIDO, SEQ, PERCENTUAL) values (:P, :S, :V)").arg(k.kind().finalDiscountTable),
                  {{QStringLiteral("P"), number}, {QStringLiteral("S"), s + 1}, {QStringLiteral("V"), chain.at(s).toDouble()}});
}

// The document of a reference case: header, items, their chains under their ITEM (and a pending
// row under 999999 that no item takes), the document chain.
inline void seedDocument(const Profile& k, TestDb& db, int number, const OrderCalcData& data)
{
    TxGuard tx(db.dm().db(k.kind().headerDatabase));
    insertHeader(k, tx.db(), number, data.perNfPF);
    QSqlQuery q(tx.db());
    q.prepare(itemInsert(k));
    for (const OrderCalcItem& it : data.items) {
        insertItem(k, q, number, it);
        for (int s = 0; s < it.chain.size(); ++s)
            insertChainRow(k, tx.db(), number, it.item, it.produto, colourOf(it), s + 1, it.chain.at(s));
        insertChainRow(k, tx.db(), number, 999999, it.produto, colourOf(it), 99, Money::fromInt(50));
    }
    insertFinalChain(k, tx.db(), number, data.finalChain);
    tx.commit();
}

// What a calculation stores, as text to compare runs.
inline QString stored(const Profile& k, TestDb& db, int number)
{
    const SalesDocumentKind& kind = k.kind();
    const QVariantMap p{{QStringLiteral("P"), number}};
    return (db.values(kind.headerDatabase, QStringLiteral("select VALORPEDIDO, TOTIPI, TOTSUBTRI, TOTDES, DESMUL, QTDTOTAL%1 "
                                                          "from %2 where PEDIDO = :P").arg(k.storedHeader, kind.headerTable), p)
            + db.values(kind.headerDatabase, QStringLiteral("select ITEM, QTDTOTAL, PRECOUNITARIO, PRECOTOTAL, DES%1 from %2 "
                                                            "where PEDIDO = :P order by ITEM").arg(k.storedItems, kind.itemTable), p))
        .join(u'|');
}

} // namespace kindcalc

#pragma once
// A document of each kind ready for a workbook's items: the products its committed workbook
// names, its import mapped column by column, and its lines read back.
#include "orders/calc/order_arith.h"
#include "orders/service/order_items_excel_import.h"
#include "orders/tests/kind_lines_fixture.h"
#include "platform/sheet/workbook_reader.h"
#include "registries/products/product_details.h"
#include "testsupport/test_paths.h"

#include <memory>

namespace kindimport {
using namespace kindlines;

inline QString sheetOf(const SalesDocumentKind& k, const QString& format)
{
    const SalesDocumentKind* const kinds[] = {&SalesDocumentKind::order(), &SalesDocumentKind::quote(),
                                              &SalesDocumentKind::warranty(), &SalesDocumentKind::bonus()};
    const char* const files[] = {"orders/tests/fixtures/excel_items/items.", "quotes/tests/fixtures/quote_items/quote_items.",
                                 "warranty/tests/fixtures/claim_items/claim_items.", "bonus/tests/fixtures/bonus_items/bonus_items."};
    for (int i = 0; i < 4; ++i)
        if (kinds[i] == &k)
            return kqtest::sourcePath(QString::fromLatin1(files[i]) + format);
    return {};
}

// What each kind's workbook needs: the order's products with packages and a line of DUP
// stored; the quote's with a table price and two dated discounts; the claim's with the
// customer's ST at the company and no map table yet; the bonus's three, B1 with a table price.
inline void seedFor(TestDb& db, const SalesDocumentKind& k)
{
    kindShop(db, k);
    try {
        if (&k == &SalesDocumentKind::order()) {
            for (const Product& p : {Product{"REF1", 1, "100", "1"}, Product{"REF2", 2, "100", "1"}, Product{"EMB1", 3, "10", "0,7"},
                                     Product{"EMB2", 4, "10", "0,7"}, Product{"DUP", 5, "20", "1"}})
                product(db, p);
            line(db, panelsfx::kOrder, QStringLiteral("DUP"), QStringLiteral("2"), QStringLiteral("20"));
        } else if (&k == &SalesDocumentKind::quote()) {
            for (const Product& p : {Product{"Q1", 1, "100", "1"}, Product{"Q2", 2, "60", "1"}, Product{"Q3", 3, "10", "1"},
                                     Product{"DAT1", 4, "20", "1"}, Product{"DAT2", 5, "20", "1"}})
                product(db, p);
            db.exec(DbId::Trans, QStringLiteral("update PRODUTO set PERCIPI = 7 where COD_DA_FABRICA = 'Q2'"));
            db.exec(DbId::Trans, QStringLiteral("insert into PREPRO (LINHA, CLASSE, SEQ, REFERENCIA, PRECO) values (2, 1, 1, 'TAB', 80)"));
            const QDate today = QDate::currentDate();
            ProDesDatStore(db.dm().db(DbId::Trans)).ensureTable();
            db.exec(DbId::Trans, QStringLiteral("insert into PRODESDAT (ID, CODREP, DESCONTO, DATLIM, CODPRO) values "
                                                "(1, 2, 12, :D, 'DAT1')"),
                    {{QStringLiteral("D"), today.addDays(30)}});
            db.exec(DbId::Trans, QStringLiteral("insert into PRODESDAT (ID, CODREP, DESCONTO, DATLIM, CODPRO) values "
                                                "(2, 2, 15, :D, 'DAT2')"),
                    {{QStringLiteral("D"), today.addDays(-1)}});
        } else if (&k == &SalesDocumentKind::warranty()) {
            for (const Product& p : {Product{"W1", 1, "100", "1"}, Product{"W2", 2, "60", "1"}, Product{"W3", 3, "10", "1"},
                                     Product{"W4", 4, "20", "1"}})
                product(db, p);
            db.exec(DbId::Trans, QStringLiteral("update PRODUTO set PERCIPI = 7, SUBTRI = 4 where COD_DA_FABRICA = 'W1'"));
            db.exec(DbId::Trans, QStringLiteral("insert into SUBTRIEMPCLI (CODREP, CODCLI, PER) values (2, 5, 3.5)"));
            if (db.scalar(DbId::Local, QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = 'IMPPEDEXC'"))
                    .toInt())
                db.exec(DbId::Local, QStringLiteral("drop table IMPPEDEXC"));
        } else {
            for (const Product& p : {Product{"B1", 1, "100", "1"}, Product{"B2", 2, "60", "1"}, Product{"B3", 3, "10", "1"}})
                product(db, p);
            db.exec(DbId::Trans, QStringLiteral("update PRODUTO set PERCIPI = 7 where COD_DA_FABRICA = 'B2'"));
            db.exec(DbId::Trans, QStringLiteral("insert into PREPRO (LINHA, CLASSE, SEQ, REFERENCIA, PRECO) values (2, 1, 1, 'TAB', 80)"));
        }
    } catch (const DbError& e) {
        qFatal("%s", qPrintable(e.display()));
    }
}

// The map's columns A.. to the kind's fields, `unmapped` left without one.
inline void mapAll(ExcelItemImport& imp, const SalesDocumentKind& k, int unmapped = 0)
{
    imp.ensureMap();
    for (int f = 1; f <= k.excelImport.mapFields; ++f)
        imp.map().setColumn(f, f == unmapped ? std::nullopt : std::optional<int>(f));
}

// A seeded document of the kind and its import, the map's columns A.. to its fields but
// `unmapped`; the twins' calculation is their own, left out here: as their items page does after
// an import, it only shows a running total and answers that nothing was calculated.
struct KindImport {
    const SalesDocumentKind& kind;
    TestDb db;
    ItemPanelContext ctx;
    ExcelErrorBook errors;
    std::unique_ptr<ExcelItemImport> imp;
    explicit KindImport(const SalesDocumentKind& k, int unmapped = 0)
        : kind(k)
    {
        seedFor(db, k);
        ctx = context(db);
        ctx.kind = &k;
        if (&k == &SalesDocumentKind::quote() || &k == &SalesDocumentKind::bonus())
            ctx.reference = QStringLiteral("TAB");
        if (&k != &SalesDocumentKind::order())
            ctx.calculate = [] { return false; };
        imp = std::make_unique<ExcelItemImport>(ctx, errors);
        mapAll(*imp, k, unmapped);
    }
    ExcelItemImport::Outcome run(const QString& format, const QString& first, bool addDuplicates = false)
    {
        return imp->run(sheet::readWorkbook(sheetOf(kind, format)), {first, addDuplicates});
    }
    // The lines as "ITEM:PRODUTO:QTD:VALORDIGITADO:IPIPER:SUBTRI:PERCDES:FORNECEDOR:chain", in
    // ITEM order, the chain its discount rates joined by ';'.
    QStringList lines()
    {
        QSqlQuery q = Sql::exec(db.dm().db(kind.headerDatabase),
                                kindSql(kind, QStringLiteral("select ITEM, PRODUTO, QTDTOTAL, VALORDIGITADO, IPIPER, SUBTRI, PERCDES, "
                                                             "FORNECEDOR from %1 where PEDIDO = :P order by ITEM")),
                                {{QStringLiteral("P"), panelsfx::kOrder}});
        QStringList out;
        while (q.next()) {
            QStringList f{q.value(0).toString(), q.value(1).toString()};
            for (int i = 2; i <= 6; ++i)
                f << OrderArith::shortText(Money::fromVariant(q.value(i)));
            f << q.value(7).toString();
            QStringList chain;
            QSqlQuery c = Sql::exec(db.dm().db(kind.headerDatabase),
                                    kindSql(kind, QStringLiteral("select PERCENTUAL from %2 where PEDIDO = :P and ITEM = :I order by SEQ")),
                                    {{QStringLiteral("P"), panelsfx::kOrder}, {QStringLiteral("I"), q.value(0)}});
            while (c.next())
                chain << OrderArith::shortText(Money::fromVariant(c.value(0)));
            f << chain.join(u';');
            out << f.join(u':');
        }
        return out;
    }
};

} // namespace kindimport

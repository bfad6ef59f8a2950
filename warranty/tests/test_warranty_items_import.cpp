// The claim's workbook import on committed workbooks (.xlsx by openpyxl, .xls by xlwt): five map
// fields, made with the map when the table is missing; the product's values where a price, IPI
// or ST cell holds no number; a quantity that is not whole refused and named while the run goes
// on; the customer's ST at the company over the sheet's.
#include "orders/service/order_items_excel_import.h"
#include "orders/tests/item_panels_fixture.h"
#include "platform/sheet/workbook_reader.h"
#include "testsupport/test_main.h"
#include "testsupport/test_paths.h"
#include "ui/message_recorder.h"

#include <QtTest>

namespace {
using namespace panelsfx;
constexpr int kClaim = 50;

QString claimSheet(const QString& name)
{
    return kqtest::sourcePath(QStringLiteral("warranty/tests/fixtures/claim_items/") + name);
}

void seedClaimImport(TestDb& db)
{
    shop(db);
    db.exec(DbId::Trans, QStringLiteral("insert into GARCAP (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, PERNFPF, VALORPEDIDO, "
                                        "QTDTOTAL, DATAPEDIDO) values (:P, 5, 2, 0, 0, 0, current_date)"),
            {{QStringLiteral("P"), kClaim}});
    for (const Product& p : {Product{"W1", 1, "100", "1"}, Product{"W2", 2, "60", "1"}, Product{"W3", 3, "10", "1"},
                             Product{"W4", 4, "20", "1"}})
        product(db, p);
    db.exec(DbId::Trans, QStringLiteral("update PRODUTO set PERCIPI = 7, SUBTRI = 4 where COD_DA_FABRICA = 'W1'"));
    db.exec(DbId::Trans, QStringLiteral("insert into SUBTRIEMPCLI (CODREP, CODCLI, PER) values (2, 5, 3.5)"));
    // no map table yet: the import makes it
    if (db.scalar(DbId::Local, QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = 'IMPPEDEXC'")).toInt())
        db.exec(DbId::Local, QStringLiteral("drop table IMPPEDEXC"));
}

// The claim's items as "PRODUTO:QTD:VALORDIGITADO:IPIPER:SUBTRI:PERCDES", in ITEM order.
QStringList claimLines(TestDb& db)
{
    QSqlQuery q = Sql::exec(db.dm().db(DbId::Trans),
                            QStringLiteral("select PRODUTO, QTDTOTAL, VALORDIGITADO, IPIPER, SUBTRI, PERCDES from GARCOR "
                                           "where PEDIDO = :P order by ITEM"),
                            {{QStringLiteral("P"), kClaim}});
    QStringList out;
    while (q.next()) {
        QStringList f{q.value(0).toString()};
        for (int i = 1; i <= 5; ++i)
            f << Money::fromVariant(q.value(i)).toString(1);
        out << f.join(u':');
    }
    return out;
}
}

class TestWarrantyItemsImport : public QObject {
    Q_OBJECT
private slots:
    void sheetRows_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("xlsx") << "claim_items.xlsx";
        QTest::newRow("xls") << "claim_items.xls";
    }
    void sheetRows()
    {
        QFETCH(QString, file);
        TestDb db;
        seedClaimImport(db);
        ItemPanelContext ctx = context(db);
        ctx.kind = &SalesDocumentKind::warranty();
        ctx.order = kClaim;
        ctx.calculate = [] { return true; };
        ExcelErrorBook errors;
        ExcelItemImport imp(ctx, errors);
        imp.ensureMap();
        QCOMPARE(imp.map().rows().size(), 5);
        for (int f = 1; f <= 5; ++f)
            imp.map().setColumn(f, f);
        MessageRecorder rec;
        const auto out = imp.run(sheet::readWorkbook(claimSheet(file)), {QStringLiteral("3"), false});
        QVERIFY(out.ran);
        QCOMPARE(out.stored, 3);
        QCOMPARE(claimLines(db), (QStringList{"W1:4,0:100,0:7,0:3,5:0,0", "W2:2,0:60,0:8,5:3,5:0,0", "W4:5,0:12,0:10,0:3,5:0,0"}));
        const QStringList shown = rec.texts();
        QVERIFY2(shown.contains(QStringLiteral("PRODUTO NÃO EXISTE - NADA")), qPrintable(shown.join(u'|')));
        QVERIFY2(std::any_of(shown.cbegin(), shown.cend(),
                             [](const QString& t) { return t.startsWith(QStringLiteral("W3 - QUANTIDADE NÃO É UM NÚMERO INTEIRO")); }),
                 qPrintable(shown.join(u'|')));
        QVERIFY(shown.contains(QStringLiteral("IMPORTAÇÃO EFETUADA COM SUCESSO")));
        // the claim's items are pending rows no more: each stored under its number
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select count(*) from GARCOR where PEDIDO = :P and ITEM between 1 and 3"),
                           {{QStringLiteral("P"), kClaim}}).toInt(), 3);
    }
};

KQ_REGISTER_TEST(TestWarrantyItemsImport, "test_warranty_items_import");
#include "test_warranty_items_import.moc"

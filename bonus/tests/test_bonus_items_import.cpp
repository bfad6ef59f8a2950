// The bonus's workbook import on committed workbooks (openpyxl, xlwt): six map fields, the
// sheet's values or the product's, refused rows said and counted while the run goes on, the
// company's ST for the customer over the sheet's, and the closing message counting both.
#include "bonus/tests/bonus_fixture.h"
#include "orders/service/order_items_excel_import.h"
#include "orders/tests/item_panels_fixture.h"
#include "platform/sheet/workbook_reader.h"
#include "testsupport/test_main.h"
#include "testsupport/test_paths.h"
#include "ui/message_recorder.h"

#include <memory>

namespace {
using namespace panelsfx;

QString bonusSheet(const QString& name)
{
    return kqtest::sourcePath(QStringLiteral("bonus/tests/fixtures/bonus_items/") + name);
}

// The bonus 50 of customer 5 and its import, columns A..F mapped but `unmapped`.
struct BonusImport {
    TestDb db;
    ItemPanelContext ctx;
    ExcelErrorBook errors;
    std::unique_ptr<ExcelItemImport> imp;
    explicit BonusImport(int unmapped = 0)
    {
        shop(db);
        bonusfx::insertHeader(db.dm().db(DbId::Main), kOrder, Money());
        for (const Product& p : {Product{"B1", 1, "100", "1"}, Product{"B2", 2, "60", "1"}, Product{"B3", 3, "10", "1"}})
            product(db, p);
        db.exec(DbId::Trans, QStringLiteral("update PRODUTO set PERCIPI = 7 where COD_DA_FABRICA = 'B2'"));
        ctx = context(db);
        ctx.kind = &SalesDocumentKind::bonus();
        ctx.calculate = [] { return true; };
        imp = std::make_unique<ExcelItemImport>(ctx, errors);
        imp->ensureMap();
        for (int f = 1; f <= 6; ++f)
            imp->map().setColumn(f, f == unmapped ? std::nullopt : std::optional<int>(f));
    }
};

// The bonus's lines as "PRODUTO:QTD:VALORDIGITADO:IPIPER:SUBTRI:PERCDES", in ITEM order.
QStringList bonusLines(TestDb& db)
{
    QSqlQuery q = Sql::exec(db.dm().db(DbId::Main),
                            QStringLiteral("select PRODUTO, QTDTOTAL, VALORDIGITADO, IPIPER, SUBTRI, PERCDES from BONIFCOR "
                                           "where PEDIDO = 50 order by ITEM"));
    QStringList out;
    while (q.next()) {
        QStringList f{q.value(0).toString()};
        for (int i = 1; i <= 5; ++i)
            f << OrderArith::shortText(Money::fromVariant(q.value(i)));
        out << f.join(u':');
    }
    return out;
}

bool saidStartingWith(const MessageRecorder& rec, const QString& start)
{
    const QStringList shown = rec.texts();
    return std::any_of(shown.cbegin(), shown.cend(), [&](const QString& t) { return t.startsWith(start); });
}
} // namespace

class TestBonusItemsImport : public QObject {
    Q_OBJECT
private slots:
    void sheetRows_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("customerSt");
        QTest::addColumn<QString>("b2St");
        QTest::newRow("xlsx") << "bonus_items.xlsx" << false << "2";
        QTest::newRow("xls") << "bonus_items.xls" << false << "2";
        QTest::newRow("customer's ST") << "bonus_items.xlsx" << true << "3,5";
    }
    void sheetRows()
    {
        QFETCH(QString, file);
        QFETCH(bool, customerSt);
        QFETCH(QString, b2St);
        BonusImport t;
        if (customerSt)
            t.db.exec(DbId::Trans, QStringLiteral("insert into SUBTRIEMPCLI (CODREP, CODCLI, PER) values (2, 5, 3.5)"));
        QCOMPARE(t.imp->map().rows().size(), 6);
        MessageRecorder rec;
        const auto out = t.imp->run(sheet::readWorkbook(bonusSheet(file)), {QStringLiteral("2"), false});
        QVERIFY(out.ran);
        QCOMPARE(out.stored, 2);
        QCOMPARE(bonusLines(t.db), (QStringList{QStringLiteral("B1:4:100:5:") + (customerSt ? b2St : QStringLiteral("0")) + ":0",
                                                QStringLiteral("B2:2:10:7:") + b2St + QStringLiteral(":10")}));
        // each refusal named, the run going on after it
        QVERIFY2(saidStartingWith(rec, QStringLiteral("B2 - QUANTIDADE NÃO É UM NÚMERO INTEIRO")), qPrintable(rec.texts().join(u'|')));
        QVERIFY(saidStartingWith(rec, QStringLiteral("B3 - ") + OrderArith::negativeMessage()));
        QVERIFY(saidStartingWith(rec, QStringLiteral("B3 - ") + OrderArith::badPercentMessage()));
        QVERIFY(rec.contains(QStringLiteral("PRODUTO NÃO EXISTE - NADA")));
        // the close counts what was stored and what was not
        QCOMPARE(rec.texts().count(ExcelItemImport::countedMessage(2, 5)), 1);
        QVERIFY(!rec.contains(QStringLiteral("IMPORTAÇÃO EFETUADA COM SUCESSO")));
        // never an order's row
        QCOMPARE(panelsfx::one(t.db, QStringLiteral("select count(*) from IMPPED")).toInt(), 0);
    }

    // Nothing stored is never a success.
    void nothingStored()
    {
        BonusImport t;
        MessageRecorder rec;
        QVERIFY(t.imp->run(sheet::readWorkbook(bonusSheet(QStringLiteral("bonus_items.xlsx"))), {QStringLiteral("2"), false}).ran);
        MessageRecorder again;
        const auto second = t.imp->run(sheet::readWorkbook(bonusSheet(QStringLiteral("bonus_items.xlsx"))), {QStringLiteral("2"), false});
        QCOMPARE(second.stored, 0);
        QVERIFY(again.contains(ExcelItemImport::countedMessage(0, 7)));
        QVERIFY(ExcelItemImport::countedMessage(0, 7).startsWith(QStringLiteral("IMPORTAÇÃO TERMINADA")));
        QCOMPARE(bonusLines(t.db).size(), 2);
    }

    // The code's column not mapped: the run does not start and nothing is stored.
    void unmappedCode()
    {
        BonusImport t(ExcelItemImport::Codigo);
        MessageRecorder rec;
        const auto out = t.imp->run(sheet::readWorkbook(bonusSheet(QStringLiteral("bonus_items.xls"))), {QStringLiteral("2"), false});
        QVERIFY(!out.ran);
        QCOMPARE(rec.texts(), QStringList{ExcelItemImport::noTableMessage()});
        QVERIFY(bonusLines(t.db).isEmpty());
    }
};

KQ_REGISTER_TEST(TestBonusItemsImport, "test_bonus_items_import");
#include "test_bonus_items_import.moc"

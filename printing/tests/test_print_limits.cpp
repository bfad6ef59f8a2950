// A figure of a document past what a calculation holds: its print, PDF and mail refuse, saying
// in Portuguese which item and which figures, and no PDF is left.
#include "warranty_fixture.h"
#include "orders/service/document_footer.h"
#include "platform/core/app_paths.h"
#include "platform/core/money.h"
#include "testsupport/mail_window_double.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QtTest>

using namespace printtest;

// Both tables of rows use one seeded claim whose item 2 cannot be calculated, and compare the
// recorded messages with the sentence built beside the seed. The last test provokes the overflow
// in Money alone, without a database.
class TestPrintLimits : public QObject {
    Q_OBJECT
private slots:
    void claimItemPastTheLimit_data();
    void claimItemPastTheLimit();
    void claimMailPastTheLimit_data();
    void claimMailPastTheLimit();
    void theLimitIsSaidInPortuguese();
};

void TestPrintLimits::claimItemPastTheLimit_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("layout");
    // Layouts 0 to 20 under two modes give 42 rows: mode 9 has to leave no file behind, and mode 0
    // has to refuse in the same words.
    for (int layout = 0; layout <= 20; ++layout) {
        QTest::addRow("pdf, layout %d", layout) << 9 << layout;
        QTest::addRow("preview, layout %d", layout) << 0 << layout;
    }
}

namespace {
// Claim item 2 of 9.999.999 pieces at 99.999.999.999,99; what its print says of it (the price
// as the claim's column keeps it).
QString seedItemPastTheLimit(TestDb& db)
{
    seedWarranty(db, 3);
    // The product is about 10^18. The row is written straight into GARCOR, so the figures meet the
    // print as stored, and the message has to pick out item 2 among the claim's items.
    db.exec(DbId::Trans, QStringLiteral("update GARCOR set QTDTOTAL = :Q, PRECOUNITARIO = :V, VALORDIGITADO = :V, "
                                        "PRECOTOTAL = :T where PEDIDO = :P and ITEM = 2"),
            {{"P", kWarranty}, {"Q", 9999999.0}, {"V", 99999999999.99}, {"T", 9999999.0 * 99999999999.99}});
    const QString price =
        Money::fromVariant(db.scalar(DbId::Trans, QStringLiteral("select PRECOUNITARIO from GARCOR where PEDIDO = :P and ITEM = 2"),
                                     {{"P", kWarranty}}))
            .toString(2);
    const QString product =
        db.scalar(DbId::Trans, QStringLiteral("select PRODUTO from GARCOR where PEDIDO = :P and ITEM = 2"), {{"P", kWarranty}})
            .toString()
            .trimmed();
    // One arg call fills both places, so a percent sign in the product code cannot be taken for
    // the place of the price.
    return QStringLiteral("NÃO FOI POSSÍVEL IMPRIMIR A GARANTIA 123 - o item 2 (%1) passa do limite de cálculo: 9.999.999 x %2")
        .arg(product, price);
}
} // namespace

void TestPrintLimits::claimItemPastTheLimit()
{
    QFETCH(int, mode);
    QFETCH(int, layout);
    TestDb db;
    const QString said = seedItemPastTheLimit(db);
    // With the folder cleared first, a PDF found below can only come from this print. A folder
    // that is not there lists as empty, so the print need not create it.
    QDir(AppPaths::emailDir()).removeRecursively();
    MessageRecorder rec;
    PrintResult r;
    try {
        r = printWarranty(db, mode, layout);
    } catch (const std::exception& e) {
        QFAIL(qPrintable(QStringLiteral("escaped the print: ") + QString::fromLocal8Bit(e.what())));
    }
    QVERIFY(!r.done);
    QVERIFY(r.pdfPath.isEmpty());
    // Comparing the whole list also fails on a second message or on none.
    QCOMPARE(rec.texts(), QStringList{said});
    QVERIFY(QDir(AppPaths::emailDir()).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());
}

void TestPrintLimits::claimMailPastTheLimit_data()
{
    QTest::addColumn<int>("layout");
    for (int layout = 0; layout <= 20; ++layout)
        QTest::addRow("layout %d", layout) << layout;
}

// "Enviar por email" of the claim's window: said once, no mail drafted, no PDF left.
void TestPrintLimits::claimMailPastTheLimit()
{
    QFETCH(int, layout);
    printtest::SessionKeeper keep;
    session() = Session{};
    TestDb db;
    const QString said = seedItemPastTheLimit(db);
    // The customer gets an address so that a missing one cannot be the cause of the refusal.
    db.exec(DbId::Main, QStringLiteral("update CLIENTE set EMAIL = 'loja@cliente.com' where CODIGO = 15"));
    QDir(AppPaths::emailDir()).removeRecursively();
    kqtest::MailWindowInstalled mailWindow;
    // The footer's context points to this printer, so it is declared before the footer and
    // outlives it.
    DocumentPrinter printer(&db.dm());
    DocumentFooterContext ctx;
    ctx.dm = &db.dm();
    ctx.kind = &SalesDocumentKind::warranty();
    ctx.outputs = &printer;
    ctx.shown = [layout] { return OrderShown{1, false, QString::number(kWarranty), QStringLiteral("7"), 15, layout}; };
    DocumentFooter footer(ctx);
    MessageRecorder rec;
    QVERIFY(!footer.mail());
    QVERIFY(kqtest::MailWindowDouble::seen.isEmpty());
    QCOMPARE(rec.texts(), QStringList{said});
    QVERIFY(QDir(AppPaths::emailDir()).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());
}

// Whatever path the limit takes to the clerk, its words are Portuguese.
void TestPrintLimits::theLimitIsSaidInPortuguese()
{
    try {
        (void)(Money::fromInt(999999999999999) * 1000);
        // Reached if nothing throws: 999999999999999 times 1000 is about 10^18 and has to
        // overflow.
        QFAIL("no overflow");
    } catch (const std::exception& e) {
        QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("VALOR ALÉM DO LIMITE DE CÁLCULO"));
    }
}

KQ_REGISTER_TEST(TestPrintLimits, "test_print_limits");
#include "test_print_limits.moc"

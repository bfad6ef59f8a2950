// Reads whose failure used to pass as an answer (no seller, no carrier, block number 1, no note,
// no in-use mark, no dated discount): now the caller learns of it, and the document window says it.
#include "data/db_error.h"
#include "orders/service/order_entry_actions.h"
#include "orders/store/order_customer_notes.h"
#include "orders/store/order_discount_rules.h"
#include "orders/store/order_header_store.h"
#include "orders/tests/kinds_page_fixture.h"
#include "registries/products/product_details.h"
#include "testsupport/log_capture.h"
#include "testsupport/refusal_check.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QtTest>

using namespace kindsfx;

namespace {
// 5 % off the product of company 2, in the table its registry window makes.
void datedDiscount(TestDb& db, const QString& product)
{
    ProDesDatStore store(db.dm().db(DbId::Trans));
    store.ensureTable();
    store.save(2, product, std::nullopt, 5.0);
}
} // namespace

class TestUnreadReadsSaid : public QObject {
    Q_OBJECT
private slots:
    void failedReadReachesTheCaller_data();
    void failedReadReachesTheCaller();
    void datedDiscountsBeforeTheirTable();
    void unreadInUseMarkSaid_data();
    void unreadInUseMarkSaid();
    void unreadCompanyOptionsSaid_data() { unreadInUseMarkSaid_data(); }
    void unreadCompanyOptionsSaid();
    void unreadDatedDiscountSaid();
};

void TestUnreadReadsSaid::failedReadReachesTheCaller_data()
{
    QTest::addColumn<QString>("read");
    QTest::addColumn<int>("where");
    QTest::addColumn<QString>("breaking");
    const int main = int(DbId::Main), trans = int(DbId::Trans);
    const QString noNotes = QStringLiteral("drop table CLIOBS");
    QTest::newRow("the customer's seller") << "seller" << main << "alter table CLIENTE alter column CODVEN to KQ_CODVEN";
    QTest::newRow("the customer's carrier")
        << "carrier" << main << "alter table CLIENTE alter column CODIGOTRANSPORTADORA to KQ_CODIGOTRANSPORTADORA";
    QTest::newRow("the company's print layout")
        << "layout" << trans << "alter table REPRES alter column TIPORELATORIO to KQ_TIPORELATORIO";
    QTest::newRow("the company's next block number") << "block number" << trans << "alter table REPRES alter column PEDSEQ to KQ_PEDSEQ";
    QTest::newRow("the customer's note at the company") << "note" << main << noNotes;
    QTest::newRow("the customer's general note on entry") << "note on entry" << main << noNotes;
    QTest::newRow("the note panel") << "note panel" << main << noNotes;
    QTest::newRow("the product's dated discount") << "dated" << trans << "alter table PRODESDAT alter column DESCONTO to KQ_DESCONTO";
}

// Each read failing throws to its caller: not "none", "0" or "no note".
void TestUnreadReadsSaid::failedReadReachesTheCaller()
{
    QFETCH(QString, read);
    QFETCH(int, where);
    QFETCH(QString, breaking);
    TestDb db;
    seed(db, SalesDocumentKind::order());
    db.exec(DbId::Main, QStringLiteral("insert into CLIOBS (CODIGO, CODREP, OBSERVACAO, APRESENTA, TRANS) values (5, 0, 'PAGA ADIANTADO', 'S', 'S')"));
    db.exec(DbId::Main, QStringLiteral("insert into CLIOBS (CODIGO, CODREP, OBSERVACAO, APRESENTA, TRANS) values (5, 2, 'SO A VISTA', 'S', 'S')"));
    datedDiscount(db, QStringLiteral("REF1"));
    db.exec(DbId(where), breaking);
    OrderHeaderStore headers(db.dm());
    OrderCustomerNotes notes(db.dm());
    OrderHeaderSave save(db.dm(), headers, notes);
    int shownOnce = 0;
    const std::map<QString, std::function<void()>> reads{
        {QStringLiteral("seller"), [&] { save.customerSeller(5); }},
        {QStringLiteral("carrier"), [&] { save.customerCarrier(5); }},
        {QStringLiteral("layout"), [&] { save.companyLayout(2); }},
        {QStringLiteral("block number"), [&] { headers.nextCompanySequence(2); }},
        {QStringLiteral("note"), [&] { notes.forCompany(5, 2, true); }},
        {QStringLiteral("note on entry"), [&] { notes.onEntry(5, true, shownOnce); }},
        {QStringLiteral("note panel"), [&] { notes.panel(5, 2); }},
        {QStringLiteral("dated"), [&] { DatedProductRule::find(db.dm(), 2, QStringLiteral("REF1")); }},
    };
    QVERIFY_THROWS_EXCEPTION(DbError, reads.at(read)());
    QCOMPARE(shownOnce, 0);
}

// Before the registry window makes the dated-discount table there are no rules: an answer.
void TestUnreadReadsSaid::datedDiscountsBeforeTheirTable()
{
    TestDb db;
    QCOMPARE(DatedProductRule::find(db.dm(), 2, QStringLiteral("REF1")).has_value(), false);
}

void TestUnreadReadsSaid::unreadInUseMarkSaid_data()
{
    QTest::addColumn<QString>("kind");
    for (const QString& k : kindNames())
        QTest::newRow(qPrintable(k)) << k;
}

// A stored document whose in-use mark cannot be written is not opened unmarked unsaid: the
// clerk is told, and the document stays open.
void TestUnreadReadsSaid::unreadInUseMarkSaid()
{
    QFETCH(QString, kind);
    const SalesDocumentKind& k = kindOf(kind);
    TestDb db;
    seed(db, k);
    db.exec(k.headerDatabase, QStringLiteral("alter table %1 alter column %2 to KQ_%2").arg(k.headerTable, k.inUseColumn));
    MessageRecorder rec;
    kqtest::LogCapture log;
    auto w = openOnHeader(k);
    KQ_EXPECT_PORTUGUESE_REFUSAL(rec.texts(), QStringLiteral("Column unknown"), log);
    QCOMPARE(ctl<QLineEdit>(*w, "Pedido")->text(), QStringLiteral("50"));
}

// The company's options panel ("AJUSTAR") with the options unreadable: said, and no panel of
// default boxes whose tick would store them over the stored options.
void TestUnreadReadsSaid::unreadCompanyOptionsSaid()
{
    QFETCH(QString, kind);
    const SalesDocumentKind& k = kindOf(kind);
    TestDb db;
    seed(db, k);
    auto w = openOnHeader(k);
    showPage(*w, 2);
    auto* adjust = ctl<QPushButton>(*w, "SpeedButton20");
    QVERIFY(adjust->isVisible());
    db.exec(DbId::Trans, QStringLiteral("alter table PAREMP alter column PARAMETRO to KQ_PARAMETRO"));
    MessageRecorder rec;
    kqtest::LogCapture log;
    click(adjust);
    KQ_EXPECT_PORTUGUESE_REFUSAL(rec.texts(), QStringLiteral("Column unknown"), log);
    QVERIFY(!ctl<QFrame>(*w, "Pajuste")->isVisible());
}

// A product's dated discount that cannot be read: said as its colour is left, not a line
// stored as if the product had none.
void TestUnreadReadsSaid::unreadDatedDiscountSaid()
{
    const SalesDocumentKind& k = SalesDocumentKind::order();
    TestDb db;
    seed(db, k);
    datedDiscount(db, QStringLiteral("REF2"));
    auto w = openDocument(k);
    db.exec(DbId::Trans, QStringLiteral("alter table PRODESDAT alter column DESCONTO to KQ_DESCONTO"));
    MessageRecorder rec;
    kqtest::LogCapture log;
    OrderItemsPage& p = *part<OrderItemsPage>(*w);
    typeCode(p, QStringLiteral("REF2"));
    QCOMPARE(QApplication::focusWidget(), ui::edit(p, "DesP"));
    ui::press(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), ui::edit(p, "CorP"));
    ui::press(Qt::Key_Return); // the colour left: the dated discount is read
    KQ_EXPECT_PORTUGUESE_REFUSAL(rec.texts(), QStringLiteral("Column unknown"), log);
    QVERIFY(rec.texts().first().startsWith(QStringLiteral("NÃO FOI POSSÍVEL LER O DESCONTO DATADO DO PRODUTO")));
}

KQ_REGISTER_TEST(TestUnreadReadsSaid, "test_unread_reads_said");
#include "test_unread_reads_said.moc"

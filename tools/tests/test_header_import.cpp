/*
 * Runs the order header import against a freshly seeded test database and checks what it stores,
 * reports and logs. The helpers build a sheet in memory, seed one company with two customers, and
 * wrap the sheet in a request. An import test then prepares the map, assigns the columns, calls
 * Process and compares the result with the CAPPED rows and the log lines. Other tests call
 * DeletePeriod on seeded orders, and the rest cover document formatting and the check for the
 * firm's own installation. Two databases are involved: order headers and items are counted in
 * Main, while CONTPED, SITPED and USUARIO are reached through Trans.
 */
#include "data/db_error.h"
#include "data/shared_query.h"
#include "platform/core/app_settings.h"
#include "testsupport/amount_texts.h"
#include "testsupport/log_capture.h"
#include "testsupport/refusal_check.h"
#include "testsupport/test_main.h"
#include "tools/header_import.h"
#include "tools/tests/tools_fixture.h"
#include "ui/message_recorder.h"

#include <QtTest>

using namespace toolsfixture;

namespace {
constexpr int kCompany = 6;

// Puts the data one row below a heading row, so rows[0] lands in grid row 1. Only the first column
// gets a heading; the import tests still find the other five fields because they map them by
// column number.
sheet::SheetGrid sheetOf(const QList<QStringList>& rows)
{
    sheet::SheetGrid g;
    g.set(0, 0, QStringLiteral("CNPJ"));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            g.set(r + 1, c, rows[r][c]);
    return g;
}

// The cell order is what the identity mapping in the import tests relies on: document, payment
// terms, date with time, order value, ORDCOM, PEDIDOVENDEDOR. Reordering the list would put values
// into the wrong fields.
QStringList line(const QString& doc, const QString& value = QStringLiteral("1.250,50"), const QString& number = QStringLiteral("77"))
{
    return {doc, QStringLiteral("30/60"), QStringLiteral("15/03/2025 10:00"), value, QStringLiteral("NF-9"), number};
}

// Gives one customer a CNPJ and the other a CPF, so both kinds of document can be matched. Both
// are stored masked, while the sheets mostly carry bare digits, so a match depends on the import
// normalising the cell first.
void seed(TestDb& db)
{
    seedCompany(db, kCompany, QStringLiteral("TARVELA"));
    Customer a;
    a.code = 5;
    a.cgc = QStringLiteral("04.252.011/0001-10"); // begins with 0
    seedCustomer(db, a);
    Customer b;
    b.code = 8;
    b.name = QStringLiteral("JOSE DA SILVA");
    b.cgc = QStringLiteral("529.982.247-25");
    seedCustomer(db, b);
}

// The request keeps only a pointer to the grid, so the grid must outlive it; the tests hold the
// sheet in a local variable for that reason.
HeaderImport::Request request(const sheet::SheetGrid& g)
{
    HeaderImport::Request r;
    r.company = kCompany;
    // Rows are counted from 1 here: "2" is grid row 1, the first one below the heading. Starting
    // one later would lose the first order.
    r.inicio = QStringLiteral("2");
    r.grid = &g;
    return r;
}
}

// Qt Test runs the private slots as tests and feeds a slot from the one with the same name plus
// _data. Tests that touch the database create their own TestDb, so seeded orders don't carry over
// from one to the next.
class TestHeaderImport : public QObject {
    Q_OBJECT
private slots:
    void document_data();
    void document();
    void importsOneHeaderPerRow();
    void refusedRowsAreSaidAndLoggedWithTheirOwnValue();
    void orderValueCells_data();
    void orderValueCells();
    void periodDeletionTakesWholeOrdersOfTheCompany();
    void periodDeletionNeedsDatesAndCompany();
    void periodDeletionSaysWhatWentWhenTheTransferCommitFails();
    void firmInstallationComparesDigits();
};

void TestHeaderImport::document_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("formatted"); // empty: neither CNPJ nor CPF
    // A numeric cell drops the leading zero of a CNPJ, so 13 digits have to be padded back to 14
    // before the mask is applied.
    QTest::newRow("13 digits") << QStringLiteral("4252011000110") << QStringLiteral("04.252.011/0001-10");
    QTest::newRow("14 digits") << QStringLiteral("04252011000110") << QStringLiteral("04.252.011/0001-10");
    QTest::newRow("masked") << QStringLiteral("04.252.011/0001-10") << QStringLiteral("04.252.011/0001-10");
    QTest::newRow("cpf bare") << QStringLiteral("52998224725") << QStringLiteral("529.982.247-25");
    QTest::newRow("cpf masked") << QStringLiteral("529.982.247-25") << QStringLiteral("529.982.247-25");
    // The check digits computed for 04.252.011/0001 are 1 and 0, so the ending 11 fails on its
    // second digit although the length and mask are right.
    QTest::newRow("wrong digit") << QStringLiteral("04.252.011/0001-11") << QString();
    QTest::newRow("text") << QStringLiteral("SEM DOCUMENTO") << QString();
}

void TestHeaderImport::document()
{
    QFETCH(QString, cell);
    QFETCH(QString, formatted);
    // An absent result is turned into an empty string, which is how the data rows mark a cell that
    // must be rejected.
    QCOMPARE(HeaderImport::formattedDocument(cell).value_or(QString()), formatted);
}

void TestHeaderImport::importsOneHeaderPerRow()
{
    TestDb db;
    MessageRecorder rec;
    seed(db);
    HeaderImport imp(db.dm());
    // The map has to be filled before columns are assigned, since setColumn works on its six rows.
    imp.EnsureImportMap();
    QCOMPARE(imp.map().rows().size(), 6);
    for (int f = 1; f <= 6; ++f)
        imp.map().setColumn(f, f);
    // The first document is the 13-digit form and must still find customer 5; the bare CPF must
    // find customer 8.
    const sheet::SheetGrid g = sheetOf({line(QStringLiteral("4252011000110")), line(QStringLiteral("52998224725"), QStringLiteral("10"))});
    const auto res = imp.Process(request(g));
    QCOMPARE(res.imported, 2);
    QCOMPARE(res.said, QStringList{});
    QSqlQuery q = Sql::exec(db.dm().db(DbId::Main),
                            QStringLiteral("select CODIGOCLIENTE, CODIGOFORNECEDOR, VALORPEDIDO, DATAPEDIDO, CONDICAOPAGAMENTO, "
                                           "ORDCOM, PEDIDOVENDEDOR, COLECAO, BORDERO from CAPPED order by PEDIDO"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 5);
    QCOMPARE(q.value(1).toInt(), kCompany);
    // In "1.250,50" the point groups thousands and the comma marks decimals, giving 1250.5.
    QCOMPARE(q.value(2).toDouble(), 1250.5);
    QCOMPARE(q.value(3).toDate(), QDate(2025, 3, 15));
    QCOMPARE(q.value(4).toString(), QStringLiteral("30/60"));
    QCOMPARE(q.value(5).toString(), QStringLiteral("NF-9"));
    QCOMPARE(q.value(6).toInt(), 77);
    QCOMPARE(q.value(7).toString(), QStringLiteral(".."));
    QCOMPARE(q.value(8).toInt(), 0);
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 8);
    QCOMPARE(count(db, DbId::Main, QStringLiteral("IMPPED")), 0); // headers only
    // Imported rows are logged with the masked document and the value in two-decimal form, so the
    // cell "10" appears as "10,00".
    QCOMPARE(imp.log().lines(), (QList<QStringList>{{QStringLiteral("04.252.011/0001-10"), QStringLiteral("1.250,50")},
                                                    {QStringLiteral("529.982.247-25"), QStringLiteral("10,00")}}));
}

void TestHeaderImport::refusedRowsAreSaidAndLoggedWithTheirOwnValue()
{
    TestDb db;
    MessageRecorder rec;
    seed(db);
    HeaderImport imp(db.dm());
    imp.EnsureImportMap();
    for (int f = 1; f <= 6; ++f)
        imp.map().setColumn(f, f);
    // One good row comes first and is followed by three that fail for different reasons, which
    // shows that a refusal neither stops the run nor undoes an order already stored.
    const sheet::SheetGrid g = sheetOf({line(QStringLiteral("4252011000110"), QStringLiteral("100")),
                                        line(QStringLiteral("04.252.011/0001-11"), QStringLiteral("200")),   // invalid
                                        line(QStringLiteral("11.444.777/0001-61"), QStringLiteral("300")),   // no customer
                                        line(QStringLiteral("52998224725"), QStringLiteral("400"), QStringLiteral("."))}); // no number
    const auto res = imp.Process(request(g));
    QCOMPARE(res.imported, 1);
    QCOMPARE(res.skipped, 3);
    // Three rows are skipped but only two are reported: the row whose valid CNPJ belongs to no
    // customer shows up in the log and the skipped count alone.
    QCOMPARE(res.said.size(), 2);
    QCOMPARE(res.said[0], QStringLiteral("04.252.011/0001-11"));
    QVERIFY(res.said[1].startsWith(QStringLiteral("52998224725 - ERRO AO GRAVAR O PEDIDO")));
    // Refused rows keep the cell text as it was, "200" rather than "200,00", and each shows its
    // own value, not one left over from the row before.
    QCOMPARE(imp.log().lines(), (QList<QStringList>{{QStringLiteral("04.252.011/0001-10"), QStringLiteral("100,00")},
                                                    {QStringLiteral("04.252.011/0001-11"), QStringLiteral("200")},
                                                    {QStringLiteral("11.444.777/0001-61"), QStringLiteral("300")},
                                                    {QStringLiteral("52998224725"), QStringLiteral("400")}}));
    QCOMPARE(count(db, DbId::Main, QStringLiteral("CAPPED")), 1);
    // a failing header gives its number back
    imp.beforeCommit = [](int) { throw DbError(QStringLiteral("FALHA")); };
    // Counted after the first run, which may itself have changed CONTPED, so the comparison below
    // covers only the failing import.
    const int numbers = count(db, DbId::Trans, QStringLiteral("CONTPED"));
    const sheet::SheetGrid one = sheetOf({line(QStringLiteral("4252011000110"))});
    QCOMPARE(imp.Process(request(one)).imported, 0);
    QCOMPARE(count(db, DbId::Main, QStringLiteral("CAPPED")), 1);
    QCOMPARE(count(db, DbId::Trans, QStringLiteral("CONTPED")), numbers);
}

// The order value of each cell of the amounts workbook: a thousands point is a thousands
// point, a dot that groups no three digits refuses the row by name, nothing of it stored.
void TestHeaderImport::orderValueCells_data() { amounttexts::addSheetRows(); }

void TestHeaderImport::orderValueCells()
{
    QFETCH(QString, cellCase);
    QFETCH(bool, ok);
    QFETCH(qint64, raw);
    TestDb db;
    MessageRecorder rec;
    seed(db);
    HeaderImport imp(db.dm());
    imp.EnsureImportMap();
    for (int f = 1; f <= 6; ++f)
        imp.map().setColumn(f, f);
    const QString cell = amounttexts::sheetCell(cellCase);
    const sheet::SheetGrid g = sheetOf({line(QStringLiteral("4252011000110"), cell)});
    const int numbers = count(db, DbId::Trans, QStringLiteral("CONTPED"));
    const auto res = imp.Process(request(g));
    if (ok) {
        QCOMPARE(res.imported, 1);
        QCOMPARE(Money::fromVariant(Sql::scalar(db.dm().db(DbId::Main), QStringLiteral("select VALORPEDIDO from CAPPED"))).raw(), raw);
        return;
    }
    QCOMPARE(res.imported, 0);
    QCOMPARE(res.said.size(), 1);
    // The message must quote the cell text itself, so the user can find the offending amount in
    // the sheet.
    QVERIFY2(res.said[0].contains(cell), qPrintable(res.said[0]));
    QCOMPARE(count(db, DbId::Main, QStringLiteral("CAPPED")), 0);
    QCOMPARE(count(db, DbId::Trans, QStringLiteral("CONTPED")), numbers);
}

void TestHeaderImport::periodDeletionTakesWholeOrdersOfTheCompany()
{
    TestDb db;
    MessageRecorder rec;
    seed(db);
    // Orders 10 and 11 sit on the first and last day of the period, so both limits must be
    // inclusive. Order 12 is inside the period but belongs to another company, and 13 falls one
    // day after it; both must survive with their items.
    for (const auto& [pedido, company, date] : QList<std::tuple<int, int, QDate>>{{10, kCompany, QDate(2025, 3, 1)},
                                                                                {11, kCompany, QDate(2025, 3, 31)},
                                                                                {12, 2, QDate(2025, 3, 10)},
                                                                                {13, kCompany, QDate(2025, 4, 1)}}) {
        Order o;
        o.pedido = pedido;
        o.company = company;
        o.date = date;
        seedOrder(db, o);
        Item i;
        i.pedido = pedido;
        seedItem(db, i);
    }
    HeaderImport imp(db.dm());
    QCOMPARE(imp.DeletePeriod(kCompany, QDate(2025, 3, 1), QDate(2025, 3, 31)), std::optional<int>(2));
    QCOMPARE(count(db, DbId::Main, QStringLiteral("CAPPED")), 2);
    QCOMPARE(count(db, DbId::Main, QStringLiteral("IMPPED"), QStringLiteral("PEDIDO in (10, 11)")), 0); // no items left behind
    QCOMPARE(count(db, DbId::Main, QStringLiteral("IMPPED"), QStringLiteral("PEDIDO in (12, 13)")), 2);
}

// The main database commits first; when the transfer database then refuses its commit, the
// orders are gone and the message says so, naming them, instead of "nothing was deleted".
void TestHeaderImport::periodDeletionSaysWhatWentWhenTheTransferCommitFails()
{
    TestDb db;
    MessageRecorder rec;
    seed(db);
    for (int pedido : {10, 11}) {
        Order o;
        o.pedido = pedido;
        o.company = kCompany;
        o.date = QDate(2025, 3, 5);
        seedOrder(db, o);
        db.exec(DbId::Trans, QStringLiteral("insert into SITPED (PEDIDO, SITCLI, SITREP) values (%1, 0, 0)").arg(pedido));
    }
    // the transfer database refuses to commit a transaction that removed order 10's situation
    db.exec(DbId::Trans, QStringLiteral("create exception KQ_NO_COMMIT 'commit recusado'"));
    // This trigger fires on commits in the transfer database and stays quiet while order 10 has
    // its SITPED row. The rows are therefore inserted before it is created; otherwise unrelated
    // commits would be refused too.
    db.exec(DbId::Trans, QStringLiteral("create trigger KQ_NO_COMMIT on transaction commit as begin "
                                        "if (not exists(select 1 from SITPED where PEDIDO = 10)) then exception KQ_NO_COMMIT; end"));
    HeaderImport imp(db.dm());
    std::optional<int> deleted;
    // Must exist before DeletePeriod runs, because the engine's error text is looked for in what
    // it captured.
    kqtest::LogCapture log;
    try {
        deleted = imp.DeletePeriod(kCompany, QDate(2025, 3, 1), QDate(2025, 3, 31));
    } catch (const DbError& e) {
        QFAIL(qPrintable(QStringLiteral("dito como nada eliminado: ") + e.display()));
    }
    // An empty result does not mean that nothing was deleted: here both orders are gone from
    // CAPPED while their two SITPED rows remain. Only the message tells the two outcomes apart.
    QVERIFY(!deleted);
    QCOMPARE(count(db, DbId::Main, QStringLiteral("CAPPED")), 0);
    QCOMPARE(count(db, DbId::Trans, QStringLiteral("SITPED")), 2);
    QCOMPARE(rec.texts().size(), 1);
    QVERIFY2(rec.texts().first().startsWith(QStringLiteral("OS PEDIDOS 10, 11 FORAM ELIMINADOS, MAS NÃO OS SEUS REGISTROS DE SITPED\n")),
             qPrintable(rec.texts().first()));
    // the engine's words go to the log, not to the clerk
    KQ_EXPECT_PORTUGUESE_REFUSAL(rec.texts().first(), QStringLiteral("commit recusado"), log);
}

void TestHeaderImport::periodDeletionNeedsDatesAndCompany()
{
    TestDb db;
    MessageRecorder rec;
    seed(db);
    seedOrder(db, {100, 5, kCompany});
    HeaderImport imp(db.dm());
    // Company 0 and a null start date are each refused with the same message, hence two identical
    // texts, and the seeded order stays.
    QVERIFY(!imp.DeletePeriod(0, QDate(2025, 1, 1), QDate(2025, 12, 31)));
    QVERIFY(!imp.DeletePeriod(kCompany, QDate(), QDate(2025, 12, 31)));
    QCOMPARE(rec.texts(), QStringList(2, HeaderImport::periodMessage()));
    QCOMPARE(count(db, DbId::Main, QStringLiteral("CAPPED")), 1);
}

void TestHeaderImport::firmInstallationComparesDigits()
{
    TestDb db;
    db.exec(DbId::Trans, QStringLiteral("update USUARIO set CGC = '04.252.011/0001-10' where CODIGO = 1"));
    // The update changes nothing when user 1 does not exist, so the row is inserted in that case;
    // either way the user ends up with this CNPJ.
    if (count(db, DbId::Trans, QStringLiteral("USUARIO"), QStringLiteral("CODIGO = 1")) == 0)
        db.exec(DbId::Trans, QStringLiteral("insert into USUARIO (CODIGO, NOME, CGC) values (1, 'AGENCIA', '04.252.011/0001-10')"));
    HeaderImport imp(db.dm());
    QCOMPARE(HeaderImport::firmCnpjSetting(), QString()); // empty by default
    QVERIFY(!imp.isFirmInstallation(1));
    // The setting is bare digits and the stored CNPJ is masked, yet they must match. The same
    // object gave false just before, so the setting has to be read at each call and not kept from
    // construction.
    AppSettings::setValue(QStringLiteral("menu/tarvelaCnpj"), QStringLiteral("04252011000110"));
    QVERIFY(imp.isFirmInstallation(1));
    AppSettings::setValue(QStringLiteral("menu/tarvelaCnpj"), QStringLiteral("11.444.777/0001-61"));
    QVERIFY(!imp.isFirmInstallation(1));
}

KQ_REGISTER_TEST(TestHeaderImport, "test_header_import");
#include "test_header_import.moc"

/*
 * Exercises SellerUpdateImport end to end: the tests write a seller's file into a scratch
 * database's folder, run the import on it, then compare the returned outcome with the rows found
 * in the tables. Two kinds of refusal are kept apart: a line that breaks a rule is listed in
 * skipped while the rest is applied, and a fault that puts the file or the run in doubt gives
 * Failed with tables and file untouched. For the killed run the second test class acts as a child
 * process; parent and child share the folder and the stopping line through environment variables.
 */
#include "exchange/seller_update_import.h"
#include "exchange/tests/remote_update_fixture.h"
#include "testsupport/child_kill.h"
#include "testsupport/refusal_check.h"
#include "testsupport/test_main.h"

#include <QProcess>
#include <QtTest>

#include <csignal>
#include <cstdio>

using namespace rufix;
using Status = SellerUpdateImport::Status;

namespace {
// Set by killedRunChangesNothing and read by importUntilKilled in the child process. The first
// carries the database folder, the second the line number at or after which the child halts.
const char* const kImportChildRoot = "KQ_SELLER_IMPORT_CHILD_ROOT";
const char* const kImportChildStop = "KQ_SELLER_IMPORT_CHILD_STOP";

// Folder and file name carry seller 7, the default of importLines. failingRunChangesNothing
// expects VEN007.Txt inside the failure text, and the child builds the same path from its own
// root, so a change here has to be made in those places too.
QString importPath(TestDb& db) { return db.root() + QStringLiteral("/nuvem/VEN007/VEN007.Txt"); }

SellerUpdateImport::Outcome importLines(TestDb& db, const QByteArray& bytes, int venGua = 7,
                                        SellerUpdateImport* with = nullptr)
{
    // The file is written on each call, because an applied run removes it. A caller that needs its
    // own settings, such as a lowered maxBytes, passes its importer in and keeps ownership;
    // otherwise one with default settings lives for this call.
    writeBytes(importPath(db), bytes);
    SellerUpdateImport own(db.dm());
    return (with ? *with : own).run(importPath(db), venGua, true);
}

QList<int> listedLines(const SellerUpdateImport::Outcome& o)
{
    // Keeps the order in which the import listed the lines, so a comparison checks sequence as
    // well as content: {3, 4} does not equal {4, 3}.
    QList<int> out;
    for (const auto& l : o.skipped)
        out << l.line;
    return out;
}

QString blobText(TestDb& db, const QString& sql)
{
    const QVariant v = db.scalar(DbId::Main, sql);
    // NULL gets a visible mark so that it cannot pass for empty text: orderHeader expects an empty
    // string for an order without remark, and a NULL column would give <null> there and fail. Blob
    // results arrive as code page 1252 bytes and need decoding before the comparison.
    if (v.isNull())
        return QStringLiteral("<null>");
    return v.typeId() == QMetaType::QByteArray ? cp1252::decode(v.toByteArray()) : v.toString();
}

// A seller file of many customers and orders, for the failing and the killed runs.
QByteArray largeImportFile(int customers, int orders)
{
    QList<QByteArray> lines;
    for (int c = 1; c <= customers; ++c) {
        lines << line("001", customerFields(100 + c));
        lines << line("LCO", {QStringLiteral("referência %1").arg(c)});
    }
    // The period line stands before the order records, so the seller's old orders of March are
    // taken away before the file's own are written.
    lines << QByteArray("006DATA01/03/202431/03/2024");
    for (int o = 1; o <= orders; ++o) {
        lines << line("006", orderFields(1000 + o, 7));
        lines << line("OBS", {QStringLiteral("observação %1").arg(o)});
        lines << line("008", {QString::number(1000 + o), QStringLiteral("1"), QStringLiteral("2,5")});
        for (int i = 1; i <= 5; ++i) {
            lines << line("007", itemFields(1000 + o, i, QStringLiteral("P%1").arg(i)));
            lines << line("088", {QString::number(1000 + o), QString::number(i), QStringLiteral("P%1").arg(i),
                                  QStringLiteral("AZUL"), QStringLiteral("1"), QStringLiteral("4")});
        }
    }
    return file(lines);
}

// What the seller's machine held before: customers, a period order of seller 7 and one of
// another seller.
void seedSellersMachine(TestDb& db)
{
    // Customers 101 and 102 and order 1001 also occur in the files of largeImportFile, so an
    // import has to replace rows here and not just add them; a run that is undone must bring the
    // old ones back. Customer 5 and order 900 have no counterpart in those files.
    for (int c : {5, 101, 102})
        db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, CODVEN) values (:C, 'LOCAL', 7)"),
                {{QStringLiteral("C"), c}});
    seedOrder(db, 1001, 7, QDate(2024, 3, 5));
    seedOrder(db, 900, 8, QDate(2024, 3, 5));
}
} // namespace

class TestSellerUpdateImport : public QObject {
    Q_OBJECT
private slots:
    // Lines the format's rules leave out: each listed with its line, the rest applied.
    void malformedLines_data()
    {
        // Line numbers in listed count from 1. checkSql must yield a single value, which blobText
        // turns into the text compared with expected.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<int>>("listed");
        QTest::addColumn<QString>("checkSql");
        QTest::addColumn<QString>("expected");

        QTest::newRow("customer code of letters, then its block")
            << file({line("001", customerFields(5)), line("LCO", {QStringLiteral("do cinco")}),
                     line("001", [] { QStringList f = customerFields(5); f[0] = "ABC"; return f; }()),
                     line("LCO", {QStringLiteral("de ninguém")})})
            << QList<int>{3, 4} << "select ReferenciaComercial from CLIENTE where CODIGO = 5"
            << "do cinco\r\n";
        QTest::newRow("order header without number, then its lines")
            << file({line("006", orderFields(100, 7)), line("OBS", {QStringLiteral("primeira")}),
                     line("006", [] { QStringList f = orderFields(0, 7); f[0].clear(); return f; }()),
                     line("OBS", {QStringLiteral("perdida")}), line("007", itemFields(100, 1)),
                     line("088", {"100", "1", "P1", "AZUL", "1", "4"})})
            << QList<int>{3, 4, 5, 6} << "select count(*) || ':' || (select count(*) from PERMUL) from IMPPED"
            << "0:0";
        QTest::newRow("a block this system does not keep")
            << file({line("001", customerFields(5)), line("LRS", {QStringLiteral("sócios")}),
                     line("LCO", {QStringLiteral("comercial")})})
            << QList<int>{2} << "select ReferenciaComercial from CLIENTE where CODIGO = 5" << "comercial\r\n";
        // 0015 is not taken for record 001 of customer 5. The code list being just 6 shows that
        // nothing was written for it.
        QTest::newRow("no separator after the code")
            << file({QByteArray("0015"), line("001", customerFields(6))}) << QList<int>{1}
            << "select list(CODIGO) from CLIENTE" << "6";
        // An empty line is passed over without being listed, unlike the other oddities of this
        // table.
        QTest::newRow("an empty line between records")
            << file({line("001", customerFields(5)), QByteArray(), line("001", customerFields(6))}) << QList<int>{}
            << "select count(*) from CLIENTE" << "2";
        // The false argument drops the last line end. The item has all its fields, so it is
        // applied; the half item line in failingRunChangesNothing_data lacks fields and fails the
        // run.
        QTest::newRow("no final line end")
            << file({line("006", orderFields(100, 7)), line("007", itemFields(100, 1))}, false) << QList<int>{}
            << "select PRODUTO from IMPPED where PEDIDO = 100" << "P1";
        QTest::newRow("remark lines out of their place")
            << file({line("OBS", {QStringLiteral("solta")}), line("001", customerFields(5))}) << QList<int>{1}
            << "select count(*) from CLIENTE" << "1";
        // The field at index 2 ends up in SEQ, part of the item's key, so there is no fallback:
        // the line is left out, whereas letters in the Item field become 0 in itemRecord.
        QTest::newRow("an item key that is no number")
            << file({line("006", orderFields(100, 7)),
                     line("007", [] { QStringList f = itemFields(100, 1); f[2] = "X"; return f; }()),
                     line("007", itemFields(100, 2))})
            << QList<int>{2} << "select list(SEQ) from IMPPED" << "2";
        // A discount line without a readable percentage is dropped, not stored as 0, while an
        // unreadable PercDes on an item line does become 0.
        QTest::newRow("a discount whose percentage is no number")
            << file({line("006", orderFields(100, 7)), line("008", {"100", "1", "dez"}),
                     line("008", {"100", "2", "10"})})
            << QList<int>{2} << "select list(SEQ) from PERMULFIN" << "2";
        // The first of two equal items stays and the repeat is listed, so a duplicate key does not
        // fail the run.
        QTest::newRow("the same item twice")
            << file({line("006", orderFields(100, 7)), line("007", itemFields(100, 1)), line("007", itemFields(100, 1))})
            << QList<int>{3} << "select count(*) from IMPPED" << "1";
    }
    void malformedLines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<int>, listed);
        QFETCH(QString, checkSql);
        QFETCH(QString, expected);
        TestDb db;
        const SellerUpdateImport::Outcome o = importLines(db, bytes);
        // Skipped lines do not spoil the run: ok() has to hold for each row of the table, even
        // where most of the file is left out.
        QVERIFY2(o.ok(), qPrintable(o.failureText()));
        QCOMPARE(listedLines(o), listed);
        for (const auto& l : o.skipped)
            QVERIFY(!l.cause.isEmpty());
        QCOMPARE(blobText(db, checkSql), expected);
        QVERIFY(!QFileInfo::exists(importPath(db))); // applied: the seller's file goes
    }

    // The customer line: the document rule, the fallbacks and the placeholders of the blocks.
    void customerRecord_data()
    {
        QTest::addColumn<QString>("cgc");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("removesLocalNamesake");
        // Only a document that is neither blank nor zero and has correct check digits removes the
        // local customer 40 that shares it. The blank masks are stored as zeros in the same
        // punctuation, and the number with a wrong last digit (82 for 81) is stored as it came.
        QTest::newRow("valid CNPJ") << "11.222.333/0001-81" << "11.222.333/0001-81" << true;
        QTest::newRow("empty CNPJ mask") << "  .   .   /    -  " << "00.000.000/0000-00" << false;
        QTest::newRow("empty CPF mask") << "   .   .   -  " << "000.000.000-00" << false;
        QTest::newRow("zero CPF") << "000.000.000-00" << "000.000.000-00" << false;
        QTest::newRow("wrong check digits") << "11.222.333/0001-82" << "11.222.333/0001-82" << false;
    }
    void customerRecord()
    {
        QFETCH(QString, cgc);
        QFETCH(QString, stored);
        QFETCH(bool, removesLocalNamesake);
        TestDb db;
        // a local customer under another code with the same document, and the old row of code 5
        db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, CGC) values (40, 'XARA', :G)"),
                {{QStringLiteral("G"), cgc}});
        db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, CGC, REFERENCIACOMERCIAL) values "
                                           "(5, 'ANTIGO', '1', 'velha')"));
        QStringList f = customerFields(5, QStringLiteral("NOVO"));
        f[5] = cgc;
        f[32] = QStringLiteral("letras"); // CodigoRegiao
        f[40] = QStringLiteral("1");      // Selecionado
        f[41] = QStringLiteral("7");      // CodVen
        // Indexes count from 0, so f[45] is field 46. The fields are emptied, not removed: a
        // record with fewer than its 56 fields would fail the whole run as incomplete.
        for (int i = 45; i < f.size(); ++i)
            f[i].clear(); // fields 46 on there but empty
        const auto o = importLines(db, file({line("001", f)}));
        QVERIFY(o.ok());
        QCOMPARE(o.skipped.size(), 0);
        // Letters in CodigoRegiao give 0, Selecionado is stored as 0 although the line says 1, and
        // CodVen keeps its 7. SUFRAMA needs no coalesce: a NULL in it would make the whole
        // concatenation NULL and fail the comparison too.
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select NOME || '|' || CGC || '|' || CODIGOREGIAO || '|' || "
                                                      "SELECIONADO || '|' || CODVEN || '|' || SUFRAMA || '|' || "
                                                      "coalesce(COMPLEMENTOENT, '<null>') from CLIENTE where CODIGO = 5"))
                     .toString(),
                 QStringLiteral("NOVO|%1|0|0|7||").arg(stored)); // fields 46 on are empty
        QCOMPARE(count(db, QStringLiteral("CLIENTE"), QStringLiteral("CODIGO = 40")), removesLocalNamesake ? 0 : 1);
        // No block lines were sent, so the three texts hold their placeholders, which together
        // read ABC; the old row's "velha" must not survive.
        QCOMPARE(blobText(db, QStringLiteral("select OBSERVACAO || REFERENCIACOMERCIAL || REFERENCIAREPRESENTANTE "
                                             "from CLIENTE where CODIGO = 5")),
                 QStringLiteral("ABC"));
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select DATACADASTRO from CLIENTE where CODIGO = 5")).toDate(),
                 QDate(2024, 3, 2));
    }

    // A customer whose insert fails after its removals keeps its old row; its blocks are not
    // written anywhere, and the customer before it keeps its own.
    void failedCustomerKeepsTheOldOne()
    {
        TestDb db;
        db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, REFERENCIACOMERCIAL) values (6, 'ANTIGO', 'velha')"));
        QStringList f = customerFields(6);
        f[10] = QStringLiteral("SPX"); // Uf holds two characters
        const auto o = importLines(db, file({line("001", customerFields(5)), line("LCO", {QStringLiteral("cinco")}),
                                             line("001", f), line("LCO", {QStringLiteral("seis")})}));
        QVERIFY(o.ok());
        QCOMPARE(listedLines(o), (QList<int>{3, 4}));
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select NOME from CLIENTE where CODIGO = 6")).toString(),
                 QStringLiteral("ANTIGO"));
        QCOMPARE(blobText(db, QStringLiteral("select REFERENCIACOMERCIAL from CLIENTE where CODIGO = 6")), QStringLiteral("velha"));
        QCOMPARE(blobText(db, QStringLiteral("select REFERENCIACOMERCIAL from CLIENTE where CODIGO = 5")),
                 QStringLiteral("cinco\r\n"));
    }

    // The order header: fallbacks, the central numbers, the remark, and the replaced order.
    void orderHeader()
    {
        TestDb db;
        seedOrder(db, 100, 7, QDate(2024, 3, 1), 3);
        db.exec(DbId::Main, QStringLiteral("insert into PERMUL (PEDIDO, ITEM, PRODUTO, COR, SEQ, PERCENTUAL) "
                                           "values (100, 9, 'OUTRO', 'VERDE', 1, 1)"));
        QStringList f = orderFields(100, 7, QStringLiteral("letras"));
        f[1] = QStringLiteral("ABC");       // PedidoRep
        f[2] = QStringLiteral("77");        // PedidoVendedor
        f[12] = QStringLiteral("10,12346"); // ValorPedido
        f[31] = QStringLiteral("12");       // PedSeqRep
        f[50] = QStringLiteral("2,5");      // PerComVen
        QStringList g = orderFields(101, 7);
        // Order 100 gets two remark lines and 101 none. Neither header brings items, so the IMPPED
        // count of 0 further down can be reached only if the old items of order 100 were removed.
        const auto o = importLines(db, file({line("006", f), line("OBS", {QStringLiteral("linha um")}),
                                             line("OBS", {QStringLiteral("linha dois")}), line("006", g)}));
        QVERIFY(o.ok());
        QCOMPARE(o.skipped.size(), 0);
        // Letters in PedidoRep fall back to 0, while the readable numbers 77 and 12 are stored as
        // sent.
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select PEDIDOREP || '|' || PEDIDOVENDEDOR || '|' || PEDSEQREP "
                                                      "from CAPPED where PEDIDO = 100"))
                     .toString(),
                 QStringLiteral("0|77|12"));
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select DATAPEDIDO from CAPPED where PEDIDO = 100")).toDate(),
                 QDate::currentDate());
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select DATAPROGRAMACAO from CAPPED where PEDIDO = 100")).toDate(),
                 QDate(2000, 1, 1));
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select VALORPEDIDO from CAPPED where PEDIDO = 100")).toFloat(),
                 10.1235f);
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select PERCOMVEN from CAPPED where PEDIDO = 100")).toFloat(), 2.5f);
        // Consecutive OBS lines are joined in file order, each with its own CR LF, the last one
        // included.
        QCOMPARE(blobText(db, QStringLiteral("select OBSERVACAO from CAPPED where PEDIDO = 100")),
                 QStringLiteral("linha um\r\nlinha dois\r\n"));
        QCOMPARE(blobText(db, QStringLiteral("select OBSERVACAO from CAPPED where PEDIDO = 101")), QString());
        // the old items, their discounts and the order discounts went; a discount of a product
        // and colour of none of its items stays
        QCOMPARE(count(db, QStringLiteral("IMPPED")), 0);
        QCOMPARE(count(db, QStringLiteral("PERMULFIN")), 0);
        QCOMPARE(blobText(db, QStringLiteral("select list(PRODUTO) from PERMUL")), QStringLiteral("OUTRO"));
        // the central numbers are kept, and none is taken from the register
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select count(*) from CONTPED")).toInt(), 0);
    }

    // Item, order-discount and item-discount lines: conversions and fallbacks.
    void itemRecord()
    {
        TestDb db;
        // Fields outside the key fall back to 0 instead of costing the line: "x" in Item, "." in
        // T2 and "1.5" in PercDes all do, the last because the decimal sign is a comma. 12,5 is
        // read as 12.5.
        QStringList f = itemFields(100, 1);
        f[6] = QStringLiteral("x");         // Item
        f[9] = QStringLiteral("10,12346");  // PrecoUnitario
        f[15] = QStringLiteral("12,5");     // T1
        f[16] = QStringLiteral(".");        // T2 as the writer writes a NULL
        f[30] = QStringLiteral("1.5");      // PercDes with a dot is no number here
        // Keeps its full number of fields, with those from index 12 on empty, so it is a complete
        // record and must not be reported as cut short.
        QStringList shortLine = itemFields(100, 2);
        for (int i = 12; i < shortLine.size(); ++i)
            shortLine[i].clear(); // everything after the description empty
        const auto o = importLines(db, file({line("006", orderFields(100, 7)), line("007", f), line("007", shortLine),
                                             line("008", {"100", "1", "2,5"}),
                                             line("088", {"100", "0", "P1", "AZUL", "1", "7,25"})}));
        QVERIFY(o.ok());
        QCOMPARE(o.skipped.size(), 0);
        QSqlQuery q = Sql::exec(db.dm().KalmetQuib(),
                                QStringLiteral("select ITEM, PRECOUNITARIO, T1, T2, PERCDES, VALLIQCOMIMP, CODESC, COMDES "
                                               "from IMPPED where SEQ = 1"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 0);
        QCOMPARE(q.value(1).toFloat(), 10.1235f);
        QCOMPARE(q.value(2).toFloat(), 12.5f);
        QCOMPARE(q.value(3).toFloat(), 0.0f);
        QCOMPARE(q.value(4).toFloat(), 0.0f);
        // These three columns must be NULL, not 0 or empty text, so isNull is asked instead of the
        // converted value, which would look the same.
        QVERIFY(q.value(5).isNull() && q.value(6).isNull() && q.value(7).isNull());
        // Releases the select before further statements run on the same database.
        q.finish();
        // empty fields after the description: empty texts and 0
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select coalesce(COMPLEMENTO, '<null>') || '|' || "
                                                      "coalesce(DES, '<null>') from IMPPED where SEQ = 2"))
                     .toString(),
                 QStringLiteral("|"));
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select T15 from IMPPED where SEQ = 2")).toFloat(), 0.0f);
        // The 088 line gives 0 as its item number, yet it is neither skipped nor refused, and its
        // percentage is stored.
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select PERCENTUAL from PERMUL where PEDIDO = 100")).toFloat(), 7.25f);
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select PERCENTUAL from PERMULFIN where PEDIDO = 100")).toFloat(), 2.5f);
    }

    // The period line takes away the seller's orders of the period with all their rows, and no
    // other seller's or date's.
    void periodRemoval()
    {
        TestDb db;
        // Both ends of the period count: orders 1 and 2 lie on 1 and 31 March and go, order 3 is a
        // day late and stays. Order 4 lies inside the period but belongs to seller 8.
        seedOrder(db, 1, 7, QDate(2024, 3, 1));
        seedOrder(db, 2, 7, QDate(2024, 3, 31));
        seedOrder(db, 3, 7, QDate(2024, 4, 1));
        seedOrder(db, 4, 8, QDate(2024, 3, 15));
        seedOrder(db, 5, 7, QDate(2024, 3, 15), 0);
        const auto o = importLines(db, file({QByteArray("006DATA01/03/202431/03/2024")}));
        QVERIFY(o.ok());
        // The inner select sorts the numbers so that list gives them as 3,4.
        QCOMPARE(blobText(db, QStringLiteral("select list(PEDIDO) from (select PEDIDO from CAPPED order by PEDIDO)")),
                 QStringLiteral("3,4"));
        for (const QString& t : {QStringLiteral("IMPPED"), QStringLiteral("PERMUL"), QStringLiteral("PERMULFIN")})
            QCOMPARE(count(db, t, QStringLiteral("PEDIDO in (1, 2, 5)")), 0);
        QCOMPARE(count(db, QStringLiteral("IMPPED"), QStringLiteral("PEDIDO in (3, 4)")), 4);
    }

    // A run that fails part-way, or a file that is not whole, leaves the five tables as they
    // were, says where and why, and keeps the file; "not found" only for a missing file.
    void failingRunChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("line"); // 0: the file as a whole
        QTest::addColumn<QString>("cause");
        QTest::addColumn<qint64>("maxBytes"); // 0: the import's own bound
        QByteArray bad = largeImportFile(20, 10);
        bad.replace("006DATA01/03/202431/03/2024", "006DATA99/99/999901/01/2024");
        QTest::newRow("period of invalid dates") << bad << 41 << "PERÍODO" << qint64(0);
        QByteArray badLast = largeImportFile(20, 10) + "006DATA01/01/2024xx/01/2024\r\n";
        QTest::newRow("a second period at the end") << badLast << int(splitLinesCount(badLast)) << "PERÍODO" << qint64(0);
        // cut short on its way: the last record lacks its closing fields
        const QByteArray whole = largeImportFile(20, 10);
        // Number of a line appended to the whole file: 171 + 1 = 172.
        const int after = int(splitLinesCount(whole)) + 1;
        QTest::newRow("a customer line cut after 20 of its 56 fields")
            << QByteArray(whole + line("001", customerFields(55).mid(0, 20))) << after << "REGISTRO 001 INCOMPLETO: 20 DE 56"
            << qint64(0);
        // Order 1010 is the last in the file and has items 1 to 5, so a sixth is what would come
        // next; only half of its bytes are appended, with no line end.
        const QByteArray lastItem = line("007", itemFields(1010, 6, QStringLiteral("P6")));
        QTest::newRow("a file cut inside its last item line")
            << QByteArray(whole + lastItem.left(lastItem.size() / 2)) << after << "REGISTRO 007 INCOMPLETO" << qint64(0);
        // A short record fails the run even with whole records after it. It is not treated like
        // the lines of malformedLines_data, which are listed and passed over.
        QTest::newRow("a customer line cut in the middle of the file")
            << file({line("001", customerFields(55)), line("001", customerFields(56).mid(0, 20)), line("001", customerFields(57))})
            << 2 << "20 DE 56" << qint64(0);
        // bytes the code page lacks, which the database would refuse with the engine's words
        for (const char b : {'\x81', '\x8D', '\x8F', '\x90', '\x9D'}) {
            QByteArray odd = whole;
            odd.replace("CLIENTE 105", QByteArray("CLIENTE 1") + b + "5");
            // The cast to unsigned char comes first because a plain char may be signed: 0x81 would
            // then widen to 0xFFFFFF81 and spoil both the row name and the expected text.
            QTest::addRow("byte 0x%02X in a customer's name", uint(static_cast<unsigned char>(b)))
                << odd << 9
                << QStringLiteral("O BYTE 0x%1 NA POSIÇÃO 18").arg(QString::number(uint(static_cast<unsigned char>(b)), 16).toUpper())
                << qint64(0);
        }
        // A bound one byte below the file's size refuses the file as a whole, so no line is named.
        QTest::newRow("more bytes than the bound") << whole << 0 << "PASSA DO TAMANHO ACEITO" << qint64(whole.size() - 1);
    }
    void failingRunChangesNothing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, line);
        QFETCH(QString, cause);
        QFETCH(qint64, maxBytes);
        TestDb db;
        seedSellersMachine(db);
        // Taken after seeding and before the run, so the comparison at the end covers replaced and
        // removed rows as well as added ones.
        const QStringList before = dump(db);
        SellerUpdateImport imp(db.dm());
        // Must be set before run is called; 0 leaves the importer's own bound in force.
        if (maxBytes > 0)
            imp.maxBytes = maxBytes;
        const auto o = importLines(db, bytes, 7, &imp);
        QCOMPARE(o.status, Status::Failed);
        QCOMPARE(o.line, line);
        const QString where = line > 0 ? QStringLiteral("LINHA %1 DO ARQUIVO VEN007.Txt: ").arg(line)
                                       : QStringLiteral("ARQUIVO VEN007.Txt: ");
        QVERIFY2(o.failureText().contains(where), qPrintable(o.failureText()));
        QVERIFY2(o.cause.contains(cause), qPrintable(o.cause));
        QVERIFY(!o.failureText().contains(SellerUpdateImport::notFoundMessage()));
        QCOMPARE(dump(db), before);
        QCOMPARE(readBytes(importPath(db)), bytes);
    }

    void engineRefusalSaidInPortuguese_data()
    {
        // The rows show which refusals are survivable: one on inserting a customer or an item
        // costs that line, while one on removing the period's orders or on the later update that
        // stores a text fails the run.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<bool>("fails"); // else the line is listed as skipped
        QTest::addColumn<QString>("sentence");
        QTest::newRow("period removal") << file({QByteArray("006DATA01/03/202431/03/2024")})
                                        << "for CAPPED before delete" << true << "LINHA 1 DO ARQUIVO VEN007.Txt: ERRO";
        QTest::newRow("customer line") << file({line("001", customerFields(5))}) << "for CLIENTE before insert" << false
                                       << "LINHA 1 (001): CLIENTE 5 NÃO GRAVADO - ERRO";
        QTest::newRow("item line") << file({line("006", orderFields(100, 7)), line("007", itemFields(100, 1, QStringLiteral("P1")))})
                                   << "for IMPPED before insert" << false << "LINHA 2 (007): LINHA NÃO GRAVADA - ERRO";
        QTest::newRow("customer text") << file({line("001", customerFields(5)), line("LCO", {QStringLiteral("cinco")})})
                                       << "for CLIENTE before update" << true
                                       << "NÃO FOI POSSÍVEL GRAVAR O TEXTO LCO DO CLIENTE 5: ERRO";
        QTest::newRow("order remark") << file({line("006", orderFields(100, 7)), line("OBS", {QStringLiteral("linha um")})})
                                      << "for CAPPED before update" << true
                                      << "NÃO FOI POSSÍVEL GRAVAR A OBSERVAÇÃO DO PEDIDO 100: ERRO";
    }
    // The engine refuses a write of the update (a trigger of the agency's own): what the clerk
    // reads, the failure or the list of lines left out, holds the sentences alone; the engine's
    // words go to the log.
    void engineRefusalSaidInPortuguese()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, trigger);
        QFETCH(bool, fails);
        QFETCH(QString, sentence);
        TestDb db;
        // Gives the period removal a row to delete, without which a before delete trigger would
        // not fire. It is seeded before the trigger exists, since the insert triggers would refuse
        // the seeding itself.
        seedOrder(db, 1, 7, QDate(2024, 3, 15));
        db.exec(DbId::Main, QStringLiteral("create exception KQ_KEEP 'linha protegida'"));
        db.exec(DbId::Main, QStringLiteral("create trigger KQ_KEEP_ROW %1 as begin exception KQ_KEEP; end").arg(trigger));
        // Has to exist before the import runs, so that the engine's words sent to the log are
        // captured for the check below.
        kqtest::LogCapture log;
        const auto o = importLines(db, bytes);
        QCOMPARE(o.status, fails ? Status::Failed : Status::Applied);
        const QString said = fails ? o.failureText() : o.skippedText();
        KQ_EXPECT_PORTUGUESE_REFUSAL(said, QStringLiteral("linha protegida"), log);
        QVERIFY2(said.contains(sentence), qPrintable(said));
    }

    void missingFile()
    {
        // No file is written here. The outcome has its own status, so a missing file can be told
        // from one that was refused.
        TestDb db;
        SellerUpdateImport imp(db.dm());
        const auto o = imp.run(importPath(db), 7, true);
        QCOMPARE(o.status, Status::FileNotFound);
        QCOMPARE(o.cause, SellerUpdateImport::notFoundMessage());
    }

    // A process killed in the middle of a run leaves the tables as they were, the file in place.
    void killedRunChangesNothing()
    {
        TestDb db;
        seedSellersMachine(db);
        const QByteArray bytes = largeImportFile(200, 60);
        writeBytes(importPath(db), bytes);
        const QStringList before = dump(db);
        // The parent lets go of the database before the child opens it, and does so again at the
        // end of each pass.
        db.close();
        // The file is written once, before the loop: the second pass relies on the first killed
        // run having left both it and the tables as they were.
        for (const int stop : {150, 700}) {
            const QString failed = kqtest::runAndKill({QStringLiteral("seller_import_child")},
                                                      {{QString::fromLatin1(kImportChildRoot), db.root()},
                                                       {QString::fromLatin1(kImportChildStop), QString::number(stop)}},
                                                      "stopped\n");
            QVERIFY2(failed.isEmpty(), qPrintable(failed));
            db.reopen();
            QCOMPARE(dump(db), before);
            db.close();
            QCOMPARE(readBytes(importPath(db)), bytes);
        }
        db.reopen();
    }

private:
    static qsizetype splitLinesCount(const QByteArray& bytes) { return RemoteUpdateFormat::splitLines(bytes).size(); }
};

// The child of killedRunChangesNothing: imports until the line it was told, then waits to be
// killed with the transaction open.
class SellerImportChild : public QObject {
    Q_OBJECT
private slots:
    void importUntilKilled()
    {
        const QString root = qEnvironmentVariable(kImportChildRoot);
        // Without the variable the test skips itself, so an ordinary run of the test program does
        // not stop here waiting to be killed.
        if (root.isEmpty())
            QSKIP("runs only as the child of killedRunChangesNothing");
        const int stop = qEnvironmentVariableIntValue(kImportChildStop);
        TDMTab dm;
        TestDb::connectTo(dm, root);
        SellerUpdateImport imp(dm);
        // lines inside a block run are not dispatched one by one: the first at or past the mark
        bool stopped = false;
        // Called from within run, so halting here holds the import part-way. The flag keeps the
        // signal to the parent from being given twice, as later lines also satisfy line >= stop.
        imp.onLine = [&](int line) {
            if (line >= stop && !stopped) {
                stopped = true;
                kqtest::sayAndWaitToBeKilled();
            }
        };
        imp.run(root + QStringLiteral("/nuvem/VEN007/VEN007.Txt"), 7, true);
        // Reached only if run returns; the child then reads standard input before its test ends.
        std::getchar();
    }
};

KQ_REGISTER_TEST(TestSellerUpdateImport, "test_seller_update_import");
// The name must match the argument that killedRunChangesNothing passes to runAndKill. Both classes
// carry Q_OBJECT in a source file, which is why the generated moc file is included after them.
KQ_REGISTER_TEST(SellerImportChild, "seller_import_child");
#include "test_seller_update_import.moc"

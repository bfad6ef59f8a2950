/*
 * Checks the text file that carries customers, orders, items and discounts from the central office
 * to a seller, from single values up to a whole journey between two databases. One seeded central
 * database is written out and compared with a stored golden file, then with the edge cases of a
 * run; the last test writes a file from one database and imports it into another. The codes,
 * separators and number formats come from RemoteUpdateFormat, which the writer and these helpers
 * share. A change to the seed therefore changes the golden bytes and the counts expected in
 * several tests.
 */
#include "exchange/remote_update_writer.h"
#include "exchange/seller_update_import.h"
#include "exchange/tests/remote_update_fixture.h"
#include "testsupport/test_main.h"
#include "testsupport/test_paths.h"

#include <QtTest>

using namespace rufix;
namespace Fmt = RemoteUpdateFormat;

namespace {

// Relative to the source tree; kqtest::sourcePath() turns it into a path that can be read.
const QString kWriterGolden = QStringLiteral("exchange/tests/fixtures/remote_update_seller_007.txt");

void execWriter(TestDb& db, const QString& sql, const QVariantMap& p = {}) { db.exec(DbId::Main, sql, p); }

// The central office's data behind the golden file: two customers of seller 7 and one of
// seller 8; orders of seller 7 in and out of the period, one without a value, one of seller 8.
void seedCentral(TestDb& db)
{
    // The memo columns are bound as Windows-1252 bytes, while the name is bound as ordinary text.
    // The first memo has an empty line in the middle, so the golden file also fixes what happens
    // to a blank line.
    execWriter(db, QStringLiteral("insert into CLIENTE (CODIGO, NOME, CGC, DATACADASTRO, CODVEN, CIDADE, CONTATO, "
                                  "REFERENCIACOMERCIAL, OBSERVACAO) values (10, :N, '11.222.333/0001-81', "
                                  "'2024-01-15', 7, 'SÃO PAULO', '', :R, :O)"),
               {{QStringLiteral("N"), QStringLiteral("AÇÚCAR & CIA")},
                {QStringLiteral("R"), cp1252::encode(QStringLiteral("linha um\r\n\r\nlinha dois"))},
                {QStringLiteral("O"), cp1252::encode(QStringLiteral("observação"))}});
    // "L01" to "L40", padded to two digits so that each line can be searched for by its number
    // without matching another.
    QStringList forty;
    for (int i = 1; i <= 40; ++i)
        forty << QStringLiteral("L%1").arg(i, 2, 10, QLatin1Char('0'));
    // The separator in the name and the line break in the street both have to be replaced, which
    // puts "CLIENTE 11" on the writer's list of adjusted records. The long memo is here to be cut.
    execWriter(db, QStringLiteral("insert into CLIENTE (CODIGO, NOME, RUA, CODVEN, CODIGOREGIAO, OBSERVACAO) values "
                                  "(11, :N, :R, 7, 3, :O)"),
               {{QStringLiteral("N"), QStringLiteral("TEM ¦ BARRA")},
                {QStringLiteral("R"), QStringLiteral("RUA A\r\nFUNDOS")},
                {QStringLiteral("O"), cp1252::encode(forty.join(QStringLiteral("\r\n")))}});
    // Belongs to seller 8: absent from seller 7's ordinary file, and the third customer when all
    // customers are asked for.
    execWriter(db, QStringLiteral("insert into CLIENTE (CODIGO, NOME, CODVEN) values (12, 'OUTRO VENDEDOR', 8)"));

    // Dated on the first day of the period, so the start date has to count as inside. "ABC" as
    // PEDIDOREP is not a number and goes out as 0, and the separator in the remark puts "PEDIDO
    // 500" on the adjusted list.
    execWriter(db, QStringLiteral("insert into CAPPED (PEDIDO, PEDIDOREP, CODIGOVENDEDOR, CODIGOCLIENTE, DATAPEDIDO, "
                                  "VALORPEDIDO, PERCOMVEN, CONDICAOPAGAMENTO, OBSERVACAO, COMPRADOR) values (500, 'ABC', "
                                  "7, 10, '2024-03-01', 1234.5, 2.25, '30/60', :O, 'ZÉ')"),
               {{QStringLiteral("O"), cp1252::encode(QStringLiteral("entregar ¦ cedo"))}});
    // Stored with SEQ 2 before SEQ 1, so reading in stored order and reading by SEQ would give
    // different bytes. The item discounts below are entered the same way.
    execWriter(db, QStringLiteral("insert into PERMULFIN (PEDIDO, SEQ, PERCENTUAL) values (500, 2, 1.5)"));
    execWriter(db, QStringLiteral("insert into PERMULFIN (PEDIDO, SEQ, PERCENTUAL) values (500, 1, 10)"));
    execWriter(db, QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, "
                                  "QTDTOTAL, PRECOUNITARIO, PRECOTOTAL, T1, T2) values (500, 1, 2, 3, 'AZUL', 1, 1, "
                                  "'CAM-01', 2, 19.9, 39.8, 1, 1)"));
    execWriter(db, QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, "
                                  "QTDTOTAL, PRECOUNITARIO) values (500, 1, 2, 4, '.', 2, 2, 'CAL-02', 1, 0.1234)"));
    execWriter(db, QStringLiteral("insert into PERMUL (PEDIDO, ITEM, PRODUTO, COR, SEQ, PERCENTUAL) values "
                                  "(500, 1, 'CAM-01', 'AZUL', 2, 3)"));
    execWriter(db, QStringLiteral("insert into PERMUL (PEDIDO, ITEM, PRODUTO, COR, SEQ, PERCENTUAL) values "
                                  "(500, 1, 'CAM-01', 'AZUL', 1, 5.5)"));
    execWriter(db, QStringLiteral("insert into PERMUL (PEDIDO, ITEM, PRODUTO, COR, SEQ, PERCENTUAL) values "
                                  "(500, 2, 'CAL-02', '*', 1, 2)"));
    // no value: the order stays out with its item
    execWriter(db, QStringLiteral("insert into CAPPED (PEDIDO, CODIGOVENDEDOR, DATAPEDIDO) values (501, 7, '2024-03-02')"));
    execWriter(db, QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ) values "
                                  "(501, 1, 2, 3, 'AZUL', 1)"));
    // One order fails on the seller and the other on the date: 502 is in March but belongs to
    // seller 8, and 503 is seller 7's but falls one day after the period ends.
    seedOrder(db, 502, 8, QDate(2024, 3, 5));
    seedOrder(db, 503, 7, QDate(2024, 4, 1));
}

// Writes the file under a fixed name in the test's own folder and returns its bytes. `r` may be
// null when the caller does not need the counts; a second call on the same database uses the same
// path again.
QByteArray writeSeller(TestDb& db, const RemoteUpdateWriter::SellerFile& f, RemoteUpdateWriter::Result* r = nullptr)
{
    const QString path = db.root() + QStringLiteral("/nuvem/VEN.Txt");
    QDir().mkpath(db.root() + QStringLiteral("/nuvem"));
    RemoteUpdateWriter w(db.dm());
    const auto result = w.writeSellerFile(path, f);
    if (r)
        *r = result;
    return readBytes(path);
}

// Sets the seller and the period and leaves the two options at their defaults; a test that needs
// them sets them afterwards.
RemoteUpdateWriter::SellerFile march(int seller) { return {seller, QStringLiteral("01/03/2024"), QStringLiteral("31/03/2024")}; }

// Every carried column of a row filled, texts one letter long so that they fit every width.
QVariantMap filledRow(const Fmt::Layout& layout, int offset)
{
    // The values follow from offset + position, so neighbouring columns differ and a swapped pair
    // would show. With offset 1, the field at position 3 becomes 4 as an integer, 4.25 as an
    // amount, 5 March as a date and "e" as a text.
    QVariantMap v;
    for (int i = 0; i < layout.fields.size(); ++i) {
        const Fmt::Field& f = layout.fields.at(i);
        QVariant x;
        switch (f.kind) {
        case Fmt::Kind::Integer: x = offset + i; break;
        case Fmt::Kind::WholeNumberText: x = QString::number(offset + i); break;
        // A quarter is exact in binary, so the amount cannot pick up a rounding error on its way.
        case Fmt::Kind::Amount: x = offset + i + 0.25; break;
        // The remainder keeps the day between 1 and 28, so the date is valid whatever the offset.
        case Fmt::Kind::Date: x = QDate(2024, 3, 1 + (offset + i) % 28); break;
        case Fmt::Kind::Text: x = QString(QChar(u'a' + (offset + i) % 26)); break;
        }
        // The key is the column name as the layout spells it. Map keys tell case apart, so a
        // caller replacing a value must use the same spelling, or the insert would name the column
        // twice.
        v.insert(QString::fromLatin1(f.column), x);
    }
    return v;
}

void insertFilled(TestDb& db, const Fmt::Layout& layout, QVariantMap v)
{
    // The column list and the bound values come from the same map, so they always match; a column
    // missing from the map is simply not named in the insert.
    QStringList cols = v.keys();
    QVariantMap p;
    for (auto it = v.cbegin(); it != v.cend(); ++it)
        p.insert(it.key(), it.value());
    db.exec(DbId::Main, Sql::insertSql(QString::fromLatin1(layout.table), cols), p);
}

// The carried columns of the rows of a layout's table, as text, by key.
QStringList carried(TestDb& db, const Fmt::Layout& layout, const QString& order)
{
    // The columns are named in the layout's order, so rows from two databases can be compared as
    // plain strings. The caller gives the sort order, because without one the engine may return
    // rows in any order.
    QStringList cols;
    for (const Fmt::Field& f : layout.fields)
        cols << QString::fromLatin1(f.column);
    QSqlQuery q = Sql::exec(db.dm().KalmetQuib(), QStringLiteral("select %1 from %2 order by %3")
                                                      .arg(cols.join(QStringLiteral(", ")),
                                                           QString::fromLatin1(layout.table), order));
    QStringList out;
    while (q.next()) {
        QStringList row;
        for (int i = 0; i < cols.size(); ++i) {
            const QVariant v = q.value(i);
            // Doubles are narrowed to float and printed with six significant digits, so the last
            // bits lost in storage do not count as a difference. NULL and an empty text both come
            // out as "" and are not told apart here.
            row << (v.typeId() == QMetaType::Double ? QString::number(v.toFloat()) : v.toString());
        }
        out << row.join(u'|');
    }
    return out;
}

// Reads one memo column of a customer as text. The column's name is placed in the SQL itself
// because a name cannot be bound, while the customer's code is.
QString memo(TestDb& db, const QString& column, int customer)
{
    const QVariant v = db.scalar(DbId::Main, QStringLiteral("select %1 from CLIENTE where CODIGO = :C").arg(column),
                                 {{QStringLiteral("C"), customer}});
    return cp1252::decode(v.toByteArray());
}

} // namespace

class TestRemoteUpdateWriter : public QObject {
    Q_OBJECT
private slots:
    // How a value goes into a line.
    void fieldBytes_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("altered");
        // The literal is split after \xFA because a hex escape takes in every hex digit that
        // follows, and the "c" and "a" of "car" are hex digits.
        QTest::newRow("ç in the code page") << "açúcar" << QByteArray("a\xE7\xFA" "car") << false;
        // Replacing a letter by its nearest, or by "?" in the next row, does not count as altered.
        // The flag is kept for the separator and line breaks, which would damage the structure of
        // a line.
        QTest::newRow("ă to its nearest") << "Brăila" << QByteArray("Braila") << false;
        QTest::newRow("≤ has none") << "x ≤ 3" << QByteArray("x ? 3") << false;
        QTest::newRow("the separator") << "a¦b" << QByteArray("a|b") << true;
        // CR LF becomes one space and not two, and a lone LF is treated as a break as well.
        QTest::newRow("a line break") << "rua\r\nfundos\nlado" << QByteArray("rua fundos lado") << true;
        QTest::newRow("empty") << "" << QByteArray() << false;
    }
    void fieldBytes()
    {
        QFETCH(QString, value);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, altered);
        // Starts as the opposite of what is expected, so fieldBytes() has to set the flag in both
        // cases; leaving it alone would fail.
        bool changed = !altered;
        QCOMPARE(Fmt::fieldBytes(value, &changed), bytes);
        QCOMPARE(changed, altered);
    }

    void amounts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("raw"); // -1: does not read
        // The raw value counts ten-thousandths: 12 is 120000 and 1234,5 is 12345000.
        QTest::newRow("whole") << "12" << qint64(120000);
        QTest::newRow("comma") << "1234,5" << qint64(12345000);
        QTest::newRow("negative") << "-0,25" << qint64(-2500);
        // 10,12346 is 101234.6 ten-thousandths, which rounds up to 101235.
        QTest::newRow("five decimals round") << "10,12346" << qint64(101235);
        QTest::newRow("a dot is not ours") << "1.5" << qint64(-1);
        QTest::newRow("thousands") << "1.234,5" << qint64(-1);
        QTest::newRow("letters") << "dez" << qint64(-1);
        QTest::newRow("empty") << "" << qint64(-1);
        QTest::newRow("comma alone") << "3," << qint64(-1);
    }
    void amounts()
    {
        QFETCH(QString, text);
        QFETCH(qint64, raw);
        const auto m = Fmt::parseAmount(text);
        // -1 marks a text that must be refused. It would also be the raw value of -0,0001, so that
        // amount cannot have a row in this table.
        QCOMPARE(m.has_value(), raw != -1);
        if (m) {
            QCOMPARE(m->raw(), raw);
            // The rounded row is left out: its fifth decimal is gone, so formatting gives 10,1235
            // and not the text that was read.
            if (!text.contains(QLatin1String("12346")))
                QCOMPARE(Fmt::formatAmount(*m), text);
        }
    }

    // The seller file of seller 7 byte for byte: codes, separators, CR LF, Windows-1252, the
    // NULL stand-ins, "PedidoRep" of letters as 0, the order without value left out, a memo of
    // 40 lines as 34, the separator and a break inside values replaced and listed.
    void sellerFileMatchesTheGoldenFile()
    {
        TestDb db;
        seedCentral(db);
        RemoteUpdateWriter::Result r;
        const QByteArray written = writeSeller(db, march(7), &r);
        const QByteArray golden = readBytes(kqtest::sourcePath(kWriterGolden));
        // Saved before the checks, because a failed check leaves the method at once and the
        // written bytes would be lost with the temporary database.
        if (written != golden) {
            // beside the temporary folder, for a look at what differs
            QFile out(QDir::tempPath() + QStringLiteral("/remote_update_seller_007.written.txt"));
            if (out.open(QIODevice::WriteOnly))
                out.write(written);
        }
        // An empty golden file would match an empty result, so it is ruled out first.
        QVERIFY(!golden.isEmpty());
        QCOMPARE(written, golden);
        QCOMPARE(r.adjusted, (QStringList{QStringLiteral("CLIENTE 11"), QStringLiteral("PEDIDO 500")}));
        // Of the four orders seeded, 501 has no value, 502 is another seller's and 503 is out of
        // the period. That leaves 500 with its two items.
        QCOMPARE(r.orders, 1);
        QCOMPARE(r.items, 2);
        // the memo of 40 lines went as its first 34
        QCOMPARE(written.count("\r\nLOB\xA6L"), 34);
        QVERIFY(written.contains("LOB\xA6L34\r\n") && !written.contains("L35"));
    }

    void filesOfEdgeRuns_data()
    {
        QTest::addColumn<int>("seller");
        QTest::addColumn<bool>("onlyOrders");
        QTest::addColumn<bool>("allCustomers");
        QTest::addColumn<QByteArray>("starts");
        QTest::addColumn<int>("customerLines");
        // The line with the period is written even when there is nothing to send, and for this
        // seller it must be the whole file, not just its start.
        QTest::newRow("a seller without data") << 9 << false << false << QByteArray("006DATA01/03/202431/03/2024\r\n") << 0;
        // The order follows the period's line directly, and the expected 0 customer lines show
        // that the customers are left out. This literal is split too, as "500" would otherwise be
        // read into the hex escape.
        QTest::newRow("only orders") << 7 << true << false << QByteArray("006DATA01/03/202431/03/2024\r\n006\xA6" "500\xA6")
                                     << 0;
        // Customers 10 and 11 are seller 7's and 12 is seller 8's: 3 lines, and the file begins
        // with them.
        QTest::newRow("every customer") << 7 << false << true << QByteArray("001\xA6" "10\xA6") << 3;
    }
    void filesOfEdgeRuns()
    {
        QFETCH(int, seller);
        QFETCH(bool, onlyOrders);
        QFETCH(bool, allCustomers);
        QFETCH(QByteArray, starts);
        QFETCH(int, customerLines);
        TestDb db;
        seedCentral(db);
        RemoteUpdateWriter::SellerFile f = march(seller);
        f.onlyOrders = onlyOrders;
        f.allCustomers = allCustomers;
        const QByteArray written = writeSeller(db, f);
        if (seller == 9)
            QCOMPARE(written, starts);
        QVERIFY(written.startsWith(starts));
        // Counts lines that start with the customer code. The first line of the file has no break
        // before it, so it is added by hand: with all customers, 2 found after a break plus 1 at
        // the start make 3.
        QCOMPARE(int(written.count("\n001\xA6") + (written.startsWith("001\xA6") ? 1 : 0)), customerLines);
    }

    // Central database -> file -> seller's database: every carried column arrives as it left,
    // the memo placeholders give way to their blocks, the central numbers are kept.
    void roundTrip()
    {
        // Declared outside the block so that they outlive the central database, which is closed
        // before the seller's is created.
        QStringList customers, orders, items, finals, discounts;
        QByteArray bytes;
        {
            TestDb central;
            QVariantMap c = filledRow(Fmt::customer(), 1);
            // The generated key and seller code are replaced so that the record belongs to seller
            // 7 and can be found again. The order below gets its number, its seller and a date
            // inside March for the same reason.
            c.insert(QStringLiteral("Codigo"), 10);
            c.insert(QStringLiteral("CodVen"), 7);
            c.insert(QStringLiteral("Selecionado"), 0); // travels, and is stored as 0
            c.insert(QStringLiteral("ReferenciaComercial"), cp1252::encode(QStringLiteral("comercial\r\nsegunda")));
            c.insert(QStringLiteral("ReferenciaRepresentante"), cp1252::encode(QStringLiteral("do vendedor")));
            c.insert(QStringLiteral("Observacao"), cp1252::encode(QStringLiteral("observação")));
            insertFilled(central, Fmt::customer(), c);
            QVariantMap o = filledRow(Fmt::order(), 3);
            o.insert(QStringLiteral("Pedido"), 700);
            o.insert(QStringLiteral("CodigoVendedor"), 7);
            o.insert(QStringLiteral("DataPedido"), QDate(2024, 3, 10));
            o.insert(QStringLiteral("Observacao"), cp1252::encode(QStringLiteral("a remark")));
            insertFilled(central, Fmt::order(), o);
            for (int seq = 1; seq <= 2; ++seq) {
                // The offset differs for each item, so the two rows hold different values and
                // mixing them up would be noticed.
                QVariantMap it = filledRow(Fmt::item(), 5 + seq);
                it.insert(QStringLiteral("Pedido"), 700);
                it.insert(QStringLiteral("Seq"), seq);
                it.insert(QStringLiteral("Item"), seq);
                insertFilled(central, Fmt::item(), it);
                insertFilled(central, Fmt::itemDiscount(),
                             {{"Pedido", 700}, {"Item", seq}, {"Produto", "P"}, {"Cor", "C"}, {"Seq", 1}, {"Percentual", 4.5}});
            }
            insertFilled(central, Fmt::finalDiscount(), {{"Pedido", 700}, {"Seq", 1}, {"Percentual", 7.5}});
            customers = carried(central, Fmt::customer(), QStringLiteral("CODIGO"));
            orders = carried(central, Fmt::order(), QStringLiteral("PEDIDO"));
            items = carried(central, Fmt::item(), QStringLiteral("PEDIDO, SEQ"));
            finals = carried(central, Fmt::finalDiscount(), QStringLiteral("PEDIDO, SEQ"));
            discounts = carried(central, Fmt::itemDiscount(), QStringLiteral("PEDIDO, ITEM, SEQ"));
            bytes = writeSeller(central, march(7));
        }
        TestDb seller;
        // The same order number already exists with other values and an earlier date. The import
        // must replace it: a row kept or added beside it would make the comparisons below fail.
        seedOrder(seller, 700, 7, QDate(2024, 3, 9), 4); // the seller's older copy
        writeBytes(seller.root() + QStringLiteral("/VEN007.Txt"), bytes);
        SellerUpdateImport imp(seller.dm());
        const auto out = imp.run(seller.root() + QStringLiteral("/VEN007.Txt"), 7, true);
        QVERIFY2(out.ok(), qPrintable(out.failureText()));
        QCOMPARE(out.skipped.size(), 0);
        QCOMPARE(carried(seller, Fmt::customer(), QStringLiteral("CODIGO")), customers);
        QCOMPARE(carried(seller, Fmt::order(), QStringLiteral("PEDIDO")), orders);
        QCOMPARE(carried(seller, Fmt::item(), QStringLiteral("PEDIDO, SEQ")), items);
        QCOMPARE(carried(seller, Fmt::finalDiscount(), QStringLiteral("PEDIDO, SEQ")), finals);
        QCOMPARE(carried(seller, Fmt::itemDiscount(), QStringLiteral("PEDIDO, ITEM, SEQ")), discounts);
        // The memos are checked apart from the columns because they do not arrive quite as they
        // left: each one ends with a line break it did not have, so "do vendedor" comes back
        // followed by CR LF.
        QCOMPARE(memo(seller, QStringLiteral("ReferenciaComercial"), 10), QStringLiteral("comercial\r\nsegunda\r\n"));
        QCOMPARE(memo(seller, QStringLiteral("ReferenciaRepresentante"), 10), QStringLiteral("do vendedor\r\n"));
        QCOMPARE(memo(seller, QStringLiteral("Observacao"), 10), QStringLiteral("observação\r\n"));
        QCOMPARE(cp1252::decode(seller.scalar(DbId::Main, QStringLiteral("select OBSERVACAO from CAPPED where PEDIDO = 700"))
                                    .toByteArray()),
                 QStringLiteral("a remark\r\n"));
    }
};

KQ_REGISTER_TEST(TestRemoteUpdateWriter, "test_remote_update_writer");
#include "test_remote_update_writer.moc"

// Restoring orders from their XML backup copies on real database files: a copy replaces the
// order's four tables whole or changes nothing, and a folder run takes only its own copies.
#include "data/db_error.h"
#include "data/order_packets.h"
#include "orders/lookups/order_restore.h"
#include "orders/lookups/order_restore_041.h"
#include "orders/windows/choose_folder_path.h"
#include "platform/core/app_paths.h"
#include "platform/datapacket/data_packet.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

namespace restoretest {

using Row = QList<std::pair<QString, QVariant>>;

// A packet of the order layouts without the fields named.
datapacket::Table packetWithout(const datapacket::FieldList& fields, const QStringList& dropped = {})
{
    // Names match ignoring case and the kept fields stay in layout order. With nothing dropped,
    // the packet has the full layout.
    datapacket::FieldList kept;
    for (const datapacket::FieldDef& f : fields)
        if (!dropped.contains(f.name, Qt::CaseInsensitive))
            kept << f;
    return datapacket::Table(kept);
}

// The defaults agree with what seedStored writes: order 100, customer 5, company 2. A default copy
// therefore restores over a seeded order without a question, and a test changes just the value
// whose effect it wants to see.
struct CopySpec {
    int number = 100;          // every packet row's PEDIDO
    int customer = 5;
    int company = 2;
    double value = 250.5;
    QStringList headerDropped; // fields the header packet lacks
    QStringList itemDropped;
    // Zero rows still gives a packet file with its fields, which is a different case from a
    // missing file.
    int items = 2;
    int itemDiscounts = 1;
    int orderDiscounts = 1;
    Row header;                // further header values
};

// The four files of one copy written by the packet writer; returns the header's path.
QString writeCopy(const QString& dir, const QString& suffix, const CopySpec& s = {})
{
    QDir().mkpath(dir);
    datapacket::Table h = packetWithout(OrderPackets::CDSPedido(), s.headerDropped);
    // TABIND gets 9 here against the seeded 5. The tests expect 5 after a restore over a stored
    // order and null for a new one, so this 9 must never reach CAPPED. OBSERVACAO is given as
    // Latin-1 bytes and not as a QString, so that a restore which re-encodes the text shows up.
    Row hr{{"PEDIDO", s.number},           {"PEDIDOREP", "R-77"},       {"CODIGOVENDEDOR", 4},
           {"CODIGOCLIENTE", s.customer},  {"CODIGOFORNECEDOR", s.company}, {"DATAPEDIDO", QDate(2026, 3, 5)},
           {"OBSERVACAO", QByteArray("nota da c\xf3pia")}, {"VALORPEDIDO", s.value}, {"BORDERO", 1},
           {"PEDSEQREP", 31},              {"SEL", " "},                {"TABIND", 9}};
    if (!s.headerDropped.contains("OBSERVACAONOTA"))
        hr.append({"OBSERVACAONOTA", QStringLiteral("ENTREGA APÓS AS 14H")});
    for (const char* f : {"REAJUSTE", "REAJUSTECONDICIONAL", "FORMAAPL", "MOTIVO", "COMISSAOVENDEDOR"})
        if (!s.headerDropped.contains(QLatin1String(f)))
            hr.append({QLatin1String(f), QStringLiteral("7")});
    // The extra values join before the filter below, so a name the header packet lacks is left out
    // like the others.
    hr += s.header;
    Row kept;
    // One list of values serves every choice of dropped fields: a value whose field is not in the
    // packet is removed here, before the row is appended.
    for (const auto& [k, v] : hr)
        if (h.indexOf(k) >= 0)
            kept.append({k, v});
    h.append(kept);
    // The suffix is independent of s.number. "100_250,50" gives P100_250,50.xml,
    // ITEM100_250,50.xml, IPM100_250,50.xml and CPMF100_250,50.xml, while the rows inside may
    // carry another PEDIDO; the refusal tests use that to make the name and the content disagree.
    datapacket::writeFile(h, dir + "/P" + suffix + ".xml");

    datapacket::Table it = packetWithout(OrderPackets::CDSItem(), s.itemDropped);
    // SEQUSUARIO, SEQ and ITEM get different numbers so that a mixed-up or renumbered column is
    // noticed: the first item has SEQUSUARIO 1, SEQ 7 and ITEM 3, which is later read back as
    // "3/7".
    for (int i = 1; i <= s.items; ++i) {
        Row r{{"PEDIDO", s.number}, {"FORNECEDOR", s.company}, {"CLASSE", 1}, {"SEQUSUARIO", i}, {"COR", "AZUL"},
              {"SEQ", i + 6},       {"ITEM", i + 2},           {"PRODUTO", "REF"}, {"QTDTOTAL", 2.5},
              {"T1", 2.5},          {"T2", 3.5},               {"PRECOUNITARIO", 10.25}, {"PERCDES", 99.99}};
        // Item rows are not filtered against the packet's fields as the header row is, so a
        // droppable field that has a value needs its own guard.
        if (!s.itemDropped.contains("COMDES"))
            r.append({"COMDES", QByteArray("desc")});
        it.append(r);
    }
    datapacket::writeFile(it, dir + "/ITEM" + suffix + ".xml");

    datapacket::Table pm(OrderPackets::CDSPerMul());
    // The discounts name ITEM 3, PRODUTO REF and COR AZUL, which are the values of the first item
    // above (1 + 2 = 3). With items set to 0 and this count left at 1, they would point at an item
    // the copy does not have.
    for (int i = 1; i <= s.itemDiscounts; ++i)
        pm.append({{"PEDIDO", s.number}, {"ITEM", 3}, {"PRODUTO", "REF"}, {"COR", "AZUL"}, {"SEQ", i}, {"PERCENTUAL", 5.0}});
    datapacket::writeFile(pm, dir + "/IPM" + suffix + ".xml");

    datapacket::Table pf(OrderPackets::CDSPerMulFin());
    // SEQ starts at 1 while the seeded order discount has SEQ 4, so the copy's rows can be told
    // from the stored ones.
    for (int i = 1; i <= s.orderDiscounts; ++i)
        pf.append({{"PEDIDO", s.number}, {"SEQ", i}, {"PERCENTUAL", 2.5}});
    datapacket::writeFile(pf, dir + "/CPMF" + suffix + ".xml");
    return dir + "/P" + suffix + ".xml";
}

// The stored order 100 (customer 5, company 2) with rows in the four tables and beside them.
void seedStored(TestDb& db, int number = 100, int customer = 5)
{
    // The same two values serve the statements below; those that need the order number alone use
    // just :N.
    const QVariantMap p{{"N", number}, {"C", customer}};
    // The stored values differ from the copy's on purpose: VELHO against R-77, and 99 against
    // 250.5. TABIND and DATAPROGRAMACAO are here to show which columns survive a restore. No
    // invoicing column is named, which the tests about invoicing build on.
    db.exec(DbId::Main, "insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, VALORPEDIDO, TABIND, DATAPROGRAMACAO, "
                        "PEDIDOREP, REAJUSTE) values (:N, :C, 2, 99, 5, '2026-04-01', 'VELHO', 3)", p);
    // Three items against the copy's default two, all with PRODUTO VELHO, so both the count and
    // the product show whether old rows were left behind.
    for (int i = 1; i <= 3; ++i)
        db.exec(DbId::Main, "insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, QTDTOTAL) "
                            "values (:N, 2, 1, :I, 'VERDE', :I, :I, 'VELHO', 1)", {{"N", number}, {"I", i}});
    db.exec(DbId::Main, "insert into PERMUL (PEDIDO, ITEM, PRODUTO, COR, SEQ, PERCENTUAL) values (:N, 1, 'VELHO', 'VERDE', 1, 3)", p);
    db.exec(DbId::Main, "insert into PERMULFIN (PEDIDO, SEQ, PERCENTUAL) values (:N, 4, 1)", p);
    // The order number doubles as ID, so seeding orders 100 and 101 in one database gives two
    // different IDs.
    db.exec(DbId::Main, "insert into PERMULNF (ID, PEDIDO, TIPO, PERCENTUAL) values (:N, :N, 1, 2)", p);
    db.exec(DbId::Trans, "insert into SITPED (PEDIDO, SITCLI, SITREP) values (:N, 1, 0)", p);
}

// Every row of the order in the four tables and in two tables beside them, as text.
QStringList orderRows(TestDb& db, int number)
{
    QStringList out;
    // table and the order of its rows
    const QList<std::tuple<DbId, QString, QString>> tables{
        {DbId::Main, "CAPPED", "1"},        {DbId::Main, "IMPPED", "1, 2, 3, 4, 5, 6"}, {DbId::Main, "PERMUL", "1, 2, 3, 4, 5"},
        {DbId::Main, "PERMULFIN", "1, 2"}, {DbId::Main, "PERMULNF", "1"},              {DbId::Trans, "SITPED", "1"}};
    for (const auto& [id, table, order] : tables) {
        // The numbers in the order by refer to columns of the select *. Deleting and inserting
        // rows may change the order in which the database returns them, and without a fixed order
        // two snapshots of the same data could differ. Table name and order are put into the text
        // because SQL cannot bind them; the order number is bound.
        QSqlQuery q = Sql::exec(db.dm().db(id), QStringLiteral("select * from %1 where PEDIDO = :N order by %2").arg(table, order),
                                {{"N", number}});
        while (q.next()) {
            QStringList cells;
            // Each value carries its column name, so a failed comparison shows which column
            // changed. Null and empty text both come out as nothing after the equals sign; a test
            // that must tell them apart asks for isNull itself.
            for (int c = 0; c < q.record().count(); ++c)
                cells << q.record().fieldName(c) + "=" + q.value(c).toString();
            out << table + ": " + cells.join(',');
        }
    }
    return out;
}

// Reads DbId::Main alone and binds the order as :N, 100 unless told otherwise. Tables in
// DbId::Trans are read through db.scalar directly.
QVariant cell(TestDb& db, const QString& sql, int number = 100)
{
    return db.scalar(DbId::Main, sql, {{"N", number}});
}

QString backupDir() { return AppPaths::xmlBackupDir(); }

// A QVERIFY that fails in this helper returns from the helper and not from the test: the test is
// marked as failed but runs on.
void truncateFile(const QString& path)
{
    QFile f(path);
    // ReadWrite keeps the content, whereas WriteOnly alone would empty the file before its size is
    // halved.
    QVERIFY(f.open(QIODevice::ReadWrite));
    f.resize(f.size() / 2);
}

void replaceBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

} // namespace restoretest

using namespace restoretest;

// The tests that restore build their own TestDb and set up a MessageRecorder before the call. The
// recorder stands in for the user: its texts are what would have been shown, and the queued
// answers are what would have been clicked. Most tests compare the outcome, the messages and the
// stored rows together, because a right outcome alone does not prove that the data was left alone.
class TestOrderRestore : public QObject {
    Q_OBJECT
private slots:
    void numberFromName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("number"); // -1: none
        // The number runs from the second character to the underscore, here 1234; the value after
        // the underscore plays no part.
        QTest::newRow("copy") << "P1234_1500,00.xml" << 1234;
        QTest::newRow("first character not examined") << "x12_3.xml" << 12;
        QTest::newRow("short") << "P1_x" << 1;
        QTest::newRow("no underscore") << "Pasta.txt" << -1;
        // The underscore directly after the first character leaves no digits between them, so
        // there is no number, although a 1 follows later.
        QTest::newRow("underscore at second") << "P_1_x.xml" << -1;
        // 99999999999 is above the int maximum of 2147483647 and must give no number rather than a
        // wrapped one.
        QTest::newRow("too big") << "P99999999999_1.xml" << -1;
        // The whole part before the underscore has to be a number; the leading 12 of 12a is not
        // taken.
        QTest::newRow("letters") << "P12a_1.xml" << -1;
    }
    void numberFromName()
    {
        QFETCH(QString, name);
        QFETCH(int, number);
        const std::optional<int> n = OrderRestore::numberFromName(name);
        // No row expects a real -1, so it can stand for the empty optional.
        QCOMPARE(n.value_or(-1), number);
    }

    void replacesTheStoredOrderAndNothingElse()
    {
        TestDb db;
        seedStored(db);
        // Order 101 is a neighbour with the same customer and company. A delete or update that
        // misses its PEDIDO condition would change it and show up in the last comparison.
        seedStored(db, 101);
        const QStringList other = orderRows(db, 101);
        const QString header = writeCopy(backupDir(), "100_250,50");
        MessageRecorder rec;
        OrderRestore r(db.dm());
        QCOMPARE(r.restoreFile(header), OrderRestore::Outcome::Restored);
        QCOMPARE(rec.texts(), QStringList{OrderRestore::restoredMessage()});

        QCOMPARE(cell(db, "select PEDIDOREP from CAPPED where PEDIDO = :N").toString(), QStringLiteral("R-77"));
        QCOMPARE(cell(db, "select PEDSEQREP from CAPPED where PEDIDO = :N").toInt(), 31);
        QCOMPARE(cell(db, "select VALORPEDIDO from CAPPED where PEDIDO = :N").toDouble(), 250.5);
        // what the copy does not carry stays as stored
        QCOMPARE(cell(db, "select TABIND from CAPPED where PEDIDO = :N").toInt(), 5);
        QCOMPARE(cell(db, "select DATAPROGRAMACAO from CAPPED where PEDIDO = :N").toDate(), QDate(2026, 4, 1));
        // The byte f3 is ó in Latin-1. Had the text passed through UTF-8 on its way, the stored
        // bytes would be different.
        QCOMPARE(QString::fromLatin1(cell(db, "select OBSERVACAO from CAPPED where PEDIDO = :N").toByteArray()),
                 QString::fromLatin1("nota da c\xf3pia"));
        QCOMPARE(cell(db, "select OBSERVACAONOTA from CAPPED where PEDIDO = :N").toString(), QStringLiteral("ENTREGA APÓS AS 14H"));
        QCOMPARE(cell(db, "select count(*) from IMPPED where PEDIDO = :N").toInt(), 2);
        QCOMPARE(cell(db, "select count(*) from IMPPED where PEDIDO = :N and PRODUTO = 'VELHO'").toInt(), 0);
        // keys, sizes and quantities as the copy holds them
        QCOMPARE(cell(db, "select ITEM || '/' || SEQ from IMPPED where PEDIDO = :N and SEQUSUARIO = 1").toString(), QStringLiteral("3/7"));
        QCOMPARE(cell(db, "select QTDTOTAL from IMPPED where PEDIDO = :N and SEQUSUARIO = 1").toDouble(), 2.5);
        QCOMPARE(cell(db, "select T1 from IMPPED where PEDIDO = :N and SEQUSUARIO = 1").toDouble(), 2.5);
        QCOMPARE(cell(db, "select T2 from IMPPED where PEDIDO = :N and SEQUSUARIO = 1").toDouble(), 3.5);
        // 99.99 has no exact binary form. Narrowing both sides to float lets the comparison hold
        // when the value was rounded to single precision on the way.
        QCOMPARE(float(cell(db, "select PERCDES from IMPPED where PEDIDO = :N and SEQUSUARIO = 1").toDouble()), 99.99f);
        // list joins the values of all matching rows, so one comparison checks count and content:
        // the seeded VELHO:1 would appear beside REF:1 if it had not been deleted.
        QCOMPARE(cell(db, "select list(PRODUTO || ':' || SEQ) from PERMUL where PEDIDO = :N").toString(), QStringLiteral("REF:1"));
        // The cast fixes the text at two decimals, so 2.5 reads 2.50 whatever the column's own
        // type prints. The seeded row with SEQ 4 must be gone.
        QCOMPARE(cell(db, "select list(SEQ || ':' || cast(PERCENTUAL as numeric(9, 2))) from PERMULFIN where PEDIDO = :N").toString(),
                 QStringLiteral("1:2.50"));
        // rows beside the four tables, and other orders, untouched
        QCOMPARE(cell(db, "select count(*) from PERMULNF where PEDIDO = :N").toInt(), 1);
        QCOMPARE(db.scalar(DbId::Trans, "select SITCLI from SITPED where PEDIDO = 100").toInt(), 1);
        QCOMPARE(orderRows(db, 101), other);
    }

    void newOrderAndEmptyPackets()
    {
        TestDb db;
        CopySpec s;
        s.number = 300;
        s.items = s.itemDiscounts = s.orderDiscounts = 0;
        MessageRecorder rec;
        QCOMPARE(OrderRestore(db.dm()).restoreFile(writeCopy(backupDir(), "300_250,50", s)), OrderRestore::Outcome::Restored);
        QCOMPARE(cell(db, "select count(*) from CAPPED where PEDIDO = :N", 300).toInt(), 1);
        // There is no stored row to keep these columns from, so they stay null; the 9 given in
        // writeCopy must not appear here either.
        QVERIFY(cell(db, "select TABIND from CAPPED where PEDIDO = :N", 300).isNull());
        QVERIFY(cell(db, "select DATAPROGRAMACAO from CAPPED where PEDIDO = :N", 300).isNull());
        QCOMPARE(cell(db, "select count(*) from IMPPED where PEDIDO = :N", 300).toInt(), 0);

        // empty packets over a stored order leave it without items or discounts
        seedStored(db);
        // The same specification with zero rows now meets an order that has three items and a
        // discount of each kind. An empty packet is a valid statement that there are none, so the
        // old rows go and nothing takes their place.
        s.number = 100;
        QCOMPARE(OrderRestore(db.dm()).restoreFile(writeCopy(backupDir(), "100_1,00", s)), OrderRestore::Outcome::Restored);
        QCOMPARE(cell(db, "select count(*) from IMPPED where PEDIDO = :N").toInt(), 0);
        QCOMPARE(cell(db, "select count(*) from PERMUL where PEDIDO = :N").toInt(), 0);
        QCOMPARE(cell(db, "select count(*) from PERMULFIN where PEDIDO = :N").toInt(), 0);
    }

    void missingFieldsTakeTheirFallbacks()
    {
        TestDb db;
        CopySpec s;
        // Order 100 is not seeded in this test, so a value found afterwards comes from a fallback
        // and not from a row stored earlier.
        s.headerDropped = QStringList{"REAJUSTE", "REAJUSTECONDICIONAL", "FORMAAPL", "MOTIVO", "OBSERVACAONOTA",
                                      "COMISSAOVENDEDOR", "ORDCOM", "SEL", "COMPRADOR"};
        s.itemDropped = QStringList{"VALLIQCOMIMP", "CODESC", "COMDES", "DESCRICAO"};
        s.items = 1;
        MessageRecorder rec;
        QCOMPARE(OrderRestore(db.dm()).restoreFile(writeCopy(backupDir(), "100_2,00", s)), OrderRestore::Outcome::Restored);
        // In SQL, joining text with a null gives null, so this single comparison also proves that
        // none of the seven columns is null. The expected text reads 0 for REAJUSTE, two dots for
        // REAJUSTECONDICIONAL, one dot for FORMAAPL, a blank for MOTIVO, 0 for COMISSAOVENDEDOR,
        // two dots for ORDCOM and a blank for SEL. The closing bar makes that last blank visible.
        QCOMPARE(cell(db, "select REAJUSTE || '|' || REAJUSTECONDICIONAL || '|' || FORMAAPL || '|' || MOTIVO || '|' || "
                          "cast(COMISSAOVENDEDOR as integer) || '|' || ORDCOM || '|' || SEL || '|' from CAPPED where PEDIDO = :N").toString(),
                 QStringLiteral("0|..|.| |0|..| |"));
        QVERIFY(cell(db, "select OBSERVACAONOTA from CAPPED where PEDIDO = :N").isNull());
        // a field without a fallback stays empty rather than dropping the row
        QVERIFY(cell(db, "select COMPRADOR from CAPPED where PEDIDO = :N").isNull());
        QCOMPARE(cell(db, "select cast(VALLIQCOMIMP as integer) || '|' || CODESC from IMPPED where PEDIDO = :N").toString(), QStringLiteral("0|0"));
        QCOMPARE(cell(db, "select COMDES from IMPPED where PEDIDO = :N").toByteArray(), QByteArray("."));
        // Counting with the null condition checks two things: the item was inserted, and DESCRICAO
        // was left null.
        QCOMPARE(cell(db, "select count(*) from IMPPED where PEDIDO = :N and DESCRICAO is null").toInt(), 1);
    }

    // Each row damages one file of a copy and gives the file that the message has to name, which
    // is the damaged one and not simply the header that was passed in.
    void refusedCopiesChangeNothing_data()
    {
        QTest::addColumn<QString>("spoil");
        QTest::addColumn<QString>("file"); // named in the message
        QTest::newRow("number in the packet") << "header-number" << "P100_9,00.xml";
        QTest::newRow("number in an item") << "item-number" << "ITEM100_9,00.xml";
        QTest::newRow("truncated items") << "truncate-items" << "ITEM100_9,00.xml";
        QTest::newRow("external entity") << "doctype" << "IPM100_9,00.xml";
        QTest::newRow("oversized") << "oversized" << "CPMF100_9,00.xml";
        QTest::newRow("missing discounts") << "missing" << "CPMF100_9,00.xml";
        QTest::newRow("wrong field type") << "type" << "P100_9,00.xml";
        QTest::newRow("item without its key") << "item-key" << "ITEM100_9,00.xml";
        QTest::newRow("no header row") << "no-header" << "P100_9,00.xml";
    }
    void refusedCopiesChangeNothing()
    {
        QFETCH(QString, spoil);
        QFETCH(QString, file);
        TestDb db;
        seedStored(db);
        const QStringList before = orderRows(db, 100);
        const QString dir = backupDir();
        CopySpec s;
        // All four packets then say 101 while the file names say 100. The header is the file
        // expected in the message, so its mismatch is reported ahead of the same mismatch in the
        // items and discounts.
        if (spoil == "header-number")
            s.number = 101;
        QString header = writeCopy(dir, "100_9,00", s);
        // Only the items come from order 101: a second copy with the same file names is written to
        // a subfolder and its item file is taken over. QFile::copy does not overwrite, so the old
        // file has to be removed first.
        if (spoil == "item-number") {
            CopySpec t;
            t.number = 101;
            writeCopy(dir + "/other", "100_9,00", t);
            QFile::remove(dir + "/ITEM100_9,00.xml");
            QVERIFY(QFile::copy(dir + "/other/ITEM100_9,00.xml", dir + "/ITEM100_9,00.xml"));
        } else if (spoil == "truncate-items") {
            truncateFile(dir + "/ITEM100_9,00.xml");
        } else if (spoil == "doctype") {
            // The packet declares an entity that points to a file on disk and uses it as the value
            // of PEDIDO. The copy must be refused, with this packet named.
            replaceBytes(dir + "/IPM100_9,00.xml",
                         "<?xml version=\"1.0\"?><!DOCTYPE DATAPACKET [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                         "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"PEDIDO\" fieldtype=\"i4\"/>"
                         "</FIELDS></METADATA><ROWDATA><ROW PEDIDO=\"&x;\"/></ROWDATA></DATAPACKET>");
        } else if (spoil == "oversized") {
            QFile f(dir + "/CPMF100_9,00.xml");
            QVERIFY(f.open(QIODevice::ReadWrite));
            // One byte over the limit is the smallest size that must be refused.
            QVERIFY(f.resize(OrderRestore::maxPacketBytes + 1)); // sparse: nothing is written
        } else if (spoil == "missing") {
            QVERIFY(QFile::remove(dir + "/CPMF100_9,00.xml"));
        } else if (spoil == "type") {
            // The first field is declared as text and PEDIDO is written as "100". The digits match
            // the file name, so the refusal has to come from the field's type and not from its
            // value.
            datapacket::FieldList fields = OrderPackets::CDSPedido();
            fields[0].kind = datapacket::FieldKind::String;
            datapacket::Table h(fields);
            h.append({{"PEDIDO", "100"}, {"CODIGOCLIENTE", 5}, {"CODIGOFORNECEDOR", 2}});
            datapacket::writeFile(h, header);
        } else if (spoil == "item-key") {
            datapacket::Table it(OrderPackets::CDSItem());
            // One empty QVariant for each field gives a row in which even PEDIDO has no value.
            it.appendConverted(QList<QVariant>(it.fields().size())); // a row a foreign writer left without keys
            datapacket::writeFile(it, dir + "/ITEM100_9,00.xml");
        } else if (spoil == "no-header") {
            // Zero rows are accepted for items and discounts, but a copy without its header row
            // has no order to restore.
            datapacket::writeFile(datapacket::Table(OrderPackets::CDSPedido()), header);
        }
        MessageRecorder rec;
        QCOMPARE(OrderRestore(db.dm()).restoreFile(header), OrderRestore::Outcome::Refused);
        // One message for one refused copy: neither a question nor a second error may follow the
        // first.
        QCOMPARE(rec.entries().size(), 1);
        QVERIFY2(rec.last().text.startsWith("CÓPIA INVÁLIDA: " + file + " - "), qPrintable(rec.last().text));
        QCOMPARE(orderRows(db, 100), before);
        // In the cases where a packet says 101, the order must not be created under that number
        // either.
        QCOMPARE(cell(db, "select count(*) from CAPPED where PEDIDO = :N", 101).toInt(), 0);
    }

    // Here the packets themselves can be read and the failure comes from the database halfway
    // through the writing. The stored rows survive only if deletes and inserts share one
    // transaction that is rolled back, which the comparison of the snapshots checks.
    void refusedByTheDatabaseChangesNothing()
    {
        TestDb db;
        seedStored(db);
        const QStringList before = orderRows(db, 100);
        const QString header = writeCopy(backupDir(), "100_9,00");
        // two items of one key: the second insert fails after the deletes ran
        datapacket::Table it(OrderPackets::CDSItem());
        for (int i = 0; i < 2; ++i)
            it.append({{"PEDIDO", 100}, {"FORNECEDOR", 2}, {"CLASSE", 1}, {"SEQUSUARIO", 1}, {"COR", "AZUL"}, {"SEQ", 1}});
        datapacket::writeFile(it, backupDir() + "/ITEM100_9,00.xml");
        MessageRecorder rec;
        QCOMPARE(OrderRestore(db.dm()).restoreFile(header), OrderRestore::Outcome::Refused);
        // Only the beginning is compared, so the message may go on after NADA FOI ALTERADO.
        QVERIFY(rec.last().text.startsWith("O PEDIDO 100 NÃO FOI RECUPERADO: P100_9,00.xml - NADA FOI ALTERADO"));
        QCOMPARE(orderRows(db, 100), before);
    }

    void nameWithoutNumberIsReported()
    {
        TestDb db;
        QDir().mkpath(backupDir());
        // The content is not XML either, yet the message expected is the one about the name: the
        // name is examined before the file is read.
        replaceBytes(backupDir() + "/Pasta.txt", "x");
        MessageRecorder rec;
        QCOMPARE(OrderRestore(db.dm()).restoreFile(backupDir() + "/Pasta.txt"), OrderRestore::Outcome::Refused);
        QCOMPARE(rec.texts(), QStringList{"CÓPIA INVÁLIDA: Pasta.txt - O NOME NÃO TRAZ O NÚMERO DO PEDIDO"});
    }

    void anotherCustomersCopyAsksFirst()
    {
        TestDb db;
        seedStored(db);
        const QStringList before = orderRows(db, 100);
        CopySpec s;
        // Customer 6 against the stored 5, with the same company, shows that a difference in one
        // of the two is enough for the question.
        s.customer = 6;
        const QString header = writeCopy(backupDir(), "100_9,00", s);
        MessageRecorder rec;
        rec.queueAnswers({Messages::Answer::No});
        OrderRestore r(db.dm());
        QCOMPARE(r.restoreFile(header), OrderRestore::Outcome::Declined);
        QCOMPARE(rec.texts(), QStringList{"O PEDIDO 100 GRAVADO É DE OUTRO CLIENTE OU REPRESENTADA QUE A CÓPIA P100_9,00.xml - SUBSTITUI ?"});
        QCOMPARE(orderRows(db, 100), before);
        // The same OrderRestore is used again on the same file, which also shows that a declined
        // restore does not leave the object busy.
        rec.queueAnswers({Messages::Answer::Yes});
        QCOMPARE(r.restoreFile(header), OrderRestore::Outcome::Restored);
        QCOMPARE(cell(db, "select CODIGOCLIENTE from CAPPED where PEDIDO = :N").toInt(), 6);
    }

    // Order 100 of 700 copied, then R$ 300 of it invoiced, then its copy restored: the user is
    // asked first; Yes restores the copy with the invoicing as stored (it cannot be invoiced
    // or paid twice), No changes nothing. A folder run asks alike and names what it left.
    void invoicedAfterTheCopyKeepsItsInvoicing_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::addColumn<bool>("yes");
        QTest::newRow("one copy, yes") << false << true;
        QTest::newRow("one copy, no") << false << false;
        QTest::newRow("folder, yes") << true << true;
        QTest::newRow("folder, no") << true << false;
    }
    void invoicedAfterTheCopyKeepsItsInvoicing()
    {
        QFETCH(bool, folder);
        QFETCH(bool, yes);
        TestDb db;
        seedStored(db);
        // This is the state at the time of the copy: 700 ordered, 700 open, nothing delivered.
        db.exec(DbId::Main, "update CAPPED set VALORPEDIDO = 700, SALDOPEDIDO = 700, VALORENTREGUE = 0, LANCADO = 0 "
                            "where PEDIDO = 100");
        CopySpec s;
        s.value = 700;
        const QString header = writeCopy(backupDir(), "100_700,00", s);
        // the invoice posted after the copy
        db.exec(DbId::Trans, "insert into NFPED (REP, NF, PEDIDO, VALOR, DATAPEDIDO, COMISSAODIGITADA, DATAFATURAMENTO, CODCLI) "
                             "values (2, '4711', 100, 300, '2026-03-05', 10, '2026-03-20', 5)");
        // The invoice moves 300 from open to delivered, so 300 + 400 still makes 700. The copy
        // gives no values for these columns, and that difference from the stored row is what
        // raises the question.
        db.exec(DbId::Main, "update CAPPED set VALORENTREGUE = 300, SALDOPEDIDO = 400, SALDOCOMISSAO = 20, VALORCOMISSAO = 30, "
                            "COMISSAOPAGAVENDEDOR = 5, LANCADO = 1 where PEDIDO = 100");
        // Taken after the invoice was posted, so that answering No is compared with the invoiced
        // order and not with its earlier state.
        const QStringList before = orderRows(db, 100);
        MessageRecorder rec;
        rec.queueAnswers({yes ? Messages::Answer::Yes : Messages::Answer::No});
        OrderRestore r(db.dm());
        const QString asked = "O PEDIDO 100 FOI FATURADO OU ALTERADO DEPOIS DA CÓPIA P100_700,00.xml - O FATURAMENTO GRAVADO "
                              "SERÁ MANTIDO - RECUPERA ?";
        // The folder run records two messages, the question and the closing one. After No the
        // closing message keeps its first line and names the declined copy on a second line, and
        // the copy is listed in declined without counting as a failure.
        if (folder) {
            const OrderRestore::FolderResult res = r.restoreFolder(backupDir());
            QCOMPARE(res.restored, yes ? 1 : 0);
            QCOMPARE(res.declined, yes ? QStringList{} : QStringList{"P100_700,00.xml"});
            QCOMPARE(rec.texts(), (QStringList{asked, OrderRestore::restoredMessage()
                                                          + (yes ? QString() : "\nNÃO RECUPERADAS (FATURADO OU ALTERADO DEPOIS "
                                                                               "DA CÓPIA): P100_700,00.xml")}));
        } else {
            QCOMPARE(r.restoreFile(header), yes ? OrderRestore::Outcome::Restored : OrderRestore::Outcome::Declined);
            // Only the first message is compared here, because after Yes the restored message
            // follows the question.
            QCOMPARE(rec.texts().constFirst(), asked);
        }
        if (!yes) {
            QCOMPARE(orderRows(db, 100), before);
            return;
        }
        // The items are replaced by the copy's even though the invoicing is kept: only the columns
        // checked next are held back.
        QCOMPARE(cell(db, "select count(*) from IMPPED where PEDIDO = :N and PRODUTO = 'VELHO'").toInt(), 0);
        // The expected 300|400|20|30|5|1 are the values set by the second update above. Restoring
        // the copy's columns instead would make the 300 already invoiced open again.
        QCOMPARE(cell(db, "select cast(VALORENTREGUE as integer) || '|' || cast(SALDOPEDIDO as integer) || '|' "
                          "|| cast(SALDOCOMISSAO as integer) || '|' || cast(VALORCOMISSAO as integer) || '|' "
                          "|| cast(COMISSAOPAGAVENDEDOR as integer) || '|' || LANCADO from CAPPED where PEDIDO = :N").toString(),
                 QStringLiteral("300|400|20|30|5|1"));
        QCOMPARE(cell(db, "select VALORPEDIDO from CAPPED where PEDIDO = :N").toDouble(), 700.0);
    }

    // A copy whose invoicing columns are the stored ones restores without a question, with
    // invoices or without.
    void sameInvoicingAsksNothing()
    {
        TestDb db;
        seedStored(db);
        MessageRecorder rec;
        OrderRestore r(db.dm());
        const QString header = writeCopy(backupDir(), "100_250,50");
        // The seeded order and the copy both leave the invoicing columns unnamed, so there is no
        // difference to ask about.
        QVERIFY(!r.invoicingChangedSince(r.read(header)));
        QCOMPARE(r.restoreFile(header), OrderRestore::Outcome::Restored);
        QCOMPARE(rec.texts(), QStringList{OrderRestore::restoredMessage()});
        db.exec(DbId::Trans, "insert into NFPED (REP, NF, PEDIDO, VALOR, DATAPEDIDO, COMISSAODIGITADA, DATAFATURAMENTO, CODCLI) "
                             "values (2, '4711', 100, 300, '2026-03-05', 10, '2026-03-20', 5)");
        // The invoice in NFPED was added without touching CAPPED. The check compares the header's
        // columns, so an invoice alone does not count as a change.
        QVERIFY(!r.invoicingChangedSince(r.read(header)));
        // Cleared so that the message list after the second restore holds that restore's messages
        // alone.
        rec.clear();
        QCOMPARE(r.restoreFile(header), OrderRestore::Outcome::Restored);
        QCOMPARE(rec.texts(), QStringList{OrderRestore::restoredMessage()});
    }

    // A copy restored over the invoicing it would write reads no invoices: whether the order
    // has any changes nothing stored. The question's check reads the stored header alone.
    void restoringOverItsOwnInvoicingReadsNoInvoices_data()
    {
        QTest::addColumn<QString>("stored"); // the stored invoicing columns
        QTest::addColumn<bool>("inCopy");    // the copy carries them, else it has none of them
        QTest::addColumn<QString>("expected");
        QTest::newRow("the same values") << "VALORENTREGUE = 300, SALDOPEDIDO = 400, SALDOCOMISSAO = 20, VALORCOMISSAO = 30, "
                                            "COMISSAOPAGAVENDEDOR = 5, LANCADO = 1"
                                         << true << "300|400|20|30|5|1";
        // The copy has no value for COMISSAOPAGAVENDEDOR and the stored one is 0. This has to pass
        // as unchanged, without a question, and the 0 has to remain. A dash in the expected text
        // stands for null.
        QTest::newRow("none on either side") << "COMISSAOPAGAVENDEDOR = 0" << false << "-|-|-|-|0|-";
    }
    void restoringOverItsOwnInvoicingReadsNoInvoices()
    {
        QFETCH(QString, stored);
        QFETCH(bool, inCopy);
        QFETCH(QString, expected);
        TestDb db;
        seedStored(db);
        // The invoice is there in both cases, so a restore that looks for invoices would find one.
        db.exec(DbId::Trans, "insert into NFPED (REP, NF, PEDIDO, VALOR, DATAPEDIDO, COMISSAODIGITADA, DATAFATURAMENTO, CODCLI) "
                             "values (2, '4711', 100, 300, '2026-03-05', 10, '2026-03-20', 5)");
        db.exec(DbId::Main, "update CAPPED set " + stored + " where PEDIDO = 100");
        CopySpec s;
        if (inCopy)
            s.header = {{"VALORENTREGUE", 300.0}, {"SALDOPEDIDO", 400.0}, {"SALDOCOMISSAO", 20.0},
                        {"VALORCOMISSAO", 30.0},  {"COMISSAOPAGAVENDEDOR", 5.0}, {"LANCADO", 1}};
        else
            s.headerDropped = QStringList{"VALORENTREGUE", "SALDOPEDIDO", "SALDOCOMISSAO", "VALORCOMISSAO", "LANCADO"};
        const QString header = writeCopy(backupDir(), "100_250,50", s);
        // Firebird raises MON$NEXT_TRANSACTION with every transaction started in that database.
        // The difference between two readings therefore counts the transactions between them,
        // including one for the reading itself. A restore that opened a single transaction on
        // DbId::Trans would make the difference 2 instead of 1.
        const auto started = [&] {
            return db.scalar(DbId::Trans, "select MON$NEXT_TRANSACTION from MON$DATABASE").toLongLong();
        };
        MessageRecorder rec;
        OrderRestore r(db.dm());
        // Nothing else may use DbId::Trans between this reading and the second one, or it would be
        // counted as the restore's.
        const qint64 before = started();
        QCOMPARE(r.restoreFile(header), OrderRestore::Outcome::Restored);
        QCOMPARE(started() - before, 1); // the count's own
        QCOMPARE(rec.texts(), QStringList{OrderRestore::restoredMessage()});
        // Each column is turned into text with a dash for null, since one null would make the
        // whole joined text null. The inner cast to integer drops the decimals, so 300.0 reads
        // 300.
        QCOMPARE(cell(db, "select coalesce(cast(cast(VALORENTREGUE as integer) as varchar(9)), '-') || '|' "
                          "|| coalesce(cast(cast(SALDOPEDIDO as integer) as varchar(9)), '-') || '|' "
                          "|| coalesce(cast(cast(SALDOCOMISSAO as integer) as varchar(9)), '-') || '|' "
                          "|| coalesce(cast(cast(VALORCOMISSAO as integer) as varchar(9)), '-') || '|' "
                          "|| coalesce(cast(cast(COMISSAOPAGAVENDEDOR as integer) as varchar(9)), '-') || '|' "
                          "|| coalesce(cast(LANCADO as varchar(9)), '-') from CAPPED where PEDIDO = :N").toString(),
                 expected);
        // The order's own value still comes from the copy, 250.5 in place of the seeded 99, so the
        // restore was not skipped just because the invoicing was equal.
        QCOMPARE(cell(db, "select VALORPEDIDO from CAPPED where PEDIDO = :N").toDouble(), 250.5);
    }

    void folderTakesItsOwnCopiesInWindowsOrder()
    {
        TestDb db;
        seedStored(db);
        // Order 200 is stored for customer 8, while its copy below carries the default customer 5.
        seedStored(db, 200, 8);
        const QStringList claim = orderRows(db, 200);
        const QString dir = backupDir();
        CopySpec first, last, claimCopy, sub;
        // Two copies of order 100 with different values make the order of the run visible: the one
        // restored last decides what is stored.
        first.value = 1500;
        last.value = 1620.5;
        claimCopy.number = 200; // a warranty claim's copy of another customer, left in the folder
        sub.number = 400;
        writeCopy(dir, "100_1620,50", last);
        // siblings are found ignoring case, as on Windows
        QVERIFY(QFile::rename(dir + "/ITEM100_1620,50.xml", dir + "/item100_1620,50.XML"));
        // lower case sorts among the upper case, as Windows lists it
        QVERIFY(QFile::rename(writeCopy(dir, "100_1500,00", first), dir + "/p100_1500,00.xml"));
        writeCopy(dir, "200_9,00", claimCopy);
        // Order 400 is in a subfolder and is not stored, so finding it afterwards would mean the
        // run had gone into subfolders.
        writeCopy(dir + "/Garantias", "400_9,00", sub); // the twins' copies live below
        // P1_x gives the number 1 by numberFromName, so the name alone would let it through; it
        // must be left out because it is a folder.
        QDir().mkpath(dir + "/P1_x");                     // a folder named like a copy

        MessageRecorder rec;
        OrderRestore r(db.dm());
        QStringList seen;
        r.onFile = [&](const QString& name) { seen << name; };
        const OrderRestore::FolderResult res = r.restoreFolder(dir);
        // The callback also gets the name of a copy that is then passed over, as P200_9,00.xml is.
        QCOMPARE(seen, (QStringList{"p100_1500,00.xml", "P100_1620,50.xml", "P200_9,00.xml"}));
        QCOMPARE(res.outcome, OrderRestore::Outcome::Restored);
        QCOMPARE(res.restored, 2);
        QCOMPARE(res.elsewhere, QStringList{"P200_9,00.xml"});
        // A single message means no question was asked. restoreFile asks about another customer's
        // order, whereas the folder run passes it over and lists it in elsewhere.
        QCOMPARE(rec.texts(), QStringList{OrderRestore::restoredMessage()
                                          + "\nNÃO RECUPERADAS (PEDIDO GRAVADO DE OUTRO CLIENTE OU REPRESENTADA): P200_9,00.xml"});
        // By character code p comes after P, so such a sort would restore p100_1500,00.xml last
        // and leave 1500. Ignoring case, 1500 comes before 1620 and the last value is 1620.5.
        QCOMPARE(cell(db, "select VALORPEDIDO from CAPPED where PEDIDO = :N").toDouble(), 1620.5);
        QCOMPARE(cell(db, "select count(*) from IMPPED where PEDIDO = :N").toInt(), 2);
        QCOMPARE(orderRows(db, 200), claim);
        QCOMPARE(cell(db, "select count(*) from CAPPED where PEDIDO = :N", 400).toInt(), 0);
    }

    void folderStopsAtARefusedCopy()
    {
        TestDb db;
        const QString dir = backupDir();
        CopySpec a, b;
        a.number = 1;
        b.number = 3;
        writeCopy(dir, "1_1,00", a);
        // The tag is never closed, so the packet cannot be parsed, while the name still gives the
        // number 2 and the run does take the file up.
        replaceBytes(dir + "/P2_1,00.xml", "<DATAPACKET");
        writeCopy(dir, "3_1,00", b);
        MessageRecorder rec;
        OrderRestore r(db.dm());
        // a second command while the folder runs is refused
        OrderRestore::Outcome nested = OrderRestore::Outcome::Restored;
        // The callback runs in the middle of the folder run, which makes it the place to try a
        // second command. nested starts as Restored, so the check for Busy also fails if the
        // callback is never called.
        r.onFile = [&](const QString&) { nested = r.restoreFile(dir + "/P3_1,00.xml"); };
        const OrderRestore::FolderResult res = r.restoreFolder(dir);
        QCOMPARE(nested, OrderRestore::Outcome::Busy);
        QCOMPARE(res.outcome, OrderRestore::Outcome::Refused);
        QCOMPARE(res.failedFile, QStringLiteral("P2_1,00.xml"));
        // The copy restored before the bad one stays restored: each copy stands on its own and the
        // folder is not undone as a whole.
        QCOMPARE(res.restored, 1);
        // The only message is about the refused copy, so the attempts answered with Busy show
        // nothing to the user.
        QCOMPARE(rec.entries().size(), 1);
        QVERIFY(rec.last().text.startsWith("CÓPIA INVÁLIDA: P2_1,00.xml - "));
        QCOMPARE(cell(db, "select count(*) from CAPPED where PEDIDO = :N", 1).toInt(), 1);
        // Order 3 could have come from the nested call or from the run going on past the bad copy;
        // neither may happen.
        QCOMPARE(cell(db, "select count(*) from CAPPED where PEDIDO = :N", 3).toInt(), 0);
        // The mark has to be taken back after a failed run too, or every later restore on this
        // object would be answered with Busy.
        QVERIFY(!r.running());
    }

    // The window names the folder its copies are in, the one its file dialog opens.
    void windowNamesItsCopyFolder()
    {
        TestDb db;
        TRepForDet041 w;
        w.show();
        const QStringList lines = w.Memo1->toPlainText().split(u'\n');
        // The closing slash is added before the conversion, so it too is turned into the
        // platform's own separator.
        QCOMPARE(lines.value(1), QStringLiteral("NA PASTA ") + QDir::toNativeSeparators(AppPaths::xmlBackupDir() + u'/'));
        QCOMPARE(lines.value(0), QStringLiteral("TODO O PEDIDO QUE FOI CALCULADO TEM UMA CÓPIA DELE, QUE FICA"));
        // value gives an empty string for a line that does not exist, so this accepts a blank
        // third line as well as none.
        QCOMPARE(lines.value(2), QString());
    }

    void windowShowsTheFileBeingRestored()
    {
        TestDb db;
        CopySpec a;
        a.number = 1;
        writeCopy(backupDir(), "1_1,00", a);
        replaceBytes(backupDir() + "/P2_1,00.xml", "<DATAPACKET");
        // The dialog function is shared beyond this test and has to be put back. No check of the
        // test itself stands between the swap and the restoring line, because a failed one would
        // return early and leave the replacement in place. The QVERIFY in the message callback
        // only leaves that callback.
        auto saved = folderDialog();
        folderDialog() = [](QWidget*, const QString&) { return AppPaths::xmlBackupDir(); };
        MessageRecorder rec;
        TRepForDet041 w;
        QStringList shown;
        // The callback runs while the message is up and the restore has not finished, so it sees
        // the label and the disabled button as the user would at that moment.
        rec.onMessage = [&](const MessageRecorder::Entry&) {
            shown << w.Moslab->text();
            QVERIFY(!w.SpeedButton1->isEnabled());
        };
        w.SpeedButton2->click();
        folderDialog() = saved;
        // the run stops at the bad copy and its name stays in view
        QCOMPARE(shown, QStringList{"P2_1,00.xml"});
        QCOMPARE(w.Moslab->text(), QStringLiteral("P2_1,00.xml"));
        // The button must come back after a run that ended in a refusal, not only after a good
        // one.
        QVERIFY(w.SpeedButton1->isEnabled());
        QVERIFY(w.Caminho.endsWith(QDir::separator()));

        // Without the bad file the second half can use the same window for a single copy, which
        // shows that the stopped run left it usable.
        QFile::remove(backupDir() + "/P2_1,00.xml");
        rec.clear();
        // Stands in for the file dialog, which would otherwise wait for a user.
        w.chooseHeaderFile = [](QWidget*) { return AppPaths::xmlBackupDir() + "/P1_1,00.xml"; };
        w.SpeedButton1->click();
        QCOMPARE(rec.texts(), QStringList{OrderRestore::restoredMessage()});
        // Ped holds the number as text, taken from P1_1,00.xml: the 1 between the first character
        // and the underscore.
        QCOMPARE(w.Ped, QStringLiteral("1"));
    }
};

// The class is declared in a .cpp file with Q_OBJECT, so its moc output has to be included below
// for the program to link and for Qt Test to find the slots.
KQ_REGISTER_TEST(TestOrderRestore, "test_order_restore");
#include "test_order_restore.moc"

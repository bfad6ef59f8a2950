// The order's XML backup copy on real database files: the four names, the packets' rows as
// the restore reads them, and a set never left half-written.
#include "orders/service/order_calculate.h"
#include "orders/store/order_xml_copy.h"
#include "data/db_error.h"
#include "data/order_packets.h"
#include "platform/core/app_paths.h"
#include "platform/datapacket/data_packet.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {
// A failed check inside a helper would merely return to the test, which would go on with half the
// data. qFatal ends the run instead and prints the database's own text.
void seedXmlOrder(TestDb& db, double value)
{
    try {
        db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITIPI) values (5, 'LOJA', 0)"));
        db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME, IPIINCIDE) values (2, 'FABRICA', 'N')"));
        // Several values are chosen because the copy must not carry them over as they are: SEL
        // 'X', TABIND 5, a collection of 60 letters and the stored note 'guardada'.
        db.exec(DbId::Main, QStringLiteral(
            "insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, PERNFPF, VALORPEDIDO, SEL, TABIND, COLECAO, "
            "DATAPEDIDO, OBSERVACAO) values (100, 5, 2, 0, :V, 'X', 5, :C, '2026-03-05', 'guardada')"),
            {{QStringLiteral("V"), value}, {QStringLiteral("C"), QString(60, u'C')}});
    } catch (const DbError& e) {
        qFatal("%s", qPrintable(e.display()));
    }
}

// Rows go in against their reading order, items as 2 then 1 and final discounts likewise, so the
// packets come out right only if the copy sorts them.
void seedXmlItems(TestDb& db)
{
    for (int item : {2, 1}) {
        // The product code holds characters that XML reserves and the description a backslash, so
        // both escaping and reading back are put to the test.
        db.exec(DbId::Main, QStringLiteral(
            "insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, QTDTOTAL, T1, "
            "VALORDIGITADO, PERCDES, IPIPER, SUBTRI, DESCRICAO) values (100, 2, 1, :I, 'AZUL', :I, :I, 'REF<&>', 2, 2, 100, 10, 0, 0, 'C:\\PASTA')"),
            {{QStringLiteral("I"), item}});
        // SEQ runs opposite to ITEM: item 1 gets 2 and item 2 gets 1. Sorting by one or the other
        // thus gives different first rows.
        db.exec(DbId::Main, QStringLiteral("insert into PERMUL (PEDIDO, ITEM, PRODUTO, COR, SEQ, PERCENTUAL) values (100, :I, 'REF<&>', 'AZUL', :S, 5)"),
                {{QStringLiteral("I"), item}, {QStringLiteral("S"), 3 - item}});
    }
    db.exec(DbId::Main, QStringLiteral("insert into PERMULFIN (PEDIDO, SEQ, PERCENTUAL) values (100, 2, 2.5)"));
    db.exec(DbId::Main, QStringLiteral("insert into PERMULFIN (PEDIDO, SEQ, PERCENTUAL) values (100, 1, 10)"));
}

// Sorted by name, so whole lists can be compared. The counts in the tests hold because the folder
// starts without files from elsewhere.
QStringList backupFiles()
{
    return QDir(AppPaths::xmlBackupDir()).entryList(QDir::Files, QDir::Name);
}

// Gives an empty array when the file cannot be opened, which makes the startsWith, contains and
// endsWith checks fail.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}

class TestOrderXmlCopy : public QObject {
    Q_OBJECT
private slots:
    void fourPackets()
    {
        TestDb db;
        seedXmlOrder(db, 153.9);
        seedXmlItems(db);
        const OrderXmlCopyFiles files = SaveOrderXmlCopy(db.dm(), 100, QStringLiteral("linha 1\nlinha 2"));
        // A name is made of the packet's prefix, the order number and the value with two decimals
        // and a comma, so 153.9 becomes 153,90.
        QCOMPARE(backupFiles(), QStringList({"CPMF100_153,90.xml", "IPM100_153,90.xml", "ITEM100_153,90.xml",
                                             "P100_153,90.xml"}));
        QCOMPARE(QFileInfo(files.header).fileName(), QStringLiteral("P100_153,90.xml"));

        const QByteArray headerBytes = bytesOf(files.header);
        // Compared byte by byte, down to the two spaces after the declaration, because a reader
        // that accepts any well-formed XML would not notice a change here.
        QVERIFY(headerBytes.startsWith("<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET"));
        // The note's bare line feed is widened to a carriage return and line feed, both written as
        // character references. Raw breaks inside an attribute would be turned into spaces by an
        // XML parser.
        QVERIFY(headerBytes.contains("OBSERVACAO=\"linha 1&#013;&#010;linha 2\""));
        QVERIFY(headerBytes.contains("VALORPEDIDO=\"153.9\"")); // the value's exact decimal
        const datapacket::Table h = datapacket::readFile(files.header);
        QCOMPARE(h.rowCount(), 1);
        // The header must have as many fields as the packet definition, including those left null
        // below.
        QCOMPARE(h.fields().size(), OrderPackets::CDSPedido().size());
        QCOMPARE(h.value(0, u"PEDIDO").toInt(), 100);
        QCOMPARE(h.value(0, u"VALORPEDIDO").toDouble(), 153.9);
        QCOMPARE(h.text(0, u"OBSERVACAO"), QStringLiteral("linha 1\r\nlinha 2")); // the window's note, not the stored one
        // The stored 'X' is replaced by a space, and the stored TABIND of 5 is left out
        // altogether.
        QCOMPARE(h.value(0, u"SEL").toString(), QStringLiteral(" "));
        QVERIFY(!h.value(0, u"TABIND").isValid());
        QVERIFY(!h.value(0, u"cnpjrep").isValid());
        QCOMPARE(h.value(0, u"COLECAO").toString(), QString(25, u'C')); // the packet holds 25 of 60
        QCOMPARE(h.value(0, u"DATAPEDIDO").toDate(), QDate(2026, 3, 5));

        const datapacket::Table items = datapacket::readFile(files.items);
        QCOMPARE(items.rowCount(), 2);
        QCOMPARE(items.value(0, u"ITEM").toInt(), 1);
        QCOMPARE(items.value(1, u"ITEM").toInt(), 2);
        QCOMPARE(items.value(0, u"PRODUTO").toString(), QStringLiteral("REF<&>"));
        QCOMPARE(items.value(0, u"DESCRICAO").toString(), QStringLiteral("C:\\PASTA"));
        QVERIFY(!items.value(0, u"ValDes").isValid());
        // The backslash is written as a reference, and the check on the parsed value above shows
        // that it is restored on reading.
        QVERIFY(bytesOf(files.items).contains("DESCRICAO=\"C:&#092;PASTA\""));

        const datapacket::Table fin = datapacket::readFile(files.finalDiscounts);
        QCOMPARE(fin.rowCount(), 2);
        QCOMPARE(fin.value(0, u"SEQ").toInt(), 1);
        QCOMPARE(fin.value(0, u"PERCENTUAL").toDouble(), 10.0);
        QCOMPARE(fin.value(1, u"PERCENTUAL").toDouble(), 2.5);

        const datapacket::Table pm = datapacket::readFile(files.itemDiscounts);
        QCOMPARE(pm.rowCount(), 2);
        // The first row has SEQ 1, which belongs to item 2, so these rows are ordered by SEQ
        // before ITEM.
        QCOMPARE(pm.value(0, u"SEQ").toInt(), 1);
        QCOMPARE(pm.value(0, u"ITEM").toInt(), 2);
        QCOMPARE(pm.value(0, u"COR").toString(), QStringLiteral("AZUL"));
    }

    void valueZeroWithoutRows()
    {
        TestDb db;
        seedXmlOrder(db, 0);
        const OrderXmlCopyFiles files = SaveOrderXmlCopy(db.dm(), 100, QString());
        // A value of zero still gives a complete name, with 0,00 in it.
        QCOMPARE(QFileInfo(files.items).fileName(), QStringLiteral("ITEM100_0,00.xml"));
        for (const QString& f : {files.items, files.finalDiscounts, files.itemDiscounts}) {
            const QByteArray b = bytesOf(f);
            // A packet without rows is still written, with its field definitions and an empty
            // ROWDATA, so the set has its four files even for an order without items or discounts.
            QVERIFY(b.endsWith("<PARAMS/></METADATA><ROWDATA></ROWDATA></DATAPACKET>"));
        }
        const datapacket::Table h = datapacket::readFile(files.header);
        QCOMPARE(h.value(0, u"VALORPEDIDO").toDouble(), 0.0);
        // An empty note from the caller becomes null; the stored 'guardada' is not used in its
        // place.
        QVERIFY(!h.value(0, u"OBSERVACAO").isValid());
    }

    // Through the calculation: the same value replaces its set, a new value adds a second one.
    void setsByValue()
    {
        TestDb db;
        seedXmlOrder(db, 0);
        seedXmlItems(db);
        MessageRecorder rec;
        CalculateOrderRequest req{100, 2};
        req.note = QStringLiteral("obs");
        CalculateOrder(db.dm(), req);
        // Nothing has changed since the first run, so the value and therefore the four names are
        // the same, and the files are replaced.
        CalculateOrder(db.dm(), req);
        const QStringList first = backupFiles();
        QCOMPARE(first.size(), 4);
        const double stored = db.scalar(DbId::Main, QStringLiteral("select VALORPEDIDO from CAPPED where PEDIDO = 100")).toDouble();
        QVERIFY(stored > 0);
        // The expected name is built from the value the calculation stored, so the copy must have
        // been made after the new total was known.
        QVERIFY2(first.contains(QStringLiteral("P100_%1.xml").arg(QString::number(stored, 'f', 2).replace(u'.', u','))),
                 qPrintable(first.join(u' ')));
        // Changing the price changes the total and with it the names: the earlier four files stay
        // and four more join them.
        db.exec(DbId::Main, QStringLiteral("update IMPPED set VALORDIGITADO = 200 where ITEM = 1"));
        CalculateOrder(db.dm(), req);
        QCOMPARE(backupFiles().size(), 8);
        QCOMPARE(rec.texts().count(QStringLiteral("Cálculo efetuado!!")), 3);
        req.semMen = 1;
        // Without another price the silent run could overwrite the last set unnoticed. With a new
        // value any copy would add files, so a count of 8 proves that none was made.
        db.exec(DbId::Main, QStringLiteral("update IMPPED set VALORDIGITADO = 300 where ITEM = 1"));
        CalculateOrder(db.dm(), req);
        QCOMPARE(backupFiles().size(), 8); // a silent run writes no copy
    }

    // A row that cannot be copied fails the copy before any file is touched.
    void nothingDropped()
    {
        TestDb db;
        seedXmlOrder(db, 10);
        seedXmlItems(db);
        const OrderXmlCopyFiles files = SaveOrderXmlCopy(db.dm(), 100, QStringLiteral("um"));
        const QByteArray before = bytesOf(files.items);
        // The empty COR is what makes item 2 impossible to copy; the error has to name both the
        // item and the column.
        db.exec(DbId::Main, QStringLiteral("update IMPPED set COR = '' where ITEM = 2"));
        db.exec(DbId::Main, QStringLiteral("update CAPPED set OBSERVACAO = 'outra'"));
        try {
            SaveOrderXmlCopy(db.dm(), 100, QStringLiteral("dois"));
            QFAIL("copied");
        } catch (const OrderXmlCopyError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("item 2")), qPrintable(e.message()));
            QVERIFY(e.message().contains(QStringLiteral("COR")));
        }
        QCOMPARE(bytesOf(files.items), before);
        // The header row was valid and its new note was "dois", yet the file still says "um", so
        // the items are checked before the header is written.
        QCOMPARE(datapacket::readFile(files.header).text(0, u"OBSERVACAO"), QStringLiteral("um"));
        QCOMPARE(backupFiles().size(), 4);
    }

    void folderCannotBeMade()
    {
        TestDb db;
        seedXmlOrder(db, 10);
        // A plain file with the folder's name keeps the folder from being created.
        QFile blocker(AppPaths::root() + QStringLiteral("/CopiaPedidoXml"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        try {
            SaveOrderXmlCopy(db.dm(), 100, QString());
            QFAIL("copied");
        } catch (const OrderXmlCopyError& e) {
            // The message names a fixed folder and ends with a space, whatever root the program is
            // really using.
            QCOMPARE(e.message(), QStringLiteral("Não Pude Criar o diretório C:\\RepQuib\\CopiaPedidoXml "));
        }
    }
};

KQ_REGISTER_TEST(TestOrderXmlCopy, "test_order_xml_copy");
#include "test_order_xml_copy.moc"

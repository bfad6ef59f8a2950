// Items from an NF-e file: the lines stored under the unchecked key with sequences of their
// own, the order calculated and written before the message, and any unreadable file or line
// that cannot be stored leaving the order as it was.
#include "orders/service/nfe_items.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include "item_panels_fixture.h"

#include <QFile>
#include <QTemporaryDir>

using namespace panelsfx;

namespace {
// Builds one det element. An empty desc or ipi leaves the element out altogether, which differs
// from passing "0". Nothing is escaped, and the entity rows below rely on that to place "&x;" in
// cProd.
QByteArray nfeLine(int n, const QByteArray& code, const QByteArray& q, const QByteArray& u, const QByteArray& desc,
                   const QByteArray& ipi)
{
    QByteArray d = "<det nItem=\"" + QByteArray::number(n) + "\"><prod><cProd>" + code + "</cProd><xProd>ITEM " + code
        + "</xProd><qCom>" + q + "</qCom><vUnCom>" + u + "</vUnCom>";
    if (!desc.isEmpty())
        d += "<vDesc>" + desc + "</vDesc>";
    d += "</prod><imposto>";
    if (!ipi.isEmpty())
        d += "<IPI><IPITrib><pIPI>" + ipi + "</pIPI></IPITrib></IPI>";
    return d + "</imposto></det>";
}

// The XML declaration is exactly 38 characters long, and the "doctype" row cuts it off by that
// count, so a change to it must be followed there. Empty dets give a well-formed invoice without
// items.
QByteArray nfeDoc(const QByteArray& dets)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe>"
           "<infNFe Id=\"NFe35250111222333000181550010000047111123456782\">" + dets + "</infNFe></NFe></nfeProc>";
}

// The three lines differ in their optional parts: A1 has a discount and IPI, B2 has neither
// element, and C3 has a discount written as 0 with IPI 5. A1's unit price has seven decimals, to
// be stored as 12,3457.
const QByteArray kThree = nfeLine(1, "A1", "2.0000", "12.3456789", "2.47", "10.00")
    + nfeLine(2, "B2", "1", "50", "", "") + nfeLine(3, "C3", "3", "10", "0", "5");

// The QFile is closed as the function returns, so the bytes are on disk before the importer opens
// the path. The name is fixed: a second call on the same directory overwrites the first file, and
// the directory must outlive the import.
QString writeFile(QTemporaryDir& dir, const QByteArray& bytes)
{
    const QString path = dir.filePath(QStringLiteral("nota.xml"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

// An order that already holds one typed line of quantity 1. The tests count on it: it is the one
// IMPPED row left after a refused import, and it holds the sequence before the first invoice line.
struct Seeded {
    TestDb db;
    Seeded()
    {
        shop(db);
        // A database error while seeding prints its text and ends the program through qFatal, so
        // no test goes on with half a shop.
        try {
            product(db, {"REF1", 1, "100", "6"});
        } catch (const DbError& e) {
            qFatal("%s", qPrintable(e.display()));
        }
        line(db, kOrder, QStringLiteral("REF1"), QStringLiteral("1"));
    }
};
}

class TestNfeItems : public QObject {
    Q_OBJECT
private slots:
    void threeLines()
    {
        Seeded s;
        ItemPanelContext ctx = context(s.db);
        // The panel's colour is not in the invoice; it must turn up in COR on the imported lines.
        ctx.colour = QStringLiteral("AZUL");
        int added = 0;
        // Counts the calls, since the panel is to be told once per import and not once per line.
        ctx.itemsAdded = [&added] { ++added; };
        QTemporaryDir dir;
        MessageRecorder rec;
        const auto out = NfeItemImport(ctx).importFile(writeFile(dir, nfeDoc(kThree)));
        QVERIFY(out.stored);
        QVERIFY(out.calculated);
        QCOMPARE(out.lines, 3);
        QCOMPARE(added, 1);
        QCOMPARE(rec.entries().last().text, NfeItemImport::successMessage());

        // FORNECEDOR 999 is the key the imported lines are stored under, so the typed line drops
        // out. Ordering by SEQ makes the rows comparable with the file's order.
        QSqlQuery q = Sql::exec(s.db.dm().db(DbId::Main),
                                QStringLiteral("select FORNECEDOR, CLASSE, SEQUSUARIO, SEQ, ITEM, PRODUTO, QTDTOTAL, VALORDIGITADO, "
                                               "PERCDES, IPIPER, SUBTRI, UNIDADE, COR, DESCRICAO from IMPPED where PEDIDO = 50 "
                                               "and FORNECEDOR = 999 order by SEQ"));
        QStringList rows;
        QList<int> seqs;
        while (q.next()) {
            QCOMPARE(q.value(1).toInt(), 1);
            QCOMPARE(q.value(2).toInt(), 1);
            seqs << q.value(3).toInt();
            // Amounts are written with four decimals so that the comparison does not depend on how
            // the column returns them. B2's missing discount and C3's written 0 both read 0,0000.
            rows << QStringList{q.value(5).toString(), Money::fromVariant(q.value(6)).toString(4),
                                Money::fromVariant(q.value(7)).toString(4), Money::fromVariant(q.value(8)).toString(4),
                                Money::fromVariant(q.value(9)).toString(4), Money::fromVariant(q.value(10)).toString(4),
                                q.value(11).toString(), q.value(12).toString(), q.value(13).toString()}
                        .join(u'|');
        }
        // 2,47 of 2 × 12,3457 = 24,6914 is 10,0035...%
        QCOMPARE(rows, (QStringList{"A1|2,0000|12,3457|10,0035|10,0000|0,0000|..|AZUL|ITEM A1",
                                    "B2|1,0000|50,0000|0,0000|0,0000|0,0000|..|AZUL|ITEM B2",
                                    "C3|3,0000|10,0000|0,0000|5,0000|0,0000|..|AZUL|ITEM C3"}));
        // The typed line already has sequence 1, so the invoice lines continue from 2.
        QCOMPARE(seqs, (QList<int>{2, 3, 4}));
        // The calculation wrote the order's totals, the invoice's lines with the typed one.
        QCOMPARE(Money::fromVariant(one(s.db, QStringLiteral("select QTDTOTAL from CAPPED where PEDIDO = 50"))),
                 Money::fromInt(1 + 2 + 1 + 3));
        QVERIFY(!Money::fromVariant(one(s.db, QStringLiteral("select VALORPEDIDO from CAPPED where PEDIDO = 50"))).isZero());
        // C3 is the last line of the invoice, so a price there shows that the calculation went
        // through to the end of the order.
        QVERIFY(!Money::fromVariant(one(s.db, QStringLiteral("select PRECOUNITARIO from IMPPED where PEDIDO = 50 and "
                                                              "PRODUTO = 'C3'")))
                     .isZero());
    }

    void noLinesStillCalculates()
    {
        Seeded s;
        // The totals are set to zero first, so the quantity 1 found at the end must have been
        // written by the calculation.
        s.db.exec(DbId::Main, QStringLiteral("update CAPPED set VALORPEDIDO = 0, QTDTOTAL = 0 where PEDIDO = 50"));
        ItemPanelContext ctx = context(s.db);
        QTemporaryDir dir;
        MessageRecorder rec;
        const auto out = NfeItemImport(ctx).importFile(writeFile(dir, nfeDoc({})));
        QVERIFY(out.stored);
        QVERIFY(out.calculated);
        // The typed line is neither removed nor doubled by an import that brings no lines.
        QCOMPARE(one(s.db, QStringLiteral("select count(*) from IMPPED where PEDIDO = 50")).toInt(), 1);
        QCOMPARE(Money::fromVariant(one(s.db, QStringLiteral("select QTDTOTAL from CAPPED where PEDIDO = 50"))), Money::fromInt(1));
        QCOMPARE(rec.entries().last().text, NfeItemImport::successMessage());
    }

    void nothingStored_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("why"); // a piece of the message after "NOTA NÃO SELECIONADA"
        const QByteArray good = nfeDoc(kThree);
        // A declaration may stand only at the very start of an XML text, so the invoice's own is
        // cut off before the new head is put in front.
        QTest::newRow("doctype") << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE nfeProc>") + good.mid(38) << "DOCTYPE";
        // The expected reason is the DOCTYPE itself, which stands ahead of the line that uses the
        // entity.
        QTest::newRow("external entity")
            << QByteArray("<!DOCTYPE n [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>")
                   + nfeDoc(nfeLine(1, "&x;", "1", "1", "", ""))
            << "DOCTYPE";
        // Expanded, "&b;" would be 8 × 10 = 80 characters. The reason must still be the DOCTYPE
        // and not a code that is too long.
        QTest::newRow("entity expansion")
            << QByteArray("<!DOCTYPE n [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>")
                   + nfeDoc(nfeLine(1, "&b;", "1", "1", "", ""))
            << "DOCTYPE";
        // The last 40 characters are closing tags, from just after the "<" of the final
        // </imposto>. All three products are therefore complete in what remains, and the file is
        // refused all the same.
        QTest::newRow("truncated") << good.left(good.size() - 40) << "termina";
        QTest::newRow("another xml") << QByteArray("<?xml version=\"1.0\"?><pedido><det><prod/></det></pedido>") << "não é uma NF-e";
        // Trailing blanks are allowed after the root element, so the size is the one thing wrong
        // with this file.
        QTest::newRow("over the cap") << good + QByteArray(int(nfe::kMaxBytes), ' ') << "limite";
        QTest::newRow("21-character code, third line")
            << nfeDoc(nfeLine(1, "A1", "1", "1", "", "") + nfeLine(2, "B2", "1", "1", "", "")
                      + nfeLine(3, "ABCDEFGHIJKLMNOPQRSTU", "1", "1", "", ""))
            << "Item 3 da nota";
        QTest::newRow("zero quantity") << nfeDoc(nfeLine(1, "A1", "0", "1", "", "")) << "Item 1 da nota";
    }
    void nothingStored()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, why);
        Seeded s;
        // The total is read before the import and compared afterwards, so the check needs no fixed
        // figure.
        const QVariant before = one(s.db, QStringLiteral("select VALORPEDIDO from CAPPED where PEDIDO = 50"));
        ItemPanelContext ctx = context(s.db);
        bool added = false;
        ctx.itemsAdded = [&added] { added = true; };
        QTemporaryDir dir;
        MessageRecorder rec;
        const auto out = NfeItemImport(ctx).importFile(writeFile(dir, bytes));
        QVERIFY(!out.stored);
        QVERIFY(!added);
        QCOMPARE(one(s.db, QStringLiteral("select count(*) from IMPPED where PEDIDO = 50")).toInt(), 1);
        QCOMPARE(one(s.db, QStringLiteral("select VALORPEDIDO from CAPPED where PEDIDO = 50")), before);
        // One message in all: the refusal and its reason come together, with the reason on the
        // line after the fixed text.
        QCOMPARE(rec.entries().size(), 1);
        const QString shown = rec.entries().first().text;
        QVERIFY2(shown.startsWith(NfeItemImport::notSelectedMessage() + u'\n'), qPrintable(shown));
        QVERIFY2(shown.contains(why), qPrintable(shown));
    }

    // A line the database refuses leaves the order as it was, totals included.
    void failingLineRollsBack()
    {
        Seeded s;
        const QVariant before = one(s.db, QStringLiteral("select VALORPEDIDO from CAPPED where PEDIDO = 50"));
        ItemPanelContext ctx = context(s.db);
        ctx.colour = QString(31, u'X'); // wider than COR: the first insert fails
        // The invoice is built by hand and given to importInvoice, which leaves the file reader
        // out and takes the failure to the database insert.
        nfe::Invoice inv;
        nfe::Line l;
        l.number = 1;
        l.cProd = QStringLiteral("A1");
        l.qCom = Money::fromInt(1);
        l.vUnCom = Money::fromInt(1);
        inv.lines << l << l;
        MessageRecorder rec;
        const auto out = NfeItemImport(ctx).importInvoice(inv);
        QVERIFY(!out.stored);
        QCOMPARE(one(s.db, QStringLiteral("select count(*) from IMPPED where PEDIDO = 50")).toInt(), 1);
        QCOMPARE(one(s.db, QStringLiteral("select VALORPEDIDO from CAPPED where PEDIDO = 50")), before);
        QVERIFY(rec.entries().first().text.startsWith(NfeItemImport::notSelectedMessage()));
    }
};

KQ_REGISTER_TEST(TestNfeItems, "test_nfe_items");
#include "test_nfe_items.moc"

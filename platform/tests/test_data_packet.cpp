// The data packet as the backup copies, the order packages and the restore exchange it: the
// bytes written, a read of what other writers produce, and what the reader refuses.
#include "platform/datapacket/data_packet.h"
#include "platform/xmlsafe/xml_safe.h"
#include "testsupport/test_main.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace datapacket;

namespace {
// Field definitions as name, kind, width and required, mirrored by kHead below: a change to one
// needs the same change in the other, in the same order, or goldenBytes fails. The width matters
// for the string field, and ID is the one field a row may not leave out.
FieldList smallFields()
{
    return {
        {QStringLiteral("ID"), FieldKind::I4, 0, true},
        {QStringLiteral("NOME"), FieldKind::String, 10, false},
        {QStringLiteral("VALOR"), FieldKind::R4, 0, false},
        {QStringLiteral("TOTAL"), FieldKind::R8, 0, false},
        {QStringLiteral("DATA"), FieldKind::Date, 0, false},
        {QStringLiteral("OBS"), FieldKind::Blob, 0, false},
    };
}

// The text stops after FIELDS because what follows varies: PARAMS carries a CHANGE_LOG when the
// writer has rows and is empty otherwise. The XML declaration and the two spaces after it take
// exactly 40 bytes, which the mid(40) calls below rely on to put another prologue in front of the
// packet.
const QByteArray kHead = "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                         "<FIELD attrname=\"ID\" fieldtype=\"i4\" required=\"true\"/>"
                         "<FIELD attrname=\"NOME\" fieldtype=\"string\" WIDTH=\"10\"/>"
                         "<FIELD attrname=\"VALOR\" fieldtype=\"r4\"/>"
                         "<FIELD attrname=\"TOTAL\" fieldtype=\"r8\"/>"
                         "<FIELD attrname=\"DATA\" fieldtype=\"date\"/>"
                         "<FIELD attrname=\"OBS\" fieldtype=\"bin.hex\" SUBTYPE=\"Binary\"/></FIELDS>";

// A packet of the small table with the rows given as they would stand in the file.
QByteArray packet(const QByteArray& rows)
{
    // PARAMS is left empty, so the rows given here are read without a change log to describe them.
    return kHead + "<PARAMS/></METADATA><ROWDATA>" + rows + "</ROWDATA></DATAPACKET>";
}
}

class TestDataPacket : public QObject {
    Q_OBJECT
private slots:
    // The bytes, written out by hand from the format: escapes, CHANGE_LOG, r4 money as its
    // exact decimal, the exponent form of r8, dates, nulls left out, texts cut at their width.
    void goldenBytes()
    {
        // CHANGE_LOG holds three numbers per row, the row's position from 1, then 0 and 4, so
        // three rows give "1 0 4 2 0 4 3 0 4".
        Table t(smallFields());
        // CR, LF, tab and backslash leave as three-digit decimal references such as &#013;, while
        // the byte E9 is written raw, since the packet is Windows-1252 and not UTF-8.
        t.append({{"ID", 1}, {"NOME", QStringLiteral("a<b>&'\"c")}, {"VALOR", 1234.56}, {"TOTAL", 0.1},
                  {"DATA", QDate(2026, 3, 5)}, {"OBS", QByteArray("l1\r\nl2\t\\\xe9")}});
        // A null text counts as no value, so NOME disappears from the row just like the fields not
        // given. VALOR shows that an r4 field is written without an exponent even for 1e8.
        t.append({{"ID", -7}, {"NOME", QString()}, {"VALOR", 1e8}});
        // Field names match in any case, the twelve letters are cut to the width of 10, and a year
        // below 1000 is padded to four digits. TOTAL switches to an exponent at 1e16 because
        // sixteen significant digits no longer cover it as a plain number.
        t.append({{"id", 3}, {"nome", QStringLiteral("ABCDEFGHIJKL")}, {"Valor", 0.00001}, {"TOTAL", 1e16},
                  {"DATA", QDate(99, 12, 31)}});
        const QByteArray expected = kHead
            + "<PARAMS CHANGE_LOG=\"1 0 4 2 0 4 3 0 4\"/></METADATA><ROWDATA>"
              "<ROW RowState=\"4\" ID=\"1\" NOME=\"a&lt;b&gt;&amp;&apos;&quot;c\" VALOR=\"1234.56\" TOTAL=\"0.1\" "
              "DATA=\"20260305\" OBS=\"l1&#013;&#010;l2&#009;&#092;\xe9\"/>"
              "<ROW RowState=\"4\" ID=\"-7\" VALOR=\"100000000\"/>"
              "<ROW RowState=\"4\" ID=\"3\" NOME=\"ABCDEFGHIJ\" VALOR=\"0.00001\" TOTAL=\"1e+16\" DATA=\"00991231\"/>"
              "</ROWDATA></DATAPACKET>";
        QCOMPARE(write(t), expected);

        // Without rows there is no CHANGE_LOG attribute, and ROWDATA is still written as an
        // opening and a closing tag.
        Table empty(smallFields());
        QCOMPARE(write(empty), kHead + "<PARAMS/></METADATA><ROWDATA></ROWDATA></DATAPACKET>");
    }

    void readsBack()
    {
        Table t(smallFields());
        // Byte values 1 to 255, then a zero byte with text behind it, 259 bytes in total. The text
        // after the zero makes a copy that stops at the first NUL visible.
        const QByteArray allBytes = [] {
            QByteArray b;
            for (int i = 1; i < 256; ++i)
                b += char(i);
            return b + '\0' + "fim";
        }();
        t.append({{"ID", 1}, {"NOME", QStringLiteral("<&\\ção>")}, {"VALOR", 1234.56}, {"TOTAL", 1234.5601},
                  {"DATA", QDate(2026, 3, 5)}, {"OBS", allBytes}});
        t.append({{"ID", 2}});
        const Table r = read(write(t));
        QCOMPARE(r.rowCount(), 2);
        QCOMPARE(r.fields().size(), 6);
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(r.fields()[i].name, t.fields()[i].name);
            QCOMPARE(r.fields()[i].kind, t.fields()[i].kind);
            QCOMPARE(r.fields()[i].width, t.fields()[i].width);
            QCOMPARE(r.fields()[i].required, t.fields()[i].required);
        }
        QCOMPARE(r.value(0, u"NOME").toString(), QStringLiteral("<&\\ção>"));
        QCOMPARE(r.value(0, u"VALOR").toDouble(), 1234.56);
        QCOMPARE(r.value(0, u"TOTAL").toDouble(), 1234.5601);
        QCOMPARE(r.value(0, u"DATA").toDate(), QDate(2026, 3, 5));
        QCOMPARE(r.value(0, u"OBS").toByteArray(), allBytes);
        // A field left out of the row comes back as an invalid QVariant, not as an empty text or
        // zero, so a missing amount can be told from 0; text() flattens that difference to an
        // empty string.
        QVERIFY(!r.value(1, u"NOME").isValid());
        QVERIFY(!r.value(1, u"VALOR").isValid());
        QCOMPARE(r.text(1, u"NOME"), QString());
        // Reading an unknown field gives an invalid value, while append refuses one with
        // PacketError.
        QVERIFY(!r.value(0, u"NAO_EXISTE").isValid());
    }

    // An r4 field is written as its value's exact decimal and read back unchanged: money keeps
    // every place wherever it lies in the single-precision range, a packet of each reads the same.
    void r4ExactDecimal_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("written");
        QTest::newRow("cents") << 1234.56 << "1234.56";
        QTest::newRow("four places") << 1234.5678 << "1234.5678";
        // From 131072 up, single-precision numbers lie 1/64 apart, so a float would turn 200000.01
        // into 200000.015625. The row fails if the value passes through a float anywhere on its
        // way.
        QTest::newRow("cents above 131072") << 200000.01 << "200000.01";
        QTest::newRow("just under a million") << 999999.99 << "999999.99";
        QTest::newRow("negative") << -83.3625 << "-83.3625";
        QTest::newRow("zero") << 0.0 << "0";
        // The sign is dropped in writing; the comparison below still holds because 0.0 and -0.0
        // compare equal.
        QTest::newRow("negative zero") << -0.0 << "0";
        QTest::newRow("smallest place") << 0.0001 << "0.0001";
        QTest::newRow("15 digits") << 12345678901.2345 << "12345678901.2345";
        QTest::newRow("15 nines") << -99999999999.9999 << "-99999999999.9999";
        QTest::newRow("whole") << 1e8 << "100000000";
        // The upper end of what r4 takes, written in full as 39 digits; tableRules shows that 1e39
        // is refused.
        QTest::newRow("top of the range") << 3.4028235e38 << "340282350000000000000000000000000000000";
    }
    void r4ExactDecimal()
    {
        QFETCH(double, value);
        QFETCH(QString, written);
        QCOMPARE(formatR4(value), written);
        // Starts at a value that no row uses, so a parse that reports success without storing a
        // result is caught.
        double back = -1;
        QVERIFY(parseR4(written, &back));
        // Plain equality on purpose: QCOMPARE on doubles allows a small relative difference, which
        // is what this test must rule out. Seventeen digits are enough to tell two doubles apart
        // in the message.
        QVERIFY2(back == value, qPrintable(QString::number(back, 'g', 17)));

        // The same value again, now through a whole packet, so that the table, the writer and the
        // reader are held to the exactness of the two helpers.
        Table t(smallFields());
        t.append({{"ID", 1}, {"VALOR", value}});
        const QByteArray bytes = write(t);
        QVERIFY2(bytes.contains("VALOR=\"" + written.toLatin1() + "\""), bytes.constData());
        const Table r = read(bytes);
        QVERIFY(r.value(0, u"VALOR").toDouble() == value);
        QCOMPARE(r.text(0, u"VALOR"), written);
    }

    void tableRules()
    {
        Table t(smallFields());
        QVERIFY_THROWS_EXCEPTION(PacketError, t.append({{"NOME", QStringLiteral("x")}})); // ID required
        QVERIFY_THROWS_EXCEPTION(PacketError, t.append({{"ID", 1}, {"NAOHA", 1}}));
        QVERIFY_THROWS_EXCEPTION(PacketError, t.append({{"ID", QStringLiteral("um")}}));
        // A fraction in an integer field is refused, not truncated to 1.
        QVERIFY_THROWS_EXCEPTION(PacketError, t.append({{"ID", 1.5}}));
        // The date form has four digits for the year, so 10000 cannot be written.
        QVERIFY_THROWS_EXCEPTION(PacketError, t.append({{"ID", 1}, {"DATA", QDate(10000, 1, 1)}}));
        QVERIFY_THROWS_EXCEPTION(PacketError, t.append({{"ID", 1}, {"VALOR", 1e39}}));
        // With sixteen digits the largest double prints as 1.797693134862316e+308, rounded up
        // beyond the range of a double. It is refused on the way in because it could not be read
        // back.
        QVERIFY_THROWS_EXCEPTION(PacketError, t.append({{"ID", 1}, {"TOTAL", 1.7976931348623157e308}}));
        // A refused append leaves no partial row behind.
        QCOMPARE(t.rowCount(), 0);
        // Texts are converted to the kind of the field: blanks around an integer are ignored, a
        // decimal comma is understood, and text for a blob is stored as its Windows-1252 bytes.
        t.append({{"id", QStringLiteral(" 12 ")}, {"valor", QStringLiteral("1,5")}, {"OBS", QStringLiteral("é")}});
        QCOMPARE(t.value(0, u"Id").toInt(), 12);
        QCOMPARE(t.value(0, u"VALOR").toDouble(), 1.5);
        QCOMPARE(t.value(0, u"OBS").toByteArray(), QByteArray("\xe9"));
        QCOMPARE(t.text(0, u"obs"), QStringLiteral("é"));
    }

    // What other writers produce, and what the reader still takes.
    void tolerance_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("row");
        QTest::addColumn<QVariant>("expected");
        const QByteArray one = "<ROW RowState=\"4\" ID=\"1\" NOME=\"x\"/>";
        // The fields also stand in another order than in smallFields, so values must be matched by
        // attribute name and not by position.
        QTest::newRow("attributes in any order")
            << QByteArray("<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                          "<FIELD WIDTH=\"5\" fieldtype=\"string\" attrname=\"NOME\"/>"
                          "<FIELD fieldtype=\"i4\" attrname=\"ID\"/></FIELDS><PARAMS/></METADATA><ROWDATA>"
                          "<ROW NOME=\"b\" ID=\"2\" RowState=\"4\"/></ROWDATA></DATAPACKET>")
            << "ID" << 0 << QVariant(2);
        QTest::newRow("line breaks and indentation")
            << QByteArray(kHead).replace("><", ">\r\n    <") + "\n<PARAMS/>\n</METADATA>\n<ROWDATA>\n  " + one
                   + "\n</ROWDATA>\n</DATAPACKET>\n"
            << "NOME" << 0 << QVariant(QStringLiteral("x"));
        // The declaration is swapped for one that claims UTF-8, where the bytes E7 E3 followed by
        // o would be malformed. The reader must go by the format's own encoding and still give
        // ação.
        QTest::newRow("Windows-1252 whatever the declaration")
            << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + packet("<ROW ID=\"1\" NOME=\"a\xe7\xe3o\"/>").mid(40)
            << "NOME" << 0 << QVariant(QStringLiteral("ação"));
        QTest::newRow("names in any case") << packet("<ROW rowstate=\"4\" id=\"1\" nome=\"y\"/>") << "Nome" << 0
                                           << QVariant(QStringLiteral("y"));
        // Neither a different RowState nor a missing one drops a row, so the second row must be
        // found at index 1.
        QTest::newRow("any RowState") << packet("<ROW RowState=\"8\" ID=\"1\"/><ROW ID=\"2\"/>") << "ID" << 1 << QVariant(2);
        QTest::newRow("PARAMS ignored")
            << QByteArray(kHead + "<PARAMS CHANGE_LOG=\"9 9\" LCID=\"1046\"><X/></PARAMS></METADATA><ROWDATA>" + one
                          + "</ROWDATA></DATAPACKET>")
            << "ID" << 0 << QVariant(1);
        // A standard XML parser would refuse the control bytes and turn line breaks and tabs
        // inside an attribute into spaces. Blob contents would be damaged by that, so the bytes
        // must arrive as they stand.
        QTest::newRow("raw control bytes and line breaks kept")
            << packet("<ROW ID=\"1\" OBS=\"a\x01\r\n\tb\x1f\"/>") << "OBS" << 0 << QVariant(QByteArray("a\x01\r\n\tb\x1f"));
        // References name Unicode characters, not bytes: 8364 is the euro sign, which becomes the
        // single byte 80 in the blob. Reference 1 is accepted although XML 1.0 forbids it.
        QTest::newRow("character references") << packet("<ROW ID=\"1\" OBS=\"&#x41;&#1;&#8364;\"/>") << "OBS" << 0
                                              << QVariant(QByteArray("A\x01\x80"));
        QTest::newRow("a field the row lacks is empty") << packet(one) << "VALOR" << 0 << QVariant();
        QTest::newRow("unknown attribute ignored") << packet("<ROW ID=\"1\" OUTRO=\"z\"/>") << "ID" << 0 << QVariant(1);
        QTest::newRow("single quotes") << packet("<ROW ID='5' NOME='a\"b'/>") << "NOME" << 0
                                       << QVariant(QStringLiteral("a\"b"));
    }
    void tolerance()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, field);
        QFETCH(int, row);
        QFETCH(QVariant, expected);
        const Table t = read(bytes);
        // Checked first because the row index below must exist before its value is asked for.
        QVERIFY(t.rowCount() > row);
        QCOMPARE(t.value(row, field), expected);
    }

    void refusals_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("maxBytes");
        QTest::addColumn<qint64>("maxRows");
        QTest::addColumn<QString>("why");
        // 64 MiB, far above the packets here, so that in the other rows the size limit is not what
        // stops the read.
        const qint64 big = 64LL * 1024 * 1024;
        // The DOCTYPE itself is the reason to refuse, before the entity it declares is ever used
        // in a row.
        QTest::newRow("DOCTYPE")
            << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE DATAPACKET [<!ENTITY e \"zz\">]>") + packet("<ROW ID=\"1\" NOME=\"&e;\"/>").mid(40)
            << big << qint64(1000000) << "DOCTYPE";
        QTest::newRow("external entity")
            << QByteArray("<!DOCTYPE d SYSTEM \"file:///etc/passwd\"><DATAPACKET/>") << big << qint64(1000000) << "DOCTYPE";
        // XML predefines just five entities and nbsp is not among them, so without a declaration
        // it has no meaning; the message must quote it.
        QTest::newRow("undeclared entity") << packet("<ROW ID=\"1\" NOME=\"&nbsp;\"/>") << big << qint64(1000000)
                                           << "&nbsp;";
        QTest::newRow("over the size") << packet("<ROW ID=\"1\"/>") << qint64(100) << qint64(1000000) << "limite de 100 bytes";
        QTest::newRow("over the rows") << packet("<ROW ID=\"1\"/><ROW ID=\"2\"/><ROW ID=\"3\"/>") << big << qint64(2)
                                       << "mais de 2 linhas";
        // Forty nested elements inside ROWDATA, which itself lies two levels down, make 42 levels.
        QByteArray deep = packet(QByteArray("<a>").repeated(40) + QByteArray("</a>").repeated(40));
        QTest::newRow("too deep") << deep << big << qint64(1000000) << "níveis";
        QTest::newRow("not a packet") << QByteArray("<pedido/>") << big << qint64(1000000) << "não é um pacote";
        // The first 200 bytes end within the third FIELD tag, so the packet breaks off in its
        // metadata before any row.
        QTest::newRow("cut short") << packet("<ROW ID=\"1\"/>").left(200) << big << qint64(1000000) << "termina antes";
        // The message counts rows from 1, unlike the index that value() takes.
        QTest::newRow("bad integer") << packet("<ROW ID=\"um\"/>") << big << qint64(1000000) << "campo ID da linha 1";
        QTest::newRow("bad date") << packet("<ROW ID=\"1\" DATA=\"20261340\"/>") << big << qint64(1000000) << "campo DATA";
        QTest::newRow("bad float") << packet("<ROW ID=\"1\" VALOR=\"1e999\"/>") << big << qint64(1000000) << "campo VALOR";
        QTest::newRow("empty") << QByteArray() << big << qint64(1000000) << "termina antes";
        // %.16g of the largest doubles would not read back.
        QTest::newRow("r8 past what the writer prints") << packet("<ROW ID=\"1\" TOTAL=\"1.7976931348623157e308\"/>") << big
                                                         << qint64(1000000) << "campo TOTAL";
    }
    void refusals()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, maxBytes);
        QFETCH(qint64, maxRows);
        QFETCH(QString, why);
        // Limits not set here keep their defaults, among them whatever bounds the nesting in the
        // "too deep" row.
        Limits lim;
        lim.maxBytes = maxBytes;
        lim.maxRows = maxRows;
        try {
            read(bytes, lim);
            QFAIL("read");
        } catch (const PacketError& e) {
            // The text is checked as well as the type, since a packet refused for some other
            // reason would also throw PacketError and make the row pass by accident.
            QVERIFY2(e.message().contains(why), qPrintable(e.message()));
        }
    }

    // The NF-e reader's side: bytes in their declared encoding, the same refusals.
    void safeReaderOnBytes()
    {
        // Here the declared encoding does count, and C3 A7 is read as the one letter ç, in
        // contrast to the packet reader.
        xmlsafe::Reader ok(QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfe><x>a\xc3\xa7</x></nfe>"));
        QString text;
        // The parser may hand out one stretch of text in several pieces, so they are joined before
        // the comparison.
        while (!ok.atEnd())
            if (ok.next() == QXmlStreamReader::Characters)
                text += ok.xml().text();
        QCOMPARE(text, QStringLiteral("aç"));
        xmlsafe::Reader bomb(QByteArray("<!DOCTYPE l [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]><l>&b;</l>"));
        // The macro takes an expression, so the loop is wrapped in a lambda called on the spot.
        // Reading to the end allows the refusal to come at whichever token meets the DOCTYPE.
        QVERIFY_THROWS_EXCEPTION(xmlsafe::XmlRefused, [&] { while (!bomb.atEnd()) bomb.next(); }());
        xmlsafe::Limits few;
        // The document has four elements, the outer one and three inside it, one more than
        // allowed.
        few.maxElements = 3;
        xmlsafe::Reader many(QByteArray("<a><b/><b/><b/></a>"), few);
        QVERIFY_THROWS_EXCEPTION(xmlsafe::XmlRefused, [&] { while (!many.atEnd()) many.next(); }());
    }

    void fileReplacedWhole()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("P1_0,00.xml"));
        Table t(smallFields());
        t.append({{"ID", 1}});
        writeFile(t, path);
        // The second write goes to a path that already exists and must replace the contents,
        // leaving two rows and not the first packet followed by another.
        t.append({{"ID", 2}});
        writeFile(t, path);
        QCOMPARE(readFile(path).rowCount(), 2);
        // The directory must hold the packet alone, so a temporary or backup file used while
        // writing may not stay behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("P1_0,00.xml")});
        // The writer does not create missing directories; this and a missing file on reading both
        // surface as PacketError, so callers have one exception type to handle.
        QVERIFY_THROWS_EXCEPTION(PacketError, writeFile(t, dir.filePath(QStringLiteral("nao/existe.xml"))));
        QVERIFY_THROWS_EXCEPTION(PacketError, readFile(dir.filePath(QStringLiteral("nenhum.xml"))));
    }
};

// The class declares Q_OBJECT inside a .cpp file, so the generated moc source has to be included
// in this same file, after the class definition; without it the slots would have no meta-object
// code to run them.
KQ_REGISTER_TEST(TestDataPacket, "test_data_packet");
#include "test_data_packet.moc"

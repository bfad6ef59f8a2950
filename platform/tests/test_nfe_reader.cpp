// The NF-e reader: the values of each product line, the rounding of the unit value and of the
// discount percentage, and every kind of file it must refuse whole.
#include "platform/xmlsafe/nfe_reader.h"
#include "testsupport/test_main.h"

#include <QtTest>

namespace {
// One product line. The imposto element is written even when nothing is given for it, so a line
// without taxes has an empty group and not a missing one.
QByteArray det(int n, const QByteArray& prod, const QByteArray& imposto = {})
{
    return "<det nItem=\"" + QByteArray::number(n) + "\"><prod>" + prod + "</prod><imposto>" + imposto
        + "</imposto></det>";
}

// The values go in as they are, so the caller escapes them ("B&amp;2") and can also pass a number
// that must be refused ("1,5").
QByteArray prod(const QByteArray& code, const QByteArray& q, const QByteArray& u, const QByteArray& desc = {})
{
    QByteArray p = "<cProd>" + code + "</cProd><cEAN/><xProd>PRODUTO " + code + "</xProd><NCM>6109</NCM>"
        "<uCom>UN</uCom><qCom>" + q + "</qCom><vUnCom>" + u + "</vUnCom><vProd>1</vProd>";
    // Without a discount the vDesc element is left out altogether, which is how the tests get a
    // line that has none.
    if (!desc.isEmpty())
        p += "<vDesc>" + desc + "</vDesc>";
    return p;
}

// An access key whose check digit is right (state 35, 01/2025, CNPJ 11222333000181, model 55,
// series 1, number 4711).
const QByteArray kKey = "35250111222333000181550010000047111123456782";
// Must stay below kKey: namespace-scope objects of one file are initialised in the order they are
// written.
const QByteArray kInf = "<infNFe Id=\"NFe" + kKey + "\">";

// Wraps the lines in a whole document with a namespace. An empty id still writes the attribute, as
// Id="", which is what the "no Id" row relies on.
QByteArray invoice(const QByteArray& dets, const QByteArray& id = "NFe" + kKey)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
           "<NFe><infNFe Id=\"" + id + "\" versao=\"4.00\"><ide><nNF>10</nNF></ide><emit><xNome>EMITENTE</xNome></emit>"
        + dets + "<total><ICMSTot><vNF>1</vNF></ICMSTot></total></infNFe></NFe></nfeProc>";
}

const QByteArray kIpi = "<IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>10</vBC><pIPI>6.5000</pIPI></IPITrib></IPI>";
}

class TestNfeReader : public QObject {
    Q_OBJECT
private slots:
    void linesInFileOrder()
    {
        // Three lines with different aims: rounding and tax on the first, an escaped code and
        // absent values on the second, a gross value of zero on the third.
        const nfe::Invoice inv = nfe::read(invoice(det(1, prod("A1", "3.0000", "12.3456789", "5.00"), kIpi)
                                                   + det(2, prod("B&amp;2", "2", "10"))
                                                   + det(3, "<cProd>C3</cProd><xProd>AÇÚCAR</xProd><qCom>1.5</qCom>"
                                                            "<vUnCom>0</vUnCom><vDesc>1.00</vDesc>")));
        QCOMPARE(inv.lines.size(), 3);
        const nfe::Line& a = inv.lines[0];
        QCOMPARE(a.number, 1);
        QCOMPARE(a.cProd, QStringLiteral("A1"));
        QCOMPARE(a.xProd, QStringLiteral("PRODUTO A1"));
        QCOMPARE(a.qCom, Money::fromInt(3));
        // 12.3456789 is rounded to four decimals on reading, and the discount below is worked out
        // from the rounded value.
        QCOMPARE(a.vUnCom.toString(4), QStringLiteral("12,3457"));
        QCOMPARE(a.pIPI.toString(4), QStringLiteral("6,5000"));
        // 5 of 3 × 12,3457 = 37,0371 is 13,49997...%
        QCOMPARE(a.discountPercent().toString(4), QStringLiteral("13,5000"));
        QCOMPARE(inv.lines[1].cProd, QStringLiteral("B&2"));
        // The second line has neither a vDesc nor an IPI group; both read as zero and do not
        // refuse the file.
        QVERIFY(inv.lines[1].vDesc.isZero());
        QVERIFY(inv.lines[1].pIPI.isZero());
        QCOMPARE(inv.lines[2].xProd, QStringLiteral("AÇÚCAR"));
        // 1.5 × 0 leaves nothing to divide the discount of 1.00 by, so the percentage is zero
        // instead of a division by zero.
        QVERIFY(inv.lines[2].discountPercent().isZero()); // gross 0
    }

    // The text has a decimal point, as in the file, while the expected value has the comma that
    // toString() writes.
    void decimals_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value"); // empty: refused
        QTest::newRow("more than four") << "12.3456789" << "12,3457";
        // Exactly halfway between 0,0000 and 0,0001: the neighbour whose last digit is even wins.
        QTest::newRow("half to even, down") << "0.00005" << "0,0000";
        // Halfway between 0,0001 and 0,0002, so here the even neighbour is the upper one.
        QTest::newRow("half to even, up") << "0.00015" << "0,0002";
        // A digit other than zero after the 5 puts the value above the half, so the rounding has
        // to look at all the decimals and not just the fifth.
        QTest::newRow("above half") << "0.000050001" << "0,0001";
        QTest::newRow("whole") << "42" << "42,0000";
        QTest::newRow("comma") << "1,5" << "";
        QTest::newRow("sign") << "-1" << "";
        QTest::newRow("exponent") << "1e3" << "";
        QTest::newRow("point alone") << "1." << "";
        QTest::newRow("empty") << "" << "";
        // A number too large is refused, not cut down to the largest that fits.
        QTest::newRow("too large") << "123456789012345" << "";
    }
    void decimals()
    {
        QFETCH(QString, text);
        QFETCH(QString, value);
        Money m;
        const bool ok = nfe::parseDecimal(text, &m);
        // An empty expected value stands for a refusal; m is looked at only when the parse
        // succeeded.
        QCOMPARE(ok, !value.isEmpty());
        if (ok)
            QCOMPARE(m.toString(4), value);
    }

    void discountPercent_data()
    {
        QTest::addColumn<QString>("q");
        QTest::addColumn<QString>("u");
        QTest::addColumn<QString>("d");
        QTest::addColumn<QString>("pct");
        QTest::newRow("ten percent") << "2" << "50" << "10" << "10,0000";
        // 1 of a gross value of 3 × 1 is 33,33333...%, rounded to four decimals.
        QTest::newRow("thirds") << "3" << "1" << "1" << "33,3333";
        QTest::newRow("no discount") << "1" << "10" << "0" << "0,0000";
        // The discount is 1 but the gross value is 0, so the answer is zero and no error.
        QTest::newRow("zero quantity") << "0" << "10" << "1" << "0,0000";
    }
    void discountPercent()
    {
        QFETCH(QString, q);
        QFETCH(QString, u);
        QFETCH(QString, d);
        QFETCH(QString, pct);
        // Filled by hand with only the three values the percentage needs, so no XML is involved.
        nfe::Line l;
        QVERIFY(nfe::parseDecimal(q, &l.qCom));
        QVERIFY(nfe::parseDecimal(u, &l.vUnCom));
        QVERIFY(nfe::parseDecimal(d, &l.vDesc));
        QCOMPARE(l.discountPercent().toString(4), pct);
    }

    // The header groups of the first invoice and each line's tax groups.
    void headerGroups()
    {
        const QByteArray icms = "<ICMS><ICMS10><orig>0</orig><pICMS>18.00</pICMS><vICMS>3.60</vICMS>"
                                "<pICMSST>12.5</pICMSST><vICMSST>1.25</vICMSST></ICMS10></ICMS>"
                                "<IPI><IPITrib><pIPI>5</pIPI><vIPI>1.00</vIPI></IPITrib></IPI>"
                                "<PIS><PISST><pPIS>1.65</pPIS><vAliqProd>9.99</vAliqProd></PISST></PIS>";
        // Written out here because invoice() has no dest, transp or cobr group. CNPJ occurs under
        // both emit and transporta, and xNome under transporta, so each value has to be told apart
        // by its parent element.
        const QByteArray body = "<?xml version=\"1.0\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe>" + kInf
            + "<ide><nNF> 4711 </nNF><dhEmi>2025-01-10T09:30:00-03:00</dhEmi></ide>"
                                "<emit><CNPJ>11222333000181</CNPJ></emit><dest><CPF>12345678909</CPF></dest>"
            + det(1, prod("A", "10", "2"), icms) + det(2, prod("B", "2.5", "1"))
            + "<transp><modFrete>0</modFrete><transporta><CNPJ>33444555000199</CNPJ><xNome>TRANSPORTES</xNome>"
              "<IE>123</IE><xEnder>RUA A</xEnder><xMun>CAMPINAS</xMun></transporta></transp>"
              "<cobr><fat><nFat>1</nFat><vOrig>20</vOrig><vLiq>1234.5</vLiq></fat></cobr></infNFe></NFe></nfeProc>";
        const nfe::Invoice inv = nfe::read(body);
        QVERIFY(inv.isNfeDocument());
        // The spaces around the number in the file are dropped.
        QCOMPARE(inv.nNF, QStringLiteral("4711"));
        // Only the date of dhEmi is kept; its time and offset play no part in the comparison.
        QCOMPARE(inv.emissionDate(), QDate(2025, 1, 10));
        QCOMPARE(inv.emitCnpj, QStringLiteral("11222333000181"));
        QCOMPARE(inv.destCpf, QStringLiteral("12345678909"));
        // The dest group carries a CPF here, so its CNPJ stays empty and must not pick up the one
        // of emit or of the carrier.
        QVERIFY(inv.destCnpj.isEmpty());
        QVERIFY(inv.carrier.present);
        QCOMPARE(inv.carrier.cnpj, QStringLiteral("33444555000199"));
        QCOMPARE(inv.carrier.xNome, QStringLiteral("TRANSPORTES"));
        QCOMPARE(inv.carrier.xEnder, QStringLiteral("RUA A"));
        QCOMPARE(inv.carrier.xMun, QStringLiteral("CAMPINAS"));
        QCOMPARE(inv.carrier.ie, QStringLiteral("123"));
        QVERIFY(inv.hasBilling);
        // Kept as the text of the file, with its point and single decimal, unlike the Money values
        // of the lines.
        QCOMPARE(inv.vLiq, QStringLiteral("1234.5"));
        // The sum over the lines: 10 + 2.5.
        QCOMPARE(inv.quantityTotal().toString(4), QStringLiteral("12,5000"));
        const nfe::Line& a = inv.lines[0];
        QCOMPARE(a.pICMS.toString(2), QStringLiteral("18,00"));
        QCOMPARE(a.vICMS.toString(2), QStringLiteral("3,60"));
        QCOMPARE(a.pICMSST.toString(2), QStringLiteral("12,50"));
        QCOMPARE(a.vICMSST.toString(2), QStringLiteral("1,25"));
        QCOMPARE(a.vIPI.toString(2), QStringLiteral("1,00"));
        // The second line has an empty imposto, so it must read as zero and not inherit the rate
        // of the line before.
        QVERIFY(inv.lines[1].pICMSST.isZero());
    }

    // All four roots can be read; only the namespace decides whether isNfeDocument() says yes.
    void documentKind_data()
    {
        QTest::addColumn<QByteArray>("root");
        QTest::addColumn<bool>("nfe");
        QTest::newRow("nfeProc") << QByteArray("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe>") << true;
        QTest::newRow("NFe") << QByteArray("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">") << true;
        QTest::newRow("no namespace") << QByteArray("<nfeProc><NFe>") << false;
        QTest::newRow("other namespace") << QByteArray("<nfeProc xmlns=\"urn:outra\"><NFe>") << false;
    }
    void documentKind()
    {
        QFETCH(QByteArray, root);
        // This local does not hide the namespace in nfe::Invoice below, since a name before "::"
        // is looked up only among namespaces, types and templates.
        QFETCH(bool, nfe);
        // The column holds just the opening tags, so the closing ones must mirror them: one
        // element for NFe, two for nfeProc.
        const QByteArray close = root.startsWith("<nfeProc") ? "</NFe></nfeProc>" : "</NFe>";
        const nfe::Invoice inv = nfe::read(root + kInf + "<ide><dEmi>2010-05-04</dEmi></ide></infNFe>" + close);
        QCOMPARE(inv.isNfeDocument(), nfe);
        // The date comes from dEmi, which has no time, where headerGroups() uses dhEmi.
        QCOMPARE(inv.emissionDate(), QDate(2010, 5, 4));
        QVERIFY(!inv.carrier.present);
        QVERIFY(!inv.hasBilling);
    }

    void noLines()
    {
        // An invoice without product lines is not refused; it gives an empty list.
        QVERIFY(nfe::read(invoice({})).lines.isEmpty());
    }

    // Only the first invoice of a batch is read.
    void firstInvoiceOnly()
    {
        const QByteArray one = "<NFe>" + kInf + det(1, prod("X", "1", "1")) + "</infNFe></NFe>";
        // Its Id is no valid access key, so the file would be refused if this invoice were read as
        // the first one is.
        const QByteArray two = "<NFe><infNFe Id=\"NFe43\">" + det(1, prod("Y", "1", "1")) + det(2, prod("Z", "1", "1")) + "</infNFe></NFe>";
        const nfe::Invoice inv = nfe::read("<enviNFe>" + one + two + "</enviNFe>");
        QCOMPARE(inv.lines.size(), 1);
        QCOMPARE(inv.lines[0].cProd, QStringLiteral("X"));
    }

    void refused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = invoice(det(1, prod("A", "1", "1")));
        QTest::newRow("doctype") << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE nfeProc><nfeProc><NFe><infNFe>"
                                               "</infNFe></NFe></nfeProc>");
        QTest::newRow("external entity") << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE n [<!ENTITY x SYSTEM "
                                                       "\"file:///etc/passwd\">]><nfeProc><NFe><infNFe><det><prod>"
                                                       "<cProd>&x;</cProd></prod></det></infNFe></NFe></nfeProc>");
        // Each entity repeats the one before ten times, so the single "&c;" stands for 10 × 10 ×
        // 10 = 1000 characters; more levels would multiply it further.
        QTest::newRow("entity expansion")
            << QByteArray("<!DOCTYPE l [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                          "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]><nfeProc><NFe><infNFe>&c;</infNFe></NFe></nfeProc>");
        QTest::newRow("undeclared entity") << invoice(det(1, prod("&lol;", "1", "1")));
        // The last 30 bytes are the three closing tags from infNFe outwards (25 bytes) and the end
        // of the total element's own closing tag.
        QTest::newRow("truncated") << good.left(good.size() - 30);
        QTest::newRow("another xml") << QByteArray("<?xml version=\"1.0\"?><pedido><item>1</item></pedido>");
        // The outer element is a known one, but there is no infNFe in it to read.
        QTest::newRow("nfe without invoice") << QByteArray("<nfeProc><protNFe/></nfeProc>");
        QTest::newRow("not xml") << QByteArray("PK\x03\x04 not an invoice");
        QTest::newRow("empty") << QByteArray();
        // One bad number refuses the whole file; the line is not skipped or read as zero.
        QTest::newRow("bad quantity") << invoice(det(1, prod("A", "1,5", "1")));
        // The unit value is required, unlike vDesc, whose absence means no discount.
        QTest::newRow("line without unit value") << invoice("<det><prod><cProd>A</cProd><qCom>1</qCom></prod></det>");
        // The filler alone is as long as the cap, so the XML around it takes the whole over the
        // limit.
        QTest::newRow("over the cap") << invoice(det(1, prod("A", "1", "1")) + "<infAdic>"
                                                 + QByteArray(int(nfe::kMaxBytes), 'x') + "</infAdic>");
    }
    void refused()
    {
        QFETCH(QByteArray, bytes);
        // Looks at the type of the exception alone; accessKey() compares the messages too.
        QVERIFY_THROWS_EXCEPTION(nfe::NfeRefused, nfe::read(bytes));
    }

    // infNFe's Id is "NFe" and the 44 digits of the access key, the last one its check digit;
    // anything else refuses the file and says why.
    void accessKey_data()
    {
        QTest::addColumn<QByteArray>("id");
        QTest::addColumn<QString>("reason");
        QTest::newRow("right") << "NFe" + kKey << QString();
        // With weights 2 to 9 from the right, the first 43 digits add up to 452 = 41 × 11 + 1. The
        // digit would be 11 - 1 = 10, which is not a single digit, so 0 is used.
        QTest::newRow("check digit 0 from a remainder of 1") << QByteArray("NFe35250111222333000181550010000000011123456780")
                                                             << QString();
        QTest::newRow("43 digits") << "NFe" + kKey.left(43) << "Chave de acesso inválida: tem 43 dígitos, e não 44";
        QTest::newRow("45 digits") << "NFe" + kKey + "1" << "Chave de acesso inválida: tem 45 dígitos, e não 44";
        // The sum for kKey is 515 = 46 × 11 + 9, so the right digit is 11 - 9 = 2. The message
        // names both the computed digit and the one found.
        QTest::newRow("wrong check digit") << "NFe" + kKey.left(43) + "3"
                                           << "Chave de acesso inválida: o dígito verificador é 2, e não 3";
        QTest::newRow("no prefix") << kKey << "Chave de acesso inválida: \"" + QString::fromLatin1(kKey)
                + "\" não é \"NFe\" seguido de 44 dígitos";
        // The X replaces one digit, so the length is still 44 and the refusal is for the character
        // and not for the count.
        QTest::newRow("letters") << "NFe" + kKey.left(20) + "X" + kKey.mid(21)
                                 << "Chave de acesso inválida: \"NFe" + QString::fromLatin1(kKey.left(20) + "X" + kKey.mid(21))
                + "\" não é \"NFe\" seguido de 44 dígitos";
        QTest::newRow("no Id") << QByteArray() << "A NF-e não tem chave de acesso (Id de infNFe)";
    }
    void accessKey()
    {
        QFETCH(QByteArray, id);
        QFETCH(QString, reason);
        const QByteArray bytes = invoice(det(1, prod("A", "1", "1")), id);
        if (reason.isEmpty()) {
            // mid(3) drops the "NFe" prefix: the reader keeps only the digits.
            QCOMPARE(nfe::read(bytes).accessKey, QString::fromLatin1(id.mid(3)));
            return;
        }
        try {
            nfe::read(bytes);
            // Reached only when read() did not throw, that is, when a bad key was accepted.
            QFAIL("accepted");
        } catch (const nfe::NfeRefused& e) {
            // The whole text is compared, so a change to the reader's wording has to be made in
            // the table as well.
            QCOMPARE(e.message(), reason);
        }
    }

    void missingFile()
    {
        // A file that cannot be opened gives the same exception as one with bad content, so a
        // caller needs a single catch for both.
        QVERIFY_THROWS_EXCEPTION(nfe::NfeRefused, nfe::readFile(QStringLiteral("/nonexistent/nota.xml")));
    }
};

KQ_REGISTER_TEST(TestNfeReader, "test_nfe_reader");
#include "test_nfe_reader.moc"

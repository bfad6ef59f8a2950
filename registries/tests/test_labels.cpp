/*
 * Follows product labels from database rows to paper. LabelSheet::build turns a LabelSelection
 * into a LabelList, fill copies that into a dataset, and sheet makes the report that is prepared
 * and written as a PDF. The tests check the list first, then read the PDF back as text, as scanned
 * bars and as word positions, and finally start the same path from the window. The PDF checks run
 * outside programs such as pdftoppm and zbarimg, so those must be installed.
 */
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "platform/report/dataset.h"
#include "platform/report/report.h"
#include "platform/report/report_preview.h"
#include "registries/products/label_sheet.h"
#include "registries/products/labels_110.h"
#include "testsupport/paper_figures.h"
#include "testsupport/pdf_text.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QPlainTextEdit>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

namespace {
// COD_LINHA takes the company number, while LINHA takes the collection that LabelSelection filters
// by. Every product gets the same COD_BARRA, so distinct values read from the bars can only come
// from the product code.
void labelProduct(TestDb& db, int rep, int cla, int seq, const QString& code, const QString& desc, double price,
                  const QString& col = QStringLiteral(".."))
{
    db.exec(DbId::Trans,
            QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, DESCRICAO, PRECO_VENDA, LINHA, "
                           "COD_BARRA, UNIDADE, EMBALAGEM1) values (:R, :C, :S, :F, :D, :P, :L, '789', 'PR', 'CX')"),
            {{QStringLiteral("R"), rep}, {QStringLiteral("C"), cla}, {QStringLiteral("S"), seq}, {QStringLiteral("F"), code},
             {QStringLiteral("D"), desc}, {QStringLiteral("P"), price}, {QStringLiteral("L"), col}});
}

// n sets the place of the size in the printed line. qty is a QVariant so that a size can also be
// stored with a null quantity.
void labelSize(TestDb& db, int rep, int cla, int seq, int n, const QString& size, const QVariant& qty)
{
    db.exec(DbId::Trans,
            QStringLiteral("insert into TAMPRO (CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIATAM, TAMANHO, QTDVEN) "
                           "values (:R, :C, :S, :N, :T, :Q)"),
            {{QStringLiteral("R"), rep}, {QStringLiteral("C"), cla}, {QStringLiteral("S"), seq}, {QStringLiteral("N"), n},
             {QStringLiteral("T"), size}, {QStringLiteral("Q"), qty}});
}

void labelPrice(TestDb& db, int rep, int cla, int seq, const QString& ref, double price)
{
    db.exec(DbId::Trans, QStringLiteral("insert into PREPRO (LINHA, CLASSE, SEQ, REFERENCIA, PRECO) values (:R, :C, :S, :T, :P)"),
            {{QStringLiteral("R"), rep}, {QStringLiteral("C"), cla}, {QStringLiteral("S"), seq}, {QStringLiteral("T"), ref},
             {QStringLiteral("P"), price}});
}

// Company 3: A (class 1, sizes P:2/M:3/./G:1, 12,50, TAB 9,90), B (class 2, VERAO), C (class 1,
// placeholder), a 20-character code (class 2) and "AÇO" (class 1); company 4 holds X.
void seedLabels(TestDb& db)
{
    labelProduct(db, 3, 1, 1, QStringLiteral("A"), QStringLiteral("SANDALIA AZUL"), 12.5);
    labelSize(db, 3, 1, 1, 1, QStringLiteral("P"), 2.0);
    labelSize(db, 3, 1, 1, 2, QStringLiteral("M"), 3.0);
    // A size named "." is a placeholder: it uses up a position but is left out of the line, which
    // becomes P:2/M:3/G:1.
    labelSize(db, 3, 1, 1, 3, QStringLiteral("."), 0.0);
    labelSize(db, 3, 1, 1, 4, QStringLiteral("G"), 1.0);
    labelPrice(db, 3, 1, 1, QStringLiteral("TAB"), 9.9);
    labelProduct(db, 3, 2, 2, QStringLiteral("B"), QStringLiteral("BOTA PRETA"), 100.0, QStringLiteral("VERAO"));
    // A reference price of 0 is a row that exists but gives no price, so B keeps its sale price of
    // 100,00.
    labelPrice(db, 3, 2, 2, QStringLiteral("TAB"), 0.0);
    // A description made only of dots and blanks marks a placeholder product, which gets no label.
    labelProduct(db, 3, 1, 3, QStringLiteral("C"), QStringLiteral(" . . ."), 1.0);
    labelProduct(db, 3, 2, 4, QStringLiteral("ABCDEFGHIJ0123456789"), QStringLiteral("TENIS LONGO"), 1234.56);
    // The Ç cannot be put into the bars, so this product gets a label without them.
    labelProduct(db, 3, 1, 5, QStringLiteral("AÇO"), QStringLiteral("FIVELA"), 3.0);
    labelProduct(db, 4, 1, 1, QStringLiteral("X"), QStringLiteral("OUTRA"), 5.0);
}

// An empty product code marks a blank label; it is shown as "-" so that expected lists can state
// where the blanks stand.
QStringList labelCodes(const LabelList& l)
{
    QStringList out;
    for (const LabelRow& r : l.rows)
        out << (r.produto.isEmpty() ? QStringLiteral("-") : r.produto);
    return out;
}

// ok says only that the program started within 10 seconds and ended within 120 without crashing.
// The exit code plays no part, so the caller has to judge the output.
QByteArray runLabelTool(const QString& program, const QStringList& args, bool* ok)
{
    QProcess p;
    p.start(program, args);
    *ok = p.waitForStarted(10000) && p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit;
    return p.readAllStandardOutput();
}
}

class LabelsTest : public QObject {
    Q_OBJECT
private slots:
    void selection_data()
    {
        QTest::addColumn<int>("classCode");
        QTest::addColumn<QString>("collection");
        QTest::addColumn<QString>("blanks");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QStringList>("expected");
        const QString longCode = QStringLiteral("ABCDEFGHIJ0123456789");
        // The result is in order of code, not of insertion or description: "AB…" comes before "AÇ"
        // because Ç sorts after B.
        QTest::newRow("whole company, placeholder left out")
            << 0 << QString() << QString() << QStringList() << QStringList{"A", longCode, "AÇO", "B"};
        QTest::newRow("whole company of class 2") << 2 << QString() << QString() << QStringList() << QStringList{longCode, "B"};
        QTest::newRow("collection") << 0 << QStringLiteral("VERAO") << QString() << QStringList() << QStringList{"B"};
        // A code listed twice gives two labels, and the list is sorted by code whatever order it
        // was typed in.
        QTest::newRow("listed B, A, B") << 0 << QString() << QString() << QStringList{"B", "A", "B"} << QStringList{"A", "B", "B"};
        // A is in class 1, yet it stays with class 2 selected: the class narrows the company's
        // products, not codes named one by one.
        QTest::newRow("class does not remove listed codes")
            << 2 << QString() << QString() << QStringList{"A"} << QStringList{"A"};
        // Company and collection do apply to listed codes. X belongs to company 4 and A has the
        // collection "..", which leaves B.
        QTest::newRow("other company and outside the collection")
            << 0 << QStringLiteral("VERAO") << QString() << QStringList{"X", "A", "B"} << QStringList{"B"};
        // An empty last entry asks for the company's products besides the listed ones. The class
        // filter holds for that part, so A comes from the list and the other two from class 2.
        QTest::newRow("last line blank adds the company")
            << 2 << QString() << QString() << QStringList{"A", ""} << QStringList{"A", longCode, "B"};
        // Blank labels come first, which lets printing start further along a partly used sheet.
        QTest::newRow("three blank labels") << 0 << QString() << QStringLiteral("3") << QStringList{"B"}
                                            << QStringList{"-", "-", "-", "B"};
        // Text that is not a whole number counts as no blank labels; it is not rounded to 1 or 2.
        QTest::newRow("1,5 is no whole number") << 0 << QString() << QStringLiteral("1,5") << QStringList{"B"}
                                                << QStringList{"B"};
    }
    void selection()
    {
        QFETCH(int, classCode);
        QFETCH(QString, collection);
        QFETCH(QString, blanks);
        QFETCH(QStringList, codes);
        QFETCH(QStringList, expected);
        TestDb db;
        seedLabels(db);
        LabelSelection s;
        s.company = 3;
        s.classCode = classCode;
        s.collection = collection;
        s.blankLabels = blanks;
        s.codes = codes;
        QCOMPARE(labelCodes(LabelSheet(db.dm().db(DbId::Trans)).build(s)), expected);
    }

    void labelContent()
    {
        TestDb db;
        seedLabels(db);
        // These sizes go to class 2, sequence 4, the 20-character code. Sorted by code it is
        // rows[1], between A and B, although it is listed last.
        for (int i = 1; i <= 20; ++i)
            labelSize(db, 3, 2, 4, i, QStringLiteral("T%1").arg(i), i);
        LabelSelection s;
        s.company = 3;
        s.reference = QStringLiteral("TAB");
        s.codes = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("ABCDEFGHIJ0123456789")};
        const LabelList l = LabelSheet(db.dm().db(DbId::Trans)).build(s);
        QCOMPARE(l.rows.size(), 3);
        QCOMPARE(l.rows[0].tamGer, QStringLiteral("P:2/M:3/G:1"));
        // The reference price replaces the sale price, a 0 under it does not.
        QCOMPARE(l.rows[0].preco, Money::parse(QStringLiteral("9,90")));
        // rows[2] is B, whose reference price is 0, so the sale price stays.
        QCOMPARE(l.rows[2].preco, Money::fromInt(100));
        QCOMPARE(l.rows[2].tamGer, QString());
        QCOMPARE(l.rows[0].und, QStringLiteral("PR"));
        // 15 of the 20 sizes at most, the line cut at 30.
        QCOMPARE(l.rows[1].tamGer, QStringLiteral("T1:1/T2:2/T3:3/T4:4/T5:5/T6:6/T7:7").left(30));
        // Each entry such as "T1:1/" takes 5 characters, so 30 hold exactly six of them and the
        // line ends in a slash.
        QVERIFY(LabelSheet::sizeLine(db.dm().db(DbId::Trans), {3, 2, 4}).size() <= 30);
    }

    void sizeLineStopsAtFifteen()
    {
        TestDb db;
        labelProduct(db, 3, 1, 1, QStringLiteral("A"), QStringLiteral("X"), 1);
        // The first fourteen rows are placeholders. The limit counts rows read, not sizes printed;
        // otherwise 16 and 17 would appear as well.
        for (int i = 1; i <= 17; ++i)
            labelSize(db, 3, 1, 1, i, i <= 14 ? QStringLiteral(".") : QString::number(i), QVariant());
        // Rows 15..17 are sizes; only the 15th is within the first fifteen. No quantity: nothing after ":".
        QCOMPARE(LabelSheet::sizeLine(db.dm().db(DbId::Trans), {3, 1, 1}), QStringLiteral("15:"));
    }

    // The printed sheet: its texts, and every code read back from the bars at 600 dpi.
    void sheetPrintsAndScans()
    {
        TestDb db;
        seedLabels(db);
        LabelSelection s;
        s.company = 3;
        s.blankLabels = QStringLiteral("3");
        const LabelList l = LabelSheet(db.dm().db(DbId::Trans)).build(s);
        // Such a code is only reported: the product stays in the list, and its description FIVELA
        // is looked for on the page below.
        QCOMPARE(LabelSheet::unencodable(l), QStringList{QStringLiteral("AÇO")});
        report::MemoryDataset ds;
        LabelSheet::fill(ds, l);
        report::Report r = LabelSheet::sheet(ds);
        const report::PreparedReport p = r.prepare();
        // Three blanks and four products make seven labels. With five to a row that is two rows,
        // well within one page.
        QCOMPARE(p.pageCount(), 1);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("etiquetas.pdf"));
        p.writePdf(pdf);
        const QString text = kqtest::pdfText(pdf, 0, false);
        QVERIFY2(!text.isEmpty(), "pdftotext failed");
        bool ok = false;
        // No reference is selected, so A prints its sale price of 12,50 and not the 9,90 stored
        // under TAB.
        for (const char* t : {"SANDALIA AZUL", "P:2/M:3/G:1", "12,50", "BOTA PRETA", "100,00", "1.234,56", "TENIS LONGO",
                              "ABCDEFGHIJ0123456789", "FIVELA"})
            QVERIFY2(text.contains(QString::fromUtf8(t)), t);
        QVERIFY(!text.contains(QStringLiteral("OUTRA")));
        // Blank labels print nothing, not even a price.
        QVERIFY(!QRegularExpression(QStringLiteral("(^|\\s)0,00(\\s|$)")).match(text).hasMatch());

        // A grey map, not a PNG: the scanner reads grey anyway, and a page at 600 dpi costs more
        // to compress and decompress than to scan.
        runLabelTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("600"), QStringLiteral("-gray"),
                                                  QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("pg"))},
                     &ok);
        QVERIFY2(ok, "pdftoppm failed");
        // With -gray and -singlefile, pdftoppm adds .pgm to the given name and no page number. The
        // --raw option makes zbarimg print the bare content, one code to a line.
        const QByteArray scan = runLabelTool(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"),
                                                                         dir.filePath(QStringLiteral("pg.pgm"))},
                                             &ok);
        QStringList read;
        for (QByteArray line : scan.split('\n')) {
            // A leading group separator (0x1D) is a control character and not part of the product
            // code, so it is removed before comparing.
            if (line.startsWith('\x1d'))
                line.remove(0, 1);
            if (!line.isEmpty())
                read << QString::fromLatin1(line);
        }
        // The scanner reports codes in the order it finds them, which need not be the order on the
        // page.
        read.sort();
        // Blank labels and "AÇO" carry no bars.
        QCOMPARE(read, (QStringList{"A", "ABCDEFGHIJ0123456789", "B"}));
    }

    // A label's last line on paper: the code whole, the price beside it at 5 pt at least even at
    // its widest, 1 mm from the code and from the label's right edge, in every column of the sheet.
    void priceBesideCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("price");
        // the longest code the code's cell holds, and a short one
        QTest::newRow("preço mais largo") << QStringLiteral("ABCDEFGHIJ01") << QStringLiteral("8.888.888.888.888,88");
        QTest::newRow("preço mais largo, código curto") << QStringLiteral("A") << QStringLiteral("8.888.888.888.888,88");
        QTest::newRow("preço comum") << QStringLiteral("ABCDEFGHIJ01") << QStringLiteral("1.234,56");
    }
    void priceBesideCode()
    {
        QFETCH(QString, code);
        QFETCH(QString, price);
        LabelList l;
        // Five equal labels fill one row of the sheet, one in each column.
        for (int i = 0; i < 5; ++i) {
            LabelRow r;
            r.produto = code;
            r.descricao = QStringLiteral("SANDALIA");
            r.preco = Money::parse(price);
            l.rows.append(r);
        }
        report::MemoryDataset ds;
        LabelSheet::fill(ds, l);
        report::Report rep = LabelSheet::sheet(ds);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("etiquetas.pdf"));
        rep.prepare().writePdf(pdf);
        const QList<kqtest::PdfWord> words = kqtest::pdfWords(pdf, 1, true);
        QList<kqtest::PdfWord> codes, prices;
        // Only whole words are matched, so a code or price that is cut short or split in two is
        // missing from the counts checked below.
        for (const kqtest::PdfWord& w : words) {
            if (w.text == code)
                codes << w;
            else if (w.text == price)
                prices << w;
        }
        QCOMPARE(codes.size(), 5);
        QCOMPARE(prices.size(), 5);
        // After sorting by left edge, codes[c] and prices[c] belong to the same label, and c is
        // its column.
        const auto byLeft = [](const kqtest::PdfWord& a, const kqtest::PdfWord& b) { return a.box.left() < b.box.left(); };
        std::sort(codes.begin(), codes.end(), byLeft);
        std::sort(prices.begin(), prices.end(), byLeft);
        // PDF positions are in points, 72 to the inch, so 1 mm is about 2.83 pt.
        const double mm = 72 / 25.4;
        const double fivePoints = kqtest::fivePointHeight(prices.first().face);
        // A height of 0 would let every price pass the size check in the loop, so the measurement
        // itself is checked first.
        QVERIFY(fivePoints > 0);
        // the sheet's left margin and its columns
        const double columns[] = {0, 40, 80, 120, 162.5};
        for (int c = 0; c < 5; ++c) {
            const kqtest::PdfWord &k = codes.at(c), &p = prices.at(c);
            const QString where = QStringLiteral("coluna %1: ").arg(c + 1);
            QVERIFY2(p.box.height() >= fivePoints - 0.01,
                     qPrintable(where + QStringLiteral("%1 pt de altura, 5 pt são %2").arg(p.box.height()).arg(fivePoints)));
            // "1.234,56" has 8 characters and must match the code's height within 5 %. The widest
            // price has 20 and may be set smaller, down to the 5 pt limit.
            if (price.size() < 10) // an ordinary price at the code's size
                QVERIFY2(std::abs(p.box.height() - k.box.height()) < 0.05 * k.box.height(), qPrintable(where));
            QVERIFY2(p.box.left() - k.box.right() >= mm - 0.05,
                     qPrintable(where + QStringLiteral("código e preço a %1 pt").arg(p.box.left() - k.box.right())));
            // Left margin, column offset and label width in millimetres. For the second column
            // this is 5 + 40 + 39.6 = 84.6 mm, about 239.8 pt. The last column starts at 162.5 and
            // not 160, so the offsets cannot be worked out from a fixed step.
            const double edge = (5 + columns[c] + 39.6) * mm;
            QVERIFY2(edge - p.box.right() >= mm - 0.05,
                     qPrintable(where + QStringLiteral("preço a %1 pt da borda").arg(edge - p.box.right())));
        }
    }

    void window()
    {
        TestDb db;
        seedLabels(db);
        MessageRecorder rec;
        report::PreparedReport shown;
        int previews = 0;
        // The sink takes the place of the preview and keeps a copy of the report. It refers to
        // local variables, so the former sink is put back once the last print has run.
        const auto old = report::setPreviewSink([&](const report::PreparedReport& p) {
            shown = p;
            ++previews;
        });
        TRepForDet110 w;
        // Without a company the window shows one message, returns an empty list and opens no
        // preview.
        QCOMPARE(w.Executa2Click().rows.size(), 0);
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("VOCÊ DEVE SELECINAR UMA EMPRESA")});
        QCOMPARE(previews, 0);
        // Drops the message about the company, so that the later count of one covers the second
        // run alone.
        rec.clear();
        w.CodRepFil = 3;
        // The search is not an exact match: "B" also occurs inside the long code, which sorts
        // before B and is therefore the first hit.
        w.COD_DA_FABRICA->setText(QStringLiteral("B"));
        w.MandaImprimirClick(); // the first hit: "ABCDEFGHIJ0123456789"
        QCOMPARE(w.MemoAImprimir->toPlainText(), QStringLiteral("ABCDEFGHIJ0123456789"));
        // Each line of the memo is one code. There is no empty last line, since that would add the
        // company's other products.
        w.MemoAImprimir->setPlainText(QStringLiteral("AÇO\nA"));
        const LabelList l = w.Executa2Click();
        report::setPreviewSink(old);
        QCOMPARE(labelCodes(l), (QStringList{"A", "AÇO"}));
        QCOMPARE(previews, 1);
        QCOMPARE(shown.pageCount(), 1);
        // The one message names the code that cannot be put into bars. It does not stop the print:
        // AÇO is still in the list and the preview was shown.
        QCOMPARE(rec.texts().size(), 1);
        QVERIFY(rec.texts().first().contains(QStringLiteral("AÇO")));
        // The button must be usable again after a run.
        QVERIFY(w.Executa2->isEnabled());
    }
};

KQ_REGISTER_TEST(LabelsTest, "test_labels");
#include "test_labels.moc"

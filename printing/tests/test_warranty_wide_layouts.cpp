// The claim printed on layouts 1 and 9 to 20 through the document printer: the three columns
// of layout 1, the company block of layout 13, the customer line of layout 15, a broken picture
// after a good one, and how failures reach the user (every layout to PDF, the size titles, the
// pictures, the items by class, the price table and the numbers of layout 9:
// test_kind_wide_layouts).
#include "layout_fixture.h"
#include "picture_fixture.h"
#include "twin_print_kinds.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QBuffer>
#include <QtTest>

using printtest::seedWarranty;
using namespace printtest::twins;

class TestWarrantyWideLayouts : public QObject {
    Q_OBJECT
    printtest::RowDb rows_;
private slots:
    void cleanupTestCase() { rows_.reset(); }
    void threeColumns();
    void layout13CompanyBlock_data();
    void layout13CompanyBlock();
    void customerLineExtension_data();
    void customerLineExtension();
    void corruptPictureAfterAGoodOne_data();
    void corruptPictureAfterAGoodOne();
    void failuresAreSaid();
};

void TestWarrantyWideLayouts::threeColumns()
{
    // Seven items: three codes on each of two lines, the seventh alone on a third, in three
    // columns 60 mm apart.
    TestDb db;
    seedWarranty(db, 3, 1);
    for (int i = 4; i <= 7; ++i)
        db.exec(DbId::Trans, QStringLiteral("insert into GARCOR (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, DESCRICAO, "
                                            "UNIDADE, QTDTOTAL, VALORDIGITADO, PRECOUNITARIO, PRECOTOTAL) "
                                            "values (123, 7, 0, 0, '', :I, :I, :P, 'ITEM', 'PC', 1, 10, 10, 10)"),
                {{"I", i}, {"P", QStringLiteral("P%1").arg(100 - i, 3, 10, QChar(u'0'))}});
    MessageRecorder rec;
    const PrintResult r = printtest::printWarranty(db, 9, 1);
    QVERIFY2(r.done, qPrintable(r.reason));
    const QString bbox = printtest::toolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), r.pdfPath, QStringLiteral("-")});
    QMap<double, QList<double>> lines;   // top -> left edges of the codes on it
    const QRegularExpression word(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\"[^>]*>(P09\\d)</word>"));
    for (auto it = word.globalMatch(bbox); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        lines[std::round(m.captured(2).toDouble())] << m.captured(1).toDouble();
    }
    QCOMPARE(lines.size(), 3);
    QList<int> counts;
    QSet<int> edges;
    for (const QList<double>& l : lines) {
        counts << int(l.size());
        for (const double x : l)
            edges << int(std::round(x));
    }
    QCOMPARE(counts, (QList<int>{3, 3, 1}));
    QCOMPARE(edges.size(), 3);
    QList<int> sorted = edges.values();
    std::sort(sorted.begin(), sorted.end());
    // 60 mm from one column to the next, in points
    for (int i = 1; i < 3; ++i)
        QVERIFY2(qAbs(sorted[i] - sorted[i - 1] - 60 * 72 / 25.4) < 2, qPrintable(QString::number(sorted[i] - sorted[i - 1])));
    QVERIFY(rec.texts().isEmpty());
}

void TestWarrantyWideLayouts::layout13CompanyBlock_data()
{
    QTest::addColumn<QVariant>("priority");
    QTest::addColumn<QString>("name");        // empty: none printed
    QTest::addColumn<bool>("showsLogo");
    QTest::newRow("name") << QVariant(0) << "FABRICA DE MALHAS SUL" << false;
    QTest::newRow("trade name") << QVariant(1) << "MALHAS SUL" << false;
    QTest::newRow("logo") << QVariant(2) << QString() << true;
    QTest::newRow("blank") << QVariant(3) << QString() << false;
}

void TestWarrantyWideLayouts::layout13CompanyBlock()
{
    QFETCH(QVariant, priority);
    QFETCH(QString, name);
    QFETCH(bool, showsLogo);
    TestDb& db = printtest::freshWarranty(rows_, 3, 0);
    QByteArray logo;
    {
        QBuffer buffer(&logo);
        buffer.open(QIODevice::WriteOnly);
        QImage img(40, 20, QImage::Format_RGB32);
        img.fill(Qt::red);
        img.save(&buffer, "JPG");
    }
    db.exec(DbId::Trans, QStringLiteral("update REPRES set PRIORIDADE = :P, FIGURA = :F"), {{"P", priority}, {"F", logo}});
    MessageRecorder rec;
    PrintResult res;
    const auto pages = printtest::previewWarranty(db, 13, &res);
    QVERIFY2(pages, qPrintable(res.reason));
    const QStringList title = printtest::bandTextList(*pages, report::BandType::ReportTitle, 0);
    for (const QString& each : {QStringLiteral("FABRICA DE MALHAS SUL"), QStringLiteral("MALHAS SUL")})
        QCOMPARE(title.contains(each), each == name);
    int pictures = 0;
    for (const report::DrawItem& d : pages->pages.front().items)
        if (const auto* im = std::get_if<report::ImageItem>(&d); im && !im->image.isNull())
            ++pictures;
    QCOMPARE(pictures > 0, showsLogo);
    QVERIFY(rec.texts().isEmpty());
}

void TestWarrantyWideLayouts::customerLineExtension_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("line");
    QTest::newRow("14: number and code") << 14 << "A-990 / 15 - LOJA CENTRAL LTDA";
    QTest::newRow("15: the number alone") << 15 << "A-990 - LOJA CENTRAL LTDA";
    QTest::newRow("16") << 16 << "A-990 / 15 - LOJA CENTRAL LTDA";
    QTest::newRow("20") << 20 << "A-990 / 15 - LOJA CENTRAL LTDA";
}

void TestWarrantyWideLayouts::customerLineExtension()
{
    // The customer's number at the company with option 6 on.
    QFETCH(int, layout);
    QFETCH(QString, line);
    TestDb& db = printtest::freshWarranty(rows_, 3, 1);
    db.exec(DbId::Main, QStringLiteral("insert into NUMCLI (CODIGOREPRES, CODIGOCLIENTE, CLIENTE) values (7, 15, 'A-990')"));
    printtest::setCompanyOption(db.dm(), 6, u'1');
    MessageRecorder rec;
    PrintResult res;
    const auto pages = printtest::previewWarranty(db, layout, &res);
    QVERIFY2(pages, qPrintable(res.reason));
    QCOMPARE(printtest::customerLine(*pages), line);
    QVERIFY(rec.texts().isEmpty());
}

void TestWarrantyWideLayouts::corruptPictureAfterAGoodOne_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("report");
    QTest::newRow("14") << 14 << "frxReport24";
    QTest::newRow("16") << 16 << "frxReport26";
    QTest::newRow("17") << 17 << "frxReport28";
    QTest::newRow("19") << 19 << "frxReport30";
}

void TestWarrantyWideLayouts::corruptPictureAfterAGoodOne()
{
    // Row 1's picture is good, row 2's file is no picture: row 2 prints an empty frame, never
    // row 1's picture nor the placeholder, which stands for a product without a file.
    QFETCH(int, layout);
    QFETCH(QString, report);
    TestDb db;
    seedWarranty(db, 2, 1);
    const QString folder = AppPaths::root() + QStringLiteral("/Fotos");
    printtest::writeJpeg(folder + QStringLiteral("/P099.JPG"), Qt::red);
    printtest::writeJpeg(AppPaths::root() + QStringLiteral("/IMAIND.JPG"), Qt::green);
    {
        QFile broken(folder + QStringLiteral("/P098.JPG"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("\xFF\xD8\xFF\xE0 this is no picture");
    }
    db.exec(DbId::Trans, QStringLiteral("update REPRES set DIRFIG = 'C:\\RepQuib\\Fotos'"));
    const QSizeF frame = PrintRequest::openTemplate(printkind::warranty(), report).layout().findObject(QStringLiteral("ImaFor"))->geometry().size();
    MessageRecorder rec;
    const PrintResult r = printtest::printWarranty(db, 9, layout);
    QVERIFY2(r.done, qPrintable(r.reason));
    PrintResult res;
    const auto pages = printtest::previewWarranty(db, layout, &res);
    QVERIFY2(pages, qPrintable(res.reason));
    QVector<const report::ImageItem*> frames;
    for (const report::DrawItem& d : pages->pages.front().items)
        if (const auto* im = std::get_if<report::ImageItem>(&d);
            im && qAbs(im->box.width() - frame.width()) < 1 && qAbs(im->box.height() - frame.height()) < 1)
            frames << im;
    QCOMPARE(frames.size(), 2);
    QVERIFY(!frames[0]->image.isNull());
    QVERIFY(frames[1]->image.isNull());
    QTemporaryDir dir;
    QVERIFY(printtest::reddish(printtest::pixelAt(r.pdfPath, frames[0]->box, dir.path())));
    const QColor second = printtest::pixelAt(r.pdfPath, frames[1]->box, dir.path());
    QVERIFY2(printtest::white(second), qPrintable(second.name()));
}

void TestWarrantyWideLayouts::failuresAreSaid()
{
    TestDb db;
    seedWarranty(db, 3, 2);
    MessageRecorder rec;
    // A layout without a recipe, and a two-template layout at another address variant.
    for (const int layout : {21, 9, 10}) {
        rec.clear();
        const PrintResult r = printtest::printWarranty(db, 9, layout);
        QVERIFY(!r.done);
        QVERIFY(r.pdfPath.isEmpty());
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("NÃO FOI POSSÍVEL IMPRIMIR A GARANTIA 123 - ") + r.reason});
        QVERIFY2(r.reason.contains(QStringLiteral("layout %1").arg(layout)), qPrintable(r.reason));
    }
    // The size grids cannot be read: the titles per item stay blank and the claim prints; the
    // page-header grids end the print with the message.
    db.exec(DbId::Trans, QStringLiteral("update REPRES set TIPEND = 1"));
    db.exec(DbId::Trans, QStringLiteral("drop table REPTAM"));
    updateItems(db, Warranty, QStringLiteral("TIPO = 'A', T1 = 5"));
    for (const int layout : {17, 20}) {
        rec.clear();
        PrintResult res;
        const auto pages = printtest::previewWarranty(db, layout, &res);
        QVERIFY2(pages && res.done, qPrintable(res.reason));
        QVERIFY(rec.texts().isEmpty());
        QVERIFY(!printtest::bandTextList(*pages, report::BandType::MasterData).contains(QStringLiteral("GG/GG")));
    }
    for (const int layout : {15, 16}) {
        rec.clear();
        const PrintResult r = printtest::printWarranty(db, 9, layout);
        QVERIFY(!r.done);
        QCOMPARE(rec.texts().size(), 1);
        QVERIFY2(rec.texts().front().startsWith(QStringLiteral("NÃO FOI POSSÍVEL IMPRIMIR A GARANTIA 123 - ")), qPrintable(rec.texts().front()));
    }
}

KQ_REGISTER_TEST(TestWarrantyWideLayouts, "test_warranty_wide_layouts");
#include "test_warranty_wide_layouts.moc"

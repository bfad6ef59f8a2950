// The sales map by class: 28 class columns of the company's classes by code, the pieces and
// values ordered and invoiced per customer, cancelled orders left out, read through the
// printed PDF; its checks, a stop and a failed read.
#include "quota_fixture.h"
#include "frame_part.h"
#include "pdf_figures.h"

#include "platform/report/report_preview.h"
#include "reports/quotas/sales_map.h"
#include "reports/quotas/sales_map_147.h"
#include "reports/frame/report_run.h"
#include "testsupport/paper_figures.h"
#include "testsupport/collated_names.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <optional>

using namespace commissiontest;
using namespace quotatest;
using namespace reports::quotas;

namespace {

// Company 2 with `classes` classes (codes 1.., legends Lnn); customer 1 "ZULU" orders pieces of
// classes 1, 28, 29 and 30 in order 1 (collection VERAO), and in order 2 only a product of no
// class of the company; customer 2 "ALFA" a piece of class 2 in order 3 and, cancelled, order
// 4; invoices on orders 1, 2 and 4. `shuffled` stores the same rows in another order.
void seedMap(TestDb& db, int classes, bool shuffled)
{
    agency(db, QStringLiteral("AGENCIA MODELO"));
    company(db, 2, QStringLiteral("ACME"));
    customer(db, 1, QStringLiteral("ZULU"));
    customer(db, 2, QStringLiteral("ALFA"));
    QList<int> codes;
    for (int k = 1; k <= classes; ++k)
        codes << k;
    if (shuffled)
        std::reverse(codes.begin(), codes.end());
    for (int k : codes)
        productClass(db, 2, k, QStringLiteral("L%1").arg(k, 2, 10, QLatin1Char('0')), QStringLiteral("CLASSE %1").arg(k));
    struct I {
        int pedido, item, cls;
        double qtd, value;
    };
    QList<I> items{{1, 1, 1, 5, 50}, {1, 2, 28, 2, 20}, {1, 3, 29, 3, 30}, {1, 4, 30, 4, 40},
                   {2, 1, 99, 7, 70}, {3, 1, 2, 1, 10},  {4, 1, 2, 100, 1000}};
    QList<std::tuple<int, int, int>> orders{{1, 1, 2}, {2, 1, 0}, {3, 2, 2}, {4, 2, 3}};
    if (shuffled) {
        std::reverse(items.begin(), items.end());
        std::reverse(orders.begin(), orders.end());
    }
    for (const auto& [pedido, cli, bordero] : orders) {
        order(db, {.pedido = pedido, .date = {2024, 3, pedido}, .customer = cli, .company = 2, .bordero = bordero});
        orderExtras(db, pedido, pedido == 1 ? QStringLiteral("VERAO") : QStringLiteral("INVERNO"), 0);
    }
    for (const I& i : items) {
        item(db, {.pedido = i.pedido, .item = i.item, .qtd = i.qtd, .preco = i.value, .seq = i.item});
        itemClass(db, i.pedido, i.item, i.cls);
    }
    invoiceOf(db, QStringLiteral("NF1"), 1, 10, 100);
    invoiceOf(db, QStringLiteral("NF2"), 2, 6, 60);
    invoiceOf(db, QStringLiteral("NF4"), 4, 100, 1000);
}

// The pictures of a PDF, by poppler's pdfimages.
int pdfImages(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
    p.waitForFinished(60000);
    // two heading lines, then a line per picture
    return int(QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts).size()) - 2;
}

QString runWindow(TDMTab&, TRepForDet147& w, const QString& dir, int* previews = nullptr)
{
    QString text;
    int n = 0;
    report::PreviewSink old = report::setPreviewSink([&](const report::PreparedReport& p) {
        ++n;
        p.writePdf(dir + QStringLiteral("/mapa.pdf"));
        text = pdfText(dir + QStringLiteral("/mapa.pdf"));
    });
    w.Executa2Click();
    report::setPreviewSink(old);
    if (previews)
        *previews = n;
    return text;
}

} // namespace

class TestSalesMap : public QObject {
    Q_OBJECT
private slots:
    void map_data()
    {
        QTest::addColumn<int>("classes");
        QTest::addColumn<bool>("shuffled");
        QTest::newRow("30 classes") << 30 << false;
        QTest::newRow("30 classes, outra ordem") << 30 << true;
        QTest::newRow("5 classes") << 5 << false;
    }
    void map()
    {
        QFETCH(int, classes);
        QFETCH(bool, shuffled);
        TestDb db;
        seedMap(db, classes, shuffled);
        SalesMapFilters f;
        f.company = 2;
        const SalesMap m = BuildClassSalesMap(db.dm(), f);
        QCOMPARE(m.legends.size(), std::min(classes, 28));
        QCOMPARE(m.rows.size(), 2);
        // by name: ALFA (its cancelled order adds nothing), then ZULU
        QCOMPARE(m.rows[0].nomCli, QStringLiteral("ALFA"));
        QCOMPARE(m.rows[0].c[1], Money::fromInt(1));
        QCOMPARE(m.rows[0].qtdPed, Money::fromInt(1));
        QCOMPARE(m.rows[0].qtdFat, Money());
        const SalesMapRow& z = m.rows[1];
        QCOMPARE(z.c[0], Money::fromInt(5));
        // classes beyond the company's 28th count in the totals only; a product of no class not at all
        QCOMPARE(z.c[27], classes >= 28 ? Money::fromInt(2) : Money());
        QCOMPARE(z.qtdPed, Money::fromInt(classes >= 30 ? 14 : 5));
        QCOMPARE(z.valPed, Money::fromInt(classes >= 30 ? 140 : 50));
        // both selected orders bring their invoices, the one without a counted item too
        QCOMPARE(z.qtdFat, Money::fromInt(16));
        QCOMPARE(z.valFat, Money::fromInt(160));
        // a collection narrows the orders
        f.collection = QStringLiteral("VERAO");
        const SalesMap verao = BuildClassSalesMap(db.dm(), f);
        QCOMPARE(verao.rows.size(), 1);
        QCOMPARE(verao.rows[0].valFat, Money::fromInt(100));
    }

    // The map's customers by name as a reader looks for them.
    void customersInPortugueseOrder()
    {
        TestDb db;
        agency(db, QStringLiteral("AGENCIA MODELO"));
        company(db, 2, QStringLiteral("ACME"));
        productClass(db, 2, 1, QStringLiteral("L01"), QStringLiteral("CLASSE 1"));
        const QStringList names = kqtest::namesAsTyped();
        for (int i = 0; i < names.size(); ++i) {
            customer(db, i + 1, names.at(i));
            order(db, {.pedido = i + 1, .date = {2024, 3, 1}, .customer = i + 1, .company = 2, .bordero = 2});
            orderExtras(db, i + 1, QStringLiteral("VERAO"), 0);
            item(db, {.pedido = i + 1, .item = 1, .qtd = 1, .preco = 10, .seq = 1});
            itemClass(db, i + 1, 1, 1);
        }
        SalesMapFilters f;
        f.company = 2;
        QStringList listed;
        for (const SalesMapRow& r : BuildClassSalesMap(db.dm(), f).rows)
            listed << r.nomCli;
        QCOMPARE(listed, kqtest::namesInOrder());
    }

    void printed_data()
    {
        QTest::addColumn<int>("classes");
        QTest::addColumn<bool>("logo");
        QTest::newRow("30, com logotipo") << 30 << true;
        QTest::newRow("5, sem logotipo") << 5 << false;
    }
    void printed()
    {
        QFETCH(int, classes);
        QFETCH(bool, logo);
        TestDb db;
        seedMap(db, classes, false);
        if (logo) {
            QImage img(60, 30, QImage::Format_RGB32);
            img.fill(Qt::red);
            QByteArray jpeg;
            QBuffer buf(&jpeg);
            buf.open(QIODevice::WriteOnly);
            img.save(&buf, "JPG");
            db.exec(DbId::Trans, QStringLiteral("update USUARIO set FIGURA = :F where CODIGO = 1"), {{QStringLiteral("F"), jpeg}});
        }
        MessageRecorder rec;
        TRepForDet147 w;
        w.show();
        w.setFilter(QStringLiteral("company"), 2, QStringLiteral("ACME"));
        w.setFilter(QStringLiteral("collection"), 0, QStringLiteral("SEM FILTRO"));
        int previews = 0;
        const QString text = runWindow(db.dm(), w, db.root(), &previews);
        QCOMPARE(previews, 1);
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join('\n')));
        QVERIFY2(text.contains(QStringLiteral("Mapa de vendas por classe")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("L01 - CLASSE 1")));
        QVERIFY(text.contains(QStringLiteral("Totais nas classes:")));
        QVERIFY(text.indexOf(QStringLiteral("ALFA")) < text.indexOf(QStringLiteral("ZULU")));
        QVERIFY(text.contains(QStringLiteral("ACME")));
        if (classes == 30) {
            QVERIFY(text.contains(QStringLiteral("L28 - CLASSE 28")));
            QVERIFY(!text.contains(QStringLiteral("L29")));
            QVERIFY(!text.contains(QStringLiteral("Ndf")));
            QVERIFY(text.contains(QStringLiteral("140,00")));
        } else {
            QVERIFY(text.contains(QStringLiteral("L05 - CLASSE 5")));
            // 23 columns untitled in the legend, the header and the summary
            QCOMPARE(text.count(QStringLiteral("Ndf")), 23 * 3);
            QVERIFY(text.contains(QStringLiteral("50,00")));
        }
        QVERIFY(text.contains(QStringLiteral("160,00")));
        QVERIFY(!text.contains(QStringLiteral("1.000,00")));
        // every class total at the size of the first
        const QString small = reporttests::smallFigure(db.root() + QStringLiteral("/mapa.pdf"));
        QVERIFY2(small.isEmpty(), qPrintable(small));
        // the agency's logo in the title, only where the agency has one
        QCOMPARE(pdfImages(db.root() + QStringLiteral("/mapa.pdf")), logo ? 1 : 0);
    }

    // The map's 28 classes on paper at their widest quantities (7 digits): each class's pieces and
    // total at 5 pt at least, 1 mm from the word beside them, and each under its class's titles,
    // the titles on the lines their cells take.
    void widestClassesRead()
    {
        reports::ReportResult r = reports::resultOf(reports::salesMap147());
        QStringList legends, titles;
        for (int k = 1; k <= kMapClasses; ++k) {
            titles << QStringLiteral("L%1").arg(k, 2, 10, QLatin1Char('0'));
            legends << titles.last() + QStringLiteral(" - CLASSE %1").arg(k);
        }
        r.totals.insert(QStringLiteral("legends"), legends);
        r.totals.insert(QStringLiteral("titles"), titles);
        auto row = r.rows.add();
        row.set("Codcli", 1)
            .set("NomCli", QStringLiteral("ZULU"))
            .set("QTDPED", Money::fromInt(9999999))
            .set("QTDFAT", Money::fromInt(9999999))
            .set("VALPED", Money::parse(QStringLiteral("1.234,57")))
            .set("VALFAT", Money::parse(QStringLiteral("1.234,57")));
        // a value of its own per class, so each is found on the page
        for (int k = 1; k <= kMapClasses; ++k)
            row.set(QStringLiteral("C%1").arg(k), Money::fromInt(9999900 + k));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("mapa.pdf"));
        reports::preparePages(reports::salesMap147(), reports::ReportRequest{}, r, QStringLiteral("AGENCIA MODELO"), QDate(2026, 1, 5))
            .writePdf(pdf, false);
        const QList<kqtest::PdfWord> words = kqtest::pdfWords(pdf, 1, true);
        const double mm = 72 / 25.4;
        const auto one = [&](const QString& text) -> const kqtest::PdfWord* {
            const kqtest::PdfWord* found = nullptr;
            for (const kqtest::PdfWord& w : words)
                if (w.text == text) {
                    if (found)
                        return nullptr;
                    found = &w;
                }
            return found;
        };
        // the class title right-aligned over a figure: the nearest one above it in its column
        const auto titleOver = [&](const kqtest::PdfWord& figure, const QString& title, double below) -> const kqtest::PdfWord* {
            const kqtest::PdfWord* found = nullptr;
            for (const kqtest::PdfWord& w : words)
                if (w.text == title && std::abs(w.box.right() - figure.box.right()) < 0.3 * mm &&
                    w.box.bottom() <= figure.box.top() + 0.01 && w.box.top() >= below &&
                    (!found || w.box.top() > found->box.top()))
                    found = &w;
            return found;
        };
        const QList<QList<kqtest::PdfWord>> rows = kqtest::pdfRows(words);
        const auto neighbours = [&](const kqtest::PdfWord& figure) {
            QStringList faults;
            for (const QList<kqtest::PdfWord>& line : rows)
                for (qsizetype i = 0; i < line.size(); ++i) {
                    if (line[i].text != figure.text || line[i].box != figure.box)
                        continue;
                    if (i > 0 && figure.box.left() - line[i - 1].box.right() < mm - 0.05)
                        faults << line[i - 1].text + u' ' + figure.text;
                    if (i + 1 < line.size() && line[i + 1].box.left() - figure.box.right() < mm - 0.05)
                        faults << figure.text + u' ' + line[i + 1].text;
                }
            return faults;
        };
        const double fivePoints = kqtest::fivePointHeight(words.value(0).face);
        QVERIFY(fivePoints > 0);
        std::optional<double> headerDrop, summaryDrop;
        for (int k = 1; k <= kMapClasses; ++k) {
            const QString title = titles.at(k - 1);
            const QString piecesText = QString::number(9999900 + k);
            const QString totalText = QStringLiteral("9.999.9%1").arg(k, 2, 10, QLatin1Char('0'));
            const kqtest::PdfWord* pieces = one(piecesText);
            const kqtest::PdfWord* total = one(totalText);
            // a figure run into its neighbour is no word of its own
            QVERIFY2(pieces, qPrintable(piecesText + QStringLiteral(" não é uma palavra só")));
            QVERIFY2(total, qPrintable(totalText + QStringLiteral(" não é uma palavra só")));
            for (const kqtest::PdfWord* f : {pieces, total}) {
                QVERIFY2(f->box.height() >= fivePoints - 0.01,
                         qPrintable(QStringLiteral("%1 a %2 pt de altura, 5 pt são %3").arg(f->text).arg(f->box.height()).arg(fivePoints)));
                const QStringList close = neighbours(*f);
                QVERIFY2(close.isEmpty(), qPrintable(QStringLiteral("a menos de 1 mm: ") + close.join(QStringLiteral("; "))));
            }
            // the header's title over the pieces; the summary's, below the pieces, over the total
            const kqtest::PdfWord* head = titleOver(*pieces, title, 0);
            const kqtest::PdfWord* sum = titleOver(*total, title, pieces->box.bottom());
            QVERIFY2(head && sum, qPrintable(title + QStringLiteral(" fora da sua coluna")));
            // a title's line among the titles is its cells' line among the cells
            const double drop = pieces->box.top() - head->box.top(), sumDrop = total->box.top() - sum->box.top();
            if (!headerDrop) {
                headerDrop = drop;
                summaryDrop = sumDrop;
            }
            QVERIFY2(std::abs(drop - *headerDrop) < 0.3 * mm && std::abs(sumDrop - *summaryDrop) < 0.3 * mm,
                     qPrintable(title + QStringLiteral(" em outra linha que as suas células")));
        }
    }

    // Refused before a run, a stop that lets the run end and shows no report, a failed read.
    void checksStopAndFailure()
    {
        TestDb db;
        seedMap(db, 5, false);
        MessageRecorder rec;
        TRepForDet147 w;
        w.show();
        w.setFilter(QStringLiteral("company"), 2, QStringLiteral("ACME"));
        int previews = 0;
        runWindow(db.dm(), w, db.root(), &previews);
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("NÃO FOI SEELECIONADA NENHUMA COLEÇÃO")});
        w.clearFilter(QStringLiteral("company"));
        w.setFilter(QStringLiteral("collection"), 0, QStringLiteral("VERAO"), QStringLiteral("VERAO"));
        rec.clear();
        runWindow(db.dm(), w, db.root(), &previews);
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("DEVE SER SELECIONADA UMA REPRESENTADA E COLEÇÃO!!!!")});

        w.setFilter(QStringLiteral("company"), 2, QStringLiteral("ACME"));
        rec.clear();
        QTimer::singleShot(0, &w, [&w] { reporttests::frameButton(w, "SpeedButton18")->click(); });
        runWindow(db.dm(), w, db.root(), &previews);
        QCOMPARE(previews, 0);
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("PROCESSO Cancelado")});
        // a stop asked before is not the next run's
        rec.clear();
        runWindow(db.dm(), w, db.root(), &previews);
        QCOMPARE(previews, 1);

        db.exec(DbId::Trans, QStringLiteral("drop table CLASSE"));
        rec.clear();
        runWindow(db.dm(), w, db.root(), &previews);
        QCOMPARE(previews, 0);
        QCOMPARE(rec.texts().size(), 1);
        QVERIFY(reporttests::frameButton(w, "Executa2")->isEnabled());
    }
};

KQ_REGISTER_TEST(TestSalesMap, "test_sales_map");
#include "test_sales_map.moc"

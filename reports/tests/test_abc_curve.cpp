// The ABC curve: pieces per product in three (overlapping) periods, shares against an
// independent sum, a code of two companies described by the order's own company, codes the
// catalogue lacks counted nowhere, no pieces at all, an unentered period refused, the report by
// share and the workbook by code with its totals and company columns.
#include "order_report_fixture.h"

#include "platform/report/report_preview.h"
#include "platform/sheet/xlsx_writer.h"
#include "platform/tests/report_test_support.h"
#include "reports/frame/report_run.h"
#include "registries/products/product_lookup_033.h"
#include "reports/orders/abc_curve_096.h"
#include "testsupport/test_main.h"
#include "ui/calendar_popup.h"
#include "ui/floating_panel.h"
#include "ui/message_recorder.h"
#include "ui/lookup_filter.h"
#include "ui/period_fields.h"
#include "ui/window_registry.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

using namespace reports;
using namespace reporttests;

namespace {

void seed096(TestDb& db)
{
    seedAgency(db);
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME) values (3, 'GAMA TEXTIL')"));
    auto contact = [&](int code, const char* nome, const char* fone, const char* cel) {
        db.exec(DbId::Main,
                QStringLiteral("insert into CONTATOS (CODIGO, ASSOCIA, CODASS, NOME, CARGO, TELEFONE, RAMAL, CELULAR, EMAIL,"
                               " DIAMESANI, OBSERVACAO) values (:c, 0, 2, :n, '.', :t, '.', :cel, '.', '.', '.')"),
                {{":c", code}, {":n", QString::fromLatin1(nome)}, {":t", QString::fromLatin1(fone)}, {":cel", QString::fromLatin1(cel)}});
    };
    contact(1, "ANA", "1111", "9999");
    contact(2, "RUI", "2222", "8888");
    db.exec(DbId::Trans, QStringLiteral("insert into CLASSE (CODIGO, DESCRICAO, REPRESENTADA) values (7, 'TENIS', 1)"));
    auto product = [&](int rep, const char* code, int seq, int cla, const char* descr) {
        db.exec(DbId::Trans,
                QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, DESCRICAO)"
                               " values (:r, :c, :s, :f, :d)"),
                {{":r", rep}, {":c", cla}, {":s", seq}, {":f", QString::fromLatin1(code)}, {":d", QString::fromLatin1(descr)}});
    };
    product(1, "X1", 1, 7, "TENIS ALFA");
    product(2, "X1", 2, 9, "BLUSA BETA"); // the same code at another company, its class unknown
    product(1, "X2", 3, 7, "CHINELO");
    auto order = [&](int pedido, int rep, const char* date) {
        db.exec(DbId::Main,
                QStringLiteral("insert into CAPPED (PEDIDO, CODIGOFORNECEDOR, CODIGOCLIENTE, CODIGOVENDEDOR, DATAPEDIDO, CANCELADO)"
                               " values (:p, :r, 10, 5, :d, :c)"),
                {{":p", pedido}, {":r", rep}, {":d", QDate::fromString(QString::fromLatin1(date), Qt::ISODate)},
                 {":c", pedido == 9004 ? 5 : 0}});
    };
    auto item = [&](int pedido, int n, const char* code, double qtd, double total) {
        db.exec(DbId::Main,
                QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, QTDTOTAL, PRECOTOTAL)"
                               " values (:p, 1, 0, :n, '.', :n, :n, :f, :q, :t)"),
                {{":p", pedido}, {":n", n}, {":f", QString::fromLatin1(code)}, {":q", qtd}, {":t", total}});
    };
    order(9001, 2, "2025-10-10"); // period A only
    item(9001, 1, "X1", 4, 40);
    order(9002, 1, "2025-11-20"); // A and B (they overlap)
    item(9002, 1, "X1", 6, 60);
    item(9002, 2, "X2", 1, 5);
    item(9002, 3, "Z9", 50, 500); // not in the catalogue
    order(9003, 1, "2025-12-20"); // C
    item(9003, 1, "X2", 3, 15);
    order(9004, 1, "2025-12-21"); // cancelled orders count too
    item(9004, 1, "X2", 2, 10);
}

ReportRequest periods()
{
    ReportRequest q;
    q.today = day(31, 12, 2025);
    const QStringList dates = {"01/10/2025", "30/11/2025", "01/11/2025", "30/11/2025", "01/12/2025", "31/12/2025"};
    for (int i = 0; i < abc::kDateFields.size(); ++i)
        q.options.insert(abc::kDateFields.at(i), dates.at(i));
    return q;
}

} // namespace

class TestAbcCurve : public QObject {
    Q_OBJECT
private slots:
    // X1 10 pieces in A and 6 in B, X2 1, 1 and 5: shares of 23 pieces, smallest first
    void figures()
    {
        TestDb db;
        seed096(db);
        const ReportResult r = gatherSorted(db, abcCurve096(), periods());
        QCOMPARE(int(r.rows.rows.size()), 2);
        QCOMPARE(r.rows.value(0, "PRODUTO").toString(), QString("X2"));
        QCOMPARE(r.rows.value(1, "PRODUTO").toString(), QString("X1"));
        auto money = [&](int row, const char* f) { return r.rows.value(row, QLatin1String(f)).value<Money>(); };
        QCOMPARE(money(1, "QTDA"), Money::fromInt(10));
        QCOMPARE(money(1, "QTDB"), Money::fromInt(6));
        QCOMPARE(money(1, "QTDC"), Money());
        QCOMPARE(money(1, "VALTOTAL"), Money::fromInt(160));
        QCOMPARE(money(0, "QTDA"), Money::fromInt(1));
        QCOMPARE(money(0, "QTDB"), Money::fromInt(1));
        QCOMPARE(money(0, "QTDC"), Money::fromInt(5));
        QCOMPARE(r.rows.value(1, "PERQTD").toDouble(), 16 * 100.0 / 23);
        QCOMPARE(r.rows.value(0, "PERQTD").toDouble(), 7 * 100.0 / 23);
        // X1 ordered from both companies, each with its own product: the first company's describes it
        QCOMPARE(r.rows.value(1, "DesPro").toString(), QString("TENIS ALFA"));
        QCOMPARE(r.rows.value(1, "NOMCLA").toString(), QString("TENIS"));
        QCOMPARE(r.statements, 5);
    }

    void productFilter_data()
    {
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("description");
        QTest::addColumn<double>("share");
        QTest::newRow("the second company's only") << "X1" << "TENIS ALFA" << 100.0;
        QTest::newRow("no pieces at all") << "X2" << "CHINELO" << 0.0;
    }
    // A product filter leaves at most one line; with no pieces anywhere its share is 0, not a
    // division by zero; a company filter takes the description of that company's product.
    void productFilter()
    {
        QFETCH(QString, product);
        QFETCH(QString, description);
        QFETCH(double, share);
        TestDb db;
        seed096(db);
        if (share == 0.0)
            db.exec(DbId::Main, QStringLiteral("update IMPPED set QTDTOTAL = 0"));
        ReportRequest q = periods();
        q.filters.insert(LookupFilterKinds::product().name, {0, product, description});
        ReportResult r = gatherSorted(db, abcCurve096(), q);
        QCOMPARE(int(r.rows.rows.size()), 1);
        QCOMPARE(r.rows.value(0, "PERQTD").toDouble(), share);
        QCOMPARE(r.rows.value(0, "DesPro").toString(), description);
        q.filters.insert(QStringLiteral("company"), {2, {}, QStringLiteral("BETA MODAS")});
        r = gatherSorted(db, abcCurve096(), q);
        if (product == "X1") {
            QCOMPARE(r.rows.value(0, "DesPro").toString(), QString("BLUSA BETA"));
            QCOMPARE(r.rows.value(0, "NOMCLA").toString(), QString("..."));
        }
    }

    void periodFields_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("entered");
        QTest::addColumn<bool>("byButton");
        const QDate today = QDate::currentDate();
        QTest::newRow("A start, F2 key") << 0 << "" << today.addMonths(-3) << false;
        QTest::newRow("A end, F2 button") << 1 << "" << today << true;
        QTest::newRow("B start, F2 button") << 2 << "" << today.addMonths(-2) << true;
        QTest::newRow("B end, no date typed") << 3 << "31/02/2025" << today << false;
        QTest::newRow("C start, F2 key") << 4 << "" << today.addMonths(-1) << false;
        QTest::newRow("C end, a date kept") << 5 << "05/03/2024" << QDate(2024, 3, 5) << true;
    }
    // Each of the six fields stays empty until entered, is filled as it is entered, opens its
    // calendar by F2 (key or button) where the window puts it and takes the date chosen; Esc
    // walks back to the field before, or closes the window from the first.
    void periodFields()
    {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QDate, entered);
        QFETCH(bool, byButton);
        TestDb db;
        MessageRecorder rec;
        TRepForDet096 w;
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(w.periodPairs().size(), 3);
        PeriodFields* pair = w.periodPairs().at(field / 2);
        QLineEdit* e = w.textField(abc::kDateFields.at(field));
        QCOMPARE(e, pair->field(1 + field % 2));
        QVERIFY(PeriodFields::isBlank(e->text()));
        if (!typed.isEmpty())
            e->setText(typed);
        e->setFocus();
        QCOMPARE(e->text(), CalendarDates::toField(entered));

        CalendarPopup* cal = pair->calendar();
        QVERIFY(cal);
        if (byButton)
            (field % 2 == 0 ? pair->startButton() : pair->endButton())->click();
        else
            QTest::keyClick(e, Qt::Key_F2);
        QVERIFY(cal->isVisible());
        QCOMPARE(cal->DatLabel->text(), e->text());
        // the end fields' calendar 200 pixels to their left, the last period's 50 higher, moved
        // back inside the window where it would pass its edge
        const QPoint at = e->mapTo(cal->parentWidget(), QPoint(0, 0));
        const QPoint asked(qMax(0, at.x() - (field % 2 ? 200 : 0)), qMax(0, at.y() - (field >= 4 ? 50 : 0)));
        const QRect room = FloatingPanel::visiblePart(cal->parentWidget());
        QVERIFY(room.contains(cal->geometry()));
        QCOMPARE(cal->pos(), QPoint(qMin(asked.x(), room.right() + 1 - cal->width()), qMin(asked.y(), room.bottom() + 1 - cal->height())));
        cal->Calendar1->setSelectedDate(QDate(2025, 7, 14));
        QTest::keyClick(cal->Calendar1->focusWidget() ? cal->Calendar1->focusWidget() : cal->Calendar1, Qt::Key_Return);
        QVERIFY(!cal->isVisible());
        QCOMPARE(e->text(), QString("14/07/2025"));
        QCOMPARE(w.request().text(abc::kDateFields.at(field)), QString("14/07/2025"));
        QCOMPARE(rec.texts(), QStringList());

        QTest::keyClick(e, Qt::Key_Escape);
        if (field == 0)
            QVERIFY(!w.isVisible());
        else
            QCOMPARE(QApplication::focusWidget(), w.textField(abc::kDateFields.at(field - 1)));
    }

    void productLookup_data()
    {
        QTest::addColumn<int>("company");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("description");
        QTest::newRow("every company's products") << 0 << "X2" << "CHINELO";
        // the look-up lists the chosen company's products only: its X1 is the blouse
        QTest::newRow("steered by the company") << 2 << "X1" << "BLUSA BETA";
    }
    // The product look-up, steered by the company filter, fills the code and the description, and
    // the run keeps to that product; a code typed is looked up when its field is left, one the
    // catalogue lacks leaves both empty, and entering the field empties them.
    void productLookup()
    {
        QFETCH(int, company);
        QFETCH(QString, code);
        QFETCH(QString, description);
        TestDb db;
        seed096(db);
        MessageRecorder rec;
        QVariant steered;
        windowRegistry().registerFactory(QStringLiteral("TRepForDet033"), [&steered, code] {
            auto* l = new TRepForDet033;
            QTimer::singleShot(0, l, [l, &steered, code] {
                steered = l->property("FilRepTra");
                QAbstractItemModel* m = l->DBGridPro->model();
                for (int row = 0; row < m->rowCount(); ++row)
                    for (int col = 0; col < m->columnCount(); ++col)
                        if (m->index(row, col).data().toString() == code)
                            l->DBGridPro->setCurrentIndex(m->index(row, 0));
                l->close(); // the row current when the look-up closes is the choice
            });
            return l;
        });
        TRepForDet096 w;
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const ReportRequest dates = periods();
        for (const QString& f : abc::kDateFields)
            w.textField(f)->setText(dates.text(f));
        if (company != 0)
            w.setFilter(QStringLiteral("company"), company, QStringLiteral("BETA MODAS"));
        auto* edit = w.findChild<QLineEdit*>(abc::kProduct);
        auto* shown = w.findChild<QLabel*>(QStringLiteral("LDesPro"));
        auto* f2 = w.findChild<QPushButton*>(QStringLiteral("SpeedButton1"));
        QVERIFY(edit && shown && f2 && f2->isEnabled());
        f2->click();
        windowRegistry().unregisterFactory(QStringLiteral("TRepForDet033"));
        QCOMPARE(steered.toInt(), company);
        QCOMPARE(edit->text(), code);
        QCOMPARE(shown->text(), description);
        report::PreparedReport pages;
        report::PreviewSink old = report::setPreviewSink([&pages](const report::PreparedReport& p) { pages = p; });
        w.Executa2Click();
        report::setPreviewSink(old);
        QCOMPARE(rec.texts(), QStringList());
        QVERIFY(w.lastResult().has_value());
        QCOMPARE(int(w.lastResult()->rows.rows.size()), 1);
        QCOMPARE(w.lastResult()->rows.value(0, "PRODUTO").toString(), code);
        QCOMPARE(w.lastResult()->rows.value(0, "PERQTD").toDouble(), 100.0);

        // typed: entering empties, leaving looks the code up
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* other = w.textField(abc::kDateFields.last());
        for (const auto& [typed, kept, label] : {std::tuple<QString, QString, QString>{"X2", "X2", "CHINELO"},
                                                 {"Z9", "", ""}, {"", "", ""}}) {
            edit->setFocus();
            QCOMPARE(edit->text(), QString());
            QCOMPARE(shown->text(), QString());
            QTest::keyClicks(edit, typed);
            other->setFocus();
            QCOMPARE(edit->text(), kept);
            QCOMPARE(shown->text(), label);
            QCOMPARE(w.request().filterText(LookupFilterKinds::product().name), kept);
        }
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), other);
        QCOMPARE(rec.texts(), QStringList());
    }

    // 468 and 15 587 pieces: X1's share is 2,91498 %, printed 2,91 (rounded once, not to 2,9150
    // first and then to 2,92), so the column reads 2,91 and 97,09 and adds to 100,00.
    void sharesRoundedOnce()
    {
        TestDb db;
        seed096(db);
        // X1 has 16 pieces and X2 7 over the three periods; a December order brings them to
        // 468 and 15 587
        db.exec(DbId::Main,
                QStringLiteral("insert into CAPPED (PEDIDO, CODIGOFORNECEDOR, CODIGOCLIENTE, CODIGOVENDEDOR, DATAPEDIDO, CANCELADO)"
                               " values (9005, 1, 10, 5, '2025-12-22', 0)"));
        for (const auto& [n, code, qtd] : {std::tuple{1, "X1", 452}, std::tuple{2, "X2", 15580}})
            db.exec(DbId::Main,
                    QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, QTDTOTAL,"
                                   " PRECOTOTAL) values (9005, 1, 0, :n, '.', :n, :n, :f, :q, 1)"),
                    {{":n", n}, {":f", QString::fromLatin1(code)}, {":q", qtd}});
        MessageRecorder rec;
        TRepForDet096 w;
        w.show();
        const ReportRequest dates = periods();
        for (const QString& f : abc::kDateFields)
            w.textField(f)->setText(dates.text(f));
        report::PreparedReport shown;
        report::PreviewSink old = report::setPreviewSink([&shown](const report::PreparedReport& p) { shown = p; });
        w.Executa2Click();
        report::setPreviewSink(old);
        QCOMPARE(rec.texts(), QStringList());
        const QStringList texts = reporttest::texts(shown, 0);
        QVERIFY2(texts.contains("2,91") && texts.contains("97,09"), qPrintable(texts.join(u'|')));
        QVERIFY(!texts.contains("2,92"));
    }

    // The window: a period field never entered runs nothing; then the report by share and the
    // workbook by code, its totals filled and a column per company but the first.
    void windowAndWorkbook()
    {
        TestDb db;
        seed096(db);
        MessageRecorder rec;
        TRepForDet096 w;
        w.show();
        const ReportRequest dates = periods();
        for (int i = 0; i < abc::kDateFields.size() - 1; ++i)
            w.textField(abc::kDateFields.at(i))->setText(dates.text(abc::kDateFields.at(i)));
        report::PreparedReport shown;
        report::PreviewSink old = report::setPreviewSink([&shown](const report::PreparedReport& p) { shown = p; });
        w.Executa2Click();
        QCOMPARE(rec.texts(), QStringList{"Data Inválida"});
        QVERIFY(!w.lastResult().has_value());
        w.textField(abc::kDateFields.last())->setText(QStringLiteral("31/12/2025"));
        w.Executa2Click();
        report::setPreviewSink(old);
        const QStringList texts = reporttest::texts(shown, 0);
        QVERIFY(texts.contains("CURVA ABC DO PRODUTO"));
        QVERIFY(texts.contains("01/10/2025 - 30/11/2025 ( A )"));
        QVERIFY(texts.contains("69,57")); // X1's share, rounded for print
        QVERIFY(texts.indexOf("X2") < texts.indexOf("X1"));

        ReportResult r = *w.lastResult();
        const ReportRequest q = w.request();
        sheet::XlsxWriter book;
        fillSheet(sheetOf(abcCurve096(), q, r), r.rows, book);
        const QString xlsx = db.root() + QStringLiteral("/abc.xlsx");
        book.save(xlsx);
        const QString read = QStringLiteral(
            "import openpyxl,sys\n"
            "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
            "print(ws.cell(1,1).value); print(ws.cell(4,1).value)\n"
            "print('|'.join(str(ws.cell(6,c).value) for c in range(1,12)))\n"
            "print(ws.cell(8,1).value, '%g' % ws.cell(8,3).value, isinstance(ws.cell(8,4).value,(int,float)))\n"
            "print('%g' % ws.cell(8,6).value, '%g' % ws.cell(8,7).value, '%.2f' % ws.cell(8,8).value, ws.cell(8,9).value)\n"
            "print(ws.cell(9,1).value, ws.cell(8,10).value)\n");
        KQ_RUN_TOOL(py, "/usr/bin/python3", QStringLiteral("-c"), read, xlsx);
        const QStringList lines = QString::fromUtf8(py.out).trimmed().split(u'\n');
        QCOMPARE(lines.value(0), QString("CURVA ABC - AUXILIAR DE COMPRA"));
        QCOMPARE(lines.value(1), QString("01/12/2025 - 31/12/2025 ( C )"));
        QCOMPARE(lines.value(2), QString("PRODUTO|DESC.PRO|QTD A|QTD B|QTD C|Val.Tot|Qtd.Tot|Perc.|CLASSE|"
                                         "BETA MODAS /  ==> ANA 1111 9999/RUI 2222 8888|GAMA TEXTIL"));
        QCOMPARE(lines.value(3), QString("X1 10 True"));
        QCOMPARE(lines.value(4), QString("160 16 69.57 TENIS"));
        QCOMPARE(lines.value(5), QString("X2 None"));
    }
};

KQ_REGISTER_TEST(TestAbcCurve, "test_abc_curve");
#include "test_abc_curve.moc"

// The items page's panels of every kind of document, used as a person uses them on the smallest
// office screen: "DO EXCEL", "MAIS VENDIDOS" and "LANÇAMENTOS" each open whole (every field and
// button inside the panel and in view), a workbook is imported through the workbook panel's own
// buttons and a best seller through the ranking's, every press a press, the event loop and a
// release.
#include "app/register_all.h"
#include "orders/windows/order_entry_037.h"
#include "orders/windows/order_items_excel_panel.h"
#include "orders/windows/order_items_lists.h"
#include "quotes/tests/quote_window_fixture.h"
#include "testsupport/test_main.h"
#include "testsupport/test_paths.h"
#include "testsupport/user_input.h"
#include "ui/floating_panel.h"
#include "ui/message_recorder.h"
#include "ui/window_fit.h"
#include "ui/window_registry.h"

#include <QScreen>
#include <QtTest>

namespace itempagepanels {
void pressOn(QWidget* w, QPoint at = {})
{
    kqtest::pressAndRelease(w, at.isNull() ? w->rect().center() : at);
    ui::settle();
}

// A cell of a view typed into: clicked, the text typed (the first key opens the editor), Enter.
void typeIntoCell(QTableView* v, int row, int column, const QString& text)
{
    const QModelIndex i = v->model()->index(row, column);
    v->scrollTo(i);
    pressOn(v->viewport(), v->visualRect(i).center());
    ui::type(text);
    ui::press(Qt::Key_Return);
}

// Every visible control of an open panel inside the panel's part that can be seen, and the
// window fitting the screen with the panel open.
QStringList wholeProblems(QWidget* window, QWidget* panel)
{
    QStringList out;
    if (!panel || !panel->isVisible())
        return {QStringLiteral("painel fechado")};
    const QRect seen = FloatingPanel::visiblePart(panel);
    if (panel->width() < panel->minimumSizeHint().width() || panel->height() < panel->minimumSizeHint().height())
        out << QStringLiteral("%1: %2x%3, menor que o conteúdo %4x%5")
                   .arg(panel->objectName())
                   .arg(panel->width())
                   .arg(panel->height())
                   .arg(panel->minimumSizeHint().width())
                   .arg(panel->minimumSizeHint().height());
    for (QWidget* c : panel->findChildren<QWidget*>()) {
        if (!c->isVisible() || !c->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty())
            continue;
        bool inList = false; // a list's own parts scroll inside it
        for (QWidget* a = c->parentWidget(); a && a != panel; a = a->parentWidget())
            inList = inList || qobject_cast<QAbstractScrollArea*>(a);
        const QRect r(c->mapTo(panel, QPoint(0, 0)), c->size());
        if (!inList && !seen.contains(r))
            out << QStringLiteral("%1: %2 %3 fora da parte visível").arg(panel->objectName(), QString::fromLatin1(c->metaObject()->className()), c->objectName());
    }
    out << WindowFit::problems(window, QGuiApplication::primaryScreen()->availableGeometry(),
                               {QStringLiteral("SpeedButtonCancela"), QStringLiteral("SpeedButton39"), QStringLiteral("SpeedButton44")});
    return out;
}

// An earlier document of REF1 for customer 5 at company 1 a month ago: the best seller.
void seedEarlierPurchase(TestDb& db, const SalesDocumentKind& kind)
{
    for (const SalesDocumentKind* k : {&SalesDocumentKind::order(), &kind}) {
        db.exec(k->headerDatabase,
                QStringLiteral("insert into %1 (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, DATAPEDIDO) values (900, 5, 1, :D)")
                    .arg(k->headerTable),
                {{QStringLiteral(":D"), QDate::currentDate().addDays(-30)}});
        db.exec(k->headerDatabase,
                QStringLiteral("insert into %1 (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, ITEM, SEQ, PRODUTO, QTDTOTAL, "
                               "PRECOUNITARIO, VALORDIGITADO) values (900, 1, 1, 1, '.', 1, 1, 'REF1', 7, 100, 100)")
                    .arg(k->itemTable));
        if (k->headerTable == kind.headerTable)
            break;
    }
}

// A document of the kind started for customer 5 and its items page shown, as the quick header
// leaves it.
struct OpenDocument {
    TestDb db;
    TDMTab* const was = DMTab;
    MessageRecorder rec;
    QPointer<QWidget> win;
    TRepForDet037* w = nullptr;
    OrderItemsPage* page = nullptr;

    explicit OpenDocument(const QString& name)
    {
        DMTab = &db.dm();
        quotewindow::seed(db);
        session() = Session{};
        win = windowRegistry().showModeless(name, [](QWidget* x) {
            dynamic_cast<DocumentEntryWindow*>(x)->setHandOver({0, 0, 5, QStringLiteral("Documento: LOJA A")});
        });
        w = qobject_cast<TRepForDet037*>(win.data());
        if (!w)
            return;
        seedEarlierPurchase(db, w->kind());
        w->activateWindow();
        QTest::qWaitForWindowActive(w);
        w->NewOrder();
        w->PedidoExit();
        w->GraCapItemClick();
        ui::settle();
        page = part<OrderItemsPage>(*w);
    }
    ~OpenDocument()
    {
        if (win) {
            w->state.SitPed = 0; // nothing asks to keep the document
            delete win.data();
        }
        DMTab = was;
    }
    template <class T>
    T* panel(const char* name) const
    {
        return page->pageWidget()->findChild<T*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    }
    int lines(const QString& code)
    {
        const SalesDocumentKind& k = w->kind();
        return db.scalar(k.headerDatabase, QStringLiteral("select count(*) from %1 where PRODUTO = :C and PEDIDO <> 900").arg(k.itemTable),
                         {{QStringLiteral(":C"), code}})
            .toInt();
    }
};

const char* const kKinds[] = {"TRepForDet037", "TRepForDet004", "TRepForDet067", "TRepForDet085"};
} // namespace itempagepanels
using namespace itempagepanels;

class TestItemPagePanels : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (qgetenv("KQ_TEST_SCREEN").isEmpty())
            QSKIP("run through ctest, which sets KQ_TEST_SCREEN (the screen size under test)");
        registerAllWindows();
    }

    void panelsOpenWhole_data();
    void panelsOpenWhole();
    void workbookImportedThroughItsButtons_data();
    void workbookImportedThroughItsButtons();
    void bestSellerImportedThroughItsButtons_data();
    void bestSellerImportedThroughItsButtons();
};

void TestItemPagePanels::panelsOpenWhole_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("panel");
    for (const char* k : kKinds)
        for (const auto& [button, panel] : {std::pair{"SpeedButton43", "TelaExcel"}, std::pair{"SpeedButton69", "TelRan"},
                                            std::pair{"SpeedButton88", "TelLan"}})
            QTest::addRow("%s %s", k, panel) << QString::fromLatin1(k) << QString::fromLatin1(button) << QString::fromLatin1(panel);
}

void TestItemPagePanels::panelsOpenWhole()
{
    QFETCH(QString, window);
    QFETCH(QString, button);
    QFETCH(QString, panel);
    OpenDocument d(window);
    QVERIFY2(d.page, qPrintable(window));
    QPushButton* b = ui::button(*d.page, button.toLatin1().constData());
    QVERIFY2(b->isVisible() && b->isEnabled(), qPrintable(button));
    pressOn(b);
    QFrame* shown = d.panel<QFrame>(panel.toLatin1().constData());
    QVERIFY2(shown && shown->isVisible(), qPrintable(d.rec.texts().join(u'|')));
    const QStringList problems = wholeProblems(d.w, shown);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

void TestItemPagePanels::workbookImportedThroughItsButtons_data()
{
    QTest::addColumn<QString>("window");
    for (const char* k : kKinds)
        QTest::newRow(k) << QString::fromLatin1(k);
}

// The workbook's code in column 1 and quantity in column 2 from line 2: REF1 and REF2 (products
// of the company) stored, the rest refused.
void TestItemPagePanels::workbookImportedThroughItsButtons()
{
    QFETCH(QString, window);
    OpenDocument d(window);
    QVERIFY2(d.page, qPrintable(window));
    pressOn(ui::button(*d.page, "SpeedButton43"));
    auto* excel = d.panel<ExcelImportPanel>("TelaExcel");
    QVERIFY(excel && excel->isVisible());
    excel->chooseFile = [](QWidget*) { return kqtest::sourcePath(QStringLiteral("orders/tests/fixtures/excel_items/items.xlsx")); };
    typeIntoCell(excel->DBGrid3, 0, 1, QStringLiteral("1"));
    typeIntoCell(excel->DBGrid3, 1, 1, QStringLiteral("2"));
    QCOMPARE(excel->DBGrid3->model()->index(1, 1).data().toString(), QStringLiteral("2"));
    pressOn(excel->Inicio);
    ui::type(QStringLiteral("2"));

    pressOn(excel->MostraPlanilhaButton);
    QStringList problems = wholeProblems(d.w, excel->MostraPlanilha);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    QCOMPARE(excel->StringGrid1->model()->rowCount(), 7);
    pressOn(excel->Fecha);
    QVERIFY(!excel->MostraPlanilha->isVisible());

    problems = wholeProblems(d.w, excel);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    pressOn(excel->Processa);
    QVERIFY2(!excel->isVisible(), qPrintable(d.rec.texts().join(u'|')));
    QCOMPARE(d.lines(QStringLiteral("REF1")), 1);
    QCOMPARE(d.lines(QStringLiteral("REF2")), 1);
    QCOMPARE(d.lines(QStringLiteral("NOPE")), 0);
}

void TestItemPagePanels::bestSellerImportedThroughItsButtons_data()
{
    QTest::addColumn<QString>("window");
    for (const char* k : kKinds)
        QTest::newRow(k) << QString::fromLatin1(k);
}

// REF1, bought a month ago, listed; 3 typed into its QtdImp and "IMPORTAR PARA O PEDIDO"
// pressed: REF1, a product entered by sizes, comes to the page for its sizes, the strip of what
// is left to import beside it.
void TestItemPagePanels::bestSellerImportedThroughItsButtons()
{
    QFETCH(QString, window);
    OpenDocument d(window);
    QVERIFY2(d.page, qPrintable(window));
    pressOn(ui::button(*d.page, "SpeedButton69"));
    auto* ranking = d.panel<QuickListPanel>("TelRan");
    QVERIFY(ranking && ranking->isVisible());
    QTableWidget* g = ranking->grid;
    int row = -1;
    for (int r = 0; r < g->rowCount(); ++r)
        if (g->item(r, 0)->text() == QLatin1String("REF1"))
            row = r;
    QVERIFY2(row >= 0, qPrintable(d.rec.texts().join(u'|')));
    typeIntoCell(g, row, 2, QStringLiteral("3"));
    QCOMPARE(g->item(row, 2)->text(), QStringLiteral("3"));
    pressOn(ranking->Importa);
    QVERIFY(!ranking->isVisible());
    QCOMPARE(ui::edit(*d.page, "COD_DA_FABRICA")->text(), QStringLiteral("REF1"));
    const QStringList problems = wholeProblems(d.w, d.panel<QFrame>("TelaLanTam"));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n') + u'\n' + d.rec.texts().join(u'|')));
}

KQ_REGISTER_TEST(TestItemPagePanels, "test_item_page_panels");
#include "test_item_page_panels.moc"

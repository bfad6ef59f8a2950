// The look-ups of the four kinds of document (order, quote, warranty claim, bonus order) where
// they behave alike: the period fields' keys and calendar, the grid's swipes as each kind's
// list states them, and "Ver" on a document deleted since the list was read.
#include "bonus/bonus.h"
#include "bonus/bonus_lookup_087.h"
#include "data/session.h"
#include "orders/lookups/lookups.h"
#include "orders/orders.h"
#include "orders/tests/listed_lookup_watch.h"
#include "orders/windows/order_entry_037.h"
#include "quotes/quotes.h"
#include "warranty/warranty.h"
#include "orders/lookups/order_list_mail_batch.h"
#include "orders/lookups/order_lookup_003.h"
#include "orders/tests/fake_document_outputs.h"
#include "quotes/quote_lookup_006.h"
#include "testsupport/seed.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "testsupport/window_controls.h"
#include "ui/calendar_popup.h"
#include "ui/grid_gesture.h"
#include "ui/mail_handoff.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"
#include "data/shared_query.h"
#include "data/dm_tab.h"
#include "warranty/warranty_lookup_069.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace documentlookups {

const QStringList kLookupKinds{QStringLiteral("order"), QStringLiteral("quote"), QStringLiteral("warranty"), QStringLiteral("bonus")};

std::unique_ptr<OrderListWindow> lookupOf(const QString& kind)
{
    if (kind == QLatin1String("order"))
        return std::make_unique<TRepForDet003>();
    if (kind == QLatin1String("quote"))
        return std::make_unique<TRepForDet006>();
    if (kind == QLatin1String("warranty"))
        return std::make_unique<TRepForDet069>();
    return std::make_unique<TRepForDet087>();
}

const SalesDocumentKind& documentsOf(const QString& kind)
{
    const OrderListDescriptor& d = kind == QLatin1String("order")   ? OrderListDescriptor::lookup003()
                                   : kind == QLatin1String("quote") ? OrderListDescriptor::quotes006()
                                   : kind == QLatin1String("warranty") ? OrderListDescriptor::warranties069()
                                                                       : OrderListDescriptor::bonuses087();
    return d.documentKind();
}

// Customer 1 and company 7 (its layout 4), and documents of `kind` (number, days before today)
// of theirs in the kind's own header table.
void seedDocuments(TestDb& db, const SalesDocumentKind& kind, const QList<QPair<int, int>>& documents)
{
    kqtest::seed::customer(db, 1, QStringLiteral("ANA"));
    kqtest::seed::company(db, 7, QStringLiteral("FABRICA"), {{QStringLiteral("TIPORELATORIO"), 4}});
    for (const auto& [number, daysAgo] : documents)
        kqtest::seed::row(db, kind.headerDatabase, kind.headerTable,
                          {{QStringLiteral("PEDIDO"), number}, {QStringLiteral("CODIGOCLIENTE"), 1}, {QStringLiteral("CODIGOFORNECEDOR"), 7},
                           {QStringLiteral("DATAPEDIDO"), QDate::currentDate().addDays(-daysAgo)}, {QStringLiteral("CANCELADO"), 0},
                           {QStringLiteral("BORDERO"), 0}});
}

// The look-up of `kind` as a menu shows it, over a database holding `documents` of the kind
// (number, days before today), with `outputs` to print with (none: null).
struct LookupOnScreen {
    explicit LookupOnScreen(const QString& kind, const QList<QPair<int, int>>& documents = {}, DocumentOutputs* outputs = nullptr)
        : LookupOnScreen(kind, outputs, [&](TestDb& seeded) {
              if (!documents.isEmpty())
                  seedDocuments(seeded, documentsOf(kind), documents);
          })
    {
    }
    // Over what `seedWith` writes before the look-up first reads.
    LookupOnScreen(const QString& kind, DocumentOutputs* outputs, const std::function<void(TestDb&)>& seedWith)
    {
        seedWith(db);
        w = lookupOf(kind);
        w->setAttribute(Qt::WA_DeleteOnClose, false); // owned here
        if (outputs)
            w->setOutputs(outputs);
        w->show();
        active = QTest::qWaitForWindowActive(w.get());
    }
    TestDb db;
    MessageRecorder rec;
    std::unique_ptr<OrderListWindow> w;
    bool active = false;
};

int listedRowOf(const OrderListWindow& w, int number)
{
    const QList<ListedOrder> shown = w.shown();
    for (int i = 0; i < shown.size(); ++i)
        if (shown.at(i).pedido == number)
            return i;
    return -1;
}

QLineEdit* periodField(const QWidget& w, const char* name) { return kqtest::control<QLineEdit>(w, QLatin1String(name)); }

// Customers 1 ANA and 2 BIA, each with an address; companies 7 FABRICA (layout 4) and 8 OUTRA
// (layout 12), each with an address; the agency AGENCIA SUL; documents of `kind` 40 ANA/7 two
// days ago, 41 BIA/7 yesterday and 44 BIA/8 today.
void seedMailing(TestDb& db, const SalesDocumentKind& kind)
{
    kqtest::seed::customer(db, 1, QStringLiteral("ANA"), {{QStringLiteral("EMAIL"), QStringLiteral("ana@cli.com")}});
    kqtest::seed::customer(db, 2, QStringLiteral("BIA"), {{QStringLiteral("EMAIL"), QStringLiteral("bia@cli.com")}});
    kqtest::seed::company(db, 7, QStringLiteral("FABRICA"),
                          {{QStringLiteral("TIPORELATORIO"), 4}, {QStringLiteral("EMAIL"), QStringLiteral("pedidos@fabrica.com")}});
    kqtest::seed::company(db, 8, QStringLiteral("OUTRA"),
                          {{QStringLiteral("TIPORELATORIO"), 12}, {QStringLiteral("EMAIL"), QStringLiteral("bonus@outra.com")}});
    db.exec(DbId::Trans, QStringLiteral("insert into USUARIO (CODIGO, NOME) values (1, 'AGENCIA SUL')"));
    struct D { int number, customer, company, daysAgo; };
    for (const D& d : QList<D>{{44, 2, 8, 0}, {40, 1, 7, 2}, {41, 2, 7, 1}})
        kqtest::seed::row(db, kind.headerDatabase, kind.headerTable,
                          {{QStringLiteral("PEDIDO"), d.number}, {QStringLiteral("CODIGOCLIENTE"), d.customer},
                           {QStringLiteral("CODIGOFORNECEDOR"), d.company},
                           {QStringLiteral("DATAPEDIDO"), QDate::currentDate().addDays(-d.daysAgo)},
                           {QStringLiteral("CANCELADO"), 0}, {QStringLiteral("BORDERO"), 0}});
}

// Where each look-up hands its mail draft: to the e-mail window unless a test takes it.
void takeMail(OrderListWindow& w, const std::function<bool(const MailDraft&)>& open)
{
    if (auto* o = qobject_cast<TRepForDet003*>(&w))
        o->openMail = open;
    else if (auto* q = qobject_cast<TRepForDet006*>(&w))
        q->openMail = open;
    else if (auto* g = qobject_cast<TRepForDet069*>(&w))
        g->openMail = open;
    else if (auto* b = qobject_cast<TRepForDet087*>(&w))
        b->openMail = open;
}

void press(QWidget* button)
{
    QTest::mousePress(button, Qt::LeftButton);
    QTest::qWait(0);
    QTest::mouseRelease(button, Qt::LeftButton);
}

// The windows of `kind` (its entry window and its look-up) in the registry while a test runs.
struct KindWindows {
    explicit KindWindows(const QString& kind) : kind_(kind)
    {
        WindowRegistry& reg = windowRegistry();
        if (kind == u"order") {
            registerOrderWindows(reg);
            registerOrderLookupWindows(reg);
        } else if (kind == u"quote") {
            registerQuoteWindows(reg);
        } else if (kind == u"warranty") {
            registerWarrantyWindows(reg);
        } else {
            registerBonusWindows(reg);
        }
    }
    ~KindWindows()
    {
        for (const QString& name : {entryName(), lookupName()})
            windowRegistry().unregisterFactory(name);
    }
    QString entryName() const
    {
        return kind_ == u"order" ? QStringLiteral("TRepForDet037") : kind_ == u"quote" ? QStringLiteral("TRepForDet004")
             : kind_ == u"warranty" ? QStringLiteral("TRepForDet067") : QStringLiteral("TRepForDet085");
    }
    QString lookupName() const { return lookupOf(kind_)->descriptor().window; }

private:
    QString kind_;
};

int handedToTheMainWindow(const QString& kind)
{
    const Session& s = session();
    return kind == u"order" ? s.PedTra : kind == u"quote" ? s.OrcTra : kind == u"warranty" ? s.GarTra : s.BonTra;
}

// The kind's look-up reached inside its modal loop once its first search is done.
// On screen and modal (`seen`), `check` runs with it; closed afterwards.
template <class Lookup>
std::shared_ptr<void> watchAs(const QString& name, bool& seen, const std::function<void(QPointer<OrderListWindow>)>& check)
{
    return std::make_shared<kqtest::ListedLookupWatch<Lookup>>(
        name, kqtest::checkedThenClosed<Lookup>(seen, [check](QPointer<Lookup> w) { check(w.data()); }));
}

std::shared_ptr<void> watchLookup(const QString& kind, const QString& name, bool& seen,
                                  const std::function<void(QPointer<OrderListWindow>)>& check)
{
    if (kind == u"order")
        return watchAs<TRepForDet003>(name, seen, check);
    if (kind == u"quote")
        return watchAs<TRepForDet006>(name, seen, check);
    if (kind == u"warranty")
        return watchAs<TRepForDet069>(name, seen, check);
    return watchAs<TRepForDet087>(name, seen, check);
}

} // namespace documentlookups

using namespace documentlookups;

class TestDocumentLookups : public QObject {
    Q_OBJECT
private slots:
    void init() { session() = Session{}; }

    void opensOnItsPeriod_data();
    void opensOnItsPeriod();
    void periodKeys_data();
    void periodKeys();
    void calendarSteps_data();
    void calendarSteps();
    void swipes_data();
    void swipes();
    void viewOfAGoneDocument_data();
    void viewOfAGoneDocument();
    void viewOnTheCompanysLayout_data();
    void viewOnTheCompanysLayout();
    void viewOnAnEmptyList_data();
    void viewOnAnEmptyList();
    void capaHandsTheDocumentOver_data();
    void capaHandsTheDocumentOver();
    void mailsTheMarked_data();
    void mailsTheMarked();
    void pickedIntoTheEntryWindow_data();
    void pickedIntoTheEntryWindow();
};

// Each look-up opens on its kind's period ending today, its first day in and the day before it
// out, listed in the kind's order, on the last row.
void TestDocumentLookups::opensOnItsPeriod_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("days");
    QTest::addColumn<QList<int>>("listed");
    // documents 50 on the period's first day, 30 yesterday, 15 today
    const QList<int> byDate{50, 30, 15}, byNumber{15, 30, 50};
    QTest::newRow("order") << "order" << 30 << byDate;
    QTest::newRow("quote") << "quote" << 30 << byNumber;
    QTest::newRow("warranty") << "warranty" << 20 << byNumber;
    QTest::newRow("bonus") << "bonus" << 20 << byNumber;
}

void TestDocumentLookups::opensOnItsPeriod()
{
    QFETCH(QString, kind);
    QFETCH(int, days);
    QFETCH(QList<int>, listed);
    LookupOnScreen on(kind, {{15, 0}, {30, 1}, {50, days}, {20, days + 1}});
    QVERIFY(on.active);
    const std::unique_ptr<OrderListWindow>& w = on.w;
    MessageRecorder& rec = on.rec;
    const QDate today = QDate::currentDate();
    QCOMPARE(periodField(*w, "DatPedIni")->text(), CalendarDates::toField(today.addDays(-days)));
    QCOMPARE(periodField(*w, "DatPedFin")->text(), CalendarDates::toField(today));
    QList<int> shown;
    for (const ListedOrder& r : w->shown())
        shown << r.pedido;
    QCOMPARE(shown, listed);
    QVERIFY(w->current());
    QCOMPARE(w->current()->pedido, listed.last());
    QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|')));
}

// Esc in the end date steps back to the start date; Esc in the start date closes the look-up.
void TestDocumentLookups::periodKeys_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("target"); // empty: the look-up closes
    for (const QString& k : kLookupKinds) {
        QTest::addRow("%s, Esc in the end date", qPrintable(k)) << k << "DatPedFin" << "DatPedIni";
        QTest::addRow("%s, Esc in the start date", qPrintable(k)) << k << "DatPedIni" << "";
    }
}

void TestDocumentLookups::periodKeys()
{
    QFETCH(QString, kind);
    QFETCH(QString, field);
    QFETCH(QString, target);
    LookupOnScreen on(kind);
    QVERIFY(on.active);
    const std::unique_ptr<OrderListWindow>& w = on.w;
    MessageRecorder& rec = on.rec;
    QLineEdit* from = kqtest::control<QLineEdit>(*w, field);
    from->setFocus();
    QCoreApplication::processEvents();
    rec.clear();
    QTest::keyClick(from, Qt::Key_Escape);
    if (target.isEmpty()) {
        QVERIFY(!w->isVisible());
        return;
    }
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), target);
    QVERIFY(rec.texts().isEmpty());
    QVERIFY(w->isVisible());
}

// F2 in the start date opens the calendar; "+ Meses" and "- MES" step from the date typed.
void TestDocumentLookups::calendarSteps_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QDate>("shown");
    for (const QString& k : kLookupKinds) {
        QTest::addRow("%s, + Meses on 31/03", qPrintable(k)) << k << "31/03/2024" << "+" << QDate(2024, 4, 30);
        QTest::addRow("%s, + Meses on 31/03/2026", qPrintable(k)) << k << "31/03/2026" << "+" << QDate(2026, 4, 30);
        QTest::addRow("%s, - MES on 01/01", qPrintable(k)) << k << "01/01/2024" << "-" << QDate(2023, 12, 1);
        QTest::addRow("%s, + Meses in December", qPrintable(k)) << k << "15/12/2024" << "+" << QDate(2025, 1, 15);
    }
}

void TestDocumentLookups::calendarSteps()
{
    QFETCH(QString, kind);
    QFETCH(QString, start);
    QFETCH(QString, button);
    QFETCH(QDate, shown);
    LookupOnScreen on(kind);
    QVERIFY(on.active);
    const std::unique_ptr<OrderListWindow>& w = on.w;
    CalendarPopup* cal = w->findChild<CalendarPopup*>();
    QVERIFY(cal);
    QLineEdit* field = periodField(*w, "DatPedIni");
    field->setText(start);
    field->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClick(field, Qt::Key_F2);
    QVERIFY(cal->isVisible());
    press(button == u"+" ? cal->F2 : cal->F3);
    QCOMPARE(cal->Calendar1->selectedDate(), shown);
}

// A swipe moves the rows the kind's list states, without a pause between the steps (a stop
// asked meanwhile comes too late), and stops at either end; a list stating none answers none.
void TestDocumentLookups::swipes_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("steps"); // the steps the swipe takes; 0: no swipe
    QTest::newRow("quote, up: 12 forward") << "quote" << "sgiUp" << 0 << 12 << 12;
    QTest::newRow("quote, down: 23 back") << "quote" << "sgiDown" << 30 << 7 << 23;
    QTest::newRow("quote, down stops at the first row") << "quote" << "sgiDown" << 10 << 0 << 23;
    QTest::newRow("quote, up stops at the last row") << "quote" << "sgiUp" << 35 << 39 << 12;
    QTest::newRow("bonus, up: 16 forward") << "bonus" << "sgiUp" << 0 << 16 << 16;
    QTest::newRow("bonus, down: 21 back") << "bonus" << "sgiDown" << 30 << 9 << 21;
    QTest::newRow("bonus, down stops at the first row") << "bonus" << "sgiDown" << 10 << 0 << 21;
    QTest::newRow("bonus, up stops at the last row") << "bonus" << "sgiUp" << 30 << 39 << 16;
    QTest::newRow("order, none") << "order" << "sgiUp" << 5 << 5 << 0;
    QTest::newRow("warranty, none") << "warranty" << "sgiUp" << 5 << 5 << 0;
}

void TestDocumentLookups::swipes()
{
    QFETCH(QString, kind);
    QFETCH(QString, gesture);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, steps);
    TestDb db;
    const std::unique_ptr<OrderListWindow> w = lookupOf(kind);
    QList<ListedOrder> rows;
    for (int i = 1; i <= 40; ++i) {
        ListedOrder r;
        r.pedido = i;
        r.codigoCliente = 1;
        r.codigoRep = 7;
        r.cliente = QStringLiteral("ANA");
        rows << r;
    }
    w->showRows(rows);
    QTableView* grid = kqtest::orderListGrid(*w);
    grid->setCurrentIndex(w->list()->index(from, 3));
    // the swipe as the grid receives it
    QCOMPARE(swipeGrid(grid, gesture), steps > 0);
    QCOMPARE(grid->currentIndex().row(), to);
    if (steps == 0) {
        QVERIFY(!w->descriptor().swipes);
        return;
    }
    // the same steps, run to the end with no events between them
    grid->setCurrentIndex(w->list()->index(from, 3));
    const OrderListDescriptor::SwipeRows s = *w->descriptor().swipes;
    QTimer::singleShot(0, w.get(), [&w] { w->FimLerDbGrid = true; });
    QCOMPARE(ScrollGridByGesture(grid, gesture, w->FimLerDbGrid, {}, SwipeCounts{s.up, s.down, s.pauses}), steps);
    QCOMPARE(grid->currentIndex().row(), to);
    QCOMPARE(grid->currentIndex().column(), 3);
    QVERIFY(!w->FimLerDbGrid);
    QCoreApplication::processEvents();
    QVERIFY(w->FimLerDbGrid);
}

// "Ver" on a document deleted since the list was read names it by its kind, pressed as a
// person presses it.
void TestDocumentLookups::viewOfAGoneDocument_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("gone");
    QTest::addColumn<QString>("said");
    QTest::newRow("order") << "order" << 41 << "PEDIDO 41 NÃO ENCONTRADO";
    QTest::newRow("quote") << "quote" << 41 << "ORÇAMENTO 41 NÃO ENCONTRADO";
    QTest::newRow("warranty") << "warranty" << 9 << "GARANTIA 9 NÃO ENCONTRADA";
    QTest::newRow("bonus") << "bonus" << 41 << "BONIFICAÇÃO 41 NÃO ENCONTRADA";
}

void TestDocumentLookups::viewOfAGoneDocument()
{
    QFETCH(QString, kind);
    QFETCH(int, gone);
    QFETCH(QString, said);
    const SalesDocumentKind& k = documentsOf(kind);
    FakeDocumentOutputs out;
    QList<int> printed;
    out.onPrint = [&](int, const OutputRequest& r) {
        printed << r.number;
        return OutputOutcome{true, {}, {}};
    };
    LookupOnScreen on(kind, {{40, 0}, {gone, 1}}, &out);
    QVERIFY(on.active);
    const std::unique_ptr<OrderListWindow>& w = on.w;
    MessageRecorder& rec = on.rec;
    const int row = listedRowOf(*w, gone);
    QVERIFY2(row >= 0, qPrintable(rec.texts().join(u'|')));
    kqtest::orderListGrid(*w)->setCurrentIndex(w->list()->index(row, 0));
    on.db.exec(k.headerDatabase, QStringLiteral("delete from %1 where PEDIDO = :N").arg(k.headerTable), {{QStringLiteral(":N"), gone}});
    rec.clear();
    QPushButton* view = kqtest::orderListViewButton(*w);
    QVERIFY(view->isEnabled());
    QTest::mousePress(view, Qt::LeftButton);
    QTest::qWait(50);
    QTest::mouseRelease(view, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList{said});
    QVERIFY(printed.isEmpty());
}

// "Ver" and Enter in the grid preview the current document on its company's layout.
void TestDocumentLookups::viewOnTheCompanysLayout_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("enter"); // Enter in the grid, not the button
    for (const QString& k : kLookupKinds) {
        QTest::addRow("%s, Ver", qPrintable(k)) << k << false;
        QTest::addRow("%s, Enter in the grid", qPrintable(k)) << k << true;
    }
}

void TestDocumentLookups::viewOnTheCompanysLayout()
{
    QFETCH(QString, kind);
    QFETCH(bool, enter);
    FakeDocumentOutputs out;
    QList<int> modes;
    QList<OutputRequest> printed;
    out.onPrint = [&](int mode, const OutputRequest& r) {
        modes << mode;
        printed << r;
        return OutputOutcome{true, {}, {}};
    };
    LookupOnScreen on(kind, {{40, 0}, {41, 1}}, &out);
    QVERIFY(on.active);
    const std::unique_ptr<OrderListWindow>& w = on.w;
    MessageRecorder& rec = on.rec;
    QTableView* grid = kqtest::orderListGrid(*w);
    QPushButton* view = kqtest::orderListViewButton(*w);
    QVERIFY(view->isEnabled());
    grid->setCurrentIndex(w->list()->index(listedRowOf(*w, 41), 0));
    rec.clear();
    if (enter) {
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Return);
    } else {
        QTest::mousePress(view, Qt::LeftButton);
        QTest::qWait(50);
        QTest::mouseRelease(view, Qt::LeftButton);
    }
    QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|')));
    QCOMPARE(modes, QList<int>{0});
    QCOMPARE(printed.at(0).number, 41);
    QCOMPARE(printed.at(0).company, 7);
    QCOMPARE(printed.at(0).layout, 4);
}

// The twins' "Ver" on an empty list says that nothing is chosen and prints nothing.
void TestDocumentLookups::viewOnAnEmptyList_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("said");
    QTest::newRow("quote") << "quote" << TRepForDet006::notSelectedMessage();
    QTest::newRow("warranty") << "warranty" << TRepForDet069::notSelectedMessage();
    QTest::newRow("bonus") << "bonus" << TRepForDet087::notSelectedMessage();
}

void TestDocumentLookups::viewOnAnEmptyList()
{
    QFETCH(QString, kind);
    QFETCH(QString, said);
    FakeDocumentOutputs out;
    int prints = 0;
    out.onPrint = [&](int, const OutputRequest&) {
        ++prints;
        return OutputOutcome{true, {}, {}};
    };
    LookupOnScreen on(kind, {}, &out);
    QVERIFY(on.active);
    const std::unique_ptr<OrderListWindow>& w = on.w;
    MessageRecorder& rec = on.rec;
    QCOMPARE(w->list()->shownCount(), 0);
    rec.clear();
    w->VerPedClick();
    QCOMPARE(rec.texts(), QStringList{said});
    QCOMPARE(prints, 0);
    QVERIFY(w->isVisible());
}

// The twins' "Capa" pressed in the look-up the menu opened: the current row's document is
// handed to the main window with its customer current, and the look-up closes; on an empty
// list it says that nothing is chosen, hands nothing and stays, the focus in the grid.
void TestDocumentLookups::capaHandsTheDocumentOver_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<QString>("said"); // empty: nothing said
    QTest::newRow("quote") << "quote" << false << "";
    QTest::newRow("warranty") << "warranty" << false << "";
    QTest::newRow("bonus") << "bonus" << false << "";
    QTest::newRow("quote, empty list") << "quote" << true << TRepForDet006::notSelectedMessage();
    QTest::newRow("warranty, empty list") << "warranty" << true << TRepForDet069::notSelectedMessage();
    QTest::newRow("bonus, empty list") << "bonus" << true << TRepForDet087::notSelectedMessage();
}

void TestDocumentLookups::capaHandsTheDocumentOver()
{
    QFETCH(QString, kind);
    QFETCH(bool, empty);
    QFETCH(QString, said);
    // the quote's Capa opens the quote window, stood in for here
    windowRegistry().registerWindow<QWidget>(TRepForDet006::entryWindowName());
    const auto unregister = qScopeGuard([] { windowRegistry().unregisterFactory(TRepForDet006::entryWindowName()); });
    const auto handed = [&kind] {
        const Session& s = session();
        return kind == u"quote" ? s.OrcTra : kind == u"warranty" ? s.GarTra : s.BonTra;
    };
    LookupOnScreen on(kind, empty ? QList<QPair<int, int>>{} : QList<QPair<int, int>>{{40, 0}, {41, 1}});
    QVERIFY(on.active);
    kqtest::seed::customer(on.db, 2, QStringLiteral("BIA")); // a customer current before
    on.db.dm().Q(QStringLiteral("QCli")).open(QStringLiteral("select * from CLIENTE where CODIGO = 2"));
    if (!empty)
        kqtest::orderListGrid(*on.w)->setCurrentIndex(on.w->list()->index(listedRowOf(*on.w, 41), 0));
    on.rec.clear();
    QPushButton* capa = kqtest::control<QPushButton>(*on.w, QStringLiteral("SElParPed"));
    QVERIFY(capa->isVisible() && capa->isEnabled());
    QTest::mousePress(capa, Qt::LeftButton);
    QTest::qWait(0);
    QTest::mouseRelease(capa, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(on.rec.texts(), said.isEmpty() ? QStringList() : QStringList{said});
    if (empty) {
        QCOMPARE(handed(), 0);
        QVERIFY(on.w->isVisible());
        QCOMPARE(QApplication::focusWidget(), kqtest::orderListGrid(*on.w));
        return;
    }
    QCOMPARE(handed(), 41);
    QCOMPARE(on.db.dm().Q(QStringLiteral("QCli")).integer(QStringLiteral("CODIGO")), 1);
    QVERIFY(!on.w->isVisible());
}

// "Enviar por email" of each look-up: nothing marked is said; several recipients are asked once,
// before any PDF, for all of them; each document prints on its company's layout, one that does
// not print is named and left out, the others go in one draft to the last one's recipients.
// Afterwards the marks stay and the whole list is shown again, on its last row.
void TestDocumentLookups::mailsTheMarked_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QList<int>>("marked");  // in the order marked
    QTest::addColumn<int>("failing");        // a document whose print fails; 0: none
    QTest::addColumn<bool>("yes");           // the answer to the question on several recipients
    QTest::addColumn<QString>("asked");      // empty: no question
    QTest::addColumn<QList<int>>("printed"); // in list order
    QTest::addColumn<QString>("left");       // what is said of the failing one
    QTest::addColumn<QString>("to");         // empty: no mail
    QTest::addColumn<QString>("cc");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("header");     // the shared header left on the last one mailed; empty: none
    struct Kind {
        const char* name;
        QString question, leftOut, cc, header;
        bool toCompany;
        std::function<QString(const QList<int>&)> subject, body;
    };
    const auto text = [](const QString& t) { return [t](const QList<int>&) { return t; }; };
    const auto agencyAndNumbers = [](const QList<int>& sent) {
        QStringList n;
        for (int d : sent)
            n << QString::number(d);
        return QStringLiteral("ORC. DE: AGENCIA SUL - ") + n.join(QStringLiteral(" / "));
    };
    const auto quoteBody = [](const QList<int>& sent) {
        QStringList names;
        for (int d : sent)
            names << (d == 40 ? QStringLiteral("ANA") : QStringLiteral("BIA"));
        return QStringLiteral("ORÇAMENTO DE:") + names.join(QStringLiteral(" / "));
    };
    const QList<Kind> kinds{
        {"order", QStringLiteral("PEDIDOS DE 2 CLIENTES - ENVIAR TODOS PARA bia@cli.com?"),
         QStringLiteral("PEDIDOS NÃO ENVIADOS:\n%1 - o layout 4 não tem modelo"), {}, {}, false,
         text(QStringLiteral("Remessa de Pedidos")), text({})},
        {"quote", QStringLiteral("ORÇAMENTOS DE 2 CLIENTES - ENVIAR TODOS PARA bia@cli.com?"),
         QStringLiteral("ORÇAMENTOS NÃO ENVIADOS:\n%1 - o layout 4 não tem modelo"), {}, QStringLiteral("QOrcCap"), false,
         agencyAndNumbers, quoteBody},
        {"warranty", QStringLiteral("GARANTIAS DE 2 CLIENTES - ENVIAR TODAS PARA bia@cli.com?"),
         QStringLiteral("GARANTIA %1 NÃO IMPRESSA - o layout 4 não tem modelo"), {}, {}, false,
         text(QStringLiteral("Remessa de Pedidos")), text({})},
        {"bonus", QStringLiteral("BONIFICAÇÕES DE 3 REPRESENTADAS/CLIENTES - ENVIAR TODAS PARA bonus@outra.com / bia@cli.com?"),
         QStringLiteral("BONIFICAÇÕES NÃO ENVIADAS:\nBONIFICAÇÃO %1 NÃO IMPRESSA - o layout 4 não tem modelo"),
         QStringLiteral("bia@cli.com"), {}, true, text(QStringLiteral("Bonificação")), text({})},
    };
    for (const Kind& k : kinds) {
        const QString lastTo = k.toCompany ? QStringLiteral("bonus@outra.com") : QStringLiteral("bia@cli.com");
        const auto row = [&](const char* name, const QList<int>& marked, int failing, bool yes, bool asked,
                             const QList<int>& printed, const QString& to, const QString& cc) {
            QTest::addRow("%s: %s", k.name, name)
                << QString::fromLatin1(k.name) << marked << failing << yes << (asked ? k.question : QString()) << printed
                << (failing ? k.leftOut.arg(failing) : QString()) << to << cc << (to.isEmpty() ? QString() : k.subject(printed))
                << (to.isEmpty() ? QString() : k.body(printed)) << k.header;
        };
        row("nothing marked", {}, 0, true, false, {}, {}, {});
        row("one", {41}, 0, true, false, {41}, k.toCompany ? QStringLiteral("pedidos@fabrica.com") : QStringLiteral("bia@cli.com"), k.cc);
        row("several, yes", {44, 40, 41}, 0, true, true, {40, 41, 44}, lastTo, k.cc);
        row("several, no", {40, 41, 44}, 0, false, true, {}, {}, {});
        row("one left out", {40, 41, 44}, 41, true, true, {40, 44}, lastTo, k.cc);
        // the recipients asked (the last marked one's) are those mailed, though it is left out
        row("the last one left out", {40, 41, 44}, 44, true, true, {40, 41}, lastTo, k.cc);
    }
}

void TestDocumentLookups::mailsTheMarked()
{
    QFETCH(QString, kind);
    QFETCH(QList<int>, marked);
    QFETCH(int, failing);
    QFETCH(bool, yes);
    QFETCH(QString, asked);
    QFETCH(QList<int>, printed);
    QFETCH(QString, left);
    QFETCH(QString, to);
    QFETCH(QString, cc);
    QFETCH(QString, subject);
    QFETCH(QString, body);
    QFETCH(QString, header);
    session().CodUS = 1;
    FakeDocumentOutputs out;
    QList<int> made;
    QList<int> layouts;
    out.onPrint = [&](int mode, const OutputRequest& r) {
        if (mode != 9)
            return OutputOutcome{};
        if (r.number == failing)
            return OutputOutcome{false, {}, QStringLiteral("o layout 4 não tem modelo")};
        made << r.number;
        layouts << r.layout;
        return OutputOutcome{true, QStringLiteral("/tmp/D%1.pdf").arg(r.number), {}};
    };
    LookupOnScreen on(kind, &out, [&](TestDb& db) { seedMailing(db, documentsOf(kind)); });
    QVERIFY(on.active);
    OrderListWindow& w = *on.w;
    QList<MailDraft> drafts;
    takeMail(w, [&](const MailDraft& d) {
        drafts << d;
        return true;
    });
    for (int d : marked)
        w.toggleMark(listedRowOf(w, d));
    on.rec.clear();
    on.rec.queueAnswers({yes ? Messages::Answer::Yes : Messages::Answer::No});
    QPushButton* mail = kqtest::control<QPushButton>(w, QStringLiteral("CadGruCli"));
    QVERIFY(mail->isEnabled());
    press(mail);

    QCOMPARE(made, printed); // nothing made before the question
    QStringList said;
    if (marked.isEmpty())
        said << ListMailBatch::nothingMarkedMessage();
    if (!asked.isEmpty())
        said << asked;
    if (!left.isEmpty())
        said << left;
    QCOMPARE(on.rec.texts(), said);
    if (to.isEmpty()) {
        QVERIFY(drafts.isEmpty());
    } else {
        QCOMPARE(drafts.size(), 1);
        const MailDraft& d = drafts[0];
        QCOMPARE(d.to, to);
        QCOMPARE(d.cc, cc);
        QCOMPARE(d.subject, subject);
        QCOMPARE(d.body, body);
        QVERIFY(!d.useListFile);
        QStringList files;
        for (int p : printed)
            files << QStringLiteral("/tmp/D%1.pdf").arg(p);
        QCOMPARE(d.attachments, files);
        for (int i = 0; i < made.size(); ++i)
            QCOMPARE(layouts[i], made[i] == 44 ? 12 : 4); // each on its company's layout
        if (!header.isEmpty()) {
            QCOMPARE(on.db.dm().Q(header).integer(QStringLiteral("PEDIDO")), printed.last());
            if (auto* q = qobject_cast<TRepForDet006*>(&w))
                QCOMPARE(q->chosenQuote(), printed.last()); // what a modal caller takes
        }
    }
    QList<int> kept = marked; // the marks stay, in list order
    std::sort(kept.begin(), kept.end());
    QList<int> stillMarked;
    for (const ListedOrder& r : w.marked())
        stillMarked << r.pedido;
    QCOMPARE(stillMarked, kept);
    QCOMPARE(w.list()->shownCount(), 3); // the whole list shown again
    QVERIFY(w.current());
    QCOMPARE(w.current()->pedido, 44);
}

// The entry window's "last documents" (its button, or F3 in the number where the kind takes
// it): the kind's look-up modal over the window, unfiltered, every document listed; the row
// picked comes back into the window's number, and the main window is handed nothing.
void TestDocumentLookups::pickedIntoTheEntryWindow_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("opener"); // "F3" in the number, or "button": what the window's button calls
    QTest::addColumn<QString>("pick");   // the look-up's button or key that picks; empty: closed
    QTest::addColumn<int>("chosen");     // 0: none
    QTest::addColumn<int>("handed");     // what the main window is handed
    QTest::addColumn<QString>("unfiltered"); // the filter labels' text
    // the warranty window takes no F3 in its number: its button's own call opens the list
    QTest::newRow("order: F3, picked") << "order" << "F3" << "RetCap" << 41 << 41 << ""; // handed to the main window as well
    QTest::newRow("order: F3, closed") << "order" << "F3" << "" << 0 << 0 << "";
    QTest::newRow("quote: F3, picked") << "quote" << "F3" << "SElParPed" << 41 << 0 << "";
    QTest::newRow("quote: F3, picked with Tab") << "quote" << "F3" << "Tab" << 40 << 0 << "";
    QTest::newRow("quote: F3, closed after the listing") << "quote" << "F3" << "" << 44 << 0 << ""; // the last one listed
    QTest::newRow("warranty: button, picked") << "warranty" << "button" << "SElParPed" << 41 << 0 << "SEM FILTRO";
    QTest::newRow("warranty: button, closed") << "warranty" << "button" << "" << 0 << 0 << "SEM FILTRO";
    QTest::newRow("bonus: F3, closed") << "bonus" << "F3" << "" << 0 << 0 << "";
}

void TestDocumentLookups::pickedIntoTheEntryWindow()
{
    QFETCH(QString, kind);
    QFETCH(QString, opener);
    QFETCH(QString, pick);
    QFETCH(int, chosen);
    QFETCH(int, handed);
    QFETCH(QString, unfiltered);
    TestDb db;
    seedDocuments(db, documentsOf(kind), {{40, 2}, {41, 1}, {44, 0}});
    MessageRecorder rec;
    KindWindows windows(kind);
    QPointer<QWidget> opened = windowRegistry().showModeless(windows.entryName());
    auto* entry = qobject_cast<TRepForDet037*>(opened.data());
    QVERIFY(entry);
    const auto closeEntry = qScopeGuard([&] { delete opened.data(); });
    entry->setHandOver({0, 0, 1, QStringLiteral("ANA")});
    QVERIFY(QTest::qWaitForWindowActive(entry));
    QLineEdit* number = kqtest::control<QLineEdit>(*entry, QStringLiteral("Pedido"));
    number->setFocus();
    QCoreApplication::processEvents();
    bool seen = false;
    const std::shared_ptr<void> watch = watchLookup(kind, windows.lookupName(), seen, [&](QPointer<OrderListWindow> w) {
        QCOMPARE(kqtest::control<QLabel>(*w, QStringLiteral("FRep"))->text(), unfiltered);
        QCOMPARE(kqtest::control<QLabel>(*w, QStringLiteral("FCli"))->text(), unfiltered);
        QList<int> shown;
        for (const ListedOrder& r : w->shown())
            shown << r.pedido;
        QCOMPARE(shown, (QList<int>{40, 41, 44}));
        QPushButton* handOver = kqtest::control<QPushButton>(*w, kind == u"order" ? QStringLiteral("RetCap") : QStringLiteral("SElParPed"));
        QVERIFY(handOver->isVisible());
        if (pick.isEmpty())
            return;
        if (auto* q = qobject_cast<TRepForDet006*>(w.data()))
            QVERIFY(q->isPicker() && q->parentWidget() == entry);
        kqtest::orderListGrid(*w)->setCurrentIndex(w->list()->index(listedRowOf(*w, chosen), 0));
        if (pick == u"Tab") {
            QTest::keyClick(kqtest::orderListGrid(*w), Qt::Key_Tab);
            return;
        }
        QPushButton* button = kqtest::control<QPushButton>(*w, pick);
        QVERIFY(button->isVisible() && button->isEnabled());
        press(button);
    });
    if (opener == u"F3")
        QTest::keyClick(number, Qt::Key_F3);
    else
        entry->OpenOrderLookup();
    QVERIFY(seen);
    QVERIFY(!windowRegistry().instance(windows.lookupName())); // closed and freed
    QCOMPARE(number->text(), chosen ? QString::number(chosen) : QString());
    QCOMPARE(handedToTheMainWindow(kind), handed);
    QCOMPARE(session().PedTra, kind == u"order" ? handed : 0);
    QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|')));
}

KQ_REGISTER_TEST(TestDocumentLookups, "test_document_lookups");
#include "test_document_lookups.moc"

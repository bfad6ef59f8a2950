// The items page of every kind of document, driven as a clerk drives it: the entry switches
// the agency record holds, taken when the window first activates; the page's layout across
// the line saves; the discount panel refusing a chain too long for its text; a read that fails said as a failure, never taken for a fact.
#include "data/session.h"
#include "orders/store/order_items_store.h"
#include "orders/tests/items_page_controls.h"
#include "orders/tests/kinds_page_fixture.h"
#include "orders/tests/window_controls.h"
#include "orders/windows/order_entry_037.h"
#include "orders/windows/order_entry_037_items.h"
#include "testsupport/amount_texts.h"
#include "testsupport/log_capture.h"
#include "testsupport/refusal_check.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "testsupport/user_input.h"
#include "ui/message_recorder.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>
#include <functional>
#include <memory>

namespace {
using namespace kindsfx;

// Where every caption and field of the page shown now sits on the page.
QHash<const QWidget*, QRect> placesShown(const QWidget& page)
{
    QHash<const QWidget*, QRect> out;
    for (const QWidget* c : page.findChildren<QWidget*>()) {
        if (!c->isVisible() || !(qobject_cast<const QLabel*>(c) || qobject_cast<const QLineEdit*>(c)
                                 || qobject_cast<const QAbstractButton*>(c)))
            continue;
        // the floating panels and lists are not the page's layout
        bool floating = false;
        for (const QWidget* a = c->parentWidget(); a && a != &page; a = a->parentWidget())
            floating = floating || qobject_cast<const QAbstractScrollArea*>(a) || qobject_cast<const QFrame*>(a);
        if (!floating)
            out.insert(c, QRect(c->mapTo(&page, QPoint(0, 0)), c->size()));
    }
    return out;
}

// The controls shown both times that moved or changed size, named.
QStringList moved(const QHash<const QWidget*, QRect>& before, const QHash<const QWidget*, QRect>& after)
{
    QStringList out;
    for (auto it = before.constBegin(); it != before.constEnd(); ++it) {
        if (!after.contains(it.key()) || after.value(it.key()) == it.value())
            continue;
        const QWidget* c = it.key();
        QString name = c->objectName();
        if (const auto* l = qobject_cast<const QLabel*>(c); l && name.isEmpty())
            name = u'"' + l->text() + u'"';
        const QRect a = it.value(), b = after.value(c);
        out << QStringLiteral("%1 %2,%3 %4x%5 -> %6,%7 %8x%9")
                   .arg(name)
                   .arg(a.x()).arg(a.y()).arg(a.width()).arg(a.height())
                   .arg(b.x()).arg(b.y()).arg(b.width()).arg(b.height());
    }
    out.sort();
    return out;
}

// The window given the events its layout asked for, until its size stands; on the test's
// small screen it is held at its least size, as a window manager holds it.
void settleWindow(QWidget& w)
{
    QSize last;
    for (int i = 0; i < 20 && w.size() != last; ++i) {
        last = w.size();
        if (!w.minimumSize().boundedTo(w.size()).isNull() && w.size() != w.size().expandedTo(w.minimumSize()))
            w.resize(w.size().expandedTo(w.minimumSize()));
        QTest::qWait(20);
        ui::settle();
    }
}

// One row per kind, named by it.
void rowPerKindName()
{
    QTest::addColumn<QString>("kind");
    for (const QString& k : kindNames())
        QTest::newRow(qPrintable(k)) << k;
}

// Document 50 of the kind fetched from the row, open on its items page.
struct PageOfRow {
    const SalesDocumentKind& k;
    TestDb db;
    MessageRecorder rec;
    std::unique_ptr<TRepForDet037> w;
    OrderItemsPage& p;
    explicit PageOfRow(const QString& kind)
        : k(kindOf(kind)), w((seed(db, k), openDocument(k))), p(*part<OrderItemsPage>(*w))
    {
    }
};
} // namespace

class TestItemsPageKinds : public QObject {
    Q_OBJECT
private slots:
    void switchesTakenAtActivation_data();
    void switchesTakenAtActivation();
    void layoutStandsAcrossSaves_data();
    void layoutStandsAcrossSaves();
    void typedPriceTexts_data();
    void typedPriceTexts();
    void sizeCellTexts_data();
    void sizeCellTexts();
    void chainPastDesWidthRefusedAtGrava_data();
    void chainPastDesWidthRefusedAtGrava();
};

void TestItemsPageKinds::switchesTakenAtActivation_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("ticked"); // what the kind's first activation makes of a stored "S"
    for (const QString& k : kindNames()) {
        for (const auto& [box, position] : QList<std::pair<const char*, int>>{{"Verificar", 5}, {"Limpar", 14},
                                                                             {"PreAnt", 19}, {"CalDes", 30}})
            QTest::newRow(qPrintable(k + u' ' + QString::fromLatin1(box))) << k << QString::fromLatin1(box) << position << true;
        // the last ST is read at activation by the claim alone
        QTest::newRow(qPrintable(k + QStringLiteral(" St"))) << k << QStringLiteral("St") << 45 << (k == u"claim");
    }
}

// A switch the clerk stored works from the window's first activation, AJUSTAR never opened;
// a box the kind's activation leaves clear does nothing until then.
void TestItemsPageKinds::switchesTakenAtActivation()
{
    QFETCH(QString, kind);
    QFETCH(QString, box);
    QFETCH(int, position);
    QFETCH(bool, ticked);
    const SalesDocumentKind& k = kindOf(kind);
    TestDb db;
    seed(db, k);
    storeSwitches(db, {position});
    MessageRecorder rec;
    auto w = openDocument(k);
    OrderItemsPage& p = *part<OrderItemsPage>(*w);
    QVERIFY(!ui::frame(p, "TelaAjuste")->isVisible());
    QCOMPARE(ui::box(p, qPrintable(box))->isChecked(), ticked);
    rec.clear();
    if (box == u"Verificar") {
        // a product the registry lacks is typed without a look-up
        typeCode(p, QStringLiteral("SEMCAD"));
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|')));
        QCOMPARE(QApplication::focusWidget(), ui::edit(p, "DesP"));
        QVERIFY(ui::sizeCaption(p, 0)->isVisible());
        QCOMPARE(ui::sizeCaption(p, 0)->text(), QStringLiteral("QTD."));
    } else if (box == u"Limpar") {
        storeLine(p);
        QCOMPARE(storedLines(db, k), 1);
        QCOMPARE(ui::edit(p, "COD_DA_FABRICA")->text().isEmpty(), k.itemRules().clearsProductAfterSave);
    } else if (box == u"PreAnt") {
        // leaving the code sets up no size edits
        typeCode(p, QStringLiteral("REF1"));
        QCOMPARE(ui::edit(p, "DesP")->text(), QStringLiteral("CAMISA REF1"));
        QVERIFY(!ui::sizeCaption(p, 0)->isVisible());
    } else if (box == u"CalDes") {
        // a value typed below the list price becomes the discount
        typeCode(p, QStringLiteral("REF1"));
        typeInto(ui::sizeEdit(p, 0), QStringLiteral("2"));
        typeInto(ui::edit(p, "ValDig"), QStringLiteral("90"));
        ui::press(Qt::Key_Return);
        QCOMPARE(ui::edit(p, "Desconto")->text(), QStringLiteral("10"));
        QCOMPARE(ui::edit(p, "ValDig")->text(), QStringLiteral("100,00"));
    } else if (box == u"St") {
        // the ST typed for a line stays for the next one, or not
        typeCode(p, QStringLiteral("REF1"));
        typeInto(ui::sizeEdit(p, 0), QStringLiteral("2"));
        typeInto(ui::edit(p, "SubTri"), QStringLiteral("7"));
        click(ui::button(p, "GravaItem"));
        QCOMPARE(storedLines(db, k), 1);
        QCOMPARE(SizeGrid::amount(ui::edit(p, "SubTri")->text()) == Money(), !ticked);
    }
}

void TestItemsPageKinds::layoutStandsAcrossSaves_data() { rowPerKindName(); }

// Every caption and field of the page stays where it was before the first line was stored,
// whatever the save showed or hid, line after line.
void TestItemsPageKinds::layoutStandsAcrossSaves()
{
    QFETCH(QString, kind);
    PageOfRow t(kind);
    const SalesDocumentKind& k = t.k;
    TestDb& db = t.db;
    MessageRecorder& rec = t.rec;
    OrderItemsPage& p = t.p;
    auto& w = t.w;
    settleWindow(*w);
    const auto entered = placesShown(p);
    typeCode(p, QStringLiteral("REF1"));
    typeInto(ui::sizeEdit(p, 0), QStringLiteral("2"));
    settleWindow(*w);

    const auto typed = placesShown(p);
    QVERIFY2(moved(entered, typed).isEmpty(), qPrintable(moved(entered, typed).join(u'\n')));
    click(ui::button(p, "GravaItem"));
    settleWindow(*w);
    QCOMPARE(storedLines(db, k), 1);
    const auto first = placesShown(p);
    QVERIFY2(moved(typed, first).isEmpty(), qPrintable(QStringLiteral("after the first save:\n") + moved(typed, first).join(u'\n')));
    QVERIFY2(moved(entered, first).isEmpty(), qPrintable(QStringLiteral("after the first save:\n") + moved(entered, first).join(u'\n')));
    typeCode(p, QStringLiteral("REF2"));
    typeInto(ui::sizeEdit(p, 0), QStringLiteral("3"));
    click(ui::button(p, "GravaItem"));
    settleWindow(*w);
    QCOMPARE(storedLines(db, k), 2);
    const auto second = placesShown(p);
    QVERIFY2(moved(entered, second).isEmpty(), qPrintable(QStringLiteral("after the second save:\n") + moved(entered, second).join(u'\n')));
    QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|')));
}

void TestItemsPageKinds::chainPastDesWidthRefusedAtGrava_data() { rowPerKindName(); }

// The discount panel's "Grava" refuses the row that would take the chain past DES's 90
// characters ("12,5% " sixteen times is 96), the rows before it kept pending.
void TestItemsPageKinds::chainPastDesWidthRefusedAtGrava()
{
    QFETCH(QString, kind);
    PageOfRow t(kind);
    OrderItemsPage& p = t.p;
    typeCode(p, QStringLiteral("REF1"));
    click(ui::edit(p, "Desconto"));
    ui::press(Qt::Key_F2);
    t.rec.clear();
    for (int step = 1; step <= 16; ++step) {
        ui::type(QStringLiteral("12,5"));
        ui::press(Qt::Key_Return);
        ui::press(Qt::Key_Return);
    }
    QCOMPARE(t.rec.texts(), QStringList{OrderLineStore::chainTooLongMessage()});
    QCOMPARE(t.db.scalar(t.k.headerDatabase, QStringLiteral("select count(*) from %1 where PEDIDO = 50 and ITEM = 999999")
                                                 .arg(t.k.discountTable))
                 .toInt(),
             15);
    QCOMPARE(storedLines(t.db, t.k), 0);
}

namespace {
// A row per kind and text of the amounts table: the columns kind, text, ok and raw.
void kindAndAmountRows()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("raw");
    for (const QString& k : kindNames())
        for (const amounttexts::Case& c : amounttexts::cases())
            QTest::addRow("%s: %s", qPrintable(k), c.name) << k << QString::fromLatin1(c.text) << c.ok << c.raw;
}

// The stored line's column of document 50.
QVariant storedColumn(PageOfRow& t, const QString& column)
{
    return t.db.scalar(t.k.headerDatabase, QStringLiteral("select %1 from %2 where PEDIDO = 50").arg(column, t.k.itemTable));
}
} // namespace

void TestItemsPageKinds::typedPriceTexts_data() { kindAndAmountRows(); }

// The unit price typed as a clerk types it and left by Tab: a text that reads is shown as the
// amount and stored; one that does not is kept as typed, refused by the field's caption, and
// GRAVA stores nothing (never a price of 0,00, never "Valor Unitário zerado").
void TestItemsPageKinds::typedPriceTexts()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    PageOfRow t(kind);
    OrderItemsPage& p = t.p;
    typeCode(p, QStringLiteral("REF2"));
    typeInto(ui::sizeEdit(p, 0), QStringLiteral("2"));
    QLineEdit* price = ui::edit(p, "ValDig");
    typeInto(price, text);
    const QString held = price->text(); // the field takes digits, points and commas alone
    bool read = false;
    const Money typed = Money::parse(held, &read);
    const QString refusal = QStringLiteral("NÚMERO INVÁLIDO EM \"Valor Unitário\": ") + held;
    t.rec.clear();
    ui::press(Qt::Key_Tab);
    ui::settle();
    if (read) {
        QCOMPARE(price->text(), typed.toString(2, true));
        QVERIFY2(!t.rec.contains(refusal), qPrintable(t.rec.texts().join(u'|')));
    } else {
        QCOMPARE(price->text(), held);
        QCOMPARE(t.rec.texts(), QStringList{refusal});
        QCOMPARE(QApplication::focusWidget(), price);
    }
    t.rec.clear();
    click(ui::button(p, "GravaItem"));
    ui::settle();
    if (!read || typed.isZero()) {
        QCOMPARE(storedLines(t.db, t.k), 0);
        QCOMPARE(t.rec.texts().value(0), read ? QStringLiteral("Valor Unitário zerado") : refusal);
        return;
    }
    QCOMPARE(storedLines(t.db, t.k), 1);
    QCOMPARE(Money::fromVariant(storedColumn(t, QStringLiteral("VALORDIGITADO"))), typed);
}

void TestItemsPageKinds::sizeCellTexts_data() { kindAndAmountRows(); }

// A size cell (REF1's P, the grid's T2) typed as a clerk types it: its checks and its
// placement read it alike, a whole count ("2.000" is two thousand) stored in its column; a
// fraction or a text that does not read is refused by the size's name as the cell is left and
// at GRAVA, and no line of quantity 0 is stored.
void TestItemsPageKinds::sizeCellTexts()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    PageOfRow t(kind);
    OrderItemsPage& p = t.p;
    typeCode(p, QStringLiteral("REF1"));
    QLineEdit* cell = ui::sizeEdit(p, 0);
    typeInto(cell, text);
    const QString held = cell->text();
    bool read = false;
    const Money typed = Money::parse(held, &read);
    const bool whole = read && typed.raw() % Money::kScale == 0;
    const QString refusal = QStringLiteral("NÚMERO INVÁLIDO EM \"P\": ") + held;
    t.rec.clear();
    ui::press(Qt::Key_Tab);
    ui::settle();
    QCOMPARE(cell->text(), held);
    if (!whole) {
        QCOMPARE(t.rec.texts(), QStringList{refusal});
        QCOMPARE(QApplication::focusWidget(), cell);
    }
    t.rec.clear();
    click(ui::button(p, "GravaItem"));
    ui::settle();
    if (!whole || typed.isZero()) {
        QCOMPARE(storedLines(t.db, t.k), 0);
        if (!whole)
            QCOMPARE(t.rec.texts().value(0), refusal);
        return;
    }
    QCOMPARE(storedLines(t.db, t.k), 1);
    QCOMPARE(Money::fromVariant(storedColumn(t, QStringLiteral("T2"))), typed);
    QCOMPARE(Money::fromVariant(storedColumn(t, QStringLiteral("QTDTOTAL"))), typed);
}

KQ_REGISTER_TEST(TestItemsPageKinds, "test_items_page_kinds");
#include "test_items_page_kinds.moc"

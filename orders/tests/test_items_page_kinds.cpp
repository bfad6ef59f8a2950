// The items page of every kind of document, driven as a clerk drives it: the entry switches
// the agency record holds, taken when the window first activates; the page's layout across
// the line saves; a read that fails said as a failure, never taken for a fact.
#include "data/session.h"
#include "orders/tests/items_page_controls.h"
#include "orders/tests/window_controls.h"
#include "orders/windows/order_entry_037.h"
#include "orders/windows/order_entry_037_items.h"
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
const SalesDocumentKind& kindOf(const QString& name)
{
    if (name == u"quote")
        return SalesDocumentKind::quote();
    if (name == u"claim")
        return SalesDocumentKind::warranty();
    if (name == u"bonus")
        return SalesDocumentKind::bonus();
    return SalesDocumentKind::order();
}
const QStringList& kindNames()
{
    static const QStringList names{QStringLiteral("order"), QStringLiteral("quote"), QStringLiteral("claim"),
                                   QStringLiteral("bonus")};
    return names;
}

// Customer 5, company 2 with a size grid, document 50 of the kind, and REF1 (sizes P, M, G at
// 100,00) and REF2 (no sizes at 50,00) of company 2.
void seed(TestDb& db, const SalesDocumentKind& kind)
{
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, CIDADE, UF, CGC, SITUACAO, CODVEN, CONTATO) "
                                       "values (5, 'LOJA A', 'CAMPINAS', 'SP', '1', 0, 4, 'ANA')"));
    db.exec(DbId::Trans, QStringLiteral("insert into USUARIO (CODIGO, NOME, TIPO) values (1, 'AGENCIA', 0)"));
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME, PEDSEQ) values (2, 'FABRICA', 41)"));
    db.exec(DbId::Trans, QStringLiteral("insert into VENDEDOR (CODIGO, NOME) values (4, 'JOAO')"));
    db.exec(DbId::Trans, QStringLiteral("insert into PAREMP (CODIGO, PARAMETRO) values (2, :P)"),
            {{QStringLiteral("P"), QString(70, u'0')}});
    db.exec(kind.headerDatabase,
            QStringLiteral("insert into %1 (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, SEL, COMPRADOR, DATAPEDIDO, "
                           "CODIGOVENDEDOR) values (50, 5, 2, ' ', 'ANA', '2026-03-02', 4)")
                .arg(kind.headerTable));
    db.exec(DbId::Trans, QStringLiteral("insert into REPTAM (CODIGOREP, SEQ, T1, T2, T3, T4) values (2, 1, 'PP', 'P', 'M', 'G')"));
    db.exec(DbId::Trans, QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, DESCRICAO, "
                                        "PRECO_VENDA, PERCIPI, SUBTRI, SEQTAM, ATIVADO, UNIDADE) values "
                                        "(2, 1, 1, 'REF1', 'CAMISA REF1', 100, 10, 0, 1, 0, 'PC')"));
    db.exec(DbId::Trans, QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, DESCRICAO, "
                                        "PRECO_VENDA, PERCIPI, SUBTRI, ATIVADO, UNIDADE) values "
                                        "(2, 1, 2, 'REF2', 'MEIA REF2', 50, 0, 0, 0, 'PR')"));
    for (const char* s : {"2:P", "3:M", "4:G"})
        db.exec(DbId::Trans, QStringLiteral("insert into TAMPRO (CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIATAM, "
                                            "TAMANHO) values (2, 1, 1, :P, :T)"),
                {{QStringLiteral("P"), QString::fromLatin1(s).section(u':', 0, 0).toInt()},
                 {QStringLiteral("T"), QString::fromLatin1(s).section(u':', 1)}});
}

// The agency record with "S" at `positions` (counted from 1), "0" elsewhere.
void storeSwitches(TestDb& db, const QList<int>& positions)
{
    QString par(100, u'0');
    for (int p : positions)
        par[p - 1] = u'S';
    db.exec(DbId::Local, QStringLiteral("update Parrametro set PARAMETRO = :P where CODIGO = 1"), {{QStringLiteral("P"), par}});
}

// A click as a hand makes it, and what it queued run.
void click(QWidget* w)
{
    kqtest::pressAndRelease(w, w->rect().center());
    ui::settle();
}

// The window of the kind opened from the customer, document 50 typed into its number field
// and the items page brought forward by its tab.
std::unique_ptr<TRepForDet037> openDocument(const SalesDocumentKind& kind)
{
    session() = Session{};
    auto w = std::make_unique<TRepForDet037>(kind);
    w->setHandOver({0, 0, 5, QStringLiteral("Pedido: LOJA A")});
    w->show();
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w.get()))
        qWarning("window not active");
    ui::settle();
    auto* number = ctl<QLineEdit>(*w, "Pedido");
    if (QApplication::focusWidget() != number)
        click(number);
    ui::type(QStringLiteral("50"));
    ui::press(Qt::Key_Return);
    auto* tabs = ctl<QTabWidget>(*w, "Tela1");
    kqtest::pressAndRelease(tabs->tabBar(), tabs->tabBar()->tabRect(1).center());
    ui::settle();
    if (tabs->currentIndex() != 1)
        qWarning("items page not shown");
    click(ctl<QLineEdit>(*w, "COD_DA_FABRICA"));
    return w;
}

// The code typed and Enter pressed: the product checks run.
void typeCode(OrderItemsPage& p, const QString& code)
{
    QLineEdit* field = ui::edit(p, "COD_DA_FABRICA");
    if (QApplication::focusWidget() != field)
        click(field);
    field->selectAll();
    ui::type(code);
    ui::press(Qt::Key_Return);
}

// A field clicked into and `text` typed over what it holds.
void typeInto(QLineEdit* field, const QString& text)
{
    click(field);
    field->selectAll();
    ui::type(text);
}

// REF1 with `qty` in its first size, stored by "GRAVA".
void storeLine(OrderItemsPage& p, const QString& qty = QStringLiteral("2"))
{
    typeCode(p, QStringLiteral("REF1"));
    typeInto(ui::sizeEdit(p, 0), qty);
    click(ui::button(p, "GravaItem"));
}

int storedLines(TestDb& db, const SalesDocumentKind& kind)
{
    return db.scalar(kind.headerDatabase, QStringLiteral("select count(*) from %1 where PEDIDO = 50").arg(kind.itemTable)).toInt();
}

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
} // namespace

class TestItemsPageKinds : public QObject {
    Q_OBJECT
private slots:
    void switchesTakenAtActivation_data();
    void switchesTakenAtActivation();
    void layoutStandsAcrossSaves_data();
    void layoutStandsAcrossSaves();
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
        QCOMPARE(SizeGrid::decimal(ui::edit(p, "SubTri")->text()).isZero(), !ticked);
    }
}

void TestItemsPageKinds::layoutStandsAcrossSaves_data()
{
    QTest::addColumn<QString>("kind");
    for (const QString& k : kindNames())
        QTest::newRow(qPrintable(k)) << k;
}

// Every caption and field of the page stays where it was before the first line was stored,
// whatever the save showed or hid, line after line.
void TestItemsPageKinds::layoutStandsAcrossSaves()
{
    QFETCH(QString, kind);
    const SalesDocumentKind& k = kindOf(kind);
    TestDb db;
    seed(db, k);
    MessageRecorder rec;
    auto w = openDocument(k);
    OrderItemsPage& p = *part<OrderItemsPage>(*w);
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

KQ_REGISTER_TEST(TestItemsPageKinds, "test_items_page_kinds");
#include "test_items_page_kinds.moc"

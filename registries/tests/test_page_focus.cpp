// Where the focus goes on the pages of the tabbed registry windows, driven as a person does: a
// press on a tab leaves it on the first field of the page shown (never on the fields' scroll
// area, where keys reach nothing, nor on the code field, which would empty the record), and in
// "Cadastro de representadas - 022" Enter and Tab from the postal code reach the header's
// radio buttons before "Desativa".
#include "data/session.h"
#include "registries/registries.h"
#include "registries/tests/registry_cases.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "testsupport/user_input.h"
#include "testsupport/window_controls.h"
#include "ui/message_recorder.h"
#include "ui/registry_window.h"
#include "ui/window_registry.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {
QString focusName()
{
    QWidget* f = QApplication::focusWidget();
    return f ? f->objectName() : QStringLiteral("nenhum");
}

// The window open and shown, with the record of `code` loaded ("" = include mode), and the
// first field `start` clicked into.
std::unique_ptr<RegistryWindow> openOn(const QString& window, const QString& code, const QString& start)
{
    std::unique_ptr<RegistryWindow> w(qobject_cast<RegistryWindow*>(windowRegistry().open(window)));
    if (!w || !cases::showActive(*w))
        return nullptr;
    auto* codeField = kqtest::control<QLineEdit>(*w, QStringLiteral("Codigo"));
    if (codeField && codeField->isVisible()) {
        kqtest::pressAndRelease(codeField, QPoint(4, 4));
        QTest::keyClicks(codeField, code);
        QTest::keyClick(codeField, Qt::Key_Return);
    }
    auto* field = w->findChild<QWidget*>(start);
    if (!field || !field->isVisible())
        return nullptr;
    kqtest::pressAndRelease(field, QPoint(4, 4));
    QTest::qWait(0);
    return w;
}

// A tab pressed where it shows, after the bar's arrow brought it into view where the bar is
// too narrow for all its tabs.
void pressTab(QTabBar* bar, int tab)
{
    auto* right = bar->findChild<QToolButton*>(QStringLiteral("ScrollRightButton"));
    for (int i = 0; i < 20 && right && right->isVisible() && !bar->rect().contains(bar->tabRect(tab)); ++i)
        kqtest::pressAndRelease(right, right->rect().center());
    QVERIFY(bar->rect().contains(bar->tabRect(tab).center()));
    kqtest::pressAndRelease(bar, bar->tabRect(tab).center());
    QTest::qWait(0);
}
}

class TestPageFocus : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerRegistryWindows(windowRegistry()); }
    void init() { session() = Session{}; }
    void tabPressFocusesFirstField_data();
    void tabPressFocusesFirstField();
    void postalCodeOnToHeader_data();
    void postalCodeOnToHeader();
};

void TestPageFocus::tabPressFocusesFirstField_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("code");  // the record loaded; "" include mode
    QTest::addColumn<QString>("start"); // the field clicked into first
    QTest::addColumn<QString>("pages"); // the tab widget
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("focus");
    const QString c022 = QStringLiteral("TRepForDet022");
    QTest::newRow("022 Dados complementares") << c022 << "6" << "Cep" << "Tela1" << 1 << "NrRepresentada";
    QTest::newRow("022 Configurações objetivas") << c022 << "6" << "Nome" << "Tela1" << 2 << "Opcao3";
    QTest::newRow("022 Observações") << c022 << "6" << "Nome" << "Tela1" << 3 << "Observacao";
    QTest::newRow("022 Tipo relatório") << c022 << "6" << "Nome" << "Tela1" << 4 << "TipoRel";
    QTest::newRow("022 Comissão") << c022 << "6" << "Nome" << "Tela1" << 5 << "PercentualComissao";
    QTest::newRow("022 Contatos") << c022 << "6" << "Nome" << "Tela1" << 6 << "GridContatos";
    // the page shown: the code field before the name is passed over, the record stays
    QTest::newRow("022 Dados, the page shown") << c022 << "6" << "Cep" << "Tela1" << 0 << "Nome";
    QTest::newRow("022 Dados, include mode") << c022 << "" << "Uf" << "Tela1" << 0 << "Nome";
    QTest::newRow("021 Configurações") << "TRepForDet021" << "" << "Nome" << "Tela1" << 1 << "Preposto";
    QTest::newRow("008 Endereço de entrega") << "TRepForDet008" << "" << "Rua" << "PageControl1" << 2 << "RuaEnt";
}

void TestPageFocus::tabPressFocusesFirstField()
{
    QFETCH(QString, window);
    QFETCH(QString, code);
    QFETCH(QString, start);
    QFETCH(QString, pages);
    QFETCH(int, tab);
    QFETCH(QString, focus);
    TestDb db;
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME) values (6, 'JOIAS')"));
    MessageRecorder rec;
    rec.fallback = Messages::Answer::Yes; // a new record where the window asks
    std::unique_ptr<RegistryWindow> w = openOn(window, code, start);
    QVERIFY(w);
    QCOMPARE(focusName(), start);
    auto* codeField = kqtest::control<QLineEdit>(*w, QStringLiteral("Codigo"));
    const QString codeShown = codeField ? codeField->text() : QString();
    auto* name = kqtest::control<QLineEdit>(*w, QStringLiteral("Nome"));
    const QString nameShown = name ? name->text() : QString();
    rec.clear();

    pressTab(kqtest::control<QTabWidget>(*w, pages)->tabBar(), tab);

    QCOMPARE(kqtest::control<QTabWidget>(*w, pages)->currentIndex(), tab);
    QCOMPARE(focusName(), focus);
    QVERIFY(QApplication::focusWidget()->isVisible());
    QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|')));
    if (codeField)
        QCOMPARE(codeField->text(), codeShown);
    if (name)
        QCOMPARE(name->text(), nameShown);
}

void TestPageFocus::postalCodeOnToHeader_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("walk"); // the focus after each key
    // the group is one stop of the Tab order (Qt's: its first button until another is focused)
    QTest::newRow("Enter") << int(Qt::Key_Return) << QStringList{"SitCab_0"};
    QTest::newRow("Tab") << int(Qt::Key_Tab) << QStringList{"SitCab_0", "Estado"};
}

void TestPageFocus::postalCodeOnToHeader()
{
    QFETCH(int, key);
    QFETCH(QStringList, walk);
    TestDb db;
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME, PRIORIDADE) values (6, 'JOIAS', 1)"));
    MessageRecorder rec;
    std::unique_ptr<RegistryWindow> w = openOn(QStringLiteral("TRepForDet022"), QStringLiteral("6"), QStringLiteral("Cep"));
    QVERIFY(w);
    QCOMPARE(focusName(), QStringLiteral("Cep"));
    QStringList walked;
    for (int i = 0; i < walk.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QTest::qWait(0);
        walked << focusName();
    }
    QCOMPARE(walked, walk);
    QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|')));
}

KQ_REGISTER_TEST(TestPageFocus, "test_page_focus");
#include "test_page_focus.moc"

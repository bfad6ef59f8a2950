// Esc after Esc in "Cadastro de representadas - 022", each key on the focused widget: every
// field walks back, a tab at a time, to the code field, where Esc closes the window; the
// record stays on screen all the way.
#include "registries/represented_companies_022.h"
#include "registries/tests/company_window_fixture.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "testsupport/user_input.h"
#include "testsupport/window_controls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

namespace {
// A step of the walk: the tab shown and the control with the focus ("" once the window closed).
struct Step {
    // Both values describe the window after an Esc, not before it: an index into Tela1Tabs and an
    // objectName. The closing step's tab isn't compared.
    int tab;
    QString focus;
};
using Walk = QList<Step>;

// How a hand puts the focus where the walk starts.
enum class Start { ClickField, ClickTabSave };
}
// The test table carries its columns by metatype, and this macro has to stand outside any
// namespace, so the declarations come after the unnamed one.
Q_DECLARE_METATYPE(Walk)
Q_DECLARE_METATYPE(Start)

class CompanyEscWalkTest : public CompanyWindowTest {
    Q_OBJECT
private slots:
    void walksBackToTheCodeField_data();
    void walksBackToTheCodeField();
};

void CompanyEscWalkTest::walksBackToTheCodeField_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<Start>("start");
    QTest::addColumn<QString>("from"); // the field clicked, or the tab's GRAVA
    QTest::addColumn<Walk>("walk");
    // The tail of walks that come into tab 1 from a later tab: three stops, then a fourth Esc that
    // closes the window.
    const Walk toClose{{1, "NrRepresentada"}, {0, "Nome"}, {0, "Codigo"}, {0, ""}};
    const auto then = [&](Walk w) {
        w.append(toClose);
        return w;
    };
    const Step configuracoes{2, "Cp1_0"};
    // From a tab's GRAVA, Esc leaves the tab without passing its fields, so tab 5 goes directly to
    // TipoRel on tab 4. Three steps and the four of toClose make seven Escs.
    QTest::newRow("GRAVA of Comissão") << 5 << Start::ClickTabSave << ""
                                      << then({{4, "TipoRel"}, {3, "Observacao"}, configuracoes});
    QTest::newRow("GRAVA of Observações") << 3 << Start::ClickTabSave << "" << then({configuracoes});
    // This walk starts on tab 1 itself, so mid(1) drops NrRepresentada and the first Esc must land
    // on Nome.
    QTest::newRow("GRAVA of Dados complementares") << 1 << Start::ClickTabSave << "" << Walk{toClose.mid(1)};
    // A field first goes back through earlier fields of its own tab, here two on tab 5, before the
    // tab changes.
    QTest::newRow("Dia do mês") << 5 << Start::ClickField << "DiaDoMes"
                                << then({{5, "PerComFat"}, {5, "PercentualComissao"}, {4, "TipoRel"}, {3, "Observacao"},
                                         configuracoes});
    QTest::newRow("a box of Configurações objetivas") << 2 << Start::ClickField << "TipEnd" << Walk{toClose};
    QTest::newRow("Tabela usada para enviar")
        << 1 << Start::ClickField << "TabEnv"
        << Walk{{1, "CodVen"},    {1, "DirFig"},         {1, "PedSeqCpo"}, {1, "DirEmail"}, {1, "TabPreVig"},
                {1, "NumEmp"},    {1, "TipCar"},         {1, "NrRepresentada"}, {0, "Nome"}, {0, "Codigo"}, {0, ""}};
    QTest::newRow("CEP") << 0 << Start::ClickField << "Cep"
                         << Walk{{0, "Uf"},    {0, "Cidade"},       {0, "Bairro"}, {0, "Endereco"}, {0, "CNPJ"},
                                 {0, "Ie"},    {0, "Site"},         {0, "Email"},  {0, "NomeFantasia"}, {0, "Nome"},
                                 {0, "Codigo"}, {0, ""}};
    QTest::newRow("the contacts") << 6 << Start::ClickField << "GridContatos"
                                  << then({{5, "PercentualComissao"}, {4, "TipoRel"}, {3, "Observacao"}, configuracoes});
}

void CompanyEscWalkTest::walksBackToTheCodeField()
{
    QFETCH(int, tab);
    QFETCH(Start, start);
    QFETCH(QString, from);
    QFETCH(Walk, walk);
    TestDb db;
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME) values (6, 'JOIAS')"));
    // Closing deletes the window because of WA_DeleteOnClose, so it must live on the heap; the
    // QPointer turns null when that happens, while w would dangle.
    auto* w = new TRepForDet022;
    w->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<TRepForDet022> open(w);
    QVERIFY(showActive(*w));
    // The code and Return bring up the record inserted above, which the walk must leave on screen.
    QTest::keyClicks(kqtest::control<QLineEdit>(*w, QStringLiteral("Codigo")), QStringLiteral("6"));
    QTest::keyClick(kqtest::control<QLineEdit>(*w, QStringLiteral("Codigo")), Qt::Key_Return);
    QCOMPARE(w->Nome->text(), QStringLiteral("JOIAS"));
    w->Tela1Tabs->setCurrentIndex(tab);
    QTest::qWait(0);
    if (start == Start::ClickTabSave) {
        // GravaTabs has no entry for tab 0, so tab 1 uses index 0 and a row with ClickTabSave
        // needs a tab of at least 1.
        kqtest::pressAndRelease(w->GravaTabs.at(tab - 1));
    } else {
        auto* field = w->findChild<QWidget*>(from);
        QVERIFY2(field && field->isVisible(), qPrintable(from));
        // A table view takes mouse clicks on its viewport, not on the view itself.
        if (auto* grid = qobject_cast<QTableView*>(field))
            field = grid->viewport();
        kqtest::pressAndRelease(field, QPoint(4, 4));
    }
    QTest::qWait(0);
    // Nothing may be recorded by the fixture's rec_ after the click, nor after the whole walk.
    QVERIFY(rec_->texts().isEmpty());
    QStringList walked;
    for (const Step& step : walk) {
        // Read afresh on each pass, since the previous Esc moved the focus.
        QWidget* focused = QApplication::focusWidget();
        QVERIFY2(focused, qPrintable(walked.join(QStringLiteral(" > "))));
        QTest::keyClick(focused, Qt::Key_Escape);
        QTest::qWait(0);
        if (step.focus.isEmpty()) {
            // Accepts a window already deleted as well as one hidden and still waiting for
            // deletion.
            QVERIFY2(!open || !open->isVisible(), qPrintable(walked.join(QStringLiteral(" > ")) + QStringLiteral(" > ainda aberta")));
            break;
        }
        // Must come before w is used again, because an early close would have deleted it.
        QVERIFY2(open, qPrintable(walked.join(QStringLiteral(" > ")) + QStringLiteral(" > fechou")));
        focused = QApplication::focusWidget();
        // Builds text such as 1:NrRepresentada; with no focused widget the name is empty and the
        // comparison fails with the place shown.
        walked << QStringLiteral("%1:%2").arg(w->Tela1Tabs->currentIndex()).arg(focused ? focused->objectName() : QString());
        QCOMPARE(walked.last(), QStringLiteral("%1:%2").arg(step.tab).arg(step.focus));
        // Nome is the stop before Codigo in these walks, so the record is checked here, just ahead
        // of the code field.
        if (step.focus == QLatin1String("Nome")) {
            QCOMPARE(w->Nome->text(), QStringLiteral("JOIAS"));
            QCOMPARE(kqtest::control<QLineEdit>(*w, QStringLiteral("Codigo"))->text(), QStringLiteral("6"));
        }
    }
    QVERIFY(rec_->texts().isEmpty());
    // Does nothing when the close has already deleted the window, since the pointer is then null.
    delete open.data();
}

KQ_REGISTER_TEST(CompanyEscWalkTest, "test_company_esc_walk");
#include "test_company_esc_walk.moc"

// A header field's leave check and a button pressed right after the field was typed in: the
// check runs before the button's command, a refused value stops the command, and a command
// acts on the value the field shows after its check. A steady hand (press, the event loop,
// release) and a quick one (the release in the same batch of window events as the press, so
// before anything the press queued has run).
#include "data/dm_tab.h"
#include "registries/products/product_import_051.h"
#include "registries/products/product_maintenance_118.h"
#include "registries/registries.h"
#include "registries/represented_companies_022.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "testsupport/user_input.h"
#include "testsupport/window_controls.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QtTest>

#include <memory>

namespace {
enum class Hand { Steady, Quick };

// The expected counts rest on these rows: two companies, 6 and 7, and two products, both of
// company 7. Codes 999, 77 and 99 in the data table are left out here, so typing one of them must
// be refused.
void seedLeaveChecks(TestDb& db)
{
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME) values (6, 'JOIAS')"));
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME) values (7, 'SETE')"));
    db.exec(DbId::Trans, QStringLiteral("insert into VENDEDOR (CODIGO, NOME) values (4, 'QUATRO')"));
    // Both products have class 5, so class 99 fits neither, and a delete of company 7 that goes
    // through takes the count from 2 to 0.
    for (int seq : {1, 2})
        db.exec(DbId::Trans,
                QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, DESCRICAO, LINHA) "
                               "values (7, 5, :S, :F, 'SAPATO', '..')"),
                {{QStringLiteral("S"), seq}, {QStringLiteral("F"), QStringLiteral("A-%1").arg(seq)}});
}

// Matches the caption exactly and skips hidden buttons, so one on a page not shown is not pressed
// by mistake. Returns null when none fits; the button stays owned by its window.
QAbstractButton* buttonCaptioned(QWidget* w, const QString& caption)
{
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
        if (b->text() == caption && b->isVisible())
            return b;
    return nullptr;
}
}
// Stands outside the unnamed namespace because the macro must be used at global scope; the data
// table keeps each Hand in a QVariant.
Q_DECLARE_METATYPE(Hand)

class LeaveChecksTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerRegistryWindows(windowRegistry()); }
    void commandWaitsForTheCheck_data();
    void commandWaitsForTheCheck();
};

// Five cases by two hands make ten rows. The four refused cases expect one message and both counts
// still at 2.
void LeaveChecksTest::commandWaitsForTheCheck_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("button");
    QTest::addColumn<Hand>("hand");
    QTest::addColumn<QStringList>("said");   // messages and questions, in order
    QTest::addColumn<int>("products");       // PRODUTO rows of company 7 after
    QTest::addColumn<int>("companies");      // REPRES rows after
    const QString all118 = QStringLiteral("Elimine todos os registros da empresa selecionada");
    const QString unknown = QStringLiteral("Registro Inexiste!");
    // Both hands get the same expectations, so the outcome may not depend on whether the release
    // comes before or after the queued work.
    for (Hand hand : {Hand::Steady, Hand::Quick}) {
        const char* h = hand == Hand::Steady ? "steady" : "quick";
        QTest::addRow("118 unknown company, delete all, %s", h)
            << "118" << "CodigoRep" << "999" << all118 << hand << QStringList{unknown} << 2 << 2;
        // The one accepted value: the question is answered Yes, the delete runs and says so, and
        // the products go from 2 to 0 while both companies stay.
        QTest::addRow("118 company typed, delete all, %s", h)
            << "118" << "CodigoRep" << "7" << all118 << hand
            << QStringList{QStringLiteral("Elimina TODOS DA EMPRESA SELECIONADA?"), QStringLiteral("TODOS ELIMINADOS!!")} << 0
            << 2;
        // Here the company is valid and the class is refused. Were the command to run anyway, the
        // products of company 7 would be at stake, so the count must still be 2.
        QTest::addRow("118 unknown class, delete all, %s", h)
            << "118" << "CodCla" << "99" << all118 << hand << QStringList{unknown} << 2 << 2;
        QTest::addRow("051 unknown company, PROCESSA, %s", h)
            << "051" << "CodigoRep" << "999" << "PROCESSA" << hand << QStringList{unknown} << 2 << 2;
        // This window words its refusal without the exclamation mark, so the shared text does not
        // serve.
        QTest::addRow("022 unknown seller, EXCLUIR, %s", h)
            << "022" << "CodVen" << "77" << "EXCLUIR" << hand << QStringList{QStringLiteral("Registro Inexiste")} << 2 << 2;
    }
}

void LeaveChecksTest::commandWaitsForTheCheck()
{
    QFETCH(QString, window);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, button);
    QFETCH(Hand, hand);
    QFETCH(QStringList, said);
    QFETCH(int, products);
    QFETCH(int, companies);
    TestDb db;
    seedLeaveChecks(db);
    MessageRecorder rec;
    rec.fallback = Messages::Answer::Yes; // a question asked goes on, so what it would do shows
    // Declared after the database and the recorder, so the window is destroyed first, while both
    // still exist.
    std::unique_ptr<QWidget> w;
    if (window == QLatin1String("118"))
        w = std::make_unique<TRepForDet118>();
    else if (window == QLatin1String("051"))
        w = std::make_unique<TRepForDet051>();
    else
        w = std::make_unique<TRepForDet022>();
    w->show();
    w->activateWindow();
    // Key presses and the focus checks below need the active window; without this wait they could
    // run before the focus is there.
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    // Company 6 is loaded through its code field before the page changes, so EXCLUIR has a record
    // on screen. The field under test must be on the page shown, or the visibility check below
    // fails.
    if (auto* companies022 = qobject_cast<TRepForDet022*>(w.get())) {
        QTest::keyClicks(kqtest::control<QLineEdit>(*companies022, QStringLiteral("Codigo")), QStringLiteral("6"));
        QTest::keyClick(kqtest::control<QLineEdit>(*companies022, QStringLiteral("Codigo")), Qt::Key_Return);
        companies022->Tela1Tabs->setCurrentIndex(1);
    }
    // The class case needs a company first, entered with Return. The CodigoRep cases type the
    // company as the field under test and skip this.
    if (auto* products118 = qobject_cast<TRepForDet118*>(w.get()); products118 && field == QLatin1String("CodCla")) {
        QTest::keyClicks(products118->CodigoRep, QStringLiteral("7"));
        QTest::keyClick(products118->CodigoRep, Qt::Key_Return);
        QTest::qWait(0);
    }
    auto* edit = w->findChild<QLineEdit*>(field);
    QVERIFY(edit && edit->isVisible());
    kqtest::pressAndRelease(edit);
    QTest::qWait(0);
    QCOMPARE(QApplication::focusWidget(), edit);
    // emptied as a hand empties a field of digits: to the end, then back
    for (int i = int(edit->text().size()); i > 0; --i)
        QTest::keyClick(edit, Qt::Key_Right);
    // The length is read once, before the first Backspace, so a text of 3 characters gets 3
    // presses although it shrinks meanwhile.
    for (int i = int(edit->text().size()); i > 0; --i)
        QTest::keyClick(edit, Qt::Key_Backspace);
    // No Return or Tab follows: the field still has the focus, and the press on the button is what
    // makes the user leave it.
    QTest::keyClicks(edit, typed);
    // Messages from the preparation are dropped so that only those caused by the button are
    // compared. The answer is set again so that it is Yes for the press whatever the clearing
    // does.
    rec.clear();
    rec.fallback = Messages::Answer::Yes;
    QAbstractButton* b = buttonCaptioned(w.get(), button);
    QVERIFY2(b, qPrintable(button));
    if (hand == Hand::Steady) {
        kqtest::pressAndRelease(b);
    } else {
        QTest::mousePress(b, Qt::LeftButton);
        QTest::mouseRelease(b, Qt::LeftButton);
    }
    // Gives the queued check and command time to finish before messages, rows and focus are read.
    QTest::qWait(20);
    QCOMPARE(rec.texts(), said);
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select count(*) from PRODUTO where COD_LINHA = 7")).toInt(), products);
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select count(*) from REPRES")).toInt(), companies);
    // One message means a refused value. The focus must then be back in the field for CodigoRep
    // and CodVen, but not for CodCla. The accepted case has two messages and is not checked here.
    if (said.size() == 1)
        QCOMPARE(QApplication::focusWidget() == edit, field != QLatin1String("CodCla"));
}

KQ_REGISTER_TEST(LeaveChecksTest, "test_leave_checks");
#include "test_leave_checks.moc"

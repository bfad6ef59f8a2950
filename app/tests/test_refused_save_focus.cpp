// A refused save puts the focus back in the code field of every registry window that shows one, whether the
// window's own check refused it (a character the files cannot hold) or the database did (a
// trigger that refuses every write to the registry's table stands in for any database
// refusal), and what was typed stays in the fields.
#include "app/tests/opened_window.h"
#include "app/tests/registered_windows.h"
#include "testsupport/test_main.h"
#include "testsupport/user_input.h"
#include "ui/message_recorder.h"
#include "ui/registry_window.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace refusedsave {
QString focusName(const QWidget* w)
{
    if (!w)
        return QStringLiteral("nenhum");
    return QString::fromLatin1(w->metaObject()->className()) + u'/' + w->objectName();
}

// The text fields a person can type into now, the code field left out.
QList<QLineEdit*> typableFields(RegistryWindow* w)
{
    QList<QLineEdit*> out;
    for (QLineEdit* e : w->findChildren<QLineEdit*>())
        if (e->window() == w && e->objectName() != QLatin1String("Codigo") && e->isVisible() && e->isEnabled() && !e->isReadOnly()
            && e->inputMask().isEmpty() && e->objectName() != QLatin1String("qt_spinbox_lineedit"))
            out << e;
    return out;
}

void typeInto(QLineEdit* field, const QString& text)
{
    kqtest::pressAndRelease(field);
    QCoreApplication::processEvents();
    QWidget* focused = QApplication::focusWidget();
    QWidget* to = focused ? focused : field;
    QTest::keyClick(to, Qt::Key_A, Qt::ControlModifier);
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClicks(to, QString(c));
        else // no key on the test keyboard: the character as a key event's text
            QTest::sendKeyEvent(QTest::Click, to, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

bool sql(QSqlDatabase db, const QString& statement, QString* why)
{
    QSqlQuery q(db);
    if (q.exec(statement))
        return true;
    *why = q.lastError().text();
    return false;
}
} // namespace refusedsave
using namespace refusedsave;

class TestRefusedSaveFocus : public RegisteredWindowsTest {
    Q_OBJECT
private slots:
    void refusedSaveFocusesTheCode_data();
    void refusedSaveFocusesTheCode();
};

void TestRefusedSaveFocus::refusedSaveFocusesTheCode_data()
{
    QTest::addColumn<QString>("name");
    registerAllWindows();
    // Left out: 030, whose titles are typed only once a grid is chosen from the list, and 132,
    // whose own check of the expanded code (against the grades, which its test registers) comes
    // before any other and names that field.
    const QStringList chosenFirst{QStringLiteral("TRepForDet030"), QStringLiteral("TRepForDet132")};
    int registries = 0;
    for (const QString& n : windowRegistry().names()) {
        if (chosenFirst.contains(n))
            continue;
        std::unique_ptr<QWidget> w(windowRegistry().open(n));
        auto* registry = dynamic_cast<RegistryWindow*>(w.get());
        if (registry && registry->codeFieldShown()) {
            QTest::newRow(qPrintable(n)) << n;
            ++registries;
        }
    }
    QVERIFY2(registries > 10, "the registry windows were not found");
}

void TestRefusedSaveFocus::refusedSaveFocusesTheCode()
{
    QFETCH(QString, name);
    MessageRecorder rec;
    WindowOpening how;
    how.handOver = false; // a new record
    OpenedWindow opened(how);
    if (const QString why = opened.open(name); !why.isEmpty())
        QFAIL(qPrintable(why));
    auto* w = dynamic_cast<RegistryWindow*>(opened.window());
    QVERIFY(w);
    QWidget* code = w->codeFieldShown();
    QVERIFY2(code, "sem campo de código");

    // The window's own refusal: a character no stored file holds, typed in the first field that
    // takes it.
    QLineEdit* typed = nullptr;
    QStringList tried;
    for (QLineEdit* field : typableFields(w)) {
        rec.clear();
        typeInto(field, QStringLiteral("A≤"));
        if (!field->text().contains(u'≤')) {
            field->clear(); // the field does not take it
            continue;
        }
        kqtest::pressAndRelease(w->saveShown());
        QCoreApplication::processEvents();
        if (!opened.window())
            QFAIL(qPrintable(name + QStringLiteral(" fechou ao gravar")));
        const QStringList said = rec.texts();
        if (w->ErroGra == 1 && !said.isEmpty() && said.last().startsWith(QStringLiteral("O TEXTO CONTÉM CARACTERES"))) {
            typed = field;
            break;
        }
        tried << QStringLiteral("%1: %2").arg(field->objectName(), said.join(u'/'));
        field->clear();
    }
    QVERIFY2(typed, qPrintable(QStringLiteral("nenhum campo chegou à recusa do texto (%1)").arg(tried.join(QStringLiteral("; ")))));
    QVERIFY2(!rec.texts().isEmpty(), "a recusa não disse nada");
    QVERIFY2(QApplication::focusWidget() == code,
             qPrintable(QStringLiteral("recusa da janela: foco em %1, não no código").arg(focusName(QApplication::focusWidget()))));
    QCOMPARE(typed->text().right(2), QStringLiteral("A≤"));

    // The database's refusal of the same record.
    QSqlDatabase db = w->store().database();
    const QString table = w->descriptor().table;
    QString why;
    sql(db, QStringLiteral("create exception KQ_RECUSA 'recusado'"), &why); // once for the executable
    QVERIFY2(sql(db,
                 QStringLiteral("create or alter trigger KQ_RECUSA_GRAVA for %1 before insert or update as begin "
                                "exception KQ_RECUSA; end")
                     .arg(table),
                 &why),
             qPrintable(why));
    rec.clear();
    typeInto(typed, QStringLiteral("KQ RECUSADO"));
    kqtest::pressAndRelease(w->saveShown());
    QCoreApplication::processEvents();
    const bool refused = opened.window() && w->ErroGra == 1;
    QWidget* focused = QApplication::focusWidget();
    QVERIFY2(sql(db, QStringLiteral("drop trigger KQ_RECUSA_GRAVA"), &why), qPrintable(why));
    QVERIFY2(opened.window(), "a janela fechou ao gravar");
    QVERIFY2(refused, "o banco não recusou a gravação");
    QVERIFY2(!rec.texts().isEmpty(), "a recusa do banco não disse nada");
    QVERIFY2(focused == code,
             qPrintable(QStringLiteral("recusa do banco: foco em %1, não no código").arg(focusName(focused))));
    QVERIFY(typed->text().endsWith(QStringLiteral("KQ RECUSADO")));
}

KQ_REGISTER_TEST(TestRefusedSaveFocus, "test_refused_save_focus");
#include "test_refused_save_focus.moc"

#include "registries/registries.h"
#include "registries/tests/registry_cases.h"
#include "testsupport/test_main.h"
#include "testsupport/window_controls.h"
#include "ui/message_recorder.h"
#include "ui/registry_window.h"
#include "ui/window_registry.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QtTest>

// Where the focus goes on a key, one row per window and field: Esc back to the field the
// window names (on another tab when it lies there), Enter on a check box on to the next
// field, and a field holding a default "0" replaced by what is typed.
class TestFocusKeys : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerRegistryWindows(windowRegistry()); }
    void keys_data();
    void keys();
};

void TestFocusKeys::keys_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("preset"); // the field's text before
    QTest::addColumn<int>("key");        // 0: type `typed`
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("focus");  // the field with the focus after
    QTest::addColumn<QString>("text");   // the field's text after (unchecked when empty)
    QTest::newRow("022 Esc in Nr. Representante to Razão social")
        << "TRepForDet022" << "NrRepresentada" << "" << int(Qt::Key_Escape) << "" << "Nome" << "";
    QTest::newRow("022 Esc in Razão social to the code")
        << "TRepForDet022" << "Nome" << "" << int(Qt::Key_Escape) << "" << "Codigo" << "";
    QTest::newRow("012 Enter on a check box") << "TRepForDet012" << "ConCom" << "" << int(Qt::Key_Return) << ""
                                              << "AtivadoC" << "";
    QTest::newRow("049 Enter on a check box") << "TRepForDet049" << "ResAce" << "" << int(Qt::Key_Return) << ""
                                              << "ResAcePa" << "";
    QTest::newRow("012 default 0 replaced") << "TRepForDet012" << "Comissao" << "0" << 0 << "77" << "Comissao"
                                            << "77";
    QTest::newRow("022 default 0 replaced") << "TRepForDet022" << "DiaDoMes" << "0" << 0 << "12" << "DiaDoMes"
                                            << "12";
    QTest::newRow("012 other text kept") << "TRepForDet012" << "Comissao" << "5" << 0 << "7" << "Comissao" << "57";
}

void TestFocusKeys::keys()
{
    QFETCH(QString, window);
    QFETCH(QString, field);
    QFETCH(QString, preset);
    QFETCH(int, key);
    QFETCH(QString, typed);
    QFETCH(QString, focus);
    QFETCH(QString, text);
    session() = Session{};
    TestDb db;
    MessageRecorder rec;
    std::unique_ptr<RegistryWindow> owned(qobject_cast<RegistryWindow*>(windowRegistry().open(window)));
    RegistryWindow* w = owned.get();
    QVERIFY(w);
    QVERIFY(cases::showActive(*w));
    // include mode: the code field left empty
    kqtest::control<QLineEdit>(*w, QStringLiteral("Codigo"))->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(kqtest::control<QLineEdit>(*w, QStringLiteral("Codigo")), Qt::Key_Return);
    auto* f = w->findChild<QWidget*>(field);
    QVERIFY(f);
    if (auto* tabs = w->findChild<QTabWidget*>(QStringLiteral("Tela1")))
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(f))
                tabs->setCurrentIndex(i);
    if (auto* e = qobject_cast<QLineEdit*>(f))
        e->setText(preset);
    f->setFocus(Qt::MouseFocusReason); // clicked into: Qt selects nothing by itself
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), f);
    if (key)
        QTest::keyClick(f, Qt::Key(key));
    else
        QTest::keyClicks(f, typed);
    QWidget* now = QApplication::focusWidget();
    QVERIFY2(now, "the focus went nowhere");
    QCOMPARE(now->objectName(), focus);
    QVERIFY(now->isVisible());
    if (!text.isEmpty())
        QCOMPARE(qobject_cast<QLineEdit*>(now)->text(), text);
}

KQ_REGISTER_TEST(TestFocusKeys, "test_focus_keys");
#include "test_focus_keys.moc"

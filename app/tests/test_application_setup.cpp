/*
 * Checks what prepareApplication() leaves behind in the running application: Portuguese texts on
 * Qt's own dialogs and one application name without a separate display name. The preparation runs
 * once in initTestCase(), and the other tests build dialogs and read their texts under that shared
 * state. If it fails, Qt Test runs none of them.
 */
#include "app/application_setup.h"
#include "testsupport/test_main.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

// Standard dialogs in Portuguese, and the title given once.
class TestApplicationSetup : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY2(prepareApplication(), "qtbase_pt_BR.qm not found (qt6-translations-l10n)"); }

    void standardButtonsArePortuguese_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("text");
        QTest::newRow("Yes") << int(QMessageBox::Yes) << "Sim";
        QTest::newRow("No") << int(QMessageBox::No) << "Não";
        QTest::newRow("Cancel") << int(QMessageBox::Cancel) << "Cancelar";
    }
    void standardButtonsArePortuguese()
    {
        QFETCH(int, button);
        QFETCH(QString, text);
        QMessageBox box(QMessageBox::Question, QStringLiteral("KALUMETQUIB"), QStringLiteral("?"),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QAbstractButton* b = box.button(QMessageBox::StandardButton(button));
        QVERIFY(b);
        // Button texts may carry an ampersand that marks the shortcut letter; it is removed so
        // that only the word is compared.
        QCOMPARE(b->text().remove(u'&'), text);
    }

    // The folder chooser of the backup window
    void folderChooserIsPortuguese()
    {
        QFileDialog d(nullptr, QStringLiteral("Pasta"));
        // Qt's own dialog is needed here: a native one would not offer its button box and labels
        // as child widgets to search.
        d.setOption(QFileDialog::DontUseNativeDialog);
        d.setFileMode(QFileDialog::Directory);
        auto* box = d.findChild<QDialogButtonBox*>();
        QVERIFY(box);
        QCOMPARE(box->button(QDialogButtonBox::Cancel)->text().remove(u'&'), QStringLiteral("Cancelar"));
        QStringList labels;
        for (QLabel* l : d.findChildren<QLabel*>())
            labels << l->text();
        // "Look in" is Qt's English label in this dialog, so finding it means that the translation
        // did not reach the file dialog.
        QVERIFY2(!labels.join(u'|').contains(QStringLiteral("Look in")), qPrintable(labels.join(u'|')));
    }

    // No display name of its own: the platform then appends nothing to the windows' captions.
    void noDisplayNameDoublesTheCaption()
    {
        const QString name = QCoreApplication::applicationName();
        QCOMPARE(name, QStringLiteral("KALUMETQUIB"));
        // With no display name set, Qt falls back to the application name. Changing the name
        // therefore has to change the display name too; one set on its own would stay as it was.
        QGuiApplication::setApplicationName(QStringLiteral("OUTRO"));
        QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("OUTRO"));
        // The name is shared by the whole process, so it is put back.
        QGuiApplication::setApplicationName(name);
    }
};

KQ_REGISTER_TEST(TestApplicationSetup, "test_application_setup");
#include "test_application_setup.moc"

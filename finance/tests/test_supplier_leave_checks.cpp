// The supplier registry's two leave checks, the code's and the CNPJ's, as a clerk meets them: a
// code that does not exist typed and the CNPJ field clicked says the code is unknown once and
// puts the focus back on the code; the CNPJ field, never left by the clerk, says nothing.
#include "finance/payables/suppliers_138.h"
#include "testsupport/program_db.h"
#include "testsupport/test_main.h"
#include "testsupport/user_input.h"
#include "testsupport/window_controls.h"
#include "ui/message_recorder.h"

#include <QLineEdit>
#include <QtTest>

class TestSupplierLeaveChecks : public QObject {
    Q_OBJECT
private slots:
    void unknownCodeThenCnpjClicked()
    {
        kqtest::ProgramDb w;
        w.db.exec(DbId::Main, QStringLiteral("insert into ForCPR (CODIGO, DESCRICAO) values (1, 'ACME')"));
        MessageRecorder rec;
        TRepForDet138 win;
        win.show();
        QVERIFY(QTest::qWaitForWindowActive(&win));
        auto* codigo = kqtest::control<QLineEdit>(win, QStringLiteral("Codigo"));
        QCOMPARE(QApplication::focusWidget(), codigo);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_9);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_9);
        kqtest::pressAndRelease(win.Cnpj, QPoint(5, 5));
        QTest::qWait(50);
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("Código Inexiste")});
        QCOMPARE(QApplication::focusWidget(), codigo);
        QCOMPARE(win.Cod, 0);

        // a code that exists: the clerk reaches the CNPJ, and leaving it empty is refused there
        rec.clear();
        QCOMPARE(codigo->text(), QStringLiteral("99")); // kept, as the code field keeps it
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_1);
        kqtest::pressAndRelease(win.Cnpj, QPoint(5, 5));
        QTest::qWait(20);
        QCOMPARE(win.Descricao->text(), QStringLiteral("ACME"));
        QCOMPARE(QApplication::focusWidget(), win.Cnpj);
        kqtest::pressAndRelease(win.Descricao, QPoint(5, 5));
        QTest::qWait(50);
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("Cnpj inválido")});
        QCOMPARE(QApplication::focusWidget(), win.Cnpj);
    }
};

KQ_REGISTER_TEST(TestSupplierLeaveChecks, "test_supplier_leave_checks");
#include "test_supplier_leave_checks.moc"

// "End.pelo cep" with the postal-code table unreadable: said, not a press that silently does
// nothing as for a postal code without a row; the address typed stays.
#include "registries/customers/cnpj_lookup.h"
#include "registries/customers/cnpj_lookup_001.h"
#include "registries/customers/customer_registry_008.h"
#include "registries/registries.h"
#include "testsupport/log_capture.h"
#include "testsupport/refusal_check.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "testsupport/user_input.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

class TestCnpjPostalCodeUnread : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerRegistryWindows(windowRegistry()); }
    void unreadPostalCodeSaid();
};

void TestCnpjPostalCodeUnread::unreadPostalCodeSaid()
{
    TestDb db;
    MessageRecorder rec;
    TRepForDet008 reg;
    reg.show();
    // opened from the customer registry with no CNPJ to fetch
    QPointer<TF_001> w = TF_001::OpenFromRegistry(&reg, QStringLiteral("../-"));
    QVERIFY(w && QTest::qWaitFor([&] { return !w->busy() && w->isActiveWindow(); }));
    w->CEP->setText(QStringLiteral("89.201-100"));
    w->Mun->setText(QStringLiteral("BLUMENAU"));
    db.dm().db(DbId::Trans).close();
    rec.clear();
    kqtest::LogCapture log;
    kqtest::pressAndRelease(w->PeloCep, {}, 50);
    KQ_EXPECT_PORTUGUESE_REFUSAL(rec.texts(), QStringLiteral("database not open"), log);
    QCOMPARE(w->Mun->text(), QStringLiteral("BLUMENAU"));
    db.dm().db(DbId::Trans).open();
    w->close();
}

KQ_REGISTER_TEST(TestCnpjPostalCodeUnread, "test_cnpj_postal_code_unread");
#include "test_cnpj_postal_code_unread.moc"

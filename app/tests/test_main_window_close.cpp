// The program ends with its main window: its close box closes every other window first (a
// registry, a document, a report), each as its own close does, and then the databases go; a
// window that refuses to close keeps the main window open.
#include "app/backup_171.h"
#include "app/register_all.h"
#include "app/tests/app_fixture.h"
#include "app/tests/opened_window.h"
#include "data/dm_tab.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_preview.h"
#include "testsupport/test_main.h"
#include "testsupport/user_input.h"
#include "ui/message_recorder.h"

#include <QCloseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <QWindow>
#include <QtTest>

namespace mainwindowclose {
// A window whose close its user refuses (a question answered "no").
class StubbornWindow : public QWidget {
public:
    void closeEvent(QCloseEvent* e) override
    {
        ++asked;
        e->setAccepted(!refuse);
    }
    bool refuse = true;
    int asked = 0;
};
} // namespace mainwindowclose
using namespace mainwindowclose;

class TestMainWindowClose : public FreshDatabaseTest {
    Q_OBJECT
private slots:
    void initTestCase() { registerAllWindows(); }
    void closeBoxEndsTheProgram_data();
    void closeBoxEndsTheProgram();
};

void TestMainWindowClose::closeBoxEndsTheProgram_data()
{
    QTest::addColumn<bool>("oneRefuses");
    QTest::newRow("every window closes") << false;
    QTest::newRow("a window refuses to close") << true;
}

void TestMainWindowClose::closeBoxEndsTheProgram()
{
    QFETCH(bool, oneRefuses);
    MessageRecorder rec;
    seedCustomer(*db_, 1, QStringLiteral("CLIENTE UM"));
    seedCompany(*db_, 1, QStringLiteral("EMPRESA UM"));
    StartedMainWindow started(*db_);
    TRepFor001& w = *started;
    QVERIFY(w.Tela1->isVisible()); // no users: working
    session().Par[42] = u'S';     // the backup reminder at exit

    WindowRegistry& reg = windowRegistry();
    QList<QPointer<QWidget>> others;
    for (const char* name : {"TRepForDet049", "TRepForDet012", "TRepForDet037"}) {
        QWidget* o = reg.showModeless(QString::fromLatin1(name), [](QWidget* x) { handOverFirstRows(x); });
        QVERIFY2(o && o->isVisible(), name);
        others << o;
    }
    // a report shown over the registry window that asked for it
    auto* preview = new report::ReportPreview(report::PreparedReport{}, others.at(1));
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->show();
    others << preview;
    StubbornWindow stubborn;
    stubborn.refuse = oneRefuses;
    stubborn.show();
    QCoreApplication::processEvents();

    QSignalSpy ended(&w, &TRepFor001::ended);
    int reminded = 0;
    QTimer answerer; // the reminder answered "Cancela cópia", as a person answers it
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        if (auto* r = qobject_cast<TRepForDet171*>(QApplication::activeModalWidget()); r && r->isVisible()) {
            ++reminded;
            kqtest::pressAndRelease(r->Can, {}, 20);
        }
    });
    answerer.start(20);
    // the close box: the window system asks the window to close
    QVERIFY(w.windowHandle());
    w.windowHandle()->close();
    QTest::qWait(50);
    QCoreApplication::processEvents();
    answerer.stop();

    QCOMPARE(stubborn.asked, 1);
    if (oneRefuses) {
        QVERIFY(w.isVisible());
        QCOMPARE(ended.count(), 0);
        QCOMPARE(reminded, 0);
        QVERIFY(db_->dm().db(DbId::Main).isOpen());
        for (QPointer<QWidget>& o : others)
            delete o.data();
        return;
    }
    QCOMPARE(reminded, 1);
    QVERIFY(!w.isVisible());
    QCOMPARE(ended.count(), 1);
    QVERIFY(!stubborn.isVisible());
    for (const QPointer<QWidget>& o : others)
        QVERIFY2(!o || !o->isVisible(), o ? o->metaObject()->className() : "");
    for (DbId d : {DbId::Main, DbId::Trans, DbId::Local})
        QVERIFY(!db_->dm().db(d).isOpen());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const char* name : {"TRepForDet049", "TRepForDet012", "TRepForDet037"})
        QVERIFY2(!reg.instance(QString::fromLatin1(name)), name);
}

KQ_REGISTER_TEST(TestMainWindowClose, "test_main_window_close");
#include "test_main_window_close.moc"

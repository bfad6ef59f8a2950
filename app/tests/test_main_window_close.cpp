// The program ends with its main window: its close box asks the clerk first (the copy reminder,
// "Não quero sair do sistema"), then every other window (a registry, a document, a report); only
// when all agreed does each close as its own close does, and then the databases go. A refusal,
// the clerk's or a window's, keeps every window open with what was typed in it.
#include "app/backup_171.h"
#include "app/register_all.h"
#include "app/tests/app_fixture.h"
#include "app/tests/opened_window.h"
#include "data/dm_tab.h"
#include "orders/lookups/order_lookup_059.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_preview.h"
#include "testsupport/test_main.h"
#include "testsupport/user_input.h"
#include "ui/message_recorder.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <QWindow>
#include <QtTest>

namespace mainwindowclose {
// A window whose close its user refuses (a question answered "no"), and says so when asked.
class StubbornWindow : public QWidget {
    Q_OBJECT
public:
    Q_INVOKABLE bool closeRefused() const { return refuse; }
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
    QTest::addColumn<QString>("refusing"); // which window refuses to close; none when empty
    QTest::addColumn<QString>("answer"); // the copy reminder's button
    QTest::addColumn<int>("copyDaysAgo"); // -1: no copy made
    QTest::newRow("every window closes") << "" << "Can" << -1;
    QTest::newRow("a window refuses to close") << "stub" << "Can" << -1;
    QTest::newRow("a look-up still running") << "059" << "Can" << -1;
    QTest::newRow("Não quero sair do sistema") << "" << "NaoSair" << 11;
}

void TestMainWindowClose::closeBoxEndsTheProgram()
{
    QFETCH(QString, refusing);
    const bool oneRefuses = !refusing.isEmpty();
    QFETCH(QString, answer);
    QFETCH(int, copyDaysAgo);
    const bool stays = oneRefuses || answer == QLatin1String("NaoSair");
    MessageRecorder rec;
    if (copyDaysAgo >= 0)
        db_->exec(DbId::Main, QStringLiteral("update CONCOP set DataCopia = :D where CODIGO = 1"),
                  {{QStringLiteral("D"), QDate::currentDate().addDays(-copyDaysAgo)}});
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
    // a look-up whose run has not ended, opened last so every other window comes before it
    QPointer<TRepForDet059> running;
    if (refusing == QLatin1String("059")) {
        running = qobject_cast<TRepForDet059*>(reg.showModeless(QStringLiteral("TRepForDet059")));
        QVERIFY(running && running->isVisible());
        running->CanPes = 9;
    }
    StubbornWindow stubborn;
    stubborn.refuse = refusing == QLatin1String("stub");
    stubborn.show();
    QCoreApplication::processEvents();
    // a name typed in the users' registry and not saved
    QPointer<QLineEdit> typed = others.at(0)->findChild<QLineEdit*>(QStringLiteral("Nome"));
    QVERIFY(typed && typed->isVisible());
    kqtest::pressAndRelease(typed, QPoint(4, 4));
    typed->selectAll();
    QTest::keyClicks(typed, QStringLiteral("MARIA"));
    QCOMPARE(typed->text(), QStringLiteral("MARIA"));

    QSignalSpy ended(&w, &TRepFor001::ended);
    int reminded = 0;
    QTimer answerer; // the reminder answered "Cancela cópia", as a person answers it
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        if (auto* r = qobject_cast<TRepForDet171*>(QApplication::activeModalWidget()); r && r->isVisible()) {
            ++reminded;
            kqtest::pressAndRelease(answer == QLatin1String("Can") ? r->Can : r->NaoSair, {}, 20);
        }
    });
    answerer.start(20);
    // the close box: the window system asks the window to close
    QVERIFY(w.windowHandle());
    w.windowHandle()->close();
    QTest::qWait(50);
    QCoreApplication::processEvents();
    answerer.stop();

    // the clerk is asked first, before any window is
    QCOMPARE(reminded, 1);
    if (stays) {
        // "Não quero sair" closes nothing; a refusing window is asked alone, and says why
        QCOMPARE(stubborn.asked, refusing == QLatin1String("stub") ? 1 : 0);
        if (running) {
            QVERIFY(running->isVisible());
            running->CanPes = 0;
            delete running.data();
        }
        QVERIFY(w.isVisible());
        QCOMPARE(ended.count(), 0);
        QVERIFY(db_->dm().db(DbId::Main).isOpen());
        QVERIFY(stubborn.isVisible());
        for (const QPointer<QWidget>& o : others)
            QVERIFY2(o && o->isVisible(), o ? o->metaObject()->className() : "closed");
        QVERIFY(typed);
        QCOMPARE(typed->text(), QStringLiteral("MARIA"));
        for (QPointer<QWidget>& o : others)
            delete o.data();
        return;
    }
    QCOMPARE(stubborn.asked, 1);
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

// A claim's stored situation that cannot be read: said, and no panel of defaults (attended,
// today, no remark) that a press of "Grava" would store over the stored row.
#include "orders/windows/document_footer_bar.h"
#include "testsupport/log_capture.h"
#include "testsupport/refusal_check.h"
#include "testsupport/test_main.h"
#include "testsupport/user_input.h"
#include "ui/message_recorder.h"
#include "warranty/tests/warranty_fixture.h"
#include "warranty/warranty_situation_panel.h"

#include <QPushButton>
#include <QtTest>

using namespace warrantyfix;

class TestWarrantySituationUnread : public QObject {
    Q_OBJECT
private slots:
    void unreadSituationSaid();
};

void TestWarrantySituationUnread::unreadSituationSaid()
{
    session() = Session{};
    TestDb db;
    seed(db);
    seedClaim(db, 30);
    db.exec(DbId::Trans, QStringLiteral("insert into SITGAR (PEDIDO, SITUACAO, DESCRICAO, DATAEFETIVACAO) "
                                        "values (30, 1, 'PEÇA TROCADA', '2026-03-05')"));
    auto w = openClaim(30);
    db.exec(DbId::Trans, QStringLiteral("alter table SITGAR alter column DESCRICAO to KQ_DESCRICAO"));
    MessageRecorder rec;
    kqtest::LogCapture log;
    kqtest::pressAndRelease(w->footer()->button(SalesDocumentKind::Command::Situation), {}, 50);
    KQ_EXPECT_PORTUGUESE_REFUSAL(rec.texts(), QStringLiteral("DESCRICAO"), log);
    QVERIFY(!w->situationPanel()->isVisible());
}

KQ_REGISTER_TEST(TestWarrantySituationUnread, "test_warranty_situation_unread");
#include "test_warranty_situation_unread.moc"

/*
 * Sends messages and questions through the global message routines while a MessageRecorder is
 * alive, and checks what it captured. The routines take no recorder argument: constructing one
 * diverts them to it, and destroying it hands them back to the previous receiver. Questions get
 * their answers from a queue on the recorder, so a test fills the queue before it asks.
 */
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QTest>

class MessageRecorderTest : public QObject {
    Q_OBJECT
private slots:
    void recordsEveryKind();
    void answersFromTheQueue();
    void nestedRecordersRestoreTheOuterOne();
};

void MessageRecorderTest::recordsEveryKind()
{
    MessageRecorder rec;
    ShowMessageForm(QStringLiteral("Registro Excluído"));
    ShowMessageForm(1, QStringLiteral("PEDIDO NÃO FOI CALCULADO"));
    ShowOrderNotice(QStringLiteral("HÁ PEDIDOS"));
    Messages::plain(QStringLiteral("Versão do Ms-ExcelIncompatível"), QStringLiteral("Erro"),
                    Messages::Icon::Warning);

    QCOMPARE(rec.entries().size(), 4);
    QCOMPARE(rec.entries()[0].window, Messages::Window::Message);
    QCOMPARE(rec.entries()[0].kind, 0);
    QCOMPARE(rec.entries()[1].kind, 1);
    QCOMPARE(rec.entries()[2].window, Messages::Window::OrderNotice);
    QCOMPARE(rec.entries()[3].window, Messages::Window::Plain);
    QCOMPARE(rec.entries()[3].caption, QStringLiteral("Erro"));
    QCOMPARE(rec.entries()[3].icon, Messages::Icon::Warning);
    // The filter keeps call order: of the four entries, the two from the message form come back.
    QCOMPARE(rec.texts(Messages::Window::Message),
             QStringList({"Registro Excluído", "PEDIDO NÃO FOI CALCULADO"}));
    QVERIFY(rec.contains(QStringLiteral("HÁ PEDIDOS")));
}

void MessageRecorderTest::answersFromTheQueue()
{
    MessageRecorder rec;
    rec.queueAnswers({Messages::Answer::Yes, Messages::Answer::Cancel});
    QCOMPARE(Messages::ask(QStringLiteral("Cancela Pedido?")), Messages::Answer::Yes);
    // A question with just an Ok button is answered Ok without taking from the queue, so Cancel is
    // still there for the next question.
    QCOMPARE(Messages::ask(QStringLiteral("Grava?"), Messages::Buttons::Ok), Messages::Answer::Ok);
    QCOMPARE(Messages::ask(QStringLiteral("Substitui?"), Messages::Buttons::YesNoCancel),
             Messages::Answer::Cancel);
    QCOMPARE(rec.unanswered(), 0);
    // An empty queue answers No and says so.
    QCOMPARE(Messages::ask(QStringLiteral("Exclui?")), Messages::Answer::No);
    // Counts questions that found the queue empty, not answers left over in it.
    QCOMPARE(rec.unanswered(), 1);
    QCOMPARE(rec.last().window, Messages::Window::Question);
    QCOMPARE(rec.last().answer, Messages::Answer::No);

    // A hook sees each message while it is "up".
    QStringList during;
    rec.onMessage = [&](const MessageRecorder::Entry& e) { during << e.text; };
    ShowMessageForm(QStringLiteral("X"));
    QCOMPARE(during, QStringList{"X"});
}

void MessageRecorderTest::nestedRecordersRestoreTheOuterOne()
{
    MessageRecorder outer;
    {
        // The block ends inner before outer, and outer must not have seen the text sent in
        // between.
        MessageRecorder inner;
        ShowMessageForm(QStringLiteral("inner"));
        QCOMPARE(inner.texts(), QStringList{"inner"});
    }
    ShowMessageForm(QStringLiteral("outer"));
    QCOMPARE(outer.texts(), QStringList{"outer"});
}

KQ_REGISTER_TEST(MessageRecorderTest, "test_message_recorder");
#include "test_message_recorder.moc"

/*
 * Opens the real message windows and checks how long they stay, what closes them, how they look
 * and where the focus goes afterwards. Most tests show a window without its modal loop through
 * shown(), so the test body can inspect it directly. The last two go through the blocking show
 * routines and act from a timer that fires inside the modal loop. Windows free themselves on
 * closing, so they are held in a QPointer and their end is awaited through the event loop.
 */
#include "testsupport/test_main.h"
#include "ui/message_window.h"
#include "ui/messages.h"
#include "ui/order_notice_window.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

namespace {
// Shows a message window as the show routine does, but without its modal loop.
QPointer<TRepMenFor> shown(const QString& text, int kind = 0)
{
    auto* w = new TRepMenFor;
    // The kind picks the font and the font decides where the text wraps, so it is set before the
    // text.
    w->setKind(kind);
    w->setMessage(text);
    w->show();
    return w;
}

// Accepts a window that is already gone, as after a closing key in keysThatClose(). The wait runs
// the event loop, which the freeing needs; a failure here returns from this helper only, not from
// the calling test.
void closeNow(QPointer<TRepMenFor>& w)
{
    if (w)
        w->close();
    QTRY_VERIFY(w.isNull());
}
}

class MessageWindowTest : public QObject {
    Q_OBJECT
private slots:
    void intervalByLines_data();
    void intervalByLines();
    void wrappedTextCountsShownLines();
    void keysThatClose_data();
    void keysThatClose();
    void clicksClose();
    void timerCloses();
    void kinds();
    void looks();
    void showRoutinesBlockUntilClosed();
    void focusReturnsToTheFieldAfterTheMessage();
};

void MessageWindowTest::intervalByLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("interval");
    // One line stays 2500 ms. From two lines on the time is lines * 2500 + 3800, so two give 5000
    // + 3800 = 8800 and four give 10000 + 3800 = 13800.
    QTest::newRow("one line") << "REGISTRO GRAVADO" << 1 << 2500;
    QTest::newRow("two lines") << "PRIMEIRA\nSEGUNDA" << 2 << 8800;
    // CR LF counts as one line break; counted as two it would give five lines here.
    QTest::newRow("three lines, CR LF") << "A\r\nB\r\nC" << 3 << 11300;
    QTest::newRow("four lines") << "A\nB\nC\nD" << 4 << 13800;
}

void MessageWindowTest::intervalByLines()
{
    QFETCH(QString, text);
    QFETCH(int, lines);
    QFETCH(int, interval);
    QPointer<TRepMenFor> w = shown(text);
    QCOMPARE(w->shownLineCount(), lines);
    QVERIFY(w->Timer1->isActive());
    QCOMPARE(w->Timer1->interval(), interval);
    closeNow(w);
}

void MessageWindowTest::wrappedTextCountsShownLines()
{
    const QString longText = QStringLiteral(
        "NÃO FOI POSSÍVEL GRAVAR O PEDIDO PORQUE O CLIENTE ESTÁ BLOQUEADO PELA "
        "REPRESENTADA - VERIFIQUE O CADASTRO");
    QPointer<TRepMenFor> w = shown(longText);
    const int lines = w->shownLineCount();
    // The exact count depends on the fonts of the machine, so the test asks for at least two lines
    // and derives the interval from the count the window reports.
    QVERIFY2(lines >= 2, qPrintable(QString::number(lines)));
    QCOMPARE(w->Timer1->interval(), lines * 2500 + 3800);

    // The same text in the large red kind wraps into more lines.
    QPointer<TRepMenFor> big = shown(longText, 1);
    QVERIFY(big->shownLineCount() > lines);
    QCOMPARE(big->Timer1->interval(), big->shownLineCount() * 2500 + 3800);
    closeNow(w);
    closeNow(big);
}

void MessageWindowTest::keysThatClose_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Return") << int(Qt::Key_Return) << true;
    QTest::newRow("Enter") << int(Qt::Key_Enter) << true;
    QTest::newRow("Esc") << int(Qt::Key_Escape) << true;
    QTest::newRow("letter") << int(Qt::Key_A) << false;
    QTest::newRow("space") << int(Qt::Key_Space) << false;
    QTest::newRow("arrow") << int(Qt::Key_Down) << false;
}

void MessageWindowTest::keysThatClose()
{
    QFETCH(int, key);
    QFETCH(bool, closes);
    QPointer<TRepMenFor> w = shown(QStringLiteral("TECLA"));
    // The application has no focus widget until one of its windows is active, so the check below
    // needs this wait.
    QVERIFY(QTest::qWaitForWindowActive(w));
    QCOMPARE(QApplication::focusWidget(), w->CorpoMensagem);
    QTest::keyClick(w->CorpoMensagem, Qt::Key(key));
    // The window hides at once but is freed later, from the event loop, which is why w can still
    // be read here.
    QCOMPARE(!w->isVisible(), closes);
    if (closes)
        QTRY_VERIFY(w.isNull()); // freed on close
    closeNow(w);
}

void MessageWindowTest::clicksClose()
{
    QPointer<TRepMenFor> onMemo = shown(QStringLiteral("CLIQUE"));
    // A text edit receives its mouse events on the viewport, not on the outer widget.
    QTest::mouseClick(onMemo->CorpoMensagem->viewport(), Qt::LeftButton);
    QVERIFY(!onMemo->isVisible());

    QPointer<TRepMenFor> onWindow = shown(QStringLiteral("CLIQUE"));
    // The text box is 653 x 217 at (53, 29), so it ends at x = 706 and y = 246. This point lies
    // beyond both and misses it.
    QTest::mouseClick(onWindow, Qt::LeftButton, {}, QPoint(730, 250));
    QVERIFY(!onWindow->isVisible());

    QPointer<TRepMenFor> onImage = shown(QStringLiteral("CLIQUE"));
    QTest::mouseClick(onImage->Image2, Qt::LeftButton);
    QVERIFY(!onImage->isVisible());

    QTRY_VERIFY(onMemo.isNull() && onWindow.isNull() && onImage.isNull());
}

void MessageWindowTest::timerCloses()
{
    QPointer<TRepMenFor> w = shown(QStringLiteral("TEMPO"));
    // Restarting with 0 replaces the 2500 ms that one line would wait.
    w->Timer1->start(0); // the tick itself, not its wait
    QTRY_VERIFY(w.isNull());
}

void MessageWindowTest::kinds()
{
    QPointer<TRepMenFor> red = shown(QStringLiteral("ATENÇÃO"), 1);
    QCOMPARE(red->CorpoMensagem->font().pointSize(), 30);
    QCOMPARE(red->CorpoMensagem->palette().color(QPalette::Text), QColor(Qt::red));

    QPointer<TRepMenFor> plain = shown(QStringLiteral("NORMAL"), 0);
    // This kind sizes its font in pixels, the red one in points; pointSize() would return -1 here.
    // family() returns the name asked for, even where that font is not installed.
    QCOMPARE(plain->CorpoMensagem->font().pixelSize(), 27);
    QCOMPARE(plain->CorpoMensagem->font().family(), QStringLiteral("Segoe UI Light"));
    QCOMPARE(plain->CorpoMensagem->palette().color(QPalette::Text), QColor(Qt::white));
    closeNow(red);
    closeNow(plain);
}

void MessageWindowTest::looks()
{
    QPointer<TRepMenFor> w = shown(QStringLiteral("MENSAGEM"));
    QCOMPARE(w->size(), QSize(760, 275));
    QVERIFY(w->windowFlags() & Qt::FramelessWindowHint);
    // The trailing value lists blue first: C1, 83, 00 is red 00, green 83, blue C1.
    QCOMPARE(w->palette().color(QPalette::Window), QColor(0x00, 0x83, 0xC1)); // $C18300
    // Opacity is a fraction, here about 0.863, so it is scaled to 0..255 and rounded before
    // comparing.
    QCOMPARE(qRound(w->windowOpacity() * 255), 220);
    // Integer division: 107 / 2 gives 53 and 58 / 2 gives 29.
    QCOMPARE(w->CorpoMensagem->pos(), QPoint((760 - 653) / 2, (275 - 217) / 2)); // centred
    QVERIFY(!w->mask().isEmpty());
    QVERIFY(!w->CorpoMensagem->mask().isEmpty());
    QCOMPARE(w->CorpoMensagem->document()->firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
             Qt::AlignHCenter);
    // The static accessor returns the open window and is null again once that window has been
    // freed.
    QCOMPARE(TRepMenFor::RepMenFor(), w.data());
    closeNow(w);
    QVERIFY(!TRepMenFor::RepMenFor());

    auto* notice = new TRepMenAvisoPedidoFor;
    notice->setMessage(QStringLiteral("HÁ PEDIDOS"));
    notice->show();
    QCOMPARE(qRound(notice->windowOpacity() * 255), 230);
    QCOMPARE(notice->Timer1->interval(), 2500);
    notice->close();
}

void MessageWindowTest::showRoutinesBlockUntilClosed()
{
    // The default backend shows the real window modally; close it from inside its loop.
    QString seen;
    int seenSize = 0;
    // Queued before the blocking call, because nothing after that call runs until the window
    // closes. The zero delay makes it fire on an early pass of the modal loop. Text and font size
    // are copied out since the window no longer exists when the routine returns.
    QTimer::singleShot(0, this, [&] {
        TRepMenFor* w = TRepMenFor::RepMenFor();
        // A failure leaves just this lambda; the window then stays up until its own timer closes
        // it.
        QVERIFY(w && w->isModal() && w->isVisible());
        seen = w->CorpoMensagem->toPlainText();
        seenSize = w->CorpoMensagem->font().pointSize();
        QTest::keyClick(w->CorpoMensagem, Qt::Key_Escape);
    });
    ShowMessageForm(1, QStringLiteral("PEDIDO NÃO FOI CALCULADO"));
    QCOMPARE(seen, QStringLiteral("PEDIDO NÃO FOI CALCULADO"));
    QCOMPARE(seenSize, 30);
    QVERIFY(!TRepMenFor::RepMenFor());

    QTimer::singleShot(0, this, [&] {
        TRepMenAvisoPedidoFor* w = TRepMenAvisoPedidoFor::RepMenAvisoPedidoFor();
        QVERIFY(w);
        seen = w->CorpoMensagem->toPlainText();
        QTest::keyClick(w->CorpoMensagem, Qt::Key_Return);
    });
    ShowOrderNotice(QStringLiteral("EXISTEM PEDIDOS PARA RECEBER"));
    QCOMPARE(seen, QStringLiteral("EXISTEM PEDIDOS PARA RECEBER"));
    QVERIFY(!TRepMenAvisoPedidoFor::RepMenAvisoPedidoFor());
}

// The message closes: the field that had the focus has it again, its window active, and the
// focus change reads as a window switch (no field was entered anew).
void MessageWindowTest::focusReturnsToTheFieldAfterTheMessage()
{
    QWidget form;
    // A second field that comes earlier in the tab order: focus landing on the first field instead
    // of the one left would show up in the last check.
    auto* first = new QLineEdit(&form);
    auto* field = new QLineEdit(&form);
    first->move(0, 0);
    field->move(0, 40);
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    field->setFocus();
    QCOMPARE(QApplication::focusWidget(), field);
    QTimer::singleShot(0, this, [&] {
        TRepMenFor* w = TRepMenFor::RepMenFor();
        QVERIFY(w);
        // Makes the form really lose activation and focus, so that there is something to give
        // back.
        w->activateWindow();
        w->CorpoMensagem->setFocus();
        QTest::keyClick(w->CorpoMensagem, Qt::Key_Return);
    });
    ShowMessageForm(QStringLiteral("VALOR INVÁLIDO"));
    QTRY_COMPARE(QApplication::focusWidget(), field); // once the window is active again
    QVERIFY(!first->hasFocus());
}

KQ_REGISTER_TEST(MessageWindowTest, "test_message_window");
#include "test_message_window.moc"

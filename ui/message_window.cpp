/*
 * Builds the borderless message window and decides how long it stays. The constructor sets up
 * picture, memo and one-shot timer; a caller sets text and kind and then shows the window, when
 * showEvent starts the timer from the number of lines laid out. Timer, click and closing keys end
 * in close(), and with WA_DeleteOnClose the object is gone once exec() returns, so a caller must
 * not touch its pointer after that.
 */
#include "ui/message_window.h"

#include "ui/colours.h"
#include "ui/styled_window.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>

namespace {
constexpr int kWidth = 760, kHeight = 275;
constexpr int kMemoTop = 40, kMemoWidth = 653, kMemoHeight = 217;
constexpr int kTextPixels = 27;
constexpr int kLargePoints = 30;

QFont whiteFont(const QString& family)
{
    QFont f(family);
    f.setPixelSize(kTextPixels);
    return f;
}
}

MessageWindowBase::MessageWindowBase(int memoLeft, int alpha, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    ensureFontSubstitutions();
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(QStringLiteral("MENSAGEM"));
    setFixedSize(kWidth, kHeight);
    // alpha runs from 0 to 255: 220 gives an opacity of about 0.86.
    setWindowOpacity(alpha / 255.0);
    const QColor blue = bgrColour(Colours::MessageBlue);
    QPalette p = palette();
    p.setColor(QPalette::Window, blue);
    p.setColor(QPalette::Base, blue);
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Text, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);
    setFont(whiteFont(QStringLiteral("Segoe UI Semibold")));

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(8, 4, 53, 42);
    Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(42, 42));

    CorpoMensagem = new QTextEdit(this);
    CorpoMensagem->setObjectName(QStringLiteral("CorpoMensagem"));
    CorpoMensagem->setGeometry(memoLeft, kMemoTop, kMemoWidth, kMemoHeight);
    CorpoMensagem->setFrameShape(QFrame::NoFrame);
    CorpoMensagem->setReadOnly(true);
    CorpoMensagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    CorpoMensagem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    CorpoMensagem->setFont(whiteFont(QStringLiteral("Segoe UI Light")));
    // Mouse presses arrive at the viewport and key presses at the edit itself, so both need the
    // filter.
    CorpoMensagem->installEventFilter(this);
    CorpoMensagem->viewport()->installEventFilter(this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(kDesignInterval);
    connect(Timer1, &QTimer::timeout, this, &QWidget::close);
}

void MessageWindowBase::setMessage(const QString& text)
{
    QString t = text;
    // Pairs go first: "a\r\nb" becomes one line break, where replacing the single \r first would
    // make two.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    CorpoMensagem->setPlainText(t);
    // Has to follow setPlainText, since it formats the blocks that exist at this moment; merging
    // changes the alignment and keeps the rest of the format.
    QTextCursor c(CorpoMensagem->document());
    c.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    c.mergeBlockFormat(centred);
}

void MessageWindowBase::setKind(int kind)
{
    // Nothing is reset here, so a window once given kind 1 stays red and large.
    if (kind != 1)
        return;
    QFont f = CorpoMensagem->font();
    // A QFont holds either a pixel or a point size; this replaces the pixel size from whiteFont.
    f.setPointSize(kLargePoints);
    CorpoMensagem->setFont(f);
    QPalette p = CorpoMensagem->palette();
    p.setColor(QPalette::Text, Qt::red);
    CorpoMensagem->setPalette(p);
}

int MessageWindowBase::shownLineCount() const
{
    QTextDocument* doc = CorpoMensagem->document();
    QAbstractTextDocumentLayout* layout = doc->documentLayout();
    int lines = 0;
    // A first paragraph wrapped over three lines and a second of one line give 4; an empty
    // paragraph counts as 1.
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        layout->blockBoundingRect(b); // lays the block out at the memo's width
        lines += b.layout() ? qMax(1, b.layout()->lineCount()) : 1;
    }
    return qMax(1, lines);
}

int MessageWindowBase::intervalForLines(int lines, int designInterval)
{
    // One line stays 2500 ms, two stay 2 x 2500 + 3800 = 8800 ms, three 11300 ms.
    return lines > 1 ? lines * designInterval + kSeveralLinesExtra : designInterval;
}

void MessageWindowBase::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centres the memo at (760 - 653) / 2 = 53 and (275 - 217) / 2 = 29, replacing the position
    // given in the constructor.
    CorpoMensagem->move((width() - CorpoMensagem->width()) / 2,
                        (height() - CorpoMensagem->height()) / 2);
    RoundEditCorners(this);
    RoundEditCorners(CorpoMensagem);
    // Counted at show time, when text, font and width are set; start() with a value replaces the
    // constructor's interval.
    Timer1->start(intervalForLines(shownLineCount(), kDesignInterval));
    CorpoMensagem->setFocus(Qt::OtherFocusReason);
}

void MessageWindowBase::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    close();
}

bool MessageWindowBase::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress
        && (watched == CorpoMensagem || watched == CorpoMensagem->viewport())) {
        close();
        // Returning true keeps the press from the memo, which would otherwise start a text
        // selection.
        return true;
    }
    if (event->type() == QEvent::KeyPress && watched == CorpoMensagem) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            close();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// A QPointer turns null by itself when its window is destroyed, so closing needs no clean-up here.
QPointer<TRepMenFor> TRepMenFor::current_;

TRepMenFor::TRepMenFor(QWidget* parent) : MessageWindowBase(67, 220, parent)
{
    setObjectName(QStringLiteral("RepMenFor"));
    current_ = this;
}

TRepMenFor* TRepMenFor::RepMenFor() { return current_; }

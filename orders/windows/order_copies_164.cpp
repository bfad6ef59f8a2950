/*
 * Asks in a small frameless modal window how many copies to make and returns the number. ask()
 * runs the window and reads NumCopia afterwards; both closeEvent() and done() fill that field from
 * the text, whichever way the window ends. The key filter on the field lets editing keys and plain
 * digits through and turns Enter and Esc into a close.
 */
#include "orders/windows/order_copies_164.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TRepForDet164::TRepForDet164(QWidget* parent) : StyledWindow(parent)
{
    setObjectName(QStringLiteral("TRepForDet164"));
    setWindowTitle(QStringLiteral("KalumetQuib"));
    setWindowFlag(Qt::FramelessWindowHint, true);
    setWindowOpacity(230 / 255.0);
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->setObjectName(QStringLiteral("TelaTop"));
    top->addStretch(1);
    Image1 = new QPushButton(QStringLiteral("X"), this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // Without focus the X cannot take the keyboard from the number field.
    Image1->setFocusPolicy(Qt::NoFocus);
    top->addWidget(Image1);
    outer->addLayout(top);
    Label84 = new QLabel(QStringLiteral("Digite o nr. de cópia que deseja"), this);
    Label84->setObjectName(QStringLiteral("Label84"));
    QFont f(QStringLiteral("Segoe UI Light"));
    f.setPointSize(12);
    Label84->setFont(f);
    Label84->setStyleSheet(QStringLiteral("color: navy;"));
    outer->addWidget(Label84);
    NumeroCopia = new QLineEdit(QStringLiteral("1"), this);
    NumeroCopia->setObjectName(QStringLiteral("NumeroCopia"));
    NumeroCopia->setAlignment(Qt::AlignCenter);
    outer->addWidget(NumeroCopia);
    resize(300, 120);
    connect(Image1, &QPushButton::clicked, this, &QWidget::close);
    WindowStyle style;
    style.scaleToScreen = false;
    StyleFormOnCreate(style);
    NumeroCopia->installEventFilter(this);
}

// Surrounding spaces are ignored: " 3 " gives 3, while "-2", "abc" and "99999999999" give 0, the
// last because it does not fit an int.
int TRepForDet164::countOf(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok && n > 0 ? n : 0;
}

int TRepForDet164::ask(QWidget* parent)
{
    TRepForDet164 w(parent);
    w.exec();
    return w.NumCopia;
}

void TRepForDet164::showEvent(QShowEvent* event)
{
    StyledWindow::showEvent(event);
    if (JaFez == 0) {
        // The corners are rounded on the first show only; the focus below is set on each show.
        JaFez = 1;
        RoundEditCorners(this);
    }
    NumeroCopia->setFocus(Qt::OtherFocusReason);
}

void TRepForDet164::closeEvent(QCloseEvent* event)
{
    NumCopia = countOf(NumeroCopia->text());
    StyledWindow::closeEvent(event);
}

// A dialog can end through done() without a close event, so the count is read here as well.
void TRepForDet164::done(int r)
{
    NumCopia = countOf(NumeroCopia->text());
    StyledWindow::done(r);
}

bool TRepForDet164::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == NumeroCopia && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            close();
            return true;
        // These keys must pass before the digit test, because some, such as Backspace, carry a
        // control character as text and would be refused by it.
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Tab:
            return false;
        default:
            break;
        }
        const QString t = k->text();
        // Keys without text, such as Shift, pass. The limit of 128 keeps out digits of other
        // scripts, which isDigit() accepts too.
        if (!t.isEmpty() && !(t.size() == 1 && t[0].isDigit() && t[0].unicode() < 128))
            return true; // only the digits pass
        return false;
    }
    return StyledWindow::eventFilter(watched, event);
}

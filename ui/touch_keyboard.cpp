/*
 * Turns a click on one of its buttons into a key press and release sent to whichever widget has
 * the focus. Each button's object name, "Tecla_" plus its caption as first given, is its identity:
 * looking a key up, switching the case and typing all read the name, since the text drawn on a
 * letter key changes with the capitals.
 */
#include "ui/touch_keyboard.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPushButton>

namespace {
// Ten characters a row fill columns 0 to 9 and leave column 10 to the special keys. "ç" is two
// bytes here, so a row is split into keys only after fromUtf8().
const char* const kRows[] = {"1234567890", "qwertyuiop", "asdfghjklç", "zxcvbnm,.-"};
const QString kSpace = QStringLiteral("Espaço");
const QString kBack = QStringLiteral("⌫");
const QString kEnter = QStringLiteral("Enter");
const QString kShift = QStringLiteral("⇧");
}

TouchKeyboard::TouchKeyboard(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TouchKeyboard1"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSpacing(2);
    const auto add = [this, grid](const QString& caption, int row, int col, int span) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QStringLiteral("Tecla_") + caption);
        // press() types into the focused widget; a key that took the focus would be its own
        // target.
        b->setFocusPolicy(Qt::NoFocus);
        // Only backspace repeats while held, each repeat arriving as another click.
        b->setAutoRepeat(caption == kBack);
        // the keys share the width they are given: eleven buttons of the style's least width
        // would make the keyboard wider than the screen
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        connect(b, &QPushButton::clicked, this, [this, b] { press(b); });
        grid->addWidget(b, row, col, 1, span);
    };
    int row = 0;
    for (const char* keys : kRows) {
        const QString line = QString::fromUtf8(keys);
        for (int i = 0; i < line.size(); ++i)
            add(line.mid(i, 1), row, i, 1);
        ++row;
    }
    add(kShift, 0, 10, 1);
    add(kBack, 1, 10, 1);
    add(kEnter, 2, 10, 1);
    // After the loop `row` is 4, the line below the letters.
    add(kSpace, row, 2, 6);
}

QPushButton* TouchKeyboard::key(const QString& caption) const
{
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->objectName() == QStringLiteral("Tecla_") + caption)
            return b;
    return nullptr;
}

void TouchKeyboard::setCapitals(bool on)
{
    capitals_ = on;
    for (QPushButton* b : findChildren<QPushButton*>()) {
        // 6 is the length of "Tecla_".
        const QString caption = b->objectName().mid(6);
        if (caption.size() == 1 && caption.at(0).isLetter())
            b->setText(on ? caption.toUpper() : caption);
    }
}

void TouchKeyboard::press(QPushButton* b)
{
    const QString caption = b->objectName().mid(6);
    if (caption == kShift) {
        setCapitals(!capitals_);
        return;
    }
    QWidget* target = QApplication::focusWidget();
    if (!target)
        return;
    int key = 0;
    QString text;
    if (caption == kBack) {
        key = Qt::Key_Backspace;
    } else if (caption == kEnter) {
        key = Qt::Key_Return;
        text = QStringLiteral("\r");
    } else if (caption == kSpace) {
        key = Qt::Key_Space;
        text = QStringLiteral(" ");
    } else {
        text = capitals_ ? caption.toUpper() : caption;
        // The code comes from the capital in either case: "ç" sends the text "ç" with the code of
        // "Ç", 0xC7.
        key = text.toUpper().at(0).unicode(); // Qt's codes of the Latin-1 keys
    }
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &up);
}

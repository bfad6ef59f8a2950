#pragma once
#include <QKeyEvent>
#include <QLabel>
#include <optional>

// What the invoice posting window's panels share: their name labels and the keys their fields
// take.
namespace posting045 {

inline QLabel* namedLabel(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

inline bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// The character a key types; none for the keys that move or edit (Tab, Enter, Backspace, Esc,
// the arrows), which every field lets through whatever characters it takes.
inline std::optional<QChar> typedCharacter(const QKeyEvent* k)
{
    const QString t = k->text();
    if (t.isEmpty() || !t.at(0).isPrint())
        return std::nullopt;
    return t.at(0);
}

// Keys the number and code fields take: digits, the comma where asked, and the moving keys.
inline bool numberKey(const QKeyEvent* k, bool comma)
{
    const std::optional<QChar> c = typedCharacter(k);
    return !c || c->isDigit() || (comma && *c == u',');
}

} // namespace posting045

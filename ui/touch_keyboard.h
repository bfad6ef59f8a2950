#pragma once
#include <QWidget>

class QPushButton;

// An on-screen keyboard for touch screens: its keys never take the focus and type into the
// field that has it (letters, digits, the Brazilian "ç", space, backspace, Enter; "⇧" switches
// between small and capital letters).
class TouchKeyboard : public QWidget {
    Q_OBJECT
public:
    explicit TouchKeyboard(QWidget* parent = nullptr);

    // The key with that caption ("a", "1", "Espaço", "⌫", "Enter", "⇧"), or nullptr.
    QPushButton* key(const QString& caption) const;

private:
    void press(QPushButton* key);
    void setCapitals(bool on);
    bool capitals_ = false;
};

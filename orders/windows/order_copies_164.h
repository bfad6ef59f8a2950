#pragma once
#include "ui/styled_window.h"

class QLabel;
class QLineEdit;
class QPushButton;

// "Digite o nr. de cópia que deseja": the number of copies the order copy makes. Every way of
// closing (Enter, Esc, the picture) hands the typed count back; Esc does not cancel.
class TRepForDet164 : public StyledWindow {
    Q_OBJECT
public:
    explicit TRepForDet164(QWidget* parent = nullptr);

    QLabel* Label84 = nullptr;
    QLineEdit* NumeroCopia = nullptr;
    QPushButton* Image1 = nullptr;
    int JaFez = 0;
    int NumCopia = 0;

    // The count a text stands for: 0 when empty, no number or too large for an integer.
    static int countOf(const QString& text);
    // Shows the prompt modally and returns the count (NC of the caller).
    static int ask(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int r) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

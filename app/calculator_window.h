#pragma once
#include "app/calculator.h"
#include "ui/styled_window.h"
#include "ui/tape_calculator.h"

class QLineEdit;
class QPlainTextEdit;
class QLabel;

// "Calculadora": the tape calculator opened modally by the invoice posting window. The caller
// hands in the display, the tape and the memories with setState() and reads them back with
// state() once it has closed; closing also leaves the display on the clipboard.
class TfrmCalc : public StyledWindow, public TapeCalculator {
    Q_OBJECT
    Q_INTERFACES(TapeCalculator)
public:
    using State = TapeCalculator::State;

    explicit TfrmCalc(QWidget* parent = nullptr);
    void setState(const State& s) override;
    State state() const override;

    // A button's action, by its caption ("7", "+", "=", "Raiz 2", "M1"...).
    void press(const QString& caption);
    Calculator& engine() { return calc_; }

    QLineEdit* txtCalc = nullptr;
    QPlainTextEdit* Mostra = nullptr;
    QLabel* Mem1 = nullptr;
    QLabel* Mem2 = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void refresh();
    void report(const std::optional<QString>& error);
    Calculator calc_;
};

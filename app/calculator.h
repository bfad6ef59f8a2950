#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// The desk calculator's arithmetic and tape, without its window. Numbers are read and written
// with a decimal comma and up to 15 significant digits.
class Calculator {
public:
    // The running value and pending operator, kept for the whole run of the program.
    struct TRegistrador {
        double value = 0;
        QString op; // "+", "-", "*", "/" or empty
    };
    static TRegistrador& registrador();

    // Inicializa: the flags of a new window.
    Calculator();

    QString display = QStringLiteral("0");
    QStringList tape;
    QString Mem1 = QStringLiteral("0"), Mem2 = QStringLiteral("0");

    // Each returns an error text when the operation cannot be done (the display keeps its
    // text), or nothing.
    void digit(QChar d);
    void comma();
    void backspace();
    void clear();
    std::optional<QString> negate();
    std::optional<QString> squareRoot();
    std::optional<QString> reciprocal();
    std::optional<QString> percent();
    std::optional<QString> operation(const QString& op);
    std::optional<QString> equals(bool enterKey = false);
    void storeM1() { Mem1 = display; }
    void storeM2() { Mem2 = display; }
    void recallM1() { display = Mem1; }
    void recallM2() { display = Mem2; }
    void clearTape() { tape.clear(); }

    static QString format(double v);
    static std::optional<double> parse(const QString& text);
    static constexpr int kMaxDigits = 30;

private:
    std::optional<QString> evaluate(); // the pending operator on value and display
    bool clearOnDigit_ = false;
    bool firstOperand_ = true;
};

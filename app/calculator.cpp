#include "app/calculator.h"

#include <cmath>

namespace {
QString notANumber(const QString& t) { return QStringLiteral("'%1' não é um número válido").arg(t); }
const QString kDivZero = QStringLiteral("Divisão por zero");
const QString kInvalidOp = QStringLiteral("Operação de ponto flutuante inválida");
const QString kRule = QStringLiteral("________________");
const QString kBlank = QStringLiteral("  ");
}

Calculator::TRegistrador& Calculator::registrador()
{
    static TRegistrador r;
    return r;
}

Calculator::Calculator() = default;

QString Calculator::format(double v)
{
    if (v == 0)
        return QStringLiteral("0");
    QString s = QString::number(v, 'g', 15);
    s.replace(QLatin1String("e+"), QLatin1String("E"));
    s.replace(QLatin1String("e-"), QLatin1String("E-"));
    s.replace(u'.', u',');
    return s;
}

std::optional<double> Calculator::parse(const QString& text)
{
    QString t = text.trimmed();
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

void Calculator::digit(QChar d)
{
    if (clearOnDigit_) {
        display.clear();
        clearOnDigit_ = false;
    }
    if (display == QLatin1String("0"))
        display.clear();
    if (display.size() >= kMaxDigits)
        return;
    display += d;
}

void Calculator::comma()
{
    if (clearOnDigit_) {
        display = QStringLiteral("0");
        clearOnDigit_ = false;
    }
    if (!display.contains(u','))
        display += u',';
}

void Calculator::backspace()
{
    display.chop(1);
    if (display.isEmpty())
        display = QStringLiteral("0");
}

void Calculator::clear()
{
    display = QStringLiteral("0");
    registrador() = {};
    firstOperand_ = true;
    clearOnDigit_ = false;
}

std::optional<QString> Calculator::negate()
{
    const auto v = parse(display);
    if (!v)
        return notANumber(display);
    display = format(-*v);
    return std::nullopt;
}

std::optional<QString> Calculator::squareRoot()
{
    const auto v = parse(display);
    if (!v)
        return notANumber(display);
    if (*v < 0)
        return kInvalidOp;
    display = format(std::sqrt(*v));
    return std::nullopt;
}

std::optional<QString> Calculator::reciprocal()
{
    const auto v = parse(display);
    if (!v)
        return notANumber(display);
    if (*v == 0)
        return kDivZero;
    display = format(1 / *v);
    return std::nullopt;
}

std::optional<QString> Calculator::percent()
{
    const auto v = parse(display);
    if (!v)
        return notANumber(display);
    const double r = std::round(*v / 100 * 10000) / 10000;
    display = format(r);
    return std::nullopt;
}

std::optional<QString> Calculator::evaluate()
{
    TRegistrador& reg = registrador();
    const auto d = parse(display);
    if (!d)
        return notANumber(display);
    double r = 0;
    if (reg.op == QLatin1String("+"))
        r = *d + reg.value;
    else if (reg.op == QLatin1String("-"))
        r = reg.value - *d;
    else if (reg.op == QLatin1String("*"))
        r = *d * reg.value;
    else if (reg.op == QLatin1String("/")) {
        if (*d == 0)
            return kDivZero;
        r = reg.value / *d;
    } else
        r = *d;
    if (!reg.op.isEmpty())
        tape << reg.op;
    tape << display;
    display = format(r);
    tape << kRule;
    reg.value = r;
    tape << display << kBlank << kBlank;
    return std::nullopt;
}

std::optional<QString> Calculator::operation(const QString& op)
{
    TRegistrador& reg = registrador();
    if (firstOperand_) {
        const auto d = parse(display);
        if (!d)
            return notANumber(display);
        reg.value = *d;
        reg.op = op;
        tape << display;
    } else if (clearOnDigit_) {
        // a second operator before the next number replaces the first
        reg.op = op;
        return std::nullopt;
    } else {
        // The pending operator is applied first, so 5 - 3 + gives 2 and waits for the next number.
        if (auto err = evaluate())
            return err;
        reg.op = op;
    }
    clearOnDigit_ = true;
    firstOperand_ = false;
    return std::nullopt;
}

std::optional<QString> Calculator::equals(bool enterKey)
{
    if (firstOperand_) {
        // the number goes on the tape
        if (!parse(display))
            return notANumber(display);
        tape << display;
    } else {
        if (auto err = evaluate())
            return err;
        registrador().op.clear();
    }
    (void)enterKey;
    // the next digit starts a new number; the next operator works on the result
    clearOnDigit_ = true;
    firstOperand_ = true;
    return std::nullopt;
}

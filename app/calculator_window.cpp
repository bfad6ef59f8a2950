#include "app/calculator_window.h"

#include "ui/messages.h"
#include "ui/window_placement.h"
#include "ui/window_registry.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmCalc::TfrmCalc(QWidget* parent) : StyledWindow(parent)
{
    setObjectName(QStringLiteral("frmCalc"));
    setWindowTitle(QStringLiteral("Calculadora"));
    auto* root = new QVBoxLayout(this);
    txtCalc = new QLineEdit(QStringLiteral("0"), this);
    txtCalc->setObjectName(QStringLiteral("txtCalc"));
    txtCalc->setReadOnly(true);
    txtCalc->setAlignment(Qt::AlignRight);
    root->addWidget(txtCalc);
    Mostra = new QPlainTextEdit(this);
    Mostra->setObjectName(QStringLiteral("Mostra"));
    Mostra->setReadOnly(true);
    QFont bold = Mostra->font();
    bold.setBold(true);
    Mostra->setFont(bold);
    root->addWidget(Mostra, 1);

    auto* mems = new QHBoxLayout;
    Mem1 = new QLabel(QStringLiteral("0"), this);
    Mem1->setObjectName(QStringLiteral("Mem1"));
    Mem2 = new QLabel(QStringLiteral("0"), this);
    Mem2->setObjectName(QStringLiteral("Mem2"));
    Mem1->installEventFilter(this);
    Mem2->installEventFilter(this);
    mems->addWidget(Mem1);
    mems->addWidget(Mem2);
    root->addLayout(mems);

    auto* grid = new QGridLayout;
    const char* const rows[][5] = {
        {"7", "8", "9", "/", "C"},       {"4", "5", "6", "*", "BKSpace"}, {"1", "2", "3", "-", "%"},
        {"0", ",", "+/-", "+", "1/x"},    {"M1", "M2", "Raiz 2", "=", "Limpa"}};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) {
            const QString cap = QString::fromLatin1(rows[r][c]);
            auto* b = new QPushButton(cap, this);
            b->setFocusPolicy(Qt::NoFocus);
            connect(b, &QPushButton::clicked, this, [this, cap] { press(cap); });
            grid->addWidget(b, r, c);
        }
    root->addLayout(grid);
    WindowStyle ws;
    ws.scaleToScreen = false;
    StyleFormOnCreate(ws);
    // the window sees every key before its controls
    qApp->installEventFilter(this);
}

void TfrmCalc::setState(const State& s)
{
    calc_.display = s.display;
    calc_.tape = s.tape.isEmpty() ? QStringList() : s.tape.split(u'\n');
    calc_.Mem1 = s.m1;
    calc_.Mem2 = s.m2;
    refresh();
}

TfrmCalc::State TfrmCalc::state() const
{
    return {calc_.display, calc_.tape.join(u'\n'), calc_.Mem1, calc_.Mem2};
}

void TfrmCalc::refresh()
{
    txtCalc->setText(calc_.display);
    Mostra->setPlainText(calc_.tape.join(u'\n'));
    Mem1->setText(calc_.Mem1);
    Mem2->setText(calc_.Mem2);
}

void TfrmCalc::report(const std::optional<QString>& error)
{
    if (error)
        Messages::plain(*error, {}, Messages::Icon::Error);
}

void TfrmCalc::press(const QString& c)
{
    if (c.size() == 1 && c.at(0).isDigit())
        calc_.digit(c.at(0));
    else if (c == QLatin1String(","))
        calc_.comma();
    else if (c == QLatin1String("+/-"))
        report(calc_.negate());
    else if (c == QLatin1String("Raiz 2"))
        report(calc_.squareRoot());
    else if (c == QLatin1String("%"))
        report(calc_.percent());
    else if (c == QLatin1String("1/x"))
        report(calc_.reciprocal());
    else if (c == QLatin1String("+") || c == QLatin1String("-") || c == QLatin1String("*") || c == QLatin1String("/"))
        report(calc_.operation(c));
    else if (c == QLatin1String("="))
        report(calc_.equals());
    else if (c == QLatin1String("BKSpace"))
        calc_.backspace();
    else if (c == QLatin1String("C"))
        calc_.clear();
    else if (c == QLatin1String("M1"))
        calc_.storeM1();
    else if (c == QLatin1String("M2"))
        calc_.storeM2();
    else if (c == QLatin1String("Limpa"))
        calc_.clearTape();
    refresh();
}

bool TfrmCalc::eventFilter(QObject* o, QEvent* e)
{
    auto* w = qobject_cast<QWidget*>(o);
    if (e->type() == QEvent::MouseButtonRelease && (o == Mem1 || o == Mem2)) {
        if (o == Mem1)
            calc_.recallM1();
        else
            calc_.recallM2();
        refresh();
        return true;
    }
    if (e->type() == QEvent::KeyPress && w && (w == this || isAncestorOf(w))) {
        auto* k = static_cast<QKeyEvent*>(e);
        const QString t = k->text();
        switch (k->key()) {
        case Qt::Key_Escape: close(); return true;
        case Qt::Key_Backspace: press(QStringLiteral("BKSpace")); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            report(calc_.equals(true));
            refresh();
            return true;
        default: break;
        }
        if (t.size() == 1) {
            const QChar ch = t.at(0);
            if (ch.isDigit() || ch == u',' || QStringLiteral("+-*/").contains(ch))
                press(QString(ch));
            else if (ch == u'm' || ch == u'M')
                press(QStringLiteral("M1"));
            else if (ch == u'b' || ch == u'B')
                press(QStringLiteral("BKSpace"));
            else if (ch == u'c' || ch == u'C')
                press(QStringLiteral("C"));
        }
        return true; // every other key is discarded
    }
    return StyledWindow::eventFilter(o, e);
}

void TfrmCalc::showEvent(QShowEvent* e)
{
    StyledWindow::showEvent(e);
    // whoever opens it, and wherever the pointer is
    WindowPlacement::centreOn(this, WindowPlacement::mainWindow());
}

void TfrmCalc::closeEvent(QCloseEvent* e)
{
    QApplication::clipboard()->setText(calc_.display);
    StyledWindow::closeEvent(e);
}

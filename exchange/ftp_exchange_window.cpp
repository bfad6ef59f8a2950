/*
 * Builds the common frame of the exchange windows and runs their life from first show to close.
 * The first show starts the fade, enters the window in the open-window list and then calls
 * firstActivation(); closing takes the entry out again. Showing the on-screen keyboard moves the
 * top bar to the bottom in place of the footer, and hiding it puts both back, with TecOri telling
 * which layout is in force.
 */
#include "exchange/ftp_exchange_window.h"

#include "data/best_effort.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "exchange/open_program_register.h"
#include "ui/minimize_all_hook.h"
#include "ui/touch_keyboard.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

FtpExchangeWindow::FtpExchangeWindow(const QString& name, const QString& title, QWidget* parent, bool listedOpen)
    : StyledWindow(parent), name_(name), listedOpen_(listedOpen)
{
    root_ = new QVBoxLayout(this);
    root_->setContentsMargins(0, 0, 0, 0);

    TelaTop = new QFrame(this);
    TelaTop->setObjectName(QStringLiteral("TelaTop"));
    auto* top = new QHBoxLayout(TelaTop);
    TitleLabel = new QLabel(title, TelaTop);
    TitleLabel->setObjectName(QStringLiteral("TitleLabel"));
    QFont big = TitleLabel->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    TitleLabel->setFont(big);
    TouchKeyboard1 = new TouchKeyboard(TelaTop);
    TouchKeyboard1->hide();
    Image2 = new QToolButton(TelaTop);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setIcon(style()->standardIcon(QStyle::SP_TitleBarMinButton));
    Image2->setFocusPolicy(Qt::NoFocus);
    Image6 = new QToolButton(TelaTop);
    Image6->setObjectName(QStringLiteral("Image6"));
    Image6->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    Image6->setFocusPolicy(Qt::NoFocus);
    top->addWidget(TitleLabel, 1);
    top->addWidget(TouchKeyboard1, 1);
    top->addWidget(Image2, 0, Qt::AlignTop);
    top->addWidget(Image6, 0, Qt::AlignTop);
    root_->addWidget(TelaTop);

    ScrollBox = new QScrollArea(this);
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    ScrollBox->setWidgetResizable(true);
    ScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(ScrollBox);
    body_ = new QVBoxLayout(content);
    ScrollBox->setWidget(content);
    root_->addWidget(ScrollBox, 1);

    TelaRodape = new QFrame(this);
    TelaRodape->setObjectName(QStringLiteral("TelaRodape"));
    footer_ = new QHBoxLayout(TelaRodape);
    Teclado = new QPushButton(QStringLiteral("Teclado"), TelaRodape);
    Teclado->setObjectName(QStringLiteral("Teclado"));
    footer_->addWidget(Teclado);
    footer_->addStretch(1);
    root_->addWidget(TelaRodape);

    fadeIn_ = new QTimer(this);
    fadeIn_->setInterval(1);
    // From 0 in steps of 15, the 16th tick reaches 240 and the 17th reaches 255, which passes 246
    // and stops the timer at full opacity.
    connect(fadeIn_, &QTimer::timeout, this, [this] {
        opacity_ += 15;
        if (opacity_ >= 246) {
            opacity_ = 255;
            fadeIn_->stop();
        }
        setWindowOpacity(opacity_ / 255.0);
    });
    connect(Image2, &QToolButton::clicked, this, &FtpExchangeWindow::MinimizeOpenForms);
    connect(Image6, &QToolButton::clicked, this, [this] {
        if (closeHidesKeyboard_ && TecOri == 1)
            HideTouchKeyboard();
        else
            CloseWithFade();
    });
    // The viewport is watched, not the scroll area, because clicks beside the panels arrive there.
    hideKeyboardOnClick(ScrollBox->viewport());
}

void FtpExchangeWindow::hideKeyboardOnClick(QWidget* w)
{
    w->installEventFilter(this);
}

bool FtpExchangeWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The click is not consumed: it hides the keyboard and still reaches the widget.
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType() && watched != TouchKeyboard1)
        HideTouchKeyboard();
    return StyledWindow::eventFilter(watched, event);
}

void FtpExchangeWindow::showEvent(QShowEvent* e)
{
    StyledWindow::showEvent(e);
    // A window gets a show event each time it is shown again, so the first-time work is guarded.
    // The flag is set before that work, so a show event raised during it does not start it twice.
    if (JaFez == 1)
        return;
    JaFez = 1;
    // Measured while the bar still holds only the title; ShowTouchKeyboard() uses it as the least
    // height.
    TelaTopHeightSalva = TelaTop->height();
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) { // a headless screen has no opacity
        opacity_ = 0;
        setWindowOpacity(0);
        fadeIn_->start();
    }
    try {
        if (listedOpen_ && DMTab)
            CodAbe = OpenProgramRegister(DMTab->KalmetLocalFB()).RegisterOpenProgram(name_);
    } catch (const DbError&) {
        CodAbe = 0; // the list only serves the minimise-all step
    }
    // Runs after the registration, so a derived window finds CodAbe already set, or 0 when it is
    // unlisted or the database failed.
    firstActivation();
}

void FtpExchangeWindow::closeEvent(QCloseEvent* e)
{
    // A database failure here must not keep the window open, so the base close runs either way.
    bestEffort("the window's line in the open programs list, taken out on closing", [&] {
        if (DMTab && listedOpen_)
            OpenProgramRegister(DMTab->KalmetLocalFB()).UnregisterOpenProgram(CodAbe);
    });
    CodAbe = 0;
    StyledWindow::closeEvent(e);
}

void FtpExchangeWindow::ShowTouchKeyboard()
{
    // Parameter 63 of the session set to "S" turns the on-screen keyboard off.
    if (session().parAt(63) == u'S' || TecOri == 1)
        return;
    Teclado->hide();
    TitleLabel->hide();
    TouchKeyboard1->show();
    // Removing the bar and adding it again places it last in the layout. The order becomes scroll
    // box, footer, bar, and with the footer hidden the keyboard sits at the bottom edge.
    root_->removeWidget(TelaTop);
    root_->addWidget(TelaTop);
    TelaTop->setMinimumHeight(qMax(TelaTopHeightSalva, TouchKeyboard1->sizeHint().height()));
    TecOri = 1;
    TelaRodape->hide();
}

void FtpExchangeWindow::HideTouchKeyboard()
{
    // Any watched click calls this, so it must cost nothing while the keyboard is hidden.
    if (TecOri != 1)
        return;
    TouchKeyboard1->hide();
    Teclado->show();
    TitleLabel->show();
    TecOri = 0;
    root_->removeWidget(TelaTop);
    // Index 0 puts the bar back above the scroll box; the minimum height is then dropped so the
    // bar shrinks to its title.
    root_->insertWidget(0, TelaTop);
    TelaTop->setMinimumHeight(0);
    TelaRodape->show();
}

void FtpExchangeWindow::CloseWithFade()
{
    // The timer is stopped first, or its next tick would raise the opacity again. Disabling the
    // window blocks further clicks until close() runs from the event loop; from full opacity the
    // single step goes from 255 to 235.
    fadeIn_->stop();
    setEnabled(false);
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        setWindowOpacity(qMax(0, opacity_ - 20) / 255.0);
    QTimer::singleShot(1, this, &QWidget::close);
}

void FtpExchangeWindow::MinimizeOpenForms()
{
    if (!MinimizeAll::run())
        showMinimized(); // no main window (a test): this window alone
}

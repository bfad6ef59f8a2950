/*
 * Runs two bulk jobs on the city list from a small frameless window: adding the cities of a chosen
 * state, and emptying the list. The constructor fills the combo from Cities::StateCodes and wires
 * the buttons; while no state is chosen, focus on the combo may preselect one from QUsu. Each
 * click handler checks or asks first, turns busy on, calls the Cities function and turns its
 * result or the DbError into one message, shown after busy is off again.
 */
#include "registries/cities_from_postal_codes_168.h"

#include "data/best_effort.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "registries/cities_store.h"
#include "ui/messages.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TRepForDet168::TRepForDet168(QWidget* parent) : StyledWindow(parent)
{
    setObjectName(QStringLiteral("TRepForDet168"));
    setWindowTitle(QStringLiteral("KalumetQuib"));
    setWindowFlag(Qt::FramelessWindowHint, true);
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("Monta cidades pela uf selecionada - 168"), this);
    QFont f = title->font();
    f.setPointSize(13);
    title->setFont(f);
    top->addWidget(title, 1);
    auto* close = new QPushButton(QStringLiteral("X"), this);
    close->setObjectName(QStringLiteral("Image1"));
    close->setFocusPolicy(Qt::NoFocus);
    top->addWidget(close);
    outer->addLayout(top);
    outer->addWidget(new QLabel(QStringLiteral("Selecione a U.F."), this));
    Uf = new QComboBox(this);
    Uf->setObjectName(QStringLiteral("Uf"));
    Uf->addItems(Cities::StateCodes());
    // Adding items to an empty combo selects the first one, so the selection is cleared here. An
    // index below 0 is what lets UfEnter propose a state and what makes MontaCepClick refuse to
    // run.
    Uf->setCurrentIndex(-1);
    outer->addWidget(Uf);
    ActivityIndicator1 = new QProgressBar(this);
    // Equal minimum and maximum make the bar a moving indicator without a percentage.
    ActivityIndicator1->setRange(0, 0);
    ActivityIndicator1->setTextVisible(false);
    ActivityIndicator1->hide();
    outer->addWidget(ActivityIndicator1);
    auto* buttons = new QHBoxLayout;
    SpeedButton1 = new QPushButton(QStringLiteral("Elimina todas a cidades"), this);
    SpeedButton1->setAutoDefault(false); // never the Enter default of the window
    MontaCep = new QPushButton(QStringLiteral("Monta cidade pela UF"), this);
    buttons->addWidget(SpeedButton1);
    buttons->addWidget(MontaCep);
    outer->addLayout(buttons);
    setStyleSheet(QStringLiteral("TRepForDet168 { background: #EBEBEB; }"));
    resize(622, 267);

    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(MontaCep, &QPushButton::clicked, this, &TRepForDet168::MontaCepClick);
    connect(SpeedButton1, &QPushButton::clicked, this, &TRepForDet168::SpeedButton1Click);
    WindowStyle style;
    style.scaleToScreen = false;
    StyleFormOnCreate(style);
    Uf->installEventFilter(this);
    // Esc anywhere closes the window.
    for (QWidget* w : {static_cast<QWidget*>(Uf), static_cast<QWidget*>(SpeedButton1), static_cast<QWidget*>(MontaCep)})
        conventions().setEscCloses(w);
}

void TRepForDet168::showEvent(QShowEvent* event)
{
    StyledWindow::showEvent(event);
    // A window can be shown more than once; the flag keeps the rounding to the first time.
    if (!rounded_) {
        rounded_ = true;
        RoundEditCorners(this);
    }
}

bool TRepForDet168::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only observed. The base class still receives it and decides the return value,
    // so normal focus handling goes on.
    if (watched == Uf && event->type() == QEvent::FocusIn)
        UfEnter();
    return StyledWindow::eventFilter(watched, event);
}

void TRepForDet168::UfEnter()
{
    // A state already chosen is kept when the focus comes back, as it does after each build.
    if (Uf->currentIndex() >= 0 || !DMTab)
        return;
    // The agency's own state, from the record the main window keeps in QUsu.
    bestEffort("the agency's own state as the field's default", [&] {
        const SharedQuery& q = DMTab->Q(QStringLiteral("QUsu"));
        // The position in StateCodes is also the combo row, because the combo was filled from that
        // list in the same order: " sp " becomes "SP", row 24. An empty or unknown state gives -1
        // and leaves the field unselected.
        const int i = Cities::StateCodes().indexOf(q.text(QStringLiteral("UF")).trimmed().toUpper());
        if (i >= 0)
            Uf->setCurrentIndex(i);
    });
}

// Disables both buttons together, so neither job can be started while one is running. The handlers
// catch DbError before calling busy(false), so a failed job also gives the buttons back.
void TRepForDet168::busy(bool on)
{
    ActivityIndicator1->setVisible(on);
    MontaCep->setEnabled(!on);
    SpeedButton1->setEnabled(!on);
}

void TRepForDet168::MontaCepClick()
{
    if (Uf->currentIndex() < 0) {
        ShowMessageForm(QStringLiteral("Selecione a U.F."));
        Uf->setFocus(Qt::OtherFocusReason);
        return;
    }
    busy(true);
    QString message;
    try {
        // The step callback lets the window repaint during the build. User input is excluded, so a
        // click or key cannot re-enter the window while the build is under way.
        const int added = Cities::BuildFromPostalCodes(*DMTab, Uf->currentText(), [] {
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        message = QStringLiteral("PROCESSO EFEFITIVADO COM SUCESSO!!!\n%1 cidade(s) incluída(s).").arg(added);
    } catch (const DbError& e) {
        message = e.logged() + QStringLiteral("\nNenhuma cidade foi incluída.");
    }
    busy(false);
    ShowMessageForm(message);
    Uf->setFocus(Qt::OtherFocusReason);
}

void TRepForDet168::SpeedButton1Click()
{
    // Anything but Yes, Cancel included, leaves the list untouched.
    if (Messages::ask(QStringLiteral("Elimina todos os  Registro?"), Messages::Buttons::YesNoCancel)
        != Messages::Answer::Yes)
        return;
    busy(true);
    QString message;
    try {
        message = Cities::DeleteAllMessage(Cities::DeleteAll(*DMTab));
    } catch (const DbError& e) {
        message = e.logged() + QStringLiteral("\nNenhuma cidade foi eliminada.");
    }
    busy(false);
    ShowMessageForm(message);
}

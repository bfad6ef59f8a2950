/*
 * Builds the form that tells who cancelled an order, why and when, and fills it from a stored
 * cancellation. Read-only mode locks the inputs and never creates the save and undo buttons, so
 * Grava and Desfazer stay null there. ShowCancellationPanel clears the form, reads the order,
 * fills the form again and opens it, stopping after the clearing when the read fails.
 */
#include "orders/lookups/cancellation_panel.h"

#include "data/db_error.h"
#include "ui/floating_panel.h"
#include "ui/form_widgets.h"
#include "ui/user_action.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CancellationPanel::CancellationPanel(QWidget* parent, Mode mode) : QFrame(parent), mode_(mode)
{
    setObjectName(QStringLiteral("TelCan"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    hide();
    const bool readOnly = mode == Mode::ReadOnly;
    auto* cl = new QVBoxLayout(this);
    cl->addWidget(new QLabel(QStringLiteral("Quem cancelou:"), this));
    for (const char* item : {"O Cliente", "O Representante", "A Representada"}) {
        auto* r = new QRadioButton(QString::fromUtf8(item), this);
        // shown, not chosen, in the lists
        r->setAttribute(Qt::WA_TransparentForMouseEvents, readOnly);
        r->setFocusPolicy(readOnly ? Qt::NoFocus : Qt::StrongFocus);
        cl->addWidget(r);
        QUEM << r;
        // DataCanPed is created further down; the lambda reads the member only on a click, when it
        // is already set.
        connect(r, &QRadioButton::clicked, this, [this] { DataCanPed->setFocus(); });
    }
    cl->addWidget(new QLabel(QStringLiteral("Motivo do cancelamento"), this));
    CanObs = FormWidgets::edit(this, "CanObs", 80);
    CanObs->setReadOnly(readOnly);
    cl->addWidget(CanObs);
    cl->addWidget(new QLabel(QStringLiteral("Data do cancelamento"), this));
    DataCanPed = FormWidgets::edit(this, "DataCanPed");
    DataCanPed->setInputMask(QStringLiteral("99/99/9999;_"));
    DataCanPed->setReadOnly(readOnly);
    cl->addWidget(DataCanPed);
    if (!readOnly) {
        Grava = FormWidgets::button(this, "SpeedButton53", QStringLiteral("GRAVA"));
        Desfazer = FormWidgets::button(this, "SpeedButton54", QStringLiteral("Desfazer"));
        cl->addWidget(Grava);
        cl->addWidget(Desfazer);
    }
    Sair = FormWidgets::button(this, "SpeedButton56", QStringLiteral("SAIR"));
    cl->addWidget(Sair);
    resize(300, readOnly ? 260 : 330);
    connect(Sair, &QPushButton::clicked, this, &QWidget::hide);
}

void CancellationPanel::fill(const CancellationView& v)
{
    // Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is
    // lifted around the change.
    for (QRadioButton* r : QUEM) {
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
    // A quem outside 0..2, such as -1, leaves all three unchecked, and chosen() then returns -1.
    if (v.quem >= 0 && v.quem < QUEM.size())
        QUEM[v.quem]->setChecked(true);
    CanObs->setText(v.motivo);
    DataCanPed->setText(v.date.isValid() ? v.date.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

int CancellationPanel::chosen() const
{
    for (int i = 0; i < QUEM.size(); ++i)
        if (QUEM[i]->isChecked())
            return i;
    return -1;
}

void ShowCancellationPanel(CancellationPanel& panel, TDMTab& dm, int order)
{
    // Emptied before the read, so that a failed one leaves nothing of the order shown before.
    panel.fill({});
    CancellationView v;
    // no date for an order that is not cancelled or whose complement holds none; unread, the
    // empty panel would tell a cancelled order as not cancelled: said
    if (!runUserAction([&] { v = OrderCancellation(dm).view(order, QDate()); }))
        return;
    panel.fill(v);
    // Takes the parent's full height and keeps its own width; without a parent the size stays.
    panel.resize(panel.width(), panel.parentWidget() ? panel.parentWidget()->height() : panel.height());
    FloatingPanel::open(&panel, {0, 0}, panel.CanObs);
}

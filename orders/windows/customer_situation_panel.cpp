/*
 * Lets the user store a new situation for a customer, or give up, in a small framed panel that
 * starts hidden. A radio button's position in SitCli is the situation number itself, both when
 * showSituation ticks one and when save reads the ticks back. The customer is asked of a callback
 * only at the moment of saving.
 */
#include "orders/windows/customer_situation_panel.h"

#include "data/db_error.h"
#include "orders/store/order_entry_store.h"
#include "ui/floating_panel.h"
#include "ui/form_widgets.h"
#include "ui/messages.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CustomerSituationPanel::CustomerSituationPanel(TDMTab& dm, QWidget* parent) : QFrame(parent), dm_(dm)
{
    setObjectName(QStringLiteral("TelCliBlo"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    auto* bl = new QVBoxLayout(this);
    bl->addWidget(new QLabel(QStringLiteral("ESTE CLIENTE NÃO ESTÁ ATIVO"), this));
    auto* sitBox = new QGroupBox(QStringLiteral("Situação do cliente"), this);
    auto* sl = new QVBoxLayout(sitBox);
    // The order fixes the stored numbers: ATIVADO is 0, BLOQUEADO is 2. Moving a caption changes
    // what is stored.
    for (const char* item : {"ATIVADO", "DESATIVADO", "BLOQUEADO", "EM PONTENCIAL"}) {
        auto* r = new QRadioButton(QString::fromLatin1(item), sitBox);
        sl->addWidget(r);
        SitCli << r;
    }
    bl->addWidget(sitBox);
    BitBtn3 = FormWidgets::button(this, "BitBtn3", QStringLiteral("GRAVA"));
    SpeedButton81 = FormWidgets::button(this, "SpeedButton81", QStringLiteral("Cancela"));
    bl->addWidget(BitBtn3);
    bl->addWidget(SpeedButton81);
    adjustSize();
    hide();
    connect(BitBtn3, &QPushButton::clicked, this, &CustomerSituationPanel::save);
    connect(SpeedButton81, &QPushButton::clicked, this, [this] {
        hide();
        emit cancelled();
    });
}

void CustomerSituationPanel::showSituation(int situacao)
{
    FloatingPanel::open(this, {1, 1});
    // A number outside 0 to 3 changes no tick.
    if (situacao >= 0 && situacao < SitCli.size())
        SitCli[situacao]->setChecked(true);
    BitBtn3->setFocus();
}

void CustomerSituationPanel::save()
{
    int sit = 0;
    for (int i = 0; i < SitCli.size(); ++i)
        if (SitCli[i]->isChecked())
            sit = i;
    try {
        OrderEntryStore(dm_).setCustomerSituation(customer_ ? customer_() : 0, sit);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        // Nothing is emitted after a failed store and the panel stays open, so GRAVA can be
        // pressed again.
        return;
    }
    // The panel does not hide itself here; the receiver of the signal decides that by the
    // situation stored.
    emit saved(sit);
}

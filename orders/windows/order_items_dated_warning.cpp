/*
 * Warns that an item's product is deactivated until a given date and turns the user's answer into
 * one of two signals. The panel is built hidden under its host; open fills in the date and shows
 * it. Either button hides the panel before it emits, and Esc on the date takes the same path as
 * the cancel button.
 */
#include "orders/windows/order_items_dated_warning.h"
#include "ui/floating_panel.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

DatedProductWarningPanel::DatedProductWarningPanel(QWidget* host, const QString& noun) : QFrame(host)
{
    setObjectName(QStringLiteral("TelDes"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    auto* v = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(caption(), this));
    DatLim = new QLineEdit(this);
    DatLim->setObjectName(QStringLiteral("DatLim"));
    DatLim->setReadOnly(true);
    DatLim->setMaximumWidth(100);
    DatLim->installEventFilter(this);
    row->addWidget(DatLim);
    v->addLayout(row);
    auto* buttons = new QHBoxLayout;
    SpeedButton92 = new QPushButton(QStringLiteral("Cancela"), this);
    SpeedButton92->setObjectName(QStringLiteral("SpeedButton92"));
    // The noun arrives in capitals and is lowered here: ORÇAMENTO gives "Manter no orçamento".
    SpeedButton93 = new QPushButton(QStringLiteral("Manter no ") + noun.toLower(), this);
    SpeedButton93->setObjectName(QStringLiteral("SpeedButton93"));
    for (QPushButton* b : {SpeedButton92, SpeedButton93}) {
        // Keeps Enter in a surrounding dialog from pressing one of these buttons as its default.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    v->addLayout(buttons);
    connect(SpeedButton92, &QPushButton::clicked, this, &DatedProductWarningPanel::SpeedButton92Click);
    connect(SpeedButton93, &QPushButton::clicked, this, &DatedProductWarningPanel::SpeedButton93Click);
    hide();
}

void DatedProductWarningPanel::open(const QDate& limit, const QPoint& at)
{
    DatLim->setText(limit.toString(QStringLiteral("dd/MM/yyyy")));
    FloatingPanel::open(this, at, DatLim);
}

void DatedProductWarningPanel::SpeedButton92Click()
{
    hide();
    emit codeRequested();
}

void DatedProductWarningPanel::SpeedButton93Click()
{
    hide();
    emit referenceRequested();
}

bool DatedProductWarningPanel::eventFilter(QObject* o, QEvent* e)
{
    // Only Esc typed in the date field counts; returning true consumes it, so no ancestor also
    // acts on the same key.
    if (o == DatLim && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        SpeedButton92Click();
        return true;
    }
    return QFrame::eventFilter(o, e);
}

#include "reports/general/product_share_074.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "ui/floating_panel.h"
#include "ui/form_widgets.h"
#include "ui/messages.h"
#include "ui/window_registry.h"
#include "reports/frame/report_window_p.h"

#include <QBoxLayout>
#include <QEvent>
#include <QListWidget>
#include <QPushButton>

namespace reports {
namespace {

// Keeps the work panel centred in its area whenever the area resizes.
class PanelCentrer : public QObject {
public:
    PanelCentrer(QWidget* area, QWidget* panel) : QObject(area), panel_(panel) { area->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Resize)
            CenterPanel(static_cast<QWidget*>(watched), panel_);
        return false;
    }

private:
    QWidget* panel_;
};

// The window's own creation styling: no control restyled, rounded corners on the calendar and
// the work panel alone, the height reduced by the width's percentage, and the work panel at its
// design size, out of the layout, centred under the title band.
void centreWorkPanel(ReportWindow& w)
{
    QWidget* panel = w.findChild<QWidget*>(QStringLiteral("Tela1"));
    auto* area = new QWidget(&w);
    area->setObjectName(QStringLiteral("AreaTela1"));
    static_cast<QBoxLayout*>(w.layout())->insertWidget(1, area, 1);
    w.layout()->removeWidget(panel);
    panel->setParent(area);
    const QSize size = panel->sizeHint().expandedTo(panel->minimumSizeHint());
    panel->setFixedSize(size);
    area->setMinimumSize(size);
    new PanelCentrer(area, panel);
    WindowStyle style;
    style.restyleControls = false;
    style.heightByWidth = true;
    style.roundedOnly = {panel};
    for (QWidget* cal : w.findChildren<QWidget*>(QStringLiteral("Cal")))
        style.roundedOnly << cal;
    w.StyleFormOnCreate(style);
    CenterPanel(area, panel);
}

} // namespace

const ReportDefinition& productShare074()
{
    static const ReportDefinition d = [] {
        ReportDefinition d = productShare::definition074();
        d.hooks.styleOnCreate = centreWorkPanel;
        return d;
    }();
    return d;
}

} // namespace reports

TRepForDet074::TRepForDet074(QWidget* parent) : reports::ReportWindow(reports::productShare074(), parent)
{
    // "FILTRAR CLASSE" opens the window's own list of the company's classes, not a look-up
    if (auto* button = findChild<QPushButton*>(QStringLiteral("SpeedButton14"))) {
        disconnect(button, &QPushButton::clicked, nullptr, nullptr);
        offerFunction(button, true, button->text());
        connect(button, &QPushButton::clicked, this, &TRepForDet074::showClasses);
    }
}

void TRepForDet074::buildPanel()
{
    TelaCon = new QWidget(this);
    TelaCon->setObjectName(QStringLiteral("TelaCon"));
    TelaCon->setAutoFillBackground(true);
    auto* lay = new QVBoxLayout(TelaCon);
    LBCON = new QListWidget(TelaCon);
    LBCON->setObjectName(QStringLiteral("LBCON"));
    auto* buttons = new QHBoxLayout;
    SelCon = FormWidgets::button(TelaCon, "SelCon", QStringLiteral("SELECIONA"));
    CanCon = FormWidgets::button(TelaCon, "CanCon", QStringLiteral("CANCELA"));
    buttons->addWidget(SelCon);
    buttons->addWidget(CanCon);
    lay->addWidget(LBCON, 1);
    lay->addLayout(buttons);
    TelaCon->resize(360, 300);
    TelaCon->hide();
    connect(SelCon, &QPushButton::clicked, this, &TRepForDet074::SelConClick);
    connect(CanCon, &QPushButton::clicked, this, &TRepForDet074::CanConClick);
    connect(LBCON, &QListWidget::itemDoubleClicked, this, &TRepForDet074::SelConClick);
}

void TRepForDet074::showClasses()
{
    const int company = filterValue(QStringLiteral("company")).code;
    if (company == 0) {
        ShowMessageForm(reports::productShare::needsCompanyMessage());
        return;
    }
    QList<std::pair<int, QString>> rows;
    try {
        rows = reports::productShare::classesOf(*DMTab, company);
    } catch (const DbError& e) {
        // a failed read is said as what it is, never as a company without classes
        ShowMessageForm(e.logged());
        return;
    }
    if (!TelaCon)
        buildPanel();
    codes_.clear();
    LBCON->clear();
    for (const auto& [code, text] : rows) {
        codes_ << code;
        LBCON->addItem(text);
    }
    // at the top of the window, where the customer filter's "Desfazer" stands
    int left = 10;
    if (auto* undo = findChild<QPushButton*>(QStringLiteral("SpeedButton7")))
        left = undo->mapTo(this, QPoint(0, 0)).x();
    FloatingPanel::open(TelaCon, {std::min(left, std::max(0, width() - TelaCon->width())), 10}, LBCON);
}

void TRepForDet074::SelConClick()
{
    const QString kind = LookupFilterKinds::productClass().name;
    const int at = LBCON ? LBCON->currentRow() : -1;
    if (at >= 0 && at < codes_.size())
        setFilter(kind, codes_.at(at), LBCON->item(at)->text());
    else
        clearFilter(kind);
    CanConClick();
}

void TRepForDet074::CanConClick()
{
    if (TelaCon)
        TelaCon->hide();
    if (parts().DatPedIni)
        parts().DatPedIni->setFocus(Qt::OtherFocusReason);
}

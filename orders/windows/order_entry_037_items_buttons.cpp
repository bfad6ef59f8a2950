/*
 * Lays out the controls under the items page in two rows: page buttons, barcode switch and product
 * picture first, quick-entry buttons second. The constructor does all the work once and keeps the
 * pointers in public members; no click is connected here, so the controls do nothing until their
 * user wires them. Some controls are created hidden and wait for other code to show them.
 */
#include "orders/windows/order_entry_037_items_buttons.h"

#include "orders/model/sales_document_kind.h"
#include "ui/form_widgets.h"
#include "ui/window_registry.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

ItemsPageButtons::ItemsPageButtons(QWidget* page, QVBoxLayout* outer, const SalesDocumentKind& kind, QWidget* picture)
{
    auto* foot = new QHBoxLayout;
    outer->addLayout(foot);
    SpeedButton10 = FormWidgets::button(page, "SpeedButton10", QStringLiteral("VOLTA CAPA"), false);
    SpeedButton11 = FormWidgets::button(page, "SpeedButton11", QStringLiteral("FINALIZA ") + kind.noun, false);
    // An explicit hide survives the page being shown, and the row gives a hidden widget no space
    // until it is made visible.
    SpeedButton11->hide();
    SpeedButton22 = FormWidgets::button(page, "SpeedButton22", QString::fromUtf8(kind.itemRules().itemsButton), false);
    SpeedButton31 = FormWidgets::button(page, "SpeedButton31", QStringLiteral("IMP. NF XML"), false);
    SpeedButton21 = FormWidgets::button(page, "SpeedButton21", QStringLiteral("AJUSTAR"), false);
    DeleteItem = FormWidgets::button(page, "DeleteItem", QStringLiteral("ELIMINA ITEM"), false);
    // Stays disabled when the kind's items window is not registered; SpeedButton22Click checks the
    // same name again before opening it.
    SpeedButton22->setEnabled(windowRegistry().isAvailable(kind.itemsWindow.name));
    Man = new QToolButton(page);
    Man->setObjectName(QStringLiteral("Man"));
    Man->setText(QStringLiteral("Manual"));
    Man->setToolTip(QStringLiteral("Clique para mudar para leitor de código de barra"));
    // Without a focus policy a click leaves the focus in the field being typed, so switching modes
    // triggers no focus change there.
    Man->setFocusPolicy(Qt::NoFocus);
    Lei = new QToolButton(page);
    Lei->setObjectName(QStringLiteral("Lei"));
    Lei->setText(QStringLiteral("Leitor"));
    Lei->setToolTip(QStringLiteral("Clique para mudar para manual"));
    Lei->setFocusPolicy(Qt::NoFocus);
    // Only one half of the switch shows at the start: "Manual" visible, "Leitor" hidden.
    Lei->hide();
    Agilizar = new QCheckBox(QStringLiteral("Não calcula (para agilizar no cód.barra)"), page);
    Agilizar->setObjectName(QStringLiteral("Agilizar"));
    Agilizar->hide();
    // The element type is spelled out because the list mixes push buttons, tool buttons, a check
    // box and a plain widget, from which no common type is deduced.
    for (QWidget* b : std::initializer_list<QWidget*>{SpeedButton10, SpeedButton11, SpeedButton22, SpeedButton31,
                                                       SpeedButton21, DeleteItem, Man, Lei, Agilizar, picture})
        foot->addWidget(b);
    foot->addStretch(1);
    auto* lists = new QHBoxLayout;
    outer->addLayout(lists);
    SpeedButton69 = FormWidgets::button(page, "SpeedButton69", QStringLiteral("MAIS VENDIDOS"), false);
    SpeedButton88 = FormWidgets::button(page, "SpeedButton88", QStringLiteral("LANÇAMENTOS"), false);
    SpeedButton83 = FormWidgets::button(page, "SpeedButton83", QStringLiteral("PREÇO GRUPO"), false);
    SpeedButton43 = FormWidgets::button(page, "SpeedButton43", QStringLiteral("DO EXCEL"), false);
    for (QPushButton* b : {SpeedButton69, SpeedButton88, SpeedButton83, SpeedButton43})
        lists->addWidget(b);
    lists->addStretch(1);
}

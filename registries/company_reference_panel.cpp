/*
 * Builds the hidden floating list over the shared query QConRef and reads the picked reference
 * back from it. build() leads both buttons and the double click into one callback, which is told
 * whether a reference is taken. QConRef has to be refilled before showAt(), which refreshes the
 * model and places the panel. The pick is not kept in the struct: the list and the query move
 * together, so chosen() just reads the query's current row.
 */
#include "registries/company_reference_panel.h"

#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "ui/lookup_list_model.h"
#include "ui/query_grid.h"
#include "ui/styled_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
SharedQuery& referencesQuery() { return DMTab->Q(QStringLiteral("QConRef")); }
}

CompanyReferencePanel CompanyReferencePanel::build(QWidget* parent, QWidget* window, const QString& chooseCaption,
                                                   const QString& cancelCaption, const std::function<void(bool)>& take)
{
    CompanyReferencePanel p;
    p.panel = new QWidget(parent);
    p.panel->setObjectName(QStringLiteral("TelaCon"));
    auto* layout = new QVBoxLayout(p.panel);
    p.list = new QTableView(p.panel);
    p.list->setObjectName(QStringLiteral("GridCon"));
    p.list->setSelectionBehavior(QAbstractItemView::SelectRows);
    p.list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    p.list->verticalHeader()->hide();
    p.model = new SharedQueryModel(referencesQuery(), {{QStringLiteral("REFERENCIA"), QStringLiteral("REFERENCIA"), 200}},
                                   window);
    p.list->setModel(p.model);
    layout->addWidget(p.list, 1);
    auto* buttons = new QHBoxLayout;
    p.choose = new QPushButton(chooseCaption, p.panel);
    p.cancel = new QPushButton(cancelCaption, p.panel);
    buttons->addWidget(p.choose);
    buttons->addWidget(p.cancel);
    layout->addLayout(buttons);
    p.panel->hide();

    // The lambdas hold their own copy of `take`, so the caller's function object may go away after
    // build() returns. With `window` as context, the connections end with it.
    QObject::connect(p.choose, &QPushButton::clicked, window, [take] { take(true); });
    QObject::connect(p.cancel, &QPushButton::clicked, window, [take] { take(false); });
    QObject::connect(p.list, &QTableView::doubleClicked, window, [take] { take(true); });
    QueryGrid::follow(p.list, referencesQuery());
    return p;
}

void CompanyReferencePanel::showAt(const QPoint& at) const
{
    model->refresh();
    panel->move(at);
    panel->resize(320, 300);
    ShowPanelOnGrid(panel, list);
}

QString CompanyReferencePanel::chosen(const QString& none)
{
    // An empty list has no current row, so the caller gets its own `none` text back.
    const SharedQuery& refs = referencesQuery();
    return refs.hasRow() ? refs.text(QStringLiteral("REFERENCIA"), none) : none;
}

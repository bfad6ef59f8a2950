#include "registries/products/product_collection_panel_032.h"

#include "data/dm_tab.h"
#include "registries/products/product_lists_store.h"
#include "ui/user_action.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

ProductCollectionPanel032::ProductCollectionPanel032(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TelaCon"));
    setAutoFillBackground(true);
    auto* cl = new QVBoxLayout(this);
    LBCON = new QListWidget(this);
    LBCON->setObjectName(QStringLiteral("LBCON"));
    cl->addWidget(LBCON);
    auto* conPick = new QPushButton(QStringLiteral("SELECIONA"), this);
    auto* conCancel = new QPushButton(QStringLiteral("CANCELA"), this);
    connect(conPick, &QPushButton::clicked, this, [this] { emit picked(true); });
    connect(conCancel, &QPushButton::clicked, this, [this] { emit picked(false); });
    connect(LBCON, &QListWidget::itemDoubleClicked, this, [this] { emit picked(true); });
    auto* cb = new QHBoxLayout;
    cb->addWidget(conCancel);
    cb->addWidget(conPick);
    cl->addLayout(cb);
    resize(320, 260);
    hide();
}

bool ProductCollectionPanel032::fill(int company)
{
    LBCON->clear();
    VCon.clear();
    try {
        for (const ProductLists::Described& c : ProductLists::CompanyCollections(*DMTab, company)) {
            LBCON->addItem(c.description);
            VCon.append(c.code);
        }
    } catch (const DbError&) {
        ShowMessageForm(QStringLiteral("Não há COLEÇÃO"));
        return false;
    }
    return true;
}

std::optional<QString> ProductCollectionPanel032::chosenDescription() const
{
    const int row = LBCON->currentRow();
    if (row < 0 || row >= VCon.size())
        return std::nullopt;
    std::optional<QString> description;
    runUserAction([&] { description = ProductLists::CollectionDescription(*DMTab, VCon.at(row)); });
    return description;
}

/*
 * Shows the contacts in a searchable list and narrows them by kind. Descriptor() gives the base
 * window its query, columns and search rules, and the constructor adds the filter band. Both
 * buttons end in AplicaClick(), which reopens the shared query QContatos through
 * Contacts::ListByKind() and then redraws the list from it.
 */
#include "registries/contact_lookup_094.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "registries/contacts_store.h"
#include "ui/lookup_list_model.h"
#include "ui/messages.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

LookupDescriptor TRepForDet094::Descriptor()
{
    LookupDescriptor d;
    d.windowName = QStringLiteral("TRepForDet094");
    d.title = QStringLiteral("Consulta contatos por nome - 094");
    d.queryName = QStringLiteral("QContatos");
    d.table = QStringLiteral("CONTATOS");
    d.displayOrder = QStringLiteral("NOME");
    d.columns = {{QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), 70},
                 {QStringLiteral("NOME"), QStringLiteral("NOME"), 400}};
    d.searchColumn = QStringLiteral("Nome");
    d.typedInList = true;
    d.listName = QStringLiteral("DBGridCid");
    d.escapeInListCloses = true;
    d.refuseMinimise = false;
    d.accepted = QStringLiteral(" %-./0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")
        + QStringLiteral("ÃÇÕç");
    return d;
}

TRepForDet094::TRepForDet094(QWidget* parent) : LookupWindow(Descriptor(), parent)
{
    auto* band = new QWidget(this);
    band->setObjectName(QStringLiteral("TelaFiltro"));
    auto* bl = new QHBoxLayout(band);
    bl->addWidget(new QLabel(QStringLiteral("A quem pesquisar"), band));
    AQuem = new QComboBox(band);
    AQuem->setObjectName(QStringLiteral("AQuem"));
    for (int k : {Contacts::Company, Contacts::Customer, Contacts::Group})
        AQuem->addItem(Contacts::kindCaption(k));
    // Adding the first item to an empty combo box selects it, so the choice is taken back here;
    // index -1 stands for contacts of every kind.
    AQuem->setCurrentIndex(-1);
    bl->addWidget(AQuem);
    Aplica = new QPushButton(QStringLiteral("Aplica"), band);
    LimpaFiltro = new QPushButton(QStringLiteral("Todos"), band);
    bl->addWidget(Aplica);
    bl->addWidget(LimpaFiltro);
    bl->addStretch(1);
    // Position 1 puts the band right after the first item of the layout built by the base window.
    if (auto* outer = qobject_cast<QBoxLayout*>(layout()))
        outer->insertWidget(1, band);
    connect(Aplica, &QPushButton::clicked, this, &TRepForDet094::AplicaClick);
    connect(LimpaFiltro, &QPushButton::clicked, this, &TRepForDet094::LimpaFiltroClick);
}

void TRepForDet094::FirstActivation()
{
    // Column 1 is NOME, the searched one; column 0 is CODIGO.
    listModel()->setTitle(1, QStringLiteral("NOME"));
    listModel()->setTitleColour(1, Qt::red);
}

void TRepForDet094::AplicaClick()
{
    try {
        // The item index is passed as the kind, so the items must keep the order of
        // Contacts::Kind.
        Contacts::ListByKind(*DMTab, AQuem->currentIndex());
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    refreshList();
}

void TRepForDet094::LimpaFiltroClick()
{
    AQuem->setCurrentIndex(-1);
    // Changing the index alone does not requery, as no signal of AQuem is connected.
    AplicaClick();
}

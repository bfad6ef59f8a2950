/*
 * Builds the shared widgets of a look-up window in three stacked panels and returns pointers to
 * them. The window owns the widgets through Qt's parent chain, and nothing is connected here: the
 * caller wires the search, the list and the button.
 */
#include "ui/lookup_frame.h"

#include "ui/form_widgets.h"
#include "ui/registry_fields.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

LookupFrame LookupFrame::build(QWidget* window, const QString& title, const QString& listName)
{
    LookupFrame f;
    // Installs itself as the window's layout, so the window must not have one yet.
    auto* outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* top = new QWidget(window);
    top->setObjectName(QStringLiteral("TelaTop"));
    auto* topLay = new QVBoxLayout(top);
    f.title = FormWidgets::windowTitle(top, title);
    topLay->addWidget(f.title);
    f.search = RegistryFields::caseEdit(top, QStringLiteral("CamPes"), 0);
    topLay->addWidget(f.search);
    f.edit1 = new QLineEdit(top);
    f.edit1->setObjectName(QStringLiteral("Edit1"));
    f.edit1->hide();
    outer->addWidget(top);

    auto* tela1 = new QWidget(window);
    tela1->setObjectName(QStringLiteral("Tela1"));
    f.middle = new QVBoxLayout(tela1);
    f.list = RegistryFields::readOnlyGrid(tela1, listName);
    // A header emits sectionClicked only while its sections are clickable.
    f.list->horizontalHeader()->setSectionsClickable(true);
    // The stretch gives the list the spare height; what is added below without stretch keeps its
    // own.
    f.middle->addWidget(f.list, 1);
    outer->addWidget(tela1, 1);

    auto* foot = new QWidget(window);
    foot->setObjectName(QStringLiteral("TelaRodape"));
    auto* footLay = new QHBoxLayout(foot);
    f.choose = new QPushButton(QStringLiteral("SELECIONA"), foot);
    footLay->addWidget(f.choose);
    footLay->addStretch(1);
    outer->addWidget(foot);
    return f;
}

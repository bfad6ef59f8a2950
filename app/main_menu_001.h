#pragma once
#include "app/menu_table.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <initializer_list>

class MenuDispatcher;
class QAbstractButton;
class QFrame;
class QPushButton;
class QWidget;

// Fills a panel or button of the main window with a colour ($BBGGRR).
void paintMainPanel(QWidget* w, unsigned bgr);

// The main window's hover menu: the top bar, its five drop-downs and their category
// sub-panels, the entries of the tab "Opções" and of the customer tab's footer bar, each
// entry run through the dispatcher. The window forwards every Enter event of its controls.
class MainMenu001 : public QObject {
public:
    // `bar` is the window's top bar; the drop-downs are made over `window`.
    MainMenu001(QWidget* window, QFrame* bar, MenuDispatcher& dispatcher);

    // The button of one entry, in the menu's colours; its click runs the entry.
    QAbstractButton* entryButton(const MenuEntry& e, QWidget* parent, bool flat);
    // The top bar and the drop-downs.
    void buildMenu();
    // The entries of the tab "Opções".
    void buildOptionPanels(QWidget* tab);
    // Controls whose hover closes the drop-downs.
    void addClosingAreas(std::initializer_list<QObject*> areas);
    // The hover: a top-bar button opens its drop-down, a category label its sub-panel, the
    // options tab and the other areas close them.
    void entered(QObject* o);

    // Every tagged panel whose tag differs is hidden; the drop-down `tag` alone shown; the
    // category sub-panels hidden.
    void HideTaggedPanels(int tag);
    void ShowMenuPanel(int tag);
    void HideSubPanels();
    void ResetMenuButtonColours();
    // The menu button of an entry (by handler name), or nullptr.
    QAbstractButton* menuButton(const QString& handler) const;
    // Enables each entry whose window exists.
    void refreshMenuAvailability();
    // "Tarvela" on the agency of the customer firm Tarvela, "Importa capa dos pedidos" otherwise.
    void setTarvelaCaption();

    QPushButton* SpeedButton108 = nullptr; // phone app database import, hidden

private:
    QFrame* menuPanel(const QString& name, int tag, QWidget* parent);

    QWidget* window_;
    QFrame* bar_;
    MenuDispatcher& dispatcher_;
    QWidget* optionsTab_ = nullptr;
    QHash<QString, QAbstractButton*> buttons_;
    QList<QFrame*> taggedPanels_;
    QHash<QObject*, QFrame*> hoverOpens_;   // category label -> its sub-panel
    QHash<QObject*, int> hoverDropDowns_;   // top-bar button -> drop-down tag
    QList<QObject*> closingAreas_;
    QList<QWidget*> optionPanels_;
};

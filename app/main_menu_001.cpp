/*
 * Builds the main window's menu from the tables of drop-downs, categories and entries, and opens
 * its panels by hover. Building fills lookups keyed by widget and by handler name; afterwards
 * entered() finds the widget under the mouse in them and shows or hides panels by their "Tag"
 * property, where 100 marks a category sub-panel. Clicks go to the dispatcher with the table entry
 * itself. SpeedButton108 stays null until buildMenu has run.
 */
#include "app/main_menu_001.h"

#include "app/menu_dispatch.h"
#include "data/best_effort.h"
#include "data/dm_tab.h"
#include "tools/header_import.h"
#include "ui/colours.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstring>

namespace {
// Blue comes first in these values: 0xE9AD78 is blue 0xE9, green 0xAD, red 0x78.
const unsigned kOptionNormal = 0xE9AD78;
const unsigned kOptionHover = 0xFFAE06;
const unsigned kMenuBar = 0xEBEBEB;
const unsigned kSubPanel = 0xD6D6D6;
}

// A plain widget fills itself with the Window role and a push button draws with Button, so setting
// both lets one call serve either kind.
void paintMainPanel(QWidget* w, unsigned bgr)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, bgrColour(bgr));
    p.setColor(QPalette::Button, bgrColour(bgr));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

MainMenu001::MainMenu001(QWidget* window, QFrame* bar, MenuDispatcher& dispatcher)
    : window_(window), bar_(bar), dispatcher_(dispatcher)
{
}

// The click handler keeps a pointer to `e`, not a copy, so the entry must outlive the button. A
// handler registered twice leaves only the later button in buttons_, and menuButton() and
// refreshMenuAvailability() then reach that one alone.
QAbstractButton* MainMenu001::entryButton(const MenuEntry& e, QWidget* parent, bool flat)
{
    auto* b = new QPushButton(QString::fromUtf8(e.caption), parent);
    const QString handler = QString::fromLatin1(e.handler);
    // "EnvEmaClick" gives the object name "EnvEma".
    b->setObjectName(handler.endsWith(QLatin1String("Click")) ? handler.chopped(5) : handler);
    b->setFlat(flat);
    // Without a focus policy a click leaves the keyboard focus on the control that had it.
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::PointingHandCursor);
    buttons_.insert(handler, b);
    const MenuEntry* entry = &e;
    connect(b, &QPushButton::clicked, this, [this, entry] {
        if (std::strcmp(entry->handler, "CaoPagRecClick") == 0 || std::strcmp(entry->handler, "EnvEmaClick") == 0)
            ResetMenuButtonColours();
        dispatcher_.run(*entry);
    });
    return b;
}

QFrame* MainMenu001::menuPanel(const QString& name, int tag, QWidget* parent)
{
    auto* p = new QFrame(parent);
    p->setObjectName(name);
    p->setProperty("Tag", tag);
    p->setFrameShape(QFrame::StyledPanel);
    // Being in this list is what puts a panel under the show and hide methods, which compare its
    // "Tag".
    taggedPanels_ << p;
    return p;
}

void MainMenu001::buildMenu()
{
    paintMainPanel(bar_, kMenuBar);
    bar_->setFixedHeight(22);
    auto* bar = new QHBoxLayout(bar_);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(0);
    bar->addSpacing(18);
    // Local to the build, so the timer's lambda at the end takes a copy: it runs after this method
    // has returned.
    QHash<int, QToolButton*> dropButtons;
    const auto dropButton = [&](const MenuDropDown& d) {
        auto* b = new QToolButton(bar_);
        b->setObjectName(QString::fromLatin1(d.button));
        b->setText(QString::fromUtf8(d.caption));
        b->setAutoRaise(true);
        hoverDropDowns_.insert(b, d.tag);
        dropButtons.insert(d.tag, b);
        bar->addWidget(b);
    };
    // The handler must be in the menu table, since its caption is read at once, and must end in
    // "Click", since five letters are cut without a test. Hovering such a button closes the open
    // drop-down, as it has none of its own.
    const auto clickButton = [&](const char* handler) {
        const MenuEntry* e = findMenuEntry(handler);
        auto* b = new QToolButton(bar_);
        const QString h = QString::fromLatin1(handler);
        b->setObjectName(h.chopped(5));
        b->setText(QString::fromUtf8(e->caption));
        b->setAutoRaise(true);
        closingAreas_ << b;
        buttons_.insert(h, b);
        connect(b, &QToolButton::clicked, this, [this, e] { dispatcher_.run(*e); });
        bar->addWidget(b);
    };
    // The indexes follow the table while the calls follow the bar from left to right, so dd[4]
    // stands before dd[3].
    const auto dd = menuDropDowns();
    dropButton(dd[0]);
    dropButton(dd[1]);
    dropButton(dd[2]);
    clickButton("SDBFazPedClick");
    clickButton("SBPConPedDirClick");
    clickButton("SDBFazOrcClick");
    clickButton("SBPConOrcDirClick");
    dropButton(dd[4]);
    dropButton(dd[3]);
    clickButton("SDBConProClick");
    clickButton("SDBEnvPedFabClick");
    clickButton("SDBEnvPedCenClick");
    clickButton("SDBRecPedFAbClick");
    bar->addStretch(1);

    for (const MenuDropDown& d : dd) {
        QFrame* drop = menuPanel(QString::fromLatin1(d.panel), d.tag, window_);
        paintMainPanel(drop, kMenuBar);
        // The drop-down with tag 1 shows only fixed texts, so it skips the category layout and
        // gets a fixed size.
        if (d.tag == 1) {
            auto* l = new QVBoxLayout(drop);
            l->addWidget(new QLabel(window_->windowTitle().trimmed(), drop));
            l->addWidget(new QLabel(QStringLiteral("Mais de 20 anos no mercado"), drop));
            l->addWidget(new QLabel(QStringLiteral("Versão : 5.01"), drop));
            drop->resize(320, 120);
            continue;
        }
        auto* labels = new QVBoxLayout;
        int rows = 0, most = 0;
        const int labelWidth = 230, panelWidth = 330;
        for (const MenuCategory& c : menuCategories()) {
            if (c.place != d.place)
                continue;
            auto* lab = new QLabel(QString::fromUtf8(c.labelCaption), drop);
            lab->setObjectName(QString::fromLatin1(c.label));
            labels->addWidget(lab);
            ++rows;
            QFrame* sub = menuPanel(QString::fromLatin1(c.panel), 100, drop);
            paintMainPanel(sub, kSubPanel);
            auto* sl = new QVBoxLayout(sub);
            sl->setContentsMargins(4, 2, 4, 2);
            sl->setSpacing(1);
            sl->addWidget(new QLabel(QString::fromUtf8(c.title), sub));
            int n = 0;
            // Entries are matched on both place and category caption, so equal captions in two
            // drop-downs do not mix their entries.
            for (const MenuEntry& e : menuEntries())
                if (e.place == d.place && std::strcmp(e.category, c.labelCaption) == 0) {
                    sl->addWidget(entryButton(e, sub, true));
                    ++n;
                }
            if (QLatin1String(c.panel) == QLatin1String("PnlMenuPed")) {
                // the phone app's database import: made hidden, nothing shows it; the window
                // runs its click
                SpeedButton108 = new QPushButton(QStringLiteral("Importa  pedidos do celula"), sub);
                SpeedButton108->setObjectName(QStringLiteral("SpeedButton108"));
                SpeedButton108->setFlat(true);
                SpeedButton108->hide();
                sl->addWidget(SpeedButton108);
            }
            sl->addStretch(1);
            // The extra row is the sub-panel's title.
            most = std::max(most, n + 1);
            hoverOpens_.insert(lab, sub);
        }
        labels->addStretch(1);
        auto* h = new QHBoxLayout(drop);
        h->setContentsMargins(6, 4, 0, 4);
        auto* lw = new QWidget(drop);
        lw->setLayout(labels);
        lw->setFixedWidth(labelWidth);
        h->addWidget(lw);
        h->addStretch(1);
        // The taller side decides the height: with 3 category labels and at most 7 entries in a
        // sub-panel, most is 8 and the height 8 * 26 + 16 = 224.
        const int height = std::max(rows, most) * 26 + 16;
        drop->resize(labelWidth + panelWidth, height);
        // The sub-panels are in no layout and are placed by hand, which has to wait until the
        // height is known. hoverOpens_ also holds those of earlier drop-downs, hence the parent
        // test.
        for (auto it = hoverOpens_.cbegin(); it != hoverOpens_.cend(); ++it)
            if (it.value()->parentWidget() == drop)
                it.value()->setGeometry(labelWidth, 0, panelWidth, height); // docked right
    }
    // Drop-downs under their buttons, in front, once the bar has its geometry.
    QTimer::singleShot(0, window_, [this, dropButtons] {
        for (const MenuDropDown& d : menuDropDowns()) {
            QWidget* drop = window_->findChild<QFrame*>(QString::fromLatin1(d.panel), Qt::FindDirectChildrenOnly);
            if (QToolButton* b = dropButtons.value(d.tag); drop && b)
                drop->move(b->mapTo(window_, QPoint(0, 0)).x(), bar_->geometry().bottom() + 1);
            if (drop)
                drop->raise();
        }
    });
    // Reaches only the buttons registered so far; those made later wait for the next refresh.
    refreshMenuAvailability();
}

void MainMenu001::buildOptionPanels(QWidget* tab)
{
    // Kept so that entered() can tell the tab itself from the entry buttons on it.
    optionsTab_ = tab;
    auto* l = new QVBoxLayout(tab);
    for (const MenuEntry& e : menuEntries()) {
        if (e.place != MenuPlace::Opcoes)
            continue;
        QAbstractButton* b = entryButton(e, tab, true);
        b->setFixedWidth(300);
        b->setStyleSheet(QStringLiteral("text-align: left;"));
        paintMainPanel(b, kOptionNormal);
        optionPanels_ << b;
        l->addWidget(b);
    }
    l->addStretch(1);
}

QAbstractButton* MainMenu001::menuButton(const QString& handler) const
{
    return buttons_.value(handler);
}

void MainMenu001::refreshMenuAvailability()
{
    // A button whose handler is not in the menu table keeps its state.
    for (auto it = buttons_.cbegin(); it != buttons_.cend(); ++it)
        if (const MenuEntry* e = findMenuEntry(it.key().toLatin1().constData()))
            it.value()->setEnabled(dispatcher_.isAvailable(*e));
}

// Only hides and never shows, so tag 0 closes every panel tagged otherwise, drop-downs and
// sub-panels alike.
void MainMenu001::HideTaggedPanels(int tag)
{
    for (QFrame* p : std::as_const(taggedPanels_))
        if (p->property("Tag").toInt() != tag)
            p->hide();
}

void MainMenu001::ShowMenuPanel(int tag)
{
    // Refreshed at each opening, so the entries shown follow what the dispatcher allows at that
    // moment.
    refreshMenuAvailability();
    for (QFrame* p : std::as_const(taggedPanels_)) {
        const int t = p->property("Tag").toInt();
        if (t == 0)
            continue;
        // Sub-panels carry 100, so opening a drop-down by its own tag also closes whichever
        // sub-panel was left open.
        p->setVisible(t == tag);
        if (t == tag)
            p->raise();
    }
}

void MainMenu001::HideSubPanels()
{
    for (QFrame* p : std::as_const(taggedPanels_))
        if (p->property("Tag").toInt() == 100)
            p->hide();
}

void MainMenu001::ResetMenuButtonColours()
{
    for (QWidget* w : std::as_const(optionPanels_))
        paintMainPanel(w, kOptionNormal);
}

void MainMenu001::setTarvelaCaption()
{
    QAbstractButton* b = menuButton(QStringLiteral("SBTarvelaClick"));
    // The button exists only once the entry with this handler has been built.
    if (!b)
        return;
    QString cgc;
    bestEffort("the caption of the Tarvela button", [&] {
        cgc = DMTab->Q(QStringLiteral("QUsu")).text(QStringLiteral("CGC")).trimmed();
    });
    b->setText(HeaderImport::isFirmCnpj(cgc) ? QStringLiteral("Tarvela") : QStringLiteral("Importa capa dos pedidos"));
}

void MainMenu001::addClosingAreas(std::initializer_list<QObject*> areas)
{
    // These pointers are only compared with the hovered object, never dereferenced.
    for (QObject* o : areas)
        closingAreas_ << o;
}

// Runs for the Enter event of any object the window's filter sees, so one found in no lookup
// changes nothing. The order of the tests matters for a widget in several lookups: the first match
// alone acts.
void MainMenu001::entered(QObject* o)
{
    if (const auto t = hoverDropDowns_.constFind(o); t != hoverDropDowns_.cend()) {
        ShowMenuPanel(*t);
    } else if (QFrame* sub = hoverOpens_.value(o)) {
        // Closes the sub-panel of the label hovered before, while the drop-down around it stays
        // open.
        HideSubPanels();
        sub->show();
        sub->raise();
    } else if (o == optionsTab_) {
        HideTaggedPanels(0);
        ResetMenuButtonColours();
    } else if (optionPanels_.contains(qobject_cast<QWidget*>(o))) {
        // The cast holds because the list has just matched this object as a QWidget. The hover
        // colour then stays until ResetMenuButtonColours() runs.
        paintMainPanel(static_cast<QWidget*>(o), kOptionHover);
    } else if (closingAreas_.contains(o)) {
        HideTaggedPanels(0);
    }
}

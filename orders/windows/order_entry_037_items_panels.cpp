/*
 * Builds the page's three floating frames, which start hidden and are shown by their open() at a
 * given point. Button clicks leave as signals, and the page reads the result back through the
 * accessors or the signal's argument. The adjust panel also moves its ticks to and from a
 * parameter string, under rules that setRules() must have supplied before the ticks are loaded or
 * written.
 */
#include "orders/windows/order_entry_037_items_panels.h"

#include "data/parameters.h"
#include "ui/floating_panel.h"
#include "ui/form_widgets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// The explicit hide() matters: a child that was never hidden would appear together with the page.
// The filled background keeps the page's fields from showing through.
void floating(QFrame* p, const char* name)
{
    p->setObjectName(QString::fromLatin1(name));
    p->setFrameShape(QFrame::Box);
    p->setAutoFillBackground(true);
    p->hide();
}
} // namespace

ItemActionPanel::ItemActionPanel(QWidget* page) : QFrame(page)
{
    floating(this, "TelaAcao");
    auto* l = new QVBoxLayout(this);
    // a floating panel outside any layout keeps the size its contents ask for, also when
    // fonts or captions change after it was built
    l->setSizeConstraint(QLayout::SetFixedSize);
    l->addWidget(new QLabel(QStringLiteral("ITEM JÁ LANÇADO"), this));
    l->addWidget(new QLabel(QStringLiteral("Ação - (ESC muda ação)"), this));
    // The captions stand in the order of the Action enum, because the index of the ticked button
    // is the value handed to the page.
    const char* items[] = {"Cancela - não faz nada com este item", "Altera", "Soma nas quantidades",
                           "Inclui o produto existente"};
    for (int i = 0; i < 4; ++i) {
        RadAcao[i] = new QRadioButton(QString::fromUtf8(items[i]), this);
        RadAcao[i]->setObjectName(QStringLiteral("RadAcao%1").arg(i));
        // The radio buttons never take focus, and a click on one sends it to "Confirma", so the
        // keys keep arriving at one place. The lambda reads ConfAcao when clicked, which is why
        // the button may be made after this loop.
        RadAcao[i]->setFocusPolicy(Qt::NoFocus);
        l->addWidget(RadAcao[i]);
        connect(RadAcao[i], &QRadioButton::clicked, this, [this] { ConfAcao->setFocus(); });
    }
    ConfAcao = FormWidgets::button(this, "ConfAcao", QStringLiteral("Confirma"));
    l->addWidget(ConfAcao);
    connect(ConfAcao, &QPushButton::clicked, this, &ItemActionPanel::confirm);
}

void ItemActionPanel::open(const QPoint& at)
{
    // Chosen anew at each opening, so the choice of the previous item is not carried over.
    choose(Change);
    FloatingPanel::open(this, at, ConfAcao);
}

int ItemActionPanel::choice() const
{
    // With no button ticked the answer is 0, Cancel, the choice that does nothing.
    int index = 0;
    for (int k = 0; k < 4; ++k)
        if (RadAcao[k]->isChecked())
            index = k;
    return index;
}

// The index must be 0 to 3. The buttons share a parent and so exclude each other: ticking one
// clears the rest. setChecked() does not send clicked, so focus stays where it is.
void ItemActionPanel::choose(int action) { RadAcao[action]->setChecked(true); }

// Adding 3 modulo 4 steps one back without going negative: 2 gives 5 % 4 = 1, and 0 gives 3.
void ItemActionPanel::cycleUp() { choose((choice() + 3) % 4); }

void ItemActionPanel::confirm()
{
    // The choice is taken and the panel hidden before the signal goes out, so a slot finds it
    // closed and may open it or another panel again.
    const int action = choice();
    hide();
    emit confirmed(action);
}

ItemDiscountPanel::ItemDiscountPanel(QWidget* page) : QFrame(page)
{
    floating(this, "TelaPerMul");
    auto* l = new QGridLayout(this);
    l->setSizeConstraint(QLayout::SetFixedSize);
    GridPerMul = new QTableWidget(0, 2, this);
    GridPerMul->setObjectName(QStringLiteral("GridPerMul"));
    GridPerMul->setHorizontalHeaderLabels({QStringLiteral("SEQ"), QStringLiteral("PERCENTUAL")});
    GridPerMul->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridPerMul->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A click in the grid selects a row while the keyboard stays with the percentage field.
    GridPerMul->setFocusPolicy(Qt::NoFocus);
    GridPerMul->setMinimumSize(280, 100);
    GridPerMul->setMaximumHeight(140);
    l->addWidget(GridPerMul, 0, 0, 1, 3);
    l->addWidget(new QLabel(QStringLiteral("Desconto(%)"), this), 1, 0);
    PerMul = FormWidgets::edit(this, "PerMul", 10);
    PerMul->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), PerMul));
    l->addWidget(PerMul, 1, 1);
    Button25 = FormWidgets::button(this, "Button25", QStringLiteral("Grava."));
    l->addWidget(Button25, 1, 2);
    SpeedButton15 = FormWidgets::button(this, "SpeedButton15", QStringLiteral("Deleta"), false);
    SpeedButton14 = FormWidgets::button(this, "SpeedButton14", QStringLiteral("Retonra ( ESC )"), false);
    l->addWidget(SpeedButton15, 2, 0);
    l->addWidget(SpeedButton14, 2, 1);
    connect(Button25, &QPushButton::clicked, this, &ItemDiscountPanel::storeRequested);
    connect(SpeedButton15, &QPushButton::clicked, this, &ItemDiscountPanel::deleteRequested);
    connect(SpeedButton14, &QPushButton::clicked, this, &ItemDiscountPanel::closeRequested);
}

void ItemDiscountPanel::open(const QPoint& at)
{
    FloatingPanel::open(this, at, PerMul);
}

void ItemDiscountPanel::showRows(const QList<QPair<int, Money>>& rows)
{
    // Shrinking the row count deletes the surplus cells, and setItem() deletes the cell it
    // replaces; the table owns the new ones.
    GridPerMul->setRowCount(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        GridPerMul->setItem(i, 0, new QTableWidgetItem(QString::number(rows[i].first)));
        GridPerMul->setItem(i, 1, new QTableWidgetItem(rows[i].second.toString(3, false)));
    }
    if (!rows.isEmpty())
        GridPerMul->selectRow(rows.size() - 1);
}

int ItemDiscountPanel::selectedRow() const { return GridPerMul->currentRow(); }

std::optional<int> ItemDiscountPanel::selectedSeq() const
{
    // The SEQ is read back from the first cell, as it need not match the row: with SEQ 1 and 3
    // listed, the second row is row 1 but answers 3.
    const QTableWidgetItem* it = selectedRow() >= 0 ? GridPerMul->item(selectedRow(), 0) : nullptr;
    return it ? std::optional<int>(it->text().toInt()) : std::nullopt;
}

QString ItemDiscountPanel::typed() const { return PerMul->text(); }
void ItemDiscountPanel::clearTyped() { PerMul->clear(); }
void ItemDiscountPanel::focusTyped() { PerMul->setFocus(); }

ItemAdjustPanel::ItemAdjustPanel(QWidget* page) : QFrame(page)
{
    floating(this, "TelaAjuste");
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("A J U S T E S"), this));
    // The object name is also the key by which the rules' lists name a box, so renaming one here
    // detaches it from its rule.
    const auto box = [&](const char* name, const char* caption) {
        auto* c = new QCheckBox(QString::fromUtf8(caption), this);
        c->setObjectName(QString::fromLatin1(name));
        l->addWidget(c);
        return c;
    };
    Verificar = box("Verificar", "Não verificar a existência do produto");
    Limpar = box("Limpar", "Desejo Limpar  a ref. do produto");
    PreAnt = box("PreAnt", "Não quero verificar preço anterior");
    CalDes = box("CalDes", "Desejo que o sistema calcule o desconto ");
    St = box("St", "Desejo que a última st lançada permaneça");
    MosTotPed = box("MosTotPed", "Desejo que me mostre o total do pedido");
    PorLeitor = box("PorLeitor", "Desejo lançar com leitor de código de barra");
    auto* row = new QHBoxLayout;
    l->addLayout(row);
    GraAju = FormWidgets::button(this, "GraAju", QStringLiteral("Grava"), false);
    SpeedButton24 = FormWidgets::button(this, "SpeedButton24", QStringLiteral("Sair"), false);
    row->addWidget(GraAju);
    row->addWidget(SpeedButton24);
    connect(GraAju, &QPushButton::clicked, this, &ItemAdjustPanel::saveRequested);
    connect(SpeedButton24, &QPushButton::clicked, this, &ItemAdjustPanel::closeRequested);
}

QList<ItemAdjustPanel::Stored> ItemAdjustPanel::storedSwitches() const
{
    // PorLeitor is left out on purpose of every load and write that walks this list.
    return {{Verificar, 5}, {Limpar, 14}, {PreAnt, 19}, {St, 45}, {CalDes, 30}, {MosTotPed, 66}};
}

void ItemAdjustPanel::setRules(const SalesDocumentKind::ItemRules& rules)
{
    rules_ = rules;
    // Hiding a box leaves its tick alone; only the loading methods change it.
    for (QCheckBox* b : {Verificar, Limpar, PreAnt, CalDes, St, MosTotPed, PorLeitor})
        b->setVisible(rules.adjustBoxes.contains(b->objectName()));
}

void ItemAdjustPanel::takeActivation(const ParString& par)
{
    PorLeitor->setChecked(false);
    // Both conditions must hold: a box the kind does not list stays unticked even with 'S' at its
    // position.
    for (const Stored& s : storedSwitches())
        s.box->setChecked(rules_.activationBoxes.contains(s.box->objectName()) && par.at(s.position) == u'S');
}

void ItemAdjustPanel::open(const ParString& par, const QPoint& at)
{
    PorLeitor->setChecked(false);
    // Unlike takeActivation(), this loads each stored switch whether or not the kind lists it.
    for (const Stored& s : storedSwitches())
        s.box->setChecked(par.at(s.position) == u'S');
    // For kinds that do not keep St, an 'S' at position 45 is overridden and the box opens
    // unticked.
    if (!rules_.keepStStored)
        St->setChecked(false);
    FloatingPanel::open(this, at);
}

void ItemAdjustPanel::writeInto(ParString& par) const
{
    // Asks the rules rather than isVisible(), which is false for every box while the panel is
    // shut. Positions of boxes the kind does not offer keep their old character; the offered ones
    // get 'S' or the kind's own off character.
    for (const Stored& s : storedSwitches())
        if (rules_.adjustBoxes.contains(s.box->objectName()))
            par.set(s.position, s.box->isChecked() ? u'S' : rules_.switchOff);
}

bool ItemAdjustPanel::verificar() const { return Verificar->isChecked(); }
bool ItemAdjustPanel::limpar() const { return Limpar->isChecked(); }
bool ItemAdjustPanel::preAnt() const { return PreAnt->isChecked(); }
bool ItemAdjustPanel::calDes() const { return CalDes->isChecked(); }
bool ItemAdjustPanel::keepSt() const { return St->isChecked(); }
bool ItemAdjustPanel::barcode() const { return PorLeitor->isChecked(); }
void ItemAdjustPanel::setBarcode(bool on) { PorLeitor->setChecked(on); }

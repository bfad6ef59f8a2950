/*
 * Builds four frames of controls for an items window and holds the little display logic that
 * belongs to them. The constructors create the controls under fixed object names and connect no
 * signals, so the owner has to wire the buttons. Both discount grids follow one path: rows are
 * reduced to pairs of sequence number and percentage, fillChain writes them and selects the last,
 * and currentSeqOf reads the selected number back. Three frames start hidden and are opened over
 * the grid, while the frame for the current item's discounts stays visible in the layout. The
 * options frame also resolves a product class: entering the field or a reset drops the code, and a
 * successful look-up sets it.
 */
#include "orders/windows/order_items_panels_040.h"

#include "data/dm_tab.h"
#include "registries/products/class_lookup_025.h"
#include "registries/products/product_lookups.h"
#include "registries/products/typed_discounts.h"
#include "ui/floating_panel.h"
#include "ui/form_widgets.h"
#include "ui/messages.h"
#include "ui/user_action.h"
#include "ui/window_registry.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

namespace panels040 {

QLineEdit* percentField(QWidget* parent, const char* name)
{
    // digits, "," and Backspace only
    QLineEdit* e = FormWidgets::numberEdit(parent, name, 0, true);
    e->setMaximumWidth(90);
    return e;
}

// Shown in front of the grid when asked for, as the form's floating panels are.
void makeFloating(QFrame* f, const char* name)
{
    f->setObjectName(QString::fromLatin1(name));
    f->setFrameShape(QFrame::Box);
    f->setAutoFillBackground(true);
    // A child widget that is not hidden explicitly would appear together with its parent.
    f->hide();
}

// A discount list's grid: SEQ and PERCENTUAL, read-only, by rows.
QTableWidget* chainGrid(QWidget* parent, const char* name)
{
    auto* g = new QTableWidget(0, 2, parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setHorizontalHeaderLabels({QStringLiteral("SEQ"), QStringLiteral("PERCENTUAL")});
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->verticalHeader()->hide();
    return g;
}

// The rows (SEQ, percentage) with the last one current.
void fillChain(QTableWidget* g, const QList<QPair<int, Money>>& rows)
{
    // Rows that remain keep their old cells until setItem replaces and deletes them. An empty list
    // leaves no row, so currentSeqOf then has nothing to return.
    g->setRowCount(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        g->setItem(i, 0, new QTableWidgetItem(QString::number(rows.at(i).first)));
        g->setItem(i, 1, new QTableWidgetItem(rows.at(i).second.toString(3, false)));
    }
    // With three rows the cell (2, 0) becomes current, so a deletion asked for right after the
    // fill takes the last one listed.
    if (!rows.isEmpty())
        g->setCurrentCell(rows.size() - 1, 0);
}

std::optional<int> currentSeqOf(const QTableWidget* g)
{
    const int row = g->currentRow();
    // currentRow() is -1 when no cell is current. Both cases give nullopt, so a caller cannot
    // mistake "nothing selected" for SEQ 0.
    if (row < 0 || !g->item(row, 0))
        return std::nullopt;
    // The number comes from the cell text, not from the row position: with SEQ 1 and 3 listed, row
    // 1 gives 3.
    return g->item(row, 0)->text().toInt();
}

} // namespace panels040

using namespace panels040;

ItemChainPanel040::ItemChainPanel040(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("TelaPerMulItem"));
    setFrameShape(QFrame::Box);
    // The fixed width leaves the rest of the row to the items grid that shares the layout.
    setFixedWidth(200);
    auto* pv = new QVBoxLayout(this);
    pv->addWidget(new QLabel(QStringLiteral("Desc. mul.item"), this));
    DBGrid7 = chainGrid(this, "DBGrid7");
    DBGrid7->setColumnWidth(0, 50);
    pv->addWidget(DBGrid7, 1);
    pv->addWidget(new QLabel(QStringLiteral("Desconto(%)"), this));
    PerMul = percentField(this, "PerMul");
    pv->addWidget(PerMul);
    auto* pb = new QHBoxLayout;
    Grava = FormWidgets::button(this, "Grava", QStringLiteral("Grava"));
    SpeedButton9 = FormWidgets::button(this, "SpeedButton9", QStringLiteral("Deleta"));
    pb->addWidget(Grava);
    pb->addWidget(SpeedButton9);
    pv->addLayout(pb);
}

// The rows are shown in the order received, nothing is sorted here, so the caller has to hand them
// over by SEQ.
void ItemChainPanel040::showRows(const QList<ItemDiscountRow>& rows)
{
    QList<QPair<int, Money>> shown;
    for (const ItemDiscountRow& r : rows)
        shown.append({r.seq, r.percent});
    fillChain(DBGrid7, shown);
}

std::optional<int> ItemChainPanel040::currentSeq() const
{
    return currentSeqOf(DBGrid7);
}

PriceReferencePanel040::PriceReferencePanel040(QWidget* parent) : QFrame(parent)
{
    makeFloating(this, "TelaCon");
    auto* cv = new QVBoxLayout(this);
    GridCon = new QListWidget(this);
    GridCon->setObjectName(QStringLiteral("GridCon"));
    cv->addWidget(new QLabel(QStringLiteral("REFERENCIA"), this));
    cv->addWidget(GridCon, 1);
    auto* cb = new QHBoxLayout;
    SpeedButton16 = FormWidgets::button(this, "SpeedButton16", QStringLiteral("SEL/FAZ"));
    SpeedButton18 = FormWidgets::button(this, "SpeedButton18", QStringLiteral("Arruma"));
    SpeedButton17 = FormWidgets::button(this, "SpeedButton17", QStringLiteral("CANCELA"));
    cb->addWidget(SpeedButton16);
    cb->addWidget(SpeedButton18);
    cb->addWidget(SpeedButton17);
    cv->addLayout(cb);
    resize(320, 300);
}

void PriceReferencePanel040::open(const QStringList& references)
{
    GridCon->clear();
    GridCon->addItems(references);
    FloatingPanel::open(this, {1, 3});
    // An empty list has no current row, and chosen() then answers ".".
    if (GridCon->count() > 0)
        GridCon->setCurrentRow(0);
    GridCon->setFocus();
}

QString PriceReferencePanel040::chosen() const
{
    const QListWidgetItem* cur = GridCon->currentItem();
    // A missing choice and a blank entry both become ".", the same value the window sets itself
    // when it reprices without a chosen reference.
    return cur && !cur->text().isEmpty() ? cur->text() : QStringLiteral(".");
}

// `dm_` is kept as a reference, so the data module must outlive the panel. showList() goes back to
// it on each call.
TypedListPanel040::TypedListPanel040(QWidget* parent, TDMTab& dm, const QString& closeCaption)
    : QFrame(parent), dm_(dm)
{
    makeFloating(this, "TelaPerMul");
    auto* tv = new QVBoxLayout(this);
    DBGrid9 = chainGrid(this, "DBGrid9");
    tv->addWidget(DBGrid9, 1);
    tv->addWidget(new QLabel(QStringLiteral("Desconto(%)"), this));
    PerMulTem = percentField(this, "PerMulTem");
    tv->addWidget(PerMulTem);
    auto* tb = new QGridLayout;
    Grava2 = FormWidgets::button(this, "Grava2", QStringLiteral("Grava"));
    SpeedButton15 = FormWidgets::button(this, "SpeedButton15", QStringLiteral("Deleta"));
    SpeedButton7 = FormWidgets::button(this, "SpeedButton7", QStringLiteral("Aplica"));
    SpeedButton8 = FormWidgets::button(this, "SpeedButton8", closeCaption);
    tb->addWidget(Grava2, 0, 0);
    tb->addWidget(SpeedButton15, 0, 1);
    tb->addWidget(SpeedButton7, 1, 0);
    tb->addWidget(SpeedButton8, 1, 1);
    tv->addLayout(tb);
    resize(260, 320);
}

// Reads the list again each time, so the window calls it after adding or removing a percentage.
// When the read fails, `list` is still empty and the grid is emptied too.
void TypedListPanel040::showList()
{
    QList<TypedDiscount> list;
    // an unread list is said, not shown as an empty one
    runUserAction([&] { list = TypedDiscounts(dm_.db(DbId::Local)).list(); }); // by SEQ, as the list is kept
    QList<QPair<int, Money>> shown;
    // The percentage is held as a double here; turning it into Money lets both grids share
    // fillChain and its three-decimal text.
    for (const TypedDiscount& d : list)
        shown.append({d.seq, Money::fromDouble(d.percent)});
    fillChain(DBGrid9, shown);
}

std::optional<int> TypedListPanel040::currentSeq() const
{
    return currentSeqOf(DBGrid9);
}

ItemOptionsPanel040::ItemOptionsPanel040(QWidget* parent, const QString& closeCaption) : QFrame(parent)
{
    makeFloating(this, "TelFun");
    auto* fg = new QGridLayout(this);
    // The field and the button are passed as references to pointers because the lambda assigns the
    // panel's own members. Each call fills one grid row with caption, field, unit, note and
    // button.
    auto rateRow = [&](int row, const QString& caption, QLineEdit*& field, const char* fieldName, QPushButton*& apply,
                       const char* applyName) {
        fg->addWidget(new QLabel(caption, this), row, 0);
        field = percentField(this, fieldName);
        fg->addWidget(field, row, 1);
        fg->addWidget(new QLabel(QStringLiteral("(%)"), this), row, 2);
        fg->addWidget(new QLabel(QStringLiteral("Sómente os  zerados"), this), row, 3);
        apply = FormWidgets::button(this, applyName, QStringLiteral("Apl. a todos"));
        fg->addWidget(apply, row, 4);
    };
    rateRow(0, QStringLiteral("Sub.Trib."), STLan, "STLan", Apl1, "Apl1");
    rateRow(1, QStringLiteral("IPI"), IpiLan, "IpiLan", Apl2, "Apl2");
    rateRow(2, QStringLiteral("Desc.Simples"), DesLan, "DesLan", Apl3, "Apl3");
    LCla = new QLabel(QStringLiteral("Para classe (zero = todas)"), this);
    LCla->setObjectName(QStringLiteral("LCla"));
    fg->addWidget(LCla, 3, 0, 1, 2);
    CodCla = percentField(this, "CodCla");
    // This replaces the validator for percentages, since a class code has no decimal comma. The
    // pattern also accepts an empty text, which CodClaExit takes as a request for the look-up
    // window.
    CodCla->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), CodCla));
    fg->addWidget(CodCla, 3, 2);
    LC = new QLabel(QStringLiteral("Todas"), this);
    LC->setObjectName(QStringLiteral("LC"));
    fg->addWidget(LC, 3, 3, 1, 2);
    SpeedButton19 = FormWidgets::button(this, "SpeedButton19", QStringLiteral("Exclue todos selecinados (1)"));
    SpeedButton20 = FormWidgets::button(this, "SpeedButton20", QStringLiteral("Arruma "));
    SpeedButton3 = FormWidgets::button(this, "SpeedButton3", QStringLiteral("Coloca comp. na descrição"));
    SpeedButton13 = FormWidgets::button(this, "SpeedButton13", closeCaption);
    fg->addWidget(SpeedButton19, 4, 0, 1, 2);
    fg->addWidget(SpeedButton20, 4, 2, 1, 1);
    fg->addWidget(SpeedButton3, 4, 3, 1, 2);
    fg->addWidget(SpeedButton13, 5, 4);
    resize(620, 230);
}

void ItemOptionsPanel040::showClassRate(bool shown)
{
    for (QWidget* w : {static_cast<QWidget*>(CodCla), static_cast<QWidget*>(LC), static_cast<QWidget*>(LCla)})
        w->setVisible(shown);
}

// Whatever is neither SubTri nor IpiPer falls through to DesLan, so a new rate column needs its
// own case here.
QLineEdit* ItemOptionsPanel040::rateField(OrderItemsStore::RateColumn column) const
{
    return column == OrderItemsStore::RateColumn::SubTri ? STLan
        : column == OrderItemsStore::RateColumn::IpiPer  ? IpiLan
                                                         : DesLan;
}

void ItemOptionsPanel040::CodClaEnter()
{
    // The accepted class is forgotten on entry, so an old code cannot be applied while a new one
    // is typed. After class 12 was accepted, entering the field makes classCode() 0 until a
    // look-up succeeds.
    CodClaAlt = 0;
}

void ItemOptionsPanel040::CodClaExit(int company)
{
    if (CodCla->text().trimmed().isEmpty()) {
        // The chosen code is read after the modal call returns. No choice becomes 0, which the
        // test below shows as "Todas".
        windowRegistry().showModal(QStringLiteral("TRepForDet025"), [company](QWidget* w) {
            if (auto* l = qobject_cast<TRepForDet025*>(w))
                l->CodRep = company;
        });
        CodCla->setText(QString::number(ProductLookups::chosenCode(QStringLiteral("QCla")).value_or(0)));
    }
    // This branch does not touch CodClaAlt; it relies on CodClaEnter having set it to 0 when the
    // field got the focus.
    if (CodCla->text().trimmed() == u"0")
        LC->setText(QStringLiteral("Todas"));
    else
        LookupDiscountClass();
}

void ItemOptionsPanel040::LookupDiscountClass()
{
    const int code = CodCla->text().trimmed().toInt();
    const std::optional<QString> name = ProductLookups::className(code);
    if (name) {
        LC->setText(*name);
        CodClaAlt = code;
        return;
    }
    // For an unknown class neither LC nor CodClaAlt is changed, and the focus goes back to the
    // field so that the code can be corrected.
    ShowMessageForm(QStringLiteral("Registro Inexiste!"));
    CodCla->setFocus();
}

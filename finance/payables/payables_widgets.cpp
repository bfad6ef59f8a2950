/*
 * Builds the edits, buttons and grids of the payables windows and turns dates and amounts into the
 * text they show. Grids hold their number out of sight: addRow stores it in the first cell and
 * keyOf reads it back from the current row. Amount fields are handled in two stages, with keys
 * filtered while typing and the whole text parsed and reformatted by valueExit.
 */
#include "finance/payables/payables_widgets.h"

#include "finance/posting_numbers.h"
#include "platform/core/money.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QTableView>

namespace PayablesWidgets {

namespace {
// Drops the keys that would type anything but a digit or the comma.
class AmountKeys : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(event);
            const QString t = k->text();
            const bool shortcut = k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
            // Returning true swallows the key. "a" and "." are dropped, "5" and "," pass;
            // Backspace carries a control character and arrows carry no text, so both pass, as do
            // combinations such as Ctrl+V.
            if (!shortcut && !t.isEmpty() && t.at(0).isPrint() && !t.at(0).isDigit() && t.at(0) != u',')
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};
}

QString dateText(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

QString moneyText(const QVariant& v)
{
    // The null test comes before the conversion, so a missing amount shows as blank and a stored 0
    // still shows as a number.
    return v.isNull() ? QString() : PostingNumbers::formatted(Money::fromVariant(v), kListMoney);
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption, bool takesFocus)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    if (!takesFocus)
        b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QLineEdit* lineEdit(QWidget* parent, const QString& name, int max, const QString& accepted)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    // With max 0 the edit keeps Qt's own default length.
    if (max > 0)
        e->setMaxLength(max);
    if (!accepted.isEmpty())
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(accepted), e));
    return e;
}

QLineEdit* amountEdit(QWidget* parent, const QString& name)
{
    QLineEdit* e = lineEdit(parent, name);
    // The edit owns its filter, so both are destroyed together.
    e->installEventFilter(new AmountKeys(e));
    return e;
}

QTableView* grid(QWidget* parent, const QString& name, QStandardItemModel*& model, const QStringList& titles, bool editable)
{
    auto* g = new QTableView(parent);
    g->setObjectName(name);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    if (!editable)
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    // The grid owns the model; the caller's pointer is set here and stays valid only while the
    // grid lives.
    model = new QStandardItemModel(0, int(titles.size()), g);
    model->setHorizontalHeaderLabels(titles);
    g->setModel(model);
    return g;
}

void addRow(QStandardItemModel* m, int key, const QStringList& cells)
{
    QList<QStandardItem*> items;
    for (const QString& c : cells) {
        auto* it = new QStandardItem(c);
        it->setEditable(false);
        items << it;
    }
    // The number goes into the first cell under UserRole, where it is not displayed. The row
    // therefore needs at least one cell, and keyOf must read the same column and role.
    items.first()->setData(key, Qt::UserRole);
    m->appendRow(items);
}

int keyOf(const QTableView* g)
{
    const QModelIndex i = g->currentIndex();
    if (!i.isValid())
        return 0;
    // Reads column 0 whichever column is current. A row stored with key 0 would look the same as
    // no current row.
    return g->model()->index(i.row(), 0).data(Qt::UserRole).toInt();
}

void valueExit(QLineEdit* e)
{
    // The "0" is set before parsing, so an empty field goes through the same formatting as a typed
    // amount.
    if (e->text().trimmed().isEmpty())
        e->setText(QStringLiteral("0"));
    // an amount that cannot be read keeps its text, so the command refuses it with that text
    // instead of storing 0
    if (const std::optional<Money> v = PostingNumbers::readField(e->text()))
        e->setText(PostingNumbers::formatted(*v, PostingNumbers::kMoneyPattern));
}

} // namespace PayablesWidgets

/*
 * Builds three read-only grid panels that stay hidden over the customer list until asked for. Each
 * show method reads through CustomerGroupData first, then brings its model up to date and calls
 * placeOver and focusFirstRow, so a failed read ends before the panel is moved or shown. Esc in a
 * grid arrives through the event filter and takes the same route as the return button: hide, then
 * host_.panelClosed. The group and numbers panels copy rows into their own item model, while the
 * contacts panel shows the shared query QContatos.
 */
#include "app/group_panels.h"

#include "app/customer_group.h"
#include "app/customer_panel_host.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "ui/lookup_list_model.h"
#include "ui/messages.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The grid belongs to its owner through Qt parenting. The owner is also installed as its event
// filter, so a panel that uses this has to compare the watched object with its own grid in
// eventFilter.
QTableView* makeGrid(QWidget* owner, const char* name)
{
    auto* g = new QTableView(owner);
    g->setObjectName(QString::fromLatin1(name));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->installEventFilter(owner);
    return g;
}

QLabel* makeTitle(QWidget* owner, const QString& text, const char* name)
{
    auto* l = new QLabel(text, owner);
    l->setObjectName(QString::fromLatin1(name));
    QFont f = l->font();
    f.setPointSize(12);
    f.setBold(true);
    l->setFont(f);
    return l;
}

void setUpFrame(QFrame* f, const char* name)
{
    f->setObjectName(QString::fromLatin1(name));
    f->setFrameShape(QFrame::Panel);
    f->setFrameShadow(QFrame::Raised);
    f->setAutoFillBackground(true); // the customer list must not show through
}

// Over the page control at (left, top), as large as the page control leaves room for.
void placeOver(QWidget* panel, int left, int top)
{
    panel->move(left, top);
    if (QWidget* p = panel->parentWidget()) {
        // The panel fills the parent up to a margin of 10 pixels at the right and bottom: at (50,
        // 10) in a parent of 800 by 600 it becomes 740 by 580. The size hint is the lower limit,
        // so in a small parent the panel keeps its hint and may reach past the edge.
        const QSize hint = panel->sizeHint();
        panel->resize(qMax(hint.width(), p->width() - left - 10), qMax(hint.height(), p->height() - top - 10));
    }
    panel->show();
    panel->raise();
}

void focusFirstRow(QTableView* grid)
{
    // An empty grid has no row to stand on but still takes the focus, because Esc closes the panel
    // only while the grid receives the keys.
    if (grid->model() && grid->model()->rowCount() > 0)
        grid->setCurrentIndex(grid->model()->index(0, 0));
    grid->setFocus(Qt::OtherFocusReason);
}

bool isEsc(QEvent* event)
{
    return event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
}

// The item has no owner until it is put into a model, which then deletes it. The value is stored
// as a QVariant and not turned into text, so a number can be read back as a number.
QStandardItem* cell(const QVariant& value)
{
    auto* it = new QStandardItem;
    it->setData(value, Qt::DisplayRole);
    it->setEditable(false);
    return it;
}

} // namespace

// ---- TelaGru ----

GroupPanel::GroupPanel(TDMTab& dm, Session& s, CustomerPanelHost& host, QWidget* parent)
    : QFrame(parent), dm_(dm), host_(host)
{
    Q_UNUSED(s);
    setUpFrame(this, "TelaGru");
    auto* outer = new QVBoxLayout(this);
    Label29 = makeTitle(this, QString(), "Label29");
    outer->addWidget(Label29);
    DBGrid1 = makeGrid(this, "DBGrid1");
    model_ = new QStandardItemModel(0, 8, this);
    model_->setHorizontalHeaderLabels({QStringLiteral("Codigo"), QStringLiteral("Nome"), QStringLiteral("CNPJ"),
                                       QStringLiteral("TELEFONE"), QStringLiteral("TELEFONE2"),
                                       QStringLiteral("CIDADE"), QStringLiteral("EMAIL"), QStringLiteral("Situacao")});
    DBGrid1->setModel(model_);
    outer->addWidget(DBGrid1, 1);
    auto* buttons = new QHBoxLayout;
    Retorna = new QPushButton(QStringLiteral("Retorna"), this);
    Retorna->setObjectName(QStringLiteral("Retorna"));
    SpeedButton34 = new QPushButton(QStringLiteral("Num. cliente nas representadas"), this);
    SpeedButton34->setObjectName(QStringLiteral("SpeedButton34"));
    buttons->addWidget(Retorna);
    buttons->addWidget(SpeedButton34);
    buttons->addStretch(1);
    outer->addLayout(buttons);
    connect(Retorna, &QPushButton::clicked, this, &GroupPanel::RetornaClick);
    connect(SpeedButton34, &QPushButton::clicked, this, &GroupPanel::SpeedButton34Click);
    // A child widget would otherwise appear together with its parent; the explicit hide keeps the
    // panel out of sight until placeOver shows it.
    hide();
}

bool GroupPanel::ShowCustomerGroupPanel(const QString& group)
{
    bool ok = false;
    // Spaces around the code are accepted, so " 12 " gives 12. An empty text or "12a" fails the
    // conversion and returns before the title or the rows are touched.
    const int code = group.trimmed().toInt(&ok);
    if (!ok)
        return false;
    CustomerGroup g;
    try {
        g = CustomerGroupData(dm_).members(code);
    } catch (const DbError&) {
        return false;
    }
    Label29->setText(g.title);
    // removeRows empties the list but keeps the column headers, which clear() would drop too.
    model_->removeRows(0, model_->rowCount());
    const QBrush red(Qt::red);
    for (const TCliGruRow& r : g.members) {
        QList<QStandardItem*> row{cell(r.Codigo),   cell(r.Nome),  cell(r.CNPJ),  cell(r.TELEFONE),
                                  cell(r.TELEFONE2), cell(r.CIDADE), cell(r.EMAIL), cell(r.Situacao)};
        row[0]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The colour belongs to the single item, so all the cells of the row have to be set; a row
        // with Situacao 0 keeps the grid's normal colour.
        if (r.Situacao != 0)
            for (QStandardItem* it : row)
                it->setForeground(red);
        model_->appendRow(row);
    }
    placeOver(this, 50, 10);
    focusFirstRow(DBGrid1);
    return true;
}

void GroupPanel::openForCurrentCustomer()
{
    const CustomerList::Row current = host_.currentCustomer();
    // Stays false for a missing current row, a customer without a group, a DbError from groupOf
    // and a refusal by ShowCustomerGroupPanel, which catches the DbError of its own read. One
    // message after the block therefore covers them all.
    bool shown = false;
    if (current.ok) {
        try {
            if (const std::optional<int> g = CustomerGroupData(dm_).groupOf(current.code))
                shown = ShowCustomerGroupPanel(QString::number(*g));
        } catch (const DbError&) {
        }
    }
    if (!shown)
        ShowMessageForm(QStringLiteral("NÃO HÁ GRUPO PARA ESTE CLIENTE"));
}

void GroupPanel::RetornaClick()
{
    hide();
    host_.panelClosed(false);
}

void GroupPanel::SpeedButton34Click()
{
    const QModelIndex at = DBGrid1->currentIndex();
    if (!at.isValid())
        return; // an empty list names no customer
    // Column 0 holds Codigo, so only the row of the cursor matters: on the CIDADE cell of customer
    // 31 the signal still carries 31. The group panel stays open underneath.
    emit numbersRequested(model_->index(at.row(), 0).data().toInt());
}

bool GroupPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGrid1 && isEsc(event)) {
        RetornaClick();
        // Returning true ends the key press here, so neither the grid nor its parents handle the
        // same Esc again.
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

// ---- TelaContatos ----

ContactsPanel::ContactsPanel(TDMTab& dm, Session& s, CustomerPanelHost& host, QWidget* parent)
    : QFrame(parent), dm_(dm), host_(host)
{
    Q_UNUSED(s);
    setUpFrame(this, "TelaContatos");
    auto* outer = new QVBoxLayout(this);
    Titulo = makeTitle(this, QStringLiteral("CONTATOS DO CLIENTE"), "Titulo");
    outer->addWidget(Titulo);
    DBGridItem = makeGrid(this, "DBGridItem");
    outer->addWidget(DBGridItem, 1);
    auto* buttons = new QHBoxLayout;
    Retorna = new QPushButton(QStringLiteral("Retorna"), this);
    Retorna->setObjectName(QStringLiteral("Retorna"));
    buttons->addWidget(Retorna);
    buttons->addStretch(1);
    outer->addLayout(buttons);
    connect(Retorna, &QPushButton::clicked, this, &ContactsPanel::RetornaClick);
    hide();
}

void ContactsPanel::ShowCustomerContacts()
{
    const CustomerList::Row current = host_.currentCustomer();
    if (!current.ok) {
        ShowMessageForm(QStringLiteral("Não há contatos para este cliente"));
        return;
    }
    try {
        CustomerGroupData(dm_).loadContacts(current.code);
    } catch (const DbError&) {
        ShowMessageForm(QStringLiteral("Não há contatos para este cliente"));
        return;
    }
    // The model is made after the first load that succeeds and is kept for the panel's lifetime,
    // with the panel as its parent. Until then model() returns null. Later calls reuse it, and
    // refresh runs after each load, the first one included.
    if (!model_) {
        model_ = new SharedQueryModel(dm_.Q(QStringLiteral("QContatos")), {}, this);
        DBGridItem->setModel(model_);
    }
    model_->refresh();
    placeOver(this, 0, 10);
    focusFirstRow(DBGridItem);
}

void ContactsPanel::RetornaClick()
{
    hide();
    host_.panelClosed(false);
}

bool ContactsPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGridItem && isEsc(event)) {
        RetornaClick();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

// ---- TelaNumCli ----

NumbersPanel::NumbersPanel(TDMTab& dm, Session& s, CustomerPanelHost& host, QWidget* parent)
    : QFrame(parent), dm_(dm), host_(host)
{
    Q_UNUSED(s);
    setUpFrame(this, "TelaNumCli");
    auto* outer = new QVBoxLayout(this);
    Titulo = makeTitle(this, QStringLiteral("Numero do cliente nas representadas"), "Titulo");
    outer->addWidget(Titulo);
    DBGridNumCli = makeGrid(this, "DBGridNumCli");
    model_ = new QStandardItemModel(0, 3, this);
    model_->setHorizontalHeaderLabels(
        {QStringLiteral("ID"), QStringLiteral("NumeroNaRepres"), QStringLiteral("NomeRepres")});
    DBGridNumCli->setModel(model_);
    outer->addWidget(DBGridNumCli, 1);
    auto* buttons = new QHBoxLayout;
    SpeedButton18 = new QPushButton(QStringLiteral("Retorna"), this);
    SpeedButton18->setObjectName(QStringLiteral("SpeedButton18"));
    buttons->addWidget(SpeedButton18);
    buttons->addStretch(1);
    outer->addLayout(buttons);
    connect(SpeedButton18, &QPushButton::clicked, this, &NumbersPanel::SpeedButton18Click);
    hide();
}

void NumbersPanel::ShowCustomerNumbers(int customerCode)
{
    // The rows go into a local list before the model is touched, which is what lets a failed read
    // keep the old ones.
    QList<TNumCliRow> rows;
    try {
        rows = CustomerGroupData(dm_).numbers(customerCode);
    } catch (const DbError& e) {
        ShowMessageForm(e.display());
        return;
    }
    // A customer without numbers is no error: the old rows are removed and the panel opens with an
    // empty grid.
    model_->removeRows(0, model_->rowCount());
    for (const TNumCliRow& r : rows) {
        QStandardItem* id = cell(r.ID);
        id->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        model_->appendRow({id, cell(r.NumeroNaRepres), cell(r.NomeRepres)});
    }
    placeOver(this, 0, 10);
    focusFirstRow(DBGridNumCli);
}

void NumbersPanel::SpeedButton18Click()
{
    hide();
    // The other two panels pass false; the true here lets the host tell this closing from theirs.
    host_.panelClosed(true);
}

bool NumbersPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGridNumCli && isEsc(event)) {
        SpeedButton18Click();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

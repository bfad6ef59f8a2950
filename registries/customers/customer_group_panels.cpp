#include "registries/customers/customer_group_panels.h"

#include "registries/customers/customer_group_data.h"
#include "registries/customers/customer_panel_host.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "ui/lookup_list_model.h"
#include "ui/messages.h"
#include "ui/user_action.h"
#include "ui/styled_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QStandardItem* cell(const QVariant& value)
{
    auto* it = new QStandardItem;
    it->setData(value, Qt::DisplayRole);
    it->setEditable(false);
    return it;
}

} // namespace

// ---- the common panel ----

ListPanel::ListPanel(TDMTab& dm, CustomerPanelHost& host, QWidget* parent, const Names& names, const QString& title,
                     bool toGroupGrid)
    : QFrame(parent), dm_(dm), host_(host), toGroupGrid_(toGroupGrid)
{
    setObjectName(QString::fromLatin1(names.panel));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true); // the customer list must not show through
    auto* outer = new QVBoxLayout(this);
    title_ = new QLabel(title, this);
    title_->setObjectName(QString::fromLatin1(names.title));
    QFont f = title_->font();
    f.setPointSize(12);
    f.setBold(true);
    title_->setFont(f);
    outer->addWidget(title_);
    grid_ = new QTableView(this);
    grid_->setObjectName(QString::fromLatin1(names.grid));
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->hide();
    grid_->installEventFilter(this);
    outer->addWidget(grid_, 1);
    buttons_ = new QHBoxLayout;
    return_ = new QPushButton(QStringLiteral("Retorna"), this);
    return_->setObjectName(QString::fromLatin1(names.returnButton));
    buttons_->addWidget(return_);
    outer->addLayout(buttons_);
    connect(return_, &QPushButton::clicked, this, &ListPanel::RetornaClick);
    hide();
}

void ListPanel::RetornaClick()
{
    hide();
    host_.panelClosed(toGroupGrid_);
}

bool ListPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_ && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        RetornaClick();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

void ListPanel::showAt(int left, int top)
{
    move(left, top);
    if (QWidget* p = parentWidget()) {
        const QSize hint = sizeHint();
        resize(qMax(hint.width(), p->width() - left - 10), qMax(hint.height(), p->height() - top - 10));
    }
    ShowPanelOnGrid(this, grid_);
}

// ---- TelaGru ----

GroupPanel::GroupPanel(TDMTab& dm, CustomerPanelHost& host, QWidget* parent)
    : ListPanel(dm, host, parent, {"TelaGru", "Label29", "DBGrid1", "Retorna"}, QString(), false)
{
    Label29 = title_;
    DBGrid1 = grid_;
    Retorna = return_;
    model_ = new QStandardItemModel(0, 8, this);
    model_->setHorizontalHeaderLabels({QStringLiteral("Codigo"), QStringLiteral("Nome"), QStringLiteral("CNPJ"),
                                       QStringLiteral("TELEFONE"), QStringLiteral("TELEFONE2"),
                                       QStringLiteral("CIDADE"), QStringLiteral("EMAIL"), QStringLiteral("Situacao")});
    DBGrid1->setModel(model_);
    SpeedButton34 = new QPushButton(QStringLiteral("Num. cliente nas representadas"), this);
    SpeedButton34->setObjectName(QStringLiteral("SpeedButton34"));
    buttons_->addWidget(SpeedButton34);
    buttons_->addStretch(1);
    connect(SpeedButton34, &QPushButton::clicked, this, &GroupPanel::SpeedButton34Click);
}

bool GroupPanel::ShowCustomerGroupPanel(const QString& group)
{
    bool ok = false;
    const int code = group.trimmed().toInt(&ok);
    if (!ok)
        return false;
    CustomerGroup g;
    if (!runUserAction([&] { g = CustomerGroupData(dm_).members(code); }))
        return false; // said, not a group without members
    Label29->setText(g.title);
    model_->removeRows(0, model_->rowCount());
    const QBrush red(Qt::red);
    for (const TCliGruRow& r : g.members) {
        QList<QStandardItem*> row{cell(r.Codigo),   cell(r.Nome),  cell(r.CNPJ),  cell(r.TELEFONE),
                                  cell(r.TELEFONE2), cell(r.CIDADE), cell(r.EMAIL), cell(r.Situacao)};
        row[0]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (r.Situacao != 0)
            for (QStandardItem* it : row)
                it->setForeground(red);
        model_->appendRow(row);
    }
    showAt(50, 10);
    return true;
}

void GroupPanel::openForCurrentCustomer()
{
    const PanelCustomer current = host_.shownCustomer();
    bool shown = false;
    if (current.ok) {
        try {
            if (const std::optional<int> g = CustomerGroupData(dm_).groupOf(current.code))
                shown = ShowCustomerGroupPanel(QString::number(*g));
        } catch (const DbError& e) {
            ShowMessageForm(e.logged()); // a group that cannot be read is not "no group"
            return;
        }
    }
    if (!shown)
        ShowMessageForm(QStringLiteral("NÃO HÁ GRUPO PARA ESTE CLIENTE"));
}

void GroupPanel::SpeedButton34Click()
{
    const QModelIndex at = DBGrid1->currentIndex();
    if (!at.isValid())
        return; // an empty list names no customer
    emit numbersRequested(model_->index(at.row(), 0).data().toInt());
}

// ---- TelaContatos ----

ContactsPanel::ContactsPanel(TDMTab& dm, CustomerPanelHost& host, QWidget* parent)
    : ListPanel(dm, host, parent, {"TelaContatos", "Titulo", "DBGridItem", "Retorna"},
                QStringLiteral("CONTATOS DO CLIENTE"), false)
{
    Titulo = title_;
    DBGridItem = grid_;
    Retorna = return_;
    buttons_->addStretch(1);
}

void ContactsPanel::ShowCustomerContacts()
{
    const PanelCustomer current = host_.shownCustomer();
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
    if (!model_) {
        model_ = new SharedQueryModel(dm_.Q(QStringLiteral("QContatos")), {}, this);
        DBGridItem->setModel(model_);
    }
    model_->refresh();
    showAt(0, 10);
}

// ---- TelaNumCli ----

NumbersPanel::NumbersPanel(TDMTab& dm, CustomerPanelHost& host, QWidget* parent)
    : ListPanel(dm, host, parent, {"TelaNumCli", "Titulo", "DBGridNumCli", "SpeedButton18"},
                QStringLiteral("Numero do cliente nas representadas"), true)
{
    Titulo = title_;
    DBGridNumCli = grid_;
    SpeedButton18 = return_;
    model_ = new QStandardItemModel(0, 3, this);
    model_->setHorizontalHeaderLabels(
        {QStringLiteral("ID"), QStringLiteral("NumeroNaRepres"), QStringLiteral("NomeRepres")});
    DBGridNumCli->setModel(model_);
    buttons_->addStretch(1);
}

void NumbersPanel::ShowCustomerNumbers(int customerCode)
{
    QList<TNumCliRow> rows;
    try {
        rows = CustomerGroupData(dm_).numbers(customerCode);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return;
    }
    model_->removeRows(0, model_->rowCount());
    for (const TNumCliRow& r : rows) {
        QStandardItem* id = cell(r.ID);
        id->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        model_->appendRow({id, cell(r.NumeroNaRepres), cell(r.NomeRepres)});
    }
    showAt(0, 10);
}

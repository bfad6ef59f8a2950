#include "registries/customers/customer_mark_window.h"

#include "data/db_error.h"
#include "ui/messages.h"
#include "ui/registry_fields.h"
#include "ui/form_widgets.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

CustomerMarkWindow::CustomerMarkWindow(const QString& acceptedKeys, QWidget* parent)
    : StyledWindow(parent), search_(acceptedKeys)
{
    setWindowTitle(QStringLiteral("KalumetQuib"));
}

QWidget* CustomerMarkWindow::buildTop(const QString& title, QLayout* extra)
{
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("TelaTop"));
    auto* topLay = new QVBoxLayout(top);
    TitleLabel = FormWidgets::windowTitle(top, title);
    topLay->addWidget(TitleLabel);
    if (extra)
        topLay->addLayout(extra);
    Label3 = new QLineEdit(top);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setReadOnly(true);
    Label3->setAlignment(Qt::AlignCenter);
    topLay->addWidget(Label3);
    Edit1 = new QLineEdit(top);
    Edit1->hide();
    connect(Edit1, &QLineEdit::textChanged, this, [this](const QString& t) {
        Label3->setText(t);
        if (t.isEmpty() || t == QStringLiteral(" ")) {
            Label3->clear();
            ResetCustomerTitles();
        }
    });
    Label3->installEventFilter(this);
    return top;
}

QTableView* CustomerMarkWindow::buildList(QWidget* parent, CustomerMarkList& list, QList<CustomerMarkModel::Column> columns)
{
    list_ = &list;
    DBGridCli = RegistryFields::readOnlyGrid(parent, QStringLiteral("DBGridCli"));
    model_ = new CustomerMarkModel(list, std::move(columns), this);
    DBGridCli->setModel(model_);
    for (int i = 0; i < model_->columns().size(); ++i)
        DBGridCli->setColumnWidth(i, model_->columns().at(i).width);
    connect(DBGridCli->horizontalHeader(), &QHeaderView::sectionClicked, this, &CustomerMarkWindow::TitleClick);
    DBGridCli->installEventFilter(this);
    return DBGridCli;
}

void CustomerMarkWindow::showEvent(QShowEvent* event)
{
    StyledWindow::showEvent(event);
    if (JaFez == 1)
        return;
    JaFez = 1;
    try {
        readFirstList();
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    // the name is the search column
    const QList<CustomerMarkModel::Column>& columns = model_->columns();
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).tipo == 2)
            model_->setTitle(i, QStringLiteral("NOME"), Qt::red);
    Tipo = 2;
    refresh();
    DBGridCli->setFocus(Qt::OtherFocusReason);
}

void CustomerMarkWindow::SearchCustomers(const QString& text)
{
    if (text.isEmpty())
        return;
    try {
        if (JaFezSql == 0) {
            JaFezSql = 1;
            list_->read(CustomerMarkList::Source::All);
        }
        list_->search(Tipo, text);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    refresh();
}

void CustomerMarkWindow::SearchKey(int key, const QString& text)
{
    switch (search_.key(key, text, true)) {
    case LookupSearchText::Outcome::Changed:
        Edit1->setText(search_.text());
        SearchCustomers(search_.text());
        break;
    case LookupSearchText::Outcome::Choose:
    case LookupSearchText::Outcome::ToSearchField: // Esc in the list closes the window
        close();
        break;
    case LookupSearchText::Outcome::Ignored:
        break;
    }
}

void CustomerMarkWindow::ResetCustomerTitles()
{
    if (const int t = model_->showSearchColumn(CampoT))
        Tipo = t;
}

void CustomerMarkWindow::TitleClick(int column)
{
    if (column < 0 || column >= model_->columns().size())
        return;
    search_.clear();
    Edit1->clear();
    const int t = model_->chooseSearchColumn(column);
    CampoT = t == 0 ? QStringLiteral("SELECIONADO") : CustomerMarkList::columnNames().at(size_t(t));
    if (t != 0)
        Tipo = t;
    SortCustomers();
}

void CustomerMarkWindow::SortCustomers()
{
    const int code = currentCode();
    try {
        list_->read(CustomerMarkList::Source::Active, 0, 0, Tipo, true);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    refresh(code);
}

bool CustomerMarkWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Label3 && (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress)) {
        if (event->type() == QEvent::FocusIn && !IsWindowSwitch(event))
            searchLabelFocused();
        DBGridCli->setFocus(Qt::OtherFocusReason);
        return event->type() == QEvent::MouseButtonPress;
    }
    if (watched == DBGridCli && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (LookupSearchText::isListSearchKey(*k)) {
            SearchKey(k->key(), k->text());
            return true;
        }
    }
    return StyledWindow::eventFilter(watched, event);
}

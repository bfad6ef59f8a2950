#include "registries/customers/customer_lookup_031.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "registries/customers/customer_lists_store.h"
#include "ui/grid_columns.h"
#include "ui/lookup_frame.h"
#include "ui/messages.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Grid columns: Tipo, caption at rest, caption as the search column.
struct CustomerLookupColumn {
    int tipo;
    const char* rest;
    const char* chosen;
    int width;
};
const CustomerLookupColumn kCustomerLookupColumns[] = {
    {0, "Código *", "CÓDIGO", 70},    {1, "Nome *", "NOME", 330},       {2, "Cidade *", "CIDADE", 160},
    {3, "Telefone *", "TELEFONE", 130}, {4, "Cnpj *", "CNPJ", 140},   {5, "Email *", "EMAIL", 200},
    {6, "NomeFan *", "NOMEFAN", 200},
};
}

CustomerLookupModel::CustomerLookupModel(CustomerLookupList& list, QObject* parent)
    : NarrowedListModel(parent), list_(list)
{
    for (const auto& c : kCustomerLookupColumns)
        titles_.append(QString::fromUtf8(c.rest));
}

void CustomerLookupModel::reset()
{
    beginResetModel();
    endResetModel();
}

void CustomerLookupModel::refiltered(const std::function<void()>& change)
{
    refilter(change, [this](int at) { return list_.rowAt(at); }, [this](int row) { return list_.indexOfRow(row); });
}

void CustomerLookupModel::setTitle(int column, const QString& title, const QColor& colour, const QColor& background)
{
    if (!titles_.set(column, title, colour, background))
        return;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

int CustomerLookupModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : list_.count(); }
int CustomerLookupModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : titles_.count(); }

QVariant CustomerLookupModel::cell(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    return list_.text(index.row(), kCustomerLookupColumns[index.column()].tipo);
}

QVariant CustomerLookupModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return titles_.header(section, orientation, role);
}

TRepForDet031::TRepForDet031(QWidget* parent)
    : StyledWindow(parent), list_(std::make_unique<CustomerLookupList>(*DMTab))
{
    setObjectName(QStringLiteral("TRepForDet031"));
    setWindowTitle(QStringLiteral("KalumetQuib"));
    const LookupFrame frame = LookupFrame::build(this, QStringLiteral("Consulta clientes- 031"), QStringLiteral("DBGridCli"));
    TitleLabel = frame.title;
    CamPes = frame.search;
    Edit1 = frame.edit1;
    DBGridCli = frame.list;
    SpeedButton1 = frame.choose;
    SpeedButton1->setToolTip(QStringLiteral("Retorna ao itens"));
    model_ = new CustomerLookupModel(*list_, this);
    DBGridCli->setModel(model_);
    for (int i = 0; i < int(std::size(kCustomerLookupColumns)); ++i)
        DBGridCli->setColumnWidth(i, kCustomerLookupColumns[i].width);
    GridColumns::fitOnOpening(DBGridCli);
    Sit = new QLabel(DBGridCli->parentWidget());
    Sit->setObjectName(QStringLiteral("Sit"));
    Sit->setAlignment(Qt::AlignCenter);
    Sit->setStyleSheet(QStringLiteral("color: red;"));
    frame.middle->addWidget(Sit);

    connect(DBGridCli, &QTableView::clicked, this, [this] { close(); });
    connect(DBGridCli, &QTableView::doubleClicked, this, [this] { close(); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { close(); });
    connect(DBGridCli->horizontalHeader(), &QHeaderView::sectionClicked, this, &TRepForDet031::TitleClick);
    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    resize(1000, 600);

    WindowStyle style;
    style.refuseMinimise = true;
    style.restingColour = bgrColour(Colours::RestingSearch);
    StyleFormOnCreate(style);
    CamPes->installEventFilter(this);
    DBGridCli->installEventFilter(this);
}

TRepForDet031::~TRepForDet031() = default;

int TRepForDet031::currentCode() const
{
    const QModelIndex i = DBGridCli->currentIndex();
    if (!i.isValid() || i.row() >= list_->count())
        return 0;
    return list_->at(i.row()).codigo;
}

void TRepForDet031::setCurrent(int visibleIndex)
{
    if (visibleIndex >= 0 && visibleIndex < list_->count()) {
        const QModelIndex at = model_->index(visibleIndex, DBGridCli->currentIndex().isValid()
                                                                ? DBGridCli->currentIndex().column()
                                                                : 0);
        DBGridCli->setCurrentIndex(at);
        DBGridCli->scrollTo(at);
    }
    ShowSituationLabel();
}

void TRepForDet031::showEvent(QShowEvent* event)
{
    StyledWindow::showEvent(event);
    if (JaFez == 1)
        return;
    JaFez = 1;
    list_->FazPes = FazPes;
    try {
        list_->load();
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    Tipo = 1;
    model_->reset();
    setCurrent(0);
    if (CliPos != 0) {
        const int at = list_->indexOfCode(CliPos);
        if (at >= 0)
            setCurrent(at);
    }
    model_->setTitle(1, QStringLiteral("NOME"), Qt::red);
    DBGridCli->setFocus(Qt::OtherFocusReason);
}

void TRepForDet031::SearchCustomers(const QString& text)
{
    if (text.isEmpty())
        return;
    list_->setTipo(Tipo);
    // The current customer stays current while listed; otherwise the first row is.
    model_->refiltered([&] { list_->search(text); });
    const QModelIndex current = DBGridCli->currentIndex();
    setCurrent(current.isValid() ? current.row() : 0);
}

void TRepForDet031::ApplySearchKey(int key, const QString& text)
{
    Key2 = key;
    switch (search_.keyInFields(key, text, PorDBG == 1, Edit1, CamPes)) {
    case LookupSearchText::Outcome::Changed:
        SearchCustomers(search_.text());
        break;
    case LookupSearchText::Outcome::ToSearchField:
        break;
    case LookupSearchText::Outcome::Choose:
        close();
        break;
    case LookupSearchText::Outcome::Ignored:
        break;
    }
}

void TRepForDet031::Edit1Change()
{
    if (LookupSearchText::followTyped(Edit1, CamPes, PorDBG == 1))
        ResetSearchTitles();
}

void TRepForDet031::restoreTitles()
{
    for (int i = 0; i < int(std::size(kCustomerLookupColumns)); ++i)
        model_->setTitle(i, QString::fromUtf8(kCustomerLookupColumns[i].rest), QColor(0, 0, 128));
}

void TRepForDet031::ResetSearchTitles()
{
    restoreTitles();
    for (int i = 0; i < int(std::size(kCustomerLookupColumns)); ++i) {
        if (CampoT.compare(CustomerLookupList::searchColumns().at(size_t(i)), Qt::CaseInsensitive) == 0) {
            model_->setTitle(i, QString::fromUtf8(kCustomerLookupColumns[i].chosen), QColor(0, 0, 128),
                             QColor(0xC0, 0xC0, 0xC0));
            Tipo = i;
        }
    }
}

void TRepForDet031::TitleClick(int column)
{
    if (column < 0 || column >= int(std::size(kCustomerLookupColumns)))
        return;
    search_.clear();
    Edit1->clear();
    CampoT = CustomerLookupList::searchColumns().at(size_t(column));
    restoreTitles();
    model_->setTitle(column, QString::fromUtf8(kCustomerLookupColumns[column].chosen), Qt::red);
    Tipo = column;
    const int code = currentCode();
    try {
        list_->sortBy(Tipo);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    model_->reset();
    const int at = code != 0 ? list_->indexOfCode(code) : -1;
    setCurrent(at >= 0 ? at : 0);
}

void TRepForDet031::ShowSituationLabel()
{
    const QModelIndex i = DBGridCli->currentIndex();
    if (!i.isValid() || i.row() >= list_->count())
        return;
    Sit->setText(CustomerLookupList::situationText(list_->at(i.row()).situacao));
}

void TRepForDet031::leaveChoiceInQCli()
{
    // Callers read the choice from QCli; with no row current it holds none.
    const int code = currentCode();
    try {
        CustomerLists::OpenChosenCustomer(*DMTab, code);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

void TRepForDet031::closeEvent(QCloseEvent* event)
{
    leaveChoiceInQCli();
    StyledWindow::closeEvent(event);
}

bool TRepForDet031::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && watched == DBGridCli)
        ShowSituationLabel();
    if (event->type() == QEvent::KeyRelease && watched == DBGridCli)
        ShowSituationLabel();
    if (event->type() == QEvent::KeyPress && (watched == CamPes || watched == DBGridCli)) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (!(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            const int key = k->key();
            if (watched == CamPes) {
                if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
                    close();
                    return true;
                }
                if (key == Qt::Key_Down) {
                    DBGridCli->setFocus(Qt::OtherFocusReason);
                    return true;
                }
                PorDBG = 0;
                ApplySearchKey(key, k->text());
                return false; // the field shows the key too
            }
            if (LookupSearchText::isListSearchKey(*k)) {
                PorDBG = 1;
                ApplySearchKey(key, k->text());
                return true;
            }
        }
    }
    return StyledWindow::eventFilter(watched, event);
}

/*
 * Looks up postal codes by state and digits and hands the chosen address to the host window
 * through a signal. F10 in the watched street field opens the panel, filter() fills codes_, and
 * take() passes the current row on. The grid's model reads codes_ by reference and keeps no rows
 * of its own, so a change to codes_ has to be followed by a refresh of the model.
 */
#include "registries/postal_code_panel.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "registries/cities_store.h"
#include "registries/registry_lists_store.h"
#include "ui/floating_panel.h"
#include "ui/messages.h"
#include "ui/registry_fields.h"
#include "ui/styled_window.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// The postal codes listed in the panel's grid.
class PostalCodesModel : public QAbstractTableModel {
public:
    PostalCodesModel(PostalCodes& codes, QObject* parent) : QAbstractTableModel(parent), codes_(codes) {}
    // Called once the rows have already changed. The reset makes the view read everything again
    // and also drops its current index, which is why filter() selects a row afterwards.
    void refresh()
    {
        beginResetModel();
        endResetModel();
    }
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : codes_.count(); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 5; }
    QVariant data(const QModelIndex& i, int role) const override
    {
        // The row check covers the time between a change of codes_ and the refresh, when the view
        // may still ask for a row that is gone.
        if (!i.isValid() || role != Qt::DisplayRole || i.row() >= codes_.count())
            return {};
        const PostalCodes::Row& r = codes_.row(i.row());
        switch (i.column()) {
        case 0: return r.cep;
        case 1: return r.logradouro;
        case 2: return r.bairro;
        case 3: return r.cidade;
        default: return r.uf;
        }
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        static const char* titles[] = {"CEP", "LOGRADOURO", "BAIRRO", "CIDADE", "UF"};
        if (o == Qt::Horizontal && role == Qt::DisplayRole && s >= 0 && s < 5)
            return QString::fromLatin1(titles[s]);
        return QAbstractTableModel::headerData(s, o, role);
    }

private:
    PostalCodes& codes_;
};

PostalCodePanel::PostalCodePanel(TDMTab& dm, QWidget* parent) : PostalCodePanel(dm, Options{}, parent) {}

PostalCodePanel::PostalCodePanel(TDMTab& dm, const Options& options, QWidget* parent)
    : QWidget(parent), dm_(dm), options_(options), codes_(dm)
{
    setObjectName(QStringLiteral("TelaCep"));
    setAutoFillBackground(true);
    auto* lay = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    UFQuib = new QComboBox(this);
    UFQuib->setObjectName(QStringLiteral("UFQuib"));
    UFQuib->setEditable(options.editableState);
    UFQuib->addItems(Cities::StateCodes());
    EditCep = new QLineEdit(this);
    EditCep->setObjectName(QStringLiteral("EditCep"));
    // The displayed text keeps the hyphen and a space for each digit not typed yet, so filter()
    // sends it through digitsOf before searching.
    EditCep->setInputMask(QStringLiteral("99999-999; "));
    form->addRow(QStringLiteral("Escolha a U.F."), UFQuib);
    form->addRow(QStringLiteral("C.e.p."), EditCep);
    if (options.streetField) {
        EditLogradouro = RegistryFields::caseEdit(this, QStringLiteral("EditLogradouro"), 80);
        form->addRow(QStringLiteral("Endereço"), EditLogradouro);
    }
    lay->addLayout(form);
    DBGridCep = new QTableView(this);
    DBGridCep->setObjectName(QStringLiteral("DBGridCep"));
    DBGridCep->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridCep->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridCep->verticalHeader()->hide();
    model_ = new PostalCodesModel(codes_, this);
    DBGridCep->setModel(model_);
    lay->addWidget(DBGridCep, 1);
    auto* buttons = new QHBoxLayout;
    Transfere = new QPushButton(QStringLiteral("TRANSFERE"), this);
    FechaCep = new QPushButton(QStringLiteral("FECHA"), this);
    buttons->addWidget(Transfere);
    buttons->addWidget(FechaCep);
    lay->addLayout(buttons);
    resize(640, 420);
    hide();
    // Connected after the states were added, so filling the box starts no query. Without this
    // option a change of state alone does not filter; that waits until the CEP field loses the
    // focus.
    if (options.filterAsTyped) {
        connect(EditCep, &QLineEdit::textChanged, this, &PostalCodePanel::filter);
        connect(UFQuib, &QComboBox::currentIndexChanged, this, &PostalCodePanel::filter);
    }
    connect(Transfere, &QPushButton::clicked, this, [this] { take(false); });
    connect(FechaCep, &QPushButton::clicked, this, &PostalCodePanel::close);
    connect(DBGridCep, &QTableView::doubleClicked, this, [this] { take(false); });
    for (QWidget* w : {static_cast<QWidget*>(UFQuib), static_cast<QWidget*>(EditCep), static_cast<QWidget*>(DBGridCep)})
        w->installEventFilter(this);
}

PostalCodePanel::~PostalCodePanel() = default;

// Needed before F10 can work. Both pointers are only stored, and a second call replaces them, so a
// single street field is served at a time.
void PostalCodePanel::watchStreet(QLineEdit* street, QWidget* host)
{
    street_ = street;
    host_ = host;
    street->installEventFilter(this);
}

void PostalCodePanel::open(const QPoint& at)
{
    try {
        SharedQuery& q = RegistryLists::OpenAgency(dm_, session().CodUS);
        const QString uf = q.text(QStringLiteral("UF")).trimmed().toUpper();
        const int i = Cities::StateCodes().indexOf(uf);
        // Preselecting the state must not start a query through currentIndexChanged; the list
        // keeps its rows until the user types or changes something.
        const QSignalBlocker block(UFQuib);
        // The agency's state is matched trimmed and in capitals, so " sp" is looked up as "SP". A
        // state not in the list is shown only if the box is editable; a fixed box keeps its
        // selection.
        if (i >= 0)
            UFQuib->setCurrentIndex(i);
        else if (UFQuib->isEditable() && !uf.isEmpty())
            UFQuib->setCurrentText(uf);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    // Also reached after a database error: the panel then opens with the state it had.
    FloatingPanel::open(this, at, EditCep);
}

void PostalCodePanel::filter()
{
    // Both conditions are needed to skip: a hidden panel with a state selected still filters, and
    // so does a visible one whose state was typed freely.
    if (!isVisible() && UFQuib->currentIndex() < 0)
        return;
    try {
        codes_.FilterPostalCodes(QStringLiteral("CEP"), PostalCodes::digitsOf(EditCep->displayText()), UFQuib->currentText());
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    model_->refresh();
    // The first row becomes current, so TRANSFERE or Enter works without picking a row first.
    if (codes_.count() > 0)
        DBGridCep->setCurrentIndex(model_->index(0, 0));
}

std::optional<PostalCodes::Address> PostalCodePanel::transfer()
{
    // The row has to be read before the refresh, which resets the current index; -1 stands for no
    // row.
    const QModelIndex current = DBGridCep->currentIndex();
    const auto a = codes_.Transfer(current.isValid() ? current.row() : -1);
    model_->refresh();
    if (a)
        hide();
    return a;
}

// The signal goes out after the panel is hidden, so the receiver can place the focus without the
// panel in the way.
void PostalCodePanel::take(bool byEnter)
{
    if (const auto a = transfer())
        emit transferred(*a, byEnter);
}

// Hides QWidget's function of the same name. A successful transfer does not come through here, so
// the host gets either transferred or closed for one use, not both.
void PostalCodePanel::close()
{
    hide();
    emit closed();
}

bool PostalCodePanel::eventFilter(QObject* watched, QEvent* event)
{
    // The event is not consumed, so the field still handles its own loss of focus.
    if (watched == EditCep && event->type() == QEvent::FocusOut && !options_.filterAsTyped && isVisible())
        filter();
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == street_ && key == Qt::Key_F10) {
            // mapTo requires the panel's parent to be an ancestor of the host; the result is the
            // host's corner in the coordinates the panel is placed in.
            open(host_->mapTo(parentWidget(), QPoint(0, 0)));
            return true;
        }
        if (watched == UFQuib && key == Qt::Key_Escape) {
            close();
            return true;
        }
        if (watched == DBGridCep) {
            // Escape goes back one step here, from the list to the CEP field; in the state box it
            // closes the panel.
            if (key == Qt::Key_Escape) {
                EditCep->setFocus(Qt::OtherFocusReason);
                return true;
            }
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                take(true);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

/*
 * Reads a workbook into a grid shown beside an editable table that ties each import field to a
 * column number. The file is read on a worker thread while a local event loop keeps the windows
 * painting, and the caller gets the grid back only when the thread has ended. The sheet panel owns
 * that grid and its model merely points to it; the column map likewise lives outside its model,
 * which writes each edit straight through to it. The remaining functions build the map's widgets,
 * their keys and the file choosers.
 */
#include "registries/excel_import.h"

#include "data/db_error.h"
#include "data/schema_catalogue.h"
#include "platform/sheet/sheet_error.h"
#include "platform/sheet/workbook_reader.h"
#include "platform/core/app_paths.h"
#include "ui/grid_columns.h"
#include "ui/messages.h"
#include "ui/styled_window.h"

#include <QEventLoop>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QThread>
#include <QVBoxLayout>
#include <QWidget>

// --- workbook on a worker ------------------------------------------------------------------

sheet::SheetGrid readWorkbookAside(const QString& path, QWidget* busy, QString* error)
{
    // Both locals are written by the worker alone and read here only after wait(), so they need no
    // lock.
    sheet::SheetGrid grid;
    QString failure;
    QThread* worker = QThread::create([&] {
        // An exception that left the thread's function would end the program, so these failures
        // are carried across as text.
        try {
            grid = sheet::readWorkbook(path);
        } catch (const sheet::SheetError& e) {
            failure = e.message();
        } catch (const std::exception& e) {
            failure = QString::fromLocal8Bit(e.what());
        }
    });
    // Remembers the state found, so a widget that was already disabled is not enabled at the end.
    const bool wasEnabled = busy && busy->isEnabled();
    if (busy)
        busy->setEnabled(false);
    QEventLoop loop;
    // Connected before the start, so the signal cannot be missed. It is queued to this thread: if
    // the worker ends between the isFinished test and exec, the loop still receives the quit.
    QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    if (!worker->isFinished())
        loop.exec();
    // finished is emitted shortly before the thread has really ended, and destroying a QThread
    // that still runs is fatal.
    worker->wait();
    delete worker;
    if (busy && wasEnabled)
        busy->setEnabled(true);
    if (error)
        *error = failure;
    return failure.isEmpty() ? grid : sheet::SheetGrid();
}

// --- models --------------------------------------------------------------------------------

ColumnMapModel::ColumnMapModel(ExcelColumnMap& map, QString labelTitle, QString columnTitle, QObject* parent)
    : QAbstractTableModel(parent), map_(map)
{
    titles_[0] = std::move(labelTitle);
    titles_[1] = std::move(columnTitle);
}

// The model keeps no copy of the rows, so a reset is enough to make the views read the map again
// after it was changed elsewhere.
void ColumnMapModel::refresh()
{
    beginResetModel();
    endResetModel();
}

int ColumnMapModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(map_.rows().size());
}

int ColumnMapModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant ColumnMapModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= map_.rows().size())
        return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const ExcelColumnMap::Row& r = map_.rows().at(index.row());
    if (index.column() == 0)
        return r.label;
    // An unset column shows as empty text, the same text that setData takes to clear it.
    return r.column ? QVariant(*r.column) : QVariant(QString());
}

QVariant ColumnMapModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 2)
        return titles_[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags ColumnMapModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.column() == 1)
        f |= Qt::ItemIsEditable;
    return f;
}

bool ColumnMapModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || index.column() != 1 || index.row() >= map_.rows().size())
        return false;
    const QString t = value.toString().trimmed();
    std::optional<int> column;
    if (!t.isEmpty()) {
        bool ok = false;
        const int c = t.toInt(&ok);
        // Columns count from 1: "3" is taken, while "0", "B" and "16385" are refused and the old
        // value stays. Blank text skips this test and clears the column.
        if (!ok || c < 1 || c > 16384)
            return false;
        column = c;
    }
    try {
        // Stored under the row's own number, not its position in the view. The views are told of
        // the change only once the store has succeeded; a database error goes out through the
        // failed signal.
        map_.setColumn(map_.rows().at(index.row()).number, column);
    } catch (const DbError& e) {
        emit failed(e.logged());
        return false;
    }
    emit dataChanged(index, index);
    return true;
}

// Keeps just the pointer. The owner has to keep the grid alive, and must pass nullptr before
// replacing its contents.
void SheetGridModel::setGrid(const sheet::SheetGrid* grid)
{
    beginResetModel();
    grid_ = grid;
    endResetModel();
}

int SheetGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !grid_ ? 0 : grid_->rowCount();
}

int SheetGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !grid_ ? 0 : grid_->columnCount();
}

QVariant SheetGridModel::data(const QModelIndex& index, int role) const
{
    if (!grid_ || !index.isValid() || role != Qt::DisplayRole)
        return {};
    return grid_->cell(index.row(), index.column());
}

QVariant SheetGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Sections count from 0 but are shown from 1, so column 0 reads "A" and row 0 reads 1.
    return orientation == Qt::Horizontal ? QVariant(sheetColumnName(section + 1)) : QVariant(section + 1);
}

QString sheetColumnName(int column)
{
    QString name;
    while (column > 0) {
        // Letters have no zero digit, hence the - 1 in both steps. For 28, rem 1 gives "B" and
        // leaves 1, then rem 0 gives "A": "AB". For 26, rem 25 gives "Z" and leaves 0. Zero or
        // less gives an empty name.
        const int rem = (column - 1) % 26;
        name.prepend(QChar(u'A' + rem));
        column = (column - 1) / 26;
    }
    return name;
}

// --- sheet panel ---------------------------------------------------------------------------

SheetPanel::SheetPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MostraPlanilha"));
    auto* panel = new QVBoxLayout(this);
    StringGrid1 = new QTableView(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    model_ = new SheetGridModel(this);
    StringGrid1->setModel(model_);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    panel->addWidget(StringGrid1, 1);
    panel->addWidget(new QLabel(QStringLiteral("USE O <TAB> PARA TROCAR DE PARAMETRO"), this));
    Fecha = new QPushButton(QStringLiteral("FECHA"), this);
    panel->addWidget(Fecha);
    // Starts hidden, and open() only fills the panel; showing it is left to the caller.
    hide();
}

void SheetPanel::openChosen(const std::function<QString()>& choose, QWidget* busy)
{
    // A missing chooser and a cancelled dialog both give an empty name, which leaves the sheet
    // already loaded in place.
    const QString file = choose ? choose() : QString();
    if (!file.isEmpty())
        open(file, busy);
}

bool SheetPanel::open(const QString& path, QWidget* busy)
{
    QString error;
    // Detached first, because the event loop inside the read lets the table repaint while the grid
    // is being replaced.
    model_->setGrid(nullptr);
    grid_ = readWorkbookAside(path, busy, &error);
    have_ = error.isEmpty();
    // Set on failure too: the grid is then empty, so the table shows nothing rather than the
    // previous sheet.
    model_->setGrid(&grid_);
    if (!have_) {
        ShowMessageForm(error);
        return false;
    }
    return true;
}

ImportMapSide ImportMapSide::add(QWidget* window, QVBoxLayout* into, ColumnMapModel* model, int labelWidth, const ImportMapGrid& grid)
{
    ImportMapSide side;
    side.title = new QLabel(QStringLiteral("Parâmetro do excel"), window);
    into->addWidget(side.title);
    side.map = new QTableView(window);
    side.map->setObjectName(QString::fromLatin1(grid.name));
    if (!grid.rowNumbers)
        side.map->verticalHeader()->hide();
    // The model may be null when the window supplies it later; the width of the label column is
    // then not set here.
    if (model) {
        side.map->setModel(model);
        side.map->setColumnWidth(0, labelWidth);
    }
    // the fields' names and the titles whole, whatever model the window gives it later
    GridColumns::fitToContents(side.map);
    // With cell-to-cell Tab off, the key leaves the table for the next widget.
    if (grid.tabLeaves)
        side.map->setTabKeyNavigation(false);
    into->addWidget(side.map, 1);
    side.firstRow = new QHBoxLayout;
    side.firstRow->addWidget(new QLabel(QStringLiteral("Digite a partir de qual linha"), window));
    side.first = new QLineEdit(window);
    side.first->setObjectName(QStringLiteral("Inicio"));
    side.first->setMaxLength(6);
    side.firstRow->addWidget(side.first);
    into->addLayout(side.firstRow);
    // Returned by value as a set of plain pointers: the widgets belong to `window` and the row
    // layout to `into`.
    return side;
}

// Esc steps back from the table to the first-row field and closes the window from there; Enter
// goes from that field into the table, and Tab runs on from the table to the sheet.
void ImportMapSide::wireKeys(WindowConventions& c, QWidget* sheet) const
{
    c.setEscCloses(first);
    c.setEscTarget(map, first);
    c.setEnterTarget(first, map);
    QWidget::setTabOrder(first, map);
    QWidget::setTabOrder(map, sheet);
}

std::function<QString()> workbookChooser(QWidget* parent, const QString& filter)
{
    // the root folder as it is when the dialog opens
    return [parent, filter] { return workbookChooser(parent, filter, AppPaths::root())(); };
}

// The dialog opens only when the returned function is called, so `parent` must still exist then.
// Cancelling gives an empty string.
std::function<QString()> workbookChooser(QWidget* parent, const QString& filter, const QString& folder)
{
    return [parent, filter, folder] { return QFileDialog::getOpenFileName(parent, QString(), folder, filter); };
}

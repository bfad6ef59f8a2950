#include "registries/excel_import.h"

#include "data/db_error.h"
#include "data/schema_catalogue.h"
#include "platform/sheet/sheet_error.h"
#include "platform/sheet/workbook_reader.h"
#include "platform/core/app_paths.h"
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

ExcelColumnMap::ExcelColumnMap(TDMTab& dm, Definition definition) : dm_(dm), d_(std::move(definition)) {}

QSqlDatabase ExcelColumnMap::database() const { return dm_.db(d_.db); }

QString ExcelColumnMap::scopeWhere(const QString& prefix) const
{
    return d_.scopeColumn.isEmpty() ? QString() : prefix + d_.scopeColumn + QStringLiteral(" = :Escopo");
}

void ExcelColumnMap::EnsureImportMap(Table table)
{
    QSqlDatabase db = database();
    if (table == Table::MadeWhenMissing) {
        try {
            Sql::exec(db, QStringLiteral("select first 1 %1 from %2").arg(d_.keyColumn, d_.table));
        } catch (const DbError&) {
            const TableDef* t = SchemaCatalogue::builtIn().table(d_.table, d_.db);
            if (!t)
                throw DbError(QStringLiteral("TABELA %1 FORA DO CATÁLOGO").arg(d_.table));
            Sql::exec(db, createTableSql(*t));
        }
    }
    for (const Field& f : d_.fields) {
        QVariantMap p{{QStringLiteral("Campo"), f.number}};
        if (!d_.scopeColumn.isEmpty())
            p.insert(QStringLiteral("Escopo"), d_.scopeValue);
        const int n = Sql::scalar(db,
                                  QStringLiteral("select count(*) from %1 where %2 = :Campo%3")
                                      .arg(d_.table, d_.keyColumn, scopeWhere(QStringLiteral(" and "))),
                                  p)
                          .toInt();
        if (n > 0)
            continue;
        QStringList cols{d_.keyColumn, QStringLiteral("DESCRICAO"), QStringLiteral("COLUNANOEXCEL")};
        QVariantMap v{{d_.keyColumn, f.number},
                      {QStringLiteral("DESCRICAO"), f.label},
                      {QStringLiteral("COLUNANOEXCEL"), QVariant(QMetaType(QMetaType::Int))}};
        if (!d_.scopeColumn.isEmpty()) {
            cols << d_.scopeColumn;
            v.insert(d_.scopeColumn, d_.scopeValue);
        }
        Sql::exec(db, Sql::insertSql(d_.table, cols), v);
    }
    load();
}

void ExcelColumnMap::load()
{
    QVariantMap p;
    if (!d_.scopeColumn.isEmpty())
        p.insert(QStringLiteral("Escopo"), d_.scopeValue);
    QSqlQuery q = Sql::exec(database(),
                            QStringLiteral("select %1, DESCRICAO, COLUNANOEXCEL from %2%3 order by %1")
                                .arg(d_.keyColumn, d_.table, scopeWhere(QStringLiteral(" where "))),
                            p);
    rows_.clear();
    while (q.next()) {
        Row r;
        r.number = q.value(0).toInt();
        r.label = q.value(1).toString();
        bool ok = false;
        const int c = q.value(2).toInt(&ok);
        if (!q.value(2).isNull() && ok)
            r.column = c;
        rows_.append(r);
    }
}

const ExcelColumnMap::Row* ExcelColumnMap::rowOf(int number) const
{
    // The map is read in field order, so a field's row is usually at its number; every row of
    // an import reads every field.
    if (number >= 1 && number <= rows_.size() && rows_.at(number - 1).number == number)
        return &rows_.at(number - 1);
    for (const Row& r : rows_)
        if (r.number == number)
            return &r;
    return nullptr;
}

bool ExcelColumnMap::hasField(int number) const { return rowOf(number) != nullptr; }

std::optional<int> ExcelColumnMap::columnOf(int number) const
{
    const Row* r = rowOf(number);
    return r ? r->column : std::nullopt;
}

void ExcelColumnMap::setColumn(int number, std::optional<int> column)
{
    QVariantMap p{{QStringLiteral("Campo"), number},
                  {QStringLiteral("Coluna"), column ? QVariant(*column) : QVariant(QMetaType(QMetaType::Int))}};
    if (!d_.scopeColumn.isEmpty())
        p.insert(QStringLiteral("Escopo"), d_.scopeValue);
    Sql::exec(database(),
              QStringLiteral("update %1 set COLUNANOEXCEL = :Coluna where %2 = :Campo%3")
                  .arg(d_.table, d_.keyColumn, scopeWhere(QStringLiteral(" and "))),
              p);
    for (Row& r : rows_)
        if (r.number == number)
            r.column = column;
}

QString ExcelColumnMap::ReadMappedCell(const sheet::SheetGrid& grid, int number, int gridRow,
                                       const QString& unmapped) const
{
    const Row* row = rowOf(number);
    if (!row || !row->column)
        return unmapped;
    const std::optional<int> column = row->column;
    // A column outside the sheet (also 0 or negative) reads as an empty cell.
    return *column < 1 ? QString() : grid.cell(gridRow, *column - 1);
}

// --- run -----------------------------------------------------------------------------------

namespace {
QString rowMessage(int sheetRow, const QString& reason)
{
    return QStringLiteral("LINHA %1 DA PLANILHA: %2\nNENHUM REGISTRO FOI IMPORTADO.").arg(sheetRow).arg(reason);
}

}

ImportRowError::ImportRowError(int sheetRow, const QString& reason)
    : std::runtime_error(rowMessage(sheetRow, reason).toStdString()), sheetRow_(sheetRow), reason_(reason),
      message_(rowMessage(sheetRow, reason))
{
}

ExcelImportRun::ExcelImportRun(const ExcelColumnMap& map, const sheet::SheetGrid& grid) : map_(map), grid_(grid) {}

QStringList ExcelImportRun::rowValues(int gridRow) const
{
    QStringList out;
    for (const ExcelColumnMap::Field& f : map_.definition().fields)
        out << map_.ReadMappedCell(grid_, f.number, gridRow, unmapped);
    return out;
}

bool ExcelImportRun::rowEmpty(int gridRow) const
{
    for (const ExcelColumnMap::Row& r : map_.rows())
        if (r.column && *r.column >= 1 && !grid_.cell(gridRow, *r.column - 1).trimmed().isEmpty())
            return false;
    return true;
}

int ExcelImportRun::lastDataRow(int firstSheetRow) const
{
    int last = grid_.rowCount() - 1;
    while (last >= firstSheetRow - 1 && last >= 0 && rowEmpty(last))
        --last;
    return last;
}

int ExcelImportRun::run(QSqlDatabase db, int firstSheetRow, const StoreRow& store)
{
    const int first = std::max(firstSheetRow, 1) - 1;
    const int last = lastDataRow(firstSheetRow);
    TxGuard tx(db);
    int stored = 0;
    for (int r = first; r <= last; ++r) {
        if (!emptyRowsStored && rowEmpty(r))
            throw ImportRowError(r + 1, QStringLiteral("LINHA VAZIA ANTES DE OUTRAS LINHAS COM DADOS"));
        const QStringList values = rowValues(r);
        if (progress)
            progress(r + 1, values);
        try {
            store(tx.db(), values, r + 1);
        } catch (const DbError& e) {
            if (isKeyClash(e))
                throw; // another workstation took a code meanwhile: the caller may run again
            throw ImportRowError(r + 1, e.logged());
        }
        ++stored;
    }
    tx.commit();
    return stored;
}

ExcelImportRun::Result ExcelImportRun::runAll(QSqlDatabase db, int firstSheetRow, const std::function<void()>& restart,
                                              const StoreRow& store)
{
    Result res;
    for (int attempt = 0;; ++attempt) {
        if (restart)
            restart();
        try {
            res.stored = run(db, firstSheetRow, store);
            res.end = Result::End::Imported;
            return res;
        } catch (const ImportRowError& e) {
            res.end = Result::End::BadRow;
            res.sheetRow = e.sheetRow();
            res.message = e.message();
            return res;
        } catch (const DbError& e) {
            // Codes taken by another workstation meanwhile: start again under new codes.
            if (isKeyClash(e) && attempt < 50)
                continue;
            res.end = Result::End::Failed;
            res.message = e.logged() + QStringLiteral("\nNENHUM REGISTRO FOI IMPORTADO.");
            return res;
        }
    }
}

// --- workbook on a worker ------------------------------------------------------------------

sheet::SheetGrid readWorkbookAside(const QString& path, QWidget* busy, QString* error)
{
    sheet::SheetGrid grid;
    QString failure;
    QThread* worker = QThread::create([&] {
        try {
            grid = sheet::readWorkbook(path);
        } catch (const sheet::SheetError& e) {
            failure = e.message();
        } catch (const std::exception& e) {
            failure = QString::fromLocal8Bit(e.what());
        }
    });
    const bool wasEnabled = busy && busy->isEnabled();
    if (busy)
        busy->setEnabled(false);
    QEventLoop loop;
    QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    if (!worker->isFinished())
        loop.exec();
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
        if (!ok || c < 1 || c > 16384)
            return false;
        column = c;
    }
    try {
        map_.setColumn(map_.rows().at(index.row()).number, column);
    } catch (const DbError& e) {
        emit failed(e.logged());
        return false;
    }
    emit dataChanged(index, index);
    return true;
}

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
    return orientation == Qt::Horizontal ? QVariant(sheetColumnName(section + 1)) : QVariant(section + 1);
}

QString sheetColumnName(int column)
{
    QString name;
    while (column > 0) {
        const int rem = (column - 1) % 26;
        name.prepend(QChar(u'A' + rem));
        column = (column - 1) / 26;
    }
    return name;
}

// --- sheet panel ---------------------------------------------------------------------------

QString importCompared(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == u' ')
        --n;
    return text.left(n);
}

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
    hide();
}

void SheetPanel::openChosen(const std::function<QString()>& choose, QWidget* busy)
{
    const QString file = choose ? choose() : QString();
    if (!file.isEmpty())
        open(file, busy);
}

bool SheetPanel::open(const QString& path, QWidget* busy)
{
    QString error;
    model_->setGrid(nullptr);
    grid_ = readWorkbookAside(path, busy, &error);
    have_ = error.isEmpty();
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
    if (model) {
        side.map->setModel(model);
        side.map->setColumnWidth(0, labelWidth);
    }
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
    return side;
}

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

std::function<QString()> workbookChooser(QWidget* parent, const QString& filter, const QString& folder)
{
    return [parent, filter, folder] { return QFileDialog::getOpenFileName(parent, QString(), folder, filter); };
}

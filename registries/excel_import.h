#pragma once
#include "data/dm_tab.h"
#include "registries/excel_import_store.h"
#include "platform/sheet/sheet_grid.h"

#include <QAbstractTableModel>
#include <QWidget>
#include <QList>
#include <QMap>
#include <QSqlDatabase>
#include <functional>
#include <optional>
#include <stdexcept>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QVBoxLayout;
class QWidget;
class WindowConventions;

// The map grid: the field labels and their editable sheet columns.
class ColumnMapModel : public QAbstractTableModel {
    Q_OBJECT
public:
    ColumnMapModel(ExcelColumnMap& map, QString labelTitle, QString columnTitle, QObject* parent = nullptr);
    void refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    void failed(const QString& message);

private:
    ExcelColumnMap& map_;
    QString titles_[2];
};

// The sheet as read, shown in a grid with column letters and row numbers.
class SheetGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit SheetGridModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}
    void setGrid(const sheet::SheetGrid* grid);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const sheet::SheetGrid* grid_ = nullptr;
};

// The sheet panel of the import windows (`MostraPlanilha`): the workbook as read in a grid
// (`StringGrid1`) with its "FECHA" button; hidden until the window shows it.
class SheetPanel : public QWidget {
    Q_OBJECT
public:
    explicit SheetPanel(QWidget* parent);

    QTableView* StringGrid1 = nullptr;
    QPushButton* Fecha = nullptr;

    // Reads the workbook aside, `busy` disabled meanwhile, into the grid; false (after the
    // reader's message) when it could not be read.
    bool open(const QString& path, QWidget* busy);
    // Opens the workbook `choose` names (the open dialog); nothing when it names none.
    void openChosen(const std::function<QString()>& choose, QWidget* busy);
    // The sheet read last; null when none could be read.
    const sheet::SheetGrid* grid() const { return have_ ? &grid_ : nullptr; }
    const sheet::SheetGrid& gridOrEmpty() const { return grid_; }

private:
    SheetGridModel* model_ = nullptr;
    sheet::SheetGrid grid_;
    bool have_ = false;
};

// "A", "B" ... "Z", "AA" for a column number from 1.
QString sheetColumnName(int column);

// How a window's map grid departs from the usual one (ImportMapSide).
struct ImportMapGrid {
    const char* name = "DBGrid1";
    bool rowNumbers = false;
    bool tabLeaves = true; // Tab leaves the grid instead of walking its cells
};

// The column-map side of the import windows, added to `into`: "Parâmetro do excel" (`title`)
// over the map grid (`map`, the field labels `labelWidth` wide; no `model` when the window sets
// one later) and, in `firstRow`, "Digite a partir de qual linha" beside the first data row
// (`first`, "Inicio").
struct ImportMapSide {
    QLabel* title = nullptr;
    QTableView* map = nullptr;
    QHBoxLayout* firstRow = nullptr;
    QLineEdit* first = nullptr;

    static ImportMapSide add(QWidget* window, QVBoxLayout* into, ColumnMapModel* model, int labelWidth,
                             const ImportMapGrid& grid = {});
    // Esc in the first row closes the window and in the map goes back to it; Enter in the first
    // row goes to the map; Tab goes from the first row to the map and on to `sheet`.
    void wireKeys(WindowConventions& c, QWidget* sheet) const;
};

// The open dialog of the import windows: a workbook from `folder` (the root folder when not
// given), with `filter`.
std::function<QString()> workbookChooser(QWidget* parent, const QString& filter);
std::function<QString()> workbookChooser(QWidget* parent, const QString& filter, const QString& folder);

#pragma once
#include "platform/text/pattern_filter.h"
#include <QAbstractTableModel>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QSqlQuery;
class QTimer;

class TDMTab;

// The rows of the main window's customer list (`QCliLoc`): the ten grid columns first, in grid
// order, then the other columns the list reads. The list query is read once, a screen at a
// time as the grid needs it and the rest while the program is idle; the type-ahead search then
// narrows those rows in memory (a LIKE on one column), showing the first screen of matches at
// once and finding the others as the grid scrolls. Each row is kept as one compact UTF-8 line.
class CustomerListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kGridColumns = 10;
    static constexpr int kScreen = 256; // rows read or matched per step
    explicit CustomerListModel(QObject* parent = nullptr);
    ~CustomerListModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool canFetchMore(const QModelIndex& parent = {}) const override;
    void fetchMore(const QModelIndex& parent = {}) override;

    // The row as the query gave it (codes as text, NULL as a null value).
    QSqlRecord record(int row) const;
    // The row holding customer `code`, fetching further rows as needed; -1 when none.
    int rowOf(int code);
    // Runs `sql` with its values and shows its rows, the filter lifted. Throws DbError.
    void run(const QSqlDatabase& db, const QString& sql, const QVariantMap& params);
    // Does at once what the idle time does: reads every row still unread and decodes the
    // ordering column for the search.
    void readAll();
    bool allRead() const { return !query_; }
    int rowsRead() const { return int(rows_.size()); }

    // Shows only the rows whose `column` matches the LIKE `pattern`; a pattern that only
    // extends a contains-match already shown narrows the rows matched so far.
    void setFilter(int column, const QString& pattern);
    void clearFilter();
    bool isFiltered() const { return filtered_; }

    QString titles[kGridColumns];
    int redColumn = 0;     // the ordering column: red title and cells
    int silverColumn = -1; // the column marked by the last title click
    void refreshHeaders();

private:
    bool readRows(int n, bool signal);        // false once the query has no more rows
    void readWhileIdle();
    int scanForMatches(int wanted, bool signal); // adds up to `wanted` matches; returns how many
    bool matchesAt(int source);
    void cacheUpTo(int column, int source);
    int sourceRow(int row) const { return filtered_ ? matches_[size_t(row)] : row; }
    QString field(int source, int column) const;

    std::unique_ptr<QSqlQuery> query_;
    QSqlRecord fields_;
    std::vector<QByteArray> rows_;
    QTimer* idle_ = nullptr;

    bool filtered_ = false;
    int filterColumn_ = -1;
    QString pattern_;
    PatternFilter filter_;
    bool plainContains_ = false;
    // The rows the filter still has to look at: every row read from `next_` on, or, after a
    // narrowing, the matches of the wider pattern (`candidates_`) and then the rows beyond.
    std::vector<int> candidates_;
    size_t nextCandidate_ = 0;
    int next_ = 0;
    std::vector<int> matches_;
    int shownMatches_ = 0;
    // The search column's values, decoded once per column.
    int cacheColumn_ = -1;
    std::vector<QString> cache_;
    std::vector<bool> cacheNull_;
};

// The customer list of the main window without its widgets: type-ahead search, ordering by
// a column title, relocation on a customer, the footer, the current customer. The window
// forwards keys and clicks and mirrors `searchField()` into its search field.
class CustomerList {
public:
    // What a key asks of the window.
    enum class KeyResult { Ignored, Searched, FocusSearchField, FocusGrid, OpenOrder, NoCustomer };

    struct Row {
        bool ok = false;
        int code = 0;
        QString nome, cidade, uf, cgc, email;
        int situacao = 0, codGru = 0, codVen = 0;
    };
    struct Footer {
        int SitCli = 0;
        QString situation; // "ATIVADO", "DESATIVADO", "BLOQUEADO", "EM POTENCIAL"
        QString group;     // "SEM GRUPO" or "Grupo: " + name
        bool alert = false; // red text on a pale footer
    };

    explicit CustomerList(TDMTab& dm);
    CustomerListModel* model() { return &model_; }

    // The list's state (the main window's fields of the same names).
    int Tipo = 0;          // ordering column, also the column searched
    QString CampoT;        // field of the column whose title was clicked last
    int JaFezSql = 0;
    int PorDBG = 0;        // 1: the key came from the grid
    QChar Key2;

    static const char* fieldOf(int tipo); // "CODIGO", "NOME", ... "EMAIL"
    static QString plainTitle(int column);
    static QString orderingTitle(int column);
    static bool isSearchChar(QChar c);

    void LoadCustomerList();
    void ResetCustomerGrid();
    void OrderCustomerList();
    void SearchCustomerList(const QString& text);
    // A key typed on the grid (fromGrid) or in the search field, before the field inserts it.
    KeyResult HandleCustomerListKey(int qtKey, QChar ch, bool fromGrid);
    void DBGridCliTitleClick(int column);
    void RelocateCustomer(int code);
    int TakeCurrentCustomerCode() const; // 0 when the list is empty
    Footer ShowCustomerSituation();

    // The search field as the user left it (CamPesChange).
    void searchFieldChanged(const QString& text);
    // Another window may have changed customers: the next search reads the list again.
    void markStale();
    const QString& searchField() const { return camPes_; }
    const QString& searchText() const { return edit1_; } // the hidden Edit1
    std::function<void(const QString&)> onSearchFieldSet; // the list changed the field

    int currentRow() const { return row_; }
    void setCurrentRow(int row) { row_ = row; }
    Row current() const;
    Row rowAt(int row) const;
    bool filtered() const { return filtered_; }

    // The last statement the list ran (tests and the benchmark read it).
    const QString& lastSql() const { return lastSql_; }
    const QVariantMap& lastParams() const { return lastParams_; }
    static QString columnList();
    // The narrowing statement and its value for a search text on column `tipo`.
    static QString searchSql(int tipo, const QString& orderField);
    static QString searchValue(int tipo, const QString& text);

private:
    void runList(const QString& sql, const QVariantMap& params = {});
    void restoreList(); // Edit1Change with an empty text
    void setEdit1(const QString& t);
    void setCamPes(const QString& t, bool notify);
    void plainTitles();

    TDMTab& dm_;
    CustomerListModel model_;
    QString edit1_, camPes_;
    QString orderField_ = QStringLiteral("CODIGO");
    int row_ = -1;
    bool filtered_ = false;
    bool restoring_ = false;
    bool stale_ = true; // the rows in memory may not be the table's
    QString lastSql_;
    QVariantMap lastParams_;
};

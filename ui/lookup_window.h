#pragma once
#include "ui/lookup_search.h"
#include "ui/styled_window.h"

#include <QSqlRecord>
#include <QVariant>

#include <memory>

class SharedQuery;
class SharedQueryModel;

// What a look-up window searches and lists, and the steering its callers may use.
struct LookupDescriptor {
    struct Column {
        QString field;
        QString title;          // searchable columns end in " *" where the title chooses the column
        int width = 0;
        bool searchable = false; // a title click makes it the search column
        bool exact = false;      // searched for equality (the code column), else "contains"
        bool numeric = false;    // an integer column (a non-number text finds nothing)
        QString chosenTitle;     // caption once chosen by its title; empty: the title in capitals
    };

    QString windowName;        // "TRepForDet011"
    QString listName = QStringLiteral("DBGrid"); // the list's object name
    QString title;             // "Consulta região por descrição - 011"
    QString queryName;         // "QReg"
    QString table;             // "REGIAO"
    // The text column the opening list and an empty search text are ordered by, as the lists
    // order texts ("ÁGUAS" among the A's)
    QString displayOrder;
    QList<Column> columns;     // empty: every column of the table
    QStringList hiddenColumns; // left out when every column is listed (passwords)
    QString searchColumn;      // the column searched at first
    bool searchExact = false;
    bool searchNumeric = false;
    bool titleChoosesColumn = false;
    bool typedInList = false;  // the text is typed in the list and only shown above it
    bool escapeInListCloses = false; // Esc in the list closes (no search field to go back to)
    bool listTakesSwipe = false;     // a swipe on the list is accepted and does nothing

    // Inactive rows: the opening list keeps the rows where activeColumn = activeValue unless
    // the caller lists inactive rows too (IncludeInactive, or the member's own field).
    QString activeColumn;
    QVariant activeValue;
    bool activeFilterInSearch = false; // the searches keep the filter too
    // Rows of one represented company (the caller sets the company).
    QString companyColumn;

    bool firstRowCurrent = true;
    bool refuseMinimise = true;
    QString accepted = LookupSearchText::defaultAccepted();
    bool cedillaAsTyped = false; // ç and ô enter the search as typed
};

// The look-up window of the system: the list narrows at each accepted key with one
// parameterised query; Backspace widens it; Enter, a double click or "SELECIONA" return the
// current row; Esc in the search field closes (the row current then is the choice), Esc in
// the list goes to the search field. The choice is left as the current row of the shared query
// for the caller and is also returned by choice().
class LookupWindow : public StyledWindow {
    Q_OBJECT
public:
    explicit LookupWindow(LookupDescriptor descriptor, QWidget* parent = nullptr);
    ~LookupWindow() override;

    const LookupDescriptor& descriptor() const { return d_; }
    SharedQuery& query() const;

    // Steering, set by the caller before showing.
    bool IncludeInactive = false; // inactive rows listed too
    QVariant Company;             // only this company's rows (null: all)
    QVariant PositionOn;          // the row to stand on at opening (a value of the first column)
    bool CloseOnChoice = true;    // false: a choice emits chosen() and the window stays

    // The pattern's state.
    int Key2 = 0;
    int PorDBG = 0;   // 1 when the key was typed in the list
    int Tipo = 1;     // 0 = the search column is the code (equality)
    QString CampoT;   // field of the column chosen by its title
    int JaFez = 0;
    QString Par;

    // The current row when the window closed (or now); empty when there is none.
    QSqlRecord choice() const;
    bool hasChoice() const;

    const QString& searchText() const { return search_.text(); }
    QString searchColumn() const { return column_; }
    SharedQueryModel* listModel() const { return model_; }

    void RunLookupSearch(const QString& text);
    void HandleSearchKey(int key, const QString& text);
    // A click on a column title: that column becomes the search column (when searchable).
    void ChooseSearchColumn(int column);
    // Enter, double click, "SELECIONA".
    void Choose();

signals:
    void chosen(const QSqlRecord& record);

protected:
    virtual bool includeInactive() const { return IncludeInactive; }
    // Further conditions of the opening list only (the searches cover the whole table).
    virtual QList<LookupCondition> openingConditions() const { return {}; }
    // The search text became empty (or a single blank).
    virtual void SearchCleared() {}
    virtual void FirstActivation() {}

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    void refreshList();

private:
    struct Controls;
    std::unique_ptr<Controls> ui_;

    QList<LookupCondition> conditions(bool search) const;
    void Edit1Change();
    void keepChoice();

    LookupDescriptor d_;
    LookupSearchText search_;
    SharedQueryModel* model_ = nullptr;
    QString column_;
    bool exact_ = false;
    bool numeric_ = false;
    QSqlRecord choice_;
    bool loading_ = false;
    bool closing_ = false;
};

#pragma once
#include "data/dm_tab.h"
#include "ui/row_merge.h"

#include <QList>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariantMap>
#include <functional>

// What a registry window keeps: its table, key and list, the texts it shows, and how it
// differs from the plain pattern. Every registry of the system is one of these plus its own
// fields.
struct RegistryDescriptor {
    struct Column {
        QString field;
        QString title;
        int width = 0;
    };
    enum class DeleteTarget {
        ListRow,       // the row current in the list beside the fields
        LoadedRecord,  // the record loaded into the fields (windows without a list)
    };

    QString windowName;     // "TRepForDet014"
    QString title;          // title band text, "Cadastro de região - 014"
    QString queryName;      // shared query of the table, "QReg"
    QString table;          // "REGIAO"
    QString codeColumn = QStringLiteral("CODIGO");
    // Key columns before the code in a composite key (the code is numbered within them, as
    // the size grids are per represented company). The window sets their values (scope).
    QStringList scopeColumns;
    QString codeLabel = QStringLiteral("Codigo");
    int codeMaxLength = 6;

    QList<Column> listColumns;         // empty: no list beside the fields
    bool loadBySelect = false;         // the typed code is selected from the table, not located in the list
    bool openListOnActivation = true;  // false: the shared query is left as the window found it
    bool keepCodeOnEnter = false;      // entering the code field keeps its code ("INC" is emptied)
    bool clearCodeAfterInclude = false;// after an include the code field is emptied (include mode next)
    // Entering the code field reads the list again ordered by this column, on its last row
    // with enterListOnLastRow, else on its first; empty: the list stays as it is.
    QString enterListOrder;
    bool enterListOnLastRow = false;
    QString unknownCodeMessage = QStringLiteral("Código Inexiste");
    // Codes the registry never hands out (they have another meaning elsewhere).
    QList<int> reservedCodes;

    QString deleteCaption = QStringLiteral("ELIMINA REGISTRO");
    DeleteTarget deleteTarget = DeleteTarget::ListRow;
    QString deleteQuestion;   // asked first (Yes / No / Cancel) when not empty
    QString deletedMessage = QStringLiteral("Registro Excluído");
    // After a deletion the list, on its last row, takes the focus (the code field and the
    // fields are emptied without entering the code field); false: the code field is entered.
    bool focusListAfterDelete = false;

    QString lookupWindow;     // "Consulta" opens this look-up; empty: "Consulta" focuses the list

    // What the window shows beside the row, added to the row it loaded (RegistryStore::holdLoaded)
    // under names no column has, so a save can be made against it too.
    std::function<void(QSqlDatabase& db, StoredRow& row)> holdAlso;

    // false: no code field; the record is chosen in the list (or the look-up) and a save
    // without one includes.
    bool codeField = true;
    // The list narrowed to one represented company (openCompanyList); with
    // companyZeroListsAll, company 0 lists every row, else only the rows of company 0.
    QString listCompanyColumn;
    bool companyZeroListsAll = true;
};

// The statements of a registry, on the table's shared query and its connection: the list,
// locating and selecting a code, the include under a new code (taken in the saving
// transaction; a code another workstation took meanwhile is retried with the next one), the
// update and the delete. Column names come from code only; every value is a named parameter.
// An update is saved against the row as the window loaded it (RowMerge): what another
// workstation changed meanwhile is never put back.
class RegistryStore {
public:
    // Runs inside a save's transaction, after the row's own statement, with the code.
    using TxStep = std::function<void(QSqlDatabase& db, int code)>;

    RegistryStore(TDMTab& dm, RegistryDescriptor descriptor);

    const RegistryDescriptor& descriptor() const { return d_; }
    SharedQuery& query() const;
    QSqlDatabase database() const;

    // Values of the scope columns (composite keys); empty for a plain code.
    void setScope(const QVariantMap& scope) { scope_ = scope; }
    const QVariantMap& scope() const { return scope_; }

    // "select * from T [where scope] order by CODE", standing on the last row.
    void openList() { openListOrderedBy(d_.codeColumn, true); }
    // The same ordered by another column, standing on the last or the first row.
    void openListOrderedBy(const QString& column, bool onLastRow);
    // The list of one company (descriptor's listCompanyColumn), in code order, on its last row.
    void openCompanyList(int company);
    // Stands on the code among the rows the query holds now.
    bool locate(int code);
    // Selects the one row with that code into the query.
    bool select(int code);
    // The code of the query's current row; 0 when there is none or it cannot be read.
    int currentCode() const;

    // The query's current row, as the window shows it in its fields: the row the next update of
    // that record is compared with.
    void holdLoaded();
    LoadedRow& loaded() { return loaded_; }
    // The row holdLoaded() read, and the loaded row made of it with what the fields save
    // untouched and their captions (the one fill step).
    const StoredRow& stored() const { return stored_; }
    StoredRow& stored() { return stored_; } // what the window reads beside the row is added here
    void fillLoaded(const QVariantMap& untouched, const QMap<QString, QString>& captions);

    // The values are column -> value (key and scope columns are added here). Texts must be
    // storable (see textRefusal()).
    int insertNew(const QVariantMap& values, const TxStep& after = {});
    // Against `against` (by default the row this store holds) when it is the row of `code`:
    // only what this station changed is written, and a field both changed refuses the whole
    // save (RecordChangedElsewhere; RecordGoneElsewhere when the row was deleted). Without a
    // loaded row of that record every value is written.
    void update(int code, const QVariantMap& values, const TxStep& after = {}, LoadedRow* against = nullptr);
    // The record of `code` updated, or with code 0 included under the next code; the code saved.
    int save(int code, const QVariantMap& values, const TxStep& after = {}, LoadedRow* against = nullptr);
    void remove(int code, const TxStep& after = {});

    // The message a save shows when a text cannot be stored in the database's code page;
    // empty when all can. Mappable characters are mapped in place.
    static QString textRefusal(QVariantMap& values);

    // A text column's value for the database: the text, or ".." when it is empty.
    static QString orDots(const QString& text);
    // A note's text as the blob holds it (Windows-1252), and back.
    static QByteArray noteBytes(const QString& text);
    static QString noteText(const QVariant& blob);

private:
    QString scopeWhere(const QString& prefix) const;
    TDMTab& dm_;
    RegistryDescriptor d_;
    QVariantMap scope_;
    StoredRow stored_;
    LoadedRow loaded_;
};

#pragma once
// The sellers' debit and credit entries (DEBCRE, main database) as the entry window lists,
// filters, sorts, adds, edits and deletes them. Lists are opened in the data module's QDebCre
// and left on their last row. Database failures surface as DbError unless a method says
// otherwise.
#include "finance/debcre_selection.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <optional>

class TDMTab;

// The filter fields of the window.
struct SellerEntryFilter {
    enum Status { All = 0, Open = 1, Paid = 2 };  // TipFil
    enum DateKind { DueDate = 0, EntryDate = 1 }; // PorLanVen
    int seller = 0; // CodVenSel, 0 = every seller
    int status = All;
    int dateKind = DueDate;
    QString from, to; // the date fields as typed, "dd/mm/yyyy"
};

class SellerEntries {
public:
    explicit SellerEntries(TDMTab& dm) : dm_(dm) {}

    // The grid's columns, in order.
    static const QStringList& gridColumns();
    // Only the entry date, the due date and the seller sort the list.
    static bool sortsBy(const QString& column);

    // Every entry by ID.
    static DebCreStatement allStatement();
    // Seller, status and, when both dates can be read, the range on the chosen date; a date
    // that cannot be read (an empty field too) leaves the range out.
    static DebCreStatement filterStatement(const SellerEntryFilter& f);
    // Seller and status (the range is not applied) ascending by `column`.
    static DebCreStatement sortStatement(const SellerEntryFilter& f, const QString& column);

    void loadAll();
    void loadFiltered(const SellerEntryFilter& f);
    void loadSorted(const SellerEntryFilter& f, const QString& column);

    // A new entry under the highest ID + 1: entered `today`, no due date, values 0, open,
    // no seller, a blank description, no order. Returns its ID; the full list is loaded.
    int addEntry(const QDate& today = QDate::currentDate());
    // The seller of an entry; false when the entry is gone.
    bool setSeller(int id, int codVen);
    // false when the entry was already gone.
    bool remove(int id);

    struct EditResult {
        bool ok = false;
        QString message; // why the text was refused
        QVariant stored; // the value written
    };
    // One grid cell written to its entry: dates "dd/mm/yyyy", values "1.234,56", the seller a
    // whole number (empty = 0), texts in upper case. A refused text changes nothing; database
    // failures come back refused with their text, never thrown.
    EditResult edit(int id, const QString& column, const QString& text);
    // The entry's row (`DEBCRE`) as stored, read on `db` (the list's connection); none when it
    // is gone. Throws DbError.
    static std::optional<QSqlRecord> row(const QSqlDatabase& db, int id);

    // The user's typed discount list (PERMULTEM, local database) emptied, as the window
    // leaves it when it closes.
    void clearTypedDiscounts();

private:
    void open(const DebCreStatement& st);
    TDMTab& dm_;
};

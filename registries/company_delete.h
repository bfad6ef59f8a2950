#pragma once
#include "data/schema_catalogue.h"

#include <QList>
#include <QString>
#include <functional>

class TDMTab;

// Deletes a represented company with everything tied to it: its orders, quotes, warranty
// claims, bonus and consignment documents with their items and discounts, receivables,
// invoices, commission rates, customer codes, payment conditions, size grids, classes,
// collections, products, prices, colours and sizes, and last its REPRES row. Its PAREMP row
// and its contacts stay.
//
// All deletes of one database run in one transaction; the main database is committed only
// after every delete in both has succeeded, and the transfer database only after the main
// one committed. A failure before the commits leaves both databases as they were. There is no
// transaction spanning the two files: when the transfer commit fails after the main one, the
// company's documents of the main database are gone while the company and its transfer rows
// remain; the company can still be opened and the deletion run again to finish. The driver
// keeps a transaction whose commit failed open (with its locks) until the program ends, so the
// second run comes after a restart.
class CompanyDeletion {
public:
    struct Step {
        QString caption;     // shown on the button while the step runs
        DbId db;
        QString table;
        QString keyColumn;   // = the company, or = a document number of the family
        QString headerTable; // documents of this family (empty: keyed by the company itself)
    };

    enum class Outcome {
        Deleted,        // both databases committed
        NothingDeleted, // a step or the first commit failed: everything as it was
        Partial,        // the main database committed, the transfer database did not
    };

    explicit CompanyDeletion(TDMTab& dm);

    // The statements in the order they run.
    static const QList<Step>& steps();

    // Called before each step (caption, step index, number of steps).
    std::function<void(const QString& caption, int index, int count)> onStep;

    // Runs the cascade for the company. Never throws a database error: the outcome says what
    // happened and error() why.
    Outcome run(int company);
    const QString& error() const { return error_; }

private:
    TDMTab& dm_;
    QString error_;
};

#pragma once
#include "finance/payables/instalment_plan.h"
#include "platform/core/money.h"
#include "ui/row_merge.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

class TDMTab;

// The financial entries (`LanFin`) with their instalments (`ItemLanFin`), cheques
// (`CheItemLanFin`) and payments (`PagFin`), main database: a new entry stored with every
// instalment of its plan, a change of the header, and the deletions down the tree. Each is one
// transaction: whole or nothing. Keys are the highest + 1, read in the saving transaction.
class FinancialEntries {
public:
    // Party kinds of an entry and the column each one fills.
    enum PartyKind { NoParty = 0, Company = 1, Customer = 2, Seller = 3, Supplier = 4 };
    static QString partyColumn(int kind);

    struct Header {
        QString titulo;         // as typed; spaces are removed on saving
        QDate data;
        QString codigoExpandido;
        int tipo = 0;           // 0 receivable, 1 payable
        Money total;
        Money entrada;
        int partyKind = NoParty;
        int partyCode = 0;
        QString condicao;       // "A VISTA" when blank
        int codRed = 0;
        QString historico;
        int numeroDeVezes = 0;
    };

    // The title as stored: upper case, every space removed; an empty title is "ST" (a new
    // entry then takes "ST-" + its number).
    static QString storedTitle(const QString& typed);
    static QString storedCondition(const QString& typed);
    // Empty when the header can be stored, else the message refusing it (texts too long for
    // their columns, a condition that cannot be split, a down payment above the total,
    // characters the database cannot keep).
    static QString check(const Header& h, bool isNew);
    static InstalmentPlan::Input planInput(const Header& h);

    explicit FinancialEntries(TDMTab& dm) : dm_(dm) {}

    // Stores a new entry and its instalments; returns its number. Throws DbError (nothing
    // stored) and EntryRefused for a header check() refuses.
    int create(const Header& h);
    // The header's columns as a save writes them (column -> value).
    static QVariantMap columns(const Header& h);
    // Rewrites the header of an entry; its instalments, paid value and situation stay as
    // they are (a payment made meanwhile at another workstation is kept). `loaded`: the entry
    // as the window loaded it; the header is saved against it (RowMerge), so a field changed at
    // another workstation alone keeps its value and one changed at both is refused.
    void change(int id, const Header& h, LoadedRow* loaded = nullptr);
    // Deletes the entry with its instalments, their cheques and every payment on them.
    void remove(int id);

    // The pieces of the deletion, each in the caller's transaction.
    static void DeleteEntryInstalments(QSqlDatabase& db, int entry);
    static void DeleteInstalmentCheques(QSqlDatabase& db, int instalment);
    static void DeleteCheque(QSqlDatabase& db, int cheque);
    static void DeleteInstalment(QSqlDatabase& db, int instalment);

    // The instalments of a plan written for an entry in the caller's transaction, numbered
    // from the highest number + 1.
    static void writeInstalments(QSqlDatabase& db, int entry, const QList<InstalmentPlan::Instalment>& plan);

private:
    TDMTab& dm_;
};

// A header refused before anything was stored.
struct EntryRefused {
    QString message;
};

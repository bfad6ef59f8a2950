#pragma once
#include "orders/model/number_register.h"
#include "orders/model/sales_document_kind.h"

#include <QList>
#include <QString>
#include <functional>

class TDMTab;

// Document numbers that no other workstation can take: a number is held by inserting it into
// the kind's register (its key refuses a second insert), after checking it against the stored
// headers. One object per entry window or import: the entry window holds one open reservation,
// an import several; storing the headers ends them (the numbers stay registered) and a release
// gives them back.
// Also the in-use mark of an open document (column SEL of the header: "U" while open).
class DocumentNumbers {
public:
    static constexpr int kMaxTries = 50;

    DocumentNumbers(TDMTab& dm, NumberRegister numbers) : dm_(dm), register_(std::move(numbers)) {}
    DocumentNumbers(TDMTab& dm, const SalesDocumentKind& kind) : DocumentNumbers(dm, kind.numberRegister()) {}
    ~DocumentNumbers() = default;
    DocumentNumbers(const DocumentNumbers&) = delete;
    DocumentNumbers& operator=(const DocumentNumbers&) = delete;

    // Releases an open reservation, then holds the next free number and returns it. Throws
    // DbError ("NÃO FOI POSSÍVEL RESERVAR O NÚMERO DO PEDIDO" and why) when the register or the
    // headers cannot be read, or when kMaxTries numbers were taken meanwhile; nothing is held then.
    int reserve();
    // Holds `count` more numbers beside those already open, each found as reserve() finds it,
    // in one transaction of the register, and returns them in ascending order. A number taken
    // meanwhile by another workstation undoes them all and they are sought again (kMaxTries
    // times); nothing is held when the DbError of reserve() is thrown.
    QList<int> reserveSeveral(int count);
    // Gives the open reservations back to the register (by their numbers); nothing when none is
    // open. Throws DbError; the reservations not yet given back stay open then.
    void release();
    // The headers of the reserved numbers were stored: the reservations end, the numbers stay.
    void headerStored();

    bool hasOpenReservation() const { return !open_.isEmpty(); }
    QList<int> openReservations() const { return open_; }
    int reserved() const { return number_; } // PedSeq: the last number reserved (0 = none)

    // The first number from `from` on that no stored header carries: one probe of the key when
    // `from` is free, one query past a run of stored numbers otherwise.
    int firstFreeFrom(int from);
    // The numbering base (the register's last number, or the highest header for the kinds
    // numbered that way). Throws DbError.
    int base();

    // --- in-use mark ---
    // Marks the document open here unless it is marked already: one conditional update.
    // False when nothing changed: another window has it, another workstation's transaction
    // holds its header past the lock wait (it is in use there), or no such document.
    bool markInUse(int number);
    // The mark of a document another window holds; true when it is "U".
    bool isMarkedInUse(int number);
    // Clears the mark (a single blank); failures are ignored, no transaction stays open.
    void clearInUse(int number);

    static QString reserveFailure(const NumberRegister& numbers);
    static QString reserveFailure(const SalesDocumentKind& kind) { return reserveFailure(kind.numberRegister()); }

    // Runs between a candidate's look-up and its insert (tests act there as another workstation).
    std::function<void(int candidate)> beforeInsert;

private:
    int reserveOne();
    bool headerExists(int number);
    void releaseNumber(int number);
    TDMTab& dm_;
    const NumberRegister register_;
    int number_ = 0;
    QList<int> open_;
};

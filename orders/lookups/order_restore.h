#pragma once
#include "orders/model/sales_document_kind.h"
#include "platform/datapacket/data_packet.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>

class TDMTab;

// A backup copy that cannot be restored; message() is the text to show.
class OrderRestoreError : public std::runtime_error {
public:
    explicit OrderRestoreError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// One backup copy read from disk and checked: its four packets, nothing written yet.
struct OrderBackupCopy {
    QString headerPath;
    int number = 0; // from the header file's name; every packet row carries the same
    datapacket::Table header, items, itemDiscounts, orderDiscounts;

    QString fileName() const;
    int customer() const;
    int company() const;
};

// Puts orders back into the order tables from their XML backup copies ("P", "ITEM", "IPM" and
// "CPMF" files of one suffix). A copy is read and checked whole before anything is touched, and
// its rows replace the order's in one main-database transaction, so a bad copy changes nothing.
class OrderRestore {
public:
    explicit OrderRestore(TDMTab& dm, const SalesDocumentKind& kind = SalesDocumentKind::order());

    // Packets past this size are refused before they are parsed.
    static constexpr qint64 maxPacketBytes = 20LL * 1024 * 1024;

    // The order number in a header file's name: from its second character up to the first "_"
    // standing at the third character or later. Empty when the name holds none.
    static std::optional<int> numberFromName(const QString& fileName);
    // The header copies of a folder: regular files whose names begin with "P" in either case,
    // in the order Windows lists them (names compared ignoring case).
    static QStringList folderCopies(const QString& folder);

    // Reads the four packets of the copy whose header file is `headerPath` (siblings found
    // ignoring case) and checks them. Throws OrderRestoreError ("CÓPIA INVÁLIDA: ...").
    OrderBackupCopy read(const QString& headerPath) const;
    // True when the order is stored with another customer or company than the copy's.
    bool belongsElsewhere(const OrderBackupCopy& copy) const;
    // True when the stored order's invoicing columns (delivered value, balances, commissions,
    // LANCADO) are not the copy's: it was invoiced, or its invoicing changed, after the copy.
    bool invoicingChangedSince(const OrderBackupCopy& copy) const;
    // Replaces the order's header, items and discounts, inside the caller's transaction.
    // `TABIND` and `DATAPROGRAMACAO`, which the copy does not carry, keep the stored values;
    // while the order has invoices, so do the columns they wrote.
    void apply(QSqlDatabase& db, const OrderBackupCopy& copy) const;
    // The same in a transaction of its own. Throws DbError.
    void apply(const OrderBackupCopy& copy) const;

    // The two commands, with their questions and messages.
    enum class Outcome { Restored, Refused, Declined, Busy };
    // "Recupera um pedido": a copy of another customer or company asks first, and so does one
    // whose order was invoiced or had its invoicing changed after it.
    Outcome restoreFile(const QString& headerPath);
    struct FolderResult {
        Outcome outcome = Outcome::Restored;
        int restored = 0;
        QStringList elsewhere; // copies left out: the order is another customer's or company's
        QStringList declined;  // copies left out on the user's word: invoiced after the copy
        QString failedFile;    // the copy the run stopped at
    };
    // "Todos os pedidos de uma pasta": every copy in listing order, `onFile` before each; the
    // first copy refused stops the run. Copies of another customer or company are skipped and
    // named at the end; a copy of an order invoiced after it asks first, as one file does.
    FolderResult restoreFolder(const QString& folder);
    std::function<void(const QString& fileName)> onFile;

    bool running() const { return running_; }

    static QString restoredMessage() { return QStringLiteral("PEDIDO RECUPERADO !!!!"); }

private:
    struct StoredInvoicing {
        bool stored = false; // the order has a header (and the kind invoices)
        QVariantMap values;  // its invoicing columns
    };
    struct StoredHeader {
        bool stored = false;   // the order has a header
        QVariantList columns;  // the columns asked for, in their order
        StoredInvoicing invoicing;
    };
    // The stored header's columns and, where the kind invoices, its invoicing columns.
    StoredHeader storedHeader(const QSqlDatabase& db, int number, const QStringList& columns) const;
    // The order has invoice rows.
    bool invoiced(int number) const;
    static bool invoicingChanged(const StoredInvoicing& stored, const OrderBackupCopy& copy);
    // What the questions before a copy's restore depend on, from one read of the stored header.
    struct Check {
        bool elsewhere = false;
        bool invoicingChanged = false;
    };
    Check check(const OrderBackupCopy& copy) const;
    bool confirmedDespiteInvoicing(const OrderBackupCopy& copy, bool invoicingChanged) const;
    void applyReporting(const OrderBackupCopy& copy) const;
    TDMTab& dm_;
    const SalesDocumentKind& kind_;
    bool running_ = false;
};

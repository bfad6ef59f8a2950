#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

// The register of what was received (table PACREC of the main database), so that nothing is
// imported twice: an order package by the SHA-256 of its archive; a phone order by the SHA-256
// of the XML file it came in with the phone's order number; an order of the phone app's own
// database by its seller and its Seq (each seller's app counts from 1). A phone order of a file
// is also entered by its seller and number, once whatever file brought it. The key (HASH,
// PEDIDO) keeps them apart: a package's row has an empty order part, a phone-database row
// "VEN" + the seller in the hash part, a phone order's "CEL" + the seller, a phone file's row a
// digest and an order. Earlier versions entered a phone-database order by its Seq alone, with
// an empty hash, and a phone order only under its files.
//
// Entries are added inside the caller's transaction, beside the rows they stand for, so an
// entry exists exactly when its import was committed.
class ReceivedRegister {
public:
    struct Key {
        QString hash;  // 64 lower-case hex digits, or "VEN" + seller for a phone-database order
        QString order; // empty for a package
        bool isValid() const { return !hash.isEmpty() || !order.isEmpty(); }
        bool operator==(const Key&) const = default;
    };

    static Key package(const QString& sha256);
    static Key phoneOrder(const QString& fileSha256, int phoneOrderNumber);
    static Key phoneDatabaseOrder(int seller, const QString& seq);
    // A phone order by its seller and the phone's number, whatever file brought it.
    static Key phoneSellerOrder(int seller, int phoneOrderNumber);
    // How an earlier version entered it.
    static Key phoneDatabaseOrderBySeqAlone(const QString& seq);

    // What ORIGEM says of an entry.
    static constexpr const char* kOriginPhoneFile = "CELULAR XML";
    static constexpr const char* kOriginPhoneDatabase = "CELULAR BANCO";

    // SHA-256 of the bytes, as 64 lower-case hex digits.
    static QString sha256(const QByteArray& bytes);
    // Of a file's contents; empty (with *error) when it cannot be read.
    static QString sha256OfFile(const QString& path, QString* error = nullptr);

    explicit ReceivedRegister(QSqlDatabase main);

    // Creates PACREC when the database lacks it; true when it did. Call outside a
    // transaction: a table is usable only once its creation is committed. Throws DbError.
    static bool ensureTable(QSqlDatabase main);

    // Throw DbError.
    bool contains(const Key& key) const;
    // True when every order of the file is registered under the file's hash (also for a file
    // without orders).
    bool allRegistered(const QString& fileSha256, const QList<int>& phoneOrders) const;
    // True when the seller's phone order is stored: entered by seller and number, or (as
    // earlier versions entered it, under its files alone) a file's entry of that number beside a
    // stored order of that seller, number, company, day and customer CNPJ.
    bool phoneOrderStored(int seller, int phoneOrderNumber, int company, const QDate& day, const QString& cnpj) const;
    // In the caller's transaction; a key already there fails (DbError, isKeyClash).
    void add(const Key& key, const QString& name, const QString& origin,
             const QDateTime& when = QDateTime::currentDateTime());

private:
    QSqlDatabase db_;
};

#pragma once
#include "registries/carriers_store.h"
#include "ui/registry_store.h"

#include <QHash>
#include <QString>
#include <QVariantMap>

class TDMTab;

// The suppliers of payables and receivables (`ForCPR`, main database): the registry's
// descriptor, the widths the fields take from their columns, the ".." of an empty text, and
// an address from the postal codes cut to the columns that hold it.
class SupplierStore {
public:
    static RegistryDescriptor Descriptor();
    // The width of a text column of ForCPR (0 for one without a width: the memo).
    static int width(const QString& column);
    static QString blankCep() { return QStringLiteral("     -   "); }
    static QString blankCnpj() { return QStringLiteral("  .   .   /    -  "); }

    explicit SupplierStore(TDMTab& dm);

    // The values as saved: an empty text becomes ".."; texts checked against their columns.
    // Empty when they can be saved, else the message (the values are left as they were).
    static QString PrepareSupplierFields(QVariantMap& values);
    // A postal code's address in the supplier's fields, each cut to its column.
    static PostalCodes::Address fitted(const PostalCodes::Address& a);

    // Stores the supplier (code 0: a new one under the next code); returns the code. Throws
    // EntryRefused, DbError.
    int save(int code, QVariantMap values);
    void remove(int code);
    RegistryStore& store() { return store_; }

private:
    RegistryStore store_;
};

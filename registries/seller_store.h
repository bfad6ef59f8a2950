#pragma once
#include "ui/registry_store.h"

#include <optional>

// The sellers (VENDEDOR) and their remote-data passwords (VENSEN). The passwords stay readable:
// the phone database carries them to the phone app and the seller-side update compares them.
// Row 999 of VENSEN holds the agency's general-access password instead, so code 999 is never
// handed to a seller and a seller's save never touches that row.
class SellerStore {
public:
    static constexpr int GeneralAccessCode = 999;

    static RegistryDescriptor Descriptor();
    explicit SellerStore(TDMTab& dm);

    RegistryStore& registry() { return store_; }

    // The password typed in the window: the new one, and the old one typed to confirm it.
    struct PasswordEdit {
        QString typed;
        QString oldTyped;
    };
    enum class PasswordOutcome {
        Stored, // VENSEN (and the seller's SENHA column) took the typed password
        Kept,   // the old password was not confirmed: both kept what they held
    };
    struct SaveResult {
        int code = 0;
        PasswordOutcome password = PasswordOutcome::Kept;
    };

    // Saves the seller (values without the key and without SENHA): an update of `cod`, or an
    // include under the next code when `cod` is 0. The password is written in the same
    // transaction, and only when no password is stored for the seller (or it is a new
    // seller), or the old one typed matches the stored one at the time of the save.
    // `loaded`: the record as the window loaded it (RegistryStore::update).
    SaveResult save(int cod, const QVariantMap& values, const PasswordEdit& password, LoadedRow* loaded = nullptr);

    // The seller's stored password; nullopt when VENSEN holds no row for it (always for 999).
    std::optional<QString> storedPassword(int code) const;

    // CPF or CNPJ with right check digits; eleven equal digits (zeros too) are no CPF here.
    static bool isValidDocument(const QString& text);
    static bool isCpf(const QString& text);

    // The commission as typed ("5,5") and as shown ("5,50"); nullopt when it is no number.
    static std::optional<double> parseCommission(const QString& text);
    static QString formatCommission(const QVariant& value);

private:
    static PasswordOutcome savePassword(QSqlDatabase& db, int code, const QString& name,
                                        const PasswordEdit& password, bool newSeller);
    TDMTab& dm_;
    RegistryStore store_;
};

#pragma once
#include "data/clear_passwords.h"
#include "data/parameters.h"
#include "ui/registry_store.h"

#include <optional>

// The agency's own record (USUARIO, shared query QUsu), its switches in the parameter string
// of its Parrametro row, and the general-access password in VENSEN row 999. That password is
// checked by this program alone, so the row holds a salted verifier, never the password.
class AgencyStore {
public:
    static constexpr int GeneralAccessRow = ClearPasswords::kGeneralAccessRow;
    static RegistryDescriptor Descriptor();
    explicit AgencyStore(TDMTab& dm);

    RegistryStore& registry() { return store_; }

    // The switches of the "Configurações" tab.
    struct Switches {
        bool Preposto = false, Cnpj = false, AviPed = false, Aviso = false, Ani = false, VenCli = false,
             LanQtd = false, AprPed = false, CopAut = false, CpoBai = false;
    };
    // A box is on when its position holds "S" (Aviso: when it holds "N").
    static Switches switchesOf(const ParString& par);
    // Each box's position written as the box shows it ("S" / "N"; Aviso inverted).
    static void applySwitches(ParString& par, const Switches& s);
    // The parameter string as the loaded row holds it beside the record, for the save to be
    // compared with box by box.
    static QString parametersColumn() { return QStringLiteral("PARRAMETRO PARAMETRO"); }
    // The agency's parameter string; a missing row is added with 100 "0". With `loaded` (the
    // record as the window loaded it) the string is held there too.
    ParString loadParameters(int code, StoredRow* loaded = nullptr);
    // Rereads the row (positions other windows wrote meanwhile survive), writes the switches.
    ParString saveParameters(int code, const Switches& s);

    // True when row 999 holds a password.
    bool hasGeneralPassword() const;

    struct PasswordEdit {
        QString typed;     // the new password; empty keeps the stored one
        QString oldTyped;  // the stored one, typed to confirm a change
    };
    enum class PasswordOutcome { Stored, Kept };
    struct SaveResult {
        int code = 0;
        PasswordOutcome password = PasswordOutcome::Kept;
        ParString par; // the parameter string as stored
    };
    // Inserts (code 0: the next code) or updates the record and, in the same transaction,
    // row 999: a typed password replaces the stored one only when none is stored or the old one
    // typed checks against it. The row keeps the agency's legal name. The switches go into the
    // record's Parrametro row (local database) in a transaction begun inside the record's and
    // committed with it, so a refused or failed save writes neither.
    // `loaded`: the record as the window loaded it (RegistryStore::update) with its parameter
    // string (loadParameters): only the boxes changed here are written, a box another
    // workstation changed keeps its position.
    // Without `switches` the parameter string is left as it is.
    SaveResult save(int code, const QVariantMap& values, const PasswordEdit& password,
                    const std::optional<Switches>& switches = std::nullopt, LoadedRow* loaded = nullptr);

private:
    static PasswordOutcome saveGeneralPassword(QSqlDatabase& db, const QString& legalName, const PasswordEdit& p);
    // The switches written into the row `code` of Parrametro within `local`'s transaction.
    static ParString writeSwitches(QSqlDatabase& local, int code, const Switches& s, LoadedRow* loaded);
    TDMTab& dm_;
    RegistryStore store_;
};

#pragma once
#include "ui/registry_store.h"

#include <optional>

// The program's users (USUSEN, shared query QUsuSen): login passwords as salted verifiers, the
// folder of the user's own local database, the seller the user stands for and the
// restrictions.
class UserStore {
public:
    static constexpr int kFolderWidth = 60; // PASTA
    static RegistryDescriptor Descriptor();
    explicit UserStore(TDMTab& dm);

    RegistryStore& registry() { return store_; }

    // The folder as an absolute, normalised native path with a final separator; an empty text
    // is the current local-database folder. Windows paths under "C:\RepQuib" map to the root.
    static QString normaliseFolder(const QString& typed, const QString& current);
    static bool sameFolder(const QString& a, const QString& b);

    enum class Copy { NotNeeded, Copied, Failed };
    struct FolderResult {
        bool ok = true;     // false: the folder could not be created (nothing else was done)
        Copy copy = Copy::NotNeeded;
    };
    // A folder other than the current one is created when missing (one level) and receives a
    // copy of the current local database when it holds none; an existing file is never
    // replaced. The copy is written under a temporary name and renamed only when complete, so
    // a failed copy leaves nothing behind. The local connection is closed for the copy when
    // it is open on that file, and opened again after.
    FolderResult prepareFolder(const QString& folder, const QString& current);

    // Saves the user (values without the key and without the password). A typed password is
    // stored as a verifier; an empty one keeps the stored password on a change and is ".." for a
    // new user.
    // `loaded`: the record as the window loaded it (RegistryStore::update).
    int save(int cod, const QVariantMap& values, const QString& typedPassword, LoadedRow* loaded = nullptr);

    // The seller's name, nullopt when the code is no seller.
    std::optional<QString> sellerName(int code) const;

private:
    TDMTab& dm_;
    RegistryStore store_;
};

#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class TDMTab;
struct Session;

// The login of the main window and the rights check, without the panel: which users exist,
// whether a typed password is the user's, what a login sets and where it moves the local
// database. Passwords are compared against salted verifiers; a clear password left by an
// earlier version is accepted once and replaced by its verifier.
class Login {
public:
    static constexpr int kPasswordLength = 6;

    struct User {
        int CodUsu = 0;
        QString Nome;
        QString Pasta;
    };
    struct Outcome {
        bool endProgram = false; // the main window closes (message shown already)
        bool movedLocal = false; // the local database now is the user's own
    };

    Login(TDMTab& dm, Session& s) : dm_(dm), s_(s) {}

    // ShowLoginPanelIfUsers without the panel: QUsuSen on every user; ConUsu, CodUsu, NomUsu.
    // The reads below throw DbError when they fail: unread users are not "no users", nor an
    // unread password a wrong one.
    bool usersExist();
    // The users for the panel's grid (name and folder; never the password).
    QList<User> users();

    // What the password box holds after a keystroke: capitals, at most six characters.
    static QString normaliseTyped(const QString& text);

    // True when `typed` is the password of user `codUsu`. A clear stored password that matches
    // is replaced by its verifier. An empty text is never a password.
    bool passwordMatches(int codUsu, const QString& typed);
    // The two database steps of the check, for a check run elsewhere: the stored value of the
    // user (a null text when there is no such user), and the replacement of a stored value that
    // matched by its new verifier (only while the row still holds that value).
    QString storedPassword(int codUsu);
    void storeReplacement(int codUsu, const QString& stored, const QString& replacement);

    // The steps after a match: admitUser, then enterUserFolder.
    Outcome completeLogin(int codUsu);
    // The user's fields and the seller check, before anything opens for the user: a user
    // whose seller is deactivated (or whose row or seller cannot be read) ends the program.
    Outcome admitUser(int codUsu);
    // The move to the admitted user's own local database with its parameters.
    Outcome enterUserFolder();

    // CheckUserSeller: false when the user's seller is marked deactivated; true for a user of
    // no seller (nothing). The steps after a match end the program when the user's row or the
    // seller cannot be read (said).
    bool CheckUserSeller(std::optional<int> codVen);
    // The seller a stored `CODVEN` names: nothing when null, empty or no number.
    static std::optional<int> sellerOf(const QVariant& codVen);

    // CheckAccessRights: NegaAcesso of the logged-in user (1 = refused, with "ACESSO RESTRITO!!";
    // 2 = commission fields hidden).
    int CheckAccessRights();

    // Runs after the move to another local database (the central-update check of the cloud
    // folder); unset until that check exists.
    std::function<void()> afterMove;

private:
    bool sameFolder(const QString& a, const QString& b) const;
    TDMTab& dm_;
    Session& s_;
    QString userFolder_; // PASTA of the user admitUser read
};

#include "app/login.h"

#include "data/access_rights.h"

#include "data/best_effort.h"
#include "data/db_error.h"
#include "data/db_files.h"
#include "data/dm_tab.h"
#include "data/parameters.h"
#include "data/session.h"
#include "platform/core/app_paths.h"
#include "platform/secrets/password_verifier.h"
#include "ui/messages.h"
#include "ui/user_action.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QSqlQuery>

using Secrets::PasswordVerifier;

bool Login::usersExist()
{
    s_.ConUsu = 0;
    SharedQuery& q = dm_.Q(QStringLiteral("QUsuSen"));
    q.open(QStringLiteral("select * from UsuSen"));
    s_.ConUsu = q.hasRow() ? 1 : 0;
    s_.CodUsu = 0;
    s_.NomUsu.clear();
    return s_.ConUsu == 1;
}

QList<Login::User> Login::users()
{
    QList<User> out;
    runUserAction([&] {
        QSqlQuery q = Sql::exec(dm_.db(DbId::Main),
                                QStringLiteral("select CODUSU, NOME, PASTA from UsuSen order by CODUSU"));
        while (q.next())
            out.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()});
    });
    return out;
}

QString Login::normaliseTyped(const QString& text)
{
    return text.toUpper().left(kPasswordLength);
}

bool Login::passwordMatches(int codUsu, const QString& typedAsIs)
{
    const QString typed = normaliseTyped(typedAsIs); // the box is upper case
    if (typed.isEmpty())
        return false;
    const QString stored = storedPassword(codUsu);
    if (stored.isNull())
        return false;
    const PasswordVerifier::Check c = PasswordVerifier::check(stored, typed);
    if (c.matches && !c.replacement.isEmpty())
        storeReplacement(codUsu, stored, c.replacement);
    return c.matches;
}

QString Login::storedPassword(int codUsu)
{
    QSqlQuery q = Sql::exec(dm_.db(DbId::Main), QStringLiteral("select SENHA from UsuSen where CODUSU = :C"),
                            {{QStringLiteral(":C"), codUsu}});
    if (!q.next())
        return {};
    const QString v = q.value(0).toString();
    return v.isNull() ? QStringLiteral("") : v;
}

void Login::storeReplacement(int codUsu, const QString& stored, const QString& replacement)
{
    bestEffort("the stored password's move to its new form (the next login tries again)", [&] {
        // only when the row still holds the value that matched
        Sql::exec(dm_.db(DbId::Main),
                  QStringLiteral("update UsuSen set SENHA = :V where CODUSU = :C and SENHA = :Old"),
                  {{QStringLiteral(":V"), replacement}, {QStringLiteral(":C"), codUsu},
                   {QStringLiteral(":Old"), stored}});
    });
}

bool Login::sameFolder(const QString& a, const QString& b) const
{
    const auto norm = [](const QString& p) { return QDir::cleanPath(AppPaths::toNative(p)); };
    return norm(a) == norm(b);
}

Login::Outcome Login::completeLogin(int codUsu)
{
    Outcome out = admitUser(codUsu);
    if (out.endProgram)
        return out;
    return enterUserFolder();
}

Login::Outcome Login::admitUser(int codUsu)
{
    Outcome out;
    s_.PedTra = 0;
    s_.ConUsu = 0;
    std::optional<int> codVen;
    userFolder_.clear();
    try {
        QSqlQuery q = Sql::exec(dm_.db(DbId::Main),
                                QStringLiteral("select CODUSU, NOME, PASTA, CODVEN, NAOMUDVEN from UsuSen where CODUSU = :C"),
                                {{QStringLiteral(":C"), codUsu}});
        if (q.next()) {
            s_.CodUsu = q.value(0).toInt();
            s_.NomUsu = q.value(1).toString();
            userFolder_ = q.value(2).toString();
            codVen = sellerOf(q.value(3));
            s_.NMV = q.value(4).toInt();
        }
    } catch (const DbError& e) {
        // unread, the user would work with no name, no seller check and another folder
        ShowMessageForm(e.logged());
        s_.CodUsu = 0;
        s_.NomUsu.clear();
        s_.NMV = 0;
        out.endProgram = true;
        return out;
    }
    // A deactivated seller's user may not work, whichever folder the user works in; the seller
    // is in the transfer database, so nothing of the user's own folder is needed to tell.
    // an unread seller is not taken for an active one
    const std::optional<bool> sellerActive = runUserStep([&] { return CheckUserSeller(codVen); });
    if (!sellerActive || !*sellerActive)
        out.endProgram = true;
    return out;
}

namespace {
// What is wrong with `path` as the local database; empty when it is one. An engine that opens a
// file writes to it, so a copy of it is what is opened: a refused file is left as it was.
QString localDatabaseProblem(const QString& path)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return QStringLiteral("NÃO FOI POSSÍVEL CRIAR A PASTA TEMPORÁRIA PARA EXAMINAR O ARQUIVO");
    DbFiles::StagedCopy copy(path, dir.filePath(QLatin1String(TDMTab::kLocalFile)));
    if (!copy.stage())
        return copy.error();
    return DbFiles::checkDatabase(copy.stagedPath(), DbId::Local);
}
} // namespace

Login::Outcome Login::enterUserFolder()
{
    Outcome out;
    const QString pasta = userFolder_;
    if (!sameFolder(pasta, s_.GuardaCaminhoLocal)) {
        const QString file = pasta + QLatin1String(TDMTab::kLocalFile);
        const QString native = AppPaths::toNative(file);
        const QString refused = QStringLiteral("ERRO!!! - USUÁRIO OU PASTA INCORRETA - ") + file
                                + QStringLiteral(" - VERIFIQUE");
        // Another file under the local database's name (the main or transfer database, another
        // program's) would be read, and later written, as the user's own; a missing one fails
        // to connect below.
        if (!AppPaths::isServerPath(native) && QFileInfo::exists(native)) {
            if (const QString problem = localDatabaseProblem(native); !problem.isEmpty()) {
                ShowMessageForm(refused + u'\n' + problem);
                out.endProgram = true;
                return out;
            }
        }
        try {
            dm_.disconnect(DbId::Local);
            dm_.setDatabase(DbId::Local, native);
            dm_.connect(DbId::Local);
            Parameters::loadIntoSession(dm_, s_);
        } catch (const DbError&) {
            ShowMessageForm(refused);
            out.endProgram = true;
            return out;
        }
        out.movedLocal = true;
        if (afterMove)
            afterMove();
    }
    return out;
}

std::optional<int> Login::sellerOf(const QVariant& codVen)
{
    if (codVen.isNull())
        return std::nullopt;
    bool ok = false;
    const int n = codVen.toString().trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

bool Login::CheckUserSeller(std::optional<int> codVen)
{
    if (!codVen)
        return true; // a user of no seller: a seller row 0 is none of the user's
    SharedQuery& q = dm_.Q(QStringLiteral("QVen"));
    q.open(QStringLiteral("SELECT * FROM VENDEDOR"));
    if (!q.locate(QStringLiteral("CODIGO"), *codVen))
        return true;
    return q.integer(QStringLiteral("ATIVADO")) != 1;
}

int Login::CheckAccessRights()
{
    if (ReadAccessRights(dm_, s_) == 1)
        ShowMessageForm(QStringLiteral("ACESSO RESTRITO!!"));
    return s_.NegaAcesso;
}

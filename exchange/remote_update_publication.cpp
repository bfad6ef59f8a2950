/*
 * Publishes an update into the cloud folder and reports the result as an Outcome. run validates
 * the period, checks the databases, writes the seller's or the general text file, removes stale
 * names, copies the databases and writes the stamps. A failed stage returns at once, so the order
 * of the steps keeps a new cloud stamp from appearing over incomplete data. The local helpers hand
 * failures back as text, where an empty list or string means success. copyToCloud does the check
 * and the copy alone, and notice drafts the mail to the seller.
 */
#include "exchange/remote_update_publication.h"

#include "data/best_effort.h"
#include "data/clear_passwords.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "data/shared_query.h"
#include "exchange/conrem_store.h"
#include "exchange/remote_update_format.h"
#include "exchange/remote_update_writer.h"
#include "platform/core/app_paths.h"
#include "ui/messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace Fmt = RemoteUpdateFormat;

namespace {

const QString kStampFile = QStringLiteral("DatAtu.txt");
const QString kLocalStampFile = QStringLiteral("DatAtuLoc.txt");
// The name comes from the database's place and not from the source file, so the names searched for
// in the cloud and the names written there agree.
const auto fileOf = DbFiles::standardFileName;


// The files directly in `folder` whose names equal `name` ignoring case.
QStringList namesakes(const QString& folder, const QString& name)
{
    QStringList out;
    // Reads the whole listing instead of asking for one path, because a case-sensitive file system
    // can hold "DatAtu.txt" and "DATATU.TXT" side by side and both must be found.
    for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        if (f.fileName().compare(name, Qt::CaseInsensitive) == 0)
            out << f.absoluteFilePath();
    return out;
}

// One line, written under a temporary name and renamed over the old file.
QString writeStamp(const QString& path, const QDateTime& now)
{
    QSaveFile f(path);
    // The steps stop at the first failure, and without a successful commit QSaveFile leaves the
    // previous stamp in place.
    if (!f.open(QIODevice::WriteOnly) || f.write(Fmt::stamp(now).toLatin1() + Fmt::kLineEnd) < 0 || !f.commit())
        return QStringLiteral("NÃO FOI POSSÍVEL GRAVAR O ARQUIVO %1\n%2").arg(QFileInfo(path).fileName(), f.errorString());
    return {};
}

// A run that published nothing: why, the failures, and what that means for the sellers.
QString notSent(const QString& why, const QStringList& failures)
{
    return QStringLiteral("OS DADOS NÃO FORAM ENVIADOS - ") + why + QStringLiteral(":\n") + failures.join(u'\n')
           + QStringLiteral("\nOS VENDEDORES NÃO RECEBERÃO ESTA ATUALIZAÇÃO ATÉ QUE ELA SEJA FEITA DE NOVO.");
}

// What keeps a database of `dbs` from being published, one line each ("FILE: reason"): a file on
// a server (copied on the server itself), or a file that is not this program's database of its
// place, which every seller's machine would take for it.
QStringList unpublishable(TDMTab& dm, const QList<DbId>& dbs, const RemoteUpdatePublication::Runner& runner)
{
    QStringList failures;
    QList<std::pair<DbId, QString>> files;
    for (DbId db : dbs) {
        const QString source = dm.databasePath(db);
        if (AppPaths::isServerPath(source))
            failures << fileOf(db) + QStringLiteral(": O BANCO DE DADOS ESTÁ NO SERVIDOR (%1) - A CÓPIA DEVE SER "
                                                    "FEITA NO PRÓPRIO SERVIDOR")
                                         .arg(source);
        else
            files.append({db, source});
    }
    // Server paths end the check before any file is examined, so the list holds either server
    // paths or failed file checks, not a mix.
    if (!failures.isEmpty())
        return failures;
    // `work` holds `files` and `failures` by reference, so a runner has to finish it before
    // returning; one that merely queued it would let `failures` be read too early and leave the
    // references dangling.
    const auto work = [&] {
        for (const auto& [db, source] : std::as_const(files))
            if (const QString problem = DbFiles::checkDatabase(source, db); !problem.isEmpty())
                failures << fileOf(db) + QStringLiteral(": ") + problem;
    };
    if (runner)
        runner(work);
    else
        work();
    return failures;
}

// The copies of `dbs`, each checked as the database of its place before any replaces its copy
// in the cloud; the sources were checked already.
QStringList copyCheckedSources(TDMTab& dm, const QString& cloud, const QList<DbId>& dbs,
                               const RemoteUpdatePublication::Runner& runner, const DbFiles::GoOn& goOn)
{
    // Passwords are protected in the source databases first, because the copies are made from
    // them. If that throws, the single line returned is the whole result and no copy starts.
    try {
        RemoteUpdatePublication::protectClearSecrets(dm, dbs);
    } catch (const DbError& e) {
        return {QStringLiteral("AS SENHAS GUARDADAS SEM PROTEÇÃO NÃO PUDERAM SER PROTEGIDAS - NADA FOI COPIADO: ")
                + e.logged()};
    }
    QList<DbFiles::Replacement> copies;
    for (DbId db : dbs)
        copies << DbFiles::Replacement{dm.databasePath(db), cloud + u'/' + fileOf(db), DbFiles::CopyKind::Restored, db};
    return DbFiles::replaceWithConnectionsClosed(dm, dbs, copies, runner, goOn);
}

} // namespace

RemoteUpdatePublication::RemoteUpdatePublication(TDMTab& dm, Session& s, Runner runner)
    : dm_(dm), s_(s), runner_(std::move(runner))
{
}

std::optional<QString> RemoteUpdatePublication::generalAccessLine(TDMTab& dm)
{
    // a password an earlier version kept in the clear never travels: it becomes a verifier
    const std::optional<QString> stored = ClearPasswords::protectGeneralAccess(dm);
    // Without a row the general file gets no access line at all; a row holding an empty value
    // still produces one, "SEM SENHA".
    if (!stored)
        return std::nullopt;
    return stored->isEmpty() ? QStringLiteral("SEM SENHA") : *stored;
}

QStringList RemoteUpdatePublication::copyToCloud(TDMTab& dm, const QString& cloud, const QList<DbId>& dbs,
                                                 const Runner& runner, const DbFiles::GoOn& goOn)
{
    // run calls these two halves itself, with its folder clean-up and text file between them.
    if (QStringList failures = unpublishable(dm, dbs, runner); !failures.isEmpty())
        return failures;
    return copyCheckedSources(dm, cloud, dbs, runner, goOn);
}

void RemoteUpdatePublication::protectClearSecrets(TDMTab& dm, const QList<DbId>& dbs)
{
    ClearPasswords::protect(dm, dbs);
    // ConRemStore works on the transfer database's connection, so a list without DbId::Trans skips
    // it.
    if (dbs.contains(DbId::Trans))
        ConRemStore(dm.KalmetQuibTransFB()).protectClearPassword();
}

RemoteUpdatePublication::Outcome RemoteUpdatePublication::run(const Request& r, const QDateTime& now)
{
    // The status starts as FileNotWritten, so the exits below that set just a message report that
    // failure.
    Outcome out;
    const QDate first = Fmt::parseDate(r.firstDate);
    const QDate last = Fmt::parseDate(r.lastDate);
    // A general run needs valid dates too, although its file does not use them. When both are bad,
    // the first one is reported.
    if (!first.isValid() || !last.isValid()) {
        out.status = first.isValid() ? Status::InvalidLastDate : Status::InvalidFirstDate;
        out.message = QString::fromUtf8(kInvalidPeriod);
        return out;
    }
    // "007 - NAME" gives the digits "007", so general is false and seller is 7; an entry without
    // leading digits gives an empty string, so general is true and seller is 0.
    const QString digits = Fmt::sellerDigits(r.seller);
    out.general = digits.isEmpty();
    out.seller = digits.toInt();

    // Every database the run publishes is checked before the cloud folder is touched: a seller's
    // machine would take the transfer copy and refuse the rest.
    QList<DbId> dbs{DbId::Trans};
    if (out.general)
        dbs << DbId::Main << DbId::Local;
    if (progress)
        progress(QStringLiteral("Conferindo os bancos de dados"), {});
    out.copyFailures = unpublishable(dm_, dbs, runner_);
    if (!out.copyFailures.isEmpty()) {
        out.status = Status::CopiesFailed;
        out.message = notSent(QStringLiteral("NADA FOI ALTERADO NA PASTA DAS NUVENS"), out.copyFailures);
        return out;
    }

    const QString cloud = AppPaths::toNative(s_.CaminhoDasNuvens);
    const QString folder = AppPaths::toNative(s_.CaminhoDasNuvens + Fmt::folderName(digits));
    if (!AppPaths::ensureDir(folder)) {
        out.status = Status::FolderNotCreated;
        out.message = QStringLiteral("Não Pude Criar o diretório no do app das nuvens pasta: ") + s_.CaminhoDasNuvens;
        return out;
    }
    // Removes the files directly in the run's own folder and leaves subfolders alone. The previous
    // text file is gone from here on, which is why the checks come first.
    for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(f.absoluteFilePath());
    for (const QString& copy : namesakes(cloud, fileOf(DbId::Trans)))
        QFile::remove(copy);
    // Looks in the folder again instead of relying on what remove returned. A copy that is still
    // there brings up a message, and the run goes on.
    if (!namesakes(cloud, fileOf(DbId::Trans)).isEmpty())
        Messages::plain(QString::fromUtf8(kStuckCopy));

    out.textFile = folder + u'/' + Fmt::fileName(digits);
    // If either writer throws, the status stays FileNotWritten and the run ends before the
    // clean-up and the copies.
    try {
        if (out.general) {
            RemoteUpdateWriter::writeGeneralFile(out.textFile, now, generalAccessLine(dm_));
        } else {
            RemoteUpdateWriter w(dm_);
            w.progress = progress;
            const auto written = w.writeSellerFile(out.textFile, {out.seller, r.firstDate, r.lastDate, r.onlyOrders,
                                                                  r.allCustomers});
            out.adjusted = written.adjusted;
        }
    } catch (const RemoteUpdateWriteError& e) {
        out.message = e.message();
        return out;
    } catch (const DbError& e) {
        out.message = e.logged();
        return out;
    }

    // What the run writes, and nothing else, leaves the cloud folder: copies of another run's
    // kind, and the same names written in another case, which readers would find instead.
    QStringList keep{cloud + u'/' + fileOf(DbId::Trans), cloud + u'/' + kStampFile};
    if (out.general)
        keep << cloud + u'/' + fileOf(DbId::Main) << cloud + u'/' + fileOf(DbId::Local);
    // Names match in any case but are kept by exact path, so "DATATU.TXT" goes while "DatAtu.txt"
    // stays. In a seller run `keep` has no Main or Local entry, so copies left by a general run
    // are removed.
    for (const QString& name : {fileOf(DbId::Main), fileOf(DbId::Trans), fileOf(DbId::Local), kStampFile})
        for (const QString& f : namesakes(cloud, name))
            if (!keep.contains(f))
                QFile::remove(f);

    if (progress)
        progress(QStringLiteral("Copiando os bancos de dados"), {});
    // The sources passed unpublishable above, so this starts at the password step. A failure
    // returns before either stamp is written.
    out.copyFailures = copyCheckedSources(dm_, cloud, dbs, runner_, copyGoOn);
    if (!out.copyFailures.isEmpty()) {
        out.status = Status::CopiesFailed;
        out.message = notSent(QStringLiteral("A CÓPIA DOS BANCOS DE DADOS PARA A NUVEM FALHOU"), out.copyFailures);
        return out;
    }
    // The clock is read again, so the stamp carries the time after the copies and not `now`, which
    // heads the general file.
    if (QString e = writeStamp(cloud + u'/' + kStampFile, QDateTime::currentDateTime()); !e.isEmpty()) {
        out.message = e;
        return out;
    }
    // The local stamp goes to the configured transfer folder or, when none is set, beside the
    // transfer database.
    const QString transFolder = s_.GuardaCaminhoTrans.isEmpty()
                                    ? QFileInfo(dm_.databasePath(DbId::Trans)).absolutePath()
                                    : AppPaths::toNative(s_.GuardaCaminhoTrans);
    if (QString e = writeStamp(transFolder + u'/' + kLocalStampFile, QDateTime::currentDateTime());
        !e.isEmpty()) {
        out.message = e;
        return out;
    }
    out.status = Status::Published;
    return out;
}

MailDraft RemoteUpdatePublication::notice(int seller) const
{
    MailDraft d;
    d.subject = QStringLiteral("Atualização de dados");
    QString agency;
    // Both lookups share one guarded block, so a failed address query also skips the agency's
    // name. The body is built after the block, and the draft is returned with whatever was read.
    bestEffort("the seller's address and the agency's name in the update notice (the draft is left for the user to fill)", [&] {
        if (seller != 0) {
            QSqlQuery q = Sql::exec(dm_.KalmetQuibTransFB(), QStringLiteral("select EMAIL from VENDEDOR where CODIGO = :C"),
                                    {{QStringLiteral("C"), seller}});
            if (q.next())
                d.to = q.value(0).toString();
        }
        agency = Sql::scalar(dm_.KalmetQuibTransFB(), QStringLiteral("select NOME from USUARIO where CODIGO = :C"),
                             {{QStringLiteral("C"), s_.CodUS}})
                     .toString();
    });
    d.body = QStringLiteral("\n FOI ENVIADO UMA ATUALIZAÇÃO DE DADOS DA ") + agency + QStringLiteral("\n\n\n");
    return d;
}

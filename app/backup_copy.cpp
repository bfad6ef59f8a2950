#include "app/backup_copy.h"

#include "data/best_effort.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/firebird.h"
#include "data/session.h"
#include "data/shared_query.h"
#include "platform/core/app_paths.h"
#include "ui/messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

using DbFiles::standardFileName;

QString failureLines(const QStringList& failures)
{
    return failures.join(u'\n');
}

} // namespace

QList<BackupCopy::Slot> BackupCopy::copyOrder()
{
    return {{DbId::Trans, standardFileName(DbId::Trans)}, {DbId::Local, standardFileName(DbId::Local)},
            {DbId::Main, standardFileName(DbId::Main)}};
}

QList<BackupCopy::Slot> BackupCopy::restoreOrder()
{
    return {{DbId::Main, standardFileName(DbId::Main)}, {DbId::Local, standardFileName(DbId::Local)},
            {DbId::Trans, standardFileName(DbId::Trans)}};
}

QString BackupCopy::copyFolderName(const QDateTime& start)
{
    return start.toString(QStringLiteral("yyyyMMddHHmm"));
}

BackupCopy::BackupCopy(TDMTab& dm, Runner runner) : dm_(dm), runner_(std::move(runner)) {}

void BackupCopy::run(const std::function<void()>& work) const
{
    if (runner_)
        runner_(work);
    else
        work();
}

bool BackupCopy::localFilesOnly(bool forRestore) const
{
    QStringList servers;
    for (const Slot& s : copyOrder())
        if (AppPaths::isServerPath(dm_.databasePath(s.db)))
            servers << dm_.databasePath(s.db);
    if (servers.isEmpty())
        return true;
    ShowMessageForm(
        (forRestore ? QStringLiteral("BANCO DE DADOS NO SERVIDOR - A RESTAURAÇÃO DEVE SER FEITA NO "
                                     "PRÓPRIO SERVIDOR. NADA FOI RESTAURADO.")
                    : QStringLiteral("BANCO DE DADOS NO SERVIDOR - A CÓPIA DE SEGURANÇA DEVE SER FEITA "
                                     "NO PRÓPRIO SERVIDOR. NADA FOI COPIADO."))
        + u'\n' + servers.join(u'\n'));
    return false;
}

bool BackupCopy::reconnect()
{
    try {
        dm_.connectAll();
        return true;
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return false;
    }
}

BackupCopy::Outcome BackupCopy::CopyDatabaseFiles(const QString& chosenFolder, const QDateTime& start)
{
    Outcome out;
    if (!localFilesOnly(false)) {
        out.status = Status::ServerDatabase;
        return out;
    }
    if (chosenFolder.trimmed().isEmpty()) {
        out.status = Status::NoFolder;
        return out;
    }
    const QString name = copyFolderName(start);
    out.folder = QDir::cleanPath(chosenFolder + u'/' + name);

    // No file may be in use while it is copied.
    dm_.disconnectAll();
    bool declined = false;
    try {
        const QFileInfo folder(out.folder);
        if (!folder.isDir())
            QDir(chosenFolder).mkdir(name);
        if (!QFileInfo(out.folder).isDir()) {
            ShowMessageForm(QStringLiteral("PASTA NÃO FOI CRIADA - COPIA NÃO REALIZADA"));
            reconnect();
            out.status = Status::FolderNotCreated;
            return out;
        }
        for (const Slot& s : copyOrder()) {
            const QString src = dm_.databasePath(s.db);
            const QString dst = out.folder + u'/' + s.name;
            const bool existed = QFileInfo::exists(dst);
            if (existed
                && Messages::ask(QStringLiteral("Foi encontrado um arquivo com o mesmo nome, deseja "
                                                "substituir o arquivo?"),
                                 Messages::Buttons::YesNo)
                       != Messages::Answer::Yes) {
                Messages::plain(QStringLiteral("#Atenção# - Cópia não realizada."));
                declined = true;
                continue;
            }
            QString problem;
            run([&] {
                problem = DbFiles::copyCheckedDatabase(src, dst);
                if (problem.isEmpty() && QFileInfo(dst).size() != QFileInfo(src).size())
                    problem = QStringLiteral("CÓPIA INCOMPLETA (TAMANHO DIFERENTE DO ORIGINAL)");
            });
            if (!problem.isEmpty())
                out.failures << s.name + QStringLiteral(": ") + problem;
            else if (existed)
                Messages::plain(QStringLiteral("Arquivo substituído com sucesso."));
        }
    } catch (...) {
        reconnect();
        throw;
    }
    const bool connected = reconnect();
    if (!out.failures.isEmpty()) {
        ShowMessageForm(QStringLiteral("CÓPIA DE SEGURANÇA NÃO REALIZADA - FALHOU:\n")
                        + failureLines(out.failures));
        out.status = Status::Failed;
        return out;
    }
    if (declined || !connected) {
        out.status = declined ? Status::Declined : Status::Failed;
        return out;
    }
    recordCopyDate(QDate::currentDate());
    out.status = Status::Done;
    return out;
}

void BackupCopy::recordCopyDate(const QDate& day)
{
    SharedQuery& q = dm_.Q(QStringLiteral("QConCop"));
    int code = 0;
    bestEffort("whether the copy date's row exists (then it is inserted)", [&] {
        q.open(QStringLiteral("select * from CONCOP where CODIGO =  1 "));
        code = q.hasRow() ? q.integer(QStringLiteral("CODIGO")) : 0;
    });
    q.close();
    const QVariantMap params{{QStringLiteral("CODIGO"), 1}, {QStringLiteral("DATACOPIA"), day}};
    if (code != 0)
        q.exec(QStringLiteral("update  CONCOP set DataCopia=:DATACOPIA Where Codigo =:CODIGO"), params);
    else
        q.exec(QStringLiteral("insert into CONCOP (CODIGO, DataCopia) values (:CODIGO, :DATACOPIA)"), params);
}

BackupCopy::Outcome BackupCopy::restore(const QString& copyFolder)
{
    Outcome out;
    if (!localFilesOnly(true)) {
        out.status = Status::ServerDatabase;
        return out;
    }
    if (copyFolder.trimmed().isEmpty()) {
        out.status = Status::NoFolder;
        return out;
    }
    out.folder = QDir::cleanPath(copyFolder);
    if (Messages::ask(QStringLiteral("OS DADOS ATUAIS DO SISTEMA SERÃO SUBSTITUÍDOS PELOS DA CÓPIA EM\n%1\n"
                                     "DESEJA RESTAURAR?")
                          .arg(QDir::toNativeSeparators(out.folder)),
                      Messages::Buttons::YesNo)
        != Messages::Answer::Yes) {
        out.status = Status::Declined;
        return out;
    }

    struct Item {
        Slot slot;
        QString source, destination, problem;
    };
    QList<Item> items;
    for (const Slot& s : restoreOrder())
        items.append({s, AppPaths::findIgnoringCase(out.folder + u'/' + s.name), dm_.databasePath(s.db), {}});

    // The chosen copy must be a whole set of this program's three databases, each under its
    // own name, before anything is touched.
    run([&] {
        for (Item& it : items)
            it.problem = DbFiles::checkDatabase(it.source, it.slot.db);
    });
    for (const Item& it : std::as_const(items))
        if (!it.problem.isEmpty())
            out.failures << it.slot.name + QStringLiteral(": ") + it.problem;
    if (!out.failures.isEmpty()) {
        ShowMessageForm(QStringLiteral("A CÓPIA ESCOLHIDA NÃO ESTÁ COMPLETA, NÃO ABRE OU NÃO É DESTE SISTEMA - "
                                       "NADA FOI RESTAURADO:\n")
                        + failureLines(out.failures));
        out.status = Status::Refused;
        return out;
    }

    dm_.disconnect(DbId::Main);
    dm_.disconnect(DbId::Local);
    dm_.disconnect(DbId::Trans);
    int replaced = 0;
    try {
        // Every file is staged and checked first; only a complete set replaces the current one.
        run([&] {
            std::vector<std::unique_ptr<DbFiles::StagedCopy>> staged;
            for (Item& it : items) {
                auto c = std::make_unique<DbFiles::StagedCopy>(it.source, it.destination);
                if (!c->stage())
                    it.problem = c->error();
                else if (const QString p = DbFiles::checkDatabase(c->stagedPath(), it.slot.db); !p.isEmpty())
                    it.problem = QStringLiteral("A CÓPIA ") + p;
                staged.push_back(std::move(c));
            }
            for (const Item& it : items)
                if (!it.problem.isEmpty())
                    return;
            for (qsizetype i = 0; i < items.size(); ++i) {
                if (staged[size_t(i)]->commit())
                    ++replaced;
                else
                    items[i].problem = staged[size_t(i)]->error();
            }
        });
    } catch (...) {
        reconnect();
        throw;
    }
    for (const Item& it : std::as_const(items))
        if (!it.problem.isEmpty()) {
            out.failures << it.slot.name + QStringLiteral(": ") + it.problem;
            ShowMessageForm(QStringLiteral("O ARQUIVO %1 NÃO FOI RESTARUADO").arg(it.slot.name) + u'\n'
                            + it.problem
                            + (replaced == 0 ? QStringLiteral("\nNENHUM ARQUIVO FOI SUBSTITUÍDO") : QString()));
        }
    const bool connected = reconnect();
    if (!connected)
        out.failures << QStringLiteral("CONEXÃO");
    if (replaced > 0) {
        // The program starts again on the restored data.
        session().FechaBck = 9;
        ShowMessageForm(QStringLiteral("FIM DE PROCESSO - O SISTEMA VAI SER FECHADO "));
    }
    out.status = out.failures.isEmpty() ? Status::Done : Status::Failed;
    return out;
}

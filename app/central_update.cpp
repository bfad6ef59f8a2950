#include "app/central_update.h"

#include "data/db_error.h"
#include "data/parameters.h"
#include "data/schema_upgrade.h"
#include "data/shared_query.h"
#include "exchange/seller_update_import.h"
#include "platform/secrets/password_verifier.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "platform/core/app_paths.h"
#include "platform/text/cp1252.h"
#include "ui/messages.h"
#include "ui/text_order.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlQuery>

namespace {

// The file's lines as the platform reads them: a final line break ends the last line.
std::optional<QStringList> readLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    QStringList lines = cp1252::decode(bytes).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString& l : lines)
        if (l.endsWith(u'\r'))
            l.chop(1);
    return lines;
}

QDate dateOf(const QString& line) { return QDate::fromString(line.mid(0, 10), QStringLiteral("dd/MM/yyyy")); }
QTime timeOf(const QString& line) { return QTime::fromString(line.mid(10, 8), QStringLiteral("HH:mm:ss")); }

// A file in the cloud folder, found ignoring case.
QString inCloud(const QString& cloudFolder, const QString& relative)
{
    return AppPaths::toNative(cloudFolder + relative);
}

} // namespace

CentralUpdate::Stamp CentralUpdate::defaultLocalStamp()
{
    return {QDate(2000, 5, 25), QTime(0, 0, 0)};
}

CentralUpdate::Stamp CentralUpdate::readLocalStamp(const QString& file)
{
    Stamp s = defaultLocalStamp();
    const auto lines = readLines(file);
    if (!lines || lines->isEmpty())
        return s;
    const QString& line = lines->first();
    const QDate d = dateOf(line);
    if (!d.isValid())
        return s;
    s.date = d;
    const QTime t = timeOf(line);
    if (t.isValid())
        s.time = t;
    return s;
}

std::optional<CentralUpdate::Stamp> CentralUpdate::readCloudStamp(const QString& file)
{
    const auto lines = readLines(file);
    if (!lines || lines->isEmpty())
        return std::nullopt;
    const QString& line = lines->last();
    const QDate d = dateOf(line);
    const QTime t = timeOf(line);
    if (!d.isValid() || !t.isValid())
        return std::nullopt;
    return Stamp{d, t};
}

CentralUpdate::Kind CentralUpdate::decide(const Stamp& local, const std::optional<Stamp>& cloud, bool general)
{
    if (!cloud)
        return Kind::None;
    const bool laterDate = cloud->date > local.date;
    const bool otherTime = cloud->date == local.date && cloud->time != local.time;
    if (!laterDate && !otherTime)
        return Kind::None;
    if (general)
        return Kind::General;
    return laterDate ? Kind::SellerNewerDate : Kind::SellerOtherTime;
}

CentralUpdate::CentralUpdate(TDMTab& dm, Session& s) : dm_(dm), s_(s) {}

QString CentralUpdate::replaceTransferDatabase(const QString& cloudFile)
{
    const QString target = dm_.databasePath(DbId::Trans);
    if (AppPaths::isServerPath(target))
        return QStringLiteral("O BANCO DE TRANSFERÊNCIA ESTÁ NO SERVIDOR (%1)").arg(target);
    // The engine holds an open file; it is replaced only with its connection closed.
    dm_.disconnect(DbId::Trans);
    QString problem;
    const auto copy = [&] { problem = DbFiles::copyCheckedDatabase(cloudFile, target, copyGoOn, DbId::Trans); };
    if (runner)
        runner(copy);
    else
        copy();
    try {
        dm_.connect(DbId::Trans);
    } catch (const DbError& e) {
        return problem.isEmpty() ? e.logged() : problem + u'\n' + e.logged();
    }
    return problem;
}

CentralUpdate::Result CentralUpdate::run()
{
    Result r;
    const Stamp local = readLocalStamp(AppPaths::toNative(s_.GuardaCaminhoTrans + QStringLiteral("DatAtuLoc.txt")));
    s_.CaminhoDasNuvens = QStringLiteral("C:\\Users\\") + s_.NomeUsuarioWindows + s_.PastaDasNuvens + s_.NAR
        + QStringLiteral("\\");
    if (s_.SouPreposto != 1)
        return r;

    const std::optional<Stamp> cloud = readCloudStamp(inCloud(s_.CaminhoDasNuvens, QStringLiteral("DatAtu.txt")));
    const QString geral = inCloud(s_.CaminhoDasNuvens, QStringLiteral("GERAL\\Geral.txt"));
    const bool general = QFileInfo(geral).isFile();
    if (general) {
        const auto lines = readLines(geral);
        SenhaGeral() = lines && lines->size() >= 2 ? lines->at(1) : QString();
    }
    r.kind = decide(local, cloud, general);
    if (r.kind == Kind::None)
        return r;
    if (!(r.kind == Kind::General ? generalPanel : sellerPanel)) {
        r.waiting = true;
        ShowMessageForm(waitingMessage());
        return r;
    }

    r.failure = replaceTransferDatabase(inCloud(s_.CaminhoDasNuvens, QString::fromLatin1(TDMTab::kTransFile)));
    r.copied = r.failure.isEmpty();
    if (!r.copied) {
        // Without the new transfer data the rest of the update must wait for the next start.
        ShowMessageForm(QStringLiteral("A ATUALIZAÇÃO DA NUVEM NÃO FOI APLICADA - O ARQUIVO %1 NÃO FOI "
                                       "COPIADO:\n%2\nOS DADOS ANTERIORES FORAM MANTIDOS.")
                            .arg(QString::fromLatin1(TDMTab::kTransFile), r.failure));
        return r;
    }
    switch (r.kind) {
    case Kind::General:
        r.panel = Panel::General;
        break;
    case Kind::SellerNewerDate:
        ShowMessageForm(QStringLiteral("OS DADOS DO SEU SISTEMA FORAM ATUALIZADOS PELO  DROPBOX"));
        r.panel = Panel::Seller;
        break;
    case Kind::SellerOtherTime:
        ShowMessageForm(QStringLiteral("OS DADOS DO SEU SISTEMA FORAM ATUALIZADOS PELO  APLICATIVO DA NUVEM"));
        r.panel = Panel::Seller;
        break;
    case Kind::None:
        break;
    }
    return r;
}

QString CentralUpdate::waitingMessage()
{
    return QStringLiteral("HÁ UMA ATUALIZAÇÃO DA NUVEM AGUARDANDO - ELA AINDA NÃO PODE SER APLICADA NESTA "
                          "VERSÃO DO SISTEMA. OS DADOS ATUAIS FORAM MANTIDOS.");
}

QString& SenhaGeral()
{
    static QString value;
    return value;
}

bool CheckCentralUpdate(const std::function<void()>& ShowSellerUpdatePanel,
                        const std::function<void()>& ShowGeneralUpdatePanel)
{
    if (!DMTab)
        return false;
    CentralUpdate u(*DMTab, session());
    u.sellerPanel = bool(ShowSellerUpdatePanel);
    u.generalPanel = bool(ShowGeneralUpdatePanel);
    const CentralUpdate::Result r = u.run();
    if (r.panel == CentralUpdate::Panel::Seller && ShowSellerUpdatePanel)
        ShowSellerUpdatePanel();
    else if (r.panel == CentralUpdate::Panel::General && ShowGeneralUpdatePanel)
        ShowGeneralUpdatePanel();
    return r.panel != CentralUpdate::Panel::None;
}

// ---- the update panels' commands ----

CloudUpdateCommands::CloudUpdateCommands(TDMTab& dm, Session& s) : dm_(dm), s_(s) {}

QString CloudUpdateCommands::cloudFile(const QString& name) const { return inCloud(s_.CaminhoDasNuvens, name); }

QStringList CloudUpdateCommands::replaceFromCloud(const QList<DbId>& dbs)
{
    QStringList failures;
    QList<DbFiles::Replacement> copies;
    for (DbId db : dbs) {
        const QString target = dm_.databasePath(db);
        if (AppPaths::isServerPath(target))
            failures << DbFiles::standardFileName(db) + QStringLiteral(": O BANCO DE DADOS ESTÁ NO SERVIDOR (%1)").arg(target);
        copies << DbFiles::Replacement{cloudFile(DbFiles::standardFileName(db)), target, DbFiles::CopyKind::Bytes, db};
    }
    if (!failures.isEmpty())
        return failures;
    // all three staged and checked before any replaces its file
    return DbFiles::replaceWithConnectionsClosed(dm_, dbs, copies, runner, copyGoOn);
}

void CloudUpdateCommands::presentNotice()
{
    const QString text = QString::fromUtf8(kNotice);
    if (!desktopNotice || !desktopNotice(QStringLiteral("SISTEMA QUIB"), text))
        ShowMessageForm(text);
}

void CloudUpdateCommands::markApplied()
{
    // a copy of the cloud's stamp, so the start-up no longer offers this publication
    QFile in(cloudFile(QStringLiteral("DatAtu.txt")));
    if (!in.open(QIODevice::ReadOnly))
        return;
    const QByteArray stamp = in.readAll();
    QSaveFile out(AppPaths::toNative(s_.GuardaCaminhoTrans) + QStringLiteral("/DatAtuLoc.txt"));
    if (!out.open(QIODevice::WriteOnly) || out.write(stamp) != stamp.size() || !out.commit())
        ShowMessageForm(QStringLiteral("NÃO FOI POSSÍVEL GRAVAR O ARQUIVO DatAtuLoc.txt - ESTA ATUALIZAÇÃO SERÁ "
                                       "OFERECIDA DE NOVO NO PRÓXIMO INÍCIO\n")
                        + out.errorString());
}

void CloudUpdateCommands::storeSellersCopy()
{
    try {
        Parameters::loadIntoSession(dm_, s_);
        // the row the string was read from, the current agency record's
        const ParString stored = ParameterRow::update(dm_, s_.CodUS, [](ParString& p) { p.set(ParPos::Preposto, u'S'); });
        s_.Par = stored.text();
        s_.SouPreposto = 1;
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

void CloudUpdateCommands::reconnectAndUpgrade()
{
    s_.CodUS = 1;
    try {
        dm_.disconnectAll();
        dm_.connectAll();
        const SchemaUpgrade::Report r = SchemaUpgrade(dm_).run();
        if (!r.indexNotice.isEmpty())
            ShowMessageForm(r.indexNotice);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

CloudUpdateCommands::Result CloudUpdateCommands::applyGeneral(const QString& typed)
{
    const QString& senha = SenhaGeral();
    if (!senha.isEmpty() && senha != QLatin1String("SEM SENHA") && !Secrets::PasswordVerifier::check(senha, typed).matches) {
        ShowMessageForm(QString::fromUtf8(kWrongGeneral));
        return Result::WrongPassword;
    }
    const QStringList failures = replaceFromCloud({DbId::Trans, DbId::Main, DbId::Local});
    if (!failures.isEmpty()) {
        ShowMessageForm(QStringLiteral("A ATUALIZAÇÃO GERAL NÃO FOI FEITA - OS ARQUIVOS ANTERIORES FORAM MANTIDOS:\n")
                        + failures.join(u'\n'));
        return Result::Failed;
    }
    presentNotice();
    markApplied();
    storeSellersCopy();
    return Result::Done;
}

CloudUpdateCommands::Result CloudUpdateCommands::switchToSeller()
{
    const QStringList failures = replaceFromCloud({DbId::Trans});
    if (!failures.isEmpty()) {
        ShowMessageForm(QStringLiteral("O BANCO DE TRANSFERÊNCIA NÃO FOI ATUALIZADO - O ANTERIOR FOI MANTIDO:\n")
                        + failures.join(u'\n'));
        return Result::Failed;
    }
    presentNotice();
    return Result::Done;
}

void CloudUpdateCommands::cancelGeneral(bool noMoreNotice)
{
    if (noMoreNotice)
        markApplied();
    reconnectAndUpgrade();
}

void CloudUpdateCommands::cancelSeller(bool noMoreNotice)
{
    const QStringList failures = replaceFromCloud({DbId::Trans});
    if (!failures.isEmpty())
        ShowMessageForm(QStringLiteral("O BANCO DE TRANSFERÊNCIA NÃO FOI ATUALIZADO - O ANTERIOR FOI MANTIDO:\n")
                        + failures.join(u'\n'));
    else if (noMoreNotice)
        markApplied(); // a refused publication is offered again
    reconnectAndUpgrade();
}

bool CloudUpdateCommands::reloadSellers(bool all)
{
    try {
        SharedQuery& ven = dm_.Q(QStringLiteral("QVen"));
        ven.open(QStringLiteral("SELECT  Nome, Codigo, Ativado FROM VENDEDOR")
                 + (all ? QString() : QStringLiteral(" where coalesce(ATIVADO, 0) <> 1")) + QStringLiteral(" ORDER BY ") + TextOrder::statementOrder(QStringLiteral("NOME")));
        ven.first();
        return true;
    } catch (const DbError&) {
        ShowMessageForm(QStringLiteral("Não há vendedores"));
        return false;
    }
}

CloudUpdateCommands::Result CloudUpdateCommands::applySeller(const QString& typed)
{
    std::optional<int> seller;
    try {
        SharedQuery& ven = dm_.Q(QStringLiteral("QVen"));
        if (ven.isOpen() && ven.hasRow() && !ven.value(QStringLiteral("CODIGO")).isNull())
            seller = ven.integer(QStringLiteral("CODIGO"));
        if (seller) {
            QSqlQuery q = Sql::exec(dm_.KalmetQuibTransFB(), QStringLiteral("select SENHA from VENSEN where CODVEN = :C"),
                                    {{QStringLiteral("C"), *seller}});
            if (q.next() && !q.value(0).isNull()
                && !Secrets::PasswordVerifier::check(q.value(0).toString(), typed).matches) {
                ShowMessageForm(QString::fromUtf8(kWrongSeller));
                return Result::WrongPassword;
            }
        }
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return Result::Failed;
    }

    SellerUpdateImport imp(dm_);
    imp.progress = progress;
    imp.onLine = onLine;
    const QString path = SellerUpdateImport::filePath(s_.CaminhoDasNuvens, seller);
    const SellerUpdateImport::Outcome o = imp.run(path, seller.value_or(0), seller.has_value());
    switch (o.status) {
    case SellerUpdateImport::Status::Failed:
        ShowMessageForm(o.failureText());
        return Result::Failed;
    case SellerUpdateImport::Status::FileNotFound:
        // the transfer database of the publication is in place; the seller's data must be
        // sent again
        Messages::plain(o.cause);
        break;
    case SellerUpdateImport::Status::Applied:
        ShowMessageForm(QString::fromUtf8(kApplied));
        if (!o.skipped.isEmpty())
            ShowMessageForm(QStringLiteral("ESTAS LINHAS DO ARQUIVO NÃO FORAM IMPORTADAS:\n") + o.skippedText());
        break;
    }
    storeSellersCopy();
    markApplied();
    return Result::Done;
}

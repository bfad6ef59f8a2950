#include "app/central_update.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "platform/core/app_paths.h"
#include "platform/text/cp1252.h"
#include "ui/messages.h"

#include <QFile>
#include <QFileInfo>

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
    const QString problem = DbFiles::copyCheckedDatabase(cloudFile, target, copyGoOn);
    try {
        dm_.connect(DbId::Trans);
    } catch (const DbError& e) {
        return problem.isEmpty() ? e.display() : problem + u'\n' + e.display();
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

/*
 * Brings the session and the database module from nothing to ready for work, reporting the result
 * as an Outcome. The order matters: the configuration file fills both objects, then the
 * connections open, the schema upgrade runs, and only then are the tables read. A missing
 * configuration or a DbError that reaches run() ends the start with a message.
 */
#include "app/startup.h"

#include "data/arq_dir.h"
#include "data/best_effort.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/parameters.h"
#include "data/schema_upgrade.h"
#include "data/session.h"
#include "platform/core/app_paths.h"
#include "ui/user_action.h"

bool StartUp::createWorkFolders()
{
    return AppPaths::ensureDir(AppPaths::ftpDir()) && AppPaths::ensureDir(AppPaths::ftpReceivedDir());
}

void StartUp::readPhoneOrderFolder()
{
    // The last row by ID wins: "LOJA " gives "LOJA/PEDIDOS", while an empty table gives
    // "/PEDIDOS".
    bestEffort("the phone orders' folder name (the one set before stays until the upgrade makes the table)", [&] {
        SharedQuery& q = dm_.Q(QStringLiteral("QNomPasCel"));
        q.open(QStringLiteral("select * from NomPasCel order by ID"));
        if (q.last())
            s_.NomePasta = q.text(QStringLiteral("NOMPASCEL")).trimmed() + QStringLiteral("/PEDIDOS");
        else
            s_.NomePasta = QStringLiteral("/PEDIDOS");
    });
}

bool StartUp::loadParameters()
{
    // CodUS must already be set, since it picks the row.
    SharedQuery& q = dm_.Q(QStringLiteral("QPar"));
    q.open(QStringLiteral("select * from Parrametro where CODIGO = :C"), {{QStringLiteral(":C"), s_.CodUS}});
    const bool found = q.hasRow();
    QString par = found ? q.text(QStringLiteral("PARAMETRO")) : QString();
    if (par.size() < 100)
        par = par.leftJustified(100, u'0');
    // A missing row leaves 100 zeros, so position 38 can be read and does not hold "S"; longer
    // strings are kept whole.
    s_.Par = par;
    // Only ever raises the flag; run() clears it beforehand.
    if (s_.parAt(38) == u'S')
        s_.SouPreposto = 1;
    return found;
}

StartUp::Outcome StartUp::run(const QString& arqDirFile)
{
    s_.UsuCan = 0;
    s_.PedTra = 0;
    s_.GarTra = 0;
    s_.NomUsu.clear();
    s_.CodUsu = 0;
    s_.SouPreposto = 0;
    createWorkFolders();

    const auto cfg = ArqDir::read(arqDirFile);
    if (!cfg)
        return {false, QString::fromUtf8(kNoArqDir)};
    cfg->applyTo(s_);
    cfg->applyTo(dm_);
    // Zero means no agency was configured, so record 1 is used by the queries below.
    if (s_.CodUS == 0)
        s_.CodUS = 1;

    try {
        dm_.connectAll();
        SchemaUpgrade up(dm_);
        up.notify = notify;
        up.onStep = onStep;
        up.run();
        // The birthday switch comes from row 1, once, whatever record the program works for.
        s_.RecAni = ParameterRow::read(dm_, 1).par().isOn(ParPos::Ani) ? 1 : 0;
        readPhoneOrderFolder();
        // said; the start goes on without the agency's row
        runUserAction([&] {
            dm_.Q(QStringLiteral("QUsu")).open(QStringLiteral("select * from USUARIO where CODIGO = :C"),
                                               {{QStringLiteral(":C"), s_.CodUS}});
        });
        dm_.Q(QStringLiteral("QRep")).open(QStringLiteral("SELECT * FROM REPRES"));
        loadParameters();
    } catch (const DbError& e) {
        dm_.disconnectAll();
        return {false, e.logged()};
    }
    // Reached only when the whole sequence succeeded.
    s_.JaFez = 1;
    return {true, {}};
}

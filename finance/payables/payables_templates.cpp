/*
 * Gives the resource path of a printout template and the agency name for its heading. The first
 * path request also registers the embedded resources.
 */
#include "finance/payables/payables_templates.h"

#include <QtGlobal>

// Stands outside any namespace because Q_INIT_RESOURCE cannot be used inside one.
static void initPayablesResources() { Q_INIT_RESOURCE(payables_reports); }

QString payablesTemplate(const QString& file)
{
    // A function static runs its initialiser once; the comma expression turns the void call into a
    // value.
    static const bool once = (initPayablesResources(), true);
    Q_UNUSED(once);
    return QStringLiteral(":/finance/payables/") + file;
}

#include "data/best_effort.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "data/shared_query.h"

QString payablesAgencyName(TDMTab& dm)
{
    return bestEffort("the agency's name in the payables' headings", [&] {
               return Sql::scalar(dm.KalmetQuibTransFB(), QStringLiteral("select NOME from USUARIO where CODIGO = :C"),
                                  {{QStringLiteral(":C"), session().CodUS}})
                   .toString();
           })
        .value_or(QString());
}

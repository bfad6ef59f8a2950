#include "tools/tools_templates.h"

#include "data/dm_tab.h"
#include "data/session.h"
#include "data/shared_query.h"

// The read of the reports' heading, apart from the preview that shows it.
QString agencyName()
{
    return Sql::scalar(DMTab->db(DbId::Trans), QStringLiteral("select NOME from USUARIO where CODIGO = :C"),
                       {{QStringLiteral("C"), session().CodUS}})
        .toString();
}

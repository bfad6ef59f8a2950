#include "data/access_rights.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "data/shared_query.h"

int ReadAccessRights(TDMTab& dm, Session& s)
{
    s.NegaAcesso = 0;
    bool refused = false;
    try {
        SharedQuery& q = dm.Q(QStringLiteral("QUsuSen"));
        q.open(QStringLiteral("select * from UsuSen where CODUSU = :C"), {{QStringLiteral(":C"), s.CodUsu}});
        if (q.hasRow()) {
            const int resAce = q.integer(QStringLiteral("RESACE"));
            refused = resAce == 1;
            if (resAce == 2)
                s.NegaAcesso = 2;
        } else {
            // Nobody logged in: only an installation without users works unrestricted.
            refused = Sql::scalar(dm.db(DbId::Main), QStringLiteral("select count(*) from UsuSen")).toInt() > 0;
        }
    } catch (const DbError&) {
        refused = true; // rights that cannot be read are not granted
    }
    if (refused)
        s.NegaAcesso = 1;
    return s.NegaAcesso;
}

#include "app/app_store.h"

#include "data/dm_tab.h"
#include "data/shared_query.h"

namespace AppStore {

SharedQuery& OpenAgencies(TDMTab& dm)
{
    SharedQuery& q = dm.Q(QStringLiteral("QUsu"));
    q.open(QStringLiteral("select * from USUARIO"));
    return q;
}

void OpenAgency(TDMTab& dm, int code)
{
    dm.Q(QStringLiteral("QUsu")).open(QStringLiteral("select * from USUARIO where CODIGO = :CODIGO"),
                                     {{QStringLiteral("CODIGO"), code}});
}

void OpenCustomer(TDMTab& dm, int code)
{
    dm.Q(QStringLiteral("QCli")).open(QStringLiteral("select * from CLIENTE where CODIGO = :C"),
                                     {{QStringLiteral("C"), code}});
}

int OrderCustomer(TDMTab& dm, int number)
{
    SharedQuery& q = dm.Q(QStringLiteral("QCapPed"));
    q.open(QStringLiteral("select * from CAPPED where PEDIDO = :P"), {{QStringLiteral("P"), number}});
    return q.integer(QStringLiteral("CODIGOCLIENTE"));
}

LastCopy ReadLastCopy(TDMTab& dm)
{
    SharedQuery& q = dm.Q(QStringLiteral("QConCop"));
    q.open(QStringLiteral("select * from CONCOP where CODIGO = 1"));
    return {q.integer(QStringLiteral("CODIGO")), q.value(QStringLiteral("DATACOPIA")).toDate()};
}

QStringList OpenProgramNames(TDMTab& dm)
{
    QStringList names;
    SharedQuery& q = dm.Q(QStringLiteral("QProAbe"));
    q.open(QStringLiteral("select * from ProgramasAbertos ORDER BY CODIGO"));
    if (q.last()) {
        do
            names << q.text(QStringLiteral("NOMEPROGRAMA")).trimmed();
        while (q.seek(q.rowIndex() - 1));
    }
    return names;
}

} // namespace AppStore

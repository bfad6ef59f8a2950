#include "finance/debcre_selection.h"

#include <QStringList>

DebCreStatement debCreSelect(const DebCreSelection& s)
{
    DebCreStatement st;
    QStringList where;
    if (s.seller != 0) {
        where << QStringLiteral("CODVEN = :CodVen");
        st.params.insert(QStringLiteral(":CodVen"), s.seller);
    }
    if (!s.sit.isEmpty()) {
        where << QStringLiteral("SIT = :Sit");
        st.params.insert(QStringLiteral(":Sit"), s.sit);
    }
    if (!s.dateColumn.isEmpty() && s.from.isValid() && s.to.isValid()) {
        where << s.dateColumn + QStringLiteral(" between :DatIni and :DatFin");
        st.params.insert(QStringLiteral(":DatIni"), s.from);
        st.params.insert(QStringLiteral(":DatFin"), s.to);
    }
    st.sql = QStringLiteral("select * from DEBCRE");
    if (!where.isEmpty())
        st.sql += QStringLiteral(" where ") + where.join(QStringLiteral(" and "));
    if (!s.orderBy.isEmpty())
        st.sql += QStringLiteral(" order by ") + s.orderBy;
    return st;
}

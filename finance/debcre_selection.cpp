/*
 * Builds the DEBCRE select from the filters that are set, collecting each condition together with
 * its parameters so the text and the bindings stay in step. It only returns the statement; the
 * caller prepares and runs it.
 */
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
    // One invalid date makes the whole range unreadable: both bounds are then bound as null, never
    // one alone.
    const bool readable = s.from.isValid() && s.to.isValid();
    if (!s.dateColumn.isEmpty() && (readable || !s.dropUnreadableRange)) {
        // an unreadable date goes as null, which no date lies between
        const QVariant none(QMetaType::fromType<QDate>());
        where << s.dateColumn + QStringLiteral(" between :DatIni and :DatFin");
        st.params.insert(QStringLiteral(":DatIni"), readable ? QVariant(s.from) : none);
        st.params.insert(QStringLiteral(":DatFin"), readable ? QVariant(s.to) : none);
    }
    st.sql = QStringLiteral("select * from DEBCRE");
    // With no filter set there is no where clause and all the entries are selected.
    if (!where.isEmpty())
        st.sql += QStringLiteral(" where ") + where.join(QStringLiteral(" and "));
    if (!s.orderBy.isEmpty())
        st.sql += QStringLiteral(" order by ") + s.orderBy;
    return st;
}

QString debCreStatus(int choice)
{
    if (choice == 1)
        return QStringLiteral("N");
    if (choice == 2)
        return QStringLiteral("S");
    return {};
}

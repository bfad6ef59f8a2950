/*
 * Reads and stores parameter strings and copies one into the session. ParameterRow fetches and
 * writes the text, while ParString pads it and answers by position. The row for the session is
 * chosen by s.CodUS.
 */
#include "data/parameters.h"

#include "data/dm_tab.h"
#include "data/session.h"
#include "data/shared_query.h"

#include <stdexcept>

// An empty text becomes 100 zeros; one longer than 100 is kept uncut.
ParString::ParString(const QString& text) : text_(text)
{
    if (text_.size() < kLength)
        text_ = text_.leftJustified(kLength, u'0');
}

QChar ParString::at(int position) const
{
    return position >= 1 && position <= text_.size() ? text_.at(position - 1) : QChar(u'0');
}

void ParString::set(int position, QChar c)
{
    if (position < 1 || position > kMaxLength)
        throw std::out_of_range("parameter position outside the string");
    // Setting position 110 in a string of 100 first grows it to 110, then writes index 109.
    if (text_.size() < position)
        text_ = text_.leftJustified(position, u'0');
    text_[position - 1] = c;
}

ParameterRow ParameterRow::read(TDMTab& dm, int codigo)
{
    ParameterRow r;
    r.codigo_ = codigo;
    QSqlQuery q = Sql::exec(dm.db(DbId::Local),
                            QStringLiteral("select PARAMETRO from Parrametro where CODIGO = :C"),
                            {{QStringLiteral(":C"), codigo}});
    if (q.next()) {
        r.exists_ = true;
        r.par_ = ParString(q.value(0).toString());
    }
    return r;
}

// Counts the row again instead of relying on exists_, inside the transaction that updates or
// inserts it. exists_ turns true after the commit, so a failed write leaves it as it was.
void ParameterRow::write(TDMTab& dm)
{
    QSqlDatabase db = dm.db(DbId::Local);
    const QVariantMap p{{QStringLiteral(":C"), codigo_}, {QStringLiteral(":P"), par_.text()}};
    TxGuard tx(db);
    const QVariant n = Sql::scalar(db, QStringLiteral("select count(*) from Parrametro where CODIGO = :C"),
                                   {{QStringLiteral(":C"), codigo_}});
    if (n.toInt() > 0)
        Sql::exec(db, QStringLiteral("update Parrametro set PARAMETRO = :P where CODIGO = :C"), p);
    else
        Sql::exec(db, QStringLiteral("insert into Parrametro (CODIGO, PARAMETRO) values (:C, :P)"), p);
    tx.commit();
    exists_ = true;
}

namespace Parameters {
ParString current() { return current(session()); }
ParString current(const Session& s) { return ParString(s.Par); }

bool loadIntoSession(TDMTab& dm, Session& s)
{
    const ParameterRow row = ParameterRow::read(dm, s.CodUS);
    s.Par = row.par().text();
    if (row.par().isOn(ParPos::Preposto))
        s.SouPreposto = 1;
    return row.exists(); // RecAni stays as the start read it from row 1
}
}

/*
 * Reads one company's price rows, keeps the first occurrence of each reference, and replaces the
 * contents of CONREF with the result. The prices are read completely before the old list is
 * touched, so a failed read leaves CONREF as it was.
 */
#include "registries/company_references.h"

#include "data/db_error.h"
#include "data/dm_tab.h"

#include <QSet>

QStringList RebuildCompanyReferences(TDMTab& dm, int company, const std::function<void()>& step)
{
    // `step` is empty by default, and calling an empty std::function would throw.
    const auto advance = [&] {
        if (step)
            step();
    };
    SharedQuery& prices = dm.Q(QStringLiteral("QPrePro"));
    QStringList refs;
    // The set only answers whether a reference was seen; the list keeps the order. Rows B, A, B
    // give B, A.
    QSet<QString> seen;
    try {
        prices.open(QStringLiteral("select * from PrePro where LINHA = :LINHA"), {{QStringLiteral("LINHA"), company}});
        if (prices.first()) {
            do {
                const QString r = prices.text(QStringLiteral("REFERENCIA"));
                if (!seen.contains(r)) {
                    seen.insert(r);
                    refs << r;
                }
                advance();
            } while (prices.next());
        }
    } catch (const DbError& e) {
        throw DbError(QStringLiteral("Índice PrePro.DB não encontrado"), e.detail());
    }
    SharedQuery& list = dm.Q(QStringLiteral("QConRef"));
    list.close();
    {
        // The delete and the inserts are committed together, after the last reference is written.
        // Errors here are outside the try above and keep their own message.
        TxGuard tx(dm.db(DbId::Local));
        Sql::exec(tx.db(), QStringLiteral("delete from CONREF"));
        for (const QString& r : refs) {
            Sql::exec(tx.db(), QStringLiteral("insert into CONREF (REFERENCIA) values (:REFERENCIA)"),
                      {{QStringLiteral("REFERENCIA"), r}});
            advance();
        }
        tx.commit();
    }
    list.open(QStringLiteral("SELECT *  FROM CONREF"));
    return refs;
}

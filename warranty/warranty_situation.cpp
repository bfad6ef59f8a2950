/*
 * Keeps one situation row per warranty claim in the table the document kind names. Text from the
 * caller is turned into a claim number, a date and a remark first, and the database is written
 * only once these pass. Saving and undoing each run in a transaction and report back through an
 * Outcome, while reading lets a database error reach the caller.
 */
#include "warranty/warranty_situation.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/store/order_header_store.h"
#include "platform/text/cp1252.h"

#include <QSqlQuery>

namespace {
// Capital MM is the month; in Qt formats mm means minutes.
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");
}

// Both arguments are kept as references, so they must outlive this object.
WarrantySituation::WarrantySituation(TDMTab& dm, const SalesDocumentKind& kind) : dm_(dm), kind_(kind) {}

QString WarrantySituation::noNumberMessage(const SalesDocumentKind& kind)
{
    return QStringLiteral("NÚMERO %1 INVÁLIDO").arg(kind.messageNoun);
}

// The check comes before the conversion because toInt gives 0 for text it cannot read, which would
// pass for a claim number.
std::optional<int> WarrantySituation::numberOf(const QString& text) const
{
    if (!OrderHeaderStore::validNumber(text))
        return std::nullopt;
    return text.trimmed().toInt();
}

std::optional<WarrantySituationRow> WarrantySituation::read(int number)
{
    // A table name cannot be a bound parameter, so it is put into the text; the claim number is
    // bound.
    QSqlQuery q = Sql::exec(dm_.db(kind_.situationDatabase),
                            QStringLiteral("select SITUACAO, DATAEFETIVACAO, DESCRICAO from %1 where PEDIDO = :P")
                                .arg(kind_.require(kind_.situationTable, "situação")),
                            {{QStringLiteral(":P"), number}});
    if (!q.next())
        return std::nullopt;
    return WarrantySituationRow{q.value(0).toInt(), q.value(1).toDate(), q.value(2).toString()};
}

WarrantySituationRow WarrantySituation::shown(int number)
{
    if (const auto row = read(number))
        return *row;
    return {0, QDate::currentDate(), QString()};
}

WarrantySituation::Outcome WarrantySituation::save(const QString& number, int situacao, const QString& dateText,
                                                   const QString& descricao)
{
    const std::optional<int> n = numberOf(number);
    if (!n)
        return {false, noNumberMessage(kind_)};
    // A date off the calendar fails too: "31/02/2024" fits the format but gives an invalid QDate.
    const QDate date = QDate::fromString(dateText.trimmed(), kDateFormat);
    if (!date.isValid())
        return {false, QStringLiteral("Data Inválida")};
    // An empty message means the remark is accepted. The whole text is tested, including what the
    // cut to 80 characters would drop.
    if (const QString refused = cp1252::refusalMessage(descricao); !refused.isEmpty())
        return {false, refused};
    const QString table = kind_.require(kind_.situationTable, "situação");
    // One map serves both statements below. Any situacao but 1 is stored as 0, so 2 becomes 0. The
    // remark is cut after its conversion, so the width applies to the text actually stored.
    const QVariantMap values{{QStringLiteral(":PEDIDO"), *n},
                             {QStringLiteral(":SITUACAO"), situacao == 1 ? 1 : 0},
                             {QStringLiteral(":DESCRICAO"), cp1252::nearest(descricao).left(kDescriptionWidth)},
                             {QStringLiteral(":DATAEFETIVACAO"), date}};
    try {
        TxGuard tx(dm_.db(kind_.situationDatabase));
        QSqlQuery u = Sql::exec(tx.db(),
                                QStringLiteral("update %1 set SITUACAO = :SITUACAO, DESCRICAO = :DESCRICAO, "
                                               "DATAEFETIVACAO = :DATAEFETIVACAO where PEDIDO = :PEDIDO")
                                    .arg(table),
                                values);
        // No row touched by the update leads to the insert, inside the same transaction.
        if (u.numRowsAffected() < 1)
            Sql::exec(tx.db(),
                      Sql::insertSql(table, {QStringLiteral("PEDIDO"), QStringLiteral("SITUACAO"), QStringLiteral("DESCRICAO"),
                                             QStringLiteral("DATAEFETIVACAO")}),
                      values);
        tx.commit();
    } catch (const DbError& e) {
        return {false, e.display()};
    }
    return {true, QString()};
}

WarrantySituation::Outcome WarrantySituation::undo(const QString& number)
{
    const std::optional<int> n = numberOf(number);
    if (!n)
        return {false, noNumberMessage(kind_)};
    try {
        TxGuard tx(dm_.db(kind_.situationDatabase));
        QSqlQuery d = Sql::exec(tx.db(),
                                QStringLiteral("delete from %1 where PEDIDO = :P").arg(kind_.require(kind_.situationTable, "situação")),
                                {{QStringLiteral(":P"), *n}});
        const bool gone = d.numRowsAffected() > 0;
        tx.commit();
        // Finding nothing to delete counts as not done, though no error occurred.
        return gone ? Outcome{true, QStringLiteral("Registro Excluído!")} : Outcome{false, QStringLiteral("NÃO HÁ REGISTRO GRAVADO!")};
    } catch (const DbError& e) {
        return {false, e.display()};
    }
}

/*
 * Looks up and enters receipts in the table PACREC. A caller builds a Key with one of the static
 * makers, asks contains, allRegistered or phoneOrderStored about it, and passes it to add beside
 * the rows it imports. The makers give each kind of entry its own shape in HASH and PEDIDO, so a
 * lookup has to use the same maker as the entry did. On a database without the table, ensureTable
 * has to come first.
 */
#include "exchange/received_register.h"

#include "data/best_effort.h"
#include "data/db_error.h"
#include "data/schema_catalogue.h"
#include "data/shared_query.h"
#include "platform/text/cp1252.h"

#include <QCryptographicHash>
#include <QFile>

namespace {
const QString kRegisterTable = QStringLiteral("PACREC");
}

// Lower case makes one digest one key, however its hex digits were written.
ReceivedRegister::Key ReceivedRegister::package(const QString& sha256) { return {sha256.toLower(), QString()}; }

ReceivedRegister::Key ReceivedRegister::phoneOrder(const QString& fileSha256, int phoneOrderNumber)
{
    return {fileSha256.toLower(), QString::number(phoneOrderNumber)};
}

ReceivedRegister::Key ReceivedRegister::phoneDatabaseOrder(int seller, const QString& seq)
{
    // At least three digits: seller 7 gives VEN007, seller 1234 gives VEN1234.
    return {QStringLiteral("VEN%1").arg(seller, 3, 10, QLatin1Char('0')), seq};
}

ReceivedRegister::Key ReceivedRegister::phoneSellerOrder(int seller, int phoneOrderNumber)
{
    return {QStringLiteral("CEL%1").arg(seller, 3, 10, QLatin1Char('0')), QString::number(phoneOrderNumber)};
}

ReceivedRegister::Key ReceivedRegister::phoneDatabaseOrderBySeqAlone(const QString& seq) { return {QString(), seq}; }

QString ReceivedRegister::sha256(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

QString ReceivedRegister::sha256OfFile(const QString& path, QString* error)
{
    QFile f(path);
    QCryptographicHash h(QCryptographicHash::Sha256);
    // addData reads the open file to its end in pieces, so a large file is not held in memory
    // whole. A file of zero bytes still has a digest of 64 digits, so an empty result stands for a
    // failed open or read alone.
    if (!f.open(QIODevice::ReadOnly) || !h.addData(&f)) {
        if (error)
            *error = f.errorString();
        return {};
    }
    return QString::fromLatin1(h.result().toHex());
}

ReceivedRegister::ReceivedRegister(QSqlDatabase main) : db_(std::move(main)) {}

bool ReceivedRegister::ensureTable(QSqlDatabase main)
{
    // a register of this shape answers; none yet, or one of another shape, is made below (and
    // a name taken by something else is said there)
    if (bestEffort("the received register's probe", [&] { Sql::exec(main, QStringLiteral("select first 1 HASH from PACREC")); }))
        return false;
    const TableDef* t = SchemaCatalogue::builtIn().table(kRegisterTable, DbId::Main);
    if (!t)
        throw DbError(QStringLiteral("TABELA PACREC FORA DO CATÁLOGO"));
    // The indexes follow the table they are built on, and an error in either reaches the caller.
    Sql::exec(main, createTableSql(*t));
    for (const QString& s : createIndexSql(*t))
        Sql::exec(main, s);
    return true;
}

bool ReceivedRegister::contains(const Key& key) const
{
    return Sql::scalar(db_, QStringLiteral("select count(*) from PACREC where HASH = :Hash and PEDIDO = :Pedido"),
                       {{QStringLiteral("Hash"), key.hash}, {QStringLiteral("Pedido"), key.order}})
               .toInt()
        > 0;
}

bool ReceivedRegister::allRegistered(const QString& fileSha256, const QList<int>& phoneOrders) const
{
    // One query an order, ended by the first one missing: with orders 1, 2 and 3 and no entry for
    // 2, the third is not asked for.
    for (int n : phoneOrders)
        if (!contains(phoneOrder(fileSha256, n)))
            return false;
    return true;
}

bool ReceivedRegister::phoneOrderStored(int seller, int phoneOrderNumber, int company, const QDate& day,
                                        const QString& cnpj) const
{
    if (contains(phoneSellerOrder(seller, phoneOrderNumber)))
        return true;
    // a file's entry names the number alone, which every seller's phone counts from 1, and a
    // seller's own copy numbers its orders too: it stands for this order only beside the
    // seller's order of that number for that company, day and customer
    return Sql::scalar(db_,
                       QStringLiteral("select count(*) from CAPPED c join CLIENTE k on k.CODIGO = c.CODIGOCLIENTE "
                                      "where c.CODIGOVENDEDOR = :V and c.PEDIDOVENDEDOR = :N and c.CODIGOFORNECEDOR = :E "
                                      "and c.DATAPEDIDO = :D and k.CGC = :Cgc and exists (select 1 from PACREC r "
                                      "where r.PEDIDO = :Pedido and r.ORIGEM = :Origem and char_length(r.HASH) = 64)"),
                       {{QStringLiteral("V"), seller},
                        {QStringLiteral("N"), phoneOrderNumber},
                        {QStringLiteral("E"), company},
                        {QStringLiteral("D"), day},
                        {QStringLiteral("Cgc"), cnpj},
                        {QStringLiteral("Pedido"), QString::number(phoneOrderNumber)},
                        {QStringLiteral("Origem"), QString::fromLatin1(kOriginPhoneFile)}})
               .toInt()
        > 0;
}

void ReceivedRegister::add(const Key& key, const QString& name, const QString& origin, const QDateTime& when)
{
    // A key with both parts empty would stand for no receipt. The package key of an unreadable
    // file, for which sha256OfFile gives an empty digest, ends here.
    if (!key.isValid())
        throw DbError(QStringLiteral("REGISTRO DE RECEBIMENTO SEM IDENTIFICAÇÃO"));
    // NOME and ORIGEM are cut to length, HASH and PEDIDO are not: a shortened key would no longer
    // match its lookup.
    Sql::exec(db_,
              Sql::insertSql(kRegisterTable, {QStringLiteral("HASH"), QStringLiteral("PEDIDO"), QStringLiteral("NOME"),
                                              QStringLiteral("ORIGEM"), QStringLiteral("DATREC")}),
              {{QStringLiteral("HASH"), key.hash},
               {QStringLiteral("PEDIDO"), key.order},
               // a name from a server may hold what the database's code page cannot
               {QStringLiteral("NOME"), cp1252::decode(cp1252::encode(name.left(255)))},
               {QStringLiteral("ORIGEM"), origin.left(20)},
               {QStringLiteral("DATREC"), when}});
}

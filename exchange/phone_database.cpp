/*
 * Keeps the tables of the phone file as static data and turns that data into SQL.
 * createStatement() builds a table's CREATE TABLE from its columns, and recreate() runs it, after
 * dropping the old table, on a connection the caller has opened. CreatePhoneDatabase() does not
 * use the layouts: it makes the file over a connection of its own, with the seed statement alone.
 * A new file therefore lacks the real tables until recreate() has run for each of them.
 */
#include "exchange/phone_database.h"

#include "data/db_error.h"
#include "data/shared_query.h"
#include "exchange/dm_servidor.h"
#include "platform/core/app_paths.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace PhoneDatabase {

namespace {

// T1 to T15 stand apart so that sellerTables() can splice them into CORPED between TIPO and
// DesMul.
QList<Column> sizeColumns()
{
    static const char* const names[] = {"T1", "T2", "T3", "T4", "T5", "T6", "T7", "T8",
                                        "T9", "T10", "T11", "T12", "T13", "T14", "T15"};
    QList<Column> out;
    for (const char* n : names)
        out << Column{n, "Float"};
    return out;
}

} // namespace

// Follows the layout's order, so a list built from it lines up with the columns createStatement()
// declares.
QStringList Table::columnNames() const
{
    QStringList out;
    for (const Column& c : columns)
        out << QLatin1String(c.name);
    return out;
}

// PERMULFIN, for example, gives "CREATE TABLE PERMULFIN (PEDIDO integer not null, CODVEN INTEGER,
// SEQ INTEGER, PERCENTUAL FLOAT, primary key (PEDIDO, SEQ))".
QString Table::createStatement() const
{
    QStringList parts;
    for (const Column& c : columns)
        parts << QLatin1String(c.name) + u' ' + QLatin1String(c.declaration);
    // A key of one column stands in that column's own declaration and `key` stays null; SQLite
    // refuses a table that declares both.
    if (key)
        parts << QStringLiteral("primary key (%1)").arg(QLatin1String(key));
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(QLatin1String(name), parts.join(QStringLiteral(", ")));
}

// Transp, NomPasCel and ConPag declare no primary key, so SQLite accepts two rows with the same ID
// there; in the other seven tables a repeated key fails the insert.
const QList<Table>& commonTables()
{
    // The spelling of a type also decides how SQLite stores a value. "VARCHAR(20)" contains CHAR
    // and keeps "007" as text; "vARcAHAR(1)" contains none of the fragments SQLite looks for, so
    // the column is NUMERIC and "007" becomes the number 7. Respelling a type thus changes the
    // stored data as well as the text the app reads.
    static const QList<Table> tables{
        {"PolVen",
         {{"ID", "integer not null primary key"}, {"CODREP", "INTEGER"}, {"CODPRO", "VARCHAR(20)"},
          {"VALINI", "FLOAT"}, {"VALFIN", "FLOAT"}, {"PER", "FLOAT"}, {"CodCla", "Integer"}}},
        {"Transp", {{"ID", "integer not null"}, {"Nome", "VarChar(90)"}}},
        {"NomPasCel", {{"ID", "integer not null"}, {"NomPasCel", "VarChar(100)"}}},
        {"ConPag", {{"ID", "integer not null"}, {"CODEMP", "INTEGER"}, {"DESCRICAO", "VarChar(90)"}}},
        {"CorPro",
         {{"ID", "INTEGER  not null primary key"}, {"CodigoFornecedor", "integer not null"},
          {"CodigoClasse", "INTEGER"}, {"Sequencia", "INTEGER"}, {"SequenciaCor", "INTEGER"},
          {"Sel", "vARcAHAR(1)"}, {"Descricao", "vARcAHAR(30)"}}},
        {"COLECAO", {{"CODIGO", "INTEGER  not null primary key"}, {"CODEMP", "INTEGER"}, {"DESCRICAO", "TEXT(60)"}}},
        {"EMPRESAS", {{"CODIGO", "INTEGER  not null primary key"}, {"NOME", "TEXT(90)"}}},
        {"CLASSE", {{"CODIGO", "INTEGER  not null primary key"}, {"CODEMP", "INTEGER"}, {"DESCRICAO", "TEXT(60)"}}},
        {"Produtos",
         {{"SEQ", "integer not null primary key"}, {"CODEMP", "INTEGER"}, {"CODCLA", "INTEGER"},
          {"SEQPRO", "INTEGER"}, {"CODIGO", "TEXT(20)"}, {"CODIGOBARRA", "TEXT(25)"}, {"COLECAO", "TEXT(40)"},
          {"DESCRICAO", "TEXT(250)"}, {"ST", "FLOAT"}, {"IPI", "FLOAT"}, {"ESTOQUE", "FLOAT"},
          {"UNIDADE", "TEXT(6)"}, {"PRECOMINIMO", "FLOAT"}, {"PRECO", "FLOAT"}}},
        {"PREPRO",
         {{"SEQUENCIAL", "integer not null primary key"}, {"CODEMP", "Integer"}, {"CLASSE", "Integer"},
          {"SEQ", "Integer"}, {"REFERENCIA", "TEXT (40)"}, {"PRECO", "FLOAT"}}},
    };
    return tables;
}

// PERMULFIN and PERMUL are keyed over several columns: PERMULFIN holds (500, 1) beside (500, 2)
// but refuses a second (500, 1). In PERMUL the columns PRODUTO, COR and SEQ may be null, and
// SQLite counts nulls in such a key as different, so rows with a null there do not collide.
const QList<Table>& sellerTables()
{
    // CORPED names QList<Column> explicitly because its three parts are joined with +, which
    // cannot take a bare braced list.
    static const QList<Table> tables{
        {"VENSEN",
         {{"CODIGO", "integer not null primary key"}, {"NOME", "varchar(60)"}, {"USUARIO", "varchar(1)"},
          {"SENHA", "varchar(20)"}}},
        {"PERMULFIN",
         {{"PEDIDO", "integer not null"}, {"CODVEN", "INTEGER"}, {"SEQ", "INTEGER"}, {"PERCENTUAL", "FLOAT"}},
         "PEDIDO, SEQ"},
        {"PERMUL",
         {{"PEDIDO", "integer not null"}, {"CODVEN", "INTEGER"}, {"ITEM", "INTEGER"}, {"PRODUTO", "vARcAHAR(20)"},
          {"COR", "vARcAHAR(20)"}, {"SEQ", "INTEGER"}, {"PERCENTUAL", "FLOAT"}},
         "PEDIDO, PRODUTO, COR, SEQ"},
        {"CORPED",
         QList<Column>{{"SEQ", "integer not null primary key"}, {"PEDIDO", "INTEGER"}, {"ITEM", "INTEGER"},
                       {"CODVEN", "INTEGER"}, {"CODEMP", "INTEGER"}, {"CLASSE", "INTEGER"},
                       {"SEQUSUARIO", "INTEGER"}, {"CODPRO", "TEXT(20)"}, {"DESPRO", "TEXT(250)"},
                       {"IPI", "FLOAT"}, {"ST", "FLOAT"}, {"DESVAL", "FLOAT"}, {"DESPER", "FLOAT"},
                       {"QUANTIDADE", "FLOAT"}, {"VALBRU", "FLOAT"}, {"VALUNI", "FLOAT"}, {"VALTOT", "FLOAT"},
                       {"TIPO", "TEXT(1)"}}
             + sizeColumns() + QList<Column>{{"DesMul", "vARcAHAR(80)"}, {"COR", "TEXT(30)"}}},
        {"CapPed",
         {{"PEDIDO", "integer not null primary key"}, {"CODEMP", "INTEGER"}, {"CODCLI", "INTEGER"},
          {"CODVEN", "INTEGER"}, {"DATPED", "DATE"}, {"CNPJCLI", "TEXT(18)"}, {"COLECAO", "TEXT(40)"},
          {"OB1", "TEXT(60)"}, {"OB2", "TEXT(60)"}, {"NOMCLI", "TEXT(120)"}, {"FORPAG", "TEXT(50)"},
          {"TABELA", "TEXT(60)"}, {"CONPAG", "TEXT(60)"}, {"DESVAL", "FLOAT"}, {"DESPER", "FLOAT"},
          {"QTDTOT", "FLOAT"}, {"VALTOT", "FLOAT"}, {"SEL", "TEXT(1)"}, {"DESMUL", "TEXT(80)"},
          {"ENVIADO", "TEXT(1)"}, {"CodTra", "Integer"}}},
        {"Cidades", {{"ID", "INTEGER not null primary key"}, {"NOME", "TEXT(90)"}}},
        {"Clientes",
         {{"CODIGO", "integer not null primary key"}, {"NOME", "TEXT(120)"}, {"NOMEFAN", "TEXT(120)"},
          {"CONTATO", "TEXT(30)"}, {"TELEFONE", "TEXT(30)"}, {"CELULAR", "TEXT(30)"}, {"EMAIL", "TEXT(100)"},
          {"CNPJ", "TEXT(18)"}, {"IE", "TEXT(18)"}, {"ENDERECO", "TEXT(90)"}, {"BAIRRO", "TEXT(60)"},
          {"CIDADE", "TEXT(90)"}, {"UF", "TEXT(90)"}, {"NUMERO", "TEXT(20)"}, {"COMPLEMENTO", "TEXT(60)"},
          {"CEP", "TEXT(09)"}, {"DATA", "DATE"}, {"CLIENTENOVO", "TEXT(01)"}}},
    };
    return tables;
}

// Has no key, so several rows may share one CEP. It is in neither list above, so a loop over those
// lists does not rebuild it.
const Table& postalCodeTable()
{
    static const Table t{"Cep",
                         {{"CEP", "VarCar(9) not null"}, {"Logradouro", "VarChar(120)"}, {"Bairro", "VarChar(90)"},
                          {"Cidade", "VarChar(90)"}, {"Uf", "VarChar(2)"}}};
    return t;
}

// The name must match in case as well: "Produtos" is found, "PRODUTOS" is not. A name in neither
// list gets the postal-code layout, which is also how "Cep" is answered. The reference points into
// static data and stays valid.
const Table& table(const char* name)
{
    for (const QList<Table>* list : {&commonTables(), &sellerTables()})
        for (const Table& t : *list)
            if (qstrcmp(t.name, name) == 0)
                return t;
    return postalCodeTable();
}

// Looks at existence alone: a file that holds just the seed table is not missing.
bool isMissing()
{
    return !QFileInfo(AppPaths::sqliteDir()).isDir() || !QFileInfo::exists(TDMServidor::phoneMasterPath());
}

// Run on a file that already exists, it keeps the tables there, because the seed statement creates
// Clientes only if no table has that name.
QString CreatePhoneDatabase()
{
    if (!AppPaths::ensureDir(AppPaths::sqliteDir()))
        return QStringLiteral("NÃO FOI POSSÍVEL CRIAR A PASTA ") + AppPaths::sqliteDir();
    // addDatabase() replaces a connection registered under the same name, so each call takes a
    // fresh one.
    const QString name = QStringLiteral("KqPhoneCreate_") + QUuid::createUuid().toString(QUuid::Id128);
    QString problem;
    {
        // The inner block ends the lives of db and the query before removeDatabase(); Qt warns of
        // a connection still in use if either is alive then.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(TDMServidor::phoneMasterPath());
        if (!db.open()) {
            problem = db.lastError().text();
        } else {
            QSqlQuery q(db);
            // SQLite reads the file at the first statement, so a file that is no database can pass
            // open() and fail here.
            if (!q.exec(QLatin1String(kSeedStatement)))
                problem = q.lastError().text();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    if (!problem.isEmpty())
        return loggedDetail(QStringLiteral("NÃO FOI POSSÍVEL CRIAR O BANCO DE DADOS DO CELULAR %1").arg(TDMServidor::phoneMasterPath()),
                            problem);
    return {};
}

// The rows are lost with the old table. No transaction is opened here, but SQLite's DROP and
// CREATE are transactional, so a rollback by the caller brings the old table back. This is also
// where the seed's two-column Clientes gives way to the full layout.
void recreate(QSqlDatabase& db, const Table& t)
{
    Sql::exec(db, QStringLiteral("DROP TABLE IF EXISTS %1").arg(QLatin1String(t.name)));
    Sql::exec(db, t.createStatement());
}

} // namespace PhoneDatabase

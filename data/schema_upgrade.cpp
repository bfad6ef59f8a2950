#include "data/schema_upgrade.h"

#include "data/best_effort.h"
#include "data/clear_passwords.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/firebird.h"
#include "data/record_in_use.h"
#include "platform/core/app_paths.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <optional>

namespace {
enum class Step { Create, Require, Skip };
struct UpgradeStep {
    const char* table;
    Step kind;
    std::initializer_list<const char*> probes; // columns added when missing
};

// The order of the start-up, as the data sets are opened.
const UpgradeStep kSteps[] = {
    {"PolVen", Step::Create, {"CODCLA"}},
    {"GruCli", Step::Require, {"VALMINPED"}},
    {"PolVenConPag", Step::Create, {}},
    {"CEPQUIB", Step::Create, {}},
    {"NomPasCel", Step::Create, {}},
    {"PolVenCla", Step::Create, {}},
    {"IMPBAIEXC", Step::Create, {}},
    {"NfBaiCab", Step::Create, {}},
    {"NfBaiCor", Step::Create, {}},
    {"IMPCON", Step::Create, {}},
    {"TelMar", Step::Create, {}},
    {"ForCPR", Step::Create, {}},
    {"PagFin", Step::Create, {}},
    {"LanFin", Step::Create, {}},
    {"ItemLanFin", Step::Create, {}},
    {"CheItemLanFin", Step::Create, {}},
    {"GrauPlaCon", Step::Create, {}},
    {"ImpRepVen", Step::Create, {}},
    {"CotRea", Step::Create, {}},
    {"CotReaVen", Step::Create, {}},
    {"PedCom", Step::Create, {"SOCAPA"}},
    {"SitGar", Step::Create, {}},
    {"EmaEnv", Step::Create, {}},
    {"Anexo", Step::Create, {}},
    {"ASSINATURA", Step::Create, {}},
    {"PERMULNFOrc", Step::Create, {}},
    {"PerMul", Step::Create, {}},
    {"DadosAmazon", Step::Create, {}},
    {"DebCre", Step::Create, {}},
    {"HISCLI", Step::Create, {}},
    {"PlaConFin", Step::Create, {}},
    {"PERMULNF", Step::Create, {}},
    {"SitPed", Step::Create, {}},
    {"SEGMENTO", Step::Create, {}},
    {"COTACLASSE", Step::Create, {}},
    {"ConPedPro", Step::Skip, {}},
    {"ConRef", Step::Create, {}},
    {"SEGCLI", Step::Create, {}},
    {"TAMPRO", Step::Require, {"QTDVEN"}},
    {"NfPed", Step::Create, {"QTDFAT", "CODTRA"}},
    {"UsuSen", Step::Require, {"NAOMUDVEN"}},
    {"ComVen", Step::Create, {}},
    {"DebCli", Step::Create, {}},
    {"VenRepCli", Step::Create, {}},
    {"SubTriEmpCli", Step::Create, {}},
    {"VenRepCom", Step::Create, {}},
    {"CONCOP", Step::Create, {}},
    {"Contatos", Step::Create, {}},
};

// Password columns widened to hold a salted verifier, or a password protected under the agency key.
struct Widen { const char* table; const char* column; };
const Widen kWiden[] = {
#include "data/widened_columns.inc"
};

QString upper(const char* s) { return QString::fromLatin1(s).toUpper(); }

// The declared length of a VARCHAR column; 0 for other types.
int declaredLength(const ColumnDef& c)
{
    return QString(c.type).remove(QStringLiteral("VARCHAR(")).remove(u')').toInt();
}

// The description of a table made whose first rows are not yet written.
const char kFirstRowsPending[] = "PRIMEIRAS LINHAS PENDENTES";
// Made and dropped to clear what a start cut short left of a table; the tries of a table.
const char kScratchTable[] = "KQ_CRIACAO_INTERROMPIDA";
constexpr int kCreateAttempts = 4;
}

SchemaUpgrade::SchemaUpgrade(TDMTab& dm, const SchemaCatalogue& cat) : dm_(dm), cat_(cat) {}

QStringList SchemaUpgrade::upgradeTables()
{
    QStringList out;
    for (const auto& s : kSteps)
        if (s.kind == Step::Create)
            out.append(QString::fromLatin1(s.table));
    return out;
}

bool SchemaUpgrade::tableExists(const QSqlDatabase& db, const QString& table)
{
    const QVariant v = Sql::scalar(db,
        QStringLiteral("select count(*) from RDB$RELATIONS where trim(RDB$RELATION_NAME) = :N"),
        {{QStringLiteral(":N"), table.toUpper()}});
    return v.toInt() > 0;
}

bool SchemaUpgrade::columnExists(const QSqlDatabase& db, const QString& table, const QString& column)
{
    const QVariant v = Sql::scalar(db,
        QStringLiteral("select count(*) from RDB$RELATION_FIELDS where trim(RDB$RELATION_NAME) = :T "
                       "and trim(RDB$FIELD_NAME) = :C"),
        {{QStringLiteral(":T"), table.toUpper()}, {QStringLiteral(":C"), column.toUpper()}});
    return v.toInt() > 0;
}

int SchemaUpgrade::columnLength(const QSqlDatabase& db, const QString& table, const QString& column)
{
    const QVariant v = Sql::scalar(db,
        QStringLiteral("select f.RDB$CHARACTER_LENGTH from RDB$RELATION_FIELDS rf "
                       "join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                       "where trim(rf.RDB$RELATION_NAME) = :T and trim(rf.RDB$FIELD_NAME) = :C"),
        {{QStringLiteral(":T"), table.toUpper()}, {QStringLiteral(":C"), column.toUpper()}});
    return v.toInt();
}

bool SchemaUpgrade::indexExists(const QSqlDatabase& db, const QString& index)
{
    return Sql::scalar(db, QStringLiteral("select count(*) from RDB$INDICES where trim(RDB$INDEX_NAME) = :N"),
                       {{QStringLiteral(":N"), index.toUpper()}})
               .toInt() > 0;
}

bool SchemaUpgrade::hasUniqueIndex(const QSqlDatabase& db, const QString& table)
{
    return Sql::scalar(db, QStringLiteral("select count(*) from RDB$INDICES where trim(RDB$RELATION_NAME) = :T "
                                          "and RDB$UNIQUE_FLAG = 1"),
                       {{QStringLiteral(":T"), table.toUpper()}})
               .toInt() > 0;
}

const SchemaUpgrade::Metadata& SchemaUpgrade::metadata(DbId id)
{
    Metadata& m = meta_[int(id)];
    if (m.loaded)
        return m;
    m = Metadata{};
    const QSqlDatabase db = dm_.db(id);
    QSqlQuery tables = Sql::exec(db, QStringLiteral("select trim(RDB$RELATION_NAME), "
                                                    "iif(RDB$DESCRIPTION starting with '%1', 1, 0) from RDB$RELATIONS")
                                         .arg(QLatin1String(kFirstRowsPending)));
    while (tables.next()) {
        const QString name = tables.value(0).toString().toUpper();
        m.tables.insert(name);
        if (tables.value(1).toInt() == 1)
            m.firstRowsPending.insert(name);
    }
    // Only the tables whose columns the upgrade looks at: the names come from the steps above.
    QStringList probed;
    for (const auto& step : kSteps)
        if (step.probes.size() > 0)
            probed << u'\'' + upper(step.table) + u'\'';
    for (const auto& w : kWiden)
        probed << u'\'' + upper(w.table) + u'\'';
    QSqlQuery columns = Sql::exec(db,
        QStringLiteral("select trim(rf.RDB$RELATION_NAME), trim(rf.RDB$FIELD_NAME), f.RDB$CHARACTER_LENGTH "
                       "from RDB$RELATION_FIELDS rf join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                       "where rf.RDB$RELATION_NAME in (%1)")
            .arg(probed.join(u',')));
    while (columns.next())
        m.columns.insert(columns.value(0).toString().toUpper() + u'.' + columns.value(1).toString().toUpper(),
                         columns.value(2).toInt());
    QSqlQuery indexes = Sql::exec(db, QStringLiteral("select trim(RDB$INDEX_NAME), trim(RDB$RELATION_NAME), RDB$UNIQUE_FLAG "
                                                     "from RDB$INDICES"));
    while (indexes.next()) {
        m.indexes.insert(indexes.value(0).toString().toUpper());
        if (indexes.value(2).toInt() == 1)
            m.uniqueTables.insert(indexes.value(1).toString().toUpper());
    }
    m.loaded = true;
    return m;
}

const TableDef& SchemaUpgrade::def(const QString& table) const
{
    const TableDef* t = cat_.table(table);
    if (!t)
        throw DbError(QStringLiteral("TABELA SEM DEFINIÇÃO: %1").arg(table));
    return *t;
}

QSqlDatabase SchemaUpgrade::dbOf(const TableDef& t) const
{
    return dm_.db(t.db);
}

bool SchemaUpgrade::hasFirstRows(const TableDef& t)
{
    return t.name.compare(QLatin1String("HISCLI"), Qt::CaseInsensitive) == 0
        || t.name.compare(QLatin1String("CONCOP"), Qt::CaseInsensitive) == 0;
}

void SchemaUpgrade::pause(const QString& point)
{
    if (atPoint)
        atPoint(point);
}

void SchemaUpgrade::createTable(const TableDef& t)
{
    changed(t.db);
    // The table, its indexes and (for a table with first rows) the mark that they are still to
    // be written commit together: a start cut short leaves the table whole or absent.
    TxGuard tx(dbOf(t));
    Sql::exec(tx.db(), createTableSql(t, true));
    if (hasFirstRows(t))
        Sql::exec(tx.db(), QStringLiteral("COMMENT ON TABLE %1 IS '%2'").arg(t.name, QLatin1String(kFirstRowsPending)));
    pause(t.name.toUpper() + QStringLiteral(" INDEXES"));
    for (const QString& s : createIndexSql(t))
        Sql::exec(tx.db(), s);
    tx.commit();
}

void SchemaUpgrade::ensureTable(const QString& table, Report& r)
{
    const TableDef& t = def(table);
    if (hasTable(t))
        return;
    for (int attempt = 1;; ++attempt) {
        try {
            createTable(t);
            break;
        } catch (const DbError& e) {
            if (attempt == kCreateAttempts || !dbOf(t).isOpen())
                throw DbError(QStringLiteral("NÃO FOI POSSÍVEL CRIAR A TABELA %1").arg(t.name), e.detail());
            loggedDetail(QStringLiteral("A TABELA %1 É CRIADA DE NOVO").arg(t.name), e.detail());
            try {
                clearCutShortTable(t.db);
            } catch (const DbError& scratch) {
                // the engine refuses tables altogether (a trigger, a right): the table's own refusal
                throw DbError(QStringLiteral("NÃO FOI POSSÍVEL CRIAR A TABELA %1").arg(t.name),
                              e.detail() + QStringLiteral(" / ") + scratch.detail());
            }
        }
    }
    r.createdTables.append(t.name);
    pause(t.name.toUpper());
}

void SchemaUpgrade::clearCutShortTable(DbId id)
{
    // A start killed inside a table's commit leaves the pages of the table number the engine
    // gives next (an index already in its index root), and every later table made with an index
    // under that number fails. A table without index takes the number and is dropped with its
    // pages, so the next one is made whole.
    QSqlDatabase db = dm_.db(id);
    changed(id);
    const QString scratch = QLatin1String(kScratchTable);
    if (SchemaUpgrade::tableExists(db, scratch))
        Sql::exec(db, QStringLiteral("DROP TABLE %1").arg(scratch));
    Sql::exec(db, QStringLiteral("CREATE TABLE %1 (ID INTEGER)").arg(scratch));
    Sql::exec(db, QStringLiteral("DROP TABLE %1").arg(scratch));
}

void SchemaUpgrade::writeFirstRows(const TableDef& t, Report& r)
{
    if (!hasTable(t) || !metadata(t.db).firstRowsPending.contains(t.name.toUpper()))
        return;
    const bool history = t.name.compare(QLatin1String("HISCLI"), Qt::CaseInsensitive) == 0;
    if (history && notify)
        notify(QStringLiteral("VOU CRIAR O HISTÓRICO"));
    changed(t.db);
    // The rows and the end of the mark commit together: a start cut short writes them again.
    try {
        TxGuard tx(dbOf(t));
        Sql::exec(tx.db(), QStringLiteral("delete from %1").arg(t.name));
        if (history) {
            r.historyRows = buildCustomerHistory(tx.db());
        } else {
            Sql::exec(tx.db(), QStringLiteral("insert into CONCOP (CODIGO, DATACOPIA) values (:CODIGO, :DATACOPIA)"),
                      {{QStringLiteral(":CODIGO"), 1}, {QStringLiteral(":DATACOPIA"), QDate::currentDate()}});
        }
        pause(t.name.toUpper() + QStringLiteral(" ROWS"));
        Sql::exec(tx.db(), QStringLiteral("COMMENT ON TABLE %1 IS NULL").arg(t.name));
        tx.commit();
    } catch (const DbError& e) {
        throw DbError(QStringLiteral("NÃO FOI POSSÍVEL GRAVAR AS PRIMEIRAS LINHAS DA TABELA %1").arg(t.name), e.detail());
    }
}

void SchemaUpgrade::requireTable(const QString& table)
{
    const TableDef& t = def(table);
    if (!hasTable(t))
        throw DbError(QStringLiteral("A TABELA %1 NÃO EXISTE NO BANCO DE DADOS %2")
                          .arg(t.name, dm_.databasePath(t.db)));
}

void SchemaUpgrade::ensureColumn(const QString& table, const QString& column, Report& r)
{
    const TableDef& t = def(table);
    const ColumnDef* c = t.column(column);
    if (!c)
        throw DbError(QStringLiteral("COLUNA SEM DEFINIÇÃO: %1.%2").arg(table, column));
    if (hasColumn(t, c->name))
        return;
    changed(t.db);
    try {
        Sql::exec(dbOf(t), addColumnSql(t, *c));
    } catch (const DbError& e) {
        throw DbError(QStringLiteral("NÃO FOI POSSÍVEL ACRESCENTAR A COLUNA %1 EM %2").arg(c->name, t.name),
                      e.detail());
    }
    r.addedColumns.append(t.name.toUpper() + u'.' + c->name.toUpper());
}

void SchemaUpgrade::widen(const QString& table, const QString& column, Report& r)
{
    const TableDef* t = cat_.table(table);
    if (!t)
        return;
    const ColumnDef* c = t->column(column);
    if (!c)
        return;
    QSqlDatabase db = dbOf(*t);
    if (!hasTable(*t) || !hasColumn(*t, c->name))
        return;
    const int want = declaredLength(*c);
    if (want <= 0 || metadata(t->db).columns.value(t->name.toUpper() + u'.' + c->name.toUpper()) >= want)
        return;
    changed(t->db);
    Sql::exec(db, QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE %3").arg(t->name, c->name, c->type));
    r.widenedColumns.append(t->name.toUpper() + u'.' + c->name.toUpper());
}

SchemaUpgrade::Report SchemaUpgrade::run()
{
    Report r;
    for (const auto& s : kSteps) {
        const QString table = QString::fromLatin1(s.table);
        switch (s.kind) {
        case Step::Skip:
            continue;
        case Step::Require:
            requireTable(table);
            break;
        case Step::Create:
            ensureTable(table, r);
            break;
        }
        for (const char* col : s.probes)
            ensureColumn(table, QString::fromLatin1(col), r);

        if (s.kind == Step::Create && hasFirstRows(def(table)))
            writeFirstRows(def(table), r);
    }
    for (const auto& w : kWiden)
        widen(QString::fromLatin1(w.table), QString::fromLatin1(w.column), r);
    // Before the indexes: readers take a pair's first row, so the key keeps that one.
    ensurePairKey(QStringLiteral("NUMCLI"), r);
    mergeRepeatedTelemarketing(r);
    ensureIndexes(r);

    // New tables and columns are seen only by new attachments.
    if (!r.createdTables.isEmpty() || !r.addedColumns.isEmpty() || !r.widenedColumns.isEmpty()
        || !r.keyedTables.isEmpty()) {
        dm_.reconnect(DbId::Main);
        dm_.reconnect(DbId::Trans);
    }
    // No password stays readable in the databases (nor in the copies made of them) once this
    // program has opened them; in the widened columns, so after the new attachments.
    bestEffort("the clear passwords' protection (tried again at the next start)", [&] {
        QList<DbId> dbs;
        if (SchemaUpgrade::tableExists(dm_.db(DbId::Main), QStringLiteral("UsuSen")))
            dbs << DbId::Main;
        if (SchemaUpgrade::tableExists(dm_.db(DbId::Trans), QStringLiteral("VENSEN")))
            dbs << DbId::Trans;
        r.protectedPasswords = ClearPasswords::protect(dm_, dbs);
    });
    return r;
}

void SchemaUpgrade::ensureIndexes(Report& r)
{
    QStringList refusals;
    for (const TableDef& t : cat_.all()) {
        if (t.indexes.isEmpty())
            continue;
        QSqlDatabase db = dbOf(t);
        if (!db.isOpen() || !hasTable(t))
            continue;
        for (const IndexDef& i : t.indexes) {
            if (metadata(t.db).indexes.contains(i.name.toUpper()))
                continue;
            changed(t.db);
            // Firebird builds the index when its transaction commits (the statement succeeds
            // over repeated keys): only a commit that went through made it. The program runs
            // without a declared index, so a refused one is said and the others are made.
            std::optional<TxGuard> tx;
            try {
                tx.emplace(db);
            } catch (const DbError& e) {
                throw DbError(QStringLiteral("NÃO FOI POSSÍVEL CRIAR O ÍNDICE %1 EM %2").arg(i.name, t.name),
                              e.detail());
            }
            try {
                Sql::exec(tx->db(), createIndexSql(t, i));
                tx->commit();
            } catch (const DbError& e) {
                tx.reset();
                QString text = QStringLiteral("NÃO FOI POSSÍVEL CRIAR O ÍNDICE %1 EM %2").arg(i.name, t.name);
                if (isKeyClash(e))
                    text += QStringLiteral(" (HÁ VALORES REPETIDOS EM %1)").arg(i.columns.join(QStringLiteral(", ")).toUpper());
                // the connection that a failed commit renews must be back for the rest
                if (!db.isOpen())
                    throw DbError(text, e.detail());
                refusals << loggedDetail(text, e.detail());
                r.refusedIndexes.append(i.name.toUpper());
                continue;
            }
            r.createdIndexes.append(i.name.toUpper());
        }
    }
    if (refusals.isEmpty())
        return;
    r.indexNotice = refusals.join(u'\n')
        + QStringLiteral("\nO SISTEMA SEGUE SEM %1 E TENTA DE NOVO NO PRÓXIMO INÍCIO")
              .arg(refusals.size() == 1 ? QStringLiteral("ESTE ÍNDICE") : QStringLiteral("ESTES ÍNDICES"));
    if (notify)
        notify(r.indexNotice);
}

void SchemaUpgrade::ensurePairKey(const QString& table, Report& r)
{
    const TableDef& t = def(table);
    QSqlDatabase db = dbOf(t);
    if (t.primaryKey.isEmpty() || !db.isOpen() || !hasTable(t) || metadata(t.db).uniqueTables.contains(t.name.toUpper()))
        return;
    changed(t.db);
    // An older table may hold a key twice: the first row in table order stays, as readers take
    // it. Each repeated key's first row is read, the key's rows deleted and that row put back.
    TxGuard tx(db);
    const QString keyList = t.primaryKey.join(QStringLiteral(", "));
    QStringList same;
    for (const QString& k : t.primaryKey)
        same << QStringLiteral("%1 = :%1").arg(k);
    QSqlQuery dup = Sql::exec(tx.db(), QStringLiteral("select %1, count(*) from %2 group by %1 having count(*) > 1")
                                           .arg(keyList, t.name));
    QList<QVariantMap> keys;
    int removed = 0;
    while (dup.next()) {
        QVariantMap k;
        for (int c = 0; c < t.primaryKey.size(); ++c)
            k.insert(t.primaryKey.at(c), dup.value(c));
        if (std::any_of(k.cbegin(), k.cend(), [](const QVariant& v) { return v.isNull(); }))
            continue; // the unique index allows them
        keys.append(k);
        removed += dup.value(int(t.primaryKey.size())).toInt() - 1;
    }
    dup.finish();
    const QString where = same.join(QStringLiteral(" and "));
    for (const QVariantMap& k : keys) {
        QSqlQuery firstRow = Sql::exec(tx.db(), QStringLiteral("select * from %1 where %2").arg(t.name, where), k);
        if (!firstRow.next())
            continue;
        QVariantMap row;
        const QSqlRecord rec = firstRow.record();
        for (int c = 0; c < rec.count(); ++c)
            row.insert(rec.fieldName(c), firstRow.value(c));
        firstRow.finish();
        Sql::exec(tx.db(), QStringLiteral("delete from %1 where %2").arg(t.name, where), k);
        Sql::exec(tx.db(), Sql::insertSql(t.name, row.keys()), row);
    }
    // A unique index, not a primary key: an older table's columns may allow nulls.
    Sql::exec(tx.db(), QStringLiteral("CREATE UNIQUE INDEX %1_CHAVE ON %1 (%2)").arg(t.name, t.primaryKey.join(u',')));
    tx.commit();
    r.removedDuplicates += removed;
    r.keyedTables.append(t.name.toUpper());
}

void SchemaUpgrade::mergeRepeatedTelemarketing(Report& r)
{
    const TableDef& t = def(QStringLiteral("TelMar"));
    QSqlDatabase db = dbOf(t);
    if (!db.isOpen() || !hasTable(t) || metadata(t.db).indexes.contains(QStringLiteral("IDX_TELMAR_CODCLI")))
        return;
    // The window showed a customer's first row only: the notes of the later ones are added
    // under its own, and the dates of the row saved last are kept, so no note is lost.
    TxGuard tx(db);
    QList<int> customers;
    {
        QSqlQuery dup = Sql::exec(tx.db(), QStringLiteral("select CODCLI from TelMar where CODCLI is not null "
                                                          "group by CODCLI having count(*) > 1"));
        while (dup.next())
            customers << dup.value(0).toInt();
    }
    if (customers.isEmpty())
        return;
    changed(t.db);
    const char* const texts[] = {"NEGOCIACAO", "FAMILIA", "PREFERENCIA"};
    int merged = 0;
    for (int customer : customers) {
        QSqlQuery q = Sql::exec(tx.db(), QStringLiteral("select ID, NEGOCIACAO, FAMILIA, PREFERENCIA, DATRET, DATULTGRA "
                                                        "from TelMar where CODCLI = :C order by ID"),
                                {{QStringLiteral(":C"), customer}});
        int first = 0;
        QList<int> later;
        QByteArray joined[3];
        QVariant datRet, datUltGra;
        while (q.next()) {
            const int id = q.value(0).toInt();
            if (first == 0)
                first = id;
            else
                later << id;
            for (int i = 0; i < 3; ++i) {
                const QByteArray text = q.value(1 + i).toByteArray();
                if (text.isEmpty() || joined[i].contains(text))
                    continue;
                if (!joined[i].isEmpty())
                    joined[i] += "\r\n";
                joined[i] += text;
            }
            if (datUltGra.isNull() || (!q.value(5).isNull() && q.value(5).toDate() >= datUltGra.toDate())) {
                datUltGra = q.value(5);
                datRet = q.value(4);
            }
        }
        q.finish();
        QVariantMap p{{QStringLiteral(":ID"), first}, {QStringLiteral(":DATRET"), datRet}, {QStringLiteral(":DATULTGRA"), datUltGra}};
        for (int i = 0; i < 3; ++i)
            p.insert(u':' + QString::fromLatin1(texts[i]), joined[i]);
        Sql::exec(tx.db(), QStringLiteral("update TelMar set NEGOCIACAO = :NEGOCIACAO, FAMILIA = :FAMILIA, PREFERENCIA = "
                                          ":PREFERENCIA, DATRET = :DATRET, DATULTGRA = :DATULTGRA where ID = :ID"),
                  p);
        for (int id : later)
            Sql::exec(tx.db(), QStringLiteral("delete from TelMar where ID = :ID"), {{QStringLiteral(":ID"), id}});
        merged += int(later.size());
    }
    tx.commit();
    r.mergedTelemarketing += merged;
}

int SchemaUpgrade::buildCustomerHistory(QSqlDatabase& tx)
{
    if (onStep)
        onStep();
    // One row per order item in the item query's order, numbered by its place there (an item
    // left out keeps its number unused): an item without its order's header, or whose product
    // code the history's column cannot hold, is left out, as its insert would have failed.
    const TableDef& h = def(QStringLiteral("HISCLI"));
    const ColumnDef* codPro = h.column(QStringLiteral("CODPRO"));
    const int codProLength = codPro ? declaredLength(*codPro) : 0;
    QSqlQuery q = Sql::exec(tx,
        QStringLiteral("insert into HISCLI (ID, CODCLI, CODPRO, PEDIDO, ITEM, DATAPEDIDO, VALORDIGITADO, QUANTIDADE) "
                       "select i.N, (select first 1 c.CODIGOCLIENTE from CAPPED c where c.PEDIDO = i.PEDIDO), "
                       "i.PRODUTO, i.PEDIDO, i.ITEM, (select first 1 c.DATAPEDIDO from CAPPED c where c.PEDIDO = i.PEDIDO), "
                       "i.VALORDIGITADO, i.QTDTOTAL "
                       "from (select row_number() over () N, PEDIDO, PRODUTO, ITEM, VALORDIGITADO, QTDTOTAL from IMPPED) i "
                       "where exists (select 1 from CAPPED c where c.PEDIDO = i.PEDIDO) "
                       "and (i.PRODUTO is null or char_length(i.PRODUTO) <= %1)")
            .arg(codProLength > 0 ? codProLength : 32765));
    return q.numRowsAffected();
}

namespace DatabaseSetup {

void createDelivered(const QString& file, DbId dbId, const SchemaCatalogue& cat)
{
    // A local file is filled under a name of its own and takes its name when whole: a set-up cut
    // short leaves no file that looks delivered and lacks tables.
    const bool local = !AppPaths::isServerPath(file);
    const QString filling = local ? file + QStringLiteral(".criando") : file;
    if (local && QFileInfo::exists(filling) && !QFile::remove(filling))
        throw DbError(QStringLiteral("NÃO FOI POSSÍVEL APAGAR %1").arg(filling));
    Firebird::createDatabase(filling, Firebird::user(), Firebird::password());
    Firebird::setForcedWrites(filling, Firebird::user(), Firebird::password(), false);
    const QString cn = QStringLiteral("kq_setup_%1").arg(int(dbId));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), cn);
        db.setDatabaseName(filling);
        db.setUserName(Firebird::user());
        db.setPassword(Firebird::password());
        db.setConnectOptions(Firebird::connectOptions());
        if (!db.open())
            throwDbError(QStringLiteral("NÃO FOI POSSÍVEL ABRIR O BANCO DE DADOS %1").arg(filling), db.lastError());
        for (const TableDef* t : cat.tables(dbId, Origin::Delivered)) {
            Sql::exec(db, createTableSql(*t, false));
            for (const QString& s : createIndexSql(*t))
                Sql::exec(db, s);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(cn);
    Firebird::setForcedWrites(filling, Firebird::user(), Firebird::password(), true);
    if (local && !QFile::rename(filling, file))
        throw DbError(QStringLiteral("NÃO FOI POSSÍVEL GRAVAR %1").arg(file));
}

void seedFirstRows(TDMTab& dm)
{
    QSqlDatabase local = dm.db(DbId::Local);
    if (Sql::scalar(local, QStringLiteral("select count(*) from PARRAMETRO where CODIGO = 1")).toInt() == 0)
        Sql::exec(local, QStringLiteral("insert into PARRAMETRO (CODIGO, PARAMETRO) values (:C, :P)"),
                  {{QStringLiteral(":C"), 1}, {QStringLiteral(":P"), QString(100, u'0')}});
}

} // namespace DatabaseSetup

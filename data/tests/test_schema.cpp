/*
 * Checks the schema definitions and the start-up upgrade built on them, mostly against live
 * Firebird databases. The first tests need no connection: they load definitions and compare table
 * lists and generated SQL. The others open a TestDb of their own, and those passing Options{true,
 * true} get an older installation that lacks the upgrade's tables. They shape it further with
 * plain SQL, run SchemaUpgrade, and compare both its Report and what the database then holds,
 * because a report alone would not prove that the change was committed. Several run the upgrade a
 * second time to show that finished work is not repeated.
 */
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/schema_catalogue.h"
#include "data/schema_upgrade.h"
#include "platform/secrets/password_verifier.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"

#include <QDate>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>
#include <functional>

namespace {
// The built-in definitions with one table's changed: a declared index the database refuses.
SchemaCatalogue builtInWith(const QString& file, const std::function<void(QJsonObject&)>& change)
{
    SchemaCatalogue::builtIn(); // registers the definitions' resource
    QList<QByteArray> docs;
    QDir dir(QStringLiteral(":/schema"));
    for (const QString& f : dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        QFile in(dir.filePath(f));
        // The helper returns a catalogue, so QFAIL, which returns without a value, cannot be used
        // here; qFatal ends the whole test program instead.
        if (!in.open(QIODevice::ReadOnly))
            qFatal("unreadable definition %s", qPrintable(f));
        QByteArray doc = in.readAll();
        // Only the named file is parsed and written out again; the others pass through byte for
        // byte. A name that matches no file changes nothing and raises no error, so callers must
        // give it exactly.
        if (f == file) {
            QJsonObject o = QJsonDocument::fromJson(doc).object();
            change(o);
            doc = QJsonDocument(o).toJson();
        }
        docs << doc;
    }
    return SchemaCatalogue::fromJson(docs);
}

// Sets one key of the index called name, replacing the value it had. Qt's JSON containers hand out
// copies, so the changed index has to be put back into the array and the array back into the
// table, or the change is lost. An unknown index name leaves the definitions as they were.
void changeIndex(QJsonObject& table, const QString& name, const char* key, const QJsonValue& value)
{
    QJsonArray indexes = table.value(u"indexes").toArray();
    for (qsizetype i = 0; i < indexes.size(); ++i) {
        QJsonObject ix = indexes.at(i).toObject();
        if (ix.value(u"name").toString() == name) {
            ix.insert(QString::fromLatin1(key), value);
            indexes.replace(i, ix);
        }
    }
    table.insert(u"indexes", indexes);
}
}

class TestSchema : public QObject {
    Q_OBJECT
private slots:
    // Holds the two sources of the upgrade's tables together: the definitions marked
    // Origin::Upgrade and the list of steps. Names are compared in upper case and sorted, so
    // neither letter case nor step order counts. A new upgrade table must be added to both, and
    // the 44 raised here and in olderDatabaseIsUpgradedAndKeepsRows.
    void catalogueMatchesUpgradeSteps()
    {
        const SchemaCatalogue& cat = SchemaCatalogue::builtIn();
        QStringList fromCatalogue;
        for (const TableDef& t : cat.all())
            if (t.origin == Origin::Upgrade)
                fromCatalogue << t.name.toUpper();
        QStringList fromSteps;
        for (const QString& t : SchemaUpgrade::upgradeTables())
            fromSteps << t.toUpper();
        fromCatalogue.sort();
        fromSteps.sort();
        QCOMPARE(fromSteps.size(), 44);
        QCOMPARE(fromCatalogue, fromSteps);
        // the seven newer columns are marked so an older database can be built without them
        int marked = 0;
        for (const TableDef& t : cat.all())
            for (const ColumnDef& c : t.columns)
                marked += c.addedByUpgrade;
        // Each marked column adds one to the sum, so a further column with the upgrade origin
        // means raising this number.
        QCOMPARE(marked, 7);
    }

    void ddlUsesDoubleForFloat()
    {
        const auto cat = SchemaCatalogue::fromJson({R"({"name":"X","database":"main","origin":"upgrade",
            "columns":[{"name":"ID","type":"INTEGER","notNull":true},{"name":"V","type":"FLOAT"},
                       {"name":"N","type":"INTEGER","origin":"upgrade"}],"primaryKey":["ID"]})"});
        const TableDef& t = cat.all().first();
        QCOMPARE(createTableSql(t), QString("CREATE TABLE X (ID INTEGER NOT NULL, V DOUBLE PRECISION, N INTEGER, PRIMARY KEY (ID))"));
        // With false, column N, whose origin is upgrade, is left out, while the other columns and
        // the key stay.
        QCOMPARE(createTableSql(t, false), QString("CREATE TABLE X (ID INTEGER NOT NULL, V DOUBLE PRECISION, PRIMARY KEY (ID))"));
    }

    // Each text breaks one rule: JSON cut off before its closing brace, a database name that is
    // not known, and a primary key on a column the table does not declare. All must fail on
    // loading, before any SQL is made from them.
    void malformedDefinitionRefused()
    {
        QVERIFY_THROWS_EXCEPTION(DbError, SchemaCatalogue::fromJson({"{\"name\":\"X\""}));
        QVERIFY_THROWS_EXCEPTION(DbError, SchemaCatalogue::fromJson({R"({"name":"X","database":"nowhere","origin":"upgrade","columns":[{"name":"A","type":"INTEGER"}]})"}));
        QVERIFY_THROWS_EXCEPTION(DbError, SchemaCatalogue::fromJson({R"({"name":"X","database":"main","origin":"upgrade","columns":[{"name":"A","type":"INTEGER"}],"primaryKey":["B"]})"}));
    }

    void fullSchemaHasEveryTableAndFirstRows()
    {
        TestDb db;
        for (const TableDef& t : SchemaCatalogue::builtIn().all()) {
            // Tables of this origin are not expected in a full schema, so their absence is no
            // failure.
            if (t.origin == Origin::Window)
                continue;
            QVERIFY2(SchemaUpgrade::tableExists(db.dm().db(t.db), t.name), qPrintable(t.name));
            for (const ColumnDef& c : t.columns)
                QVERIFY2(SchemaUpgrade::columnExists(db.dm().db(t.db), t.name, c.name),
                         qPrintable(t.name + "." + c.name));
        }
        QCOMPARE(db.scalar(DbId::Main, "select count(*) from CONCOP").toInt(), 1);
        QCOMPARE(db.scalar(DbId::Main, "select DATACOPIA from CONCOP where CODIGO = 1").toDate(), QDate::currentDate());
        QCOMPARE(db.scalar(DbId::Local, "select PARAMETRO from PARRAMETRO where CODIGO = 1").toString(), QString(100, '0'));
        // a complete schema: the upgrade executes nothing
        const SchemaUpgrade::Report r = SchemaUpgrade(db.dm()).run();
        QVERIFY(r.createdTables.isEmpty());
        QVERIFY(r.addedColumns.isEmpty());
        QVERIFY(r.widenedColumns.isEmpty());
        QVERIFY(r.createdIndexes.isEmpty());
        QVERIFY(r.keyedTables.isEmpty());
        // The report holds -1 when HISCLI was already there and no history was built; a build
        // gives the number of rows written, as the 3 in the next test.
        QCOMPARE(r.historyRows, -1);
    }

    void olderDatabaseIsUpgradedAndKeepsRows()
    {
        TestDb db(TestDb::Options{true, true});
        // These two checks prove that the fixture really is old. Without them the test could pass
        // on a database that needed no upgrade.
        QVERIFY(!SchemaUpgrade::tableExists(db.dm().db(DbId::Main), "HISCLI"));
        QVERIFY(!SchemaUpgrade::columnExists(db.dm().db(DbId::Main), "GRUCLI", "VALMINPED"));
        db.exec(DbId::Main, "insert into GRUCLI (CODIGO, DESCRICAO) values (7, 'Lojas')");
        // This header gives order 10 its customer, 3, which the history rows of its three items
        // must carry.
        db.exec(DbId::Main, "insert into CAPPED (PEDIDO, CODIGOCLIENTE, DATAPEDIDO) values (10, 3, '2026-01-05')");
        for (int item = 1; item <= 3; ++item)
            db.exec(DbId::Main,
                    "insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, QTDTOTAL, VALORDIGITADO) "
                    "values (10, 1, 1, :S, 'AZUL', 1, :I, :P, 2, 12.5)",
                    {{":S", item}, {":I", item}, {":P", QString("P%1").arg(item)}});
        // an item whose order header is missing is skipped by the history build
        db.exec(DbId::Main,
                "insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO) "
                "values (99, 1, 1, 1, 'X', 1, 1, 'Q')");
        // an older users table with the short password column
        db.exec(DbId::Main, "drop table USUSEN");
        // The table lacks NAOMUDVEN and holds only six characters of SENHA, so the upgrade has to
        // add one column and widen another in the same table.
        db.exec(DbId::Main, "create table USUSEN (CODUSU integer not null primary key, NOME varchar(30), SENHA varchar(6), PASTA varchar(60), CODVEN integer, RESACE integer)");
        db.exec(DbId::Main, "insert into USUSEN (CODUSU, NOME, SENHA) values (1, 'ANA', 'ABC123')");
        // and the head-office account with its password in the clear, in a column too short to protect it
        db.exec(DbId::Trans, "drop table CONREM");
        db.exec(DbId::Trans, "create table CONREM (CODIGO integer not null primary key, SERVIDOR varchar(100), PORTA integer, USUARIO varchar(50), SENHA varchar(20))");
        db.exec(DbId::Trans, "insert into CONREM (CODIGO, SERVIDOR, PORTA, USUARIO, SENHA) values (1, 'ftp.sede', 21, 'agencia', 'antiga')");

        QStringList notices;
        SchemaUpgrade up(db.dm());
        // The callback runs during run(), so it has to be set before. It writes to notices by
        // reference, which is declared ahead of the upgrade and outlives it.
        up.notify = [&](const QString& t) { notices << t; };
        const SchemaUpgrade::Report r = up.run();
        QCOMPARE(r.createdTables.size(), 44);
        QVERIFY(r.addedColumns.contains("GRUCLI.VALMINPED"));
        QVERIFY(r.addedColumns.contains("TAMPRO.QTDVEN"));
        QVERIFY(r.addedColumns.contains("USUSEN.NAOMUDVEN"));
        QVERIFY(r.widenedColumns.contains("USUSEN.SENHA"));
        QVERIFY(r.widenedColumns.contains("CONREM.SENHA"));
        // The whole list is compared, so any other notice, such as one about a refused index,
        // would fail here.
        QCOMPARE(notices, QStringList{"VOU CRIAR O HISTÓRICO"});
        // Four items are read, but order 99 has no header. The items of order 10 take the numbers
        // 1 to 3 and the odd one gives no row, so both the count and the greatest ID are 3.
        QCOMPARE(r.historyRows, 3);
        QCOMPARE(db.scalar(DbId::Main, "select count(*) from HISCLI where CODCLI = 3").toInt(), 3);
        // numbered by the item counter, the skipped item included
        QCOMPARE(db.scalar(DbId::Main, "select max(ID) from HISCLI").toInt(), 3);
        // GRUCLI gained a column in this run; the row stored before must have survived it.
        QCOMPARE(db.scalar(DbId::Main, "select DESCRICAO from GRUCLI where CODIGO = 7").toString(), QString("Lojas"));
        // kept in the clear by the older version, once widened it is a verifier the old password matches
        QCOMPARE(r.protectedPasswords, 1);
        QVERIFY(Secrets::PasswordVerifier::check(db.scalar(DbId::Main, "select SENHA from USUSEN where CODUSU = 1").toString(), "ABC123").matches);
        QCOMPARE(SchemaUpgrade::columnLength(db.dm().db(DbId::Main), "USUSEN", "SENHA"), 128);
        QCOMPARE(SchemaUpgrade::columnLength(db.dm().db(DbId::Trans), "CONREM", "SENHA"), 255);
        // This column is only widened, its text left as it was; the one password counted above is
        // the user's in USUSEN.
        QCOMPARE(db.scalar(DbId::Trans, "select SENHA from CONREM where CODIGO = 1").toString(), QString("antiga"));
        QCOMPARE(db.scalar(DbId::Main, "select count(*) from CONCOP").toInt(), 1);

        // the new tables are usable at once (the connections were renewed)
        // money keeps its cents above 100 000,00 (double, not Firebird's 32-bit FLOAT)
        db.exec(DbId::Trans, "insert into DEBCLI (REPRESENTADA, SEQ, DATAVENCIMENTO, VALOR, NRPEDIDO, SITUACAO, SALDOPEDIDO, CODCLI, CODVEN, TIPO) "
                             "values (1, 1, '2026-01-01', 123456.78, 10, 0, 0, 3, 1, 0)");
        // In a 32-bit column this value would come back as 123456.78125, since floats of that size
        // lie 1/128 apart, and the comparison would fail.
        QCOMPARE(db.scalar(DbId::Trans, "select VALOR from DEBCLI where REPRESENTADA = 1").toDouble(), 123456.78);
    }

    void olderDatabaseGetsDeclaredIndexesAndPairKey()
    {
        TestDb db(TestDb::Options{true, true});
        // an older main database: the customer table without its indexes, NUMCLI without a key
        // and a pair stored twice
        db.exec(DbId::Main, "drop index IDX_CLIENTE_NOME");
        db.exec(DbId::Main, "drop index IDX_CLIENTE_CODIGO_DESC");
        db.exec(DbId::Main, "drop table NUMCLI");
        db.exec(DbId::Main, "create table NUMCLI (CODIGOREPRES integer, CODIGOCLIENTE integer, CLIENTE varchar(40), LIMITECREDITO float)");
        // The order of these inserts matters: the pair (1, 5) comes first as PRIMEIRO, then twice
        // more, with a row of company 2 in between that shares only the customer number.
        db.exec(DbId::Main, "insert into NUMCLI (CODIGOREPRES, CODIGOCLIENTE, CLIENTE, LIMITECREDITO) values (1, 5, 'PRIMEIRO', 0)");
        db.exec(DbId::Main, "insert into NUMCLI (CODIGOREPRES, CODIGOCLIENTE, CLIENTE, LIMITECREDITO) values (2, 5, 'OUTRA', 0)");
        db.exec(DbId::Main, "insert into NUMCLI (CODIGOREPRES, CODIGOCLIENTE, CLIENTE, LIMITECREDITO) values (1, 5, 'SEGUNDO', 0)");
        db.exec(DbId::Main, "insert into NUMCLI (CODIGOREPRES, CODIGOCLIENTE, CLIENTE, LIMITECREDITO) values (1, 5, 'TERCEIRO', 0)");

        const SchemaUpgrade::Report r = SchemaUpgrade(db.dm()).run();
        QVERIFY(r.createdIndexes.contains("IDX_CLIENTE_NOME"));
        QVERIFY(r.createdIndexes.contains("IDX_CLIENTE_CODIGO_DESC"));
        // This index was not dropped, so it must not be listed: the report names what the run
        // made, not what exists.
        QVERIFY(!r.createdIndexes.contains("IDX_CLIENTE_CGC"));
        QCOMPARE(r.keyedTables, QStringList{"NUMCLI"});
        // Three rows share the pair (1, 5); one stays and two go, which leaves two of the four
        // rows in the table.
        QCOMPARE(r.removedDuplicates, 2);
        QVERIFY(SchemaUpgrade::indexExists(db.dm().db(DbId::Main), "IDX_CLIENTE_NOME"));
        // Firebird stores 1 here for a descending index, so this catches one made under the right
        // name but in ascending order.
        QCOMPARE(db.scalar(DbId::Main, "select RDB$INDEX_TYPE from RDB$INDICES where RDB$INDEX_NAME = 'IDX_CLIENTE_CODIGO_DESC'").toInt(), 1);
        // the pair keeps the row readers took, the other company's row stays
        QCOMPARE(db.scalar(DbId::Main, "select list(CLIENTE) from NUMCLI where CODIGOREPRES = 1 and CODIGOCLIENTE = 5").toString(),
                 QString("PRIMEIRO"));
        QCOMPARE(db.scalar(DbId::Main, "select count(*) from NUMCLI").toInt(), 2);
        // The pair is now guarded by the database itself, not just tidied once.
        QVERIFY_THROWS_EXCEPTION(DbError, db.exec(DbId::Main, "insert into NUMCLI (CODIGOREPRES, CODIGOCLIENTE, CLIENTE) values (1, 5, 'X')"));
        // a second start finds nothing to do
        const SchemaUpgrade::Report again = SchemaUpgrade(db.dm()).run();
        QVERIFY(again.createdIndexes.isEmpty());
        QVERIFY(again.keyedTables.isEmpty());
    }

    void refusedIndexIsSaidAndTheRestMade_data()
    {
        QTest::addColumn<QString>("key");
        // QtTest demands that each cell have exactly the column's type, which is why the rows wrap
        // their values in QJsonValue; a bare true would be rejected as a bool.
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("reason");
        // Firebird checks the rows when the index's transaction commits, not at the statement
        QTest::newRow("repeated key at commit") << "unique" << QJsonValue(true) << "VALORES REPETIDOS";
        // The index names a column that CLIENTE does not have. The definition still loads, so it
        // is the database that refuses it.
        QTest::newRow("refused at the statement") << "columns" << QJsonValue(QJsonArray{"SEMCOLUNA"}) << "";
    }

    // An older database lacking two indexes, the first of which the database refuses: that
    // one is said and not listed, the start goes on and makes the other.
    void refusedIndexIsSaidAndTheRestMade()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QFETCH(QString, reason);
        // Only the upgrade below is given this changed catalogue; the fixture is created without
        // it.
        const SchemaCatalogue cat = builtInWith(QStringLiteral("cliente.json"), [&](QJsonObject& t) {
            changeIndex(t, QStringLiteral("IDX_CLIENTE_NOME"), qPrintable(key), value);
        });
        TestDb db(TestDb::Options{true, true});
        // Both indexes must be gone first: the upgrade makes only those it does not find by name,
        // and would never try the changed one.
        db.exec(DbId::Main, "drop index IDX_CLIENTE_NOME");
        db.exec(DbId::Main, "drop index IDX_CLIENTE_CODIGO_DESC");
        db.exec(DbId::Main, "insert into CLIENTE (Codigo, Nome) values (1, 'LOJA CENTRAL')");
        // The same name twice is what breaks the unique index of the first data row.
        db.exec(DbId::Main, "insert into CLIENTE (Codigo, Nome) values (2, 'LOJA CENTRAL')");

        QStringList notices;
        SchemaUpgrade up(db.dm(), cat);
        up.notify = [&](const QString& t) { notices << t; };
        // Besides keeping the warning out of the output, this makes the test fail if no warning
        // naming the index is logged. It has to come before the run that logs it.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("IDX_CLIENTE_NOME"));
        SchemaUpgrade::Report r;
        try {
            r = up.run();
        } catch (const DbError& e) {
            QFAIL(qPrintable(e.display()));
        }
        QVERIFY(!r.createdIndexes.contains("IDX_CLIENTE_NOME"));
        QCOMPARE(r.refusedIndexes, QStringList{"IDX_CLIENTE_NOME"});
        QVERIFY(r.createdIndexes.contains("IDX_CLIENTE_CODIGO_DESC"));
        // said once, in Portuguese; the engine's own words go to the log
        const QStringList said = notices.filter("IDX_CLIENTE_NOME");
        QCOMPARE(said.size(), 1);
        QVERIFY(said.first().contains("NÃO FOI POSSÍVEL CRIAR O ÍNDICE IDX_CLIENTE_NOME EM CLIENTE"));
        QVERIFY(said.first().contains(reason));
        QVERIFY2(!said.first().contains("unique", Qt::CaseInsensitive) && !said.first().contains("column", Qt::CaseInsensitive),
                 qPrintable(said.first()));
        // the system tables tell the truth, to this start and to the next
        QVERIFY(!SchemaUpgrade::indexExists(db.dm().db(DbId::Main), "IDX_CLIENTE_NOME"));
        QVERIFY(SchemaUpgrade::indexExists(db.dm().db(DbId::Main), "IDX_CLIENTE_CODIGO_DESC"));
        QCOMPARE(db.scalar(DbId::Main, "select count(*) from CLIENTE").toInt(), 2);
        // the connection still works after the refusal
        db.exec(DbId::Main, "insert into CLIENTE (Codigo, Nome) values (3, 'OUTRA')");
        // the next start tries it again; with the declared index it is made
        const SchemaUpgrade::Report again = SchemaUpgrade(db.dm()).run();
        // The built-in definition does not make this index unique, so both LOJA CENTRAL rows may
        // stay. The list holds one name because the first run already made the other index.
        QCOMPARE(again.createdIndexes, QStringList{"IDX_CLIENTE_NOME"});
        QVERIFY(again.refusedIndexes.isEmpty());
    }

    // An older log holding a customer twice: the start-up keeps every note in the customer's
    // first row, which the window showed, and then keys the log by customer.
    void olderTelemarketingLogKeepsEveryNote()
    {
        TestDb db(TestDb::Options{true, true});
        // The older fixture has no TelMar, so it is made by hand. Nothing in it keeps CODCLI
        // unique, which lets customer 5 have two rows.
        db.exec(DbId::Main, "create table TelMar (ID integer not null primary key, CODCLI integer, NOMCLI varchar(90), "
                            "NEGOCIACAO BLOB(1), FAMILIA BLOB(1), PREFERENCIA BLOB(1), DATRET date, DATULTGRA date)");
        db.exec(DbId::Main, "insert into TelMar (ID, CODCLI, NEGOCIACAO, FAMILIA, DATRET, DATULTGRA) "
                            "values (1, 5, 'PRIMEIRA', 'DOIS FILHOS', '2025-04-01', '2025-03-01')");
        db.exec(DbId::Main, "insert into TelMar (ID, CODCLI, NEGOCIACAO, FAMILIA, DATRET, DATULTGRA) "
                            "values (2, 6, 'OUTRO CLIENTE', null, '2025-04-02', '2025-03-02')");
        db.exec(DbId::Main, "insert into TelMar (ID, CODCLI, NEGOCIACAO, FAMILIA, DATRET, DATULTGRA) "
                            "values (3, 5, 'SEGUNDA', 'DOIS FILHOS', '2025-05-01', '2025-03-09')");
        SchemaUpgrade::Report r;
        try {
            r = SchemaUpgrade(db.dm()).run();
        } catch (const DbError& e) {
            QFAIL(qPrintable(e.display()));
        }
        QCOMPARE(db.scalar(DbId::Main, "select count(*) from TelMar").toInt(), 2);
        // Texts that differ are joined in row order, with a line break between them.
        QCOMPARE(db.scalar(DbId::Main, "select NEGOCIACAO from TelMar where ID = 1").toByteArray(), QByteArray("PRIMEIRA\r\nSEGUNDA"));
        // Both rows held the same text, so it is kept once and not joined to itself.
        QCOMPARE(db.scalar(DbId::Main, "select FAMILIA from TelMar where ID = 1").toByteArray(), QByteArray("DOIS FILHOS"));
        // Of the two return dates, 1 April and 1 May, the later one is kept in the surviving row.
        QCOMPARE(db.scalar(DbId::Main, "select DATRET from TelMar where ID = 1").toDate(), QDate(2025, 5, 1));
        QCOMPARE(db.scalar(DbId::Main, "select NEGOCIACAO from TelMar where ID = 2").toByteArray(), QByteArray("OUTRO CLIENTE"));
        // ID 9 is free, so the refusal can only come from customer 5 already having a row.
        QVERIFY_THROWS_EXCEPTION(DbError, db.exec(DbId::Main, "insert into TelMar (ID, CODCLI) values (9, 5)"));
        QVERIFY(r.createdIndexes.contains("IDX_TELMAR_CODCLI"));
        QCOMPARE(r.mergedTelemarketing, 1);
        // A second start finds one row per customer and merges nothing, so the joined notes do not
        // grow with each start.
        QCOMPARE(SchemaUpgrade(db.dm()).run().mergedTelemarketing, 0);
    }

    void requiredTableMissingStops()
    {
        TestDb db(TestDb::Options{true, true});
        // TAMPRO is a table the upgrade adds a column to and does not create, so without it the
        // run has to stop with an error that names it.
        db.exec(DbId::Trans, "drop table TAMPRO");
        try {
            SchemaUpgrade(db.dm()).run();
            // QFAIL leaves the test by returning, so the handler below does not take it for the
            // expected error.
            QFAIL("the upgrade went on without TAMPRO");
        } catch (const DbError& e) {
            QVERIFY(e.message().contains("TAMPRO"));
        }
    }

    void failingProbeIsNotTakenForMissingTable()
    {
        TestDb db(TestDb::Options{true, true});
        // With the connection closed, asking whether a table exists fails. That has to surface as
        // an error, because reading it as a missing table would send the upgrade on to create it.
        db.dm().disconnect(DbId::Trans);
        QVERIFY_THROWS_EXCEPTION(DbError, SchemaUpgrade(db.dm()).run());
        // The connection must be open again for the check that follows, which shows that the
        // failed run left no POLVEN behind.
        db.dm().connect(DbId::Trans);
        QVERIFY(!SchemaUpgrade::tableExists(db.dm().db(DbId::Trans), "POLVEN"));
    }
};

KQ_REGISTER_TEST(TestSchema, "test_schema");
#include "test_schema.moc"

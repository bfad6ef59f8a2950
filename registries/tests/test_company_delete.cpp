/*
 * Seeds two companies with one row per deletion step, runs CompanyDeletion for one of them and
 * counts what is left in each step's table. The step list drives both sides: seedBoth fills tables
 * from it, companyDeleteRows counts by it, and snapshot pairs the two companies' counts so that
 * before and after can be compared. Rows of document lines are found by number, which seeding and
 * counting both take from documentOf. The failure cases plant database triggers after seeding and
 * before the run, to tell a refusal during the deletes from a refusal at commit.
 */
#include "registries/company_delete.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"

#include <QDate>
#include <QTest>

namespace {
constexpr int kGone = 1;  // the company deleted
constexpr int kStays = 2; // another company with rows in every table

// Document numbers: each family gives the deleted company the number the other company has
// in the next family, so a delete that strays out of its family takes the wrong rows.
int documentOf(int company, int family)
{
    const bool even = family % 2 == 0;
    // The deleted company gets 100 in families 0, 2 and 4 and 200 in 1 and 3; the other company
    // gets the reverse. In family 1, company 1 compares true with false and gets 200, while
    // company 2 compares false with false and gets 100.
    return (company == kGone) == even ? 100 : 200;
}

// Picks a filler by the prefix of the declared type, ignoring case. Text gets n as digits and a
// type matching no prefix gets n itself, so these vary with n; dates, times and blobs are
// constant.
QVariant valueFor(const ColumnDef& c, int n)
{
    const QString t = c.type.toUpper();
    if (t.startsWith(QLatin1String("VARCHAR")) || t.startsWith(QLatin1String("CHAR")))
        return QString::number(n);
    if (t.startsWith(QLatin1String("DATE")))
        return QDate(2024, 3, 1);
    // TIMESTAMP has to be tried before TIME, because it starts with the same letters and would
    // otherwise get a bare time.
    if (t.startsWith(QLatin1String("TIMESTAMP")))
        return QDateTime(QDate(2024, 3, 1), QTime(10, 0));
    if (t.startsWith(QLatin1String("TIME")))
        return QTime(10, 0);
    if (t.startsWith(QLatin1String("BLOB")))
        return QByteArray("x");
    return n;
}

// One row of `table` with the given values; every other key or not-null column gets `n`.
void seedRow(TestDb& db, DbId id, const QString& table, const QVariantMap& given, int n)
{
    const TableDef* t = SchemaCatalogue::builtIn().table(table, id);
    // QVERIFY2 leaves by a plain return, so this helper must return void; a table absent from the
    // catalogue ends it before the insert.
    QVERIFY2(t, qPrintable(table));
    QVariantMap v;
    for (const ColumnDef& c : t->columns) {
        bool set = false;
        // Names are compared without case but stored in the catalogue's spelling, so the column
        // list and the bound values agree. A given key that matches no column is left out of the
        // row.
        for (auto g = given.cbegin(); g != given.cend(); ++g)
            if (g.key().compare(c.name, Qt::CaseInsensitive) == 0) {
                v.insert(c.name, g.value());
                set = true;
            }
        if (!set && (c.notNull || t->primaryKey.contains(c.name, Qt::CaseInsensitive)))
            v.insert(c.name, valueFor(c, n));
    }
    db.exec(id, Sql::insertSql(t->name, v.keys()), v);
}

int familyOf(const QString& header)
{
    static const QStringList families{QStringLiteral("CapPed"), QStringLiteral("BonifCap"), QStringLiteral("GarCap"),
                                      QStringLiteral("OrcCap"), QStringLiteral("CONSIGCap")};
    // The position in the list is the family number. The match is case-sensitive, and an unlisted
    // name gives -1, which documentOf treats as odd.
    return int(families.indexOf(header));
}

// The rows of the company in one step's table.
int companyDeleteRows(TestDb& db, const CompanyDeletion::Step& s, int company)
{
    if (s.headerTable.isEmpty())
        return db.scalar(s.db, QStringLiteral("select count(*) from %1 where %2 = :C").arg(s.table, s.keyColumn),
                         {{QStringLiteral("C"), company}})
            .toInt();
    // Lines are counted by their seeded number and not through the header, so they still show up
    // when the header row is gone. With BonifCap as header, company 1 is counted under PEDIDO 200.
    return db.scalar(s.db, QStringLiteral("select count(*) from %1 where PEDIDO = :P").arg(s.table),
                     {{QStringLiteral("P"), documentOf(company, familyOf(s.headerTable))}})
        .toInt();
}

// Both companies with a row in every table of the cascade, their option rows and contacts.
void seedBoth(TestDb& db)
{
    // Runs on across both companies and their contacts, so no two rows share an n and keys filled
    // from it don't collide.
    int n = 1;
    for (int company : {kGone, kStays}) {
        for (const CompanyDeletion::Step& s : CompanyDeletion::steps()) {
            QVariantMap v;
            if (s.headerTable.isEmpty()) {
                v.insert(s.keyColumn, company);
            } else {
                v.insert(QStringLiteral("PEDIDO"), documentOf(company, familyOf(s.headerTable)));
            }
            // A header table also needs the document number of the family it heads, to agree with
            // its lines: company 2 gets 100 in BonifCap and 200 in GarCap.
            if (s.table.endsWith(QLatin1String("Cap"), Qt::CaseInsensitive) || s.table.compare(QLatin1String("CapPed"), Qt::CaseInsensitive) == 0)
                v.insert(QStringLiteral("PEDIDO"), documentOf(company, familyOf(s.table)));
            seedRow(db, s.db, s.table, v, n++);
        }
        db.exec(DbId::Trans, QStringLiteral("insert into PAREMP (CODIGO, PARAMETRO) values (:C, :P)"),
                {{QStringLiteral("C"), company}, {QStringLiteral("P"), QString(70, u'0')}});
        seedRow(db, DbId::Main, QStringLiteral("CONTATOS"),
                {{QStringLiteral("CODIGO"), company}, {QStringLiteral("ASSOCIA"), 0}, {QStringLiteral("CODASS"), company}},
                n++);
    }
}

// Keyed by table name, with the deleted company's count first and the other's second. Seeding
// gives (1, 1) for a table, and a complete delete turns that into (0, 1).
QMap<QString, QPair<int, int>> snapshot(TestDb& db)
{
    QMap<QString, QPair<int, int>> out;
    for (const CompanyDeletion::Step& s : CompanyDeletion::steps())
        out.insert(s.table, {companyDeleteRows(db, s, kGone), companyDeleteRows(db, s, kStays)});
    return out;
}

int companyDeleteCount(TestDb& db, DbId id, const QString& sql, int company)
{
    return db.scalar(id, sql, {{QStringLiteral("C"), company}}).toInt();
}
}

class CompanyDeleteTest : public QObject {
    Q_OBJECT
private slots:
    void stepsCoverEveryTableInItsDatabase();
    void onlyTheCompanysRowsGo();
    void companyWithoutDocuments();
    void failedStepLeavesEverything_data();
    void failedStepLeavesEverything();
    void transferCommitFailureIsPartial();
};

void CompanyDeleteTest::stepsCoverEveryTableInItsDatabase()
{
    QSet<QString> seen;
    for (const CompanyDeletion::Step& s : CompanyDeletion::steps()) {
        const TableDef* t = SchemaCatalogue::builtIn().table(s.table, s.db);
        QVERIFY2(t, qPrintable(s.table + QStringLiteral(" in ") + dbIdName(s.db)));
        QVERIFY2(t->column(s.keyColumn), qPrintable(s.table + u'.' + s.keyColumn));
        // A step with a header reaches the company through it, so the header must be in the same
        // database as the lines and have the CODIGOFORNECEDOR column.
        if (!s.headerTable.isEmpty()) {
            const TableDef* h = SchemaCatalogue::builtIn().table(s.headerTable, s.db);
            QVERIFY2(h && h->column(QStringLiteral("CODIGOFORNECEDOR")), qPrintable(s.headerTable));
        }
        // Upper-casing makes the 39 below a count of distinct names, whatever their spelling in
        // the steps; a table listed twice adds nothing.
        seen.insert(s.table.toUpper());
    }
    QCOMPARE(seen.size(), 39);
    QCOMPARE(CompanyDeletion::steps().last().table, QStringLiteral("REPRES"));
}

void CompanyDeleteTest::onlyTheCompanysRowsGo()
{
    TestDb db;
    seedBoth(db);
    const auto before = snapshot(db);
    // Without a row for both companies in each table, the counts expected after the delete would
    // prove nothing.
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        QVERIFY2(it.value().first == 1, qPrintable(it.key()));
        QVERIFY2(it.value().second == 1, qPrintable(it.key()));
    }
    CompanyDeletion del(db.dm());
    QStringList captions;
    // Neighbouring steps with the same caption collapse into one entry. A caption that came back
    // after another would be added again, so the list compared below fixes the order of the groups
    // and keeps each group's steps together.
    del.onStep = [&](const QString& caption, int, int) {
        if (captions.isEmpty() || captions.last() != caption)
            captions << caption;
    };
    QCOMPARE(del.run(kGone), CompanyDeletion::Outcome::Deleted);
    QVERIFY(del.error().isEmpty());
    const auto after = snapshot(db);
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        QVERIFY2(it.value().first == 0, qPrintable(it.key()));
        QVERIFY2(it.value().second == 1, qPrintable(it.key()));
    }
    // The company's option row and contacts stay.
    QCOMPARE(companyDeleteCount(db, DbId::Trans, QStringLiteral("select count(*) from PAREMP where CODIGO = :C"), kGone), 1);
    QCOMPARE(companyDeleteCount(db, DbId::Main, QStringLiteral("select count(*) from CONTATOS where CODASS = :C"), kGone), 1);
    QCOMPARE(captions, (QStringList{QStringLiteral("PEDIDOS"), QStringLiteral("BONIFICAÇÃO"), QStringLiteral("GARANTIA"),
                                    QStringLiteral("ORÇAMENTO"), QStringLiteral("CONSIGNAÇÃO"), QStringLiteral("COLEÇÃO"),
                                    QStringLiteral("PRODUTO"), QStringLiteral("PREPRO"), QStringLiteral("CORPRO"),
                                    QStringLiteral("TAMANHOS"), QStringLiteral("CORES")}));
}

void CompanyDeleteTest::companyWithoutDocuments()
{
    TestDb db;
    seedBoth(db);
    // With one step per table, seedBoth uses 2 x (39 + 1) = 80 fillers, so 90 and 91 repeat none
    // of them. Company 3 gets no documents, so a step that finds no rows must still count as
    // success.
    seedRow(db, DbId::Trans, QStringLiteral("REPRES"), {{QStringLiteral("CODIGO"), 3}}, 90);
    seedRow(db, DbId::Trans, QStringLiteral("REPTAM"), {{QStringLiteral("CODIGOREP"), 3}}, 91);
    const auto before = snapshot(db);
    CompanyDeletion del(db.dm());
    QCOMPARE(del.run(3), CompanyDeletion::Outcome::Deleted);
    QCOMPARE(companyDeleteCount(db, DbId::Trans, QStringLiteral("select count(*) from REPRES where CODIGO = :C"), 3), 0);
    QCOMPARE(companyDeleteCount(db, DbId::Trans, QStringLiteral("select count(*) from REPTAM where CODIGOREP = :C"), 3), 0);
    // The snapshot counts companies 1 and 2, so removing company 3 must not change it.
    QCOMPARE(snapshot(db), before);
}

// Puts the refusal at different points of the run, in either database. At REPRES, the last step,
// the deletes already made in both databases must be undone. The database is stored as an int and
// cast back to DbId by the test.
void CompanyDeleteTest::failedStepLeavesEverything_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("db");
    QTest::newRow("first step, main") << QStringLiteral("PerMul") << int(DbId::Main);
    QTest::newRow("receivables, transfer") << QStringLiteral("DEBCLI") << int(DbId::Trans);
    QTest::newRow("late main step") << QStringLiteral("VENREPCOM") << int(DbId::Main);
    QTest::newRow("the company itself") << QStringLiteral("REPRES") << int(DbId::Trans);
}

void CompanyDeleteTest::failedStepLeavesEverything()
{
    QFETCH(QString, table);
    QFETCH(int, db);
    TestDb tdb;
    seedBoth(tdb);
    const DbId id = DbId(db);
    // The exception must exist before the trigger that raises it. The trigger fires per deleted
    // row, so the refusal depends on seedBoth having put a row in the table.
    tdb.exec(id, QStringLiteral("CREATE EXCEPTION KQ_FALHA 'exclusao recusada'"));
    tdb.exec(id, QStringLiteral("CREATE TRIGGER KQ_RECUSA FOR %1 BEFORE DELETE AS BEGIN EXCEPTION KQ_FALHA; END").arg(table));
    const auto before = snapshot(tdb);
    CompanyDeletion del(tdb.dm());
    QCOMPARE(del.run(kGone), CompanyDeletion::Outcome::NothingDeleted);
    // The error has to name the refusing table in upper case, for example PERMUL for PerMul.
    QVERIFY2(del.error().contains(table.toUpper()), qPrintable(del.error()));
    QCOMPARE(snapshot(tdb), before);
    // The connections are usable afterwards: nothing is left hanging in a transaction.
    tdb.exec(id, QStringLiteral("DROP TRIGGER KQ_RECUSA"));
    // The same object runs again, so a failed run must leave no state in it that stops the next
    // one.
    QCOMPARE(del.run(kGone), CompanyDeletion::Outcome::Deleted);
    QCOMPARE(companyDeleteRows(tdb, CompanyDeletion::steps().last(), kGone), 0);
}

void CompanyDeleteTest::transferCommitFailureIsPartial()
{
    TestDb db;
    seedBoth(db);
    // The transfer database refuses to commit a transaction that deleted a company.
    db.exec(DbId::Trans, QStringLiteral("CREATE EXCEPTION KQ_FALHA 'confirmacao recusada'"));
    // The mark lives in the context of the transaction and ends with it. A transaction that
    // deleted nothing from REPRES reads null at commit, fails the IF and commits normally, so the
    // refusal is confined to the company delete.
    db.exec(DbId::Trans, QStringLiteral("CREATE TRIGGER KQ_MARCA FOR REPRES AFTER DELETE AS BEGIN "
                                        "RDB$SET_CONTEXT('USER_TRANSACTION', 'KQ_FALHA', '1'); END"));
    db.exec(DbId::Trans, QStringLiteral("CREATE TRIGGER KQ_CONFIRMA ON TRANSACTION COMMIT AS BEGIN "
                                        "IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'KQ_FALHA') = '1') THEN "
                                        "EXCEPTION KQ_FALHA; END"));
    CompanyDeletion del(db.dm());
    QCOMPARE(del.run(kGone), CompanyDeletion::Outcome::Partial);
    QVERIFY(!del.error().isEmpty());
    // Main committed (documents gone), transfer rolled back (the company is still there).
    for (const CompanyDeletion::Step& s : CompanyDeletion::steps()) {
        // These counts need Main to commit before the transfer database; in the opposite order the
        // refusal would come while Main could still be rolled back.
        const int expected = s.db == DbId::Main ? 0 : 1;
        QVERIFY2(companyDeleteRows(db, s, kGone) == expected, qPrintable(s.table));
        QVERIFY2(companyDeleteRows(db, s, kStays) == 1, qPrintable(s.table));
    }
}

KQ_REGISTER_TEST(CompanyDeleteTest, "test_company_delete");
#include "test_company_delete.moc"

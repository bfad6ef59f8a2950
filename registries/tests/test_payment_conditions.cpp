/*
 * Checks the payment-condition rows of CONPGT on two levels: straight through
 * PaymentConditionStore, and through the TRepForDet038 window driven by simulated keys and clicks.
 * Tests that need data build their own TestDb, seed it with plain SQL and read the outcome back
 * with plain SQL, so the store is not the judge of its own writes. One test covers
 * RebuildCompanyReferences, which fills CONREF in the local database from the price rows of PREPRO
 * in the transaction database.
 */
#include "registries/company_payment_conditions.h"
#include "registries/company_references.h"
#include "registries/tests/company_window_fixture.h"
#include "registries/payment_conditions_038.h"
#include "data/session.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "testsupport/window_controls.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {
// The fixed values differ from what the store writes for an empty condition: '(-)' against "(+)",
// 2.5 against 0, 'T1' against "..". A test can therefore tell a loaded row from a defaulted one.
void seedCondition(TestDb& db, int rep, int code, const QString& desc)
{
    db.exec(DbId::Trans,
            QStringLiteral("insert into CONPGT (REP, CODIGO, DESCRICAO, PRAZOMEDIO, PERAPL, TIPO, TABPRE) "
                           "values (:R, :C, :D, '30', 2.5, '(-)', 'T1')"),
            {{QStringLiteral("R"), rep}, {QStringLiteral("C"), code}, {QStringLiteral("D"), desc}});
}

// The column name is pasted into the statement because a placeholder can only stand for a value. A
// row that does not exist comes back as a null variant, which the delete test relies on.
QVariant col(TestDb& db, int rep, int code, const QString& column)
{
    return db.scalar(DbId::Trans, QStringLiteral("select %1 from CONPGT where REP = :R and CODIGO = :C").arg(column),
                     {{QStringLiteral("R"), rep}, {QStringLiteral("C"), code}});
}

}

class PaymentConditionsTest : public CompanyWindowTest {
    Q_OBJECT
private slots:

    void descriptorKeysByCompanyAndCode();
    void codesNumberedPerCompany();
    void emptyConditionDefaults();
    void findByDescriptionIsExact();
    void deleteLeavesOtherCompanies();
    // Qt Test pairs this with percent() by the _data suffix and runs percent() once per row.
    // Renaming one without the other leaves QFETCH with nothing to fetch.
    void percent_data();
    void percent();
    void referencesRebuiltPerCompany();

    void windowDescriptionLoadsThenSaveUpdates();
    void windowChangedDescriptionIsNewCondition();

};

void PaymentConditionsTest::descriptorKeysByCompanyAndCode()
{
    const RegistryDescriptor d = PaymentConditionStore::Descriptor();
    QCOMPARE(d.table, QStringLiteral("CONPGT"));
    QCOMPARE(d.queryName, QStringLiteral("QConPgt"));
    // The code alone does not identify a row: two companies can both hold code 1, so REP has to
    // scope it.
    QCOMPARE(d.scopeColumns, QStringList{QStringLiteral("REP")});
    QCOMPARE(d.codeColumn, QStringLiteral("CODIGO"));
}

// The next code is the company's highest plus one. Company 1 holds 1 and 4, so it gets 5, not the
// free 2 and not 3 from counting rows; company 2 holds nothing and starts at 1.
void PaymentConditionsTest::codesNumberedPerCompany()
{
    TestDb db;
    seedCondition(db, 1, 1, QStringLiteral("30 DIAS"));
    seedCondition(db, 1, 4, QStringLiteral("60 DIAS"));
    PaymentConditionStore store(db.dm());
    PaymentConditionStore::Condition c;
    c.rep = 2;
    c.descricao = QStringLiteral("A VISTA");
    QCOMPARE(store.save(c), 1);
    // The same object is saved again with another company. If code 1 from the first save stuck to
    // it, this save would not come out as 5.
    c.rep = 1;
    QCOMPARE(store.save(c), 5);
}

void PaymentConditionsTest::emptyConditionDefaults()
{
    TestDb db;
    PaymentConditionStore store(db.dm());
    PaymentConditionStore::Condition c;
    // Nothing but the company is set, so the values read back below are what save() puts in place
    // of empty fields: ".." for texts, 0 for the percentage and "(+)" for the type.
    c.rep = 3;
    QCOMPARE(store.save(c), 1);
    QCOMPARE(col(db, 3, 1, QStringLiteral("DESCRICAO")).toString(), QStringLiteral(".."));
    QCOMPARE(col(db, 3, 1, QStringLiteral("PRAZOMEDIO")).toString(), QStringLiteral(".."));
    QCOMPARE(col(db, 3, 1, QStringLiteral("PERAPL")).toDouble(), 0.0);
    QCOMPARE(col(db, 3, 1, QStringLiteral("TIPO")).toString(), QStringLiteral("(+)"));
    QCOMPARE(col(db, 3, 1, QStringLiteral("TABPRE")).toString(), QStringLiteral(".."));
}

// The two descriptions differ only in case and belong to different companies. Asking company 1 for
// the small-letter text must find nothing, neither its own "30 DIAS" nor the exact match of
// company 2.
void PaymentConditionsTest::findByDescriptionIsExact()
{
    TestDb db;
    seedCondition(db, 1, 1, QStringLiteral("30 DIAS"));
    seedCondition(db, 2, 1, QStringLiteral("30 dias"));
    PaymentConditionStore store(db.dm());
    store.listAll();
    QVERIFY(!store.findByDescription(1, QStringLiteral("30 dias")));
    const auto c = store.findByDescription(2, QStringLiteral("30 dias"));
    QVERIFY(c);
    QCOMPARE(c->rep, 2);
    QCOMPARE(c->perApl, Money::parse(QStringLiteral("2,5")));
    QCOMPARE(c->tabPre, QStringLiteral("T1"));
}

// Both rows have code 1, so a delete that went by code alone would take company 2's row as well.
void PaymentConditionsTest::deleteLeavesOtherCompanies()
{
    TestDb db;
    seedCondition(db, 1, 1, QStringLiteral("A"));
    seedCondition(db, 2, 1, QStringLiteral("B"));
    PaymentConditionStore store(db.dm());
    store.remove(1, 1);
    QVERIFY(col(db, 1, 1, QStringLiteral("DESCRICAO")).isNull());
    QCOMPARE(col(db, 2, 1, QStringLiteral("DESCRICAO")).toString(), QStringLiteral("B"));
}

void PaymentConditionsTest::percent_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("shown");
    QTest::newRow("5") << "5" << true << "5,00";
    QTest::newRow("2,5") << "2,5" << true << "2,50";
    // Empty text counts as a valid zero, unlike letters or a second comma, which give no value.
    // The shown column of the invalid rows is never compared.
    QTest::newRow("empty") << "" << true << "0,00";
    QTest::newRow("letters") << "5x" << false << "";
    QTest::newRow("two commas") << "1,2,3" << false << "";
}

void PaymentConditionsTest::percent()
{
    QFETCH(QString, typed);
    QFETCH(bool, valid);
    QFETCH(QString, shown);
    const auto m = PaymentConditionStore::parsePercent(typed);
    QCOMPARE(bool(m), valid);
    if (m)
        QCOMPARE(PaymentConditionStore::formatPercent(*m), shown);
}

void PaymentConditionsTest::referencesRebuiltPerCompany()
{
    TestDb db;
    // A leftover row that belongs to no price; the count of 2 further down shows that the rebuild
    // removes it.
    db.exec(DbId::Local, QStringLiteral("insert into CONREF (REFERENCIA) values ('VELHA')"));
    int n = 1;
    // Company 1 has T1 twice and T2 once, while OUTRA belongs to company 2. The first entry spells
    // out std::pair because the element type of the list is deduced from it. The running n gives
    // each row its own SEQ, without which the two T1 rows would be identical.
    for (const auto& [linha, ref] : {std::pair{1, "T1"}, {1, "T2"}, {1, "T1"}, {2, "OUTRA"}})
        db.exec(DbId::Trans, QStringLiteral("insert into PREPRO (LINHA, CLASSE, SEQ, REFERENCIA) values (:L, 1, :S, :R)"),
                {{QStringLiteral("L"), linha}, {QStringLiteral("S"), n++}, {QStringLiteral("R"), QString::fromLatin1(ref)}});
    int steps = 0;
    const QStringList refs = RebuildCompanyReferences(db.dm(), 1, [&] { ++steps; });
    QCOMPARE(refs, (QStringList{QStringLiteral("T1"), QStringLiteral("T2")}));
    // The repeated T1 counts as a read but not as a write, and company 2's row counts as neither.
    QCOMPARE(steps, 3 + 2); // each price row read, each reference written: the strip moves between them
    QCOMPARE(db.scalar(DbId::Local, QStringLiteral("select count(*) from CONREF")).toInt(), 2);
    // The shared query has to show the new rows too, not just the table behind it.
    QCOMPARE(db.dm().Q(QStringLiteral("QConRef")).rowCount(), 2);
    // A company without prices still empties CONREF, so the references of company 1 do not linger.
    QVERIFY(RebuildCompanyReferences(db.dm(), 9).isEmpty());
    QCOMPARE(db.scalar(DbId::Local, QStringLiteral("select count(*) from CONREF")).toInt(), 0);
}

void PaymentConditionsTest::windowDescriptionLoadsThenSaveUpdates()
{
    TestDb db;
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME) values (1, 'FABRICA')"));
    seedCondition(db, 1, 1, QStringLiteral("30 DIAS"));
    // Same code and same description under another company: the save below must leave this row's
    // '30' alone.
    seedCondition(db, 2, 1, QStringLiteral("30 DIAS"));
    // Declared after db, so the window is destroyed before the database it works on.
    TRepForDet038 w;
    // The focus checks and typed keys below need an active window.
    QVERIFY(showActive(w));
    QVERIFY(w.Rep->hasFocus());
    QTest::keyClicks(w.Rep, QStringLiteral("1"));
    QTest::keyClick(w.Rep, Qt::Key_Return);
    QCOMPARE(w.LR->text(), QStringLiteral("FABRICA"));
    QVERIFY(w.Descricao->hasFocus());
    QTest::keyClicks(w.Descricao, QStringLiteral("30 DIAS"));
    QTest::keyClick(w.Descricao, Qt::Key_Return);
    // The description was found for this company, so Cod takes the stored code and the save
    // becomes an update. In the next test Cod stays 0 and the save inserts.
    QCOMPARE(w.Cod, 1);
    QVERIFY(w.PrazoMedio->hasFocus());
    QCOMPARE(w.PerApl->text(), QStringLiteral("2,50"));
    w.PrazoMedio->setText(QStringLiteral("30/60"));
    QTest::mouseClick(kqtest::registrySave(w), Qt::LeftButton);
    QCOMPARE(col(db, 1, 1, QStringLiteral("PRAZOMEDIO")).toString(), QStringLiteral("30/60"));
    QCOMPARE(col(db, 2, 1, QStringLiteral("PRAZOMEDIO")).toString(), QStringLiteral("30"));
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select count(*) from CONPGT")).toInt(), 2);
    // After a save the window is ready for the next condition of the same company: the description
    // is emptied and focused, and the company stays.
    QVERIFY(w.Descricao->hasFocus());
    QVERIFY(w.Descricao->text().isEmpty());
    QCOMPARE(w.Rep->text(), QStringLiteral("1"));
    QVERIFY(rec_->entries().isEmpty());
}

void PaymentConditionsTest::windowChangedDescriptionIsNewCondition()
{
    TestDb db;
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME) values (1, 'FABRICA')"));
    seedCondition(db, 1, 1, QStringLiteral("30 DIAS"));
    TRepForDet038 w;
    QVERIFY(showActive(w));
    QTest::keyClicks(w.Rep, QStringLiteral("1"));
    QTest::keyClick(w.Rep, Qt::Key_Return);
    QTest::keyClicks(w.Descricao, QStringLiteral("A VISTA"));
    QTest::keyClick(w.Descricao, Qt::Key_Return);
    QCOMPARE(w.Cod, 0);
    w.PerApl->setText(QStringLiteral("5"));
    QTest::mouseClick(kqtest::registrySave(w), Qt::LeftButton);
    // Code 1 is taken in this company, so the new condition gets 1 + 1 = 2.
    QCOMPARE(col(db, 1, 2, QStringLiteral("DESCRICAO")).toString(), QStringLiteral("A VISTA"));
    QCOMPARE(col(db, 1, 2, QStringLiteral("PERAPL")).toDouble(), 5.0);
    // The seeded row has '(-)'; the "(+)" here shows that nothing of it leaked into the new
    // condition.
    QCOMPARE(col(db, 1, 2, QStringLiteral("TIPO")).toString(), QStringLiteral("(+)"));
    QCOMPARE(col(db, 1, 1, QStringLiteral("DESCRICAO")).toString(), QStringLiteral("30 DIAS"));
}

// The .moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file;
// without it the meta-object code would be missing at link time.
KQ_REGISTER_TEST(PaymentConditionsTest, "test_payment_conditions");
#include "test_payment_conditions.moc"

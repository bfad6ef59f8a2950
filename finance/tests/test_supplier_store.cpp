// The suppliers of payables and receivables: ".." for an empty text, texts held to their
// columns, an address from the postal codes cut to fit, codes from 1.
#include "finance/payables/financial_entries.h"
#include "finance/payables/supplier_store.h"
#include "finance/tests/payables_fixture.h"
#include "testsupport/test_main.h"

#include <QtTest>

using namespace payablesfixture;

// The first three cases call the static rules of SupplierStore on plain values; the last saves
// through a test database, to see those rules hold on the way into ForCPR.
class TestSupplierStore : public QObject {
    Q_OBJECT
private slots:
    void widths()
    {
        QCOMPARE(SupplierStore::width(QStringLiteral("DESCRICAO")), 40);
        // The column name is given in lower case on purpose: a width must be found whatever the
        // case of the name.
        QCOMPARE(SupplierStore::width(QStringLiteral("numero")), 20);
        QCOMPARE(SupplierStore::width(QStringLiteral("IE")), 9);
        QCOMPARE(SupplierStore::width(QStringLiteral("OBS")), 0);
    }

    void prepare_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("empty is ..") << "FONE" << "" << ".." << "";
        QTest::newRow("as typed") << "CIDADE" << "SANTOS" << "SANTOS" << "";
        // 21 characters against a width of 20. The refusal names the field by its caption, NÚMERO,
        // and not by its column; the empty "stored" of a refused row is not compared.
        QTest::newRow("number of 21") << "NUMERO" << QString(21, u'9') << "" << "NÚMERO: NO MÁXIMO 20 CARACTERES";
        QTest::newRow("state registration of 10") << "IE" << "1234567890" << "" << "I.E.: NO MÁXIMO 9 CARACTERES";
        // Nine characters in a column of nine: the limit itself is still accepted.
        QTest::newRow("full width") << "IE" << "123456789" << "123456789" << "";
    }
    void prepare()
    {
        QFETCH(QString, column);
        QFETCH(QString, value);
        QFETCH(QString, stored);
        QFETCH(QString, refusal);
        QVariantMap v{{QStringLiteral("DESCRICAO"), QStringLiteral("ACME")}, {column, value}};
        QCOMPARE(SupplierStore::PrepareSupplierFields(v), refusal);
        // The map is changed in place only when nothing is refused; after a refusal the column
        // must still hold what was typed, here all ten digits of the I.E.
        if (refusal.isEmpty())
            QCOMPARE(v.value(column).toString(), stored);
        else
            QCOMPARE(v.value(column).toString(), value);
    }

    void postalAddressFits()
    {
        // Street, district and city are all over 80 and must be cut, while the postal code fits
        // and must come back whole.
        const PostalCodes::Address a{QString(211, u'R'), QString(90, u'B'), QString(90, u'C'), QStringLiteral("SP"),
                                     QStringLiteral("01310-100")};
        const PostalCodes::Address f = SupplierStore::fitted(a);
        QCOMPARE(f.endereco.size(), 80);
        QCOMPARE(f.bairro.size(), 80);
        QCOMPARE(f.cidade.size(), 80);
        QCOMPARE(f.cep, QStringLiteral("01310-100"));
    }

    void saveFromOne()
    {
        TestDb db;
        SupplierStore store(db.dm());
        QVariantMap v{{QStringLiteral("DESCRICAO"), QStringLiteral("ACME")}, {QStringLiteral("FONE"), QString()},
                      {QStringLiteral("CEP"), SupplierStore::blankCep()}};
        // Code 0 asks for a new supplier: the empty table gives 1, then 2, even for the same name.
        QCOMPARE(store.save(0, v), 1);
        QCOMPARE(store.save(0, v), 2);
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select FONE from ForCPR where CODIGO = 1")).toString(), QStringLiteral(".."));
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select CEP from ForCPR where CODIGO = 1")).toString(), SupplierStore::blankCep());
        v.insert(QStringLiteral("NUMERO"), QString(21, u'1'));
        // The refusal must come before anything is written to supplier 1. The count of 0 also
        // shows that the two earlier saves, whose map had no NUMERO, left that column null and did
        // not fill it with "..".
        QVERIFY_THROWS_EXCEPTION(EntryRefused, store.save(1, v));
        QCOMPARE(count(db, QStringLiteral("ForCPR"), QStringLiteral("where NUMERO is not null")), 0);
    }
};

KQ_REGISTER_TEST(TestSupplierStore, "test_supplier_store");
#include "test_supplier_store.moc"

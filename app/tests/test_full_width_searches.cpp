// The searches and filters that look for a text inside a column, each given a value of its
// column's full width (as a field of that width types it, or a stored value fills it): the row
// holding that value is found, no failure.
#include "app/customer_list.h"
#include "data/db_error.h"
#include "data/shared_query.h"
#include "finance/debt_settlement.h"
#include "orders/lookups/order_finder.h"
#include "orders/store/order_items_product.h"
#include "orders/store/order_items_window_store.h"
#include "registries/cities_store.h"
#include "registries/customers/postal_codes.h"
#include "registries/products/label_sheet.h"
#include "registries/registry_lists_store.h"
#include "testsupport/seed.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"

#include <QtTest>
#include <functional>

namespace {
// The width the schema gives the column.
int columnWidth(TestDb& db, DbId file, const QString& table, const QString& column)
{
    // Reads the width from Firebird's system tables, where unquoted identifiers are stored in
    // upper case, hence toUpper. The length is in characters, not bytes, so it can be compared
    // with a QString's size. A NULL length converts to 0, which the test rejects before building a
    // value.
    return db
        .scalar(file,
                QStringLiteral("select f.RDB$CHARACTER_LENGTH from RDB$RELATION_FIELDS r join RDB$FIELDS f "
                               "on f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE where r.RDB$RELATION_NAME = :T "
                               "and r.RDB$FIELD_NAME = :C"),
                {{QStringLiteral(":T"), table.toUpper()}, {QStringLiteral(":C"), column.toUpper()}})
        .toInt();
}

// Seeds a row holding `value` and runs the search for it: whether the row was found.
using Search = std::function<bool(TestDb&, const QString& value)>;
}

// Both types must be known to the meta-type system to be test columns, which addColumn and QFETCH
// rely on.
Q_DECLARE_METATYPE(Search)
Q_DECLARE_METATYPE(DbId)

class TestFullWidthSearches : public QObject {
    Q_OBJECT
private slots:
    // Each row names a column and gives a function that seeds the value and searches for it. The
    // file, table and column must be the ones the function fills, since they decide how long the
    // value is. The functions capture nothing and work only on the database passed to them.
    void fullWidthValueFound_data()
    {
        QTest::addColumn<DbId>("file");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<Search>("search");
        // The result is read from the shared query itself: being on a row after opening means that
        // the user was found.
        QTest::newRow("users by name") << DbId::Main << "USUSEN" << "NOME" << Search([](TestDb& db, const QString& v) {
            kqtest::seed::row(db, DbId::Main, QStringLiteral("USUSEN"), {{QStringLiteral("CODUSU"), 1}, {QStringLiteral("NOME"), v}});
            SharedQuery& q = db.dm().Q(QStringLiteral("QUsuSen"));
            RegistryLists::OpenUsersNamed(q, v);
            return q.hasRow();
        });
        // FilterByName reports nothing here, so the outcome is taken from QCid, the query looked
        // at after filtering.
        QTest::newRow("cities by name") << DbId::Trans << "CIDADE" << "NOME" << Search([](TestDb& db, const QString& v) {
            kqtest::seed::row(db, DbId::Trans, QStringLiteral("CIDADE"),
                              {{QStringLiteral("CODIGO"), 1}, {QStringLiteral("NOME"), v}, {QStringLiteral("ESTADO"), QStringLiteral("SP")}});
            Cities::FilterByName(db.dm(), v);
            return db.dm().Q(QStringLiteral("QCid")).hasRow();
        });
        // The state seeded in UF is the one passed to the search, so only the street can decide
        // whether the row is found.
        QTest::newRow("postal codes by street") << DbId::Trans << "CEPQUIB" << "LOGRADOURO" << Search([](TestDb& db, const QString& v) {
            kqtest::seed::row(db, DbId::Trans, QStringLiteral("CEPQUIB"),
                              {{QStringLiteral("CEP"), QStringLiteral("01001000")}, {QStringLiteral("LOGRADOURO"), v},
                               {QStringLiteral("UF"), QStringLiteral("SP")}});
            return CustomerPostalCodes::searchByStreet(db.dm(), QStringLiteral("SP"), v);
        });
        // Exactly one invoice is expected, so a search returning the same row twice fails as well
        // as one returning none.
        QTest::newRow("invoices by number") << DbId::Trans << "NFPED" << "NF" << Search([](TestDb& db, const QString& v) {
            const QDate d(2024, 3, 10);
            kqtest::seed::row(db, DbId::Trans, QStringLiteral("NFPED"),
                              {{QStringLiteral("REP"), 1}, {QStringLiteral("NF"), v}, {QStringLiteral("PEDIDO"), 1},
                               {QStringLiteral("VALOR"), 10.0}, {QStringLiteral("DATAPEDIDO"), d},
                               {QStringLiteral("COMISSAODIGITADA"), 0.0}, {QStringLiteral("DATAFATURAMENTO"), d},
                               {QStringLiteral("CODCLI"), 1}});
            return DebtSettlement(db.dm()).invoicesContaining(v).size() == 1;
        });
        QTest::newRow("orders by purchase order") << DbId::Main << "CAPPED" << "ORDCOM" << Search([](TestDb& db, const QString& v) {
            kqtest::seed::header(db, QStringLiteral("CAPPED"), 1, 1, 1, {{QStringLiteral("ORDCOM"), v}});
            return !OrderFinder(db.dm()).findByKey(OrderFinder::Key::PurchaseContains, v).rows.isEmpty();
        });
        // The filter's company matches the company 1 used for the seeded product; with another
        // number the maker's code would not be what decides the result.
        QTest::newRow("products by maker's code") << DbId::Trans << "PRODUTO" << "COD_DA_FABRICA" << Search([](TestDb& db, const QString& v) {
            kqtest::seed::product(db, 1, 1, 1, v);
            ProductPick::Filter f;
            f.company = 1;
            return ProductPick(db.dm()).searchAsTyped(v, f).size() == 1;
        });
        // The same column as in the row above, but reached through a different search, so each one
        // is checked on its own.
        QTest::newRow("label sheet by maker's code") << DbId::Trans << "PRODUTO" << "COD_DA_FABRICA" << Search([](TestDb& db, const QString& v) {
            kqtest::seed::product(db, 1, 1, 1, v);
            return LabelSheet::search(db.dm().db(DbId::Trans), 1, QString(), v, false).size() == 1;
        });
        // The order's header is seeded before its item, and the store is opened with the same
        // numbers, so lines can only miss the item because of the product text.
        QTest::newRow("order items by product") << DbId::Main << "IMPPED" << "PRODUTO" << Search([](TestDb& db, const QString& v) {
            kqtest::seed::header(db, QStringLiteral("CAPPED"), 1, 1, 1);
            kqtest::seed::item(db, QStringLiteral("IMPPED"), 1, 1, v,
                               {{QStringLiteral("FORNECEDOR"), 1}, {QStringLiteral("CLASSE"), 1}, {QStringLiteral("SEQUSUARIO"), 1},
                                {QStringLiteral("COR"), QStringLiteral("AZUL")}, {QStringLiteral("SEQ"), 1}});
            return OrderItemsStore(db.dm(), 1, 1).lines(v).size() == 1;
        });
        // The search SQL and its value are made by two separate calls, and both get the same first
        // argument so that the bound value fits the statement.
        QTest::newRow("customer list by name") << DbId::Main << "CLIENTE" << "NOME" << Search([](TestDb& db, const QString& v) {
            kqtest::seed::customer(db, 1, v, {{QStringLiteral("SITUACAO"), 0}});
            QSqlQuery q = Sql::exec(db.dm().db(DbId::Main), CustomerList::searchSql(1, QStringLiteral("CODIGO")),
                                    {{QStringLiteral("V"), CustomerList::searchValue(1, v)}});
            return q.next();
        });
    }
    // Runs once per row on a new database, so the rows seeded by one search can't be found by
    // another. The width is read from the live schema, and a column made wider or narrower later
    // is followed without changing the test.
    void fullWidthValueFound()
    {
        QFETCH(DbId, file);
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(Search, search);
        TestDb db;
        const int width = columnWidth(db, file, table, column);
        // A width of 0 would give an empty value, which would no longer test a full column.
        QVERIFY(width > 0);
        QString value;
        // Letters run from A to Z and start again: a width of 30 gives the alphabet followed by
        // ABCD. The value is therefore exactly as long as the column and has no blanks that could
        // be trimmed.
        for (int i = 0; value.size() < width; ++i)
            value += QChar(u'A' + i % 26);
        // A search that puts a % on each side of a 30-character text needs 32 characters, and a
        // parameter limited to the column's width makes the database refuse it. Catching DbError
        // turns such a refusal into a failure of this row that shows the database's own message.
        try {
            QVERIFY(search(db, value));
        } catch (const DbError& e) {
            QFAIL(qPrintable(e.display()));
        }
    }
};

KQ_REGISTER_TEST(TestFullWidthSearches, "test_full_width_searches");
#include "test_full_width_searches.moc"

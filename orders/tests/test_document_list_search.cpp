// The look-ups' search as each kind's list descriptor states it, over the four kinds of
// document: the period, the company and customer filters, the number typed whatever the period,
// a deleted customer, and never a document of another kind.
#include "orders/lookups/order_list.h"
#include "orders/model/document_lists.h"
#include "orders/tests/list_descriptor_rows.h"
#include "testsupport/seed.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"

#include <QtTest>

#include <algorithm>

namespace listsearch {

using Desc = ListDescriptorOf;

const QList<QPair<const char*, Desc>>& lookups()
{
    static const QList<QPair<const char*, Desc>> l{{"order", &OrderListDescriptor::lookup003},
                                                   {"quote", &OrderListDescriptor::quotes006},
                                                   {"warranty", &OrderListDescriptor::warranties069},
                                                   {"bonus", &OrderListDescriptor::bonuses087}};
    return l;
}

// Customers 1 ANA and 2 BIA, companies 7 FABRICA and 8 OUTRA. Of the listed kind: 10 ANA/7
// today, 11 BIA/7 and 12 ANA/8 yesterday, 13 of the deleted customer 9 at 8 today, 14 ANA/7 two
// hundred days ago. Every other kind holds 77 ANA/7 today.
void seedDocuments(TestDb& db, const SalesDocumentKind& listed)
{
    kqtest::seed::customer(db, 1, QStringLiteral("ANA"));
    kqtest::seed::customer(db, 2, QStringLiteral("BIA"));
    kqtest::seed::company(db, 7, QStringLiteral("FABRICA"));
    kqtest::seed::company(db, 8, QStringLiteral("OUTRA"));
    const auto document = [&db](const SalesDocumentKind& k, int number, int customer, int company, int daysAgo) {
        kqtest::seed::row(db, k.headerDatabase, k.headerTable,
                          {{QStringLiteral("PEDIDO"), number}, {QStringLiteral("CODIGOCLIENTE"), customer},
                           {QStringLiteral("CODIGOFORNECEDOR"), company}, {QStringLiteral("DATAPEDIDO"), QDate::currentDate().addDays(-daysAgo)},
                           {QStringLiteral("CANCELADO"), 0}, {QStringLiteral("BORDERO"), 0}});
    };
    for (const auto& [name, desc] : lookups()) {
        const SalesDocumentKind& k = desc().documentKind();
        if (k.headerTable != listed.headerTable) {
            document(k, 77, 1, 7, 0);
            continue;
        }
        for (const auto& d : QList<QList<int>>{{10, 1, 7, 0}, {11, 2, 7, 1}, {12, 1, 8, 1}, {13, 9, 8, 0}, {14, 1, 7, 200}})
            document(k, d[0], d[1], d[2], d[3]);
    }
}

// A row's look-up over its seeded documents.
struct Seeded {
    explicit Seeded(Desc desc) : d(desc()) { seedDocuments(db, d.documentKind()); }
    QList<ListedOrder> lastThirtyDays(int company, int customer = 0)
    {
        OrderListQuery q;
        q.from = QDate::currentDate().addDays(-30);
        q.to = QDate::currentDate();
        q.company = company;
        q.customer = customer;
        return OrderListSource::search(db.dm(), d, q);
    }
    TestDb db;
    const OrderListDescriptor& d;
};

QList<int> numbers(const QList<ListedOrder>& rows)
{
    QList<int> out;
    for (const ListedOrder& r : rows)
        out << r.pedido;
    std::sort(out.begin(), out.end()); // the order each kind lists in is the window test's
    return out;
}

} // namespace listsearch

using namespace listsearch;

class TestDocumentListSearch : public QObject {
    Q_OBJECT
private slots:
    void filters_data();
    void filters();
    void number_data();
    void number();
    void deletedCustomerListsWithoutAName_data();
    void deletedCustomerListsWithoutAName();
};

void TestDocumentListSearch::filters_data()
{
    QTest::addColumn<Desc>("desc");
    QTest::addColumn<int>("company");
    QTest::addColumn<int>("customer");
    QTest::addColumn<QList<int>>("listed");
    for (const auto& [name, desc] : lookups()) {
        QTest::addRow("%s, the last thirty days", name) << desc << 0 << 0 << QList<int>{10, 11, 12, 13};
        QTest::addRow("%s, company", name) << desc << 8 << 0 << QList<int>{12, 13};
        QTest::addRow("%s, customer", name) << desc << 0 << 1 << QList<int>{10, 12};
        QTest::addRow("%s, both", name) << desc << 8 << 1 << QList<int>{12};
        QTest::addRow("%s, both, nothing", name) << desc << 7 << 9 << QList<int>{};
    }
}

void TestDocumentListSearch::filters()
{
    QFETCH(Desc, desc);
    QFETCH(int, company);
    QFETCH(int, customer);
    QFETCH(QList<int>, listed);
    Seeded f(desc);
    QCOMPARE(numbers(f.lastThirtyDays(company, customer)), listed);
}

// The number typed lists that document whatever the period; what is no number of the kind lists nothing.
void TestDocumentListSearch::number_data()
{
    QTest::addColumn<Desc>("desc");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("listed");
    for (const auto& [name, desc] : lookups()) {
        QTest::addRow("%s, outside the period", name) << desc << "14" << QList<int>{14};
        QTest::addRow("%s, letters", name) << desc << "abc" << QList<int>{};
        QTest::addRow("%s, no such number", name) << desc << "99999" << QList<int>{};
        QTest::addRow("%s, another kind's number", name) << desc << "77" << QList<int>{};
    }
}

void TestDocumentListSearch::number()
{
    QFETCH(Desc, desc);
    QFETCH(QString, typed);
    QFETCH(QList<int>, listed);
    Seeded f(desc);
    QCOMPARE(numbers(OrderListSource::byNumber(f.db.dm(), f.d, typed)), listed);
}

void TestDocumentListSearch::deletedCustomerListsWithoutAName_data()
{
    QTest::addColumn<Desc>("desc");
    for (const auto& [name, desc] : lookups())
        QTest::newRow(name) << desc;
}

void TestDocumentListSearch::deletedCustomerListsWithoutAName()
{
    QFETCH(Desc, desc);
    Seeded f(desc);
    const QList<ListedOrder> rows = f.lastThirtyDays(8);
    QCOMPARE(numbers(rows), (QList<int>{12, 13}));
    for (const ListedOrder& r : rows) {
        QCOMPARE(r.representada, QStringLiteral("OUTRA"));
        QCOMPARE(r.cliente, r.pedido == 13 ? QString() : QStringLiteral("ANA"));
    }
}

KQ_REGISTER_TEST(TestDocumentListSearch, "test_document_list_search");
#include "test_document_list_search.moc"

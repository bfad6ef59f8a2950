/*
 * Checks that lists read by a name come back in Portuguese alphabetical order, whichever store or
 * lookup reads them. The table in lists() says for each list how to empty its table, store one
 * name and read the names back; readInPortugueseOrder runs once for each entry, storing names in
 * typed order and comparing the whole result with the expected order. A further list is covered by
 * adding an entry there. longTextsInOrder leaves the stores aside and tries the order expression
 * itself on texts of great length.
 */
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "registries/contacts_store.h"
#include "registries/customers/customer_lists_store.h"
#include "registries/products/product_lists_store.h"
#include "registries/products/product_lookup.h"
#include "registries/registry_lists_store.h"
#include "registries/segments_store.h"
#include "testsupport/collated_names.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/text_order.h"

#include <QSqlQuery>
#include <QtTest>

#include <functional>

namespace {
// One list a person reads: how its rows are stored (one a name) and how the list is read back.
struct TextList {
    // The database that clear and insert run on; read finds its own through the TDMTab it is
    // given.
    DbId db;
    // Run before the names go in, as a row already in the table would appear among them and fail
    // the comparison.
    QString clear;
    QString insert; // :C the row's code, :N its name
    // Must return the names just as the list gives them. Sorting here would hide a wrong order.
    std::function<QStringList(TDMTab&)> read;
};

// Starts with first(), so it does not matter where the shared query was left, and an empty query
// gives an empty list. The query ends up past its last row.
QStringList column(SharedQuery& q, const QString& name)
{
    QStringList out;
    for (bool more = q.first(); more; more = q.next())
        out << q.text(name);
    return out;
}

// The field has to be the one that tipo orders by: 1 goes with NOME, 2 with CIDADE and 3 with
// NOMEFAN. The fresh QSqlQuery stands before its first row, so the first next() reaches it.
QStringList segmentList(TDMTab& dm, int tipo, const char* field)
{
    QStringList out;
    QSqlQuery q = Sql::exec(dm.db(DbId::Main), Segments::CustomerListSql(tipo));
    while (q.next())
        out << q.value(QString::fromLatin1(field)).toString();
    return out;
}

// Both arguments are pieces of SQL and not values, so a caller may pass a constant such as "7" or
// an expression such as "mod(:C, 3)". The :C and :N in the text are bound later, at each insert.
QString contact(const char* associa, const char* codass)
{
    return QStringLiteral("insert into CONTATOS (CODIGO, ASSOCIA, CODASS, NOME, CARGO, TELEFONE, RAMAL, CELULAR, EMAIL, DIAMESANI, OBSERVACAO)"
                          " values (:C, %1, %2, :N, '', '', '', '', '', '', '')")
        .arg(QLatin1String(associa), QLatin1String(codass));
}

// The name goes into NOME, NOMEFAN and CIDADE alike, so one statement serves the list of active
// customers and the three segment lists. SITUACAO 0 lets the rows count as active.
const QString kCustomer = QStringLiteral("insert into CLIENTE (CODIGO, NOME, NOMEFAN, CIDADE, SITUACAO) values (:C, :N, :N, :N, 0)");

// Built at the first call and kept, so the reference stays valid. An insert must produce rows that
// its own read will all return, since the test expects every name back. The collections show how
// far this goes: mod(:C, 2) * 4 gives company 4 to code 1 and company 0 to code 2, and the list of
// company 4 must hold both kinds.
const QHash<QString, TextList>& lists()
{
    static const QHash<QString, TextList> all{
        {QStringLiteral("sellers by name"),
         {DbId::Trans, QStringLiteral("delete from VENDEDOR"), QStringLiteral("insert into VENDEDOR (CODIGO, NOME) values (:C, :N)"),
          [](TDMTab& dm) {
              SharedQuery& q = dm.Q(QStringLiteral("QVen"));
              RegistryLists::OpenSellersByName(q);
              return column(q, QStringLiteral("NOME"));
          }}},
        {QStringLiteral("a company's contacts"),
         {DbId::Main, QStringLiteral("delete from CONTATOS"),
          contact("0", "7"),
          [](TDMTab& dm) { return column(RegistryLists::OpenCompanyContacts(dm, 7), QStringLiteral("NOME")); }}},
        {QStringLiteral("contacts of a kind"),
         {DbId::Main, QStringLiteral("delete from CONTATOS"),
          contact("1", ":C"),
          [](TDMTab& dm) {
              // Kind 1 matches the ASSOCIA that the insert above writes.
              Contacts::ListByKind(dm, 1);
              return column(dm.Q(QStringLiteral("QContatos")), QStringLiteral("NOME"));
          }}},
        {QStringLiteral("every contact"),
         {DbId::Main, QStringLiteral("delete from CONTATOS"),
          contact("mod(:C, 3)", ":C"),
          [](TDMTab& dm) {
              // Here -1 asks for all kinds. The insert spreads the names over them, codes 1, 2 and
              // 3 getting kinds 1, 2 and 0, so a list grouped by kind before name would fail.
              Contacts::ListByKind(dm, -1);
              return column(dm.Q(QStringLiteral("QContatos")), QStringLiteral("NOME"));
          }}},
        {QStringLiteral("active customers"),
         {DbId::Main, QStringLiteral("delete from CLIENTE"), kCustomer,
          [](TDMTab& dm) {
              CustomerLists::OpenActiveCustomers(dm);
              return column(dm.Q(QStringLiteral("QCli")), QStringLiteral("NOME"));
          }}},
        {QStringLiteral("segment customers by name"),
         {DbId::Main, QStringLiteral("delete from CLIENTE"), kCustomer, [](TDMTab& dm) { return segmentList(dm, 1, "NOME"); }}},
        {QStringLiteral("segment customers by city"),
         {DbId::Main, QStringLiteral("delete from CLIENTE"), kCustomer, [](TDMTab& dm) { return segmentList(dm, 2, "CIDADE"); }}},
        {QStringLiteral("segment customers by trade name"),
         {DbId::Main, QStringLiteral("delete from CLIENTE"), kCustomer, [](TDMTab& dm) { return segmentList(dm, 3, "NOMEFAN"); }}},
        {QStringLiteral("a company's collections"),
         {DbId::Trans, QStringLiteral("delete from LINHA"),
          QStringLiteral("insert into LINHA (CODIGO, REPRESENTADA, DESCRICAO) values (:C, mod(:C, 2) * 4, :N)"),
          [](TDMTab& dm) { return ProductLists::CompanyCollectionNames(dm, 4); }}},
        {QStringLiteral("products searched by description"),
         {DbId::Trans, QStringLiteral("delete from PRODUTO"),
          QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, DESCRICAO, PRECO_VENDA, ATIVADO)"
                         " values (1, 1, :C, :C, :N, 10, 0)"),
          [](TDMTab& dm) {
              ProductLookup l(dm.db(DbId::Trans));
              // The column is chosen before the search, which is to look in the descriptions and
              // order by them. The pattern "%" then matches all the products.
              l.chooseColumn(QStringLiteral("DESCRICAO"));
              l.search(QStringLiteral("%"));
              QStringList out;
              for (int r = 0; r < l.count(); ++r)
                  out << l.at(r).description;
              return out;
          }}},
    };
    return all;
}
} // namespace

class TestTextOrderedLists : public QObject {
    Q_OBJECT

private slots:
    void readInPortugueseOrder_data()
    {
        QTest::addColumn<QString>("list");
        QStringList names = lists().keys();
        // QHash gives its keys in no fixed order; sorting them keeps the order of the test rows
        // the same from run to run.
        names.sort();
        for (const QString& n : names)
            QTest::newRow(qPrintable(n)) << n;
    }

    // Accented, lower-case and "Ç" names stand among their letters in every list a person reads
    // by a name, not after "Z" nor after the capitals.
    void readInPortugueseOrder()
    {
        QFETCH(QString, list);
        // value() returns a copy, and binding it to a const reference keeps that copy alive to the
        // end of the function.
        const TextList& l = lists().value(list);
        TestDb db;
        db.exec(l.db, l.clear);
        const QStringList names = kqtest::namesAsTyped();
        QStringList read;
        try {
            // Codes rise in typed order, so a list that fell back on the code would return the
            // names as typed and fail.
            for (int i = 0; i < names.size(); ++i)
                db.exec(l.db, l.insert, {{QStringLiteral("C"), i + 1}, {QStringLiteral("N"), names.at(i)}});
            // Reading stays inside the try because opening a list can also raise DbError; the
            // engine's message then becomes the reason of the failure.
            read = l.read(db.dm());
        } catch (const DbError& e) {
            QFAIL(qPrintable(e.display()));
        }
        QCOMPARE(read, kqtest::namesInOrder());
    }

    // A text longer than the order's sort key is read in its place, not refused by the engine;
    // texts alike up to the key's end follow as stored.
    void longTextsInOrder()
    {
        TestDb db;
        // The same tail on each name leaves their order to be decided by the names in front, and
        // keeps the texts within the 2000 characters of the column.
        const QString tail(1500, u'x');
        QStringList typed = kqtest::namesAsTyped(), expected = kqtest::namesInOrder();
        for (QString& n : typed)
            n += tail;
        for (QString& n : expected)
            n += tail;
        const QString head(300, u'Z');
        // Two texts of 301 characters that differ only in the last. "B" is stored first and must
        // be read second, so the order of insertion does not settle the tie.
        typed << head + QStringLiteral("B") << head + QStringLiteral("A");
        expected << head + QStringLiteral("A") << head + QStringLiteral("B");
        QStringList read;
        try {
            db.exec(DbId::Main, QStringLiteral("create table LONGOS (CODIGO integer, NOME varchar(2000))"));
            for (int i = 0; i < typed.size(); ++i)
                db.exec(DbId::Main, QStringLiteral("insert into LONGOS (CODIGO, NOME) values (:C, :N)"),
                        {{QStringLiteral("C"), i + 1}, {QStringLiteral("N"), typed.at(i)}});
            // statementOrder returns text to be placed after "order by", so it is tried here
            // without a store in between.
            QSqlQuery q = Sql::exec(db.dm().db(DbId::Main),
                                    QStringLiteral("select NOME from LONGOS order by ") + TextOrder::statementOrder(QStringLiteral("NOME")));
            while (q.next())
                read << q.value(0).toString();
        } catch (const DbError& e) {
            QFAIL(qPrintable(e.display()));
        }
        QCOMPARE(read, expected);
    }
};

KQ_REGISTER_TEST(TestTextOrderedLists, "test_text_ordered_lists");
#include "test_text_ordered_lists.moc"

/*
 * Builds the phone master file from seeded source databases and compares the resulting SQLite
 * tables, row by row, with expected text. A PhoneOffice fixture holds the sources and the output
 * file; its builder runs the common, seller and postal-code builds, and rows() or everything()
 * reads the file back as lines joined by bars. Source changes go in before a build, since the
 * output is read only after it. Data-driven tests take their expectations from the matching _data
 * slot. Apart from results, the tests hold the builds to three rules: repeating one does not add
 * rows, one build leaves another's tables alone, and a failed one changes nothing.
 */
#include "data/db_error.h"
#include "exchange/tests/phone_database_fixture.h"
#include "platform/core/app_paths.h"
#include "testsupport/test_main.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

using phonefix::PhoneOffice;
using Builder = PhoneDataBuilder;

namespace phonedb_cases {

// The tables the seller and postal-code builds own, as against the ten that the common build
// fills. sellerSnapshot() walks them in this fixed order, so two snapshots can be compared line by
// line.
const QStringList kSellerTables{QStringLiteral("VENSEN"), QStringLiteral("PERMULFIN"), QStringLiteral("PERMUL"),
                                QStringLiteral("CORPED"), QStringLiteral("CapPed"), QStringLiteral("Cidades"),
                                QStringLiteral("Clientes"), QStringLiteral("Cep")};

// "name|type|notnull|key position" of each column, as PRAGMA table_info gives it.
QStringList columnsOf(const QSqlDatabase& db, const QString& table)
{
    // A table that does not exist gives no rows and so an empty list, which layout() catches by
    // its size check.
    QStringList out;
    QSqlQuery q(db);
    // Result column 4, the default value, is skipped below. Column 5 is the place in the primary
    // key counted from 1, and 0 for a column outside it.
    q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table));
    while (q.next())
        out << QStringList{q.value(1).toString(), q.value(2).toString(), q.value(3).toString(), q.value(5).toString()}
                   .join(u'|');
    return out;
}

QString createSql(const QSqlDatabase& db, const QString& table)
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("select sql from sqlite_master where type = 'table' and name = '%1'").arg(table));
    return q.next() ? q.value(0).toString() : QString();
}

// A heading goes before each table's rows, so an emptied table or a row that turned up in another
// table changes the snapshot instead of blending in.
QStringList sellerSnapshot(const PhoneOffice& o)
{
    QStringList out;
    for (const QString& t : kSellerTables)
        out << QStringLiteral("== ") + t << o.rows(t);
    return out;
}

} // namespace phonedb_cases

using namespace phonedb_cases;

// The phone master file: its layout as the phone app reads it, and the common, seller and
// postal-code builds from the central machine's databases.
class TestPhoneDatabase : public QObject {
    Q_OBJECT
private slots:
    // One row per table. Type spellings are expected letter for letter, odd ones included, because
    // layout() looks for them in the stored statement; "tidying" one here breaks the test.
    void layout_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        // Turns the literals into the QStringList that the "columns" test column is declared with;
        // the streamed type must match the declared one exactly or QTest aborts.
        const auto cols = [](std::initializer_list<const char*> l) {
            QStringList out;
            for (const char* c : l)
                out << QString::fromUtf8(c);
            return out;
        };
        QTest::newRow("PolVen") << "PolVen"
                                << cols({"ID|integer|1|1", "CODREP|INTEGER|0|0", "CODPRO|VARCHAR(20)|0|0",
                                         "VALINI|FLOAT|0|0", "VALFIN|FLOAT|0|0", "PER|FLOAT|0|0", "CodCla|Integer|0|0"});
        QTest::newRow("Transp") << "Transp" << cols({"ID|integer|1|0", "Nome|VarChar(90)|0|0"});
        QTest::newRow("NomPasCel") << "NomPasCel" << cols({"ID|integer|1|0", "NomPasCel|VarChar(100)|0|0"});
        QTest::newRow("ConPag") << "ConPag"
                                << cols({"ID|integer|1|0", "CODEMP|INTEGER|0|0", "DESCRICAO|VarChar(90)|0|0"});
        QTest::newRow("CorPro") << "CorPro"
                                << cols({"ID|INTEGER|1|1", "CodigoFornecedor|integer|1|0", "CodigoClasse|INTEGER|0|0",
                                         "Sequencia|INTEGER|0|0", "SequenciaCor|INTEGER|0|0", "Sel|vARcAHAR(1)|0|0",
                                         "Descricao|vARcAHAR(30)|0|0"});
        QTest::newRow("COLECAO") << "COLECAO"
                                 << cols({"CODIGO|INTEGER|1|1", "CODEMP|INTEGER|0|0", "DESCRICAO|TEXT(60)|0|0"});
        QTest::newRow("EMPRESAS") << "EMPRESAS" << cols({"CODIGO|INTEGER|1|1", "NOME|TEXT(90)|0|0"});
        QTest::newRow("CLASSE") << "CLASSE"
                                << cols({"CODIGO|INTEGER|1|1", "CODEMP|INTEGER|0|0", "DESCRICAO|TEXT(60)|0|0"});
        QTest::newRow("Produtos") << "Produtos"
                                  << cols({"SEQ|integer|1|1", "CODEMP|INTEGER|0|0", "CODCLA|INTEGER|0|0",
                                           "SEQPRO|INTEGER|0|0", "CODIGO|TEXT(20)|0|0", "CODIGOBARRA|TEXT(25)|0|0",
                                           "COLECAO|TEXT(40)|0|0", "DESCRICAO|TEXT(250)|0|0", "ST|FLOAT|0|0",
                                           "IPI|FLOAT|0|0", "ESTOQUE|FLOAT|0|0", "UNIDADE|TEXT(6)|0|0",
                                           "PRECOMINIMO|FLOAT|0|0", "PRECO|FLOAT|0|0"});
        QTest::newRow("PREPRO") << "PREPRO"
                                << cols({"SEQUENCIAL|integer|1|1", "CODEMP|Integer|0|0", "CLASSE|Integer|0|0",
                                         "SEQ|Integer|0|0", "REFERENCIA|TEXT (40)|0|0", "PRECO|FLOAT|0|0"});
        QTest::newRow("VENSEN") << "VENSEN"
                                << cols({"CODIGO|integer|1|1", "NOME|varchar(60)|0|0", "USUARIO|varchar(1)|0|0",
                                         "SENHA|varchar(20)|0|0"});
        // The key is PEDIDO with SEQ; CODVEN stays outside it, so two final discounts of one order
        // with the same SEQ clash whoever the seller is.
        QTest::newRow("PERMULFIN") << "PERMULFIN"
                                   << cols({"PEDIDO|integer|1|1", "CODVEN|INTEGER|0|0", "SEQ|INTEGER|0|2",
                                            "PERCENTUAL|FLOAT|0|0"});
        // The key is PEDIDO, PRODUTO, COR and SEQ. ITEM is not part of it, so two items of an
        // order with the same product and colour cannot both have a discount 1; sellerEdgeCases()
        // relies on this.
        QTest::newRow("PERMUL") << "PERMUL"
                                << cols({"PEDIDO|integer|1|1", "CODVEN|INTEGER|0|0", "ITEM|INTEGER|0|0",
                                         "PRODUTO|vARcAHAR(20)|0|2", "COR|vARcAHAR(20)|0|3", "SEQ|INTEGER|0|4",
                                         "PERCENTUAL|FLOAT|0|0"});
        // CORPED is put together in three steps: 18 fixed columns, then T1 to T15, then DesMul and
        // COR, 35 in all. The order counts, as layout() compares by position.
        QStringList corped = cols({"SEQ|integer|1|1", "PEDIDO|INTEGER|0|0", "ITEM|INTEGER|0|0", "CODVEN|INTEGER|0|0",
                                   "CODEMP|INTEGER|0|0", "CLASSE|INTEGER|0|0", "SEQUSUARIO|INTEGER|0|0",
                                   "CODPRO|TEXT(20)|0|0", "DESPRO|TEXT(250)|0|0", "IPI|FLOAT|0|0", "ST|FLOAT|0|0",
                                   "DESVAL|FLOAT|0|0", "DESPER|FLOAT|0|0", "QUANTIDADE|FLOAT|0|0", "VALBRU|FLOAT|0|0",
                                   "VALUNI|FLOAT|0|0", "VALTOT|FLOAT|0|0", "TIPO|TEXT(1)|0|0"});
        for (int t = 1; t <= 15; ++t)
            corped << QStringLiteral("T%1|Float|0|0").arg(t);
        corped << QStringLiteral("DesMul|vARcAHAR(80)|0|0") << QStringLiteral("COR|TEXT(30)|0|0");
        QTest::newRow("CORPED") << "CORPED" << corped;
        QTest::newRow("CapPed") << "CapPed"
                                << cols({"PEDIDO|integer|1|1", "CODEMP|INTEGER|0|0", "CODCLI|INTEGER|0|0",
                                         "CODVEN|INTEGER|0|0", "DATPED|DATE|0|0", "CNPJCLI|TEXT(18)|0|0",
                                         "COLECAO|TEXT(40)|0|0", "OB1|TEXT(60)|0|0", "OB2|TEXT(60)|0|0",
                                         "NOMCLI|TEXT(120)|0|0", "FORPAG|TEXT(50)|0|0", "TABELA|TEXT(60)|0|0",
                                         "CONPAG|TEXT(60)|0|0", "DESVAL|FLOAT|0|0", "DESPER|FLOAT|0|0",
                                         "QTDTOT|FLOAT|0|0", "VALTOT|FLOAT|0|0", "SEL|TEXT(1)|0|0",
                                         "DESMUL|TEXT(80)|0|0", "ENVIADO|TEXT(1)|0|0", "CodTra|Integer|0|0"});
        QTest::newRow("Cidades") << "Cidades" << cols({"ID|INTEGER|1|1", "NOME|TEXT(90)|0|0"});
        QTest::newRow("Clientes") << "Clientes"
                                  << cols({"CODIGO|integer|1|1", "NOME|TEXT(120)|0|0", "NOMEFAN|TEXT(120)|0|0",
                                           "CONTATO|TEXT(30)|0|0", "TELEFONE|TEXT(30)|0|0", "CELULAR|TEXT(30)|0|0",
                                           "EMAIL|TEXT(100)|0|0", "CNPJ|TEXT(18)|0|0", "IE|TEXT(18)|0|0",
                                           "ENDERECO|TEXT(90)|0|0", "BAIRRO|TEXT(60)|0|0", "CIDADE|TEXT(90)|0|0",
                                           "UF|TEXT(90)|0|0", "NUMERO|TEXT(20)|0|0", "COMPLEMENTO|TEXT(60)|0|0",
                                           "CEP|TEXT(09)|0|0", "DATA|DATE|0|0", "CLIENTENOVO|TEXT(01)|0|0"});
        // CEP is not null but in no key, so the table itself would accept the same postal code
        // twice; postalCodesTwice() checks that the build does not let that happen.
        QTest::newRow("Cep") << "Cep"
                             << cols({"CEP|VarCar(9)|1|0", "Logradouro|VarChar(120)|0|0", "Bairro|VarChar(90)|0|0",
                                      "Cidade|VarChar(90)|0|0", "Uf|VarChar(2)|0|0"});
    }
    // Every table after the three builds of an empty office: names, order, declared types
    // (SQLite reports "integer" and "Integer" of a bare name in capitals, so those are checked in
    // the stored statement), not-null and keys; the two keys over several columns are the only
    // indexes.
    void layout()
    {
        // Each data row gets its own PhoneOffice and runs all three builds again, so no table's
        // check depends on an earlier one.
        QFETCH(QString, table);
        QFETCH(QStringList, columns);
        PhoneOffice o;
        Builder b = o.builder();
        b.BuildCommonPhoneData(true);
        b.BuildSellerPhoneData({7, QDate(2024, 3, 1), QDate(2024, 3, 31), false});
        b.BuildPostalCodes();
        const QStringList got = columnsOf(o.file(), table);
        // The sizes must agree before the loop, which indexes both lists by i; a failed QCOMPARE
        // leaves the function, so got.at(i) cannot run past the end.
        QCOMPARE(got.size(), columns.size());
        const QString sql = createSql(o.file(), table);
        for (int i = 0; i < columns.size(); ++i) {
            QStringList want = columns.at(i).split(u'|');
            QStringList have = got.at(i).split(u'|');
            // The case-sensitive check of the declared type: for "CodCla|Integer|0|0" the stored
            // statement must contain "CodCla Integer". Both texts are printed on failure.
            QVERIFY2(sql.contains(want.at(0) + u' ' + want.at(1)), qPrintable(sql + QStringLiteral(" / ") + columns.at(i)));
            // SQLite may report "INTEGER" where "Integer" was declared, so the types are compared
            // in capitals. The expected spelling is then put into the actual row, which leaves the
            // joined comparison to judge name, not-null and key position.
            QCOMPARE(have.at(1).toUpper(), want.at(1).toUpper());
            have[1] = want.at(1);
            QCOMPARE(have.join(u'|'), columns.at(i));
        }
        // An index that SQLite makes by itself for a key has no statement stored. A count of 2
        // with 2 null statements therefore means that both come from the keys of PERMUL and
        // PERMULFIN and that no CREATE INDEX was run. A single INTEGER PRIMARY KEY is the rowid
        // and needs no index.
        QSqlQuery q(o.file());
        q.exec(QStringLiteral("select count(*), sum(sql is null) from sqlite_master where type = 'index'"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 2);
        QCOMPARE(q.value(1).toInt(), 2);
        // The 18 tables are the ones listed in layout_data(), so a build that adds a table fails
        // here until a row is added there. SQLite's own tables are left out by name.
        q.exec(QStringLiteral("select count(*) from sqlite_master where type = 'table' and name not like 'sqlite%'"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 18);
    }

    // The file window 046 makes when it is missing: the folder too, and only the seed table; the
    // data module opens it but never creates a missing file.
    void creation()
    {
        TestDb db;
        // The file and its folder must both be absent at the start, or the creation below would
        // prove nothing about making the folder.
        QVERIFY(PhoneDatabase::isMissing());
        QVERIFY(!QFileInfo(AppPaths::sqliteDir()).exists());
        // An empty string means success here, as it does for the open calls below.
        QCOMPARE(PhoneDatabase::CreatePhoneDatabase(), QString());
        QVERIFY(!PhoneDatabase::isMissing());
        // Two data modules open the same file at once. Qt keeps connections by name and a second
        // one under the same name replaces the first, so the names must differ for both to stay
        // usable.
        TDMServidor a, b;
        QCOMPARE(a.openPhoneMaster(), QString());
        QCOMPARE(b.openPhoneMaster(), QString());
        QVERIFY(a.FDConnectionDP().connectionName() != b.FDConnectionDP().connectionName());
        // The seed Clientes has only ID and Nome, not the 18 columns that layout() expects after a
        // seller build.
        QCOMPARE(columnsOf(a.FDConnectionDP(), QStringLiteral("Clientes")),
                 QStringList({QStringLiteral("ID|INTEGER|0|1"), QStringLiteral("Nome|TEXT|0|0")}));
        QSqlQuery q(a.FDConnectionDP());
        q.exec(QStringLiteral("select count(*) from sqlite_master"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 2); // the table and its AUTOINCREMENT counter
        // SQLite creates a missing file on a plain open, so the error text alone is not enough:
        // the path is checked as well, to show that the failed open left no empty file behind.
        QVERIFY(!a.openReceivedOrders().isEmpty());
        QVERIFY(!QFileInfo::exists(TDMServidor::receivedOrdersPath()));
    }

    // The flag chooses which company name goes into EMPRESAS. With trade names, company 2 gives
    // "2|" and does not fall back to "BETA SA".
    void commonBuild_data()
    {
        QTest::addColumn<bool>("tradeNames");
        QTest::addColumn<QStringList>("companies");
        QTest::newRow("trade names (an empty one stays empty)") << true << QStringList{"1|ALFA", "2|"};
        QTest::newRow("company names") << false << QStringList{"1|ALFA LTDA", "2|BETA SA"};
    }
    // Company 3 (ESTADO 1) gives no class, product, price, colour or company but its active
    // collection stays; the numbering runs on across companies; a product without prices or
    // colours keeps its price; a second build gives the same rows.
    void commonBuild()
    {
        QFETCH(bool, tradeNames);
        QFETCH(QStringList, companies);
        PhoneOffice o;
        o.seedRegistries();
        Builder b = o.builder();
        QStringList stages;
        // Must be set before the build runs. The two texts of each report are joined, so the
        // opening report with an empty second text appears as "PRODUTO:".
        b.progress = [&](const QString& l3, const QString& l4) { stages << l3 + l4; };
        const Builder::CommonResult r = b.BuildCommonPhoneData(tradeNames);
        QVERIFY(r.priceErrors.isEmpty());
        // One opening report, then one per product written, in the order of their SEQ. A product
        // of company 3 would show up here as a further entry.
        QCOMPARE(stages, QStringList({"PRODUTO:", "PRODUTO:A-1", "PRODUTO:A-2", "PRODUTO:B-1"}));
        QCOMPARE(o.rows("EMPRESAS"), companies);
        QCOMPARE(o.rows("CLASSE"), QStringList({"10|1|CAMISAS", "20|2|CALCAS"}));
        // The first number runs 1, 2, 3 across companies, while the fourth, SEQPRO, starts again
        // at 1 for B-1 of company 2. Both price columns hold the same value, and a missing barcode
        // stays null.
        QCOMPARE(o.rows("Produtos"),
                 QStringList({"1|1|10|1|A-1|789001|VERAO|CAMISA POLO|3.5|5|0|PC|10.5|10.5",
                              "2|1|10|2|A-2|<null>|VERAO|CAMISA LISA|0|0|0|PC|7.25|7.25",
                              "3|2|20|1|B-1|789002|INVERNO|CALCA JEANS|0|10|0|UN|99.9|99.9"}));
        // Rows point to their product by company, class and SEQPRO: "1|10|1" is A-1. Nothing here
        // or in CorPro has "1|10|2", so A-2 is the product without prices or colours, and it still
        // has 7.25 in Produtos.
        QCOMPARE(o.rows("PREPRO"), QStringList({"1|1|10|1|TAB1|11", "2|1|10|1|TAB2|12.75", "3|2|20|1|TAB1|95"}));
        QCOMPARE(o.rows("CorPro"),
                 QStringList({"1|1|10|1|1| |AZUL", "2|1|10|1|2| |VERDE", "3|2|20|1|1| |PRETO"}));
        // Collection 101 belongs to company 3, which is absent from EMPRESAS above; collections
        // are not filtered by company.
        QCOMPARE(o.rows("COLECAO"), QStringList({"100|1|VERAO 2024", "101|3|BASICA"}));
        QCOMPARE(o.rows("ConPag"), QStringList({"1|1|30 DIAS", "2|2|A VISTA"}));
        QCOMPARE(o.rows("Transp"), QStringList({"5|RODOVIARIO SUL"}));
        QCOMPARE(o.rows("NomPasCel"), QStringList({"1|AGENCIA"}));
        QCOMPARE(o.rows("PolVen"), QStringList({"1|1|A-1|0|1000|5|10"}));
        // numbers are REAL, the app's numeric fields
        QCOMPARE(o.rows("Produtos", "distinct typeof(PRECO) || typeof(PRECOMINIMO) || typeof(ESTOQUE)"),
                 QStringList({"realrealreal"}));

        // The second run uses a new builder on the same file. Rows added instead of replaced, or
        // numbers going on from 4 instead of starting again at 1, would make the two dumps differ.
        const QStringList first = o.everything();
        o.builder().BuildCommonPhoneData(tradeNames);
        QCOMPARE(o.everything(), first);
    }

    // A common build after a seller build and the postal codes leaves their tables as they were.
    void commonBuildKeepsTheOthers()
    {
        PhoneOffice o;
        o.seedRegistries();
        o.seedSellerData();
        // One builder runs all three builds in turn, so this also covers state carried from one
        // build to the next.
        Builder b = o.builder();
        b.BuildSellerPhoneData({7, QDate(2024, 3, 1), QDate(2024, 3, 31), false});
        QCOMPARE(b.BuildPostalCodes(), 1);
        const QStringList before = sellerSnapshot(o);
        // Makes sure the snapshot holds real seller data; otherwise two empty snapshots would
        // compare equal and the test would pass without proving anything.
        QVERIFY(before.contains(QStringLiteral("7|JOAO|<null>|segredo7")));
        b.BuildCommonPhoneData(true);
        QCOMPARE(sellerSnapshot(o), before);
    }

    // A build that fails part-way (a source table gone) leaves every table of the file as the
    // last good build made it, and says why.
    void failedBuildLeavesTheFile()
    {
        // The first build succeeds and is the state to be kept. The source is changed before the
        // failing run, because with unchanged data a half-written build could look the same as the
        // old one.
        PhoneOffice o;
        o.seedRegistries();
        o.builder().BuildCommonPhoneData(true);
        const QStringList before = o.everything();
        o.trans(QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA) "
                               "values (1, 10, 3, 'A-3')"));
        // Together with the switch to company names below, this makes the new EMPRESAS differ from
        // the stored one, so a table written before the failure would be noticed.
        o.trans(QStringLiteral("update REPRES set NOME = 'ALFA NOVA' where CODIGO = 1"));
        o.trans(QStringLiteral("drop table LINHA"));
        QVERIFY_THROWS_EXCEPTION(DbError, o.builder().BuildCommonPhoneData(false));
        QCOMPARE(o.everything(), before);

        // the same for a seller build whose orders cannot be read
        o.seedSellerData();
        // A good seller build on top of the common one, so the dump taken next covers both groups
        // of tables.
        o.builder().BuildSellerPhoneData({7, QDate(2024, 3, 1), QDate(2024, 3, 31), false});
        const QStringList seller = o.everything();
        // Customer 10 is renamed and every customer is asked for, so customers kept from the
        // failed run would show as "OUTRO" or as an extra customer 20.
        o.main(QStringLiteral("update CLIENTE set NOME = 'OUTRO' where CODIGO = 10"));
        o.main(QStringLiteral("drop table CAPPED"));
        QVERIFY_THROWS_EXCEPTION(DbError, o.builder().BuildSellerPhoneData({7, QDate(2024, 3, 1), QDate(2024, 3, 31), true}));
        QCOMPARE(o.everything(), seller);
    }

    void sellerBuild_data()
    {
        // The columns are filled by position in the rows below, so a new one must be added at the
        // same place in both rows.
        QTest::addColumn<bool>("all");
        QTest::addColumn<QStringList>("customers");
        QTest::addColumn<QStringList>("cities");
        QTest::addColumn<QStringList>("orders");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("discounts");
        QTest::addColumn<QStringList>("finals");
        // Customers 10 to 14 cover a differently cased city and, with 13, an empty city and state.
        const QStringList customers{"10|RUA DAS FLORES|JOINVILLE|SC", "11|RUA B 2|JOINVILLE|SC",
                                    "12|RUA DAS FLORES|joinville|SC", "13|RUA D 4||", "14|RUA F 6|JOINVILLE|SC"};
        // Cities are told apart by exact case and numbered as they first occur: JOINVILLE from 10
        // is 1, joinville from 12 is 2, and the empty city of 13 is 3. Customer 14 adds nothing.
        const QStringList cities{"1|JOINVILLE", "2|joinville", "3|"};
        // The dates are the first and last day asked for, so both ends of the period count. Order
        // 501 carries seller 9 although the build is for seller 7.
        const QStringList orders{"500|10|7|2024-03-01", "501|10|9|2024-03-31"};
        // SEQ goes on from order to order while ITEM starts again: the first item of 501 is
        // "3|501|1|9".
        const QStringList items{"1|500|1|7", "2|500|2|7", "3|501|1|9"};
        const QStringList discounts{"500|7|1|P1", "500|7|2|P2", "501|9|1|P1"};
        const QStringList finals{"500|7|1|2.5", "501|9|1|2.5"};
        QTest::newRow("seller 7's customers")
            << false << customers << cities << orders << items << discounts << finals;
        // Customer 20 keeps " BLUMENAU " with its spaces in Clientes, but the city list has it
        // trimmed as "4|BLUMENAU". Order 504 is numbered after 501 although its date is earlier,
        // so the item numbers do not follow the dates.
        QTest::newRow("every customer")
            << true << QStringList(customers + QStringList{"20|RUA E 5| BLUMENAU |SC"})
            << QStringList(cities + QStringList{"4|BLUMENAU"}) << QStringList(orders + QStringList{"504|20|7|2024-03-15"})
            << QStringList(items + QStringList{"4|504|1|7"}) << QStringList(discounts + QStringList{"504|7|1|P1"})
            << QStringList(finals + QStringList{"504|7|1|2.5"});
    }
    // Seller 7's build for March 2024: the customers with their resolved streets and their
    // cities, their orders of the period whatever seller took them (BORDERO 3 and empty left
    // out), items numbered across orders, each order's seller in every row of it.
    void sellerBuild()
    {
        QFETCH(bool, all);
        QFETCH(QStringList, customers);
        QFETCH(QStringList, cities);
        QFETCH(QStringList, orders);
        QFETCH(QStringList, items);
        QFETCH(QStringList, discounts);
        QFETCH(QStringList, finals);
        PhoneOffice o;
        o.seedRegistries();
        o.seedSellerData();
        Builder b = o.builder();
        const Builder::SellerResult r = b.BuildSellerPhoneData({7, QDate(2024, 3, 1), QDate(2024, 3, 31), all});
        // Checked before the tables: a skipped order would leave rows out, and its message
        // explains more than a difference in rows.
        QVERIFY2(r.skipped.isEmpty(), qPrintable(r.skipped.join(u'\n')));
        QCOMPARE(o.rows("Clientes", "CODIGO, ENDERECO, CIDADE, UF"), customers);
        QCOMPARE(o.rows("Cidades"), cities);
        QCOMPARE(o.rows("CapPed", "PEDIDO, CODCLI, CODVEN, DATPED"), orders);
        QCOMPARE(o.rows("CORPED", "SEQ, PEDIDO, ITEM, CODVEN"), items);
        QCOMPARE(o.rows("PERMUL", "PEDIDO, CODVEN, ITEM, PRODUTO"), discounts);
        QCOMPARE(o.rows("PERMULFIN", "PEDIDO, CODVEN, SEQ, PERCENTUAL"), finals);
        QCOMPARE(o.rows("VENSEN"), QStringList({"7|JOAO|<null>|segredo7"}));
        // the common tables are not the seller build's
        QCOMPARE(o.rows("Produtos"), QStringList({"<no table Produtos>"}));
    }

    // Every column of one customer, one order and one item as the phone app gets them.
    void sellerRows()
    {
        // Only the seller data is seeded, so this build has to work without the registries.
        PhoneOffice o;
        o.seedSellerData();
        o.builder().BuildSellerPhoneData({7, QDate(2024, 3, 1), QDate(2024, 3, 31), false});
        // value(0) gives an empty string when there are no rows, so an empty table ends in a
        // failed comparison rather than an out-of-range access. The last field, CLIENTENOVO, is
        // one space, not null.
        QCOMPARE(o.rows("Clientes").value(0),
                 QStringLiteral("10|LOJA DEZ|DEZ|<null>|4733330000|47999990000|<null>|11.222.333/0001-81|<null>|"
                                "RUA DAS FLORES|ANITA|JOINVILLE|SC|<null>|<null>|12345-678|2024-01-15| "));
        // Null and blank are kept apart: FORPAG, CONPAG and DESMUL are null, while OB2 and ENVIADO
        // hold one space. SEL is 0 and the closing 5 is CodTra.
        QCOMPARE(o.rows("CapPed").value(0),
                 QStringLiteral("500|1|10|7|2024-03-01|11.222.333/0001-81|VERAO|entregar cedo| |LOJA DEZ|<null>|TAB1|"
                                "<null>|0|0|3|150.5|0|<null>| |5"));
        // The text ends with T1 = 1. The loop adds 13 nulls for T2 to T14, and the last piece
        // gives T15 = 2, a null DesMul and the colour, which makes the 35 columns of CORPED.
        QString item = QStringLiteral("1|500|1|7|1|10|1|P1|CAMISA|5|3.5|0|1.5|3|11|10.25|30.75|P|1");
        for (int t = 2; t <= 14; ++t)
            item += QStringLiteral("|<null>");
        item += QStringLiteral("|2|<null>|AZUL");
        QCOMPARE(o.rows("CORPED").value(0), item);
        // "distinct" gives a single line only if all orders agree. SQLite keeps an ISO date as
        // text in a DATE column, as it does not read as a number, and FLOAT makes the total real.
        QCOMPARE(o.rows("CapPed", "distinct typeof(DATPED) || typeof(VALTOT)"), QStringList({"textreal"}));
    }

    // A seller without a password row gets an empty VENSEN; an order whose discounts clash in
    // the phone's key keeps what was stored and is named, and the build goes on.
    void sellerEdgeCases()
    {
        PhoneOffice o;
        o.seedSellerData();
        // Seller 8 has customer 20, whose order 504 was taken by seller 7; the order is found
        // through the customer.
        Builder::SellerResult r = o.builder().BuildSellerPhoneData({8, QDate(2024, 3, 1), QDate(2024, 3, 31), false});
        QCOMPARE(o.rows("VENSEN"), QStringList());
        QCOMPARE(o.rows("Clientes", "CODIGO"), QStringList({"20"}));
        QCOMPARE(o.rows("CapPed", "PEDIDO"), QStringList({"504"}));

        // item 3 repeats product P1 in blue with its own discount 1
        o.main(QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO) "
                              "values (500, 1, 10, 9, 'AZUL', 9, 3, 'P1')"));
        o.main(QStringLiteral("insert into PERMUL (PEDIDO, ITEM, PRODUTO, COR, SEQ, PERCENTUAL) "
                              "values (500, 3, 'P1', 'AZUL', 1, 5)"));
        // Builds into the same file as seller 8's run. The lists below hold no order 504, so the
        // earlier seller's rows were replaced.
        r = o.builder().BuildSellerPhoneData({7, QDate(2024, 3, 1), QDate(2024, 3, 31), false});
        QCOMPARE(r.skipped.size(), 1);
        QVERIFY2(r.skipped.at(0).startsWith(QStringLiteral("PEDIDO 500 INCOMPLETO: ")), qPrintable(r.skipped.at(0)));
        // All three items of order 500 stay, and 501 goes on with SEQ 4: the clash neither removes
        // the items nor disturbs the numbering.
        QCOMPARE(o.rows("CORPED", "SEQ, PEDIDO, ITEM"), QStringList({"1|500|1", "2|500|2", "3|500|3", "4|501|1"}));
        // Order 500 has no final discount, since the clash ends its processing before that step;
        // 501 still gets its own.
        QCOMPARE(o.rows("PERMULFIN", "PEDIDO"), QStringList({"501"}));
    }

    // "Monta CEPS" twice: one row per postal code, the street type left out.
    void postalCodesTwice()
    {
        // The higher code is inserted first, while the reports and rows below come in ascending
        // order.
        PhoneOffice o;
        o.trans(QStringLiteral("insert into CEPQUIB (CEP, TIPOLOGRADOURO, LOGRADOURO, BAIRRO, CIDADE, UF) "
                               "values ('89201000', 'RUA', 'DO PRINCIPE', 'CENTRO', 'JOINVILLE', 'SC')"));
        o.trans(QStringLiteral("insert into CEPQUIB (CEP, TIPOLOGRADOURO, LOGRADOURO, BAIRRO, CIDADE, UF) "
                               "values ('89010000', 'AVENIDA', 'BRASIL', NULL, 'BLUMENAU', 'SC')"));
        Builder b = o.builder();
        QStringList shown;
        b.progress = [&](const QString& l3, const QString& l4) { shown << l3 + u' ' + l4; };
        QCOMPARE(b.BuildPostalCodes(), 2);
        // The same count again, and still two rows below. Without a key on Cep, a build that did
        // not clear the table first would leave four.
        QCOMPARE(b.BuildPostalCodes(), 2);
        QCOMPARE(o.rows("Cep"), QStringList({"89010000|BRASIL|<null>|BLUMENAU|SC", "89201000|DO PRINCIPE|CENTRO|JOINVILLE|SC"}));
        // Both builds report to the same list, so only the first two entries, those of the first
        // run, are compared.
        QCOMPARE(shown.mid(0, 2), QStringList({"CEP 89010000", "CEP 89201000"}));
    }
};

KQ_REGISTER_TEST(TestPhoneDatabase, "test_phone_database");
#include "test_phone_database.moc"

/*
 * Checks the group-rule import against small seeded databases: the order totals, the minimum that
 * closes an order, the open order that later runs join, refused rows, failures before the commit,
 * remarks and the list of collections. Most tests seed one customer and two products, build a
 * sheet in memory, map its four columns, call Process and read the tables back. The last test
 * imports a random table twice, once through Process and once through a row-at-a-time importer
 * kept here, and compares the stored rows column by column.
 */
#include "data/db_error.h"
#include "data/shared_query.h"
#include "testsupport/amount_texts.h"
#include "testsupport/test_main.h"
#include "exchange/staged_rows.h"
#include "orders/store/document_numbers.h"
#include "platform/text/cp1252.h"
#include "tools/group_order_import.h"
#include "tools/held_number.h"
#include "tools/imported_orders.h"
#include "tools/tests/group_import_table.h"
#include "tools/tests/tools_fixture.h"
#include "ui/message_recorder.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>
#include <QtTest>

using namespace toolsfixture;

namespace {
// Stands in for the desktop while it lives: file addresses opened through QDesktopServices are
// collected in a list, so showing the log starts no spreadsheet program and the test can count the
// openings.
class LogOpener : public QObject {
    Q_OBJECT
public:
    // Qt calls the handler by its name, so open() must stay a slot with this name and a single
    // QUrl parameter.
    LogOpener() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    // The handler is shared by the whole process and would otherwise point to a destroyed object.
    ~LogOpener() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

constexpr int kCompany = 2;

// Group 1 gets the given minimum, where a null is stored as null and so tests the default. P-1
// costs 100,00 for round totals; P-2 costs one cent, so its presence shows in a total without
// bringing it near the minimum.
void seedBase(TestDb& db, const QVariant& minimum)
{
    seedCompany(db, kCompany, QStringLiteral("MOINHO DOIS"));
    db.exec(DbId::Main, QStringLiteral("insert into GRUCLI (CODIGO, DESCRICAO, VALMINPED) values (1, 'REDE', :V)"),
            {{QStringLiteral("V"), minimum}});
    Customer c;
    c.group = 1;
    seedCustomer(db, c);
    Product p;
    p.price = 100;
    seedProduct(db, p);
    Product q;
    q.seq = 2;
    q.code = QStringLiteral("P-2");
    q.price = 0.01;
    seedProduct(db, q);
}

// The titles take grid row 0, so the first data row is grid row 1 and sheet row 2, where request()
// starts. One title is enough, since the columns are found by their mapping.
sheet::SheetGrid sheetOf(const QList<QStringList>& rows)
{
    sheet::SheetGrid g;
    g.set(0, 0, QStringLiteral("CNPJ"));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            g.set(r + 1, c, rows[r][c]);
    return g;
}

// Belongs to the customer that seedBase stores, so runs with it find a customer with a group.
const QString kCnpj = QStringLiteral("11.222.333/0001-81");

// Keeps a pointer to the grid, so the grid must outlive the request. The collection stays empty,
// which leaves the product search open to all collections, and the fixed date keeps the stored
// orders the same from day to day.
GroupOrderImport::Request request(const sheet::SheetGrid& g)
{
    GroupOrderImport::Request r;
    r.company = kCompany;
    r.inicio = QStringLiteral("2");
    r.grid = &g;
    r.today = QDate(2025, 4, 1);
    return r;
}

// Fields 1 to 4 are the CNPJ, the product, the quantity and the order reference, each taken from
// the column of the same number. The map has to be ensured before its columns are set.
void mapAll(GroupOrderImport& imp)
{
    imp.EnsureImportMap();
    for (int f = 1; f <= 4; ++f)
        imp.map().setColumn(f, f);
}

// Gives each order as number:BORDERO:value:items:quantity, joined by spaces in order of number.
// "7:0:700.01:2:8" is order 7, closed, worth 700,01, with two items and eight pieces.
QString orderState(TestDb& db)
{
    QSqlQuery q = Sql::exec(db.dm().db(DbId::Main),
                            QStringLiteral("select c.PEDIDO, c.BORDERO, c.VALORPEDIDO, (select count(*) from IMPPED i where "
                                           "i.PEDIDO = c.PEDIDO), (select sum(QTDTOTAL) from IMPPED i where i.PEDIDO = "
                                           "c.PEDIDO) from CAPPED c order by c.PEDIDO"));
    QStringList out;
    while (q.next())
        out << QStringLiteral("%1:%2:%3:%4:%5").arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(q.value(2).toDouble())
                   .arg(q.value(3).toInt()).arg(q.value(4).toDouble());
    return out.join(u' ');
}

// The import as it worked a row at a time, kept as the reference of the stored figures: each row
// its own transaction, its item added or increased, the whole order calculated after it, then
// the reference joined to the remarks.
struct RowByRow {
    int imported = 0, refused = 0;
    // Each order once, in the order in which a row was first stored in it.
    QList<int> orders;
    QStringList logged;
};

// Carries the run's customer, minimum and order from row to row and looks them up again when the
// CNPJ changes. A refused row is counted and logged and the loop goes on; a database error is not
// caught here and ends the whole import in the caller.
RowByRow importRowByRow(TDMTab& dm, const ExcelColumnMap& map, const GroupOrderImport::Request& req)
{
    RowByRow res;
    const sheet::SheetGrid& g = *req.grid;
    QString runCnpj;
    // Without this flag, a first row with an empty CNPJ would equal the empty runCnpj and start no
    // run.
    bool started = false, refusedRun = false;
    ImportedOrders::Customer customer;
    Money minimum;
    int runOrder = 0;
    // inicio counts sheet rows from 1 and the grid from 0, so "2" starts at grid row 1, just below
    // the titles.
    for (int r = req.inicio.toInt() - 1; r < g.rowCount(); ++r) {
        QStringList cells;
        for (int f = 1; f <= 4; ++f)
            cells << map.ReadMappedCell(g, f, r);
        const QString& cnpj = cells[0];
        // Only neighbouring rows make a run. A CNPJ that comes back after another one starts a new
        // run, with its open order searched again.
        if (!started || cnpj != runCnpj) {
            started = true;
            runCnpj = cnpj;
            refusedRun = false;
            runOrder = 0;
            minimum = Money();
            customer = ImportedOrders::customerByCgc(dm.db(DbId::Main), cnpj);
            // An unknown CNPJ or a customer without a group refuses the whole run. A group code
            // that has no row in GRUCLI does not: it goes on to the minimum below.
            if (customer.code == 0 || customer.group.isNull() || customer.group.toString().trimmed().isEmpty()) {
                refusedRun = true;
            } else {
                QSqlQuery q = Sql::exec(dm.db(DbId::Main), QStringLiteral("select VALMINPED from GRUCLI where CODIGO = :G"),
                                        {{QStringLiteral("G"), customer.group}});
                // Three cases: no group row gives a default Money, a row with a null minimum gives
                // 6000,00, and otherwise the stored value counts.
                minimum = !q.next() ? Money() : q.value(0).isNull() ? Money::fromInt(6000) : Money::fromVariant(q.value(0));
                // Takes the lowest-numbered open order of this customer in this company. When
                // there is none the result turns into 0, which below means that a new order is
                // needed.
                runOrder = Sql::scalar(dm.db(DbId::Main),
                                       QStringLiteral("select first 1 PEDIDO from CAPPED where BORDERO = 1 and "
                                                      "CODIGOFORNECEDOR = :Rep and CODIGOCLIENTE = :Cli order by PEDIDO"),
                                       {{QStringLiteral("Rep"), req.company}, {QStringLiteral("Cli"), customer.code}})
                               .toInt();
            }
        }
        // Logs the cells as read, before trimming, in the same wording as the import's own log,
        // because the two logs are compared line by line.
        const auto refuse = [&] {
            res.logged << cnpj + QStringLiteral(" ou Prod.: ") + cells[1];
            ++res.refused;
        };
        if (refusedRun) {
            refuse();
            continue;
        }
        try {
            const QString code = cells[1].trimmed();
            const QString reference = ImportedOrders::text(cells[3].trimmed(), 15, QStringLiteral("PEDIDO FORNECEDOR"));
            bool quantityOk = false;
            const Money quantity = Money::parse(cells[2].trimmed(), &quantityOk);
            // A text such as "dois" is refused here, before an order number is taken or a
            // transaction opened.
            if (!quantityOk)
                throw ImportedOrders::RowRefused(QStringLiteral("QUANTIDADE INVÁLIDA"));
            QString sql = QStringLiteral("select first 1 COD_CLASSE, SEQ_USUARIO, PRECO_VENDA, DESCRICAO, UNIDADE from PRODUTO "
                                         "where COD_LINHA = :Rep and COD_DA_FABRICA = :Cod");
            QVariantMap pp{{QStringLiteral("Rep"), req.company}, {QStringLiteral("Cod"), code}};
            // The collection narrows the search only when one is chosen; a product of another
            // collection then counts as not found.
            if (!req.collection.isEmpty()) {
                sql += QStringLiteral(" and LINHA = :Lin");
                pp.insert(QStringLiteral("Lin"), req.collection);
            }
            QSqlQuery product = Sql::exec(dm.db(DbId::Trans), sql, pp);
            if (!product.next())
                throw ImportedOrders::RowRefused(QStringLiteral("PRODUTO NÃO ENCONTRADO"));
            const int classe = product.value(0).toInt(), seqUsuario = product.value(1).toInt();
            const Money price = Money::fromVariant(product.value(2));
            const QString description = cp1252::nearest(product.value(3).toString());
            const QString unit = product.value(4).toString();
            DocumentNumbers numbers(dm, SalesDocumentKind::order());
            const bool newOrder = runOrder == 0;
            // Stays empty when the run already has an order. It is declared outside the
            // transaction block because keep() may be called only after the commit; a row refused
            // before that leaves the number unkept.
            std::optional<HeldNumber> held;
            if (newOrder)
                held.emplace(numbers);
            const int order = newOrder ? held->number() : runOrder;
            {
                // The commit is the last step of this block, so a refusal thrown inside it skips
                // the commit and the row's header, item, totals and remark are not stored one
                // without the others.
                TxGuard tx(dm.db(DbId::Main));
                QSqlDatabase& db = tx.db();
                // The header is written with the first row that gets this far. BORDERO 1 marks the
                // order as open, which is what the search at the start of a run looks for, and
                // ORDCOM keeps the reference of this first row.
                if (newOrder) {
                    QVariantMap h = ImportedOrders::header(order, customer, req.company, req.today);
                    h.insert(QStringLiteral("PEDIDOVENDEDOR"), -1);
                    h.insert(QStringLiteral("COLECAO"), ImportedOrders::text(req.collection, 60, QStringLiteral("COLEÇÃO")));
                    h.insert(QStringLiteral("BORDERO"), 1);
                    h.insert(QStringLiteral("ORDCOM"), reference);
                    ImportedOrders::insertHeader(db, h);
                }
                const QVariantMap key{{QStringLiteral("Pedido"), order},
                                      {QStringLiteral("For"), req.company},
                                      {QStringLiteral("Cla"), classe},
                                      {QStringLiteral("Seq"), seqUsuario}};
                // Only items with the colour "." are matched. An item of the same product in
                // another colour, such as AZUL, is left alone, and the row makes an item of its
                // own.
                QSqlQuery item = Sql::exec(db,
                                           QStringLiteral("select first 1 SEQ, QTDTOTAL from IMPPED where PEDIDO = :Pedido and "
                                                          "FORNECEDOR = :For and CLASSE = :Cla and SEQUSUARIO = :Seq and "
                                                          "COR = '.' order by SEQ"),
                                           key);
                if (item.next()) {
                    // Whole numbers are asked for only when adding to an item that exists: 1,5 may
                    // make a new item, but is refused as a second quantity. The raw value of 1,5
                    // leaves a remainder of half of kScale.
                    if (quantity.raw() % Money::kScale != 0)
                        throw ImportedOrders::RowRefused(QStringLiteral("QUANTIDADE NÃO É UM NÚMERO INTEIRO"));
                    QVariantMap u = key;
                    u.insert(QStringLiteral("ItemSeq"), item.value(0).toInt());
                    // Adds to the stored total and not to the sum of the sizes. An item with
                    // QTDTOTAL 4, T1 = 2 and T2 = 3 that takes a row of 3 ends with 7, and its
                    // sizes are set to 0.
                    u.insert(QStringLiteral("Qtd"), (Money::fromVariant(item.value(1)) + quantity).toDouble());
                    u.insert(QStringLiteral("Val"), price.toDouble());
                    u.insert(QStringLiteral("Pro"), code);
                    // The price becomes the product's present one for the whole item, old pieces
                    // included. The line total, discount and IPI fields are cleared because the
                    // recalculation below works them out again.
                    Sql::exec(db,
                              QStringLiteral("update IMPPED set PRODUTO = :Pro, QTDTOTAL = :Qtd, VALORDIGITADO = :Val, T1 = 0, "
                                             "T2 = 0, T3 = 0, T4 = 0, T5 = 0, T6 = 0, T7 = 0, T8 = 0, T9 = 0, T10 = 0, T11 = 0, "
                                             "T12 = 0, T13 = 0, T14 = 0, T15 = 0, PRECOTOTAL = 0, PERCDES = 0, IPI = 0, "
                                             "IPIPER = 0, CODESC = 0, COMDES = '.' where PEDIDO = :Pedido and "
                                             "FORNECEDOR = :For and CLASSE = :Cla and SEQUSUARIO = :Seq and COR = '.' and "
                                             "SEQ = :ItemSeq"),
                              u);
                } else {
                    // The highest number is taken over all items of the order, whatever their
                    // product or colour. An order without items gives null, which turns into 0, so
                    // its first item gets 1.
                    const int seq = Sql::scalar(db, QStringLiteral("select max(SEQ) from IMPPED where PEDIDO = :Pedido"),
                                                {{QStringLiteral("Pedido"), order}})
                                        .toInt()
                        + 1;
                    QVariantMap i{{QStringLiteral("PEDIDO"), order},          {QStringLiteral("FORNECEDOR"), req.company},
                                  {QStringLiteral("CLASSE"), classe},         {QStringLiteral("SEQUSUARIO"), seqUsuario},
                                  {QStringLiteral("COR"), QStringLiteral(".")}, {QStringLiteral("SEQ"), seq},
                                  {QStringLiteral("ITEM"), seq},              {QStringLiteral("PRODUTO"), code},
                                  {QStringLiteral("QTDTOTAL"), quantity.toDouble()},
                                  {QStringLiteral("DESCRICAO"), description}, {QStringLiteral("UNIDADE"), unit},
                                  {QStringLiteral("VALORDIGITADO"), price.toDouble()}};
                    // Text columns without a value hold a dot, as COR does, and the figures start
                    // at 0 until the recalculation fills in those it works out.
                    for (const char* dot : {"TIPO", "DES", "COMPLEMENTO", "COMDES"})
                        i.insert(QString::fromLatin1(dot), QStringLiteral("."));
                    for (const char* zero : {"PRECOUNITARIO", "PRECOTOTAL", "PERCDES", "IPI", "IPIPER", "SUBTRI",
                                             "VALLIQCOMIMP", "CODESC", "T1", "T2", "T3", "T4", "T5", "T6", "T7", "T8", "T9",
                                             "T10", "T11", "T12", "T13", "T14", "T15"})
                        i.insert(QString::fromLatin1(zero), 0);
                    StagedRows::insert(db, QStringLiteral("IMPPED"), i);
                }
                // Runs after the item is written, so the new quantity counts, and inside the same
                // transaction. It may close the order in the middle of a run; the next rows still
                // join it, because runOrder is kept and not searched again.
                RecalculateGroupOrder(dm, db, order, req.company, minimum);
                if (!reference.isEmpty()) {
                    const QVariant stored = Sql::scalar(db, QStringLiteral("select OBSERVACAO from CAPPED where PEDIDO = :Pedido"),
                                                        {{QStringLiteral("Pedido"), order}});
                    const QString remarks = stored.isNull() ? QString() : cp1252::decode(stored.toByteArray());
                    // Looks for the reference anywhere in the remarks, so a repeated one is not
                    // added again. Remarks of "." with REF-1 become ". / REF-1"; the " Pedido(s):
                    // " opening is used only when they are null or empty.
                    if (!remarks.contains(reference)) {
                        const QString joined = remarks.isEmpty() ? QStringLiteral(" Pedido(s): ") + reference
                                                                 : remarks + QStringLiteral(" / ") + reference;
                        Sql::exec(db, QStringLiteral("update CAPPED set OBSERVACAO = :Obs where PEDIDO = :Pedido"),
                                  {{QStringLiteral("Obs"), cp1252::encode(joined)}, {QStringLiteral("Pedido"), order}});
                    }
                }
                tx.commit();
            }
            if (newOrder) {
                // From here the order is stored, so its number is kept. runOrder is set only now:
                // if the first row is refused, the next one tries again to open an order.
                held->keep();
                runOrder = order;
                ImportedOrders::ensureSituation(dm, order);
            }
            ++res.imported;
            if (!res.orders.contains(runOrder))
                res.orders << runOrder;
        } catch (const ImportedOrders::RowRefused&) {
            // Only refusals arrive here. They cost one row, and the run goes on with its order and
            // minimum unchanged.
            refuse();
        }
    }
    return res;
}
}

// Each test seeds a TestDb of its own, so none relies on what another one stored or on their
// order.
class TestGroupOrderImport : public QObject {
    Q_OBJECT
private slots:
    void recalculation_data();
    void recalculation();
    void minimumClosesTheOrder_data();
    void minimumClosesTheOrder();
    void openOrderTakesLaterRunsUntilTheMinimum();
    void quantityCells_data();
    void quantityCells();
    void unknownCnpjRunIsLoggedAndChangesNothing();
    void failureMidRowLeavesTheOrderAsItWas();
    void remarksTakeEachReferenceOnce();
    void collectionList_data();
    void collectionList();
    void figuresAsRowByRow_data();
    void figuresAsRowByRow();
};

// Each row gives the discounts, taxes and switches of one item of 2 pieces at 100,00, then the
// unit price, order value, total discount and discount text expected from them.
void TestGroupOrderImport::recalculation_data()
{
    QTest::addColumn<QList<double>>("chain");
    QTest::addColumn<double>("ipi");
    QTest::addColumn<double>("st");
    QTest::addColumn<QString>("ipiIncide");
    QTest::addColumn<int>("sitIpi");
    QTest::addColumn<double>("unit");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("totDes");
    QTest::addColumn<QString>("des");
    QTest::newRow("as imported") << QList<double>{} << 0.0 << 0.0 << "N" << 0 << 100.0 << 200.0 << 0.0 << "";
    // The second discount is taken from what the first leaves: 100 less 10 % is 90, less 5 % is
    // 85,50. Two pieces make 171,00, which is 29,00 below the undiscounted 200,00.
    QTest::newRow("10 then 5 %") << QList<double>{10, 5} << 0.0 << 0.0 << "N" << 0 << 85.5 << 171.0 << 29.0 << "10% 5% ";
    // ST is added on top of the price with IPI: 100 plus 10 % is 110, plus 5 % is 115,50, and two
    // pieces make 231,00.
    QTest::newRow("IPI 10, ST 5") << QList<double>{} << 10.0 << 5.0 << "N" << 0 << 115.5 << 231.0 << 0.0 << "";
    // With "S" the company's IPI drops out and ST is taken on the bare price: 100 plus 5 % is
    // 105,00.
    QTest::newRow("company without IPI") << QList<double>{} << 10.0 << 5.0 << "S" << 0 << 105.0 << 210.0 << 0.0 << "";
    // With sitIpi 1 neither tax is added, although the item carries both percentages.
    QTest::newRow("exempt customer") << QList<double>{} << 10.0 << 5.0 << "N" << 1 << 100.0 << 200.0 << 0.0 << "";
}

// Calls the recalculation directly on a seeded order, without a sheet, so a wrong figure here
// points to the calculation and not to the reading of rows.
void TestGroupOrderImport::recalculation()
{
    QFETCH(QList<double>, chain);
    QFETCH(double, ipi);
    QFETCH(double, st);
    QFETCH(QString, ipiIncide);
    QFETCH(int, sitIpi);
    QFETCH(double, unit);
    QFETCH(double, value);
    QFETCH(double, totDes);
    QFETCH(QString, des);
    TestDb db;
    seedCompany(db, kCompany, QStringLiteral("MOINHO DOIS"), ipiIncide);
    Customer c;
    c.sitIpi = sitIpi;
    seedCustomer(db, c);
    Order o;
    o.company = kCompany;
    seedOrder(db, o);
    db.exec(DbId::Main, QStringLiteral("update CAPPED set PERNFPF = 0 where PEDIDO = 100"));
    Item i;
    i.quantity = 2;
    i.unit = 100;
    seedItem(db, i);
    db.exec(DbId::Main, QStringLiteral("update IMPPED set IPIPER = :I, SUBTRI = :S, PERCDES = 0 where PEDIDO = 100"),
            {{QStringLiteral("I"), ipi}, {QStringLiteral("S"), st}});
    // SEQ numbers the discounts from 1 in the order of the chain, and the text expected in DES
    // lists them in that same order.
    for (int k = 0; k < chain.size(); ++k)
        db.exec(DbId::Main, QStringLiteral("insert into PERMUL (PEDIDO, ITEM, PRODUTO, COR, SEQ, PERCENTUAL) values (100, 1, 'P-1', '.', :S, :P)"),
                {{QStringLiteral("S"), k + 1}, {QStringLiteral("P"), chain[k]}});
    // The company must have no option row yet, or the check at the end could not show that the
    // recalculation adds one.
    QCOMPARE(count(db, DbId::Trans, QStringLiteral("PAREMP"), QStringLiteral("CODIGO = 2")), 0);
    const auto check = [&] {
        QSqlQuery q = Sql::exec(db.dm().db(DbId::Main),
                                QStringLiteral("select i.PRECOUNITARIO, i.DES, c.VALORPEDIDO, c.TOTDES, c.BORDERO, "
                                               "c.QTDTOTAL from IMPPED i join CAPPED c on c.PEDIDO = i.PEDIDO"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toDouble(), unit);
        QCOMPARE(q.value(1).toString(), des);
        QCOMPARE(q.value(2).toDouble(), value);
        QCOMPARE(q.value(3).toDouble(), totDes);
        QCOMPARE(q.value(4).toInt(), 1); // below the minimum of 500,00
        QCOMPARE(q.value(5).toDouble(), 2.0);
    };
    // The calculation has to start from the entered price and not from its own result: taking 10
    // and 5 % off the stored 85,50 once more would give about 73,10.
    for (int run = 0; run < 2; ++run) { // a second run changes nothing
        try {
            TxGuard tx(db.dm().db(DbId::Main));
            // The minimum of 500,00 is above the largest value in the table, 231,00, so the order
            // stays open in each case.
            RecalculateGroupOrder(db.dm(), tx.db(), 100, kCompany, Money::fromInt(500));
            tx.commit();
        } catch (const DbError& e) {
            QFAIL(qPrintable(e.display()));
        }
        check();
    }
    // the company's option row added, and only read: no final-discount switch stored
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select PARAMETRO from PAREMP where CODIGO = 2")).toString(),
             QString(70, u'0'));
}

// The cases stand on both sides of the limit, since an order closes when its value equals the
// minimum and not only when it passes it.
void TestGroupOrderImport::minimumClosesTheOrder_data()
{
    QTest::addColumn<QVariant>("minimum");
    QTest::addColumn<QString>("quantity"); // of a product at 100,00
    QTest::addColumn<int>("bordero");
    // 5 pieces at 100,00 make exactly 500,00, and BORDERO becomes 0.
    QTest::newRow("reaches the minimum") << QVariant(500.0) << QStringLiteral("5") << 0;
    QTest::newRow("one cent below") << QVariant(500.01) << QStringLiteral("5") << 1;
    // 59 pieces make 5900,00, which is under the 6000,00 used for a null minimum; the next case
    // reaches it with 60.
    QTest::newRow("empty minimum is 6000,00") << QVariant(QMetaType(QMetaType::Double)) << QStringLiteral("59") << 1;
    QTest::newRow("empty minimum reached") << QVariant(QMetaType(QMetaType::Double)) << QStringLiteral("60") << 0;
}

// The database starts without orders, so the single header read back is the one the import made.
void TestGroupOrderImport::minimumClosesTheOrder()
{
    QFETCH(QVariant, minimum);
    QFETCH(QString, quantity);
    QFETCH(int, bordero);
    TestDb db;
    MessageRecorder rec;
    seedBase(db, minimum);
    GroupOrderImport imp(db.dm());
    mapAll(imp);
    const sheet::SheetGrid g = sheetOf({{kCnpj, QStringLiteral("P-1"), quantity, QStringLiteral("REF-1")}});
    const auto res = imp.Process(request(g));
    QCOMPARE(res.imported, 1);
    QCOMPARE(res.orders.size(), 1);
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select BORDERO from CAPPED")).toInt(), bordero);
    // the number came from the register, the sending situation was added
    QCOMPARE(count(db, DbId::Trans, QStringLiteral("CONTPED"), QStringLiteral("PEDIDO = %1").arg(res.orders[0])), 1);
    QCOMPARE(count(db, DbId::Trans, QStringLiteral("SITPED"), QStringLiteral("PEDIDO = %1").arg(res.orders[0])), 1);
}

// Follows one customer through four imports: an order is opened, filled past its minimum, followed
// by a new one, and that one then meets a quantity it cannot add.
void TestGroupOrderImport::openOrderTakesLaterRunsUntilTheMinimum()
{
    TestDb db;
    MessageRecorder rec;
    seedBase(db, 500.0);
    GroupOrderImport imp(db.dm());
    mapAll(imp);
    // one run of two rows of one product: one item with both quantities
    sheet::SheetGrid g = sheetOf({{kCnpj, QStringLiteral("P-1"), QStringLiteral("1"), QStringLiteral("REF-1")},
                                  {kCnpj, QStringLiteral("P-1"), QStringLiteral("2"), QStringLiteral("REF-1")}});
    // Both rows go to one item: 1 + 2 pieces at 100,00 make 300,00, below the minimum of 500,00,
    // so the order stays open.
    auto res = imp.Process(request(g));
    QCOMPARE(res.imported, 2);
    const int first = res.orders.value(0);
    QCOMPARE(orderState(db), QStringLiteral("%1:1:300:1:3").arg(first));
    // a later import: the open order takes it, and stays with its run past the minimum
    g = sheetOf({{kCnpj, QStringLiteral("P-2"), QStringLiteral("1"), QStringLiteral("REF-2")},
                 {kCnpj, QStringLiteral("P-1"), QStringLiteral("3"), QStringLiteral("REF-2")},
                 {kCnpj, QStringLiteral("P-1"), QStringLiteral("1"), QStringLiteral("REF-2")}});
    // The order grows from 300,00 to 300,01 with P-2, then to 600,01 and 700,01 with P-1. It has
    // passed 500,00 by the second row, yet the third still joins it. The quantity is 3 + 1 + 3 + 1
    // = 8, in two items.
    res = imp.Process(request(g));
    QCOMPARE(res.orders, QList<int>{first});
    QCOMPARE(orderState(db), QStringLiteral("%1:0:700.01:2:8").arg(first));
    // closed: the next run starts a new order
    g = sheetOf({{kCnpj, QStringLiteral("P-1"), QStringLiteral("1"), QStringLiteral("REF-3")}});
    // With BORDERO at 0 the first order is no longer found, although the customer and the company
    // are the same.
    res = imp.Process(request(g));
    QCOMPARE(res.orders.size(), 1);
    QVERIFY(res.orders[0] != first);
    QCOMPARE(count(db, DbId::Main, QStringLiteral("CAPPED")), 2);
    // a second quantity that is no whole number is refused
    g = sheetOf({{kCnpj, QStringLiteral("P-1"), QStringLiteral("1,5"), QStringLiteral("REF-3")}});
    // The order opened just before already holds P-1, so 1,5 would be added to an existing item,
    // where a whole number is needed.
    res = imp.Process(request(g));
    QCOMPARE(res.refused, 1);
}

// The quantity of each cell of the amounts workbook: a thousands point is a thousands point, a
// dot that groups no three digits refuses the row (logged with its product), nothing stored.
void TestGroupOrderImport::quantityCells_data() { amounttexts::addSheetRows(false); }

// Each accepted cell must store exactly the expected amount, and each refused one must leave
// neither header nor item behind.
void TestGroupOrderImport::quantityCells()
{
    QFETCH(QString, cellCase);
    QFETCH(bool, ok);
    QFETCH(qint64, raw);
    TestDb db;
    MessageRecorder rec;
    seedBase(db, 500.0);
    GroupOrderImport imp(db.dm());
    mapAll(imp);
    const sheet::SheetGrid g = sheetOf({{kCnpj, QStringLiteral("P-1"), amounttexts::sheetCell(cellCase), QStringLiteral("REF-1")}});
    const auto res = imp.Process(request(g));
    if (ok) {
        QCOMPARE(res.imported, 1);
        // Compared as raw Money values, so a small difference is not lost in a comparison of
        // doubles.
        QCOMPARE(Money::fromVariant(Sql::scalar(db.dm().db(DbId::Main), QStringLiteral("select QTDTOTAL from IMPPED"))).raw(), raw);
        return;
    }
    QCOMPARE(res.imported, 0);
    QCOMPARE(res.refused, 1);
    // The log names the CNPJ and the product but not the quantity cell that caused the refusal.
    QCOMPARE(imp.log().lines(), QList<QStringList>{{kCnpj + QStringLiteral(" ou Prod.: P-1")}});
    QCOMPARE(count(db, DbId::Main, QStringLiteral("CAPPED")), 0);
    QCOMPARE(count(db, DbId::Main, QStringLiteral("IMPPED")), 0);
}

// Two rows fail for their customer and two for their own product or quantity, so both ways of
// refusing a row are seen in one import. The second run has a valid customer but no row to store,
// and so must open no order.
void TestGroupOrderImport::unknownCnpjRunIsLoggedAndChangesNothing()
{
    TestDb db;
    MessageRecorder rec;
    LogOpener opener;
    seedBase(db, 500.0);
    GroupOrderImport imp(db.dm());
    mapAll(imp);
    const sheet::SheetGrid g = sheetOf({{QStringLiteral("99.999.999/0001-99"), QStringLiteral("P-1"), QStringLiteral("1"), QStringLiteral("R")},
                                        {QStringLiteral("99.999.999/0001-99"), QStringLiteral("P-2"), QStringLiteral("1"), QStringLiteral("R")},
                                        {kCnpj, QStringLiteral("NAO-EXISTE"), QStringLiteral("1"), QStringLiteral("R")},
                                        {kCnpj, QStringLiteral("P-1"), QStringLiteral("dois"), QStringLiteral("R")}});
    const auto res = imp.Process(request(g));
    QCOMPARE(res.imported, 0);
    QCOMPARE(res.refused, 4);
    // The closing message is the same when all rows are refused; the counts and the log tell what
    // happened.
    QCOMPARE(res.message, QStringLiteral("IMPORTAÇÃO EFETUADA COM SUCESSO"));
    QCOMPARE(count(db, DbId::Main, QStringLiteral("CAPPED")), 0);
    QCOMPARE(count(db, DbId::Trans, QStringLiteral("CONTPED")), 0); // no number kept for nothing
    // Showing the log returns the path of the workbook and opens it through the handler, so the
    // opener has to exist before this call.
    const QString file = imp.log().show();
    QCOMPARE(opener.opened.size(), 1);
    QProcess py;
    // The workbook is read back by another library, openpyxl, so the test does not depend on the
    // program's own reader. A1 holds the title and the lines start at row 3, so the four refusals
    // take rows 3 to 6, and A3 and A6 are the first and the last.
    py.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral("-c"), QStringLiteral("import openpyxl,sys\nws=openpyxl.load_workbook(sys.argv[1]).active\n"
                                                   "print(ws['A1'].value); print(ws['A3'].value); print(ws['A6'].value)"),
              file});
    QVERIFY(py.waitForFinished(60000));
    QVERIFY2(py.exitCode() == 0, py.readAllStandardError().constData());
    QCOMPARE(QString::fromUtf8(py.readAllStandardOutput()).trimmed().split(u'\n'),
             (QStringList{QStringLiteral("PEDIDOS IMPORTADOS"), QStringLiteral("99.999.999/0001-99 ou Prod.: P-1"),
                          QStringLiteral("11.222.333/0001-81 ou Prod.: P-1")}));
}

// Stores one good order, then makes each later import fail just before its commit and checks that
// the order, its remarks, the headers and the number register are as they were.
void TestGroupOrderImport::failureMidRowLeavesTheOrderAsItWas()
{
    TestDb db;
    MessageRecorder rec;
    // One piece at 100,00 stays far below 5000,00, so the order is still open and the failing runs
    // are aimed at it.
    seedBase(db, 5000.0);
    GroupOrderImport imp(db.dm());
    mapAll(imp);
    sheet::SheetGrid g = sheetOf({{kCnpj, QStringLiteral("P-1"), QStringLiteral("1"), QStringLiteral("REF-1")}});
    imp.Process(request(g));
    const QString before = orderState(db);
    const QVariant remarks = db.scalar(DbId::Main, QStringLiteral("select OBSERVACAO from CAPPED"));
    // The hook stays set until the end of the test, so the imports below fail in the same way. It
    // throws when the run's changes are made but not yet committed, which is where a partial order
    // could be left.
    imp.beforeCommit = [](int) { throw DbError(QStringLiteral("FALHA NA GRAVAÇÃO")); };
    g = sheetOf({{kCnpj, QStringLiteral("P-2"), QStringLiteral("3"), QStringLiteral("REF-2")}});
    const auto res = imp.Process(request(g));
    QCOMPARE(res.refused, 1);
    // the database's reason is said with the row
    QCOMPARE(res.errors, QStringList{QStringLiteral("ERRO: %1 - Linha: 2\nFALHA NA GRAVAÇÃO").arg(kCnpj)});
    QCOMPARE(orderState(db), before); // no item, no totals, no remark
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select OBSERVACAO from CAPPED")), remarks);
    // a run of several rows fails whole: each row refused and logged, the failure said once
    const qsizetype logged = imp.log().lines().size();
    // The third row would be refused for its product anyway. It must be counted once, as a
    // refusal, and not a second time when the whole run fails.
    g = sheetOf({{kCnpj, QStringLiteral("P-2"), QStringLiteral("3"), QStringLiteral("REF-2")},
                 {kCnpj, QStringLiteral("P-1"), QStringLiteral("2"), QStringLiteral("REF-3")},
                 {kCnpj, QStringLiteral("NAO-EXISTE"), QStringLiteral("1"), QStringLiteral("REF-3")}});
    const auto run = imp.Process(request(g));
    QCOMPARE(run.imported, 0);
    QCOMPARE(run.refused, 3);
    // One error for the run, naming its first sheet row, 2, and not one error for each of the
    // three rows.
    QCOMPARE(run.errors, QStringList{QStringLiteral("ERRO: %1 - Linha: 2\nFALHA NA GRAVAÇÃO").arg(kCnpj)});
    QCOMPARE(imp.log().lines().size(), logged + 3);
    QCOMPARE(orderState(db), before);
    // a new order's row failing leaves neither header nor number
    db.exec(DbId::Main, QStringLiteral("update CAPPED set BORDERO = 0"));
    // The only order is closed by now, so the same sheet must open a new one. An equal count
    // afterwards shows that the number taken for it was not kept.
    const int numbers = count(db, DbId::Trans, QStringLiteral("CONTPED"));
    imp.Process(request(g));
    QCOMPARE(count(db, DbId::Main, QStringLiteral("CAPPED")), 1);
    QCOMPARE(count(db, DbId::Trans, QStringLiteral("CONTPED")), numbers);
}

// The first row writes REF-1, the second finds it there already, and the third adds REF-2 to the
// same order.
void TestGroupOrderImport::remarksTakeEachReferenceOnce()
{
    TestDb db;
    MessageRecorder rec;
    seedBase(db, 5000.0);
    GroupOrderImport imp(db.dm());
    mapAll(imp);
    const sheet::SheetGrid g = sheetOf({{kCnpj, QStringLiteral("P-1"), QStringLiteral("1"), QStringLiteral("REF-1")},
                                        {kCnpj, QStringLiteral("P-2"), QStringLiteral("1"), QStringLiteral("REF-1")},
                                        {kCnpj, QStringLiteral("P-1"), QStringLiteral("1"), QStringLiteral("REF-2")}});
    imp.Process(request(g));
    const QByteArray obs = db.scalar(DbId::Main, QStringLiteral("select OBSERVACAO from CAPPED")).toByteArray();
    // A new order's remarks begin as a dot and not empty, so the references follow it after " / "
    // and the " Pedido(s): " opening does not appear.
    QCOMPARE(QString::fromLatin1(obs), QStringLiteral(". / REF-1 / REF-2"));
    // ORDCOM is set with the header and not changed by later rows, so it keeps the first
    // reference.
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select ORDCOM from CAPPED")).toString(), QStringLiteral("REF-1"));
}

// A company's own collections are listed whatever their state, while the general ones, of company
// 0, must have ATIVADO 0. Without that column the general ones are all listed. The collection of
// company 3 appears in neither case.
void TestGroupOrderImport::collectionList_data()
{
    QTest::addColumn<bool>("withState");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("active general ones") << true << QStringList{"GERAL", "PROPRIA", "PROPRIA INATIVA"};
    QTest::newRow("LINHA without ATIVADO") << false << QStringList{"GERAL", "GERAL INATIVA", "PROPRIA", "PROPRIA INATIVA"};
}

void TestGroupOrderImport::collectionList()
{
    QFETCH(bool, withState);
    QFETCH(QStringList, listed);
    TestDb db;
    int code = 0;
    for (const auto& [company, name, state] : {std::tuple{kCompany, "PROPRIA", 0}, std::tuple{kCompany, "PROPRIA INATIVA", 1},
                                               std::tuple{0, "GERAL", 0}, std::tuple{0, "GERAL INATIVA", 1},
                                               std::tuple{3, "DE OUTRA", 0}})
        db.exec(DbId::Trans, QStringLiteral("insert into LINHA (CODIGO, REPRESENTADA, DESCRICAO, ATIVADO) values (:C, :R, :D, :A)"),
                {{QStringLiteral("C"), ++code}, {QStringLiteral("R"), company}, {QStringLiteral("D"), QString::fromUtf8(name)},
                 {QStringLiteral("A"), state}});
    // The column is dropped after the inserts, which name it, and before the list is asked for, so
    // the query meets a table that lacks it.
    if (!withState)
        db.exec(DbId::Trans, QStringLiteral("alter table LINHA drop ATIVADO"));
    GroupOrderImport imp(db.dm());
    QStringList got = imp.collections(kCompany);
    // The rows come back in an order this test does not check, so both lists are compared in
    // alphabetical order.
    got.sort();
    QCOMPARE(got, listed);
}

void TestGroupOrderImport::figuresAsRowByRow_data()
{
    QTest::addColumn<quint32>("seed");
    // Two fixed seeds repeat the same tables, and one drawn anew widens the search. The seed is
    // part of the row's name, so a failing table can be made again by adding its number to this
    // list.
    for (quint32 seed : {quint32(QRandomGenerator::global()->generate()), 11u, 12u})
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

// A run stored at once and calculated at its end stores what a row at a time stored, column
// by column: items added to and made, the totals and discounts, BORDERO, remarks, numbers.
void TestGroupOrderImport::figuresAsRowByRow()
{
    // Two databases are filled from one seed and so start equal; what differs after the imports
    // comes from the way the rows were stored.
    QFETCH(quint32, seed);
    MessageRecorder rec;
    TestDb perRow, perRun;
    const grouptable::Table table = grouptable::seedTable(perRow, seed);
    grouptable::seedTable(perRun, seed);
    // Used only for its column map, which the row-at-a-time import reads; its Process is not
    // called.
    GroupOrderImport reference(perRow.dm());
    grouptable::mapColumns(reference);
    GroupOrderImport imp(perRun.dm());
    grouptable::mapColumns(imp);
    // Points to the sheet inside table, so table has to live until both imports have ended. Both
    // importers share this one request.
    const GroupOrderImport::Request req = grouptable::request(table);
    RowByRow expected;
    GroupOrderImport::Result got;
    try {
        expected = importRowByRow(perRow.dm(), reference.map(), req);
        got = imp.Process(req);
    } catch (const DbError& e) {
        QFAIL(qPrintable(e.display()));
    }
    // A failed run would also show up as refusals, so errors are ruled out first to let the counts
    // below speak of refused rows alone.
    QVERIFY2(got.errors.isEmpty(), qPrintable(got.errors.join(u'\n')));
    // A table without stored rows or without refused ones would make the comparison prove little.
    QVERIFY(expected.imported > 0 && expected.refused > 0);
    QCOMPARE(got.imported, expected.imported);
    QCOMPARE(got.refused, expected.refused);
    // The order numbers must agree too, so Process has to take and keep numbers in the same
    // sequence as the import of single rows.
    QCOMPARE(got.orders, expected.orders);
    QStringList logged;
    for (const QStringList& line : imp.log().lines())
        logged << line.join(u' ');
    QCOMPARE(logged, expected.logged);
    // Reads headers, items, numbers, situations and company options from both databases, each in a
    // fixed order, so equal positions can be compared.
    const QList<QStringList> want = grouptable::storedOrders(perRow), have = grouptable::storedOrders(perRun);
    // Goes row by row over the shared length first, so a failure shows the first row that differs.
    // The sizes are compared last, to catch rows that one side has in excess.
    for (qsizetype i = 0; i < std::min(want.size(), have.size()); ++i)
        QCOMPARE(have[i], want[i]);
    QCOMPARE(have.size(), want.size());
}

KQ_REGISTER_TEST(TestGroupOrderImport, "test_group_order_import");

#include "test_group_order_import.moc"

// The order header: the first insert column by column, the 12-column update and its check
// against another workstation's change, loading, the save checks and the company's block number.
#include "data/db_error.h"
#include "orders/store/order_header_store.h"
#include "orders/tests/other_workstation.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"

#include <QSqlRecord>
#include <functional>
#include <QtTest>

namespace {
// Exercises OrderHeaderStore against a fresh TestDb in nearly every test that touches the
// database. The usual path is to seed the lookup rows, insert the sample header, then update or
// load it through the store and read the raw CAPPED row back with plain SQL, so the store is not
// judged by its own reading. A store keeps what it last inserted, updated, loaded or remembered,
// and update compares that with the row, so it matters which store object does which step. Codes
// used here (customer 5, carrier 3, company 2, seller 4) must stay in step with the sample header.
void seed(TestDb& db)
{
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, CIDADE, UF, CGC, SITUACAO, CODIGOTRANSPORTADORA) "
                                       "values (5, 'LOJA A', 'CAMPINAS', 'SP', '11.111.111/0001-11', 0, 3)"));
    db.exec(DbId::Trans, QStringLiteral("insert into TRANSP (CODIGO, DESCRICAO) values (3, 'RAPIDO')"));
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME, PEDSEQ, TIPORELATORIO) values (2, 'FABRICA', 41, 3)"));
    db.exec(DbId::Trans, QStringLiteral("insert into VENDEDOR (CODIGO, NOME) values (4, 'JOAO')"));
}

// The codes match the rows from seed, so the order loads with its names filled in. The block
// number 42 is one above the PEDSEQ 41 seeded for company 2, which the sequence test relies on.
// The collection is left empty on purpose, to show that the insert writes "." for it.
OrderHeader header()
{
    OrderHeader h;
    h.pedido = 77;
    h.pedidoRep = QStringLiteral("42");
    h.codigoVendedor = 4;
    h.codigoCliente = 5;
    h.codigoFornecedor = 2;
    h.codigoTransportadora = 3;
    h.dataPedido = QDate(2026, 3, 2);
    h.dataEntrega = QStringLiteral("09/03/2026");
    h.comprador = QStringLiteral("MARIA");
    h.observacao = QStringLiteral("entregar cedo");
    h.condicaoPagamento = QStringLiteral("30/60");
    h.valorPedido = OrderHeaderStore::parseTotal(QStringLiteral("1.234.567,89"));
    h.qtdTotal = Money::fromInt(12);
    h.colecao = QString();
    h.referencia = QStringLiteral("TAB1");
    h.ordCom = QStringLiteral("OC-1");
    return h;
}

// Reads the stored row past the store. Without such an order the record is empty, and its values
// then convert to 0 or an empty text rather than raising an error.
QSqlRecord row(TestDb& db, int number)
{
    QSqlQuery q = Sql::exec(db.dm().db(DbId::Main), QStringLiteral("select * from CAPPED where PEDIDO = :P"),
                            {{QStringLiteral(":P"), number}});
    return q.next() ? q.record() : QSqlRecord();
}
}

// Qt Test runs each private slot as a test of its own, and a slot ending in _data supplies the
// rows for the slot of the same name. No test depends on what another one stored.
class TestOrderHeaderStore : public QObject {
    Q_OBJECT
private slots:
    void firstInsertColumnByColumn()
    {
        TestDb db;
        seed(db);
        OrderHeaderStore store(db.dm());
        store.insert(header(), false);
        const QSqlRecord r = row(db, 77);
        // Pins the width of the table: a column added to CAPPED fails here, a reminder to decide
        // what the first insert should write into it.
        QCOMPARE(r.count(), 59);
        // The header's block number does not go into PEDIDOREP, which gets "0"; the 42 lands in
        // PEDSEQREP, checked below.
        QCOMPARE(r.value("PEDIDOREP").toString(), QStringLiteral("0"));
        // With false as the second argument of insert this column gets -1; with true it gets 0, as
        // the next test shows.
        QCOMPARE(r.value("PEDIDOVENDEDOR").toInt(), -1);
        QCOMPARE(r.value("CODIGOVENDEDOR").toInt(), 4);
        QCOMPARE(r.value("CODIGOCLIENTE").toInt(), 5);
        QCOMPARE(r.value("CODIGOFORNECEDOR").toInt(), 2);
        QCOMPARE(r.value("CODIGOTRANSPORTADORA").toInt(), 3);
        QCOMPARE(r.value("DATAPEDIDO").toDate(), QDate(2026, 3, 2));
        QCOMPARE(r.value("DATAENTREGA").toString(), QStringLiteral("09/03/2026"));
        QCOMPARE(r.value("COLECAO").toString(), QStringLiteral(".")); // empty text: "."
        QCOMPARE(r.value("VALORPEDIDO").toDouble(), 1234567.89);
        QCOMPARE(r.value("PEDSEQREP").toInt(), 42);
        QCOMPARE(r.value("SEL").toString(), QStringLiteral("."));
        QVERIFY(r.value("DATAPROGRAMACAO").isNull());
        // These columns have no value in the header and still must not stay empty: the insert
        // fills text with "." and, in the next loop, numbers with 0.
        for (const char* dot : {"FORMAPAGAMENTO", "OBSERVACAONOTA", "REAJUSTECONDICIONAL", "DESMUL", "FORMAAPL", "TABELA",
                                "FRETE", "MOTIVO"})
            QCOMPARE(r.value(dot).toString(), QStringLiteral("."));
        for (const char* zero : {"VALORENTREGUE", "LANCADO", "TOTIPI", "TOTDES", "ESTADO", "BORDERO", "CANCELADO", "COTA",
                                 "PERCOMREP", "PERCOMVEN", "PROGRAMADO", "ENTFAT", "REDESPACHE"})
            QCOMPARE(r.value(zero).toDouble(), 0.0);
        // The note is checked through load, so this also shows that it survives the way in and out
        // of the store.
        const LoadedOrder o = store.load(77);
        QCOMPARE(o.header.observacao, QStringLiteral("entregar cedo"));
    }

    void sellersCopyStoresZero()
    {
        TestDb db;
        seed(db);
        OrderHeaderStore(db.dm()).insert(header(), true);
        QCOMPARE(row(db, 77).value("PEDIDOVENDEDOR").toInt(), 0);
    }

    // Insert must never act as an overwrite. Order 77 already exists with another buyer, so the
    // store has to raise DbError and leave that row as it was.
    void numberStoredElsewhereIsRefused()
    {
        TestDb db;
        seed(db);
        db.exec(DbId::Main, QStringLiteral("insert into CAPPED (PEDIDO, COMPRADOR) values (77, 'OUTRA ESTACAO')"));
        try {
            OrderHeaderStore(db.dm()).insert(header(), false);
            // QFAIL leaves the test function at once, so the checks after the catch block run only
            // when the store did refuse.
            QFAIL("stored over another workstation's order");
        } catch (const DbError& e) {
            QVERIFY(e.message().contains(QStringLiteral("JÁ FOI GRAVADO POR OUTRA ESTAÇÃO")));
        }
        QCOMPARE(row(db, 77).value("COMPRADOR").toString(), QStringLiteral("OUTRA ESTACAO"));
        // no transaction was left open: a later statement runs
        db.exec(DbId::Main, QStringLiteral("update CAPPED set SEL = ' ' where PEDIDO = 77"));
    }

    void updateChangesItsTwelveColumns()
    {
        TestDb db;
        seed(db);
        OrderHeaderStore store(db.dm());
        store.insert(header(), false);
        // Gives three columns outside the update's list values that differ from the insert's
        // defaults ("." and 0). An update that rewrote the full row would reset them, and they
        // would then show up among the differences.
        db.exec(DbId::Main, QStringLiteral("update CAPPED set FORMAPAGAMENTO = 'BOLETO', FRETE = 'CIF', TOTDES = 9.5 where PEDIDO = 77"));
        // Taken after the direct SQL above, so that only the store's own update can account for a
        // difference.
        const QSqlRecord before = row(db, 77);
        OrderHeader h = header();
        // The new codes 6, 8 and 9 are not among the rows from seed; the update is expected to
        // store them without looking them up. Each of the twelve columns needs a value unlike the
        // old one, otherwise it would be absent from the comparison.
        h.pedidoRep = QStringLiteral("43");
        h.codigoVendedor = 6;
        h.codigoCliente = 8;
        h.codigoFornecedor = 9;
        h.dataPedido = QDate(2026, 4, 1);
        h.dataEntrega = QStringLiteral("LOGO");
        h.comprador = QStringLiteral("JOSE");
        h.condicaoPagamento = QStringLiteral("A VISTA");
        h.colecao = QStringLiteral("VERAO");
        // Quantity, value and note are changed in the header as well, yet must not reach the row:
        // it keeps 12, 1234567.89 and the old note.
        h.qtdTotal = Money::fromInt(3);
        h.valorPedido = Money::fromInt(10);
        h.referencia = QStringLiteral("TAB2");
        h.bordero = 1;
        h.ordCom = QStringLiteral("OC-2");
        h.observacao = QStringLiteral("não gravada aqui");
        store.update(h);
        const QSqlRecord after = row(db, 77);
        // the totals are the calculation's: the header keeps what was stored
        const QStringList changed{"CODIGOVENDEDOR", "CODIGOCLIENTE", "CODIGOFORNECEDOR", "DATAPEDIDO", "DATAENTREGA",
                                  "COMPRADOR", "CONDICAOPAGAMENTO", "COLECAO", "PEDSEQREP", "BORDERO", "REFERENCIA",
                                  "ORDCOM"};
        // Compares the complete row, so both a column written by mistake and one left out fail the
        // test. The expected list must follow the order of the table's columns, since QCOMPARE on
        // lists is sensitive to order.
        QStringList differs; // in table order
        for (int i = 0; i < after.count(); ++i)
            if (after.value(i) != before.value(i))
                differs << after.fieldName(i).toUpper();
        QCOMPARE(differs, changed);
        QCOMPARE(after.value("FRETE").toString(), QStringLiteral("CIF"));
        QCOMPARE(after.value("VALORPEDIDO").toDouble(), 1234567.89);
        QCOMPARE(after.value("QTDTOTAL").toDouble(), 12.0);
    }

    // The rule behind the rows: an update is refused when a column it writes was changed elsewhere
    // to something other than the value now being saved. Changes to columns it does not write
    // never stop it.
    void anotherStationsChange_data()
    {
        QTest::addColumn<QString>("theirs");  // what another workstation wrote after this store read the row
        QTest::addColumn<bool>("refused");
        QTest::newRow("buyer") << "COMPRADOR = 'OUTRO'" << true;
        QTest::newRow("seller") << "CODIGOVENDEDOR = 9" << true;
        QTest::newRow("date") << "DATAPEDIDO = '2026-05-05'" << true;
        QTest::newRow("status") << "BORDERO = 2" << true;
        QTest::newRow("block number") << "PEDSEQREP = 50" << true;
        // The other workstation stored the same buyer this update brings, JOSE, so nothing of
        // theirs would be lost and the save goes through.
        QTest::newRow("the value we write too") << "COMPRADOR = 'JOSE'" << false;
        QTest::newRow("the calculated value") << "VALORPEDIDO = 555, QTDTOTAL = 7" << false;
        QTest::newRow("the in-use mark and the note") << "SEL = 'U', OBSERVACAO = 'x'" << false;
    }
    void anotherStationsChange()
    {
        QFETCH(QString, theirs);
        QFETCH(bool, refused);
        TestDb db;
        seed(db);
        // A separate store does the insert, so the one under test knows the row only from its
        // load.
        OrderHeaderStore(db.dm()).insert(header(), false);
        OrderHeaderStore store(db.dm());
        QCOMPARE(store.load(77).status, LoadedOrder::Status::Loaded);
        // The row supplies the whole set clause, so one case can change two columns at once.
        OtherWorkstation(db).exec(QStringLiteral("update CAPPED set %1 where PEDIDO = 77").arg(theirs));
        // The snapshot already contains the other workstation's change. A refused update must
        // leave exactly this row, and an accepted one must keep their values in the columns it
        // does not write, such as VALORPEDIDO 555.
        const QSqlRecord before = row(db, 77);
        OrderHeader h = header();
        h.comprador = QStringLiteral("JOSE");
        bool wasRefused = false;
        try {
            store.update(h);
        } catch (const DbError& e) {
            wasRefused = true;
            QCOMPARE(e.message(), OrderHeaderStore::changedElsewhereMessage());
        }
        QCOMPARE(wasRefused, refused);
        const QSqlRecord after = row(db, 77);
        if (refused) {
            for (int i = 0; i < after.count(); ++i)
                QVERIFY2(after.value(i) == before.value(i), qPrintable(after.fieldName(i)));
        } else {
            QCOMPARE(after.value("COMPRADOR").toString(), QStringLiteral("JOSE"));
            for (const char* kept : {"VALORPEDIDO", "QTDTOTAL", "SEL", "OBSERVACAO"})
                QVERIFY2(after.value(kept) == before.value(kept), kept);
        }
        // no transaction was left open, and after reading the row again the update goes through
        store.load(77);
        // The same header that may have been refused is now accepted, because load renewed what
        // the store compares against. Saving again after a reload therefore does overwrite the
        // other workstation's value.
        store.update(h);
        QCOMPARE(row(db, 77).value("COMPRADOR").toString(), QStringLiteral("JOSE"));
    }

    // Every message the store raises names the document in its kind's words.
    void eachKindsWords_data()
    {
        // The index is the position in SalesDocumentKind::all(), so reordering that list breaks
        // these rows. The messages must stay in the order in which the test provokes them.
        QTest::addColumn<int>("kind"); // in SalesDocumentKind::all()
        QTest::addColumn<QStringList>("messages"); // changed elsewhere, stored elsewhere, no number, gone
        const QString notStored = QStringLiteral(" - A CAPA NÃO FOI GRAVADA");
        QTest::newRow("order") << 0
                               << QStringList{"PEDIDO ALTERADO EM OUTRA ESTAÇÃO",
                                              "O PEDIDO 77 JÁ FOI GRAVADO POR OUTRA ESTAÇÃO" + notStored,
                                              "NÚMERO DE PEDIDO INVÁLIDO" + notStored, "O PEDIDO 77 NÃO EXISTE MAIS" + notStored};
        QTest::newRow("quote") << 1
                               << QStringList{"ORÇAMENTO ALTERADO EM OUTRA ESTAÇÃO",
                                              "O ORÇAMENTO 77 JÁ FOI GRAVADO POR OUTRA ESTAÇÃO" + notStored,
                                              "NÚMERO DE ORÇAMENTO INVÁLIDO" + notStored,
                                              "O ORÇAMENTO 77 NÃO EXISTE MAIS" + notStored};
        // Garantia and bonificação are feminine, so ALTERADA, GRAVADA and the article change with
        // them, while INVÁLIDO agrees with NÚMERO and stays the same for each kind.
        QTest::newRow("warranty claim") << 2
                                        << QStringList{"GARANTIA ALTERADA EM OUTRA ESTAÇÃO",
                                                       "A GARANTIA 77 JÁ FOI GRAVADA POR OUTRA ESTAÇÃO" + notStored,
                                                       "NÚMERO DE GARANTIA INVÁLIDO" + notStored,
                                                       "A GARANTIA 77 NÃO EXISTE MAIS" + notStored};
        QTest::newRow("bonus") << 3
                               << QStringList{"BONIFICAÇÃO ALTERADA EM OUTRA ESTAÇÃO",
                                              "A BONIFICAÇÃO 77 JÁ FOI GRAVADA POR OUTRA ESTAÇÃO" + notStored,
                                              "NÚMERO DE BONIFICAÇÃO INVÁLIDO" + notStored,
                                              "A BONIFICAÇÃO 77 NÃO EXISTE MAIS" + notStored};
    }
    void eachKindsWords()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, messages);
        const SalesDocumentKind* k = SalesDocumentKind::all().at(kind);
        TestDb db;
        seed(db);
        // The store takes the kind as its second argument; the tests above leave it out and work
        // on CAPPED.
        OrderHeaderStore store(db.dm(), *k);
        store.insert(header(), false);
        // another workstation's connection to the kind's header database
        const QString other = QStringLiteral("kq_kind_words_other");
        {
            // The inner block makes this handle go out of scope before removeDatabase runs. Qt
            // warns that the connection is still in use if a QSqlDatabase for it is alive at that
            // point.
            QSqlDatabase theirs = QSqlDatabase::cloneDatabase(db.dm().db(k->headerDatabase), other);
            QVERIFY(theirs.open());
            // Turns each failure into its text. Work that raises nothing yields "nothing said", so
            // a missing refusal appears in the comparison instead of ending the test early.
            const auto said = [](const std::function<void()>& work) {
                try {
                    work();
                } catch (const DbError& e) {
                    return e.message();
                }
                return QStringLiteral("nothing said");
            };
            OrderHeader h = header();
            h.comprador = QStringLiteral("JOSE");
            // The store remembers MARIA from its insert, the row now says OUTRO and the header
            // brings JOSE: three different values, which is the case that must be refused.
            Sql::exec(theirs, QStringLiteral("update %1 set COMPRADOR = 'OUTRO' where PEDIDO = 77").arg(k->headerTable));
            QStringList got{said([&] { store.update(h); })};
            // Needs the row still present, since the refusal comes from number 77 being taken; the
            // delete therefore has to wait until after this step.
            got << said([&] { OrderHeaderStore(db.dm(), *k).insert(header(), false); });
            OrderHeader none = header();
            none.pedido = 0;
            got << said([&] { store.insert(none, false); });
            Sql::exec(theirs, QStringLiteral("delete from %1 where PEDIDO = 77").arg(k->headerTable));
            // Now the row is gone, and the store must report that rather than a change made
            // elsewhere.
            got << said([&] { store.update(h); });
            QCOMPARE(got, messages);
            QCOMPARE(OrderHeaderStore::changedElsewhereMessage(*k), messages.at(0));
            // The static function gives only the first part; the ending saying the header was not
            // stored is added when insert raises it. The message for a change made elsewhere
            // carries no such ending.
            QCOMPARE(OrderHeaderStore::invalidNumberMessage(*k) + QStringLiteral(" - A CAPA NÃO FOI GRAVADA"), messages.at(2));
            theirs.close();
        }
        QSqlDatabase::removeDatabase(other);
    }

    // A store must renew what it remembers after its own insert and after each update. Otherwise
    // the second save in a row would take the first for another workstation's change and be
    // refused.
    void ownSavesFollowEachOther()
    {
        TestDb db;
        seed(db);
        OrderHeaderStore store(db.dm());
        store.insert(header(), false);
        OrderHeader h = header();
        for (const char* buyer : {"A", "B", "C"}) {
            h.comprador = QString::fromLatin1(buyer);
            store.update(h);
        }
        QCOMPARE(row(db, 77).value("COMPRADOR").toString(), QStringLiteral("C"));
        // a column the window wrote itself, read again
        db.exec(DbId::Main, QStringLiteral("update CAPPED set CONDICAOPAGAMENTO = '60 DIAS' where PEDIDO = 77"));
        // Without this call the store would still hold 30/60, find 60 DIAS in the row and refuse
        // to write 90 DIAS. Code that writes header columns itself has to call remember before the
        // next update.
        store.remember(77);
        h.condicaoPagamento = QStringLiteral("90 DIAS");
        store.update(h);
        QCOMPARE(row(db, 77).value("CONDICAOPAGAMENTO").toString(), QStringLiteral("90 DIAS"));
    }

    // A valid number is digits only, with surrounding spaces allowed, from 1 to 2147483647, the
    // largest signed 32-bit integer. One more is refused instead of wrapping to a negative number.
    void numbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("one") << "1" << true;
        QTest::newRow("spaces") << " 77 " << true;
        QTest::newRow("largest") << "2147483647" << true;
        QTest::newRow("zero") << "0" << false;
        QTest::newRow("zeros") << "000" << false;
        QTest::newRow("negative") << "-5" << false;
        QTest::newRow("beyond the column") << "2147483648" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("letters") << "12a" << false;
        QTest::newRow("sign") << "+5" << false;
    }
    void numbers()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(OrderHeaderStore::validNumber(text), valid);
    }

    // The store refuses such numbers itself, even when the caller has not run validNumber, and the
    // count proves that no row was written.
    void noHeaderWithoutANumber_data()
    {
        QTest::addColumn<int>("number");
        QTest::newRow("zero") << 0;
        QTest::newRow("negative") << -5;
    }
    void noHeaderWithoutANumber()
    {
        QFETCH(int, number);
        TestDb db;
        seed(db);
        OrderHeader h = header();
        h.pedido = number;
        QVERIFY_THROWS_EXCEPTION(DbError, OrderHeaderStore(db.dm()).insert(h, false));
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from CAPPED")).toInt(), 0);
    }

    void wholeHeader_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("seller");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("field");
        using F = OrderHeaderFault::Field;
        // An empty message means no fault is expected; the field column is then not compared, so
        // its 0 is only a filler.
        QTest::newRow("whole") << "02/03/2026" << "2" << "4" << "" << 0;
        // Seller 0 is accepted as an order without a seller, whereas company 0 is a fault: each
        // order needs a company.
        QTest::newRow("no seller") << "02/03/2026" << "2" << "0" << "" << 0;
        // This is what a date mask holds when nothing was typed: not an empty text, but still no
        // date.
        QTest::newRow("empty date") << "  /  /    " << "2" << "4" << "Data Inválida" << int(F::DataPedido);
        QTest::newRow("impossible date") << "31/02/2026" << "2" << "4" << "Data Inválida" << int(F::DataPedido);
        QTest::newRow("company 0") << "02/03/2026" << "0" << "4" << "CÓDIGO REPRESENTADA INVÁLIDO!!!! "
                                   << int(F::CodigoFornecedor);
        QTest::newRow("no company") << "02/03/2026" << "" << "4" << "CÓDIGO REPRESENTADA INVÁLIDO!!!! "
                                    << int(F::CodigoFornecedor);
        // A well-formed code that is not in the table gets a different message from a malformed
        // one, so the check does look the code up in the database.
        QTest::newRow("unknown company") << "02/03/2026" << "999999" << "4" << "Registro Inexiste"
                                         << int(F::CodigoFornecedor);
        QTest::newRow("unknown seller") << "02/03/2026" << "2" << "999999" << "Registro Inexiste"
                                        << int(F::CodigoVendedor);
        QTest::newRow("seller no number") << "02/03/2026" << "2" << "4x" << "CÓDIGO VENDEDOR INVÁLIDO!!!! "
                                          << int(F::CodigoVendedor);
    }
    void wholeHeader()
    {
        QFETCH(QString, date);
        QFETCH(QString, company);
        QFETCH(QString, seller);
        QFETCH(QString, message);
        QFETCH(int, field);
        TestDb db;
        seed(db);
        OrderHeaderFields f;
        f.dataPedido = date;
        f.codigoFornecedor = company;
        f.codigoVendedor = seller;
        const auto fault = OrderHeaderStore(db.dm()).checkWhole(f);
        // An absent fault becomes a null QString, which Qt compares as equal to the empty text in
        // the data rows.
        QCOMPARE(fault ? fault->message : QString(), message);
        if (fault)
            QCOMPARE(int(fault->field), field);
    }

    // Order 77 was never inserted here. An update statement that matches no row is not an SQL
    // error, so the store has to notice it and raise its own.
    void updateOfADeletedOrderClaimsNothing()
    {
        TestDb db;
        seed(db);
        try {
            OrderHeaderStore(db.dm()).update(header());
            QFAIL("updated an order that does not exist");
        } catch (const DbError& e) {
            QVERIFY(e.message().contains(QStringLiteral("NÃO EXISTE MAIS")));
        }
    }

    // The order row holds only codes; the names come from the customer, company, seller and
    // carrier tables, which are spread over two databases.
    void loads()
    {
        TestDb db;
        seed(db);
        OrderHeaderStore store(db.dm());
        store.insert(header(), false);
        const LoadedOrder o = store.load(77);
        QCOMPARE(o.status, LoadedOrder::Status::Loaded);
        QCOMPARE(o.nome, QStringLiteral("LOJA A"));
        QCOMPARE(o.companyName, QStringLiteral("FABRICA"));
        QCOMPARE(o.sellerName, QStringLiteral("JOAO"));
        QCOMPARE(o.carrierName, QStringLiteral("RAPIDO"));
        QCOMPARE(o.tipoRelatorio, 3);
        QCOMPARE(o.header.valorPedido.toString(), QStringLiteral("1.234.567,89"));
        // The placeholder written for an empty collection comes back as stored; load does not turn
        // it into an empty text.
        QCOMPARE(o.header.colecao, QStringLiteral("."));
        // the company got its option row
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select PARAMETRO from PAREMP where CODIGO = 2")).toString(),
                 QString(70, u'0'));
        // An order that does not exist is reported by the status, not by an exception.
        QCOMPARE(store.load(78).status, LoadedOrder::Status::Missing);
    }

    // Insert does not check the customer, so an order can point to one that is missing. Load then
    // reports it by status and still hands over the header, including the code 404.
    void missingCustomerStopsTheLoad()
    {
        TestDb db;
        seed(db);
        OrderHeaderStore store(db.dm());
        OrderHeader h = header();
        h.codigoCliente = 404;
        store.insert(h, false);
        const LoadedOrder o = store.load(77);
        QCOMPARE(o.status, LoadedOrder::Status::CustomerMissing);
        QCOMPARE(o.header.codigoCliente, 404);
        QCOMPARE(row(db, 77).value("CODIGOCLIENTE").toInt(), 404); // the stored order is unchanged
    }

    void checks_data()
    {
        QTest::addColumn<QString>("parEmp");
        QTest::addColumn<QStringList>("fields"); // dataEntrega, dataEntregaD, colecao, referencia, company, seller
        QTest::addColumn<bool>("full");
        QTest::addColumn<QString>("message");
        // Options are one character each, and these three, counted from zero, switch on the checks
        // for delivery, collection and price table. With 70 zeros those three fields may stay
        // empty.
        QString all(70, u'0');
        all[3] = u'1';
        all[19] = u'1';
        all[22] = u'1';
        // Both "." and an empty text count as not filled in, since "." is what the store writes
        // for an empty text.
        const QStringList faulty{".", "  /  /    ", ".", "", "0", "x"};
        QTest::newRow("five faults, the first one shown") << all << faulty << true
                                                          << "PREVISÃO DE ENTREGA NÃO FOI PREENCHIDA  ";
        // The delivery text is still ".", but a date in the masked field satisfies the delivery
        // check, so the next fault, the collection, is the one shown.
        QTest::newRow("masked date filled") << all << QStringList{".", "01/02/2026", "", "T", "2", "1"} << true
                                            << "Coleção  NÃO FOI PREENCHIDA ";
        QTest::newRow("price table") << all << QStringList{"LOGO", "", "VERAO", ".", "2", "1"} << true
                                     << "TABELA DE PREÇO NÃO FOI PREENCHIDA ";
        // With the options off, only the company and seller faults remain of the same faulty
        // fields, and the company is reported first.
        QTest::newRow("company") << QString(70, u'0') << faulty << true << "CÓDIGO REPRESENTADA INVÁLIDO!!!! ";
        QTest::newRow("seller") << QString(70, u'0') << QStringList{"", "", "", "", "2", "1a"} << true
                                << "CÓDIGO VENDEDOR INVÁLIDO!!!! ";
        // With full set to false the company "0" and the seller "x" both pass, so a caller that
        // needs them checked must pass true.
        QTest::newRow("GRAVA leaves company and seller alone") << QString(70, u'0') << faulty << false << "";
        QTest::newRow("all good") << all << QStringList{"LOGO", "", "VERAO", "T", "2", "0"} << true << "";
    }
    void checks()
    {
        QFETCH(QString, parEmp);
        QFETCH(QStringList, fields);
        QFETCH(bool, full);
        QFETCH(QString, message);
        // The values are matched by position: the six fields in the order noted in the data slot,
        // then the order date.
        const auto fault = OrderHeaderStore::validate(
            {fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], QStringLiteral("02/03/2026")},
            CompanyOptions(parEmp), full);
        QCOMPARE(fault ? fault->message : QString(), message);
    }

    void totals_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("ok");
        QTest::newRow("thousands") << "1.234.567,89" << "1.234.567,8900" << true;
        QTest::newRow("plain") << "10,5" << "10,5000" << true;
        QTest::newRow("empty") << "" << "0,0000" << false;
        QTest::newRow("letters") << "abc" << "0,0000" << false;
    }
    void totals()
    {
        QFETCH(QString, text);
        QFETCH(QString, value);
        QFETCH(bool, ok);
        // Starts as the opposite of what is expected, so the test fails if parseTotal leaves the
        // flag untouched.
        bool good = !ok;
        // Four decimals expose a rounding that two would hide. Text that cannot be read gives
        // zero, so only the flag tells it apart from a real total of zero.
        QCOMPARE(OrderHeaderStore::parseTotal(text, &good).toString(4), value);
        QCOMPARE(good, ok);
    }

    // An empty result means the texts can be stored. A letter with a mapping, such as ă, is
    // accepted, while a single sign without one, here in the note, is enough for a refusal.
    void textsOutsideTheCodePage()
    {
        OrderHeader h = header();
        QVERIFY(OrderHeaderStore::textRefusal(h).isEmpty());
        h.comprador = QStringLiteral("ăbc"); // mapped
        QVERIFY(OrderHeaderStore::textRefusal(h).isEmpty());
        h.observacao = QStringLiteral("a ≤ b");
        QVERIFY(!OrderHeaderStore::textRefusal(h).isEmpty());
    }

    void companySequence()
    {
        TestDb db;
        seed(db);
        OrderHeaderStore store(db.dm());
        // Only looks ahead: PEDSEQ is 41, so the answer is 42, and the first advance below still
        // returns 42 because nothing was written.
        QCOMPARE(store.nextCompanySequence(2), 42);
        QCOMPARE(store.advanceCompanySequence(2), 42);
        QCOMPARE(store.advanceCompanySequence(2), 43);
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select PEDSEQ from REPRES where CODIGO = 2")).toInt(), 43);
        QCOMPARE(store.advanceCompanySequence(99), 1); // no company: nothing written
        store.insert(header(), false);                // PEDSEQREP 42 of company 2
        // The last argument is the order to leave out of the search: with 0 order 77 counts as a
        // holder of block number 42, with 77 it does not clash with itself. The number is taken
        // per company, so company 3 may use 42 too.
        QVERIFY(store.blockNumberTaken(2, QStringLiteral("42"), 0));
        QVERIFY(!store.blockNumberTaken(2, QStringLiteral("42"), 77)); // its own number
        QVERIFY(!store.blockNumberTaken(3, QStringLiteral("42"), 0));
        // Order 77 links company 2 with customer 5, so this pair already has an order, while the
        // same customer has none with company 3.
        QVERIFY(!store.isFirstOrder(2, 5));
        QVERIFY(store.isFirstOrder(3, 5));
    }
};

KQ_REGISTER_TEST(TestOrderHeaderStore, "test_order_header_store");
#include "test_order_header_store.moc"

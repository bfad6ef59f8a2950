// New orders out of a stored one: the copy's header columns and the programmed order's
// differences, discounts renumbered, items whole, each copy whole or absent, and the copy
// command's guards, count and customers.
#include "data/db_error.h"
#include "orders/store/document_numbers.h"
#include "orders/service/order_copy_command.h"
#include "orders/store/order_copier.h"
#include "orders/store/order_header_store.h"
#include "orders/tests/order_copy_fixture.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QtTest>

using namespace copyfix;

namespace {
using Expected = QList<QPair<QString, QVariant>>;

// A null that still carries the date type: the value expected in DATAPROGRAMACAO when a copy is
// not a programmed order.
const QVariant kNull = QVariant(QMetaType::fromType<QDate>());

// The header of a copy made for customer 6 (contact BETO) with remark "NOTA NOVA".
Expected copiedHeader(int number, int sequence)
{
    // Between copies of the same source, only PEDIDO and PEDSEQREP vary, which is why they are the
    // parameters. DATAENTREGA is compared as text, unlike DATAPEDIDO, which is a date.
    return {
        {"PEDIDO", number}, {"PEDIDOREP", "0"}, {"PEDIDOVENDEDOR", 0}, {"CODIGOVENDEDOR", 4}, {"CODIGOCLIENTE", 6},
        {"CODIGOFORNECEDOR", 1}, {"CODIGOTRANSPORTADORA", 3}, {"DATAPEDIDO", QDate::currentDate()},
        {"DATAENTREGA", "10/04/2025"}, {"COMPRADOR", "BETO"}, {"FORMAPAGAMENTO", "BOLETO"}, {"OBSERVACAO", "NOTA NOVA"},
        {"OBSERVACAONOTA", "NOTA NF"}, {"CONDICAOPAGAMENTO", "30/60"}, {"VALORPEDIDO", 1234.5}, {"VALORENTREGUE", 0},
        {"VALORCOMISSAO", 0}, {"SALDOPEDIDO", 0}, {"SALDOCOMISSAO", 0}, {"LANCADO", 0}, {"COLECAO", "VERAO"},
        {"TOTIPI", 12.25}, {"REAJUSTE", 3}, {"REAJUSTECONDICIONAL", "."}, {"TOTDES", 45.5}, {"DESMUL", "10+5"},
        {"COMISSAOVENDEDOR", 0}, {"COMISSAOPAGAVENDEDOR", 0}, {"PERCAPL", 0}, {"FORMAAPL", "."}, {"QTDTOTAL", 36},
        {"ESTADO", 2}, {"TABELA", "."}, {"PEDSEQREP", sequence}, {"TABIND", 0}, {"BORDERO", 0}, {"FRETE", "CIF"},
        {"CANCELADO", 0}, {"MOTIVO", "."}, {"COTA", 0}, {"PERAJU", 0}, {"DIF", 0}, {"TOTSUBTRI", 7.75}, {"DIFIPI", 0},
        {"PERFAT", 0}, {"PERCOMREP", 0}, {"REFERENCIA", "TAB A"}, {"PERNFPF", 30}, {"VALORPF", 100}, {"VALORPD", 200},
        {"SEL", "."}, {"VALDESDIG", 0}, {"ORDCOM", "OC-9"}, {"PERCOMVEN", 2.5}, {"PROGRAMADO", 0},
        {"DATAPROGRAMACAO", kNull}, {"ENTFAT", 0}, {"VALPEDCOM", 0}, {"REDESPACHE", 0},
    };
}

// Where a programmed order differs from a copy.
Expected programmedHeader(int number, int sequence, const QDate& date)
{
    // Starting from the full copy header means that a column not named in the loop must equal the
    // plain copy's value, so an unintended difference shows up.
    Expected e = copiedHeader(number, sequence);
    // The binding is by reference, so assigning to value changes the list that is returned.
    for (auto& [column, value] : e) {
        if (column == u"CODIGOCLIENTE")
            value = 5;
        else if (column == u"COMPRADOR")
            value = QStringLiteral("CARLA");
        else if (column == u"OBSERVACAO")
            value = QStringLiteral("PARA MARCO");
        else if (column == u"PROGRAMADO")
            value = kSource;
        else if (column == u"DATAPROGRAMACAO")
            value = date;
    }
    return e;
}

// An empty string means that the columns agree; otherwise the text is used as the failure message.
QString mismatch(const QSqlRecord& r, const Expected& e) { return columnDiff(r, e); }

// Every item column but PEDIDO as a line.
QStringList itemLines(TestDb& db, int order) { return documentLines(db, QStringLiteral("IMPPED"), order); }

// Member order matters: numbers and headers are initialised from db.dm(), so db must be declared
// first, and it is then also destroyed last.
struct Fixture {
    TestDb db;
    DocumentNumbers numbers{db.dm(), SalesDocumentKind::order()};
    OrderHeaderStore headers{db.dm()};
    // The constructor body runs after the members are built, so the number and header stores exist
    // before there are rows in the tables and must read them when used.
    Fixture()
    {
        seedBase(db);
        seedSource(db);
    }
    // The last order sequence given out for company 1. It is 41 after seeding, so the first copy
    // gets 42.
    int companySequence() { return db.scalar(DbId::Trans, QStringLiteral("select PEDSEQ from REPRES where CODIGO = 1")).toInt(); }
    int registered() { return db.scalar(DbId::Trans, QStringLiteral("select count(*) from CONTPED")).toInt(); }
};

// A request that passes the command's guards, for the seeded source order and company 1. It is
// returned by value, so commandStops() can spoil one field at a time.
OrderCopyCommand::Input shown()
{
    OrderCopyCommand::Input in;
    in.cond = 1;
    in.pedido = QString::number(kSource);
    in.company = QStringLiteral("1");
    in.source = kSource;
    // The customer that chooseCustomer is offered, which need not be the one the copy ends up
    // with.
    in.sourceCustomer = 5;
    in.remark = QStringLiteral("NOTA NOVA");
    return in;
}
}

class TestOrderCopier : public QObject {
    Q_OBJECT
private slots:
    // Three copies: free numbers, consecutive block numbers, every header column, the source's
    // totals, final discounts 1 and 2, the items whole and each discount row once.
    void threeCopies()
    {
        Fixture f;
        // Set up before the command runs, so that the messages it shows are there to compare
        // afterwards.
        MessageRecorder rec;
        OrderCopyCommand cmd(f.db.dm(), f.numbers, f.headers);
        QList<int> offered;
        cmd.askCount = [] { return 3; };
        // Stands in for the customer dialog: it notes the customer offered and answers with
        // customer 6, read through the command itself.
        cmd.chooseCustomer = [&](int o) {
            offered << o;
            return cmd.readCustomer(6);
        };
        QCOMPARE(cmd.run(shown()), OrderCopyCommand::Outcome::Done);
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("COPIA DO PEDIDO EFETIVADA!!")});
        // The source's customer is offered each time, even after 6 was picked for the copy before.
        QCOMPARE(offered, (QList<int>{5, 5, 5}));
        QCOMPARE(cmd.made.size(), 3);
        // Order numbers skip 12, while the company's sequence runs on without a gap as 42, 43, 44.
        const QList<int> numbers{11, 13, 14};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(cmd.made[i].number, numbers[i]);
            QCOMPARE(cmd.made[i].companySequence, 42 + i);
            const QString diff = mismatch(header(f.db, numbers[i]), copiedHeader(numbers[i], 42 + i));
            QVERIFY2(diff.isEmpty(), qPrintable(diff));
            // The fields of a row are joined with a bar, so "2|1.5" is SEQ 2 with 1.5 percent.
            QCOMPARE(rows(f.db, QStringLiteral("select SEQ, PERCENTUAL from PERMULFIN where PEDIDO = :P order by SEQ"),
                          {{"P", numbers[i]}}),
                     (QStringList{"1|3", "2|1.5"}));
            QCOMPARE(itemLines(f.db, numbers[i]), itemLines(f.db, kSource));
            // ITEM runs on through the whole order (1, 2, 3), while SEQ starts again for each
            // product and colour: A in AZUL has 1 and 2, B has 1.
            QCOMPARE(rows(f.db,
                          QStringLiteral("select ITEM, PRODUTO, COR, SEQ, PERCENTUAL from PERMUL where PEDIDO = :P "
                                         "order by PRODUTO, SEQ"),
                          {{"P", numbers[i]}}),
                     (QStringList{"1|A|AZUL|1|10", "2|A|AZUL|2|5", "3|B|*|1|3"}));
        }
        // 41 plus three copies: the stored sequence is the last one used, not the next one free.
        QCOMPARE(f.companySequence(), 44);
        QCOMPARE(f.numbers.hasOpenReservation(), false);
        // the source is untouched
        QCOMPARE(header(f.db, kSource).value("PEDSEQREP").toInt(), 40);
        // The source keeps its four rows although a copy receives three, so the clean-up must
        // happen in the copy and not in the source.
        QCOMPARE(count(f.db, DbId::Main, QStringLiteral("PERMUL"), kSource), 4);
    }

    // A programmed order keeps the customer and buyer, takes the panel's remark and points
    // back to its source; without items it has only the final discounts.
    void programmedOrder_data()
    {
        QTest::addColumn<bool>("withItems");
        QTest::newRow("with items") << true;
        QTest::newRow("without items") << false;
    }
    void programmedOrder()
    {
        QFETCH(bool, withItems);
        Fixture f;
        OrderCopier copier(f.db.dm(), f.numbers, f.headers);
        OrderCopier::Request r;
        r.kind = OrderCopier::Kind::Programmed;
        r.source = kSource;
        r.company = 1;
        r.customer = 6; // not read for a programmed order
        r.remark = QStringLiteral("PARA MARCO");
        // Ends up in DATAPROGRAMACAO, which stays null in a plain copy.
        r.programmedDate = QDate(2025, 3, 15);
        r.withItems = withItems;
        const OrderCopier::Result res = copier.copy(r);
        QCOMPARE(res.number, 11);
        // Customer 6 was requested, but programmedHeader() expects 5, the source's own.
        const QString diff = mismatch(header(f.db, 11), programmedHeader(11, 42, QDate(2025, 3, 15)));
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
        // Final discounts belong to the order and are copied in both rows; items and their
        // discounts follow withItems, as the next two checks show.
        QCOMPARE(count(f.db, DbId::Main, QStringLiteral("PERMULFIN"), 11), 2);
        QCOMPARE(count(f.db, DbId::Main, QStringLiteral("IMPPED"), 11), withItems ? 3 : 0);
        QCOMPARE(count(f.db, DbId::Main, QStringLiteral("PERMUL"), 11), withItems ? 3 : 0);
    }

    // Unreadable source values take their replacements.
    void emptySourceValues()
    {
        Fixture f;
        // Just the order number, customer and company are given, so the columns checked below have
        // nothing from the source to copy.
        f.db.exec(DbId::Main, QStringLiteral("insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR) values (20, 5, 1)"));
        f.db.exec(DbId::Main, QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO) "
                                             "values (20, 1, 2, 1, 'AZUL', 1, 1, 'A')"));
        OrderCopier copier(f.db.dm(), f.numbers, f.headers);
        OrderCopier::Request r;
        r.source = 20;
        r.company = 1;
        r.customer = 5;
        // The copy is still numbered 11: the free number is not taken from after the highest
        // order, which is now 20.
        copier.copy(r);
        const QSqlRecord h = header(f.db, 11);
        // The replacement depends on the column: two dots for most texts, a single dot for DESMUL
        // and FRETE, and zero for numbers. The request sets no remark either, hence the dots in
        // OBSERVACAO.
        const Expected fallbacks{
            {"DATAENTREGA", ".."}, {"COMPRADOR", ".."}, {"FORMAPAGAMENTO", ".."}, {"OBSERVACAO", ".."},
            {"OBSERVACAONOTA", ".."}, {"COLECAO", ".."}, {"TOTIPI", 0}, {"REAJUSTE", 0}, {"TOTDES", 0}, {"DESMUL", "."},
            {"QTDTOTAL", 0}, {"ESTADO", 0}, {"FRETE", "."}, {"TOTSUBTRI", 0}, {"REFERENCIA", ".."}, {"PERNFPF", 0},
            {"VALORPF", 0}, {"VALORPD", 0}, {"ORDCOM", ".."}, {"PERCOMVEN", 0},
        };
        // Compared as text, so that a zero matches whichever numeric type the driver returns.
        for (const auto& [column, value] : fallbacks)
            QVERIFY2(h.value(column).toString() == value.toString(),
                     qPrintable(column + QStringLiteral(": ") + h.value(column).toString()));
        QCOMPARE(rows(f.db, QStringLiteral("select DES, COMPLEMENTO, VALLIQCOMIMP, CODESC from IMPPED where PEDIDO = 11")),
                 QStringList{".|..|0|0"});
        // COMDES has no replacement and stays null. The variant itself is checked, because as text
        // a null and an empty string look alike.
        QVERIFY(Sql::scalar(f.db.dm().db(DbId::Main), QStringLiteral("select COMDES from IMPPED where PEDIDO = 11")).isNull());
    }

    // A failure after part of the items leaves no row of the copy, and its number goes back.
    void failureLeavesNoPartOfACopy()
    {
        Fixture f;
        OrderCopier copier(f.db.dm(), f.numbers, f.headers);
        // The source has three items, so throwing at the second stops the copy with the header and
        // some items written and one still to come.
        copier.onItem = [](int written) {
            if (written == 2)
                throw DbError(QStringLiteral("FALHA FORÇADA"));
        };
        OrderCopier::Request r;
        r.source = kSource;
        r.company = 1;
        r.customer = 5;
        // The error must reach the caller; a copier that undid its work but swallowed the
        // exception would fail here.
        QVERIFY_THROWS_EXCEPTION(DbError, copier.copy(r));
        for (const char* table : {"CAPPED", "PERMULFIN", "IMPPED", "PERMUL"})
            QCOMPARE(count(f.db, DbId::Main, QString::fromLatin1(table), 11), 0);
        // The number's registration lives in another database than the order's rows, so undoing
        // the order alone would not remove it.
        QCOMPARE(count(f.db, DbId::Trans, QStringLiteral("CONTPED"), 11), 0);
        QCOMPARE(f.numbers.hasOpenReservation(), false);
    }

    // The command's stops: what is shown and that nothing is copied.
    void commandStops_data()
    {
        QTest::addColumn<int>("cond");
        QTest::addColumn<bool>("pending");
        QTest::addColumn<QString>("pedido");
        QTest::addColumn<QString>("company");
        // The answer given to the count question, and thus the number of copies asked for.
        QTest::addColumn<int>("typed");
        // The customers picked, one for each copy in turn.
        QTest::addColumn<QList<int>>("customers");
        QTest::addColumn<QString>("message");
        // Copies finished before the stop; these are kept.
        QTest::addColumn<int>("copies");
        const QString none = QStringLiteral("NÃO HÁ PEDIDO PARA VISUALIZAR!!!!");
        QTest::newRow("no order loaded") << 0 << false << "10" << "1" << 1 << QList<int>{5} << none << 0;
        QTest::newRow("empty number") << 1 << false << "" << "1" << 1 << QList<int>{5} << none << 0;
        // A company of blanks counts as empty.
        QTest::newRow("empty company") << 1 << false << "10" << " " << 1 << QList<int>{5} << none << 0;
        QTest::newRow("not calculated") << 1 << true << "10" << "1" << 1 << QList<int>{5}
                                        << QStringLiteral("PEDIDO NÃO FOI CALCULADO") << 0;
        // Answering zero ends the command quietly, with no message.
        QTest::newRow("count 0") << 1 << false << "10" << "1" << 0 << QList<int>{5} << QString() << 0;
        // Customer 5 gets a copy, then 7 is refused and the run ends: the third pick is not
        // reached and the first copy stays.
        QTest::newRow("deactivated at the second") << 1 << false << "10" << "1" << 3 << QList<int>{5, 7, 5}
                                                   << QStringLiteral("ESTE CLIENTE NÃO ESTÁ ATIVO!!!!") << 1;
        QTest::newRow("potential customer first") << 1 << false << "10" << "1" << 2 << QList<int>{8}
                                           << QStringLiteral("ESTE CLIENTE NÃO ESTÁ ATIVO!!!!") << 0;
    }
    void commandStops()
    {
        QFETCH(int, cond);
        QFETCH(bool, pending);
        QFETCH(QString, pedido);
        QFETCH(QString, company);
        QFETCH(int, typed);
        QFETCH(QList<int>, customers);
        QFETCH(QString, message);
        QFETCH(int, copies);
        Fixture f;
        // Taken after the fixture has seeded its rows, so the later comparison counts the copies
        // alone.
        const int registeredBefore = f.registered();
        MessageRecorder rec;
        OrderCopyCommand cmd(f.db.dm(), f.numbers, f.headers);
        int asked = 0;
        cmd.askCount = [&] {
            ++asked;
            return typed;
        };
        int chosen = 0;
        // QList::value() returns 0 past the end of the list instead of failing, so a run that
        // asked too often would show up in the checks below.
        cmd.chooseCustomer = [&](int) { return cmd.readCustomer(customers.value(chosen++)); };
        OrderCopyCommand::Input in = shown();
        in.cond = cond;
        in.calculationPending = pending;
        in.pedido = pedido;
        in.company = company;
        cmd.run(in);
        QCOMPARE(rec.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        // The guards on the loaded order and its calculation come before the count question, so
        // their rows expect it not to be asked. The other rows stop after being asked once.
        QCOMPARE(asked, message == u"PEDIDO NÃO FOI CALCULADO" || message.startsWith(u"NÃO HÁ") ? 0 : 1);
        QCOMPARE(cmd.made.size(), copies);
        // Two orders exist after seeding.
        QCOMPARE(db_count(f), 2 + copies);
        QCOMPARE(f.registered(), registeredBefore + copies);
        // A refused customer must not use up a sequence: in the row that stops at the second copy
        // it moves from 41 to 42, not 43.
        QCOMPARE(f.companySequence(), 41 + copies);
    }

private:
    // Kept outside the slots section so that QtTest does not run it as a test.
    static int db_count(Fixture& f) { return f.db.scalar(DbId::Main, QStringLiteral("select count(*) from CAPPED")).toInt(); }
};

KQ_REGISTER_TEST(TestOrderCopier, "test_order_copier");
#include "test_order_copier.moc"

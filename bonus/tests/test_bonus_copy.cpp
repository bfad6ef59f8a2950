// "COPIAR A BONIFIC.": a bonus copied to another customer in one transaction, dated today,
// its buyer, values and discount text kept, each item's discount rows once under its own item;
// an inactive customer refused before a number is taken; a failure leaving no part of the copy
// and its number given back.
#include "data/shared_query.h"
#include "orders/service/order_copy_command.h"
#include "orders/store/document_numbers.h"
#include "orders/store/order_header_store.h"
#include "orders/tests/order_copy_fixture.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QtTest>

namespace {
const SalesDocumentKind& bonusKind() { return SalesDocumentKind::bonus(); }

// The source bonus 10 of customer 5: items 1 and 2 of product A in AZUL with chains 10 and 5,
// item 3 of B without colour, a row pending for a line of A being typed, a document discount.
void seedSourceBonus(TestDb& db)
{
    copyfix::seedBase(db);
    copyfix::insertRow(db, QStringLiteral("BONIFCAP"), copyfix::sourceHeader());
    copyfix::insertRow(db, QStringLiteral("BONIFPERMULFIN"), {{"PEDIDO", copyfix::kSource}, {"SEQ", 2}, {"PERCENTUAL", 3.0}});
    for (auto [item, product, colour] : {std::tuple{1, "A", "AZUL"}, {2, "A", "AZUL"}, {3, "B", "."}}) {
        QVariantMap r{{"PEDIDO", copyfix::kSource}, {"FORNECEDOR", copyfix::kCompany}, {"CLASSE", 2}, {"SEQUSUARIO", item},
                      {"COR", colour}, {"SEQ", item}, {"ITEM", item}, {"PRODUTO", product}, {"QTDTOTAL", 12.0},
                      {"PRECOUNITARIO", 10.5}, {"PRECOTOTAL", 126.0}, {"DESCRICAO", "ITEM"}, {"TIPO", "A"}, {"DES", "D"},
                      {"COMPLEMENTO", colour}, {"VALORDIGITADO", 11.0}, {"VALLIQCOMIMP", 9.5}, {"CODESC", 0}};
        copyfix::insertRow(db, QStringLiteral("BONIFCOR"), r);
    }
    const auto chainRow = [&](int item, const char* product, const char* colour, int seq, double p) {
        copyfix::insertRow(db, QStringLiteral("BONIFPERMUL"),
                           {{"PEDIDO", copyfix::kSource}, {"ITEM", item}, {"PRODUTO", product}, {"COR", colour}, {"SEQ", seq},
                            {"PERCENTUAL", p}});
    };
    chainRow(1, "A", "AZUL", 4, 10.0);
    chainRow(2, "A", "AZUL", 7, 5.0);
    chainRow(3, "B", "*", 2, 3.0);
    chainRow(999999, "A", "AZUL", 9, 50.0);
}

struct Copy {
    DocumentNumbers numbers;
    OrderHeaderStore headers;
    OrderCopyCommand command;
    OrderCopyCommand::Input in;
    explicit Copy(TestDb& db, int customer = 6)
        : numbers(db.dm(), bonusKind()), headers(db.dm(), bonusKind()), command(db.dm(), numbers, headers, bonusKind())
    {
        command.chooseCustomer = [this, customer](int) { return command.readCustomer(customer); };
        in.source = copyfix::kSource;
        in.company = QString::number(copyfix::kCompany);
        in.sourceCustomer = 5;
    }
};

int companySequence(TestDb& db) { return db.scalar(DbId::Trans, QStringLiteral("select PEDSEQ from REPRES where CODIGO = 1")).toInt(); }
int registered(TestDb& db) { return db.scalar(DbId::Main, QStringLiteral("select count(*) from BONIFCONT")).toInt(); }
} // namespace

class TestBonusCopy : public QObject {
    Q_OBJECT
private slots:
    void copiedWhole()
    {
        TestDb db;
        seedSourceBonus(db);
        const QStringList sourceRows = copyfix::documentLines(db, QStringLiteral("BONIFCOR"), copyfix::kSource);
        Copy c(db);
        MessageRecorder rec;
        QCOMPARE(c.command.copyOne(c.in), OrderCopyCommand::Outcome::Done);
        QCOMPARE(c.command.made.size(), 1);
        const int copy = c.command.made.first().number;
        QVERIFY(copy != copyfix::kSource);
        QVERIFY(rec.contains(QStringLiteral("COPIA DO PEDIDO EFETIVADA!!")));
        const QStringList h = copyfix::rows(db, QStringLiteral("select CODIGOCLIENTE, DATAPEDIDO, COMPRADOR, VALORPEDIDO, DESMUL, "
                                                               "PEDSEQREP from BONIFCAP where PEDIDO = :P"), {{"P", copy}});
        QCOMPARE(h, QStringList{QStringLiteral("6|%1|CARLA|1234.5|10+5|42").arg(QDate::currentDate().toString(Qt::ISODate))});
        QCOMPARE(companySequence(db), 42);
        // the items unchanged, not recalculated
        QCOMPARE(copyfix::documentLines(db, QStringLiteral("BONIFCOR"), copy), sourceRows);
        // each chain once, under its own item; the pending row stays the source's
        QCOMPARE(copyfix::rows(db, QStringLiteral("select ITEM, PRODUTO, COR, PERCENTUAL from BONIFPERMUL where PEDIDO = :P "
                                                  "order by ITEM, SEQ"), {{"P", copy}}),
                 (QStringList{"1|A|AZUL|10", "2|A|AZUL|5", "3|B|*|3"}));
        QCOMPARE(copyfix::rows(db, QStringLiteral("select SEQ, PERCENTUAL from BONIFPERMULFIN where PEDIDO = :P"), {{"P", copy}}),
                 QStringList{"1|3"});
        // the source is as it was
        QCOMPARE(copyfix::documentLines(db, QStringLiteral("BONIFCOR"), copyfix::kSource), sourceRows);
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from BONIFPERMUL where PEDIDO = 10")).toInt(), 4);
        // never an order's table
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from CAPPED where PEDIDO = :P"), {{"P", copy}}).toInt(), 0);
    }

    void inactiveCustomerRefusedFirst()
    {
        TestDb db;
        seedSourceBonus(db);
        Copy c(db, 7);
        MessageRecorder rec;
        QCOMPARE(c.command.copyOne(c.in), OrderCopyCommand::Outcome::InactiveCustomer);
        QVERIFY(rec.contains(QStringLiteral("ESTE CLIENTE NÃO ESTÁ ATIVO!!!!")));
        QCOMPARE(companySequence(db), 41);
        QCOMPARE(registered(db), 0);
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from BONIFCAP")).toInt(), 1);
    }

    // The discount rows refused by the database: no header, item or discount of the copy
    // stays, and its number is free again.
    void failureLeavesNoPart()
    {
        TestDb db;
        seedSourceBonus(db);
        db.exec(DbId::Main, QStringLiteral("create exception KQ_NO 'refused'"));
        db.exec(DbId::Main, QStringLiteral("create trigger KQ_NO_COPY for BONIFPERMUL before insert as begin exception KQ_NO; end"));
        Copy c(db);
        MessageRecorder rec;
        QCOMPARE(c.command.copyOne(c.in), OrderCopyCommand::Outcome::Failed);
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from BONIFCAP")).toInt(), 1);
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from BONIFCOR where PEDIDO <> 10")).toInt(), 0);
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from BONIFPERMULFIN where PEDIDO <> 10")).toInt(), 0);
        QCOMPARE(registered(db), 0);
        QVERIFY(!rec.contains(QStringLiteral("COPIA DO PEDIDO EFETIVADA!!")));
    }
};

KQ_REGISTER_TEST(TestBonusCopy, "test_bonus_copy");
#include "test_bonus_copy.moc"

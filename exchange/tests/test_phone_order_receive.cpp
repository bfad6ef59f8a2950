// The phone-order receive end to end: files on a pyftpdlib server of the test (passive,
// 127.0.0.1, "AGENCIA/PEDIDOS"), staged, written into real database files, recalculated, and
// taken off the server only once their orders are stored; a receive killed after a commit.
#include "data/shared_query.h"
#include "exchange/dm_servidor.h"
#include "exchange/order_receive_048.h"
#include "exchange/phone_order_receive.h"
#include "exchange/received_register.h"
#include "exchange/tests/phone_order_fixture.h"
#include "platform/core/app_paths.h"
#include "testsupport/child_kill.h"
#include "testsupport/other_workstation.h"
#include "testsupport/refusal_check.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"


#include <QPushButton>
#include <QSqlDatabase>
#include <QtTest>
#include <tuple>

using phonefile::Order;
using phonefile::Part;

namespace phonereceive_cases {

constexpr const char* kReceiveKillAt = "KQ_PHONE_RECEIVE_KILL";

// The agency's databases and its phone server, with company 1 and its product of class 10,
// sequence 1 registered, and the sellers 3, 4, 7 and 8.
struct Agency {
    TestDb db;
    std::unique_ptr<TDMServidor> phone = std::make_unique<TDMServidor>();
    phonefile::DownloadServer server{db.root() + QStringLiteral("/servidor")};

    Agency()
    {
        company(1);
        for (int seller : {3, 4, 7, 8})
            db.exec(DbId::Trans, QStringLiteral("insert into VENDEDOR (CODIGO, NOME) values (:V, 'VENDEDOR')"),
                    {{QStringLiteral("V"), seller}});
    }
    void company(int code)
    {
        db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME, PEDSEQ) values (:C, 'FABRICA', 40)"),
                {{QStringLiteral("C"), code}});
        db.exec(DbId::Trans,
                QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, DESCRICAO) "
                               "values (:C, 10, 1, 'A-1', 'CAMISA POLO')"),
                {{QStringLiteral("C"), code}});
    }
    bool start(const QList<std::pair<QString, QByteArray>>& files)
    {
        QString error;
        const bool ok = server.start(files, &error);
        if (!ok)
            qWarning("%s", qPrintable(error));
        return ok;
    }
    PhoneOrderReceive::Outcome receive()
    {
        PhoneOrderReceive r(db.dm(), *phone);
        return r.receive(QStringLiteral("AGENCIA"),
                         Net::FtpSettings::phoneServerAccount(Net::FtpSettings::PhoneUse::CheckOrDownload));
    }
    int count(const QString& table, const QString& where = {})
    {
        return db.scalar(DbId::Main, QStringLiteral("select count(*) from %1 %2").arg(table, where)).toInt();
    }
    QVariant value(const QString& sql) { return db.scalar(DbId::Main, sql); }
    // The register's entries under a file's hash, and by a seller and number.
    int fileEntries(const QString& also = {})
    {
        return count(QStringLiteral("PACREC"), QStringLiteral("where char_length(HASH) = 64 ") + also);
    }
    int sellerEntries(const QString& also = {})
    {
        return count(QStringLiteral("PACREC"), QStringLiteral("where HASH starting with 'CEL' ") + also);
    }
};

// The worked order: 100 less 10 %, an item discount of 5 and an order discount of 2, IPI 10,
// sizes 4 and 6.
Order workedOrder(int number, int seq)
{
    Order o(number, seq);
    o.set(Part::Item, "VALBRU", "100").set(Part::Item, "DESPER", "10").set(Part::Item, "IPI", "10");
    for (int t = 1; t <= 15; ++t)
        o.set(Part::Item, "T" + QByteArray::number(t), t == 1 ? "4" : t == 2 ? "6" : "0");
    return o;
}

// The worked order as a seller's phone sends it.
Order sellersOrder(int seller, int number, int seq)
{
    Order o = workedOrder(number, seq);
    const QByteArray v = QByteArray::number(seller);
    o.set(Part::Header, "CODVEN", v).set(Part::OrderDiscount, "CODVEN", v).set(Part::Item, "CODVEN", v)
        .set(Part::ItemDiscount, "CODVEN", v);
    return o;
}

} // namespace phonereceive_cases

using namespace phonereceive_cases;

class TestPhoneOrderReceive : public QObject {
    Q_OBJECT
private slots:
    // "a.xml" and "B.XML" come down and go, "c.txt" stays, a hostile file is refused and stays; both orders of one new customer: the
    // customer registered once; each order numbered, recalculated and registered; the files go.
    void receivesXmlFiles()
    {
        Agency a;
        Order second = workedOrder(16, 902);
        QVERIFY(a.start({{QStringLiteral("a.xml"), phonefile::file({workedOrder(15, 901).xml()})},
                         {QStringLiteral("B.XML"), phonefile::file({second.xml()})},
                         {QStringLiteral("c.txt"), phonefile::file({Order(17, 903).xml()})},
                         {QStringLiteral("h.xml"), "<!DOCTYPE PedidoGeral [<!ENTITY x \"1\">]><PedidoGeral/>"}}));
        MessageRecorder rec;
        int moved = 0;
        PhoneOrderReceive r(a.db.dm(), *a.phone);
        r.progress = [&](int done, int total) {
            QCOMPARE(total, 2);
            moved = done;
        };
        const auto out = r.receive(QStringLiteral("AGENCIA"),
                                   Net::FtpSettings::phoneServerAccount(Net::FtpSettings::PhoneUse::CheckOrDownload));
        QVERIFY2(out.finished, qPrintable(rec.texts().join(u'\n')));
        QCOMPARE(moved, 2);
        QCOMPARE(out.imported.size(), 2);
        // the refused file waits on the server beside the text file
        QCOMPARE(a.server.waiting(), (QStringList{QStringLiteral("c.txt"), QStringLiteral("h.xml")}));
        QCOMPARE(rec.texts().first(), QString::fromLatin1(PhoneOrderReceive::kDownloaded));
        QVERIFY(rec.texts()[1].startsWith(QStringLiteral("Erro ao processar o arquivo h.xml: ")));
        QCOMPARE(rec.texts().last(), QString::fromLatin1(PhoneOrderReceive::kDone));
        QCOMPARE(a.count(QStringLiteral("CLIENTE")), 1);
        QCOMPARE(a.count(QStringLiteral("CAPPED"), QStringLiteral("where CODIGOCLIENTE = 1")), 2);
        QCOMPARE(a.value(QStringLiteral("select COMPRADOR from CAPPED where PEDIDOVENDEDOR = 16")).toString(), QStringLiteral("ANA"));
        QCOMPARE(a.value(QStringLiteral("select PEDIDOREP from CAPPED where PEDIDOVENDEDOR = 16")).toString(), QStringLiteral("41"));
        // priced again from the typed values, not the values sent
        QCOMPARE(Money::fromVariant(a.value(QStringLiteral("select VALORPEDIDO from CAPPED where PEDIDOVENDEDOR = 15"))),
                 Money::parse(QStringLiteral("921,69")));
        QCOMPARE(Money::fromVariant(a.value(QStringLiteral("select PRECOUNITARIO from IMPPED where PEDIDO = %1").arg(out.imported[0]))),
                 Money::parse(QStringLiteral("92,169")));
        QCOMPARE(a.count(QStringLiteral("PERMUL")), 2);
        QCOMPARE(a.count(QStringLiteral("PERMULFIN")), 2);
        QCOMPARE(a.fileEntries(QStringLiteral("and PEDIDO in ('15', '16')")), 2);
        QCOMPARE(a.sellerEntries(QStringLiteral("and HASH = 'CEL003' and PEDIDO in ('15', '16')")), 2);
    }

    // A customer code another workstation takes while the order's new customer is written:
    // the order is written again, whole, under the next code; nothing is left of the first try.
    // The agency's folder name that cannot be read is said and nothing is fetched: it is not a
    // name never set ("no folder").
    void unreadFolderNameSaid()
    {
        Agency a;
        MessageRecorder rec;
        PhoneOrderReceive r(a.db.dm(), *a.phone);
        QSqlDatabase main = a.db.dm().db(DbId::Main);
        main.close();
        const PhoneOrderReceive::Outcome out = r.receive();
        main.open();
        QVERIFY2(!rec.texts().contains(QString::fromLatin1(PhoneOrderReceive::kNoFolder)), qPrintable(rec.texts().join(u'|')));
        QCOMPARE(rec.texts().size(), 1);
        QVERIFY(out.imported.isEmpty());
        QVERIFY(!out.finished);
    }

    void customerCodeTakenMeanwhile()
    {
        Agency a;
        a.db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME) values (40, 'ANTES')"));
        QVERIFY(a.start({{QStringLiteral("a.xml"), phonefile::file({workedOrder(15, 901).xml()})}}));
        kqtest::OtherWorkstation other(a.db.dm().KalmetQuib());
        QVERIFY(other.isOpen());
        MessageRecorder rec;
        PhoneOrderReceive r(a.db.dm(), *a.phone);
        QList<int> tried;
        r.beforeCustomerInsert = [&](int code) {
            if (tried.isEmpty()) // another workstation registers a customer under that code
                Sql::exec(other.db(), QStringLiteral("insert into CLIENTE (CODIGO, NOME) values (:C, 'OUTRA ESTACAO')"),
                          {{QStringLiteral("C"), code}});
            tried << code;
        };
        const auto out = r.receive(QStringLiteral("AGENCIA"),
                                   Net::FtpSettings::phoneServerAccount(Net::FtpSettings::PhoneUse::CheckOrDownload));
        QVERIFY2(out.finished, qPrintable(rec.texts().join(u'\n')));
        QCOMPARE(tried, (QList<int>{41, 42}));
        QCOMPARE(out.imported.size(), 1);
        QCOMPARE(a.count(QStringLiteral("CAPPED")), 1);
        QCOMPARE(a.count(QStringLiteral("CAPPED"), QStringLiteral("where CODIGOCLIENTE = 42")), 1);
        QCOMPARE(a.value(QStringLiteral("select NOME from CLIENTE where CODIGO = 41")).toString(), QStringLiteral("OUTRA ESTACAO"));
        QCOMPARE(a.fileEntries(), 1);
        QCOMPARE(a.sellerEntries(), 1);
        QCOMPARE(a.server.waiting(), QStringList());
    }

    // Another workstation stores the same phone order (from its own copy of the file) while
    // this one writes it: nothing of this one's is kept, the order is said as received before,
    // and the file leaves the server.
    void storedMeanwhileByAnotherWorkstation()
    {
        Agency a;
        ReceivedRegister::ensureTable(a.db.dm().KalmetQuib());
        QVERIFY(a.start({{QStringLiteral("a.xml"), phonefile::file({workedOrder(15, 901).xml()})}}));
        kqtest::OtherWorkstation other(a.db.dm().KalmetQuib());
        QVERIFY(other.isOpen());
        MessageRecorder rec;
        PhoneOrderReceive r(a.db.dm(), *a.phone);
        r.beforeCustomerInsert = [&](int) {
            Sql::exec(other.db(), QStringLiteral("insert into PACREC (HASH, PEDIDO, NOME, ORIGEM) values ('CEL003', '15', 'a (1).xml', 'CELULAR XML')"));
        };
        const auto out = r.receive(QStringLiteral("AGENCIA"),
                                   Net::FtpSettings::phoneServerAccount(Net::FtpSettings::PhoneUse::CheckOrDownload));
        QVERIFY2(out.finished, qPrintable(rec.texts().join(u'\n')));
        QCOMPARE(rec.texts(), (QStringList{QString::fromLatin1(PhoneOrderReceive::kDownloaded),
                                           QStringLiteral("PEDIDO 15 DO CELULAR DO VENDEDOR 3 (ARQUIVO a.xml): JÁ FOI RECEBIDO ANTES E NÃO FOI GRAVADO DE NOVO"),
                                           QString::fromLatin1(PhoneOrderReceive::kDone)}));
        QVERIFY(out.imported.isEmpty());
        QCOMPARE(a.count(QStringLiteral("CAPPED")), 0);
        QCOMPARE(a.count(QStringLiteral("CLIENTE")), 0);
        QCOMPARE(a.fileEntries(), 1);
        QVERIFY(a.server.waiting().isEmpty());
    }

    // Window 048's "Recebe pedidos celular": the folder of NomPasCel and the phone server of the
    // settings; while the server is held the window is disabled and its thread serves events.
    void receiveButton()
    {
        Agency a;
        a.db.exec(DbId::Main, QStringLiteral("insert into NomPasCel (ID, NomPasCel) values (1, 'AGENCIA')"));
        QVERIFY(a.start({{QStringLiteral("a.xml"), phonefile::file({workedOrder(15, 901).xml()})}}));
        MessageRecorder rec;
        TRepForDet048 w;
        w.show();
        QCOMPARE(w.SpeedButton2->text(), QStringLiteral("Recebe pedidos celular"));
        QVERIFY(a.db.dm().Q(QStringLiteral("QCli")).isOpen());
        QVERIFY(a.db.dm().Q(QStringLiteral("QPerMulFin")).isOpen());
        // the server answers only once this thread has served the timer below
        QVERIFY(a.server.server.hold(true));
        bool served = false, disabled = false, nothingYet = false;
        QTimer::singleShot(0, this, [&] {
            served = true;
            disabled = !w.isEnabled();
            nothingYet = QDir(AppPaths::ftpDir()).entryList({QStringLiteral("*.xml")}, QDir::Files).isEmpty();
            a.server.server.hold(false);
        });
        w.SpeedButton2->click();
        a.server.server.hold(false);
        QVERIFY(served);
        QVERIFY(disabled);
        QVERIFY(nothingYet);
        QVERIFY(w.isEnabled());
        QVERIFY2(rec.texts().contains(QString::fromLatin1(PhoneOrderReceive::kDownloaded)), qPrintable(rec.texts().join(u'|')));
        QCOMPARE(rec.texts().last(), QString::fromLatin1(PhoneOrderReceive::kDone));
        QVERIFY(!rec.texts().contains(QString::fromLatin1(PhoneOrderReceive::kNoFolder)));
        QCOMPARE(a.count(QStringLiteral("CAPPED"), QStringLiteral("where PEDIDOVENDEDOR = 15")), 1);
        QCOMPARE(Money::fromVariant(a.value(QStringLiteral("select VALORPEDIDO from CAPPED where PEDIDOVENDEDOR = 15"))),
                 Money::parse(QStringLiteral("921,69")));
        QVERIFY(a.server.waiting().isEmpty());
        QVERIFY(DMServidor);
        TDMServidor::release();
    }

    // One phone order in two files (its phone sent it again): stored once, from the first file,
    // entered in the register under both files; both leave the server.
    void oneOrderInTwoFiles()
    {
        Agency a;
        Order other = workedOrder(15, 902);
        other.set(Part::Item, "ITEM", "2").set(Part::Item, "CODPRO", "B-2").set(Part::ItemDiscount, "ITEM", "2")
            .set(Part::ItemDiscount, "PRODUTO", "B-2").set(Part::OrderDiscount, "SEQ", "2");
        QVERIFY(a.start({{QStringLiteral("a.xml"), phonefile::file({workedOrder(15, 901).xml()})},
                         {QStringLiteral("b.xml"), phonefile::file({other.xml()})}}));
        MessageRecorder rec;
        const auto out = a.receive();
        QVERIFY2(out.finished, qPrintable(rec.texts().join(u'\n')));
        QCOMPARE(out.imported.size(), 1);
        QCOMPARE(a.value(QStringLiteral("select list(PRODUTO) from IMPPED where PEDIDO = %1").arg(out.imported[0])).toString(),
                 QStringLiteral("A-1"));
        QCOMPARE(a.fileEntries(QStringLiteral("and PEDIDO = '15'")), 2);
        QCOMPARE(a.sellerEntries(QStringLiteral("and PEDIDO = '15'")), 1);
        QCOMPARE(a.value(QStringLiteral("select DESMUL from CAPPED")).toString(), QStringLiteral("2% "));
        QVERIFY(a.server.waiting().isEmpty());
    }

    void oneNumberFromTwoSellers_data()
    {
        QTest::addColumn<int>("seq");  // of seller 8's item
        QTest::addColumn<int>("item"); // its item number
        QTest::newRow("the same item under other keys") << 902 << 1;
        QTest::newRow("another item") << 902 << 2;
        QTest::newRow("the same item keys") << 901 << 1;
    }
    // Sellers 7 and 8 each send their own order 701 (their phones count apart), beside 703:
    // three orders, each with its own items, every file taken off, and the next receive finds
    // nothing to store.
    void oneNumberFromTwoSellers()
    {
        QFETCH(int, seq);
        QFETCH(int, item);
        Agency a;
        Order eights = sellersOrder(8, 701, seq);
        eights.set(Part::Item, "ITEM", QByteArray::number(item)).set(Part::Item, "CODPRO", "B-1")
            .set(Part::ItemDiscount, "ITEM", QByteArray::number(item)).set(Part::ItemDiscount, "PRODUTO", "B-1");
        QVERIFY(a.start({{QStringLiteral("a1.xml"), phonefile::file({sellersOrder(7, 701, 901).xml()})},
                         {QStringLiteral("b.xml"), phonefile::file({eights.xml()})},
                         {QStringLiteral("c.xml"), phonefile::file({sellersOrder(7, 703, 903).xml()})}}));
        MessageRecorder rec;
        const auto out = a.receive();
        QVERIFY2(out.finished, qPrintable(rec.texts().join(u'\n')));
        QCOMPARE(rec.texts(), (QStringList{QString::fromLatin1(PhoneOrderReceive::kDownloaded), QString::fromLatin1(PhoneOrderReceive::kDone)}));
        QCOMPARE(out.imported.size(), 3);
        for (const auto& [seller, number, product] : {std::tuple{7, 701, "A-1"}, std::tuple{8, 701, "B-1"}, std::tuple{7, 703, "A-1"}}) {
            const QString where = QStringLiteral("where c.PEDIDOVENDEDOR = %1 and c.CODIGOVENDEDOR = %2").arg(number).arg(seller);
            QCOMPARE(a.value(QStringLiteral("select count(*) from CAPPED c ") + where).toInt(), 1);
            QCOMPARE(a.value(QStringLiteral("select list(i.PRODUTO) from IMPPED i join CAPPED c on c.PEDIDO = i.PEDIDO ") + where).toString(),
                     QString::fromLatin1(product));
        }
        QCOMPARE(a.fileEntries(), 3);
        QCOMPARE(a.sellerEntries(), 3);
        QVERIFY(a.server.waiting().isEmpty());
        MessageRecorder again;
        QVERIFY(a.receive().finished);
        QCOMPARE(a.count(QStringLiteral("CAPPED")), 3);
    }

    void keptFileNeverStoredTwice_data()
    {
        QTest::addColumn<int>("item"); // of seller 8's 701; 0: seller 8 sends nothing
        QTest::newRow("the same item") << 1;
        QTest::newRow("another item") << 2;
        QTest::newRow("the phone's resend alone") << 0;
    }
    // A file kept on the server for its refused 702 holds seller 7's 701, stored already:
    // seller 8's own 701 comes in beside it and 7's is not stored again; the phone then sends
    // 702 again with its customer: stored once, and both of its files leave; the next file
    // comes in alone.
    void keptFileNeverStoredTwice()
    {
        QFETCH(int, item);
        Agency a;
        Order noCustomer = sellersOrder(7, 702, 902);
        noCustomer.withCustomer = false;
        noCustomer.set(Part::Header, "CNPJCLI", "55.666.777/0001-88");
        QVERIFY(a.start({{QStringLiteral("a1.xml"), phonefile::file({sellersOrder(7, 701, 901).xml(), noCustomer.xml()})}}));
        const QString refused = QStringLiteral("PEDIDO 702 DO CELULAR DO VENDEDOR 7 (ARQUIVO a1.xml): O CLIENTE 55.666.777/0001-88 NÃO ESTÁ CADASTRADO");
        const auto stored = [&a](int seller, int number) {
            return a.count(QStringLiteral("CAPPED"), QStringLiteral("where PEDIDOVENDEDOR = %1 and CODIGOVENDEDOR = %2").arg(number).arg(seller));
        };
        {
            MessageRecorder rec;
            QVERIFY(a.receive().finished);
            QVERIFY2(rec.texts().join(u'\n').contains(refused), qPrintable(rec.texts().join(u'\n')));
            QCOMPARE(stored(7, 701), 1);
            QCOMPARE(a.server.waiting(), QStringList{QStringLiteral("a1.xml")});
        }
        Order eights = sellersOrder(8, 701, 903);
        eights.set(Part::Item, "ITEM", QByteArray::number(item)).set(Part::ItemDiscount, "ITEM", QByteArray::number(item));
        if (item != 0) {
            a.server.put(QStringLiteral("b.xml"), phonefile::file({eights.xml()}));
            MessageRecorder rec;
            const auto out = a.receive();
            const QString said = rec.texts().join(u'\n');
            QVERIFY2(out.finished, qPrintable(said));
            QVERIFY2(said.contains(refused), qPrintable(said));
            QCOMPARE(rec.texts().size(), 3); // downloaded, the refusal, done
            QCOMPARE(out.imported.size(), 1);
            QCOMPARE(stored(7, 701), 1);
            QCOMPARE(stored(8, 701), 1);
            QCOMPARE(a.count(QStringLiteral("IMPPED"), QStringLiteral("where PEDIDO = %1").arg(out.imported[0])), 1);
            QCOMPARE(a.server.waiting(), QStringList{QStringLiteral("a1.xml")});
        }
        Order again = sellersOrder(7, 702, 902); // the same order, its customer with it
        again.set(Part::Header, "CNPJCLI", "55.666.777/0001-88").set(Part::Customer, "CNPJ", "55.666.777/0001-88")
            .set(Part::Customer, "NOME", "LOJA NOVA");
        a.server.put(QStringLiteral("a2.xml"), phonefile::file({again.xml()}));
        {
            MessageRecorder rec;
            const auto out = a.receive();
            QVERIFY2(out.finished, qPrintable(rec.texts().join(u'\n')));
            QCOMPARE(rec.texts(), (QStringList{QString::fromLatin1(PhoneOrderReceive::kDownloaded), QString::fromLatin1(PhoneOrderReceive::kDone)}));
            QCOMPARE(out.imported.size(), 1);
            QCOMPARE(stored(7, 702), 1);
            QCOMPARE(a.value(QStringLiteral("select c.NOME from CAPPED p join CLIENTE c on c.CODIGO = p.CODIGOCLIENTE where p.PEDIDOVENDEDOR = 702"))
                         .toString(),
                     QStringLiteral("LOJA NOVA"));
            QVERIFY(a.server.waiting().isEmpty());
        }
        a.server.put(QStringLiteral("c.xml"), phonefile::file({sellersOrder(7, 703, 904).xml()}));
        MessageRecorder rec;
        const auto out = a.receive();
        QVERIFY2(out.finished, qPrintable(rec.texts().join(u'\n')));
        QCOMPARE(out.imported.size(), 1);
        QCOMPARE(stored(7, 703), 1);
        QCOMPARE(a.count(QStringLiteral("CAPPED")), item != 0 ? 4 : 3);
        // a1: 701 and 702; b: 701; a2: 702; c: 703
        QCOMPARE(a.fileEntries(), item != 0 ? 5 : 4);
        QCOMPARE(a.sellerEntries(), item != 0 ? 4 : 3);
        QVERIFY(a.server.waiting().isEmpty());
    }

    // A company not registered: "Registro Inexiste" for that order alone, named, its file on the
    // server; the orders after it come in; once it is registered it comes in, each once.
    void companyNotRegistered()
    {
        Agency a;
        Order unknown = workedOrder(16, 902);
        unknown.set(Part::Header, "CODEMP", "9").set(Part::Item, "CODEMP", "9");
        QVERIFY(a.start({{QStringLiteral("a.xml"), phonefile::file({workedOrder(15, 901).xml()})},
                         {QStringLiteral("b.xml"), phonefile::file({unknown.xml()})},
                         {QStringLiteral("c.xml"), phonefile::file({workedOrder(17, 903).xml()})}}));
        {
            MessageRecorder rec;
            const auto out = a.receive();
            const QString said = rec.texts().join(u'\n');
            QVERIFY2(out.finished, qPrintable(said));
            QVERIFY2(said.contains(QStringLiteral("PEDIDO 16 DO CELULAR DO VENDEDOR 3 (ARQUIVO b.xml): Registro Inexiste - A EMPRESA 9 NÃO ESTÁ CADASTRADA")),
                     qPrintable(said));
            QCOMPARE(out.imported.size(), 2);
            QCOMPARE(a.count(QStringLiteral("CAPPED")), 2);
            QCOMPARE(a.server.waiting(), (QStringList{QStringLiteral("b.xml")}));
        }
        a.company(9);
        MessageRecorder rec;
        const auto out = a.receive();
        QVERIFY2(out.finished, qPrintable(rec.texts().join(u'\n')));
        QCOMPARE(out.imported.size(), 1);
        QCOMPARE(a.count(QStringLiteral("CAPPED")), 3);
        QCOMPARE(a.count(QStringLiteral("CAPPED"), QStringLiteral("where PEDIDOVENDEDOR = 16 and CODIGOFORNECEDOR = 9")), 1);
        QCOMPARE(a.count(QStringLiteral("CLIENTE")), 1);
        QVERIFY(a.server.waiting().isEmpty());
    }

    // Two sellers' phones each bring a new customer under the phone's code 1: each order gets
    // its own seller's customer, both files go, and the next receive finds nothing waiting.
    void twoSellersOneCustomerCode()
    {
        Agency a;
        Order first = workedOrder(15, 901);
        first.set(Part::Customer, "CODIGO", "1").set(Part::Header, "CODCLI", "1");
        Order second = workedOrder(27, 902);
        second.set(Part::Header, "CODVEN", "4").set(Part::Header, "CODCLI", "1")
            .set(Part::Header, "CNPJCLI", "44.555.666/0001-77").set(Part::Customer, "CODIGO", "1").set(Part::Customer, "CNPJ", "44.555.666/0001-77")
            .set(Part::Customer, "NOME", "MERCADO DOIS").set(Part::Customer, "CONTATO", "BETO");
        QVERIFY(a.start({{QStringLiteral("vendedor3.xml"), phonefile::file({first.xml()})},
                         {QStringLiteral("vendedor4.xml"), phonefile::file({second.xml()})}}));
        MessageRecorder rec;
        const auto out = a.receive();
        QVERIFY2(out.finished, qPrintable(rec.texts().join(u'\n')));
        QCOMPARE(rec.texts(), (QStringList{QString::fromLatin1(PhoneOrderReceive::kDownloaded), QString::fromLatin1(PhoneOrderReceive::kDone)}));
        QCOMPARE(out.imported.size(), 2);
        QCOMPARE(a.count(QStringLiteral("CLIENTE")), 2);
        for (const auto& [phone, cgc, name, buyer] : {std::tuple{15, "11.222.333/0001-81", "LOJA DEZ LTDA", "ANA"},
                                                      std::tuple{27, "44.555.666/0001-77", "MERCADO DOIS", "BETO"}}) {
            const QString where = QStringLiteral("from CAPPED p join CLIENTE c on c.CODIGO = p.CODIGOCLIENTE where p.PEDIDOVENDEDOR = %1").arg(phone);
            QCOMPARE(a.value(QStringLiteral("select c.CGC ") + where).toString(), QString::fromLatin1(cgc));
            QCOMPARE(a.value(QStringLiteral("select c.NOME ") + where).toString(), QString::fromLatin1(name));
            QCOMPARE(a.value(QStringLiteral("select p.COMPRADOR ") + where).toString(), QString::fromLatin1(buyer));
        }
        QVERIFY(a.server.waiting().isEmpty());
        MessageRecorder again;
        QVERIFY(a.receive().finished);
        QCOMPARE(a.count(QStringLiteral("CAPPED")), 2);
    }

    // An order whose customer is neither registered nor in its file, and files with a number no
    // double holds: each refused, named with its file, kept on the server; the others come in,
    // and the next receive refuses them again without stopping.
    void refusedFilesAndOrdersStayOnServer()
    {
        Agency a;
        Order noCustomer = workedOrder(15, 901);
        noCustomer.withCustomer = false;
        noCustomer.set(Part::Header, "CNPJCLI", "55.666.777/0001-88");
        Order notANumber = workedOrder(17, 903);
        notANumber.set(Part::Header, "VALTOT", "NaN");
        Order pastTheRange = workedOrder(18, 904);
        pastTheRange.set(Part::Item, "VALUNI", "1e309");
        QVERIFY(a.start({{QStringLiteral("a.xml"), phonefile::file({noCustomer.xml()})},
                         {QStringLiteral("b.xml"), phonefile::file({workedOrder(16, 902).xml()})},
                         {QStringLiteral("c.xml"), phonefile::file({notANumber.xml()})},
                         {QStringLiteral("d.xml"), phonefile::file({pastTheRange.xml()})}}));
        for (int round = 0; round < 2; ++round) {
            MessageRecorder rec;
            const auto out = a.receive();
            const QString said = rec.texts().join(u'\n');
            QVERIFY2(out.finished, qPrintable(said));
            QCOMPARE(rec.texts().last(), QString::fromLatin1(PhoneOrderReceive::kDone));
            QVERIFY2(said.contains(QStringLiteral("PEDIDO 15 DO CELULAR DO VENDEDOR 3 (ARQUIVO a.xml): O CLIENTE 55.666.777/0001-88 NÃO ESTÁ CADASTRADO")),
                     qPrintable(said));
            QVERIFY2(said.contains(QStringLiteral("Erro ao processar o arquivo c.xml: o valor \"VALTOT\" (pedido 17 do vendedor 3) traz \"NaN\"")),
                     qPrintable(said));
            QVERIFY2(said.contains(QStringLiteral("Erro ao processar o arquivo d.xml: o valor \"VALUNI\" (pedido 18 do vendedor 3, item 1) traz \"1e309\"")),
                     qPrintable(said));
            QCOMPARE(out.imported.size(), round == 0 ? 1 : 0);
            QCOMPARE(a.count(QStringLiteral("CAPPED")), 1);
            QCOMPARE(a.count(QStringLiteral("CAPPED"), QStringLiteral("where PEDIDOVENDEDOR = 16")), 1);
            QCOMPARE(a.server.waiting(), (QStringList{QStringLiteral("a.xml"), QStringLiteral("c.xml"), QStringLiteral("d.xml")}));
        }
    }

    void oneOrderRefusedAlone_data()
    {
        QTest::addColumn<QByteArray>("tag");      // of seller 8's order 600 (header and item where both have it)
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("mainChange"); // in the main database
        QTest::addColumn<QString>("said");
        const QString order = QStringLiteral("PEDIDO 600 DO CELULAR DO VENDEDOR %1 (ARQUIVO x.xml): ");
        QTest::newRow("company not registered") << QByteArray("CODEMP") << QByteArray("99") << QString()
                                                << order.arg(8) + "Registro Inexiste - A EMPRESA 99 NÃO ESTÁ CADASTRADA";
        QTest::newRow("seller not registered") << QByteArray("CODVEN") << QByteArray("5") << QString()
                                               << order.arg(5) + "O VENDEDOR 5 NÃO ESTÁ CADASTRADO";
        QTest::newRow("product not registered") << QByteArray("SEQUSUARIO") << QByteArray("2") << QString()
                                                << order.arg(8) + "O PRODUTO A-1 (EMPRESA 1, CLASSE 10, SEQUÊNCIA 2) NÃO ESTÁ CADASTRADO";
        QTest::newRow("customer neither registered nor sent") << QByteArray("CNPJCLI") << QByteArray("55.666.777/0001-88") << QString()
                                                              << order.arg(8) + "O CLIENTE 55.666.777/0001-88 NÃO ESTÁ CADASTRADO";
        QTest::newRow("database refusal")
            << QByteArray() << QByteArray() << "create trigger KQ_KEEP_600 for CAPPED before insert as begin "
                                                "if (new.PEDIDOVENDEDOR = 600) then exception KQ_KEEP; end"
            << order.arg(8) + "NADA DELE FOI GRAVADO: ";
        QTest::newRow("file that does not read") << QByteArray("OB1") << QByteArray("<") << QString()
                                                 << "Erro ao processar o arquivo x.xml: XML recusado";
        QTest::newRow("dot decimal") << QByteArray("VALTOT") << QByteArray("12.5") << QString()
                                     << "Erro ao processar o arquivo x.xml: o valor \"VALTOT\" (pedido 600 do vendedor 8) traz \"12.5\", que não é um número válido";
    }
    // Seller 8's order 600 in x.xml, refused in one way, beside seller 7's 750 in y.xml: 600 is
    // refused and named, 750 stored and its file taken off, the receive finishes; the next
    // receive names 600 again and takes a new file of seller 7 all the same.
    void oneOrderRefusedAlone()
    {
        QFETCH(QByteArray, tag);
        QFETCH(QByteArray, text);
        QFETCH(QString, mainChange);
        QFETCH(QString, said);
        Agency a;
        a.db.exec(DbId::Main, QStringLiteral("create exception KQ_KEEP 'pedido protegido'"));
        if (!mainChange.isEmpty())
            a.db.exec(DbId::Main, mainChange);
        Order refused = sellersOrder(8, 600, 901);
        QByteArray x;
        if (text == "<") {
            x = phonefile::file({refused.xml()}).replace("<OB1>", "<OB1><");
        } else {
            if (!tag.isEmpty()) {
                refused.set(Part::Header, tag, text);
                if (tag == "CODEMP" || tag == "SEQUSUARIO")
                    refused.set(Part::Item, tag, text);
                if (tag == "CNPJCLI")
                    refused.withCustomer = false;
            }
            x = phonefile::file({refused.xml()});
        }
        QVERIFY(a.start({{QStringLiteral("x.xml"), x}, {QStringLiteral("y.xml"), phonefile::file({sellersOrder(7, 750, 902).xml()})}}));
        const auto stored = [&a](int seller, int number) {
            return a.count(QStringLiteral("CAPPED"), QStringLiteral("where PEDIDOVENDEDOR = %1 and CODIGOVENDEDOR = %2").arg(number).arg(seller));
        };
        for (int round = 0; round < 2; ++round) {
            if (round == 1)
                a.server.put(QStringLiteral("z.xml"), phonefile::file({sellersOrder(7, 751, 903).xml()}));
            MessageRecorder rec;
            const auto out = a.receive();
            const QString all = rec.texts().join(u'\n');
            QVERIFY2(out.finished, qPrintable(all));
            QCOMPARE(rec.texts().last(), QString::fromLatin1(PhoneOrderReceive::kDone));
            QVERIFY2(all.contains(said), qPrintable(all));
            QCOMPARE(out.imported.size(), 1);
            QCOMPARE(a.count(QStringLiteral("CAPPED"), QStringLiteral("where PEDIDOVENDEDOR = 600")), 0);
            QCOMPARE(stored(7, round == 0 ? 750 : 751), 1);
            QCOMPARE(a.server.waiting(), QStringList{QStringLiteral("x.xml")});
        }
        QCOMPARE(a.count(QStringLiteral("CAPPED")), 2);
    }

    void resendNeverStoredAgain_data()
    {
        QTest::addColumn<bool>("enteredBefore"); // stored by an earlier version: entered under its file alone
        QTest::newRow("entered by seller and number") << false;
        QTest::newRow("entered under its file alone") << true;
    }
    // Seller 7's 711 stored from r1.xml; a later receive brings r3.xml, the same order with a
    // remark changed, beside seller 8's own 711: 7's is not stored again, the resend is said
    // with its file, which leaves the server; 8's is stored.
    void resendNeverStoredAgain()
    {
        QFETCH(bool, enteredBefore);
        Agency a;
        QVERIFY(a.start({{QStringLiteral("r1.xml"), phonefile::file({sellersOrder(7, 711, 901).xml()})}}));
        {
            MessageRecorder rec;
            const auto out = a.receive();
            QVERIFY2(out.finished, qPrintable(rec.texts().join(u'\n')));
            QCOMPARE(out.imported.size(), 1);
        }
        if (enteredBefore)
            a.db.exec(DbId::Main, QStringLiteral("delete from PACREC where HASH starting with 'CEL'"));
        Order changed = sellersOrder(7, 711, 901);
        changed.set(Part::Header, "OB1", "entregar tarde");
        a.server.put(QStringLiteral("r3.xml"), phonefile::file({changed.xml()}));
        a.server.put(QStringLiteral("s8.xml"), phonefile::file({sellersOrder(8, 711, 902).xml()}));
        MessageRecorder rec;
        const auto out = a.receive();
        const QString said = rec.texts().join(u'\n');
        QVERIFY2(out.finished, qPrintable(said));
        QCOMPARE(rec.texts(), (QStringList{QString::fromLatin1(PhoneOrderReceive::kDownloaded),
                                           QStringLiteral("PEDIDO 711 DO CELULAR DO VENDEDOR 7 (ARQUIVO r3.xml): JÁ FOI RECEBIDO ANTES E NÃO FOI GRAVADO DE NOVO"),
                                           QString::fromLatin1(PhoneOrderReceive::kDone)}));
        QCOMPARE(out.imported.size(), 1);
        QCOMPARE(a.count(QStringLiteral("CAPPED"), QStringLiteral("where PEDIDOVENDEDOR = 711 and CODIGOVENDEDOR = 7")), 1);
        QCOMPARE(a.count(QStringLiteral("CAPPED"), QStringLiteral("where PEDIDOVENDEDOR = 711 and CODIGOVENDEDOR = 8")), 1);
        QCOMPARE(a.value(QStringLiteral("select OBSERVACAO from CAPPED where CODIGOVENDEDOR = 7")).toByteArray(),
                 QByteArray("entregar cedo fundos"));
        QCOMPARE(a.sellerEntries(QStringLiteral("and PEDIDO = '711'")), 2);
        QVERIFY(a.server.waiting().isEmpty());
        // and never again
        a.server.put(QStringLiteral("r4.xml"), phonefile::file({changed.set(Part::Header, "OB2", "outra").xml()}));
        MessageRecorder again;
        QVERIFY(a.receive().finished);
        QVERIFY(again.texts().join(u'\n').contains(QStringLiteral("PEDIDO 711 DO CELULAR DO VENDEDOR 7 (ARQUIVO r4.xml): JÁ FOI RECEBIDO")));
        QCOMPARE(a.count(QStringLiteral("CAPPED")), 2);
        QVERIFY(a.server.waiting().isEmpty());
    }

    void engineRefusalSaidInPortuguese_data()
    {
        QTest::addColumn<QStringList>("changes");     // in the main database
        QTest::addColumn<QStringList>("liteChanges"); // in the received-orders file
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<bool>("finished"); // the order refused alone, or the receive stopped
        QTest::newRow("register") << QStringList{"drop table PACREC", "create view PACREC (X) as select 1 from RDB$DATABASE"}
                                  << QStringList{} << "PACREC" << "ERRO NO" << false;
        QTest::newRow("order stored")
            << QStringList{"create trigger KQ_KEEP_ROW for CAPPED before insert as begin exception KQ_KEEP; end"}
            << QStringList{} << "pedido protegido"
            << "PEDIDO 15 DO CELULAR DO VENDEDOR 3 (ARQUIVO a.xml): NADA DELE FOI GRAVADO: ERRO NO" << true;
        // a file an older version left, where a name the staging needs is taken by a view
        QTest::newRow("staging made") << QStringList{} << QStringList{"create view PERMULFIN as select 1 as X"}
                                      << "already exists" << "ERRO NO" << false;
    }
    // Window 048's phone receive meets an engine refusal (a trigger of the agency's own, a
    // register of another shape): the clerk reads the sentences alone, the engine's words go to
    // the log, nothing of the order is stored and its file stays on the server.
    void engineRefusalSaidInPortuguese()
    {
        QFETCH(QStringList, changes);
        QFETCH(QStringList, liteChanges);
        QFETCH(QString, words);
        QFETCH(QString, sentence);
        QFETCH(bool, finished);
        Agency a;
        if (!liteChanges.isEmpty()) {
            QVERIFY(a.phone->openReceivedOrders(true).isEmpty());
            for (const QString& change : liteChanges)
                Sql::exec(a.phone->FDConnLite(), change);
        }
        a.db.exec(DbId::Main, QStringLiteral("insert into NomPasCel (ID, NomPasCel) values (1, 'AGENCIA')"));
        a.db.exec(DbId::Main, QStringLiteral("create exception KQ_KEEP 'pedido protegido'"));
        ReceivedRegister::ensureTable(a.db.dm().KalmetQuib());
        for (const QString& change : changes)
            a.db.exec(DbId::Main, change);
        QVERIFY(a.start({{QStringLiteral("a.xml"), phonefile::file({workedOrder(15, 901).xml()})}}));
        MessageRecorder rec;
        kqtest::LogCapture log;
        TRepForDet048 w;
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::mousePress(w.SpeedButton2, Qt::LeftButton);
        QTest::qWait(0);
        QTest::mouseRelease(w.SpeedButton2, Qt::LeftButton);
        const QString said = rec.texts().join(u'\n');
        KQ_EXPECT_PORTUGUESE_REFUSAL(said, words, log);
        QVERIFY2(said.contains(sentence), qPrintable(said));
        QCOMPARE(rec.contains(QString::fromLatin1(PhoneOrderReceive::kDone)), finished);
        QCOMPARE(a.count(QStringLiteral("CAPPED")), 0);
        QCOMPARE(a.server.waiting(), QStringList{QStringLiteral("a.xml")});
        TDMServidor::release();
    }

    void killedAfterCommit_data()
    {
        QTest::addColumn<int>("ordersInFile");
        QTest::newRow("the file's only order") << 1;
        QTest::newRow("the first of two") << 2;
    }
    // The receive killed once an order was committed, its file still on the server: the next
    // receive takes only what was not stored, then the file goes.
    void killedAfterCommit()
    {
        QFETCH(int, ordersInFile);
        Agency a;
        QList<QByteArray> orders{workedOrder(15, 901).xml()};
        if (ordersInFile == 2)
            orders << workedOrder(16, 902).xml();
        QVERIFY(a.start({{QStringLiteral("a.xml"), phonefile::file(orders)}}));
        a.phone.reset();
        a.db.close();

        const QString failed = kqtest::runAndKill({QStringLiteral("phone_order_receive_kill_child")},
                                                                {{QString::fromLatin1(kReceiveKillAt), QStringLiteral("commit")}}, "stopped\n");
        QVERIFY2(failed.isEmpty(), qPrintable(failed));

        a.db.reopen();
        a.phone = std::make_unique<TDMServidor>();
        QCOMPARE(a.count(QStringLiteral("CAPPED")), 1);
        QCOMPARE(a.server.waiting(), QStringList{QStringLiteral("a.xml")});
        MessageRecorder rec;
        const auto again = a.receive();
        QVERIFY2(again.finished, qPrintable(rec.texts().join(u'\n')));
        QCOMPARE(again.imported.size(), ordersInFile - 1);
        QCOMPARE(a.count(QStringLiteral("CAPPED")), ordersInFile);
        QCOMPARE(a.count(QStringLiteral("CAPPED"), QStringLiteral("where PEDIDOVENDEDOR = 15")), 1);
        QCOMPARE(a.count(QStringLiteral("CLIENTE")), 1);
        QCOMPARE(a.fileEntries(), ordersInFile);
        QCOMPARE(a.sellerEntries(), ordersInFile);
        QVERIFY(a.server.waiting().isEmpty());
    }
};

// The child: receives from the parent's server and stops after the first commit until killed.
class PhoneOrderReceiveKillChild : public QObject {
    Q_OBJECT
private slots:
    void receiveUntilKilled()
    {
        if (qEnvironmentVariable(kReceiveKillAt).isEmpty())
            QSKIP("runs only as the child of killedAfterCommit");
        TDMTab dm;
        TestDb::connectTo(dm, AppPaths::root());
        MessageRecorder rec;
        TDMServidor phone;
        PhoneOrderReceive r(dm, phone);
        r.afterOrder = [](int) { kqtest::sayAndWaitToBeKilled(); };
        r.receive(QStringLiteral("AGENCIA"), Net::FtpSettings::phoneServerAccount(Net::FtpSettings::PhoneUse::CheckOrDownload));
    }
};

KQ_REGISTER_TEST(TestPhoneOrderReceive, "test_phone_order_receive");
KQ_REGISTER_TEST(PhoneOrderReceiveKillChild, "phone_order_receive_kill_child");
#include "test_phone_order_receive.moc"

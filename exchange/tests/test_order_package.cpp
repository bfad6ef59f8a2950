// Orders of a seller's copy written as a package and imported at the head office on a second
// database: the packets' rows, the round trip column by column, the re-send questions, and the
// packages refused whole before anything is written.
#include "exchange/package_import.h"
#include "orders/store/document_numbers.h"
#include "exchange/tests/order_package_fixture.h"
#include "platform/core/money.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QDir>
#include <QtTest>

using namespace pkgfix;
using Answer = Messages::Answer;
using Status = PackageImportOutcome::Status;
Q_DECLARE_METATYPE(Messages::Answer)
Q_DECLARE_METATYPE(PackageImportOutcome::Status)

namespace package_cases {

// The head office: the company, a customer of its own (code 50) and an order of its own
// (number 1) that the register of numbers lags behind.
struct HeadOffice {
    TestDb db;
    HeadOffice()
    {
        seedCompany(db);
        seedCustomer(db, 50, QString::fromLatin1(kOtherCnpj), QStringLiteral("OUTRA LOJA"));
        seedOrder(db, 1, 50, 10, 1);
    }
    int orders() { return count(db, QStringLiteral("CAPPED")); }
};

const QStringList kDiffersOnImport{"PEDIDO", "PEDIDOREP", "PEDIDOVENDEDOR", "CODIGOCLIENTE", "PEDSEQREP", "TABIND",
                                   "DATAPROGRAMACAO"};

} // namespace package_cases

using namespace package_cases;

class TestOrderPackage : public QObject {
    Q_OBJECT
private slots:
    // The packets: one customer row per header row, the header's previous BORDERO and a blank
    // SEL, the discounts repeated for each item of the product and colour, an order with an
    // invalid customer left out with its message; nothing marked; the work folder holds only
    // this package.
    void packetsOfTheWriter()
    {
        SellerCopy seller;
        seller.seedCompanyAndCustomer();
        seedCustomer(seller.db, 8, QStringLiteral("123"), QStringLiteral("SEM CNPJ"));
        seedOrder(seller.db, 100, 7, 123456.78);
        seedOrder(seller.db, 101, 7, 50, 1);
        seedOrder(seller.db, 102, 8, 60, 1);
        QVERIFY(QDir().mkpath(seller.work.filePath(QStringLiteral("CopiaRecebidos"))));
        QFile old(seller.work.filePath(QStringLiteral("Capa_velho.xml")));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.close();
        MessageRecorder rec;

        const OrderPackageSender::Package p = seller.write({102, 101, 100});
        QCOMPARE(p.name, QStringLiteral("ArqEnv_14112024090807.rar"));
        QCOMPARE(p.orders, (QList<int>{100, 101}));
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("CNPJ DO CLIENTE SEM CNPJ INVÁLIDO - PEDIDO 102 NÃO SERÁ ENVIADO!!!")});
        QCOMPARE(QDir(seller.work.path()).entryList(QDir::Files, QDir::Name),
                 (QStringList{"ArqEnv_14112024090807.rar", "Capa_14112024090807.xml", "Cliente_14112024090807.xml",
                              "Cor_14112024090807.xml", "PerMulFin_14112024090807.xml", "PerMul_14112024090807.xml"}));
        QVERIFY(QDir(seller.work.filePath(QStringLiteral("CopiaRecebidos"))).exists());
        QCOMPARE(count(seller.db, QStringLiteral("CAPPED"), QStringLiteral("where BORDERO = 2")), 0);

        const ReceivedPackage r = received(p);
        const datapacket::Table cli = datapacket::read(r.packets[Archive::Packet::Cliente]);
        const datapacket::Table capa = datapacket::read(r.packets[Archive::Packet::Capa]);
        const datapacket::Table cor = datapacket::read(r.packets[Archive::Packet::Cor]);
        const datapacket::Table perMul = datapacket::read(r.packets[Archive::Packet::PerMul]);
        const datapacket::Table fin = datapacket::read(r.packets[Archive::Packet::PerMulFin]);
        QCOMPARE(cli.rowCount(), 2);
        QCOMPARE(cli.row(0), cli.row(1));
        QCOMPARE(cli.value(0, u"SITUACAO").toInt(), 1);
        QCOMPARE(cli.value(0, u"TIPPED").toInt(), 0);
        QCOMPARE(capa.rowCount(), 2);
        QCOMPARE(capa.value(0, u"PEDIDO").toInt(), 100);
        QCOMPARE(capa.value(0, u"BORDERO").toInt(), 0);
        QCOMPARE(capa.text(0, u"SEL"), QStringLiteral(" "));
        QCOMPARE(capa.text(0, u"CNPJCli"), QString::fromLatin1(kCnpj));
        QCOMPARE(capa.text(0, u"CnpjRep"), QStringLiteral("22.333.444/0001-55"));
        QCOMPARE(capa.text(0, u"OBSERVACAO"), QStringLiteral("entregar cedo\r\nportão 2"));
        QCOMPARE(cor.rowCount(), 4);
        // items 1 and 2 (product A1, colour ".") each bring the two rows kept under "*"
        QCOMPARE(perMul.rowCount(), 6);
        QCOMPARE(perMul.text(0, u"COR"), QStringLiteral("*"));
        QCOMPARE(perMul.row(0), perMul.row(2));
        QCOMPARE(fin.rowCount(), 2);
    }

    // Round trip: the head office gets both orders under its own numbers (past its own order 1
    // though the register lags), the customer registered once with the next code, every column
    // as sent but those the import sets, the amounts exact, the repeated discounts once, and
    // the package entered in the register with the orders.
    void roundTrip()
    {
        SellerCopy seller;
        seller.seedCompanyAndCustomer();
        seedOrder(seller.db, 100, 7, 123456.78);
        seedOrder(seller.db, 101, 7, 0.1, 1);
        MessageRecorder rec;
        const OrderPackageSender::Package p = seller.write({100, 101});

        HeadOffice office;
        PackageImport import(office.db.dm());
        int steps = 0;
        import.advance = [&] { ++steps; };
        const PackageImportOutcome out = import.importPackage(received(p));
        QCOMPARE(out.status, Status::Imported);
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'\n')));
        QCOMPARE(import.imported(), (QList<int>{2, 3}));
        QVERIFY(steps >= 4);
        QCOMPARE(office.db.scalar(DbId::Trans, QStringLiteral("select count(*) from CONTPED where PEDIDO in (2, 3)")).toInt(), 2);
        QCOMPARE(count(office.db, QStringLiteral("CLIENTE")), 2);
        QCOMPARE(office.db.scalar(DbId::Main, QStringLiteral("select CGC from CLIENTE where CODIGO = 51")).toString(),
                 QString::fromLatin1(kCnpj));
        QCOMPARE(office.db.scalar(DbId::Main, QStringLiteral("select SITUACAO from CLIENTE where CODIGO = 51")).toInt(), 0);
        QCOMPARE(office.db.scalar(DbId::Main, QStringLiteral("select OBSERVACAO from CLIENTE where CODIGO = 51")).toByteArray(),
                 QByteArray("linha 1\r\nlinha 2"));
        QCOMPARE(count(office.db, QStringLiteral("PACREC"), QStringLiteral("where HASH = :H and PEDIDO = ''"),
                       {{QStringLiteral("H"), received(p).sha256}}),
                 1);

        for (const auto& [sent, got] : {std::pair{100, 2}, std::pair{101, 3}}) {
            const QVariantMap h0 = rowsOf(seller.db, QStringLiteral("CAPPED"), sent, QStringLiteral("PEDIDO")).value(0);
            const QVariantMap h1 = rowsOf(office.db, QStringLiteral("CAPPED"), got, QStringLiteral("PEDIDO")).value(0);
            for (auto it = h0.begin(); it != h0.end(); ++it)
                if (!kDiffersOnImport.contains(it.key()))
                    QVERIFY2(it.value() == h1.value(it.key()) || (it.value().isNull() && h1.value(it.key()).isNull()),
                             qPrintable(QStringLiteral("%1: %2 / %3").arg(it.key(), it.value().toString(), h1.value(it.key()).toString())));
            QCOMPARE(h1.value("PEDIDOVENDEDOR").toInt(), sent);
            QCOMPARE(h1.value("CODIGOCLIENTE").toInt(), 51);
            QCOMPARE(h1.value("PEDIDOREP").toString(), QStringLiteral("41"));
            QVERIFY(h1.value("DATAPROGRAMACAO").isNull());

            const auto i0 = rowsOf(seller.db, QStringLiteral("IMPPED"), sent, QStringLiteral("ITEM"));
            const auto i1 = rowsOf(office.db, QStringLiteral("IMPPED"), got, QStringLiteral("ITEM"));
            QCOMPARE(i1.size(), i0.size());
            for (int i = 0; i < i0.size(); ++i)
                for (auto it = i0[i].begin(); it != i0[i].end(); ++it)
                    if (it.key() != QLatin1String("PEDIDO"))
                        QVERIFY2(it.value() == i1[i].value(it.key()) || (it.value().isNull() && i1[i].value(it.key()).isNull()),
                                 qPrintable(QStringLiteral("item %1 %2").arg(i).arg(it.key())));
            QCOMPARE(rowsOf(office.db, QStringLiteral("PERMUL"), got, QStringLiteral("SEQ")).size(), 2);
            QCOMPARE(rowsOf(office.db, QStringLiteral("PERMULFIN"), got, QStringLiteral("SEQ")).size(), 1);
        }
        QCOMPARE(Money::fromVariant(office.db.scalar(DbId::Main, QStringLiteral("select VALORPEDIDO from CAPPED where PEDIDO = 2"))),
                 Money::parse(QStringLiteral("123456,78")));
        QCOMPARE(Money::fromVariant(office.db.scalar(DbId::Main, QStringLiteral("select VALORPEDIDO from CAPPED where PEDIDO = 3"))),
                 Money::parse(QStringLiteral("0,1")));
    }

    void headOfficeFiguresAsStored_data()
    {
        QTest::addColumn<QString>("amount");
        for (const char* a : {"200000,01", "999999,99", "1234,5678", "-4321,0099", "0", "12345678901,2345", "0,0001"})
            QTest::newRow(a) << QString::fromLatin1(a);
    }
    // The money of a package: the head office stores each figure as the seller stored it, in the
    // header and in the item, wherever it lies in the range.
    void headOfficeFiguresAsStored()
    {
        QFETCH(QString, amount);
        const Money stored = Money::parse(amount);
        SellerCopy seller;
        seller.seedCompanyAndCustomer();
        seedOrder(seller.db, 100, 7, stored.toDouble(), 1);
        seller.db.exec(DbId::Main, QStringLiteral("update IMPPED set PRECOUNITARIO = :V, PRECOTOTAL = :V where PEDIDO = 100"),
                       {{QStringLiteral("V"), stored.toDouble()}});
        MessageRecorder rec;
        const OrderPackageSender::Package p = seller.write({100});

        HeadOffice office;
        PackageImport import(office.db.dm());
        QCOMPARE(import.importPackage(received(p)).status, Status::Imported);
        const auto figure = [&](const char* sql) {
            return Money::fromVariant(office.db.scalar(DbId::Main, QString::fromLatin1(sql)));
        };
        QCOMPARE(figure("select VALORPEDIDO from CAPPED where PEDIDO = 2"), stored);
        QCOMPARE(figure("select SALDOPEDIDO from CAPPED where PEDIDO = 2"), stored);
        QCOMPARE(figure("select PRECOUNITARIO from IMPPED where PEDIDO = 2"), stored);
        QCOMPARE(figure("select PRECOTOTAL from IMPPED where PEDIDO = 2"), stored);
    }

    void resendQuestions_data()
    {
        QTest::addColumn<int>("sender");         // the seller's order number
        QTest::addColumn<bool>("sameValue");     // the stored order's ValorPedido equals the package's
        QTest::addColumn<bool>("sameCnpj");      // the chosen customer's CGC equals the header's CNPJCli
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("question");   // "" no question
        QTest::addColumn<bool>("imported");
        QTest::addColumn<int>("impOk");
        const QString dup = QStringLiteral("Se importar o pedido poderá estar duplicado - Importa ?");
        const QString changed = QStringLiteral("Pedido na sua base: 9  -  O vendedor pode ter alterado o valor ou o cliente e "
                                               "reenviado este pedido - Importa ?");
        QTest::newRow("sender number 0") << 0 << true << true << Answer::No << QString() << true << 0;
        QTest::newRow("same value, no") << 100 << true << false << Answer::No << dup << false << 1;
        QTest::newRow("same value, yes") << 100 << true << false << Answer::Yes << dup << true << 1;
        QTest::newRow("same CNPJ, other value, cancel") << 100 << false << true << Answer::Cancel << dup << false << 1;
        QTest::newRow("value and CNPJ changed, yes") << 100 << false << false << Answer::Yes << changed << true << 1;
        QTest::newRow("value and CNPJ changed, no") << 100 << false << false << Answer::No << changed << false << 1;
    }
    // An order imported before (its sender's number in PEDIDOVENDEDOR) asks the question its
    // value and customer call for; ImpOk is 1 whatever the answer, and such a package is not
    // entered in the register.
    void resendQuestions()
    {
        QFETCH(int, sender);
        QFETCH(bool, sameValue);
        QFETCH(bool, sameCnpj);
        QFETCH(Answer, answer);
        QFETCH(QString, question);
        QFETCH(bool, imported);
        QFETCH(int, impOk);
        SellerCopy seller;
        seller.seedCompanyAndCustomer();
        seedOrder(seller.db, sender, 7, 500, 1);
        MessageRecorder rec;
        ReceivedPackage pkg = received(seller.write({sender}));
        if (!sameCnpj) // a header naming another customer than the packet's customer row
            rewrite(pkg, Archive::Packet::Capa,
                    [](int, auto& v) { setValue(v, QStringLiteral("CNPJCli"), QStringLiteral("04.252.011/0001-10")); });

        HeadOffice office;
        // the earlier import, as number 9
        seedOrder(office.db, 9, 50, sameValue ? 500 : 499, 1, sender);
        if (sameCnpj)
            seedCustomer(office.db, 60, QString::fromLatin1(kCnpj));
        const int before = office.orders();
        rec.queueAnswers({answer});
        PackageImport import(office.db.dm());
        const PackageImportOutcome out = import.importPackage(pkg);
        QCOMPARE(import.ImpOk, impOk);
        QCOMPARE(out.status, impOk ? Status::OrderImportedBefore : Status::Imported);
        QCOMPARE(office.orders(), before + (imported ? 1 : 0));
        if (question.isEmpty()) {
            QVERIFY(rec.texts().isEmpty());
        } else {
            QCOMPARE(rec.texts(), (QStringList{QStringLiteral("PEDIDO: %1 JÁ FOI IMPORTADO COMO PEDIDO:  9").arg(sender), question}));
            QCOMPARE(rec.last().buttons, Messages::Buttons::YesNoCancel);
        }
        QCOMPARE(count(office.db, QStringLiteral("PACREC")), impOk ? 0 : 1);
        // a customer met only for an order left out is not registered
        if (!imported && !sameCnpj)
            QCOMPARE(count(office.db, QStringLiteral("CLIENTE"), QStringLiteral("where CGC = :C"),
                           {{QStringLiteral("C"), QString::fromLatin1(kCnpj)}}),
                     0);
    }

    void refusedWhole_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("reason"); // "" imported (the order only left out)
        QTest::newRow("company unknown") << "company" << "PEDIDO 101: REPRESENTADA 99 NÃO CADASTRADA";
        QTest::newRow("customer row missing") << "customer" << "PEDIDO 100: CLIENTE 7 AUSENTE DO PACOTE";
        QTest::newRow("item value") << "item" << "PEDIDO 101 ITEM 2: VALOR INVÁLIDO \"doze\" NO CAMPO QTDTOTAL";
        QTest::newRow("the last item refused by the table") << "key" << "PEDIDO 101 ITEM 2: ";
        QTest::newRow("invalid CNPJ: the order left out") << "cnpj" << "";
    }
    // A bad company, customer or item refuses the whole package, naming order and item, and
    // leaves the head office's tables and numbers as they were; an invalid CNPJ leaves out its
    // order with the message.
    void refusedWhole()
    {
        QFETCH(QString, fault);
        QFETCH(QString, reason);
        SellerCopy seller;
        seller.seedCompanyAndCustomer();
        seedOrder(seller.db, 100, 7, 500);
        seedOrder(seller.db, 101, 7, 600, 2);
        MessageRecorder rec;
        ReceivedPackage pkg = received(seller.write({100, 101}));
        using Values = QList<std::pair<QString, QVariant>>;
        if (fault == QLatin1String("company"))
            rewrite(pkg, Archive::Packet::Capa, [](int row, Values& v) {
                if (row == 1)
                    setValue(v, QStringLiteral("CODIGOFORNECEDOR"), 99);
            });
        else if (fault == QLatin1String("customer"))
            rewrite(pkg, Archive::Packet::Cliente, [](int, Values& v) { setValue(v, QStringLiteral("CODIGO"), 70); });
        else if (fault == QLatin1String("cnpj"))
            rewrite(pkg, Archive::Packet::Capa, [](int row, Values& v) {
                if (row == 0)
                    setValue(v, QStringLiteral("CNPJCli"), QStringLiteral("11.111.111/1111-11"));
            });
        else if (fault == QLatin1String("key")) // the last item differing from the one before only in its own company code
            rewrite(pkg, Archive::Packet::Cor, [](int row, Values& v) {
                if (row == 4) {
                    setValue(v, QStringLiteral("FORNECEDOR"), 77);
                    setValue(v, QStringLiteral("SEQUSUARIO"), 1);
                    setValue(v, QStringLiteral("SEQ"), 1);
                }
            });
        else if (fault == QLatin1String("item")) {
            // another writer's item packet, whose quantity is a text field: words in the last item
            const datapacket::Table t = datapacket::read(pkg.packets[Archive::Packet::Cor]);
            datapacket::FieldList fields = t.fields();
            for (datapacket::FieldDef& f : fields)
                if (f.name == QLatin1String("QTDTOTAL"))
                    f = {f.name, datapacket::FieldKind::String, 10};
            datapacket::Table other(fields);
            for (int r = 0; r < t.rowCount(); ++r) {
                Values v;
                for (const datapacket::FieldDef& f : fields)
                    v.append({f.name, f.name == QLatin1String("QTDTOTAL") ? QVariant(r == 4 ? "doze" : "12") : t.value(r, f.name)});
                other.append(v);
            }
            pkg.packets[Archive::Packet::Cor] = datapacket::write(other);
        }
        HeadOffice office;
        const int orders = office.orders();
        const int customers = count(office.db, QStringLiteral("CLIENTE"));
        PackageImport import(office.db.dm());
        const PackageImportOutcome out = import.importPackage(pkg);
        if (reason.isEmpty()) {
            QCOMPARE(out.status, Status::Imported);
            QCOMPARE(rec.texts(), QStringList{QStringLiteral("CNPJ DE CLIENTE INVÁLIDO - ESTE PEDIDO - 100 NÃO SERÁ PROCESSADO")});
            QCOMPARE(office.orders(), orders + 1);
            return;
        }
        QCOMPARE(out.status, Status::Refused);
        QVERIFY2(out.reason.startsWith(reason), qPrintable(out.reason));
        QCOMPARE(office.orders(), orders);
        QCOMPARE(count(office.db, QStringLiteral("IMPPED")), 1);
        QCOMPARE(count(office.db, QStringLiteral("PERMUL")), 2);
        QCOMPARE(count(office.db, QStringLiteral("CLIENTE")), customers);
        QCOMPARE(count(office.db, QStringLiteral("PACREC")), 0);
        QCOMPARE(office.db.scalar(DbId::Trans, QStringLiteral("select count(*) from CONTPED")).toInt(), 0);
    }

    // The numbers of a package held together, past the stored headers; a number another
    // workstation takes meanwhile undoes the lot, which is sought again past it; a release
    // gives them all back.
    void numbersReservedTogether()
    {
        TestDb db;
        db.exec(DbId::Trans, QStringLiteral("insert into CONTPED (PEDIDO) values (5)"));
        seedOrder(db, 6, 50, 10, 1);
        QSqlDatabase other = QSqlDatabase::cloneDatabase(db.dm().db(DbId::Trans), QStringLiteral("kq_package_other"));
        QVERIFY(other.open());
        DocumentNumbers numbers(db.dm(), SalesDocumentKind::order());
        bool taken = false;
        numbers.beforeInsert = [&](int candidate) {
            if (candidate == 8 && !taken) {
                taken = true;
                Sql::exec(other, QStringLiteral("insert into CONTPED (PEDIDO) values (8)"));
            }
        };
        QCOMPARE(numbers.reserveSeveral(3), (QList<int>{9, 10, 11}));
        QCOMPARE(numbers.openReservations(), (QList<int>{9, 10, 11}));
        const auto registered = [&] {
            QList<int> out;
            QSqlQuery q = Sql::exec(db.dm().db(DbId::Trans), QStringLiteral("select PEDIDO from CONTPED order by PEDIDO"));
            while (q.next())
                out << q.value(0).toInt();
            return out;
        };
        QCOMPARE(registered(), (QList<int>{5, 8, 9, 10, 11}));
        numbers.release();
        QVERIFY(!numbers.hasOpenReservation());
        QCOMPARE(registered(), (QList<int>{5, 8}));
        other.close();
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("kq_package_other"));
    }

    // A package already in the register is not imported again unless it is reprocessed, and a
    // reprocess does not enter it twice.
    void registeredPackage()
    {
        SellerCopy seller;
        seller.seedCompanyAndCustomer();
        seedOrder(seller.db, 100, 7, 500);
        MessageRecorder rec;
        const OrderPackageSender::Package p = seller.write({100});
        HeadOffice office;
        PackageImport import(office.db.dm());
        QCOMPARE(import.importPackage(received(p)).status, Status::Imported);
        QCOMPARE(import.importPackage(received(p)).status, Status::Refused);
        QCOMPARE(office.orders(), 2);
        rec.queueAnswers({Answer::Yes});
        QCOMPARE(import.importPackage(received(p, true)).status, Status::OrderImportedBefore);
        QCOMPARE(office.orders(), 3);
        QCOMPARE(count(office.db, QStringLiteral("PACREC")), 1);
    }
};

KQ_REGISTER_TEST(TestOrderPackage, "test_order_package");
#include "test_order_package.moc"

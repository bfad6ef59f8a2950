// The import of a package the cloud folder brings, as its own profile of the one package import:
// the seller's commission rates, the single duplicate question, CPF customers, a missing company
// skipping its order, the receive log, the numbers past the stored headers, and the amounts that
// do not read.
#include "exchange/package_import.h"
#include "exchange/tests/order_package_fixture.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QtTest>

using namespace pkgfix;
using Answer = Messages::Answer;
using Status = PackageImportOutcome::Status;
Q_DECLARE_METATYPE(Messages::Answer)

namespace cloud_import {

// The seller's copy sending through the cloud folder.
struct CloudSellerCopy : SellerCopy {
    OrderPackageSender::Package writeCloud(const QList<int>& orders)
    {
        OrderPackageWriter w(db.dm(), work.path(), OrderPackageProfile::cloud());
        w.now = [] { return QDateTime(QDate(2024, 11, 14), QTime(9, 8, 7)); };
        return w.WriteOrderPackage(orders);
    }
    // The package of order 100 (value 500, one item) of customer 7.
    ReceivedPackage oneOrder()
    {
        seedCompanyAndCustomer();
        seedOrder(db, 100, 7, 500, 1);
        return received(writeCloud({100}));
    }
};

// The head office with a customer of its own (code 50).
struct CloudHeadOffice {
    TestDb db;
    CloudHeadOffice()
    {
        seedCompany(db);
        seedCustomer(db, 50, QString::fromLatin1(kOtherCnpj), QStringLiteral("OUTRA LOJA"));
    }
    PackageImportOutcome import(const ReceivedPackage& p, QList<int>* numbers = nullptr)
    {
        PackageImport i(db.dm(), PackageImportProfile::cloud());
        const PackageImportOutcome out = i.importPackage(p);
        if (numbers)
            *numbers = i.imported();
        return out;
    }
    int orders() { return count(db, QStringLiteral("CAPPED")); }
    QVariant header(int number, const char* column)
    {
        return db.scalar(DbId::Main, QStringLiteral("select %1 from CAPPED where PEDIDO = :P").arg(QLatin1String(column)),
                         {{QStringLiteral("P"), number}});
    }
};

} // namespace cloud_import

using namespace cloud_import;

class TestCloudOrderImport : public QObject {
    Q_OBJECT
private slots:
    void commissionRates_data()
    {
        QTest::addColumn<bool>("company");      // VenRepCom of company and seller: 5
        QTest::addColumn<bool>("anyCompany");   // VenRepCli of seller and customer, company 0: 3
        QTest::addColumn<bool>("exact");        // VenRepCli of seller, company and customer: 4
        QTest::addColumn<bool>("localCode");    // VenRepCli under the customer's new local code: 9
        QTest::addColumn<double>("rate");
        QTest::newRow("all three") << true << true << true << false << 4.0;
        QTest::newRow("without the exact row") << true << true << false << false << 3.0;
        QTest::newRow("the company's only") << true << false << false << false << 5.0;
        QTest::newRow("none: the package's") << false << false << false << false << 2.0;
        QTest::newRow("the local code does not count") << false << false << false << true << 2.0;
    }
    // The rate replaced in turn by the company's, the every-company customer's and the exact
    // row, the customer as the package codes it; the order is new (BORDERO 0, PEDSEQREP the
    // company's next sequence).
    void commissionRates()
    {
        QFETCH(bool, company);
        QFETCH(bool, anyCompany);
        QFETCH(bool, exact);
        QFETCH(bool, localCode);
        QFETCH(double, rate);
        CloudSellerCopy seller;
        seller.seedCompanyAndCustomer();
        seedOrder(seller.db, 100, 7, 500, 1);
        seller.db.exec(DbId::Main, QStringLiteral("update CAPPED set BORDERO = 2 where PEDIDO = 100"));
        MessageRecorder rec;
        ReceivedPackage pkg = received(seller.writeCloud({100}));
        rewrite(pkg, Archive::Packet::Capa, [](int, auto& v) { setValue(v, QStringLiteral("PERCOMVEN"), 2.0); });
        CloudHeadOffice office;
        const auto rateRow = [&](const QString& table, const QVariantMap& row) {
            QVariantMap r = row;
            r.insert(QStringLiteral("CONCOM"), 0);
            insert(office.db, DbId::Main, table, r);
        };
        if (company)
            rateRow(QStringLiteral("VENREPCOM"), {{"CODREP", kCompany}, {"CODVEN", 4}, {"PERCOM", 5}});
        if (anyCompany)
            rateRow(QStringLiteral("VENREPCLI"), {{"CODVEN", 4}, {"CODREP", 0}, {"CODCLI", 7}, {"PERCOM", 3}});
        if (exact)
            rateRow(QStringLiteral("VENREPCLI"), {{"CODVEN", 4}, {"CODREP", kCompany}, {"CODCLI", 7}, {"PERCOM", 4}});
        if (localCode)
            rateRow(QStringLiteral("VENREPCLI"), {{"CODVEN", 4}, {"CODREP", kCompany}, {"CODCLI", 51}, {"PERCOM", 9}});
        QList<int> numbers;
        QCOMPARE(office.import(pkg, &numbers).status, Status::Imported);
        QCOMPARE(numbers.size(), 1);
        QCOMPARE(office.header(numbers[0], "PERCOMVEN").toDouble(), rate);
        QCOMPARE(office.header(numbers[0], "BORDERO").toInt(), 0);
        QCOMPARE(office.header(numbers[0], "PEDSEQREP").toInt(), 41);
        QCOMPARE(office.header(numbers[0], "PEDIDOREP").toString(), QStringLiteral("41"));
        QCOMPARE(office.header(numbers[0], "CODIGOCLIENTE").toInt(), 51);
    }

    void duplicates_data()
    {
        QTest::addColumn<bool>("sameValue");  // the earlier import's value is the package's
        QTest::addColumn<bool>("registered"); // the package's customer registered here before
        QTest::addColumn<bool>("sameSeller"); // the earlier import came from the same seller
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("imported");
        QTest::newRow("same order, yes") << true << true << true << Answer::Yes << true << true;
        QTest::newRow("same order, no") << true << true << true << Answer::No << true << false;
        QTest::newRow("same order, cancel") << true << true << true << Answer::Cancel << true << false;
        QTest::newRow("other value") << false << true << true << Answer::No << false << true;
        QTest::newRow("other seller") << true << true << false << Answer::No << false << true;
        QTest::newRow("customer new from the package") << true << false << true << Answer::No << false << true;
    }
    // One question, only for an earlier import of the same seller, value and registered
    // customer; the package is entered in the register whatever the answers.
    void duplicates()
    {
        QFETCH(bool, sameValue);
        QFETCH(bool, registered);
        QFETCH(bool, sameSeller);
        QFETCH(Answer, answer);
        QFETCH(bool, asked);
        QFETCH(bool, imported);
        CloudSellerCopy seller;
        MessageRecorder rec;
        const ReceivedPackage pkg = seller.oneOrder();
        CloudHeadOffice office;
        if (registered)
            seedCustomer(office.db, 60, QString::fromLatin1(kCnpj));
        seedOrder(office.db, 9, 50, sameValue ? 500 : 499.99, 1, 100);
        if (!sameSeller)
            office.db.exec(DbId::Main, QStringLiteral("update CAPPED set CODIGOVENDEDOR = 5 where PEDIDO = 9"));
        rec.queueAnswers({answer});
        QCOMPARE(office.import(pkg).status, Status::Imported);
        QCOMPARE(office.orders(), imported ? 2 : 1);
        if (asked) {
            QCOMPARE(rec.texts(), QStringList{QStringLiteral("PEDIDO: 100 JÁ FOI IMPORTADO COMO PEDIDO:  9 Se importar o pedido "
                                                             "poderá estar duplicado - Importa ?")});
            QCOMPARE(rec.last().buttons, Messages::Buttons::YesNoCancel);
        } else {
            QVERIFY(rec.texts().isEmpty());
        }
        QCOMPARE(count(office.db, QStringLiteral("PACREC")), 1);
    }

    void customerDocuments_data()
    {
        QTest::addColumn<QString>("cgc");
        QTest::addColumn<bool>("imported");
        QTest::newRow("valid CPF") << "529.982.247-25" << true;
        QTest::newRow("empty CPF mask") << "000.000.000-00" << true;
        QTest::newRow("valid CNPJ") << QString::fromLatin1(kCnpj) << true;
        QTest::newRow("neither") << "529.982.247-26" << false;
    }
    // A CPF passes as a CNPJ does; any other text skips its order with the message and
    // registers no customer.
    void customerDocuments()
    {
        QFETCH(QString, cgc);
        QFETCH(bool, imported);
        CloudSellerCopy seller;
        MessageRecorder rec;
        ReceivedPackage pkg = seller.oneOrder();
        rewrite(pkg, Archive::Packet::Capa, [&](int, auto& v) { setValue(v, QStringLiteral("CNPJCli"), cgc); });
        rewrite(pkg, Archive::Packet::Cliente, [&](int, auto& v) { setValue(v, QStringLiteral("CGC"), cgc); });
        CloudHeadOffice office;
        QCOMPARE(office.import(pkg).status, Status::Imported);
        QCOMPARE(office.orders(), imported ? 1 : 0);
        QCOMPARE(count(office.db, QStringLiteral("CLIENTE"), QStringLiteral("where CGC = :C"), {{QStringLiteral("C"), cgc}}),
                 imported ? 1 : 0);
        if (imported)
            QVERIFY(rec.texts().isEmpty());
        else
            QCOMPARE(rec.texts(), QStringList{QStringLiteral("CNPJ DE CLIENTE INVÁLIDO - ESTE PEDIDO - 100 NÃO SERÁ PROCESSADO")});
    }

    // A company this office lacks skips its order with the message; the others of the package
    // go in under consecutive numbers; the log has the seller's line and one per order, skipped
    // ones too, a missing name left empty; a customer the package registers is found by the
    // next order.
    void missingCompanyAndLog()
    {
        CloudSellerCopy seller;
        seller.seedCompanyAndCustomer();
        seedCustomer(seller.db, 8, QString::fromLatin1(kOtherCnpj), QStringLiteral("NOME NO VENDEDOR"));
        seedOrder(seller.db, 100, 7, 500, 1);
        seedOrder(seller.db, 101, 8, 600, 1);
        seedOrder(seller.db, 102, 7, 700, 1);
        seedOrder(seller.db, 103, 7, 800, 1);
        MessageRecorder rec;
        ReceivedPackage pkg = received(seller.writeCloud({100, 101, 102, 103}));
        rewrite(pkg, Archive::Packet::Capa, [](int row, auto& v) {
            if (row == 2)
                setValue(v, QStringLiteral("CODIGOFORNECEDOR"), 99);
        });
        CloudHeadOffice office;
        QList<int> numbers;
        const PackageImportOutcome out = office.import(pkg, &numbers);
        QCOMPARE(out.status, Status::Imported);
        QCOMPARE(rec.texts(),
                 QStringList{QStringLiteral("RERPESENTADA: 99  NÃO ENCONTRADA - CADASTRADA NO PREPOSTO? - NÃO PODE ISTO")});
        QCOMPARE(out.log, (QStringList{QStringLiteral("---- RECEBIMENTOS DE PEDIDOS ---- Ven.: 4"),
                                       QStringLiteral(" Pedido nr: 100 de:  LOJA AZUL Rep.: FABRICA TRES"),
                                       QStringLiteral(" Pedido nr: 101 de:  OUTRA LOJA Rep.: FABRICA TRES"),
                                       QStringLiteral(" Pedido nr: 102 de:  LOJA AZUL Rep.: "),
                                       QStringLiteral(" Pedido nr: 103 de:  LOJA AZUL Rep.: FABRICA TRES")}));
        QCOMPARE(numbers.size(), 3);
        QCOMPARE(numbers[1], numbers[0] + 1);
        QCOMPARE(numbers[2], numbers[1] + 1);
        QCOMPARE(office.header(numbers[1], "CODIGOCLIENTE").toInt(), 50);
        QCOMPARE(office.header(numbers[0], "CODIGOCLIENTE").toInt(), 51);
        QCOMPARE(office.header(numbers[2], "CODIGOCLIENTE").toInt(), 51);
        QCOMPARE(count(office.db, QStringLiteral("CLIENTE")), 2);
        QCOMPARE(count(office.db, QStringLiteral("CAPPED"), QStringLiteral("where PEDIDOVENDEDOR = 102")), 0);
    }

    // With 500 the last reserved number and 501 and 502 stored, the order gets 503, and the
    // register of numbers holds it.
    void numbersPastStoredHeaders()
    {
        CloudSellerCopy seller;
        MessageRecorder rec;
        const ReceivedPackage pkg = seller.oneOrder();
        CloudHeadOffice office;
        office.db.exec(DbId::Trans, QStringLiteral("insert into CONTPED (PEDIDO) values (500)"));
        seedOrder(office.db, 501, 50, 10, 1);
        seedOrder(office.db, 502, 50, 10, 1);
        QList<int> numbers;
        QCOMPARE(office.import(pkg, &numbers).status, Status::Imported);
        QCOMPARE(numbers, QList<int>{503});
        QCOMPARE(office.db.scalar(DbId::Trans, QStringLiteral("select max(PEDIDO) from CONTPED")).toInt(), 503);
        QCOMPARE(office.header(503, "PEDIDOVENDEDOR").toInt(), 100);
    }

    void unreadableAmounts_data()
    {
        QTest::addColumn<bool>("cloud");
        QTest::newRow("cloud: 0 and an empty note") << true;
        QTest::newRow("head office FTP: refused") << false;
    }
    // An item's IPI that does not read and a missing note: the cloud import writes 0 and an
    // empty note; the FTP import refuses the package naming order and item.
    void unreadableAmounts()
    {
        QFETCH(bool, cloud);
        CloudSellerCopy seller;
        MessageRecorder rec;
        ReceivedPackage pkg = seller.oneOrder();
        {
            // another writer's item packet, whose IPI is a text field holding words
            const datapacket::Table t = datapacket::read(pkg.packets[Archive::Packet::Cor]);
            datapacket::FieldList fields = t.fields();
            for (datapacket::FieldDef& f : fields)
                if (f.name == QLatin1String("IPI"))
                    f = {f.name, datapacket::FieldKind::String, 10};
            datapacket::Table other(fields);
            for (int r = 0; r < t.rowCount(); ++r) {
                QList<std::pair<QString, QVariant>> v;
                for (const datapacket::FieldDef& f : fields)
                    v.append({f.name, f.name == QLatin1String("IPI") ? QVariant(QStringLiteral("dez")) : t.value(r, f.name)});
                other.append(v);
            }
            pkg.packets[Archive::Packet::Cor] = datapacket::write(other);
        }
        rewrite(pkg, Archive::Packet::Capa, [](int, auto& v) { setValue(v, QStringLiteral("OBSERVACAONOTA"), QVariant()); });
        CloudHeadOffice office;
        PackageImport i(office.db.dm(), cloud ? PackageImportProfile::cloud() : PackageImportProfile::headOfficeFtp());
        const PackageImportOutcome out = i.importPackage(pkg);
        if (!cloud) {
            QCOMPARE(out.status, Status::Refused);
            QVERIFY2(out.reason == QStringLiteral("PEDIDO 100 ITEM 1: VALOR INVÁLIDO \"dez\" NO CAMPO IPI"), qPrintable(out.reason));
            QCOMPARE(office.orders(), 0);
            return;
        }
        QCOMPARE(out.status, Status::Imported);
        const int number = i.imported().value(0);
        QCOMPARE(office.db.scalar(DbId::Main, QStringLiteral("select IPI from IMPPED where PEDIDO = :P"), {{"P", number}}).toDouble(),
                 0.0);
        QCOMPARE(office.db.scalar(DbId::Main, QStringLiteral("select IPIPER from IMPPED where PEDIDO = :P"), {{"P", number}})
                     .toDouble(),
                 10.0);
        QCOMPARE(office.header(number, "OBSERVACAONOTA").toString(), QString());
        QVERIFY(!office.header(number, "OBSERVACAONOTA").isNull());
    }
};

KQ_REGISTER_TEST(TestCloudOrderImport, "test_cloud_order_import");
#include "test_cloud_order_import.moc"

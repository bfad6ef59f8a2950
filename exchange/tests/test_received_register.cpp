// The register of received packages and phone orders (PACREC): made when missing, its three
// kinds of entry kept apart by the key, entries living and dying with the caller's transaction.
#include "data/db_error.h"
#include "data/shared_query.h"
#include "exchange/received_register.h"
#include "exchange/tests/phone_order_fixture.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"

#include <QTemporaryFile>
#include <QtTest>

class TestReceivedRegister : public QObject {
    Q_OBJECT
private slots:
    void hashes()
    {
        QCOMPARE(ReceivedRegister::sha256("abc"),
                 QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
        QTemporaryFile f;
        QVERIFY(f.open());
        f.write("abc");
        f.close();
        QCOMPARE(ReceivedRegister::sha256OfFile(f.fileName()), ReceivedRegister::sha256("abc"));
        QString why;
        QCOMPARE(ReceivedRegister::sha256OfFile(f.fileName() + QStringLiteral(".nada"), &why), QString());
        QVERIFY(!why.isEmpty());
    }

    // One hash for a package, an order of a phone file and (as text) a phone-database order:
    // three entries, none taken for another; the same entry twice is a key clash.
    void kindsNeverCollide()
    {
        TestDb db;
        QSqlDatabase main = db.dm().KalmetQuib();
        QVERIFY(ReceivedRegister::ensureTable(main));
        QVERIFY(!ReceivedRegister::ensureTable(main));
        const QString h = ReceivedRegister::sha256("arquivo");
        ReceivedRegister reg(main);
        {
            TxGuard tx(main);
            reg.add(ReceivedRegister::package(h), QStringLiteral("ArqEnv_17052024101010.rar"), QStringLiteral("FTP"));
            reg.add(ReceivedRegister::phoneOrder(h, 15), QStringLiteral("pedido ção.xml"),
                    QString::fromLatin1(ReceivedRegister::kOriginPhoneFile));
            reg.add(ReceivedRegister::phoneDatabaseOrder(3, h), QStringLiteral("BancoMobileQuib-RecCel.db"),
                    QString::fromLatin1(ReceivedRegister::kOriginPhoneDatabase));
            tx.commit();
        }
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from PACREC")).toInt(), 3);
        // each seller's app counts from 1: the same Seq of another seller is another order
        QVERIFY(reg.contains(ReceivedRegister::phoneDatabaseOrder(3, h)));
        QVERIFY(!reg.contains(ReceivedRegister::phoneDatabaseOrder(5, h)));
        QVERIFY(!reg.contains(ReceivedRegister::phoneDatabaseOrderBySeqAlone(h)));
        QVERIFY(reg.contains(ReceivedRegister::package(h)));
        QVERIFY(reg.contains(ReceivedRegister::phoneOrder(h.toUpper(), 15)));
        QVERIFY(!reg.contains(ReceivedRegister::phoneOrder(h, 16)));
        QVERIFY(!reg.contains(ReceivedRegister::phoneDatabaseOrder(3, QStringLiteral("15"))));
        QVERIFY(reg.allRegistered(h, {15}));
        QVERIFY(!reg.allRegistered(h, {15, 16}));
        QVERIFY(reg.allRegistered(ReceivedRegister::sha256("outro"), {}));
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select NOME from PACREC where PEDIDO = '15'")).toString(),
                 QStringLiteral("pedido ção.xml"));
        TxGuard again(main);
        try {
            reg.add(ReceivedRegister::phoneOrder(h, 15), QStringLiteral("de novo.xml"), QStringLiteral("CELULAR XML"));
            QFAIL("a second entry under the same key");
        } catch (const DbError& e) {
            QVERIFY2(isKeyClash(e), qPrintable(e.display()));
        }
    }

    void phoneOrderBySeller_data()
    {
        QTest::addColumn<QString>("entry");  // "seller": by seller 7 and 711; "file": a file's entry of 711; "": none
        QTest::addColumn<int>("seller");     // of the stored order of number 711 (0: none stored)
        QTest::addColumn<QString>("cgc");    // of its customer
        QTest::addColumn<bool>("stored");    // seller 7's phone order 711, company 1, 17/05/2024, customer 11.222...
        const QString ours = QStringLiteral("11.222.333/0001-81");
        QTest::newRow("entered by seller") << "seller" << 0 << ours << true;
        QTest::newRow("an earlier version's file entry beside the order") << "file" << 7 << ours << true;
        QTest::newRow("a file entry beside the seller's own order for another customer") << "file" << 7 << "44.555.666/0001-77" << false;
        QTest::newRow("a file entry beside another seller's order") << "file" << 8 << ours << false;
        QTest::newRow("the order without any entry (the seller's own copy)") << "" << 7 << ours << false;
    }
    // A phone order is its seller's and number: entered so, or as an earlier version entered it
    // under its file alone, but then only beside the seller's stored order of that number,
    // company, day and customer (a seller's own copy numbers its orders too).
    void phoneOrderBySeller()
    {
        QFETCH(QString, entry);
        QFETCH(int, seller);
        QFETCH(QString, cgc);
        QFETCH(bool, stored);
        TestDb db;
        QSqlDatabase main = db.dm().KalmetQuib();
        ReceivedRegister::ensureTable(main);
        ReceivedRegister reg(main);
        QCOMPARE(ReceivedRegister::phoneSellerOrder(7, 711).hash, QStringLiteral("CEL007"));
        QVERIFY(!(ReceivedRegister::phoneSellerOrder(7, 711) == ReceivedRegister::phoneDatabaseOrder(7, QStringLiteral("711"))));
        {
            TxGuard tx(main);
            if (entry == u"seller")
                reg.add(ReceivedRegister::phoneSellerOrder(7, 711), QStringLiteral("r1.xml"), QString::fromLatin1(ReceivedRegister::kOriginPhoneFile));
            if (entry == u"file")
                reg.add(ReceivedRegister::phoneOrder(ReceivedRegister::sha256("r1"), 711), QStringLiteral("r1.xml"),
                        QString::fromLatin1(ReceivedRegister::kOriginPhoneFile));
            tx.commit();
        }
        if (seller != 0) {
            db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, CGC) values (1, 'LOJA', :Cgc)"), {{QStringLiteral("Cgc"), cgc}});
            db.exec(DbId::Main, QStringLiteral("insert into CAPPED (PEDIDO, PEDIDOVENDEDOR, CODIGOVENDEDOR, CODIGOCLIENTE, CODIGOFORNECEDOR, "
                                               "DATAPEDIDO) values (1, 711, :V, 1, 1, '2024-05-17')"),
                    {{QStringLiteral("V"), seller}});
        }
        QCOMPARE(reg.phoneOrderStored(7, 711, 1, QDate(2024, 5, 17), QStringLiteral("11.222.333/0001-81")), stored);
        QVERIFY(!reg.phoneOrderStored(7, 712, 1, QDate(2024, 5, 17), QStringLiteral("11.222.333/0001-81")));
    }

    // An entry is there exactly when the caller's transaction committed.
    void followsCallersTransaction()
    {
        TestDb db;
        QSqlDatabase main = db.dm().KalmetQuib();
        ReceivedRegister::ensureTable(main);
        ReceivedRegister reg(main);
        const auto key = ReceivedRegister::phoneOrder(ReceivedRegister::sha256("x"), 7);
        {
            TxGuard tx(main);
            reg.add(key, QStringLiteral("x.xml"), QStringLiteral("CELULAR XML"));
            QVERIFY(reg.contains(key));
        } // rolled back
        QVERIFY(!reg.contains(key));
        QVERIFY_THROWS_EXCEPTION(DbError, reg.add(ReceivedRegister::Key{}, QStringLiteral("x.xml"), QString()));
    }

    // A file met again whose orders were all imported (killed after the commit, before the file
    // left the server) is not staged again; one with an order still missing is.
    void fileMetAgain()
    {
        TestDb db;
        QSqlDatabase main = db.dm().KalmetQuib();
        ReceivedRegister::ensureTable(main);
        ReceivedRegister reg(main);
        phonefile::StagingRoot r;
        QCOMPARE(r.open(), QString());
        const QByteArray done = phonefile::file({phonefile::Order(15, 901).xml(), phonefile::Order(16, 902).xml()});
        const QByteArray half = phonefile::file({phonefile::Order(17, 903).xml(), phonefile::Order(18, 904).xml()});
        {
            TxGuard tx(main);
            for (const auto& [bytes, order] : {std::pair{done, 15}, std::pair{done, 16}, std::pair{half, 17}})
                reg.add(ReceivedRegister::phoneOrder(ReceivedRegister::sha256(bytes), order), QStringLiteral("p.xml"),
                        QString::fromLatin1(ReceivedRegister::kOriginPhoneFile));
            tx.commit();
        }
        phonefile::write(r.work() + QStringLiteral("/1.xml"), done);
        phonefile::write(r.work() + QStringLiteral("/2.xml"), half);
        const auto files = r.staging().ImportPhoneXml(r.work(), r.copies(), ReceivedOrdersStaging::registeredIn(reg));
        QCOMPARE(files.size(), 2);
        QCOMPARE(files[0].status, ReceivedOrdersStaging::StagedFile::Status::AlreadyImported);
        QCOMPARE(files[1].status, ReceivedOrdersStaging::StagedFile::Status::Staged);
        QCOMPARE(r.column(QStringLiteral("CapPed"), QStringLiteral("PEDIDO"), QStringLiteral("PEDIDO")),
                 (QStringList{QStringLiteral("17"), QStringLiteral("18")}));
    }
};

KQ_REGISTER_TEST(TestReceivedRegister, "test_received_register");
#include "test_received_register.moc"

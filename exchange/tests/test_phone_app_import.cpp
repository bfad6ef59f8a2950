// The phone app's own database imported: a file of the app's layout made here, real database
// files; each order whole in one transaction, marked after its commit, taken once.
#include "data/shared_query.h"
#include "exchange/dm_servidor.h"
#include "exchange/phone_app_import.h"
#include "exchange/received_register.h"
#include "platform/core/app_paths.h"
#include "testsupport/child_kill.h"
#include "testsupport/other_workstation.h"
#include "testsupport/refusal_check.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QtTest>

namespace phoneapp_cases {

constexpr const char* kAppImportKill = "KQ_PHONE_APP_IMPORT_KILL";

// The agency's databases with company 1 and its products, and a phone file of the app's layout.
struct AppFile {
    TestDb db;
    TDMServidor phone;

    AppFile()
    {
        db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME, PEDSEQ) values (1, 'FABRICA', 40)"));
        for (const auto& [seq, code] : {std::pair{1, "A-1"}, std::pair{2, "C-3"}})
            db.exec(DbId::Trans,
                    QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, UNIDADE, LINHA) "
                                   "values (1, 10, :S, :C, 'PC', 'VERAO')"),
                    {{QStringLiteral("S"), seq}, {QStringLiteral("C"), QString::fromLatin1(code)}});
        QVERIFY(phone.openReceivedOrders(true).isEmpty());
        QSqlDatabase lite = phone.FDConnLite();
        for (const PhoneDatabase::Table& t : PhoneAppImport::appTables())
            PhoneDatabase::recreate(lite, t);
        exec(QStringLiteral("insert into Clientes (CODIGO, CNPJ, NOME, NOMEFAN, CONTATO, CONTA, TELEFONE, CODVEN) "
                            "values (1, '11.222.333/0001-81', 'LOJA DEZ', 'DEZ', 'ANA', 'RUI', '4733330000', 3)"));
    }
    void exec(const QString& sql, const QVariantMap& params = {}) { Sql::exec(phone.FDConnLite(), sql, params); }
    void order(const QString& seq, const QVariant& enviado, const QStringList& products = {QStringLiteral("A-1")},
               int seller = 3)
    {
        exec(QStringLiteral("insert into CAPPED (Seq, Enviado, CODVEN, CNPJCLI, CODEMP, DATPED, OB1, OB2, CONPAG, ValTot, "
                            "COLECAO, Tabela) values (:S, :E, :V, '11.222.333/0001-81', 1, '2024-05-17', 'a', 'b', '30', "
                            "99.5, 'VERAO', 'T1')"),
             {{QStringLiteral("S"), seq}, {QStringLiteral("E"), enviado}, {QStringLiteral("V"), seller}});
        for (int i = 0; i < products.size(); ++i)
            item(seq, i + 1, products[i], 2);
    }
    void item(const QString& seq, int n, const QString& product, const QVariant& quantity)
    {
        exec(QStringLiteral("insert into CorPed (ID, Seq, CODEMP, CODPRO, CLASSE, SEQUSUARIO, COR, ITEM, QUANTIDADE, VALUNI, "
                            "DESPRO, TIPO, DESPER, IPI, ST) values (:Id, :S, 1, :P, 10, 1, :Cor, :N, :Q, 50, 'CAMISA', 'P', "
                            "10, 0, 0)"),
             {{QStringLiteral("Id"), seq.toUtf8().back() * 100 + n}, {QStringLiteral("S"), seq}, {QStringLiteral("P"), product},
              {QStringLiteral("Cor"), QStringLiteral("COR%1").arg(n)}, {QStringLiteral("N"), n},
              {QStringLiteral("Q"), quantity}});
    }
    QStringList sent()
    {
        QStringList out;
        QSqlQuery q = Sql::exec(phone.FDConnLite(), QStringLiteral("select Seq, Enviado from CAPPED order by Seq"));
        while (q.next())
            out << q.value(0).toString() + u'=' + (q.isNull(1) ? QStringLiteral("null") : q.value(1).toString());
        return out;
    }
    int count(const QString& table, const QString& where = {})
    {
        return db.scalar(DbId::Main, QStringLiteral("select count(*) from %1 %2").arg(table, where)).toInt();
    }
};

} // namespace phoneapp_cases

using namespace phoneapp_cases;

class TestPhoneAppImport : public QObject {
    Q_OBJECT
private slots:
    // Three pending orders: consecutive numbers, each recalculated and marked; a row whose
    // Enviado is null or "R" is not taken; the phone customer registered once.
    void pendingOrders()
    {
        AppFile f;
        f.order(QStringLiteral("S1"), QStringLiteral("N"));
        f.order(QStringLiteral("S2"), QStringLiteral("N"));
        f.order(QStringLiteral("S3"), QStringLiteral(" "));
        f.order(QStringLiteral("S4"), QVariant(QMetaType(QMetaType::QString)));
        f.order(QStringLiteral("S5"), QStringLiteral("R"));
        MessageRecorder rec;
        const auto out = PhoneAppImport(f.db.dm(), f.phone).run();
        QCOMPARE(rec.texts(), QStringList{QString::fromLatin1(PhoneAppImport::kDone)});
        QCOMPARE(out.imported.size(), 3);
        QCOMPARE(out.imported[1], out.imported[0] + 1);
        QCOMPARE(out.imported[2], out.imported[0] + 2);
        QCOMPARE(f.sent(), (QStringList{"S1=R", "S2=R", "S3=R", "S4=null", "S5=R"}));
        QCOMPARE(f.count(QStringLiteral("CLIENTE")), 1);
        QCOMPARE(f.count(QStringLiteral("CAPPED"), QStringLiteral("where CODIGOCLIENTE = 1 and COMPRADOR = 'ANA'")), 3);
        // recalculated: 50 less 10 % for 2
        QCOMPARE(Money::fromVariant(f.db.scalar(DbId::Main, QStringLiteral("select VALORPEDIDO from CAPPED where PEDIDO = %1")
                                                                .arg(out.imported[0]))),
                 Money::fromInt(90));
        QCOMPARE(f.count(QStringLiteral("PACREC"), QStringLiteral("where HASH = 'VEN003' and PEDIDO in ('S1', 'S2', 'S3')")), 3);

        MessageRecorder again;
        QVERIFY(PhoneAppImport(f.db.dm(), f.phone).run().imported.isEmpty());
        QCOMPARE(again.texts(), QStringList{QString::fromLatin1(PhoneAppImport::kNothing)});
        QCOMPARE(f.count(QStringLiteral("CAPPED")), 3);
    }

    // The apps of sellers 3 and 5 both count from 1: each seller's Seq 1 is an order of its
    // own; the same file brought twice gives it once.
    void sellersCountFromOne()
    {
        AppFile f;
        f.order(QStringLiteral("1"), QStringLiteral("N"), {QStringLiteral("A-1")}, 3);
        MessageRecorder rec;
        QCOMPARE(PhoneAppImport(f.db.dm(), f.phone).run().imported.size(), 1);
        // seller 5's file, with its own Seq 1
        f.exec(QStringLiteral("delete from CorPed"));
        f.exec(QStringLiteral("delete from CAPPED"));
        f.order(QStringLiteral("1"), QStringLiteral("N"), {QStringLiteral("A-1"), QStringLiteral("C-3")}, 5);
        const auto second = PhoneAppImport(f.db.dm(), f.phone).run();
        QCOMPARE(second.imported.size(), 1);
        QCOMPARE(f.count(QStringLiteral("CAPPED")), 2);
        QCOMPARE(f.count(QStringLiteral("CAPPED"), QStringLiteral("where CODIGOVENDEDOR = 5")), 1);
        QCOMPARE(f.count(QStringLiteral("IMPPED"), QStringLiteral("where PEDIDO = %1").arg(second.imported[0])), 2);
        // the same file again, as it was before the import marked it
        f.exec(QStringLiteral("update CAPPED set Enviado = 'N'"));
        const auto again = PhoneAppImport(f.db.dm(), f.phone).run();
        QVERIFY(again.imported.isEmpty());
        QCOMPARE(again.marked, 1);
        QCOMPARE(f.count(QStringLiteral("CAPPED")), 2);
        QCOMPARE(f.sent(), QStringList{"1=R"});
    }

    // An entry an earlier version made by the Seq alone: its own order, committed and not
    // marked, is only marked; another seller's order of that Seq is imported.
    void entriesOfAnEarlierVersion_data()
    {
        QTest::addColumn<int>("seller");
        QTest::addColumn<int>("imported");
        QTest::newRow("the order it stands for") << 3 << 0;
        QTest::newRow("another seller's order of that Seq") << 5 << 1;
    }
    void entriesOfAnEarlierVersion()
    {
        QFETCH(int, seller);
        QFETCH(int, imported);
        AppFile f;
        f.order(QStringLiteral("7"), QStringLiteral("N"), {QStringLiteral("A-1")}, 3);
        {
            MessageRecorder rec;
            QCOMPARE(PhoneAppImport(f.db.dm(), f.phone).run().imported.size(), 1);
        }
        // as an earlier version left it: entered by the Seq alone, the phone row not marked
        f.db.exec(DbId::Main, QStringLiteral("update PACREC set HASH = '' where PEDIDO = '7'"));
        f.exec(QStringLiteral("update CAPPED set Enviado = 'N', CODVEN = :V"), {{QStringLiteral("V"), seller}});
        MessageRecorder rec;
        const auto out = PhoneAppImport(f.db.dm(), f.phone).run();
        QCOMPARE(int(out.imported.size()), imported);
        QCOMPARE(out.marked, 1);
        QCOMPARE(f.count(QStringLiteral("CAPPED")), 1 + imported);
        QCOMPARE(f.sent(), QStringList{"7=R"});
    }

    // A customer code another workstation takes while the phone customer is being written: the
    // customer goes under the next code and the order under that customer.
    void customerCodeTakenMeanwhile()
    {
        AppFile f;
        f.db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME) values (40, 'ANTES')"));
        f.order(QStringLiteral("S1"), QStringLiteral("N"));
        kqtest::OtherWorkstation other(f.db.dm().KalmetQuib());
        QVERIFY(other.isOpen());
        PhoneAppImport imp(f.db.dm(), f.phone);
        QList<int> tried;
        imp.beforeCustomerInsert = [&](int code) {
            if (tried.isEmpty()) // another workstation registers a customer under that code
                Sql::exec(other.db(), QStringLiteral("insert into CLIENTE (CODIGO, NOME) values (:C, 'OUTRA ESTACAO')"),
                          {{QStringLiteral("C"), code}});
            tried << code;
        };
        MessageRecorder rec;
        const auto out = imp.run();
        QCOMPARE(tried, (QList<int>{41, 42}));
        QCOMPARE(out.imported.size(), 1);
        QCOMPARE(f.db.scalar(DbId::Main, QStringLiteral("select NOME from CLIENTE where CODIGO = 42")).toString(),
                 QStringLiteral("LOJA DEZ"));
        QCOMPARE(f.count(QStringLiteral("CAPPED"), QStringLiteral("where CODIGOCLIENTE = 42")), 1);
    }

    // A product not registered: the other items keep their places (SEQ 1 and 3), and it is named.
    void missingProduct()
    {
        AppFile f;
        f.order(QStringLiteral("S1"), QStringLiteral("N"), {QStringLiteral("A-1"), QStringLiteral("X-9"), QStringLiteral("C-3")});
        MessageRecorder rec;
        const auto out = PhoneAppImport(f.db.dm(), f.phone).run();
        QCOMPARE(out.imported.size(), 1);
        QCOMPARE(rec.texts(), (QStringList{QStringLiteral("PRODUTO: X-9 NÃO ENCONTRADO"), QString::fromLatin1(PhoneAppImport::kDone)}));
        QSqlQuery q = Sql::exec(f.db.dm().KalmetQuib(), QStringLiteral("select SEQ, UNIDADE from IMPPED order by SEQ"));
        QStringList seqs;
        while (q.next())
            seqs << q.value(0).toString() + u' ' + q.value(1).toString().trimmed();
        QCOMPARE(seqs, (QStringList{QStringLiteral("1 PC"), QStringLiteral("3 PC")}));
    }

    // A failure at the second item: nothing of that order, the row still pending, the support
    // message with the cause; the next run takes it once it is mended.
    void failureAtSecondItem()
    {
        AppFile f;
        f.order(QStringLiteral("S1"), QStringLiteral("N"), {QStringLiteral("A-1")});
        f.item(QStringLiteral("S1"), 2, QStringLiteral("C-3"), QVariant(QMetaType(QMetaType::Int)));
        MessageRecorder rec;
        const auto out = PhoneAppImport(f.db.dm(), f.phone).run();
        QVERIFY(out.failed);
        QCOMPARE(rec.texts().size(), 1);
        QVERIFY2(rec.texts()[0].startsWith(QString::fromLatin1(PhoneAppImport::kSupport) + u'\n'), qPrintable(rec.texts()[0]));
        QVERIFY2(rec.texts()[0].contains(QStringLiteral("QUANTIDADE")), qPrintable(rec.texts()[0]));
        QCOMPARE(f.count(QStringLiteral("CAPPED")), 0);
        QCOMPARE(f.count(QStringLiteral("IMPPED")), 0);
        QCOMPARE(f.count(QStringLiteral("PACREC")), 0);
        QCOMPARE(f.sent(), QStringList{"S1=N"});

        f.exec(QStringLiteral("update CorPed set QUANTIDADE = 1"));
        MessageRecorder later;
        QCOMPARE(PhoneAppImport(f.db.dm(), f.phone).run().imported.size(), 1);
        QCOMPARE(f.count(QStringLiteral("IMPPED")), 2);
    }

    void engineRefusalSaidInPortuguese_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("order header") << "CAPPED";
        QTest::newRow("order item") << "IMPPED";
    }
    // The engine refuses the order (a trigger of the agency's own): the support message with the
    // sentence alone, the engine's words in the log, nothing of the order stored, the row still
    // pending.
    void engineRefusalSaidInPortuguese()
    {
        QFETCH(QString, table);
        AppFile f;
        f.order(QStringLiteral("S1"), QStringLiteral("N"));
        f.db.exec(DbId::Main, QStringLiteral("create exception KQ_KEEP 'pedido protegido'"));
        f.db.exec(DbId::Main,
                  QStringLiteral("create trigger KQ_KEEP_ROW for %1 before insert as begin exception KQ_KEEP; end").arg(table));
        MessageRecorder rec;
        kqtest::LogCapture log;
        const auto out = PhoneAppImport(f.db.dm(), f.phone).run();
        QVERIFY(out.failed);
        KQ_EXPECT_PORTUGUESE_REFUSAL(rec.texts(), QStringLiteral("pedido protegido"), log, 2);
        QVERIFY2(rec.texts().first().startsWith(QString::fromLatin1(PhoneAppImport::kSupport) + u'\n'),
                 qPrintable(rec.texts().first()));
        QCOMPARE(f.count(QStringLiteral("CAPPED")), 0);
        QCOMPARE(f.count(QStringLiteral("IMPPED")), 0);
        QCOMPARE(f.sent(), QStringList{"S1=N"});
    }

    // The importing process killed between an order's commit and its phone mark: the next run
    // only marks that order.
    void killedBeforeMark()
    {
        AppFile f;
        f.order(QStringLiteral("S1"), QStringLiteral("N"));
        f.db.close();
        const QString failed =
            kqtest::runAndKill({QStringLiteral("phone_app_import_kill_child")}, {{QString::fromLatin1(kAppImportKill), QStringLiteral("1")}}, "stopped\n");
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        f.db.reopen();
        QCOMPARE(f.count(QStringLiteral("CAPPED")), 1);
        QCOMPARE(f.sent(), QStringList{"S1=N"});
        MessageRecorder rec;
        const auto out = PhoneAppImport(f.db.dm(), f.phone).run();
        QVERIFY(out.imported.isEmpty());
        QCOMPARE(out.marked, 1);
        QCOMPARE(f.count(QStringLiteral("CAPPED")), 1);
        QCOMPARE(f.sent(), QStringList{"S1=R"});
    }

    // Stopped between the commit and the phone mark: the next run only marks.
    void committedNotMarked()
    {
        AppFile f;
        f.order(QStringLiteral("S1"), QStringLiteral("N"));
        f.order(QStringLiteral("S2"), QStringLiteral("N"));
        struct Stop {};
        {
            MessageRecorder rec;
            PhoneAppImport first(f.db.dm(), f.phone);
            first.afterCommit = [](int) { throw Stop{}; };
            QVERIFY_THROWS_EXCEPTION(Stop, first.run());
        }
        QCOMPARE(f.count(QStringLiteral("CAPPED")), 1);
        QCOMPARE(f.sent(), (QStringList{"S1=N", "S2=N"}));
        MessageRecorder rec;
        const auto out = PhoneAppImport(f.db.dm(), f.phone).run();
        QCOMPARE(out.imported.size(), 1);
        QCOMPARE(out.marked, 2);
        QCOMPARE(f.count(QStringLiteral("CAPPED")), 2);
        QCOMPARE(f.count(QStringLiteral("CAPPED"), QStringLiteral("where COMPRADOR = 'ANA'")), 2);
        QCOMPARE(f.sent(), (QStringList{"S1=R", "S2=R"}));
    }

    // A received-orders file of the staging layout, or none at all: the support message and why.
    void notTheAppsFile()
    {
        TestDb db;
        TDMServidor phone;
        MessageRecorder rec;
        QVERIFY(PhoneAppImport(db.dm(), phone).run().failed);
        QCOMPARE(rec.texts().size(), 1);
        QVERIFY(rec.texts()[0].startsWith(QString::fromLatin1(PhoneAppImport::kSupport) + QStringLiteral("\nNÃO FOI POSSÍVEL ABRIR")));
    }
};

// The child: imports the parent's phone file and stops after the first commit until killed.
class PhoneAppImportKillChild : public QObject {
    Q_OBJECT
private slots:
    void importUntilKilled()
    {
        if (qEnvironmentVariable(kAppImportKill).isEmpty())
            QSKIP("runs only as the child of killedBeforeMark");
        TDMTab dm;
        TestDb::connectTo(dm, AppPaths::root());
        MessageRecorder rec;
        TDMServidor phone;
        PhoneAppImport import(dm, phone);
        import.afterCommit = [](int) { kqtest::sayAndWaitToBeKilled(); };
        import.run();
    }
};

KQ_REGISTER_TEST(TestPhoneAppImport, "test_phone_app_import");
KQ_REGISTER_TEST(PhoneAppImportKillChild, "phone_app_import_kill_child");
#include "test_phone_app_import.moc"

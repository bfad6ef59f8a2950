// Rows another workstation holds in a save it has not ended, through one Firebird server: a
// customer's save, an order opened by its number and the order's header save each say so in
// Portuguese within a few seconds, store nothing, and go through when tried again once the
// other workstation is done.
#include "data/dm_tab.h"
#include "data/record_in_use.h"
#include "data/schema_upgrade.h"
#include "data/session.h"
#include "orders/tests/window_controls.h"
#include "orders/windows/order_entry_037.h"
#include "registries/customers/customer_store.h"
#include "testsupport/other_workstation.h"
#include "testsupport/stations.h"
#include "testsupport/test_main.h"
#include "testsupport/user_input.h"
#include "ui/message_recorder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace heldrows {
// Far above the lock wait, far below the holder's own end (20 s) that a wait without bound meets.
constexpr qint64 kBoundMs = 15000;

QString column(TDMTab& dm, DbId db, const QString& sql)
{
    return Sql::scalar(dm.db(db), sql).toString();
}

std::unique_ptr<TRepForDet037> openWindow()
{
    session() = Session{};
    auto w = std::make_unique<TRepForDet037>();
    w->setHandOver({0, 0, 5, QStringLiteral("Pedido: LOJA A")});
    w->show();
    return w;
}

// The clerk goes to the number field, types the number and presses Enter.
void typeNumber(TRepForDet037& w, const QString& number)
{
    auto* field = ctl<QLineEdit>(w, "Pedido");
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, number);
    QTest::keyClick(field, Qt::Key_Return);
    QTest::qWait(20); // the window's turn: it leaves the field
}
} // namespace heldrows

class TestHeldRowsServer : public QObject {
    Q_OBJECT
    kqtest::stations::ServerModule server_; // its module is the program's: the windows work on it

private slots:
    void initTestCase()
    {
        QString why;
        QVERIFY2(server_.start(&why, {.upgrade = false, .localThroughServer = false, .folder = QStringLiteral("DadosFB")}),
                 qPrintable(why));
        try {
            SchemaUpgrade(*server_.dm).run();
            DatabaseSetup::seedFirstRows(*server_.dm);
            CustomerStore::Fields f{{QStringLiteral("Nome"), QStringLiteral("LOJA A")},
                                    {QStringLiteral("Cidade"), QStringLiteral("CAMPINAS")},
                                    {QStringLiteral("DataCadastro"), QStringLiteral("01/02/2024")}};
            CustomerStore::fillEmpty(f);
            QSqlDatabase main = server_.dm->db(DbId::Main);
            CustomerStore::insertRow(main, CustomerStore::rowValues(f, 5));
            Sql::exec(server_.dm->db(DbId::Trans), QStringLiteral("insert into USUARIO (CODIGO, NOME, TIPO) values (1, 'AGENCIA', 1)"));
            Sql::exec(server_.dm->db(DbId::Trans), QStringLiteral("insert into REPRES (CODIGO, NOME, PEDSEQ) values (1, 'FABRICA', 41)"));
            Sql::exec(server_.dm->db(DbId::Trans), QStringLiteral("insert into VENDEDOR (CODIGO, NOME) values (4, 'JOAO')"));
            Sql::exec(server_.dm->db(DbId::Trans), QStringLiteral("insert into PAREMP (CODIGO, PARAMETRO) values (1, :P)"),
                      {{QStringLiteral(":P"), QString(70, u'0')}});
            Sql::exec(server_.dm->db(DbId::Main),
                      QStringLiteral("insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, CODIGOVENDEDOR, SEL, "
                                     "COMPRADOR, FRETE, VALORPEDIDO, DATAPEDIDO) "
                                     "values (300, 5, 1, 4, ' ', 'ANA', '.', 10.5, '2026-03-02')"));
        } catch (const DbError& e) {
            QFAIL(qPrintable(e.display()));
        }
    }
    // each case starts from the rows as seeded, whatever an earlier one left
    void init()
    {
        try {
            Sql::exec(server_.dm->db(DbId::Main), QStringLiteral("update CLIENTE set NOME = 'LOJA A', FAX = '..' where CODIGO = 5"));
            Sql::exec(server_.dm->db(DbId::Main),
                      QStringLiteral("update CAPPED set SEL = ' ', COMPRADOR = 'ANA', FRETE = '.' where PEDIDO = 300"));
        } catch (const DbError& e) {
            QFAIL(qPrintable(e.display()));
        }
    }
    void cleanupTestCase() { server_.stop(); }

    // 008's "Grava" of customer 5 while another workstation's save of it is under way.
    void customerSave()
    {
        TDMTab& dm = *server_.dm;
        CustomerStore store(dm);
        QVERIFY(store.load(5));
        CustomerStore::SaveRequest r;
        r.codeText = QStringLiteral("5");
        r.cod = 5;
        r.mode = u'3';
        r.fields = store.loadedFields();
        r.fields.insert(QStringLiteral("Nome"), QStringLiteral("LOJA NOVA"));
        MessageRecorder rec;
        {
            kqtest::HeldRow other(dm.db(DbId::Main), QStringLiteral("update CLIENTE set FAX = 'DELES' where CODIGO = 5"));
            QVERIFY2(other.held(), qPrintable(other.why()));
            QElapsedTimer t;
            t.start();
            QVERIFY(!tellCustomerFailure([&] { store.save(r); }));
            QVERIFY2(t.elapsed() < heldrows::kBoundMs, qPrintable(QString::number(t.elapsed())));
            QCOMPARE(rec.texts(), QStringList{RecordInUse::text()});
            QCOMPARE(heldrows::column(dm, DbId::Main, QStringLiteral("select NOME from CLIENTE where CODIGO = 5")), QStringLiteral("LOJA A"));
            other.commit();
        }
        // tried again, the clerk's name is stored
        QVERIFY2(tellCustomerFailure([&] { store.save(r); }), qPrintable(rec.texts().join(u'|')));
        QCOMPARE(heldrows::column(dm, DbId::Main, QStringLiteral("select NOME from CLIENTE where CODIGO = 5")), QStringLiteral("LOJA NOVA"));
    }

    // Typing 300 in 037 while another workstation writes the order's header: the in-use
    // warning at once, the order shown as stored, nothing written.
    void orderOpenedByNumber()
    {
        TDMTab& dm = *server_.dm;
        MessageRecorder rec;
        rec.queueAnswers({Messages::Answer::No}); // not abandoned: the order stays open
        auto w = heldrows::openWindow();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        {
            kqtest::HeldRow other(dm.db(DbId::Main), QStringLiteral("update CAPPED set FRETE = 'CIF' where PEDIDO = 300"));
            QVERIFY2(other.held(), qPrintable(other.why()));
            QElapsedTimer t;
            t.start();
            heldrows::typeNumber(*w, QStringLiteral("300"));
            QVERIFY2(t.elapsed() < heldrows::kBoundMs, qPrintable(QString::number(t.elapsed())));
            QCOMPARE(rec.texts(), (QStringList{SalesDocumentKind::order().entry.inUse, SalesDocumentKind::order().entry.abandon}));
            QCOMPARE(ctl<QLineEdit>(*w, "Comprador")->text(), QStringLiteral("ANA"));
            QCOMPARE(heldrows::column(dm, DbId::Main, QStringLiteral("select SEL from CAPPED where PEDIDO = 300")), QStringLiteral(" "));
            other.commit();
        }
        // once the other workstation is done, opening it again marks it here, without a word
        rec.clear();
        heldrows::typeNumber(*w, QStringLiteral("300"));
        QCOMPARE(rec.texts(), QStringList());
        QCOMPARE(heldrows::column(dm, DbId::Main, QStringLiteral("select SEL from CAPPED where PEDIDO = 300")), QStringLiteral("U"));
        w->close();
        QCOMPARE(heldrows::column(dm, DbId::Main, QStringLiteral("select SEL from CAPPED where PEDIDO = 300")), QStringLiteral(" "));
    }

    // "GRAVA" of order 300's header while another workstation's save of it is under way.
    void orderHeaderSave()
    {
        TDMTab& dm = *server_.dm;
        MessageRecorder rec;
        auto w = heldrows::openWindow();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        heldrows::typeNumber(*w, QStringLiteral("300"));
        QCOMPARE(rec.texts(), QStringList());
        auto* buyer = ctl<QLineEdit>(*w, "Comprador");
        buyer->setFocus();
        buyer->selectAll();
        QTest::keyClicks(buyer, QStringLiteral("BIA"));
        {
            kqtest::HeldRow other(dm.db(DbId::Main), QStringLiteral("update CAPPED set FRETE = 'FOB' where PEDIDO = 300"));
            QVERIFY2(other.held(), qPrintable(other.why()));
            QElapsedTimer t;
            t.start();
            kqtest::pressAndRelease(ctl<QPushButton>(*w, "GraCap"), {}, 20);
            QVERIFY2(t.elapsed() < heldrows::kBoundMs, qPrintable(QString::number(t.elapsed())));
            QCOMPARE(rec.texts(), QStringList{RecordInUse::text()});
            QCOMPARE(heldrows::column(dm, DbId::Main, QStringLiteral("select COMPRADOR from CAPPED where PEDIDO = 300")), QStringLiteral("ANA"));
            other.commit();
        }
        // the clerk presses "GRAVA" again: stored, beside the other workstation's freight
        rec.clear();
        kqtest::pressAndRelease(ctl<QPushButton>(*w, "GraCap"), {}, 20);
        QCOMPARE(rec.texts(), QStringList());
        QCOMPARE(heldrows::column(dm, DbId::Main, QStringLiteral("select COMPRADOR || '/' || FRETE from CAPPED where PEDIDO = 300")),
                 QStringLiteral("BIA/FOB"));
        w->close();
    }
};

KQ_REGISTER_TEST(TestHeldRowsServer, "test_held_rows_server");
#include "test_held_rows_server.moc"

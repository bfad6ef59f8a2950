// "Elimina pedidos selecionados" on real database files: an invoiced order goes with its
// invoices, each order whole or not at all across both databases, and the run stops at a
// failure.
#include "data/db_error.h"
#include "orders/lookups/selected_orders_deletion.h"
#include "orders/tests/order_copy_fixture.h"
#include "registries/customers/customer_delete.h"
#include "testsupport/log_capture.h"
#include "testsupport/refusal_check.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QtTest>

namespace bulkdeltest {

using namespace copyfix;

// The source order 10 with an invoice, an instalment, commission rows and its situation; order
// 11 a copy of it with an invoice of its own; order 12 (seeded by the fixture) left alone.
void seedInvoiced(TestDb& db)
{
    seedBase(db);
    seedSource(db);
    insertRow(db, QStringLiteral("CAPPED"), sourceHeader(11));
    insertItem(db, 11, 1, QStringLiteral("A"), QStringLiteral("AZUL"));
    for (int order : {10, 11, 12}) {
        const QVariantMap p{{"P", order}};
        db.exec(DbId::Trans, "insert into NFPED (REP, NF, PEDIDO, VALOR, DATAPEDIDO, COMISSAODIGITADA, DATAFATURAMENTO, CODCLI) "
                             "values (1, :P, :P, 50, '2026-01-02', 2, '2026-01-09', 5)", p);
        db.exec(DbId::Trans, "insert into SITPED (PEDIDO, SITCLI, SITREP) values (:P, 1, 1)", p);
        db.exec(DbId::Trans, "insert into DEBCLI (REPRESENTADA, SEQ, DATAVENCIMENTO, VALOR, NRPEDIDO, SITUACAO, SALDOPEDIDO, CODCLI, "
                             "CODVEN, TIPO) values (1, :P, '2026-02-01', 25, :P, 0, 25, 5, 4, 0)", p);
        for (int seq = 1; seq <= 2; ++seq)
            db.exec(DbId::Main, "insert into COMVEN (PEDIDO, SEQ, DATAMOVIMENTO, CODIGOCLIENTE, CODIGOVENDEDOR, PERREP, "
                                "PERVEN, CODIGOREPRESENTADA) values (:P, :S, '2026-01-05', 5, 4, 5, 2, 1)", {{"P", order}, {"S", seq}});
    }
}

// Rows of every table the run touches or must leave, for one order.
QStringList tableCounts(TestDb& db, int order)
{
    QStringList out;
    for (const auto& [id, table] : QList<QPair<DbId, QString>>{
             {DbId::Main, "CAPPED"}, {DbId::Main, "IMPPED"}, {DbId::Main, "PERMUL"}, {DbId::Main, "PERMULFIN"},
             {DbId::Main, "COMVEN"}, {DbId::Trans, "NFPED"}, {DbId::Trans, "SITPED"}})
        out << QStringLiteral("%1=%2").arg(table).arg(count(db, id, table, order));
    out << QStringLiteral("DEBCLI=%1").arg(
        db.scalar(DbId::Trans, "select count(*) from DEBCLI where NRPEDIDO = :P", {{"P", order}}).toInt());
    return out;
}

struct Seeded {
    TestDb db;
    Seeded()
    {
        try {
            seedInvoiced(db);
        } catch (const DbError& e) {
            qFatal("%s", qPrintable(e.display()));
        }
    }
};

} // namespace bulkdeltest

using namespace bulkdeltest;
using A = Messages::Answer;

class TestSelectedOrdersDeletion : public QObject {
    Q_OBJECT
private slots:
    void invoicedOrdersGoWithTheirInvoices()
    {
        Seeded f;
        const QStringList untouched = tableCounts(f.db, 12);
        MessageRecorder rec;
        rec.queueAnswers({A::No});
        SelectedOrdersDeletion del(f.db.dm());
        QList<int> shown;
        del.onDeleted = [&](int order) { shown << order; };
        QCOMPARE(del.run({11, 10}), SelectedOrdersDeletion::Outcome::Done);
        QCOMPARE(shown, (QList<int>{11, 10}));
        QCOMPARE(rec.texts(), (QStringList{SelectedOrdersDeletion::question(), SelectedOrdersDeletion::doneMessage()}));
        for (int order : {10, 11})
            QCOMPARE(tableCounts(f.db, order), (QStringList{"CAPPED=0", "IMPPED=0", "PERMUL=0", "PERMULFIN=0", "COMVEN=0",
                                                            "NFPED=0", "SITPED=0", "DEBCLI=1"}));
        // the discount row stored under "*" for the item coloured "." went too
        QCOMPARE(f.db.scalar(DbId::Main, "select count(*) from PERMUL where COR = '*'").toInt(), 0);
        QCOMPARE(tableCounts(f.db, 12), untouched);
    }

    void onlyNoDeletes_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("Sim aborta") << int(A::Yes);
        QTest::newRow("Cancelar") << int(A::Cancel);
        QTest::newRow("closed") << -1;
    }
    void onlyNoDeletes()
    {
        QFETCH(int, answer);
        Seeded f;
        const QStringList before = tableCounts(f.db, 10);
        MessageRecorder rec;
        if (answer >= 0)
            rec.queueAnswers({A(answer)});
        else
            rec.fallback = A::Cancel; // the box closed without a button
        QCOMPARE(SelectedOrdersDeletion(f.db.dm()).run({10}), SelectedOrdersDeletion::Outcome::Aborted);
        QCOMPARE(rec.texts(), QStringList{SelectedOrdersDeletion::question()});
        QCOMPARE(tableCounts(f.db, 10), before);
    }

    void noneMarked()
    {
        Seeded f;
        MessageRecorder rec;
        QCOMPARE(SelectedOrdersDeletion(f.db.dm()).run({}), SelectedOrdersDeletion::Outcome::NoneMarked);
        QCOMPARE(rec.texts(), QStringList{SelectedOrdersDeletion::noneMarkedMessage()});
    }

    void aFailingDeleteKeepsTheOrderWholeAndStops()
    {
        Seeded f;
        f.db.exec(DbId::Main, "create exception KEEP_ORDER 'pedido protegido'");
        f.db.exec(DbId::Main, "create trigger CAPPED_KEEP for CAPPED before delete as begin "
                              "if (old.PEDIDO = 10) then exception KEEP_ORDER; end");
        const QStringList before10 = tableCounts(f.db, 10);
        const QStringList before12 = tableCounts(f.db, 12);
        MessageRecorder rec;
        rec.queueAnswers({A::No});
        kqtest::LogCapture log;
        SelectedOrdersDeletion del(f.db.dm());
        QCOMPARE(del.run({11, 10, 12}), SelectedOrdersDeletion::Outcome::Failed);
        QCOMPARE(rec.entries().size(), 2);
        // the sentences alone on screen; the engine's words go to the log
        QCOMPARE(rec.last().text, QStringLiteral("O PEDIDO 10 NÃO FOI ELIMINADO - O PROCESSO PAROU NELE\n"
                                                 "NÃO FOI POSSÍVEL ELIMINAR OS REGISTROS DE CAPPED (10)"));
        KQ_EXPECT_PORTUGUESE_REFUSAL(rec.last().text, QStringLiteral("pedido protegido"), log);
        QCOMPARE(count(f.db, DbId::Main, "CAPPED", 11), 0); // deleted before the failure
        QCOMPARE(tableCounts(f.db, 10), before10);          // its invoice and items still there
        QCOMPARE(tableCounts(f.db, 12), before12);          // never reached
    }
};

KQ_REGISTER_TEST(TestSelectedOrdersDeletion, "test_selected_orders_deletion");
#include "test_selected_orders_deletion.moc"

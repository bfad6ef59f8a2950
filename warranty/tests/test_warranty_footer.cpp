// The claim window's output and deletion rows driven headless: preview and mail print the claim
// on screen whatever the shared header query stands on, the mail names it as the claim's line
// does; the deletion takes the header, items and both discount tables in one transaction and
// leaves the situation, the register and an order of that number.
#include "orders/tests/outputs_recorder.h"
#include "orders/store/order_in_use_marks.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "testsupport/mail_window_double.h"
#include "testsupport/test_main.h"
#include "ui/mail_handoff.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"
#include "orders/windows/document_footer_bar.h"
#include "orders/tests/kind_prints.h"
#include "warranty/tests/warranty_fixture.h"

#include <QFile>
#include <QtTest>

using namespace warrantyfix;
using QC = SalesDocumentKind::Command;
using Ans = Messages::Answer;

namespace {
// The outputs of the claim as the printing library gives them.
class ClaimPrints final : public footertest::KindPrints {
public:
    ClaimPrints() : KindPrints(QStringLiteral("GarCap"), QStringLiteral("G")) { stamp = QStringLiteral("_19122026101010"); }
};

void seedRows(TestDb& db, int claim)
{
    db.exec(DbId::Trans, QStringLiteral("insert into GARCOR (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, "
                                        "QTDTOTAL, VALORDIGITADO) values (:P, 1, 1, 1, 'AZUL', 1, 1, 'R1', 1, 10)"),
            {{QStringLiteral(":P"), claim}});
    for (int item : {1, 999999})
        db.exec(DbId::Trans, QStringLiteral("insert into GARPERMUL (PEDIDO, ITEM, PRODUTO, COR, SEQ, PERCENTUAL) "
                                            "values (:P, :I, 'R1', 'AZUL', 1, 5)"),
                {{QStringLiteral(":P"), claim}, {QStringLiteral(":I"), item}});
    db.exec(DbId::Trans, QStringLiteral("insert into GARPERMULFIN (PEDIDO, SEQ, PERCENTUAL) values (:P, 1, 3)"),
            {{QStringLiteral(":P"), claim}});
    db.exec(DbId::Trans, QStringLiteral("insert into SITGAR (PEDIDO, SITUACAO, DESCRICAO, DATAEFETIVACAO) "
                                        "values (:P, 0, 'TROCA', '2026-03-05')"),
            {{QStringLiteral(":P"), claim}});
    db.exec(DbId::Trans, QStringLiteral("insert into GARCONT (PEDIDO) values (:P)"), {{QStringLiteral(":P"), claim}});
}

int rowsOf(TestDb& db, DbId where, const char* table, int number)
{
    return db.scalar(where, QStringLiteral("select count(*) from %1 where PEDIDO = :P").arg(QLatin1String(table)),
                     {{QStringLiteral(":P"), number}})
        .toInt();
}

std::unique_ptr<TRepForDet067> openClaimWith(DocumentOutputs* outputs, int number)
{
    auto w = std::make_unique<TRepForDet067>(outputs);
    w->setHandOver({0, 0, 5, QStringLiteral("Garantia: LOJA A")});
    w->show();
    w->PedidoEnter();
    ctl<QLineEdit>(*w, "Pedido")->setText(QString::number(number));
    w->PedidoExit();
    return w;
}
}

class TestWarrantyFooter : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        session() = Session{};
        kqtest::MailWindowDouble::install();
    }
    void cleanup()
    {
        kqtest::MailWindowDouble::uninstall();
        OrderInUseMarks::releaseAll();
    }

    // The claim on screen is what prints, with the shared header query left on another claim;
    // the mail goes to the customer with the claim's PDF listed, its lines as the claim's, and
    // its hand-off files gone afterwards.
    void outputsPrintTheClaimOnScreen()
    {
        TestDb db;
        seed(db);
        db.exec(DbId::Main, QStringLiteral("update CLIENTE set EMAIL = 'ana@loja.com.br' where CODIGO = 5"));
        seedClaim(db, 30);
        seedClaim(db, 31);
        ClaimPrints prints;
        MessageRecorder rec;
        auto w = openClaimWith(&prints, 30);
        w->state.SitPed = 0;
        db.dm().Q(QStringLiteral("QGarCap")).open(QStringLiteral("select * from GARCAP where PEDIDO = 31"));
        w->footer()->refresh();
        w->footer()->run(QC::Preview);
        w->footer()->run(QC::Mail);
        QCOMPARE(prints.calls.size(), 2);
        QCOMPARE(prints.calls[0].mode, 0);
        QCOMPARE(prints.calls[0].request.number, 30);
        QCOMPARE(prints.calls[1].mode, 9);
        QCOMPARE(prints.calls[1].request.number, 30);
        QVERIFY2(kqtest::MailWindowDouble::seen.size() == 1, qPrintable(rec.texts().join(u'|')));
        const MailDraft d = kqtest::MailWindowDouble::seen.constFirst().draft;
        QCOMPARE(d.to, QStringLiteral("ana@loja.com.br"));
        QCOMPARE(d.subject, QStringLiteral("\r\n Pedido nr: 30 de:  LOJA A"));
        QCOMPARE(d.body, QStringLiteral("\r\n Pedido nr: 30 de:  FABRICA"));
        QVERIFY(d.useListFile);
        QVERIFY(d.closeAfterSend);
        QCOMPARE(QString::fromLatin1(kqtest::MailWindowDouble::seen.constFirst().list),
                 footertest::inMailFolder(QStringLiteral("G30_19122026101010.pdf")) + QStringLiteral("\r\n"));
        QVERIFY(!QFile::exists(footertest::inMailFolder(QStringLiteral("Anexo000.TXT"))));
        QVERIFY(!QFile::exists(footertest::inMailFolder(QStringLiteral("ArqTra.TXT"))));
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|')));

        // pending: neither prints
        w->state.SitPed = 999;
        w->footer()->run(QC::Preview);
        w->footer()->run(QC::Mail);
        QCOMPARE(prints.calls.size(), 2);
        QCOMPARE(rec.texts(), (QStringList{QStringLiteral("GARANTIA NÃO FOI CALCULADO"), QStringLiteral("GARANTIA NÃO FOI CALCULADO")}));
    }

    // "ELIMINAR GARANTIA": No keeps everything; Yes takes the header, its items, item chains
    // (pending rows too) and document chain; the situation, the register and an order of the same
    // number stay. A failure part-way leaves every row.
    void deletion()
    {
        TestDb db;
        seed(db);
        seedClaim(db, 30);
        seedRows(db, 30);
        db.exec(DbId::Main, QStringLiteral("insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR) values (30, 5, 1)"));
        MessageRecorder rec;
        auto w = openClaim(30);
        w->state.SitPed = 999;
        rec.queueAnswers({Ans::No});
        w->footer()->run(QC::Delete);
        QCOMPARE(rowsOf(db, DbId::Trans, "GARCAP", 30), 1);
        QCOMPARE(rowsOf(db, DbId::Trans, "GARPERMUL", 30), 2);

        // a delete that fails on the header leaves the items and chains it had already taken
        db.exec(DbId::Trans, QStringLiteral("create exception GAR_TESTE 'capa presa'"));
        db.exec(DbId::Trans, QStringLiteral("create trigger GARCAP_FALHA for GARCAP before delete as begin exception GAR_TESTE; end"));
        rec.queueAnswers({Ans::Yes});
        w->footer()->run(QC::Delete);
        // said in Portuguese alone: the engine's words are for the log
        QCOMPARE(rec.last().text, QStringLiteral("NÃO FOI POSSÍVEL ELIMINAR OS REGISTROS DE GARCAP (30) - NADA FOI ELIMINADO"));
        for (const char* t : {"GARCAP", "GARCOR", "GARPERMULFIN"})
            QCOMPARE(rowsOf(db, DbId::Trans, t, 30), 1);
        QCOMPARE(rowsOf(db, DbId::Trans, "GARPERMUL", 30), 2);
        db.exec(DbId::Trans, QStringLiteral("drop trigger GARCAP_FALHA"));

        rec.clear();
        rec.queueAnswers({Ans::Yes});
        w->footer()->run(QC::Delete);
        QVERIFY(rec.contains(QStringLiteral("Garantia eliminado!!!!!")));
        for (const char* t : {"GARCAP", "GARCOR", "GARPERMUL", "GARPERMULFIN"})
            QCOMPARE(rowsOf(db, DbId::Trans, t, 30), 0);
        QCOMPARE(rowsOf(db, DbId::Trans, "SITGAR", 30), 1);
        QCOMPARE(rowsOf(db, DbId::Trans, "GARCONT", 30), 1);
        QCOMPARE(rowsOf(db, DbId::Main, "CAPPED", 30), 1);
        QVERIFY(!w->state.calculationPending());
    }

    // Nothing open: the claim's own words.
    void deletionWithNothingOpen()
    {
        TestDb db;
        seed(db);
        MessageRecorder rec;
        auto w = openWindow();
        w->footer()->run(QC::Delete);
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("NÃO HÁ GARANTIA PARA ELIMINAR!!!!")});
    }
};

KQ_REGISTER_TEST(TestWarrantyFooter, "test_warranty_footer");
#include "test_warranty_footer.moc"

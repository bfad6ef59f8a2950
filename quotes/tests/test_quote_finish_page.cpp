// The totals page over the quote kind, headless: the commissions of the adjust panel, "Cálcula"
// with the company's two checks and the preview, the history and a remark the database
// refuses. The page sits in an order window standing in for the quote's shell; the order of
// the same number shows the page never writes the order's rows.
#include "data/session.h"
#include "orders/store/order_finish_store.h"
#include "orders/tests/fake_document_outputs.h"
#include "orders/tests/finish_page_fixture.h"
#include "orders/tests/window_controls.h"
#include "orders/windows/order_entry_037.h"
#include "orders/windows/order_finish_page.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"
#include "ui/progress_strip.h"
#include "data/shared_query.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <memory>

namespace {
using finishfix::options;

// The same quote and order 77, so a write to the wrong kind's tables shows.
void seedQuotePage(TestDb& db, const QString& parEmp = options({}))
{
    finishfix::seedParties(db, parEmp);
    db.exec(DbId::Trans, QStringLiteral("insert into CONPGT (CODIGO, REP, DESCRICAO) values (1, 2, '30 DIAS')"));
    finishfix::seedDocument(db, QStringLiteral("CAPPED"), QStringLiteral("IMPPED"));
    finishfix::seedDocument(db, QStringLiteral("ORCCAP"), QStringLiteral("ORCCOR"));
}

struct QuotePage {
    std::unique_ptr<TRepForDet037> w;
    std::unique_ptr<OrderFinishPage> page;
    FakeDocumentOutputs outputs;
    QList<int> printed;
    explicit QuotePage()
    {
        session() = Session{};
        w = std::make_unique<TRepForDet037>();
        w->setHandOver({0, 0, 5, QStringLiteral("Orçamento: LOJA")});
        outputs.onPrint = [this](int mode, const OutputRequest&) {
            printed << mode;
            return OutputOutcome{true, {}, {}};
        };
        w->setLinks(OrderEntryLinks::withOutputs(&outputs));
        w->show();
        ctl<QLineEdit>(*w, "Pedido")->setText(QStringLiteral("77"));
        w->PedidoExit();
        page = std::make_unique<OrderFinishPage>(SalesDocumentKind::quote());
        w->linkFinishPage(*page);
        page->show();
    }
    template <class T>
    T* field(const char* name) const
    {
        T* f = page->findChild<T*>(QString::fromLatin1(name));
        if (!f)
            qFatal("no %s on the page", name);
        return f;
    }
};

QVariant quoteColumn(TestDb& db, const QString& c, const char* table = "ORCCAP")
{
    return db.scalar(DbId::Main, QStringLiteral("select %1 from %2 where PEDIDO = 77").arg(c, QLatin1String(table)));
}
}

class TestQuoteFinishPage : public QObject {
    Q_OBJECT
private slots:
    // Closing the adjust panel stores both commissions; one that is no number is stored as 0.
    void commissionsOnClosingTheAdjustPanel()
    {
        TestDb db;
        seedQuotePage(db);
        QuotePage q;
        MessageRecorder rec;
        q.field<QLineEdit>("PerComRep")->setText(QStringLiteral("abc"));
        q.field<QLineEdit>("PerComVen")->setText(QStringLiteral("2,5"));
        q.page->storeCommissions();
        QCOMPARE(quoteColumn(db, QStringLiteral("PERCOMREP")).toDouble(), 0.0);
        QCOMPARE(quoteColumn(db, QStringLiteral("PERCOMVEN")).toDouble(), 2.5);
        QCOMPARE(quoteColumn(db, QStringLiteral("PERCOMREP"), "CAPPED").toDouble(), 9.0);
        QVERIFY(rec.texts().isEmpty());
    }

    // A refusal leaves the quote pending and unchanged; a pass stores, clears the pending mark,
    // shows the totals and previews unless Par position 80 is "N".
    void calcula_data()
    {
        QTest::addColumn<QString>("par80");
        QTest::addColumn<bool>("previewed");
        QTest::newRow("preview") << "S" << true;
        QTest::newRow("no preview") << "N" << false;
    }
    void calcula()
    {
        QFETCH(QString, par80);
        QFETCH(bool, previewed);
        TestDb db;
        seedQuotePage(db, options({4}));
        QuotePage q;
        QString par(100, u' ');
        par[79] = par80.at(0);
        q.w->Par = par;
        MessageRecorder rec;
        q.w->state.SitPed = OrderEntryState::kPending;
        q.field<QLineEdit>("CodTra")->clear();
        q.page->CalPedidoClick();
        QVERIFY(q.w->state.calculationPending());
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("CÓDIGO TRANSPORTADORA NÃO FOI PREENCHIDA  ")});
        QCOMPARE(quoteColumn(db, QStringLiteral("VALORPEDIDO")).toDouble(), 0.0);
        QVERIFY(q.printed.isEmpty());
        rec.clear();
        q.field<QLineEdit>("CodTra")->setText(QStringLiteral("3"));
        q.page->CalPedidoClick();
        QVERIFY2(!q.w->state.calculationPending(), qPrintable(rec.texts().join(u'|')));
        QCOMPARE(quoteColumn(db, QStringLiteral("VALORPEDIDO")).toDouble(), 500.0);
        QCOMPARE(quoteColumn(db, QStringLiteral("VALORPEDIDO"), "CAPPED").toDouble(), 0.0);
        QVERIFY(rec.contains(QStringLiteral("Cálculo efetuado!!")));
        QCOMPARE(q.field<QLabel>("LTotPed")->text(), QStringLiteral("R$ 500,00"));
        QCOMPARE(q.field<QLabel>("LTotPcs")->text(), QStringLiteral("10"));
        QCOMPARE(!q.printed.isEmpty(), previewed);
    }

    // A long quote runs under the progress strip; the window is the user's again afterwards.
    void longQuoteUnderTheStrip()
    {
        TestDb db;
        seedQuotePage(db);
        {
            TxGuard tx(db.dm().db(DbId::Main));
            for (int i = 2; i <= 260; ++i)
                Sql::exec(tx.db(), QStringLiteral("insert into ORCCOR (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, "
                                                  "QTDTOTAL, T1, VALORDIGITADO, PERCDES, IPIPER, SUBTRI) values (77, 2, 1, 1, 'AZUL', :I, "
                                                  ":I, 'REF1', 1, 1, 2, 0, 0, 0)"),
                          {{QStringLiteral("I"), i}});
            tx.commit();
        }
        QuotePage q;
        q.w->Par = QString(100, u'N');
        MessageRecorder rec;
        q.page->CalPedidoClick();
        QVERIFY(!q.w->state.calculationPending());
        QCOMPARE(quoteColumn(db, QStringLiteral("VALORPEDIDO")).toDouble(), 500.0 + 259 * 2.0);
        QVERIFY(q.page->window()->isEnabled());
        QVERIFY(!q.field<ProgressStrip>("ProgressoCalculo")->isVisible());
        QVERIFY(!q.field<ProgressStrip>("ProgressoCalculo")->isRunning());
    }

    // The history lists the customer's orders, the one of the quote's number too; its
    // transfers write the quote's header.
    void historyOverOrders()
    {
        TestDb db;
        seedQuotePage(db);
        db.exec(DbId::Main, QStringLiteral("update CAPPED set CODIGOTRANSPORTADORA = 3, FRETE = 'FOB', OBSERVACAO = 'do pedido', "
                                           "DATAPEDIDO = :D where PEDIDO = 77"),
                {{QStringLiteral("D"), QDate::currentDate().addDays(-10)}});
        QuotePage q;
        MessageRecorder rec;
        q.w->state.SitPed = 0;
        q.page->openHistory();
        QVERIFY(q.w->state.calculationPending());
        auto* grid = q.field<QTableWidget>("DBGrid4");
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("77"));
        q.page->transferCarrier();
        q.page->transferNote();
        QCOMPARE(quoteColumn(db, QStringLiteral("CODIGOTRANSPORTADORA")).toInt(), 3);
        QCOMPARE(quoteColumn(db, QStringLiteral("FRETE")).toString().trimmed(), QStringLiteral("FOB"));
        QCOMPARE(quoteColumn(db, QStringLiteral("OBSERVACAO")).toString(), QStringLiteral("do pedido"));
        QVERIFY(rec.texts().isEmpty());
        // the order of the history previews as an order
        struct KindRecorder : FakeDocumentOutputs {
            QStringList printed;
            OutputOutcome print(const SalesDocumentKind& kind, int mode, const OutputRequest& r) override
            {
                printed << QStringLiteral("%1 %2 %3").arg(kind.headerTable).arg(mode).arg(r.number);
                return {true, {}, {}};
            }
        } kinds;
        kinds.onPrint = [](int, const OutputRequest&) { return OutputOutcome{}; };
        q.w->setLinks(OrderEntryLinks::withOutputs(&kinds));
        q.page->outputsChanged();
        QVERIFY(q.field<QPushButton>("SpeedButton50")->isEnabled());
        q.field<QPushButton>("SpeedButton50")->click();
        QCOMPARE(kinds.printed, QStringList{QStringLiteral("CapPed 0 77")});
    }

    // The remarks go whole at every change; a failed write is said once and the text goes
    // with the next change.
    void remarksStoredAsTheyChange()
    {
        TestDb db;
        seedQuotePage(db);
        QuotePage q;
        MessageRecorder rec;
        auto* obs = q.field<QPlainTextEdit>("ObsPed");
        obs->setPlainText(QStringLiteral("primeira"));
        QCOMPARE(quoteColumn(db, QStringLiteral("OBSERVACAO")).toString(), QStringLiteral("primeira"));
        db.exec(DbId::Main, QStringLiteral("create exception KQ_NO_OBS 'sem observacao'"));
        db.exec(DbId::Main, QStringLiteral("create trigger KQ_ORCCAP_OBS for ORCCAP before update as begin "
                                           "if (new.OBSERVACAO is distinct from old.OBSERVACAO) then exception KQ_NO_OBS; end"));
        obs->setPlainText(QStringLiteral("segunda"));
        obs->setPlainText(QStringLiteral("terceira"));
        QCOMPARE(rec.texts().size(), 1);
        QVERIFY(rec.texts().first().startsWith(QStringLiteral("A OBSERVAÇÃO DO ORÇAMENTO NÃO FOI GRAVADA")));
        db.exec(DbId::Main, QStringLiteral("drop trigger KQ_ORCCAP_OBS"));
        obs->setPlainText(QStringLiteral("quarta"));
        QCOMPARE(quoteColumn(db, QStringLiteral("OBSERVACAO")).toString(), QStringLiteral("quarta"));
        QCOMPARE(rec.texts().size(), 1);
        // filled by the program (a quote loaded): nothing written
        q.page->setNoteByProgram(QStringLiteral("carregada"));
        QCOMPARE(quoteColumn(db, QStringLiteral("OBSERVACAO")).toString(), QStringLiteral("quarta"));
    }
};

KQ_REGISTER_TEST(TestQuoteFinishPage, "test_quote_finish_page");
#include "test_quote_finish_page.moc"

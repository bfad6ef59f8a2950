// The quote window with its own footers, headless on embedded files: the rows in the order's
// place, the number field's commands, and what the window does after a deletion, a copy, a
// conversion, a change of customer and a mail.
#include "data/session.h"
#include "orders/lookups/cancellation_panel.h"
#include "orders/store/order_in_use_marks.h"
#include "orders/tests/quote_copy_fixture.h"
#include "orders/tests/window_controls.h"
#include "quotes/quote_entry_004.h"
#include "orders/windows/document_footer_bar.h"
#include "quotes/tests/quote_footer_doubles.h"
#include "testsupport/mail_window_double.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include <memory>

namespace quotewindowfooter {

using QC = DocumentCommand;
using Ans = Messages::Answer;

// Quote 10 of customer 5 at company 1, stored, calculated and free, opened in the quote window
// as the user does: the number typed and left.
struct OpenQuote {
    TestDb db;
    footertest::QuotePrints prints;
    MessageRecorder rec;
    std::unique_ptr<TRepForDet004> w;
    OpenQuote()
    {
        quotefix::seedQuoteBase(db);
        quotefix::seedQuote(db);
        db.exec(DbId::Main, QStringLiteral("update ORCCAP set SEL = ' ', BORDERO = 0, CANCELADO = 0 where PEDIDO = 10"));
        session() = Session{};
        w = std::make_unique<TRepForDet004>(&prints);
        w->setHandOver({0, 0, 5, QStringLiteral("Orçamento: LOJA A")});
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QVERIFY(number()->hasFocus());
        number()->setText(QStringLiteral("10"));
        ctl<QLineEdit>(*w, "Comprador")->setFocus();
        QCoreApplication::processEvents();
    }
    // closed, so that its in-use mark is let go as the user's closing does
    ~OpenQuote()
    {
        w->state.SitPed = 0;
        w->close();
    }
    QLineEdit* number() const { return ctl<QLineEdit>(*w, "Pedido"); }
    QPushButton* button(QC c) const { return w->footer()->button(c); }
    QTabWidget* pages() const { return ctl<QTabWidget>(*w, "Tela1"); }
    QString sel() { return db.scalar(DbId::Main, QStringLiteral("select SEL from ORCCAP where PEDIDO = 10")).toString(); }
    int rows(const char* table, int number)
    {
        return copyfix::count(db, DbId::Main, QLatin1String(table), number);
    }
};

} // namespace quotewindowfooter

using namespace quotewindowfooter;

class TestQuoteEntryFooter : public QObject {
    Q_OBJECT
private slots:
    // The quote's rows stand where the order's bottom bar and header commands were, which do
    // not show; its cancellation panel docks on the header page; the number field's commands
    // while it has the focus, the quote's once it is left.
    void rowsInPlaceOfTheOrders()
    {
        OpenQuote q;
        QVERIFY2(q.rec.texts().isEmpty(), qPrintable(q.rec.texts().join(u'|')));
        QCOMPARE(q.w->state.Cond, 1);
        DocumentFooterBar* f = q.w->footer();
        QVERIFY(f->windowRow()->isVisible());
        QCOMPARE(f->headerPageRow()->parentWidget(), static_cast<QWidget*>(part<OrderHeaderPage>(*q.w)));
        QVERIFY(f->headerPageRow()->isVisible());
        // the order's bottom bar is not made for the quote: none of its buttons shows
        for (const QPushButton* b : q.w->findChildren<QPushButton*>(QStringLiteral("UltPed")))
            QVERIFY(!b->isVisible());
        QVERIFY(!ctl<QPushButton>(*q.w, "EliminarPedido")->parentWidget()->isVisible());
        QCOMPARE(f->TelCan->parentWidget(), static_cast<QWidget*>(part<OrderHeaderPage>(*q.w)));
        QVERIFY(ctl<QWidget>(*q.w, "Progresso")->isVisible());

        for (QC c : {QC::Preview, QC::ToExcel, QC::PdfCopy, QC::Mail, QC::Copy, QC::Delete, QC::Convert})
            QVERIFY2(q.button(c)->isEnabled(), qPrintable(q.button(c)->text()));
        QVERIFY(!q.button(QC::QuickHeader)->isEnabled());
        q.number()->setFocus();
        QVERIFY(!q.button(QC::Preview)->isEnabled());
        QVERIFY(!q.button(QC::ToExcel)->isEnabled());
        QVERIFY(q.button(QC::QuickHeader)->isEnabled());
        QVERIFY(!q.button(QC::LastDocuments)->isEnabled()); // nothing handed over to pick with

        q.button(QC::Cancel)->click();
        QVERIFY(f->TelCan->isVisible());
    }

    // "ELIMINA ORÇAM." from the items page: the rows gone, the window back on the header with
    // nothing open, and no mark left to clear on the next quote of that number.
    void deletionLeavesNothingOpen()
    {
        OpenQuote q;
        QCOMPARE(q.sel(), QStringLiteral("U"));
        QVERIFY(OrderInUseMarks::holding(SalesDocumentKind::quote()).contains(10));
        q.w->selectPage(2);
        QCOMPARE(q.pages()->currentIndex(), 1);
        q.rec.queueAnswers({Ans::Yes});
        q.button(QC::Delete)->click();
        for (const char* t : {"ORCCAP", "ORCCOR", "ORCPERMUL", "ORCPERMULFIN"})
            QVERIFY2(q.rows(t, 10) == 0, t);
        QCOMPARE(q.pages()->currentIndex(), 0);
        QCOMPARE(q.w->state.Cond, 0);
        QCOMPARE(q.w->state.SitPed, 0);
        QVERIFY(!OrderInUseMarks::holding(SalesDocumentKind::quote()).contains(10));
        // the commands on the quote refuse now
        q.rec.clear();
        q.button(QC::Convert)->click();
        QCOMPARE(q.rec.texts(), QStringList{QStringLiteral("NÃO HÁ ORÇAMENTO PARA TRANSFORMAR EM PEDIDO!!!!")});
        // another workstation's quote 10 keeps its mark when this window closes
        quotefix::seedQuote(q.db);
        QVERIFY(q.w->close());
        QCOMPARE(q.sel(), QStringLiteral("U"));
    }

    // "COPIAR O ORÇAMENTO": the new quote and its block number in the header, to be opened
    // on leaving the number.
    void copyShowsTheNewQuote()
    {
        OpenQuote q;
        q.button(QC::Copy)->click();
        QVERIFY2(q.rec.contains(QStringLiteral("COPIA DO PEDIDO EFETIVADA!!")), qPrintable(q.rec.texts().join(u'|')));
        QCOMPARE(q.rows("ORCCAP", 11), 1);
        QCOMPARE(q.number()->text(), QStringLiteral("11"));
        const QString block = q.db.scalar(DbId::Trans, QStringLiteral("select PEDSEQ from REPRES where CODIGO = 1")).toString();
        QCOMPARE(block, QStringLiteral("42"));
        QCOMPARE(ctl<QLineEdit>(*q.w, "PedidoRep")->text(), block);
    }

    // "TRANSFORMA EM PEDIDO": the order handed over to the main window and the quote window gone.
    void conversionClosesTheWindow()
    {
        OpenQuote q;
        session().PedTra = 0;
        q.button(QC::Convert)->click();
        QCOMPARE(q.rows("CAPPED", 11), 1);
        QCOMPARE(session().PedTra, 11);
        QVERIFY(!q.w->isVisible());
        QCOMPARE(q.db.scalar(DbId::Main, QStringLiteral("select BORDERO from ORCCAP where PEDIDO = 10")).toInt(), 11);
    }

    // "TROCAR CLIENTE": the window works for the customer picked; Yes moves the stored quote,
    // whose calculation is then pending (the window will not close on it); a quote not open
    // leaves the number empty for a new one.
    void changeOfCustomer_data()
    {
        QTest::addColumn<bool>("open");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("sitPed");
        QTest::newRow("Yes") << true << int(Ans::Yes) << 6 << "10" << 999;
        QTest::newRow("No") << true << int(Ans::No) << 5 << "10" << 0;
        QTest::newRow("nothing open") << false << int(Ans::Yes) << 5 << "" << 0;
    }
    void changeOfCustomer()
    {
        QFETCH(bool, open);
        QFETCH(int, answer);
        QFETCH(int, stored);
        QFETCH(QString, number);
        QFETCH(int, sitPed);
        OpenQuote q;
        if (!open)
            q.w->state.Cond = 0;
        q.rec.queueAnswers({Ans(answer)});
        q.w->footer()->actions().chooseCustomer = [] { return 6; };
        q.button(QC::ChangeCustomer)->click();
        QCOMPARE(q.w->CodCli, 6);
        QVERIFY2(ctl<QLabel>(*q.w, "Label12")->text().endsWith(QLatin1String(": LOJA B")),
                 qPrintable(ctl<QLabel>(*q.w, "Label12")->text()));
        QCOMPARE(q.db.scalar(DbId::Main, QStringLiteral("select CODIGOCLIENTE from ORCCAP where PEDIDO = 10")).toInt(), stored);
        QCOMPARE(q.number()->text(), number);
        QCOMPARE(q.w->state.SitPed, sitPed);
        QCOMPARE(q.w->close(), sitPed != 999);
        q.w->state.SitPed = 0;
    }

    // "Enviar por email": the quote read again (what another workstation stored meanwhile
    // shows), then the totals page where the kind runs it, without a word about the page.
    void mailReadsTheQuoteAgain()
    {
        OpenQuote q;
        kqtest::MailWindowDouble::install();
        q.db.exec(DbId::Main, QStringLiteral("update CLIENTE set EMAIL = 'ana@loja.com.br' where CODIGO = 5"));
        q.db.exec(DbId::Main, QStringLiteral("update ORCCAP set COMPRADOR = 'NOVO' where PEDIDO = 10"));
        q.rec.clear();
        q.button(QC::Mail)->click();
        windowRegistry().unregisterFactory(QString::fromLatin1(MailHandoff::kWindowName));
        QCOMPARE(kqtest::MailWindowDouble::seen.size(), 1);
        QCOMPARE(q.w->state.Cond, 1);
        QCOMPARE(ctl<QLineEdit>(*q.w, "Comprador")->text(), QStringLiteral("NOVO"));
        QCOMPARE(q.pages()->currentIndex(), q.pages()->isTabEnabled(2) ? 2 : 0);
        QVERIFY2(q.rec.texts().isEmpty(), qPrintable(q.rec.texts().join(u'|')));
    }
};

KQ_REGISTER_TEST(TestQuoteEntryFooter, "test_quote_entry_footer");
#include "test_quote_entry_footer.moc"

// The quote entry window driven headless on embedded files: the quick header and both saves
// into OrcCap column by column, reopening with its status and in-use mark, F3 through its link
// and the notes. (What every kind's window shares: test_entry_window_kinds,
// test_entry_choice_lists.)
#include "data/session.h"
#include "orders/tests/document_rows.h"
#include "orders/tests/window_controls.h"
#include "orders/windows/order_header_page.h"
#include "quotes/quote_entry_004.h"
#include "orders/windows/document_footer_bar.h"
#include "quotes/quotes.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"
#include "ui/registry_store.h"
#include "ui/window_registry.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QTableWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <QtTest>
#include <memory>

namespace {
const QString kNoOptions(70, u'0');

// Positions are 1-based, as the option numbers are, while the string index starts at 0:
// options({22}) puts the "1" at index 21. A position must lie between 1 and 70, because nothing
// here checks it.
QString options(std::initializer_list<int> on)
{
    QString p = kNoOptions;
    for (int pos : on)
        p[pos - 1] = u'1';
    return p;
}

// Stores the parties the tests share: active customer 5 with seller 4, company 1 and its option
// string. Call it once per database, before a window opens. With obsOrc 0 the company's quote note
// is left out of new quotes, so a test can look at the typed or the customer's note alone.
void seed(TestDb& db, const QString& parEmp = kNoOptions, int agencyType = 1, int obsOrc = 1)
{
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, CIDADE, UF, CGC, SITUACAO, CODVEN, CONTATO, "
                                       "CODIGOTRANSPORTADORA) values (5, 'LOJA A', 'CAMPINAS', 'SP', '1', 0, 4, 'ANA', 3)"));
    db.exec(DbId::Trans, QStringLiteral("insert into USUARIO (CODIGO, NOME, TIPO) values (1, 'AGENCIA', :T)"),
            {{QStringLiteral(":T"), agencyType}});
    // PEDSEQ 41 makes 42 the next block number, which several tests expect. The quote note and the
    // order note have different texts, so a header that took the wrong one is noticed.
    db.exec(DbId::Trans,
            QStringLiteral("insert into REPRES (CODIGO, NOME, PEDSEQ, CONCLI, OBSORC, OBSERVACAOORC, OBSPED, OBSERVACAO) "
                           "values (1, 'FABRICA', 41, 1, :O, :N, 1, :P)"),
            {{QStringLiteral(":O"), obsOrc},
             {QStringLiteral(":N"), RegistryStore::noteBytes(QStringLiteral("Validade da proposta: 10 dias"))},
             {QStringLiteral(":P"), RegistryStore::noteBytes(QStringLiteral("nota de pedido"))}});
    db.exec(DbId::Trans, QStringLiteral("insert into VENDEDOR (CODIGO, NOME) values (4, 'JOAO')"));
    db.exec(DbId::Trans, QStringLiteral("insert into PAREMP (CODIGO, PARAMETRO) values (1, :P)"), {{QStringLiteral(":P"), parEmp}});
}

QSqlRecord quote(TestDb& db, int number) { return docrows::header(db, SalesDocumentKind::quote(), number); }
int count(TestDb& db, const char* table) { return docrows::count(db, table); }
// The tests expect true for a number the window handed out itself and false for one the user
// typed.
bool held(TestDb& db, int number) { return docrows::held(db, SalesDocumentKind::quote(), number); }

// A stored quote as another session left it.
void storeQuote(TestDb& db, int number, int customer, int bordero = 0, const QString& sel = QStringLiteral(" "))
{
    // Later checks lean on these values: buyer ANA and the note "guardada" tell a loaded or
    // untouched row from a new one, and block 7 of company 1 is the number that counts as taken.
    db.exec(DbId::Main,
            QStringLiteral("insert into ORCCAP (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, CODIGOVENDEDOR, DATAPEDIDO, "
                           "COMPRADOR, VALORPEDIDO, BORDERO, SEL, PEDSEQREP, OBSERVACAO) "
                           "values (:P, :C, 1, 4, '2026-03-02', 'ANA', 10.5, :B, :S, 7, :O)"),
            {{QStringLiteral(":P"), number},
             {QStringLiteral(":C"), customer},
             {QStringLiteral(":B"), bordero},
             {QStringLiteral(":S"), sel},
             {QStringLiteral(":O"), RegistryStore::noteBytes(QStringLiteral("guardada"))}});
}

// Clears the global session first, so nothing an earlier test left there reaches this window. The
// hand-over carries number 0, meaning no quote yet, only the customer. Callers declare the result
// after their TestDb, so the window is destroyed while the database still exists.
std::unique_ptr<TRepForDet004> openWindow(int customer = 5)
{
    session() = Session{};
    auto w = std::make_unique<TRepForDet004>();
    w->setHandOver({0, 0, customer, QStringLiteral("Orçamento: LOJA A")});
    w->show();
    return w;
}

// Setting the text does not move the focus, so the leave handler is called by hand. An empty text
// asks for a new number, a stored number opens that quote, and an unknown one leads to a question.
void typeNumber(TRepForDet004& w, const QString& number)
{
    ctl<QLineEdit>(w, "Pedido")->setText(number);
    w.PedidoExit();
}

// Delivers the event straight to the field, so it works without an active window. sendEvent
// returns after the handlers have run, which is why the event can live on the stack;
// QApplication::focusWidget() is not changed by it.
void focusIn(QWidget* field)
{
    QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(field, &in);
}
}

class TestQuoteEntry004 : public QObject {
    Q_OBJECT
private slots:
    // Follows one quote through both saves. The block number shows the difference: PEDSEQ is 41,
    // the window offers 42, the first save moves the counter to 42, and the second save stores a
    // typed 77 in the quote while the counter stays at 42.
    void quickHeaderStoresTheQuoteRow()
    {
        TestDb db;
        seed(db);
        MessageRecorder rec;
        auto w = openWindow();
        QCOMPARE(ctl<QLabel>(*w, "TitleLabel")->text(), QStringLiteral("Inclusão de orçamentos - 004"));
        w->NewOrder();
        QVERIFY2(ctl<QLineEdit>(*w, "Pedido")->text() == QStringLiteral("1"), qPrintable(rec.texts().join(u'|')));
        QVERIFY(held(db, 1));
        QCOMPARE(ctl<QLineEdit>(*w, "PedidoRep")->text(), QStringLiteral("42"));
        QVERIFY(rec.contains(QStringLiteral("ESTE É O PRIMEIRO PEDIDO DESTE CLIENTE!!!!!")));
        w->PedidoExit(); // right after the quick header: nothing loaded
        rec.clear();
        w->GraCapItemClick();
        const QSqlRecord r = quote(db, 1);
        QVERIFY2(!r.isEmpty(), qPrintable(rec.texts().join(u'|')));
        // The window shares its code with orders, so the header must be shown not to have landed
        // in the orders' table as well.
        QCOMPARE(count(db, "CAPPED"), 0);
        // the first save's values, as the quote header takes them
        const QStringList wrong = docrows::differences(r, docrows::quickHeaderValues(QStringLiteral(".")));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'|')));
        QVERIFY(r.value("DATAPROGRAMACAO").isNull());
        QCOMPARE(r.value("DATAPEDIDO").toDate(), QDate::currentDate());
        // the company's quote note (ObsOrc) replaces the note
        QCOMPARE(RegistryStore::noteText(r.value("OBSERVACAO")), QStringLiteral("Validade da proposta: 10 dias"));
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select PEDSEQ from REPRES where CODIGO = 1")).toInt(), 42);
        QCOMPARE(w->NaoGravou(), 0);
        // Cond tells how the header came about: 9 after this first save, 1 once a stored quote has
        // been opened, 0 for a typed number accepted as new.
        QCOMPARE(w->state.Cond, 9);
        // "GRAVA >> ITENS" goes on to the items page
        QVERIFY(ctl<QTabWidget>(*w, "Tela1")->isTabEnabled(1));
        QCOMPARE(ctl<QTabWidget>(*w, "Tela1")->currentIndex(), 1);

        // a second save writes the header page's eleven columns only
        db.exec(DbId::Main, QStringLiteral("update ORCCAP set BORDERO = 812, VALORPEDIDO = 321.5, TOTDES = 2, FRETE = 'CIF', "
                                           "CODIGOTRANSPORTADORA = 9 where PEDIDO = 1"));
        // Taken after the direct update, so the values changed behind the window's back belong to
        // the baseline. If the second save wrote one of those columns from what the window still
        // holds, it would show up as a difference.
        const QSqlRecord before = quote(db, 1);
        ctl<QLineEdit>(*w, "Comprador")->setText(QStringLiteral("JOSE"));
        ctl<QLineEdit>(*w, "OrdCom")->setText(QStringLiteral("OC-9"));
        ctl<QLineEdit>(*w, "PedidoRep")->setText(QStringLiteral("77"));
        // A total typed now must not reach the row: VALORPEDIDO is still 321.5 afterwards. Only
        // the first save takes it, as quoteGivenByItsTotal shows.
        ctl<QLineEdit>(*w, "ValTotPed")->setText(QStringLiteral("5,00"));
        rec.clear();
        w->GraCapClick();
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|')));
        const QSqlRecord after = quote(db, 1);
        const QStringList written = SalesDocumentKind::quote().entry.headerUpdateColumns;
        // changedBesides excuses every column in this list, so a column added to it by mistake
        // would pass unnoticed. The fixed count and the BORDERO check below guard the list itself.
        QCOMPARE(written.size(), 11);
        QVERIFY(!written.contains(QStringLiteral("BORDERO")));
        QCOMPARE(docrows::changedBesides(before, after, written), QStringList());
        QCOMPARE(after.value("COMPRADOR").toString(), QStringLiteral("JOSE"));
        QCOMPARE(after.value("ORDCOM").toString(), QStringLiteral("OC-9"));
        QCOMPARE(after.value("PEDSEQREP").toInt(), 77);
        QCOMPARE(after.value("BORDERO").toInt(), 812);
        QCOMPARE(after.value("VALORPEDIDO").toDouble(), 321.5);
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select PEDSEQ from REPRES where CODIGO = 1")).toInt(), 42);
        w->close();
        // A quote created in this window keeps its "." after closing, unlike a stored one, which
        // goes from "U" back to a blank.
        QCOMPARE(quote(db, 1).value("SEL").toString(), QStringLiteral("."));
    }

    // A quote may be given by its total alone, without items. The typed text uses points for
    // thousands and a comma for decimals, so "1.234.567,89" is stored as 1234567.89, and "GRAVA >>
    // ITENS" then stays on the header page instead of moving to the items.
    void quoteGivenByItsTotal()
    {
        TestDb db;
        seed(db, kNoOptions, 1, 0);
        MessageRecorder rec;
        auto w = openWindow();
        w->NewOrder();
        w->PedidoExit();
        ctl<QLineEdit>(*w, "ValTotPed")->setText(QStringLiteral("1.234.567,89"));
        rec.clear();
        w->GraCapItemClick();
        QCOMPARE(quote(db, 1).value("VALORPEDIDO").toDouble(), 1234567.89);
        QVERIFY(RegistryStore::noteText(quote(db, 1).value("OBSERVACAO")).isEmpty()); // no ObsOrc: the note as typed
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|'))); // back to the number, no page
        QCOMPARE(ctl<QTabWidget>(*w, "Tela1")->currentIndex(), 0);
    }

    // With option 22 on, leaving the number fills the delivery field with today plus 30 days. The
    // column is compared as text with what the field showed, so a date stored in another format
    // would fail too.
    void maskedForecastIsTheOneStored()
    {
        TestDb db;
        seed(db, options({22}));
        MessageRecorder rec;
        auto w = openWindow();
        w->NewOrder();
        w->PedidoExit();
        const QString masked = ctl<QLineEdit>(*w, "DataEntregaD")->text();
        QCOMPARE(masked, QDate::currentDate().addDays(30).toString(QStringLiteral("dd/MM/yyyy")));
        w->GraCapClick();
        QCOMPARE(quote(db, 1).value("DATAENTREGA").toString(), masked);
    }

    // BORDERO serves as status and as order number: 0 is open, 3 is cancelled, and 812 is the
    // order the quote became. Only the last may show the status label; a 3 must not be read as
    // order number 3.
    void storedQuoteOpensWithItsStatusAndMark_data()
    {
        QTest::addColumn<int>("bordero");
        QTest::addColumn<bool>("shown");
        QTest::newRow("open") << 0 << false;
        QTest::newRow("cancelled") << 3 << false;
        QTest::newRow("became order 812") << 812 << true;
    }
    void storedQuoteOpensWithItsStatusAndMark()
    {
        QFETCH(int, bordero);
        QFETCH(bool, shown);
        TestDb db;
        seed(db);
        storeQuote(db, 30, 5, bordero);
        MessageRecorder rec;
        auto w = openWindow();
        typeNumber(*w, QStringLiteral("30"));
        QCOMPARE(w->state.Cond, 1);
        QCOMPARE(ctl<QLabel>(*w, "Label12")->text(), QStringLiteral("Orçcamento: LOJA A"));
        QCOMPARE(ctl<QLabel>(*w, "Status")->isVisible(), shown);
        if (shown)
            QCOMPARE(ctl<QLabel>(*w, "Status")->text(), QStringLiteral("Foi para ped.:812"));
        QCOMPARE(ctl<QPlainTextEdit>(*w, "ObsPed")->toPlainText(), QStringLiteral("guardada"));
        // "U" marks the row as in use while the window has it open. Closing must put the blank
        // back, or the quote would go on looking occupied.
        QCOMPARE(quote(db, 30).value("SEL").toString(), QStringLiteral("U"));
        // Matters for the row with BORDERO 3: even a cancelled quote opens without this question.
        QVERIFY(!rec.contains(QStringLiteral("Pedido cancelado  - ABORTA?")));
        w->close();
        QCOMPARE(quote(db, 30).value("SEL").toString(), QStringLiteral(" "));
        // Opening and closing without a save must leave the status as it was.
        QCOMPARE(quote(db, 30).value("BORDERO").toInt(), bordero);
    }

    // Situation 2 instead of 0 brings up the panel for new and stored quotes alike, but it only
    // informs: the new number is still registered and the stored quote still opens.
    void customerNotActiveShowsTheSituationPanel()
    {
        TestDb db;
        seed(db);
        db.exec(DbId::Main, QStringLiteral("update CLIENTE set SITUACAO = 2 where CODIGO = 5"));
        storeQuote(db, 30, 5);
        MessageRecorder rec;
        auto w = openWindow();
        auto* panel = ctl<QWidget>(*w, "TelCliBlo");
        typeNumber(*w, QString()); // a new quote: its number, then the panel
        QCOMPARE(ctl<QLineEdit>(*w, "Pedido")->text(), QStringLiteral("31"));
        QVERIFY(held(db, 31));
        QVERIFY(panel->isVisible());
        // Hidden by hand so that the last check sees the panel shown again by the second number,
        // not left over from the first.
        panel->hide();
        w->PedidoEnter();
        typeNumber(*w, QStringLiteral("30")); // a stored one opens, with the panel
        QCOMPARE(w->state.Cond, 1);
        QVERIFY(panel->isVisible());
    }

    // The order's own rules on the same window: the open-warranty warning on leaving the
    // company and the seller fixed to the customer (NMV); the quote has neither.
    void orderOnlyRules_data()
    {
        QTest::addColumn<bool>("quote");
        QTest::newRow("order") << false;
        QTest::newRow("quote") << true;
    }
    void orderOnlyRules()
    {
        // This local hides the helper function quote(), so the row is read further down through
        // the kind's own database and table, which also serves the order case.
        QFETCH(bool, quote);
        const SalesDocumentKind& kind = quote ? SalesDocumentKind::quote() : SalesDocumentKind::order();
        TestDb db;
        seed(db, kNoOptions, 0);
        // These two rows give customer 5 an open warranty at company 1, which is what the order's
        // warning looks for.
        db.exec(DbId::Trans, QStringLiteral("insert into GARCAP (PEDIDO, CODIGOFORNECEDOR, CODIGOCLIENTE) values (1, 1, 5)"));
        db.exec(DbId::Trans, QStringLiteral("insert into SITGAR (PEDIDO) values (1)"));
        MessageRecorder rec;
        session() = Session{};
        TRepForDet037 w(kind);
        w.setHandOver({0, 0, 5, QString()});
        w.show();
        // Set after the session was reset above; set any earlier, the reset would wipe it and the
        // seller rule would not be tested.
        session().NMV = 1;
        w.PedidoExit(); // a new number
        const int number = ctl<QLineEdit>(w, "Pedido")->text().toInt();
        QVERIFY(number > 0);
        auto* company = ctl<QLineEdit>(w, "CodigoFornecedor");
        company->setText(QStringLiteral("1"));
        QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason), out(QEvent::FocusOut, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(company, &in);
        QCoreApplication::sendEvent(company, &out);
        // Leaving the field only queues its check. Running it here directly makes the result
        // available at once, without waiting for the event loop, and the true result proves that a
        // check was in fact queued.
        QVERIFY(part<OrderHeaderPage>(w)->runQueuedLeaveCheck());
        QCOMPARE(rec.contains(OrderHeaderFieldRules::openWarrantiesMessage()), !quote);
        ctl<QLineEdit>(w, "DataPedido")->setText(QStringLiteral("02/03/2026"));
        // Seller 0 is typed for both kinds. The order replaces it with the customer's seller, 4,
        // while the quote stores the 0 as typed.
        ctl<QLineEdit>(w, "CodigoVendedor")->setText(QStringLiteral("0"));
        w.GraCapClick();
        QCOMPARE(db.scalar(kind.headerDatabase,
                           QStringLiteral("select CODIGOVENDEDOR from %1 where PEDIDO = :P").arg(kind.headerTable),
                           {{QStringLiteral(":P"), number}})
                     .toInt(),
                 quote ? 0 : 4);
        // A pending calculation makes the window refuse to close, so the state is cleared first.
        w.state.SitPed = 0;
        w.close();
    }

    void typedNumberWithoutQuote()
    {
        TestDb db;
        seed(db);
        MessageRecorder rec;
        auto w = openWindow();
        // The answer has to be queued beforehand, because the question is asked and answered
        // inside the leave handler that typeNumber calls.
        rec.queueAnswers({Messages::Answer::Yes});
        typeNumber(*w, QStringLiteral("55"));
        QVERIFY(rec.contains(QStringLiteral("Orçamento não existe")));
        QVERIFY(rec.contains(QStringLiteral("Deseja Usar este número para um orçamento novo?")));
        QCOMPARE(w->state.Cond, 0);
        QVERIFY(!held(db, 55)); // a typed number is not registered
        // another workstation stores it first: the insert says so and keeps the header
        storeQuote(db, 55, 5);
        // Without the quick header nothing fills these fields, so the test types what the save
        // needs. The buyer MEU differs from the stored ANA, to tell which header survived on the
        // screen and which in the table.
        ctl<QLineEdit>(*w, "DataPedido")->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        ctl<QLineEdit>(*w, "CodigoFornecedor")->setText(QStringLiteral("1"));
        ctl<QLineEdit>(*w, "CodigoVendedor")->setText(QStringLiteral("4"));
        ctl<QLineEdit>(*w, "Comprador")->setText(QStringLiteral("MEU"));
        rec.clear();
        w->GraCapClick();
        QVERIFY2(rec.last().text.startsWith(QStringLiteral("O ORÇAMENTO 55 JÁ FOI GRAVADO POR OUTRA ESTAÇÃO - A CAPA NÃO FOI GRAVADA")),
                 qPrintable(rec.texts().join(u'|')));
        QCOMPARE(ctl<QLineEdit>(*w, "Comprador")->text(), QStringLiteral("MEU"));
        QCOMPARE(quote(db, 55).value("COMPRADOR").toString(), QStringLiteral("ANA"));
        // The counter lives in a different database from the header, so this checks that a refused
        // header does not use up a block number: it stays at 41.
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select PEDSEQ from REPRES where CODIGO = 1")).toInt(), 41);
        // the transaction ended: another connection writes the row at once
        db.exec(DbId::Main, QStringLiteral("update ORCCAP set COMPRADOR = 'OUTRO' where PEDIDO = 55"));
    }

    // The pending state is set by hand, without typing an item. Both ways out of the quote, a new
    // number and closing, must be refused until it is cleared.
    void pendingCalculation()
    {
        TestDb db;
        seed(db);
        storeQuote(db, 30, 5);
        MessageRecorder rec;
        auto w = openWindow();
        typeNumber(*w, QStringLiteral("30"));
        w->state.SitPed = OrderEntryState::kPending;
        w->NewOrder(); // refused before the number is touched
        QCOMPARE(rec.last().text, QStringLiteral("PEDIDO NÃO FOI CALCULADO"));
        QCOMPARE(ctl<QLineEdit>(*w, "Pedido")->text(), QStringLiteral("30"));
        // ORCCONT still being empty shows that the refusal came before a new number was
        // registered.
        QCOMPARE(count(db, "ORCCONT"), 0);
        QVERIFY(!w->close());
        QCOMPARE(rec.last().text, QStringLiteral("ORÇAMENTO NÃO FOI CALCULADO"));
        w->state.SitPed = 0;
        QVERIFY(w->close());
    }

    void f3PicksThroughItsLink()
    {
        TestDb db;
        seed(db);
        storeQuote(db, 30, 5);
        MessageRecorder rec;
        {
            auto w = openWindow();
            // A window built directly has no pick function linked, so its button is disabled. The
            // F3 key still reaches the handler, which must answer with a message instead of doing
            // nothing.
            QVERIFY(!w->footer()->button(DocumentCommand::LastDocuments)->isEnabled());
            QTest::keyClick(ctl<QLineEdit>(*w, "Pedido"), Qt::Key_F3);
            QCOMPARE(rec.last().text, QStringLiteral("CONSULTA NÃO DISPONÍVEL"));
        }
        session() = Session{};
        WindowRegistry reg;
        int asked = 0;
        // Stands in for the list the user picks from: it counts its calls and returns quote 30. It
        // captures a local by reference, so the window must not outlive this test.
        registerQuoteWindows(reg, nullptr, {[&]() -> std::optional<int> {
                                 ++asked;
                                 return 30;
                             }});
        QWidget* win = reg.showModeless(QStringLiteral("TRepForDet004"), [](QWidget* w) {
            dynamic_cast<DocumentEntryWindow*>(w)->setHandOver({0, 0, 5, QStringLiteral("Orçamento: LOJA A")});
        });
        auto* w = qobject_cast<TRepForDet004*>(win);
        QVERIFY(w);
        QPushButton* f3 = w->footer()->button(DocumentCommand::LastDocuments);
        QVERIFY(f3->isEnabled());
        f3->click();
        QCOMPARE(asked, 1);
        QCOMPARE(ctl<QLineEdit>(*w, "Pedido")->text(), QStringLiteral("30"));
        // The click alone has opened the quote; PedidoExit has not been called yet.
        QCOMPARE(w->state.Cond, 1);
        w->PedidoExit();
        QCOMPARE(ctl<QLabel>(*w, "LR")->text(), QStringLiteral("FABRICA"));
        // nothing prints quotes here: the footer's outputs wait
        for (DocumentCommand c : {DocumentCommand::Preview, DocumentCommand::PdfCopy, DocumentCommand::Mail})
            QVERIFY(!w->footer()->button(c)->isEnabled());
        w->close();
        // No smart pointer holds a window that came from the registry, so the test deletes it
        // itself, before the database goes.
        delete w;
    }

    // The block number must be unique within the company, not higher than the counter: 7 belongs
    // to quote 30 and is reported, 8 is free and accepted although the counter stands at 41, and
    // an emptied field is filled again with the next number, 42.
    void blockNumberOfTheCompany()
    {
        TestDb db;
        seed(db);
        storeQuote(db, 30, 5); // block 7 of company 1
        MessageRecorder rec;
        auto w = openWindow();
        w->NewOrder();
        w->PedidoExit();
        auto* block = ctl<QLineEdit>(*w, "PedidoRep");
        block->setText(QStringLiteral("7"));
        w->PedidoRepExit();
        QCOMPARE(rec.last().text, QStringLiteral("Nr.Pedido da Representada ja existente"));
        rec.clear();
        block->setText(QStringLiteral("8"));
        w->PedidoRepExit();
        QVERIFY(rec.texts().isEmpty());
        block->clear();
        w->PedidoRepExit();
        QCOMPARE(block->text(), QStringLiteral("42"));
    }

    void handedOverQuoteOpensOnLeavingTheNumber()
    {
        TestDb db;
        seed(db);
        storeQuote(db, 30, 5);
        MessageRecorder rec;
        session() = Session{};
        WindowRegistry reg;
        registerQuoteWindows(reg);
        // Created here but not shown yet, so the hand-over can be set first. The later
        // showModeless with the same name shows this same window, which is why win stays valid for
        // the checks.
        QWidget* win = reg.open(QStringLiteral("TRepForDet004"));
        dynamic_cast<DocumentEntryWindow*>(win)->setHandOver({30, 1, 5, QStringLiteral("ORÇAMENTO: LOJA A")});
        reg.showModeless(QStringLiteral("TRepForDet004"));
        auto* w = qobject_cast<TRepForDet004*>(win);
        QVERIFY(w);
        QCOMPARE(ctl<QLabel>(*w, "Label12")->text(), QStringLiteral("ORÇAMENTO: LOJA A"));
        QCOMPARE(ctl<QLineEdit>(*w, "Pedido")->text(), QStringLiteral("30"));
        QCOMPARE(ctl<QLineEdit>(*w, "Pedido")->maxLength(), 8);
        // The hand-over fills in only the number and the title. The empty buyer proves that the
        // header is not read until the number is left, when ANA appears and the title is
        // rewritten.
        QVERIFY(ctl<QLineEdit>(*w, "Comprador")->text().isEmpty());
        w->PedidoExit();
        QCOMPARE(ctl<QLineEdit>(*w, "Comprador")->text(), QStringLiteral("ANA"));
        QCOMPARE(ctl<QLabel>(*w, "Label12")->text(), QStringLiteral("Orçcamento: LOJA A"));
        w->close();
        delete w;
    }

    void notesOfNewAndStoredQuotes()
    {
        TestDb db;
        // ObsOrc is off, so the company's quote note does not replace the customer notes under
        // test.
        seed(db, kNoOptions, 1, 0);
        storeQuote(db, 30, 5);
        db.exec(DbId::Main,
                QStringLiteral("insert into CLIOBS (CODIGO, CODREP, OBSERVACAO, APRESENTA, TRANS) values (5, 0, :O, 'S', 'S')"),
                {{QStringLiteral(":O"), RegistryStore::noteBytes(QStringLiteral("geral"))}});
        db.exec(DbId::Main,
                QStringLiteral("insert into CLIOBS (CODIGO, CODREP, OBSERVACAO, APRESENTA, TRANS) values (5, 1, :O, 'N', 'S')"),
                {{QStringLiteral(":O"), RegistryStore::noteBytes(QStringLiteral("da fábrica"))}});
        MessageRecorder rec;
        auto w = openWindow();
        // a stored quote keeps its own note when the general note is shown on entering the seller
        typeNumber(*w, QStringLiteral("30"));
        // Entering the seller field is what shows the general note, the one with CODREP 0. It must
        // stay in its own panel and not overwrite the quote's "guardada".
        focusIn(ctl<QLineEdit>(*w, "CodigoVendedor"));
        QVERIFY(ctl<QWidget>(*w, "TelaCliObs")->isVisible());
        QCOMPARE(ctl<QPlainTextEdit>(*w, "ObsPed")->toPlainText(), QStringLiteral("guardada"));
        QCOMPARE(RegistryStore::noteText(quote(db, 30).value("OBSERVACAO")), QStringLiteral("guardada"));
        // a new quote takes the company's note (shown or not)
        w->PedidoEnter();
        w->NewOrder();
        // This note is stored with APRESENTA "N", so it is not meant for display, yet it is still
        // copied into the new quote. It also wins over the general note, "geral".
        QCOMPARE(ctl<QPlainTextEdit>(*w, "ObsPed")->toPlainText(), QStringLiteral("da fábrica"));
        QCOMPARE(ctl<QLineEdit>(*w, "Pedido")->text(), QStringLiteral("31")); // after the highest header
        w->PedidoExit();
        rec.clear();
        w->GraCapClick();
        QVERIFY2(!quote(db, 31).isEmpty(), qPrintable(rec.texts().join(u'|')));
        QCOMPARE(RegistryStore::noteText(quote(db, 31).value("OBSERVACAO")), QStringLiteral("da fábrica"));
    }
};

// The name is the one the test is registered under. The moc include after it must stay, since a
// Q_OBJECT class defined in a .cpp file needs its generated code compiled in here.
KQ_REGISTER_TEST(TestQuoteEntry004, "test_quote_entry_004");
#include "test_quote_entry_004.moc"

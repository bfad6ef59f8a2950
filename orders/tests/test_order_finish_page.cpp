// The order's finish page in the window, headless: CIF's jump, the commissions under NMV,
// "Cálculo" with a print double, the order-wide discounts' pending mark, the company option
// boxes, the history and the cancellation. (Each field stored on leaving and the options
// panel's copy folder, for every kind: test_finish_page_kinds.)
#include "data/session.h"
#include "orders/windows/order_entry_037.h"
#include "orders/tests/fake_document_outputs.h"
#include "orders/tests/finish_page_fixture.h"
#include "orders/windows/order_finish_page.h"
#include "orders/service/order_pdf_copy.h"
#include "orders/store/order_finish_store.h"
#include "platform/core/app_paths.h"
#include "testsupport/user_input.h"
#include "testsupport/log_capture.h"
#include "ui/form_widgets.h"
#include "testsupport/refusal_check.h"
#include "testsupport/test_db.h"
#include "orders/tests/window_controls.h"
#include "orders/lookups/cancellation_panel.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"

#include <QCheckBox>
#include <QDialog>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>
#include <memory>

namespace {
using finishfix::options;

// Stores what the tests open: the parties, one active product and order 77 with its item. The
// default parEmp comes from an empty list of options; a test can pass another text for the
// company's options.
void seed(TestDb& db, const QString& parEmp = options({}))
{
    finishfix::seedParties(db, parEmp);
    db.exec(DbId::Trans, QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, ATIVADO) values (2, 1, 1, 'REF1', 0)"));
    finishfix::seedDocument(db, QStringLiteral("CAPPED"), QStringLiteral("IMPPED"));
    // Ties '30 DIAS' to company 2 for order values from 100 to 1000. The seeded order calculates
    // to 500 and fits, while its stored value before the calculation, 0, would not.
    db.exec(DbId::Trans, QStringLiteral("insert into POLVENCONPAG (ID, CODREP, VALINI, VALFIN, CONPAG) values (1, 2, 100, 1000, '30 DIAS')"));
}

std::unique_ptr<TRepForDet037> openOrder(int nmv = 0) { return finishfix::openDocument(SalesDocumentKind::order(), nmv); }

// Reads one column of order 77 straight from the database, so the tests check what was stored and
// not what the window shows. The name is spliced in because a column cannot be a bound parameter.
QVariant column(TestDb& db, const QString& c)
{
    return db.scalar(DbId::Main, QStringLiteral("select %1 from CAPPED where PEDIDO = 77").arg(c));
}

// Stands in for printing. It records the modes in the order they were called; mode 9 also leaves a
// small PDF on disk, which gives the step that copies the file something real to work on.
struct PrintDouble {
    QList<int> modes;
    QString root;
    OutputOutcome operator()(int mode, int, int order, int)
    {
        modes << mode;
        if (mode != 9)
            return {true, {}, {}};
        // The folder is created first because QFile::open does not create missing directories. The
        // file is closed, and so flushed, when f goes out of scope on return, before the caller
        // uses the path.
        QDir().mkpath(AppPaths::emailDir());
        const QString pdf = AppPaths::emailDir() + QStringLiteral("/P%1.pdf").arg(order);
        QFile f(pdf);
        f.open(QIODevice::WriteOnly);
        f.write("%PDF-1.4");
        return {true, pdf, {}};
    }
};
}

class TestOrderFinishPage : public QObject {
    Q_OBJECT
private slots:
    void cifJumpsToTheFinalCondition()
    {
        TestDb db;
        seed(db);
        auto w = openOrder();
        // QApplication::focusWidget() is null while no window of the application is active, so the
        // focus check at the end depends on this wait.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        ctl<QLineEdit>(*w, "CodTra")->setText(QStringLiteral("0"));
        ctl<QComboBox>(*w, "Frete")->setEditText(QStringLiteral("CIF"));
        // Key2 is set to 0 before leave() is called by hand. The other tests here that call
        // leave() directly also do this before their first call.
        part<OrderFinishPage>(*w)->Key2 = 0;
        ctl<QLineEdit>(*w, "CodTraRed")->clear();
        part<OrderFinishPage>(*w)->leave(ctl<QLineEdit>(*w, "CodTraRed"));
        // With "CIF" chosen, leaving the empty field writes "0" into it and moves the focus on to
        // the final payment condition.
        QCOMPARE(ctl<QLineEdit>(*w, "CodTraRed")->text(), QStringLiteral("0"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(ctl<QLineEdit>(*w, "CondicaoPagamentoFinal")));
    }

    void commissionsFollowNmv_data()
    {
        QTest::addColumn<int>("nmv");
        QTest::newRow("may change") << 0;
        QTest::newRow("NMV") << 1;
    }
    void commissionsFollowNmv()
    {
        QFETCH(int, nmv);
        TestDb db;
        seed(db);
        auto w = openOrder(nmv);
        // Entering the note field is what brings the two commission fields into line with nmv:
        // enabled for 0, disabled for 1.
        part<OrderFinishPage>(*w)->enter(ctl<QPlainTextEdit>(*w, "ObsPed"));
        QCOMPARE(ctl<QLineEdit>(*w, "PerComRep")->isEnabled(), nmv == 0);
        QCOMPARE(ctl<QLineEdit>(*w, "PerComVen")->isEnabled(), nmv == 0);
    }

    // after an item save the stored value is 0: the condition valid for the real value passes
    void calculationHeadless()
    {
        TestDb db;
        seed(db);
        // A history row for this order shows whether "Cálculo" cleans up: it must survive a
        // refused calculation and be gone after a successful one.
        db.exec(DbId::Main, QStringLiteral("insert into HISCLI (ID, CODCLI, PEDIDO) values (1, 5, 77)"));
        auto w = openOrder();
        MessageRecorder rec;
        PrintDouble print;
        FakeDocumentOutputs outputs;
        outputs.onPrint = [&](int mode, const OutputRequest& r) { return print(mode, r.layout, r.number, r.company); };
        // The outputs have to be linked before "Cálculo" is clicked, so that its print calls reach
        // the double.
        w->setLinks(OrderEntryLinks::withOutputs(&outputs));
        const QString folder = db.root() + QStringLiteral("/copias");
        // The copy folder lies under the test database's own root, so the directory listing at the
        // end sees just what this run put there.
        QVERIFY(CopyFolderSetting::write(folder));
        ctl<QLineEdit>(*w, "CondicaoPagamentoFinal")->setText(QStringLiteral("30 DIAS"));
        w->state.SitPed = OrderEntryState::kPending;
        // a refusal leaves the order pending and unchanged
        ctl<QLineEdit>(*w, "CondicaoPagamentoFinal")->setText(QStringLiteral("A VISTA"));
        // No policy row seeded here names "A VISTA", so the calculation is refused. The checks
        // that follow show that it stops before it prints, stores a value or deletes history.
        part<OrderFinishPage>(*w)->CalPedidoClick();
        QVERIFY(w->state.calculationPending());
        QVERIFY(print.modes.isEmpty());
        QCOMPARE(column(db, QStringLiteral("VALORPEDIDO")).toDouble(), 0.0);
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from HISCLI")).toInt(), 1);
        // Drops the refusal's message, so the text reported if the second run fails belongs to
        // that run alone.
        rec.clear();
        ctl<QLineEdit>(*w, "CondicaoPagamentoFinal")->setText(QStringLiteral("30 DIAS"));
        part<OrderFinishPage>(*w)->CalPedidoClick();
        QVERIFY2(!w->state.calculationPending(), qPrintable(rec.texts().join(u'|')));
        // 10 pieces at 50 give 500, which lies within the 100 to 1000 allowed for "30 DIAS". The
        // condition is thus judged by the newly calculated value and not by the stored 0.
        QCOMPARE(column(db, QStringLiteral("VALORPEDIDO")).toDouble(), 500.0);
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from HISCLI")).toInt(), 0);
        // Mode 0 is called first and mode 9, which produces the PDF, second. Swapping them in the
        // page would break this check.
        QCOMPARE(print.modes, (QList<int>{0, 9}));
        QVERIFY(rec.contains(QStringLiteral("Cálculo efetuado!!")));
        // The double wrote P77.pdf in the e-mail folder; the copy in the chosen folder gets a new
        // name built with the order number and the customer.
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("PED_77_LOJA_A.pdf")});
        QCOMPARE(ctl<QLabel>(*w, "LTotPcs")->text(), QStringLiteral("10"));
        QCOMPARE(ctl<QLabel>(*w, "MedPon")->text(), QStringLiteral("(Dsc.m.p.: 0,00 %)"));
    }

    // "Cálculo" shows what it stored before the preview reads it; a header "GRAVA" afterwards
    // leaves the calculated columns as stored
    void calculationShownAndKeptByTheHeaderSave()
    {
        TestDb db;
        seed(db);
        // A 10 percent discount on the item turns 500 into 450, which leaves 50 as the total
        // discount. Both numbers are checked below, on screen and in the table.
        db.exec(DbId::Main, QStringLiteral("update IMPPED set PERCDES = 10 where PEDIDO = 77"));
        auto w = openOrder();
        MessageRecorder rec;
        // Takes two texts at the moment of the preview: what the field shows and what the database
        // holds. Looking after the click could not tell whether they were updated before or after
        // the preview.
        QStringList shownAtPreview;
        FakeDocumentOutputs outputs;
        outputs.onPrint = [&](int mode, const OutputRequest& r) -> OutputOutcome {
            const int order = r.number;
            // Mode 0 is the preview. The other calls just report success, without a PDF path.
            if (mode == 0)
                shownAtPreview << ctl<QLineEdit>(*w, "ValTotPed")->text()
                               << db.scalar(DbId::Main, QStringLiteral("select VALORPEDIDO from CAPPED where PEDIDO = :P"),
                                            {{QStringLiteral("P"), order}})
                                      .toString();
            return {true, {}, {}};
        };
        w->setLinks(OrderEntryLinks::withOutputs(&outputs));
        QCOMPARE(ctl<QLineEdit>(*w, "ValTotPed")->text(), QStringLiteral("0,00"));
        ctl<QLineEdit>(*w, "CondicaoPagamentoFinal")->setText(QStringLiteral("30 DIAS"));
        w->state.SitPed = OrderEntryState::kPending;
        part<OrderFinishPage>(*w)->CalPedidoClick();
        QVERIFY2(!w->state.calculationPending(), qPrintable(rec.texts().join(u'|')));
        QCOMPARE(column(db, QStringLiteral("VALORPEDIDO")).toDouble(), 450.0);
        QCOMPARE(ctl<QLineEdit>(*w, "ValTotPed")->text(), QStringLiteral("450,00"));
        QCOMPARE(ctl<QLineEdit>(*w, "QtdTotPed")->text(), QStringLiteral("10,00"));
        QCOMPARE(ctl<QLabel>(*w, "LTotPed")->text(), QStringLiteral("R$ 450,00"));
        QCOMPARE(ctl<QLabel>(*w, "LTodDes")->text(), QStringLiteral("R$ 50,00"));
        QCOMPARE(ctl<QLabel>(*w, "LTotPcs")->text(), QStringLiteral("10"));
        QCOMPARE(shownAtPreview, (QStringList{QStringLiteral("450,00"), QStringLiteral("450")}));
        // Changes a header field that has nothing to do with the calculation and saves, so the
        // checks below catch a save that writes old values over VALORPEDIDO, QTDTOTAL or TOTDES.
        ctl<QLineEdit>(*w, "Comprador")->setText(QStringLiteral("OUTRO"));
        w->GraCapClick();
        QCOMPARE(column(db, QStringLiteral("COMPRADOR")).toString(), QStringLiteral("OUTRO"));
        QCOMPARE(column(db, QStringLiteral("VALORPEDIDO")).toDouble(), 450.0);
        QCOMPARE(column(db, QStringLiteral("QTDTOTAL")).toDouble(), 10.0);
        QCOMPARE(column(db, QStringLiteral("TOTDES")).toDouble(), 50.0);
    }

    // Two orders of two companies, one storing unit prices without taxes: a number typed while a page
    // switch runs opens its order, and "Cálculo" prices each order by its own stored company,
    // whatever the company field says
    void eachOrderPricedByItsOwnCompany()
    {
        TestDb db;
        seed(db);
        // Company 3 differs from company 2 in IPIINCIDE and in its options. The same item, price
        // 50 with IPIPER 10, is stored as 55 (50 x 1.10) for company 2 and as 50 for company 3, so
        // the unit price tells which company priced it.
        db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME, PEDSEQ, IPIINCIDE) values (3, 'OUTRA', 1, 'N')"));
        db.exec(DbId::Trans, QStringLiteral("insert into PAREMP (CODIGO, PARAMETRO) values (3, :P)"),
                {{QStringLiteral("P"), options({37})}});
        db.exec(DbId::Main, QStringLiteral("update IMPPED set IPIPER = 10 where PEDIDO = 77"));
        db.exec(DbId::Main, QStringLiteral("insert into CAPPED (PEDIDO, PEDIDOREP, CODIGOVENDEDOR, CODIGOCLIENTE, CODIGOFORNECEDOR, "
                                           "CODIGOTRANSPORTADORA, DATAPEDIDO, CONDICAOPAGAMENTO, VALORPEDIDO, PERNFPF, BORDERO, "
                                           "CANCELADO, REDESPACHE) values (78, '1', 4, 5, 3, 1, '2026-03-02', '30 DIAS', 0, 0, 0, 0, 0)"));
        db.exec(DbId::Main, QStringLiteral(
            "insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, QTDTOTAL, T1, "
            "VALORDIGITADO, PERCDES, IPIPER, SUBTRI) values (78, 3, 1, 1, 'AZUL', 1, 1, 'REF1', 10, 10, 50, 0, 10, 0)"));
        // Reads the stored unit price of the order's item, not the order's total.
        const auto total = [&](int order) {
            return db.scalar(DbId::Main, QStringLiteral("select PRECOUNITARIO from IMPPED where PEDIDO = :P"),
                             {{QStringLiteral("P"), order}})
                .toDouble();
        };
        auto w = openOrder();
        MessageRecorder rec;
        // Repeats the steps of a user's "Cálculo" for whichever order is open. QVERIFY2 inside a
        // lambda returns from the lambda alone: a failure is recorded, but the test goes on to its
        // next lines.
        const auto calculate = [&] {
            w->selectPage(3);
            ctl<QLineEdit>(*w, "CondicaoPagamentoFinal")->setText(QStringLiteral("30 DIAS"));
            w->state.SitPed = OrderEntryState::kPending;
            part<OrderFinishPage>(*w)->CalPedidoClick();
            QVERIFY2(!w->state.calculationPending(), qPrintable(rec.texts().join(u'|')));
        };
        calculate();
        QCOMPARE(total(77), 55.0);
        // 78 typed, then the mouse over the items label before the field's leave is handled
        w->selectPage(1);
        // The order of these calls is the point of the case: the number is typed, the page
        // changes, and the leave of the field is handled last. Order 78 must be open afterwards
        // with its own company, 3.
        w->PedidoEnter();
        ctl<QLineEdit>(*w, "Pedido")->setText(QStringLiteral("78"));
        w->selectPage(2);
        w->PedidoExit();
        QCOMPARE(ctl<QLineEdit>(*w, "CodigoFornecedor")->text(), QStringLiteral("3"));
        QCOMPARE(ctl<QLabel>(*w, "LR")->text(), QStringLiteral("OUTRA"));
        // a company field left from elsewhere does not price the order
        ctl<QLineEdit>(*w, "CodigoFornecedor")->setText(QStringLiteral("2"));
        // The field and CodRep both point to company 2 while order 78 of company 3 is open.
        // Pricing by either of them would store 55 instead of 50.
        w->CodRep = 2;
        calculate();
        QCOMPARE(total(78), 50.0);
        // Order 77 is read again to show that calculating 78 did not touch it.
        QCOMPARE(total(77), 55.0);
        // and back
        w->selectPage(1);
        w->PedidoEnter();
        ctl<QLineEdit>(*w, "Pedido")->setText(QStringLiteral("77"));
        w->selectPage(2);
        w->PedidoExit();
        QCOMPARE(ctl<QLineEdit>(*w, "CodigoFornecedor")->text(), QStringLiteral("2"));
        // The same check the other way round: the field says 3 while order 77 of company 2 is
        // open. Pricing by the field would give 50 instead of 55.
        ctl<QLineEdit>(*w, "CodigoFornecedor")->setText(QStringLiteral("3"));
        calculate();
        QCOMPARE(total(77), 55.0);
        QCOMPARE(total(78), 50.0);
    }

    // Order-wide discounts outside 0..100 or no number: said, nothing stored, nothing pending
    void orderWideBadNumbers_data()
    {
        QTest::addColumn<QString>("list"); // "final" (over the total) or "share" (invoiced share list)
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("final 150") << "final" << "150" << "DESCONTO INVÁLIDO - INFORME UM PERCENTUAL DE 0 A 100";
        // empty: a text that does not read, named by the field's caption
        QTest::newRow("final 1,,5") << "final" << "1,,5" << "";
        // Just above the upper limit, with a decimal comma. It is read correctly as a number and
        // refused for its range, unlike "2,,0", which cannot be read at all.
        QTest::newRow("share 100,5") << "share" << "100,5" << "DESCONTO INVÁLIDO - INFORME UM PERCENTUAL DE 0 A 100";
        QTest::newRow("share 2,,0") << "share" << "2,,0" << "";
    }
    void orderWideBadNumbers()
    {
        QFETCH(QString, list);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        TestDb db;
        seed(db);
        auto w = openOrder();
        MessageRecorder rec;
        QLineEdit* field = nullptr;
        // The two discount lists have their own panel, field and add method. Both must refuse in
        // the same way, so after this branch the checks are shared.
        if (list == u"final") {
            ctl<QPushButton>(*w, "PerMulFinL")->click();
            field = ctl<QLineEdit>(*w, "PerMulFin");
            field->setText(typed);
            part<OrderFinishPage>(*w)->addFinalDiscount();
        } else {
            part<OrderFinishPage>(*w)->openInvoicedShare();
            // The share list needs its panel opened and a kind chosen before a discount is added
            // to it.
            part<OrderFinishPage>(*w)->chooseShareKind(1);
            field = ctl<QLineEdit>(*w, "PerNfLan");
            field->setText(typed);
            part<OrderFinishPage>(*w)->addShareDiscount();
        }
        if (message.isEmpty()) {
            // An empty caption would go into both the expected and the shown message and the
            // comparison would still pass, so the caption is checked first.
            QVERIFY(!FormWidgets::captionOf(field).isEmpty());
            message = Money::unreadMessage(FormWidgets::captionOf(field), typed);
        }
        // Comparing the whole list also proves that the refusal is said once and that no second
        // message follows.
        QCOMPARE(rec.texts(), QStringList{message});
        QVERIFY(!w->state.calculationPending());
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from PERMULFIN")).toInt(), 0);
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from PERMULNF")).toInt(), 0);
    }

    void invoicedShareNoNumber()
    {
        TestDb db;
        seed(db);
        // A stored share of 30 makes a wrong write visible: text that does not read must leave 30
        // in place, not replace it with 0 or 3.
        db.exec(DbId::Main, QStringLiteral("update CAPPED set PERNFPF = 30 where PEDIDO = 77"));
        auto w = openOrder();
        MessageRecorder rec;
        part<OrderFinishPage>(*w)->openInvoicedShare();
        ctl<QLineEdit>(*w, "PerNf")->setText(QStringLiteral("3,,0"));
        part<OrderFinishPage>(*w)->Key2 = 0;
        part<OrderFinishPage>(*w)->leave(ctl<QLineEdit>(*w, "PerNf"));
        const QString caption = FormWidgets::captionOf(ctl<QLineEdit>(*w, "PerNf"));
        QVERIFY(!caption.isEmpty());
        QCOMPARE(rec.texts(), QStringList{Money::unreadMessage(caption, QStringLiteral("3,,0"))});
        QCOMPARE(column(db, QStringLiteral("PERNFPF")).toDouble(), 30.0);
        QVERIFY(!w->state.calculationPending());
    }

    // On a window too small for the finish page, scrolled to its end, the order-wide discount
    // panels open inside the part of the page that shows
    void orderWidePanelsInView()
    {
        TestDb db;
        seed(db);
        auto w = openOrder();
        MessageRecorder rec;
        w->resize(900, 380);
        w->selectPage(3);
        // Lets the posted layout events run first; the scroll bar's range is not reliable until
        // the resized page has been laid out.
        QCoreApplication::sendPostedEvents();
        auto* area = w->findChild<QScrollArea*>(QStringLiteral("TabSheet3Scroll"));
        QVERIFY(area);
        // Without a scroll range the page would fit the window, and the panels would be in view
        // whatever the code did.
        QVERIFY(area->verticalScrollBar()->maximum() > 0);
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        // Brings the visible part of the page into the coordinates of the panel's parent, because
        // geometry() is relative to that parent. The panel's top left corner must lie in view, and
        // so must its full height or, if it is taller, the full height of the view. With a view of
        // 300, a panel of 200 at 100 passes, while one of 400 starting at 20 covers 280 and fails.
        const auto inView = [&](QWidget* panel) {
            const QRect view(panel->parentWidget()->mapFromGlobal(area->viewport()->mapToGlobal(QPoint(0, 0))),
                             area->viewport()->size());
            return panel->isVisible() && view.contains(panel->geometry().topLeft())
                && view.intersected(panel->geometry()).height() >= qMin(panel->height(), view.height());
        };
        ctl<QPushButton>(*w, "PerMulFinL")->click();
        QVERIFY(inView(ctl<QFrame>(*w, "TelaPerMulFin")));
        // The first panel is closed so that the second is judged when opened by itself.
        ctl<QFrame>(*w, "TelaPerMulFin")->hide();
        ctl<QPushButton>(*w, "DesPerMulNf")->click();
        QVERIFY(inView(ctl<QFrame>(*w, "PanPerPDPF")));
    }

    void orderWideChangesMarkPending()
    {
        TestDb db;
        seed(db);
        auto w = openOrder();
        MessageRecorder rec;
        QVERIFY(!w->state.calculationPending());
        ctl<QPushButton>(*w, "PerMulFinL")->click();
        ctl<QLineEdit>(*w, "PerMulFin")->setText(QStringLiteral("10"));
        part<OrderFinishPage>(*w)->addFinalDiscount();
        QVERIFY(w->state.calculationPending());
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from PERMULFIN where PEDIDO = 77")).toInt(), 1);
        // Clears the mark left by the final discount; otherwise the next check would pass even if
        // leaving PerNf marked nothing.
        w->state.SitPed = 0;
        ctl<QLineEdit>(*w, "PerNf")->setText(QStringLiteral("30"));
        part<OrderFinishPage>(*w)->Key2 = 0;
        part<OrderFinishPage>(*w)->leave(ctl<QLineEdit>(*w, "PerNf"));
        QVERIFY(w->state.calculationPending());
        // The second button shows the rest up to 100: a share of 30 gives 30 and 70. Reopening the
        // panel writes the same share with three decimals.
        QCOMPARE(ctl<QPushButton>(*w, "BitBtn1")->text(), QStringLiteral("D.M.30%  pd"));
        QCOMPARE(ctl<QPushButton>(*w, "BitBtn2")->text(), QStringLiteral("D.M.70%  pf"));
        part<OrderFinishPage>(*w)->openInvoicedShare();
        QCOMPARE(ctl<QPushButton>(*w, "BitBtn1")->text(), QStringLiteral("D.M.30,000%  pd"));
        // Just above 100: the value is refused with a message, the stored share stays 30 and the
        // button's text is emptied.
        ctl<QLineEdit>(*w, "PerNf")->setText(QStringLiteral("100,01"));
        part<OrderFinishPage>(*w)->leave(ctl<QLineEdit>(*w, "PerNf"));
        QCOMPARE(rec.texts(Messages::Window::Plain), QStringList{QStringLiteral("Percentual Inváligo")});
        QCOMPARE(column(db, QStringLiteral("PERNFPF")).toDouble(), 30.0);
        QVERIFY(ctl<QPushButton>(*w, "BitBtn1")->text().isEmpty());
    }

    void optionBoxes()
    {
        TestDb db;
        seed(db);
        db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME) values (7, 'SEM OPCOES')"));
        auto w = openOrder();
        // a company without options gets its row; the box stores its own switch only
        w->CodRep = 7;
        w->ShowCompanyOptionsPanel(true);
        QVERIFY(!w->state.calculationPending()); // filling the boxes stores nothing
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select PARAMETRO from PAREMP where CODIGO = 7")).toString(), QString(70, u'0'));
        // One click must turn exactly one of the 70 positions into 'S' and keep the length.
        // Options are found by position, so a shorter or longer text would shift the ones behind
        // it.
        ctl<QCheckBox>(*w, "SB")->click();
        const QString stored = db.scalar(DbId::Trans, QStringLiteral("select PARAMETRO from PAREMP where CODIGO = 7")).toString();
        QCOMPARE(stored.count(u'S'), 1);
        QCOMPARE(stored.size(), 70);
        QVERIFY(w->state.calculationPending());
        // reopening with the switch set ticks the box without writing or marking anything
        w->state.SitPed = 0;
        w->ShowCompanyOptionsPanel(true);
        QVERIFY(ctl<QCheckBox>(*w, "SB")->isChecked());
        QVERIFY(!w->state.calculationPending());
        // PolVen steers only "Cálculo"
        ctl<QCheckBox>(*w, "PolVen")->click();
        // The click on PolVen leaves the company's stored options as they were after SB.
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select PARAMETRO from PAREMP where CODIGO = 7")).toString(), stored);
    }

    // the history lists the customer's other orders; its transfers store into the order shown
    void historyTransfers()
    {
        TestDb db;
        seed(db);
        // Order 60 has the same customer as the order shown but another condition, payment form,
        // freight, carrier and note, so each transferred value can be told from the old one. Its
        // date counts back from today, so its age is three days whenever the test runs.
        db.exec(DbId::Main, QStringLiteral("insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, CODIGOTRANSPORTADORA, DATAPEDIDO, "
                                           "CONDICAOPAGAMENTO, FORMAPAGAMENTO, FRETE, OBSERVACAO, VALORPEDIDO) values "
                                           "(60, 5, 2, 3, :D, '28 DDL', 'PIX', 'FOB', 'ENTREGAR CEDO', 10)"),
                {{QStringLiteral("D"), QDate::currentDate().addDays(-3)}});
        auto w = openOrder();
        MessageRecorder rec;
        ctl<QPushButton>(*w, "HisCli")->click();
        QVERIFY(!ctl<QFrame>(*w, "TelHis")->isHidden());
        // Opening the history is enough to mark the order as pending, before anything is
        // transferred.
        QVERIFY(w->state.calculationPending());
        QCOMPARE(ctl<QTableWidget>(*w, "DBGrid4")->rowCount(), 1); // the order shown is not listed
        QCOMPARE(ctl<QTableWidget>(*w, "DBGrid4")->item(0, 0)->text(), QStringLiteral("60"));
        // The transfers take no argument and work from the grid's current row, so a row has to be
        // selected first.
        ctl<QTableWidget>(*w, "DBGrid4")->setCurrentCell(0, 0);
        part<OrderFinishPage>(*w)->transferCondition();
        part<OrderFinishPage>(*w)->transferNote();
        part<OrderFinishPage>(*w)->transferCarrier();
        QCOMPARE(column(db, QStringLiteral("CONDICAOPAGAMENTO")).toString(), QStringLiteral("28 DDL"));
        QCOMPARE(column(db, QStringLiteral("FORMAPAGAMENTO")).toString(), QStringLiteral("PIX"));
        QCOMPARE(column(db, QStringLiteral("FRETE")).toString(), QStringLiteral("FOB"));
        QCOMPARE(column(db, QStringLiteral("CODIGOTRANSPORTADORA")).toInt(), 3);
        QCOMPARE(column(db, QStringLiteral("OBSERVACAO")).toString(), QStringLiteral("ENTREGAR CEDO"));
        // The transfers also refresh the window: the label shows the name of carrier 3 and the
        // condition box the new text, without the order being reopened.
        QCOMPARE(ctl<QLabel>(*w, "LTra")->text(), QStringLiteral("RAPIDO"));
        QCOMPARE(ctl<QComboBox>(*w, "CondicaoPagamento")->currentText(), QStringLiteral("28 DDL"));
        ctl<QPushButton>(*w, "SpeedButton49")->click();
        QVERIFY(ctl<QFrame>(*w, "TelHis")->isHidden());
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|')));
    }

    // The engine refuses the cancellation (a trigger of the agency's own): the sentence alone
    // on screen, the engine's words in the log, the order as it was.
    void cancellationRefusalSaidInPortuguese_data()
    {
        QTest::addColumn<QString>("trigger");
        // The two triggers make the cancellation fail at different tables, CAPPED and PEDCOM. The
        // final check on CAPPED is the same for both, so a failure at the complement must not
        // leave the header cancelled.
        QTest::newRow("header") << "create trigger KQ_KEEP_DOC for CAPPED before update as begin exception KQ_KEEP; end";
        QTest::newRow("complement")
            << "create trigger KQ_KEEP_DOC for PEDCOM before insert or update as begin exception KQ_KEEP; end";
    }
    void cancellationRefusalSaidInPortuguese()
    {
        QFETCH(QString, trigger);
        TestDb db;
        seed(db);
        // The session is shared by the whole process, so it is reset to keep values set by an
        // earlier test out of this one.
        session() = Session{};
        auto w = std::make_unique<TRepForDet037>();
        w->setHandOver({0, 0, 5, QStringLiteral("Pedido: LOJA")});
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        auto* number = ctl<QLineEdit>(*w, "Pedido");
        number->setFocus();
        // The number is typed and confirmed with Return, as a user would do it. The focus leaving
        // the field shows that the entry was accepted.
        QTest::keyClicks(number, QStringLiteral("77"));
        QTest::keyClick(number, Qt::Key_Return);
        QVERIFY(w->focusWidget() != number);
        // The exception must exist before the trigger that raises it. Both are created after the
        // order is open, so they can refuse nothing but what the test does from here on.
        db.exec(DbId::Main, QStringLiteral("create exception KQ_KEEP 'pedido protegido'"));
        db.exec(DbId::Main, trigger);
        MessageRecorder rec;
        kqtest::LogCapture log;
        const auto press = [](QWidget* b) { kqtest::pressAndRelease(b, {}, 50); };
        QVERIFY(ctl<QPushButton>(*w, "SpeedButton52")->isVisible());
        press(ctl<QPushButton>(*w, "SpeedButton52"));
        QVERIFY2(ctl<QFrame>(*w, "TelCan")->isVisible(), qPrintable(rec.texts().join(u'|')));
        ctl<QLineEdit>(*w, "DataCanPed")->setText(QStringLiteral("05/05/2025"));
        // The cancellation gets a date and one of the QUEM choices before it is confirmed, so that
        // it reaches the database, where the trigger refuses it.
        w->findChild<CancellationPanel*>()->QUEM[1]->setChecked(true);
        press(ctl<QPushButton>(*w, "SpeedButton53"));
        QVERIFY(!rec.texts().isEmpty());
        // The text on screen and the log are checked together: the engine's words, "pedido
        // protegido", belong in the log and not in the message.
        KQ_EXPECT_PORTUGUESE_REFUSAL(rec.last().text, QStringLiteral("pedido protegido"), log, 1);
        // Joins the two flags into one number, so a single comparison covers both: BORDERO 1 with
        // CANCELADO 5 would give 15, and 0 means that neither was set.
        QCOMPARE(column(db, QStringLiteral("BORDERO")).toInt() * 10 + column(db, QStringLiteral("CANCELADO")).toInt(), 0);
    }
};

KQ_REGISTER_TEST(TestOrderFinishPage, "test_order_finish_page");
#include "test_order_finish_page.moc"

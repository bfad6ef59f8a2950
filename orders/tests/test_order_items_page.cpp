// The items page driven headless: a partial code, the product list, Enter, a size, F2 with a
// chain of 10 and 5, "GRAVA", and the stored row column by column; a refused save keeps the
// fields; deleting a line.
#include "data/parameters.h"
#include "data/session.h"
#include "orders/windows/order_entry_037.h"
#include "orders/windows/order_entry_037_items.h"
#include "registries/products/product_details.h"
#include "ui/window_registry.h"
#include "platform/core/app_paths.h"
#include "orders/tests/items_page_controls.h"
#include "orders/tests/kinds_page_fixture.h"
#include "orders/tests/window_controls.h"
#include "testsupport/log_capture.h"
#include "testsupport/refusal_check.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableWidget>
#include <QtTest>
#include <memory>

namespace {
// Every slot calls this before openOrder(), because the window loads order 50 from these rows. The
// keys have to agree: CAPPED joins customer 5, company 2 and seller 4, and the products belong to
// company 2. REF1 and REF2 both cost 100 with IPI 10, which the expected amounts further down are
// worked from.
void seed(TestDb& db)
{
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, CIDADE, UF, CGC, SITUACAO, CODVEN, CONTATO) "
                                       "values (5, 'LOJA A', 'CAMPINAS', 'SP', '1', 0, 4, 'ANA')"));
    db.exec(DbId::Trans, QStringLiteral("insert into USUARIO (CODIGO, NOME, TIPO) values (1, 'AGENCIA', 0)"));
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME, PEDSEQ) values (2, 'FABRICA', 41)"));
    db.exec(DbId::Trans, QStringLiteral("insert into VENDEDOR (CODIGO, NOME) values (4, 'JOAO')"));
    // Seventy '0' characters, so no position of the company's parameter string holds 'S' and the
    // tests start with none of its switches set.
    db.exec(DbId::Trans, QStringLiteral("insert into PAREMP (CODIGO, PARAMETRO) values (2, :P)"),
            {{QStringLiteral(":P"), QString(70, u'0')}});
    db.exec(DbId::Main, QStringLiteral("insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, SEL, COMPRADOR, "
                                       "DATAPEDIDO, CODIGOVENDEDOR) values (50, 5, 2, ' ', 'ANA', '2026-03-02', 4)"));
    // The general size grid of company 2. Both products point at it through SEQTAM 1;
    // sizeGridFailureSaid drops this table to make building the grid fail.
    db.exec(DbId::Trans, QStringLiteral("insert into REPTAM (CODIGOREP, SEQ, T1, T2, T3, T4) values (2, 1, 'PP', 'P', 'M', 'G')"));
    // The fourth character of the code doubles as SEQ_USUARIO: '1' - '0' gives 1 for REF1. A code
    // of another length or with a two-digit number would break this arithmetic.
    for (const char* code : {"REF1", "REF2"})
        db.exec(DbId::Trans, QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, "
                                            "DESCRICAO, PRECO_VENDA, PERCIPI, SUBTRI, SEQTAM, ATIVADO, UNIDADE) values "
                                            "(2, 1, :S, :C, :D, 100, 10, 0, 1, 0, 'PC')"),
                {{QStringLiteral("S"), code[3] - '0'}, {QStringLiteral("C"), QString::fromLatin1(code)},
                 {QStringLiteral("D"), QStringLiteral("CAMISA ") + QString::fromLatin1(code)}});
    // Sizes for SEQUENCIA 1 alone, so REF1 has them and REF2 has no rows here. "2:P" splits at the
    // colon into position 2 and size P. As the positions begin at 2, the page's first size edit
    // stands for column T2 and the second for T3, which is why the tests type into sizeEdit(p, 1)
    // and read T3.
    for (const char* s : {"2:P", "3:M", "4:G"})
        db.exec(DbId::Trans, QStringLiteral("insert into TAMPRO (CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIATAM, "
                                            "TAMANHO) values (2, 1, 1, :P, :T)"),
                {{QStringLiteral("P"), QString::fromLatin1(s).section(u':', 0, 0).toInt()},
                 {QStringLiteral("T"), QString::fromLatin1(s).section(u':', 1)}});
}

// REF3 is entered through its colours (LanPorRef 2), REF4 through its colours with one line each
// (LanPorRef 3); both without sizes.
void seedListProducts(TestDb& db)
{
    for (int seq : {3, 4})
        db.exec(DbId::Trans, QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, "
                                            "DESCRICAO, PRECO_VENDA, PERCIPI, SUBTRI, ATIVADO, UNIDADE, LANPORREF) values "
                                            "(2, 1, :S, :C, 'MEIA', 10, 0, 0, 0, 'PR', :L)"),
                {{QStringLiteral("S"), seq}, {QStringLiteral("C"), QStringLiteral("REF%1").arg(seq)},
                 {QStringLiteral("L"), seq - 1}});
    // Deliberately not alphabetical: colourListProducts expects AZUL, VERDE, BRANCO, so a list
    // sorted by name instead of by SEQUENCIACOR would fail there.
    const QStringList names{QStringLiteral("AZUL"), QStringLiteral("VERDE"), QStringLiteral("BRANCO")};
    // REF1 gets colours as well, while sequence 2 is left out. productListColoursAndSmallHandlers
    // needs REF2 as the product with no colours, so adding 2 here would break it.
    for (int seq : {1, 3, 4})
        for (int c = 0; c < names.size(); ++c)
            db.exec(DbId::Trans, QStringLiteral("insert into CORPRO (CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIACOR, "
                                                "DESCRICAO) values (2, 1, :S, :N, :D)"),
                    {{QStringLiteral("S"), seq}, {QStringLiteral("N"), c + 1}, {QStringLiteral("D"), names[c]}});
}


// Returns the window with order 50 loaded. The caller owns it and declares it after the TestDb and
// the MessageRecorder, so it is destroyed before both and messages raised while opening are
// already recorded.
std::unique_ptr<TRepForDet037> openOrder()
{
    // The session is shared by the whole process, so it is put back to its defaults before each
    // window is built; otherwise values left by an earlier slot would carry over.
    session() = Session{};
    auto w = std::make_unique<TRepForDet037>();
    kindsfx::showForCustomer(*w);
    // setText does not move the focus, so the exit handler that loads the order is called by hand
    // on the next line, and settle() then lets queued work finish before a test looks at the
    // window.
    ctl<QLineEdit>(*w, "Pedido")->setText(QStringLiteral("50"));
    w->PedidoExit();
    ui::settle();
    return w;
}

// The window's items page, brought forward.
OrderItemsPage& itemsPage(TRepForDet037& w)
{
    OrderItemsPage& p = *part<OrderItemsPage>(w);
    // Pages are counted from one here: page 2 is index 1 of the Tela1 tab widget, the value
    // colourListProducts compares with.
    w.selectPage(2);
    return p;
}

// Reads back one stored line of order 50 by its ITEM number. Test isEmpty() on the result first
// when the line may not have been stored.
QSqlRecord line(TestDb& db, int item) { return stored::line(db, QStringLiteral("IMPPED"), 50, item); }

// The code typed and Enter pressed: the product checks run and the description takes the focus.
void enterCode(TRepForDet037& w, const QString& code)
{
    // ui::type() and ui::press() take no widget and go to whichever one has the focus, so the
    // focus has to be set first. The old text is cleared because the page keeps the last code
    // while "Limpar" is not ticked, and typing after it would give "REF1REF1".
    ui::focus(ctl<QLineEdit>(w, "COD_DA_FABRICA"));
    ctl<QLineEdit>(w, "COD_DA_FABRICA")->clear();
    ui::type(code);
    ui::press(Qt::Key_Return);
}

// Order 50 with REF1 stored (2 in the third size) and the code typed again on the items page:
// the "ITEM JÁ LANÇADO" panel is open.
std::unique_ptr<TRepForDet037> openOnStoredLine(TestDb& db)
{
    // The line has to be in the table before openOrder() loads the order. T3 is REF1's second size
    // edit on the page, and COR '.' is what a line without a colour is stored with, so leaving the
    // colour empty finds this row. IPIPER is not given, which sumReadsTheStoredQuantitiesAtTheSave
    // counts on for its total.
    db.exec(DbId::Main, QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, "
                                       "QTDTOTAL, VALORDIGITADO, PERCDES, T3, TIPO) values (50, 2, 1, 1, '.', 1, 1, 'REF1', 2, 100, 0, 2, 'A')"));
    auto w = openOrder();
    OrderItemsPage& p = itemsPage(*w);
    enterCode(*w, QStringLiteral("REF1"));
    // The search for an existing line runs when the colour is left, not when the code is entered.
    // Focusing the colour and then the next field is what brings the panel up.
    ui::focus(ui::edit(p, "CorP"));
    ui::focus(ui::edit(p, "ReferenciaItem"));
    return w;
}
}

// Each slot makes its own TestDb, seeds it, and only then opens a window. Input goes through real
// key and focus events wherever the page reacts to them; handlers are called directly where the
// event itself is not under test. Slots with a _data partner run once for each row of it.
class TestOrderItemsPage : public QObject {
    Q_OBJECT
private slots:
    // One line followed from the partial code to its deletion. The steps build on each other: the
    // duplicate check needs the line saved above it, and the deletion needs that refused save to
    // have left exactly one row.
    void typedLineStored()
    {
        TestDb db;
        seed(db);
        MessageRecorder rec;
        auto w = openOrder();
        // QApplication::focusWidget() is null while no window of the application is active, so the
        // focus checks below need the window activated first.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QCOMPARE(w->state.Cond, 1);
        OrderItemsPage& p = itemsPage(*w);
        ui::focus(ctl<QLineEdit>(*w, "COD_DA_FABRICA"));
        // "EF" sits in the middle of both codes, so two rows in the list show that the search
        // matches anywhere in the code and not just at its beginning.
        ui::type(QStringLiteral("EF"));
        QVERIFY2(ui::grid(p, "DbGridMosraProximo")->isVisible(), qPrintable(QStringLiteral("%1 %2 %3 %4").arg(ctl<QTabWidget>(*w, "Tela1")->currentIndex()).arg(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString("none")).arg(ctl<QLineEdit>(*w, "COD_DA_FABRICA")->text()).arg(rec.texts().join(u'|'))));
        QCOMPARE(ui::grid(p, "DbGridMosraProximo")->rowCount(), 2);
        // Down moves the focus into the list without stepping past the first row: Return then
        // takes REF1, not REF2.
        ui::press(Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), ui::grid(p, "DbGridMosraProximo"));
        ui::press(Qt::Key_Return);
        QCOMPARE(ctl<QLineEdit>(*w, "COD_DA_FABRICA")->text(), QStringLiteral("REF1"));
        QCOMPARE(ui::edit(p, "DesP")->text(), QStringLiteral("CAMISA REF1"));
        QCOMPARE(ui::sizeCaption(p, 0)->text(), QStringLiteral("P"));
        QCOMPARE(ui::sizeCaption(p, 1)->text(), QStringLiteral("M"));
        // isVisibleTo(parent) asks about the edit's own visibility without requiring its ancestors
        // to be on screen. REF1 has three sizes, so index 2 (G) is shown and index 3 is hidden.
        QVERIFY(ui::sizeEdit(p, 2)->isVisibleTo(ui::sizeEdit(p, 2)->parentWidget()));
        QVERIFY(!ui::sizeEdit(p, 3)->isVisibleTo(ui::sizeEdit(p, 3)->parentWidget()));
        ui::focus(ui::sizeEdit(p, 1));
        ui::type(QStringLiteral("2"));
        // The focus goes to the discount before F2, since the key opens the chain panel from that
        // field.
        ui::focus(ui::edit(p, "Desconto"));
        ui::press(Qt::Key_F2);
        QVERIFY(ui::frame(p, "TelaPerMul")->isVisible());
        // No focus is set inside the loop, so it also checks that storing a percentage returns the
        // focus to the input: if it stayed on the button, the 5 would be lost and the grid would
        // hold one row.
        for (const char* pct : {"10", "5"}) {
            ui::type(QString::fromLatin1(pct));
            ui::press(Qt::Key_Return); // to "Grava."
            ui::press(Qt::Key_Return); // stored
        }
        QCOMPARE(ui::grid(p, "GridPerMul")->rowCount(), 2);
        // ConPerMul is 1 while a typed chain waits for its line and falls back to 0 after the
        // save, as checked further down. Escape closes the panel without discarding the chain.
        QCOMPARE(p.ConPerMul, 1);
        ui::press(Qt::Key_Escape);
        QVERIFY(!ui::frame(p, "TelaPerMul")->isVisible());
        // The percentages apply one after the other and are not added up: 100 less 10 % is 90, and
        // 90 less 5 % is 85,50. A single 15 % would give 85,00. IPI is not in this figure.
        QCOMPARE(ui::label(p, "ValLiqUniSI")->text(), QStringLiteral("85,50"));
        ui::button(p, "GravaItem")->click();
        ui::settle();
        // A successful save raises no message at all, so any recorded text means the save was
        // refused, and it is printed with the failure.
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|')));
        const QSqlRecord r = line(db, 1);
        QVERIFY(!r.isEmpty());
        QCOMPARE(r.value("PRODUTO").toString(), QStringLiteral("REF1"));
        QCOMPARE(r.value("FORNECEDOR").toInt(), 2);
        QCOMPARE(r.value("SEQUSUARIO").toInt(), 1);
        // No colour was typed, and the line is stored with '.' instead of an empty colour.
        QCOMPARE(r.value("COR").toString(), QStringLiteral("."));
        QCOMPARE(r.value("SEQ").toInt(), 1);
        QCOMPARE(r.value("TIPO").toString(), QStringLiteral("A"));
        // The 2 was typed into the second edit. Because REF1's sizes begin at position 2, it lands
        // in T3 and T2 stays 0; a mapping that began at T1 would have put it in T2.
        QCOMPARE(r.value("T2").toInt(), 0);
        QCOMPARE(r.value("T3").toInt(), 2);
        QCOMPARE(stored::money(r, "QTDTOTAL"), Money::fromInt(2));
        QCOMPARE(stored::money(r, "VALORDIGITADO"), Money::fromInt(100));
        QCOMPARE(stored::money(r, "IPIPER"), Money::fromInt(10));
        // The discounted 85,50 plus 10 % IPI (8,55) makes 94,05, and two pieces make 188,10.
        QCOMPARE(stored::money(r, "PRECOUNITARIO"), Money::parse(QStringLiteral("94,05")));
        QCOMPARE(stored::money(r, "PRECOTOTAL"), Money::parse(QStringLiteral("188,1")));
        QCOMPARE(stored::money(r, "VALLIQCOMIMP"), Money::parse(QStringLiteral("94,05")));
        // Each step is written with its percent sign and a space after it, so the trailing space
        // is part of the stored text.
        QCOMPARE(r.value("DES").toString(), QStringLiteral("10% 5% "));
        QCOMPARE(r.value("DESCRICAO").toString(), QStringLiteral("CAMISA REF1"));
        QCOMPARE(r.value("UNIDADE").toString(), QStringLiteral("PC"));
        // Pending chain rows carry ITEM 999999 until the line has its own number. After the save
        // both rows must belong to item 1 and none may be left under the pending number, where the
        // next line could pick them up.
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from PERMUL where PEDIDO = 50 and ITEM = 1")).toInt(), 2);
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from PERMUL where ITEM = 999999")).toInt(), 0);
        QCOMPARE(p.ConPerMul, 0);
        QCOMPARE(w->state.SitPed, 999);
        QCOMPARE(ui::view(p, "DBGridItem")->model()->rowCount(), 1);
        // The product's sizes start at grid position 2: the list's size columns stay untitled.
        p.SetItemGridSizeTitles(0);
        QCOMPARE(ui::title(ui::view(p, "DBGridItem"), 12), QString());

        // The same product again: refused, the fields as typed.
        ui::focus(ctl<QLineEdit>(*w, "COD_DA_FABRICA"));
        QCOMPARE(ctl<QLineEdit>(*w, "COD_DA_FABRICA")->text(), QStringLiteral("REF1")); // kept: "Limpar" is not ticked
        // The old code is still in the field, so it is selected for the typed one to replace it.
        ctl<QLineEdit>(*w, "COD_DA_FABRICA")->selectAll();
        ui::type(QStringLiteral("REF1"));
        ui::press(Qt::Key_Return);
        ui::focus(ui::sizeEdit(p, 0));
        ui::type(QStringLiteral("1"));
        // Cleared right before the click, so that the message looked for below can have come from
        // this save and from nothing earlier.
        rec.clear();
        ui::button(p, "GravaItem")->click();
        ui::settle();
        QVERIFY2(rec.contains(OrderItemEntry::duplicateMessage(false)), qPrintable(rec.texts().join(u'|') + u' ' + ui::edit(p, "DesP")->text() + u' ' + ui::sizeEdit(p, 0)->text()));
        // A refused save leaves the typed quantity in place and the table with its single row;
        // after a successful one the page would have moved on to a new line.
        QCOMPARE(ui::sizeEdit(p, 0)->text(), QStringLiteral("1"));
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from IMPPED where PEDIDO = 50")).toInt(), 1);

        // Deleting the line from the list.
        ui::view(p, "DBGridItem")->selectRow(0);
        // The confirmation is asked inside DeleteItemClick(), so the answer has to be queued
        // before the call.
        rec.queueAnswers({Messages::Answer::Yes});
        p.DeleteItemClick();
        QVERIFY(rec.contains(QStringLiteral("Item eliminado!!!!!")));
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from IMPPED where PEDIDO = 50")).toInt(), 0);
        // The line's two chain rows have to go with it; left behind, they would attach to the next
        // line given item number 1.
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from PERMUL where PEDIDO = 50")).toInt(), 0);
    }

    // Covers the two ways a size quantity is handled apart from plain typing: counting clicks on
    // the caption, and the package check that runs when the edit loses the focus.
    void sizeKeysAndMultiples()
    {
        TestDb db;
        seed(db);
        MessageRecorder rec;
        auto w = openOrder();
        OrderItemsPage& p = itemsPage(*w);
        ui::focus(ctl<QLineEdit>(*w, "COD_DA_FABRICA"));
        ui::type(QStringLiteral("REF1"));
        ui::press(Qt::Key_Return);
        // Three clicks count 3; typing 7 and clicking again writes 4.
        for (int i = 0; i < 3; ++i)
            ui::sizeCaption(p, 0)->click();
        QCOMPARE(ui::sizeEdit(p, 0)->text(), QStringLiteral("3"));
        // The click count is kept apart from the text in the edit. Setting 7 does not feed it, so
        // the fourth click writes 4 and not 8.
        ui::sizeEdit(p, 0)->setText(QStringLiteral("7"));
        ui::sizeCaption(p, 0)->click();
        QCOMPARE(ui::sizeEdit(p, 0)->text(), QStringLiteral("4"));
        // A package multiple of 6: 10 is refused naming the package.
        p.ValMulEmb = Money::fromInt(6);
        // The refusal takes its package name from this label, while the multiple itself comes from
        // ValMulEmb. Both are set by hand because the seeded products have no package.
        ui::label(p, "EmbL")->setText(QStringLiteral("CX 6"));
        ui::focus(ui::sizeEdit(p, 0));
        ui::sizeEdit(p, 0)->setText(QStringLiteral("10"));
        // Leaving the edit triggers the check. 10 leaves a remainder of 4 when divided by 6, so it
        // is refused and the focus is pulled back to the same edit instead of staying on the next
        // one.
        ui::focus(ui::sizeEdit(p, 1));
        QVERIFY(rec.contains(QStringLiteral("QUANTIDADE DEVE SER MÚLTIMPLOS DA EMBALAGEM : CX 6")));
        QCOMPARE(QApplication::focusWidget(), ui::sizeEdit(p, 0));
    }

    void panelHandlers_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("MAIS VENDIDOS") << "SpeedButton69";
        QTest::newRow("LANÇAMENTOS") << "SpeedButton88";
        QTest::newRow("PREÇO GRUPO") << "SpeedButton83";
        QTest::newRow("DO EXCEL") << "SpeedButton43";
        QTest::newRow("IMP. NF XML") << "SpeedButton31";
    }

    // A panel button follows the listeners of its signal: disabled while nobody is connected,
    // enabled as soon as somebody is, and disabled again after the last one disconnects.
    void panelHandlers()
    {
        QFETCH(QString, button);
        TestDb db;
        seed(db);
        MessageRecorder rec;
        auto w = openOrder();
        OrderItemsPage& p = itemsPage(*w);
        auto* b = w->findChild<QPushButton*>(button);
        QVERIFY(b);
        QVERIFY(!b->isEnabled());
        using Signal = void (OrderItemsPage::*)();
        // Every button named in the data rows needs an entry here: for an unlisted name value()
        // returns a null member pointer and the connection cannot be made.
        const QHash<QString, Signal> signalOf{{QStringLiteral("SpeedButton69"), &OrderItemsPage::rankingRequested},
                                              {QStringLiteral("SpeedButton88"), &OrderItemsPage::launchesRequested},
                                              {QStringLiteral("SpeedButton83"), &OrderItemsPage::groupPricesRequested},
                                              {QStringLiteral("SpeedButton43"), &OrderItemsPage::excelImportRequested},
                                              {QStringLiteral("SpeedButton31"), &OrderItemsPage::invoiceImportRequested}};
        int calls = 0;
        const auto listening = QObject::connect(&p, signalOf.value(button), &p, [&] { ++calls; });
        QVERIFY(b->isEnabled());
        // "PREÇO GRUPO" refuses to emit without a product code, so a code is filled in for all the
        // buttons; panelAccessors covers the refusal.
        ctl<QLineEdit>(*w, "COD_DA_FABRICA")->setText(QStringLiteral("REF1"));
        b->click();
        QCOMPARE(calls, 1);
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|')));
        QObject::disconnect(listening);
        // The button is enabled directly on connecting, but after the disconnect the test lets
        // pending events run before it expects the button to be disabled.
        ui::settle();
        QVERIFY(!b->isEnabled());
    }

    // Checks what a panel outside the page may ask of it: the order, company and customer, the
    // current product and colour, and reloading after a line was added from outside.
    void panelAccessors()
    {
        TestDb db;
        seed(db);
        MessageRecorder rec;
        auto w = openOrder();
        OrderItemsPage& p = itemsPage(*w);
        QCOMPARE(p.orderNumber(), 50);
        QCOMPARE(p.companyCode(), 2);
        QCOMPARE(p.customerCode(), 5);

        // "PREÇO GRUPO" wants a product first.
        int calls = 0;
        // The connection is needed even though no call is expected. Without a listener the button
        // is disabled, the click would do nothing, and the message would never appear.
        QObject::connect(&p, &OrderItemsPage::groupPricesRequested, &p, [&] { ++calls; });
        ctl<QLineEdit>(*w, "COD_DA_FABRICA")->clear();
        ui::button(p, "SpeedButton83")->click();
        ui::settle();
        QCOMPARE(calls, 0);
        QVERIFY(rec.contains(QStringLiteral("ESCOLHA O PRODUTO QUE DESEJA LANÇAR")));

        enterCode(*w, QStringLiteral("REF1"));
        QVERIFY(p.currentProduct());
        QCOMPARE(p.currentProduct()->key.seq, 1);
        QCOMPARE(p.productCode(), QStringLiteral("REF1"));
        ui::edit(p, "CorP")->setText(QStringLiteral("AZUL"));
        QCOMPARE(p.colourText(), QStringLiteral("AZUL"));

        // A panel stores a line itself: the list shows it and the order awaits its calculation.
        w->state.SitPed = 0;
        db.exec(DbId::Main, QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, "
                                           "QTDTOTAL, VALORDIGITADO) values (50, 2, 1, 2, '.', 1, 1, 'REF2', 3, 100)"));
        // The row is in the table but the list still shows none: the model does not follow the
        // database by itself. The explicit reload brings the line in and also sets SitPed to 999.
        QCOMPARE(ui::view(p, "DBGridItem")->model()->rowCount(), 0);
        p.reloadItemsAfterExternalAdd();
        QCOMPARE(ui::view(p, "DBGridItem")->model()->rowCount(), 1);
        QCOMPARE(ui::cell(ui::view(p, "DBGridItem"), 0, 1), QStringLiteral("REF2"));
        QCOMPARE(w->state.SitPed, 999);
    }

    // Walks through both kinds of colour-list product in one window. State carries over between
    // the steps: `opened` counts both products, and NaoFazPag is put back to 0 by the test
    // wherever the real panel would have closed.
    void colourListProducts()
    {
        TestDb db;
        seed(db);
        seedListProducts(db);
        MessageRecorder rec;
        auto w = openOrder();
        OrderItemsPage& p = itemsPage(*w);

        // Without a list panel the product is typed as any other.
        enterCode(*w, QStringLiteral("REF3"));
        // With nobody connected to colourListRequested the page cannot hand the product over, so
        // LanPorCor stays 0 and the list stays empty.
        QCOMPARE(p.LanPorCor, 0);
        QVERIFY(p.colourList().isEmpty());

        int opened = 0;
        // Connected only after the first entry, so that the same code takes the ordinary path once
        // and the list path once.
        QObject::connect(&p, &OrderItemsPage::colourListRequested, &p, [&] { ++opened; });
        enterCode(*w, QStringLiteral("REF3"));
        QCOMPARE(opened, 1);
        // LanPorCor marks a line entered through the colour list; NaoFazPag holds the page in
        // place while the list is open. They end separately: closing the list resets the second,
        // and posting the line resets the first.
        QCOMPARE(p.LanPorCor, 1);
        QCOMPARE(p.NaoFazPag, 1);
        QStringList names;
        for (const ColourListRow& r : p.colourList().rows()) {
            names << r.referencia;
            QCOMPARE(r.qtd, 0);
            QCOMPARE(r.key.seq, 3);
        }
        QCOMPARE(names, (QStringList{QStringLiteral("AZUL"), QStringLiteral("VERDE"), QStringLiteral("BRANCO")}));
        QCOMPARE(p.colourList().rows().first().item, 1);

        // While the list is open the page buttons stay put.
        p.SpeedButton10Click();
        QVERIFY(rec.contains(QStringLiteral("VC DEVE FECHAR A TELA DE LANÇAMENTO DE REFERÊNCIAS")));
        QCOMPARE(ctl<QTabWidget>(*w, "Tela1")->currentIndex(), 1);

        // The panel took 2, 0 and 5 and closed: the first size holds their sum.
        p.colourList().setQuantity(0, 2);
        // Row indexes count from zero although the rows' own item numbers start at 1. Index 2 is
        // BRANCO; VERDE at index 1 keeps 0.
        p.colourList().setQuantity(2, 5);
        p.NaoFazPag = 0;
        rec.clear();
        // Moving to the value field is what makes the page add the list up: 2 + 0 + 5 gives the 7
        // expected in the first size.
        ui::focus(ui::edit(p, "ValDig"));
        QCOMPARE(ui::sizeEdit(p, 0)->text(), QStringLiteral("7"));
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|')));

        // A cancelled list with no quantity sends the user back to the code.
        p.colourList().setQuantity(0, 0);
        p.colourList().setQuantity(2, 0);
        // CanCor is set by hand to stand for a cancelled panel. With the quantities back at 0 the
        // sum is zero, so moving on is refused and the focus lands on the code.
        p.CanCor = 1;
        ui::focus(ui::edit(p, "Unidade"));
        QVERIFY(rec.contains(QStringLiteral("Quantidade zerada")));
        QCOMPARE(QApplication::focusWidget(), ctl<QLineEdit>(*w, "COD_DA_FABRICA"));

        // LanPorRef 3: "GRAVA" hands the list to its posting and drops the pending rows.
        int posted = 0;
        QObject::connect(&p, &OrderItemsPage::colourListPostRequested, &p, [&] { ++posted; });
        enterCode(*w, QStringLiteral("REF4"));
        QCOMPARE(opened, 2);
        QCOMPARE(p.colourList().lanPorRef(), 3);
        // A leftover chain row under the pending number, planted so that the count after the save
        // shows it being removed and not merely absent.
        db.exec(DbId::Main, QStringLiteral("insert into PERMUL (PEDIDO, ITEM, PRODUTO, COR, SEQ, PERCENTUAL) "
                                           "values (50, 999999, 'REF4', '*', 1, 5)"));
        p.NaoFazPag = 0;
        p.colourList().setQuantity(1, 4);
        ui::edit(p, "ValDig")->setText(QStringLiteral("10,00"));
        // For this product the button stores no line. It emits the posting signal once and then
        // resets the page as an ordinary save does: the description is emptied, LanPorCor is 0 and
        // SitPed is 999.
        ui::button(p, "GravaItem")->click();
        ui::settle();
        QCOMPARE(posted, 1);
        QCOMPARE(stored::count(db, QStringLiteral("select count(*) from PERMUL where PEDIDO = 50 and ITEM = 999999")), 0);
        QCOMPARE(stored::count(db, QStringLiteral("select count(*) from IMPPED where PEDIDO = 50")), 0); // the posting stores them
        QCOMPARE(p.LanPorCor, 0);
        QVERIFY(ui::edit(p, "DesP")->text().isEmpty());
        QCOMPARE(w->state.SitPed, 999);
    }

    // The date decides the warning and not the discount: a limit three days past still applies its
    // 12 %. The warning comes for a limit after today; today itself does not warn. A row with a
    // date and no percentage warns but leaves the typed discount alone.
    void datedProductDiscount_data()
    {
        QTest::addColumn<bool>("hasLimit");
        QTest::addColumn<int>("limitDays"); // from today
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("warns");
        QTest::newRow("limit ahead") << true << 10 << "7.5" << "7,50" << true;
        QTest::newRow("limit today") << true << 0 << "7.5" << "7,50" << false;
        QTest::newRow("limit passed") << true << -3 << "12" << "12,00" << false;
        QTest::newRow("date only") << true << 5 << "" << "" << true;
        QTest::newRow("no limit") << false << 0 << "3" << "3,00" << false;
    }

    void datedProductDiscount()
    {
        QFETCH(bool, hasLimit);
        QFETCH(int, limitDays);
        QFETCH(QString, discount);
        QFETCH(QString, shown);
        QFETCH(bool, warns);
        TestDb db;
        seed(db);
        // The rule table is created on demand by its store, so this has to run before the insert
        // below.
        ProDesDatStore(db.dm().db(DbId::Trans)).ensureTable();
        // Limits are counted from the current day, as the fixed dates of a test would in time
        // drift from "ahead" to "passed".
        const QDate today = QDate::currentDate();
        const QVariant limit = hasLimit ? QVariant(today.addDays(limitDays)) : QVariant();
        db.exec(DbId::Trans, QStringLiteral("insert into PRODESDAT (ID, CODREP, DESCONTO, DATLIM, CODPRO) values (1, 2, :D, :L, 'REF1')"),
                {{QStringLiteral("D"), discount.isEmpty() ? QVariant() : QVariant(discount.toDouble())},
                 {QStringLiteral("L"), limit}});
        MessageRecorder rec;
        auto w = openOrder();
        OrderItemsPage& p = itemsPage(*w);
        int panels = 0;
        QObject::connect(&p, &OrderItemsPage::datedWarningRequested, &p, [&] { ++panels; });
        // A discount typed beforehand tells the two outcomes apart: "1" survives when the rule has
        // no percentage and is replaced when it has one.
        ui::edit(p, "Desconto")->setText(QStringLiteral("1"));
        enterCode(*w, QStringLiteral("REF1"));
        ui::focus(ui::edit(p, "CorP"));
        ui::focus(ui::edit(p, "ReferenciaItem")); // the colour is left: no such line yet
        QCOMPARE(ui::edit(p, "Desconto")->text(), shown.isEmpty() ? QStringLiteral("1") : shown);
        // AplDes is 9 while the field holds a discount put there by the rule, and 0 when the
        // user's own value stands.
        QCOMPARE(p.AplDes, shown.isEmpty() ? 0 : 9);
        QCOMPARE(panels, warns ? 1 : 0);
        if (warns)
            QCOMPARE(p.datedStep().limit, today.addDays(limitDays));
        // The next line starts without the rule's discount.
        ui::focus(ctl<QLineEdit>(*w, "COD_DA_FABRICA"));
        // What came from the rule is cleared when the next line starts, but a typed "1" stays. For
        // "limit ahead" the field goes 1, then 7,50, then empty; for "date only" it is 1
        // throughout.
        QCOMPARE(ui::edit(p, "Desconto")->text(), shown.isEmpty() ? QStringLiteral("1") : QString());

        // A product without a rule leaves the discount alone.
        enterCode(*w, QStringLiteral("REF2"));
        // The rule row names REF1, so REF2 has none. The 4 is set after the code is entered and
        // must survive leaving the colour, the step at which a rule would overwrite it.
        ui::edit(p, "Desconto")->setText(QStringLiteral("4"));
        ui::focus(ui::edit(p, "CorP"));
        ui::focus(ui::edit(p, "ReferenciaItem"));
        QCOMPARE(ui::edit(p, "Desconto")->text(), QStringLiteral("4"));
    }

    // A product that is already on the order and also has a discount rule. The rule has to wait
    // until the action is chosen: applied earlier, it would be overwritten when "Altera" loads the
    // stored line with its discount of 3.
    void datedDiscountAfterAction()
    {
        TestDb db;
        seed(db);
        ProDesDatStore(db.dm().db(DbId::Trans)).ensureTable();
        db.exec(DbId::Trans, QStringLiteral("insert into PRODESDAT (ID, CODREP, DESCONTO, CODPRO) values (1, 2, 8, 'REF2')"));
        db.exec(DbId::Main, QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, "
                                           "QTDTOTAL, VALORDIGITADO, PERCDES, T3) values (50, 2, 1, 2, '.', 1, 1, 'REF2', 2, 100, 3, 2)"));
        MessageRecorder rec;
        auto w = openOrder();
        OrderItemsPage& p = itemsPage(*w);
        enterCode(*w, QStringLiteral("REF2"));
        ui::focus(ui::edit(p, "CorP"));
        ui::focus(ui::edit(p, "ReferenciaItem"));
        QVERIFY(ui::frame(p, "TelaAcao")->isVisible());
        QCOMPARE(p.AplDes, 0); // not while the panel is open
        // The window's key preview: a key typed elsewhere lands on "Confirma" (Esc moves the choice up).
        QVERIFY(ui::action(p, 1)->isChecked());
        QTest::keyClick(ui::edit(p, "DesP"), Qt::Key_Escape);
        ui::settle();
        QVERIFY(ui::action(p, 0)->isChecked());
        QCOMPARE(QApplication::focusWidget(), ui::button(p, "ConfAcao"));
        // Escape moved the choice to "Cancela", so "Altera" is selected again before confirming.
        ui::action(p, 1)->setChecked(true);
        p.ConfAcaoClick();
        ui::settle();
        QCOMPARE(p.Alterou, 1);
        QCOMPARE(ui::edit(p, "Desconto")->text(), QStringLiteral("8,00")); // the stored 3 gives way to the rule
    }

    // A product already in the order: keys typed anywhere in the window reach the panel once each
    // (the filter is not run again by the key it hands on), and the action chosen is taken.
    void actionPanelKeys_data()
    {
        // Each Escape moves the choice up by one and wraps at the top: from 1 to 0, then 3, then
        // 2. That is why two presses give "Inclui" (3) and three give "Soma" (2).
        QTest::addColumn<int>("escapes"); // Esc presses before Enter; the choice starts on "Altera"
        QTest::addColumn<int>("action");
        QTest::newRow("Altera") << 0 << 1;
        QTest::newRow("Cancela") << 1 << 0;
        QTest::newRow("Inclui") << 2 << 3;
        QTest::newRow("Soma") << 3 << 2;
    }
    void actionPanelKeys()
    {
        QFETCH(int, escapes);
        QFETCH(int, action);
        TestDb db;
        seed(db);
        MessageRecorder rec;
        auto w = openOnStoredLine(db);
        OrderItemsPage& p = *part<OrderItemsPage>(*w);
        QVERIFY(ui::frame(p, "TelaAcao")->isVisible());
        QVERIFY(ui::action(p, 1)->isChecked());
        // The counter is compared by difference, because keys sent while the page was being opened
        // may already have been counted.
        const int before = p.keysForwardedToAction();
        for (int i = 0; i < escapes; ++i)
            QTest::keyClick(ui::edit(p, "DesP"), Qt::Key_Escape);
        QVERIFY(ui::action(p, action)->isChecked());
        QTest::keyClick(ui::edit(p, "DesP"), Qt::Key_Return);
        ui::settle();
        // Each Escape and the final Return must count once: "Soma" gives 3 + 1 = 4. A key caught
        // again by the filter after being handed on would push the number higher.
        QCOMPARE(p.keysForwardedToAction() - before, escapes + 1);
        QVERIFY(!ui::frame(p, "TelaAcao")->isVisible());
        QCOMPARE(p.Acao, action);
        // Alterou is 1 for "Altera" and "Soma", the two actions that write to the existing row;
        // "Cancela" and "Inclui" leave it 0.
        QCOMPARE(p.Alterou, action == 1 || action == 2 ? 1 : 0);
        if (action == 1)
            QCOMPARE(ui::sizeEdit(p, 1)->text(), QStringLiteral("2")); // the stored quantity to change
        if (action == 2)
            QVERIFY(ui::sizeEdit(p, 1)->text().isEmpty()); // what is typed is added
        if (action == 0)
            QCOMPARE(QApplication::focusWidget(), ctl<QLineEdit>(*w, "COD_DA_FABRICA"));
        // the panel closed: keys go where they are typed again
        const int after = p.keysForwardedToAction();
        QTest::keyClick(ui::edit(p, "DesP"), Qt::Key_A);
        QCOMPARE(p.keysForwardedToAction(), after);
    }

    // "Soma" adds to the stored quantities as they are when the line is saved
    void sumReadsTheStoredQuantitiesAtTheSave()
    {
        TestDb db;
        seed(db);
        MessageRecorder rec;
        auto w = openOnStoredLine(db);
        OrderItemsPage& p = *part<OrderItemsPage>(*w);
        QVERIFY(ui::frame(p, "TelaAcao")->isVisible());
        // Three presses lead from "Altera" to "Soma", as listed in actionPanelKeys_data.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(ui::edit(p, "DesP"), Qt::Key_Escape);
        QTest::keyClick(ui::edit(p, "DesP"), Qt::Key_Return);
        ui::settle();
        QCOMPARE(p.Acao, 2);
        // another workstation adds to the same line meanwhile
        db.exec(DbId::Main, QStringLiteral("update IMPPED set T3 = 5, QTDTOTAL = 5 where PEDIDO = 50 and ITEM = 1"));
        // The stored 5 and this 1 must make 6. Had the page kept the 2 it saw when the panel
        // opened, the save would write 3 and the other workstation's pieces would be lost.
        ui::sizeEdit(p, 1)->setText(QStringLiteral("1"));
        rec.clear();
        ui::button(p, "GravaItem")->click();
        ui::settle();
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|')));
        const QSqlRecord r = line(db, 1);
        QCOMPARE(r.value("T3").toInt(), 6);
        QCOMPARE(stored::money(r, "QTDTOTAL"), Money::fromInt(6));
        QCOMPARE(stored::money(r, "PRECOTOTAL").toString(2), QStringLiteral("600,00")); // 6 at the stored 100, no IPI on the line
        QCOMPARE(stored::count(db, QStringLiteral("select count(*) from IMPPED where PEDIDO = 50")), 1);
    }

    // Entering the items page reads the list and selects its last line without a word about
    // lines stored without a product; moving to one whose product is gone still says so.
    void enteringSaysNothingOfLinesWithoutProduct_data()
    {
        QTest::addColumn<QString>("code");
        // Says whether moving to the line reports a missing product. An empty code and "*" both
        // count as a line without a product, so there is nothing to miss; "SUMIU" names one that
        // is not in PRODUTO.
        QTest::addColumn<bool>("saidOnMove");
        QTest::newRow("empty code") << "" << false;
        QTest::newRow("no code") << "*" << false;
        QTest::newRow("product gone") << "SUMIU" << true;
    }
    void enteringSaysNothingOfLinesWithoutProduct()
    {
        QFETCH(QString, code);
        QFETCH(bool, saidOnMove);
        TestDb db;
        seed(db);
        // Two lines are needed: entering the page selects the last, so that going to the first
        // afterwards is a real change of row.
        for (int item : {1, 2})
            db.exec(DbId::Main, QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, "
                                               "QTDTOTAL, VALORDIGITADO, PERCDES, T1) values (50, 999, 1, :I, '.', :I, :I, :C, 1, 10, 0, 1)"),
                    {{QStringLiteral("I"), item}, {QStringLiteral("C"), code}});
        MessageRecorder rec;
        auto w = openOrder();
        // The page is fetched without itemsPage(), which would bring it forward at once. The
        // recorder has to be cleared between opening the order and entering the page.
        OrderItemsPage& p = *part<OrderItemsPage>(*w);
        rec.clear();
        w->selectPage(2);
        ui::focus(ctl<QLineEdit>(*w, "COD_DA_FABRICA"));
        QCOMPARE(ui::view(p, "DBGridItem")->model()->rowCount(), 2);
        QVERIFY2(!rec.contains(QStringLiteral("Produto não encontrado")), qPrintable(rec.texts().join(u'|')));
        ui::view(p, "DBGridItem")->setCurrentIndex(ui::view(p, "DBGridItem")->model()->index(0, 1));
        QCOMPARE(rec.contains(QStringLiteral("Produto não encontrado")), saidOnMove);
    }

    // With position 66 the order is calculated silently after a line is stored and after the
    // items window closes: no "Cálculo efetuado!!", no XML copy, the value stored
    void silentCalculationAfterLines_data()
    {
        QTest::addColumn<bool>("itemsWindow");
        QTest::newRow("line saved") << false;
        QTest::newRow("items window closed") << true;
    }
    // Both ways reach the same order content, two pieces of REF1 at 100 with IPI 10, so the checks
    // at the end are shared by the two rows.
    void silentCalculationAfterLines()
    {
        QFETCH(bool, itemsWindow);
        TestDb db;
        seed(db);
        QString par(100, u'0');
        // Parameter positions count from one and QString indexes from zero, hence the - 1:
        // position 66 is index 65.
        par[int(ParPos::MosTotPed) - 1] = u'S';
        db.exec(DbId::Local, QStringLiteral("update Parrametro set PARAMETRO = :P where CODIGO = 1"), {{QStringLiteral("P"), par}});
        MessageRecorder rec;
        auto w = openOrder();
        OrderItemsPage& p = itemsPage(*w);
        ui::focus(ctl<QLineEdit>(*w, "COD_DA_FABRICA"));
        if (itemsWindow) {
            db.exec(DbId::Main, QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, "
                                               "QTDTOTAL, VALORDIGITADO, PERCDES, IPIPER, T3, TIPO) values "
                                               "(50, 2, 1, 1, '.', 1, 1, 'REF1', 2, 100, 0, 10, 2, 'A')"));
            windowRegistry().registerFactory(QStringLiteral("TRepForDet040"), [] {
                auto* d = new QDialog;
                QMetaObject::invokeMethod(d, &QDialog::accept, Qt::QueuedConnection);
                return d;
            });
            rec.clear();
            p.SpeedButton22Click();
            windowRegistry().unregisterFactory(QStringLiteral("TRepForDet040"));
        } else {
            enterCode(*w, QStringLiteral("REF1"));
            ui::focus(ui::sizeEdit(p, 1));
            ui::type(QStringLiteral("2"));
            rec.clear();
            ui::button(p, "GravaItem")->click();
        }
        ui::settle();
        QVERIFY2(!rec.contains(QStringLiteral("Cálculo efetuado!!")), qPrintable(rec.texts().join(u'|')));
        // 2 x 100 is 200, plus 10 % IPI of 20 makes 220. The same figure must be in the order's
        // row and in the total shown on the window, although nobody pressed a calculate button.
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select VALORPEDIDO from CAPPED where PEDIDO = 50")).toDouble(), 220.0);
        QVERIFY(QDir(AppPaths::xmlBackupDir()).entryList(QDir::Files).isEmpty());
        QCOMPARE(ctl<QLineEdit>(*w, "ValTotPed")->text(), QStringLiteral("220,00"));
    }

    // The line's own fields and the typed multiple list refuse what is no discount or no number
    void badNumbersOnThePage_data()
    {
        // "where" picks the input: "PerMul" is the chain panel's percentage, "T" the second size
        // edit, and the other two are the line's fields of the same name. Text that is no number
        // is refused with the field's caption and the text as typed; a number out of range gets a
        // general sentence.
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        const QString pct = QStringLiteral("DESCONTO INVÁLIDO - INFORME UM PERCENTUAL DE 0 A 100");
        QTest::newRow("line discount 150") << "Desconto" << "150" << pct;
        QTest::newRow("line discount 1,,5") << "Desconto" << "1,,5" << "NÚMERO INVÁLIDO EM \"Desc.(%)\": 1,,5";
        QTest::newRow("price 1.2.3") << "ValDig" << "1.2.3" << "NÚMERO INVÁLIDO EM \"Valor Unitário\": 1.2.3";
        QTest::newRow("size -5") << "T" << "-5" << "VALOR NEGATIVO NÃO É PERMITIDO";
        QTest::newRow("multiple 150") << "PerMul" << "150" << pct;
        QTest::newRow("multiple -5") << "PerMul" << "-5" << pct;
    }
    void badNumbersOnThePage()
    {
        QFETCH(QString, where);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        TestDb db;
        seed(db);
        MessageRecorder rec;
        auto w = openOrder();
        OrderItemsPage& p = itemsPage(*w);
        enterCode(*w, QStringLiteral("REF1"));
        // A valid quantity goes in first, so that the field under test is the one thing that can
        // stop the save. The "T" row overwrites it.
        ui::sizeEdit(p, 1)->setText(QStringLiteral("2"));
        rec.clear();
        if (where == u"PerMul") {
            p.ShowItemDiscountPanel(0);
            ui::edit(p, "PerMul")->setText(typed);
            p.Button25Click();
            // PERMULTEM holds the panel's typed steps. The refused one must not reach it, and the
            // focus returns to the input for correction.
            QCOMPARE(db.scalar(DbId::Local, QStringLiteral("select count(*) from PERMULTEM")).toInt(), 0);
            QCOMPARE(QApplication::focusWidget(), ui::edit(p, "PerMul"));
        } else {
            QLineEdit* field = where == u"Desconto" ? ui::edit(p, "Desconto") : where == u"ValDig" ? ui::edit(p, "ValDig") : ui::sizeEdit(p, 1);
            field->setText(typed);
            ui::button(p, "GravaItem")->click();
            ui::settle();
            QCOMPARE(field->text(), typed); // kept as typed, not read as 0
            QCOMPARE(QApplication::focusWidget(), field);
        }
        // The whole list is compared: exactly one message, with no second refusal following from
        // the first.
        QCOMPARE(rec.texts(), QStringList{message});
        QCOMPARE(stored::count(db, QStringLiteral("select count(*) from IMPPED where PEDIDO = 50")), 0);
    }

    // The floating panels are sized for their table, captions and buttons
    void panelsShowTheirContents()
    {
        TestDb db;
        seed(db);
        MessageRecorder rec;
        auto w = openOrder();
        OrderItemsPage& p = itemsPage(*w);
        for (QFrame* panel : {ui::frame(p, "TelaAcao"), ui::frame(p, "TelaPerMul")}) {
            panel->show();
            // Showing a panel posts its layout requests. They are delivered here, since the
            // children's geometry is not final before that.
            QCoreApplication::sendPostedEvents();
            QVERIFY(panel->width() >= panel->sizeHint().width());
            QVERIFY(panel->height() >= panel->sizeHint().height());
            // Direct children only, because geometry() is relative to the immediate parent and
            // just theirs can be compared with the panel's own rectangle.
            const auto children = panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
            // Keeps the loop below from passing on an empty or nearly empty panel.
            QVERIFY(children.size() > 3);
            for (QWidget* c : children) {
                if (c->isHidden())
                    continue;
                QVERIFY2(c->height() > 0 && c->width() > 0, qPrintable(c->objectName()));
                QVERIFY2(panel->rect().contains(c->geometry()), qPrintable(c->objectName()));
            }
            panel->hide();
        }
        QVERIFY(ui::grid(p, "GridPerMul")->height() > 40);
    }

    // Follows the product list, the complement memo and the colour lookup in the order a user
    // meets them. Each part starts from the focus and product the previous one left, so steps
    // cannot be moved freely.
    void productListColoursAndSmallHandlers()
    {
        TestDb db;
        seed(db);
        seedListProducts(db);
        MessageRecorder rec;
        auto w = openOrder();
        OrderItemsPage& p = itemsPage(*w);

        // No product yet: no colours to list.
        ui::tool(p, "SpeedButton9")->click();
        ui::settle();
        QVERIFY(rec.contains(QStringLiteral("Não há côres associadas")));

        ui::focus(ctl<QLineEdit>(*w, "COD_DA_FABRICA"));
        // Four products match "REF", in code order, so rows 0, 1 and 2 are REF1, REF2 and REF3.
        // The colour grid beside the list follows the current row: 3, then 0, then 3 colours.
        ui::type(QStringLiteral("REF"));
        QVERIFY(ui::grid(p, "DbGridMosraProximo")->isVisible());
        QVERIFY(ui::frame(p, "TelAss")->isVisible());
        QCOMPARE(ui::grid(p, "DbGridMosraProximo")->item(0, 0)->text(), QStringLiteral("REF1"));
        QCOMPARE(ui::grid(p, "DBGrCorPro")->rowCount(), 3); // REF1's colours
        QCOMPARE(ui::grid(p, "DBGrCorPro")->item(0, 0)->text(), QStringLiteral("AZUL"));
        ui::grid(p, "DbGridMosraProximo")->setCurrentCell(1, 0); // REF2 has none
        QCOMPARE(ui::grid(p, "DBGrCorPro")->rowCount(), 0);
        ui::grid(p, "DbGridMosraProximo")->setCurrentCell(2, 0);
        QCOMPARE(ui::grid(p, "DBGrCorPro")->rowCount(), 3);
        QTest::mouseMove(ui::grid(p, "DbGridMosraProximo")->viewport(), QPoint(5, 5));
        ui::settle();
        QCOMPARE(ui::grid(p, "DbGridMosraProximo")->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        enterCode(*w, QStringLiteral("REF1"));
        QVERIFY(!ui::frame(p, "TelAss")->isVisible());

        // F4 opens the complement over the page; leaving it hides it and goes on to the colour.
        ui::focus(ui::edit(p, "DesP"));
        ui::press(Qt::Key_F4);
        QVERIFY(ui::memo(p, "ComDes")->isVisible());
        QCOMPARE(ui::memo(p, "ComDes")->pos(), QPoint(6, 120));
        QCOMPARE(QApplication::focusWidget(), ui::memo(p, "ComDes"));
        ui::type(QStringLiteral("BORDADO"));
        ui::focus(ui::edit(p, "ReferenciaItem"));
        QVERIFY(!ui::memo(p, "ComDes")->isVisible());
        QCOMPARE(ui::memo(p, "ComDes")->toPlainText(), QStringLiteral("BORDADO"));
        // On to the colour, empty, of a product with colours: its colour list opens at once.
        QVERIFY(ctl<QFrame>(*w, "TelaCon")->isVisible());
        // Lookup kind 6 is the colour one. The choice applied below goes into CorP because this
        // kind is the one open.
        QCOMPARE(w->tipCon(), 6);
        QCOMPARE(ctl<QTableWidget>(*w, "GridCon")->rowCount(), 3);
        QCOMPARE(QApplication::focusWidget(), ctl<QTableWidget>(*w, "GridCon"));
        w->ApplyLookupChoice(QStringLiteral("VERDE"));
        ui::settle();
        QCOMPARE(ui::edit(p, "CorP")->text(), QStringLiteral("VERDE"));
        // A colour already typed, or a product without colours, opens nothing.
        ui::focus(ui::edit(p, "CorP"));
        QVERIFY(!ctl<QFrame>(*w, "TelaCon")->isVisible());
        // REF2 has no colours, so entering its empty colour field just keeps the focus there.
        enterCode(*w, QStringLiteral("REF2"));
        ui::focus(ui::edit(p, "CorP"));
        QVERIFY(!ctl<QFrame>(*w, "TelaCon")->isVisible());
        QCOMPARE(QApplication::focusWidget(), ui::edit(p, "CorP"));
    }


    // Each row ties a box of the panel to its position in the parameter string, counted from one.
    // The test then proves the pairing in both directions, from string to box and from box to
    // string.
    void adjustPanel_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("position");
        QTest::newRow("Verificar") << "Verificar" << 5;
        QTest::newRow("Limpar") << "Limpar" << 14;
        QTest::newRow("PreAnt") << "PreAnt" << 19;
        QTest::newRow("CalDes") << "CalDes" << 30;
        QTest::newRow("St") << "St" << 45;
        QTest::newRow("MosTotPed") << "MosTotPed" << 66;
    }

    // "AJUSTAR" shows the stored switches; "Grava" stores the six and nothing else.
    void adjustPanel()
    {
        QFETCH(QString, box);
        QFETCH(int, position);
        TestDb db;
        seed(db);
        // Written before the window opens. Position 3 belongs to none of the six boxes and is
        // marked so that the save can be seen to leave it alone.
        ParameterRow::update(db.dm(), 1, [&](ParString& par) {
            par.set(position, u'S');
            par.set(3, u'X'); // a position of another window
        });
        MessageRecorder rec;
        auto w = openOrder();
        OrderItemsPage& p = itemsPage(*w);
        // Ticked on purpose: opening the adjust panel has to untick it.
        ui::box(p, "PorLeitor")->setChecked(true);
        ui::button(p, "SpeedButton21")->click();
        ui::settle();
        QVERIFY(ui::frame(p, "TelaAjuste")->isVisible());
        QCOMPARE(p.Sai, 999);
        QVERIFY(!ui::box(p, "PorLeitor")->isChecked());
        // Exactly the box of this row may be ticked. A position read for the wrong box would show
        // up as two mismatches.
        for (QCheckBox* c : ui::frame(p, "TelaAjuste")->findChildren<QCheckBox*>())
            QCOMPARE(c->isChecked(), c->objectName() == box);

        ui::frame(p, "TelaAjuste")->findChild<QCheckBox*>(box)->setChecked(false);
        // For five of the rows one switch goes off while "MosTotPed" goes on, so both directions
        // are stored in one save. When "MosTotPed" is itself under test it is switched off, and
        // position 66 must then read '0'.
        ui::box(p, "MosTotPed")->setChecked(box != QStringLiteral("MosTotPed"));
        ui::button(p, "GraAju")->click();
        ui::settle();
        // Read back from the database and not from the boxes, so the test sees what was really
        // stored.
        const ParString stored = ParameterRow::read(db.dm(), 1).par();
        QCOMPARE(stored.at(position), QChar(u'0'));
        QCOMPARE(stored.at(66), box == QStringLiteral("MosTotPed") ? QChar(u'0') : QChar(u'S'));
        QCOMPARE(stored.at(3), QChar(u'X'));
        QCOMPARE(QApplication::focusWidget(), ctl<QLineEdit>(*w, "COD_DA_FABRICA"));
        ui::button(p, "SpeedButton24")->click();
        ui::settle();
        QVERIFY(!ui::frame(p, "TelaAjuste")->isVisible());
        // Sai is 999 while the adjust panel is open and returns to 0 when it closes.
        QCOMPARE(p.Sai, 0);
    }

    // What the switches change in the typing of a line.
    void adjustSwitchesTakeEffect()
    {
        TestDb db;
        seed(db);
        MessageRecorder rec;
        auto w = openOrder();
        OrderItemsPage& p = itemsPage(*w);

        // "Não verificar a existência do produto": any code, one quantity "QTD.".
        ui::box(p, "Verificar")->setChecked(true);
        enterCode(*w, QStringLiteral("NAOEXISTE"));
        QVERIFY(!ui::grid(p, "DbGridMosraProximo")->isVisible());
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|')));
        QCOMPARE(ui::sizeCaption(p, 0)->text(), QStringLiteral("QTD."));
        QVERIFY(!ui::sizeEdit(p, 1)->isVisibleTo(ui::sizeEdit(p, 1)->parentWidget()));
        // Put back before the next step, which needs REF1 looked up as a product again.
        ui::box(p, "Verificar")->setChecked(false);

        // "Não quero verificar preço anterior": no size edits from the product.
        ui::box(p, "PreAnt")->setChecked(true);
        enterCode(*w, QStringLiteral("REF1"));
        QCOMPARE(ui::edit(p, "DesP")->text(), QStringLiteral("CAMISA REF1"));
        QVERIFY(!ui::sizeEdit(p, 0)->isVisibleTo(ui::sizeEdit(p, 0)->parentWidget()));
        ui::box(p, "PreAnt")->setChecked(false);

        // "Desejo que a última st lançada permaneça": the ST survives the next line's start.
        ui::edit(p, "SubTri")->setText(QStringLiteral("7"));
        ui::box(p, "St")->setChecked(true);
        // A new line starts when the code field receives the focus, so the focus has to be
        // somewhere else first; otherwise the next call would change nothing.
        ui::focus(ui::edit(p, "DesP"));
        ui::focus(ctl<QLineEdit>(*w, "COD_DA_FABRICA"));
        QCOMPARE(ui::edit(p, "SubTri")->text(), QStringLiteral("7"));
        // The same walk with the switch off clears the 7, which shows that it was the switch that
        // kept it the first time.
        ui::box(p, "St")->setChecked(false);
        ui::focus(ui::edit(p, "DesP"));
        ui::focus(ctl<QLineEdit>(*w, "COD_DA_FABRICA"));
        QVERIFY(ui::edit(p, "SubTri")->text().isEmpty());
    }

    void sizeGridFailureSaid()
    {
        TestDb db;
        seed(db);
        // Dropped before the window opens, so that reading the size grid fails while the product
        // itself can still be read.
        db.exec(DbId::Trans, QStringLiteral("drop table REPTAM"));
        MessageRecorder rec;
        auto w = openOrder();
        OrderItemsPage& p = itemsPage(*w);
        rec.clear();
        // Has to exist before the code is entered, as it collects what is logged from here on.
        kqtest::LogCapture log;
        enterCode(*w, QStringLiteral("REF1"));
        // the sentence, and the reason on its second line; the engine's words to the log
        QVERIFY2(rec.texts().size() == 1 && rec.texts().first().section(u'\n', 0, 0) == QStringLiteral("Erro ao montar a grade"),
                 qPrintable(rec.texts().join(u'|')));
        KQ_EXPECT_PORTUGUESE_REFUSAL(rec.texts(), QStringLiteral("REPTAM"), log, 2);
        QCOMPARE(ui::edit(p, "DesP")->text(), QStringLiteral("CAMISA REF1")); // the product itself came in
    }
};

// The class is declared in a .cpp file, so its generated moc code is included below, after the
// class definition it needs.
KQ_REGISTER_TEST(TestOrderItemsPage, "test_order_items_page");
#include "test_order_items_page.moc"

// The order window as the program opens it, with its items page's side panels tied on: each
// button opens its panel, and each kind of panel stores items into the order shown (the
// ranking import and its continuation, the workbook, the invoice, the colour lists, the group
// price), plus the dated rule's warning.
#include "data/session.h"
#include "data/shared_query.h"
#include "orders/windows/order_entry_037.h"
#include "orders/windows/order_entry_037_items.h"
#include "orders/windows/order_items_dated_warning.h"
#include "orders/windows/order_items_excel_panel.h"
#include "orders/windows/order_items_lists.h"
#include "orders/windows/order_items_panel_links.h"
#include "orders/orders.h"
#include "registries/products/product_details.h"
#include "orders/tests/items_page_controls.h"
#include "orders/tests/window_controls.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "testsupport/test_paths.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QSqlQuery>
#include <QtTest>
#include <memory>

namespace {
// One PRODUTO row to seed. seq becomes SEQ_USUARIO, the number by which the size, colour and sold
// rows below refer to the product; sizes decides between SEQTAM 1 and NULL; lanPorRef goes into
// LANPORREF, where 2 and 3 give the two colour list modes.
struct Prod {
    const char* code;
    int seq;
    int price;
    bool sizes;
    int lanPorRef;
};

// Has to run before OpenOrder is built, because its constructor already loads order 50. Customers
// 5 and 6 share group 7, so what order 60 sold to one can be offered in the order of the other.
void seedLinks(TestDb& db)
{
    db.exec(DbId::Main, QStringLiteral("insert into GRUCLI (CODIGO, DESCRICAO) values (7, 'REDE SUL')"));
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, CIDADE, UF, CGC, SITUACAO, CODVEN, CONTATO, "
                                       "SITIPI, CODGRU) values (5, 'LOJA A', 'CAMPINAS', 'SP', '1', 0, 4, 'ANA', 0, 7)"));
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITIPI, CODGRU) values (6, 'FILIAL', 0, 7)"));
    db.exec(DbId::Trans, QStringLiteral("insert into USUARIO (CODIGO, NOME, TIPO) values (1, 'AGENCIA', 0)"));
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME, PEDSEQ) values (2, 'FABRICA', 41)"));
    db.exec(DbId::Trans, QStringLiteral("insert into VENDEDOR (CODIGO, NOME) values (4, 'JOAO')"));
    db.exec(DbId::Trans, QStringLiteral("insert into PAREMP (CODIGO, PARAMETRO) values (2, :P)"),
            {{QStringLiteral(":P"), QString(70, u'0')}});
    db.exec(DbId::Trans, QStringLiteral("insert into REPTAM (CODIGOREP, SEQ, T1, T2) values (2, 1, 'P', 'M')"));
    // Read once, so both order dates count from the same day even if midnight passes during the
    // seeding.
    const QDate today = QDate::currentDate();
    for (const auto& [pedido, customer, date] : {std::tuple{50, 5, today}, std::tuple{60, 6, today.addDays(-5)}})
        db.exec(DbId::Main, QStringLiteral("insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, SEL, COMPRADOR, "
                                           "DATAPEDIDO, CODIGOVENDEDOR, PERNFPF, VALORPEDIDO, QTDTOTAL) values "
                                           "(:P, :C, 2, ' ', 'ANA', :D, 4, 0, 0, 0)"),
                {{QStringLiteral("P"), pedido}, {QStringLiteral("C"), customer}, {QStringLiteral("D"), date}});
    // A and B are plain products, S has sizes, REF1 and REF2 are the codes the workbook brings,
    // and COR2 and COR3 carry colours. The prices matter to the tests: A at 10 gives the order
    // total, B at 20 the typed value before a group price replaces it.
    for (const Prod& p : {Prod{"A", 1, 10, false, 0}, Prod{"S", 2, 30, true, 0}, Prod{"B", 3, 20, false, 0},
                          Prod{"REF1", 4, 100, false, 0}, Prod{"REF2", 5, 100, false, 0}, Prod{"COR2", 6, 40, false, 2},
                          Prod{"COR3", 7, 40, false, 3}})
        db.exec(DbId::Trans,
                QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, DESCRICAO, "
                               "PRECO_VENDA, PERCIPI, SUBTRI, SEQTAM, ATIVADO, UNIDADE, LANPORREF) values "
                               "(2, 1, :S, :C, :D, :P, 0, 0, :T, 0, 'PC', :L)"),
                {{QStringLiteral("S"), p.seq}, {QStringLiteral("C"), QString::fromLatin1(p.code)},
                 {QStringLiteral("D"), QStringLiteral("PRODUTO ") + QString::fromLatin1(p.code)},
                 {QStringLiteral("P"), p.price}, {QStringLiteral("T"), p.sizes ? QVariant(1) : QVariant()},
                 {QStringLiteral("L"), p.lanPorRef}});
    // SEQUENCIA 2 in these rows is product S, so P becomes the caption of its first size field.
    for (const auto& [seq, size] : {std::pair{1, "P"}, std::pair{2, "M"}})
        db.exec(DbId::Trans, QStringLiteral("insert into TAMPRO (CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIATAM, "
                                            "TAMANHO) values (2, 1, 2, :P, :T)"),
                {{QStringLiteral("P"), seq}, {QStringLiteral("T"), QString::fromLatin1(size)}});
    // 6 and 7 are the seq values of COR2 and COR3; changing them in the product list means
    // changing them here too.
    for (int seq : {6, 7}) {
        // Starts again for each product, so both number their colours AZUL 1, VERDE 2, PRETO 3.
        // The COR values checked after the COR3 import rest on this.
        int n = 0;
        for (const char* c : {"AZUL", "VERDE", "PRETO"})
            db.exec(DbId::Trans, QStringLiteral("insert into CORPRO (CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIACOR, "
                                                "DESCRICAO) values (2, 1, :S, :N, :D)"),
                    {{QStringLiteral("S"), seq}, {QStringLiteral("N"), ++n}, {QStringLiteral("D"), QString::fromLatin1(c)}});
    }
    // Sold in order 60 (customer 6 of the same group): A 2, S 3, B 5.
    int item = 0;
    // The unit price 9 and the typed value 12.5 differ on purpose of the checks: the group price
    // test expects 12,50, which shows that VALORDIGITADO is the one taken over.
    for (const auto& [code, seq, q] : {std::tuple{"A", 1, 2}, std::tuple{"S", 2, 3}, std::tuple{"B", 3, 5}}) {
        ++item;
        db.exec(DbId::Main, QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, "
                                           "PRODUTO, QTDTOTAL, PRECOUNITARIO, VALORDIGITADO, DESCRICAO) values (60, 2, 1, :U, "
                                           "'.', :I, :I, :C, :Q, 9, 12.5, :C)"),
                {{QStringLiteral("U"), seq}, {QStringLiteral("I"), item}, {QStringLiteral("C"), QString::fromLatin1(code)},
                 {QStringLiteral("Q"), q}});
    }
}

// Handling one event can post another, so a single pass may leave work queued. Ten passes let such
// chains run out while keeping the number bounded; it does not wait for timers that are due later.
void settle()
{
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
}

// Moves the focus as the Tab key would, then lets the handlers of the field left and the field
// entered finish before the test looks at anything.
void focus(QWidget* w)
{
    w->setFocus(Qt::TabFocusReason);
    settle();
}

// The window through the registry, as the program opens it, on order 50's items page.
struct OpenOrder {
    // Declared before the window so that it is destroyed after it, members being destroyed in
    // reverse order. p does not own the page, which belongs to the window.
    WindowRegistry reg;
    std::unique_ptr<TRepForDet037> w;
    OrderItemsPage* p = nullptr;
    OpenOrder()
    {
        // The session is shared by the whole process, so it is reset to keep what an earlier test
        // left there out of this one.
        session() = Session{};
        registerOrderWindows(reg);
        // The registry returns a plain QWidget; the cast yields null if nothing was opened, which
        // the check below turns into a stop.
        w.reset(qobject_cast<TRepForDet037*>(reg.showModeless(QStringLiteral("TRepForDet037"), [](QWidget* win) {
            qobject_cast<TRepForDet037*>(win)->setHandOver({0, 0, 5, QStringLiteral("Pedido: LOJA A")});
        })));
        // A QVERIFY here would only return from the constructor and let the test go on with a null
        // window, so the run is aborted instead.
        if (!w)
            qFatal("order window not opened");
        // QApplication::focusWidget() is null while no window of the program is active, so the
        // focus checks depend on this. A failure is only a warning, which lets the tests run on
        // and fail at the check concerned.
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w.get()))
            qWarning("window not active");
        settle();
        // setText does not emit editingFinished, so the exit handler is called by hand to load the
        // order.
        ctl<QLineEdit>(*w, "Pedido")->setText(QStringLiteral("50"));
        w->PedidoExit();
        settle();
        w->selectPage(2);
        p = part<OrderItemsPage>(*w);
        settle();
    }
    // Sends real key strokes and Return, so the page sees the same events as from a user. The
    // field is cleared first, since a code left from the item before would otherwise be joined to
    // the new one.
    void enterCode(const QString& code)
    {
        focus(ctl<QLineEdit>(*w, "COD_DA_FABRICA"));
        ctl<QLineEdit>(*w, "COD_DA_FABRICA")->clear();
        QTest::keyClicks(ctl<QLineEdit>(*w, "COD_DA_FABRICA"), code);
        settle();
        QTest::keyClick(ctl<QLineEdit>(*w, "COD_DA_FABRICA"), Qt::Key_Return);
        settle();
    }
    // Finds a panel by object name among the direct children of the page's widget only. Gives null
    // if it does not exist or has another type, so callers check the result before relying on it.
    // A closed panel may still be found, hence the separate isVisible checks.
    template <class T>
    T* panel(const QString& name) const
    {
        return p->pageWidget()->findChild<T*>(name, Qt::FindDirectChildrenOnly);
    }
};

// Counts order 50 only, which starts empty; the three lines seeded in order 60 never show up here.
int lines(TestDb& db) { return db.scalar(DbId::Main, QStringLiteral("select count(*) from IMPPED where PEDIDO = 50")).toInt(); }

// The column name goes into the text because SQL cannot bind identifiers, while the code is bound.
// Meant for products with a single line in the order; COR3, which gets two, is read with its own
// query.
QVariant of(TestDb& db, const QString& column, const QString& code)
{
    return db.scalar(DbId::Main, QStringLiteral("select %1 from IMPPED where PEDIDO = 50 and PRODUTO = :C").arg(column),
                     {{QStringLiteral("C"), code}});
}

QWidget* focused() { return QApplication::focusWidget(); }
}

// Each test builds its own database, recorder and window, in that order. Locals are destroyed in
// reverse, so the window goes first, while the database it works on still exists.
class TestOrderItemsPanelLinks : public QObject {
    Q_OBJECT
private slots:
    // Pairs of object names, button and panel. SpeedButton31, the invoice import, is not among
    // them because it opens no panel on the page; its own test drives it.
    void buttonsOpenTheirPanels_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("panel");
        QTest::newRow("MAIS VENDIDOS") << "SpeedButton69" << "TelRan";
        QTest::newRow("LANÇAMENTOS") << "SpeedButton88" << "TelLan";
        QTest::newRow("PREÇO GRUPO") << "SpeedButton83" << "TelPreGru";
        QTest::newRow("DO EXCEL") << "SpeedButton43" << "TelaExcel";
    }
    void buttonsOpenTheirPanels()
    {
        QFETCH(QString, button);
        QFETCH(QString, panel);
        TestDb db;
        seedLinks(db);
        MessageRecorder rec;
        OpenOrder o;
        // A Qt signal with nothing connected is emitted without any error, so a lost connection
        // would go unnoticed by a user's click. Checking the hooks by name tells which one is
        // missing.
        for (const QMetaMethod& hook :
             {QMetaMethod::fromSignal(&OrderItemsPage::colourListRequested),
              QMetaMethod::fromSignal(&OrderItemsPage::datedWarningRequested),
              QMetaMethod::fromSignal(&OrderItemsPage::colourListPostRequested),
              QMetaMethod::fromSignal(&OrderItemsPage::listImportContinued), QMetaMethod::fromSignal(&OrderItemsPage::codeEntered)})
            QVERIFY2(o.p->isListened(hook), hook.name().constData());
        QVERIFY(ui::button(*o.p, "SpeedButton31")->isEnabled());
        auto* b = o.w->findChild<QPushButton*>(button);
        QVERIFY(b && b->isEnabled());
        // B has neither sizes nor a colour list, so entering it opens no panel of its own that
        // could be mistaken for the one the button opens.
        o.enterCode(QStringLiteral("B"));
        b->click();
        settle();
        auto* shown = o.panel<QFrame>(panel);
        // The recorded messages are printed on failure, since a panel that did not open may have
        // given its reason there.
        QVERIFY2(shown && shown->isVisible(), qPrintable(rec.texts().join(u'|')));
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|')));
    }

    // Closing a panel gives the focus back: to the code (emptied once a walk or the workbook
    // panel is done), or to the description from the group prices.
    void panelsGiveTheFocusBack_data()
    {
        // toCode false means the description field DesP is expected to have the focus. The code
        // column is the text that must remain in the code field.
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("toCode");
        QTest::addColumn<QString>("code");
        QTest::newRow("CANCELA of the ranking") << "ranking cancel" << true << "B";
        // No quantity is typed into the ranking before Importa is clicked, so the walk has nothing
        // to store and ends at once with the code emptied.
        QTest::newRow("import of nothing") << "ranking import" << true << "";
        QTest::newRow("CANCELA of the workbook") << "excel cancel" << true << "";
        QTest::newRow("Esc of the group prices") << "prices esc" << false << "B";
        QTest::newRow("Sair of the group prices") << "prices sair" << false << "B";
    }
    void panelsGiveTheFocusBack()
    {
        QFETCH(QString, how);
        QFETCH(bool, toCode);
        QFETCH(QString, code);
        TestDb db;
        seedLinks(db);
        MessageRecorder rec;
        OpenOrder o;
        o.enterCode(QStringLiteral("B"));
        // The first word of the row's text picks the panel and the last one picks the way out of
        // it, so a new row has to follow the same pattern.
        if (how.startsWith(u"ranking")) {
            ui::button(*o.p, "SpeedButton69")->click();
            settle();
            auto* ranking = o.panel<QuickListPanel>(QStringLiteral("TelRan"));
            (how.endsWith(u"cancel") ? ranking->Cancela : ranking->Importa)->click();
        } else if (how == u"excel cancel") {
            ui::button(*o.p, "SpeedButton43")->click();
            settle();
            o.panel<ExcelImportPanel>(QStringLiteral("TelaExcel"))->Cancela->click();
        } else {
            ui::button(*o.p, "SpeedButton83")->click();
            settle();
            auto* prices = o.panel<GroupPricePanel>(QStringLiteral("TelPreGru"));
            if (how.endsWith(u"esc"))
                QTest::keyClick(prices->DBGrid9, Qt::Key_Escape);
            else
                prices->Sair->click();
            QVERIFY(!prices->isVisible());
            // 20,00 is the PRECO_VENDA of B; leaving without choosing a row must not bring in the
            // 12,50 that FILIAL paid.
            QCOMPARE(ui::edit(*o.p, "ValDig")->text(), QStringLiteral("20,00")); // the price stays
        }
        settle();
        // The cast gives the whole conditional the type QWidget*, the one focused() returns, so
        // that the two pointers can be compared.
        QCOMPARE(focused(), toCode ? static_cast<QWidget*>(ctl<QLineEdit>(*o.w, "COD_DA_FABRICA")) : ui::edit(*o.p, "DesP"));
        QCOMPARE(ctl<QLineEdit>(*o.w, "COD_DA_FABRICA")->text(), code);
        // None of these ways out may store an item.
        QCOMPARE(lines(db), 0);
    }

    // A ranking import: A stored at once, the walk stops at S (sizes) in the item fields; after
    // S's "GRAVA" the continuation offers B, the last row.
    void rankingImportThroughThePage()
    {
        TestDb db;
        seedLinks(db);
        MessageRecorder rec;
        OpenOrder o;
        ui::button(*o.p, "SpeedButton69")->click();
        settle();
        auto* ranking = o.panel<QuickListPanel>(QStringLiteral("TelRan"));
        QVERIFY(ranking);
        QTableWidget* g = ranking->grid;
        QStringList codes;
        for (int r = 0; r < g->rowCount(); ++r)
            codes << g->item(r, 0)->text();
        QCOMPARE(codes, (QStringList{"A", "S", "B"}));
        // Column 2 holds the quantity to import. The 4 for A goes straight into the order, while S
        // and B only need something above zero to be part of the walk: what is typed later in the
        // item fields is what gets stored.
        g->item(0, 2)->setText(QStringLiteral("4"));
        g->item(1, 2)->setText(QStringLiteral("1"));
        g->item(2, 2)->setText(QStringLiteral("1"));
        ranking->Importa->click();
        settle();
        // Only A is in the order so far, because S needs its quantity split by size and stops the
        // walk before B.
        QVERIFY2(lines(db) == 1, qPrintable(rec.texts().join(u'|')));
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|'))); // calculated without a word
        // 4 pieces of A at 10 make 40, so the order header is recalculated along with the stored
        // line.
        QCOMPARE(Money::fromVariant(db.scalar(DbId::Main, QStringLiteral("select VALORPEDIDO from CAPPED where PEDIDO = 50"))),
                 Money::fromInt(40));
        QCOMPARE(Money::fromVariant(of(db, QStringLiteral("QTDTOTAL"), QStringLiteral("A"))), Money::fromInt(4));
        QCOMPARE(ui::view(*o.p, "DBGridItem")->model()->rowCount(), 1);
        QCOMPARE(o.w->state.SitPed, 999);
        // The strip stays on the page while rows of the import are still waiting.
        auto* strip = o.panel<ImportStrip>(QStringLiteral("TelaLanTam"));
        QVERIFY(strip && strip->isVisible());
        QCOMPARE(ctl<QLineEdit>(*o.w, "COD_DA_FABRICA")->text(), QStringLiteral("S"));
        QVERIFY(o.p->currentProduct());
        QCOMPARE(o.p->currentProduct()->code, QStringLiteral("S"));
        QCOMPARE(ui::sizeCaption(*o.p, 0)->text(), QStringLiteral("P"));
        // The walk leaves the user in the first size, ready to type, so the key strokes that
        // follow need no move of the focus.
        QCOMPARE(focused(), ui::sizeEdit(*o.p, 0));

        QTest::keyClicks(ui::sizeEdit(*o.p, 0), QStringLiteral("2"));
        // Storing the item is also what resumes the import: the same click saves S and then loads
        // the next waiting row into the item fields.
        ui::button(*o.p, "GravaItem")->click();
        settle();
        QVERIFY2(lines(db) == 2, qPrintable(rec.texts().join(u'|')));
        QCOMPARE(ctl<QLineEdit>(*o.w, "COD_DA_FABRICA")->text(), QStringLiteral("B")); // the largest quantity left
        QCOMPARE(o.p->currentProduct()->code, QStringLiteral("B"));
        QVERIFY(!strip->isVisible()); // B was the last row left: the code field's entry hid the strip
        // B has no sizes, and the first size field then takes its whole quantity. The 3 typed here
        // is stored, not the 1 set in the ranking.
        QTest::keyClicks(ui::sizeEdit(*o.p, 0), QStringLiteral("3"));
        ui::button(*o.p, "GravaItem")->click();
        settle();
        QCOMPARE(lines(db), 3);
        QCOMPARE(Money::fromVariant(of(db, QStringLiteral("QTDTOTAL"), QStringLiteral("B"))), Money::fromInt(3));
    }

    // Runs the whole workbook import on a real file, from the mapping of its columns to the lines
    // in the order and the refreshed grid.
    void excelImportThroughThePage()
    {
        TestDb db;
        seedLinks(db);
        MessageRecorder rec;
        OpenOrder o;
        ui::button(*o.p, "SpeedButton43")->click();
        settle();
        auto* excel = o.panel<ExcelImportPanel>(QStringLiteral("TelaExcel"));
        QVERIFY(excel && excel->isVisible());
        QVERIFY(excel->EmDup);
        QCOMPARE(excel->EmDup->text(), QStringLiteral("Quero que adcione os em duplicidades"));
        // Column 1 of each row takes the workbook column for that field: row 0 gets 1, row 1 gets
        // 2, up to row 6 with 7.
        QAbstractItemModel* map = excel->DBGrid3->model();
        for (int f = 0; f < 7; ++f)
            map->setData(map->index(f, 1), f + 1);
        // Replaces the file dialog, which would wait for a user. It has to be set before
        // ProcessaClick runs.
        excel->chooseFile = [](QWidget*) {
            return kqtest::sourcePath(QStringLiteral("orders/tests/fixtures/excel_items/items.xlsx"));
        };
        excel->Inicio->setText(QStringLiteral("2"));
        // Called directly rather than through the button, because a click would throw away the
        // result that tells whether it ran and how many lines it stored.
        const auto out = excel->ProcessaClick();
        settle();
        QVERIFY(out.ran);
        QVERIFY2(out.stored == 2, qPrintable(rec.texts().join(u'|'))); // REF1 and REF2; the rest are no products of this shop
        QCOMPARE(Money::fromVariant(of(db, QStringLiteral("QTDTOTAL"), QStringLiteral("REF1"))), Money::fromInt(4));
        // REF2 is seeded at 100, so 80,5 shows that the value from the workbook wins over the
        // product's own price.
        QCOMPARE(Money::fromVariant(of(db, QStringLiteral("VALORDIGITADO"), QStringLiteral("REF2"))),
                 Money::parse(QStringLiteral("80,5")));
        QCOMPARE(ui::view(*o.p, "DBGridItem")->model()->rowCount(), 2);
        QCOMPARE(o.w->state.SitPed, 999);
        QVERIFY(!excel->isVisible());
    }

    // The invoice's lines stored, then the items window opened on the order, as "ITENS PED." does.
    void invoiceImportOpensTheItemsWindow()
    {
        TestDb db;
        seedLinks(db);
        MessageRecorder rec;
        OpenOrder o;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("nota.xml"));
        {
            // The block closes the file, and so writes out its buffer, before the import opens the
            // same path.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // One line of 2 pieces at 15. X1 is not among the seeded products, and its line is
            // still expected in the order.
            f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe>"
                    "<infNFe Id=\"NFe35250111222333000181550010000047111123456782\"><det nItem=\"1\"><prod><cProd>X1</cProd><xProd>ITEM X1</xProd><qCom>2</qCom>"
                    "<vUnCom>15</vUnCom></prod><imposto></imposto></det></infNFe></NFe></nfeProc>");
        }
        // Stays 0 until the items window has been opened, which is how the refused import below
        // proves that it opened nothing.
        int shownFor = 0;
        // Registered in the program-wide registry rather than in the one OpenOrder holds, since
        // the items window is opened through the former. A bare widget takes its place and records
        // the order it was opened for.
        windowRegistry().registerFactory(QStringLiteral("TRepForDet040"), [&shownFor] {
            auto* stand = new QWidget;
            stand->setAttribute(Qt::WA_DeleteOnClose);
            // The Pedido property is not there yet while the factory runs, so reading it waits for
            // the event loop. The widget is the timer's context, which drops the call if the
            // widget is gone first. Closing then deletes it through WA_DeleteOnClose.
            QTimer::singleShot(0, stand, [stand, &shownFor] {
                shownFor = stand->property("Pedido").toInt();
                stand->close();
            });
            return stand;
        });
        // Attaching again must return the existing links; a second set of connections would make
        // one click run the same action twice.
        ItemPanelLinks* links = attachItemPanels(*o.p);
        QCOMPARE(attachItemPanels(*o.p), links); // tied once

        // A null path is what a file dialog gives when it is closed without a choice. The import
        // must say so, store nothing and open no window.
        links->chooseInvoice = [](QWidget*) { return QString(); };
        ui::button(*o.p, "SpeedButton31")->click();
        settle();
        QVERIFY(rec.contains(QStringLiteral("NOTA NÃO SELECIONADA")));
        QCOMPARE(shownFor, 0);

        links->chooseInvoice = [path](QWidget*) { return path; };
        ui::button(*o.p, "SpeedButton31")->click();
        settle();
        // Taken out before the checks that follow, since a failing check returns from the test at
        // once. The registry outlives this function, and the factory refers to the local shownFor.
        windowRegistry().unregisterFactory(QStringLiteral("TRepForDet040"));
        QVERIFY2(rec.contains(QStringLiteral("IMPORTAÇÃO EFETUADA COM SUCESSO")), qPrintable(rec.texts().join(u'|')));
        QCOMPARE(lines(db), 1);
        QCOMPARE(Money::fromVariant(of(db, QStringLiteral("VALORDIGITADO"), QStringLiteral("X1"))), Money::fromInt(15));
        QCOMPARE(shownFor, 50);
        QCOMPARE(ui::view(*o.p, "DBGridItem")->model()->rowCount(), 1);
    }

    // Mode 2: Esc of the list stores one line naming the colours, back to the code. Mode 3: Esc
    // goes on to the typed value with the sum in the first size; "GRAVA" stores a line per colour.
    void colourListsThroughThePage()
    {
        TestDb db;
        seedLinks(db);
        MessageRecorder rec;
        OpenOrder o;
        o.enterCode(QStringLiteral("COR2"));
        auto* list = o.panel<ColourListPanel>(QStringLiteral("TelLanCor"));
        QVERIFY2(list && list->isVisible(), qPrintable(rec.texts().join(u'|')));
        // Set to 1 for as long as the colour list is open and back to 0 once it closes, whether
        // the list was stored or cancelled.
        QCOMPARE(o.p->NaoFazPag, 1);
        QCOMPARE(list->DBGrid2->rowCount(), 3);
        // Only AZUL and PRETO get a quantity. VERDE stays at zero and must therefore be missing
        // from the description, while the line's total is 5 + 7 = 12. The space after the last
        // colour is part of the stored text.
        list->DBGrid2->item(0, 1)->setText(QStringLiteral("5"));
        list->DBGrid2->item(2, 1)->setText(QStringLiteral("7"));
        QTest::keyClick(list->DBGrid2, Qt::Key_Escape);
        settle();
        QVERIFY(!list->isVisible());
        QCOMPARE(o.p->NaoFazPag, 0);
        QCOMPARE(of(db, QStringLiteral("DESCRICAO"), QStringLiteral("COR2")).toString(),
                 QStringLiteral("PRODUTO COR2 AZUL->5 PRETO->7 "));
        QCOMPARE(Money::fromVariant(of(db, QStringLiteral("QTDTOTAL"), QStringLiteral("COR2"))), Money::fromInt(12));
        QCOMPARE(focused(), ctl<QLineEdit>(*o.w, "COD_DA_FABRICA"));
        QCOMPARE(ui::view(*o.p, "DBGridItem")->model()->rowCount(), 1);

        o.enterCode(QStringLiteral("COR3"));
        // The same panel object serves every product, so the pointer found for COR2 is still good.
        // That is also why the 5 and 7 typed before have to be gone.
        QVERIFY(list->isVisible());
        for (int r = 0; r < 3; ++r)
            QCOMPARE(list->DBGrid2->item(r, 1)->text(), QStringLiteral("0")); // a fresh list
        list->DBGrid2->item(0, 1)->setText(QStringLiteral("2"));
        list->DBGrid2->item(2, 1)->setText(QStringLiteral("5"));
        list->Sair->click();
        settle();
        QCOMPARE(focused(), ui::edit(*o.p, "ValDig"));
        // The sum of the colours, 2 + 5 = 7, shown in the first size although each colour is
        // stored on its own.
        QCOMPARE(ui::sizeEdit(*o.p, 0)->text(), QStringLiteral("7"));
        QCOMPARE(lines(db), 1); // nothing stored before "GRAVA"
        ui::button(*o.p, "GravaItem")->click();
        settle();
        // The single COR2 line plus one each for AZUL and PRETO of COR3.
        QVERIFY2(lines(db) == 3, qPrintable(rec.texts().join(u'|')));
        QStringList colours;
        // COR holds the colour's number within the product, so AZUL with 2 reads 1:2 and PRETO
        // with 5 reads 3:5. The sort makes the comparison independent of the order in which the
        // lines were stored.
        QSqlQuery q = Sql::exec(db.dm().db(DbId::Main),
                                QStringLiteral("select COR, QTDTOTAL from IMPPED where PEDIDO = 50 and PRODUTO = 'COR3' order by COR"));
        while (q.next())
            colours << q.value(0).toString().trimmed() + u':' + Money::fromVariant(q.value(1)).toString(0);
        QCOMPARE(colours, (QStringList{"1:2", "3:5"}));
        QCOMPARE(ui::view(*o.p, "DBGridItem")->model()->rowCount(), 3);
        // The colours kept for "GRAVA" are dropped once stored, so they cannot be applied to the
        // next item.
        QVERIFY(o.p->colourList().isEmpty());

        // "Cancela" stores nothing and sends the user back to the code.
        o.enterCode(QStringLiteral("COR2"));
        QVERIFY(list->isVisible());
        // A quantity is typed so that Cancela has something to discard; the count of lines must
        // still be 3 afterwards.
        list->DBGrid2->item(1, 1)->setText(QStringLiteral("4"));
        list->Cancela->click();
        settle();
        QCOMPARE(o.p->NaoFazPag, 0);
        QCOMPARE(focused(), ctl<QLineEdit>(*o.w, "COD_DA_FABRICA"));
        QCOMPARE(lines(db), 3);
    }

    // Takes the price another customer of the group paid: the row for FILIAL comes from order 60,
    // where B has a typed value of 12.5.
    void groupPriceIntoTheTypedValue()
    {
        TestDb db;
        seedLinks(db);
        MessageRecorder rec;
        OpenOrder o;
        o.enterCode(QStringLiteral("B"));
        ui::button(*o.p, "SpeedButton83")->click();
        settle();
        auto* prices = o.panel<GroupPricePanel>(QStringLiteral("TelPreGru"));
        QVERIFY(prices && prices->isVisible());
        // Looked up by name, so the test does not depend on the order of the rows. It stays -1 if
        // the customer is not listed, and the check stops the test before a wrong row is selected.
        int filial = -1;
        for (int r = 0; r < prices->DBGrid9->rowCount(); ++r)
            if (prices->DBGrid9->item(r, 0)->text() == u"FILIAL")
                filial = r;
        QVERIFY(filial >= 0);
        // Return takes the current row of the grid, so the row has to be made current first.
        prices->DBGrid9->setCurrentCell(filial, 0);
        QTest::keyClick(prices->DBGrid9, Qt::Key_Return);
        settle();
        QVERIFY(!prices->isVisible());
        QCOMPARE(ui::edit(*o.p, "ValDig")->text(), QStringLiteral("12,50"));
        QCOMPARE(ui::label(*o.p, "LPreco")->text(), QStringLiteral("R$ 12,50"));
        QCOMPARE(focused(), ui::edit(*o.p, "DesP"));
    }

    // The first column is the object name of the button to click, except for Esc, which is sent as
    // a key. Keeping the product lets the user go on to the reference; both refusals lead back to
    // the code.
    void datedWarning_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("toReference");
        QTest::newRow("Manter no pedido") << "SpeedButton93" << true;
        QTest::newRow("Cancela") << "SpeedButton92" << false;
        QTest::newRow("Esc") << "Esc" << false;
    }
    void datedWarning()
    {
        QFETCH(QString, how);
        QFETCH(bool, toReference);
        TestDb db;
        seedLinks(db);
        // The table has to exist before the insert below, and seedLinks does not create it.
        ProDesDatStore(db.dm().db(DbId::Trans)).ensureTable();
        // Counted from today, so the rule's limit still lies ahead whenever the test is run.
        const QDate limit = QDate::currentDate().addDays(10);
        db.exec(DbId::Trans, QStringLiteral("insert into PRODESDAT (ID, CODREP, DESCONTO, DATLIM, CODPRO) values (1, 2, 5, :L, 'A')"),
                {{QStringLiteral("L"), limit}});
        MessageRecorder rec;
        OpenOrder o;
        o.enterCode(QStringLiteral("A"));
        // The warning comes from the user's move from CorP on to ReferenciaItem, so both steps are
        // made with the focus rather than by calling the panel.
        focus(ui::edit(*o.p, "CorP"));
        focus(ui::edit(*o.p, "ReferenciaItem"));
        auto* warn = o.panel<DatedProductWarningPanel>(QStringLiteral("TelDes"));
        QVERIFY(warn && warn->isVisible());
        QCOMPARE(ui::edit(*warn, "DatLim")->text(), limit.toString(QStringLiteral("dd/MM/yyyy")));
        // The panel takes the focus when it opens, so that Esc reaches it and not the item fields
        // behind it.
        QCOMPARE(focused(), ui::edit(*warn, "DatLim"));
        if (how == u"Esc")
            QTest::keyClick(ui::edit(*warn, "DatLim"), Qt::Key_Escape);
        else
            warn->findChild<QPushButton*>(how)->click();
        settle();
        QVERIFY(!warn->isVisible());
        QCOMPARE(focused(), toReference ? static_cast<QWidget*>(ui::edit(*o.p, "ReferenciaItem")) : ctl<QLineEdit>(*o.w, "COD_DA_FABRICA"));
    }
};

// The class with Q_OBJECT lives in a .cpp file, so the code moc generates for it has to be
// included here, after the class definition, or the test would not link.
KQ_REGISTER_TEST(TestOrderItemsPanelLinks, "test_order_items_panel_links");
#include "test_order_items_panel_links.moc"

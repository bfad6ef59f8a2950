// The item page's side panels driven headless on a host widget of their own: the best-seller
// panel with its colours, filter, kept quantities and import; group prices; the colour list;
// the workbook panel.
#include "orders/windows/order_items_excel_panel.h"
#include "orders/windows/order_items_lists.h"
#include "testsupport/test_main.h"
#include "testsupport/test_paths.h"
#include "testsupport/user_input.h"
#include "ui/message_recorder.h"

#include "item_panels_fixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace panelsfx;

namespace {
void seedPanels(TestDb& db)
{
    shop(db);
    try {
        product(db, {"A", 1, "10", "1"});
        product(db, {"B", 2, "20", "1"});
        product(db, {"OFF", 3, "30", "1", 1});
        product(db, {"COR", 4, "40", "1", 0, false, 2});
        product(db, {"L1", 5, "50", "1", 2, true});
        product(db, {"L2", 6, "60", "1", 2});
        int n = 0;
        for (const char* c : {"AZUL", "VERDE", "PRETO"})
            db.exec(DbId::Trans, QStringLiteral("insert into CORPRO (CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIACOR, "
                                                "DESCRICAO) values (2, 1, 4, :N, :D)"),
                    {{QStringLiteral("N"), ++n}, {QStringLiteral("D"), QString::fromLatin1(c)}});
        const QDate today = QDate::currentDate();
        order(db, 60, 6, kCompany, today.addDays(-5));
        order(db, 61, kCustomer, kCompany, today.addDays(-3));
        int seq = 0;
        for (const auto& [p, code, q] : {std::tuple{60, "A", 2}, std::tuple{60, "B", 9}, std::tuple{60, "OFF", 4},
                                         std::tuple{61, "B", 1}, std::tuple{60, "COR", 6}})
            db.exec(DbId::Main, QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, "
                                               "PRODUTO, QTDTOTAL, PRECOUNITARIO, VALORDIGITADO, DESCRICAO) values (:P, 2, 1, "
                                               "1, '.', :S, :S, :C, :Q, 9, 12.5, :C)"),
                    {{QStringLiteral("P"), p}, {QStringLiteral("S"), ++seq}, {QStringLiteral("C"), QString::fromLatin1(code)},
                     {QStringLiteral("Q"), q}});
    } catch (const DbError& e) {
        qFatal("%s", qPrintable(e.display()));
    }
}

QStringList column(QTableWidget* g, int c)
{
    QStringList out;
    for (int r = 0; r < g->rowCount(); ++r)
        out << g->item(r, c)->text();
    return out;
}

int lines(TestDb& db) { return one(db, QStringLiteral("select count(*) from IMPPED where PEDIDO = 50")).toInt(); }

// "DO EXCEL" over the seeded shop on a host of its own, the first two order fields mapped to
// sheet columns 1 and 2.
struct ExcelPanelRig {
    TestDb db;
    QWidget host;
    ItemPanelContext ctx;
    MessageRecorder rec;
    ExcelImportPanel* panel = nullptr;

    ExcelPanelRig()
    {
        seedPanels(db);
        host.resize(1000, 700);
        ctx = context(db);
        openExcelItemImport(&host, ctx);
        panel = host.findChild<ExcelImportPanel*>(QStringLiteral("TelaExcel"));
        if (panel) {
            panel->DBGrid3->model()->setData(panel->DBGrid3->model()->index(0, 1), 1);
            panel->DBGrid3->model()->setData(panel->DBGrid3->model()->index(1, 1), 2);
        }
    }
};
}

class TestOrderItemsPanels : public QObject {
    Q_OBJECT
private slots:
    void rankingPanel()
    {
        TestDb db;
        seedPanels(db);
        QWidget host;
        host.resize(1000, 700);
        ItemPanelContext ctx = context(db);
        int added = 0;
        ctx.itemsAdded = [&added] { ++added; };
        MessageRecorder rec;
        openRanking(&host, ctx);
        auto* panel = host.findChild<QuickListPanel*>(QStringLiteral("TelRan"));
        QVERIFY(panel && panel->isVisibleTo(&host));
        QTableWidget* g = panel->grid;
        // By quantity sold; the largest current.
        QCOMPARE(column(g, 0), (QStringList{"A", "OFF", "COR", "B"}));
        QCOMPARE(column(g, 1), (QStringList{"2", "4", "6", "10"}));
        QCOMPARE(g->currentRow(), 3);
        QCOMPARE(g->item(1, 0)->foreground().color(), QColor(Qt::red)); // deactivated
        QCOMPARE(column(g, 4)[3], QDate::currentDate().addDays(-3).toString(QStringLiteral("dd/MM/yyyy")));

        // Only what the customer bought.
        panel->Mostra->click();
        QCOMPARE(column(g, 0), QStringList{"B"});
        panel->Mostra->click();
        QCOMPARE(g->rowCount(), 4);

        // Quantities typed, the panel cancelled and kept on the next opening.
        g->item(0, 2)->setText(QStringLiteral("3")); // A
        g->item(1, 2)->setText(QStringLiteral("2")); // OFF: missing
        panel->Cancela->click();
        QVERIFY(!panel->isVisibleTo(&host));
        rec.queueAnswers({Messages::Answer::Yes});
        openRanking(&host, ctx);
        QCOMPARE(column(g, 2), (QStringList{"3", "2", "0", "0"}));

        panel->Importa->click();
        QVERIFY(!panel->isVisibleTo(&host));
        QCOMPARE(lines(db), 1);
        QCOMPARE(added, 1);
        QVERIFY(rec.entries().last().text.startsWith(ListImport::missingMessage(QStringLiteral("OFF"))));
        QCOMPARE(g->item(0, 0)->foreground().color(), QColor(0, 128, 0)); // imported: green

        // Cancel on the question leaves the list and the panel as they were.
        rec.queueAnswers({Messages::Answer::Cancel});
        openRanking(&host, ctx);
        QVERIFY(!panel->isVisibleTo(&host));
        // No rebuilds the list: A is in the order now.
        rec.queueAnswers({Messages::Answer::No});
        openRanking(&host, ctx);
        QCOMPARE(column(g, 4)[0], QStringLiteral("*"));
        QCOMPARE(column(g, 2), (QStringList{"0", "0", "0", "0"}));
    }

    // A quantity to import that does not read as a whole count is refused by its column with the
    // text, kept, and nothing is imported, whichever button leaves the list.
    void unreadQuantityToImportRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("button");
        QTest::newRow("fraction, import") << "2,5" << "Importa";
        QTest::newRow("point decimals, import") << "2.5" << "Importa";
        QTest::newRow("letters, cancel") << "dois" << "Cancela";
        QTest::newRow("fraction, only bought") << "1,5" << "Mostra";
    }
    void unreadQuantityToImportRefused()
    {
        QFETCH(QString, typed);
        QFETCH(QString, button);
        TestDb db;
        seedPanels(db);
        QWidget host;
        host.resize(1000, 700);
        ItemPanelContext ctx = context(db);
        MessageRecorder rec;
        openRanking(&host, ctx);
        auto* panel = host.findChild<QuickListPanel*>(QStringLiteral("TelRan"));
        QVERIFY(panel && panel->isVisibleTo(&host));
        QTableWidget* g = panel->grid;
        g->item(0, 2)->setText(typed); // A
        rec.clear();
        QAbstractButton* pressed = button == u"Importa" ? static_cast<QAbstractButton*>(panel->Importa)
                                   : button == u"Cancela" ? static_cast<QAbstractButton*>(panel->Cancela)
                                                          : panel->Mostra;
        const bool onlyBought = panel->Mostra->isChecked();
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        kqtest::pressAndRelease(pressed);
        QCOMPARE(panel->Mostra->isChecked(), onlyBought);
        QCOMPARE(rec.texts(), QStringList{Money::unreadMessage(QStringLiteral("QtdImp"), typed)});
        QVERIFY(panel->isVisibleTo(&host));
        QCOMPARE(g->rowCount(), 4);
        QCOMPARE(g->item(0, 2)->text(), typed);
        QCOMPARE(lines(db), 0);
    }

    // A walk stopped at a colour product goes on after the colour list's save.
    void importStripAndContinuation()
    {
        TestDb db;
        seedPanels(db);
        QWidget host;
        host.resize(1000, 700);
        ItemPanelContext ctx = context(db);
        QStringList entered;
        ctx.enterProduct = [&entered](const QString& c) { entered << c; };
        MessageRecorder rec;
        openRanking(&host, ctx);
        auto* panel = host.findChild<QuickListPanel*>(QStringLiteral("TelRan"));
        panel->grid->item(2, 2)->setText(QStringLiteral("1")); // COR
        panel->grid->item(3, 2)->setText(QStringLiteral("5")); // B
        panel->Importa->click();
        QCOMPARE(entered, QStringList{"COR"});
        auto* strip = host.findChild<ImportStrip*>(QStringLiteral("TelaLanTam"));
        QVERIFY(strip && strip->isVisibleTo(&host));
        QCOMPARE(strip->grid->rowCount(), 2);

        // The page opens the colour list for the product; Esc stores it and goes on.
        ProductPick pick(db.dm());
        OrderItemDraft d;
        d.pedido = kOrder;
        d.company = kCompany;
        d.product = pick.byCode(QStringLiteral("COR"), {kCompany, 0, {}}).first();
        d.code = QStringLiteral("COR");
        d.descricao = d.product->descricao;
        d.valDig = QStringLiteral("40");
        openColourList(&host, ctx, d);
        auto* colours = host.findChild<ColourListPanel*>(QStringLiteral("TelLanCor"));
        QVERIFY(colours && colours->isVisibleTo(&host));
        QCOMPARE(column(colours->DBGrid2, 0), (QStringList{"AZUL", "VERDE", "PRETO"}));
        colours->DBGrid2->item(0, 1)->setText(QStringLiteral("5"));
        colours->DBGrid2->item(2, 1)->setText(QStringLiteral("7"));
        QTest::keyClick(colours->DBGrid2, Qt::Key_Escape);
        QVERIFY(!colours->isVisibleTo(&host));
        QCOMPARE(one(db, QStringLiteral("select DESCRICAO from IMPPED where PEDIDO = 50")).toString(),
                 QStringLiteral("PRODUTO COR AZUL->5 PRETO->7 "));
        QCOMPARE(entered, (QStringList{"COR", "B"}));
        // B's save: nothing left, the strip goes at the next code entry.
        QVERIFY(!continueListImport(&host, ctx));
        hideImportStripWhenDone(&host);
        QVERIFY(!strip->isVisibleTo(&host));
    }

    // An import of the launch list that stops goes on with the launch list.
    void launchImportContinuesFromItsList()
    {
        TestDb db;
        seedPanels(db);
        QWidget host;
        host.resize(1000, 700);
        ItemPanelContext ctx = context(db);
        QStringList entered;
        ctx.enterProduct = [&entered](const QString& c) { entered << c; };
        MessageRecorder rec;
        openLaunches(&host, ctx);
        auto* panel = host.findChild<QuickListPanel*>(QStringLiteral("TelLan"));
        QVERIFY(panel && panel->isVisibleTo(&host));
        QCOMPARE(column(panel->grid, 0), (QStringList{"L1", "L2"})); // neither sold
        panel->grid->item(0, 2)->setText(QStringLiteral("2"));
        panel->grid->item(1, 2)->setText(QStringLiteral("3"));
        panel->Importa->click();
        QCOMPARE(entered, QStringList{"L1"}); // sizes: the user enters it
        QVERIFY(continueListImport(&host, ctx));
        QCOMPARE(entered, (QStringList{"L1", "L2"}));
        QVERIFY(!continueListImport(&host, ctx));
        QVERIFY(!itemListsState(&host).ranking.built());
    }

    void groupPrices()
    {
        TestDb db;
        seedPanels(db);
        QWidget host;
        host.resize(1000, 700);
        ItemPanelContext ctx = context(db);
        ctx.productCode = QStringLiteral("B");
        QString chosen;
        ctx.priceChosen = [&chosen](const QString& v) { chosen = v; };
        MessageRecorder rec;
        openGroupPrices(&host, ctx);
        auto* panel = host.findChild<GroupPricePanel*>(QStringLiteral("TelPreGru"));
        QVERIFY(panel && panel->isVisibleTo(&host));
        QCOMPARE(panel->Label75->text(), QStringLiteral("Preço praticado com clientes do grupo: REDE SUL"));
        QCOMPARE(column(panel->DBGrid9, 0), (QStringList{"LOJA", "FILIAL"}));
        panel->DBGrid9->setCurrentCell(1, 0);
        QTest::keyClick(panel->DBGrid9, Qt::Key_Return);
        QCOMPARE(chosen, QStringLiteral("12,50"));
        QVERIFY(!panel->isVisibleTo(&host));

        ctx.customer = 8;
        openGroupPrices(&host, ctx);
        QCOMPARE(rec.entries().last().text, GroupPrices::noGroupMessage());
    }

    void excelPanel()
    {
        ExcelPanelRig rig;
        QWidget& host = rig.host;
        ExcelImportPanel* panel = rig.panel;
        QVERIFY(panel && panel->isVisibleTo(&host));
        QCOMPARE(panel->DBGrid3->model()->rowCount(), 7);
        QCOMPARE(panel->DBGrid3->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Campos do pedido"));
        panel->chooseFile = [](QWidget*) {
            return kqtest::sourcePath(QStringLiteral("orders/tests/fixtures/excel_items/items.xlsx"));
        };
        panel->MostraPlanilhaClick();
        QVERIFY(panel->MostraPlanilha->isVisibleTo(&host));
        QCOMPARE(panel->StringGrid1->model()->rowCount(), 7);
        panel->FechaClick();
        panel->Inicio->setText(QStringLiteral("2"));
        panel->EmDup->setChecked(true);
        const auto out = panel->ProcessaClick();
        QVERIFY(out.ran);
        QCOMPARE(out.stored, 0); // REF1, NOPE... are not products of this shop
        QCOMPARE(out.refused, 6);
        QVERIFY(!panel->isVisibleTo(&host));
        QVERIFY(panel->Processa->isEnabled());
    }

    // A workbook chosen at the next "PROCESSA" that cannot be read stops the run: the rows of
    // the workbook read before are not imported again, and the sheet shown is empty.
    void excelPanelUnreadableWorkbook()
    {
        ExcelPanelRig rig;
        ExcelImportPanel* panel = rig.panel;
        QVERIFY(panel);
        QString chosen = kqtest::sourcePath(QStringLiteral("orders/tests/fixtures/excel_items/items.xlsx"));
        panel->chooseFile = [&chosen](QWidget*) { return chosen; };
        panel->Inicio->setText(QStringLiteral("2"));
        QCOMPARE(panel->ProcessaClick().refused, 6);

        QTemporaryDir dir;
        chosen = dir.filePath(QStringLiteral("estragada.xlsx"));
        QFile broken(chosen);
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("isto nao e uma planilha");
        broken.close();
        openExcelItemImport(&rig.host, rig.ctx);
        panel->Inicio->setText(QStringLiteral("2"));
        rig.rec.clear();
        const auto out = panel->ProcessaClick();
        QVERIFY(!out.ran);
        QCOMPARE(out.refused, 0);
        QCOMPARE(rig.rec.texts().size(), 1); // the reading error alone
        QVERIFY(panel->isVisibleTo(&rig.host));
        QVERIFY(panel->Processa->isEnabled());

        panel->MostraPlanilhaClick();
        QCOMPARE(panel->StringGrid1->model()->rowCount(), 0);
    }
};

KQ_REGISTER_TEST(TestOrderItemsPanels, "test_order_items_panels");
#include "test_order_items_panels.moc"

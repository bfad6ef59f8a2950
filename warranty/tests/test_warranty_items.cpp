// The claim's items page driven headless: a line typed is stored with its sizes by name and its
// chain under its item, the page's running value is what "Cálculo" then stores and the items
// window's recalculation leaves; the product list keeps a "Representante" agency to the claim's
// company, a product and colour met again asks whether to change it, and the last price shown is
// the customer's latest earlier claim.
#include "orders/store/order_items_window_store.h"
#include "orders/store/order_in_use_marks.h"
#include "testsupport/log_capture.h"
#include "testsupport/refusal_check.h"
#include "testsupport/test_main.h"
#include "warranty/tests/warranty_window_fixture.h"

#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>

using namespace warrantywindow;

namespace {
Money claimMoney(TestDb& db, const QString& sql)
{
    return Money::fromVariant(db.scalar(DbId::Trans, sql));
}
}

class TestWarrantyItems : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { OrderInUseMarks::releaseAll(); }

    // One line, M 4 and G 2 with the chain 10 % and 5 %: stored under item 1 with its sizes in the
    // grid's columns and its chain under its item; the page shows what "Cálculo" stores, and the
    // items window's recalculation leaves the item as "Cálculo" wrote it.
    void oneItemStep()
    {
        ClaimWindow c;
        OrderItemsPage& page = c.startClaim();
        QCOMPARE(ctl<QTabWidget>(*c.w, "Tela1")->currentIndex(), 1);
        typeLine(page, {QStringLiteral("REF1"), {{1, 4}, {2, 2}}, QString(), {QStringLiteral("10"), QStringLiteral("5")}});
        QCOMPARE(c.db.scalar(DbId::Trans, QStringLiteral("select count(*) from GARCOR where PEDIDO = 1")).toInt(), 1);
        QCOMPARE(c.db.scalar(DbId::Trans, QStringLiteral("select ITEM from GARCOR where PEDIDO = 1")).toInt(), 1);
        QCOMPARE(claimMoney(c.db, QStringLiteral("select T3 from GARCOR where PEDIDO = 1")), Money::fromInt(4));
        QCOMPARE(claimMoney(c.db, QStringLiteral("select T4 from GARCOR where PEDIDO = 1")), Money::fromInt(2));
        QCOMPARE(claimMoney(c.db, QStringLiteral("select QTDTOTAL from GARCOR where PEDIDO = 1")), Money::fromInt(6));
        QCOMPARE(c.db.scalar(DbId::Trans, QStringLiteral("select count(*) from GARPERMUL where PEDIDO = 1 and ITEM = 1")).toInt(), 2);
        QCOMPARE(c.w->state.SitPed, OrderEntryState::kPending);
        // 100 less 10 % and 5 % is 85,5, with 10 % IPI 94,05, six pieces 564,30
        const QString shown = ctl<QLabel>(*c.w, "TotPedItem2")->text();
        QVERIFY2(shown.contains(QStringLiteral("564,30")), qPrintable(shown + u'|' + c.message()));

        c.rec.clear();
        c.w->selectPage(2);
        ui::button(*c.w, "CalPedido")->click();
        ui::settle();
        QVERIFY2(c.rec.contains(QStringLiteral("Cálculo efetuado!!")), qPrintable(c.message()));
        QCOMPARE(c.w->state.SitPed, 0);
        QCOMPARE(claimMoney(c.db, QStringLiteral("select VALORPEDIDO from GARCAP where PEDIDO = 1")),
                 Money::parse(QStringLiteral("564,3")));
        QCOMPARE(claimMoney(c.db, QStringLiteral("select PRECOUNITARIO from GARCOR where PEDIDO = 1")),
                 Money::parse(QStringLiteral("94,05")));
        QCOMPARE(c.db.scalar(DbId::Trans, QStringLiteral("select DES from GARCOR where PEDIDO = 1")).toString(),
                 QStringLiteral("10% 5% "));
        OrderItemsStore(c.db.dm(), 1, 1, SalesDocumentKind::warranty()).RecalculateOrderItems();
        QCOMPARE(claimMoney(c.db, QStringLiteral("select PRECOTOTAL from GARCOR where PEDIDO = 1")),
                 Money::parse(QStringLiteral("564,3")));
    }

    // A failed "Cálculo" leaves the claim pending and says "CÁLCULO NÃO EFETUADO - " (the engine's
    // words in the log).
    void failedCalculationStaysPending()
    {
        ClaimWindow c;
        OrderItemsPage& page = c.startClaim();
        typeLine(page, {QStringLiteral("REF1"), {{1, 1}}, QString(), {}});
        c.db.exec(DbId::Trans, QStringLiteral("create exception GAR_TESTE 'linha presa'"));
        c.db.exec(DbId::Trans, QStringLiteral("create trigger GARCOR_FALHA for GARCOR before update as begin exception GAR_TESTE; end"));
        c.rec.clear();
        kqtest::LogCapture log;
        c.w->selectPage(2);
        ui::button(*c.w, "CalPedido")->click();
        ui::settle();
        KQ_EXPECT_PORTUGUESE_REFUSAL(c.rec.texts(), QStringLiteral("linha presa"), log);
        QVERIFY2(c.message().startsWith(QStringLiteral("CÁLCULO NÃO EFETUADO - ")), qPrintable(c.message()));
        QCOMPARE(c.w->state.SitPed, OrderEntryState::kPending);
        QCOMPARE(claimMoney(c.db, QStringLiteral("select VALORPEDIDO from GARCAP where PEDIDO = 1")), Money());
    }

    // The codes containing what is typed: a "Representante" agency (0) sees the claim's company
    // only, a "Distribuidora" (1) every company's.
    void productMatches_data()
    {
        QTest::addColumn<int>("agencyType");
        QTest::addColumn<QString>("codes");
        QTest::newRow("Representante") << 0 << "REF1,REF2";
        QTest::newRow("Distribuidora") << 1 << "REF1,REF2,REF9";
    }
    void productMatches()
    {
        QFETCH(int, agencyType);
        QFETCH(QString, codes);
        ClaimWindow c;
        OrderItemsPage& page = c.startClaim();
        c.db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME) values (2, 'OUTRA')"));
        c.db.exec(DbId::Trans, QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, "
                                              "DESCRICAO, PRECO_VENDA, ATIVADO) values (2, 1, 1, 'REF9', 'OUTRA', 1, 0)"));
        c.db.exec(DbId::Trans, QStringLiteral("update USUARIO set TIPO = :T"), {{QStringLiteral("T"), agencyType}});
        ui::focus(ui::edit(page, "COD_DA_FABRICA"));
        ui::type(QStringLiteral("REF"));
        QTableWidget* list = page.productList();
        QVERIFY2(list->isVisible(), qPrintable(c.message()));
        QStringList got;
        for (int r = 0; r < list->rowCount(); ++r)
            got << list->item(r, 0)->text();
        QCOMPARE(got.join(u','), codes);
    }

    // The product and colour of a stored line again: "Já lançado - Alterar?"; Yes changes that
    // line (one line, the new quantity), any other answer goes back to the code and stores
    // nothing.
    void lineMetAgain_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("quantity"); // of the claim's one line afterwards
        QTest::newRow("Yes") << int(Messages::Answer::Yes) << 7;
        QTest::newRow("No") << int(Messages::Answer::No) << 3;
        QTest::newRow("Cancel") << int(Messages::Answer::Cancel) << 3;
    }
    void lineMetAgain()
    {
        QFETCH(int, answer);
        QFETCH(int, quantity);
        ClaimWindow c;
        OrderItemsPage& page = c.startClaim();
        typeLine(page, {QStringLiteral("REF1"), {{1, 3}}, QString(), {}});
        c.rec.clear();
        c.rec.queueAnswers({Messages::Answer(answer)});
        ui::focus(ui::edit(page, "COD_DA_FABRICA"));
        ui::edit(page, "COD_DA_FABRICA")->clear();
        ui::type(QStringLiteral("REF1"));
        ui::press(Qt::Key_Return);
        ui::focus(ui::edit(page, "CorP"));
        ui::focus(ui::edit(page, "ReferenciaItem"));
        QCOMPARE(c.rec.texts(), QStringList{QStringLiteral("Já lançado - Alterar?")});
        const bool change = answer == int(Messages::Answer::Yes);
        QCOMPARE(page.Alterou, change ? 1 : 0);
        if (change) {
            ui::focus(ui::sizeEdit(page, 1));
            ui::sizeEdit(page, 1)->clear();
            ui::type(QStringLiteral("7"));
            ui::button(page, "GravaItem")->click();
            ui::settle();
        } else {
            QCOMPARE(QApplication::focusWidget(), ui::edit(page, "COD_DA_FABRICA"));
        }
        QCOMPARE(c.db.scalar(DbId::Trans, QStringLiteral("select count(*) from GARCOR where PEDIDO = 1")).toInt(), 1);
        QCOMPARE(claimMoney(c.db, QStringLiteral("select QTDTOTAL from GARCOR where PEDIDO = 1")), Money::fromInt(quantity));
        QCOMPARE(c.db.scalar(DbId::Trans, QStringLiteral("select ITEM from GARCOR where PEDIDO = 1")).toInt(), 1);
    }

    // Choosing a product shows the customer's latest earlier claim holding it on the two red
    // labels, never a later order of the customer.
    void lastClaimOnTheLabels()
    {
        ClaimWindow c;
        OrderItemsPage& page = c.startClaim();
        c.db.exec(DbId::Trans, QStringLiteral("insert into GARCAP (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, DATAPEDIDO, "
                                              "VALORPEDIDO) values (7, 5, 1, '2026-02-03', 0)"));
        c.db.exec(DbId::Trans, QStringLiteral("insert into GARCOR (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, "
                                              "PRODUTO, QTDTOTAL, PRECOUNITARIO, VALORDIGITADO) values (7, 1, 1, 1, '.', 1, "
                                              "1, 'REF1', 4, 88, 80)"));
        c.db.exec(DbId::Main, QStringLiteral("insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, DATAPEDIDO) "
                                             "values (9, 5, 1, '2026-06-01')"));
        c.db.exec(DbId::Main, QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, "
                                             "PRODUTO, QTDTOTAL, PRECOUNITARIO, VALORDIGITADO) values (9, 1, 1, 1, '.', 1, 1, "
                                             "'REF1', 50, 99, 99)"));
        ui::focus(ui::edit(page, "COD_DA_FABRICA"));
        ui::type(QStringLiteral("REF1"));
        ui::press(Qt::Key_Return);
        ui::focus(ui::edit(page, "DesP"));
        QStringList labels;
        for (int i = 1; i <= 4; ++i)
            labels << ctl<QLabel>(*c.w, qPrintable(QStringLiteral("UltPed%1").arg(i)))->text();
        QCOMPARE(labels, (QStringList{QStringLiteral("Ult.Ped. 7 em: 03/02/2026"),
                                      QStringLiteral("Preço: R$ 88,00     S/Ipi: R$ 80,00     Qtd.: 4"), QString(), QString()}));
    }

    // "Histórico do cliente": the customer's other claims at the company of the last 60 months,
    // never the claim shown nor an order of the customer; its remark taken over and stored.
    void customerHistory()
    {
        ClaimWindow c;
        c.startClaim();
        const QDate today = QDate::currentDate();
        const auto claim = [&](int number, int customer, const QDate& date, const char* note) {
            c.db.exec(DbId::Trans, QStringLiteral("insert into GARCAP (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, DATAPEDIDO, "
                                                  "OBSERVACAO, VALORPEDIDO) values (:P, :C, 1, :D, :O, 0)"),
                      {{QStringLiteral(":P"), number}, {QStringLiteral(":C"), customer}, {QStringLiteral(":D"), date},
                       {QStringLiteral(":O"), QString::fromLatin1(note)}});
        };
        claim(2, 5, today.addMonths(-59), "TROCA DE TAMANHO");
        claim(3, 5, today.addMonths(-61), "ANTIGA");
        claim(4, 6, today, "OUTRO CLIENTE");
        c.db.exec(DbId::Main, QStringLiteral("insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, DATAPEDIDO) "
                                             "values (7, 5, 1, :D)"), {{QStringLiteral(":D"), today}});
        c.w->selectPage(2);
        ui::button(*c.w, "HisCli")->click();
        ui::settle();
        auto* grid = ctl<QTableWidget>(*c.w, "DBGrid4");
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("2"));
        grid->setCurrentCell(0, 0);
        ui::button(*c.w, "SpeedButton48")->click();
        ui::settle();
        QCOMPARE(c.db.scalar(DbId::Trans, QStringLiteral("select OBSERVACAO from GARCAP where PEDIDO = 1")).toString(),
                 QStringLiteral("TROCA DE TAMANHO"));
    }
};

KQ_REGISTER_TEST(TestWarrantyItems, "test_warranty_items");
#include "test_warranty_items.moc"

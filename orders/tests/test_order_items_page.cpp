// The items page driven headless: a partial code, the product list, Enter, a size, F2 with a
// chain of 10 and 5, "GRAVA", and the stored row column by column; a refused save keeps the
// fields; deleting a line.
#include "data/session.h"
#include "orders/order_entry_037.h"
#include "orders/order_entry_037_items.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableWidget>
#include <QtTest>
#include <memory>

namespace {
void seed(TestDb& db)
{
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, CIDADE, UF, CGC, SITUACAO, CODVEN, CONTATO) "
                                       "values (5, 'LOJA A', 'CAMPINAS', 'SP', '1', 0, 4, 'ANA')"));
    db.exec(DbId::Trans, QStringLiteral("insert into USUARIO (CODIGO, NOME, TIPO) values (1, 'AGENCIA', 0)"));
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME, PEDSEQ) values (2, 'FABRICA', 41)"));
    db.exec(DbId::Trans, QStringLiteral("insert into VENDEDOR (CODIGO, NOME) values (4, 'JOAO')"));
    db.exec(DbId::Trans, QStringLiteral("insert into PAREMP (CODIGO, PARAMETRO) values (2, :P)"),
            {{QStringLiteral(":P"), QString(70, u'0')}});
    db.exec(DbId::Main, QStringLiteral("insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, SEL, COMPRADOR, "
                                       "DATAPEDIDO, CODIGOVENDEDOR) values (50, 5, 2, ' ', 'ANA', '2026-03-02', 4)"));
    db.exec(DbId::Trans, QStringLiteral("insert into REPTAM (CODIGOREP, SEQ, T1, T2, T3, T4) values (2, 1, 'PP', 'P', 'M', 'G')"));
    for (const char* code : {"REF1", "REF2"})
        db.exec(DbId::Trans, QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, "
                                            "DESCRICAO, PRECO_VENDA, PERCIPI, SUBTRI, SEQTAM, ATIVADO, UNIDADE) values "
                                            "(2, 1, :S, :C, :D, 100, 10, 0, 1, 0, 'PC')"),
                {{QStringLiteral("S"), code[3] - '0'}, {QStringLiteral("C"), QString::fromLatin1(code)},
                 {QStringLiteral("D"), QStringLiteral("CAMISA ") + QString::fromLatin1(code)}});
    for (const char* s : {"2:P", "3:M", "4:G"})
        db.exec(DbId::Trans, QStringLiteral("insert into TAMPRO (CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIATAM, "
                                            "TAMANHO) values (2, 1, 1, :P, :T)"),
                {{QStringLiteral("P"), QString::fromLatin1(s).section(u':', 0, 0).toInt()},
                 {QStringLiteral("T"), QString::fromLatin1(s).section(u':', 1)}});
}

void settle()
{
    for (int i = 0; i < 8; ++i)
        QCoreApplication::processEvents();
}

void press(int key)
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    settle();
}

void type(const QString& text)
{
    QTest::keyClicks(QApplication::focusWidget(), text);
    settle();
}

void focus(QWidget* w)
{
    w->setFocus(Qt::TabFocusReason);
    settle();
}

std::unique_ptr<TRepForDet037> openOrder()
{
    session() = Session{};
    auto w = std::make_unique<TRepForDet037>();
    w->setHandOver({0, 0, 5, QStringLiteral("Pedido: LOJA A")});
    w->show();
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w.get()))
        qWarning("window not active");
    settle();
    w->Pedido->setText(QStringLiteral("50"));
    w->PedidoExit();
    settle();
    return w;
}

QSqlRecord line(TestDb& db, int item)
{
    QSqlQuery q = Sql::exec(db.dm().db(DbId::Main), QStringLiteral("select * from IMPPED where PEDIDO = 50 and ITEM = :I"),
                            {{QStringLiteral("I"), item}});
    return q.next() ? q.record() : QSqlRecord();
}

Money money(const QSqlRecord& r, const char* c) { return Money::fromVariant(r.value(QString::fromLatin1(c))); }
}

class TestOrderItemsPage : public QObject {
    Q_OBJECT
private slots:
    void typedLineStored()
    {
        TestDb db;
        seed(db);
        MessageRecorder rec;
        auto w = openOrder();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QCOMPARE(w->state.Cond, 1);
        OrderItemsPage& p = *w->itemsPage;
        w->selectPage(2);
        focus(w->COD_DA_FABRICA);
        type(QStringLiteral("EF"));
        QVERIFY2(p.DbGridMosraProximo->isVisible(), qPrintable(QStringLiteral("%1 %2 %3 %4").arg(w->Tela1->currentIndex()).arg(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString("none")).arg(w->COD_DA_FABRICA->text()).arg(rec.texts().join(u'|'))));
        QCOMPARE(p.DbGridMosraProximo->rowCount(), 2);
        press(Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), p.DbGridMosraProximo);
        press(Qt::Key_Return);
        QCOMPARE(w->COD_DA_FABRICA->text(), QStringLiteral("REF1"));
        QCOMPARE(p.DesP->text(), QStringLiteral("CAMISA REF1"));
        QCOMPARE(p.TC[0]->text(), QStringLiteral("P"));
        QCOMPARE(p.TC[1]->text(), QStringLiteral("M"));
        QVERIFY(p.T[2]->isVisibleTo(p.T[2]->parentWidget()));
        QVERIFY(!p.T[3]->isVisibleTo(p.T[3]->parentWidget()));
        focus(p.T[1]);
        type(QStringLiteral("2"));
        focus(p.Desconto);
        press(Qt::Key_F2);
        QVERIFY(p.TelaPerMul->isVisible());
        for (const char* pct : {"10", "5"}) {
            type(QString::fromLatin1(pct));
            press(Qt::Key_Return); // to "Grava."
            press(Qt::Key_Return); // stored
        }
        QCOMPARE(p.GridPerMul->rowCount(), 2);
        QCOMPARE(p.ConPerMul, 1);
        press(Qt::Key_Escape);
        QVERIFY(!p.TelaPerMul->isVisible());
        QCOMPARE(p.ValLiqUniSI->text(), QStringLiteral("85,50"));
        p.GravaItem->click();
        settle();
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|')));
        const QSqlRecord r = line(db, 1);
        QVERIFY(!r.isEmpty());
        QCOMPARE(r.value("PRODUTO").toString(), QStringLiteral("REF1"));
        QCOMPARE(r.value("FORNECEDOR").toInt(), 2);
        QCOMPARE(r.value("SEQUSUARIO").toInt(), 1);
        QCOMPARE(r.value("COR").toString(), QStringLiteral("."));
        QCOMPARE(r.value("SEQ").toInt(), 1);
        QCOMPARE(r.value("TIPO").toString(), QStringLiteral("A"));
        QCOMPARE(r.value("T2").toInt(), 0);
        QCOMPARE(r.value("T3").toInt(), 2);
        QCOMPARE(money(r, "QTDTOTAL"), Money::fromInt(2));
        QCOMPARE(money(r, "VALORDIGITADO"), Money::fromInt(100));
        QCOMPARE(money(r, "IPIPER"), Money::fromInt(10));
        QCOMPARE(money(r, "PRECOUNITARIO"), Money::parse(QStringLiteral("94,05")));
        QCOMPARE(money(r, "PRECOTOTAL"), Money::parse(QStringLiteral("188,1")));
        QCOMPARE(money(r, "VALLIQCOMIMP"), Money::parse(QStringLiteral("94,05")));
        QCOMPARE(r.value("DES").toString(), QStringLiteral("10% 5% "));
        QCOMPARE(r.value("DESCRICAO").toString(), QStringLiteral("CAMISA REF1"));
        QCOMPARE(r.value("UNIDADE").toString(), QStringLiteral("PC"));
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from PERMUL where PEDIDO = 50 and ITEM = 1")).toInt(), 2);
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from PERMUL where ITEM = 999999")).toInt(), 0);
        QCOMPARE(p.ConPerMul, 0);
        QCOMPARE(w->state.SitPed, 999);
        QCOMPARE(p.DBGridItem->rowCount(), 1);
        // The product's sizes start at grid position 2: the list's size columns stay untitled.
        p.SetItemGridSizeTitles(0);
        QCOMPARE(p.DBGridItem->horizontalHeaderItem(12)->text(), QString());

        // The same product again: refused, the fields as typed.
        focus(w->COD_DA_FABRICA);
        QCOMPARE(w->COD_DA_FABRICA->text(), QStringLiteral("REF1")); // kept: "Limpar" is not ticked
        w->COD_DA_FABRICA->selectAll();
        type(QStringLiteral("REF1"));
        press(Qt::Key_Return);
        focus(p.T[0]);
        type(QStringLiteral("1"));
        rec.clear();
        p.GravaItem->click();
        settle();
        QVERIFY2(rec.contains(OrderItemEntry::duplicateMessage(false)), qPrintable(rec.texts().join(u'|') + u' ' + p.DesP->text() + u' ' + p.T[0]->text()));
        QCOMPARE(p.T[0]->text(), QStringLiteral("1"));
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from IMPPED where PEDIDO = 50")).toInt(), 1);

        // Deleting the line from the list.
        p.DBGridItem->selectRow(0);
        rec.queueAnswers({Messages::Answer::Yes});
        p.DeleteItemClick();
        QVERIFY(rec.contains(QStringLiteral("Item eliminado!!!!!")));
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from IMPPED where PEDIDO = 50")).toInt(), 0);
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from PERMUL where PEDIDO = 50")).toInt(), 0);
    }

    void sizeKeysAndMultiples()
    {
        TestDb db;
        seed(db);
        MessageRecorder rec;
        auto w = openOrder();
        OrderItemsPage& p = *w->itemsPage;
        w->selectPage(2);
        focus(w->COD_DA_FABRICA);
        type(QStringLiteral("REF1"));
        press(Qt::Key_Return);
        // Three clicks count 3; typing 7 and clicking again writes 4.
        for (int i = 0; i < 3; ++i)
            p.TC[0]->click();
        QCOMPARE(p.T[0]->text(), QStringLiteral("3"));
        p.T[0]->setText(QStringLiteral("7"));
        p.TC[0]->click();
        QCOMPARE(p.T[0]->text(), QStringLiteral("4"));
        // A package multiple of 6: 10 is refused naming the package.
        p.ValMulEmb = Money::fromInt(6);
        p.EmbL->setText(QStringLiteral("CX 6"));
        focus(p.T[0]);
        p.T[0]->setText(QStringLiteral("10"));
        focus(p.T[1]);
        QVERIFY(rec.contains(QStringLiteral("QUANTIDADE DEVE SER MÚLTIMPLOS DA EMBALAGEM : CX 6")));
        QCOMPARE(QApplication::focusWidget(), p.T[0]);
    }
};

KQ_REGISTER_TEST(TestOrderItemsPage, "test_order_items_page");
#include "test_order_items_page.moc"

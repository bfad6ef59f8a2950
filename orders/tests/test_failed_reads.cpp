// A read that fails, said as a failure: one Portuguese sentence on screen, the engine's own
// words in the log, and nothing shown or stored on a guess (a missing customer or product, a
// total of 0, an empty list, a description without its colour). The documents' commands and
// the items page, driven as a clerk drives them.
#include "data/db_error.h"
#include "orders/tests/items_window_fixture.h"
#include "orders/tests/kinds_page_fixture.h"
#include "orders/windows/order_items_window_040.h"
#include "testsupport/log_capture.h"
#include "testsupport/refusal_check.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"

#include <QDialog>
#include <QFrame>
#include <QtTest>

namespace {
using namespace kindsfx;

// A column renamed under its readers: the next statement naming it fails with the engine's
// "Column unknown" and the column's name.
void renameColumn(TestDb& db, DbId where, const QString& table, const QString& column)
{
    try {
        // a key column is renamed once its key is gone
        const QStringList keys = db.values(where, QStringLiteral("select trim(RDB$CONSTRAINT_NAME) from RDB$RELATION_CONSTRAINTS "
                                                                 "where RDB$RELATION_NAME = :T and RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"),
                                           {{QStringLiteral("T"), table.toUpper()}});
        for (const QString& key : keys)
            db.exec(where, QStringLiteral("alter table %1 drop constraint %2").arg(table, key));
        db.exec(where, QStringLiteral("alter table %1 alter column %2 to KQ_%2").arg(table, column));
    } catch (const DbError& e) {
        qFatal("%s not renamed: %s", qPrintable(column), qPrintable(e.display()));
    }
}

// A window that stands in for one the command opens: counts its openings, does `onOpen` (what
// the window would leave behind) and closes at once.
class StandIn {
public:
    explicit StandIn(const QString& name, std::function<void()> onOpen = {}) : name_(name), onOpen_(std::move(onOpen))
    {
        windowRegistry().registerFactory(name_, [this] {
            ++opened;
            if (onOpen_)
                onOpen_();
            auto* d = new QDialog;
            QMetaObject::invokeMethod(d, &QDialog::reject, Qt::QueuedConnection);
            return d;
        });
    }
    ~StandIn() { windowRegistry().unregisterFactory(name_); }
    int opened = 0;

private:
    QString name_;
    std::function<void()> onOpen_;
};
} // namespace

class TestFailedReads : public QObject {
    Q_OBJECT
private slots:
    void itemsPage_data();
    void itemsPage();
    void documentCommands_data();
    void documentCommands();
    void itemsWindow_data();
    void itemsWindow();
};

void TestFailedReads::itemsPage_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("where");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    const int trans = int(DbId::Trans), main = int(DbId::Main), local = int(DbId::Local);
    for (const char* k : {"order", "claim"}) {
        QTest::addRow("%s: the product typed", k) << k << "code" << trans << "PRODUTO" << "DESCRICAO";
        QTest::addRow("%s: the product picked from the list", k) << k << "pick" << trans << "PRODUTO" << "DESCRICAO";
    }
    QTest::newRow("the product's values") << "order" << "values" << trans << "SUBTRIEMPCLI" << "PER";
    QTest::newRow("the table's price") << "order" << "table price" << trans << "PREPRO" << "PRECO";
    QTest::newRow("the company's IPI") << "order" << "ipi" << trans << "REPRES" << "PERCIPI";
    QTest::newRow("the product's policy") << "quote" << "policy" << trans << "POLVEN" << "PER";
    QTest::newRow("the product's colours") << "order" << "colours" << trans << "CORPRO" << "DESCRICAO";
    QTest::newRow("the customer's last purchase") << "order" << "last purchase" << main << "CAPPED" << "DATAPEDIDO";
    QTest::newRow("the line's discounts") << "order" << "chain" << main << "PERMUL" << "PERCENTUAL";
    QTest::newRow("the typed discounts") << "order" << "typed list" << local << "PERMULTEM" << "PERCENTUAL";
    QTest::newRow("the colours of a product entered by them") << "order" << "colour list" << trans << "CORPRO" << "DESCRICAO";
    QTest::newRow("a stored line chosen in the list") << "order" << "line chosen" << trans << "PRODUTO" << "DESCRICAO";
    QTest::newRow("a stored line taken from the list") << "order" << "line taken" << trans << "PRODUTO" << "DESCRICAO";
    // a deletion the engine refuses: the row stays and so is said
    QTest::newRow("a discount deleted") << "order" << "discount deleted" << main << "PERMUL" << "desconto protegido";
    QTest::newRow("the total") << "order" << "total" << main << "" << "VALORPEDIDO";
    QTest::newRow("the agency's type for the codes like one not found") << "order" << "like codes" << trans << "USUARIO" << "TIPO";
    QTest::newRow("the product picked in the look-up") << "order" << "look-up" << trans << "PRODUTO" << "DESCRICAO";
    QTest::newRow("the stored line of the colour left") << "order" << "colour left" << main << "IMPPED" << "VALORDIGITADO";
    QTest::newRow("the stored line to change") << "order" << "change line" << main << "IMPPED" << "VALORDIGITADO";
    for (const char* k : {"order", "quote"})
        QTest::addRow("%s: the lines", k) << k << "lines" << main << "" << "DESCRICAO";
    for (const char* k : {"claim", "bonus"})
        QTest::addRow("%s: the company's size grid at the save", k) << k << "save" << trans << "REPTAM" << "CODIGOREP";
}

// Each read the items page makes for the line, failing: said, and the line not filled or
// stored as if what was read were so.
void TestFailedReads::itemsPage()
{
    QFETCH(QString, kind);
    QFETCH(QString, step);
    QFETCH(int, where);
    QFETCH(QString, table);
    QFETCH(QString, column);
    const SalesDocumentKind& k = kindOf(kind);
    if (table.isEmpty()) {
        table = step == u"lines" ? k.itemTable : k.headerTable;
        where = int(k.headerDatabase);
    }
    TestDb db;
    seed(db, k);
    if (step == u"line chosen" || step == u"line taken")
        for (int item : {1, 2})
            db.exec(DbId::Main, QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, "
                                               "PRODUTO, DESCRICAO, QTDTOTAL, VALORDIGITADO, T2) values (50, 2, 1, 1, :C, 1, :I, "
                                               "'REF1', 'CAMISA REF1', 1, 100, 1)"),
                    {{QStringLiteral("C"), item == 1 ? QStringLiteral("AZUL") : QStringLiteral(".")}, {QStringLiteral("I"), item}});
    if (step == u"colour list")
        db.exec(DbId::Trans, QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, DESCRICAO, "
                                            "PRECO_VENDA, PERCIPI, SUBTRI, ATIVADO, UNIDADE, LANPORREF) values "
                                            "(2, 1, 3, 'REF3', 'MEIA REF3', 10, 0, 0, 0, 'PR', 2)"));
    if (step == u"last purchase")
        db.exec(DbId::Main, QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, "
                                           "PRODUTO, QTDTOTAL, VALORDIGITADO, PRECOUNITARIO) values (40, 2, 1, 1, '.', 1, 1, "
                                           "'REF1', 3, 90, 90)"));
    if (step == u"like codes") {
        // an agency of one company searching every company's codes, and one of another company
        db.exec(DbId::Trans, QStringLiteral("update USUARIO set TIPO = 1"));
        QString options(70, u'0');
        options[33] = u'1'; // a code not found lists the codes like it
        db.exec(DbId::Trans, QStringLiteral("update PAREMP set PARAMETRO = :P where CODIGO = 2"), {{QStringLiteral("P"), options}});
        db.exec(DbId::Trans, QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, DESCRICAO, "
                                            "PRECO_VENDA, PERCIPI, SUBTRI, ATIVADO, UNIDADE) values "
                                            "(3, 1, 1, 'REF9', 'BONE REF9', 10, 0, 0, 0, 'PC')"));
    }
    MessageRecorder rec;
    std::unique_ptr<StandIn> itemsWindow;
    if (step == u"typed list")
        itemsWindow = std::make_unique<StandIn>(k.itemsWindow.name);
    // the product look-up leaves its choice as the shared product query's row
    std::unique_ptr<StandIn> productLookup;
    if (step == u"look-up")
        productLookup = std::make_unique<StandIn>(QStringLiteral("TRepForDet033"), [&db] {
            db.dm().Q(QStringLiteral("QPro")).open(QStringLiteral("select * from PRODUTO where COD_DA_FABRICA = 'REF2'"));
        });
    bool broken = false;
    const auto fail = [&] {
        if (broken)
            return;
        broken = true;
        if (step != u"discount deleted") {
            renameColumn(db, DbId(where), table, column);
            return;
        }
        db.exec(DbId(where), QStringLiteral("create exception KQ_KEEP '%1'").arg(column));
        db.exec(DbId(where), QStringLiteral("create trigger KQ_KEEP_ROW for %1 before delete as begin exception KQ_KEEP; end").arg(table));
    };
    if (step == u"save")
        fail(); // the window holds the table from its first read of it
    auto w = openOnHeader(k);
    std::optional<kqtest::LogCapture> log;
    const auto watch = [&] {
        rec.clear();
        log.emplace();
    };
    if (step == u"total" || step == u"lines") {
        // entering the code field reads them
        fail();
        watch();
        showItems(*w);
    } else {
        showItems(*w);
    }
    OrderItemsPage& p = *part<OrderItemsPage>(*w);
    if (step == u"code") {
        fail();
        watch();
        typeCode(p, QStringLiteral("REF1"));
        QCOMPARE(QApplication::focusWidget(), ui::edit(p, "COD_DA_FABRICA"));
    } else if (step == u"pick") {
        click(ui::edit(p, "COD_DA_FABRICA"));
        ui::type(QStringLiteral("REF"));
        QVERIFY(ui::grid(p, "DbGridMosraProximo")->isVisible());
        fail();
        ui::press(Qt::Key_Down);
        watch();
        ui::press(Qt::Key_Return);
        QVERIFY(ui::edit(p, "DesP")->text().isEmpty());
    } else if (step == u"values") {
        fail();
        watch();
        typeCode(p, QStringLiteral("REF1"));
        // nothing of the product taken: no price or rates to store as if they were its own
        QVERIFY(ui::edit(p, "ValDig")->text().isEmpty());
        QVERIFY(ui::edit(p, "PercIpi")->text().isEmpty());
        QVERIFY(!p.currentProduct());
    } else if (step == u"table price") {
        typeCode(p, QStringLiteral("REF1"));
        typeInto(ui::sizeEdit(p, 0), QStringLiteral("2"));
        typeInto(ui::edit(p, "ReferenciaItem"), QStringLiteral("VELHA"));
        fail();
        watch();
        ui::press(Qt::Key_Return);
    } else if (step == u"ipi") {
        typeCode(p, QStringLiteral("REF2"));
        typeInto(ui::sizeEdit(p, 0), QStringLiteral("2"));
        fail();
        watch();
        click(ui::edit(p, "PercIpi"));
    } else if (step == u"policy") {
        typeCode(p, QStringLiteral("REF1"));
        typeInto(ui::sizeEdit(p, 0), QStringLiteral("2"));
        fail();
        watch();
        click(ui::edit(p, "Desconto"));
    } else if (step == u"colours") {
        typeCode(p, QStringLiteral("REF1"));
        fail();
        watch();
        click(ui::edit(p, "CorP"));
    } else if (step == u"last purchase") {
        fail();
        watch();
        typeCode(p, QStringLiteral("REF1"));
    } else if (step == u"chain") {
        typeCode(p, QStringLiteral("REF1"));
        typeInto(ui::sizeEdit(p, 0), QStringLiteral("2"));
        click(ui::edit(p, "Desconto"));
        fail();
        watch();
        ui::press(Qt::Key_F2);
    } else if (step == u"colour list") {
        fail();
        watch();
        typeCode(p, QStringLiteral("REF3"));
    } else if (step == u"line chosen") {
        QTableView* lines = ui::view(p, "DBGridItem");
        QCOMPARE(lines->model()->rowCount(), 2);
        fail();
        watch();
        const QRect first = lines->visualRect(lines->model()->index(0, 1));
        kqtest::pressAndRelease(lines->viewport(), first.center());
        ui::settle();
    } else if (step == u"line taken") {
        QTableView* lines = ui::view(p, "DBGridItem");
        kqtest::pressAndRelease(lines->viewport(), lines->visualRect(lines->model()->index(0, 1)).center());
        ui::settle();
        fail();
        watch();
        ui::press(Qt::Key_A);
        // the stored line is not taken up half read, as if it had no product
        QVERIFY(!p.currentProduct());
    } else if (step == u"discount deleted") {
        typeCode(p, QStringLiteral("REF1"));
        typeInto(ui::sizeEdit(p, 0), QStringLiteral("2"));
        click(ui::edit(p, "Desconto"));
        ui::press(Qt::Key_F2);
        ui::type(QStringLiteral("10"));
        ui::press(Qt::Key_Return); // to "Grava."
        ui::press(Qt::Key_Return); // stored
        QCOMPARE(ui::grid(p, "GridPerMul")->rowCount(), 1);
        fail();
        watch();
        click(ui::button(p, "SpeedButton15"));
        QCOMPARE(ui::grid(p, "GridPerMul")->rowCount(), 1);
    } else if (step == u"typed list") {
        fail();
        watch();
        click(ui::button(p, "SpeedButton22"));
        // the window that empties the list is not opened over a list that could not be kept
        QCOMPARE(itemsWindow->opened, 0);
    } else if (step == u"like codes") {
        fail();
        watch();
        typeCode(p, QStringLiteral("REF"));
        // no list kept to the company as if the others had no such codes
        QVERIFY(!ui::grid(p, "DbGridMosraProximo")->isVisible());
    } else if (step == u"look-up") {
        fail();
        watch();
        ui::press(Qt::Key_F2);
        QCOMPARE(productLookup->opened, 1);
    } else if (step == u"colour left") {
        typeCode(p, QStringLiteral("REF2"));
        typeInto(ui::edit(p, "CorP"), QStringLiteral("AZUL"));
        fail();
        watch();
        // not taken as a product not yet entered
        ui::press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), ui::edit(p, "CorP"));
    } else if (step == u"change line") {
        storeLine(p);
        QCOMPARE(storedLines(db, k), 1);
        typeCode(p, QStringLiteral("REF1"));
        click(ui::edit(p, "CorP"));
        ui::press(Qt::Key_Tab);
        QWidget* confirm = QApplication::focusWidget();
        QVERIFY(confirm && confirm->isVisible());
        fail();
        watch();
        // "Alterar" confirmed over a line that could not be read
        ui::press(Qt::Key_Return);
        // the code field entered next reads the lines again and says so too
        QCOMPARE(rec.texts().size(), 2);
        KQ_EXPECT_PORTUGUESE_REFUSAL(rec.texts().first(), column, *log);
        return;
    } else if (step == u"total") {
        // no total is shown rather than a wrong one
        QVERIFY2(ui::label(p, "TotPedItem2")->text().isEmpty(), qPrintable(ui::label(p, "TotPedItem2")->text()));
    } else if (step == u"save") {
        // a product without sizes: only the save reads the company's grid
        typeCode(p, QStringLiteral("REF2"));
        typeInto(ui::sizeEdit(p, 0), QStringLiteral("2"));
        typeInto(ui::edit(p, "CorP"), QStringLiteral("AZUL"));
        watch();
        click(ui::button(p, "GravaItem"));
        QCOMPARE(storedLines(db, k), 0);
    }
    KQ_EXPECT_PORTUGUESE_REFUSAL(rec.texts(), column, *log);
}

void TestFailedReads::documentCommands_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("where");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    const int main = int(DbId::Main);
    QTest::newRow("ACESSA CAD.CLIENTE") << "order" << "customer record" << main << "CLIENTE" << "NOME";
    for (const char* k : {"order", "quote"})
        QTest::addRow("%s: Comparativo", k) << k << "compare" << main << "CLIENTE" << "NOME";
    QTest::newRow("CANCELAR PEDIDO") << "order" << "cancel" << main << "CAPPED" << "MOTIVO";
    for (const char* k : {"order", "bonus"})
        QTest::addRow("%s: a cancelled document opened", k) << k << "open cancelled" << main << "" << "CANCELADO";
    QTest::newRow("Programar este ped.") << "order" << "program" << main << "CAPPED" << "DATAPROGRAMACAO";
    const int trans = int(DbId::Trans);
    QTest::newRow("the finish page of the document opened") << "order" << "open finish" << main << "" << "PERCOMREP";
    QTest::newRow("the carrier typed on the finish page") << "order" << "carrier" << trans << "TRANSP" << "DESCRICAO";
    QTest::newRow("the invoiced share's panel") << "order" << "share" << main << "" << "PERNFPF";
    QTest::newRow("the company's options at the header's GRAVA") << "order" << "header save" << trans << "PAREMP" << "PARAMETRO";
    QTest::newRow("the quick header's company") << "order" << "quick header" << trans << "REPRES" << "CODIGO";
}

// The document's commands that read before they act, failing: said, and the command not run
// on a guess (the customer "missing", a comparison naming nobody, a cancelled document shown
// as not cancelled or opened without its question).
void TestFailedReads::documentCommands()
{
    QFETCH(QString, kind);
    QFETCH(QString, command);
    QFETCH(int, where);
    QFETCH(QString, table);
    QFETCH(QString, column);
    const SalesDocumentKind& k = kindOf(kind);
    if (table.isEmpty()) {
        table = k.headerTable;
        where = int(k.headerDatabase);
    }
    TestDb db;
    seed(db, k);
    MessageRecorder rec;
    const StandIn customer(QStringLiteral("TRepForDet008"));
    const StandIn comparison(QStringLiteral("TRepForDet172"));
    if (command == u"quick header") {
        // an agency of one company: F2 on the number starts a header of company 1
        db.exec(DbId::Trans, QStringLiteral("update USUARIO set TIPO = 1"));
        db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME, PEDSEQ) values (1, 'FABRICA UM', 7)"));
        renameColumn(db, DbId(where), table, column);
        session() = Session{};
        TRepForDet037 w(k);
        w.setHandOver({0, 0, 5, QStringLiteral("Pedido: LOJA A")});
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        ui::settle();
        auto* number = ctl<QLineEdit>(w, "Pedido");
        if (QApplication::focusWidget() != number)
            click(number);
        rec.clear();
        kqtest::LogCapture log;
        ui::press(Qt::Key_F2);
        KQ_EXPECT_PORTUGUESE_REFUSAL(rec.texts(), column, log);
        // no header started on a company that was not read
        QVERIFY(ctl<QLineEdit>(w, "Pedido")->text().isEmpty());
        return;
    }
    if (command == u"open cancelled" || command == u"open finish") {
        if (command == u"open cancelled")
            db.exec(k.headerDatabase, QStringLiteral("update %1 set CANCELADO = 4 where PEDIDO = 50").arg(k.headerTable));
        renameColumn(db, DbId(where), table, column);
        rec.clear();
        kqtest::LogCapture log;
        auto w = openOnHeader(k);
        KQ_EXPECT_PORTUGUESE_REFUSAL(rec.texts(), column, log);
        if (command == u"open cancelled")
            QCOMPARE(w->state.Cond, 0);
        return;
    }
    auto w = openOnHeader(k);
    QCOMPARE(w->state.Cond, 1);
    if (command == u"program") {
        showPage(*w, 2);
        click(ctl<QPushButton>(*w, "SpeedButton59"));
        typeInto(ctl<QLineEdit>(*w, "DatPro"), QStringLiteral("10/04/2026"));
    }
    renameColumn(db, DbId(where), table, column);
    rec.clear();
    kqtest::LogCapture log;
    if (command == u"customer record") {
        click(ctl<QPushButton>(*w, "AcessaCadCliente"));
        QCOMPARE(customer.opened, 0);
    } else if (command == u"compare") {
        click(ctl<QPushButton>(*w, "ComProd"));
        QCOMPARE(comparison.opened, 0);
    } else if (command == u"program") {
        // a date the engine did not store is no wrong date
        click(ctl<QPushButton>(*w, "SpeedButton66"));
    } else if (command == u"carrier") {
        showPage(*w, 2);
        typeInto(ctl<QLineEdit>(*w, "CodTra"), QStringLiteral("3"));
        ui::press(Qt::Key_Tab);
        // not called an invalid code
        QCOMPARE(QApplication::focusWidget(), ctl<QLineEdit>(*w, "CodTra"));
    } else if (command == u"share") {
        showPage(*w, 2);
        click(ctl<QPushButton>(*w, "DesPerMulNf"));
        // no share of 0 offered as the stored one
        QVERIFY(!ctl<QLineEdit>(*w, "PerNf")->isVisible());
    } else if (command == u"header save") {
        typeInto(ctl<QLineEdit>(*w, "Comprador"), QStringLiteral("JOSE"));
        click(ctl<QPushButton>(*w, "GraCap"));
        // not stored under options that were not read
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select COMPRADOR from CAPPED where PEDIDO = 50")).toString().trimmed(),
                 QStringLiteral("ANA"));
    } else if (command == u"cancel") {
        db.exec(DbId::Main, QStringLiteral("update CAPPED set BORDERO = 3, CANCELADO = 5 where PEDIDO = 50"));
        click(ctl<QPushButton>(*w, "SpeedButton52"));
        // not shown as a document nobody cancelled, on today's date
        QVERIFY(!ctl<QFrame>(*w, "TelCan")->isVisible());
    }
    KQ_EXPECT_PORTUGUESE_REFUSAL(rec.texts(), column, log);
}

void TestFailedReads::itemsWindow_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("where");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::newRow("an item's discounts") << "discounts" << int(DbId::Main) << "PERMUL" << "PERCENTUAL";
    QTest::newRow("the typed discounts") << "typed list" << int(DbId::Local) << "PERMULTEM" << "PERCENTUAL";
}

// The items window's lists, failing: said, not shown empty as if there were none.
void TestFailedReads::itemsWindow()
{
    QFETCH(QString, step);
    QFETCH(int, where);
    QFETCH(QString, table);
    QFETCH(QString, column);
    const SalesDocumentKind& k = SalesDocumentKind::order();
    TestDb db;
    itemswinfx::seedHeader(db, k, 60);
    itemswinfx::seedLines(db, k, 60,
                          {{1, "REF1", 1, 1, "AZUL", "AZUL", "CAMISA", "10", "2", "0", "0", "0", "10"},
                           {2, "REF2", 1, 2, "VERDE", "VERDE", "MEIA", "10", "2", "0", "0", "0", "5"}});
    for (int seq : {1, 2})
        db.exec(DbId::Trans, QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, DESCRICAO, "
                                            "PRECO_VENDA, ATIVADO) values (2, 1, :S, :C, 'PRODUTO', 10, 0)"),
                {{QStringLiteral("S"), seq}, {QStringLiteral("C"), QStringLiteral("REF%1").arg(seq)}});
    MessageRecorder rec;
    session() = Session{};
    TRepForDet040 w;
    w.setProperty("Pedido", 60);
    w.setProperty("CodRep", 2);
    w.show();
    ui::settle();
    QCOMPARE(w.DBGrid1->rowCount(), 2);
    QCOMPARE(w.ItemSalva, 2);
    renameColumn(db, DbId(where), table, column);
    rec.clear();
    kqtest::LogCapture log;
    if (step == u"discounts") {
        int shown = 0;
        while (w.DBGrid1->isColumnHidden(shown))
            ++shown;
        kqtest::pressAndRelease(w.DBGrid1->viewport(), w.DBGrid1->visualItemRect(w.DBGrid1->item(0, shown)).center());
        ui::settle();
        QCOMPARE(w.ItemSalva, 1);
    } else {
        click(w.Cadastro);
    }
    KQ_EXPECT_PORTUGUESE_REFUSAL(rec.texts(), column, log);
}

KQ_REGISTER_TEST(TestFailedReads, "test_failed_reads");
#include "test_failed_reads.moc"

// A read that fails, said as a failure: one Portuguese sentence on screen, the engine's own
// words in the log, and nothing shown or stored on a guess (a missing customer or product, a
// total of 0, an empty list, a description without its colour). The documents' commands and
// the items page, driven as a clerk drives them.
#include "data/db_error.h"
#include "orders/tests/kinds_page_fixture.h"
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

// A window that stands in for one the command opens: counts its openings and closes at once.
class StandIn {
public:
    explicit StandIn(const QString& name) : name_(name)
    {
        windowRegistry().registerFactory(name_, [this] {
            ++opened;
            auto* d = new QDialog;
            QMetaObject::invokeMethod(d, &QDialog::reject, Qt::QueuedConnection);
            return d;
        });
    }
    ~StandIn() { windowRegistry().unregisterFactory(name_); }
    int opened = 0;

private:
    QString name_;
};
} // namespace

class TestFailedReads : public QObject {
    Q_OBJECT
private slots:
    void itemsPage_data();
    void itemsPage();
    void documentCommands_data();
    void documentCommands();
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
    MessageRecorder rec;
    std::unique_ptr<StandIn> itemsWindow;
    if (step == u"typed list")
        itemsWindow = std::make_unique<StandIn>(k.itemsWindow.name);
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
    if (command == u"open cancelled") {
        db.exec(k.headerDatabase, QStringLiteral("update %1 set CANCELADO = 4 where PEDIDO = 50").arg(k.headerTable));
        renameColumn(db, DbId(where), table, column);
        rec.clear();
        kqtest::LogCapture log;
        auto w = openOnHeader(k);
        KQ_EXPECT_PORTUGUESE_REFUSAL(rec.texts(), column, log);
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
    } else if (command == u"cancel") {
        db.exec(DbId::Main, QStringLiteral("update CAPPED set BORDERO = 3, CANCELADO = 5 where PEDIDO = 50"));
        click(ctl<QPushButton>(*w, "SpeedButton52"));
        // not shown as a document nobody cancelled, on today's date
        QVERIFY(!ctl<QFrame>(*w, "TelCan")->isVisible());
    }
    KQ_EXPECT_PORTUGUESE_REFUSAL(rec.texts(), column, log);
}

KQ_REGISTER_TEST(TestFailedReads, "test_failed_reads");
#include "test_failed_reads.moc"

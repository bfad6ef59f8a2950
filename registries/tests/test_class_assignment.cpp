/*
 * Checks the run that gives order items in IMPPED the class and texts of their product in PRODUTO,
 * first through ClassAssignment and then through window 173. Orders are in the Main database and
 * products in Trans, so the run needs both connections. seedAssignment() lays down one common set
 * of products, orders and items, and the tests differ only in what they select: a period, a
 * collection, no company, or the window's own fields. itemState() turns an item into one line of
 * text, so changed and untouched rows are compared in the same way.
 */
#include "data/dm_tab.h"
#include "platform/sheet/workbook_reader.h"
#include "registries/products/class_assignment.h"
#include "registries/products/class_assignment_173.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QDesktopServices>
#include <QFile>
#include <QLineEdit>
#include <QUrl>
#include <QtTest>

// Takes the place of the desktop's file opener. It keeps the addresses of the reports the window
// opens, and no spreadsheet program starts during the test.
class AssignmentOpenerSpy : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

namespace {
void assignProduct(TestDb& db, int rep, int cla, int seq, const QString& code, const QString& desc, const QString& col)
{
    db.exec(DbId::Trans,
            QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, DESCRICAO, LINHA) "
                           "values (:R, :C, :S, :F, :D, :L)"),
            {{QStringLiteral("R"), rep}, {QStringLiteral("C"), cla}, {QStringLiteral("S"), seq}, {QStringLiteral("F"), code},
             {QStringLiteral("D"), desc}, {QStringLiteral("L"), col}});
}

void assignOrder(TestDb& db, int order, int rep, const QString& col, const QDate& date)
{
    db.exec(DbId::Main,
            QStringLiteral("insert into CAPPED (PEDIDO, CODIGOFORNECEDOR, COLECAO, DATAPEDIDO) values (:P, :R, :C, :D)"),
            {{QStringLiteral("P"), order}, {QStringLiteral("R"), rep}, {QStringLiteral("C"), col}, {QStringLiteral("D"), date}});
}

// The item number is also used as SEQ, and SEQUSUARIO is fixed at 1. Class and colour are
// therefore what a caller varies to bring about a key clash. The value 1234.5 shows up again in
// the report as R$ 1.234,50.
void assignItem(TestDb& db, int order, int rep, int cla, int item, const QString& product, const QVariant& desc,
                const QString& colour = QStringLiteral("AZ"))
{
    db.exec(DbId::Main,
            QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, DESCRICAO, "
                           "VALORDIGITADO, QTDTOTAL) values (:P, :R, :C, 1, :Cor, :I, :I, :Pro, :D, 1234.5, 7)"),
            {{QStringLiteral("P"), order}, {QStringLiteral("R"), rep}, {QStringLiteral("C"), cla}, {QStringLiteral("I"), item},
             {QStringLiteral("Pro"), product}, {QStringLiteral("D"), desc}, {QStringLiteral("Cor"), colour}});
}

// Null and empty columns both come out as nothing between the bars, so "1||||7" does not tell them
// apart. A row that is not there gives "missing".
QString itemState(TestDb& db, int order, int item)
{
    QSqlQuery q = Sql::exec(db.dm().db(DbId::Main),
                            QStringLiteral("select CLASSE, DESCRICAO, COMPLEMENTO, UNIDADE, QTDTOTAL from IMPPED where PEDIDO = :P and ITEM = :I"),
                            {{QStringLiteral("P"), order}, {QStringLiteral("I"), item}});
    if (!q.next())
        return QStringLiteral("missing");
    return QStringLiteral("%1|%2|%3|%4|%5").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                                q.value(3).toString(), q.value(4).toString());
}

// Company 3: "A" in class 5 (VERAO) and, later in key order, in class 6 (INVERNO); "B" in class 7.
// Company 4: "A" in class 9. Order 100 (3, VERAO, today), 101 (3, INVERNO, long ago),
// 102 (4, today).
void seedAssignment(TestDb& db)
{
    const QDate today = QDate::currentDate();
    assignProduct(db, 3, 5, 1, QStringLiteral("A"), QStringLiteral("SAPATO A"), QStringLiteral("VERAO"));
    assignProduct(db, 3, 6, 2, QStringLiteral("A"), QStringLiteral("SAPATO A INV"), QStringLiteral("INVERNO"));
    assignProduct(db, 3, 7, 3, QStringLiteral("B"), QStringLiteral("BOTA B"), QStringLiteral("VERAO"));
    assignProduct(db, 4, 9, 1, QStringLiteral("A"), QStringLiteral("OUTRA A"), QStringLiteral("VERAO"));
    assignOrder(db, 100, 3, QStringLiteral("VERAO"), today);
    assignOrder(db, 101, 3, QStringLiteral("INVERNO"), today.addDays(-400));
    assignOrder(db, 102, 4, QStringLiteral("VERAO"), today);
    // A typed null variant stores NULL, while order 101 below gets an empty text; the runs fill in
    // the product's description for both.
    assignItem(db, 100, 3, 1, 1, QStringLiteral("A"), QVariant(QMetaType::fromType<QString>()));
    assignItem(db, 100, 3, 7, 2, QStringLiteral("B"), QStringLiteral("MINHA BOTA"));
    assignItem(db, 100, 3, 2, 3, QStringLiteral("Z"), QStringLiteral("SUMIU"));
    // Item 4 would take the key item 5 holds (class 5, same colour and sequence).
    assignItem(db, 100, 3, 1, 4, QStringLiteral("A"), QStringLiteral("X"), QStringLiteral("PR"));
    // Written out in full because assignItem() would give SEQ and ITEM the same number. Here item
    // 5 needs SEQ 4, the sequence of item 4, with the same colour PR.
    db.exec(DbId::Main,
            QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, DESCRICAO, QTDTOTAL) "
                           "values (100, 3, 5, 1, 'PR', 4, 5, 'A', 'Y', 7)"));
    assignItem(db, 101, 3, 1, 1, QStringLiteral("A"), QString());
    assignItem(db, 102, 4, 1, 1, QStringLiteral("A"), QStringLiteral("Q"));
}
}

class ClassAssignmentTest : public QObject {
    Q_OBJECT
private slots:
    void periodRun()
    {
        TestDb db;
        seedAssignment(db);
        ClassAssignment run(db.dm().db(DbId::Main), db.dm().db(DbId::Trans));
        ClassAssignmentSelection s;
        s.company = 3;
        // Order 100 is dated today and falls inside the ten days; order 101 is 400 days old and
        // does not.
        s.start = QDate::currentDate().addDays(-10);
        s.today = QDate::currentDate();
        QList<QPair<int, int>> steps;
        // Set before process(), which calls it for each item it visits, including the ones it
        // cannot rewrite.
        run.step = [&](int o, int i) { steps.append({o, i}); };
        const ClassAssignment::ProcessResult r = run.process(s);
        // Only order 100: 101 is older than the start, 102 another company's.
        QCOMPARE(steps, (QList<QPair<int, int>>{{100, 1}, {100, 2}, {100, 3}, {100, 4}, {100, 5}}));
        // Items 1, 2 and 5. Item 5 already had class 5 and counts as well, since its blank
        // complement and unit are filled with "..".
        QCOMPARE(r.rewritten, 3);
        QCOMPARE(itemState(db, 100, 1), QStringLiteral("5|SAPATO A|..|..|7"));
        // A description that is already there is kept; the product's BOTA B does not replace it.
        QCOMPARE(itemState(db, 100, 2), QStringLiteral("7|MINHA BOTA|..|..|7"));
        // Missing product and key clash: the rows stay as they were.
        QCOMPARE(itemState(db, 100, 3), QStringLiteral("2|SUMIU|||7"));
        QCOMPARE(itemState(db, 100, 4), QStringLiteral("1|X|||7"));
        QCOMPARE(itemState(db, 100, 5), QStringLiteral("5|Y|..|..|7"));
        // The items left alone are reported in item order: 3, whose product Z does not exist, and
        // 4, whose new key is taken by item 5.
        QCOMPARE(r.kept.size(), 2);
        QCOMPARE(r.kept[0].item, 3);
        QCOMPARE(r.kept[1].item, 4);
        QCOMPARE(itemState(db, 101, 1), QStringLiteral("1||||7"));
        QCOMPARE(itemState(db, 102, 1), QStringLiteral("1|Q|||7"));
        // Five items in order 100 and one each in 101 and 102: the run neither loses nor adds
        // rows.
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from IMPPED")).toInt(), 7);
    }

    void collectionRun()
    {
        TestDb db;
        seedAssignment(db);
        ClassAssignment run(db.dm().db(DbId::Main), db.dm().db(DbId::Trans));
        ClassAssignmentSelection s;
        s.company = 3;
        // No start date is set, so the collection does the choosing, and order 101 is taken in
        // spite of its age.
        s.collection = QStringLiteral("INVERNO");
        s.today = QDate::currentDate();
        const auto r = run.process(s);
        QCOMPARE(r.rewritten, 1);
        // Within the order's collection the second "A" is the product; the empty description is filled.
        QCOMPARE(itemState(db, 101, 1), QStringLiteral("6|SAPATO A INV|..|..|7"));
        QCOMPARE(itemState(db, 100, 1), QStringLiteral("1||||7"));
    }

    void noCompanySelectsNothing()
    {
        TestDb db;
        seedAssignment(db);
        ClassAssignmentSelection s;
        // The start lies before all seeded orders, so the unset company is the only thing that
        // keeps them out.
        s.start = QDate(2000, 1, 1);
        s.today = QDate::currentDate();
        const auto r = ClassAssignment(db.dm().db(DbId::Main), db.dm().db(DbId::Trans)).process(s);
        QCOMPARE(r.rewritten, 0);
        QVERIFY(r.kept.isEmpty());
    }

    void windowRunsAndChecks()
    {
        TestDb db;
        seedAssignment(db);
        MessageRecorder rec;
        AssignmentOpenerSpy spy;
        // Qt calls the slot by its name, which is why the spy needs Q_OBJECT and a slot called
        // open. The spy must live until the handler is removed again below.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &spy, "open");
        TRepForDet173 w;
        w.CodRepFil = 3;
        // Filled in directly here, in place of choosing the company on screen.
        w.DatIni->setText(QStringLiteral("31/02/2020"));
        // February has no day 31, so the run stops at the date check with this one message and
        // changes no items.
        w.ExecutaClick();
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("Data inválida!!")});
        rec.clear();
        w.DatIni->setText(QDate::currentDate().addDays(-1).toString(QStringLiteral("dd/MM/yyyy")));
        // The check lists items whose product is missing and only those: item 3 gets a line, while
        // item 4, whose product exists, does not.
        const QString file = w.CheckOrderItemProducts();
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("PROCESSO FINALIZADO11")});
        QVERIFY(!file.isEmpty());
        // Run twice on purpose, to see whether an existing report is continued or replaced.
        const QString second = w.CheckOrderItemProducts();
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        const sheet::SheetGrid g = sheet::readWorkbook(second);
        QCOMPARE(g.cell(0, 0), QStringLiteral("PEDIDOS COM ERRO AO IMPORTAR"));
        QCOMPARE(g.cell(2, 0), QStringLiteral("PED.100 ITEM: 3"));
        QCOMPARE(g.cell(2, 1), QStringLiteral("PRODUTO NÃO ENCONTRADO: "));
        QCOMPARE(g.cell(2, 2), QStringLiteral("Z"));
        QCOMPARE(g.cell(2, 3), QStringLiteral("SUMIU"));
        QCOMPARE(g.cell(2, 4), QStringLiteral("R$ 1.234,50"));
        // The second run appends below the first.
        QCOMPARE(g.cell(3, 0), QStringLiteral("PED.100 ITEM: 3"));
        // Rows 0 to 3: the title, one more row, and one line from each of the two runs.
        QCOMPARE(g.rowCount(), 4);
        QCOMPARE(spy.opened.size(), 2);
        // remove() merely returns false for a path that is already gone, so the two calls also do
        // when both runs name the same file.
        QFile::remove(file);
        QFile::remove(second);

        rec.clear();
        // The start date is still yesterday, so only order 100 is handled. The messages name the
        // two kept items first and announce the end last.
        w.ExecutaClick();
        QCOMPARE(rec.texts(), (QStringList{QStringLiteral("Pedido(GRAVANDO NA TABELA) :100 ITEM 3"),
                                           QStringLiteral("Pedido(GRAVANDO NA TABELA) :100 ITEM 4"),
                                           QStringLiteral("Processo efetivado!!!")}));
        QCOMPARE(rec.entries().first().window, Messages::Window::Plain);
        QCOMPARE(itemState(db, 100, 1), QStringLiteral("5|SAPATO A|..|..|7"));
        // The button must be usable again after the run, even though two items were refused.
        QVERIFY(w.Executa->isEnabled());
    }
};

KQ_REGISTER_TEST(ClassAssignmentTest, "test_class_assignment");
#include "test_class_assignment.moc"

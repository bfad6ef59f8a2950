// The bonus window as the registry makes it, headless: a line typed on its items page and
// stored in the bonus's tables, the same product again asking "Já lançado - Alterar?", and
// "Cálculo do pedido" storing the totals the line showed, then previewing through the outputs,
// or saying that nothing prints a bonus yet.
#include "bonus/bonus.h"
#include "bonus/bonus_entry_085.h"
#include "bonus/bonus_items_086.h"
#include "data/session.h"
#include "orders/tests/fake_document_outputs.h"
#include "orders/tests/items_page_controls.h"
#include "orders/tests/window_controls.h"
#include "orders/windows/order_entry_037_items.h"
#include "orders/windows/order_finish_page.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"

#include <QCheckBox>
#include <QPointer>
#include <QTabWidget>
#include <QtTest>

namespace {
// Drives the bonus window through its own controls and compares three places: the page, the stored
// rows and the recorded messages. Each test builds a BonusWindow, which seeds one customer,
// company and product into a fresh database and has the registry make the window. startBonus must
// come first, since it creates the bonus and yields the items page that typeLine and the tests
// type into. Lines are stored from that page, while the header's value changes only when the
// totals page runs its calculation.
void seedBonusWindow(TestDb& db)
{
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, CIDADE, UF, CGC, SITUACAO, CODVEN, CONTATO, "
                                       "SITIPI) values (5, 'LOJA A', 'CAMPINAS', 'SP', '1', 0, 4, 'ANA', 0)"));
    db.exec(DbId::Trans, QStringLiteral("insert into USUARIO (CODIGO, NOME, TIPO) values (1, 'AGENCIA', 1)"));
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME, PEDSEQ, IPIINCIDE) values (1, 'FABRICA', 41, 'N')"));
    db.exec(DbId::Trans, QStringLiteral("insert into VENDEDOR (CODIGO, NOME) values (4, 'JOAO')"));
    db.exec(DbId::Trans, QStringLiteral("insert into PAREMP (CODIGO, PARAMETRO) values (1, :P)"), {{QStringLiteral(":P"), QString(70, u'0')}});
    db.exec(DbId::Trans, QStringLiteral("insert into REPTAM (CODIGOREP, SEQ, T1, T2, T3, T4) values (1, 1, 'PP', 'P', 'M', 'G')"));
    db.exec(DbId::Trans, QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, DESCRICAO, "
                                        "PRECO_VENDA, PERCIPI, SUBTRI, SEQTAM, ATIVADO, UNIDADE) values "
                                        "(1, 1, 1, 'REF1', 'CAMISA REF1', 100, 10, 5, 1, 0, 'PC')"));
    for (const auto& [pos, name] : {std::pair{2, "P"}, {3, "M"}, {4, "G"}})
        db.exec(DbId::Trans, QStringLiteral("insert into TAMPRO (CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIATAM, TAMANHO) "
                                            "values (1, 1, 1, :P, :T)"),
                {{QStringLiteral("P"), pos}, {QStringLiteral("T"), QString::fromLatin1(name)}});
}

// Owns all that one window needs. The print callback captures this, so an instance must stay where
// it was built.
struct BonusWindow {
    TestDb db;
    MessageRecorder rec;
    FakeDocumentOutputs outputs;
    WindowRegistry reg;
    // Turns null if the window is deleted elsewhere, so the destructor neither touches nor deletes
    // it twice. The raw pointer w is the same window and is valid only as long as this one is.
    QPointer<QWidget> win;
    TRepForDet085* w = nullptr;
    QList<int> previews;

    explicit BonusWindow(bool prints)
    {
        // the items page opens its items window from the program's registry
        windowRegistry().registerWindow<TRepForDet086>(QStringLiteral("TRepForDet086"));
        seedBonusWindow(db);
        // The session is global, so it is reset before the window is made; otherwise values from
        // an earlier test would carry over.
        session() = Session{};
        // With prints false the callback stays unset, and that alone makes the case in which
        // nothing prints a bonus.
        if (prints)
            outputs.onPrint = [this](int mode, const OutputRequest& r) {
                previews << r.number;
                return OutputOutcome{true, {}, {}};
                (void)mode;
            };
        registerBonusWindows(reg, &outputs);
        win = reg.showModeless(QStringLiteral("TRepForDet085"), [](QWidget* w) {
            // The 5 is the seeded customer: the window starts as if that customer had been handed
            // to it.
            dynamic_cast<DocumentEntryWindow*>(w)->setHandOver({0, 0, 5, QStringLiteral("Bonificação: LOJA A")});
        });
        w = qobject_cast<TRepForDet085*>(win.data());
        if (!w)
            qFatal("the registry gave no bonus window");
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w))
            qWarning("the bonus window did not become active");
    }
    ~BonusWindow()
    {
        if (win) {
            // A started bonus leaves SitPed at kPending; it is set to 0 so that the close meets no
            // pending document.
            w->state.SitPed = 0;
            win->close();
            delete win.data();
        }
        // The program's registry outlives the fixture. The items window goes first, while it can
        // still be found by name, and then its factory, so the next fixture can register it again.
        delete windowRegistry().instance(QStringLiteral("TRepForDet086"));
        windowRegistry().unregisterFactory(QStringLiteral("TRepForDet086"));
    }
    // The order matters: a new bonus, then leaving its number field, then the button that leads on
    // to the items page. The page returned belongs to the window and must not outlive it.
    OrderItemsPage& startBonus()
    {
        w->NewOrder();
        w->PedidoExit();
        w->GraCapItemClick();
        ui::settle();
        return *part<OrderItemsPage>(*w);
    }
    QString said() const { return rec.texts().join(u'|'); }
};

// Types 4 and 2 pieces into the first two size boxes, 6 in all, and the discount chain 10 and 5,
// then stores the line. Fields are cleared before typing so that it also works on a page already
// filled.
void typeLine(OrderItemsPage& p, const QString& code)
{
    ui::focus(ui::edit(p, "COD_DA_FABRICA"));
    ui::edit(p, "COD_DA_FABRICA")->clear();
    ui::type(code);
    ui::press(Qt::Key_Return);
    for (const auto& [k, qty] : {std::pair{1, 4}, {2, 2}}) {
        ui::focus(ui::sizeEdit(p, k));
        ui::sizeEdit(p, k)->clear();
        ui::type(QString::number(qty));
    }
    ui::focus(ui::edit(p, "Desconto"));
    ui::press(Qt::Key_F2);
    for (const char* pct : {"10", "5"}) {
        ui::type(QString::fromLatin1(pct));
        ui::press(Qt::Key_Return);
        // Each percentage takes two Returns before the next can be typed; Escape then leaves the
        // chain.
        ui::press(Qt::Key_Return);
    }
    ui::press(Qt::Key_Escape);
    ui::button(p, "GravaItem")->click();
    ui::settle();
}

// A click as a person makes it: pressed, the events run, released.
void clickAsAPerson(QWidget* w)
{
    QTest::mousePress(w, Qt::LeftButton);
    QTest::qWait(50);
    QTest::mouseRelease(w, Qt::LeftButton);
    ui::settle();
}

// Reads bonus 1, the number the first bonus gets in a fresh database.
double headerValue(TestDb& db) { return db.scalar(DbId::Main, QStringLiteral("select VALORPEDIDO from BONIFCAP where PEDIDO = 1")).toDouble(); }
} // namespace

class TestBonusWindowItems : public QObject {
    Q_OBJECT
private slots:
    void lineStoredThenCalculated_data()
    {
        QTest::addColumn<bool>("prints");
        QTest::newRow("a bonus print") << true;
        QTest::newRow("no bonus print yet") << false;
    }
    void lineStoredThenCalculated()
    {
        QFETCH(bool, prints);
        BonusWindow b(prints);
        OrderItemsPage& p = b.startBonus();
        QCOMPARE(ctl<QTabWidget>(*b.w, "Tela1")->currentIndex(), 1);
        typeLine(p, QStringLiteral("REF1"));
        const QSqlRecord r = stored::line(b.db, QStringLiteral("BONIFCOR"), 1, 1);
        QVERIFY2(!r.isEmpty(), qPrintable(b.said()));
        QCOMPARE(r.value("DES").toString(), QStringLiteral("10% 5% "));
        QCOMPARE(r.value("TIPO").toString(), QStringLiteral("A"));
        // Box and column numbers differ: the 4 typed in the page's first size box is read back
        // from T3.
        QCOMPARE(r.value("T3").toInt(), 4);
        QCOMPARE(stored::count(b.db, QStringLiteral("select count(*) from BONIFPERMUL where PEDIDO = 1 and ITEM = 1")), 2);
        QCOMPARE(stored::count(b.db, QStringLiteral("select count(*) from IMPPED")), 0);
        QCOMPARE(b.w->state.SitPed, OrderEntryState::kPending);
        // 100 less 10 % less 5 % = 85,5; IPI 8,55; ST on 94,05 = 4,7025; 98,7525 × 6
        const Money shown = stored::money(r, "PRECOTOTAL");
        // The stored total keeps three decimals, while the page's label below shows it rounded to
        // 592,52.
        QCOMPARE(shown, Money::parse(QStringLiteral("592,515")));
        // the running total on the page, the header's totals left for the calculation
        QCOMPARE(ui::label(p, "TotPedItem2")->text(), QStringLiteral("592,52"));
        QCOMPARE(headerValue(b.db), 0.0);

        // the same product again asks whether to change it
        b.rec.clear();
        // The answer must be waiting before the code is typed, as the question is asked during the
        // key and focus events that follow.
        b.rec.queueAnswers({Messages::Answer::No});
        ui::focus(ui::edit(p, "COD_DA_FABRICA"));
        ui::edit(p, "COD_DA_FABRICA")->clear();
        ui::type(QStringLiteral("REF1"));
        ui::press(Qt::Key_Return);
        ui::focus(ui::edit(p, "CorP"));
        ui::focus(ui::edit(p, "ReferenciaItem"));
        QVERIFY2(b.rec.contains(QStringLiteral("Já lançado - Alterar?")), qPrintable(b.said()));
        // Empties the code again, so that the repeated product is not left half entered when the
        // calculation runs.
        ui::edit(p, "COD_DA_FABRICA")->clear();

        // "Cálculo do pedido" on the totals page stores the value the line showed; a second run
        // changes nothing
        auto* finish = part<OrderFinishPage>(*b.w);
        auto* calc = ui::button(*finish, "CalPedido");
        QCOMPARE(calc->text(), QStringLiteral("Cálculo do pedido"));
        for (int pass = 1; pass <= 2; ++pass) {
            // The calculation leaves SitPed at 0, so each pass sets it to pending again.
            b.w->state.SitPed = OrderEntryState::kPending;
            // Messages and previews are emptied on each pass, so the second has to produce its own
            // and cannot pass on those of the first.
            b.rec.clear();
            b.previews.clear();
            finish->CalPedidoClick();
            ui::settle();
            QVERIFY2(b.rec.contains(QStringLiteral("Cálculo efetuado!!")), qPrintable(b.said()));
            QCOMPARE(Money::fromDouble(headerValue(b.db)), shown);
            QCOMPARE(b.w->state.SitPed, 0);
            if (prints) {
                // Exactly one preview, and for bonus 1: a second print in the same pass would make
                // the list longer and fail.
                QCOMPARE(b.previews, QList<int>{1});
                QVERIFY(!b.rec.contains(TRepForDet085::noPrintMessage()));
            } else {
                QVERIFY2(b.rec.contains(TRepForDet085::noPrintMessage()), qPrintable(b.said()));
            }
        }
    }

    // "Desejo Limpar  a ref. do produto" ticked on the bonus's adjust panel is only stored: after
    // a line is stored the product code stays as typed.
    void clearBoxKeepsTheProduct()
    {
        BonusWindow b(true);
        OrderItemsPage& p = b.startBonus();
        clickAsAPerson(ui::button(p, "SpeedButton21"));
        auto* limpar = p.findChild<QCheckBox*>(QStringLiteral("Limpar"));
        QVERIFY(limpar);
        // The box may exist while its panel is hidden; being visible shows that the button opened
        // the panel, and a click needs that.
        QVERIFY(limpar->isVisible());
        clickAsAPerson(limpar);
        QVERIFY(limpar->isChecked());
        clickAsAPerson(ui::button(p, "SpeedButton24"));
        typeLine(p, QStringLiteral("REF1"));
        QVERIFY2(!stored::line(b.db, QStringLiteral("BONIFCOR"), 1, 1).isEmpty(), qPrintable(b.said()));
        QCOMPARE(ui::edit(p, "COD_DA_FABRICA")->text(), QStringLiteral("REF1"));
    }

    // "Desejo que o sistema calcule o desconto ": 90 typed for a product of 100 becomes the
    // price 100 less 10 %, so the line keeps the value typed.
    void discountFromTheTypedValue()
    {
        BonusWindow b(true);
        OrderItemsPage& p = b.startBonus();
        // Ticked before the value is typed, since the discount is worked out when the value field
        // is left.
        ui::box(p, "CalDes")->setChecked(true);
        ui::focus(ui::edit(p, "COD_DA_FABRICA"));
        ui::type(QStringLiteral("REF1"));
        ui::press(Qt::Key_Return);
        ui::focus(ui::sizeEdit(p, 1));
        ui::type(QStringLiteral("4"));
        ui::focus(ui::edit(p, "ValDig"));
        // Choosing the product has already filled in its price, so the field is emptied or the 90
        // would be added to that text.
        ui::edit(p, "ValDig")->clear();
        ui::type(QStringLiteral("90"));
        // Leaving ValDig triggers the work: (100 - 90) / 100 gives the 10 in Desconto, and the
        // field itself returns to the product's 100,00.
        ui::focus(ui::edit(p, "PercIpi"));
        QCOMPARE(ui::edit(p, "Desconto")->text(), QStringLiteral("10"));
        QCOMPARE(ui::edit(p, "ValDig")->text(), QStringLiteral("100,00"));
    }
};

KQ_REGISTER_TEST(TestBonusWindowItems, "test_bonus_window_items");
#include "test_bonus_window_items.moc"

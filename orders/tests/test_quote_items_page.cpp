// The items page over the quote's kind, driven headless in a bare window: a partial code, the
// product list, Enter, the sizes, F2 with a chain of 10 and 5, "GRAVA ITEM" and the stored
// quote row column by column; the same product again asks "Já lançado - Alterar?".
#include "data/session.h"
#include "orders/calc/order_calculator.h"
#include "orders/store/order_calc_store.h"
#include "orders/windows/order_entry_037_items.h"
#include "orders/windows/order_entry_037_items_panels.h"
#include "data/parameters.h"
#include "orders/windows/order_items_lists.h"
#include "orders/windows/order_items_panel_links.h"
#include "orders/store/order_items_discounts.h"
#include "orders/tests/items_page_controls.h"
#include "registries/option_string.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"
#include "ui/styled_window.h"

#include <QApplication>
#include <QSqlRecord>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

namespace {
// The page is compared with this object by address further down, so it must be the shared quote
// kind and not a copy of it.
const SalesDocumentKind& kQuote = SalesDocumentKind::quote();

// Here the product has ST 0, unlike the products of the item tests, so the unit value with taxes
// stops at 94,05. Number, company and customer have to match what QuoteHost reports.
void seedQuotePage(TestDb& db)
{
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITIPI) values (5, 'LOJA', 0)"));
    db.exec(DbId::Trans, QStringLiteral("insert into USUARIO (CODIGO, NOME, TIPO) values (1, 'AGENCIA', 0)"));
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME, IPIINCIDE) values (2, 'FABRICA', 'N')"));
    db.exec(DbId::Trans, QStringLiteral("insert into PAREMP (CODIGO, PARAMETRO) values (2, :P)"),
            {{QStringLiteral("P"), QString(70, u'0')}});
    db.exec(DbId::Trans, QStringLiteral("insert into REPTAM (CODIGOREP, SEQ, T1, T2, T3, T4) values (2, 1, 'PP', 'P', 'M', 'G')"));
    db.exec(DbId::Main, QStringLiteral("insert into ORCCAP (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, PERNFPF, VALORPEDIDO, "
                                       "QTDTOTAL, DATAPEDIDO) values (70, 5, 2, 0, 0, 0, '2026-03-02')"));
    // Two codes that share "EF" let the partial search show a list of two and not go straight to
    // one product.
    for (int seq : {1, 2})
        db.exec(DbId::Trans, QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, "
                                            "DESCRICAO, PRECO_VENDA, PERCIPI, SUBTRI, SEQTAM, ATIVADO, UNIDADE) values "
                                            "(2, 1, :S, :C, :D, 100, 10, 0, 1, 0, 'PC')"),
                {{QStringLiteral("S"), seq}, {QStringLiteral("C"), QStringLiteral("REF%1").arg(seq)},
                 {QStringLiteral("D"), QStringLiteral("CAMISA REF%1").arg(seq)}});
    // REF1 has P, M and G at grid positions 2, 3 and 4, without PP. The size edits count the
    // product's own sizes, so edit 0 is stored in T2, edit 1 in T3 and edit 2 in T4.
    for (const auto& [pos, name] : {std::pair{2, "P"}, {3, "M"}, {4, "G"}})
        db.exec(DbId::Trans, QStringLiteral("insert into TAMPRO (CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIATAM, "
                                            "TAMANHO) values (2, 1, 1, :P, :T)"),
                {{QStringLiteral("P"), pos}, {QStringLiteral("T"), QString::fromLatin1(name)}});
}

// The quote as a bare shell shows it to the page.
class QuoteHost : public OrderItemsHost {
public:
    // Gives the same fixed picture at each call, in line with the seeded rows. `headerStored` is
    // true because ORCCAP already has quote 70. The hundred 'N' leave the entry switches off, and
    // the seventy '0' repeat the stored PAREMP text.
    ItemsOrderView itemsOrder() const override
    {
        ItemsOrderView v;
        v.number = 70;
        v.company = 2;
        v.companyTyped = true;
        v.customer = 5;
        v.options = CompanyOptions(QString(70, u'0'));
        v.par = QString(100, u'N');
        v.cond = 1;
        v.headerStored = true;
        return v;
    }
    // Counts the call and reports success without working anything out, so a test can tell whether
    // the page asked its host for a full calculation.
    bool calculateOrder(CalcMode) override { return ++calculations, true; }
    bool choiceListOpen() const override { return false; }
    void closeChoiceList() override {}
    QString reloadParameters() override { return QString(100, u'N'); }
    // Changes of the entry switches are dropped, and reloadParameters keeps answering with 'N'
    // throughout.
    void writeParameters(const std::function<void(ParString&)>&) override {}
    int calculations = 0;
};

// Keeps window, host and page together for one test. The page is not deleted here: adding it to
// the layout makes it a child of the window, which destroys it.
struct QuotePage {
    StyledWindow window;
    QuoteHost host;
    OrderItemsPage* page = nullptr;

    // The host is set first, so no later step meets a page without one. Panels, layout and styling
    // follow, then the wiring, and only then is the window shown.
    explicit QuotePage(TDMTab& dm)
    {
        page = new OrderItemsPage(dm, kQuote);
        page->setHost(&host);
        attachItemPanels(*page);
        auto* l = new QVBoxLayout(&window);
        l->addWidget(page);
        window.StyleFormOnCreate();
        page->wire();
        window.resize(1300, 740);
        window.show();
        window.activateWindow();
        // Keys and focus need an active window. If activation fails the test goes on with a
        // warning, which then explains the focus checks that fail later.
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("quote page window not active");
    }
};

QSqlRecord quotePageLine(TestDb& db, int item) { return stored::line(db, QStringLiteral("ORCCOR"), 70, item); }

// REF3 entered through its colour list as one line (LanPorRef 2), with thirty long colour
// names; REF4 one line per colour (LanPorRef 3) with three.
void seedQuoteColourProducts(TestDb& db)
{
    // seq - 1 gives REF3 the value 2, one line for all colours, and REF4 the value 3, one line per
    // colour. SEQTAM is left out, so neither has a size grid.
    for (int seq : {3, 4})
        db.exec(DbId::Trans, QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, "
                                            "DESCRICAO, PRECO_VENDA, PERCIPI, SUBTRI, ATIVADO, UNIDADE, LANPORREF) values "
                                            "(2, 1, :S, :C, 'MEIA', 10, 0, 0, 0, 'PR', :L)"),
                {{QStringLiteral("S"), seq}, {QStringLiteral("C"), QStringLiteral("REF%1").arg(seq)},
                 {QStringLiteral("L"), seq - 1}});
    // With a quantity, each name takes more than 20 characters in the description, so thirty of
    // them cannot fit in 250.
    for (int c = 1; c <= 30; ++c)
        db.exec(DbId::Trans, QStringLiteral("insert into CORPRO (CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIACOR, "
                                            "DESCRICAO) values (2, 1, 3, :N, :D)"),
                {{QStringLiteral("N"), c}, {QStringLiteral("D"), QStringLiteral("COR DE NOME LONGO %1").arg(c)}});
    const QStringList names{QStringLiteral("AZUL"), QStringLiteral("PRETO"), QStringLiteral("VERDE")};
    // Colour numbers start at 1: AZUL is 1, PRETO 2 and VERDE 3. The stored lines are later looked
    // up by these numbers.
    for (int c = 0; c < names.size(); ++c)
        db.exec(DbId::Trans, QStringLiteral("insert into CORPRO (CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIACOR, "
                                            "DESCRICAO) values (2, 1, 4, :N, :D)"),
                {{QStringLiteral("N"), c + 1}, {QStringLiteral("D"), names[c]}});
}

// The code field entered, with the step the shell runs on entering it.
void enterQuoteCodeField(OrderItemsPage& p)
{
    ui::focus(ui::edit(p, "COD_DA_FABRICA"));
    p.COD_DA_FABRICAEnter();
    ui::settle();
}

// The field is cleared first because it may still hold the code of the line before. The new code
// is then typed key by key and confirmed with Return, as a user would do it.
void enterQuoteCode(OrderItemsPage& p, const QString& code)
{
    enterQuoteCodeField(p);
    ui::edit(p, "COD_DA_FABRICA")->clear();
    QTest::keyClicks(ui::edit(p, "COD_DA_FABRICA"), code);
    ui::settle();
    QTest::keyClick(ui::edit(p, "COD_DA_FABRICA"), Qt::Key_Return);
    ui::settle();
}

// The code typed again: through the colour field the page finds the stored line.
void retypeOnQuotePage(OrderItemsPage& p, const QString& code)
{
    // The question about the stored line comes up while the focus moves on from the colour field,
    // so a test must queue its answer before calling this.
    enterQuoteCode(p, code);
    ui::focus(ui::edit(p, "CorP"));
    ui::focus(ui::edit(p, "ReferenciaItem"));
}
} // namespace

class TestQuoteItemsPage : public QObject {
    Q_OBJECT
private slots:
    // One long run on one page: each part builds on the line and the page state left by the part
    // before, so the steps cannot be reordered or taken out singly.
    void typedLineStoredAndChanged()
    {
        TestDb db;
        seedQuotePage(db);
        // The session is global to the process, so it is reset to keep what another test left
        // there out of this one.
        session() = Session{};
        MessageRecorder rec;
        QuotePage w(db.dm());
        OrderItemsPage& p = *w.page;
        QCOMPARE(&p.kind(), &kQuote);
        QCOMPARE(ui::button(p, "SpeedButton11")->text(), QStringLiteral("FINALIZA ORÇAMENTO"));
        QCOMPARE(ui::button(p, "SpeedButton22")->text(), QStringLiteral("ITENS DO ORÇAM."));

        // the item's reference list is the product's: none before a product is typed
        int lists = 0;
        // Counts only requests of kind 7, the one this button makes. Passing the page as context
        // ends the connection together with the page.
        QObject::connect(&p, &OrderItemsPage::choiceListRequested, &p, [&](int kind) { lists += kind == 7; });
        enterQuoteCodeField(p);
        ui::tool(p, "SpeedButton12")->click();
        QVERIFY(rec.contains(QStringLiteral("Índice PrePro.DB não encontrado")));
        QCOMPARE(lists, 0);
        rec.clear();
        // "EF" is the middle of both codes, so two rows also prove that the search looks inside
        // the code.
        ui::type(QStringLiteral("EF"));
        QVERIFY(ui::grid(p, "DbGridMosraProximo")->isVisible());
        QCOMPARE(ui::grid(p, "DbGridMosraProximo")->rowCount(), 2);
        ui::press(Qt::Key_Down);
        ui::press(Qt::Key_Return);
        QCOMPARE(ui::edit(p, "COD_DA_FABRICA")->text(), QStringLiteral("REF1"));
        QCOMPARE(ui::edit(p, "DesP")->text(), QStringLiteral("CAMISA REF1"));
        // Index 1 is M, the second size of the product, although M is third in the company's grid.
        QCOMPARE(ui::sizeCaption(p, 1)->text(), QStringLiteral("M"));
        ui::tool(p, "SpeedButton12")->click();
        QCOMPARE(lists, 1);
        ui::focus(ui::sizeEdit(p, 1));
        ui::type(QStringLiteral("4"));
        ui::focus(ui::sizeEdit(p, 2));
        ui::type(QStringLiteral("2"));
        ui::focus(ui::edit(p, "Desconto"));
        // Entering the field is what looks up the policy. There is none yet, so it stays empty;
        // the same step gives 3 further down, once a policy row exists.
        QCOMPARE(ui::edit(p, "Desconto")->text(), QString()); // no policy for the product
        ui::press(Qt::Key_F2);
        QVERIFY(ui::frame(p, "TelaPerMul")->isVisible());
        // Each percentage takes two Returns before the next one can be typed.
        for (const char* pct : {"10", "5"}) {
            ui::type(QString::fromLatin1(pct));
            ui::press(Qt::Key_Return);
            ui::press(Qt::Key_Return);
        }
        ui::press(Qt::Key_Escape);
        // 100 less 10% and 5% is 85,50. IPI of 10% adds 8,55 and gives 94,05, and the ST rate of
        // this product is 0.
        QCOMPARE(ui::label(p, "ValLiqUniSI")->text(), QStringLiteral("85,50"));
        QCOMPARE(ui::label(p, "ValLiqUni")->text(), QStringLiteral("94,05"));
        ui::button(p, "GravaItem")->click();
        ui::settle();
        // Nothing may have been asked or reported since the recorder was cleared. The texts are
        // printed on failure because they usually name the cause.
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|')));

        const QSqlRecord r = quotePageLine(db, 1);
        QVERIFY(!r.isEmpty());
        // An empty colour and an empty complement are both stored as ".", and both discounts are
        // in DES because both came from the chain.
        const QList<std::pair<const char*, QVariant>> expected{
            {"PEDIDO", 70}, {"FORNECEDOR", 2}, {"CLASSE", 1}, {"SEQUSUARIO", 1}, {"COR", "."}, {"SEQ", 1},
            {"PRODUTO", "REF1"}, {"DESCRICAO", "CAMISA REF1"}, {"TIPO", "A"}, {"DES", "10% 5% "},
            {"COMPLEMENTO", "."}, {"UNIDADE", "PC"}, {"CODESC", 0}};
        for (const auto& [column, value] : expected)
            QCOMPARE(r.value(QString::fromLatin1(column)).toString(), value.toString());
        // The 4 typed under M lands in T3 and the 2 under G in T4. All other columns up to T15
        // must hold 0.
        for (int k = 1; k <= 15; ++k)
            QCOMPARE(r.value(QStringLiteral("T%1").arg(k)).toInt(), k == 3 ? 4 : k == 4 ? 2 : 0);
        QCOMPARE(stored::money(r, "QTDTOTAL"), Money::fromInt(6));
        QCOMPARE(stored::money(r, "VALORDIGITADO"), Money::fromInt(100));
        QCOMPARE(stored::money(r, "IPIPER"), Money::fromInt(10));
        QCOMPARE(stored::money(r, "IPI"), Money());
        QCOMPARE(stored::money(r, "VALLIQCOMIMP"), Money::parse(QStringLiteral("94,05")));
        // as the calculation will write it
        const OrderCalcResult calc = OrderCalculator::calculate(OrderCalcStore(db.dm(), kQuote).load(70, 2, {}));
        QCOMPARE(stored::money(r, "PRECOUNITARIO"), calc.lines.first().prices.unit);
        QCOMPARE(stored::money(r, "PRECOTOTAL"), calc.lines.first().prices.total);
        QCOMPARE(stored::count(db, QStringLiteral("select count(*) from ORCPERMUL where PEDIDO = 70 and ITEM = 1")), 2);
        QCOMPARE(stored::count(db, QStringLiteral("select count(*) from ORCPERMUL where ITEM = 999999")), 0);
        QCOMPARE(stored::count(db, QStringLiteral("select count(*) from IMPPED")), 0);
        // the quote's running total after the line, its stored totals left reset
        QCOMPARE(ui::label(p, "TotPedItem2")->text(), QStringLiteral("564,30"));
        QCOMPARE(w.host.calculations, 0);
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select VALORPEDIDO from ORCCAP where PEDIDO = 70")).toDouble(), 0.0);
        QCOMPARE(ui::view(p, "DBGridItem")->model()->rowCount(), 1);

        // Typed again: "No" starts another product, the stored line untouched.
        rec.clear();
        // The answer is queued before the code is typed again, because the question appears during
        // that call.
        rec.queueAnswers({Messages::Answer::No});
        retypeOnQuotePage(p, QStringLiteral("REF1"));
        QVERIFY2(rec.contains(QStringLiteral("Já lançado - Alterar?")), qPrintable(rec.texts().join(u'|')));
        QCOMPARE(QApplication::focusWidget(), ui::edit(p, "COD_DA_FABRICA"));
        // After "No" the page must not stay in change mode, or the next save would overwrite the
        // stored line.
        QCOMPARE(p.Alterou, 0);

        // "Yes": the stored sizes shown by name, and the policy of the product now in force
        // gives the discount on entering it; the save changes the same row.
        db.exec(DbId::Trans, QStringLiteral("insert into POLVEN (ID, CODREP, CODPRO, VALINI, VALFIN, PER) values "
                                            "(1, 2, 'REF1', 0, 100000, 3)"));
        // The policy row was added only now, so that the earlier check of an empty discount could
        // hold. Its range of 0 to 100000 covers the value of this line.
        rec.clear();
        rec.queueAnswers({Messages::Answer::Yes});
        retypeOnQuotePage(p, QStringLiteral("REF1"));
        QCOMPARE(p.Alterou, 1);
        // A size without quantity comes back as "0" and not as an empty edit. P was not typed the
        // first time.
        QCOMPARE(ui::sizeEdit(p, 0)->text(), QStringLiteral("0"));
        QCOMPARE(ui::sizeEdit(p, 1)->text(), QStringLiteral("4"));
        QCOMPARE(ui::sizeEdit(p, 2)->text(), QStringLiteral("2"));
        ui::sizeEdit(p, 1)->setText(QStringLiteral("5"));
        ui::focus(ui::edit(p, "Desconto"));
        QCOMPARE(ui::edit(p, "Desconto")->text(), QStringLiteral("3"));
        ui::button(p, "GravaItem")->click();
        ui::settle();
        // Still one row, so the save changed the line and did not add a second.
        QCOMPARE(stored::count(db, QStringLiteral("select count(*) from ORCCOR")), 1);
        const QSqlRecord changed = quotePageLine(db, 1);
        QCOMPARE(changed.value("SEQ").toInt(), 1);
        QCOMPARE(changed.value("T3").toInt(), 5);
        QCOMPARE(stored::money(changed, "PERCDES"), Money::fromInt(3));
        // 5 of M and the 2 of G that were left alone.
        QCOMPARE(stored::money(changed, "QTDTOTAL"), Money::fromInt(7));
    }

    // A list whose line would not fit its description is refused and stays open as typed; a
    // line per colour each takes its own copy of the chain typed for the product.
    void colourListsOfAQuote()
    {
        TestDb db;
        seedQuotePage(db);
        seedQuoteColourProducts(db);
        session() = Session{};
        MessageRecorder rec;
        QuotePage w(db.dm());
        OrderItemsPage& p = *w.page;
        // The panel is looked for only among the direct children of the page's widget. The result
        // is null when there is none, so it is checked before use.
        const auto panel = [&] {
            return p.pageWidget()->findChild<ColourListPanel*>(QStringLiteral("TelLanCor"), Qt::FindDirectChildrenOnly);
        };
        enterQuoteCode(p, QStringLiteral("REF3"));
        ColourListPanel* list = panel();
        QVERIFY2(list && list->isVisible(), qPrintable(rec.texts().join(u'|')));
        QCOMPARE(list->DBGrid2->rowCount(), 30);
        for (int r = 0; r < 30; ++r)
            list->DBGrid2->item(r, 1)->setText(QStringLiteral("1"));
        // Escape here tries to take the list over and does not throw it away. The refusal
        // therefore leaves the panel open with its quantities, down to the last row.
        QTest::keyClick(list->DBGrid2, Qt::Key_Escape);
        ui::settle();
        QVERIFY2(rec.texts().join(u'|').contains(QStringLiteral("250")), qPrintable(rec.texts().join(u'|')));
        QVERIFY(list->isVisible());
        QCOMPARE(list->DBGrid2->item(29, 1)->text(), QStringLiteral("1"));
        QCOMPARE(stored::count(db, QStringLiteral("select count(*) from ORCCOR")), 0);
        // The refused list is given up first, so that REF4 starts from a closed panel.
        list->Cancela->click();
        ui::settle();

        enterQuoteCode(p, QStringLiteral("REF4"));
        // The pointer found for REF3 is used again: the page keeps one panel and fills it for each
        // product.
        QVERIFY(list->isVisible());
        // The chain is filed straight in the store, without a colour, so that both lines have to
        // take their copy from the same two rows.
        ItemDiscounts(db.dm(), kQuote).addPending(70, QStringLiteral("REF4"), QString(), Money::fromInt(10));
        ItemDiscounts(db.dm(), kQuote).addPending(70, QStringLiteral("REF4"), QString(), Money::fromInt(5));
        list->DBGrid2->item(0, 1)->setText(QStringLiteral("2"));
        // Rows 0 and 2 are colours 1 and 3. PRETO in between stays without a quantity and gets no
        // line.
        list->DBGrid2->item(2, 1)->setText(QStringLiteral("5"));
        list->Sair->click();
        ui::settle();
        // The first size edit shows the sum of the list, 2 + 5 = 7. The split by colour comes back
        // only when the item is saved.
        QCOMPARE(ui::sizeEdit(p, 0)->text(), QStringLiteral("7"));
        ui::edit(p, "ValDig")->setText(QStringLiteral("10"));
        rec.clear();
        ui::button(p, "GravaItem")->click();
        ui::settle();
        // Written as a condition and not as a comparison, so that a failure prints the messages
        // the page gave.
        QVERIFY2(stored::count(db, QStringLiteral("select count(*) from ORCCOR")) == 2, qPrintable(rec.texts().join(u'|')));
        for (const auto& [colour, qty] : {std::pair{"1", 2}, {"3", 5}}) {
            QSqlQuery q = Sql::exec(db.dm().db(DbId::Main),
                                    QStringLiteral("select ITEM, QTDTOTAL, DES from ORCCOR where COR = :C"),
                                    {{QStringLiteral("C"), QString::fromLatin1(colour)}});
            QVERIFY(q.next());
            QCOMPARE(Money::fromVariant(q.value(1)), Money::fromInt(qty));
            QCOMPARE(q.value(2).toString(), QStringLiteral("10% 5% "));
            // Both lines own two rows, so the second did not find the chain used up by the first.
            QCOMPARE(stored::count(db, QStringLiteral("select count(*) from ORCPERMUL where ITEM = %1").arg(q.value(0).toInt())), 2);
        }
        QCOMPARE(stored::count(db, QStringLiteral("select count(*) from ORCPERMUL where ITEM = 999999")), 0);
    }

    // The quote's entry switches: "S" on and "N" off at their own positions, every other
    // position as stored; "St" starts cleared whatever is stored; no total switch.
    void switchesStoredAsTheQuoteStoresThem()
    {
        QWidget page;
        ItemAdjustPanel panel(&page);
        // The rules come before open, since they decide which switches the panel has for this
        // kind.
        panel.setRules(kQuote.itemRules());
        // 'x' is neither on nor off, so a position that still holds it at the end was not written
        // by the panel.
        ParString par(QString(100, u'x'));
        // ParString counts from 1 while text().at counts from 0: position 5 here is at(4) below.
        for (int pos : {5, 19, 45})
            par.set(pos, u'S');
        panel.open(par, QPoint());
        QVERIFY(panel.verificar());
        QVERIFY(panel.preAnt());
        QVERIFY(!panel.limpar());
        // Position 45 was just set to 'S', so a cleared switch proves that the stored value is
        // passed over.
        QVERIFY(!panel.keepSt());
        // Asked relative to the panel, because isVisible would be false anyway while the page
        // around it is not shown.
        QVERIFY(!ui::box(panel, "MosTotPed")->isVisibleTo(&panel));
        ui::box(panel, "Limpar")->setChecked(true);
        ui::box(panel, "PreAnt")->setChecked(false);
        panel.writeInto(par);
        const QString t = par.text();
        QCOMPARE(t.at(4), QChar(u'S'));  // 5 Verificar
        QCOMPARE(t.at(13), QChar(u'S')); // 14 Limpar
        QCOMPARE(t.at(18), QChar(u'N')); // 19 PreAnt
        QCOMPARE(t.at(29), QChar(u'N')); // 30 CalDes
        QCOMPARE(t.at(44), QChar(u'N')); // 45 St
        QCOMPARE(t.at(65), QChar(u'x')); // 66: no switch of the quote
        // Exactly five positions were written: 5, 14, 19, 30 and 45. The other 95 must still be
        // 'x', so a switch saved at a wrong place fails here.
        QCOMPARE(t.count(u'x'), 100 - 5);
    }
};

KQ_REGISTER_TEST(TestQuoteItemsPage, "test_quote_items_page");
#include "test_quote_items_page.moc"

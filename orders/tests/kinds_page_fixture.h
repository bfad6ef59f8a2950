#pragma once
// A document of any kind on the items page, for the page's tests over the kinds: customer 5,
// company 2 with a size grid, document 50 of the kind, products REF1 (sizes P, M, G at 100,00)
// and REF2 (no sizes at 50,00), the window opened from the customer and driven as a clerk
// drives it.
#include "data/session.h"
#include "orders/tests/items_page_controls.h"
#include "orders/tests/window_controls.h"
#include "orders/service/order_pdf_copy.h"
#include "orders/tests/kind_prints.h"
#include "orders/windows/document_footer_bar.h"
#include "orders/windows/order_entry_037.h"
#include "orders/windows/order_entry_037_items.h"
#include "orders/windows/order_items_panel_links.h"
#include "testsupport/mail_window_double.h"
#include "testsupport/seed.h"
#include "testsupport/test_db.h"
#include "testsupport/user_input.h"
#include "ui/message_recorder.h"
#include "ui/registry_store.h"

#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTabWidget>
#include <functional>
#include <memory>

namespace kindsfx {
inline const SalesDocumentKind& kindOf(const QString& name)
{
    if (name == u"quote")
        return SalesDocumentKind::quote();
    if (name == u"claim")
        return SalesDocumentKind::warranty();
    if (name == u"bonus")
        return SalesDocumentKind::bonus();
    return SalesDocumentKind::order();
}
inline const QStringList& kindNames()
{
    static const QStringList names{QStringLiteral("order"), QStringLiteral("quote"), QStringLiteral("claim"),
                                   QStringLiteral("bonus")};
    return names;
}

// Customer 5, company 2 with a size grid, document 50 of the kind, and REF1 (sizes P, M, G at
// 100,00) and REF2 (no sizes at 50,00) of company 2.
inline void seed(TestDb& db, const SalesDocumentKind& kind)
{
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, CIDADE, UF, CGC, SITUACAO, CODVEN, CONTATO) "
                                       "values (5, 'LOJA A', 'CAMPINAS', 'SP', '1', 0, 4, 'ANA')"));
    db.exec(DbId::Trans, QStringLiteral("insert into USUARIO (CODIGO, NOME, TIPO) values (1, 'AGENCIA', 0)"));
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME, PEDSEQ) values (2, 'FABRICA', 41)"));
    db.exec(DbId::Trans, QStringLiteral("insert into VENDEDOR (CODIGO, NOME) values (4, 'JOAO')"));
    db.exec(DbId::Trans, QStringLiteral("insert into PAREMP (CODIGO, PARAMETRO) values (2, :P)"),
            {{QStringLiteral("P"), QString(70, u'0')}});
    db.exec(kind.headerDatabase,
            QStringLiteral("insert into %1 (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, SEL, COMPRADOR, DATAPEDIDO, "
                           "CODIGOVENDEDOR) values (50, 5, 2, ' ', 'ANA', '2026-03-02', 4)")
                .arg(kind.headerTable));
    db.exec(DbId::Trans, QStringLiteral("insert into REPTAM (CODIGOREP, SEQ, T1, T2, T3, T4) values (2, 1, 'PP', 'P', 'M', 'G')"));
    db.exec(DbId::Trans, QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, DESCRICAO, "
                                        "PRECO_VENDA, PERCIPI, SUBTRI, SEQTAM, ATIVADO, UNIDADE) values "
                                        "(2, 1, 1, 'REF1', 'CAMISA REF1', 100, 10, 0, 1, 0, 'PC')"));
    db.exec(DbId::Trans, QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, DESCRICAO, "
                                        "PRECO_VENDA, PERCIPI, SUBTRI, ATIVADO, UNIDADE) values "
                                        "(2, 1, 2, 'REF2', 'MEIA REF2', 50, 0, 0, 0, 'PR')"));
    for (const char* s : {"2:P", "3:M", "4:G"})
        db.exec(DbId::Trans, QStringLiteral("insert into TAMPRO (CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIATAM, "
                                            "TAMANHO) values (2, 1, 1, :P, :T)"),
                {{QStringLiteral("P"), QString::fromLatin1(s).section(u':', 0, 0).toInt()},
                 {QStringLiteral("T"), QString::fromLatin1(s).section(u':', 1)}});
}

// Customer 5 of seller 4 (contact ANA, carrier 3 "RAPIDO"), company 1 "FABRICA" (block 41)
// with the option string `parEmp`; an agency of one company (`agencyType` 1) or of several (0).
inline void seedCompanyOne(TestDb& db, int agencyType, const QString& parEmp = QString(70, u'0'))
{
    using namespace kqtest::seed;
    customer(db, 5, QStringLiteral("LOJA A"),
             {{QStringLiteral("CIDADE"), QStringLiteral("CAMPINAS")}, {QStringLiteral("UF"), QStringLiteral("SP")},
              {QStringLiteral("CGC"), QStringLiteral("1")}, {QStringLiteral("SITUACAO"), 0}, {QStringLiteral("CODVEN"), 4},
              {QStringLiteral("CONTATO"), QStringLiteral("ANA")}, {QStringLiteral("CODIGOTRANSPORTADORA"), 3}});
    agency(db, 1, QStringLiteral("AGENCIA"), {{QStringLiteral("TIPO"), agencyType}});
    company(db, 1, QStringLiteral("FABRICA"), {{QStringLiteral("PEDSEQ"), 41}});
    seller(db, 4, QStringLiteral("JOAO"));
    row(db, DbId::Trans, QStringLiteral("TRANSP"), {{QStringLiteral("CODIGO"), 3}, {QStringLiteral("DESCRICAO"), QStringLiteral("RAPIDO")}});
    row(db, DbId::Trans, QStringLiteral("PAREMP"), {{QStringLiteral("CODIGO"), 1}, {QStringLiteral("PARAMETRO"), parEmp}});
}

// Document `number` of `customer` at company 1 as another session left it: buyer ANA, 10,50,
// block number 7, the remark "guardada", the in-use mark `sel`.
inline void storeHeader(TestDb& db, const SalesDocumentKind& kind, int number, int customer,
                        const QString& sel = QStringLiteral(" "))
{
    db.exec(kind.headerDatabase,
            QStringLiteral("insert into %1 (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, CODIGOVENDEDOR, DATAPEDIDO, COMPRADOR, "
                           "VALORPEDIDO, BORDERO, CANCELADO, SEL, PEDSEQREP, OBSERVACAO) "
                           "values (:P, :C, 1, 4, '2026-03-02', 'ANA', 10.5, 0, 0, :S, 7, :O)")
                .arg(kind.headerTable),
            {{QStringLiteral(":P"), number},
             {QStringLiteral(":C"), customer},
             {QStringLiteral(":S"), sel},
             {QStringLiteral(":O"), RegistryStore::noteBytes(QStringLiteral("guardada"))}});
}

// The agency record with "S" at `positions` (counted from 1), "0" elsewhere.
inline void storeSwitches(TestDb& db, const QList<int>& positions)
{
    QString par(100, u'0');
    for (int p : positions)
        par[p - 1] = u'S';
    db.exec(DbId::Local, QStringLiteral("update Parrametro set PARAMETRO = :P where CODIGO = 1"), {{QStringLiteral("P"), par}});
}

// A click as a hand makes it, and what it queued run.
inline void click(QWidget* w)
{
    kqtest::pressAndRelease(w, w->rect().center());
    ui::settle();
}

// Company 1 printing `layout` and its customer 5 both with a mail address, document 50 of the
// kind stored, a folder for its PDF copies: every output of the window can run. False when the
// folder setting could not be written.
inline bool seedForOutputs(TestDb& db, const SalesDocumentKind& kind, int layout)
{
    seedCompanyOne(db, 1);
    db.exec(DbId::Trans, QStringLiteral("update REPRES set TIPORELATORIO = :T, EMAIL = 'vendas@fabrica.com.br' where CODIGO = 1"),
            {{QStringLiteral("T"), layout}});
    db.exec(DbId::Main, QStringLiteral("update CLIENTE set EMAIL = 'ana@loja.com.br' where CODIGO = 5"));
    storeHeader(db, kind, 50, 5);
    return CopyFolderSetting::write(db.root() + QStringLiteral("/copias"), kind);
}

// The command's button pressed as a hand does: the layout of the first print it asked for,
// which is document `number`'s; -1 when it asked none or another's, -2 when the button was not
// there to press. `prints`: the window's prints double (its calls are cleared first).
template <class Prints>
int layoutPrinted(TRepForDet037& w, DocumentCommand c, Prints& prints, int number = 50)
{
    prints.calls.clear();
    QPushButton* b = w.footer()->button(c);
    if (!b || !b->isVisible() || !b->isEnabled())
        return -2;
    click(b);
    if (prints.calls.isEmpty() || prints.calls.constFirst().request.number != number)
        return -1;
    return prints.calls.constFirst().request.layout;
}

// The window made active again (a mail window took it) and what that queued run.
inline bool backInWindow(TRepForDet037& w)
{
    w.activateWindow();
    const bool active = QTest::qWaitForWindowActive(&w);
    ui::settle();
    return active;
}

// The window handed customer 5, on screen and active, what its showing queued run (the number
// field entered).
inline void showForCustomer(TRepForDet037& w)
{
    w.setHandOver({0, 0, 5, QStringLiteral("Pedido: LOJA A")});
    w.show();
    w.activateWindow();
    if (!QTest::qWaitForWindowActive(&w))
        qWarning("window not active");
    ui::settle();
}

// The window of the kind, with its items page's panels as the registry ties them, opened from
// the customer and document `number` typed into its number field: the header page shows it.
// `outputs`: what its prints go to (none: it has no prints).
inline std::unique_ptr<TRepForDet037> openOnHeader(const SalesDocumentKind& kind, const QString& number = QStringLiteral("50"),
                                                   DocumentOutputs* outputs = nullptr)
{
    session() = Session{};
    auto w = std::make_unique<TRepForDet037>(kind);
    if (outputs)
        w->setLinks(OrderEntryLinks::withOutputs(outputs));
    attachItemPanels(*part<OrderItemsPage>(*w));
    showForCustomer(*w);
    auto* field = ctl<QLineEdit>(*w, "Pedido");
    if (QApplication::focusWidget() != field)
        click(field);
    ui::type(number);
    ui::press(Qt::Key_Return);
    return w;
}

// The kind's window on document 50 of seedForOutputs(`layout`), calculated, its prints going to
// a recording double and its mails to the e-mail window's double; the messages recorded, a
// question answered yes.
struct OutputsWindow {
    OutputsWindow(const SalesDocumentKind& kind, int layout) : prints(kind.headerTable, QStringLiteral("DOC"))
    {
        seeded = seedForOutputs(db, kind, layout);
        rec.fallback = Messages::Answer::Yes;
        w = openOnHeader(kind, QStringLiteral("50"), &prints);
        w->state.SitPed = 0;
    }
    TestDb db;
    bool seeded = false;
    kqtest::MailWindowInstalled mail;
    footertest::KindPrints prints;
    MessageRecorder rec;
    std::unique_ptr<TRepForDet037> w;
};

// A page brought forward by its tab (0 the header, 1 the items, 2 the finish).
inline void showPage(TRepForDet037& w, int index)
{
    auto* tabs = ctl<QTabWidget>(w, "Tela1");
    kqtest::pressAndRelease(tabs->tabBar(), tabs->tabBar()->tabRect(index).center());
    ui::settle();
    if (tabs->currentIndex() != index)
        qWarning("page %d not shown", index);
}

// The items page brought forward and the code field clicked into.
inline OrderItemsPage& showItems(TRepForDet037& w)
{
    showPage(w, 1);
    click(ctl<QLineEdit>(w, "COD_DA_FABRICA"));
    return *part<OrderItemsPage>(w);
}

// Document 50 open on the items page, the code field entered.
inline std::unique_ptr<TRepForDet037> openDocument(const SalesDocumentKind& kind)
{
    auto w = openOnHeader(kind);
    showItems(*w);
    return w;
}

// The code typed and Enter pressed: the product checks run.
inline void typeCode(OrderItemsPage& p, const QString& code)
{
    QLineEdit* field = ui::edit(p, "COD_DA_FABRICA");
    if (QApplication::focusWidget() != field)
        click(field);
    field->selectAll();
    ui::type(code);
    ui::press(Qt::Key_Return);
}

// A field clicked into and `text` typed over what it holds.
inline void typeInto(QLineEdit* field, const QString& text)
{
    click(field);
    field->selectAll();
    ui::type(text);
}

// REF1 with `qty` in its first size, stored by "GRAVA".
inline void storeLine(OrderItemsPage& p, const QString& qty = QStringLiteral("2"))
{
    typeCode(p, QStringLiteral("REF1"));
    typeInto(ui::sizeEdit(p, 0), qty);
    click(ui::button(p, "GravaItem"));
}

inline int storedLines(TestDb& db, const SalesDocumentKind& kind)
{
    return db.scalar(kind.headerDatabase, QStringLiteral("select count(*) from %1 where PEDIDO = 50").arg(kind.itemTable)).toInt();
}
} // namespace kindsfx

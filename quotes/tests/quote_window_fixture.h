#pragma once
// The quote window as the registry makes it, on screen for customer 5 over embedded files: the
// seed, a quote started by the quick header and lines typed on its items page as a user does.
#include "data/session.h"
#include "orders/tests/fake_document_outputs.h"
#include "orders/tests/items_page_controls.h"
#include "orders/tests/window_controls.h"
#include "orders/windows/order_entry_037_items.h"
#include "quotes/quote_entry_004.h"
#include "quotes/quotes.h"
#include "testsupport/test_db.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"

#include <QPointer>
#include <QPushButton>
#include <QtTest>

namespace quotewindow {

// Customer 5 of seller 4, company 1 (block 41) with the sizes PP, P, M, G; products REF1 and
// REF2 at 100 with IPI 10 %.
inline void seed(TestDb& db, const QString& parEmp = QString(70, u'0'))
{
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, CIDADE, UF, CGC, SITUACAO, CODVEN, CONTATO, "
                                       "SITIPI) values (5, 'LOJA A', 'CAMPINAS', 'SP', '1', 0, 4, 'ANA', 0)"));
    db.exec(DbId::Trans, QStringLiteral("insert into USUARIO (CODIGO, NOME, TIPO) values (1, 'AGENCIA', 1)"));
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME, PEDSEQ, IPIINCIDE) values (1, 'FABRICA', 41, 'N')"));
    db.exec(DbId::Trans, QStringLiteral("insert into VENDEDOR (CODIGO, NOME) values (4, 'JOAO')"));
    db.exec(DbId::Trans, QStringLiteral("insert into PAREMP (CODIGO, PARAMETRO) values (1, :P)"), {{QStringLiteral(":P"), parEmp}});
    db.exec(DbId::Trans, QStringLiteral("insert into REPTAM (CODIGOREP, SEQ, T1, T2, T3, T4) values (1, 1, 'PP', 'P', 'M', 'G')"));
    for (int seq : {1, 2})
        db.exec(DbId::Trans, QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, "
                                            "DESCRICAO, PRECO_VENDA, PERCIPI, SUBTRI, SEQTAM, ATIVADO, UNIDADE) values "
                                            "(1, 1, :S, :C, :D, 100, 10, 0, 1, 0, 'PC')"),
                {{QStringLiteral("S"), seq}, {QStringLiteral("C"), QStringLiteral("REF%1").arg(seq)},
                 {QStringLiteral("D"), QStringLiteral("CAMISA REF%1").arg(seq)}});
    for (int seq : {1, 2})
        for (const auto& [pos, name] : {std::pair{2, "P"}, {3, "M"}, {4, "G"}})
            db.exec(DbId::Trans, QStringLiteral("insert into TAMPRO (CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIATAM, "
                                                "TAMANHO) values (1, 1, :S, :P, :T)"),
                    {{QStringLiteral("S"), seq}, {QStringLiteral("P"), pos}, {QStringLiteral("T"), QString::fromLatin1(name)}});
}

// A product typed on the items page: code and Enter, sizes by position, the discount typed or
// a chain on F2, then "GRAVA ITEM".
struct Line {
    QString code;
    QList<std::pair<int, int>> sizes; // size field (from 0), quantity
    QString discount;
    QStringList chain;
};

inline void typeLine(OrderItemsPage& p, const Line& l)
{
    ui::focus(ui::edit(p, "COD_DA_FABRICA"));
    ui::edit(p, "COD_DA_FABRICA")->clear();
    ui::type(l.code);
    ui::press(Qt::Key_Return);
    for (const auto& [k, qty] : l.sizes) {
        ui::focus(ui::sizeEdit(p, k));
        ui::sizeEdit(p, k)->clear();
        ui::type(QString::number(qty));
    }
    ui::focus(ui::edit(p, "Desconto"));
    if (!l.discount.isEmpty()) {
        ui::edit(p, "Desconto")->clear();
        ui::type(l.discount);
    }
    if (!l.chain.isEmpty()) {
        ui::press(Qt::Key_F2);
        for (const QString& pct : l.chain) {
            ui::type(pct);
            ui::press(Qt::Key_Return);
            ui::press(Qt::Key_Return);
        }
        ui::press(Qt::Key_Escape);
    }
    ui::button(p, "GravaItem")->click();
    ui::settle();
}
// A twin's entry window as its registry makes it for customer 5, on screen and active, over
// the seed above.
template <class Window>
struct EntryWindow {
    TestDb db;
    MessageRecorder rec;
    FakeDocumentOutputs outputs;
    WindowRegistry reg;
    QPointer<QWidget> win;
    Window* w = nullptr;

    EntryWindow(const QString& parEmp, const std::function<void(WindowRegistry&, DocumentOutputs*)>& registerWindows,
                const QString& name, const QString& caption)
    {
        seed(db, parEmp);
        session() = Session{};
        outputs.onPrint = [](int, const OutputRequest&) { return OutputOutcome{true, {}, {}}; };
        registerWindows(reg, &outputs);
        win = reg.showModeless(name, [&caption](QWidget* w) {
            dynamic_cast<DocumentEntryWindow*>(w)->setHandOver({0, 0, 5, caption});
        });
        w = qobject_cast<Window*>(win.data());
        if (!w)
            qFatal("the registry gave no %s", qPrintable(name));
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w))
            qWarning("%s not active", qPrintable(name));
    }
    ~EntryWindow()
    {
        if (win) {
            w->state.SitPed = 0;
            win->close();
            delete win.data();
        }
    }
    // The quick header and "GRAVA >> ITENS": document 1 stored, the items page shown.
    OrderItemsPage& startDocument()
    {
        w->NewOrder();
        w->PedidoExit();
        w->GraCapItemClick();
        ui::settle();
        return *part<OrderItemsPage>(*w);
    }
    QString message() const { return rec.texts().join(u'|'); }
};

// The registered quote window.
struct QuoteWindow : EntryWindow<TRepForDet004> {
    explicit QuoteWindow(const QString& parEmp = QString(70, u'0'))
        : EntryWindow(parEmp, [](WindowRegistry& r, DocumentOutputs* o) { registerQuoteWindows(r, o); },
                      QStringLiteral("TRepForDet004"), QStringLiteral("Orçamento: LOJA A"))
    {
    }
    OrderItemsPage& startQuote() { return startDocument(); }
};

inline const Line kChained{QStringLiteral("REF1"), {{1, 4}, {2, 2}}, QString(), {QStringLiteral("10"), QStringLiteral("5")}};
} // namespace quotewindow

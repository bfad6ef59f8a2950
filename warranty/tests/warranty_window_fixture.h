#pragma once
// The claim window as the registry makes it, on screen for customer 5 over embedded files,
// with the quote window's seed (company 1 with the sizes PP, P, M, G; products REF1 and REF2 at
// 100 with IPI 10 %) and lines typed on its items page as a user does.
#include "quotes/tests/quote_window_fixture.h"
#include "warranty/warranty.h"
#include "warranty/warranty_entry_067.h"

namespace warrantywindow {
using quotewindow::Line;
using quotewindow::typeLine;

struct ClaimWindow {
    TestDb db;
    MessageRecorder rec;
    FakeDocumentOutputs outputs;
    WindowRegistry reg;
    QPointer<QWidget> win;
    TRepForDet067* w = nullptr;

    explicit ClaimWindow(const QString& parEmp = QString(70, u'0'))
    {
        quotewindow::seed(db, parEmp);
        session() = Session{};
        outputs.onPrint = [](int, const OutputRequest&) { return OutputOutcome{true, {}, {}}; };
        registerWarrantyWindows(reg, &outputs);
        win = reg.showModeless(QStringLiteral("TRepForDet067"), [](QWidget* w) {
            dynamic_cast<DocumentEntryWindow*>(w)->setHandOver({0, 0, 5, QStringLiteral("Garantia: LOJA A")});
        });
        w = qobject_cast<TRepForDet067*>(win.data());
        if (!w)
            qFatal("the registry gave no claim window");
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w))
            qWarning("claim window not active");
    }
    ~ClaimWindow()
    {
        if (win) {
            w->state.SitPed = 0;
            win->close();
            delete win.data();
        }
    }
    // The quick header and "GRAVA >> ITENS": claim 1 stored, the items page shown.
    OrderItemsPage& startClaim()
    {
        w->NewOrder();
        w->PedidoExit();
        w->GraCapItemClick();
        ui::settle();
        return *part<OrderItemsPage>(*w);
    }
    QString message() const { return rec.texts().join(u'|'); }
};
} // namespace warrantywindow

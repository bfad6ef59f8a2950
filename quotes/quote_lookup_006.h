#pragma once
#include "orders/lookups/order_list_window.h"

#include "quotes/quote_mail_batch.h"
#include "ui/grid_gesture.h"

// "Cons.orçamento/envia por email-006": the quotes of a period, by company, customer or
// number; previews one, hands one to the quote window and mails the marked ones' PDFs. Shown
// modally it is the quote picker: QOrcCap is left on the chosen quote.
class TRepForDet006 : public OrderListWindow {
    Q_OBJECT
public:
    explicit TRepForDet006(QWidget* parent = nullptr);

    static const OrderListDescriptor& descriptor006();

    QPushButton* CadGruCli = nullptr; // "Enviar por email"
    QPushButton* SElParPed = nullptr; // "Capa do orçamento - TAB"

    int JaFez = 0;
    bool FimLerDbGrid = false; // stops a swipe's scrolling
    static SwipeCounts swipeCounts() { return {12, 23}; }
    QString CodUsu; // the user's number in three digits

    // The e-mail window (tests put a stand-in here); empty: the common one, shown without waiting.
    std::function<bool(const MailDraft&)> openMail;

    void FormActivate();
    void VerPedClick() override;
    void CadGruCliClick();
    void SElParPedClick();

    // The quote picked (QOrcCap's row), 0 when none.
    int chosenQuote() const { return chosen_; }

    static QString notSelectedMessage() { return QStringLiteral("PEDIDO NÃO SELECIONADO!!"); }
    static QString entryWindowName() { return QStringLiteral("TRepForDet004"); }

protected:
    void showEvent(QShowEvent* e) override;
    bool gridTab() override;
    void outputsChanged(bool prints) override;

private:
    bool positionQuote(int quote);
    void leaveHeaderOnList();
    int chosen_ = 0;
};

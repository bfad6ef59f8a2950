#pragma once
#include "orders/lookups/order_list_window.h"

#include "quotes/quote_mail_batch.h"
#include "ui/grid_gesture.h"

#include <optional>

// "Cons.orçamento/envia por email-006": the quotes of a period, by company, customer or
// number; previews one, hands one to the quote window and mails the marked ones' PDFs. Shown
// modally it is the quote picker (chooseQuoteModal): QOrcCap is left on the chosen quote.
class TRepForDet006 : public OrderListWindow {
    Q_OBJECT
public:
    explicit TRepForDet006(QWidget* parent = nullptr);

    static const OrderListDescriptor& descriptor006() { return OrderListDescriptor::quotes006(); }

    QPushButton* CadGruCli = nullptr; // "Enviar por email"
    QPushButton* SElParPed = nullptr; // "Capa do orçamento - TAB"

    int JaFez = 0;
    // The rows a swipe moves in the list: one row at a time, no pause.
    static SwipeCounts swipeCounts()
    {
        const OrderListDescriptor::SwipeRows s = *descriptor006().swipes;
        return {s.up, s.down, s.pauses};
    }
    QString CodUsu; // the user's number in three digits

    // The e-mail window (tests put a stand-in here): true when the mail went; empty: the common
    // one and what it reports.
    std::function<bool(const MailDraft&)> openMail;

    void FormActivate();
    void VerPedClick() override;
    void CadGruCliClick();
    void SElParPedClick();
    // The look-up's print entry for other windows: QOrcCap's quote on its stored company's
    // layout through the look-up's own print profile (mode 9: an "Orc" PDF in the user's
    // e-mail folder, no hand-off file; any other mode: the preview).
    OutputOutcome PrintQuote006(int mode);

    // The quote picked (QOrcCap's row), 0 when none.
    int chosenQuote() const { return chosen_; }
    // The quote window's picker: no filter, the labels empty, "Capa do orçamento - TAB" picks
    // the row (QOrcCap on it) instead of handing it over through the main window.
    void prepareAsPicker();
    bool isPicker() const { return picker_; }

    static QString notSelectedMessage() { return QStringLiteral("PEDIDO NÃO SELECIONADO!!"); }
    static QString notFoundMessage(int quote) { return QStringLiteral("ORÇAMENTO %1 NÃO ENCONTRADO").arg(quote); }
    static QString entryWindowName() { return QStringLiteral("TRepForDet004"); }

signals:
    // On closing: the quote QOrcCap was left on, 0 when none.
    void closedOnQuote(int quote);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool gridTab() override;
    void outputsChanged(bool prints) override;

private:
    // QOrcCap on the quote: false when there is no such quote; an unread one throws DbError.
    bool positionQuote(int quote);
    void leaveHeaderOnList();
    int chosen_ = 0;
    bool picker_ = false;
};

// The quote look-up shown modally over the quote window (`parent`, may be null) through the
// window registry: the quote chosen, nothing when none was listed, typed or picked, when the
// look-up cannot be opened or was open already (then only brought forward).
std::optional<int> chooseQuoteModal(QWidget* parent = nullptr);

#pragma once
// The quote window's footers as one object: the row under every page (`windowRow()`) and the
// header page's row (`headerPageRow()`), their buttons made from the command table, and the
// cancellation panel. The window places the two rows, hands in what it shows through the
// context and answers the signals; the rules are QuoteFooterActions'.
#include "quotes/quote_footer_actions.h"

#include <QHash>
#include <QObject>

class CancellationPanel;
class ProgressStrip;
class QCheckBox;
class QPushButton;
class QWidget;

class QuoteFooter : public QObject {
    Q_OBJECT
public:
    QuoteFooter(QuoteFooterContext ctx, QWidget* parent);
    ~QuoteFooter() override;

    QWidget* windowRow() const { return windowRow_; }
    QWidget* headerPageRow() const { return headerPageRow_; }
    QPushButton* button(QuoteCommand c) const { return buttons_.value(int(c)); }
    QCheckBox* Enviar = nullptr;         // "Enviar para a representada"
    CancellationPanel* TelCan = nullptr; // "CANCELAR ORÇAMENTO"'s panel
    QuoteFooterActions& actions() { return actions_; }

    // The panel docks on the left of `host` (the header page); by default on the header row's window.
    void setCancellationHost(QWidget* host);
    // Long copies, conversions and deletions advance it.
    void setProgressStrip(ProgressStrip* strip);
    // The window's activation: the buttons that can work enabled, `Enviar` from Par position 40.
    void refresh();
    // While the number field has the focus, "Para Excel", "Visualiza Orc." and "Enviar por
    // email" wait and the two shortcuts are offered; leaving it reverses both.
    void setNumberFieldFocused(bool focused);

    // Runs a command as its button does.
    void run(QuoteCommand c);

signals:
    void quickHeaderRequested(); // "Capa rápida - F2"
    void lastQuotesRequested();  // "Últimos orçam. - F3"
    void adjustRequested();      // "AJUSTAR", once its precondition held
    // "TROCAR CLIENTE": the window now works for this customer ("Orçamento: " + name, CodCli).
    void customerChanged(int customer, const QString& name);
    void calculationPending();   // SitPed 999: the stored quote changed customer
    void numberCleared();        // the next number starts a new quote for the customer
    void copied(int quote, int companySequence); // into Pedido and PedidoRep
    void deleted();              // the header page, SitPed 0, nothing stored open
    void converted(int order);   // PedTra is set: the window closes
    void mailed();               // Cond 1, the quote reloaded, the totals page, ObsPed
    void headerChanged();        // the stored header changed: the window reads it again
    void focusNumber();

private:
    QWidget* makeRow(QuoteFooterRow row, QWidget* parent);
    void showCancellation();
    void cancellationStored(bool undo);
    void withProgress(const std::function<void()>& work);

    QuoteFooterActions actions_;
    QWidget* windowRow_ = nullptr;
    QWidget* headerPageRow_ = nullptr;
    QHash<int, QPushButton*> buttons_;
    ProgressStrip* strip_ = nullptr;
    bool numberFocused_ = false;
};

#pragma once
// The entry window's footers as one object for any kind: the row under every page
// (`windowRow()`) and the header page's row (`headerPageRow()`), their buttons made from the
// kind's command table, and the cancellation panel. The window places the rows, hands in what
// it shows through the context and answers the signals; the rules are DocumentFooter's. A
// command the kind's table gives to the window is handed back through `windowCommand`.
#include "orders/service/document_footer.h"

#include <QHash>
#include <QObject>

class CancellationPanel;
class ProgressStrip;
class QCheckBox;
class QPushButton;
class QWidget;

class DocumentFooterBar : public QObject {
    Q_OBJECT
public:
    DocumentFooterBar(DocumentFooterContext ctx, QWidget* parent);
    ~DocumentFooterBar() override;

    QWidget* windowRow() const { return windowRow_; }
    // Null when the kind's table has no command on the header page's row.
    QWidget* headerPageRow() const { return headerPageRow_; }
    // Null when the kind's footer has no such command.
    QPushButton* button(DocumentCommand c) const { return buttons_.value(int(c)); }
    QCheckBox* Enviar = nullptr;         // "Enviar para a representada", when the kind has it
    CancellationPanel* TelCan = nullptr; // the cancellation's panel, when the footer runs it
    DocumentFooter& actions() { return actions_; }

    // The panel docks on the left of `host` (the header page); by default on the header row's window.
    void setCancellationHost(QWidget* host);
    // The panel shut, as when the window is cleared.
    void hideCancellation();
    // Long copies, conversions and deletions advance it.
    void setProgressStrip(ProgressStrip* strip);
    // The window's activation: the buttons that can work enabled, `Enviar` from Par position 40.
    void refresh();
    // While the number field has the focus, "Para Excel", "Visualiza Orc." and "Enviar por
    // email" wait and the two shortcuts are offered; leaving it reverses both.
    void setNumberFieldFocused(bool focused);

    // Whether the bar enables the command's button (else the window does, or nobody).
    bool enables(DocumentCommand c) const;

    // Runs a command as its button does.
    void run(DocumentCommand c);

signals:
    void windowCommand(DocumentCommand c); // a command the window runs over its pages
    void quickHeaderRequested(); // "Capa rápida - F2"
    void lastDocumentsRequested(); // "Últimos orçam. - F3"
    void adjustRequested();      // "AJUSTAR", once its precondition held
    // "TROCAR CLIENTE": the window now works for this customer (caption + name, CodCli).
    void customerChanged(int customer, const QString& name);
    // The buyer a change of customer stored (the kind takes the customer's contact).
    void buyerTaken(const QString& buyer);
    void calculationPending();   // SitPed 999: the stored document changed customer
    void numberCleared();        // the next number starts a new document for the customer
    void copied(int number, int companySequence); // into Pedido and PedidoRep
    void copyStarting();         // the window gives up its mark on the document shown
    void deleted();              // the header page, SitPed 0, nothing stored open
    void converted(int order);   // PedTra is set: the window closes
    void mailed();               // Cond 1, the document reloaded, the totals page, ObsPed
    void headerChanged();        // the stored header changed: the window reads it again
    void focusNumber();
    // The number field takes the focus with the document still shown (after its cancellation).
    void returnToNumber();
    void orderLookupClosed();    // back from "Cons.Pedidos"

private:
    QWidget* makeRow(DocumentFooterRow row, QWidget* parent);
    void showCancellation();
    void cancellationStored(bool undo);
    void withProgress(const std::function<void()>& work);

    DocumentFooter actions_;
    QWidget* windowRow_ = nullptr;
    QWidget* headerPageRow_ = nullptr;
    QHash<int, QPushButton*> buttons_;
    ProgressStrip* strip_ = nullptr;
    bool numberFocused_ = false;
};

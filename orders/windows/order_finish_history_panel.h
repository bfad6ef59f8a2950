#pragma once
#include "orders/windows/order_finish_panels.h"
#include "orders/store/customer_order_history.h"

#include <QList>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

// "HISTÓRICO DO CLIENTE" (TelHis): the customer's earlier orders at the company, with the note
// of the one chosen. It searches and lists them itself; what the order takes over from the
// chosen one and its preview are the page's, asked for by the signals.
class CustomerHistoryPanel : public FinishFloatingPanel {
    Q_OBJECT
public:
    // Closed, the focus goes to `returnTo`.
    CustomerHistoryPanel(QWidget* parent, const SalesDocumentKind& kind, QWidget* returnTo);

    // The years searched shown, the kind's own when it has them (then not typed).
    void showYears();
    // The customer's orders at the company listed, the panel opened on the first; `shown` is
    // the document shown, left out when it is one of them. A failed search is said and the
    // panel stays as it was.
    void search(int shown, int customer, int company);
    void closePanel();
    // The row chosen, null when none is.
    const CustomerOrderHistory::Row* current() const;
    // "Visualiza o pedido do histórico" only where the history's documents print.
    void setPreviewAvailable(bool available);
    void takeKeys(KeyTable& keys) override;
    QList<QWidget*> watched() const override;

signals:
    // "Faz": the years typed are to be searched.
    void searchRequested();
    void transferConditionRequested();
    void transferNoteRequested();
    void transferCarrierRequested();
    void previewRequested();

private:
    const CustomerOrderHistory::Row* row(int r) const;

    const SalesDocumentKind& kind_;
    int AnosAtras = 1;
    QList<CustomerOrderHistory::Row> history_;

    QTableWidget* DBGrid4 = nullptr;
    QPlainTextEdit* DBMemo1 = nullptr;
    QLineEdit* APes = nullptr;
    QPushButton* SpeedButton47 = nullptr;
    QPushButton* SpeedButton48 = nullptr;
    QPushButton* SpeedButton68 = nullptr;
    QPushButton* SpeedButton50 = nullptr;
    QPushButton* SpeedButton49 = nullptr;
    QPushButton* SpeedButton89 = nullptr;
};

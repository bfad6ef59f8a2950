#pragma once

class OrderPostingList;
class OrderPostingListModel;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class QTableView;
class RadioGroup;
struct InvoiceFileValues;

// `Tela2` of the invoice posting window: the order typed ("ACESSE O PEDIDO DIRETO:", how it is
// read), the company and customer of the order found, the invoice read from a file
// (`DetalheNF`) and the list of the orders found. The window runs the searches; the panel shows
// the list it fills.
class OrderListPanel045 {
public:
    OrderListPanel045(QWidget* parent, const OrderPostingList& list);
    // The panel, a child of `parent`: a plain frame, which the window style rounds as its other
    // panels.
    QFrame* Tela2 = nullptr;

    // The list shown again, on `current` when that row exists.
    void refresh(int current = -1);
    // The order of the current row, 0 for none.
    int currentOrder() const;
    void clearNames();
    // The number, value and date of the invoice read from a file.
    void showInvoice(const InvoiceFileValues& v);

    QLineEdit* NumPed = nullptr;
    RadioGroup* TipFil = nullptr;
    QPushButton* SpeedButton2 = nullptr;
    QLabel *LR = nullptr, *LC = nullptr;
    QTableView* DBGrid1 = nullptr;
    QFrame* DetalheNF = nullptr;
    QLabel *NumNfDet = nullptr, *ValNfDet = nullptr, *DatFatDet = nullptr;

private:
    const OrderPostingList& list_;
    OrderPostingListModel* model_ = nullptr;
};

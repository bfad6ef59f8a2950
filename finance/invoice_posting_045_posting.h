#pragma once
#include "finance/invoice_posting.h"
#include "finance/order_posting_list.h"

#include <functional>

class InvoicePostingFields;
class QKeyEvent;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class TDMTab;

// `TelaBai` of the invoice posting window: what was invoiced against the chosen order, each
// field proposed on entry and read or checked on exit through InvoicePostingFields, up to
// "Efetiva". The window opens and closes the panel, posts, and keeps the calculator.
class PostingPanel045 {
public:
    // `key2`: the window's last key in a field, which the entries here reset.
    PostingPanel045(QWidget* parent, TDMTab& dm, InvoicePostingFields& fields, int& key2);
    // The panel, a child of `parent`: a plain frame, which the window style rounds as its other
    // panels.
    QFrame* TelaBai = nullptr;

    // The read-only names of the order found (the fall-backs for what was not read).
    void showOrderNames(const OrderPostingList::Found& f);
    // The texts "Efetiva" posts.
    void fillRequest(InvoicePosting::Request& r) const;
    // "F2" of the carrier: the carrier look-up, its choice shown or refused.
    void chooseCarrier();
    bool xmlMode() const;

    // Whether `f` is one of the fields the panel runs.
    bool runs(const QWidget* f) const;
    // `order`: the number in the window's order field. A failed read throws DbError.
    void entered(QWidget* f, int order);
    // `esc`: the field was left by Esc, which skips most exit checks.
    void left(QWidget* f, bool esc);
    // True when the key was taken; `allFields`: every field is visited in turn.
    bool key(QWidget* f, QKeyEvent* k, bool allFields);

    // Set by the window: the list shown again on a row, Esc in `ValEnt`, F2 in `ValEnt`.
    std::function<void(int)> showListRow;
    std::function<void()> cancel, calculator;

    QLineEdit *ValEnt = nullptr, *ComPed = nullptr, *ComVen = nullptr, *QuantidadeFaturada = nullptr, *CodTra = nullptr,
              *ConPag = nullptr, *ValCom = nullptr, *NotFis = nullptr, *DatFat = nullptr, *DataPagCom = nullptr,
              *OrdCom = nullptr, *QtdPcs = nullptr;
    QLabel *LTra = nullptr, *NomVen = nullptr, *NomCli = nullptr, *NomRep = nullptr, *ColBai = nullptr, *TitGra = nullptr;
    QPushButton *SpeedButton5 = nullptr, *SpeedButton25 = nullptr, *BuscaComPar = nullptr, *BitBtn1 = nullptr,
                *BitBtn4 = nullptr;
    QPlainTextEdit* Mostra = nullptr;

private:
    void restrictCommission(QWidget* entered);

    TDMTab& dm_;
    InvoicePostingFields& fields_;
    int& key2_;
};

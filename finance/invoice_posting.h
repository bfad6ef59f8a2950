#pragma once
#include "finance/commission_arithmetic.h"
#include "finance/invoice_file_reading.h"
#include "finance/order_posting_list.h"
#include "finance/receivable_instalments.h"

#include <QString>
#include <functional>
#include <memory>

class PostingReads;
class TDMTab;

// "Efetiva": one invoice posted against an order. Every check and every question comes
// first; then the transfer database's rows (the invoice, the NF-e's header and items, the
// customer's instalments) are written in one transaction and committed, and the main
// database's (the order's columns and the commission movements) in another. When the second
// fails the first one's rows are taken away again, so a refused posting writes nothing.
class InvoicePosting {
public:
    explicit InvoicePosting(TDMTab& dm) : dm_(dm) {}

    struct Request {
        OrderListRow listed;  // the list row of the order
        QString nf;           // the number the panel confirmed
        QString notFis, datFat, dataPagCom, valEnt, quantidade, comPed, comVen, valCom, conPag, codTra;
        Money valComOri;      // the preview's proposal
        std::shared_ptr<InvoiceFileValues> xml; // XML mode: the invoice read (not posted yet)
        bool excelRun = false;                  // a sheet row: no questions, failures reported
        QString pedidoExc, ordComExc;
        // Ends the caller's reads (a sheet row's, in force while the checks read through them)
        // before anything is shown or written.
        std::function<void()> endCallerReads;
        // A run's reads: the order, the company, the seller's rates and the split taken from
        // them. The order is still read again and locked while it is written.
        PostingReads* reads = nullptr;
        // `nf` was found free for the order's company in the caller's reads still in force.
        bool nfFreeInCallerReads = false;
    };

    enum class Status {
        Refused,  // a check refused it; `message` and `focus` say why and where
        Stopped,  // the user answered to stop or cancelled a question; nothing was written
        Posted,
        Failed,   // a database error; nothing was written
    };
    struct Outcome {
        Status status = Status::Refused;
        QString message;
        QString focus;          // field to go back to (object name)
        // Posted:
        int pedido = 0;
        int lancado = 0;
        Money saldoPedido, saldoComissao, valorComissao, valorEntregue;
        QString nf;
        int company = 0;
        bool instalmentPanel = false;  // the company follows the customer's payments
        QList<int> instalments;        // DebCli Seq written
        bool xmlMoved = false;
    };

    // Runs the posting; messages and questions go through Messages as the window shows them.
    Outcome post(const Request& request);

    // What the posting will write, worked out before any statement (public for the tests and
    // the sheet run).
    struct Plan;

private:
    TDMTab& dm_;
};

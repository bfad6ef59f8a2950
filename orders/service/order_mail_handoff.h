#pragma once
// "Env. por email" of a document window: the document's PDF, made by the outputs' print in
// the e-mail folder, handed to the common e-mail window addressed to the document's customer.
#include <QString>

class DocumentOutputs;
class OrderEntryState;
class TDMTab;
struct SalesDocumentKind;

class OrderMailHandOff {
public:
    struct Request {
        int pedido = 0;
        int company = 0; // CODIGOFORNECEDOR of the order
        int layout = 0;  // the order layout chosen on the window
    };

    // The user's attachment list: "Anexo" + NNN + ".TXT" (NNN "000" when nobody is logged in).
    static QString attachmentListName(int codUsu);
    // Removes a hand-off file that may be there; on failure `message` gets `trouble`, then the
    // file's name and why, and the caller goes on without ending the program.
    static bool removeHandOffFile(const QString& path, const QString& trouble, QString* message);
    // The print entry's hand-off file: "ArqTra.TXT" when nobody is logged in, else
    // "ArqTra" + NNN + ".TXT".
    static QString printHandOffName(int codUsu);
    // Body and subject: CR LF, " Pedido nr: ", the number, " de:  " and the name.
    static QString orderLine(int pedido, const QString& name);
    // The same with the kind's words (" Orçamento nr: ").
    static QString documentLine(const SalesDocumentKind& kind, int number, const QString& name);

    // The button's guard: a calculation pending gets "PEDIDO NÃO FOI CALCULADO", an order
    // not loaded or without number or company "PEDIDO NÃO ESTÁ PREPARADO/FINALIZADO PARA O
    // ENVIO"; true when the order may be sent.
    static bool readyToSend(const OrderEntryState& state, const Request& request);

    // Prints the document of `kind` numbered `request.pedido` to a PDF through `outputs`
    // (mode 9), lists it as the attachment and shows the e-mail window modally, addressed to
    // the document's customer; afterwards both hand-off files are removed and the PDF stays.
    // A list that cannot be removed beforehand stops everything with a message naming it;
    // afterwards the message is shown and the program goes on. Returns true when the e-mail
    // window was shown.
    static bool PrepareOrderEmail(TDMTab& dm, DocumentOutputs& outputs, const SalesDocumentKind& kind, const Request& request);
    // The second mail of a kind that has one (kind.footer.companyMailSubject): the same document
    // printed afresh and handed over the same way, addressed to the company, with the kind's
    // subject and the customer's name in the body. False (and nothing done) for a kind without.
    static bool sendToCompany(TDMTab& dm, DocumentOutputs& outputs, const SalesDocumentKind& kind, const Request& request);

private:
    static bool prepare(TDMTab& dm, DocumentOutputs& outputs, const SalesDocumentKind& kind, const Request& request,
                        bool toCompany);
};

#pragma once
#include "orders/model/sales_document_kind.h"

#include <QString>
#include <QStringList>
#include <functional>

class DocumentOutputs;
class TDMTab;
struct OutputRequest;

// The copy folder of a kind's PDFs: one line in its setting file at the program's root
// ("ArqConPas.TXT" for orders, "ArqConPasOrc.txt" for quotes).
namespace CopyFolderSetting {
QString filePath(const SalesDocumentKind& kind = SalesDocumentKind::order());
// The first line; empty when the file is missing or unreadable.
QString read(const SalesDocumentKind& kind = SalesDocumentKind::order());
// Empty: the file is removed. Otherwise the folder is created with its parents first; false
// when that fails (the file is then left as it was). A kind without a file keeps nothing.
bool write(const QString& folder, const SalesDocumentKind& kind = SalesDocumentKind::order());
}

// The PDF copy of a document into the company's folder ("Copia pdf").
struct PdfCopyRequest {
    QString folder;       // DIREMAIL or the copy folder setting, as stored (read through CompanyStore::pdfCopyFolder)
    int order = 0;
    QString customerName; // NOME of CLIENTE
    QStringList exported; // the PDFs the print entry wrote
    const SalesDocumentKind* kind = &SalesDocumentKind::order();
};

class OrderPdfCopy {
public:
    // "PED_" (the kind's prefix) + number + "_" + customer + ".pdf", reduced to a safe file name.
    static QString copyName(int order, const QString& customerName,
                            const SalesDocumentKind& kind = SalesDocumentKind::order());
    // The PDFs a print handed over: each non-empty line of the hand-off file as a base name
    // inside `folder` (the e-mail folder), with ".pdf"; a line cannot name a file elsewhere.
    static QStringList handedOver(const QString& handOffFile, const QString& folder);
    // Copies each exported PDF under a temporary name, then renames it over the target in one
    // step, so a failed copy leaves the existing file as it was; a failure names the file and
    // why and keeps that exported PDF; the others are removed at the end.
    // `replace` answers whether an existing copy is replaced. Messages go through Messages.
    // Returns the number of copies made.
    static int run(const PdfCopyRequest& r, const std::function<bool()>& replace);
    // "Copia pdf" of a document whole: the folder of the kind's setting file, else the
    // company's DIREMAIL (no folder in either: noFolderMessage(), nothing printed); the print
    // in mode 9 through `outputs`, then each PDF the print's hand-off file names (the file the
    // print returned when it names none) copied by run(), each failure said. Returns the
    // copies made; -1 when nothing was printed (the reason shown); a print that handed over no
    // PDF is said too.
    static int copyDocument(TDMTab& dm, DocumentOutputs& outputs, const SalesDocumentKind& kind, const OutputRequest& request,
                            int customer, const std::function<bool()>& replace);
    // The same with the caller's folder setting and the reason handed back, not shown:
    // copies -1 when nothing was printed, 0 with the reason when the print handed over no PDF.
    struct Copied {
        int copies = -1;
        QString message;
    };
    static Copied copyPrinted(TDMTab& dm, DocumentOutputs& outputs, const SalesDocumentKind& kind, const OutputRequest& request,
                              int customer, const QString& folderSetting, const std::function<bool()>& replace);
    // No folder to copy into (empty, the stored "..", or one that climbs out with ".."), or it
    // is not there.
    static QString noFolderMessage() { return QStringLiteral("COPIA NÃO REALIZADA - VERIFIQUE CONFIGURAÇÃO EM AJUSTAR!!!"); }
    static QString nothingPrintedMessage(const SalesDocumentKind& kind, int number)
    {
        return QStringLiteral("COPIA NÃO REALIZADA - %1 %2 NÃO GEROU PDF").arg(kind.article).arg(number);
    }
};

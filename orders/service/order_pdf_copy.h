#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// The copy folder of order PDFs: one line in "ArqConPas.TXT" at the program's root.
namespace CopyFolderSetting {
QString filePath();
// The first line; empty when the file is missing or unreadable.
QString read();
// Empty: the file is removed. Otherwise the folder is created with its parents first; false
// when that fails (the file is then left as it was).
bool write(const QString& folder);
}

// The PDF copy of an order into the company's folder ("Copia pdf").
struct PdfCopyRequest {
    QString folder;       // DIREMAIL or the copy folder setting, as stored (read through CompanyStore::pdfCopyFolder)
    int order = 0;
    QString customerName; // NOME of CLIENTE
    QStringList exported; // the PDFs the print entry wrote
};

class OrderPdfCopy {
public:
    // "PED_" + order + "_" + customer + ".pdf", reduced to a safe file name.
    static QString copyName(int order, const QString& customerName);
    // Copies each exported PDF under a temporary name, then renames it over the target, so a
    // failed copy leaves the existing file as it was; the exported PDFs are removed at the end.
    // `replace` answers whether an existing copy is replaced. Messages go through Messages.
    // Returns the number of copies made.
    static int run(const PdfCopyRequest& r, const std::function<bool()>& replace);
    // No folder to copy into (empty, the stored "..", or one that climbs out with ".."), or it
    // is not there.
    static QString noFolderMessage() { return QStringLiteral("COPIA NÃO REALIZADA - VERIFIQUE CONFIGURAÇÃO EM AJUSTAR!!!"); }
};

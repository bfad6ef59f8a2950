/*
 * Prints a document to PDF and puts copies into a folder taken from the kind's setting file or,
 * failing that, from the company's record. copyDocument reads the setting and shows the outcome of
 * copyPrinted, which settles folder and customer name, prints, and passes the resulting PDFs to
 * run for copying and clean-up. Print and copy are linked by the user's hand-off file, which has
 * to be removed before the print and read after it.
 */
#include "orders/service/order_pdf_copy.h"

#include "data/db_error.h"
#include "data/session.h"
#include "orders/service/document_outputs.h"
#include "orders/service/order_mail_handoff.h"
#include "orders/store/order_entry_store.h"
#include "platform/core/app_paths.h"
#include "platform/text/cp1252.h"
#include "registries/company_store.h"
#include "ui/messages.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QFileInfo>
#include <QTextStream>

#include <filesystem>
#include <system_error>

namespace CopyFolderSetting {
// With an empty setting name this would not point to a file of the kind's own, so read() and
// write() test the name before they call it.
QString filePath(const SalesDocumentKind& kind) { return AppPaths::underRoot(kind.footer.pdfCopySetting); }

QString read(const SalesDocumentKind& kind)
{
    if (kind.footer.pdfCopySetting.isEmpty())
        return {};
    QFile f(AppPaths::findIgnoringCase(filePath(kind)));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream in(&f);
    return in.readLine().trimmed();
}

bool write(const QString& folder, const SalesDocumentKind& kind)
{
    // a kind without a setting file of its own keeps no folder: nothing to make or to say
    if (kind.footer.pdfCopySetting.isEmpty())
        return true;
    const QString path = filePath(kind);
    // A folder made of blanks counts as empty, and the result is true even when there was no file
    // to remove.
    if (folder.trimmed().isEmpty()) {
        QFile::remove(path);
        return true;
    }
    if (!AppPaths::ensureDir(AppPaths::toNative(folder.trimmed())))
        return false;
    // the old line stays until the new one is whole
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    f.write(folder.trimmed().toUtf8());
    f.write("\n");
    // QSaveFile remembers a failed write, so the two unchecked writes above still make commit()
    // return false and leave the old file in place.
    return f.commit();
}
} // namespace CopyFolderSetting

QString OrderPdfCopy::copyName(int order, const QString& customerName, const SalesDocumentKind& kind)
{
    // Order 1234 for " Casa Azul " with the prefix PED_ gives "PED_1234_Casa Azul.pdf" before the
    // name is made safe. The same order and customer always give the same name, which is how run()
    // notices an earlier copy.
    return AppPaths::safeBaseName(kind.footer.pdfCopyPrefix + QString::number(order) + u'_' + customerName.trimmed()
                                  + QStringLiteral(".pdf"));
}

QStringList OrderPdfCopy::handedOver(const QString& handOffFile, const QString& folder)
{
    QStringList out;
    QFile f(AppPaths::findIgnoringCase(handOffFile));
    if (!f.open(QIODevice::ReadOnly))
        return out;
    while (!f.atEnd()) {
        // The file is read as Windows-1252 bytes, and trimming drops the line end: "Ped1234" with
        // CR LF becomes Ped1234.pdf inside the folder.
        const QString line = cp1252::decode(f.readLine()).trimmed();
        if (!line.isEmpty())
            out << AppPaths::safeChild(folder, line + QStringLiteral(".pdf"));
    }
    return out;
}

namespace {
// The exported PDF as the copy, by one rename over the target: the target is the old copy
// until the new one is whole, never neither. Empty when done, else the reason.
QString copyOver(const QString& pdf, const QString& target)
{
    // The temporary file lies beside the target, so the rename stays within one folder. A leftover
    // one is removed first because QFile::copy refuses to overwrite.
    const QString temp = target + QStringLiteral(".part");
    QFile::remove(temp);
    QFile source(pdf);
    if (!source.copy(temp))
        return source.errorString();
    std::error_code ec;
    // std::filesystem::rename replaces an existing target, which QFile::rename would refuse; the
    // error_code form reports a failure without throwing.
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(temp).toStdString()),
                            std::filesystem::path(QFile::encodeName(target).toStdString()), ec);
    if (!ec)
        return {};
    QFile::remove(temp);
    return QString::fromLocal8Bit(ec.message());
}
}

int OrderPdfCopy::run(const PdfCopyRequest& r, const std::function<bool()>& replace)
{
    int made = 0;
    const QString folder = CompanyStore::pdfCopyFolder(r.folder);
    const QString shown = r.folder.trimmed();
    QStringList kept; // a PDF whose copy failed stays where the print wrote it
    for (const QString& pdf : r.exported) {
        // Tested for each PDF, so a folder that disappears midway stops the rest. The break still
        // reaches the removal at the end.
        if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
            Messages::showMessageForm(noFolderMessage());
            break;
        }
        const QString target = AppPaths::safeChild(folder, copyName(r.order, r.customerName, *r.kind));
        // Noted before copying, since afterwards the target exists either way; it decides both the
        // question and the closing message.
        const bool exists = QFileInfo::exists(target);
        if (exists && !replace()) {
            Messages::plain(QStringLiteral("#Atenção# - Cópia não realizada."));
            continue;
        }
        const QString failed = copyOver(pdf, target);
        if (!failed.isEmpty()) {
            kept << pdf;
            Messages::showMessageForm(QStringLiteral("NÃO FOI POSSÍVEL COPIAR O PDF PARA %1 - %2\nO PDF GERADO FICOU EM %3")
                                          .arg(QDir::toNativeSeparators(target), failed, QDir::toNativeSeparators(pdf)));
            continue;
        }
        ++made;
        if (exists)
            Messages::plain(QStringLiteral("Arquivo substituído com sucesso. Para: ") + shown);
        else
            Messages::showMessageForm(r.kind->footer.pdfCopyDone + shown);
        QFile::remove(pdf);
    }
    // Clears the exports that were declined or not reached; those already removed after their copy
    // are simply not found again.
    for (const QString& pdf : r.exported)
        if (!kept.contains(pdf))
            QFile::remove(pdf);
    return made;
}

int OrderPdfCopy::copyDocument(TDMTab& dm, DocumentOutputs& outputs, const SalesDocumentKind& kind, const OutputRequest& request,
                               int customer, const std::function<bool()>& replace)
{
    const Copied c = copyPrinted(dm, outputs, kind, request, customer, CopyFolderSetting::read(kind), replace);
    // The message is empty when the print has already told the user the reason, so nothing is
    // shown twice.
    if (!c.message.isEmpty())
        Messages::showMessageForm(c.message);
    return c.copies;
}

OrderPdfCopy::Copied OrderPdfCopy::copyPrinted(TDMTab& dm, DocumentOutputs& outputs, const SalesDocumentKind& kind,
                                               const OutputRequest& request, int customer, const QString& folderSetting,
                                               const std::function<bool()>& replace)
{
    PdfCopyRequest r;
    r.kind = &kind;
    r.order = request.number;
    try {
        const OrderEntryStore store(dm, kind);
        // pdfCopyFolder() serves here only to test whether the setting is usable; the stored text
        // itself is kept because run() resolves it again. A setting of ".." counts as none, so the
        // company's folder is read instead.
        r.folder = !CompanyStore::pdfCopyFolder(folderSetting).isEmpty() ? folderSetting.trimmed()
                                                                         : store.companyPdfFolder(request.company).trimmed();
        // A customer without a name does not stop the copy: the file is then called, for example,
        // PED_1234_.pdf.
        r.customerName = store.customerName(customer).value_or(QString());
    } catch (const DbError& e) {
        return {-1, e.logged()};
    }
    // no folder anywhere is said before anything is printed
    if (CompanyStore::pdfCopyFolder(r.folder).isEmpty())
        return {-1, noFolderMessage()};
    const QString handOff = AppPaths::emailDir() + u'/' + OrderMailHandOff::printHandOffName(session().CodUsu);
    // the hand-off names this print's files only
    QFile::remove(AppPaths::findIgnoringCase(handOff));
    const OutputOutcome o = outputs.print(kind, 9, request);
    if (!o.done)
        return {-1, o.said ? QString() : o.reason};
    r.exported = handedOver(handOff, AppPaths::emailDir());
    if (r.exported.isEmpty() && !o.path.isEmpty())
        r.exported = {o.path};
    // a print that handed over no PDF copies nothing: said, never a silent nought
    if (r.exported.isEmpty())
        return {0, nothingPrintedMessage(kind, request.number)};
    // A count of 0 with an empty message means run() copied nothing and has already told the user
    // why.
    return {run(r, replace), QString()};
}

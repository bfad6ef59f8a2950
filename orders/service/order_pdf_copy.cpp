#include "orders/service/order_pdf_copy.h"

#include "platform/core/app_paths.h"
#include "registries/company_store.h"
#include "ui/messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace CopyFolderSetting {
QString filePath() { return AppPaths::underRoot(QStringLiteral("ArqConPas.TXT")); }

QString read()
{
    QFile f(filePath());
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream in(&f);
    return in.readLine().trimmed();
}

bool write(const QString& folder)
{
    const QString path = filePath();
    if (folder.trimmed().isEmpty()) {
        QFile::remove(path);
        return true;
    }
    if (!AppPaths::ensureDir(AppPaths::toNative(folder.trimmed())))
        return false;
    QFile::remove(path);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate)) {
        f.write(folder.trimmed().toUtf8());
        f.write("\n");
    }
    return true;
}
} // namespace CopyFolderSetting

QString OrderPdfCopy::copyName(int order, const QString& customerName)
{
    return AppPaths::safeBaseName(QStringLiteral("PED_") + QString::number(order) + u'_' + customerName.trimmed()
                                  + QStringLiteral(".pdf"));
}

int OrderPdfCopy::run(const PdfCopyRequest& r, const std::function<bool()>& replace)
{
    int made = 0;
    const QString folder = CompanyStore::pdfCopyFolder(r.folder);
    const QString shown = r.folder.trimmed();
    for (const QString& pdf : r.exported) {
        if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
            Messages::showMessageForm(noFolderMessage());
            break;
        }
        const QString target = AppPaths::safeChild(folder, copyName(r.order, r.customerName));
        const bool exists = QFileInfo::exists(target);
        if (exists && !replace()) {
            Messages::plain(QStringLiteral("#Atenção# - Cópia não realizada."));
            continue;
        }
        const QString temp = target + QStringLiteral(".part");
        QFile::remove(temp);
        bool ok = QFile::copy(pdf, temp);
        if (ok) {
            // the old copy goes only once the new one is complete
            if (exists && !QFile::remove(target))
                ok = false;
            else
                ok = QFile::rename(temp, target);
        }
        QFile::remove(temp);
        if (!ok)
            continue;
        ++made;
        if (exists)
            Messages::plain(QStringLiteral("Arquivo substituído com sucesso. Para: ") + shown);
        else
            Messages::showMessageForm(QStringLiteral("COPIA E F E T I V A D A !!! Para: ") + shown);
        QFile::remove(pdf);
    }
    for (const QString& pdf : r.exported)
        QFile::remove(pdf);
    return made;
}

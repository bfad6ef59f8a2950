/*
 * Names the PDF of a mailed report and leaves its path where the e-mail window picks up
 * attachments. The two functions share no state.
 */
#include "finance/report_mail.h"

#include "orders/service/order_mail_handoff.h"
#include "platform/core/app_paths.h"
#include "platform/text/cp1252.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace ReportMail {

QString baseName(const QString& prefix, const QString& caption, const QDateTime& when)
{
    QString stamp = when.toString(QStringLiteral("dd/MM/yyyy")) + when.toString(QStringLiteral("HH:mm:ss"));
    stamp.remove(u'/');
    stamp.remove(u':');
    QString name = prefix + caption + u'_' + stamp;
    // Each search resumes at the blank just replaced, so six passes change at most six. "A B" + "C
    // D" on 5 March 2024 at 14:07:09 gives "A_BC_D_05032024140709"; a seventh blank would stay for
    // safeBaseName.
    for (int i = 0, from = 0; i < 6; ++i) {
        from = name.indexOf(u' ', from);
        if (from < 0)
            break;
        name[from] = u'_';
    }
    return AppPaths::safeBaseName(name, prefix + stamp);
}

QString writeAttachmentList(int codUsu, const QString& pdfPath)
{
    const QString dir = AppPaths::emailDir();
    const QString wanted = dir + u'/' + OrderMailHandOff::attachmentListName(codUsu);
    // an older list written under another case is the one the e-mail window finds
    const QString found = AppPaths::findIgnoringCase(wanted);
    const QString list = QFileInfo::exists(found) ? found : wanted;
    QSaveFile f(list);
    const QByteArray line = cp1252::encode(pdfPath) + "\r\n";
    // A short write counts as a failure and stops before commit(), so QSaveFile discards its
    // temporary file.
    if (!f.open(QIODevice::WriteOnly) || f.write(line) != line.size() || !f.commit())
        return QStringLiteral("HOUVE UM PROBLEMA COM O ARQUIVO A ANEXAR.. O ARQUIVO ") + QDir::toNativeSeparators(list) +
               QStringLiteral(" NÃO PÔDE SER GRAVADO");
    return {};
}

} // namespace ReportMail

#pragma once
// What the print handed over for mailing: the text of the first PDF a list file names.
#include "print_fixture.h"
#include "platform/core/app_paths.h"

#include <QFile>

namespace printtest {

// The text of the first PDF named in a list file of the e-mail folder.
inline QString listedPdfText(const QString& listName)
{
    QFile f(AppPaths::findIgnoringCase(AppPaths::emailDir() + u'/' + listName));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString first = QString::fromLatin1(f.readLine()).trimmed();
    return pdfText(first);
}

} // namespace printtest

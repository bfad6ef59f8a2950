#pragma once
// What every report that mails its PDF does alike: the PDF's name in the e-mail folder and the
// user's attachment list that the e-mail window reads.
#include <QDateTime>
#include <QString>

namespace ReportMail {

// prefix + caption + "_" + ddMMyyyyHHmmss, the first six blanks made "_", reduced to a name
// that stays inside its folder.
QString baseName(const QString& prefix, const QString& caption, const QDateTime& when);

// The user's attachment list ("Anexo" + NNN + ".TXT" in the e-mail folder) replaced by one line,
// the PDF's path: written aside and renamed over the old list, which stays whole when the
// write fails. Returns the message that names the file, empty when written.
QString writeAttachmentList(int codUsu, const QString& pdfPath);

} // namespace ReportMail

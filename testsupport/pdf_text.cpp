/*
 * Runs Poppler's command line tools and picks their output apart with regular expressions.
 * pdftotext supplies the text and the word boxes, but no faces; those come from a second run with
 * pdftohtml, whose longer runs of text are matched to the words by position. A tool that fails
 * yields an empty string, in which no expression matches, so callers get empty results and no
 * separate error.
 */
#include "testsupport/pdf_text.h"

#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

namespace kqtest {

namespace {
QString poppler(const QString& tool, const QStringList& args)
{
    QProcess p;
    p.start(tool, args);
    // A missing tool, a timeout, a crash and a non-zero exit code all end the same way, and
    // partial output is dropped.
    if (!p.waitForStarted(10000) || !p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The five entities pdftotext writes into its XHTML.
QString unescaped(QString s)
{
    s.replace(QLatin1String("&lt;"), QLatin1String("<"));
    s.replace(QLatin1String("&gt;"), QLatin1String(">"));
    s.replace(QLatin1String("&quot;"), QLatin1String("\""));
    s.replace(QLatin1String("&apos;"), QLatin1String("'"));
    // The ampersand goes last: "&amp;lt;" must become "&lt;", and replacing it first would turn
    // that into "<".
    s.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return s;
}

// A run of text of the page as pdftohtml places it (whole points) with its face.
struct FacedText {
    QRectF box;
    QString face;
};

QList<FacedText> facedTexts(const QString& path, int page)
{
    // Zoom 1 keeps the positions in points, the unit of the pdftotext boxes they are compared
    // with.
    const QString xml = poppler(QStringLiteral("pdftohtml"), {QStringLiteral("-xml"), QStringLiteral("-i"), QStringLiteral("-stdout"),
                                                              QStringLiteral("-zoom"), QStringLiteral("1"), QStringLiteral("-f"),
                                                              QString::number(page), QStringLiteral("-l"), QString::number(page), path});
    // Runs name their font by id only, so the specs are collected into a table before the runs are
    // read.
    static const QRegularExpression spec(QStringLiteral("<fontspec id=\"(\\d+)\"[^>]* family=\"([^\"]*)\""));
    static const QRegularExpression text(
        QStringLiteral("<text top=\"(-?\\d+)\" left=\"(-?\\d+)\" width=\"(\\d+)\" height=\"(\\d+)\" font=\"(\\d+)\""));
    QHash<QString, QString> faces;
    for (auto it = spec.globalMatch(xml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // a subset's tag ("ABCDEF+") is no part of the family
        faces.insert(m.captured(1), m.captured(2).section(u'+', -1));
    }
    QList<FacedText> out;
    for (auto it = text.globalMatch(xml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // The expression captures top before left, while QRectF takes left first, hence group 2
        // ahead of group 1. A font id without a spec gives an empty face.
        out << FacedText{QRectF(m.captured(2).toDouble(), m.captured(1).toDouble(), m.captured(3).toDouble(), m.captured(4).toDouble()),
                         faces.value(m.captured(5))};
    }
    return out;
}
} // namespace

QString pdfText(const QString& path, int page, bool layout)
{
    QStringList args;
    if (layout)
        args << QStringLiteral("-layout");
    // Page 0 passes no range, which reads the whole document.
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    // The dash sends the text to standard output, where poppler() collects it, instead of to a
    // file.
    args << path << QStringLiteral("-");
    return poppler(QStringLiteral("pdftotext"), args);
}

QList<PdfWord> pdfWords(const QString& path, int page, bool faces)
{
    const QString html = poppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                                                               QStringLiteral("-l"), QString::number(page), path, QStringLiteral("-")});
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<PdfWord> out;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // The tool gives two corners, not a size, so the box is built from two points.
        out << PdfWord{unescaped(m.captured(5)), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                                        QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))};
    }
    if (faces) {
        // the run holding the word's middle, its places rounded to whole points
        const QList<FacedText> texts = facedTexts(path, page);
        // The first run that fits wins. A run at left 100 accepts middles from 99 on, because of
        // the rounding; a word inside no run keeps an empty face.
        for (PdfWord& w : out)
            for (const FacedText& t : texts)
                if (t.box.adjusted(-1, -1, 1, 1).contains(w.box.center())) {
                    w.face = t.face;
                    break;
                }
    }
    return out;
}

} // namespace kqtest

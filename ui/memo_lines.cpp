/*
 * Splits a text into the lines a memo would show, using Qt's text layout on a fixed-resolution
 * device.
 */
#include "ui/memo_lines.h"

#include <QImage>
#include <QTextLayout>

QStringList memoLines(const QString& text, const QFont& font, double width)
{
    // A fixed 96-dpi device, so the lines do not depend on the screen the program runs on.
    static const QImage device = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        // Dots per metre from dots per inch: 96 / 0.0254 = 3779.5, rounded to 3780.
        const int dpm = qRound(96 / 0.0254);
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    QFont f = font;
    f.setHintingPreference(QFont::PreferNoHinting);

    QString t = text;
    // Pairs go first; replacing "\r" first would turn "\r\n" into two breaks and add an empty
    // line.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(u'\r', u'\n');
    QStringList out;
    // An empty text yields one empty line, and "a\n" yields "a" and an empty line.
    for (const QString& para : t.split(u'\n')) {
        if (para.isEmpty()) {
            out << QString();
            continue;
        }
        QTextLayout tl(para, f, &device);
        QTextOption opt;
        opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        tl.setTextOption(opt);
        tl.beginLayout();
        for (QTextLine l = tl.createLine(); l.isValid(); l = tl.createLine()) {
            // The width must be set before textLength() is read, since it decides where the line
            // ends.
            l.setLineWidth(width);
            QString s = para.mid(l.textStart(), l.textLength());
            while (s.endsWith(u' '))
                s.chop(1);
            out << s;
        }
        tl.endLayout();
    }
    return out;
}

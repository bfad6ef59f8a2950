#pragma once
// Product pictures per item row, for every kind of document: the pictures written into the
// company's folder and the root, and the frames of a prepared report checked in the pages and
// in the PDF's pixels.
#include "print_fixture.h"
#include "platform/core/app_paths.h"
#include "platform/report/prepared_report.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <optional>

namespace printtest {

inline void writeJpeg(const QString& path, Qt::GlobalColor c)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage img(64, 48, QImage::Format_RGB32);
    img.fill(c);
    QVERIFY(img.save(path, "JPG"));
}

// The colour at the centre of a frame of page 1, rendered by pdftoppm at 50 dpi.
inline QColor pixelAt(const QString& pdf, const QRectF& box, const QString& dir)
{
    const QString base = dir + QStringLiteral("/pix");
    toolOutput(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-f"), QStringLiteral("1"),
                                            QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, base});
    const QImage img(base + QStringLiteral(".ppm"));
    const QPointF c = box.center() * (50.0 / 96.0);
    return img.isNull() ? QColor() : img.pixelColor(c.toPoint());
}

inline bool reddish(const QColor& c) { return c.red() > 180 && c.green() < 90 && c.blue() < 90; }
inline bool greenish(const QColor& c) { return c.green() > 90 && c.red() < 90 && c.blue() < 90; }
inline bool white(const QColor& c) { return c.red() > 230 && c.green() > 230 && c.blue() > 230; }

// The layouts with a picture frame per item row and the report each prints on, as the columns
// "layout" and "report" of a data-driven test.
inline void addPictureLayouts()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("report");
    QTest::newRow("9") << 9 << "frxReport18";
    QTest::newRow("14") << 14 << "frxReport24";
    QTest::newRow("16") << 16 << "frxReport26";
    QTest::newRow("17") << 17 << "frxReport28";
    QTest::newRow("19") << 19 << "frxReport30";
}

// Three item rows in `itemsTable` of document 1's seed: row 1's picture named in other letters;
// row 2 "../fora", whose name outside the folder holds a picture that must never print; row 3
// without a picture. Without the placeholder rows 2 and 3 show empty frames (never row 1's
// picture); with it they show the placeholder. `prepare` runs one preview request; the items
// live in `itemsDb`.
inline void checkPicturesPerRow(TestDb& db, const QString& itemsTable, const QSizeF& frame,
                                const std::function<std::optional<report::PreparedReport>(PrintResult&)>& prepare,
                                DbId itemsDb = DbId::Main)
{
    const QString folder = AppPaths::root() + QStringLiteral("/Fotos/Malhas");
    writeJpeg(folder + QStringLiteral("/p099.jpg"), Qt::red);
    writeJpeg(AppPaths::root() + QStringLiteral("/Fotos/fora.JPG"), Qt::blue);
    db.exec(DbId::Trans, QStringLiteral("update REPRES set DIRFIG = :D"), {{"D", folder}});
    db.exec(itemsDb, QStringLiteral("update %1 set PRODUTO = '../fora' where ITEM = 2").arg(itemsTable));
    QTemporaryDir dir;
    for (const bool placeholder : {false, true}) {
        if (placeholder)
            writeJpeg(AppPaths::root() + QStringLiteral("/IMAIND.JPG"), Qt::green);
        PrintResult res;
        const std::optional<report::PreparedReport> prepared = prepare(res);
        QVERIFY2(res.done, qPrintable(res.reason));
        QVERIFY(prepared);
        QVector<const report::ImageItem*> frames;
        for (const report::DrawItem& d : prepared->pages.front().items)
            if (const auto* im = std::get_if<report::ImageItem>(&d);
                im && qAbs(im->box.width() - frame.width()) < 1 && qAbs(im->box.height() - frame.height()) < 1)
                frames << im;
        QCOMPARE(frames.size(), 3);
        QVERIFY(!frames[0]->image.isNull());
        QCOMPARE(frames[1]->image.isNull(), !placeholder);
        QCOMPARE(frames[2]->image.isNull(), !placeholder);
        // The picture fitted and centred inside its frame.
        QVERIFY(frames[0]->box.contains(frames[0]->target.adjusted(0.5, 0.5, -0.5, -0.5)));
        QVERIFY(qAbs(frames[0]->target.center().x() - frames[0]->box.center().x()) < 0.5);
        QVERIFY(qAbs(frames[0]->target.center().y() - frames[0]->box.center().y()) < 0.5);
        const QString pdf = dir.path() + QStringLiteral("/pictures.pdf");
        prepared->writePdf(pdf, false, prepared->name);
        QVERIFY2(reddish(pixelAt(pdf, frames[0]->box, dir.path())), qPrintable(pixelAt(pdf, frames[0]->box, dir.path()).name()));
        for (int row : {1, 2}) {
            const QColor c = pixelAt(pdf, frames[row]->box, dir.path());
            QVERIFY2(placeholder ? greenish(c) : white(c), qPrintable(QStringLiteral("%1: %2").arg(row).arg(c.name())));
        }
    }
}

} // namespace printtest

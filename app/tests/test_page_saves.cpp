// Every registered window with pages keeps its save where it is: wherever a page shows a save
// ("GRAVA"), the button in that place on each other page is a save too, never a delete or any
// other command, so a hand that saved on one page never deletes on the next.
#include "app/tests/opened_window.h"
#include "app/tests/registered_windows.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QAbstractButton>
#include <QTabWidget>
#include <QtTest>

namespace pagesaves {
QString plainCaption(const QAbstractButton* b)
{
    return b->text().remove(u'&').trimmed().normalized(QString::NormalizationForm_D).toUpper();
}

bool isSave(const QAbstractButton* b)
{
    const QString t = plainCaption(b);
    return t.startsWith(QLatin1String("GRAVA")) || t.startsWith(QLatin1String("SALVA"));
}

// The push buttons a hand sees in the window now, each with its place in the window.
QList<QPair<QAbstractButton*, QRect>> shownButtons(QWidget* window)
{
    QList<QPair<QAbstractButton*, QRect>> out;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->window() == window && b->isVisible() && !b->isCheckable())
            out.append({b, QRect(b->mapTo(window, QPoint(0, 0)), b->size())});
    return out;
}

void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

QString saveName(const QAbstractButton* b)
{
    return QStringLiteral("\"%1\" (%2)").arg(b->text(), b->objectName());
}
} // namespace pagesaves
using namespace pagesaves;

class TestPageSaves : public RegisteredWindowsTest {
    Q_OBJECT
private slots:
    void saveKeepsItsPlace_data() { RegisteredWindows::addRows(); }
    void saveKeepsItsPlace();
};

void TestPageSaves::saveKeepsItsPlace()
{
    QFETCH(QString, name);
    MessageRecorder rec;
    OpenedWindow opened;
    if (const QString why = opened.open(name); !why.isEmpty())
        QFAIL(qPrintable(why));
    QWidget* w = opened.window();
    QStringList wrong;
    for (QTabWidget* pages : w->findChildren<QTabWidget*>()) {
        if (pages->window() != w || !pages->isVisible())
            continue;
        const int first = pages->currentIndex();
        // each page's saves, where they stand
        QList<QList<QPair<QAbstractButton*, QRect>>> saves(pages->count());
        for (int i = 0; i < pages->count(); ++i) {
            if (!pages->isTabEnabled(i) || !opened.window())
                continue;
            pages->setCurrentIndex(i);
            settle();
            for (const auto& shown : shownButtons(w))
                if (isSave(shown.first))
                    saves[i].append(shown);
        }
        for (int other = 0; other < pages->count() && opened.window(); ++other) {
            if (!pages->isTabEnabled(other))
                continue;
            pages->setCurrentIndex(other);
            settle();
            const auto shown = shownButtons(w);
            for (int page = 0; page < pages->count(); ++page) {
                if (page == other)
                    continue;
                for (const auto& save : saves.at(page))
                    for (const auto& b : shown)
                        if (b.second.contains(save.second.center()) && !isSave(b.first))
                            wrong << QStringLiteral("\"%1\": %2 onde \"%3\" tem %4")
                                         .arg(pages->tabText(other), saveName(b.first), pages->tabText(page),
                                              saveName(save.first));
            }
        }
        if (opened.window())
            pages->setCurrentIndex(first);
    }
    QVERIFY2(opened.window(), qPrintable(name + QStringLiteral(" fechou ao trocar de página")));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

KQ_REGISTER_TEST(TestPageSaves, "test_page_saves");
#include "test_page_saves.moc"

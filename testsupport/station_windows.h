#pragma once
// The same record on screen at two workstations: the windows opened at each as a person does,
// typed into, and what the second saver is told.
#include "data/session.h"
#include "testsupport/stations.h"
#include "testsupport/user_input.h"
#include "ui/message_recorder.h"
#include "ui/radio_group.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>

namespace kqtest::stations {

inline const QString kChangedElsewhere = QStringLiteral("REGISTRO ALTERADO EM OUTRA ESTAÇÃO: ");

// Typed over what the field shows; for a box "1" ticks and "0" clears it, for a radio group the
// button of that index is clicked.
inline void typeInto(QWidget* f, const QString& text)
{
    if (auto* radios = qobject_cast<RadioGroup*>(f)) {
        QAbstractButton* b = radios->buttons()->button(text.toInt());
        kqtest::pressAndRelease(b, QPoint(8, b->height() / 2));
        return;
    }
    if (auto* box = qobject_cast<QCheckBox*>(f)) {
        if (box->isChecked() != (text == QLatin1String("1")))
            kqtest::pressAndRelease(box, QPoint(8, box->height() / 2)); // on the box, not past its caption
        return;
    }
    f->setFocus(Qt::MouseFocusReason);
    if (auto* e = qobject_cast<QLineEdit*>(f))
        e->selectAll();
    else if (auto* p = qobject_cast<QPlainTextEdit*>(f))
        p->selectAll();
    QTest::keyClicks(f, text);
}

// What the field shows, as typeInto takes it.
inline QString shown(QWidget* f)
{
    if (auto* e = qobject_cast<QLineEdit*>(f))
        return e->text();
    if (auto* p = qobject_cast<QPlainTextEdit*>(f))
        return p->toPlainText();
    if (auto* box = qobject_cast<QCheckBox*>(f))
        return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto* radios = qobject_cast<RadioGroup*>(f))
        return QString::number(radios->itemIndex());
    return {};
}

// Each station's window made while it acts, brought forward and the record brought into it;
// false where a window would not come forward or `open` failed the test.
template <class W, class Make, class Open>
bool openAtBoth(Pair& p, std::unique_ptr<W>& wa, std::unique_ptr<W>& wb, Make make, Open open)
{
    for (auto [station, w] : {std::pair{p.a.get(), &wa}, std::pair{p.b.get(), &wb}}) {
        Acting acting(*station);
        w->reset(make());
        if (!bringForward(**w))
            return false;
        open(**w);
        if (QTest::currentTestFailed())
            return false;
    }
    return true;
}

// A grid's cell corrected as a person does: the cell clicked, F2, the text typed over it,
// Enter; waits until the grid shows the text (`leading`: shows it first, as a number with its
// decimals) or something was said. Run while the station acts.
inline void editCell(QTableView* grid, const QModelIndex& at, const QString& text, const MessageRecorder& rec, bool leading)
{
    grid->scrollTo(at);
    kqtest::pressAndRelease(grid->viewport(), grid->visualRect(at).center());
    QTest::keyClick(grid, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, text);
    const int said = int(rec.texts().size());
    QTest::keyClick(editor, Qt::Key_Return);
    // the grid hands the text over once the editor has closed: stored, or refused and told
    const auto taken = [&] {
        const QString now = grid->model()->data(at).toString();
        return now == text || (leading && now.startsWith(text));
    };
    QTRY_VERIFY(taken() || rec.texts().size() > said);
}

// What a window case sets up for itself and gives back at its end: the session, with the
// windows at their own size, a recorder of what is said, and the stations.
struct CaseScope {
    void begin()
    {
        saved = session();
        session().TelExp = 0;
        rec = std::make_unique<MessageRecorder>();
    }
    void end(Pair& at)
    {
        at.reset();
        rec.reset();
        session() = saved;
    }
    Session saved;
    std::unique_ptr<MessageRecorder> rec;
};

// All that was said, for a failure's message.
inline QString said(const MessageRecorder& rec) { return rec.texts().join(u'\n'); }

inline QStringList toldChanged(const MessageRecorder& rec) { return rec.texts().filter(kChangedElsewhere); }

// Nobody was told the record changed elsewhere.
inline bool noneTold(const MessageRecorder& rec) { return toldChanged(rec).isEmpty(); }

// Told once that the record changed elsewhere, the message naming `column`.
inline bool toldOnce(const MessageRecorder& rec, const QString& column)
{
    const QStringList told = toldChanged(rec);
    return told.size() == 1 && told.first().contains(column);
}

} // namespace kqtest::stations

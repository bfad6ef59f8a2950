#pragma once
// The same record on screen at two workstations: the windows opened at each as a person does,
// typed into, and what the second saver is told; a record stored in other shapes of its values.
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
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <cmath>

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

// A column of a table as the engine describes it.
struct ColumnShape {
    QString name;
    int type = 0, scale = 0, length = 0;
};

inline QList<ColumnShape> columnsOf(Station& s, DbId db, const QString& table)
{
    QList<ColumnShape> out;
    QSqlQuery q = Sql::exec(s.dm.db(db),
                            QStringLiteral("select trim(rf.RDB$FIELD_NAME), f.RDB$FIELD_TYPE, f.RDB$FIELD_SCALE, "
                                           "f.RDB$CHARACTER_LENGTH from RDB$RELATION_FIELDS rf join RDB$FIELDS f "
                                           "on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE where rf.RDB$RELATION_NAME = :T"),
                            {{QStringLiteral("T"), table.toUpper()}});
    while (q.next())
        out.append({q.value(0).toString(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt()});
    return out;
}

// The same value in another shape its column can hold, which a field shows alike: a number
// with four places, a masked text's digits alone, a text in the other case with a trailing
// blank; null where the column holds no other (a whole number, a date, a blob, nothing stored).
inline QVariant otherShape(const ColumnShape& c, const QVariant& v)
{
    if (v.isNull())
        return {};
    const bool fourPlaces = c.type == 27 || ((c.type == 7 || c.type == 8 || c.type == 16) && c.scale <= -4);
    if (fourPlaces)
        return std::round(v.toDouble() * 100.0) / 100.0 + 0.0046;
    if (c.type != 14 && c.type != 37)
        return {};
    const QString t = v.toString().trimmed();
    if (t.isEmpty() || t == QLatin1String(".."))
        return {};
    static const QRegularExpression masked(QStringLiteral("^[0-9][0-9./()-]*[0-9]$"));
    QString shaped = t;
    if (masked.match(t).hasMatch())
        shaped.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    if (shaped == t) {
        for (QChar& ch : shaped)
            ch = ch.isUpper() ? ch.toLower() : ch.toUpper();
        if (shaped.size() < c.length)
            shaped += u' ';
    }
    return shaped == t ? QVariant() : QVariant(shaped);
}

// Whether the stored value is still the one given (a text to its blanks, a number to its places).
inline bool storedAsGiven(const QVariant& stored, const QVariant& given)
{
    if (given.typeId() == QMetaType::Double)
        return std::llround(stored.toDouble() * 10000.0) == std::llround(given.toDouble() * 10000.0);
    return stored.toString() == given.toString();
}

// Record `where` of `table` stored in the other shape of each of its columns but `keep`: the
// values stored, by column.
inline QVariantMap reshapeRecord(Station& s, DbId db, const QString& table, const QString& where, const QStringList& keep)
{
    QSqlQuery q = Sql::exec(s.dm.db(db), QStringLiteral("select * from %1 where %2").arg(table, where));
    if (!q.next())
        return {};
    const QSqlRecord row = q.record();
    QVariantMap shaped;
    for (const ColumnShape& c : columnsOf(s, db, table)) {
        if (keep.contains(c.name, Qt::CaseInsensitive))
            continue;
        if (const QVariant v = otherShape(c, row.value(c.name)); v.isValid())
            shaped.insert(c.name, v);
    }
    QStringList sets;
    for (auto it = shaped.cbegin(); it != shaped.cend(); ++it)
        sets << it.key() + QStringLiteral(" = :") + it.key();
    if (!sets.isEmpty())
        s.exec(db, QStringLiteral("update %1 set %2 where %3").arg(table, sets.join(QStringLiteral(", ")), where), shaped);
    return shaped;
}

// The columns of `shaped` not in `changed` that hold another value now, named with both.
inline QStringList rewritten(Station& s, DbId db, const QString& table, const QString& where, const QVariantMap& shaped,
                      const QStringList& changed)
{
    QSqlQuery q = Sql::exec(s.dm.db(db), QStringLiteral("select * from %1 where %2").arg(table, where));
    if (!q.next())
        return {QStringLiteral("the record is gone")};
    QStringList out;
    for (auto it = shaped.cbegin(); it != shaped.cend(); ++it)
        if (!changed.contains(it.key(), Qt::CaseInsensitive) && !storedAsGiven(q.value(it.key()), it.value()))
            out << QStringLiteral("%1: '%2' -> '%3'").arg(it.key(), it.value().toString(), q.value(it.key()).toString());
    return out;
}

} // namespace kqtest::stations

// Every registered window: each text of the amounts table (and two a comma-only field holds) typed into each figure field, as a
// hand types it, and the field left by Tab. A figure field is found from the outside: its name
// is a column the schema holds with decimals, or it takes the digits and the comma of "1,5"
// and none of the letters typed after them. What the field took is read as the one reader of
// typed amounts reads it: a text that reads is never shown as 0 unless it is 0; one that does
// not read is kept as typed, or refused by a message naming the field's caption and the text;
// none is shown as 0. Whatever is said over a text the field took names that text with the
// field's caption.
#include "app/tests/opened_window.h"
#include "app/tests/registered_windows.h"
#include "app/tests/typed_fields.h"
#include "data/schema_catalogue.h"
#include "platform/core/money.h"
#include "testsupport/amount_texts.h"
#include "testsupport/test_main.h"
#include "ui/form_widgets.h"
#include "ui/message_recorder.h"

#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <QtTest>

namespace typedfigures {
using namespace typedfields;

// The columns of every database that hold a figure with decimals.
const QSet<QString>& figureColumns()
{
    static const QSet<QString> names = [] {
        QSet<QString> out;
        for (const TableDef& t : SchemaCatalogue::builtIn().all())
            for (const ColumnDef& c : t.columns) {
                const QString type = c.type.toUpper();
                const bool scaled = (type.startsWith(u"NUMERIC") || type.startsWith(u"DECIMAL")) && type.contains(u',')
                    && !type.contains(QStringLiteral(",0)")) && !type.contains(QStringLiteral(", 0)"));
                if (scaled || type.startsWith(u"FLOAT") || type.startsWith(u"DOUBLE"))
                    out.insert(c.name.toUpper());
            }
        return out;
    }();
    return names;
}

// The fields a clerk types in, those with a mask left out: dates and documents are no figures.
QList<QLineEdit*> plainFields(QWidget* window)
{
    QList<QLineEdit*> out = typedFields(window);
    out.removeIf([](const QLineEdit* e) { return !e->inputMask().isEmpty(); });
    return out;
}

// Leaves the field by Tab, and the turns of the event loop its leave check takes.
void leave(QLineEdit* field)
{
    QTest::keyClick(field, Qt::Key_Tab);
    QTest::qWait(40);
}

// Whether the field, given "1,5X" by keys, holds "1,5": it takes a figure's keys alone.
bool takesFigureKeys(QLineEdit* field)
{
    if (!pressAndType(field, QStringLiteral("1,5X")))
        return false;
    return field->text() == u"1,5";
}

struct Wrong {
    QStringList lines;
    void add(const QLineEdit* f, const QString& typed, const QString& what)
    {
        lines << QStringLiteral("%1 \"%2\": %3").arg(f->objectName(), typed, what);
    }
};

// One text typed into the field and the field left; what went wrong, if anything.
void tryText(const QPointer<QLineEdit>& field, const amounttexts::Case& c, MessageRecorder& rec, OpenedWindow& opened,
             Wrong& wrong)
{
    const QString typed = QString::fromLatin1(c.text);
    if (!pressAndType(field, typed))
        return; // the window moved on (a check closed it, a page changed): nothing typed
    // what the field took of the keys is what the reader gets
    const QString held = field->text();
    bool read = false;
    const Money value = Money::parse(held, &read);
    const QString caption = FormWidgets::captionOf(field);
    rec.clear();
    opened.clearModals();
    leave(field);
    if (!field)
        return;
    const QString shown = field->text();
    bool shownRead = false;
    const Money shownValue = Money::parse(shown, &shownRead);
    const QStringList said = rec.texts();
    const QString heldText = held.trimmed();
    bool named = false;
    for (const QString& s : said)
        if (s.contains(heldText) && !heldText.isEmpty()) {
            named = true;
            // the refusal of a text names the field it was typed in
            if (!caption.isEmpty() && !s.contains(caption, Qt::CaseInsensitive))
                wrong.add(field, typed, QStringLiteral("disse \"%1\" sem o campo \"%2\"").arg(s, caption));
        }
    if (read) {
        if (!value.isZero() && shownRead && shownValue.isZero() && said.isEmpty())
            wrong.add(field, typed, QStringLiteral("mostrado como %1").arg(shown));
        return;
    }
    if (shownRead && shownValue.isZero())
        wrong.add(field, typed, QStringLiteral("mostrado como %1 (%2)").arg(shown, said.join(u'|')));
    else if (shown.trimmed() != heldText && !named)
        wrong.add(field, typed, QStringLiteral("não lido, mostrado como \"%1\" (%2)").arg(shown, said.join(u'|')));
}
} // namespace typedfigures

class TestTypedFigures : public RegisteredWindowsTest {
    Q_OBJECT
private slots:
    void figuresAsTyped_data() { RegisteredWindows::addRows(); }
    void figuresAsTyped();

private:
    void prepare(TestDb& db) override { RegisteredWindows::seedFirstRecords(db); }
};

void TestTypedFigures::figuresAsTyped()
{
    using namespace typedfigures;
    QFETCH(QString, name);
    MessageRecorder rec;
    OpenedWindow opened;
    if (const QString why = opened.open(name); !why.isEmpty())
        QFAIL(qPrintable(why));
    QWidget* w = opened.window();
    QList<QPointer<QLineEdit>> fields;
    for (QLineEdit* f : plainFields(w))
        fields << f; // a check may build its window's controls again
    Wrong wrong;
    for (const QPointer<QLineEdit>& field : fields) {
        if (!opened.window() || !field)
            break;
        const QString start = field->text();
        const bool byColumn = figureColumns().contains(field->objectName().toUpper());
        const bool byKeys = !byColumn && takesFigureKeys(field);
        if (field)
            field->setText(start);
        if (!byColumn && !byKeys)
            continue;
        for (const amounttexts::Case& c : amounttexts::typedCases()) {
            if (!opened.window() || !field)
                break;
            tryText(field, c, rec, opened, wrong);
            if (field)
                field->setText(start); // no refused text left to be checked as the next is typed
        }
        QTest::qWait(20);
    }
    QVERIFY2(wrong.lines.isEmpty(), qPrintable(wrong.lines.join(QStringLiteral("; "))));
}

KQ_REGISTER_TEST(TestTypedFigures, "test_typed_figures");
#include "test_typed_figures.moc"

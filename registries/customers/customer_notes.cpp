/*
 * Loads, merges, deletes and prints the notes kept in CLIOBS under a customer and a company code.
 * read() hands out the text and switches together with a LoadedRow snapshot; save() takes that
 * snapshot back, compares it with the row as it stands inside its transaction, writes the
 * difference and renews the snapshot. The group save works without a snapshot and replaces
 * whatever its customers had. Printing uses the text it is given, cut into lines by the font of
 * the template's field.
 */
#include "registries/customers/customer_notes.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "platform/core/fonts.h"
#include "platform/report/report.h"
#include "platform/text/cp1252.h"
#include "ui/memo_lines.h"
#include "ui/registry_store.h"

#include <QSqlQuery>

// the resources of a static library are linked only when referenced (outside any namespace)
static void initCustomerNoteResources() { Q_INIT_RESOURCE(customer_notes); }

namespace {

const QString kPairWhere = QStringLiteral(" where CODREP = :CODREP and CODIGO = :CODIGO");

// read() takes exactly "S" as on, so a null or any other stored value shows as off.
QString flag(bool on) { return on ? QStringLiteral("S") : QStringLiteral("N"); }

// The keys carry the colon because they are bind names. The row key in save() uses the bare column
// names instead; the two maps are not interchangeable.
QVariantMap pair(int customer, int company)
{
    return {{QStringLiteral(":CODIGO"), customer}, {QStringLiteral(":CODREP"), company}};
}

QVariantMap noteValues(int customer, int company, const QString& text, bool apresenta, bool trans)
{
    QVariantMap v = pair(customer, company);
    v.insert(QStringLiteral(":OBSERVACAO"), RegistryStore::noteBytes(text));
    v.insert(QStringLiteral(":APRESENTA"), flag(apresenta));
    v.insert(QStringLiteral(":TRANS"), flag(trans));
    return v;
}

QString insertNote()
{
    return Sql::insertSql(QStringLiteral("CLIOBS"), {QStringLiteral("CODIGO"), QStringLiteral("CODREP"),
                                                     QStringLiteral("OBSERVACAO"), QStringLiteral("APRESENTA"),
                                                     QStringLiteral("TRANS")});
}

// The note as lines the width of the sheet's note field, each a row of its own: a band never
// breaks over pages, a line always fits on one.
QStringList sheetLines(const QString& text, const report::TextObject& field)
{
    // The lines are measured with the family, size, bold and italic of the template's field, since
    // another font would break them at other places than the print does.
    QFont font(Fonts::resolve(field.font().family));
    font.setPointSizeF(field.font().size);
    font.setBold(field.font().bold);
    font.setItalic(field.font().italic);
    // a little narrower than the field, so the sheet never wraps a line again
    const double width = qMax(10.0, field.geometry().width() - 2 * field.paddingX() - 4);
    QStringList out = memoLines(text, font, width);
    // Blank lines at the end would print as empty rows; those between text stay. "A", "", "B", "",
    // "" gives three rows, and a text of blank lines gives none.
    while (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

} // namespace

namespace {
// Beside the columns of a note shown: the pair had no row.
const QString kNoNoteShown = QStringLiteral("SEM OBSERVACAO");

// What the panel's memo and switches save: the columns of a save.
QVariantMap noteSaves(const QString& text, bool apresenta, bool trans)
{
    return {{QStringLiteral("OBSERVACAO"), RegistryStore::noteBytes(text)},
            {QStringLiteral("APRESENTA"), flag(apresenta)},
            {QStringLiteral("TRANS"), flag(trans)}};
}

// Snapshot for a pair without a row: no text, both switches "N", and the extra kNoNoteShown entry.
// That marker is no column; save() looks for it to tell a note that was not there from one deleted
// since it was shown.
LoadedRow noNote(int customer, int company)
{
    return LoadedRow::fill(StoredRow::of(QVariantMap{{QStringLiteral("CODIGO"), customer},
                                                     {QStringLiteral("CODREP"), company},
                                                     {QStringLiteral("OBSERVACAO"), QVariant()},
                                                     {QStringLiteral("APRESENTA"), flag(false)},
                                                     {QStringLiteral("TRANS"), flag(false)},
                                                     {kNoNoteShown, 1}}),
                           noteSaves(QString(), false, false));
}
}

CustomerNotes::Note CustomerNotes::read(int customer, int company)
{
    SharedQuery& q = dm_.Q(QStringLiteral("QCliObs"));
    q.open(QStringLiteral("select * from CLIOBS") + kPairWhere, pair(customer, company));
    Note n;
    n.found = q.hasRow();
    n.row = noNote(customer, company);
    if (n.found) {
        n.text = RegistryStore::noteText(q.value(QStringLiteral("OBSERVACAO")));
        n.apresenta = q.text(QStringLiteral("APRESENTA")) == u"S";
        n.trans = q.text(QStringLiteral("TRANS")) == u"S";
        // the panel shows these: what it saves untouched
        n.row = LoadedRow::fill(StoredRow::of(q.record()), noteSaves(n.text, n.apresenta, n.trans));
    }
    return n;
}

// With a row present, what resolve() leaves to write is updated; without one, the note is
// inserted, unless the snapshot says a row did exist. Without `shown` nothing is compared and all
// three columns are overwritten.
CustomerNotes::Saved CustomerNotes::save(int customer, int company, const QString& text, bool apresenta, bool trans,
                                         LoadedRow* shown)
{
    const QVariantMap key{{QStringLiteral("CODIGO"), customer}, {QStringLiteral("CODREP"), company}};
    // Copied first, as *shown may be replaced below and the new snapshot must keep the captions.
    const QMap<QString, QString> captions = shown ? shown->captions() : QMap<QString, QString>();
    if (shown && !shown->isRow(key))
        *shown = noNote(customer, company).withCaptions(captions); // another pair's note: none of this pair was shown
    const QVariantMap mine = noteSaves(text, apresenta, trans);
    TxGuard tx(dm_.db(DbId::Main));
    const std::optional<QVariantMap> now = RowMerge::lockRow(tx.db(), QStringLiteral("CLIOBS"), key, mine.keys());
    if (now) {
        const QVariantMap write = shown ? RowMerge::resolve(*shown, mine, *now) : mine;
        if (!write.isEmpty()) {
            QStringList sets;
            QVariantMap p = pair(customer, company);
            // A merge that leaves only TRANS gives "update CLIOBS set TRANS = :TRANS where ..."; p
            // then holds that value and the pair.
            for (auto it = write.cbegin(); it != write.cend(); ++it) {
                sets << it.key() + QStringLiteral(" = :") + it.key();
                p.insert(u':' + it.key(), it.value());
            }
            Sql::exec(tx.db(), QStringLiteral("update CLIOBS set ") + sets.join(QStringLiteral(", ")) + kPairWhere, p);
        }
    } else {
        // The snapshot came from a stored row that is no longer there. It is replaced before the
        // throw, so the next save finds the marker and goes on to the insert.
        if (shown && !shown->has(kNoNoteShown)) {
            *shown = noNote(customer, company).withCaptions(captions);
            throw RecordGoneElsewhere();
        }
        Sql::exec(tx.db(), insertNote(), noteValues(customer, company, text, apresenta, trans));
    }
    tx.commit();
    if (shown) {
        // a save made next from the same memo compares with what the panel shows now
        QVariantMap after = mine;
        // The pair's codes go in so that isRow() recognises the snapshot next time. It has no
        // kNoNoteShown, so after an insert the note counts as stored.
        after.insert(key);
        *shown = LoadedRow::fill(StoredRow::of(after), mine, captions);
    }
    // `now` is the row from before the write, so it tells which of the two ran.
    return now ? Saved::Updated : Saved::Inserted;
}

void CustomerNotes::remove(int customer, int company)
{
    TxGuard tx(dm_.db(DbId::Main));
    Sql::exec(tx.db(), QStringLiteral("delete from CLIOBS") + kPairWhere, pair(customer, company));
    tx.commit();
}

int CustomerNotes::SaveNoteForGroup(int group, int company, const QString& text, bool apresenta, bool trans)
{
    TxGuard tx(dm_.db(DbId::Main));
    // The inner braces end the select before the deletes and inserts use the same connection.
    QList<int> customers;
    {
        QSqlQuery q = Sql::exec(tx.db(), QStringLiteral("select CODIGO from CLIENTE where CODGRU = :Grupo order by CODIGO"),
                                {{QStringLiteral(":Grupo"), group}});
        while (q.next())
            customers << q.value(0).toInt();
    }
    // Clearing first lets one insert serve customers with and without a note. An exception on the
    // way skips the commit.
    for (int c : customers)
        Sql::exec(tx.db(), QStringLiteral("delete from CLIOBS") + kPairWhere, pair(c, company));
    const QString insert = insertNote();
    for (int c : customers)
        Sql::exec(tx.db(), insert, noteValues(c, company, text, apresenta, trans));
    tx.commit();
    return int(customers.size());
}

bool CustomerNotes::groupExists(int group)
{
    if (group == 0)
        return false;
    SharedQuery& q = dm_.Q(QStringLiteral("QGruCli"));
    q.open(QStringLiteral("select * from GRUCLI where CODIGO = :Codigo"), {{QStringLiteral(":Codigo"), group}});
    return q.hasRow();
}

static QString noteSheetTemplate()
{
    // The static runs the registration once, on the first call, and before the path is handed out:
    // a ":/" file cannot be opened until its resource is registered.
    static const bool once = (initCustomerNoteResources(), true);
    Q_UNUSED(once);
    return QStringLiteral(":/customers/note_sheet.json");
}

QString CustomerNotes::refusal(const QString& text) { return cp1252::refusalMessage(text); }

report::PreparedReport CustomerNotes::noteSheet(int customer, const QString& text, const QDate& printDate)
{
    static const QStringList kFields{
        QStringLiteral("NOME"),   QStringLiteral("NOMEFAN"), QStringLiteral("CGC"),    QStringLiteral("IE"),
        QStringLiteral("SUFRAMA"), QStringLiteral("RUA"),    QStringLiteral("NUMERO"), QStringLiteral("COMPLEMENTO"),
        QStringLiteral("CIDADE"), QStringLiteral("BAIRRO"),  QStringLiteral("EMAIL"),  QStringLiteral("TELEFONE"),
        QStringLiteral("FAX")};
    report::MemoryDataset cliente(kFields);
    {
        QSqlQuery q = Sql::exec(dm_.db(DbId::Main),
                                QStringLiteral("select ") + kFields.join(QStringLiteral(", "))
                                    + QStringLiteral(" from CLIENTE where CODIGO = :Codigo"),
                                {{QStringLiteral(":Codigo"), customer}});
        QVariantList row;
        const bool found = q.next();
        // An unknown customer becomes a row of nulls, so the sheet still has its one customer row.
        for (int i = 0; i < kFields.size(); ++i)
            row << (found ? q.value(i) : QVariant());
        cliente.addRow(row);
        cliente.first();
    }

    report::Report r = report::Report::fromFile(noteSheetTemplate());
    report::MemoryDataset lines({QStringLiteral("TEXTO")});
    for (const QString& l : sheetLines(text, r.text(QStringLiteral("Observacao"))))
        lines.addRow({l});
    // Both datasets are locals passed by address, so prepare() has to run before this method ends.
    r.setDataset(QStringLiteral("Cliente"), &cliente);
    r.setDataset(QStringLiteral("Obs"), &lines);
    if (printDate.isValid())
        r.setPrintDate(printDate);
    return r.prepare();
}

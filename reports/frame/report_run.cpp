/*
 * Takes a report from the period typed in the panel to its outputs: grid rows, pages, a mailed PDF
 * or a workbook. ReportRun carries the gathering's statements, counting them and latching a stop;
 * gather() then sorts the rows and adds the totals the column rules call for. The one ReportResult
 * feeds the outputs: layoutReport binds it to a template for preparePages, preparePagesOnDemand
 * and writeMail, while resolveSheet and writeSheet turn it into cells. The column declarations are
 * the shared source of formats, totals and titles. Page layout sorts the result in place, so an
 * output made later meets the rows in that order unless it sorts them itself.
 */
#include "reports/frame/report_run.h"

#include "data/best_effort.h"
#include "data/db_error.h"
#include "data/record_in_use.h"
#include "data/shared_query.h"
#include "orders/service/order_mail_handoff.h"
#include "platform/core/app_paths.h"
#include "platform/report/dataset.h"
#include "platform/report/expression.h"
#include "platform/report/report.h"
#include "platform/sheet/xlsx_writer.h"
#include "platform/text/cp1252.h"
#include "ui/calendar_dates.h"
#include "ui/lookup_filter.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <numeric>
#include <algorithm>

namespace reports {

// A kind the request does not hold and one held with an empty label both read as the no-filter
// words, so the caller needs no test of its own.
QString ReportRequest::label(const QString& kind) const
{
    const auto it = filters.constFind(kind);
    return it == filters.cend() || it->label.isEmpty() ? QString::fromLatin1(LookupFilter::kNoFilter) : it->label;
}

// Fills blank fields with their defaults and stops at the first bad one: `field` is 1 for the
// start or 2 for the end, and `ok` is set only when both pass. With today 31/03/2025 and daysBack
// 30, two blank fields give 01/03/2025 to 31/03/2025.
PeriodCheck::Outcome PeriodCheck::resolve(const QString& fromText, const QString& toText, const QDate& today,
                                          int daysBack)
{
    Outcome o;
    auto take = [](const QString& text, const QDate& fallback, QString& outText, QDate& outDate) {
        // A masked date field left untouched still holds its separators, so a trimmed-empty test
        // alone would not see it as blank.
        if (text.trimmed().isEmpty() || CalendarDates::isBlank(text)) {
            outDate = fallback;
            outText = CalendarDates::toField(fallback);
            return true;
        }
        // The text goes back as typed even when it is no date; the caller can show it again beside
        // the field number.
        outDate = CalendarDates::fromField(text);
        outText = text;
        return outDate.isValid();
    };
    if (!take(fromText, today.addDays(-daysBack), o.fromText, o.from)) {
        o.field = 1;
        return o;
    }
    // An end before the start is put down to the end field; equal days pass, giving a period of
    // one day. The comparison also covers a defaulted start: an end typed as 01/01/2025 fails when
    // the blank start became 01/03/2025.
    if (!take(toText, today, o.toText, o.to) || o.to < o.from) {
        o.field = 2;
        return o;
    }
    o.ok = true;
    return o;
}

// The flag is kept as a pointer and read again at each step(), so it must outlive the run; null
// means this run has no such flag.
ReportRun::ReportRun(TDMTab& dm, const ReportRequest& request, Step step, const bool* stop)
    : dm_(dm), request_(request), step_(std::move(step)), stop_(stop)
{
}

// For a run whose stop is asked from another thread: the flag is atomic, there is no step
// callback, and the plain flag stays null. The atomic must outlive the run.
ReportRun::ReportRun(TDMTab& dm, const ReportRequest& request, const std::atomic_bool* stop)
    : dm_(dm), request_(request), stop_(nullptr), sharedStop_(stop)
{
}

// For code that runs its own statements on the connections: the databases named in `used` are
// attached first. What is run through the returned module does not enter statements_, unlike exec,
// execPositional and prepare.
TDMTab& ReportRun::dm(std::initializer_list<DbId> used) const
{
    if (attach_)
        for (DbId d : used)
            attach_(d);
    return dm_;
}

QSqlQuery ReportRun::exec(DbId db, const QString& sql, const QVariantMap& params)
{
    // Attaching comes before dm_.db(db) is asked for, so that the hook has done its part by the
    // time the connection is used.
    if (attach_)
        attach_(db);
    // Counted before it runs, so a statement that fails is in the count too.
    ++statements_;
    if (auto* heard = heardStatement.load())
        heard(db, sql);
    return Sql::exec(dm_.db(db), sql, params);
}

// For statements with "?" marks, such as the one eachNumberBlock builds: the values are bound in
// list order, so their order must follow the marks. A failed prepare and a failed execution both
// throw, each with its own heading.
QSqlQuery ReportRun::execPositional(DbId db, const QString& sql, const QVariantList& values)
{
    if (attach_)
        attach_(db);
    ++statements_;
    if (auto* heard = heardStatement.load())
        heard(db, sql);
    QSqlQuery q(dm_.db(db));
    // Set before the execution, as Qt requires; the caller can then only walk the rows onwards,
    // and Qt need not cache them.
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throwDbError(QStringLiteral("ERRO NO COMANDO"), q.lastError());
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        throwDbError(QStringLiteral("ERRO NO BANCO DE DADOS"), q.lastError());
    return q;
}

// Counts one when the statement is made, however many times the caller then runs it, and does not
// tell heardStatement.
std::unique_ptr<Sql::Prepared> ReportRun::prepare(DbId db, const QString& sql)
{
    if (attach_)
        attach_(db);
    ++statements_;
    return std::make_unique<Sql::Prepared>(dm_.db(db), sql);
}

// The gathering calls this between pieces of work and leaves its loop on true. Once true it stays
// true for this run, even if the flag is cleared afterwards, and gather() copies that into the
// result.
bool ReportRun::step()
{
    // The callback goes first, so a stop it brings about is seen in this same call and not one
    // step later.
    if (step_)
        step_();
    if ((stop_ && *stop_) || (sharedStop_ && sharedStop_->load()))
        stopped_ = true;
    return stopped_;
}

// Totals are worked out after the definition's gathering, from the rows it left. A column gets one
// only if it has a rule, is present in the table and has no total under its name yet; a "#" family
// is passed over, since its name stands for several columns. A ratio on a Real column is kept as a
// double, the others as Money.
ReportResult gather(const ReportDefinition& def, ReportRun& run)
{
    ReportResult r;
    if (def.gather)
        r = def.gather(run);
    if (def.rowOrder)
        r.rows.sortBy(def.rowOrder(run.request()));
    // the totals of the columns' rules, where the gathering states none of its own
    for (const ReportColumn& c : def.columns.list)
        if (c.total != ReportColumn::Total::None && !c.name.endsWith(u'#') && !r.totals.contains(c.name)
            && r.rows.column(c.name) >= 0)
            r.totals.insert(c.name, c.type == ReportColumn::Type::Real && c.total == ReportColumn::Total::Ratio
                                        ? QVariant(realRatioTotal(c, r.rows, 0, int(r.rows.rows.size())))
                                        : QVariant::fromValue(columnTotal(c, r.rows)));
    // Done last, when no more rows are added: spare capacity is given back before the result is
    // kept for the views.
    r.rows.squeeze();
    r.items.squeeze();
    r.stopped = run.stopped();
    r.statements = run.statements();
    return r;
}

// Builds a Firebird block that runs `body` once per number of a comma-separated list, with the
// number in V; the list is the one "?" value, so its length does not change the statement. For
// "12,7" the first comma is at 3, giving V = 12 and c = 4; no comma follows, so j becomes 5 and V
// = 7. An empty list never reaches the body. The body must leave i, j, c, m and n alone, for they
// drive the walk.
QString eachNumberBlock(const QString& returns, const QString& body)
{
    // The list is read in pieces of 8000 characters. When a number is cut at a piece's end, c
    // still points at its first digit, so "i + c - 1" starts the next piece there and the number
    // is read whole. The test on n tells that case from the last number of the list, which has no
    // comma after it either.
    return QStringLiteral("execute block (L blob sub_type text = ?)") + (returns.isEmpty() ? QString() : u' ' + returns)
         + QStringLiteral(" as declare s varchar(8000); declare V bigint; declare i integer = 1; declare j integer;"
                          " declare c integer; declare m integer; declare n integer;"
                          " begin n = char_length(L);"
                          " while (i <= n) do begin"
                          "  s = substring(L from i for 8000); m = char_length(s); c = 1;"
                          "  while (c <= m) do begin"
                          "   j = position(',', s, c);"
                          "   if (j = 0) then begin"
                          // a number cut at the piece's end is read again at the next piece's start
                          "    if (i + m - 1 < n) then leave;"
                          "    j = m + 1;"
                          "   end"
                          "   V = cast(substring(s from c for j - c) as bigint); ")
         + body
         + QStringLiteral("   c = j + 1;"
                          "  end"
                          "  i = i + c - 1;"
                          " end end");
}

// SQL's "=" ignores trailing blanks, so "AB" would also match "AB  "; comparing the length as well
// leaves only the exact text. With column NOME and param Nome the clause reads (NOME = :Nome and
// char_length(NOME) = :NomeLen). The column goes into the statement as it stands, so it must be a
// name from code; only the value is bound.
QString exactText(const QString& column, const QString& param, const QString& value, QVariantMap& params)
{
    params.insert(u':' + param, value);
    params.insert(u':' + param + QStringLiteral("Len"), int(value.size()));
    return QStringLiteral("(%1 = :%2 and char_length(%1) = :%2Len)").arg(column, param);
}

// Names and binds one slice of the values, for an "in (...)" list too long for one statement. With
// prefix "P", 120 values, first 100 and count 50, it returns ":P0, :P1, ... :P19". A slice past
// the end returns an empty text, which does not make a valid "in ()", so the caller has to skip
// it.
QString boundList(const QString& prefix, const QVariantList& values, int first, int count, QVariantMap& params)
{
    QStringList names;
    for (int i = first; i < std::min<int>(first + count, values.size()); ++i) {
        // Numbered from the slice's start, not the whole list's: slices of equal length give the
        // same statement text. Two lists in one statement therefore need different prefixes, or
        // the second would overwrite the first's values.
        const QString p = QStringLiteral(":%1%2").arg(prefix).arg(i - first);
        names << p;
        params.insert(p, values.at(i));
    }
    return names.join(QStringLiteral(", "));
}

namespace {

// A column of the agency's record (its name from code); null when unread: the pages' header
// goes without it.
QVariant agencyColumn(TDMTab& dm, int codUs, QLatin1String column)
{
    return bestEffort("the agency's name or picture on the pages' header", [&] {
               return Sql::scalar(dm.KalmetQuibTransFB(),
                                  QStringLiteral("select %1 from USUARIO where CODIGO = :Codigo").arg(column),
                                  {{QStringLiteral(":Codigo"), codUs}});
           })
        .value_or(QVariant());
}

} // namespace

QString agencyName(TDMTab& dm, int codUs) { return agencyColumn(dm, codUs, QLatin1String("NOME")).toString(); }

QByteArray agencyLogo(TDMTab& dm, int codUs) { return agencyColumn(dm, codUs, QLatin1String("FIGURA")).toByteArray(); }

// Reads both columns in one statement. No such row leaves both empty; a statement that fails costs
// the logo and falls back to reading the name alone, which itself comes back empty if it fails
// too.
AgencyRecord agencyRecord(TDMTab& dm, int codUs)
{
    AgencyRecord a;
    try {
        QSqlQuery q = Sql::exec(dm.KalmetQuibTransFB(), QStringLiteral("select NOME, FIGURA from USUARIO where CODIGO = :Codigo"),
                                {{QStringLiteral(":Codigo"), codUs}});
        if (q.next()) {
            a.name = q.value(0).toString();
            a.logo = q.value(1).toByteArray();
        }
    } catch (const DbError&) {
        // a record without its picture column still names the agency
        a.name = agencyName(dm, codUs);
    }
    return a;
}

// Gives one text per header item. An unset filter's line is entered as an empty text and not left
// out, so that the template's item is cleared: "FilRepR" becomes "" without a filter, or "SEM
// FILTRO" when memoAlways is set.
QHash<QString, QString> headerMemos(const ReportDefinition& def, const ReportRequest& request)
{
    QHash<QString, QString> m;
    m.insert(QStringLiteral("PeriodoRel"), request.periodText());
    for (const FilterSpec& f : def.filters) {
        if (f.memo.isEmpty() || !f.kind)
            continue;
        const FilterValue v = request.filters.value(f.kind->name);
        m.insert(f.memo, f.memoAlways || v.isSet() ? request.label(f.kind->name) : QString());
    }
    return m;
}

namespace {

// The engine prints numbers: money goes in as its double, held at four decimals.
QVariant printable(const QVariant& v)
{
    if (v.metaType() == QMetaType::fromType<Money>())
        return v.value<Money>().toDouble();
    return v;
}

// The run's table read in place by the engine, so the pages need no second copy of its rows.
class TableDataset : public report::IndexedDataset {
public:
    // Starts on the first row, or on no row (-1) when the table is empty. Names are indexed in
    // lower case because a template may spell a field in another case than the table does.
    explicit TableDataset(const ReportTable& t) : t_(t)
    {
        row_ = t.isEmpty() ? -1 : 0;
        for (int i = 0; i < t.columns().size(); ++i)
            index_.insert(t.columns().at(i).toLower(), i);
    }
    int fieldCount() const override { return int(t_.columns().size()); }
    QString fieldName(int index) const override { return t_.columns().value(index); }
    int fieldIndex(const QString& name) const override { return index_.value(name.toLower(), -1); }
    using Dataset::value;
    QVariant value(int index) const override
    {
        // fieldIndex answers -1 for an unknown name, which ends here as an empty value, as does a
        // read with no current row.
        if (!hasRow() || index < 0)
            return {};
        // A null amount skips this conversion and goes on to the plain cell below, so it does not
        // print as zero.
        if (t_.type(index) == ReportTable::Type::Money && !t_.isNull(row_, index))
            return t_.money(row_, index).toDouble();
        // a real column's double goes as one, for its format to round it once
        if (t_.type(index) == ReportTable::Type::Double && !t_.isNull(row_, index))
            return QVariant::fromValue(report::Real{t_.cell(row_, index).toDouble()});
        return printable(t_.cell(row_, index));
    }

protected:
    int rows() const override { return t_.rowCount(); }

private:
    // Held by reference: the table must outlive the dataset, and re-sorting it during a read would
    // put another record under the same row number.
    const ReportTable& t_;
    QHash<QString, int> index_;
};

} // namespace

// Lists where the template uses the dataset's fields: in band conditions, in data-bound objects
// and in the expressions inside texts. The flags tell the cases apart, and columnObjects relies on
// them to choose which objects take a column's format. An object may appear several times, once
// per use.
QList<TemplateField> templateFields(const report::Report& rep, const QString& dataset)
{
    QList<TemplateField> out;
    const report::ReportObject* source = nullptr;
    const auto take = [&](const QString& object, const report::expr::Expression& e, const report::DisplayFormat& format,
                          bool condition) {
        // Holds nodes, not names, so the same field used both inside and outside a total gives two
        // entries, one marked as a total and one not.
        QList<const report::expr::Node*> inTotals;
        for (const report::expr::Node* a : e.aggregates()) {
            // the fields under each total
            std::function<void(const report::expr::Node*)> walk = [&](const report::expr::Node* n) {
                if (!n)
                    return;
                if (n->kind == report::expr::Node::Kind::Field)
                    inTotals << n;
                walk(n->a.get());
                walk(n->b.get());
            };
            walk(a->a.get());
        }
        for (const report::expr::Node* f : e.fields())
            if (f->dataset.compare(dataset, Qt::CaseInsensitive) == 0)
                out << TemplateField{object, f->field, format, inTotals.contains(f), condition, source};
    };
    for (const report::Band& band : rep.layout().bands) {
        // A band's condition belongs to no object, so its entries carry a null source; it must be
        // cleared here or they would carry the previous band's last object.
        source = nullptr;
        if (!band.condition().isEmpty())
            take(band.name(), band.conditionExpression(), {}, true);
        for (const auto& o : band.objects()) {
            source = o.get();
            const auto* text = dynamic_cast<const report::TextObject*>(o.get());
            const report::DisplayFormat format = text ? text->format() : report::DisplayFormat{};
            if (const auto* bound = dynamic_cast<const report::DataBinding*>(o.get());
                bound && bound->isDataBound() && bound->dataset().compare(dataset, Qt::CaseInsensitive) == 0)
                out << TemplateField{o->name(), bound->field(), format, false, false, source};
            if (const auto* t = dynamic_cast<const report::ExpressionText*>(o.get()))
                for (const report::ParsedText::Part& p : t->parsedText().parts())
                    if (p.expr)
                        take(o->name(), *p.expr, format, false);
        }
    }
    return out;
}

// A text, a flag or a column with no format gets the default format. Days held as text count as
// dates, so their format is read as a date pattern and not a number pattern.
report::DisplayFormat displayFormat(const ReportColumn& column)
{
    if (column.format.isEmpty() || column.type == ReportColumn::Type::Text || column.type == ReportColumn::Type::Flag)
        return {};
    if (column.type == ReportColumn::Type::Date || column.type == ReportColumn::Type::DayText)
        return report::DisplayFormat::date(column.format);
    return report::DisplayFormat::number(column.format);
}

// The layout's own format wins, then the column's totalFormat, then the column's plain format. The
// choice is put into a copy of the column, so displayFormat still decides between date and number.
report::DisplayFormat totalFormat(const ReportColumn& column, const QHash<QString, QString>& layoutTotals)
{
    ReportColumn c = column;
    c.format = layoutTotals.value(column.name, column.totalFormat.isEmpty() ? column.format : column.totalFormat);
    return displayFormat(c);
}

// Picks the objects whose format can safely follow one declared column, in template order. A text
// mixing two columns, or a total with a plain field, is left out because one format could not suit
// both parts; so is an unbound text of plain fields alone, which keeps the template's format.
QList<ColumnObject> columnObjects(const report::Report& rep, const QString& dataset, const ReportColumns& columns)
{
    // What the uses of one object add up to: `single` starts true and, once lost, is not regained.
    struct Use {
        const ReportColumn* column = nullptr;
        bool single = true, total = false, field = false, bound = false;
    };
    QHash<const report::ReportObject*, Use> uses;
    // The hash has no fixed order, so the objects are also listed as they are first met.
    QList<const report::ReportObject*> order;
    for (const TemplateField& f : templateFields(rep, dataset)) {
        if (f.condition || !f.source)
            continue;
        if (!uses.contains(f.source))
            order << f.source;
        Use& u = uses[f.source];
        // An undeclared field ends `single` as surely as a second column does: a text summing one
        // declared and one undeclared field must not take the declared one's format.
        const ReportColumn* c = columns.find(f.field);
        if (!c || (u.column && u.column != c))
            u.single = false;
        u.column = c;
        (f.total ? u.total : u.field) = true;
        if (const auto* b = dynamic_cast<const report::DataBinding*>(f.source); b && b->isDataBound())
            u.bound = true;
    }
    QList<ColumnObject> out;
    for (const report::ReportObject* o : order) {
        const Use& u = uses[o];
        // a bound field, or a text of that column's totals alone
        if (u.single && u.column && (u.bound || (u.total && !u.field)))
            out << ColumnObject{o, u.column, !u.bound};
    }
    return out;
}

void applyColumnFormats(report::Report& rep, const QString& dataset, const ReportColumns& columns,
                        const QHash<QString, QString>& layoutTotals)
{
    // The listener hears of template fields that no declared column answers to; it changes nothing
    // in the layout.
    if (auto* heard = undeclaredColumn.load())
        for (const TemplateField& f : templateFields(rep, dataset))
            if (!columns.find(f.field))
                heard(f.field);
    for (const ColumnObject& c : columnObjects(rep, dataset, columns))
        // the template's own objects, reached through its layout
        if (auto* text = dynamic_cast<report::TextObject*>(const_cast<report::ReportObject*>(c.object)))
            text->setFormat(c.total ? totalFormat(*c.column, layoutTotals) : displayFormat(*c.column));
}

namespace {

// What the pages read: the rows in the layout's order, and the agency's record.
struct PagesData {
    // Filled only when the pages need rows of their own; otherwise `rows` reads the result's
    // table. It stands before `rows` so that it is destroyed after the dataset that refers to it.
    ReportTable table;
    std::unique_ptr<TableDataset> rows;
    report::MemoryDataset usu{{QStringLiteral("NOME"), QStringLiteral("FIGURA")}};
};

// The steps shared by both ways of making pages. It calls def.layout unchecked, so the definition
// must have one. The returned report reads through pointers into `data`, which must therefore live
// as long as pages are still being made.
report::Report layoutReport(const ReportDefinition& def, const ReportRequest& request, ReportResult& result,
                            const QString& agency, const QDate& printDate, const QByteArray& agencyLogo,
                            PagesData& data, bool copyRows)
{
    const LayoutChoice choice = def.layout(request, result);
    ReportTable& table = choice.items ? result.items : result.rows;
    // Sorts the result's own table, not a copy, hence the non-const result.
    table.sortBy(choice.sortKeys);
    if (copyRows)
        data.table = table; // shared with the result's until either changes
    // Made only after the sort and the copy, and bound to the table that will stay: the copy for
    // pages made later, the result's for pages made at once.
    data.rows = std::make_unique<TableDataset>(copyRows ? data.table : table);
    data.usu.addRow({agency, agencyLogo});
    data.usu.setCurrentRow(0);

    report::Report rep = report::Report::fromFile(choice.templatePath);
    if (const ReportColumns& columns = choice.items ? def.itemColumns : def.columns; !columns.isEmpty())
        applyColumnFormats(rep, choice.dataset, columns, choice.totalFormats);
    // every item set afresh, so nothing of an earlier run shows; an item the layout lacks is skipped
    QHash<QString, QString> memos = headerMemos(def, request);
    // Entered after the period and filter lines, so a layout can replace one of these by using its
    // name.
    for (auto it = choice.memos.cbegin(); it != choice.memos.cend(); ++it)
        memos.insert(it.key(), it.value());
    for (auto it = memos.cbegin(); it != memos.cend(); ++it)
        if (report::TextObject* t = rep.findText(it.key()))
            t->setText(it.value());
    rep.setDataset(choice.dataset, data.rows.get());
    rep.setDataset(QStringLiteral("frxDBDatasetUsu"), &data.usu);
    if (printDate.isValid())
        rep.setPrintDate(printDate);
    // The hook comes last, with formats, header texts and datasets in place, so what it changes is
    // not overwritten here.
    if (choice.prepare)
        choice.prepare(rep);
    return rep;
}

} // namespace

// Makes the pages at once. The data lives only for this call and the rows are read from the result
// itself, so no copy is needed.
report::PreparedReport preparePages(const ReportDefinition& def, const ReportRequest& request, ReportResult& result,
                                    const QString& agency, const QDate& printDate, const QByteArray& agencyLogo)
{
    PagesData data;
    report::Report rep = layoutReport(def, request, result, agency, printDate, agencyLogo, data, false);
    return rep.prepare();
}

// Here pages are made after this call has returned, so the data is shared with the prepared report
// and holds its own table. The result can then be sorted for another view without disturbing pages
// still to come. No print date is set.
report::PreparedReport preparePagesOnDemand(const ReportDefinition& def, const ReportRequest& request,
                                            ReportResult& result, const QString& agency, const QByteArray& agencyLogo)
{
    auto data = std::make_shared<PagesData>();
    report::Report rep = layoutReport(def, request, result, agency, {}, agencyLogo, *data, true);
    return report::Report::prepareOnDemand(std::move(rep), data);
}

// With prefix "PedEfePer_", 20/12/2025 at 14:05:09 gives "PedEfePer_20122025140509.pdf".
QString mailPdfName(const QString& prefix, const QDateTime& when)
{
    return prefix + when.toString(QStringLiteral("ddMMyyyyHHmmss")) + QStringLiteral(".pdf");
}

// Leaves a PDF and a one-line list naming it, and returns the draft that goes with them. Trouble
// with the list file returns nothing and fills `why`, which must not be null; a folder that cannot
// be made or a failed read of the agency throws DbError instead. A definition without a MailSpec
// takes the default one.
std::optional<MailHandOff> writeMail(const ReportDefinition& def, const ReportRequest& request, ReportResult& result,
                                     TDMTab& dm, const QDateTime& when, QString* why)
{
    const MailSpec spec = def.mail.value_or(MailSpec{});
    const QString dir = AppPaths::emailDir();
    if (!AppPaths::ensureDir(dir))
        throw DbError(QStringLiteral("Não Pude Criar o diretório ") + QDir::toNativeSeparators(dir));
    const QString trouble = QStringLiteral("HOUVE UM PROBLEMA COM O ARQUIVO A ANEXAR.. ");
    MailHandOff out;
    out.listPath = dir + u'/' + OrderMailHandOff::attachmentListName(request.codUsu);
    // a list left from another mailing would attach its files: it goes before anything is made
    if (!OrderMailHandOff::removeHandOffFile(AppPaths::findIgnoringCase(out.listPath), trouble, why))
        return std::nullopt;

    // the agency's address is where the mail goes: a failed read is said (DbError), no mail made
    QString agency, email;
    QByteArray logo;
    QSqlQuery q = Sql::exec(dm.KalmetQuibTransFB(), QStringLiteral("select NOME, EMAIL, FIGURA from USUARIO where CODIGO = :Codigo"),
                            {{QStringLiteral(":Codigo"), request.codUs}});
    if (q.next()) {
        agency = q.value(0).toString();
        email = q.value(1).toString().trimmed();
        logo = q.value(2).toByteArray();
    }
    out.pdfPath = dir + u'/' + mailPdfName(spec.filePrefix, when);
    // The PDF comes before the list, so a failure thrown here leaves no list pointing at it.
    // chopped(1) drops the prefix's closing separator ("PedEfePer_" becomes "PedEfePer"), so the
    // prefix must not be empty.
    preparePages(def, request, result, agency, when.date(), logo).writePdf(out.pdfPath, spec.archival, spec.filePrefix.chopped(1));

    // QSaveFile puts the file under its name only at commit, so a write that fails halfway leaves
    // no partial list. The line is the PDF's path with native separators, in cp1252 and ended by
    // CR LF.
    QSaveFile f(out.listPath);
    const QByteArray line = cp1252::encode(QDir::toNativeSeparators(out.pdfPath)) + "\r\n";
    if (!f.open(QIODevice::WriteOnly) || f.write(line) != line.size() || !f.commit()) {
        *why = trouble + QStringLiteral("O ARQUIVO ") + QDir::toNativeSeparators(out.listPath) +
               QStringLiteral(" NÃO PÔDE SER GRAVADO");
        return std::nullopt;
    }
    // The agency's own address, empty when its record was not found; the recipient look-up of the
    // MailSpec is not consulted here.
    out.draft.to = email;
    out.draft.subject = spec.subject;
    out.draft.body = spec.body ? spec.body(request, agency) : QString();
    out.draft.useListFile = true;
    return out;
}

// A name ending in "#" declares a family: "VAL#" answers to "VAL1" and "val12", but not to "VAL"
// or "VAL1A". Any other name must match whole, whatever the case.
bool ReportColumn::names(const QString& field) const
{
    if (!name.endsWith(u'#'))
        return field.compare(name, Qt::CaseInsensitive) == 0;
    // a numbered family: the stem and a number after it
    const QStringView stem = QStringView(name).chopped(1);
    if (field.size() <= stem.size() || !field.startsWith(stem, Qt::CaseInsensitive))
        return false;
    for (const QChar ch : QStringView(field).mid(stem.size()))
        if (!ch.isDigit())
            return false;
    return true;
}

// The pointer leads into `list`, so it holds only while the list is neither changed nor destroyed.
const ReportColumn* ReportColumns::find(const QString& field) const
{
    // the field as spelt wins over a family or another spelling
    for (const ReportColumn& c : list)
        if (c.name == field)
            return &c;
    for (const ReportColumn& c : list)
        if (c.names(field))
            return &c;
    return nullptr;
}

// Totals a run of rows exactly, as Money. A ratio is taken from the two sums, not averaged over
// the rows: 50 of 100 and 10 of 300 give 60 / 400 * 100 = 15, where the mean of the rows' shares
// would be about 26.67. A zero denominator gives zero.
Money columnTotal(const ReportColumn& column, const ReportTable& rows, int first, int count)
{
    switch (column.total) {
    case ReportColumn::Total::None:
        return {};
    case ReportColumn::Total::Sum:
        return rows.sum(column.name, first, count);
    case ReportColumn::Total::Count:
        // Counts only rows that exist: of 10 rows, first 8 and count 5 give 2, and first 12 gives
        // 0 and not -2.
        return Money::fromInt(std::max(0, std::min(count, int(rows.rows.size()) - first)));
    case ReportColumn::Total::Ratio: {
        const Money num = rows.sum(column.numerator, first, count);
        const Money den = rows.sum(column.denominator, first, count);
        if (den.isZero())
            return {};
        try {
            // The two raw values carry the same scale, which cancels in the division, so kScale is
            // multiplied in to give the quotient its decimals back. The cast comes first so that
            // the product is formed in 128 bits.
            return Money::fromQuotient(__int128(num.raw()) * column.ratioScale * Money::kScale, den.raw(),
                                       Money::Rounding::HalfEven);
        } catch (const MoneyOverflow&) {
            // a share over next to nothing tells nothing
            return {};
        }
    }
    }
    return {};
}

namespace {
// A column's sum as a double: a floating-point column's values as they are, the others' exactly.
double realSum(const ReportTable& rows, const QString& name, int first, int count)
{
    const int c = rows.column(name);
    // A column that is missing or not floating-point goes through the table's own exact sum and
    // becomes a double only at the end.
    if (c < 0 || rows.type(c) != ReportTable::Type::Double)
        return rows.sum(name, first, count).toDouble();
    double total = 0;
    for (int r = std::max(first, 0); r < first + count && r < rows.rowCount(); ++r)
        total += rows.cell(r, c).toDouble();
    return total;
}
} // namespace

// The double counterpart of the Ratio case in columnTotal. Numerator and denominator each follow
// their own column's type, so one may be summed as doubles and the other exactly. A zero
// denominator gives 0.
double realRatioTotal(const ReportColumn& column, const ReportTable& rows, int first, int count)
{
    const double den = realSum(rows, column.denominator, first, count);
    return den == 0 ? 0.0 : realSum(rows, column.numerator, first, count) * column.ratioScale / den;
}

Money columnTotal(const ReportColumn& column, const ReportTable& rows)
{
    return columnTotal(column, rows, 0, int(rows.rows.size()));
}

// Completes a layout so that writeSheet needs no declaration. With no columns stated it takes the
// declared ones that have a caption, except families and those in leftOut, then adds `more`;
// stated columns are taken as they are. It works on its own copy of the layout and returns it.
SheetLayout resolveSheet(const ReportColumns& declared, SheetLayout layout)
{
    if (layout.columns.isEmpty()) {
        for (const ReportColumn& c : declared.list) {
            if (c.caption.isEmpty() || c.family() || layout.leftOut.contains(c.name))
                continue;
            SheetColumn col = SheetColumn::of(c.name);
            if (const auto t = layout.titles.constFind(c.name); t != layout.titles.cend())
                col = col.titled(*t);
            if (const auto f = layout.formats.constFind(c.name); f != layout.formats.cend())
                col = col.formatted(*f);
            layout.columns << col;
        }
        layout.columns << layout.more;
        layout.more.clear();
    }
    for (SheetColumn& col : layout.columns) {
        // a titled column with no field stays empty
        const ReportColumn* c = col.field.isEmpty() ? nullptr : declared.find(col.field);
        if (!c && col.field.isEmpty()) {
            col.title = col.ownTitle.value_or(col.title);
            continue;
        }
        // A field no declaration knows keeps the cell kind and total flag its maker gave it, with
        // its own title and format applied if stated; the listener is told of the name.
        if (!c) {
            if (auto* heard = undeclaredColumn.load())
                heard(col.field);
            col.title = col.ownTitle.value_or(col.title);
            col.format = col.ownFormat.value_or(col.format);
            continue;
        }
        col.title = col.ownTitle.value_or(c->caption);
        // A numeric column marked as a code is written as text, not as a number.
        col.cell = c->numeric() && !c->code ? SheetColumn::Cell::Number
                   : c->type == ReportColumn::Type::Date || c->type == ReportColumn::Type::DayText ? SheetColumn::Cell::Date
                                                                                                    : SheetColumn::Cell::Text;
        // The sheet's own format wins, then the declared sheetFormat, then the format shared with
        // the other views.
        col.format = col.ownFormat.value_or(c->sheetFormat.isEmpty() ? c->format : c->sheetFormat);
        // With the layout's totals switched off the rule is cleared, which also clears `total`
        // below, so writeSheet skips the column in its totals line.
        col.rule = layout.totals ? c->total : ReportColumn::Total::None;
        col.total = col.rule != ReportColumn::Total::None;
        col.numerator = c->numerator;
        col.denominator = c->denominator;
        col.ratioScale = c->ratioScale;
    }
    return layout;
}

// Calls def.sheet unchecked, so it is for definitions that have a workbook. The columns resolve
// against def.columns, not the items table's.
SheetLayout sheetOf(const ReportDefinition& def, const ReportRequest& request, const ReportResult& result)
{
    return resolveSheet(def.columns, def.sheet(request, result));
}

void writeDay(sheet::XlsxWriter& out, int row, int column, const QVariant& v, const QString& format)
{
    // a day held as the text the windows show ("20/12/2025") is that day; other text a clerk
    // typed in its place ("SEM DATA", "IMEDIATO") is kept as written
    if (v.typeId() == QMetaType::QString) {
        const QString text = v.toString();
        // The whole text must be a real day in this pattern: " 20/12/2025 " becomes a date, while
        // "31/02/2025" fails and is written as text.
        const QDate day = QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy"));
        if (day.isValid())
            out.setDate(row, column, day, format);
        else if (!text.isEmpty())
            out.setText(row, column, text);
        return;
    }
    out.setDate(row, column, v.toDate(), format);
}

// Expects a resolved layout. The layout counts rows from 1 and the writer from 0, hence the "- 1"
// on each row taken from it: titles at row 8 go to index 7.
void writeSheet(const SheetLayout& layout, const ReportTable& rows, sheet::XlsxWriter& out)
{
    // the rows stay as they are: the workbook reads them through their sorted positions
    const std::vector<int> order = rows.orderBy(layout.sortKeys);
    for (int i = 0; i < layout.headLines.size(); ++i)
        out.setText(layout.headRow - 1 + i, 0, layout.headLines.at(i));
    for (int c = 0; c < layout.columns.size(); ++c)
        out.setText(layout.titleRow - 1, c, layout.columns.at(c).title);
    // Positions are looked up once per column and not once per cell; -1 stands for a column the
    // table lacks.
    QList<int> fields;
    for (const SheetColumn& col : layout.columns)
        fields << rows.column(col.field);
    int row = layout.firstDataRow - 1;
    for (int r = 0; r < rows.rowCount(); ++r, ++row) {
        const int at = order[size_t(r)];
        for (int c = 0; c < layout.columns.size(); ++c) {
            const SheetColumn& col = layout.columns.at(c);
            switch (col.cell) {
            case SheetColumn::Cell::Number:
                // a double goes in as it is, for the sheet's format to round it once
                out.setNumber(row, c,
                              fields.at(c) >= 0 && rows.type(fields.at(c)) == ReportTable::Type::Double
                                  ? rows.cell(at, fields.at(c)).toDouble()
                                  : rows.money(at, fields.at(c)).toDouble(),
                              col.format);
                break;
            case SheetColumn::Cell::Date:
                writeDay(out, row, c, rows.cell(at, fields.at(c)), col.format);
                break;
            case SheetColumn::Cell::Text:
                out.setText(row, c, rows.text(at, fields.at(c)));
                break;
            }
        }
    }
    // 1-based: the last line, or the row above the first line when there is none
    const int last = layout.firstDataRow - 1 + rows.rowCount();
    const int totalsRow = last + layout.totalsGap - 1;
    for (int c = 0; c < layout.columns.size(); ++c) {
        const SheetColumn& col = layout.columns.at(c);
        if (!col.total)
            continue;
        // The total functions take a declared column, so one is rebuilt from what resolveSheet
        // copied. A column flagged for a total but without a rule, as one made by hand may be, is
        // summed.
        ReportColumn rule;
        rule.name = col.field;
        rule.total = col.rule == ReportColumn::Total::None ? ReportColumn::Total::Sum : col.rule;
        rule.numerator = col.numerator;
        rule.denominator = col.denominator;
        rule.ratioScale = col.ratioScale;
        // a floating-point column's ratio goes in as a double, for the sheet's format to round it once
        const bool realRatio = rule.total == ReportColumn::Total::Ratio && fields.at(c) >= 0
                               && rows.type(fields.at(c)) == ReportTable::Type::Double;
        out.setNumber(totalsRow, c,
                      realRatio ? realRatioTotal(rule, rows, 0, rows.rowCount()) : columnTotal(rule, rows).toDouble(),
                      col.format);
    }
    out.autoFitColumns();
}

// Unlike writeSheet alone, this leaves the caller's rows in the sheet's order.
void fillSheet(const SheetLayout& layout, ReportTable& rows, sheet::XlsxWriter& out)
{
    rows.sortBy(layout.sortKeys);
    writeSheet(layout, rows, out);
}

QString sheetDoneMessage()
{
    return QStringLiteral(
        "PROCESSO EFETIVADO..SE NÃO ESTIVER VISUALIZANDO A PLANILHA CLIQUE NO LOGO DO WINDOWS A ESQUERDA ABAIXO");
}

QString sheetFailedMessage()
{
    return QStringLiteral("Versão do Ms-ExcelIncompatível");
}

} // namespace reports

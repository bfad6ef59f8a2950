#include "reports/frame/report_run.h"

#include "data/db_error.h"
#include "data/shared_query.h"
#include "orders/service/order_mail_handoff.h"
#include "platform/core/app_paths.h"
#include "platform/report/dataset.h"
#include "platform/report/report.h"
#include "platform/sheet/xlsx_writer.h"
#include "platform/text/cp1252.h"
#include "ui/calendar_popup.h"
#include "ui/lookup_filter.h"
#include "ui/period_fields.h"

#include <QCollator>
#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <numeric>
#include <algorithm>

namespace reports {

QString ReportRequest::label(const QString& kind) const
{
    const auto it = filters.constFind(kind);
    return it == filters.cend() || it->label.isEmpty() ? QString::fromLatin1(LookupFilter::kNoFilter) : it->label;
}

int ReportTable::column(const QString& name) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant ReportTable::value(int row, const QString& name) const
{
    const int c = column(name);
    if (c < 0 || row < 0 || row >= int(rows.size()))
        return {};
    return rows[size_t(row)].value(c);
}

namespace {

// Names sort as Portuguese readers expect ("Órion" among the O's, not after "Zeca"); texts the
// collation holds equal still differ by their characters, so groups split only on equal keys.
int compareTexts(const QString& a, const QString& b)
{
    thread_local const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Portuguese, QLocale::Brazil));
        c.setCaseSensitivity(Qt::CaseSensitive);
        return c;
    }();
    if (const int r = collator.compare(a, b); r != 0)
        return r;
    return QString::compare(a, b);
}

int compareValues(const QVariant& a, const QVariant& b)
{
    if (a.metaType() == QMetaType::fromType<Money>() || b.metaType() == QMetaType::fromType<Money>()) {
        const Money x = a.value<Money>(), y = b.value<Money>();
        return x < y ? -1 : y < x ? 1 : 0;
    }
    if (a.typeId() == QMetaType::QDate || b.typeId() == QMetaType::QDate) {
        const QDate x = a.toDate(), y = b.toDate();
        return x < y ? -1 : y < x ? 1 : 0;
    }
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return compareTexts(a.toString(), b.toString());
    const double x = a.toDouble(), y = b.toDouble();
    return x < y ? -1 : y < x ? 1 : 0;
}

} // namespace

namespace {
// The column indexes of the named keys that the table has.
QList<int> keyColumns(const ReportTable& t, const QStringList& keys)
{
    QList<int> cols;
    for (const QString& k : keys)
        if (const int c = t.column(k); c >= 0)
            cols << c;
    return cols;
}

bool rowBefore(const QList<int>& cols, const QVariantList& a, const QVariantList& b)
{
    for (int c : cols) {
        const int r = compareValues(a.value(c), b.value(c));
        if (r != 0)
            return r < 0;
    }
    return false;
}
} // namespace

void ReportTable::sortBy(const QStringList& keys)
{
    const QList<int> cols = keyColumns(*this, keys);
    if (cols.isEmpty())
        return;
    std::stable_sort(rows.begin(), rows.end(),
                     [&cols](const QVariantList& a, const QVariantList& b) { return rowBefore(cols, a, b); });
}

std::vector<int> ReportTable::orderBy(const QStringList& keys) const
{
    std::vector<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    const QList<int> cols = keyColumns(*this, keys);
    if (!cols.isEmpty())
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return rowBefore(cols, rows[a], rows[b]); });
    return order;
}

void ReportTable::keepOnly(const std::function<bool(const QVariantList&)>& keep)
{
    rows.erase(std::remove_if(rows.begin(), rows.end(), [&keep](const QVariantList& r) { return !keep(r); }), rows.end());
}

Money ReportTable::sum(const QString& name) const
{
    return sum(name, 0, int(rows.size()));
}

Money ReportTable::sum(const QString& name, int first, int count) const
{
    const int c = column(name);
    Money total;
    if (c < 0)
        return total;
    for (int r = first; r < first + count && r < int(rows.size()); ++r) {
        const QVariant v = rows[size_t(r)].value(c);
        total += v.metaType() == QMetaType::fromType<Money>() ? v.value<Money>() : Money::fromVariant(v);
    }
    return total;
}

std::vector<ReportTable::Group> ReportTable::groups(const QString& field) const
{
    std::vector<Group> out;
    const int c = column(field);
    if (c < 0)
        return out;
    for (int r = 0; r < int(rows.size()); ++r) {
        const QVariant v = rows[size_t(r)].value(c);
        if (out.empty() || compareValues(out.back().key, v) != 0)
            out.push_back({v, r, 0});
        ++out.back().count;
    }
    return out;
}

PeriodCheck::Outcome PeriodCheck::resolve(const QString& fromText, const QString& toText, const QDate& today,
                                          int daysBack)
{
    Outcome o;
    auto take = [](const QString& text, const QDate& fallback, QString& outText, QDate& outDate) {
        if (text.trimmed().isEmpty() || PeriodFields::isBlank(text)) {
            outDate = fallback;
            outText = CalendarDates::toField(fallback);
            return true;
        }
        outDate = CalendarDates::fromField(text);
        outText = text;
        return outDate.isValid();
    };
    if (!take(fromText, today.addDays(-daysBack), o.fromText, o.from)) {
        o.field = 1;
        return o;
    }
    if (!take(toText, today, o.toText, o.to) || o.to < o.from) {
        o.field = 2;
        return o;
    }
    o.ok = true;
    return o;
}

ReportRun::ReportRun(TDMTab& dm, const ReportRequest& request, Step step, const bool* stop)
    : dm_(dm), request_(request), step_(std::move(step)), stop_(stop)
{
}

ReportRun::ReportRun(TDMTab& dm, const ReportRequest& request, const std::atomic_bool* stop)
    : dm_(dm), request_(request), stop_(nullptr), sharedStop_(stop)
{
}

QSqlQuery ReportRun::exec(DbId db, const QString& sql, const QVariantMap& params)
{
    ++statements_;
    return Sql::exec(dm_.db(db), sql, params);
}

QSqlQuery ReportRun::execPositional(DbId db, const QString& sql, const QVariantList& values)
{
    ++statements_;
    QSqlQuery q(dm_.db(db));
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw DbError(QStringLiteral("ERRO NO COMANDO"), q.lastError());
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        throw DbError(QStringLiteral("ERRO NO BANCO DE DADOS"), q.lastError());
    return q;
}

bool ReportRun::step()
{
    if (step_)
        step_();
    if ((stop_ && *stop_) || (sharedStop_ && sharedStop_->load()))
        stopped_ = true;
    return stopped_;
}

ReportResult gather(const ReportDefinition& def, ReportRun& run)
{
    ReportResult r;
    if (def.gather)
        r = def.gather(run);
    r.stopped = run.stopped();
    r.statements = run.statements();
    return r;
}

QString boundList(const QString& prefix, const QVariantList& values, int first, int count, QVariantMap& params)
{
    QStringList names;
    for (int i = first; i < std::min<int>(first + count, values.size()); ++i) {
        const QString p = QStringLiteral(":%1%2").arg(prefix).arg(i - first);
        names << p;
        params.insert(p, values.at(i));
    }
    return names.join(QStringLiteral(", "));
}

namespace {

// A column of the agency's record (its name from code); null when unread.
QVariant agencyColumn(TDMTab& dm, int codUs, QLatin1String column)
{
    try {
        return Sql::scalar(dm.KalmetQuibTransFB(), QStringLiteral("select %1 from USUARIO where CODIGO = :Codigo").arg(column),
                           {{QStringLiteral(":Codigo"), codUs}});
    } catch (const DbError&) {
        return {};
    }
}

} // namespace

QString agencyName(TDMTab& dm, int codUs) { return agencyColumn(dm, codUs, QLatin1String("NOME")).toString(); }

QByteArray agencyLogo(TDMTab& dm, int codUs) { return agencyColumn(dm, codUs, QLatin1String("FIGURA")).toByteArray(); }

QHash<QString, QString> headerMemos(const ReportDefinition& def, const ReportRequest& request)
{
    QHash<QString, QString> m;
    m.insert(QStringLiteral("PeriodoRel"), request.periodText());
    for (const FilterSpec& f : def.filters) {
        if (f.memo.isEmpty() || !f.kind)
            continue;
        const FilterValue v = request.filters.value(f.kind->name);
        m.insert(f.memo, f.memoAlways || v.isSet() ? request.label(f.kind->name) : f.unsetMemo);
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
class TableDataset : public report::Dataset {
public:
    explicit TableDataset(const ReportTable& t) : t_(t), row_(t.rows.empty() ? -1 : 0)
    {
        for (int i = 0; i < t.columns.size(); ++i)
            index_.insert(t.columns.at(i).toLower(), i);
    }
    int fieldCount() const override { return int(t_.columns.size()); }
    QString fieldName(int index) const override { return t_.columns.value(index); }
    int fieldIndex(const QString& name) const override { return index_.value(name.toLower(), -1); }
    using Dataset::value;
    QVariant value(int index) const override
    {
        if (!hasRow() || index < 0)
            return {};
        return printable(t_.rows[size_t(row_)].value(index));
    }
    bool hasRow() const override { return row_ >= 0 && row_ < int(t_.rows.size()); }
    bool first() override
    {
        row_ = t_.rows.empty() ? -1 : 0;
        return row_ == 0;
    }
    bool next() override
    {
        if (row_ + 1 >= int(t_.rows.size()))
            return false;
        ++row_;
        return true;
    }
    bool previous() override
    {
        if (row_ <= 0)
            return false;
        --row_;
        return true;
    }

private:
    const ReportTable& t_;
    QHash<QString, int> index_;
    int row_;
};

} // namespace

namespace {

// What the pages read: the rows in the layout's order, and the agency's record.
struct PagesData {
    ReportTable table;
    std::unique_ptr<TableDataset> rows;
    report::MemoryDataset usu{{QStringLiteral("NOME"), QStringLiteral("FIGURA")}};
};

report::Report layoutReport(const ReportDefinition& def, const ReportRequest& request, ReportResult& result,
                            const QString& agency, const QDate& printDate, const QByteArray& agencyLogo,
                            PagesData& data, bool copyRows)
{
    const LayoutChoice choice = def.layout(request, result);
    ReportTable& table = choice.items ? result.items : result.rows;
    table.sortBy(choice.sortKeys);
    if (copyRows)
        data.table = table; // the rows' lists are shared, not copied
    data.rows = std::make_unique<TableDataset>(copyRows ? data.table : table);
    data.usu.addRow({agency, agencyLogo});
    data.usu.setCurrentRow(0);

    report::Report rep = report::Report::fromFile(choice.templatePath);
    // every item set afresh, so nothing of an earlier run shows; an item the layout lacks is skipped
    QHash<QString, QString> memos = headerMemos(def, request);
    for (auto it = choice.memos.cbegin(); it != choice.memos.cend(); ++it)
        memos.insert(it.key(), it.value());
    for (auto it = memos.cbegin(); it != memos.cend(); ++it)
        if (report::TextObject* t = rep.findText(it.key()))
            t->setText(it.value());
    for (const QString& name : choice.hidden)
        if (report::ReportObject* o = rep.find(name))
            o->setVisible(false);
    rep.setDataset(choice.dataset, data.rows.get());
    rep.setDataset(QStringLiteral("frxDBDatasetUsu"), &data.usu);
    if (printDate.isValid())
        rep.setPrintDate(printDate);
    if (choice.prepare)
        choice.prepare(rep);
    return rep;
}

} // namespace

report::PreparedReport preparePages(const ReportDefinition& def, const ReportRequest& request, ReportResult& result,
                                    const QString& agency, const QDate& printDate, const QByteArray& agencyLogo)
{
    PagesData data;
    report::Report rep = layoutReport(def, request, result, agency, printDate, agencyLogo, data, false);
    return rep.prepare();
}

report::PreparedReport preparePagesOnDemand(const ReportDefinition& def, const ReportRequest& request,
                                            ReportResult& result, const QString& agency, const QByteArray& agencyLogo)
{
    auto data = std::make_shared<PagesData>();
    report::Report rep = layoutReport(def, request, result, agency, {}, agencyLogo, *data, true);
    return report::Report::prepareOnDemand(std::move(rep), data);
}

QString mailPdfName(const QString& prefix, const QDateTime& when)
{
    return prefix + when.toString(QStringLiteral("ddMMyyyyHHmmss")) + QStringLiteral(".pdf");
}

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

    QString agency, email;
    QByteArray logo;
    try {
        QSqlQuery q = Sql::exec(dm.KalmetQuibTransFB(), QStringLiteral("select NOME, EMAIL, FIGURA from USUARIO where CODIGO = :Codigo"),
                                {{QStringLiteral(":Codigo"), request.codUs}});
        if (q.next()) {
            agency = q.value(0).toString();
            email = q.value(1).toString().trimmed();
            logo = q.value(2).toByteArray();
        }
    } catch (const DbError&) {
    }
    out.pdfPath = dir + u'/' + mailPdfName(spec.filePrefix, when);
    preparePages(def, request, result, agency, when.date(), logo).writePdf(out.pdfPath, spec.archival, spec.filePrefix.chopped(1));

    QSaveFile f(out.listPath);
    const QByteArray line = cp1252::encode(QDir::toNativeSeparators(out.pdfPath)) + "\r\n";
    if (!f.open(QIODevice::WriteOnly) || f.write(line) != line.size() || !f.commit()) {
        *why = trouble + QStringLiteral("O ARQUIVO ") + QDir::toNativeSeparators(out.listPath) +
               QStringLiteral(" NÃO PÔDE SER GRAVADO");
        return std::nullopt;
    }
    out.draft.to = email;
    out.draft.subject = spec.subject;
    out.draft.body = spec.body ? spec.body(request, agency) : QString();
    out.draft.useListFile = true;
    return out;
}

void writeSheet(const SheetLayout& layout, const ReportTable& rows, sheet::XlsxWriter& out)
{
    // the rows stay as they are: the workbook reads them through their sorted positions
    const std::vector<int> order = rows.orderBy(layout.sortKeys);
    for (int i = 0; i < layout.headLines.size(); ++i)
        out.setText(layout.headRow - 1 + i, 0, layout.headLines.at(i));
    for (int c = 0; c < layout.columns.size(); ++c)
        out.setText(layout.titleRow - 1, c, layout.columns.at(c).title);
    int row = layout.firstDataRow - 1;
    for (int r = 0; r < int(rows.rows.size()); ++r, ++row) {
        for (int c = 0; c < layout.columns.size(); ++c) {
            const SheetColumn& col = layout.columns.at(c);
            const QVariant v = rows.value(order[r], col.field);
            switch (col.cell) {
            case SheetColumn::Cell::Number:
                out.setNumber(row, c,
                              v.metaType() == QMetaType::fromType<Money>() ? v.value<Money>().toDouble()
                                                                           : Money::fromVariant(v).toDouble(),
                              col.format);
                break;
            case SheetColumn::Cell::Date:
                out.setDate(row, c, v.toDate(), col.format);
                break;
            case SheetColumn::Cell::Text:
                out.setText(row, c, v.toString());
                break;
            }
        }
    }
    // 1-based: the last line, or the row above the first line when there is none
    const int last = layout.firstDataRow - 1 + int(rows.rows.size());
    const int totalsRow = last + layout.totalsGap - 1;
    for (int c = 0; c < layout.columns.size(); ++c) {
        const SheetColumn& col = layout.columns.at(c);
        if (col.total)
            out.setNumber(totalsRow, c, rows.sum(col.field).toDouble(), col.format);
    }
    out.autoFitColumns();
}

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

/*
 * Runs a report: Report holds the template, datasets and hooks, and an Engine walks the bands over
 * the data to produce pages. run() sorts the bands into sections, registers the aggregates, then
 * prints each section row by row, opening and closing groups as their keys change, and ends with
 * the summary. prepare() does this in one pass. prepareOnDemand() runs a count pass that notes
 * where pages can be resumed, then draws pages when asked for. The passes share the report's
 * dataset cursors, so PagesOnDemand lets one run at a time.
 */
#include "platform/report/report.h"

#include "platform/core/fonts.h"
#include "platform/report/report_engine_p.h"
#include "platform/report/report_error.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

namespace report {

namespace {

// Numbers the engines, the first being 1. Expression nodes outlive an engine and cache their
// aggregate slot, so the number tells a slot of this engine from one left by another.
std::atomic<quint64> g_epoch{0};

// A number or a date is one figure: drawn on one line, never broken (a text under a number or
// date format, or one value alone that is a number or a date).
bool isFigure(const DisplayFormat& fmt, const Value& alone)
{
    return (fmt.kind != DisplayFormat::Kind::None && !fmt.isNone()) || alone.isNumber() || alone.isDate();
}

} // namespace

// Without a print date on the report, today's date is read once, so a run that crosses midnight
// prints a single date.
Engine::Engine(Report& r)
    : r_(r), t_(r.tpl_), epoch_(++g_epoch),
      printDate_(r.printDate_.isValid() ? r.printDate_ : QDate::currentDate()) {}

// ---- expr::Context

Value Engine::variable(expr::Variable v)
{
    switch (v) {
    case expr::Variable::Date:
        // made once: a date at midnight asks the time zone every time it is made
        if (!date_)
            date_ = Value::date(printDate_);
        return *date_;
    case expr::Variable::Page: return Value::number(Money::fromInt(pageNo_));
    // The page count is unknown while pages are being laid out, so a mark goes into the text and
    // the number takes its place later.
    case expr::Variable::TotalPages: return Value::text(QString(kTotalPagesMark));
    case expr::Variable::Line: return Value::number(Money::fromInt(row_));
    }
    return {};
}

// Gives the total as it stands now. A slot cached by another engine is looked up again for the
// band being printed, and an aggregate with nothing to run over gives zero.
Value Engine::aggregate(const expr::Node& node)
{
    int slot = node.slot;
    if (node.slotEpoch != epoch_ || slot < 0)
        slot = registerAggregate(node, current_);
    if (slot < 0)
        return Value::number(Money());
    const Aggregate& a = aggs_[size_t(slot)];
    return Value::number(node.isCount ? Money::fromInt(a.count) : a.sum);
}

// ---- aggregates

int Engine::registerAggregate(const expr::Node& node, const Band* scope)
{
    // An aggregate that names no band runs over the first section's data band.
    const Band* over = nullptr;
    if (node.band.isEmpty()) {
        for (const Section& s : sections_)
            if (s.master) { over = s.master; break; }
    } else {
        over = t_.findBand(node.band);
    }
    // Nothing is cached on the node here, so aggregate() tries again at each call and gives zero
    // while this holds.
    if (!over || over->type() != BandType::MasterData)
        return -1;
    // One accumulator per aggregate text and printing band: two objects of a footer showing the
    // same sum share it.
    const QString key = node.source + u'\x1f' + (scope ? scope->name() : QString()) + u'\x1f' + over->name();
    // The printing band is part of the key because it decides when the total restarts: the same
    // sum restarts per group in a group footer, per page in a page footer, and not at all in the
    // summary.
    int slot = aggKeys_.value(key, -1);
    if (slot < 0) {
        slot = int(aggs_.size());
        // Keeps a pointer to the first node seen for the key, so the template's expressions must
        // stay in place while the engine runs.
        aggs_.push_back(Aggregate{&node, over, Money(), 0});
        aggKeys_.insert(key, slot);
        aggsOver_[over].append(slot);
        if (scope && scope->type() == BandType::GroupFooter) {
            // The reset hangs on the group's header, as openGroups() clears the totals when a new
            // group begins.
            if (const Band* header = t_.findBand(scope->groupHeader()))
                aggsResetByGroup_[header].append(slot);
        } else if (scope && (scope->type() == BandType::PageFooter || scope->type() == BandType::PageHeader)) {
            aggsResetByPage_.append(slot);
            aggs_[size_t(slot)].perPage = true;
        }
    }
    node.slot = slot;
    node.slotEpoch = epoch_;
    return slot;
}

// Finds the aggregates in the bands' texts before the first row is printed. One registered only
// when its footer prints would have missed the rows before it.
void Engine::registerAggregates()
{
    for (Band& b : t_.bands) {
        for (const auto& obj : b.objects()) {
            if (obj->kind() != ReportObject::Kind::Text)
                continue;
            for (const auto& part : static_cast<const TextObject&>(*obj).parsedText().parts())
                if (part.expr)
                    for (const expr::Node* n : part.expr->aggregates())
                        registerAggregate(*n, &b);
        }
    }
}

// Adds the current row to the totals that run over this band. The dataset must still be on that
// row, as the expression is evaluated here.
void Engine::accumulate(const Band& band)
{
    const auto it = aggsOver_.constFind(&band);
    if (it == aggsOver_.constEnd())
        return;
    for (int slot : *it) {
        Aggregate& a = aggs_[size_t(slot)];
        Money value;
        // A count needs no value, so its expression is not evaluated.
        if (!a.node->isCount && a.node->a) {
            try {
                value = expr::evaluate(*a.node->a, *this, epoch_).toNumber();
            } catch (const expr::Unresolved& u) {
                fail(u.what, a.node->source);
            }
        }
        // A page's total takes the row only when countOnPage() is called, so until then the value
        // waits in unplaced_ and the total stays as it was.
        if (a.perPage) {
            unplaced_.push_back({slot, value});
            continue;
        }
        ++a.count;
        a.sum += value;
    }
}

void Engine::countOnPage()
{
    for (const Unplaced& u : unplaced_) {
        Aggregate& a = aggs_[size_t(u.slot)];
        ++a.count;
        a.sum += u.value;
    }
    unplaced_.clear();
}

// Clears the totals but keeps the slots, so the slot numbers cached on the nodes stay valid.
void Engine::resetAggregates(const QVector<int>& which)
{
    for (int slot : which) {
        aggs_[size_t(slot)].sum = Money();
        aggs_[size_t(slot)].count = 0;
    }
}

// ---- values and text

Value Engine::fieldValue(const void* owner, const QString& ds, const QString& field, const QString& object)
{
    // The dataset and the field's index are looked up once per owner and again when its binding
    // names something else, so a hook may rebind an object between rows. The value itself is read
    // from the dataset's current row.
    Bound& b = bound_[owner];
    if (!b.data || b.dataset != ds || b.field != field) {
        Dataset* d = r_.dataset(ds);
        if (!d)
            fail(QStringLiteral("o conjunto de dados \"%1\" não foi informado").arg(ds), object);
        const int idx = d->fieldIndex(field);
        if (idx < 0)
            fail(QStringLiteral("o campo \"%1\" não existe em \"%2\"").arg(field, ds), object);
        b = Bound{ds, field, d, idx};
    }
    return Value::fromVariant(b.data->value(b.index));
}

// Joins literals and formatted values. An expression that cannot be resolved is an error in strict
// text; otherwise its raw source is printed in its place.
QString Engine::evaluate(const ParsedText& pt, const DisplayFormat& fmt, const QString& object, bool* figure)
{
    QString s;
    Value alone;
    int values = 0;
    bool literal = false;
    for (const auto& part : pt.parts()) {
        if (!part.expr) {
            s += part.literal;
            // Blanks around a value do not count as text, so a lone number with a space beside it
            // is still a figure.
            literal = literal || !part.literal.trimmed().isEmpty();
            continue;
        }
        try {
            const Value v = part.expr->evaluate(*this, epoch_);
            if (figure && values++ == 0)
                alone = v;
            s += fmt.apply(v);
        } catch (const expr::Unresolved& u) {
            if (pt.isStrict())
                fail(u.what, object);
            s += part.raw;
            literal = true;
        }
    }
    // Without a number or date format, only a single value with no words around it can be a
    // figure. A word before the number, or a second value, makes it ordinary text that may be
    // broken.
    if (figure)
        *figure = isFigure(fmt, values == 1 && !literal ? alone : Value());
    return s;
}

QString Engine::textOf(const TextObject& o, bool* figure)
{
    // The object serves as the owner of the cached binding, the source of the text and the binding
    // itself.
    return contentOf(o, o, o, o.format(), figure);
}

QString Engine::contentOf(const ReportObject& o, const ExpressionText& text, const DataBinding& binding,
                          const DisplayFormat& fmt, bool* figure)
{
    // A data binding wins over the object's own text, which is then not looked at.
    if (binding.isDataBound()) {
        const Value v = fieldValue(&o, binding.dataset(), binding.field(), o.name());
        if (figure)
            *figure = isFigure(fmt, v);
        return fmt.apply(v);
    }
    const ParsedText& pt = text.parsedText();
    if (!pt.hasExpressions()) {
        if (figure)
            *figure = isFigure(fmt, Value());
        // Plain text is returned as written; the format is not applied to it.
        return text.text();
    }
    return evaluate(pt, fmt, o.name(), figure);
}

// ---- bands over data

void Engine::callHooks(Band& b)
{
    // Set before the hooks run, so an aggregate evaluated from here on is registered for this
    // band.
    current_ = &b;
    PrintEvent ev{r_, b, b.type() == BandType::MasterData ? row_ : 0, pageNo_};
    // The report's general hook runs before the band's own. Callers test visibility afterwards, so
    // a hook can show or hide the band about to be printed.
    if (r_.hook_)
        r_.hook_(ev);
    if (r_.bandHooks_.isEmpty())
        return;
    const auto it = r_.bandHooks_.constFind(b.name().toLower());
    if (it != r_.bandHooks_.constEnd() && *it)
        (*it)(ev);
}

// One key per group, outermost first, from the dataset's current row. printSection() compares two
// such lists to find where a group ends.
std::vector<Value> Engine::groupKeys(Section& s)
{
    std::vector<Value> keys;
    keys.reserve(s.groups.size());
    for (Band* g : s.groups) {
        try {
            keys.push_back(g->conditionExpression().evaluate(*this, epoch_));
        } catch (const expr::Unresolved& u) {
            fail(u.what, g->name());
        }
    }
    return keys;
}

void Engine::openGroups(Section& s, int from)
{
    // Rows still waiting to fill a line of columns belong above the headers.
    flushLine();
    for (size_t level = size_t(from); level < s.groups.size(); ++level) {
        Band* g = s.groups[level];
        // Cleared before the hook and the layout, so both see the new group's totals at zero. This
        // happens for a hidden header too.
        resetAggregates(aggsResetByGroup_.value(g));
        callHooks(*g);
        if (g->isVisible()) {
            Laid laid = layout(*g);
            place(*g, laid, true, 0);
        }
    }
}

// Footers print from the innermost group outwards, the reverse of openGroups(). The dataset must
// be on the group's last row, which their fields read. A group without a footer has a null entry.
void Engine::closeGroups(Section& s, int from)
{
    flushLine();
    for (int level = int(s.groups.size()) - 1; level >= from; --level) {
        Band* f = s.footers[size_t(level)];
        if (!f)
            continue;
        callHooks(*f);
        if (f->isVisible()) {
            Laid laid = layout(*f);
            place(*f, laid, true, 0);
        }
    }
}

// Measures what has to stay with the last row: the footers about to close and, at the end of the
// last section, the summary. With three groups and closeFrom 1, the second and third footers are
// added; -1 adds none. The layouts are discarded, and they are made before those bands' hooks have
// run.
double Engine::footersHeight(Section& s, int closeFrom, bool more)
{
    double h = 0;
    if (closeFrom >= 0)
        for (size_t level = size_t(closeFrom); level < s.groups.size(); ++level)
            if (Band* f = s.footers[level]; f && f->isVisible())
                h += layout(*f).height;
    if (!more && &s == lastSection_ && summary_ && summary_->isVisible())
        h += layout(*summary_).height;
    return h;
}

void Engine::printRow(Section& s, bool endsSection, int closeFrom, bool more)
{
    Band& b = *s.master;
    // The hook may hide the row. A hidden row returns before accumulate(), so it enters no total.
    callHooks(b);
    if (!b.isVisible())
        return;
    // A line of another band's rows goes out before this row is counted.
    if (b.columnCount() > 1 && lineBand_ != &b)
        flushLine();
    // Added before the layout, so a running total printed in the row includes that row.
    accumulate(b);
    Laid laid = layout(b);
    const bool keep = endsSection && b.keepsFooter();
    if (b.columnCount() > 1) {
        lineBand_ = &b;
        line_.push_back(std::move(laid));
        if (keep)
            lineExtra_ = footersHeight(s, closeFrom, more);
        // Rows gather until the line is full. Seven rows in three columns go out after rows 3 and
        // 6, and the last when the section ends, here or at the end of printSection().
        if (int(line_.size()) >= b.columnCount() || endsSection)
            flushLine();
        return;
    }
    place(b, laid, true, keep ? footersHeight(s, closeFrom, more) : 0);
}

// Notes the state before the row is counted or laid out, so a later pass can start on this row
// with the same totals and position. Each row overwrites the note of the one before.
void Engine::noteRowTop(size_t section, const std::vector<Value>& keys)
{
    if (!rowTop_)
        rowTop_.emplace();
    Resume& r = *rowTop_;
    r.section = section;
    r.row = row_;
    r.keys = keys;
    r.sums.resize(aggs_.size());
    for (size_t i = 0; i < aggs_.size(); ++i)
        r.sums[i] = {aggs_[i].sum, aggs_[i].count};
    r.pageNo = pageNo_;
    r.pageColumn = pageColumn_;
    r.y = y_;
    r.flowTop = flowTop_;
    r.bottom = bottom_;
}

void Engine::printSection(Section& s, const Resume* from)
{
    Band& master = *s.master;
    Dataset* ds = r_.dataset(master.dataset());
    if (!ds)
        fail(QStringLiteral("o conjunto de dados \"%1\" não foi informado").arg(master.dataset()), master.name());
    row_ = 0;
    // An empty dataset prints nothing for the section, its group headers and footers included.
    if (!ds->first()) {
        row_ = 0;
        return;
    }
    // Without groups or a footer to keep, no row needs to know what follows it, and the step
    // forward and back is spared.
    const bool lookahead = !s.groups.empty() || master.keepsFooter();
    std::vector<Value> keys;
    // To resume on row 5, the cursor moves four times and row_ starts at 4, as the loop adds one.
    // The group headers are not printed again: they came before the noted row.
    if (from) {
        // on the row where the count pass noted the page's resume point
        for (int k = 1; k < from->row; ++k)
            ds->next();
        row_ = from->row - 1;
        keys = from->keys;
    } else {
        keys = groupKeys(s);
        openGroups(s, 0);
    }
    // The index comes from the address, so s must be an element of sections_ and not a copy.
    const size_t section = size_t(&s - sections_.data());
    for (;;) {
        ++row_;
        // Noted only with no row pending, as rows waiting for a line or for a page's total are not
        // part of the saved state.
        if (takeResumes_ && unplaced_.empty() && line_.empty())
            noteRowTop(section, keys);
        if (!lookahead) {
            printRow(s, false, -1, true);
            if (!ds->next())
                break;
            continue;
        }
        // Peek at the next row: does it end this row's groups, or the data?
        int closeFrom = -1;
        std::vector<Value> next;
        // The row is printed after this peek, so the code relies on next() leaving the cursor on
        // the last row when it returns false.
        const bool more = ds->next();
        if (more) {
            next = groupKeys(s);
            // The first key that differs closes its group and those inside it: from (A, 1) to (B,
            // 1) both groups close, though the inner key is the same.
            for (size_t i = 0; i < keys.size(); ++i)
                if (keys[i] != next[i]) { closeFrom = int(i); break; }
            // Back to the row being printed, so the row and the footers read its fields and not
            // those of the next.
            ds->previous();
        } else {
            closeFrom = 0;
        }
        printRow(s, !more || closeFrom >= 0, closeFrom, more);
        if (!more) {
            closeGroups(s, 0);
            break;
        }
        if (closeFrom >= 0)
            closeGroups(s, closeFrom);
        // Moves on only after the footers are out, so the headers opened below read the new
        // group's first row.
        ds->next();
        keys = std::move(next);
        if (closeFrom >= 0)
            openGroups(s, closeFrom);
    }
    flushLine();
    row_ = 0;
}

PreparedReport Engine::run()
{
    // Done once per process, before the first font is made here.
    static const bool fontsReady = [] { Fonts::installSubstitutions(); return true; }();
    Q_UNUSED(fontsReady);

    out_.name = t_.name;
    out_.paperMm = t_.page.paperMm;
    printable_ = t_.page.printableUnits();

    // Group headers wait here for the data band that follows them. Their order in the template is
    // their nesting, outermost first.
    std::vector<Band*> pendingGroups;
    for (Band& b : t_.bands) {
        switch (b.type()) {
        case BandType::ReportTitle: title_ = &b; break;
        case BandType::PageHeader: pageHeader_ = &b; break;
        case BandType::PageFooter: pageFooter_ = &b; break;
        case BandType::ReportSummary: summary_ = &b; break;
        case BandType::GroupHeader: pendingGroups.push_back(&b); break;
        case BandType::MasterData:
            sections_.push_back(Section{&b, pendingGroups, std::vector<Band*>(pendingGroups.size(), nullptr)});
            pendingGroups.clear();
            break;
        case BandType::GroupFooter:
            // A footer belongs to the section before it and finds its group by the header's name,
            // ignoring case. One that matches no group is left out.
            if (!sections_.empty()) {
                Section& s = sections_.back();
                for (size_t i = 0; i < s.groups.size(); ++i)
                    if (s.groups[i]->name().compare(b.groupHeader(), Qt::CaseInsensitive) == 0)
                        s.footers[i] = &b;
            }
            break;
        }
    }
    // Taken once the list is complete, since adding a section can move the others in memory.
    // Registering the aggregates below also needs the list, to find the first data band.
    if (!sections_.empty())
        lastSection_ = &sections_.back();
    registerAggregates();
    if (pass_ != Pass::Whole) {
        // the same fonts in the same order in every pass, so a page drawn alone refers to the
        // report's fonts
        for (Band& b : t_.bands)
            for (const auto& obj : b.objects()) {
                if (obj->kind() == ReportObject::Kind::Text)
                    font(static_cast<const TextObject&>(*obj).font());
                else if (obj->kind() == ReportObject::Kind::Barcode)
                    font(static_cast<const BarcodeObject&>(*obj).font());
            }
        // A pass that made another number of fonts than expected cannot rely on the shared
        // numbering, and -1 marks that.
        if (sharedFonts_ != int(out_.fonts.size()))
            sharedFonts_ = -1;
    }
    // The columns come from the first visible data band alone, repeated for its band columns. With
    // the printable area at 40, columns 300 wide and a gap of 10, a text at 5 gives edges at 45
    // and 355.
    for (const Section& sec : sections_) {
        const Band& m = *sec.master;
        if (!m.isVisible())
            continue;
        const double width = m.columnWidth() > 0 ? m.columnWidth() : printable_.width() / m.columnCount();
        for (int c = 0; c < m.columnCount(); ++c)
            for (const auto& obj : m.objects())
                if (obj->kind() == ReportObject::Kind::Text && obj->isVisible())
                    out_.csvColumns.push_back(printable_.left() + c * (width + m.columnGap()) + obj->left());
        break;
    }

    // Resume points need every row's state at its top: rows of band columns carry a line of
    // rows laid out before it is placed.
    bool resumable = pass_ == Pass::Count;
    for (const Section& sec : sections_)
        if (sec.master->columnCount() > 1)
            resumable = false;
    takeResumes_ = resumable;
    try {
        size_t firstSection = 0;
        if (resumeAt_) {
            const Resume& r = *resumeAt_;
            // The slots line up because each pass registers the aggregates in the same order.
            for (size_t i = 0; i < aggs_.size() && i < r.sums.size(); ++i) {
                aggs_[i].sum = r.sums[i].first;
                aggs_[i].count = r.sums[i].second;
            }
            pageNo_ = r.pageNo;
            counted_ = r.pageNo - 1;
            pageColumn_ = r.pageColumn;
            y_ = r.y;
            flowTop_ = r.flowTop;
            bottom_ = r.bottom;
            // Printing goes on from the noted height within a page, so startPage() is not called
            // and the page begins without items.
            page_ = PreparedPage{t_.page.sizeUnits(), {}, {}};
            firstSection = r.section;
            printSection(sections_[firstSection], &r);
            ++firstSection;
        } else {
            startPage();
        }
        for (size_t i = firstSection; i < sections_.size(); ++i)
            printSection(sections_[i]);
        if (summary_) {
            callHooks(*summary_);
            if (summary_->isVisible()) {
                Laid laid = layout(*summary_);
                place(*summary_, laid, false, 0);
            }
        }
        finishPage();
    } catch (const Finished&) {
        // The run was ended early, so the summary and the steps after it are skipped and what has
        // been gathered is returned.
        return std::move(out_);
    }
    // Only a whole pass fills in the total afterwards; a drawing pass is given the page count when
    // it is constructed.
    if (pass_ != Pass::Whole)
        return std::move(out_);

    // Now the page count is known.
    const QString total = QString::number(out_.pages.size());
    // Each fix holds an item with its page and index. The finished item replaces the stored one
    // before the pages are handed out, as replaceItem() requires.
    for (Fix& fix : fixes_) {
        putTotal(fix.item, total);
        out_.pages.replaceItem(fix.page, fix.index, std::move(fix.item));
    }
    // The result is moved out, so an engine serves for one run.
    return std::move(out_);
}

// ---------------------------------------------------------------------------------------------

Report::Report(Template t) : tpl_(std::move(t)) {}
Report::~Report() = default;
Report::Report(Report&&) noexcept = default;
Report& Report::operator=(Report&&) noexcept = default;

Report Report::fromFile(const QString& path)
{
    return Report(loadTemplate(path));
}

Report Report::fromFile(const QString& path, const QString& bases)
{
    return Report(loadTemplate(path, bases));
}

ReportObject* Report::find(const QString& name)
{
    return tpl_.findObject(name);
}

// Gives null both for an unknown name and for an object of another kind. text() turns either into
// an error.
TextObject* Report::findText(const QString& name)
{
    ReportObject* o = find(name);
    return o && o->kind() == ReportObject::Kind::Text ? static_cast<TextObject*>(o) : nullptr;
}

PictureObject* Report::findPicture(const QString& name)
{
    ReportObject* o = find(name);
    return o && o->kind() == ReportObject::Kind::Picture ? static_cast<PictureObject*>(o) : nullptr;
}

BarcodeObject* Report::findBarcode(const QString& name)
{
    ReportObject* o = find(name);
    return o && o->kind() == ReportObject::Kind::Barcode ? static_cast<BarcodeObject*>(o) : nullptr;
}

Band* Report::findBand(const QString& name)
{
    return tpl_.findBand(name);
}

// The error of the lookups that return a reference. It is also thrown when the name exists but
// belongs to another kind of object.
static ReportError missing(const Template& t, const QString& name)
{
    return ReportError(QStringLiteral("O objeto \"%1\" não existe no modelo de relatório \"%2\".").arg(name, t.file));
}

TextObject& Report::text(const QString& name)
{
    if (TextObject* o = findText(name))
        return *o;
    throw missing(tpl_, name);
}

PictureObject& Report::picture(const QString& name)
{
    if (PictureObject* o = findPicture(name))
        return *o;
    throw missing(tpl_, name);
}

Band& Report::band(const QString& name)
{
    if (Band* b = findBand(name))
        return *b;
    throw missing(tpl_, name);
}

// Names ignore case. The report stores the bare pointer and does not own the dataset, which must
// outlive its use; null removes the entry.
void Report::setDataset(const QString& name, Dataset* dataset)
{
    if (dataset)
        datasets_.insert(name.toLower(), dataset);
    else
        datasets_.remove(name.toLower());
}

Dataset* Report::dataset(const QString& name) const
{
    return datasets_.value(name.toLower(), nullptr);
}

// One hook per band name, ignoring case: a second call replaces the first.
void Report::setBeforePrint(const QString& bandName, BeforePrint hook)
{
    bandHooks_.insert(bandName.toLower(), std::move(hook));
}

PreparedReport Report::prepare()
{
    Engine engine(*this);
    // Marks the engine as running so that currentText(), called from a hook, answers from it. The
    // destructor puts the former engine back even when run() throws.
    struct Running {
        Report& r;
        Engine* prev;
        Running(Report& rep, Engine* e) : r(rep), prev(rep.running_) { r.running_ = e; }
        ~Running() { r.running_ = prev; }
    } running(*this, &engine);
    return engine.run();
}

namespace {

// The pages of a report laid out once for its page breaks, each drawn again when asked for. The
// report's datasets are shared cursors: one pass at a time.
class PagesOnDemand : public PageMaker {
public:
    // Takes over the report and holds keep for as long as the pages exist, so whatever it owns
    // stays alive for later draws.
    PagesOnDemand(Report&& r, std::shared_ptr<void> keep) : report_(std::move(r)), keep_(std::move(keep)) {}

    // Must run before pages are asked for: it fills in the page count, the size, the number of
    // shared fonts and the resume points that draw() uses.
    PreparedReport count()
    {
        const std::lock_guard guard(lock_);
        Engine engine(report_, Engine::Pass::Count);
        PreparedReport out = engine.run();
        count_ = size_t(engine.pagesCounted());
        fonts_ = int(out.fonts.size());
        resumes_ = engine.takeResumes();
        size_ = report_.layout().page.sizeUnits();
        return out;
    }
    size_t count() const override { return count_; }
    QSizeF size() const override { return size_; }
    PreparedPage make(size_t index) const override
    {
        PreparedPage page;
        // If the engine delivers no page, the empty one made above is returned.
        draw(index, index, [&](int, PreparedPage& p) { page = std::move(p); });
        return page;
    }
    void each(size_t from, size_t to, const std::function<void(size_t, const PreparedPage&)>& fn) const override
    {
        // One engine draws the entire range. It numbers pages from 1, while the list counts from
        // 0.
        draw(from, to, [&](int page, PreparedPage& p) { fn(size_t(page - 1), p); });
    }

private:
    void draw(size_t from, size_t to, Engine::Sink sink) const
    {
        // Held for the whole draw, so the sink, and through it the caller's function, runs with
        // the lock taken.
        const std::lock_guard guard(lock_);
        Engine engine(report_, Engine::Pass::Draw, int(from) + 1, int(to) + 1, int(count_), std::move(sink), fonts_);
        // from the top of the row the page begins in, not from the report's beginning
        if (from < resumes_.size() && resumes_[from])
            engine.resumeAt(*resumes_[from]);
        try {
            engine.run();
        } catch (const ReportError& e) {
            // the count pass laid out every band and read every field it names; what a later row
            // could still refuse leaves its page short rather than end the preview
            qWarning("página do relatório desenhada em parte: %s", qUtf8Printable(e.message()));
        }
    }

    // Mutable because an engine works on a report it may change, while pages are drawn through
    // const methods.
    mutable Report report_;
    std::shared_ptr<void> keep_;
    mutable std::recursive_mutex lock_;
    size_t count_ = 0;
    int fonts_ = -1;
    QSizeF size_;
    std::vector<std::optional<Engine::Resume>> resumes_;
};

} // namespace

PreparedReport Report::prepareOnDemand(Report&& report, std::shared_ptr<void> keep)
{
    // Drawing on demand would run the hooks again for each pass. Unless they are declared
    // repeatable, the report is prepared whole; it is then not moved from, and keep is not
    // retained.
    if ((report.hook_ || !report.bandHooks_.isEmpty()) && !report.hooksReplay_) {
        PreparedReport whole = report.prepare();
        return whole;
    }
    auto pages = std::make_shared<PagesOnDemand>(std::move(report), std::move(keep));
    // Counted before the list takes over the maker, as the list asks it for its size.
    PreparedReport out = pages->count();
    out.pages = PageList(std::move(pages));
    return out;
}

// During a run the text comes from that engine, with its row, page and totals. Otherwise a fresh
// engine is used: fields read the dataset's current row, and aggregates are zero because nothing
// has been counted.
QString Report::currentText(const TextObject& obj)
{
    if (running_)
        return running_->textOf(obj);
    Engine engine(*this);
    return engine.textOf(obj);
}

} // namespace report

#pragma once
// A report window is one value of this type plus, where the window needs one, a small hook: the
// frame (ReportWindow) builds the filter panel from it, checks the period, runs the gathering
// on the user's word and shows the one result as a grid, a preview, a PDF or a workbook.
#include "platform/core/money.h"
#include "reports/frame/report_table.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <any>
#include <atomic>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

struct LookupFilterKind;
struct MailDraft;
struct PeriodFieldsOptions;
class QEvent;
class QLineEdit;
class QAbstractItemView;
class TDMTab;

namespace report {
class PreparedReport;
class Report;
}
namespace sheet {
class XlsxWriter;
}

namespace reports {

class ReportRun;
class ReportWindow;

// One filter button with its label and "Desfazer".
struct FilterSpec {
    const LookupFilterKind* kind = nullptr;
    QString button, label, undo; // control names ("SpeedButton22", "FRep", "SpeedButton1")
    QString caption;             // "FILTRAR POR REPRESENTADA"
    QString memo;                // the report's line repeating the label ("FilRepR"); empty: none
    // The company filter must be chosen first (its message), and steers the look-up.
    QString needsCompanyMessage;
    bool steeredByCompany = false;
    QVariant steering;           // a fixed value for the look-up's steering field (the seller look-up's Ativado)
    bool memoAlways = false;     // the memo repeats the label even when it reads "SEM FILTRO"
    // A kind whose value is typed: this edit holds it (emptied on entry, looked up when left),
    // `button` is its "F2" opening the look-up, `label` shows the name (blank when unset) and
    // `caption` stands before the edit; there is no "Desfazer".
    QString field;
    // A typed kind's field events the window handles itself, ahead of the frame's: the frame's
    // handling follows (Frame) or is skipped (Done), or the event stops there (Swallow).
    enum class Handled { Frame, Done, Swallow };
    std::function<Handled(ReportWindow&, QLineEdit& field, QEvent& event)> ownEvents;
    int escTo = 0;              // Esc in the edit: 1 the period's start; 0 the frame's

    static FilterSpec of(const LookupFilterKind& kind, const char* button, const char* label, const char* undo,
                         const QString& caption, const char* memo = "")
    {
        FilterSpec f;
        f.kind = &kind;
        f.button = QLatin1String(button);
        f.label = QLatin1String(label);
        f.undo = QLatin1String(undo);
        f.caption = caption;
        f.memo = QLatin1String(memo);
        return f;
    }
    static FilterSpec typed(const LookupFilterKind& kind, const char* field, const char* button, const char* label,
                            const QString& caption)
    {
        FilterSpec f = of(kind, button, label, "", caption);
        f.field = QLatin1String(field);
        return f;
    }
};

// An option of the panel: a check box, a radio group, a text field, an editable list or a date
// field (the frame's date mask; left holding no date, "Data Inválida" and the focus stays).
struct OptionSpec {
    enum class Kind { Check, Choice, Text, List, Date };
    Kind kind = Kind::Check;
    QString name;       // control name and key of the value
    QString caption;
    QStringList items;  // Choice and List
    int initial = 0;    // Choice: the item checked at first; Check: 1 ticked at first
    QString accepts;    // Text: the characters it takes ("0123456789,"); empty: any
    int maxLength = 0;
    int escTo = 0;      // Esc moves to the period's start (1) or end (2) field; 0: the frame's
    bool number = false; // Text: shown "##0.00" when left; a text that is no number is refused, kept

    static OptionSpec check(const QString& name, const QString& caption)
    {
        OptionSpec o;
        o.name = name;
        o.caption = caption;
        return o;
    }
    static OptionSpec choice(const QString& name, const QString& caption, const QStringList& items, int initial)
    {
        OptionSpec o = check(name, caption);
        o.kind = Kind::Choice;
        o.items = items;
        o.initial = initial;
        return o;
    }
    static OptionSpec text(const QString& name, const QString& caption, int maxLength, const QString& accepts = {})
    {
        OptionSpec o = check(name, caption);
        o.kind = Kind::Text;
        o.maxLength = maxLength;
        o.accepts = accepts;
        return o;
    }
    static OptionSpec date(const QString& name, const QString& caption)
    {
        OptionSpec o = check(name, caption);
        o.kind = Kind::Date;
        return o;
    }
    static OptionSpec list(const QString& name, const QString& caption, const QStringList& items)
    {
        OptionSpec o = check(name, caption);
        o.kind = Kind::List;
        o.items = items;
        return o;
    }
};

// What the user asked for, read from the panel at the run (widget-free).
struct FilterValue {
    int code = 0;
    QString text;  // kinds whose name is the value (collection)
    QString label; // "SEM FILTRO" or the chosen name
    bool isSet() const { return code != 0 || !text.isEmpty(); }
};

struct ReportRequest {
    QString fromText, toText; // the fields as they stand
    QDate from, to;           // both days included
    QDate today;
    QHash<QString, FilterValue> filters; // by kind name ("company", "seller", ...)
    QHash<QString, QVariant> options;    // by option name
    // The cities marked in the city list (each customer of these and active is selected);
    // empty: no city selection in force.
    QStringList cities;
    // The documents marked in a window's list, where the report sums over them.
    QList<int> marked;
    int codUsu = 0;
    int codUs = 1;

    // The panel's request holds every option its definition declares (`closed`): reading another
    // name is refused where it is read, so a misspelt name never reads as unset. A request made
    // by hand (a test's) reads an absent option as unset.
    bool closed = false;
    class UndeclaredOption : public std::logic_error {
    public:
        explicit UndeclaredOption(const QString& option)
            : std::logic_error(QStringLiteral("O RELATÓRIO LEU A OPÇÃO \"%1\", QUE O PAINEL NÃO TEM").arg(option).toStdString())
        {
        }
    };

    int code(const QString& kind) const { return filters.value(kind).code; }
    QString filterText(const QString& kind) const { return filters.value(kind).text; }
    QString label(const QString& kind) const;
    bool ticked(const QString& option) const { return optionValue(option).toBool(); }
    int choice(const QString& option) const { return optionValue(option).toInt(); }
    QString text(const QString& option) const { return optionValue(option).toString(); }
    // An option the request does not hold: no panel declared it. Tests set this to hear of such a
    // read; none by default.
    static inline std::atomic<void (*)(const QString& option)> undeclaredRead{nullptr};
    QString periodText() const { return fromText + QStringLiteral(" A ") + toText; }

private:
    QVariant optionValue(const QString& option) const
    {
        const auto it = options.constFind(option);
        if (it != options.cend())
            return *it;
        if (auto* heard = undeclaredRead.load())
            heard(option);
        if (closed)
            throw UndeclaredOption(option);
        return {};
    }
};

// One gathering's outcome: every view reads it, none runs the gathering again.
struct ReportResult {
    ReportTable rows;  // the report's main table (TCapPed, TOrcCap...)
    ReportTable items; // a second table where the window has one (TCorPed); may stay empty
    QHash<QString, QVariant> totals; // counts and sums ("TotPed")
    QStringList problems;            // one line per order left out or listed with a fallback
    bool stopped = false;            // "Cancela impressão" ended the walk
    int statements = 0;              // statements the gathering ran
    // The typed result of a definition whose outputs are its own (OwnOutputs); empty otherwise.
    std::any typed;
};

// The template a run prints and the lines its header takes.
struct LayoutChoice {
    QString templatePath;
    QString dataset = QStringLiteral("frxDBDatasetCapPed");
    bool items = false;     // prints ReportResult::items instead of rows
    bool mailable = true;   // "Enviar por e-mail" applies
    QStringList sortKeys;   // the table sorted so before it prints
    QHash<QString, QString> memos; // further header items by name
    // The formats this layout's totals print with where they depart from their columns' (field
    // -> format): a template whose pieces carry places alone.
    QHash<QString, QString> totalFormats;
    // Last changes to the loaded template before it is laid out (its print hooks).
    std::function<void(report::Report&)> prepare;
};

// A workbook column: a declared column by its field, in the sheet's order. The title and the cell
// come from the declaration; a title or format stated here overrides it for this sheet alone.
// Once resolved (resolveSheet) every part is set.
struct SheetColumn {
    enum class Cell { Text, Number, Date };
    QString title;
    QString field;
    Cell cell = Cell::Text;
    QString format; // number format code ("0", "\"R$ \"#,##0.00")
    bool total = false;
    std::optional<QString> ownTitle, ownFormat;
    // The total the sheet writes under the column (resolved from the declaration's rule).
    ReportColumn::Total rule = ReportColumn::Total::None;
    QString numerator, denominator;
    int ratioScale = 100;

    static SheetColumn of(const QString& field)
    {
        SheetColumn c;
        c.field = field;
        return c;
    }
    static SheetColumn of(const char* field) { return of(QString::fromLatin1(field)); }
    SheetColumn titled(const QString& t) const
    {
        SheetColumn c = *this;
        c.ownTitle = t;
        return c;
    }
    SheetColumn titled(const char* t) const { return titled(QString::fromUtf8(t)); }
    SheetColumn formatted(const QString& f) const
    {
        SheetColumn c = *this;
        c.ownFormat = f;
        return c;
    }
};

struct SheetLayout {
    QString baseName;          // the file's base name
    QStringList headLines;     // column 1 from headRow on
    int headRow = 2;           // 1-based
    int titleRow = 8;          // 1-based row of the column titles
    int firstDataRow = 10;     // 1-based
    // The sheet's columns: none stated, the declared columns that have a caption in the
    // declaration's order, less those left out, retitled and reformatted where the sheet says,
    // and the further columns after them. Stated, those alone.
    QList<SheetColumn> columns;
    QStringList leftOut;
    QHash<QString, QString> titles, formats;
    QList<SheetColumn> more;
    QStringList sortKeys;      // the rows' order in the sheet
    bool totals = true;        // the declared totals of its columns are written
    int totalsGap = 2;         // the totals this many rows below the last line
    // Said once the workbook is shown: none given, the frame's words; an empty text, nothing.
    std::optional<QString> doneMessage;
};

// The e-mail of the report's PDF.
struct MailSpec {
    QString filePrefix = QStringLiteral("PedEfePer_");
    bool archival = true; // PDF/A with the fonts embedded; false: a plain PDF
    QString subject;
    // The body from the request and the agency's name.
    std::function<QString(const ReportRequest&, const QString& agency)> body;
    // The recipient chosen once the PDF is written (a look-up); null: the agency's address.
    std::function<QString(TDMTab&)> recipient;
    // Called with the attachment list's path once the e-mail window has closed.
    std::function<void(const QString& listPath)> handedOver;
};

struct PeriodSpec {
    bool present = true;
    QString startCaption = QStringLiteral("Data inicial (data do pedido)");
    QString endCaption = QStringLiteral("Data final (data do pedido)");
    int daysBack = 30; // the start's default: today minus these days
};

// A report whose print, mail or workbook do not follow the shared shapes (a totals block of its
// own, a file name from a filter) gives them here, each from its typed result; a null one takes
// the frame's.
struct OwnOutputs {
    std::function<report::PreparedReport(const ReportRequest&, const ReportResult&, const QString& agency)> pages;
    std::function<sheet::XlsxWriter(const ReportRequest&, const ReportResult&)> workbook;
    // The PDF written and the list with it, and the draft; nothing, with the reason, when it
    // cannot be handed over.
    std::function<std::optional<MailDraft>(const ReportRequest&, const ReportResult&, const QString& agency, QString* why)> mail;
};

// A further pair of period fields, for the windows that compare periods: each with its calendar,
// read into the request's options by field name, left empty until entered and filled when entered
// empty (the start with today less the months given, the end with today), captioned as the period.
struct PeriodPairSpec {
    QString heading;                // drawn over the pair
    QString startName, endName;     // "DatPedIniA", "DatPedFinA"
    QString startButton, endButton; // their "F2" buttons
    int startMonthsBack = 0;
    // The window's own settings of the pair's fields (its calendar's place, captions, checks),
    // given the frame's before the fields are made.
    std::function<void(PeriodFieldsOptions&)> own;

    static PeriodPairSpec of(const QString& heading, const char* start, const char* end, const char* startButton,
                             const char* endButton, int startMonthsBack)
    {
        PeriodPairSpec p;
        p.heading = heading;
        p.startName = QLatin1String(start);
        p.endName = QLatin1String(end);
        p.startButton = QLatin1String(startButton);
        p.endButton = QLatin1String(endButton);
        p.startMonthsBack = startMonthsBack;
        return p;
    }
};

// What one window alone does at a named point of the frame; each null by default.
struct WindowHooks {
    // The window's own wiring of its panel once every control is built (two boxes that exclude
    // each other); its controls found by name.
    std::function<void(ReportWindow&)> panelBuilt;
    // The window's own creation styling, in place of the frame's, once its controls are built.
    std::function<void(ReportWindow&)> styleOnCreate;
    // The segment grid once built; `stop` is the window's flag that ends a scroll it starts.
    std::function<void(QAbstractItemView* grid, bool* stop)> segmentGrid;
    // The region whose active customers' cities the city list offers (0: every city), asked
    // when the list is built.
    std::function<int(const ReportRequest&)> citiesRegion;
    // True when the result is for no output: nothing is printed, mailed or written, and the
    // frame says so. Null: the definition's `printsWhenEmpty` decides the print (its workbook is
    // written); a definition whose figures lie in ReportResult::typed says here when it has none.
    std::function<bool(const ReportResult&)> nothingToShow;
};

struct ReportDefinition {
    QString window; // registry name, "TRepForDet053"
    QString title;  // the title band
    // The columns of its result and of its items table, declared once: the tables hold these.
    ReportColumns columns;
    ReportColumns itemColumns;
    PeriodSpec period;
    QList<PeriodPairSpec> periodPairs; // side by side under the period, with its captions
    QList<FilterSpec> filters;
    QList<OptionSpec> options;
    bool nameOptions = true; // "Com nome fantasia da representada" / "... do cliente"
    bool escClosesWindow = false; // Esc pressed anywhere closes the window
    bool citySelection = false;
    // The gathering writes the selection marks itself (CustomerSelectionMarks::writeSet); the
    // frame writes none for the marked cities.
    bool ownMarks = false;
    // The segment the customer buys, chosen in a grid over SEGMENTO: request filter "segment",
    // its label "SEM SEGMENTO" or the description + " - " + the code.
    bool segmentChoice = false;
    // Options the definition's own code sets (a workbook run's flag) or reads from a shared
    // gathering without a field of its own: held unset in the request, so they read as unset and
    // are no unknown names.
    QStringList codeOptions;
    // The gathering writes (marks, realised figures) in transactions of its own on the run's
    // connections; otherwise it reads in one snapshot per connection, rolled back at its end.
    bool writes = false;
    bool stoppable = true;   // "Cancela impressão"
    QString stopCaption = QStringLiteral("Cancela impressão");
    QString stopButton = QStringLiteral("SpeedButton18");
    // A stopped run shows no report and writes no workbook (otherwise what was gathered is shown).
    bool stopDiscards = false;
    QString stopMessage; // said when a stopped run is discarded (not its e-mail); empty: nothing
    // A result of no rows and no items prints (and mails) the report's titles, headings and zero
    // totals; otherwise the frame says there is nothing to print and shows no report.
    bool printsWhenEmpty = false;
    bool mailOption = false; // "Enviar por e-mail"
    QString printCaption = QStringLiteral("IMPRIMIR RELATÓRIO");

    // Refuses a run before anything is gathered: the message, or empty to go on. It may read a
    // registry (a typed code that must exist).
    std::function<QString(const ReportRequest&, TDMTab&)> check;
    // Questions put to the user once the run is accepted, their answers written into the
    // request's options (through Messages, so tests answer them).
    std::function<void(ReportRequest&)> ask;
    // The gathering, widget-free: a few set-based statements through the run.
    std::function<ReportResult(ReportRun&)> gather;
    // The order of the result's rows as every view takes them (grid, pages, workbook), sorted by
    // the frame once the gathering ends: texts in the Portuguese collation, as a statement's
    // "order by" cannot (it compares a text's bytes: "ÁGUA" after "ZECA"). A layout's or a
    // sheet's own keys still reorder them for that view. Null: the order the gathering leaves.
    std::function<QStringList(const ReportRequest&)> rowOrder;
    // The template, sort and header items for the request; the frame adds the period and the
    // filter lines.
    std::function<LayoutChoice(const ReportRequest&, const ReportResult&)> layout;
    // The workbook; null: no "PARA O EXCEL". Its gathering may differ (`sheetRequest`).
    std::function<SheetLayout(const ReportRequest&, const ReportResult&)> sheet;
    std::function<ReportRequest(const ReportRequest&)> sheetRequest;
    std::optional<MailSpec> mail;
    OwnOutputs own;
    WindowHooks hooks;
};

// A request holding every option the definition declares, each as its control starts (a box
// unticked unless ticked at first, a choice at its first item, a text empty), and reading no other:
// the panel's starts from it, and so does any the program makes for a definition.
inline ReportRequest requestFor(const ReportDefinition& d)
{
    ReportRequest r;
    for (const OptionSpec& o : d.options)
        switch (o.kind) {
        case OptionSpec::Kind::Check:
            r.options.insert(o.name, o.initial != 0);
            break;
        case OptionSpec::Kind::Choice:
            r.options.insert(o.name, o.initial);
            break;
        default:
            r.options.insert(o.name, QString());
            break;
        }
    for (const PeriodPairSpec& p : d.periodPairs) {
        r.options.insert(p.startName, QString());
        r.options.insert(p.endName, QString());
    }
    if (d.nameOptions) {
        r.options.insert(QStringLiteral("PorFanRep"), false);
        r.options.insert(QStringLiteral("PorFanCli"), false);
    }
    // every request answers the frame's e-mail question, with a box or without
    r.options.insert(QStringLiteral("PorEmail"), false);
    for (const QString& k : d.codeOptions)
        r.options.insert(k, QVariant());
    r.closed = true;
    return r;
}

// An empty result whose tables hold the definition's declared columns, for its gathering to fill.
inline ReportResult resultOf(const ReportDefinition& d)
{
    ReportResult r;
    r.rows = ReportTable(d.columns);
    r.items = ReportTable(d.itemColumns);
    return r;
}

} // namespace reports

#pragma once
// The report window frame: title band, period fields, the definition's filters with their
// "Desfazer", its options, the city selection, the print, stop and workbook buttons and the
// busy sign. A run starts on the user's word, never on opening; its one result is what the
// preview, the PDF and the workbook show.
#include "reports/frame/report_definition.h"
#include "platform/report/prepared_report.h"
#include "ui/styled_window.h"

#include <QHash>
#include <QPointer>
#include <map>
#include <memory>
#include <optional>

class CityList;
struct LookupFilter;
class PeriodFields;
class ProgressStrip;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QLineEdit;
class QPushButton;
class QTableView;
class QTableWidget;
class QAbstractItemModel;
class QStandardItemModel;
class RadioGroup;

namespace reports {

class ReportWorker;
struct ReportWindowParts;

// The result's rows in a grid, one column per declared column in its order: each title the
// column's caption, each cell the value in the column's format and alignment.
void showInGrid(QTableWidget* grid, const ReportColumns& declared, const ReportTable& rows);

// A read-only list of whole rows under a panel's buttons (cities, segments, chosen customers).
QTableView* listGrid(QWidget* parent, const char* name, QAbstractItemModel* model, int minimumHeight);

class ReportWindow : public StyledWindow {
    Q_OBJECT
public:
    explicit ReportWindow(ReportDefinition definition, QWidget* parent = nullptr);

    const ReportDefinition& definition() const { return def_; }

    ~ReportWindow() override;

    // The period's two fields as typed ("01/12/2025", "31/12/2025").
    void setPeriodText(const QString& from, const QString& to);
    CityList* cities() const { return cities_; }
    // The definition's further period pairs, in its order.
    const QList<PeriodFields*>& periodPairs() const { return pairs_; }
    // A click on the grid's row; "Cancela".
    void chooseSegment(int row);
    void SpeedButton9Click();

    // A filter's code, text and label (by kind name) as a look-up would leave them.
    void setFilter(const QString& kind, int code, const QString& label, const QString& text = {});
    void clearFilter(const QString& kind);
    // A filter's value as the panel holds it (unset for a kind the panel lacks).
    FilterValue filterValue(const QString& kind) const;
    // The filter's look-up (its "F2" or button), and its text set alone (the field and the
    // label as they are).
    void lookUpFilter(const QString& kind);
    void setFilterText(const QString& kind, const QString& text);
    QCheckBox* check(const QString& name) const;
    // Two options that share one place: ticking either unticks the other.
    void untickEachOther(const QString& one, const QString& other);
    RadioGroup* choice(const QString& name) const;
    QLineEdit* textField(const QString& name) const;
    QComboBox* list(const QString& name) const;

    // The panel read as a request (the period as typed).
    ReportRequest request() const;

    // "IMPRIMIR RELATÓRIO" and "PARA O EXCEL".
    void Executa2Click();
    void SpeedButton2Click();
    void SpeedButton18Click();
    void SelCliClick();
    void SpeedButton17Click();

    // Said instead of a report of no rows where the definition does not print one (and where it
    // says a result is for no output); the window's own reading of an empty result, or no rows
    // and no items.
    static QString nothingToPrintMessage() { return QStringLiteral("NÃO HÁ DADOS PARA O RELATÓRIO"); }
    bool nothingToPrint(const ReportResult& result) const;

    // The last run's result (the views read it); empty before the first run.
    const std::optional<ReportResult>& lastResult() const { return last_; }
    // A run's gathering is under way on its worker.
    bool gathering() const { return worker_ != nullptr; }

signals:
    // A filter's look-up has closed (whatever it gave).
    void filterLookedUp(const QString& kind);

protected:
    // The frame's controls, for a window built on it (report_window_p.h).
    ReportWindowParts& parts() const { return *ui_; }
    // "Cancela impressão" was pressed since the run began.
    bool CanImp = false;
    // The gathering of `def` for a checked request on a worker, the event loop turning until it
    // ends; "Cancela impressão" is heard meanwhile.
    struct Gathered {
        std::optional<ReportResult> result; // none after a failure or a stop that ended a statement
        QString error;
        bool stopped = false;
        std::optional<report::PreparedReport> pages;
        QString pagesError;
        QString marksError;
    };
    Gathered gatherOnWorker(const ReportDefinition& def, const ReportRequest& request,
                            std::function<report::PreparedReport(ReportResult&, TDMTab&)> pages = {});
    // The rows marked in a window's own list (ReportRequest::marked); none by default.
    virtual QList<int> markedRows() const { return {}; }
    // A window that shows its result itself (a chart) does so here instead of the preview, and
    // says true; the print, mail and workbook then do not follow.
    virtual bool showResult(const ReportRequest&, ReportResult&) { return false; }
    // The nothing-to-print message, the focus to the period's end.
    void sayNothingToPrint();
    // `work`, an option the panel lacks read on the way said as what it is.
    static void sayingUndeclared(const std::function<void()>& work);
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct FilterSlot {
        FilterSpec spec;
        int code = 0;
        QString text;
        QLabel* label = nullptr;
        QLineEdit* field = nullptr; // a typed kind's edit
    };
    enum class Output { Report, Sheet };
    void print();
    void writeWorkbook();
    void build();
    QWidget* buildOptions(QWidget* parent);
    QWidget* buildCitySelection(QWidget* parent);
    QWidget* buildPeriodPairs(QWidget* parent);
    // Where the focus goes after a filter is chosen: the first date field.
    QLineEdit* firstDateField() const;
    QWidget* buildSegmentChoice(QWidget* parent);
    void loadSegments();
    void applyFilter(FilterSlot& slot);
    LookupFilter filterOf(FilterSlot& slot);
    // The checked request, the marks written and the gathering run; nothing when refused.
    // With `forPreview`, the pages are laid out on the worker as well (see output).
    std::optional<ReportResult> run(const ReportRequest& request, bool forPreview = false);
    void output(Output o, const ReportRequest& request, ReportResult& result);
    void showProblems(const ReportResult& result);

    ReportDefinition def_;
    std::unique_ptr<ReportWindowParts> ui_;
    std::map<QString, FilterSlot> filters_;
    QHash<QString, QWidget*> options_;
    QList<QLineEdit*> dateOptions_;
    QHash<QLineEdit*, QString> numberOptions_; // the number options, with their captions
    // A number option's text read (empty: 0), nullopt when it is no number ...
    static std::optional<Money> numberOption(const QLineEdit* e);
    // ... which is said by its caption, the text kept and the focus given back.
    void refuseNumberOption(QLineEdit* e);
    CityList* cities_ = nullptr;
    QList<PeriodFields*> pairs_;
    QStandardItemModel* segments_ = nullptr;
    bool stopSegmentScroll_ = false;
    int CodSeg = 0;
    std::optional<ReportResult> last_;
    ReportWorker* worker_ = nullptr; // the run's, while it gathers
    // The pages the last run laid out on its worker, or why it could not; for output() alone.
    std::optional<report::PreparedReport> prepared_;
    QString preparedError_;
    bool JaFez = false;
};

} // namespace reports

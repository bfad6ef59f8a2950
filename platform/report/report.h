#pragma once
// A report: one template instance, the datasets its bands read and the before-print hooks of
// the layout. Layout code finds objects by name and changes them (text, visibility, left,
// format, picture, font colour) before prepare() and from the hooks while it runs; the
// changes stay on this instance.
//
//   report::Report r = report::Report::fromFile(":/reports/order_21.json");
//   r.text("NomCli").setText(customerLine);
//   r.setDataset("frxDBDataset2", &items);
//   r.setBeforePrint([&](report::PrintEvent& e) { ... });
//   report::PreparedReport pages = r.prepare();
//   pages.writePdf(path);
#include "platform/report/dataset.h"
#include "platform/report/prepared_report.h"
#include "platform/report/template.h"

#include <QDate>
#include <QHash>
#include <functional>
#include <memory>

namespace report {

class Report;
class Engine;

// Smaller than this a figure no longer reads on paper: one still wider than its cell at this
// size prints whole past its cell's free side (a cut figure reads as another value).
inline constexpr double kFigureFloorPoints = 5;

struct PrintEvent {
    Report& report;
    Band& band;   // the band about to print
    int line;     // 1-based row of the data band being printed; 0 for the other bands
    int page;     // 1-based page the band goes on (before a page break it may cause)
};
using BeforePrint = std::function<void(PrintEvent&)>;

class Report {
public:
    explicit Report(Template t);
    // Throws TemplateError.
    static Report fromFile(const QString& path);
    // Its base and fragments read from the folder `bases` (loadTemplate).
    static Report fromFile(const QString& path, const QString& bases);
    ~Report();
    Report(Report&&) noexcept;
    Report& operator=(Report&&) noexcept;
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    Template& layout() { return tpl_; }
    const Template& layout() const { return tpl_; }

    // Found by name without regard to case; nullptr when the template has none (or it is of
    // another kind).
    ReportObject* find(const QString& name);
    TextObject* findText(const QString& name);
    PictureObject* findPicture(const QString& name);
    BarcodeObject* findBarcode(const QString& name);
    Band* findBand(const QString& name);
    // The same, for steps that cannot go on without the object: ReportError when it is missing.
    TextObject& text(const QString& name);
    PictureObject& picture(const QString& name);
    Band& band(const QString& name);

    // Not owned; must outlive prepare().
    void setDataset(const QString& name, Dataset* dataset);
    Dataset* dataset(const QString& name) const;

    // Called before every band prints: title, page headers and footers, group headers and
    // footers, every data row, the summary. An exception from a hook ends prepare().
    void setBeforePrint(BeforePrint hook) { hook_ = std::move(hook); }
    // Called before the named band prints, after the hook above.
    void setBeforePrint(const QString& bandName, BeforePrint hook);
    // Said of hooks that set what they change from the row at hand at every call and keep
    // nothing from one call to the next: a page may then be drawn again on its own
    // (prepareOnDemand), the hooks called again for its rows.
    void setHooksReplay(bool replay) { hooksReplay_ = replay; }

    // The date [Date] prints; today unless set.
    void setPrintDate(const QDate& d) { printDate_ = d; }

    // Lays the bands out over the datasets into pages. Throws ReportError.
    PreparedReport prepare();

    // Lays the bands out once for the page breaks and the page count, and draws each page when
    // it is shown, printed or written, so the pages hold no memory. The report goes with the
    // pages, and with it `keep`, which must own the datasets it reads. A report with
    // before-print hooks is laid out whole, as prepare() does, unless setHooksReplay says
    // otherwise: hooks may keep state of their own and change the objects, so a page drawn
    // again would not be the page first laid out.
    // Throws ReportError.
    static PreparedReport prepareOnDemand(Report&& report, std::shared_ptr<void> keep);

    // The text the object prints at this moment (from a hook: for the current row).
    QString currentText(const TextObject& obj);

private:
    friend class Engine;
    Template tpl_;
    QHash<QString, Dataset*> datasets_;
    BeforePrint hook_;
    QHash<QString, BeforePrint> bandHooks_;
    QDate printDate_;
    bool hooksReplay_ = false;
    Engine* running_ = nullptr;
};

} // namespace report

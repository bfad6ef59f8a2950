#pragma once
// The class targets chosen for the programming report, widget-free: the marks (SEL) set by the
// filters or one by one, and the report's rows, each marked target recomputed and stored.
#include "reports/commissions/class_targets.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class TDMTab;
namespace reports {
class ReportRun;
}

namespace reports::quotas {

struct ProgrammingFilters {
    int company = 0, group = 0, customer = 0, cls = 0; // 0: not set
    QString companyName;                                // the label of the company filter
    // Both dates valid: only targets whose whole period lies inside count.
    std::optional<std::pair<QDate, QDate>> period;
};

struct ProgrammingRow {
    int id = 0; // running number
    ClassTarget target;
    TargetRealised realised;
    QString nomeRep, descricaoCla, nomCliGru; // 20 characters each
};

class ClassProgramming {
public:
    // With a run, the statements go through it (counted there).
    explicit ClassProgramming(TDMTab& dm, reports::ReportRun* run = nullptr) : dm_(dm), run_(run) {}

    // "Aplica Filtro": the company's marks cleared and the targets of the filters marked, in one
    // statement. The company's marked targets by start date. Throws DbError.
    QList<ClassTarget> applyFilter(const ProgrammingFilters& f);
    // "Tira todos da seleção": every target of the company unmarked; its targets.
    QList<ClassTarget> clearMarks(int company);
    // A double click: marked becomes unmarked ("") and the rest marked.
    void toggle(int id);
    QList<ClassTarget> targets(int company, bool markedOnly);

    // The marked targets of the company inside the filters, each recomputed and stored; those
    // with an item counted, by name: a few statements whatever the number of targets. `step` is
    // called once per target. Throws DbError.
    QList<ProgrammingRow> FillClassProgrammingReport(const ProgrammingFilters& f, const std::function<void()>& step = {});

private:
    bool passes(const ClassTarget& t, const ProgrammingFilters& f) const;
    TDMTab& dm_;
    reports::ReportRun* run_ = nullptr;
};

} // namespace reports::quotas

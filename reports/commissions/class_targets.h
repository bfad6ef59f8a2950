#pragma once
#include "ui/row_merge.h"
// Sales targets per product class (COTACLASSE, transfer database): for one represented company
// and class, a target quantity and value over a period, for all customers, one customer or one
// customer group; and the realised quantity and value measured over the orders of the period.
#include "platform/core/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

class TDMTab;
namespace reports {
class ReportRun;
}

struct ClassTarget {
    int id = 0;
    int codRep = 0, codCla = 0, codCli = 0, codGru = 0;
    QDate dataInicial, dataFinal;
    Money qtdMet, valMet;
    Money qtdMetReal, valMetReal, perQtdMet, perValMet;
    QString sel;
    QString obs;
};

struct TargetRealised {
    Money qtd, val;       // realised quantity and value (0 where the target is 0)
    Money perQtd, perVal; // as percentages of the target
    bool counted = false; // at least one item of the orders counted
};

class ClassTargets {
public:
    // The names the window shows beside its codes.
    enum class Name { Company, Class, Customer, Group };
    // The name of a code (a class's of the company's classes); null where no row has it.
    // Throws DbError.
    static QVariant nameOf(TDMTab& dm, Name which, int code, int company = 0);

    // With a run, the reads and the store go through it (counted there).
    explicit ClassTargets(TDMTab& dm, reports::ReportRun* run = nullptr) : dm_(dm), run_(run) {}

    // Stores a target: a new one (altera 0) under the next ID, else the row `altera`; the
    // realised columns 0 and SEL " ". Returns the ID. Throws DbError. A change is made
    // against `shown` (shownRow() of the target the window loaded): only what was changed
    // since is written, and a field another workstation changed too refuses the save
    // (RecordChangedElsewhere; then `shown` holds the other's values).
    int save(const ClassTarget& t, int altera, LoadedRow* shown = nullptr);
    static LoadedRow shownRow(const ClassTarget& t);
    void remove(int id);
    std::optional<ClassTarget> byId(int id);
    // The company's targets (of the class when given), by start date. Throws DbError.
    QList<ClassTarget> list(int company, std::optional<int> cls = std::nullopt);
    // The company's targets starting in the period, of the customer and group when not 0.
    QList<ClassTarget> listByStart(int company, const QDate& from, const QDate& to, int customer, int group);

    // The realised quantity and value of a target over the orders of its company and period
    // (none cancelled, of its customer or group); class 0 counts every class of the company.
    // Throws DbError.
    TargetRealised ScanTargetRealised(const ClassTarget& t);
    // The same for many targets at once, in their order: per company, its catalogue read once and
    // its items of the targets' whole span read once, grouped, and shared out in memory.
    QList<TargetRealised> ScanTargetsRealised(const QList<ClassTarget>& targets);
    // The percentages of the realised figures against the targets.
    static TargetRealised realisedAgainst(Money qtd, Money val, Money qtdMet, Money valMet);
    void storeRealised(int id, const TargetRealised& r);
    // Every target's figures in one transaction: all stored, or none. Throws DbError.
    void storeRealised(const QList<std::pair<int, TargetRealised>>& realised);

private:
    QList<ClassTarget> select(const QString& where, const QVariantMap& params);
    TDMTab& dm_;
    reports::ReportRun* run_ = nullptr;
};

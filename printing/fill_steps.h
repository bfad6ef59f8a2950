#pragma once
// The steps the order layouts share (S1..S12), each written once and named by the recipes,
// and the pre-print steps run from the band hook while a report is prepared.
#include "printing/print_context.h"
#include "platform/report/report.h"

namespace fillsteps {

// Runs one fill step of a recipe on the report. A guarded step stops quietly at its first
// failure; any other failure propagates (report::ReportError, DbError).
void run(const RecipeStep& step, const PrintContext& ctx, report::Report& r);
bool known(const QString& id);
// The object names a step (fill or pre-print) addresses, from its arguments.
QStringList objectsOf(const RecipeStep& step);

// Re-opens QRepTam on one size grid of the company and stands on its first row.
void LookupSizeGrade(TDMTab& dm, int company, int grid);

// The pre-print steps of the recipe, from the hook of every band; each catches its own failure.
void prePrint(const QVector<RecipeStep>& steps, const PrintContext& ctx, report::PrintEvent& e);
bool knownPrePrint(const QString& id);
// Whether a pre-print step reads only what stays put while the report is prepared (the
// company's options and row, the document's header): the same before every band, so run once,
// before the first.
bool prePrintsOnce(const QString& id);

} // namespace fillsteps

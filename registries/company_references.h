#pragma once
#include <QStringList>
#include <functional>

class TDMTab;

// The scratch list CONREF (local database, shared query QConRef) rebuilt with the distinct
// price references of one represented company, in the order its PREPRO rows are read.
// Returns them; QConRef is left open on the list. Throws DbError with "Índice PrePro.DB não
// encontrado" when the prices cannot be read. `step` runs between the steps (each price row
// read, each reference written), for the window's progress strip.
QStringList RebuildCompanyReferences(TDMTab& dm, int company, const std::function<void()>& step = {});

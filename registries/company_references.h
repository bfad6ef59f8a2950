#pragma once
#include <QStringList>

class TDMTab;

// The scratch list CONREF (local database, shared query QConRef) rebuilt with the distinct
// price references of one represented company, in the order its PREPRO rows are read.
// Returns them; QConRef is left open on the list. Throws DbError with "Índice PrePro.DB não
// encontrado" when the prices cannot be read.
QStringList RebuildCompanyReferences(TDMTab& dm, int company);

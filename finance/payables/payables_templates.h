#pragma once
#include <QString>

class TDMTab;

// The path of one of the payables printouts kept in the library's resources.
QString payablesTemplate(const QString& file);
// The agency's name the printouts carry (the current agency record); empty when unreadable.
QString payablesAgencyName(TDMTab& dm);

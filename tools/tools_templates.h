#pragma once
#include "platform/report/prepared_report.h"

#include <QString>
#include <functional>

class QWidget;

// The resource path of one of this folder's print templates ("load_order.json").
QString toolsTemplate(const QString& name);

// The current agency record's name, printed at the top of the reports.
QString agencyName();

// Prepares the pages and previews them; a failure to read or prepare is said instead.
void previewShown(const std::function<report::PreparedReport(const QString& agency)>& prepare, QWidget* parent);

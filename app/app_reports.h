#pragma once
#include <QString>

// The path of one of the main window's print templates (app/reports/*.json, compiled in).
QString appReport(const QString& file);

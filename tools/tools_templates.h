#pragma once
#include <QString>

// The resource path of one of this folder's print templates ("load_order.json").
QString toolsTemplate(const QString& name);

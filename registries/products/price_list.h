#pragma once
#include <QSqlDatabase>
#include <QString>

namespace sheet {
class XlsxWriter;
}

// The price list of one represented company as a workbook of text cells: title rows, the
// header on row 4, one row per product from row 6 in factory-code order. The eight price
// columns are the company's first eight references in reference order, each product's price
// under its own reference (0 when it has none); colours from column 19.
namespace PriceList {
// company 0: no products. `companyCaption` is the name shown after "REPRESENTADA: ".
// Returns the number of products written. Throws DbError.
int fill(QSqlDatabase transfer, int company, const QString& companyCaption, sheet::XlsxWriter& out);
}

#pragma once
// What the two order imports of this folder share: the header row an imported order starts
// with, the checks of a text cell bound for a column, and the log workbook of their runs.
#include "finance/sheet_run.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>
#include <stdexcept>

class TDMTab;

namespace ImportedOrders {

// The company's name; empty when it is not registered. Throws DbError.
QString companyName(TDMTab& dm, int company);

// The customer an imported order is for.
struct Customer {
    int code = 0;
    int seller = 0;
    QString contact;
    QVariant group; // CODGRU (null: none)
};
// The first customer whose CGC is the text exactly; code 0 when none. Throws DbError.
Customer customerByCgc(const QSqlDatabase& main, const QString& cgc);

// A header with the values both imports give: "." and 0 where nothing is known, the customer's
// seller and buyer, one blank as delivery date. The caller sets what its import reads.
QVariantMap header(int number, const Customer& customer, int company, const QDate& date);
// Inserts the header (every column it names). Throws DbError.
void insertHeader(QSqlDatabase& main, const QVariantMap& header);
// The sending situation of a new order (transfer database), added when missing. Throws DbError.
void ensureSituation(TDMTab& dm, int order);

// A cell bound for a text column: mapped into Windows-1252 and at most `width` long; the
// refusal names the field. Throws RowRefused.
QString text(const QString& cell, int width, const QString& field);

class RowRefused : public std::runtime_error {
public:
    explicit RowRefused(const QString& m) : std::runtime_error(m.toStdString()), message_(m) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// The log of a run, "PEDIDOS IMPORTADOS" in A1 and one line per row from the third.
inline FailureBook logBook() { return FailureBook(QStringLiteral("PEDIDOS IMPORTADOS"), QStringLiteral("PEDIDOS IMPORTADOS")); }

} // namespace ImportedOrders

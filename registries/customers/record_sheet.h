#pragma once
#include "platform/report/dataset.h"
#include "platform/report/prepared_report.h"

#include <QString>
#include <memory>

class TDMTab;

// The customer's record sheet: the summary ("Resumida") and the complete sheet ("Completa"),
// the complete one with the main address only or with all three. The customer and its
// sub-records are read into the shared queries (which stay on the sheet customer's rows) and
// printed from copies of them; a section whose rows are missing is left out with its heading.
class CustomerRecordSheet {
public:
    explicit CustomerRecordSheet(TDMTab& dm);
    ~CustomerRecordSheet();

    // QCli on the customer (its filter off), at its first row.
    void selectCustomer(int codPos);

    // The complete template: all three addresses when the main street differs from the billing
    // or the delivery street as stored text.
    static QString completeTemplateName(const QString& rua, const QString& ruaCob, const QString& ruaEnt);
    static QString templatePath(const QString& templateName);

    report::PreparedReport summary(int codPos);
    // From QCli's current row.
    report::PreparedReport complete();

    // The window's fields as the last sheet left them.
    int CodPos = 0;
    int CodGru = 0;
    QString NomGru;
    QString Rua, RuaCob, RuaEnt;
    QString templateUsed; // "frxReport1", "frxReport2" or "frxReport2_TodosEnd"

private:
    std::unique_ptr<report::MemoryDataset> copyOf(const QString& queryName);
    TDMTab& dm_;
};

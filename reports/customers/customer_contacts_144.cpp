/*
 * Hands the definition from customerContacts144() to the shared report window.
 */
#include "reports/customers/customer_contacts_144.h"

TRepForDet144::TRepForDet144(QWidget* parent) : reports::ReportWindow(reports::customerContacts144(), parent) {}

#pragma once
// What one print request knows once the entry has loaded the document: handed, read-only, to
// every fill and pre-print step of the request.
#include "printing/print_kind.h"
#include "registries/option_string.h"

class SharedQuery;
class TDMTab;

struct PrintContext {
    TDMTab& dm;
    const DocKind& kind;
    const PrintProfile& profile;
    const Recipe& recipe;
    CompanyOptions options;      // PAREMP.Parametro of the document's company
    QString customerNumber;      // NUMCLI.Cliente, else the customer's code
    bool hasCompanyNumber = false;
    int mode = 0;
    int layout = 0;
    int variant = 0;
    int number = 0;              // the document's number
    int company = 0;

    bool option(int position) const { return options.at(position) == u'1'; }
    // The document's items query, found once: the steps of every item row read it.
    SharedQuery& items() const;

    mutable SharedQuery* items_ = nullptr;
};

#pragma once
#include "data/parameters.h"
#include "orders/service/order_calculate.h"
#include "registries/option_string.h"

#include <QString>
#include <functional>

class TDMTab;

// What "Cálculo" reads of the window. The order is priced by its stored company.
struct CalculationRequest {
    int order = 0;
    int company = 0;         // the caller's view only
    QString finalCondition;  // CondicaoPagamentoFinal
    QString headerCondition; // CondicaoPagamento of the header
    QString carrier;         // CodTra
    QString programmingDate; // DataEntregaD (company position 19)
    bool noPolicy = false;   // box PolVen "Não incide a política de vendas em valores"
    QString note;            // ObsPed as typed, for the order's XML copy
    ParString par;
    const SalesDocumentKind* kind = &SalesDocumentKind::order(); // never null
};

// The window's parts of the run.
struct CalculationHooks {
    std::function<void()> preview;                           // "Visualiza ped."
    std::function<void()> pdfCopy;                           // "Copia pdf"
    std::function<void(const OrderCalcResult&)> backup;      // the XML copy of a normal run
    // the checks passed and the calculation ran; the outcome says whether totals were stored
    std::function<void(const CalculateOrderOutcome&)> calculated;
};

struct CalculationOutcome {
    enum class Focus { None, CondicaoPagamentoFinal, ObsPed };
    bool refused = false;
    Focus focus = Focus::None;
    bool calculated = false;   // the order had items and was calculated
    bool policyApplied = false;
    bool programmed = false;
    int company = 0;           // the stored order's company
    OrderCalcResult result;    // what was stored (when calculated)
    CompanyOptions parEmp;     // the company's options as read for the run (the boxes follow them)
    QStringList finalConditions; // the list the final condition was checked against
    QString pieces;            // LTotPcs
    QString averageDiscount;   // MedPon after a calculation
};

// "Cálculo": the order loaded once, its sales policy's class discounts, the company's checks on
// the value it is about to be stored with, one calculation and one save in one transaction, then
// the programming and the outputs. A refusal leaves the order as it was, still pending. Throws
// DbError (the order stays pending) and OrderXmlCopyError (the totals are stored, the copy is
// not; the order stays pending).
CalculationOutcome RunOrderCalculation(TDMTab& dm, const CalculationRequest& req, const CalculationHooks& hooks);

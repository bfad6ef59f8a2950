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

// The calculation of the kinds whose totals page runs it with the company's two checks only
// (the quote): the item rows and the header totals in one transaction, priced by the stored
// company (its IncItens, SI and SB switches) and customer, under the kind's rules.
namespace KindCalculation {

using Progress = std::function<void(int done, int total)>;

// What a full run left beside the stored totals.
struct Full {
    CalculateOrderOutcome run;
    QString averageDiscount; // "(Dsc.m.p.: 5,00 %)"
    QString copyFailure;     // the backup copy could not be written (the totals are stored)
};

// The full run: every row and the header written in one transaction, then the backup copy in
// the kind's copy folder (`note`: the remarks as typed), the average discount and
// "Cálculo efetuado!!" (not when the copy failed: its reason is said instead). Throws DbError:
// nothing is then changed.
Full calculate(TDMTab& dm, const SalesDocumentKind& kind, int number, const QString& note, const Progress& progress = {});

// The running total after an item is saved or imported, and on entering the items page: what
// the full run would store (value, pieces), priced as it prices, nothing written; the value for
// TotPedItem. Throws DbError.
OrderCalcResult running(TDMTab& dm, const SalesDocumentKind& kind, int number);
Money runningTotal(TDMTab& dm, const SalesDocumentKind& kind, int number);
// "R$ ###,##0.00".
QString moneyText(Money v);

// The totals page's run, with the company's checks (positions 3 and 4).
struct Request {
    int number = 0;
    QString note;            // ObsPed as typed
    QString headerCondition; // CondicaoPagamento of the header
    QString carrier;         // CodTra
    ParString par;           // position 80 "N": no preview
    Progress progress;
};
struct Outcome {
    enum class Focus { None, CondicaoPagamentoFinal, CodTra };
    bool refused = false;    // a check failed: nothing written, the quote stays pending
    Focus focus = Focus::None;
    bool calculated = false; // the totals were stored: the quote is no longer pending
    bool previewed = false;
    Full full;
    CompanyOptions parEmp;   // the quote's company's options as read for the run
    QString pieces;          // LTotPcs "###,##0"
    QString message;         // a refusal's (shown) or failure's (not shown) reason; nothing stored
};
// The page's parts: `calculated` once the totals are stored (the page clears its pending mark
// and shows them), then `preview` unless Par position 80 is "N".
struct Hooks {
    std::function<void(const Full&)> calculated;
    std::function<void()> preview;
};
// A failure is given back in `message`, never thrown.
Outcome run(TDMTab& dm, const SalesDocumentKind& kind, const Request& req, const Hooks& hooks);

} // namespace KindCalculation

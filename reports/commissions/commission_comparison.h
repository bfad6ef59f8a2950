#pragma once
// The commission the agency received for each settled payment beside the commission it pays
// the seller for it, grouped by customer or by seller. Widget-free.
#include "reports/commissions/commission_movements.h"

class TDMTab;
namespace reports {
class ReportRun;
}

struct CommissionComparisonRequest {
    QDate from, to;          // DataMovimento, both days included
    int company = 0;         // the order's company
    int seller = 0;          // the movement's seller
    int customer = 0;        // the movement's customer
    bool bySeller = false;   // "Por vendedor" (else "Por cliente")
};

struct CommissionComparisonRow {
    QString representada;    // company name, empty when the company does not exist
    int pedido = 0;
    QDate dataPedido;        // the movement's date
    QString nf;
    QString cliente;         // code + " - " + name
    std::optional<Money> valorPedido, valorEntregue, perRep, perVen, comissaVendedor, comissaoPedido;
    QString pedRep;
    QString ordem;
    int codigoRepresentada = 0; // 0 when the company does not exist
    int codigoVendedor = 0;
    QString vendedor;        // code + " - " + name
};

struct CommissionComparisonResult {
    QList<CommissionComparisonRow> rows; // in Ordem order (the report's)
    Money received, paid;                // sums of ComissaoPedido and ComissaVendedor
    Money difference() const { return received - paid; }
    // The rows by company name, as the workbook lists them.
    QList<CommissionComparisonRow> byCompany() const;
};

class CommissionComparison {
public:
    // `run`: the frame's run the statements go through (and are counted by); none: straight.
    explicit CommissionComparison(TDMTab& dm, reports::ReportRun* run = nullptr) : dm_(dm), run_(run) {}
    // Throws DbError.
    CommissionComparisonResult run(const CommissionComparisonRequest& r);

private:
    TDMTab& dm_;
    reports::ReportRun* run_ = nullptr;
};

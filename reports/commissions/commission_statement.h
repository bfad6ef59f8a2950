#pragma once
// A seller's commission statement on the payments settled in a period: the movements with
// their orders and customers, the seller's open debits and credits, the one-twelfth addition,
// the tax of the commission and the net amount to pay. Widget-free; the window and its outputs
// are views of one result.
#include "reports/commissions/commission_movements.h"

#include <QStringList>

class TDMTab;
namespace reports {
class ReportRun;
}

struct CommissionStatementRequest {
    QDate from, to;
    int company = 0;          // CodRepFil
    int seller = 0;           // CodVenFil
    bool ag = false;          // "Agregar 1/12"
    bool debCre = false;      // "Débito e credito incide nos impostos"
    bool companyTradeName = false;  // PorFanRep
    bool customerTradeName = false; // PorFanCli
};

struct CommissionStatementRow {
    QString representada;     // code + " - " + name, 40 characters
    int pedido = 0;
    QDate dataPedido;         // the settlement date
    QString nf;
    QString cliente;          // 40 characters
    std::optional<Money> valorPedido, valorEntregue, perRep, perVen, comissaVendedor, comissaoPedido;
    QString pedRep;
    QString ordem;            // sort key, 120 characters
    int codigoRepresentada = 0;
    int codigoVendedor = 0;
    QString cidCli;
};

// The statement's figures from its sums (C, D, K, S) and the tax rate.
struct CommissionFigures {
    Money c;            // sum of the seller's commission (VlComissao before the tax)
    Money d, k;         // ValDeb, ValCre
    Money s;            // TotValSI
    std::optional<Money> rate; // r as a fraction; nullopt: no rate, no tax
    double totImp = 0;  // TotImp, not rounded
    Money p;            // amount to pay
    Money t12;          // one twelfth
    Money net;          // VlComissao after the tax
    Money l;            // net amount to pay
};

struct CommissionStatementResult {
    QList<CommissionStatementRow> rows; // in Ordem order
    CommissionFigures figures;
    Money sumComissaoPedido;            // the statement's sum of the agency's commission
    QStringList problems;               // "Pedido com erro: " + order, once per row
    QString sellerName;                 // the filtered seller's name ("" without a filter)
    std::optional<QString> recipient;   // the filtered seller's address; "" without a filter;
                                        // nullopt when the seller row holds none
};

class CommissionStatement {
public:
    // `run`: the frame's run the statements go through (and are counted by); none: straight.
    explicit CommissionStatement(TDMTab& dm, reports::ReportRun* run = nullptr) : dm_(dm), run_(run) {}

    // The figures of the statement (the tax and the derived amounts) from its sums.
    static CommissionFigures figures(Money c, Money d, Money k, Money s, std::optional<Money> rate, bool ag, bool debCre);
    // A movement's tax share when exempt ("**" at the end of its title).
    static Money exemptShare(Money commission, Money rate, bool ag);
    static bool isExempt(const QString& nf) { return nf.endsWith(QLatin1String("**")); }
    static QString problemText(int pedido) { return QStringLiteral("Pedido com erro: ") + QString::number(pedido); }

    // Stores the option in the parameter row and builds the statement. Throws DbError.
    CommissionStatementResult run(const CommissionStatementRequest& r);

    // The option "Débito e credito incide nos impostos" as stored (position 67 "S").
    bool storedDebCre();
    void storeDebCre(bool on);

private:
    TDMTab& dm_;
    reports::ReportRun* run_ = nullptr;
};

#pragma once
// The list of orders to send to the represented companies: one read of the period's orders
// with their customers, the companies' names read once. Widget-free; windows show the rows.
#include <QDate>
#include <QList>
#include <QString>
#include <functional>

class TDMTab;

namespace Mail {

struct SendListFilter {
    QDate from, to;          // DataPedido (or DataProgramacao) within, both ends included
    int company = 0;         // 0 = every company
    int customer = 0;        // 0 = every customer
    bool hideSent = true;    // "Não deve aparecer os já enviados": BORDERO 2 left out
    bool programmedByOrderDate = false; // Par 65 = "S"
};

struct SendListRow {
    bool sel = false;        // "X"
    int pedido = 0;
    int pedidoVendedor = 0;
    QString representada;
    QString cliente;
    QString condicaoPagamento;
    QDate dataPedido;
    QString dataEntrega;
    QString desMul;
    int codigoRep = 0;
    double valorPedido = 0;
    double qtd = 0;
    QDate dataProgramacao;   // set: the row is drawn in red
};

class OrderSendList {
public:
    // Rows sorted by company, then order. `progress` gets each order number as it is read.
    // Throws DbError.
    static QList<SendListRow> load(TDMTab& dm, const SendListFilter& f,
                                   const std::function<void(int pedido)>& progress = {});

    // Par position 83 remembers "Não enviar cópia para os clientes"; written to the agency
    // record `codUs`.
    static void rememberNoCopies(TDMTab& dm, int codUs, bool noCopies);
    static constexpr int kNoCopiesPos = 83;
    static constexpr int kProgrammedByOrderDatePos = 65;
};

} // namespace Mail

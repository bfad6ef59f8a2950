#pragma once
#include "orders/lookups/order_list_window.h"

class QLabel;

// "Comparativo de preços entre pedidos - 172": the customer's other orders at the company of
// the last 36 months; the current row's order compared product by product with the document
// being entered (of the kind whose comparison number PorOrc holds: 9 a quote).
class TRepForDet172 : public OrderListWindow {
    Q_OBJECT
    Q_PROPERTY(int CodCli MEMBER CodCli)
    Q_PROPERTY(int CodRep MEMBER CodRep)
    Q_PROPERTY(int Pedido MEMBER Pedido)
    Q_PROPERTY(int PorOrc MEMBER PorOrc)
    // The labels the openers fill.
    Q_PROPERTY(QString NomeCliente READ customerName WRITE setCustomerName)
    Q_PROPERTY(QString NomeRepresentada READ companyName WRITE setCompanyName)
    Q_PROPERTY(QString Titulo READ documentTitle WRITE setDocumentTitle)
public:
    explicit TRepForDet172(QWidget* parent = nullptr);

    int CodCli = 0, CodRep = 0, Pedido = 0, PorOrc = 0;
    QLabel* LbNomCli = nullptr;
    QLabel* LBNomRep = nullptr;
    QLabel* LBPedCom = nullptr;
    QPushButton* ComPed = nullptr;   // "Compara com o pedido selecionado"
    QPushButton* CicloPed = nullptr; // "Ciclo Pedido"

    void ListOtherOrdersOfCustomer();
    void ComPedClick();
    void CicloPedClick();

    QString customerName() const;
    void setCustomerName(const QString& s);
    QString companyName() const;
    void setCompanyName(const QString& s);
    QString documentTitle() const;
    void setDocumentTitle(const QString& s);

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
};

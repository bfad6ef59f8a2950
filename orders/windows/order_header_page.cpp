#include "orders/windows/order_header_page.h"

#include "ui/form_widgets.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace headerpage {
const QString kDateMask = QStringLiteral("99/99/9999");
}

OrderHeaderPage::OrderHeaderPage(OrderHeaderControls& controls, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet1"));
    auto* g = new QGridLayout(this);
    c_.Label12 = new QLabel(QStringLiteral("Pedido: "), this);
    c_.Label12->setObjectName(QStringLiteral("Label12"));
    g->addWidget(c_.Label12, 0, 0, 1, 6);
    MedPon = new QLabel(this);
    MedPon->setObjectName(QStringLiteral("MedPon"));
    g->addWidget(MedPon, 0, 6);
    int row = 1;
    buildFields(g, row);
    buildTotals(g, row);
    buildFooter(g, row);
    g->setRowStretch(row + 1, 1);
    controls = c_;
}

QWidget* OrderHeaderPage::withButton(QWidget* field, QToolButton*& button, const char* name, const QString& caption)
{
    auto* box = new QWidget(this);
    auto* hl = new QHBoxLayout(box);
    hl->setContentsMargins(0, 0, 0, 0);
    hl->addWidget(field);
    button = new QToolButton(box);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setFocusPolicy(Qt::NoFocus);
    hl->addWidget(button);
    return box;
}

void OrderHeaderPage::buildFields(QGridLayout* g, int& row)
{
    const auto add = [&](const QString& caption, QWidget* w, int col, QWidget* extra = nullptr) {
        g->addWidget(new QLabel(caption, this), row, col);
        g->addWidget(w, row, col + 1);
        if (extra)
            g->addWidget(extra, row, col + 2);
    };
    c_.Pedido = FormWidgets::numberEdit(this, "Pedido", 9);
    c_.PedidoRep = FormWidgets::numberEdit(this, "PedidoRep", 9);
    add(QStringLiteral("Pedido"), c_.Pedido, 0);
    add(QStringLiteral("Nr.Ped.Representada"), c_.PedidoRep, 3);
    ++row;
    c_.DataPedido = FormWidgets::edit(this, "DataPedido", 10);
    c_.DataPedido->setInputMask(headerpage::kDateMask);
    c_.OrdCom = FormWidgets::edit(this, "OrdCom", 15);
    add(QStringLiteral("Data"), withButton(c_.DataPedido, c_.SpeedButton23, "SpeedButton23", QStringLiteral("F2")), 0);
    add(QStringLiteral("Ordem de compra"), c_.OrdCom, 3);
    ++row;
    c_.CodigoFornecedor = FormWidgets::numberEdit(this, "CodigoFornecedor", 6);
    c_.LR = new QLabel(this);
    c_.LR->setObjectName(QStringLiteral("LR"));
    add(QStringLiteral("Representada"),
        withButton(c_.CodigoFornecedor, c_.SpeedButton3, "SpeedButton3", QStringLiteral("F2")), 0, c_.LR);
    ++row;
    c_.CodigoVendedor = FormWidgets::numberEdit(this, "CodigoVendedor", 6);
    c_.LV = new QLabel(this);
    c_.LV->setObjectName(QStringLiteral("LV"));
    add(QStringLiteral("Vendedor"), c_.CodigoVendedor, 0, c_.LV);
    ++row;
    c_.DataEntrega = FormWidgets::edit(this, "DataEntrega", 20);
    c_.DataEntregaD = FormWidgets::edit(this, "DataEntregaD", 10);
    c_.DataEntregaD->setInputMask(headerpage::kDateMask);
    auto* forecast = new QWidget(this);
    auto* fl = new QHBoxLayout(forecast);
    fl->setContentsMargins(0, 0, 0, 0);
    fl->addWidget(c_.DataEntrega);
    fl->addWidget(c_.DataEntregaD);
    c_.DataEntregaD->hide();
    add(QStringLiteral("Previsão de entrega"), forecast, 0);
    c_.Comprador = FormWidgets::edit(this, "Comprador", 40);
    add(QStringLiteral("Comprador"), c_.Comprador, 3);
    ++row;
    c_.Colecao = new QComboBox(this);
    c_.Colecao->setObjectName(QStringLiteral("Colecao"));
    c_.Colecao->setEditable(true);
    c_.Colecao->lineEdit()->setMaxLength(25);
    c_.Referencia = FormWidgets::edit(this, "Referencia", 30);
    add(QStringLiteral("Coleção"), withButton(c_.Colecao, c_.SpeedButton6, "SpeedButton6", QStringLiteral("F2")), 0);
    add(QStringLiteral("Tabela de preço"),
        withButton(c_.Referencia, c_.SpeedButton7, "SpeedButton7", QStringLiteral("F2 ->")), 3);
    ++row;
}

void OrderHeaderPage::buildTotals(QGridLayout* g, int& row)
{
    c_.CondicaoPagamento = new QComboBox(this);
    c_.CondicaoPagamento->setObjectName(QStringLiteral("CondicaoPagamento"));
    c_.CondicaoPagamento->setEditable(true);
    c_.CondicaoPagamento->lineEdit()->setMaxLength(50);
    g->addWidget(new QLabel(QStringLiteral("Condição de pagamento"), this), row, 0);
    g->addWidget(c_.CondicaoPagamento, row, 1);
    c_.StatusPed = new QComboBox(this);
    c_.StatusPed->setObjectName(QStringLiteral("StatusPed"));
    c_.StatusPed->addItems({QStringLiteral("Enviar"), QStringLiteral("Não enviar"), QStringLiteral("Enviado"),
                            QStringLiteral("Cancelado")});
    g->addWidget(new QLabel(QStringLiteral("Status"), this), row, 3);
    g->addWidget(c_.StatusPed, row, 4);
    ++row;
    c_.ValTotPed = FormWidgets::edit(this, "ValTotPed", 20);
    c_.QtdTotPed = FormWidgets::edit(this, "QtdTotPed", 20);
    g->addWidget(new QLabel(QStringLiteral("Valor total"), this), row, 0);
    g->addWidget(c_.ValTotPed, row, 1);
    g->addWidget(new QLabel(QStringLiteral("Qtd.total"), this), row, 3);
    g->addWidget(c_.QtdTotPed, row, 4);
    ++row;
    c_.GraCapItem = FormWidgets::button(this, "GraCapItem", QStringLiteral("GRAVA >> ITENS"));
    c_.GraCap = FormWidgets::button(this, "GraCap", QStringLiteral("GRAVA"));
    g->addWidget(c_.GraCapItem, row, 1);
    g->addWidget(c_.GraCap, row, 2);
    ++row;
    connect(c_.GraCapItem, &QPushButton::clicked, this, [this] { emit saveRequested(true); });
    connect(c_.GraCap, &QPushButton::clicked, this, [this] { emit saveRequested(false); });
}

void OrderHeaderPage::buildFooter(QGridLayout* g, int row)
{
    // the commands on the stored order: the window enables those it can run
    auto* foot = new QFrame(this);
    foot->setObjectName(QStringLiteral("RodaPeTela1"));
    auto* footLayout = new QHBoxLayout(foot);
    const auto button = [&](QPushButton*& b, const char* name, const char* caption, void (OrderHeaderPage::*signal)()) {
        b = FormWidgets::button(foot, name, QString::fromUtf8(caption), false);
        footLayout->addWidget(b);
        connect(b, &QPushButton::clicked, this, signal);
    };
    button(c_.Ajustar, "SpeedButton30", "AJUSTAR", &OrderHeaderPage::optionsRequested);
    button(c_.TrocarCliente, "TrocarCliente", "TROCAR CLIENTE", &OrderHeaderPage::changeCustomerRequested);
    button(c_.AcessaCadCliente, "AcessaCadCliente", "ACESSA CAD.CLIENTE", &OrderHeaderPage::customerRequested);
    button(c_.CopiaPedido, "CopiaPedido", "COPIA DO PEDIDO", &OrderHeaderPage::copyRequested);
    button(c_.EliminarPedido, "EliminarPedido", "ELIMINAR O PEDIDO", &OrderHeaderPage::deleteRequested);
    button(c_.CancelarPedido, "SpeedButton52", "CANCELAR PEDIDO", &OrderHeaderPage::cancelRequested);
    button(c_.CicloPed, "CicloPed", "CICLO DO PEDIDO", &OrderHeaderPage::cycleRequested);
    for (QPushButton* b : {c_.TrocarCliente, c_.AcessaCadCliente, c_.CopiaPedido, c_.EliminarPedido, c_.CancelarPedido,
                           c_.CicloPed})
        b->setEnabled(false);
    g->addWidget(foot, row, 0, 1, 6);
}

void OrderHeaderPage::showAverageDiscount(const QString& text) { MedPon->setText(text); }

void OrderHeaderPage::setForecastMode(bool masked)
{
    c_.DataEntregaD->setVisible(masked);
    c_.DataEntrega->setVisible(!masked);
}

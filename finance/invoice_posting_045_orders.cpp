/*
 * Builds the frame where an order is typed and the orders found are listed, and reads back which
 * order is current. The rows stay in a list that the window fills and this panel only reads, so
 * the window changes the list first and then calls `refresh` to bring the grid in step.
 * `currentOrder` goes the other way, from the grid's current row to an order number through the
 * same list, so the row position is the link between the two.
 */
#include "finance/invoice_posting_045_orders.h"

#include "finance/invoice_file_reading.h"
#include "finance/invoice_posting_045_parts.h"
#include "finance/order_posting_list.h"
#include "finance/posting_numbers.h"
#include "ui/form_widgets.h"
#include "ui/radio_group.h"
#include "ui/registry_fields.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

OrderListPanel045::OrderListPanel045(QWidget* parent, const OrderPostingList& list) : list_(list)
{
    Tela2 = new QFrame(parent);
    Tela2->setObjectName(QStringLiteral("Tela2"));
    auto* l = new QVBoxLayout(Tela2);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("ACESSE O PEDIDO DIRETO:"), Tela2));
    NumPed = RegistryFields::caseEdit(Tela2, QStringLiteral("NumPed"), 12);
    row->addWidget(NumPed);
    TipFil = new RadioGroup(QStringLiteral("Opção para pesquisa"),
                            {QStringLiteral("Pedido"), QStringLiteral("Ord.comp."), QStringLiteral("Ped.Rep (num.bloco)")}, Tela2);
    TipFil->setObjectName(QStringLiteral("TipFil"));
    row->addWidget(TipFil);
    SpeedButton2 = FormWidgets::button(Tela2, "SpeedButton2", QStringLiteral("F2 - Pesquisa clientes"));
    row->addWidget(SpeedButton2);
    row->addStretch(1);
    l->addLayout(row);
    auto* names = new QHBoxLayout;
    LR = posting045::namedLabel(Tela2, "LR");
    LC = posting045::namedLabel(Tela2, "LC");
    names->addWidget(LR, 1);
    names->addWidget(LC, 1);
    l->addLayout(names);
    DetalheNF = new QFrame(Tela2);
    DetalheNF->setObjectName(QStringLiteral("DetalheNF"));
    auto* d = new QHBoxLayout(DetalheNF);
    d->addWidget(new QLabel(QStringLiteral("Nota Fiscal Nr.:"), DetalheNF));
    NumNfDet = posting045::namedLabel(DetalheNF, "NumNfDet");
    d->addWidget(NumNfDet);
    d->addWidget(new QLabel(QStringLiteral("Valor Faturado:"), DetalheNF));
    ValNfDet = posting045::namedLabel(DetalheNF, "ValNfDet");
    d->addWidget(ValNfDet);
    d->addWidget(new QLabel(QStringLiteral("Data Faturamento:"), DetalheNF));
    DatFatDet = posting045::namedLabel(DetalheNF, "DatFatDet");
    d->addWidget(DatFatDet);
    d->addStretch(1);
    l->addWidget(DetalheNF);
    // Hidden until `showInvoice` fills it; nothing in this class hides it again.
    DetalheNF->hide();
    DBGrid1 = RegistryFields::readOnlyGrid(Tela2, QStringLiteral("DBGrid1"));
    // A view does not take ownership of its model, so the frame is made the parent and deletes it.
    model_ = new OrderPostingListModel(list_, Tela2);
    DBGrid1->setModel(model_);
    l->addWidget(DBGrid1, 1);
}

void OrderListPanel045::refresh(int current)
{
    // The reset comes first so that `rowCount` counts the new rows: with 3 rows, 2 selects the
    // last one, while 3 or the default -1 selects nothing here.
    model_->reset();
    if (current >= 0 && current < model_->rowCount())
        DBGrid1->setCurrentIndex(model_->index(current, 0));
}

int OrderListPanel045::currentOrder() const
{
    // With no current index the row asked for is -1; a null row becomes 0, which stands for no
    // order.
    const OrderListRow* r = list_.row(DBGrid1->currentIndex().row());
    return r ? r->pedido : 0;
}

void OrderListPanel045::clearNames()
{
    LC->clear();
    LR->clear();
}

void OrderListPanel045::showInvoice(const InvoiceFileValues& v)
{
    NumNfDet->setText(v.numNota);
    ValNfDet->setText(QStringLiteral("R$ ") + PostingNumbers::formatted(v.valFat, QStringLiteral("###,##0.00")));
    DatFatDet->setText(v.datEmi);
    DetalheNF->show();
}

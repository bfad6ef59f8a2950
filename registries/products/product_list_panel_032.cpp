/*
 * Builds the product grid with the progress widgets under it and swaps one for the other while
 * products are deleted. The calls go in the order startRemoving, removing for each product,
 * endRemoving and then enableRemoveAll, since endRemoving leaves the button disabled. The deleting
 * itself is the caller's work. The panel holds the SharedQuery by reference, so the query must
 * outlive it.
 */
#include "registries/products/product_list_panel_032.h"

#include "ui/lookup_list_model.h"
#include "ui/progress_strip.h"
#include "ui/query_grid.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

ProductListPanel032::ProductListPanel032(QWidget* parent, SharedQuery& products) : QWidget(parent), products_(products)
{
    setObjectName(QStringLiteral("Tela2"));
    auto* l2 = new QVBoxLayout(this);
    DBGrid1 = QueryGrid::rows(this, QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    model_ = new SharedQueryModel(products_,
                                  {{QStringLiteral("COD_DA_FABRICA"), QStringLiteral("COD.PRODUTO"), 110},
                                   {QStringLiteral("DESCRICAO"), QStringLiteral("DESCRIÇÃO"), 220},
                                   {QStringLiteral("PRECO_VENDA"), QStringLiteral("PREÇO"), 80},
                                   {QStringLiteral("UNIDADE"), QStringLiteral("UNIDADE"), 60},
                                   {QStringLiteral("EMBALAGEM1"), QStringLiteral("EMBALAGEM"), 90},
                                   {QStringLiteral("LINHA"), QStringLiteral("COLEÇÃO"), 90},
                                   {QStringLiteral("PERCIPI"), QStringLiteral("PERC.IPI"), 60},
                                   {QStringLiteral("SUBTRI"), QStringLiteral("SUB.TRIBUTÃRIA"), 90},
                                   {QStringLiteral("PERCOM"), QStringLiteral("PERCOM"), 60}},
                                  this);
    DBGrid1->setModel(model_);
    l2->addWidget(DBGrid1, 1);
    Aguarde = new QLabel(QStringLiteral("AGUARDE... ELIMINANDO OS REGISTROS"), this);
    MosPro = new QLabel(QStringLiteral("PRODUTO"), this);
    MosPro->setObjectName(QStringLiteral("MosPro"));
    ActivityIndicator1 = new ProgressStrip(this);
    ActivityIndicator1->setFixedHeight(12);
    // The casts give the list one element type, which cannot be deduced from a mix of QLabel* and
    // ProgressStrip*.
    for (QWidget* w : {static_cast<QWidget*>(Aguarde), static_cast<QWidget*>(MosPro), static_cast<QWidget*>(ActivityIndicator1)}) {
        l2->addWidget(w);
        w->hide();
    }
    auto* gb = new QHBoxLayout;
    Seleciona = new QPushButton(QStringLiteral("SELECIONA "), this);
    EliminaPosicionado = new QPushButton(QStringLiteral("ELIMINA REGISTRO POSICIONADO"), this);
    EliminaTodos = new QPushButton(QStringLiteral("ELIMINA TODOS"), this);
    gb->addWidget(Seleciona);
    gb->addWidget(EliminaPosicionado);
    gb->addWidget(EliminaTodos);
    l2->addLayout(gb);
    QueryGrid::follow(DBGrid1, products_);
}

void ProductListPanel032::refresh() { model_->refresh(); }

void ProductListPanel032::standOnQueryRow() { QueryGrid::standOnQueryRow(DBGrid1, model_); }

void ProductListPanel032::startRemoving()
{
    EliminaTodos->setEnabled(false);
    // With no model the grid has nothing to redraw while rows disappear. The view does not own
    // model_, which is a child of the panel, so it survives to be set again in endRemoving.
    DBGrid1->setModel(nullptr);
    DBGrid1->hide();
    Aguarde->show();
    MosPro->show();
    ActivityIndicator1->show();
    ActivityIndicator1->start();
}

void ProductListPanel032::removing(const QString& code)
{
    MosPro->setText(code);
    ActivityIndicator1->advance();
    // While the caller's loop holds the GUI thread, the label and the strip would not repaint
    // without this. It also delivers waiting clicks, so other handlers can run before it returns.
    QApplication::processEvents();
}

void ProductListPanel032::endRemoving()
{
    ActivityIndicator1->stop();
    Aguarde->hide();
    MosPro->hide();
    ActivityIndicator1->hide();
    DBGrid1->setModel(model_);
    // setModel gives the view a new selection model, so follow runs again after it, in the same
    // order as in the constructor.
    QueryGrid::follow(DBGrid1, products_);
    DBGrid1->show();
}

// Sets the caption as well, so the button reads as it did at the start whatever text it was given
// meanwhile.
void ProductListPanel032::enableRemoveAll()
{
    EliminaTodos->setText(QStringLiteral("ELIMINA TODOS"));
    EliminaTodos->setEnabled(true);
}

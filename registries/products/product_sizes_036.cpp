/*
 * Runs the window that gives a product its sizes, with the company's size grids above and the
 * product's own sizes below. The user stands on a grid and transfers it, then edits the resulting
 * sizes in place or deletes one or all of them. Both lists follow shared queries, so the row an
 * action uses is the query's current row. Every successful change is followed by reread, which
 * brings the lower list up to date.
 */
#include "registries/products/product_sizes_036.h"

#include "data/dm_tab.h"
#include "registries/products/product_details.h"
#include "registries/products/product_lookups.h"
#include "ui/query_grid.h"
#include "ui/messages.h"
#include "ui/user_action.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The upper list, its opening and the transfer all reach the query through here, so the grid
// transferred is the one highlighted.
SharedQuery& gridsQuery036() { return DMTab->Q(QStringLiteral("QRepTam")); }
// Deletes the size numbered SEQUENCIATAM in the query's current row, so the query must stand on
// the row meant.
void removeSize036(QSqlDatabase db, const ProductKey& key, SharedQuery& q)
{
    ProductSizes::remove(db, key, q.integer(QStringLiteral("SEQUENCIATAM")));
}
}

TRepForDet036::TRepForDet036(QWidget* parent)
    : ProductDetailWindow(QStringLiteral("TRepForDet036"), QStringLiteral("Associa tamanhos  ao produto - 036"),
                          {QStringLiteral("QTamPro"), &ProductSizes::open, &removeSize036}, parent)
{
    QBoxLayout* outer = this->outer();
    outer->addWidget(Lp);
    Label2 = new QLabel(QStringLiteral("Selecione a grade e clique em \"Transfere grade para o produto\" para associar "
                                       "os seus tamanhos ao produto"),
                        this);
    Label2->setWordWrap(true);
    outer->addWidget(Label2);
    DBGrid1 = QueryGrid::rows(this, QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QList<SharedQueryModel::Column> gridCols{{QStringLiteral("SEQ"), QStringLiteral("SEQ"), 45}};
    // Positions are numbered from 1, so the columns are T1, T2 and so on up to kCopiedPositions; a
    // change of that constant widens or narrows the list with it.
    for (int i = 1; i <= ProductSizes::kCopiedPositions; ++i)
        gridCols.append({QStringLiteral("T%1").arg(i), QStringLiteral("T%1").arg(i), 42});
    grids_ = new SharedQueryModel(gridsQuery036(), gridCols, this);
    DBGrid1->setModel(grids_);
    outer->addWidget(DBGrid1, 1);
    Transf = new QPushButton(QStringLiteral("Transfere grade para o produto"), this);
    outer->addWidget(Transf, 0, Qt::AlignLeft);
    outer->addWidget(new QLabel(QStringLiteral("Tamanhos associados ao produto"), this));
    editableRows({{QStringLiteral("SEQUENCIATAM"), QStringLiteral("Seq."), 60},
                  {QStringLiteral("TAMANHO"), QStringLiteral("Tam."), 90},
                  {QStringLiteral("QTDVEN"), QStringLiteral("G.fechada"), 90}},
                 {QStringLiteral("SEQUENCIATAM"), QStringLiteral("TAMANHO"), QStringLiteral("QTDVEN")}, &ProductDetailEdits::size);
    DBGrid2 = rowsGrid(this, QStringLiteral("DBGrid2"));
    // Double-click may start editing here, since no other action is connected to it in this list.
    DBGrid2->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                             | QAbstractItemView::DoubleClicked);
    outer->addWidget(DBGrid2, 1);
    SpeedButton12 = new QPushButton(QStringLiteral("Elimina o tamanho posicionado"), this);
    SpeedButton2 = new QPushButton(QStringLiteral("Elimina todos os tamanhos"), this);
    outer->addWidget(SpeedButton12, 0, Qt::AlignLeft);
    outer->addWidget(SpeedButton2, 0, Qt::AlignLeft);
    resize(900, 640);

    QueryGrid::follow(DBGrid1, gridsQuery036());
    QueryGrid::follow(DBGrid2, rows());
    connect(Transf, &QPushButton::clicked, this, &TRepForDet036::TransfClick);
    connect(SpeedButton12, &QPushButton::clicked, this, &TRepForDet036::DeleteSizeClick);
    connect(SpeedButton2, &QPushButton::clicked, this, &TRepForDet036::DeleteAllClick);

    StyleFormOnCreate();
    conventions().setEscCloses(DBGrid1);
    conventions().setEscCloses(DBGrid2);
}

void TRepForDet036::firstShown() { OpenSizeLists(); }

void TRepForDet036::OpenSizeLists()
{
    const ProductKey key = ProductLookups::currentProduct();
    // The outcome is not tested: if the grids fail to open, the product's sizes below are still
    // reread. Only the company of the key matters for the grids, while the sizes depend on the
    // whole product.
    runUserAction([&] { ProductSizes::openGrids(gridsQuery036(), key.company); });
    QueryGrid::standOnQueryRow(DBGrid1, grids_);
    reread();
}

void TRepForDet036::TransfClick()
{
    const ProductKey key = ProductLookups::currentProduct();
    // Without a current grid row or a product nothing is written, so the existing sizes stay.
    if (!gridsQuery036().hasRow() || key.isNull()) {
        ShowMessageForm(QStringLiteral("Não há grade de tamanhos selecionada - os tamanhos do produto foram mantidos"));
        return;
    }
    // Declared outside the action because its result is needed for the messages after it.
    ProductSizes::Transfer t;
    if (!runUserAction([&] {
            t = ProductSizes::transferGrid(DMTab->db(DbId::Trans), key, gridsQuery036().integer(QStringLiteral("SEQ")));
            // The shared product query then holds this product alone, with its new grid.
            ProductStore::openProduct(DMTab->Q(QStringLiteral("QPro")), key);
        }))
        return;
    // Reread before any message, so the list behind it already shows the product's present sizes.
    // The row test above knows only the list on screen; gridFound is the transfer's own finding,
    // so the refusal can still be due here.
    reread();
    if (!t.gridFound)
        ShowMessageForm(QStringLiteral("Não há grade de tamanhos selecionada - os tamanhos do produto foram mantidos"));
    else if (const QString notice = ProductSizes::leftOutNotice(t.positionsLeftOut); !notice.isEmpty())
        ShowMessageForm(notice);
}

void TRepForDet036::DeleteSizeClick()
{
    // A deletion that did not take place leaves the list and its position alone.
    if (removeCurrent())
        reread();
}

void TRepForDet036::DeleteAllClick()
{
    // Works on the whole product, so unlike DeleteSizeClick it does not depend on the row the list
    // stands on.
    if (change(&ProductSizes::removeAll))
        reread();
}

bool TRepForDet036::eventFilter(QObject* watched, QEvent* event)
{
    // Only keys pressed in the two lists are recorded, and the event still goes on to the base
    // window.
    if (event->type() == QEvent::KeyPress && (watched == DBGrid1 || watched == DBGrid2))
        Key2 = static_cast<QKeyEvent*>(event)->key();
    return ProductDetailWindow::eventFilter(watched, event);
}

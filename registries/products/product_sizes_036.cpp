#include "registries/products/product_sizes_036.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "registries/products/editable_query_model.h"
#include "registries/products/product_detail_edits.h"
#include "registries/products/product_details.h"
#include "registries/products/product_lookups.h"
#include "ui/query_grid.h"
#include "registries/products/product_numbers.h"
#include "ui/lookup_list_model.h"
#include "ui/messages.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
SharedQuery& gridsQuery036() { return DMTab->Q(QStringLiteral("QRepTam")); }
SharedQuery& sizesQuery036() { return DMTab->Q(QStringLiteral("QTamPro")); }
}

TRepForDet036::TRepForDet036(QWidget* parent) : StyledWindow(parent)
{
    setObjectName(QStringLiteral("TRepForDet036"));
    setWindowTitle(QStringLiteral("KalumetQuib"));
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(new QLabel(QStringLiteral("Associa tamanhos  ao produto - 036"), this));
    Lp = new QLabel(this);
    Lp->setObjectName(QStringLiteral("Lp"));
    Lp->setStyleSheet(QStringLiteral("color: red;"));
    outer->addWidget(Lp);
    Label2 = new QLabel(QStringLiteral("Selecione a grade e clique em \"Transfere grade para o produto\" para associar "
                                       "os seus tamanhos ao produto"),
                        this);
    Label2->setWordWrap(true);
    outer->addWidget(Label2);
    DBGrid1 = QueryGrid::rows(this, QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QList<SharedQueryModel::Column> gridCols{{QStringLiteral("SEQ"), QStringLiteral("SEQ"), 45}};
    for (int i = 1; i <= ProductSizes::kCopiedPositions; ++i)
        gridCols.append({QStringLiteral("T%1").arg(i), QStringLiteral("T%1").arg(i), 42});
    grids_ = new SharedQueryModel(gridsQuery036(), gridCols, this);
    DBGrid1->setModel(grids_);
    outer->addWidget(DBGrid1, 1);
    Transf = new QPushButton(QStringLiteral("Transfere grade para o produto"), this);
    outer->addWidget(Transf, 0, Qt::AlignLeft);
    outer->addWidget(new QLabel(QStringLiteral("Tamanhos associados ao produto"), this));
    DBGrid2 = QueryGrid::rows(this, QStringLiteral("DBGrid2"));
    DBGrid2->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                             | QAbstractItemView::DoubleClicked);
    sizes_ = new EditableQueryModel(
        sizesQuery036(),
        {{QStringLiteral("SEQUENCIATAM"), QStringLiteral("Seq."), 60},
         {QStringLiteral("TAMANHO"), QStringLiteral("Tam."), 90},
         {QStringLiteral("QTDVEN"), QStringLiteral("G.fechada"), 90}},
        {QStringLiteral("SEQUENCIATAM"), QStringLiteral("TAMANHO"), QStringLiteral("QTDVEN")},
        [this](const QVariantMap& row, const QString& field, const QVariant& value) { return writeCell(row, field, value); },
        this);
    DBGrid2->setModel(sizes_);
    outer->addWidget(DBGrid2, 1);
    SpeedButton12 = new QPushButton(QStringLiteral("Elimina o tamanho posicionado"), this);
    SpeedButton2 = new QPushButton(QStringLiteral("Elimina todos os tamanhos"), this);
    outer->addWidget(SpeedButton12, 0, Qt::AlignLeft);
    outer->addWidget(SpeedButton2, 0, Qt::AlignLeft);
    resize(900, 640);

    QueryGrid::follow(DBGrid1, gridsQuery036());
    QueryGrid::follow(DBGrid2, sizesQuery036());
    connect(Transf, &QPushButton::clicked, this, &TRepForDet036::TransfClick);
    connect(SpeedButton12, &QPushButton::clicked, this, &TRepForDet036::DeleteSizeClick);
    connect(SpeedButton2, &QPushButton::clicked, this, &TRepForDet036::DeleteAllClick);

    StyleFormOnCreate();
    conventions().setEscCloses(DBGrid1);
    conventions().setEscCloses(DBGrid2);
}

void TRepForDet036::showEvent(QShowEvent* event)
{
    StyledWindow::showEvent(event);
    if (JaFez == 1)
        return;
    JaFez = 1;
    OpenSizeLists();
}

void TRepForDet036::OpenSizeLists()
{
    const ProductKey key = ProductLookups::currentProduct();
    try {
        ProductSizes::openGrids(gridsQuery036(), key.company);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    QueryGrid::standOnQueryRow(DBGrid1, grids_);
    reopenSizes();
}

void TRepForDet036::reopenSizes()
{
    try {
        ProductSizes::open(sizesQuery036(), ProductLookups::currentProduct());
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    QueryGrid::standOnQueryRow(DBGrid2, sizes_);
}

void TRepForDet036::TransfClick()
{
    const ProductKey key = ProductLookups::currentProduct();
    if (!gridsQuery036().hasRow() || key.isNull()) {
        ShowMessageForm(QStringLiteral("Não há grade de tamanhos selecionada - os tamanhos do produto foram mantidos"));
        return;
    }
    ProductSizes::Transfer t;
    try {
        t = ProductSizes::transferGrid(DMTab->db(DbId::Trans), key, gridsQuery036().integer(QStringLiteral("SEQ")));
        // The shared product query then holds this product alone, with its new grid.
        ProductStore::openProduct(DMTab->Q(QStringLiteral("QPro")), key);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return;
    }
    reopenSizes();
    if (!t.gridFound)
        ShowMessageForm(QStringLiteral("Não há grade de tamanhos selecionada - os tamanhos do produto foram mantidos"));
    else if (const QString notice = ProductSizes::leftOutNotice(t.positionsLeftOut); !notice.isEmpty())
        ShowMessageForm(notice);
}

void TRepForDet036::DeleteSizeClick()
{
    if (!sizesQuery036().hasRow())
        return;
    try {
        ProductSizes::remove(DMTab->db(DbId::Trans), ProductLookups::currentProduct(),
                             sizesQuery036().integer(QStringLiteral("SEQUENCIATAM")));
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return;
    }
    reopenSizes();
}

void TRepForDet036::DeleteAllClick()
{
    try {
        ProductSizes::removeAll(DMTab->db(DbId::Trans), ProductLookups::currentProduct());
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return;
    }
    reopenSizes();
}

bool TRepForDet036::writeCell(const QVariantMap& row, const QString& field, const QVariant& value)
{
    return ProductDetailEdits::fromGrid(
        &ProductDetailEdits::size, ProductLookups::currentProduct(), row, field, value,
        [this] {
            const int keep = sizesQuery036().rowIndex();
            reopenSizes();
            sizesQuery036().seek(keep);
        },
        sizes_->titleOf(field));
}

bool TRepForDet036::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == DBGrid1 || watched == DBGrid2))
        Key2 = static_cast<QKeyEvent*>(event)->key();
    return StyledWindow::eventFilter(watched, event);
}

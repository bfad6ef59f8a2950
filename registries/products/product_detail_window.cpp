/*
 * Builds what the windows for a product's detail rows share: the title, the grid over a shared
 * query, the loaded row, and the fields and buttons beside the grid. A derived window makes its
 * model with editableRows() or listedRows() before rowsGrid() puts it in a grid, and calls
 * addFieldsSide() before addRowsSide(), which uses the layout made there. Grid edits, rereads and
 * deletes ask for the current product when they happen, not when the window was built. reread()
 * and change() do their database work inside runUserAction().
 */
#include "registries/products/product_detail_window.h"

#include "data/dm_tab.h"
#include "registries/products/editable_query_model.h"
#include "registries/products/product_lookups.h"
#include "registries/products/product_numbers.h"
#include "ui/form_widgets.h"
#include "ui/messages.h"
#include "ui/query_grid.h"
#include "ui/user_action.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <utility>

ProductDetailWindow::ProductDetailWindow(const QString& name, const QString& title, Rows rows, QWidget* parent)
    : StyledWindow(parent), rows_(std::move(rows))
{
    setObjectName(name);
    setWindowTitle(QStringLiteral("KalumetQuib"));
    outer_ = new QVBoxLayout(this);
    title_ = new QLabel(title, this);
    outer_->addWidget(title_);
    // The label gets no place in the layout here. addFieldsSide() puts it on top of the form; a
    // window that does not call that has to place it itself.
    Lp = new QLabel(this);
    Lp->setObjectName(QStringLiteral("Lp"));
    Lp->setStyleSheet(QStringLiteral("color: red;"));
}

SharedQuery& ProductDetailWindow::rows() const { return DMTab->Q(rows_.query); }

EditableQueryModel* ProductDetailWindow::editableRows(QList<SharedQueryModel::Column> columns, QStringList editable,
                                                     ProductDetailEdits::Edit edit)
{
    // The callback looks up the product and the column's title when a cell is written, so model_
    // must still be the editable model by then.
    auto* model = new EditableQueryModel(
        rows(), std::move(columns), std::move(editable),
        [this, edit](const QVariantMap& row, const QString& field, const QVariant& value) {
            return ProductDetailEdits::fromGrid(edit, ProductLookups::currentProduct(), row, field, value,
                                                [this] {
                                                    // Opening the rows again loses the query's place, so
                                                    // the index is taken before reread() and sought
                                                    // afterwards.
                                                    const int keep = rows().rowIndex();
                                                    reread();
                                                    rows().seek(keep);
                                                },
                                                editableModel()->titleOf(field));
        },
        this);
    model_ = model;
    return model;
}

SharedQueryModel* ProductDetailWindow::listedRows(QList<SharedQueryModel::Column> columns)
{
    model_ = new SharedQueryModel(rows(), std::move(columns), this);
    return model_;
}

// Null when the rows were made with listedRows(), or before either model exists.
EditableQueryModel* ProductDetailWindow::editableModel() const { return qobject_cast<EditableQueryModel*>(model_); }

QTableView* ProductDetailWindow::rowsGrid(QWidget* parent, const QString& name)
{
    // The model must have been made already. The grid is kept because reread() and saidRemoved()
    // work on it later.
    grid_ = QueryGrid::rows(parent, name);
    grid_->setModel(model_);
    return grid_;
}

void ProductDetailWindow::showEvent(QShowEvent* event)
{
    StyledWindow::showEvent(event);
    // JaFez becomes 1 before firstShown() runs, so a show event raised inside it does not start it
    // a second time. Setting JaFez back to 0 makes the next showing count as the first again.
    if (std::exchange(JaFez, 1) == 0)
        firstShown();
}

void ProductDetailWindow::reread(const std::function<void(SharedQuery&, const ProductKey&)>& open)
{
    // An empty `open` falls back to the window's own. The result is not tested, so the grid is
    // placed on the query's row after a failed read too.
    runUserAction([&] { (open ? open : rows_.open)(rows(), ProductLookups::currentProduct()); });
    QueryGrid::standOnQueryRow(grid_, model_);
}

bool ProductDetailWindow::findRow(const std::function<bool(SharedQuery&)>& is)
{
    // On a match the query is left standing on that row for the caller to use. Without one it has
    // still been moved, so a caller that needs its old place must keep it beforehand.
    SharedQuery& q = rows();
    if (q.first())
        do
            if (is(q))
                return true;
        while (q.next());
    return false;
}

bool ProductDetailWindow::change(const std::function<void(QSqlDatabase, const ProductKey&)>& step)
{
    return runUserAction([&] { step(DMTab->db(DbId::Trans), ProductLookups::currentProduct()); });
}

bool ProductDetailWindow::removeCurrent()
{
    // The remover works on the row the query stands on, so there has to be one. The rows are not
    // read again here; that is left to the caller.
    if (!rows().hasRow())
        return false;
    return change([this](QSqlDatabase db, const ProductKey& key) { rows_.remove(db, key, rows()); });
}

void ProductDetailWindow::saidRemoved()
{
    ShowMessageForm(QStringLiteral("Registro Excluído"));
    grid_->setFocus(Qt::OtherFocusReason);
}

void ProductDetailWindow::holdLoaded(const QVariantMap& untouched, const QMap<QString, QString>& captions, bool stored)
{
    // no row of it stored: one another station stores meanwhile is merged as one both changed
    loaded_ = stored ? LoadedRow::fill(StoredRow::of(rows().record()), untouched, captions)
                     : LoadedRow::unstored(untouched, captions);
}

bool ProductDetailWindow::refusedFigure(QLineEdit* field)
{
    if (ProductNumbers::read(field->text()))
        return false;
    FormWidgets::refuseUnreadFigure(field);
    return true;
}

void ProductDetailWindow::leaveFigure(QLineEdit* field)
{
    // a text that is no number is kept as typed and refused by its caption, never shown as 0
    if (field->text().trimmed().isEmpty() || !refusedFigure(field))
        field->setText(ProductNumbers::normalised(field->text(), FormWidgets::captionOf(field)));
}

QVariant ProductDetailWindow::figureUntouched(const QLineEdit* field)
{
    // a text that does not read saves nothing untouched: GRAVA refuses it
    const std::optional<Money> m =
        field->text().trimmed().isEmpty() ? std::optional<Money>(Money()) : ProductNumbers::read(field->text());
    return m ? m->toVariant() : QVariant();
}

QFormLayout* ProductDetailFormWindow::addFieldsSide()
{
    body_ = new QHBoxLayout;
    outer()->addLayout(body_, 1);
    auto* left = new QWidget(this);
    auto* form = new QFormLayout(left);
    form->addRow(Lp);
    body_->addWidget(left, 1);
    return form;
}

// GRAVA becomes the next row of the form, so this is called after the fields that should stand
// above it. The click handler is virtual, so the derived window's version runs.
void ProductDetailFormWindow::addSaveButton(QFormLayout* form)
{
    Grava = new QPushButton(QStringLiteral("GRAVA"), form->parentWidget());
    Grava->setObjectName(QStringLiteral("Grava"));
    form->addRow(Grava);
    connect(Grava, &QPushButton::clicked, this, &ProductDetailFormWindow::GravaClick);
}

QTableView* ProductDetailFormWindow::addRowsSide(const QString& gridName)
{
    // Needs body_ from addFieldsSide() and a model from editableRows() or listedRows(); before
    // those calls both are null.
    auto* right = new QWidget(this);
    auto* layout = new QVBoxLayout(right);
    QTableView* grid = rowsGrid(right, gridName);
    layout->addWidget(grid, 1);
    SpeedButton1 = new QPushButton(QStringLiteral("SELECIONA"), right);
    SpeedButton12 = new QPushButton(QStringLiteral("ELIMINA REGISTRO"), right);
    layout->addWidget(SpeedButton1);
    layout->addWidget(SpeedButton12);
    body_->addWidget(right, 1);
    QueryGrid::follow(grid, rows());
    connect(SpeedButton1, &QPushButton::clicked, this, &ProductDetailFormWindow::SelecionaClick);
    connect(SpeedButton12, &QPushButton::clicked, this, &ProductDetailFormWindow::EliminaClick);
    return grid;
}

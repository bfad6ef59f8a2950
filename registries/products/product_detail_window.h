#pragma once
#include "registries/products/product_detail_edits.h"
#include "ui/lookup_list_model.h"
#include "ui/row_merge.h"
#include "ui/styled_window.h"

#include <QSqlDatabase>
#include <functional>

class EditableQueryModel;
class QBoxLayout;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class SharedQuery;

// The windows that attach rows to the product at QPro's current row (its prices, colours and
// sizes): the grid of those rows over their shared query, the row loaded into the fields that
// GRAVA is merged against, a cell typed in the grid merged against the grid's row (refused, the
// rows are read again and shown as stored), and a figure that does not read refused by its
// caption. Each window states its columns, its fields and what it alone does.
class ProductDetailWindow : public StyledWindow {
    Q_OBJECT
public:
    QLabel* Lp = nullptr; // the product, written by the product window that opened this one
    int Key2 = 0;
    int JaFez = 0;

protected:
    // The window's rows: the shared query holding them, how the product's rows are opened on it
    // and how the row the query stands on is deleted (both throw DbError).
    struct Rows {
        QString query;
        std::function<void(SharedQuery&, const ProductKey&)> open;
        std::function<void(QSqlDatabase, const ProductKey&, SharedQuery&)> remove;
    };
    ProductDetailWindow(const QString& name, const QString& title, Rows rows, QWidget* parent);

    // The window's column of rooms, the title on top.
    QBoxLayout* outer() const { return outer_; }
    QLabel* titleLabel() const { return title_; }
    SharedQuery& rows() const;

    // The grid's model over the rows: the cells of `editable` are written through `edit`.
    EditableQueryModel* editableRows(QList<SharedQueryModel::Column> columns, QStringList editable,
                                     ProductDetailEdits::Edit edit);
    // The same, read only.
    SharedQueryModel* listedRows(QList<SharedQueryModel::Column> columns);
    EditableQueryModel* editableModel() const;
    // The grid over the model, placed by the window.
    QTableView* rowsGrid(QWidget* parent, const QString& name);

    // The first showing of the window.
    virtual void firstShown() = 0;
    void showEvent(QShowEvent* event) override;

    // The product's rows read again (through `open` in place of the window's own), a failure
    // said; the grid stands on the query's row.
    void reread(const std::function<void(SharedQuery&, const ProductKey&)>& open = {});
    // The query on the first row where `is` holds; false when none does.
    bool findRow(const std::function<bool(SharedQuery&)>& is);
    // A change of the product's rows on the transfer database; false when it failed (said).
    bool change(const std::function<void(QSqlDatabase, const ProductKey&)>& step);
    // The row the query stands on deleted; false when there is none or it failed (said).
    bool removeCurrent();
    // A delete told, the grid taking the focus.
    void saidRemoved();

    // The row just shown in the fields, loaded for a change: the query's (`stored`), or none
    // stored, its fields saving `untouched` as they are now.
    void holdLoaded(const QVariantMap& untouched, const QMap<QString, QString>& captions, bool stored = true);
    LoadedRow& loaded() { return loaded_; }

    // A figure field's text that does not read: kept as typed and refused by its caption (true).
    static bool refusedFigure(QLineEdit* field);
    // A figure field left: shown in its form, or, not reading, refused.
    static void leaveFigure(QLineEdit* field);
    // What a figure field saves untouched: empty as 0, a text that does not read as none.
    static QVariant figureUntouched(const QLineEdit* field);

private:
    Rows rows_;
    QBoxLayout* outer_ = nullptr;
    QLabel* title_ = nullptr;
    SharedQueryModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    LoadedRow loaded_;
};

// The product's rows with fields beside their grid (prices, colours): a row chosen with
// SELECIONA is shown in the fields and GRAVA saves them; ELIMINA REGISTRO deletes the row the
// grid stands on.
class ProductDetailFormWindow : public ProductDetailWindow {
    Q_OBJECT
public:
    QPushButton* Grava = nullptr;
    QPushButton* SpeedButton1 = nullptr;  // SELECIONA
    QPushButton* SpeedButton12 = nullptr; // ELIMINA REGISTRO
    int ErroGra = 0;

    virtual void GravaClick() = 0;
    virtual void SelecionaClick() = 0;
    virtual void EliminaClick() = 0;

protected:
    using ProductDetailWindow::ProductDetailWindow;

    // The fields' side, the product's caption on top; GRAVA placed by the window in it.
    QFormLayout* addFieldsSide();
    void addSaveButton(QFormLayout* form);
    // The rows' side beside the fields: the grid over the model with SELECIONA and ELIMINA
    // REGISTRO under it.
    QTableView* addRowsSide(const QString& gridName);

private:
    QBoxLayout* body_ = nullptr; // the fields and the rows, side by side
};

#pragma once
#include "registries/products/product_detail_window.h"

class QLineEdit;
class QTableView;
class EditableQueryModel;

// "Associa preços ao produto - 034": the prices of the product at QPro's current row, one per
// price-table reference (QPrePro).
class TRepForDet034 : public ProductDetailFormWindow {
    Q_OBJECT
public:
    explicit TRepForDet034(QWidget* parent = nullptr);

    QLineEdit* Referencia = nullptr;
    QLineEdit* Preco = nullptr;
    QTableView* DBGrid1 = nullptr;

    void OpenPriceList(bool toLast = false);
    void ShowPriceOfReference();
    void GravaClick() override;
    void SelecionaClick() override;
    void EliminaClick() override;
    EditableQueryModel* gridModel() const { return editableModel(); }

protected:
    void firstShown() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The reference whose price row ShowPriceOfReference loaded (empty: none): GRAVA of that
    // reference is saved against the loaded row.
    QString shownReference_;
};

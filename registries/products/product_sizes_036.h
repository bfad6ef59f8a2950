#pragma once
#include "registries/products/product_detail_window.h"

class QPushButton;
class QTableView;
class EditableQueryModel;
class SharedQueryModel;

// "Associa tamanhos  ao produto - 036": the sizes of the product at QPro's current row
// (QTamPro), copied from a size grid of its company (QRepTam) and edited in place.
class TRepForDet036 : public ProductDetailWindow {
    Q_OBJECT
public:
    explicit TRepForDet036(QWidget* parent = nullptr);

    QLabel* Label2 = nullptr;
    QTableView* DBGrid1 = nullptr;
    QPushButton* Transf = nullptr;
    QTableView* DBGrid2 = nullptr;
    QPushButton* SpeedButton12 = nullptr; // one size
    QPushButton* SpeedButton2 = nullptr;  // every size

    void OpenSizeLists();
    void TransfClick();
    void DeleteSizeClick();
    void DeleteAllClick();
    EditableQueryModel* sizesModel() const { return editableModel(); }

protected:
    void firstShown() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SharedQueryModel* grids_ = nullptr;
};

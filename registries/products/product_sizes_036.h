#pragma once
#include "ui/styled_window.h"

class QLabel;
class QPushButton;
class QTableView;
class EditableQueryModel;
class SharedQueryModel;

// "Associa tamanhos  ao produto - 036": the sizes of the product at QPro's current row
// (QTamPro), copied from a size grid of its company (QRepTam) and edited in place.
class TRepForDet036 : public StyledWindow {
    Q_OBJECT
public:
    explicit TRepForDet036(QWidget* parent = nullptr);

    QLabel* Lp = nullptr;
    QLabel* Label2 = nullptr;
    QTableView* DBGrid1 = nullptr;
    QPushButton* Transf = nullptr;
    QTableView* DBGrid2 = nullptr;
    QPushButton* SpeedButton12 = nullptr; // one size
    QPushButton* SpeedButton2 = nullptr;  // every size
    int Key2 = 0;
    int JaFez = 0;

    void OpenSizeLists();
    void TransfClick();
    void DeleteSizeClick();
    void DeleteAllClick();
    EditableQueryModel* sizesModel() const { return sizes_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reopenSizes();
    bool writeCell(const QVariantMap& row, const QString& field, const QVariant& value);
    SharedQueryModel* grids_ = nullptr;
    EditableQueryModel* sizes_ = nullptr;
};

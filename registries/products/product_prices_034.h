#pragma once
#include "ui/row_merge.h"
#include "ui/styled_window.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class EditableQueryModel;

// "Associa preços ao produto - 034": the prices of the product at QPro's current row, one per
// price-table reference (QPrePro).
class TRepForDet034 : public StyledWindow {
    Q_OBJECT
public:
    explicit TRepForDet034(QWidget* parent = nullptr);

    QLabel* Lp = nullptr;
    QLineEdit* Referencia = nullptr;
    QLineEdit* Preco = nullptr;
    QPushButton* Grava = nullptr;
    QTableView* DBGrid1 = nullptr;
    QPushButton* SpeedButton1 = nullptr;  // SELECIONA
    QPushButton* SpeedButton12 = nullptr; // ELIMINA REGISTRO
    int ErroGra = 0;
    int Key2 = 0;
    int JaFez = 0;

    void OpenPriceList(bool toLast = false);
    void ShowPriceOfReference();
    void GravaClick();
    void SelecionaClick();
    void EliminaClick();
    EditableQueryModel* gridModel() const { return model_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool writeCell(const QVariantMap& row, const QString& field, const QVariant& value);
    EditableQueryModel* model_ = nullptr;
    // The price row ShowPriceOfReference showed for shownReference_ (empty: none): GRAVA of that
    // reference is saved against it.
    QString shownReference_;
    LoadedRow shownPrice_;
};

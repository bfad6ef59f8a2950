#pragma once
#include "registries/company_size_grids.h"
#include "ui/registry_window.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The size grids, "Cadastro de tamanhos - 030": a represented company first, then the fifteen
// titles of one grid; the list shows the company's grids ("SELECIONA" takes one for change,
// "ELIMINA REGISTRO" deletes the list's row at once). A new grid takes the company's next
// sequence.
class TRepForDet030 : public RegistryWindow {
    Q_OBJECT
public:
    explicit TRepForDet030(QWidget* parent = nullptr);

    int Cond = 0;   // 0 a new grid, 1 changing the grid taken from the list
    int Seq = 0;    // sequence of the grid being written
    int CodRep = 0; // company of the row being deleted

    QLineEdit* CodigoRep = nullptr;
    QLabel* LR = nullptr;
    QLabel* Lp = nullptr;
    QPushButton* F2 = nullptr;
    QList<QLineEdit*> T; // T1 .. T15

    void ClearSizeForm();
    void LoadCompanyGrids();
    // F2 in the company field or its button: the company look-up, then the company's grids.
    void ChooseCompany();
    SizeGridStore& grids() { return grids_; }

protected:
    void ClearEntryFields() override;
    void LoadRowIntoFields() override;
    bool CheckFieldsBeforeSave() override;
    QVariantMap FieldValues() override;
    int SaveRecord(int cod, const QVariantMap& values) override;
    void DeleteRecord(int code) override;
    QWidget* FirstDataField() const override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int typedCompany() const;
    QStringList titles() const;
    SizeGridStore grids_;
    int lastKey_ = 0;
    bool keepList_ = false;   // the next entry of the company field keeps the list
    bool afterSave_ = false, afterDelete_ = false;
};

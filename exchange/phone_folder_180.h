#pragma once
#include "ui/row_merge.h"
#include "ui/styled_window.h"

class QLineEdit;
class QPushButton;

// "Cadastro do nome da pasta que recebe os pedidos do celular - 028": the agency's folder on
// the phone-app transfer server (PhoneFolderName). Leaving the code field loads the stored name
// (not when it was left by Esc); entering it clears the name field; "GRAVA" stores the name and
// goes back to the code field.
class TRepForDet180 : public StyledWindow {
    Q_OBJECT
public:
    explicit TRepForDet180(QWidget* parent = nullptr);

    QLineEdit* Codigo = nullptr;
    QLineEdit* NomePasta = nullptr;
    QPushButton* Grava = nullptr;
    int Key2 = 0;  // the last key pressed in Codigo or NomePasta
    int JaFez = 0; // 1 after the first activation

    void GravaClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void loadStoredName();
    LoadedRow loaded_; // the name as the field shows it: what GRAVA compares with
};

#pragma once
#include "ui/registry_window.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The city registry, "Cadastro de cidades - 018" (table CIDADE, shared query QCid): typing the
// name narrows the list to similar names; the region code has its look-up (F2 or left empty);
// "Monta cidade pela UF" opens the building of a state's cities.
class TRepForDet018 : public RegistryWindow {
    Q_OBJECT
public:
    static RegistryDescriptor Descriptor();
    explicit TRepForDet018(QWidget* parent = nullptr);

    QLineEdit* Nome = nullptr;
    QLineEdit* Estado = nullptr;
    QLineEdit* CodReg = nullptr;
    QPushButton* SpeedButton7 = nullptr; // "F2"
    QLabel* LR = nullptr;                // the region's name
    QPushButton* MontaCep = nullptr;

    void NomeChange();
    void SpeedButton7Click(); // the region look-up
    // Leaving the region code; false when it was refused ("Registro Inexiste").
    bool CodRegExit();
    void MontaCepClick();

protected:
    void ClearEntryFields() override;
    void LoadRowIntoFields() override;
    bool CheckFieldsBeforeSave() override;
    QVariantMap FieldValues() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showRegion(int code);
    int Key2Reg = 0;
    bool filling_ = false;
};

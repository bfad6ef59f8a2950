#pragma once
#include "ui/registry_window.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The contact registry, "Cadastro de contatos - 093" (table CONTATOS, shared query QContatos).
// The opener may tie new contacts to one record (`CodTra` with the kind in `AQuem`) or open
// it on one contact (`CodTraAlt`).
class TRepForDet093 : public RegistryWindow {
    Q_OBJECT
public:
    static RegistryDescriptor Descriptor();
    explicit TRepForDet093(QWidget* parent = nullptr);

    int CodTra = 0;    // code of the record the new contacts belong to
    int CodTraAlt = 0; // contact to open for change; 0 = none

    QLineEdit* Nome = nullptr;
    QLineEdit* Cargo = nullptr;
    QLineEdit* Telefone = nullptr;
    QLineEdit* Ramal = nullptr;
    QLineEdit* Celular = nullptr;
    QLineEdit* Email = nullptr;
    QLineEdit* Observacao = nullptr;
    QLineEdit* DiaMesAni = nullptr;
    QComboBox* AQuem = nullptr;
    QLineEdit* CodAss = nullptr;
    QPushButton* SpeedButton8 = nullptr; // "F2"
    QLabel* NomCon = nullptr;

    // F2: the look-up of the kind chosen in AQuem; its choice into CodAss and NomCon.
    void ChooseAssociatedRecord();
    // Leaving CodAss: the associated record's name in NomCon.
    void CodAssExit();

protected:
    void ClearEntryFields() override;
    void LoadRowIntoFields() override;
    bool CheckFieldsBeforeSave() override;
    QVariantMap FieldValues() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateChooser();
};

#pragma once
#include "registries/agency_store.h"
#include "ui/registry_window.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

// The agency record, "Cadastra o representante - 021": identity, logo, order-header choice,
// kind of agency, the general-access password (VENSEN row 999) and the agency's switches.
class TRepForDet021 : public RegistryWindow {
    Q_OBJECT
public:
    explicit TRepForDet021(QWidget* parent = nullptr);

    int AltInc() const { return Cod; }
    int Carregou = 0;          // 1 when a logo file was chosen for the record shown
    bool SenhaGuardada = false; // a general-access password is stored (never loaded)
    QString NomAnt, CnpjAnt;

    QTabWidget* Tela1Tabs = nullptr;
    QLineEdit *Nome, *NomeFantasia, *Obs, *Ie, *CGC, *Web, *Email, *Contato, *Telefone, *Celular, *Fax,
        *Endereco, *Bairro, *Cidade, *Uf, *Cep, *Senha, *SenhaConfirma, *EmailVen, *NumDiaDes;
    QLabel* SenhaConfirmaLabel = nullptr;
    QCheckBox *Preposto, *Cnpj, *AviPed, *Aviso, *Ani, *VenCli, *LanQtd, *AprPed, *CopAut, *CpoBai;
    QButtonGroup* Prior = nullptr;
    QButtonGroup* Usuario = nullptr;
    QLabel* Logo = nullptr;
    QPushButton* Man = nullptr;

    // The logo chosen from a file: its bytes are stored as they are. False (and "Logo não
    // selecinada") when the file cannot be read as a picture.
    bool ChooseLogoFile(const QString& path);
    void ManClick();
    void SenhaExit();
    AgencyStore& agency() { return agency_; }
    AgencyStore::PasswordOutcome lastPasswordOutcome() const { return lastPassword_; }

protected:
    void ClearEntryFields() override; // ClearAgencyForm
    void LoadRowIntoFields() override; // LoadAgencyRecord
    bool CheckFieldsBeforeSave() override; // FillAgencyDefaults
    QVariantMap FieldValues() override;
    int SaveRecord(int cod, const QVariantMap& values) override;
    QWidget* FirstDataField() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setSwitches(const AgencyStore::Switches& s);
    AgencyStore::Switches switches() const;
    void showConfirm(bool show);
    void showLogo(const QByteArray& bytes);

    AgencyStore agency_;
    QByteArray loadedLogo_;   // FIGURA of the record last loaded (null: none loaded yet)
    QByteArray chosenLogo_;
    int agenda_ = 0;
    int numPor_ = 0;
    QString pastaAmazon_ = QStringLiteral("...");
    int lastKeySenha_ = 0;
    AgencyStore::PasswordOutcome lastPassword_ = AgencyStore::PasswordOutcome::Kept;
};

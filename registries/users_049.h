#pragma once
#include "registries/user_store.h"
#include "ui/registry_window.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The users, "Cadastro de usuário - 049" (USUSEN through QUsuSen). No password is ever loaded
// back into a field: an empty password field keeps the stored one.
class TRepForDet049 : public RegistryWindow {
    Q_OBJECT
public:
    explicit TRepForDet049(QWidget* parent = nullptr);

    QString GuardaCaminhoLocal; // the current local-database folder, with its final separator

    QLineEdit *Nome, *Senha, *Confirma, *Pasta, *CodVen;
    QPushButton* F2 = nullptr;
    QLabel* LV = nullptr;
    QCheckBox *ResAce, *ResAcePa, *NaoMudVen;

    void ConfirmaExit();
    void PastaExit();
    void CodVenExit();
    void SellerLookup(); // F2
    UserStore& users() { return users_; }

protected:
    void ClearEntryFields() override;   // ClearUserForm
    void LoadRowIntoFields() override;  // LoadUserRecord
    bool CheckFieldsBeforeSave() override; // ValidateUserRecord
    QVariantMap FieldValues() override;
    int SaveRecord(int cod, const QVariantMap& values) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void readLocalFolder();
    void filterByName(const QString& text);
    UserStore users_;
    int lastKeyConfirma_ = 0;
    bool clearing_ = false;
};

#pragma once
#include "mail/mail_account.h"
#include "ui/styled_window.h"

class QLineEdit;
class QCheckBox;
class QPushButton;
class RadioGroup;

// "Configuração do email - 066": the logged-in user's mail account. The password is never
// shown: the field starts empty and a save with it untouched keeps the stored one.
class TRepForDet066 : public StyledWindow {
    Q_OBJECT
public:
    explicit TRepForDet066(QWidget* parent = nullptr);

    QLineEdit* Email = nullptr;
    QLineEdit* Porta = nullptr;
    QLineEdit* NomRem = nullptr;
    QLineEdit* Smtp = nullptr;
    QLineEdit* Senha = nullptr;
    QCheckBox* ReqAut = nullptr;
    QCheckBox* ReqCon = nullptr;
    RadioGroup* TipoEmail = nullptr;
    QPushButton* Grava = nullptr;
    QPushButton* SpeedButton7 = nullptr;

    int Cond = 0;
    QString UsuEma;

    void GravaClick();
    void EmailExit();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void LoadMailAccount();
    bool activated_ = false;
    bool senhaTouched_ = false;
    bool escInEmail_ = false;
    QString loadedEmail_;
    LoadedRow loaded_; // the account's row as the fields show it: what GRAVA compares with
};

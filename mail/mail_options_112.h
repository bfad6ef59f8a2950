#pragma once
#include "ui/styled_window.h"

class QPushButton;

// "Opções para administrar o email - 112": the entry to the e-mail windows.
class TRepForDet112 : public StyledWindow {
    Q_OBJECT
public:
    explicit TRepForDet112(QWidget* parent = nullptr);
    QPushButton* SpeedButton2 = nullptr; // "Envia email"
    QPushButton* SpeedButton3 = nullptr; // "Consultas emails enviados"
    QPushButton* MudCon = nullptr;       // "Configuração email"
    QPushButton* SpeedButton1 = nullptr; // "Configuração assinatura"
    QPushButton* SpeedButton4 = nullptr; // "Cadastra contatos"

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

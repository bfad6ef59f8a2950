#pragma once
#include "ui/styled_window.h"

#include <functional>
#include <memory>

class OrderRestore;
class ProgressStrip;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// "RECUPERA PEDIDOS - 041": puts one order, or every order of a folder, back from its XML
// backup copies. The work is OrderRestore's; the window picks the file or folder and shows the
// file being restored.
class TRepForDet041 : public StyledWindow {
    Q_OBJECT
public:
    explicit TRepForDet041(QWidget* parent = nullptr);
    ~TRepForDet041() override;

    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* SpeedButton1 = nullptr; // "Recupera um pedido"
    QPushButton* SpeedButton2 = nullptr; // "Todos os pedidos de uma pasta"
    QLabel* Moslab = nullptr;
    ProgressStrip* Progresso = nullptr; // runs while a folder is restored

    QString Local, Caminho, Ped;

    // The header file dialog (tests put a stand-in here): empty when cancelled.
    std::function<QString(QWidget* parent)> chooseHeaderFile;

    void SpeedButton1Click();
    void SpeedButton2Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setRunning(bool running);
    std::unique_ptr<OrderRestore> restore_;
};

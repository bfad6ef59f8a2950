#pragma once
#include "ui/styled_window.h"

class QComboBox;
class QProgressBar;
class QPushButton;

// "Monta cidades pela uf selecionada - 168": adds to the city list every city of one state
// found in the postal-code table, or empties the list.
class TRepForDet168 : public StyledWindow {
    Q_OBJECT
public:
    explicit TRepForDet168(QWidget* parent = nullptr);

    QComboBox* Uf = nullptr;
    QProgressBar* ActivityIndicator1 = nullptr;
    QPushButton* SpeedButton1 = nullptr; // "Elimina todas a cidades"
    QPushButton* MontaCep = nullptr;     // "Monta cidade pela UF"

    void UfEnter();
    void MontaCepClick();
    void SpeedButton1Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void busy(bool on);
    bool rounded_ = false;
};

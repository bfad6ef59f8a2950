#pragma once
#include "finance/debit_credit_report.h"
#include "ui/styled_window.h"

class CalendarPopup;
class PeriodFields;
class ProgressStrip;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class RadioGroup;

// "Relatório de débito/crédito - 109": the sellers' debit and credit report of a period,
// previewed or mailed to the seller as a PDF.
class TRepForDet109 : public StyledWindow {
    Q_OBJECT
public:
    explicit TRepForDet109(QWidget* parent = nullptr);

    int CodVenFil = 0;   // seller filter, 0 = every seller
    QString CodUsu;      // "000" pattern, from the session on the first activation
    QString SCaminho;    // the e-mail folder
    QString SArquivo;    // base name of the last mailed PDF

    QLineEdit* DatPedIni = nullptr;
    QLineEdit* DatPedFin = nullptr;
    QPushButton* SpeedButton4 = nullptr; // "FILTRAR POR VENDEDOR"
    QLabel* FVen = nullptr;
    QPushButton* SpeedButton5 = nullptr; // "Desfazer"
    RadioGroup* Sit = nullptr;
    QCheckBox* PorEmail = nullptr;
    QPushButton* Executa2 = nullptr;     // "IMPRIMIR RELATÓRIO"
    ProgressStrip* ActivityIndicator2 = nullptr;
    CalendarPopup* Cal = nullptr;
    PeriodFields* Period = nullptr;

    DebitCreditRequest request() const;

    void SpeedButton4Click();
    void SpeedButton5Click();
    void Executa2Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool activated_ = false;
};

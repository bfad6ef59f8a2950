#pragma once
#include "mail/customer_mailing_list.h"
#include "ui/styled_window.h"

#include <functional>

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class CalendarPopup;
class PeriodFields;
class ProgressStrip;

namespace sheet {
class XlsxWriter;
}

// "Prepara email para enviar para os clientes - 143": the customers who bought in a period
// with their e-mail addresses, as a report, a workbook and an address panel to copy from.
class TRepForDet143 : public StyledWindow {
    Q_OBJECT
public:
    explicit TRepForDet143(QWidget* parent = nullptr);

    int CodRepFil = 0;
    QPushButton* SpeedButton22 = nullptr; // "FILTRAR POR REPRESENTADA"
    QPushButton* SpeedButton1 = nullptr;  // "Desfazer"
    QLabel* FRep = nullptr;
    QLineEdit* DatPedIni = nullptr;
    QLineEdit* DatPedFin = nullptr;
    QLineEdit* Edit2 = nullptr;
    QTableWidget* DBGrid1 = nullptr;      // the selected customers
    QPushButton* SelCli = nullptr;
    QPushButton* SpeedButton3 = nullptr;  // "Limpa seleção"
    QPushButton* SpeedButton6 = nullptr;  // "Deleta poscionado"
    QPushButton* Executa2 = nullptr;      // "PROCESSA"
    ProgressStrip* ActivityIndicator2 = nullptr;
    QFrame* TelCon = nullptr;
    QPlainTextEdit* MemoContato = nullptr;
    QPushButton* Retorna = nullptr;
    CalendarPopup* Cal = nullptr;
    PeriodFields* Period = nullptr;

    // Leaves the workbook open for the user: written and opened with the desktop's opener
    // (tests put theirs). Throws sheet::SheetError.
    std::function<void(const sheet::XlsxWriter&)> showSheet;

    struct Selected {
        int codCli = 0;
        QString nome, nomeFantasia, cidade;
    };
    const QList<Selected>& selection() const { return TCliSel_; }
    const QList<Mail::MailingRow>& result() const { return TCapPed_; }

    // Adds the customer; false with "CLIENTE JÁ SELECIONADO" when it is there.
    bool addSelected(const Selected& s);
    void SelCliClick();
    void SpeedButton3Click();
    void SpeedButton6Click();
    void SpeedButton22Click();
    void SpeedButton1Click();
    void Executa2Click();
    void RetornaClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void showSelection();
    bool activated_ = false;
    QList<Selected> TCliSel_;
    QList<Mail::MailingRow> TCapPed_;
};

#pragma once
#include "orders/lookups/order_list_window.h"
#include "ui/period_fields.h"

#include <functional>

class CancellationPanel;
class QLabel;
class QLineEdit;
struct MailDraft;

// "Cons.pedido / envia por email - 108": one customer's orders, optionally of one company and
// a typed period; marked orders are mailed to the customer, one PDF each.
class TRepForDet108 : public OrderListWindow {
    Q_OBJECT
    Q_PROPERTY(int Pelo001 MEMBER Pelo001)
    Q_PROPERTY(int CodCliFil MEMBER CodCliFil)
    Q_PROPERTY(QString CodigoRep READ companyText WRITE setCompanyText)
public:
    explicit TRepForDet108(QWidget* parent = nullptr);

    int Pelo001 = 0;  // 1 main window or customer registry, 37 order entry, 140 telemarketing
    int CodCliFil = 0;
    int D1_Ok = 0, D2_Ok = 0;
    int JaFez = 0;
    QString CodUsu;

    QLineEdit* CodigoRepEdit = nullptr; // `CodigoRep`
    QLabel* LR = nullptr;
    PeriodFields* Period = nullptr;
    QLineEdit* DatIni = nullptr;
    QLineEdit* DatFin = nullptr;
    QPushButton* BitBtn3 = nullptr;      // "Pesquisa"
    QLabel* NomCli = nullptr;
    QPushButton* CadGruCli = nullptr;    // "Enviar por email"
    QPushButton* SElParPed = nullptr;    // "Capa do pedido  - TAB"
    QPushButton* SpeedButton1 = nullptr; // "Sit.Cancelado"
    QPushButton* CicloPed = nullptr;     // "Ciclo Pedido"
    CancellationPanel* TelCan = nullptr;

    // The e-mail window (tests put a stand-in here); empty: the common one, modal.
    std::function<bool(const MailDraft&)> openMail;

    // ListCustomerOrders
    void BitBtn3Click();
    void CadGruCliClick();
    void SpeedButton1Click();
    void CicloPedClick();
    void OpenOrderInEntryWindow();
    // CheckCompanyCode: the company's name in LR, or "Registro Inexiste!" and the focus back.
    void CheckCompanyCode();
    // F2 (or the field left empty): the company look-up, then its current row's code.
    void SpeedButton7Click();
    QPushButton* SpeedButton7 = nullptr; // "F2"
    // Leaving a date field: its flag, "Data inválida!!" when it does not read.
    void leaveDate(int field);

    static QString invalidDateMessage() { return QStringLiteral("Data inválida!!"); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* e) override;
    bool gridTab() override;
    void outputsChanged(bool prints) override;

private:
    void FormActivate();
    QString companyText() const;
    void setCompanyText(const QString& s);
    void dateLeft(int field, PeriodFields::Left state);
};

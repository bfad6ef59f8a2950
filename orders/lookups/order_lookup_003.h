#pragma once
#include "orders/lookups/order_list_window.h"

#include "orders/lookups/order_list_mailing.h"

class CancellationPanel;

// "Consulta pedido / Envia por email - 003": the office's general order list. Shown modally it
// is also the order picker: the invoice posting reads QCapPed after it closes, and an order
// entry window beneath it takes the order "Retorna Capa Pedido" hands back.
class TRepForDet003 : public OrderListWindow {
    Q_OBJECT
public:
    explicit TRepForDet003(QWidget* parent = nullptr);

    QPushButton* CadGruCli = nullptr;     // "Enviar por email"
    QPushButton* SpeedButton1 = nullptr;  // "Sit.Cancelado"
    QPushButton* SElParPed = nullptr;     // "Seleciona Capa pedido - TAB"
    QPushButton* RetCap = nullptr;        // "Retorna Capa Pedido"
    QPushButton* CicloPed = nullptr;      // "Ciclo Pedido"
    QPushButton* EnvParaCli = nullptr;    // "Coloca como enviados para cli."
    QPushButton* SpeedButton12 = nullptr; // "Coloca como enviados para repr."
    CancellationPanel* TelCan = nullptr;

    int JaFez = 0;
    QString CodUsu; // the user's number in three digits

    // The e-mail window (tests put a stand-in here): true when the mail went; empty: the common
    // one, modal, and what it reports.
    std::function<bool(const MailDraft&)> openMail;

    void FormActivate();
    void CadGruCliClick();
    void EnvParaCliClick();
    void SpeedButton12Click();
    void SpeedButton1Click();
    void CicloPedClick();
    // "Seleciona Capa pedido - TAB": the order in the order entry window, then a new search.
    void OpenOrderInEntryWindow();
    // "Retorna Capa Pedido": the order handed to the order entry window beneath; closes.
    void RetCapClick();

    static QString notSelectedMessage() { return QStringLiteral("PEDIDO NÃO SELECIONADO!!"); }

protected:
    void showEvent(QShowEvent* e) override;
    bool gridTab() override;
    void outputsChanged(bool prints) override;

private:
    void markSent(OrderListMailing::Target target);
};

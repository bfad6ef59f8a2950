#pragma once
#include "mail/order_batch_sender.h"
#include "mail/order_send_list.h"
#include "orders/lookups/order_list_window.h"

#include <QList>

class QCheckBox;
class QPushButton;

// "Envia pedidos para a representada-007": the orders of a period, narrowed by company and
// customer, marked and sent to their companies (OrderBatchSender), previewed one by one, or
// listed in a bordereau.
class TRepForDet007 : public OrderListWindow {
    Q_OBJECT
    // Presets of the callers (the order entry's "Enviar para a fábrica").
    Q_PROPERTY(int CodRep MEMBER CodRep)
    Q_PROPERTY(QString FRep READ companyLabel WRITE setCompanyLabel)
    Q_PROPERTY(int CodCliFil MEMBER CodCliFil)
    Q_PROPERTY(QString FCli READ customerLabel WRITE setCustomerLabel)
    Q_PROPERTY(QString DatPedIni READ periodStartText WRITE setPeriodStartText)
    Q_PROPERTY(QString DatPedFin READ periodEndText WRITE setPeriodEndText)
public:
    explicit TRepForDet007(QWidget* parent = nullptr);

    int CodRep = 0;
    int CodCliFil = 0;
    QCheckBox* NaoCopCli = nullptr;
    QCheckBox* Enviados = nullptr;
    QPushButton* EniaPorPed = nullptr;
    QPushButton* SpeedButton1 = nullptr;  // "Visualisar borderô"
    QPushButton* SpeedButton2 = nullptr;  // "Enviar borderô"

    // The e-mail window and the order workbook (tests and the program's start put theirs).
    Mail::OrderBatchSender::MailFn mail;
    Mail::OrderBatchSender::SheetFn shortSheet;

    // rows() is the list as last searched; shown() what the grid holds (only the marked rows
    // while a send or bordereau e-mail left the list filtered).
    const Mail::OrderBatchSender::Result& lastBatch() const { return lastBatch_; }

    void ExecutaClick();
    void EniaPorPedClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton22Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void SpeedButton7Click();

    static constexpr const char* kNothingMarked =
        "NÃO HÁ PEDIDO PARA ENVIAR - CLIQUE DUAS VEZES NO(S) PEDIDO(S) PARA SELECIONAR SEL =  X) ";
    static constexpr const char* kFilterCompany = "VOCÊ DEVE FILTRAR A EMPRESA E DEPOIS ENVIAR O BORDERÔ";

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormActivate();
    bool checkMarked();
    // the marked rows only, for the company filter; false (with its message) without marks or
    // without a company
    bool showMarkedOfCompany();
    void closeList();
    MailOutcome sendMail(const MailDraft& d);

    bool JaFez = false;
    Mail::OrderBatchSender::Result lastBatch_;
};

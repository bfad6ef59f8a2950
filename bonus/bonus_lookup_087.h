#pragma once
#include "orders/lookups/order_list_mail_batch.h"
#include "orders/lookups/order_list_window.h"
#include "ui/grid_gesture.h"
#include "ui/lookup_filter.h"

#include <functional>

class PeriodFields;
class QLabel;
class QLineEdit;
struct MailDraft;

// "Enviar por email para a representada e cliente": the lists' mail batch over the bonuses' mail
// profile, to the last bonus's company with a copy to its customer.
class BonusMailBatch : public ListMailBatch {
public:
    BonusMailBatch(TDMTab& dm, DocumentOutputs* outputs) : ListMailBatch(dm, outputs, mailProfile()) {}
    static const ListMailProfile& mailProfile() { return ListMailProfile::bonuses(); }
};

// "Cons.bonif./ envia por email - 087": the bonuses of a period, by company and customer, in
// ascending number; previews one, hands one over to a new bonus window (BonTra) and mails the
// marked ones. The marks live in the list only.
class TRepForDet087 : public OrderListWindow {
    Q_OBJECT
    Q_PROPERTY(int CodRep MEMBER CodRep)
    Q_PROPERTY(int CodCli MEMBER CodCli)
public:
    explicit TRepForDet087(QWidget* parent = nullptr);

    static const OrderListDescriptor& descriptor087() { return OrderListDescriptor::bonuses087(); }
    // The rows a swipe moves in the list.
    static SwipeCounts swipeCounts()
    {
        const OrderListDescriptor::SwipeRows s = *descriptor087().swipes;
        return {s.up, s.down, s.pauses};
    }

    QPushButton* CadGruCli = nullptr; // "Enviar por email para a representada e cliente"
    QPushButton* SElParPed = nullptr; // "Capa da bonificação "

    int CodRep = 0;    // company filter, 0: none
    int CodCliFil = 0; // customer filter, 0: none
    int CodCli = 0;    // set by the bonus window; the list does not read it
    int JaFez = 0;
    QString CodUsu;

    // The e-mail window (tests put a stand-in here); empty: the common one.
    std::function<bool(const MailDraft&)> openMail;

    void FormActivate();
    // "Executa pesquisa": the period checked first ("Data Inválida"), then one read.
    bool SearchBonuses();
    void VerPedClick() override;
    void CadGruCliClick();
    // "Capa da bonificação ": BonTra := the row's bonus, QCli on its customer, the window closed.
    bool HandOverBonus();

    static QString notSelectedMessage() { return QStringLiteral("PEDIDO NÃO SELECIONADO!!"); }
    static QString invalidDateMessage() { return QStringLiteral("Data Inválida"); }

protected:
    void showEvent(QShowEvent* e) override;
    void outputsChanged(bool prints) override;
};

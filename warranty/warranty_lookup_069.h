#pragma once
// "Cons.garantia/ envia por email - 069": the claims of a period, by company and customer;
// previews one, records its situation, mails the marked ones' PDFs and hands one over: to the
// window that opened the list modally, else to the main window (GarTra).
#include "orders/lookups/order_list_mail_batch.h"
#include "orders/lookups/order_list_window.h"

#include <functional>

class LookupFilterSet;
class PeriodFields;
class WarrantySituationPanel;

// "Enviar por email" of the claims: the lists' mail batch over the claims' mail profile.
class WarrantyMailBatch : public ListMailBatch {
public:
    WarrantyMailBatch(TDMTab& dm, DocumentOutputs* outputs) : ListMailBatch(dm, outputs, mailProfile()) {}
    static const ListMailProfile& mailProfile() { return ListMailProfile::warranties(); }
};

class TRepForDet069 : public OrderListWindow {
    Q_OBJECT
    Q_PROPERTY(int CodRep READ codRep WRITE setCodRep)
    Q_PROPERTY(int CodCliFil READ codCliFil WRITE setCodCliFil)
    Q_PROPERTY(int CodCli MEMBER CodCli)
    Q_PROPERTY(QString FRep READ fRep WRITE setFRep)
    Q_PROPERTY(QString FCli READ fCli WRITE setFCli)
public:
    explicit TRepForDet069(DocumentOutputs* outputs = nullptr, QWidget* parent = nullptr);
    ~TRepForDet069() override;

    static const OrderListDescriptor& descriptor069() { return OrderListDescriptor::warranties069(); }

    QPushButton* SpeedButton1 = nullptr; // "Situação da garantia"
    QPushButton* CadGruCli = nullptr;    // "Enviar por email"
    QPushButton* SElParPed = nullptr;    // "Capa da garantia "
    WarrantySituationPanel* TelSitGar = nullptr;

    int CodRepFil = 0, CodCliFilter = 0;
    int CodCli = 0;
    int JaFez = 0;
    QString CodUsu; // the user's number in three digits

    // The e-mail window (tests put a stand-in here): true when the mail went; empty: the common
    // one and what it reports.
    std::function<bool(const MailDraft&)> openMail;

    void FormActivate();
    void BitBtn1Click(); // "Executa pesquisa"
    void VerPedClick() override;
    void CadGruCliClick();
    void SElParPedClick();
    void SpeedButton1Click();

    static QString notSelectedMessage() { return QStringLiteral("GARANTIA NÃO SELECIONADA!!"); }

    int codRep() const { return CodRepFil; }
    void setCodRep(int c) { CodRepFil = c; }
    int codCliFil() const { return CodCliFilter; }
    void setCodCliFil(int c) { CodCliFilter = c; }
    QString fRep() const;
    void setFRep(const QString& t);
    QString fCli() const;
    void setFCli(const QString& t);

protected:
    void showEvent(QShowEvent* e) override;
    void outputsChanged(bool prints) override;

private:
    // The current row's claim in QGarCap and its customer in QCli; false when it is gone.
    bool positionClaim(int number, int& customer);
    void loadPanel();
    void panelClosed();
    bool modal_ = false;
    int panelNumber_ = 0;
};

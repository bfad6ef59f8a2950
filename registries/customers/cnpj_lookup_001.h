#pragma once
#include "registries/customers/cnpj_lookup.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QFutureWatcherBase;
class QLabel;
class QLineEdit;
class QPushButton;
class TRepForDet008;
template <class T> class QFutureWatcher;

// "Consulta  CNPJ": the company data of a CNPJ from the two public services. Opened from the
// main window it only shows them; opened by F4 from the customer registry it also completes
// the address from the postal-code table and copies the ticked values into the registry.
// Each request runs on a worker with the window disabled.
class TF_001 : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString EditCnpj READ cnpjText WRITE setCnpjText)
public:
    explicit TF_001(QWidget* parent = nullptr);
    ~TF_001() override;

    // F4 of the customer registry: the window (the open one, or a new one) on the registry's
    // document, its transfer controls shown, the federal query started.
    static TF_001* OpenFromRegistry(TRepForDet008* registry, const QString& cnpj);

    QString cnpjText() const;
    void setCnpjText(const QString& text);

    QLabel* LabCnpj = nullptr;
    QLineEdit* EditCnpj = nullptr;
    QPushButton* Button3 = nullptr; // "Consulta REC. FEDERAL (3 cons. por minuto)"
    QPushButton* Button1 = nullptr; // "Consulta BRASILl API"
    QLineEdit *SitEdit = nullptr, *RazSoc = nullptr, *NomFan = nullptr, *Mun = nullptr, *Uf = nullptr,
              *BAi = nullptr, *Log = nullptr, *Num = nullptr, *CEP = nullptr;
    QCheckBox *A1 = nullptr, *A2 = nullptr, *A3 = nullptr, *A4 = nullptr, *A5 = nullptr, *A6 = nullptr,
              *A7 = nullptr, *A8 = nullptr;
    QPushButton* SelTud = nullptr;
    QPushButton* TiraSelecao = nullptr;
    QPushButton* PeloCep = nullptr;
    QPushButton* SPBTra = nullptr;
    QStringList mmAtividadePrincipal; // activity lines of the answers (not shown)

    Q_INVOKABLE void Button3Click();
    void Button1Click();
    // A run that starts with service A / B on the text (the look of the starting service).
    void LookupCnpjPrimary(const QString& text);
    void LookupCnpjFallback(const QString& text);
    void PeloCepClick();
    void SelTudClick();
    void TiraSelecaoClick();
    void SPBTraClick();

    // The registry that "TRANSFERE" writes into; the transfer controls show with one.
    void setTransferTarget(TRepForDet008* registry);
    bool transferControlsShown() const;
    bool busy() const { return busy_; }
    // The fields as the window shows them.
    CnpjLookup::Fields fields() const;

signals:
    void lookupFinished();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void startRun(CnpjLookup::Service first, const QString& text);
    void advance();
    void fetched();
    void finishRun();
    void showFields(const CnpjLookup::Fields& f);
    void setLook(CnpjLookup::Service service);
    QList<QCheckBox*> boxes() const;

    CnpjLookup lookup_;
    QFutureWatcher<Net::HttpsResult>* watcher_ = nullptr;
    QPointer<TRepForDet008> target_;
    bool busy_ = false;
    bool leftWhileBusy_ = false;
};

#pragma once
#include "data/schema_catalogue.h"
#include "reports/commissions/class_targets.h"
#include "ui/styled_window.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

// "Programação de vendas nas classes para clientes/grupo - 152": targets per product class of a
// represented company, for all customers, one customer or one group, typed, changed, deleted and
// measured against the orders of their period.
class TRepForDet152 : public StyledWindow {
    Q_OBJECT
public:
    explicit TRepForDet152(QWidget* parent = nullptr);

    int Altera = 0; // 0 include mode, else the target being changed
    int Key2 = 0;

    QLabel* TitleLabel = nullptr;
    QLabel* Status = nullptr;
    QLineEdit* CodigoRep = nullptr;
    QLabel* LR = nullptr;
    QLineEdit* CodCla = nullptr;
    QLabel* LC = nullptr;
    QLineEdit* CodCli = nullptr;
    QLabel* LCl = nullptr;
    QLineEdit* CodGru = nullptr;
    QLabel* LG = nullptr;
    QLineEdit* DatIni = nullptr;
    QLineEdit* DatFin = nullptr;
    QLineEdit* CotaVal = nullptr;
    QLineEdit* CotaQtd = nullptr;
    QPlainTextEdit* Obs = nullptr;
    QPushButton* GraCapItem = nullptr;
    QPushButton* Filtrar = nullptr;
    QPushButton* Busca = nullptr;
    QPushButton* SpeedButton2 = nullptr; // include mode
    QPushButton* SpeedButton1 = nullptr; // "Deleta posicionado"
    QTableView* DBGrid1 = nullptr;

    void CodigoRepEnter();
    void CodigoRepExit();
    void CodClaExit();
    void AmountExit(QLineEdit* field);
    void GraCapItemClick();
    void DBGrid1DblClick();
    void SpeedButton2Click();
    void SpeedButton1Click();
    void FiltrarClick();
    void BuscaClick();
    int gridRows() const;
    int currentId() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* e) override;

private:
    void showTargets(const QList<ClassTarget>& targets, bool last);
    void listCompany(std::optional<int> cls);
    // The name read, empty when there is none; nothing when the read failed (and was said).
    std::optional<QString> nameOf(ClassTargets::Name which, int code, int company = 0);

    ClassTargets targets_;
    QStandardItemModel* model_ = nullptr;
    QList<ClassTarget> shown_;
    LoadedRow loaded_; // the target loaded for change, as the fields showed it
    bool JaFez = false;
};

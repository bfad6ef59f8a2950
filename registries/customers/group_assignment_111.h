#pragma once
#include "registries/customers/customer_mark_model.h"
#include "registries/customers/group_assignment.h"
#include "ui/lookup_search.h"
#include "ui/styled_window.h"

#include <QElapsedTimer>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;

// "Associa clientes a um grupo - 111": choose a group, mark customers, write the group into the
// marked ones. Closing clears every mark.
class TRepForDet111 : public StyledWindow {
    Q_OBJECT
public:
    explicit TRepForDet111(QWidget* parent = nullptr);
    ~TRepForDet111() override;

    GroupAssignment& rules() { return rules_; }
    int& CodGru = rules_.CodGru;
    int Tipo = 2;
    QString CampoT;
    int JaFezSql = 0;
    int JaFez = 0;
    int FatMul = 0;
    int NrLer = 0;
    int TipoLeitura = 0; // 1 down, 2 up

    QLabel* TitleLabel = nullptr;
    QPushButton* SpeedButton22 = nullptr; // "Selecionar o grupo"
    QPushButton* SpeedButton4 = nullptr;  // "Desfazer"
    QLabel* NomGru = nullptr;
    QLineEdit* Label3 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QTableView* DBGridCli = nullptr;
    QPushButton* SpeedButton2 = nullptr; // up
    QPushButton* SpeedButton3 = nullptr; // down
    QPushButton* SpeedButton1 = nullptr; // "Associa ao grupo "
    QPushButton* SpeedButton9 = nullptr; // "Limpa seleção"
    QPushButton* SpeedButton5 = nullptr; // "Mostra os selecionados"
    QPushButton* SpeedButton6 = nullptr; // "Mostrar clientes do grupo"
    QTimer* Timer1 = nullptr;

    CustomerMarkModel* model() const { return model_; }
    int currentCode() const;
    int currentRow() const;

    void SelectGroupClick();
    void UndoGroupClick();
    void ToggleCustomerMark();
    void AssociateClick();
    void ClearSelectionClick();
    void ShowSelectedClick();
    void ShowGroupClick();
    void SearchKey(int key, const QString& text);
    void TitleClick(int column);
    // The arrow buttons: a press held `heldMs` milliseconds starts the scroll timer.
    void ScrollPress(bool up, qint64 heldMs);
    void Timer1Tick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh(int standOnCode = 0);
    void SearchCustomers(const QString& text);
    void ResetCustomerTitles();

    GroupAssignment rules_;
    CustomerMarkModel* model_ = nullptr;
    LookupSearchText search_;
    QElapsedTimer pressed_;
    bool closing_ = false;
};

#pragma once
#include "registries/customers/customer_mark_window.h"
#include "registries/customers/group_assignment.h"

#include <QElapsedTimer>

class QLabel;
class QHBoxLayout;
class QPushButton;
class QTableView;
class QTimer;

// "Associa clientes a um grupo - 111": choose a group, mark customers, write the group into the
// marked ones. Closing clears every mark.
class TRepForDet111 : public CustomerMarkWindow {
    Q_OBJECT
public:
    explicit TRepForDet111(QWidget* parent = nullptr);
    ~TRepForDet111() override;

    GroupAssignment& rules() { return rules_; }
    int& CodGru = rules_.CodGru;
    int FatMul = 0;
    int NrLer = 0;
    int TipoLeitura = 0; // 1 down, 2 up

    QPushButton* SpeedButton22 = nullptr; // "Selecionar o grupo"
    QPushButton* SpeedButton4 = nullptr;  // "Desfazer"
    QLabel* NomGru = nullptr;
    QPushButton* SpeedButton2 = nullptr; // up
    QPushButton* SpeedButton3 = nullptr; // down
    QPushButton* SpeedButton1 = nullptr; // "Associa ao grupo "
    QPushButton* SpeedButton9 = nullptr; // "Limpa seleção"
    QPushButton* SpeedButton5 = nullptr; // "Mostra os selecionados"
    QPushButton* SpeedButton6 = nullptr; // "Mostrar clientes do grupo"
    QTimer* Timer1 = nullptr;

    CustomerMarkModel* model() const { return model_; }
    int currentCode() const override;
    int currentRow() const;

    void SelectGroupClick();
    void UndoGroupClick();
    void ToggleCustomerMark();
    void AssociateClick();
    void ClearSelectionClick();
    void ShowSelectedClick();
    void ShowGroupClick();
    // The arrow buttons: a press held `heldMs` milliseconds starts the scroll timer.
    void ScrollPress(bool up, qint64 heldMs);
    void Timer1Tick();

protected:
    void readFirstList() override;
    void refresh(int standOnCode = 0) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildGroupRow(QHBoxLayout* groupRow);
    QWidget* buildListPage();
    QWidget* buildFooter();

    GroupAssignment rules_;
    QElapsedTimer pressed_;
    bool closing_ = false;
};

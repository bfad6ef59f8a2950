#pragma once
#include "finance/payables/account_chart.h"
#include "ui/registry_window.h"

#include <array>

class EntryChartPanel;
class QLabel;
class QLineEdit;
class QPushButton;

// The chart of accounts, "Cadastro de plano de contas financeiro - 132" (PlaConFin, QPlaConFin):
// the reduced code first ("INC" includes), the expanded code masked by the levels and checked
// against them and the tree, the supplier and the counterpart account; the level panel.
class TRepForDet132 : public RegistryWindow {
    Q_OBJECT
public:
    static RegistryDescriptor Descriptor();
    explicit TRepForDet132(QWidget* parent = nullptr);

    QLineEdit *CodExp = nullptr, *Descricao = nullptr, *CodFor = nullptr, *ContaPartida = nullptr;
    QLabel *LE = nullptr, *LP = nullptr;
    QPushButton* ConFor = nullptr;
    QPushButton* SpeedButton6 = nullptr; // "Define grau do plano de conta"

    // The level panel.
    QWidget* TelaGrau = nullptr;
    std::array<QLineEdit*, 6> G{};
    QLineEdit* ComoFica = nullptr;
    QPushButton* GavaNivel = nullptr;
    QPushButton* SaiNivel = nullptr;

    // The consultation panel: "Consulta" (TipCon 0) loads the chosen account, F2 at the
    // counterpart (TipCon 1) takes it as the counterpart.
    EntryChartPanel* TelaCon = nullptr;
    QPushButton* ConPla = nullptr;
    int TipCon = 0;
    void OpenConsultation(int tipCon);
    void TakeConsultationChoice(const AccountChart::Account& a);

    QString CodExpS;
    int ErroConta = 0;

    void BuildLevelMask();
    void PreviewLevelPattern();
    void ShowLevelPanel();
    void GavaNivelClick();
    void SaiNivelClick();
    // Leaving the expanded code: false when a new code was refused.
    bool CodExpExit();
    void ConForClick();
    bool CodForExit();
    bool ContaPartidaExit();

protected:
    void ClearEntryFields() override;
    void LoadRowIntoFields() override;
    bool CheckFieldsBeforeSave() override;
    QVariantMap FieldValues() override;
    int SaveRecord(int cod, const QVariantMap& values) override;
    void DeleteRecord(int code) override;
    void FirstActivation() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The whole chart in the list, ordered by the column, on its last row.
    void reopenListBy(const QString& column);
    AccountChart chart_;
    int lastKey_ = 0;
};

#pragma once
#include "finance/payables/entry_rows.h"
#include "ui/lookup_filter.h"
#include "ui/styled_window.h"

class PeriodFields;
class QCheckBox;
class QLabel;
class QPushButton;
class QVBoxLayout;
class RadioGroup;

// What the entries look-up and the payables report share: the period, "Por data de
// pagamento", the entry type, the situation, and the represented-company, customer and seller
// filters; the selection they run reads these into an EntryRows filter.
class EntryListWindow : public StyledWindow {
    Q_OBJECT
public:
    EntryListWindow(const QString& name, const QString& title, QWidget* parent = nullptr);

    PeriodFields* Period = nullptr;
    QCheckBox* PorDatPag = nullptr;
    RadioGroup* TipLanConVcto = nullptr;
    RadioGroup* Op2 = nullptr;
    QPushButton *SpeedButton22 = nullptr, *SpeedButton6 = nullptr, *SpeedButton4 = nullptr; // the filters
    QPushButton *SpeedButton1 = nullptr, *SpeedButton7 = nullptr, *SpeedButton5 = nullptr; // "Desfazer"
    QLabel *FRep = nullptr, *FCli = nullptr, *FVen = nullptr;
    QPushButton* Executa2 = nullptr;
    int CodRepFil = 0, CodCliFil = 0, CodVenFil = 0;
    int JaFez = 0;

    // The filter of the fields now; false (after "Data Inválida") when a date cannot be read.
    bool currentFilter(EntryRows::Filter& f) const;

protected:
    // A filter button with its label and "Desfazer" on one row of the panel.
    QLabel* addFilterRow(const QString& caption, QPushButton*& apply, QPushButton*& undo, const QString& applyName,
                         const QString& undoName);
    void showEvent(QShowEvent* e) override;
    QWidget* Tela1 = nullptr;
    QVBoxLayout* column_ = nullptr;
    LookupFilterSet filters_;
};

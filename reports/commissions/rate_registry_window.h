#pragma once
// The rate registry window: the codes of a row (company, seller, customer) each confirmed
// against its registry on leaving it, the percentage, the release flag or the description,
// "GRAVA" writing the row of those codes, the table's rows in a read-only grid, "SELECIONA"
// loading a grid row into the fields and "ELIMINA REGISTRO" deleting it. Each rate window is
// its descriptor.
#include "reports/commissions/rate_registry.h"
#include "ui/styled_window.h"

#include <QList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
struct LookupFilterKind;

class RateRegistryWindow : public StyledWindow {
    Q_OBJECT
public:
    explicit RateRegistryWindow(const RateRegistryDescriptor& d, QWidget* parent = nullptr);

    const RateRegistryDescriptor& descriptor() const { return store_.descriptor(); }

    QLabel* TitleLabel = nullptr;
    QList<QLineEdit*> codes;     // in tab order
    QList<QLabel*> names;        // LR, LV, LC
    QList<QPushButton*> lookups; // the "F2" buttons
    QLineEdit* Per = nullptr;    // the percentage (PerImp in the taxes)
    QLineEdit* Des = nullptr;    // the taxes' description
    QCheckBox* ConCom = nullptr; // the release flag
    QPushButton* Grava = nullptr;
    QTableView* DBGrid1 = nullptr;
    QPushButton* SpeedButton1 = nullptr;  // "SELECIONA"
    QPushButton* SpeedButton12 = nullptr; // "ELIMINA REGISTRO"

    int Key2 = 0;

    // The handlers, public so tests drive the window as a user would.
    void FormActivate();
    void CodeExit(int index);
    void PerExit();
    void GravaClick();
    void SelecionaClick();
    void EliminaClick();
    void LookupClick(int index);
    // The grid's rows: the whole table, or those of these codes.
    void listRows(const QVariantMap& codes = {});
    int gridRows() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* e) override;

private:
    const LookupFilterKind& kindOf(int index) const;
    // The code field's integer; nullopt when it is not one.
    std::optional<int> codeOf(int index) const;
    QVariantMap typedCodes(int upTo) const;
    void loadRow(const RateRow& row);
    void clearFrom(int index);
    std::optional<RateRow> currentRow() const;

    RateRegistryStore store_;
    // The row the fields showed for the codes confirmed last (or none): what GRAVA is made against.
    LoadedRow shown_;
    QStandardItemModel* model_ = nullptr;
    QList<RateRow> rows_;
    bool JaFez = false;
};

#pragma once
// The order window's company options panel (Pajuste, "A J U S T E S"): the print layout, the
// company's three switches, each stored the moment it is ticked, and the PDF copy folder.
// The window opens and closes it and keeps the options it hands back.
#include "orders/model/sales_document_kind.h"
#include "registries/option_string.h"

#include <QFrame>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPoint;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class TDMTab;
struct OrderCalcSwitches;

class CompanyOptionsPanel : public QFrame {
    Q_OBJECT
public:
    CompanyOptionsPanel(const SalesDocumentKind& kind, TDMTab& dm, QWidget* parent);

    QComboBox* TipRel = nullptr; // the print layouts

    // The company whose options a tick stores, as the window holds it then (0: none stored).
    void setCompany(std::function<int()> company) { company_ = std::move(company); }
    // Shown at `at`.
    void open(const QPoint& at);
    // `layout` chosen in the list (shown, not picked: no layoutPicked), the focus on it.
    void showLayout(int layout);
    // The boxes set from the company's options; their handlers store nothing meanwhile.
    void showOptions(const CompanyOptions& options);
    // The boxes as ticked, for the calculation.
    OrderCalcSwitches switches() const;
    // The copy folder setting into its field (kept as typed when there is no setting).
    void readFolder();
    // The folder field stored as the setting; false when its folder cannot be made.
    bool storeFolder();
    // "F2": the folder picked in the folder dialog.
    void chooseFolder();

signals:
    // A switch was stored: the company's options as stored now.
    void optionsStored(const CompanyOptions& options);
    // A switch was clicked by the user (the calculation no longer holds).
    void switchClicked();
    // A layout was picked in the list.
    void layoutPicked(int index);
    // "Sair".
    void closeRequested();

private:
    void buildBoxes(QVBoxLayout* panel);
    void buildFolderRow(QVBoxLayout* panel);
    void wireBoxes();

    const SalesDocumentKind& kind_;
    TDMTab& dm_;
    std::function<int()> company_;
    bool filling_ = false; // the boxes are being filled: their handlers do nothing
    QCheckBox* IncItens = nullptr;
    QCheckBox* SI = nullptr;
    QCheckBox* SB = nullptr;
    QLineEdit* DirEmail = nullptr;
    QToolButton* SpeedButton91 = nullptr; // "F2" of the copy folder
    QPushButton* SpeedButton19 = nullptr; // "Sair"
};

#pragma once
#include "registries/customers/customer_groups.h"
#include "ui/lookup_window.h"
#include "ui/registry_window.h"

class QLabel;
class QLineEdit;
class QStandardItemModel;

// "Cadastro de grupo de clientes - 016": groups with their description and minimum order value,
// and the list of a group's members.
class TRepForDet016 : public RegistryWindow {
    Q_OBJECT
public:
    static RegistryDescriptor Descriptor();
    explicit TRepForDet016(QWidget* parent = nullptr);

    QLineEdit* Descricao = nullptr;
    QLineEdit* ValMin = nullptr;
    QPushButton* MembersButton = nullptr; // "Quais os clientes que pertencem a este grupo"
    QWidget* TelaGru = nullptr;
    QLabel* Label29 = nullptr;
    QTableView* DBGrid2 = nullptr;
    QPushButton* SGGruCli = nullptr; // "Retorna"

    QStandardItemModel* membersModel() const { return members_; }

    void ValMinExit();
    void ShowMembers();
    void HideMembers();

protected:
    void ClearEntryFields() override;
    void LoadRowIntoFields() override;
    bool CheckFieldsBeforeSave() override;
    QVariantMap FieldValues() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStandardItemModel* members_ = nullptr;
};

// "Consulta grupos clientes por descrição. - 017": the group look-up; the choice is the current
// row of QGruCli.
class TRepForDet017 : public LookupWindow {
    Q_OBJECT
public:
    static LookupDescriptor Descriptor();
    explicit TRepForDet017(QWidget* parent = nullptr);
};

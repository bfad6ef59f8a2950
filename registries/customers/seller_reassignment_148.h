#pragma once
#include "registries/customers/seller_reassignment.h"
#include "ui/registry_fields.h"
#include "ui/styled_window.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class ProgressStrip;

// The code fields of the two seller windows: digits only, F2 look-up, a name label, checked on
// leaving ("Registro Inexiste"), and Esc noted so that leaving by Esc skips the check.
class SellerFieldsWindow : public StyledWindow {
    Q_OBJECT
public:
    explicit SellerFieldsWindow(QWidget* parent = nullptr);

    int Key2 = 0;
    int JaFez = 0;
    SellerReassignment& rules() { return rules_; }

protected:
    enum class Kind { Seller, Region };
    // A code field of `kind` in a row with its "F2" button (its look-up) and its name label.
    // `field` and `label` receive the row's field and name label; returns the row.
    QWidget* codeField(QWidget* parent, const QString& name, Kind kind, QLineEdit*& field, QLabel*& label);
    // The leave check; false (message shown, focus back) for a code that does not exist.
    bool checkCode(QLineEdit* field);
    void lookup(QLineEdit* field);
    // The run's seller: empty refuses with "INFORME O VENDEDOR".
    std::optional<int> runSeller(QLineEdit* field);
    // What leaving `field` by Esc does.
    virtual void escapedFrom(QLineEdit* field) { Q_UNUSED(field); }
    bool eventFilter(QObject* watched, QEvent* event) override;

    SellerReassignment rules_;

private:
    struct CodeField {
        Kind kind;
        QLabel* label;
    };
    QHash<QLineEdit*, CodeField> fields_;
};

// "Muda vendedor no cadastro de clientes e ou pedidos  - 148".
class TRepForDet148 : public SellerFieldsWindow {
    Q_OBJECT
public:
    explicit TRepForDet148(QWidget* parent = nullptr);

    QLineEdit* CodigoVendedor = nullptr;
    QLineEdit* CodigoVendedorPara = nullptr;
    QLabel* LV = nullptr;
    QLabel* LVPara = nullptr;
    QButtonGroup* Op = nullptr;
    QPushButton* Executa2 = nullptr;
    QLineEdit* ParaQualVai = nullptr;
    QLabel* L2 = nullptr;
    QLineEdit* NumAnosDesativa = nullptr;
    QPushButton* PelosPedidos = nullptr;
    ProgressStrip* ActivityIndicator1 = nullptr;
    ProgressStrip* ActivityIndicator2 = nullptr;

    void Executa2Click();
    void PelosPedidosClick();
    // The date the re-seat counts years to (today; tests set it).
    QDate today = QDate::currentDate();

protected:
    void escapedFrom(QLineEdit* field) override;

private:
    void buildSellerChange(QWidget* tela1, QVBoxLayout* lay);
    void buildDeactivation(QWidget* tela1, QVBoxLayout* lay);
};

// "Associa os clientes de uma região, e ou estado, para um vendedor  - 159".
class TRepForDet159 : public SellerFieldsWindow {
    Q_OBJECT
public:
    explicit TRepForDet159(QWidget* parent = nullptr);

    QLineEdit* CodigoRegiao = nullptr;
    QLabel* LV = nullptr;
    QComboBox* Uf = nullptr;
    QLineEdit* CodigoVendedorPara = nullptr;
    QLabel* LVPara = nullptr;
    QPushButton* Executa2 = nullptr;
    ProgressStrip* ActivityIndicator1 = nullptr;

    void Executa2Click();

protected:
    void escapedFrom(QLineEdit* field) override;
};

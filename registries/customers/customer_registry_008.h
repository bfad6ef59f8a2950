#pragma once
#include "registries/customers/customer_store.h"
#include "ui/registry_window.h"

#include <QMap>
#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QTableView;
class SharedQueryModel;
class QLineEdit;
class QScrollArea;
class QTabWidget;

// "Cadastro de clientes - 008": one customer in one window. The code field loads by select (an
// unknown code may be registered under it); the document field steps its mode with F2, is
// checked on leaving and warns of a document another customer already has. Every statement
// goes through CustomerStore; a save re-reads only QCli.
class TRepForDet008 : public RegistryWindow {
    Q_OBJECT
public:
    static RegistryDescriptor Descriptor();
    explicit TRepForDet008(QWidget* parent = nullptr);

    // The main panel's fields keyed by CLIENTE column name (Nome, CGC, Telefone, ...).
    QLineEdit* field(const QString& column) const { return edits_.value(column); }
    int CadOk = 0;              // 1 when the user agreed to register under an unknown code
    QLineEdit* Cgc = nullptr;   // the document field
    QLabel* Label8 = nullptr;   // what the document field holds and "F2 muda form."
    QTabWidget* Pages = nullptr;

    // Leaving the code field: a known code loads; an unknown one shows "Código Não existe!" and
    // asks "Desja Cadastrar com este número?" (Yes keeps it for an include under it).
    void Edit1Exit();

    // F2 on the document field: the next mode, stored in Parrametro row 1.
    void StepDocumentMode();
    // Leaving the document field: one "Cnpj/Cpf inválido" for a document the mode refuses,
    // then the duplicate warning (a warning only).
    void CgcExit();
    // The other customer with this document ("" when none); zero documents are never duplicates.
    QString DuplicateOf(const QString& document) const;

    // "Copia para todos": billing and delivery take the establishment's address.
    void CopiaTodosClick();

    // The postal-code panel (F2 in Rua).
    QFrame* TelaCep = nullptr;
    QComboBox* UFQuib = nullptr;
    QLineEdit* EditCep = nullptr;
    QLineEdit* EditLogradouro = nullptr;
    QTableView* GridCep = nullptr;
    QPushButton* Transfere = nullptr;
    void ShowPostalCodes();
    void EditCepExit();
    void EditLogradouroExit();
    // Writes QCEP's current row into the three addresses and hides the panel; `announce` is the
    // grid's Enter, which says so.
    void TransferPostalCode(bool announce = false);

    // Hook for the date fields' calendar pop-up (F2 on DataCadastro); set by whoever owns it.
    std::function<void(QLineEdit* target)> openCalendar;

protected:
    void ClearEntryFields() override;
    void LoadRowIntoFields() override;
    bool CheckFieldsBeforeSave() override;
    QVariantMap FieldValues() override;
    int SaveRecord(int cod, const QVariantMap& values) override;
    void DeleteRecord(int code) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyMode(QChar mode);
    QLineEdit* addEdit(QFormLayout* form, const QString& column, const QString& label, int maxLength);

    void refreshPostalGrid();

    CustomerStore store_;
    SharedQueryModel* cepModel_ = nullptr;
    QMap<QString, QLineEdit*> edits_;
    QChar mode_ = u'0';
};

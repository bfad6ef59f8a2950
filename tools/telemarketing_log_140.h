#pragma once
#include "tools/telemarketing_log.h"
#include "ui/styled_window.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QTabWidget;
class QWidget;

// The telemarketing log of one customer (140): the three texts, the return date, and the ways
// to the customer's registry, a new order, its orders and its contacts.
class TRepForDet140 : public StyledWindow {
    Q_OBJECT
    Q_PROPERTY(QString CODCLI MEMBER CODCLI)
public:
    explicit TRepForDet140(QWidget* parent = nullptr);

    QString CODCLI;
    int JaFez = 0;
    QLabel* LCli = nullptr;
    QTabWidget* Tabs = nullptr;
    QPlainTextEdit *Negociacao = nullptr, *Familia = nullptr, *Preferencia = nullptr, *Dados = nullptr;
    QLineEdit* DatRet = nullptr;
    QCheckBox* Efetiva = nullptr;
    QPushButton *Button1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr, *SpeedButton4 = nullptr,
                *SpeedButton5 = nullptr, *SpeedButton1 = nullptr;
    QWidget* TelContatos = nullptr;
    QTableView* DBGridContato = nullptr;

    // Loads the log (first activation).
    void LoadLog();
    void Button1Click();      // "GRAVA"
    void SpeedButton2Click(); // "Cadastro de cliente"
    void SpeedButton3Click(); // "Contatos cliente"
    void SpeedButton4Click(); // "Faz Pedidos"
    void SpeedButton5Click(); // "Ver pedidos do cliente"

protected:
    void showEvent(QShowEvent* event) override;
    // Esc closes the contacts panel when shown, otherwise the window, unsaved, from any control.
    void keyPressEvent(QKeyEvent* event) override;

private:
    TelemarketingLog log_;
    TelemarketingLog::Customer customer_;
    std::optional<TelemarketingLog::Entry> loaded_; // the row as last read or saved here
};

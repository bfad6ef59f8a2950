#pragma once
#include <QFrame>
#include <QMap>
#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class SharedQueryModel;

// The customer registry's postal-code search (TelaCep, F2 in the street): the state, the CEP
// or the street searched on leaving its field, the list of QCEP, "TRANSFERE" and "FECHA". It
// searches on its own; the window opens it and writes the address it hands over.
class CustomerPostalPanel : public QFrame {
    Q_OBJECT
public:
    explicit CustomerPostalPanel(QWidget* parent);

    QComboBox* UFQuib = nullptr;
    QLineEdit* EditCep = nullptr;
    QLineEdit* EditLogradouro = nullptr;
    QTableView* GridCep = nullptr;
    QPushButton* Transfere = nullptr;

    // Shown at `at` in `size` with `state` chosen (when listed), the focus on the CEP or the state.
    void open(const QString& state, const QPoint& at, const QSize& size, bool onCep);
    void EditCepExit();
    void EditLogradouroExit();
    // The list's current row as the addresses' columns (nothing when it cannot be read, said).
    QMap<QString, QString> chosenAddress();
    // The list emptied and the panel hidden.
    void closeList();

signals:
    void transferRequested(); // "TRANSFERE"
    void closeRequested();    // "FECHA"

private:
    void refreshList();
    SharedQueryModel* model_ = nullptr;
};

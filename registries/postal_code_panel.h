#pragma once
#include "registries/carriers_store.h"

#include <QWidget>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class PostalCodesModel;

// The postal-code panel `TelaCep` of the registries' address fields (F10 in the street): the
// state, the CEP typed, the list of the state's postal codes and "TRANSFERE" / "FECHA". The
// window places it and takes the address it hands over.
class PostalCodePanel : public QWidget {
    Q_OBJECT
public:
    struct Options {
        bool streetField = true;     // the "Endereço" field under the CEP
        bool filterAsTyped = true;   // each digit filters; else leaving the CEP field does
        bool editableState = false;  // the state box takes typing
    };
    PostalCodePanel(TDMTab& dm, QWidget* parent);
    PostalCodePanel(TDMTab& dm, const Options& options, QWidget* parent);
    ~PostalCodePanel() override;

    QComboBox* UFQuib = nullptr;
    QLineEdit* EditCep = nullptr;
    QLineEdit* EditLogradouro = nullptr; // null without the street field
    QTableView* DBGridCep = nullptr;
    QPushButton* Transfere = nullptr;
    QPushButton* FechaCep = nullptr;
    PostalCodes& codes() { return codes_; }

    // F10 in the street field opens the panel at the top-left corner of `host`.
    void watchStreet(QLineEdit* street, QWidget* host);
    // Shown at `at` with the agency's state (the current agency record) chosen, the CEP focused.
    void open(const QPoint& at);
    // The held rows filtered by the digits of the CEP typed.
    void filter();
    // The current row's address; the panel hides. Nothing (and the panel stays) without a row.
    std::optional<PostalCodes::Address> transfer();
    void close();

signals:
    // A row taken ("TRANSFERE", a double click, or Enter in the list when byEnter).
    void transferred(const PostalCodes::Address& address, bool byEnter);
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void take(bool byEnter);
    QLineEdit* street_ = nullptr;
    QWidget* host_ = nullptr;
    TDMTab& dm_;
    Options options_;
    PostalCodes codes_;
    PostalCodesModel* model_ = nullptr;
};

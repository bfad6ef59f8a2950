#pragma once
#include <QObject>
#include <functional>

class QLabel;
class QLineEdit;
class QVBoxLayout;
class QWidget;
class TDMTab;

// The company field of the import windows ("Codigo representada") with its name label `LR`:
// on leaving it a code is looked up; one not registered says "Registro Inexiste" and keeps the
// focus.
class CompanyField : public QObject {
    Q_OBJECT
public:
    CompanyField(TDMTab& dm, QWidget* window, QVBoxLayout* into);

    QLineEdit* CodigoFornecedor = nullptr;
    QLabel* LR = nullptr;
    int CodRep = 0; // the company taken (0: none)

    // What leaving the field does; false when the code is not registered.
    bool leave();
    // Sets the code and looks it up.
    bool set(int code);

private:
    TDMTab& dm_;
};

// The company field of the sales-policy windows (`Rep`, its name in `LR`), whose entry starts
// the window over: `start` runs when the user moves into the field (Tab, Enter or Esc from
// another field, a click); not when the focus comes back to it from a look-up or a message
// window, nor when the window puts it back with refocus(), so that what a look-up or the user
// has just put in it stays. F2 in the field opens the company look-up.
class PolicyCompanyField : public QObject {
public:
    // `chosen` runs when the look-up gave a company.
    PolicyCompanyField(QLineEdit* field, QLabel* name, std::function<void()> start, std::function<void()> chosen);

    // The focus into the field without starting over.
    void refocus();
    // Leaving the field: a code not registered says "Registro Inexiste", keeps the focus and
    // gives false; "0" and empty stand for every company.
    bool leave();
    // The look-up 023; without a choice the field gets "0" after F2, and is emptied and
    // focused after the button.
    void pick(bool byKey);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* field_;
    QLabel* name_;
    std::function<void()> start_, chosen_;
    bool placing_ = false;
};

#pragma once
#include <QObject>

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

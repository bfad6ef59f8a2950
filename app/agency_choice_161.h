#pragma once
#include "ui/styled_window.h"

class QTableView;
class QPushButton;
class QStandardItemModel;

// "Escolha para qual representada você deseja trabalhar - 161": lists the agency records and
// makes the chosen one the current record (CodUS). There is no cancel: Esc, Enter, a double
// click and the button all take the highlighted record.
class TRepForDet161 : public StyledWindow {
    Q_OBJECT
public:
    explicit TRepForDet161(QWidget* parent = nullptr);

    int CodUS = 0;
    QTableView* DBGrid4 = nullptr;
    QPushButton* SelCodUS = nullptr;

    // SelCodUSClick: the current row becomes CodUS here and in the session; the window closes.
    void SelCodUSClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void FormActivate();
    QStandardItemModel* model_ = nullptr;
    bool activated_ = false;
};

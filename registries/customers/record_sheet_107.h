#pragma once
#include "registries/customers/record_sheet.h"

#include <QDialog>

class QPushButton;
class QToolButton;

// The record sheet window: "Resumida" or "Completa" for the customer of the moment (CodPos,
// set by the caller), shown in the report preview, from which it is printed or saved as PDF.
class TRepForDet107 : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int CodPos MEMBER CodPos)
public:
    explicit TRepForDet107(QWidget* parent = nullptr);

    int CodPos = 0;
    int JaFez = 0;
    QPushButton* SpeedButton2 = nullptr; // "Resumida"
    QPushButton* SpeedButton1 = nullptr; // "Completa"
    QToolButton* Image1 = nullptr;       // closes the window

    void FormActivate();
    void SpeedButton2Click();
    void SpeedButton1Click();
    const CustomerRecordSheet& sheet() const { return sheet_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    CustomerRecordSheet sheet_;
};

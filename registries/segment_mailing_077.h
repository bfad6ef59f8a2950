/*
 * Declares the window that picks one segment by click and starts its mailing, with the chosen code
 * kept between the two actions.
 */
#pragma once
#include "registries/segment_mailing.h"
#include "ui/styled_window.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;
class ProgressStrip;

// "Envia email para um segemento de cliente - 077".
class TRepForDet077 : public StyledWindow {
    Q_OBJECT
public:
    explicit TRepForDet077(QWidget* parent = nullptr);

    // Code of the clicked segment; 0 means none is chosen, and ExecutaClick then only shows a
    // message.
    int CodSeg = 0;
    QTableWidget* DBGrid1 = nullptr;
    QLabel* Segmento = nullptr;
    QPushButton* Executa = nullptr;
    ProgressStrip* ActivityIndicator1 = nullptr;

    void DBGrid1CellClick(int row);
    void ExecutaClick();

protected:
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool activated_ = false;
};

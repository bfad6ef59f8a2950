#pragma once
#include "app/central_update.h"

#include <QFrame>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class ProgressStrip;

// The general-update panel `TelaConGer` over the customer list: replaces the database files
// by the central office's copies, or turns to the seller update.
class GeneralUpdatePanel : public QFrame {
    Q_OBJECT
public:
    GeneralUpdatePanel(TDMTab& dm, Session& s, QWidget* parent);

    QLineEdit* Edit2 = nullptr;
    QPushButton* SpeedButton2 = nullptr; // "DESEJO ATUALIZAR COMO PREPOSTO"
    QPushButton* SpeedButton3 = nullptr; // "ATUALIZAR GERAL"
    QPushButton* SpeedButton4 = nullptr; // "CANCELAR"
    QCheckBox* ApreAvi = nullptr;

    CloudUpdateCommands& commands() { return commands_; }
    void ShowGeneralUpdatePanel();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();

signals:
    void updated();       // the databases were replaced: the list is read again
    void sellerWanted();  // the seller panel takes over
    void closed();

private:
    CloudUpdateCommands commands_;
};

// The seller-update panel `TelaCon`: the seller, the seller's password and the import of the
// seller's update file.
class SellerUpdatePanel : public QFrame {
    Q_OBJECT
public:
    SellerUpdatePanel(TDMTab& dm, Session& s, QWidget* parent);

    QLabel* Label6 = nullptr;
    QTableView* GridCon = nullptr;
    QLineEdit* PassTxt = nullptr;
    QPushButton* SpeedButton16 = nullptr; // "ATUALIZAR VENDEDOR"
    QPushButton* SpeedButton17 = nullptr; // "CANCELAR"
    QPushButton* SpeedButton9 = nullptr;  // "Recarrega vendedores"
    QCheckBox* ApreAviVen = nullptr;
    QLabel* L1 = nullptr;
    QLabel* L2 = nullptr;
    ProgressStrip* Progresso = nullptr;

    CloudUpdateCommands& commands() { return commands_; }
    // False (with "Não há vendedores") when the sellers cannot be read: the panel stays hidden.
    bool ShowSellerUpdatePanel();
    void SpeedButton16Click();
    void SpeedButton17Click();
    void SpeedButton9Click();
    // Chooses the seller of grid row `row` (QVen follows).
    void chooseRow(int row);

signals:
    void updated();
    void closed();

private:
    void fillGrid();
    CloudUpdateCommands commands_;
    QStandardItemModel* model_ = nullptr;
};

// A notice on the desktop's notification area; false where the desktop has none.
bool presentDesktopNotice(const QString& title, const QString& text);

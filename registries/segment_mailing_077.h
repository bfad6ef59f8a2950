#pragma once
#include "ui/styled_window.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;
class ProgressStrip;

// The mailing to the customers of a product segment: marks them in CLIENTE.SELECIONADO and
// gathers their addresses, the first as recipient, the others hidden from each other in Bcc.
class SegmentMailing {
public:
    struct Addresses {
        QString to;
        QString bcc; // ";"-separated
    };
    // Active customers (situation neither 1 nor 3) get SELECIONADO 1 when they belong to the
    // segment, else 0. One transaction; `step` runs after each customer.
    static void MarkSegmentCustomers(const QSqlDatabase& mainDb, const QSqlDatabase& transDb, int codSeg,
                                     const std::function<void()>& step = {});
    // The marked active customers' addresses; empty, "." and ".." are skipped.
    static Addresses MarkedAddresses(const QSqlDatabase& mainDb);
};

// "Envia email para um segemento de cliente - 077".
class TRepForDet077 : public StyledWindow {
    Q_OBJECT
public:
    explicit TRepForDet077(QWidget* parent = nullptr);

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

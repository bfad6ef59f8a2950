#pragma once
#include "ui/row_merge.h"

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <optional>

class QLineEdit;
class QPushButton;

// The product registry's dated discount (TelDes, "+ controle"): the deactivation date and the
// discount kept for a company and factory code. It reads and writes them itself; the window
// opens it for the typed company and product, wires its buttons and takes the focus back.
class ProductDiscountPanel032 : public QWidget {
    Q_OBJECT
public:
    explicit ProductDiscountPanel032(QWidget* parent);

    QLineEdit *DatLim = nullptr, *DesApl = nullptr;
    QPushButton *Gravar = nullptr, *EliminaDes = nullptr, *ZeraRecria = nullptr, *CancelaDes = nullptr;

    // The table made where it is missing; a failure is said.
    void ensureTable();
    // The pair's stored date and discount shown, the date field focused; a failed read is said
    // and leaves the panel closed.
    void open(int company, const QString& factoryCode);
    // False when the save failed (said).
    bool save(int company, const QString& factoryCode);
    // The pair's row deleted and said; nothing when it had none.
    void remove(int company, const QString& factoryCode);
    // Every row emptied, once confirmed.
    void clearAll();

private:
    // What the fields hold now: a date that reads, a figure that reads.
    std::optional<QDate> typedLimit() const;
    std::optional<double> typedDiscount() const;
    // The columns as the fields save them now.
    QVariantMap saves() const;

    // The row as the panel showed it: its save is merged against it.
    LoadedRow shown_;
};

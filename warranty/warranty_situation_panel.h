#pragma once
// The situation panel of a warranty claim (TelSitGar): its stored row shown, stored as the
// panel shows it, or undone. The rules are WarrantySituation's; the panel reads the claim's
// number from whoever shows it.
#include "warranty/warranty_situation.h"

#include <QFrame>
#include <functional>

class QLineEdit;
class QPushButton;
class QRadioButton;

class WarrantySituationPanel : public QFrame {
    Q_OBJECT
public:
    WarrantySituationPanel(TDMTab& dm, const SalesDocumentKind& kind, QWidget* parent);

    // The claim number as typed where the panel is opened (the window's Pedido).
    void setNumber(std::function<QString()> number) { number_ = std::move(number); }
    // Shown at `place` with the claim's stored row, or "Atendida", today and no remark.
    void open(const QPoint& place);
    // "GRAVA", "Desfazer" and "SAIR".
    void SpeedButton53Click();
    void SpeedButton54Click();
    void SpeedButton56Click();

    QLineEdit* DATAEFETIVACAO = nullptr;
    QLineEdit* Descricao = nullptr;
    QRadioButton* Atendida = nullptr;    // SIT item 0
    QRadioButton* NaoAtendida = nullptr; // SIT item 1

signals:
    // The panel hid itself: the number field takes the focus.
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show(const WarrantySituationRow& row);
    void close();

    WarrantySituation situation_;
    std::function<QString()> number_;
    QPushButton* SpeedButton53 = nullptr;
    QPushButton* SpeedButton54 = nullptr;
    QPushButton* SpeedButton56 = nullptr;
};

/*
 * Declares the panel the customer window shows for linking segments; it stores no customer code
 * and asks the window for it when needed.
 */
#pragma once
#include <QFrame>

class QPushButton;
class QTableView;
class SharedQueryModel;
class TRepForDet008;

// "Assoc.segmento" (`TelaSegmento`): every segment (QSeg) beside the customer's (QSegCli).
class CustomerSegmentsPanel : public QFrame {
    Q_OBJECT
public:
    CustomerSegmentsPanel(TRepForDet008& window, QWidget* parent);
    QTableView* DBGrid1 = nullptr; // all segments
    QTableView* DBGrid2 = nullptr; // the customer's
    QPushButton *Associa = nullptr, *Desfaz = nullptr, *Cadastra = nullptr, *Sair = nullptr;

    void open();
    void AssociaClick();
    void DesfazClick();
    void SairClick();
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int customer() const;
    // A reference, so the window has to outlive the panel.
    TRepForDet008& w_;
    SharedQueryModel* all_ = nullptr;
    SharedQueryModel* mine_ = nullptr;
};

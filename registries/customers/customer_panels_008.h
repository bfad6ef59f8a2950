#pragma once
#include "registries/customers/customer_debts.h"
#include "registries/customers/customer_notes.h"

#include <QFrame>

class DebtsModel;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class RadioGroup;
class SharedQueryModel;
class TRepForDet008;
class WindowConventions;

// The side panels of the customer registry over the customer of QCli: its segments, its
// notes per represented company and its receivable instalments. The notes and debts go
// through CustomerNotes and CustomerDebts, as the main window's panels do.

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
    TRepForDet008& w_;
    SharedQueryModel* all_ = nullptr;
    SharedQueryModel* mine_ = nullptr;
};

// "Obs.cliente" (`TelaCliObls`): the note of (customer, company), company 0 first.
class CustomerNotesPanel008 : public QFrame {
    Q_OBJECT
public:
    CustomerNotesPanel008(TRepForDet008& window, QWidget* parent);
    QLabel* Label11 = nullptr; // heading
    QLineEdit* Rep = nullptr;
    QLabel* Label47 = nullptr; // the company's name
    QPlainTextEdit* CliObs = nullptr;
    QCheckBox* Apresenta = nullptr;
    QCheckBox* Trans = nullptr;
    QPushButton *Button1 = nullptr, *DelCliObs = nullptr, *CanCliObs = nullptr, *SpeedButton35 = nullptr;
    int CodCli = 0, CodRep = 0;

    // false (after its message) when QCli has no customer.
    bool open();
    void RepEnter();
    void RepExit();
    void GravaClick();
    void DeletarClick();
    void SairClick();
    void F2Click(bool fromButton);
    void wireKeys(WindowConventions& c);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadNote();
    TRepForDet008& w_;
    CustomerNotes notes_;
    int key_ = 0;
};

// "Deb.cli.(F4)" (`TelaDebCli`): the customer's instalments by company and situation.
class CustomerDebtsPanel008 : public QFrame {
    Q_OBJECT
public:
    CustomerDebtsPanel008(TRepForDet008& window, QWidget* parent);
    QLabel* Label39 = nullptr; // heading
    QLabel* Label41 = nullptr; // seller
    QLineEdit* RepDebCli = nullptr;
    QLabel* LRDebCli = nullptr;
    QTableView* DBGridDebCli = nullptr;
    RadioGroup* TipoDebCli = nullptr;
    QPushButton *CicloPed = nullptr, *SpeedButton32 = nullptr, *SpeedButton31 = nullptr;
    int CodCli = 0;
    int CicloOk = 0; // 1 once the grid has had the focus since the company field was entered

    CustomerDebts& debts() { return debts_; }
    DebtsModel* model() const { return model_; }

    void open();
    void RepDebCliEnter();
    void RepDebCliExit();
    void GridEnter();
    void CicloPedClick();
    void SairClick();
    // F2 in RepDebCli puts "0" when nothing is chosen; its button says "Registro inexiste!".
    void F2Click(bool fromButton);
    void wireKeys(WindowConventions& c);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refreshGrid();
    TRepForDet008& w_;
    CustomerDebts debts_;
    DebtsModel* model_ = nullptr;
    int key_ = 0;
};

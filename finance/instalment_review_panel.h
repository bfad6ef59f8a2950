#pragma once
#include "finance/receivable_instalments.h"

#include <QAbstractTableModel>
#include <QFrame>
#include <functional>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class TDMTab;

// The grid of an invoice's instalments: the columns of the review panel, cells written to
// DEBCLI as they are posted (the registry's checks on dates and values).
class InstalmentListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    InstalmentListModel(TDMTab& dm, QObject* parent = nullptr);
    void load(int order, const QString& nf);
    const QList<ReceivableInstalments::Row>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    TDMTab& dm_;
    ReceivableInstalments store_;
    QList<ReceivableInstalments::Row> rows_;
    int order_ = 0;
    QString nf_;
};

// `TelDebCli`: the instalments of the invoice just posted, for review ("Deleta", "Abre mais um
// titulo"), the collection notice (`TelCob`: previewed, or mailed as a PDF) and "Sair".
class InstalmentReviewPanel : public QFrame {
    Q_OBJECT
public:
    InstalmentReviewPanel(TDMTab& dm, QWidget* parent);

    struct Posting {
        int order = 0, company = 0, customer = 0, seller = 0;
        QString nf, datFat, condition, companyName;
    };
    void open(const Posting& p);

    QTableView* DBGridDebCli = nullptr;
    QPushButton* DelDeb = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* Abre = nullptr;
    QPushButton* SpeedButton35 = nullptr;
    QFrame* TelCob = nullptr;
    QPlainTextEdit* ObsPed = nullptr;
    QLabel* LBTotPreEnv = nullptr;
    QPushButton* ImprimeCob = nullptr;
    QCheckBox* PorEmail = nullptr;
    QPushButton* RetCob = nullptr;

    InstalmentListModel* model() const { return model_; }

    void DelDebClick();
    void AbreClick();
    void BitBtn2Click();
    void ObsPedEnter();
    // Returns the PDF written when mailed (empty for the preview or a failure).
    QString ImprimeCobClick();
    void RetCobClick();

    // "Sair" (or Esc in the grid): the window goes back to its list.
    std::function<void()> onLeave;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TDMTab& dm_;
    ReceivableInstalments store_;
    InstalmentListModel* model_ = nullptr;
    Posting posting_;
};

#pragma once
// The yearly quota window: a company (and a seller), a year and a collection choose the rows a
// grid shows and types; "Lança cota" creates the year (the company's twelve months, or the
// seller's share of them), "Elimina" and "Elimina todos" delete. Grid edits are stored at once
// by the row's ID.
#include "reports/commissions/quota_year.h"
#include "ui/styled_window.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStandardItem;
class QStandardItemModel;
class QTableView;

class QuotaWindow : public StyledWindow {
    Q_OBJECT
public:
    QuotaWindow(QuotaYear::Table table, const QString& title, QWidget* parent = nullptr);

    bool bySeller() const { return table_ == QuotaYear::Table::Seller; }

    QLabel* TitleLabel = nullptr;
    QLineEdit* CodigoRep = nullptr;
    QLabel* LR = nullptr;
    QLineEdit* CodigoVendedor = nullptr; // seller quotas only
    QLabel* LV = nullptr;
    QLineEdit* Ano = nullptr;
    QLineEdit* Colecao = nullptr;
    QLineEdit* PercVen = nullptr;        // seller quotas only
    QPushButton* Lanca = nullptr;        // "Lança cota"
    QTableView* DBGrid1 = nullptr;
    QPushButton* Elimina = nullptr;
    QPushButton* EliminaTodos = nullptr;
    QWidget* TelaCon = nullptr;
    QListWidget* LBCON = nullptr;
    QPushButton* SelCol = nullptr;
    QPushButton* CancelaCol = nullptr;

    int Key2 = 0;

    void CodigoRepExit();
    void CodigoVendedorExit();
    void AnoExit();
    void ColecaoExit();
    void LancaClick();
    void EliminaClick();
    void EliminaTodosClick();
    void ListCompanyCollections();
    void SelColClick();
    int gridRows() const;
    // A cell typed in the grid, as Enter stores it.
    void gridEdited(QStandardItem* item);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* e) override;

private:
    QuotaScope scope() const;
    // The rows of the scope: the year's (of the collection when `withCollection`), or with
    // `wholeYear` false every year.
    void load(bool wholeYear, bool withCollection);
    void showRows(const QList<QuotaRow>& rows);
    bool checkCode(QLineEdit* field, QLabel* label, const QString& table, const QString& notFound);
    void lookup(QLineEdit* field, const QString& window, const QString& query);

    QuotaYear::Table table_;
    QuotaYear quotas_;
    QStandardItemModel* model_ = nullptr;
    QList<QuotaRow> rows_;
    QList<int> collectionCodes_; // VCon
    bool filling_ = false;
    bool JaFez = false;
};

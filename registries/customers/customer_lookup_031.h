#pragma once
#include "registries/customers/customer_lookup_list.h"
#include "ui/lookup_list_model.h"
#include "ui/lookup_search.h"
#include "ui/styled_window.h"

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// The grid's view of the look-up list.
class CustomerLookupModel : public NarrowedListModel {
    Q_OBJECT
public:
    explicit CustomerLookupModel(CustomerLookupList& list, QObject* parent = nullptr);
    void reset();
    // The list narrowed or widened by `change` (a search), shown as a change of layout.
    void refiltered(const std::function<void()>& change);
    void setTitle(int column, const QString& title, const QColor& colour, const QColor& background = {});
    QString title(int column) const { return titles_.title(column); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

protected:
    QVariant cell(const QModelIndex& index, int role) const override;

private:
    CustomerLookupList& list_;
    GridTitles titles_;
};

// "Consulta clientes- 031": the customer look-up of every window that needs a customer. The
// list is read at opening and narrowed in memory at each key; a column title chooses the search
// column and sorts by it, keeping the filter. On closing QCli holds the chosen customer, or no
// row when the list is empty.
class TRepForDet031 : public StyledWindow {
    Q_OBJECT
public:
    explicit TRepForDet031(QWidget* parent = nullptr);
    ~TRepForDet031() override;

    // Steering, set by the caller before showing.
    int CliPos = 0; // customer to stand on at opening
    int FazPes = 0; // 1 = situations 1 (deactivated) and 3 (potential) left out
    int ConAti = 0; // accepted from the callers; the list does not depend on it

    int Tipo = 1;
    QString CampoT;
    int JaFez = 0;
    int PorDBG = 0;
    int Key2 = 0;

    QLabel* TitleLabel = nullptr;
    QLineEdit* CamPes = nullptr;
    QLineEdit* Edit1 = nullptr;
    QTableView* DBGridCli = nullptr;
    QLabel* Sit = nullptr;
    QPushButton* SpeedButton1 = nullptr;

    CustomerLookupList& list() { return *list_; }
    CustomerLookupModel* model() const { return model_; }
    const QString& searchText() const { return search_.text(); }
    // The code of the current row, 0 when there is none.
    int currentCode() const;

    void ApplySearchKey(int key, const QString& text);
    void TitleClick(int column);
    void ShowSituationLabel();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SearchCustomers(const QString& text);
    void ResetSearchTitles();
    void Edit1Change();
    void restoreTitles();
    void setCurrent(int visibleIndex);
    void leaveChoiceInQCli();

    std::unique_ptr<CustomerLookupList> list_;
    CustomerLookupModel* model_ = nullptr;
    LookupSearchText search_;
};

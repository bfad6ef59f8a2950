#pragma once
#include "registries/customers/customer_mark_model.h"
#include "ui/lookup_search.h"
#include "ui/styled_window.h"

class QLabel;
class QLayout;
class QLineEdit;
class QTableView;

// The customer list of the windows that mark customers or number them per company (111, 114):
// the window's title over the search text (`Label3`, held in the hidden `Edit1`), keys typed in
// the list searching it, a title click sorting it. The list's contents are the window's own.
class CustomerMarkWindow : public StyledWindow {
    Q_OBJECT
public:
    int Tipo = 2;     // the search and sort column (CustomerMarkList's Tipo)
    QString CampoT;   // the column whose title was clicked last
    int JaFezSql = 0; // 1 once a search has re-read every customer
    int JaFez = 0;    // 1 after the first activation

    QLabel* TitleLabel = nullptr;
    QLineEdit* Label3 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QTableView* DBGridCli = nullptr;

    // A key typed in the list: the search text grows or shrinks and SearchCustomers narrows
    // the list; Enter and Esc close the window.
    void SearchKey(int key, const QString& text);
    // A title click: the search text is emptied and the clicked column becomes the search
    // column (the mark column keeps the one before); SortCustomers follows.
    void TitleClick(int column);

protected:
    CustomerMarkWindow(const QString& acceptedKeys, QWidget* parent);

    // The top panel `TelaTop`: the title, the window's `extra` rows (none when null), Label3.
    QWidget* buildTop(const QString& title, QLayout* extra);
    // The list `DBGridCli` over `list`.
    QTableView* buildList(QWidget* parent, CustomerMarkList& list, QList<CustomerMarkModel::Column> columns);

    // The whole search text: an empty one changes nothing; the first search re-reads every
    // customer, every search narrows the list on the search column.
    void SearchCustomers(const QString& text);
    // The active customers re-read in the search column's order, the filter kept, the list
    // back on the customer it stood on.
    void SortCustomers();
    void ResetCustomerTitles();

    // What the list holds at the first activation.
    virtual void readFirstList() = 0;
    // Shows the list again, on `standOnCode` when it is there (else on its first row).
    virtual void refresh(int standOnCode = 0) = 0;
    virtual int currentCode() const = 0;
    // The search label received the focus (it hands it on to the list).
    virtual void searchLabelFocused() {}

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    CustomerMarkList* list_ = nullptr;
    CustomerMarkModel* model_ = nullptr;

private:
    LookupSearchText search_;
};

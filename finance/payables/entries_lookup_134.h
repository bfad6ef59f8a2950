#pragma once
#include "finance/payables/entry_list_window.h"

class QStandardItemModel;
class QTableView;

// The entries look-up, "Consulta contas a pagar / receber - 134": the instalments of a period
// with their party, account and first cheque; it changes nothing.
class TRepForDet134 : public EntryListWindow {
    Q_OBJECT
public:
    explicit TRepForDet134(QWidget* parent = nullptr);

    QTableView* DBGrid7 = nullptr;
    const QList<EntryRows::Line>& lines() const { return lines_; }

    void Executa2Click();

private:
    QStandardItemModel* model_ = nullptr;
    QList<EntryRows::Line> lines_;
};

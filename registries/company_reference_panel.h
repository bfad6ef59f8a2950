#pragma once
#include <QString>

#include <functional>

class QPoint;
class QPushButton;
class QTableView;
class QWidget;
class SharedQueryModel;

// The floating list of a company's price-table references ("TelaCon"), over the scratch list
// QConRef (see RebuildCompanyReferences): the list ("GridCon"), which the query follows, and the
// buttons to take the reference or leave it. Hidden until shown.
struct CompanyReferencePanel {
    QWidget* panel = nullptr;
    QTableView* list = nullptr;
    SharedQueryModel* model = nullptr;
    QPushButton* choose = nullptr;
    QPushButton* cancel = nullptr;

    // `take` runs with true for the choice (the button or a double click), false for the cancel
    // button; `window` owns the model and the connections.
    static CompanyReferencePanel build(QWidget* parent, QWidget* window, const QString& chooseCaption,
                                       const QString& cancelCaption, const std::function<void(bool)>& take);
    // After the list was rebuilt: shown at `at`, over the list.
    void showAt(const QPoint& at) const;
    // The reference at QConRef's current row; `none` without one.
    static QString chosen(const QString& none);
};

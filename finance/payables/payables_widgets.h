#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QWidget;

// The small pieces the payables windows and panels build their controls from.
namespace PayablesWidgets {

inline const QString kListMoney = QStringLiteral("##,###,##0.00");

QString dateText(const QDate& d);
// A stored amount as the lists show it; empty for a null.
QString moneyText(const QVariant& v);
QPushButton* button(QWidget* parent, const QString& name, const QString& caption, bool takesFocus = true);
QLineEdit* lineEdit(QWidget* parent, const QString& name, int max = 0, const QString& accepted = {});
// An amount field whose keys type digits and the comma only (the moving and editing keys
// pass); the thousands points its own formatting shows stay, and the text stays editable.
QLineEdit* amountEdit(QWidget* parent, const QString& name);
// A read-only grid of whole rows over a model of its own with these titles.
QTableView* grid(QWidget* parent, const QString& name, QStandardItemModel*& model, const QStringList& titles, bool editable = false);
// A row whose first cell keeps `key`.
void addRow(QStandardItemModel* m, int key, const QStringList& cells);
// The key of the grid's current row; 0 when none.
int keyOf(const QTableView* grid);
// A value field left: empty becomes "0"; the "." of thousands go and it shows "###,###,##0.00".
// A text that is no amount stays as typed.
void valueExit(QLineEdit* e);

} // namespace PayablesWidgets

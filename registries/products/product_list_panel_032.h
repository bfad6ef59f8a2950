#pragma once
#include <QString>
#include <QWidget>

class ProgressStrip;
class QLabel;
class QPushButton;
class QTableView;
class SharedQuery;
class SharedQueryModel;

// The product registry's list (Tela2): the products of the shared product query in DBGrid1,
// "SELECIONA ", "ELIMINA REGISTRO POSICIONADO" and "ELIMINA TODOS", and behind the grid the
// progress of deleting them all. The window wires the buttons and keeps the rules.
class ProductListPanel032 : public QWidget {
    Q_OBJECT
public:
    ProductListPanel032(QWidget* parent, SharedQuery& products);

    QTableView* DBGrid1 = nullptr;
    QLabel *Aguarde = nullptr, *MosPro = nullptr;
    ProgressStrip* ActivityIndicator1 = nullptr;
    QPushButton *Seleciona = nullptr, *EliminaPosicionado = nullptr, *EliminaTodos = nullptr;

    // The grid shows the query as it is now.
    void refresh();
    // The grid on the query's current row.
    void standOnQueryRow();

    // Deleting them all: the grid put away behind the progress, each product's code shown as it
    // goes, then the grid back on the query and the button again.
    void startRemoving();
    void removing(const QString& code);
    void endRemoving();
    void enableRemoveAll();

private:
    SharedQuery& products_;
    SharedQueryModel* model_ = nullptr;
};

/*
 * Adds a hand-made list of customers to the report window and gives their codes out through
 * markedRows(). The rows live in the TCliSel model, shown by DBGrid1: SelCliClick() adds the
 * customer the look-up window was left on through select(), and the other two buttons clear the
 * list or delete one row. Column 0 holds the code, which both the duplicate test and markedRows()
 * read back.
 */
#include "reports/customers/customer_export_149.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "ui/form_widgets.h"
#include "ui/lookup_filter.h"
#include "ui/messages.h"
#include "ui/window_registry.h"
#include "reports/frame/report_window_p.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

TRepForDet149::TRepForDet149(QWidget* parent) : reports::ReportWindow(reports::customerExport149(), parent)
{
    parts().Executa2->hide(); // the workbook is the window's only output
    parts().SpeedButton2->setText(QStringLiteral("PROCESSA"));

    // the selection list under the filters
    auto* box = new QWidget(parts().Tela1);
    box->setObjectName(QStringLiteral("SelecaoClientes"));
    auto* lay = new QGridLayout(box);
    lay->setContentsMargins(0, 0, 0, 0);
    SelCli = FormWidgets::button(box, "SelCli", QStringLiteral("Seleciona cliente"));
    SpeedButton3 = FormWidgets::button(box, "SpeedButton3", QStringLiteral("Limpa seleção"));
    SpeedButton6 = FormWidgets::button(box, "SpeedButton6", QStringLiteral("Deleta poscionado"));
    auto* caption = new QLabel(QStringLiteral("Clientes selecionados (fazer análise somente neste(s)   )"), box);
    caption->setObjectName(QStringLiteral("Label3"));
    // The four columns are filled by position in select(), so the headers and the items there must
    // keep the same order.
    TCliSel = new QStandardItemModel(0, 4, this);
    TCliSel->setHorizontalHeaderLabels({QStringLiteral("CodCli"), QStringLiteral("Nome"), QStringLiteral("NomeFantasia"),
                                        QStringLiteral("Cidade")});
    DBGrid1 = reports::listGrid(box, "DBGrid1", TCliSel, 120);
    lay->addWidget(SelCli, 0, 0);
    lay->addWidget(SpeedButton3, 0, 1);
    lay->addWidget(SpeedButton6, 0, 2);
    lay->addWidget(caption, 1, 0, 1, 3);
    lay->addWidget(DBGrid1, 2, 0, 1, 3);
    lay->setRowStretch(2, 1);
    // Looks for the layout that holds the "Opcoes" widget and takes its first item as the filters'
    // column. The box goes in before that column's last item, with stretch 1 so that the list
    // takes the spare height.
    for (QBoxLayout* l : parts().Tela1->findChildren<QBoxLayout*>())
        if (l->indexOf(findChild<QWidget*>(QStringLiteral("Opcoes"))) >= 0) {
            // beside the options: the filters' column takes the list under it
            if (auto* left = qobject_cast<QBoxLayout*>(l->itemAt(0)->layout()))
                left->insertWidget(left->count() - 1, box, 1);
            break;
        }
    offerWindow(SelCli, LookupFilterKinds::customer().window, SelCli->text());
    connect(SelCli, &QPushButton::clicked, this, &TRepForDet149::SelCliClick);
    connect(SpeedButton3, &QPushButton::clicked, this, &TRepForDet149::SpeedButton3Click);
    connect(SpeedButton6, &QPushButton::clicked, this, &TRepForDet149::SpeedButton6Click);
}

// Adds a customer at the end of the list, or shows a message and returns false if the code is
// there already. The code alone decides, so customers with equal names can both be listed.
bool TRepForDet149::select(int codCli, const QString& nome, const QString& nomeFantasia, const QString& cidade)
{
    for (int row = 0; row < TCliSel->rowCount(); ++row)
        if (TCliSel->item(row, 0)->data(Qt::DisplayRole).toInt() == codCli) {
            ShowMessageForm(reports::customerExport::alreadySelectedMessage());
            return false;
        }
    QList<QStandardItem*> row;
    auto* code = new QStandardItem;
    // Stored as a number and not as text, so toInt() reads back the same code.
    code->setData(codCli, Qt::DisplayRole);
    row << code << new QStandardItem(nome.left(90)) << new QStandardItem(nomeFantasia.left(90)) << new QStandardItem(cidade.left(90));
    TCliSel->appendRow(row);
    // The new row becomes the current one, so the delete button would take it off next.
    DBGrid1->setCurrentIndex(TCliSel->index(TCliSel->rowCount() - 1, 0));
    return true;
}

void TRepForDet149::SelCliClick()
{
    const LookupFilterKind& kind = LookupFilterKinds::customer();
    if (!DMTab || !windowRegistry().isAvailable(kind.window))
        return;
    // The modal window has to close before the query is read, because the row it was left on is
    // the answer.
    windowRegistry().showModal(kind.window);
    try {
        // the look-up gives its current row, chosen or not
        const SharedQuery& q = DMTab->Q(kind.query);
        // A closed query, one without a row or a null code adds nothing and shows no message.
        if (!q.isOpen() || !q.hasRow() || q.value(QStringLiteral("CODIGO")).isNull())
            return;
        select(q.value(QStringLiteral("CODIGO")).toInt(), q.value(QStringLiteral("NOME")).toString(),
               q.value(QStringLiteral("NOMEFAN")).toString(), q.value(QStringLiteral("CIDADE")).toString());
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

void TRepForDet149::SpeedButton3Click() { TCliSel->removeRows(0, TCliSel->rowCount()); }

void TRepForDet149::SpeedButton6Click()
{
    // Without a current row the first one is deleted; with an empty list the -1 leads to the
    // message.
    const int row = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : TCliSel->rowCount() > 0 ? 0 : -1;
    if (row < 0) {
        ShowMessageForm(reports::customerExport::nothingToDeleteMessage());
        return;
    }
    TCliSel->removeRow(row);
}

// Returns the codes of all rows in the list, in the order they were added, whichever row is
// current; an empty list when no customer was added.
QList<int> TRepForDet149::markedRows() const
{
    QList<int> out;
    for (int row = 0; row < TCliSel->rowCount(); ++row)
        out << TCliSel->item(row, 0)->data(Qt::DisplayRole).toInt();
    return out;
}

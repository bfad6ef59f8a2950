/*
 * Builds the invoice search panel and runs its query. A search puts its result in a plain query
 * model, and the grid sees that model through a proxy that formats two columns. Code that needs an
 * order number therefore reads the plain model, using the row taken from the grid. The company
 * field is checked on its own when left, and the result only fills the label beside it.
 */
#include "finance/invoice_posting_045_search.h"

#include "data/db_error.h"
#include "finance/finance_store.h"
#include "finance/invoice_posting_045_parts.h"
#include "finance/posting_numbers.h"
#include "registries/company_code_field.h"
#include "ui/form_widgets.h"
#include "ui/messages.h"
#include "ui/registry_fields.h"
#include "ui/window_registry.h"

#include <QHBoxLayout>
#include <QIdentityProxyModel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The invoice search's grid: every NfPed column, the value and quantity in their formats.
class InvoiceRowsModel : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override
    {
        const QVariant v = QIdentityProxyModel::data(index, role);
        // Null values and non-display roles pass through unchanged, so an empty database cell
        // stays empty instead of showing as a formatted zero.
        if (role != Qt::DisplayRole || v.isNull())
            return v;
        // Columns are matched by position, so the column order of the query behind
        // `InvoicesNumbered` is part of this contract, as it is for the order number read from
        // column 2.
        if (index.column() == 3)
            return PostingNumbers::formatted(Money::fromVariant(v), QStringLiteral("##,###,##0.00"));
        if (index.column() == 8)
            return PostingNumbers::formatted(Money::fromVariant(v), PostingNumbers::kQuantityPattern);
        return v;
    }
};

} // namespace

InvoiceSearchPanel045::InvoiceSearchPanel045(QWidget* parent, TDMTab& dm) : dm_(dm)
{
    Tela1 = new QFrame(parent);
    Tela1->setObjectName(QStringLiteral("Tela1"));
    auto* l = new QVBoxLayout(Tela1);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Codigo da representada "), Tela1));
    RepC = RegistryFields::digitsEdit(Tela1, QStringLiteral("RepC"), 6);
    RepC->setToolTip(QStringLiteral("Esccolha a representada ou zero para todas."));
    row->addWidget(RepC);
    SpeedButton4 = FormWidgets::button(Tela1, "SpeedButton4", QStringLiteral("F2"), false);
    row->addWidget(SpeedButton4);
    LRC = posting045::namedLabel(Tela1, "LRC");
    row->addWidget(LRC, 1);
    l->addLayout(row);
    auto* nfRow = new QHBoxLayout;
    nfRow->addWidget(new QLabel(QStringLiteral("Nota fiscal"), Tela1));
    NF2 = RegistryFields::caseEdit(Tela1, QStringLiteral("NF2"), 60);
    nfRow->addWidget(NF2, 1);
    BitBtn5 = FormWidgets::button(Tela1, "BitBtn5", QStringLiteral("Pesquisa"));
    nfRow->addWidget(BitBtn5);
    l->addLayout(nfRow);
    DBGrid3 = RegistryFields::readOnlyGrid(Tela1, QStringLiteral("DBGrid3"));
    nfModel_ = new QSqlQueryModel(Tela1);
    auto* shown = new InvoiceRowsModel(Tela1);
    shown->setSourceModel(nfModel_);
    DBGrid3->setModel(shown);
    l->addWidget(DBGrid3, 1);
}

void InvoiceSearchPanel045::search()
{
    try {
        // The query is run before the model is touched, so when it throws, the rows of the
        // previous search stay in the grid.
        nfModel_->setQuery(FinanceStore::InvoicesNumbered(dm_, NF2->text().trimmed()));
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return;
    }
    DBGrid3->setFocus();
    if (nfModel_->rowCount() > 0)
        DBGrid3->setCurrentIndex(DBGrid3->model()->index(0, 0));
}

int InvoiceSearchPanel045::chosenRow() const { return DBGrid3->currentIndex().row(); }

QString InvoiceSearchPanel045::orderOf(int row) const { return nfModel_->index(row, 2).data().toString(); }

// The proxy neither sorts nor filters, so a grid row is the same row in `nfModel_`.
int InvoiceSearchPanel045::chosenOrder() const
{
    const int row = chosenRow();
    return row >= 0 ? nfModel_->index(row, 2).data().toInt() : 0;
}

void InvoiceSearchPanel045::companyEntered()
{
    RepC->selectAll();
    LRC->clear();
}

void InvoiceSearchPanel045::companyLeft()
{
    // An empty field opens the look-up instead of being refused; the code it puts in is not looked
    // up here, so `LRC` stays as it was.
    if (RepC->text().trimmed().isEmpty()) {
        chooseCompany();
        return;
    }
    const CompanyCodeField::Company c = CompanyCodeField::find(dm_, RepC->text().toInt());
    if (!c.found) {
        ShowMessageForm(QStringLiteral("Código não encontrado"));
        // The focus goes back only once the event loop runs again, because the focus change that
        // led here is still in progress and would override an immediate call.
        QTimer::singleShot(0, RepC, [this] { RepC->setFocus(); });
        return;
    }
    LRC->setText(c.nome);
}

void InvoiceSearchPanel045::chooseCompany() { RepC->setText(CompanyCodeField::choose(windowRegistry(), dm_)); }

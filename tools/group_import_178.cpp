/*
 * Window that imports orders from a sheet for one company and collection, leaving the import
 * itself to import_. The constructor adds the company field, the collection list and the clearing
 * button to the base window's field area, then passes the import's map to finish(). process()
 * makes sure a company is taken, gathers the inputs into a Request and shows the outcome.
 */
#include "tools/group_import_178.h"

#include "data/best_effort.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "tools/company_field.h"
#include "ui/messages.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TRepForDet178::TRepForDet178(QWidget* parent)
    : ToolsImportWindow("TRepForDet178",
                        QStringLiteral("Importa  pedidos  usando o excel, de acrodo com a regra do grupo do cliente  -  178"),
                        parent),
      import_(*DMTab)
{
    company = new CompanyField(*DMTab, this, fieldsArea());
    auto* form = new QFormLayout;
    Colecao = new QComboBox(this);
    Colecao->setObjectName(QStringLiteral("Colecao"));
    Colecao->setEditable(true);
    // An editable combo box is the focus proxy of its inner line edit, so FocusIn arrives at the
    // combo box itself.
    Colecao->installEventFilter(this);
    form->addRow(QStringLiteral("Coleção- tabela"), Colecao);
    fieldsArea()->addLayout(form);
    LimpaDados = new QPushButton(QStringLiteral("Limpa dados"), this);
    LimpaDados->setObjectName(QStringLiteral("LimpaDados"));
    connect(LimpaDados, &QPushButton::clicked, this, &TRepForDet178::LimpaDadosClick);
    finish(import_.map(), {LimpaDados});
    Processa->setText(QStringLiteral("P R O C E S S A"));
}

bool TRepForDet178::eventFilter(QObject* o, QEvent* e)
{
    if (o == Colecao && e->type() == QEvent::FocusIn) {
        // clear() empties the edit text and the first item added to an empty combo box becomes
        // current, so the user's text is saved here and put back afterwards. The list depends on
        // CodRep, which may have changed since the last entry.
        const QString kept = Colecao->currentText();
        Colecao->clear();
        bestEffort("the collections offered in the list, read again on entering it", [&] {
            Colecao->addItems(import_.collections(company->CodRep));
        });
        Colecao->setCurrentText(kept);
    }
    return ToolsImportWindow::eventFilter(o, e);
}

void TRepForDet178::LimpaDadosClick()
{
    try {
        import_.ClearMap();
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    // Also done after a failed clearing, so that the grid follows what the map then holds.
    mapModel()->refresh();
}

void TRepForDet178::process()
{
    // A code still in the field is looked up now; when that fails, leave() has already shown its
    // message.
    if (company->CodRep == 0 && !company->leave())
        return;
    // leave() also returns true for an empty field, which leaves CodRep at 0, so the missing
    // company is reported here.
    if (company->CodRep == 0) {
        ShowMessageForm(QStringLiteral("Registro Inexiste"));
        company->CodigoFornecedor->setFocus(Qt::OtherFocusReason);
        return;
    }
    GroupOrderImport::Request r;
    r.company = company->CodRep;
    r.collection = Colecao->currentText().trimmed();
    r.inicio = Inicio->text();
    r.grid = sheetForRun();
    r.today = QDate::currentDate();
    const auto res = import_.Process(r, [this](int, const QString& cnpj) { showProgress(cnpj); });
    // Single errors come first, one message each, then the overall result.
    for (const QString& e : res.errors)
        Messages::plain(e);
    ShowMessageForm(res.message);
    if (res.outcome != GroupOrderImport::Outcome::Imported)
        Inicio->setFocus(Qt::OtherFocusReason);
    else if (!import_.log().isEmpty())
        import_.log().showAfterRun();
}

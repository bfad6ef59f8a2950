/*
 * Edits the collection registry on LINHA, which has no code field to type in. Entering the company
 * field begins a new record, leaving it filters the list by that company, and leaving the
 * description looks for a duplicate. Cod separates the two states: 0 is a new collection, any
 * other value one taken from the list. eventFilter() drives these steps from focus changes, and
 * lastKey_ lets Escape leave a field without its check.
 */
#include "registries/products/collections_028.h"

#include "registries/company_code_field.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "registries/products/collection_lookup_029.h"
#include "registries/products/product_lookups.h"
#include "ui/messages.h"
#include "ui/registry_fields.h"
#include "ui/window_registry.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

RegistryDescriptor TRepForDet028::Descriptor()
{
    RegistryDescriptor d;
    d.windowName = QStringLiteral("TRepForDet028");
    d.title = QStringLiteral("Cadastro de coleção - 028");
    d.queryName = QStringLiteral("QLin");
    d.table = QStringLiteral("LINHA");
    d.codeColumn = QStringLiteral("CODIGO");
    d.codeField = false;
    d.listColumns = {{QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), 70},
                     {QStringLiteral("REPRESENTADA"), QStringLiteral("REPRESENTADA"), 100},
                     {QStringLiteral("DESCRICAO"), QStringLiteral("DESCRICAO"), 300}};
    d.lookupWindow = QStringLiteral("TRepForDet029");
    d.listCompanyColumn = QStringLiteral("REPRESENTADA");
    return d;
}

TRepForDet028::TRepForDet028(QWidget* parent)
    : RegistryWindow(Descriptor(), parent), company_(fieldsPanel(), QStringLiteral("Representada"))
{
    // Representada is a reference into company_, as are LR and RepF2, so this adds the field that
    // company_ has already built.
    addField(QStringLiteral("Codigo da representada (zero = todas)"), Representada);
    fieldsForm()->addRow(company_.row);
    Descricao = RegistryFields::caseEdit(fieldsPanel(), QStringLiteral("Descricao"), 60);
    addField(QStringLiteral("Descrição da classe"), Descricao);
    Ativado = new QCheckBox(QStringLiteral("Desativado"), fieldsPanel());
    Ativado->setObjectName(QStringLiteral("Ativado"));
    fieldsForm()->addRow(Ativado);
    finishLayout();

    connect(RepF2, &QPushButton::clicked, this, &TRepForDet028::ChooseCompany);
    Representada->installEventFilter(this);
    Descricao->installEventFilter(this);
}

// a record taken from the list is changed from its description: entering the company field
// begins a new one
QWidget* TRepForDet028::FirstDataField() const { return Descricao; }

// The registry must reach deactivated collections too, so that they can be made active again. The
// look-up isn't tied to the company typed.
void TRepForDet028::PrepareLookup(QWidget* lookup)
{
    if (auto* l = qobject_cast<TRepForDet029*>(lookup)) {
        l->SoAtivo = 9;
        l->CodRep = 0;
    }
}

// Leaves Representada alone, because RepresentadaEnter() calls this just as the user arrives in
// that field.
void TRepForDet028::ClearEntryFields()
{
    LR->clear();
    Descricao->clear();
    Ativado->setChecked(false);
}

// Begins a new record. Clearing lastKey_ keeps an old Escape from suppressing the filter on
// leaving, and Cod 0 makes DescricaoExit() and FieldValues() treat the entry as new.
void TRepForDet028::RepresentadaEnter()
{
    lastKey_ = 0;
    ClearEntryFields();
    reopenList();
    Cod = 0;
}

// The check comes first because it returns the company code that the list is then reopened for.
void TRepForDet028::CompanyFilter()
{
    const int rep = company_.check(QStringLiteral("Registro Inexiste"), nullptr);
    reopenCompanyList(rep);
}

void TRepForDet028::DescricaoExit()
{
    if (lastKey_ == Qt::Key_Escape)
        return;
    SharedQuery& q = query();
    // A loaded record gets its check box from the stored ATIVADO and skips the duplicate test,
    // which could find the record itself.
    if (Cod != 0) {
        Ativado->setChecked(q.integer(QStringLiteral("ATIVADO")) == 1);
        return;
    }
    // The same description counts as taken within one company; an empty company field is tested as
    // 0. The user is sent back to the description to change it.
    if (ProductLookups::descriptionTaken(q, QStringLiteral("REPRESENTADA"), Representada->text().toInt(),
                                         Descricao->text())) {
        ShowMessageForm(QStringLiteral("Coleção ja cadastrada"));
        Descricao->setFocus(Qt::OtherFocusReason);
    }
}

// Without a choice the company becomes 0 and the list isn't refiltered here. With one, the list is
// filtered and entry goes on at the description.
void TRepForDet028::ChooseCompany()
{
    const std::optional<int> code = CompanyCodeField::RegistryField::choose();
    if (!code) {
        Representada->setText(QStringLiteral("0"));
        return;
    }
    Representada->setText(QString::number(*code));
    CompanyFilter();
    Descricao->setFocus(Qt::OtherFocusReason);
}

void TRepForDet028::LoadRowIntoFields()
{
    SharedQuery& q = query();
    // Kept so that the same row can be located after the list is reopened for its company.
    // Description and company are read before that, while the query still stands on the chosen
    // row.
    const int code = Cod;
    Descricao->setText(q.text(QStringLiteral("DESCRICAO")));
    const QVariant repV = q.value(QStringLiteral("REPRESENTADA"));
    const int rep = repV.isNull() ? 0 : repV.toInt();
    Representada->setText(QString::number(rep));
    // If reopening fails, the error is shown and the load goes on with the values already taken.
    try {
        store().openCompanyList(rep);
        store().locate(code);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    company_.showName(rep);
    // Read after the reopening, so it comes from the row that locate() has found again.
    Ativado->setChecked(query().integer(QStringLiteral("ATIVADO")) == 1);
    refreshList();
}

bool TRepForDet028::CheckFieldsBeforeSave()
{
    RegistryFields::fillEmpty({Descricao});
    RegistryFields::fillEmpty({Representada}, QStringLiteral("0"));
    return true;
}

// A company that isn't a number is saved as 0, which the field's caption gives as all companies.
QVariantMap TRepForDet028::FieldValues()
{
    // A new collection is always stored active.
    return {{QStringLiteral("REPRESENTADA"), Representada->text().toInt()},
            {QStringLiteral("DESCRICAO"), Descricao->text()},
            {QStringLiteral("ATIVADO"), Cod != 0 && Ativado->isChecked() ? 1 : 0}};
}

bool TRepForDet028::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress && (watched == Representada || watched == Descricao)) {
        // Noted for both fields, since each tests for Escape when it loses the focus. F2 acts in
        // the company field alone and is consumed there.
        lastKey_ = static_cast<QKeyEvent*>(event)->key();
        if (watched == Representada && lastKey_ == Qt::Key_F2) {
            ChooseCompany();
            return true;
        }
    } else if ((type == QEvent::FocusIn || type == QEvent::FocusOut) && !IsWindowSwitch(event)) {
        // Entry into the company field is dealt with first, so the next branch can only be a
        // FocusOut and doesn't test the type again.
        if (watched == Representada && type == QEvent::FocusIn)
            RepresentadaEnter();
        else if (watched == Representada && lastKey_ != Qt::Key_Escape)
            CompanyFilter();
        else if (watched == Descricao && type == QEvent::FocusOut)
            DescricaoExit();
    }
    return RegistryWindow::eventFilter(watched, event);
}

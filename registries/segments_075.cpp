/*
 * Keeps the product segments on the general registry window: the descriptor names the query, table
 * and columns, and the overrides carry the single data field, Descricao, between row, screen and
 * store. Code 0 means a new segment both in the check before saving and in the save itself.
 */
#include "registries/segments_075.h"

#include "data/db_error.h"
#include "registries/segments_store.h"
#include "ui/messages.h"
#include "ui/registry_fields.h"

#include <QLineEdit>
#include <QPushButton>

RegistryDescriptor TRepForDet075::Descriptor()
{
    RegistryDescriptor d;
    d.windowName = QStringLiteral("TRepForDet075");
    d.title = QStringLiteral("Cadastro de segmento de produtos - 075");
    d.queryName = QStringLiteral("QSeg");
    d.table = QStringLiteral("SEGMENTO");
    d.codeColumn = QStringLiteral("CODIGO");
    d.codeLabel = QStringLiteral("Codigo (para incluir limpe o campo e tecle <ENTER>)");
    d.listColumns = {{QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), 60},
                     {QStringLiteral("DESCRICAO"), QStringLiteral("DESCRICAO"), 280}};
    return d;
}

TRepForDet075::TRepForDet075(QWidget* parent) : RegistryWindow(Descriptor(), parent)
{
    Descricao = RegistryFields::caseEdit(fieldsPanel(), QStringLiteral("Descricao"), 40);
    addField(QStringLiteral("Descrição do segmento"), Descricao);
    finishLayout();
    hideLookupButton(); // this registry has no look-up
    tintListOnFocus();
}

void TRepForDet075::ClearEntryFields() { Descricao->clear(); }

void TRepForDet075::LoadRowIntoFields()
{
    Descricao->setText(query().text(QStringLiteral("DESCRICAO"), QStringLiteral("..")));
}

bool TRepForDet075::CheckFieldsBeforeSave()
{
    RegistryFields::fillEmpty({Descricao});
    // The test below receives only the text and not the code, so an existing segment saved with
    // its name unchanged could match its own row.
    if (Cod != 0)
        return true;
    // A new segment may not take an existing name.
    try {
        if (Segments::DescriptionExists(*DMTab, Descricao->text())) {
            ShowMessageForm(QStringLiteral("ESTA DESCRICAO JÁ EXISTE"));
            focusCodeField();
            return false;
        }
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        // A failed query also refuses the save, since it is then unknown whether the name is
        // taken.
        return false;
    }
    return true;
}

QVariantMap TRepForDet075::FieldValues() { return {{QStringLiteral("DESCRICAO"), Descricao->text()}}; }

int TRepForDet075::SaveRecord(int cod, const QVariantMap& values)
{
    if (cod == 0)
        return store().insertNew(values);
    store().update(cod, values, Segments::RenameAssociations());
    return cod;
}

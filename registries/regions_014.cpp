/*
 * Supplies the region-specific parts of a registry window: a descriptor for table, code and list
 * columns, and two entry fields. The overrides clear these fields, fill them from the query's row
 * and turn them back into column values.
 */
#include "registries/regions_014.h"

#include "ui/registry_fields.h"

#include <QLineEdit>
#include <QPlainTextEdit>

RegistryDescriptor TRepForDet014::Descriptor()
{
    RegistryDescriptor d;
    d.windowName = QStringLiteral("TRepForDet014");
    d.title = QStringLiteral("Cadastro de região - 014");
    d.queryName = QStringLiteral("QReg");
    d.table = QStringLiteral("REGIAO");
    d.codeColumn = QStringLiteral("CODIGO");
    d.codeLabel = QStringLiteral("Codigo (para incluir limpe o campo e tecle <ENTER>");
    d.listColumns = {{QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), 70},
                     {QStringLiteral("DESCRICAO"), QStringLiteral("DESCRICAO"), 300}};
    d.lookupWindow = QStringLiteral("TRepForDet011");
    return d;
}

// Descriptor is static because the base class needs it before this object's own members exist.
TRepForDet014::TRepForDet014(QWidget* parent) : RegistryWindow(Descriptor(), parent)
{
    Descricao = RegistryFields::caseEdit(fieldsPanel(), QStringLiteral("Descricao"), 40);
    addField(QStringLiteral("Nome da Região"), Descricao);
    Observacao = new QPlainTextEdit(fieldsPanel());
    Observacao->setObjectName(QStringLiteral("Observacao"));
    Observacao->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    addField(QStringLiteral("Observações referente a região"), Observacao);
    finishLayout();
}

void TRepForDet014::ClearEntryFields()
{
    Descricao->clear();
    Observacao->clear();
}

void TRepForDet014::LoadRowIntoFields()
{
    Descricao->setText(query().text(QStringLiteral("DESCRICAO"), QStringLiteral("..")));
    // The note is read with noteText and written with noteBytes in FieldValues; change the two
    // together, or stored notes no longer match what is read.
    Observacao->setPlainText(RegistryStore::noteText(query().value(QStringLiteral("OBSERVACAO"))));
}

bool TRepForDet014::CheckFieldsBeforeSave()
{
    RegistryFields::fillEmpty({Descricao});
    // The result is always true, so an empty description does not stop a save here.
    return true;
}

QVariantMap TRepForDet014::FieldValues()
{
    // The keys are the REGIAO column names that LoadRowIntoFields reads back, so a renamed column
    // must change in both.
    return {{QStringLiteral("DESCRICAO"), Descricao->text()},
            {QStringLiteral("OBSERVACAO"), RegistryStore::noteBytes(RegistryStore::orDots(Observacao->toPlainText()))}};
}

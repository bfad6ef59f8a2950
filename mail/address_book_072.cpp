/*
 * Sets up the registry window for the e-mail contacts in EMACON and carries each contact's name
 * and address between the row and two edit fields. The constructor hands the descriptor to
 * RegistryWindow and registers the fields; the overrides then empty them, fill them from the
 * current query row, or gather them into column values.
 */
#include "mail/address_book_072.h"

#include "ui/registry_fields.h"

#include <QLineEdit>

RegistryDescriptor TRepForDet072::Descriptor()
{
    RegistryDescriptor d;
    d.windowName = QStringLiteral("TRepForDet072");
    d.title = QStringLiteral("Cadastro de contatos email - 072");
    d.queryName = QStringLiteral("QEmaCon");
    d.table = QStringLiteral("EMACON");
    d.codeColumn = QStringLiteral("CODIGO");
    d.codeLabel = QStringLiteral("Codigo");
    d.listColumns = {{QStringLiteral("NOME"), QStringLiteral("Nome"), 300},
                     {QStringLiteral("EMAIL"), QStringLiteral("Email"), 260}};
    return d;
}

TRepForDet072::TRepForDet072(QWidget* parent) : RegistryWindow(Descriptor(), parent)
{
    Nome = RegistryFields::caseEdit(fieldsPanel(), QStringLiteral("Nome"), 90);
    addField(QStringLiteral("Nome"), Nome);
    EmailCon = RegistryFields::caseEdit(fieldsPanel(), QStringLiteral("EmailCon"), 50, true);
    addField(QStringLiteral("Email"), EmailCon);
    finishLayout();
    // The field EmailCon does not bear its column's name, so the two are tied together here.
    setColumnField(QStringLiteral("EMAIL"), EmailCon);
}

void TRepForDet072::ClearEntryFields()
{
    Nome->clear();
    EmailCon->clear();
}

void TRepForDet072::LoadRowIntoFields()
{
    Nome->setText(query().text(QStringLiteral("NOME")));
    EmailCon->setText(query().text(QStringLiteral("EMAIL")));
}

// ORIGEM and CODORI have no field on the window and go out as 0 every time.
QVariantMap TRepForDet072::FieldValues()
{
    return {{QStringLiteral("NOME"), Nome->text()},
            {QStringLiteral("EMAIL"), EmailCon->text()},
            {QStringLiteral("ORIGEM"), 0},
            {QStringLiteral("CODORI"), 0}};
}

/*
 * Connects the import window to PostalCodeImport: process runs the import and EliminaTodosClick
 * empties the table, each reporting through a message form.
 */
#include "tools/postal_codes_179.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "ui/messages.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

TRepForDet179::TRepForDet179(QWidget* parent)
    : ToolsImportWindow("TRepForDet179", QStringLiteral("Importa cep do excel  - 179"), parent), import_(*DMTab)
{
    // It empties the table without asking: neither the first focus nor the Enter default.
    EliminaTodos = new QPushButton(QStringLiteral("Elimina todos os ceps"), this);
    EliminaTodos->setObjectName(QStringLiteral("EliminaTodos"));
    EliminaTodos->setAutoDefault(false);
    connect(EliminaTodos, &QPushButton::clicked, this, &TRepForDet179::EliminaTodosClick);
    // Comes after the button is made, since finish is handed the button as well as the column map.
    finish(import_.map(), {EliminaTodos});
    Inicio->setFocus(Qt::OtherFocusReason);
}

void TRepForDet179::process()
{
    // The first value of a row is its CEP, shown as progress.
    const auto res = import_.Process(Inicio->text(), sheetForRun(),
                                     [this](int, const QStringList& v) { showProgress(v.value(0)); });
    // The user has just answered No, so no message follows.
    if (res.outcome == PostalCodeImport::Outcome::Declined) {
        Inicio->setFocus(Qt::OtherFocusReason);
        return;
    }
    ShowMessageForm(res.message);
    if (res.outcome != PostalCodeImport::Outcome::Imported)
        Inicio->setFocus(Qt::OtherFocusReason);
}

void TRepForDet179::EliminaTodosClick()
{
    // Caught here so that the exception does not travel out of the slot into Qt's event loop.
    try {
        import_.DeleteAll();
        ShowMessageForm(PostalCodeImport::DeletedAllMessage());
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

/*
 * Adds and deletes rows of ProgramasAbertos; the key returned on entry is what the caller must
 * keep and hand back on closing.
 */
#include "exchange/open_program_register.h"

#include "data/shared_query.h"

OpenProgramRegister::OpenProgramRegister(QSqlDatabase local) : db_(std::move(local)) {}

int OpenProgramRegister::RegisterOpenProgram(const QString& name)
{
    return saveWithNextKey(db_, QStringLiteral("ProgramasAbertos"), QStringLiteral("Codigo"), [&](QSqlDatabase& db, int key) {
        Sql::exec(db, QStringLiteral("insert into ProgramasAbertos (Codigo, NomePrograma) values (:Codigo, :NomePrograma)"),
                  {{QStringLiteral("Codigo"), key}, {QStringLiteral("NomePrograma"), name}});
    });
}

void OpenProgramRegister::UnregisterOpenProgram(int code)
{
    // Keys start at 1, so a caller still holding 0 can call this without a delete being run.
    if (code <= 0)
        return;
    Sql::exec(db_, QStringLiteral("delete from ProgramasAbertos where CODIGO = :Codigo"), {{QStringLiteral("Codigo"), code}});
}

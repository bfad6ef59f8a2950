/*
 * Turns the rows of a sheet into CEPQUIB rows. Process finds the first row, settles with the user
 * whether a stored state is replaced, and hands the grid to ExcelImportRun, which calls
 * StorePostalCode for the rows. The two share members: the state to replace, whether it was
 * already deleted, the CEPs seen and the prepared insert. One object therefore serves one run at a
 * time.
 */
#include "tools/postal_code_import.h"

#include "data/db_error.h"
#include "platform/text/cp1252.h"
#include "registries/contacts_import.h"
#include "tools/import_start.h"
#include "ui/messages.h"

namespace {
// The order here is the order of the insert's columns after CEP, because the values are bound by
// position.
struct TextColumn {
    const char* column;
    int width;
};
// Fields 2 to 6.
const TextColumn kColumns[] = {
    {"TIPOLOGRADOURO", 90}, {"LOGRADOURO", 120}, {"BAIRRO", 90}, {"CIDADE", 90}, {"UF", 2}};
}

ExcelColumnMap::Definition PostalCodeImport::MapDefinition()
{
    ExcelColumnMap::Definition d;
    d.table = QStringLiteral("ImpCep");
    d.db = DbId::Trans;
    // Field 1 has to stay the CEP: Process and StorePostalCode look it up by that number, and a
    // row's values arrive with the CEP at index 0 and the five texts at 1 to 5.
    d.fields = {{1, QStringLiteral("CEP")},        {2, QStringLiteral("TIPO LOGRADOURO")},
                {3, QStringLiteral("LOGRADOURO")}, {4, QStringLiteral("BAIRRO")},
                {5, QStringLiteral("CIDADE")},     {6, QStringLiteral("UF ")}};
    return d;
}

PostalCodeImport::PostalCodeImport(TDMTab& dm) : dm_(dm), map_(dm, MapDefinition())
{
    // A caller may put another function here, for instance to answer without a dialog.
    confirmReplace = [](const QString& q) { return Messages::ask(q) == Messages::Answer::Yes; };
}

QString PostalCodeImport::replaceQuestion(const QString& uf)
{
    return QStringLiteral("Há CEP na tabela para esta UF: ") + uf + QStringLiteral(" -  Elimina?");
}

const QString& PostalCodeImport::DoneMessage() { return ContactImport::DoneMessage(); }

const QString& PostalCodeImport::DeletedAllMessage()
{
    static const QString m = QStringLiteral("TODOS OS CEPS FORAM ELIMINADOS!!!");
    return m;
}

std::optional<QString> PostalCodeImport::CepFromCell(const QString& cell)
{
    // "01.310-100" becomes "01310100"; the leading zero survives because the CEP stays text. The
    // length is measured after the marks are gone.
    QString cep = cell.trimmed().toUpper();
    cep.remove(u'.');
    cep.remove(u'-');
    if (cep.isEmpty() || cep.size() > 9)
        return std::nullopt;
    // Comparing with '0' and '9' admits plain digits only, whereas QChar::isDigit would also take
    // the digits of other scripts.
    for (QChar c : cep)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    return cep;
}

PostalCodeImport::Result PostalCodeImport::Process(const QString& inicio, const sheet::SheetGrid* grid,
                                                   const ExcelImportRun::Progress& progress)
{
    Result res;
    const std::optional<int> firstRow = importStart(map_, grid, inicio, res);
    if (!firstRow)
        return res;
    const int first = *firstRow;
    // The first row's state, when its CEP is stored, is replaced on the user's word.
    replaceUf_.clear();
    // Sheet rows count from 1 and grid rows from 0, so first = 2 reads grid row 1. A first cell
    // without a valid CEP asks nothing here.
    if (const std::optional<QString> cep = CepFromCell(map_.ReadMappedCell(*grid, 1, first - 1))) {
        try {
            const QVariant uf = Sql::scalar(map_.database(), QStringLiteral("select UF from CEPQUIB where CEP = :Cep"),
                                            {{QStringLiteral("Cep"), *cep}});
            // Null means that there is no state to replace, and the run then only adds rows.
            if (!uf.isNull()) {
                if (!confirmReplace(replaceQuestion(uf.toString()))) {
                    res.outcome = Outcome::Declined;
                    return res;
                }
                replaceUf_ = uf.toString();
            }
        } catch (const DbError& e) {
            res.outcome = Outcome::Failed;
            res.message = e.logged();
            return res;
        }
    }
    ExcelImportRun run(map_, *grid);
    run.progress = progress;
    grid_ = grid;
    const ExcelImportRun::Result r = run.runAll(
        map_.database(), first,
        [this] {
            // Without this reset a second run on the same object would skip the delete and take
            // the CEPs of the run before for duplicates.
            replaced_ = false;
            seen_.clear();
            insert_.reset();
        },
        [this](QSqlDatabase& db, const QStringList& v, int row) { StorePostalCode(db, v, row); });
    insert_.reset();
    seen_.clear();
    grid_ = nullptr;
    res.stored = r.stored;
    takeRunResult(r, res, DoneMessage());
    // The replaced state is reported only for a completed import, since otherwise the old rows are
    // still there.
    if (res.outcome == Outcome::Imported)
        res.replacedUf = replaceUf_;
    return res;
}

// Checks the whole row before touching the table; a refusal is thrown as ImportRowError with the
// sheet row. The logical-cell test converts both positions to base 0: sheet row 2, column 1 is
// grid cell (1, 0).
void PostalCodeImport::StorePostalCode(QSqlDatabase& db, const QStringList& v, int sheetRow)
{
    // a logical cell reads "1" or "0", which would pass for a CEP
    if (const std::optional<int> column = map_.columnOf(1); grid_ && column && grid_->isBoolean(sheetRow - 1, *column - 1))
        throw ImportRowError(sheetRow, QStringLiteral("CEP INVÁLIDO: A CÉLULA TRAZ UM VALOR LÓGICO (VERDADEIRO OU FALSO)"));
    const std::optional<QString> cep = CepFromCell(v.value(0));
    if (!cep)
        throw ImportRowError(sheetRow, QStringLiteral("CEP \"%1\" INVÁLIDO: DEVE TER ATÉ 9 DÍGITOS (PONTOS E HÍFENS "
                                                      "SÃO RETIRADOS)")
                                           .arg(v.value(0)));
    // Caught before the insert, so that a key clash there can be put down to a row already in the
    // table.
    if (seen_.contains(*cep))
        throw ImportRowError(sheetRow, QStringLiteral("CEP %1 REPETIDO NA PLANILHA").arg(*cep));
    QVariantList p{*cep};
    // Index i pairs kColumns[i] with field and value i + 1: for i = 4 that is UF, field 6, at
    // index 5.
    for (int i = 0; i < 5; ++i) {
        const TextColumn& c = kColumns[i];
        const QString label = map_.definition().fields.at(i + 1).label.trimmed();
        const QString text = v.value(i + 1);
        if (const QString refusal = cp1252::refusalMessage(text); !refusal.isEmpty())
            throw ImportRowError(sheetRow, QStringLiteral("\"%1\": %2").arg(label, refusal));
        // The width is checked on the converted and trimmed text, as that is what gets stored.
        const QString stored = cp1252::nearest(text).trimmed().toUpper();
        if (stored.size() > c.width)
            throw ImportRowError(sheetRow, QStringLiteral("\"%1\" COM MAIS DE %2 CARACTERES").arg(label).arg(c.width));
        p.append(stored);
    }
    // Runs once, ahead of the first insert, which would otherwise clash with the old rows of the
    // same state.
    if (!replaced_) {
        if (!replaceUf_.isEmpty())
            Sql::exec(db, QStringLiteral("delete from CEPQUIB where UF = :Uf"), {{QStringLiteral("Uf"), replaceUf_}});
        replaced_ = true;
    }
    // Prepared at the first row that passes the checks and reused for the rest.
    if (!insert_)
        insert_ = std::make_unique<Sql::Prepared>(
            db, Sql::insertSql(QStringLiteral("CEPQUIB"), {QStringLiteral("CEP"), QStringLiteral("TIPOLOGRADOURO"),
                                                           QStringLiteral("LOGRADOURO"), QStringLiteral("BAIRRO"),
                                                           QStringLiteral("CIDADE"), QStringLiteral("UF")}));
    try {
        insert_->run(p);
    } catch (const DbError& e) {
        // Stored for another state: the row is named, nothing is kept.
        if (isKeyClash(e))
            throw ImportRowError(sheetRow, QStringLiteral("CEP %1 JÁ CADASTRADO PARA OUTRA UF").arg(*cep));
        throw;
    }
    seen_.insert(*cep);
}

void PostalCodeImport::DeleteAll()
{
    TxGuard tx(dm_.db(DbId::Trans));
    Sql::exec(tx.db(), QStringLiteral("delete from CEPQUIB"));
    tx.commit();
}

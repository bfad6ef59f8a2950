/*
 * Turns the rows of a spreadsheet into contacts. Process() checks the first data row and the
 * mapping of field 1, then lets ExcelImportRun walk the sheet and call StoreImportedContact() for
 * the rows. That method checks a row completely before it inserts, and reports a bad one by
 * throwing ImportRowError. The next code and the prepared insert are shared by the rows of one run
 * and dropped between runs.
 */
#include "registries/contacts_import.h"

#include "data/db_error.h"
#include "registries/contacts_store.h"
#include "platform/text/cp1252.h"

namespace {
// Columns filled by fields 3 to 10, with their widths.
struct TextColumn {
    const char* column;
    int width;
};
// The order is that of map fields 3 to 10: entry i takes value i + 2 of the row. NOME (i = 0) is
// value 2, or field 3; OBSERVACAO (i = 7) is value 9, or field 10.
const TextColumn kTextColumns[] = {{"NOME", 60},     {"CARGO", 60},  {"TELEFONE", 50},  {"RAMAL", 15},
                                   {"CELULAR", 60},  {"EMAIL", 100}, {"DIAMESANI", 5}, {"OBSERVACAO", 100}};

}

const QString& ContactImport::FirstRowMessage()
{
    static const QString m = QStringLiteral(
        "POR FAVOR ... INFORME A PARTIR DE QUAL LINHA ESTÁ O PRIMEIRO CONTATOS NA PLANILLHA DO EXCEL");
    return m;
}

const QString& ContactImport::NothingMessage()
{
    static const QString m = QStringLiteral(
        "NÃO FOI SELECIONADA NENHUMA TABELA - OU A LINHA  INFORMADA QUE ESTÁ O PRIMEIRO CONTATOS ESTÁ ERRADO");
    return m;
}

const QString& ContactImport::DoneMessage()
{
    static const QString m = QStringLiteral("IMPORTAÇÃO EFETUADA COM SUCESSO");
    return m;
}

ExcelColumnMap::Definition ContactImport::MapDefinition()
{
    ExcelColumnMap::Definition d;
    d.table = QStringLiteral("IMPCON");
    d.db = DbId::Main;
    d.keyColumn = QStringLiteral("CODIGO");
    // The fields must stay in numeric order without gaps, because StoreImportedContact() finds a
    // label by its position, field number minus 1.
    d.fields = {{1, QStringLiteral("Associa (1 Rep / 2 Cli)")},
                {2, QStringLiteral("Cod.do Associado")},
                {3, QStringLiteral("Nome")},
                {4, QStringLiteral("Cargo")},
                {5, QStringLiteral("Telefone")},
                {6, QStringLiteral("Ramal ")},
                {7, QStringLiteral("Celular")},
                {8, QStringLiteral("Email")},
                {9, QStringLiteral("DiaMesAni(XX/XX)")},
                {10, QStringLiteral("OBSERVACAO")}};
    return d;
}

ContactImport::ContactImport(TDMTab& dm) : map_(dm, MapDefinition()) {}

// The comparison is by exact text after trimming, so "01", "1.0", "3" and an empty cell all give
// nullopt, and the caller refuses the row.
std::optional<int> ContactImport::AssociaFromSheet(const QString& text)
{
    const QString t = text.trimmed();
    if (t == QLatin1String("1"))
        return Contacts::Company;
    if (t == QLatin1String("2"))
        return Contacts::Customer;
    return std::nullopt;
}

ContactImport::Result ContactImport::Process(const QString& inicio, const sheet::SheetGrid* grid,
                                             const ExcelImportRun::Progress& progress)
{
    Result res;
    const std::optional<int> firstRow = takeFirstRow(inicio, res, FirstRowMessage());
    if (!firstRow)
        return res;
    const int first = *firstRow;
    static const sheet::SheetGrid empty;
    // An empty grid takes the place of a missing one only so that `g` can be a reference; the test
    // of `grid` below returns before `g` is read in that case.
    const sheet::SheetGrid& g = grid ? *grid : empty;
    // Field 1 must be mapped and filled on the first data row.
    if (!grid || first < 1 || !map_.columnOf(1)
        || map_.ReadMappedCell(g, 1, first - 1).trimmed().isEmpty()) {
        res.outcome = Outcome::NothingToRead;
        res.message = NothingMessage();
        return res;
    }
    ExcelImportRun run(map_, g);
    run.progress = progress;
    const ExcelImportRun::Result r = run.runAll(
        map_.database(), first,
        [this] {
            // Clearing both makes the first good row of this run read the highest code again and
            // prepare the insert on this run's connection.
            nextCode_ = 0;
            insert_.reset();
        },
        [this](QSqlDatabase& db, const QStringList& v, int row) { StoreImportedContact(db, v, row); });
    // The statement belongs to the connection of the finished run and must not be carried into the
    // next one.
    insert_.reset();
    res.stored = r.stored;
    takeRunResult(r, res, DoneMessage());
    return res;
}

void ContactImport::StoreImportedContact(QSqlDatabase& db, const QStringList& v, int sheetRow)
{
    const std::optional<int> associa = AssociaFromSheet(v.value(0));
    if (!associa)
        throw ImportRowError(sheetRow, QStringLiteral("\"%1\" EM \"Associa\": USE 1 PARA REPRESENTADA OU 2 PARA CLIENTE")
                                           .arg(v.value(0)));
    bool ok = false;
    const int codass = v.value(1).trimmed().toInt(&ok);
    if (!ok)
        throw ImportRowError(sheetRow,
                             QStringLiteral("\"%1\" EM \"Cod.do Associado\" NÃO É UM NÚMERO INTEIRO").arg(v.value(1)));
    // The 0 holds the place of CODIGO until the row has passed its checks. The values must stay in
    // the order of the column list built below.
    QVariantList p{0, *associa, codass};
    for (int i = 0; i < 8; ++i) {
        const TextColumn& c = kTextColumns[i];
        const QString label = map_.definition().fields.at(i + 2).label.trimmed();
        const QString text = v.value(i + 2);
        if (const QString refusal = cp1252::refusalMessage(text); !refusal.isEmpty())
            throw ImportRowError(sheetRow, QStringLiteral("\"%1\": %2").arg(label, refusal));
        const QString stored = cp1252::nearest(text);
        // The width is measured on the converted text, because that is what gets stored.
        if (stored.size() > c.width)
            throw ImportRowError(sheetRow, QStringLiteral("\"%1\" COM MAIS DE %2 CARACTERES").arg(label).arg(c.width));
        p.append(stored);
    }
    if (!insert_) {
        // An empty table gives a null maximum, which converts to 0, so the first code is 1. With
        // 41 as the highest code, the rows get 42, 43 and so on without another query.
        nextCode_ = Sql::scalar(db, QStringLiteral("select max(CODIGO) from CONTATOS")).toInt() + 1;
        QStringList columns{QStringLiteral("CODIGO"), QStringLiteral("ASSOCIA"), QStringLiteral("CODASS")};
        for (const TextColumn& c : kTextColumns)
            columns << QLatin1String(c.column);
        insert_ = std::make_unique<Sql::Prepared>(db, Sql::insertSql(QStringLiteral("CONTATOS"), columns));
    }
    p[0] = nextCode_;
    insert_->run(p);
    ++nextCode_;
}

#include "registries/customers/customer_import.h"

#include "data/best_effort.h"
#include "data/db_error.h"
#include "data/schema_catalogue.h"
#include "platform/core/shared_routines.h"
#include "platform/text/cp1252.h"
#include "registries/customers/customer_store.h"

#include <QRegularExpression>

namespace {
const QString kZeroCnpj = QStringLiteral("00.000.000/0000-00");
const QString kZeroCpf = QStringLiteral("000.000.000-00");

// Text fields: (field number, CLIENTE column).
struct ImportTarget {
    int field;
    const char* column;
};
const ImportTarget kImportTexts[] = {
    {1, "Nome"},         {2, "NomeFan"},       {3, "Ie"},          {5, "Contato"},        {5, "ContatoCompra"},
    {6, "Rua"},          {7, "Numero"},        {8, "Complemento"}, {9, "Bairro"},         {10, "Cidade"},
    {11, "Uf"},          {13, "Telefone"},     {14, "Fax"},        {15, "Email"},         {17, "IeCob"},
    {18, "RuaCob"},      {19, "NumeroCob"},    {20, "ComplementoCob"}, {21, "BairroCob"}, {22, "CidadeCob"},
    {23, "UfCob"},       {26, "IeEnt"},        {27, "RuaEnt"},     {28, "NumeroEnt"},     {29, "ComplementoEnt"},
    {30, "BairroEnt"},   {31, "CidadeEnt"},    {32, "UfEnt"},      {36, "Suframa"},
};

int importWidthOf(const QString& column)
{
    const TableDef* t = SchemaCatalogue::builtIn().table(QStringLiteral("CLIENTE"), DbId::Main);
    const ColumnDef* c = t ? t->column(column) : nullptr;
    if (!c)
        return -1;
    static const QRegularExpression re(QStringLiteral("^VARCHAR\\((\\d+)\\)"), QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(c->type);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The width of each text target, from the catalogue, once.
int importWidth(int target)
{
    static const std::vector<int> widths = [] {
        std::vector<int> w;
        for (const ImportTarget& t : kImportTexts)
            w.push_back(importWidthOf(QString::fromLatin1(t.column)));
        return w;
    }();
    return widths.at(size_t(target));
}

QSet<QString> importStoredTexts(QSqlDatabase& db, const QString& column)
{
    QSet<QString> out;
    QSqlQuery q = Sql::exec(db, QStringLiteral("select %1 from CLIENTE where %1 is not null").arg(column));
    while (q.next())
        out.insert(importCompared(q.value(0).toString()));
    return out;
}

int importInteger(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : 0;
}
}

ExcelColumnMap::Definition CustomerImport::MapDefinition()
{
    ExcelColumnMap::Definition d;
    d.table = QStringLiteral("IMPCLIEXC");
    d.db = DbId::Main;
    d.keyColumn = QStringLiteral("CODIGO");
    const char* const labels[kFields] = {
        "Nome Cliente", "Nome Fantasia", "Ie", "C.N.P.J", "Contato", "Enderêço ", "Numero ", "Complemento ",
        "Bairro", "Cidade", "Uf", "Cep - Formato xxxxx-xxx", "Telefone", "CELULAR", "Email", "C.N.P.J Cob.",
        "Ie Cob.", "Enderêço Cob.", "Numero Cob. ", "Complemento Cob.", "Bairro Cob.", "Cidade Cob.", "Uf Cob.",
        "Cep Cob. - Formato xxxxx-xxx", "C.N.P.J Ent.", "Ie Ent.", "Enderêço Ent.", "Numero Ent. ",
        "Complemento Ent.", "Bairro Ent.", "Cidade Ent.", "Uf Ent.", "Cep Ent. - Formato xxxxx-xxx",
        "Cod.Vendedor", "Cod.Regiao", "Suframa", "Cod.Segmento"};
    for (int i = 0; i < kFields; ++i)
        d.fields.append({i + 1, QString::fromUtf8(labels[i])});
    return d;
}

const QList<QPair<int, int>>& CustomerImport::CompletionPairs()
{
    static const QList<QPair<int, int>> p{{16, 4}, {17, 3}, {18, 6},  {19, 7},  {20, 8},  {21, 9},
                                          {22, 10}, {23, 11}, {24, 12}, {25, 4},  {26, 3},  {27, 6},
                                          {28, 7},  {29, 8},  {30, 9},  {31, 10}, {32, 11}, {33, 12}};
    return p;
}

const QString& CustomerImport::FirstRowMessage()
{
    static const QString m = QStringLiteral(
        "POR FAVOR ... INFORME A PARTIR DE QUAL LINHA ESTÁ O PRIMEIRO CLIENTE NA PLANILLHA DO EXCEL");
    return m;
}

const QString& CustomerImport::NothingMessage()
{
    static const QString m = QStringLiteral(
        "NÃO FOI SELECIONADA NENHUMA TABELA - OU A LINHA  INFORMADA QUE ESTÁ O PRIMEIRO CLIENTE ESTÁ ERRADO");
    return m;
}

const QString& CustomerImport::DoneMessage()
{
    static const QString m = QStringLiteral("IMPORTAÇÃO EFETUADA COM SUCESSO");
    return m;
}

CustomerImport::CustomerImport(TDMTab& dm) : dm_(dm), map_(dm, MapDefinition()) {}

void CustomerImport::CompleteMap()
{
    for (const auto& [copy, main] : CompletionPairs()) {
        bestEffort("a copy entry of the import map completed from its main entry (it stays unmapped)", [&, copy = copy, main = main] {
            if (!map_.columnOf(copy) && map_.columnOf(main))
                map_.setColumn(copy, map_.columnOf(main));
        });
    }
}

std::optional<QString> CustomerImport::Document(const QString& text)
{
    QString t = text == QLatin1String("  .   .   /    -  ") ? kZeroCnpj : text;
    const auto dropFirst = [&t](QChar c) {
        const int i = t.indexOf(c);
        if (i >= 0)
            t.remove(i, 1);
    };
    dropFirst(u'/');
    for (int i = 0; i < 3; ++i)
        dropFirst(u'.');
    dropFirst(u'-');
    const bool digits = !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (digits && t.size() == 11 && (IsValidCpf(t) || t == QLatin1String("00000000000")))
        return t.left(3) + u'.' + t.mid(3, 3) + u'.' + t.mid(6, 3) + u'-' + t.mid(9, 2);
    // Fourteen zeros pass the check digits; letters may stand in the first twelve places.
    if (t.size() == 14 && IsValidCnpj(t))
        return t.left(2) + u'.' + t.mid(2, 3) + u'.' + t.mid(5, 3) + u'/' + t.mid(8, 4) + u'-' + t.mid(12, 2);
    return std::nullopt;
}

QString CustomerImport::Cep(const QString& text)
{
    QString d;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            d += c;
    d = d.rightJustified(8, u'0').left(8);
    return d.left(5) + u'-' + d.mid(5, 3);
}

CustomerImport::Result CustomerImport::Process(const QString& inicio, const sheet::SheetGrid* grid,
                                               const ExcelImportRun::Progress& progress)
{
    Result res;
    const std::optional<int> firstRow = takeFirstRow(inicio, res, FirstRowMessage());
    if (!firstRow)
        return res;
    const int first = *firstRow;
    CompleteMap();
    static const sheet::SheetGrid noSheet;
    const sheet::SheetGrid& g = grid ? *grid : noSheet;
    const QString name = first >= 1 ? map_.ReadMappedCell(g, 1, first - 1) : QString();
    if (!grid || first < 1 || name.isEmpty()) {
        res.outcome = Outcome::NothingToRead;
        res.message = NothingMessage();
        return res;
    }
    ExcelImportRun run(map_, g);
    run.progress = progress;
    // An empty line has no valid document: reported and skipped as such.
    run.emptyRowsStored = true;
    const ExcelImportRun::Result r = run.runAll(
        map_.database(), first,
        [this] {
            // a run started again reads what other workstations stored meanwhile
            started_ = false;
            insert_.reset();
            skipped_ = 0;
            links_.clear();
        },
        [this](QSqlDatabase& db, const QStringList& v, int row) { StoreImportedCustomer(db, v, row); });
    started_ = false;
    insert_.reset();
    documents_.clear();
    names_.reset();
    takeRunResult(r, res, DoneMessage());
    if (r.end == ExcelImportRun::Result::End::Imported) {
        res.skipped = skipped_;
        res.stored = r.stored - skipped_;
        LinkSegments();
    }
    return res;
}

void CustomerImport::startRun(QSqlDatabase& db)
{
    nextCode_ = Sql::scalar(db, QStringLiteral("select max(CODIGO) from CLIENTE")).toInt() + 1;
    documents_ = importStoredTexts(db, QStringLiteral("CGC"));
    names_.reset();
    started_ = true;
}

void CustomerImport::StoreImportedCustomer(QSqlDatabase& db, const QStringList& v, int sheetRow)
{
    if (!started_)
        startRun(db);
    const auto mapped = [this](int k) { return map_.columnOf(k).has_value(); };
    const auto field = [&v](int k) { return v.value(k - 1); };
    // Unmapped billing and delivery fields take the establishment's values.
    QStringList f = v;
    const QList<QPair<int, int>> fallbacks{{16, 4}, {17, 3}, {21, 9},  {22, 10}, {23, 11}, {25, 4},
                                           {26, 3}, {30, 9}, {31, 10}, {32, 11}};
    for (const auto& [k, from] : fallbacks)
        if (!mapped(k))
            f[k - 1] = field(from);
    const QString cep = mapped(12) ? Cep(field(12)) : QStringLiteral("00000-000");
    const QString cepCob = mapped(24) ? Cep(field(24)) : cep;
    const QString cepEnt = mapped(33) ? Cep(field(33)) : cep;

    const std::optional<QString> cgc = Document(field(4));
    const QString nome = f.at(0);
    if (!cgc) {
        ++skipped_;
        if (notice)
            notice(QStringLiteral("CNPJ DE CLIENTE INVÁLIDO - CLIENTE - %1 - %2").arg(kZeroCnpj, nome));
        return;
    }
    const bool byName = !byDocumentOnly && (*cgc == kZeroCnpj || *cgc == kZeroCpf);
    if (byName && !names_)
        names_ = importStoredTexts(db, QStringLiteral("NOME"));
    // a name is stored mapped to the code page, and compared so
    if (byName ? names_->contains(importCompared(cp1252::nearest(nome))) : documents_.contains(*cgc)) {
        ++skipped_;
        return;
    }

    CustomerStore::Fields c;
    for (int ti = 0; ti < int(std::size(kImportTexts)); ++ti) {
        const ImportTarget& t = kImportTexts[ti];
        const QString column = QString::fromLatin1(t.column);
        QString text = f.at(t.field - 1);
        if (t.field == 2)
            text = text.left(50);
        const auto label = [&] { return map_.definition().fields.at(t.field - 1).label.trimmed(); };
        if (const QString refusal = cp1252::refusalMessage(text); !refusal.isEmpty())
            throw ImportRowError(sheetRow, QStringLiteral("\"%1\": %2").arg(label(), refusal));
        text = cp1252::nearest(text);
        const int width = importWidth(ti);
        if (width >= 0 && text.size() > width)
            throw ImportRowError(sheetRow, QStringLiteral("\"%1\" COM MAIS DE %2 CARACTERES").arg(label()).arg(width));
        c.insert(column, text);
    }
    c.insert(QStringLiteral("CGC"), *cgc);
    c.insert(QStringLiteral("CGCCob"), Document(f.at(15)).value_or(kZeroCnpj));
    c.insert(QStringLiteral("CgcEnt"), Document(f.at(24)).value_or(kZeroCnpj));
    c.insert(QStringLiteral("Cep"), cep);
    c.insert(QStringLiteral("CepCob"), cepCob);
    c.insert(QStringLiteral("CepEnt"), cepEnt);
    c.insert(QStringLiteral("CodVen"), QString::number(importInteger(field(34))));
    c.insert(QStringLiteral("CodigoRegiao"), QString::number(importInteger(field(35))));
    c.insert(QStringLiteral("DataCadastro"), today.toString(QStringLiteral("dd/MM/yyyy")));
    c.insert(QStringLiteral("TelefoneCob"), QString());
    c.insert(QStringLiteral("FaxCob"), QString());
    for (const char* memo : {"Observacao", "ReferenciaComercial", "ReferenciaRepresentante"})
        c.insert(QString::fromLatin1(memo), QStringLiteral("."));
    for (const char* dot : {"TelefoneConCompra", "FaxConCompra", "ContatoFinanceiro", "TelefoneConFinanceiro",
                            "FaxConFinanceiro", "EmailConFinanceiro", "EmailConCompra", "Site"})
        c.insert(QString::fromLatin1(dot), QStringLiteral("."));
    for (const char* zero : {"CodigoTransportadora", "Situacao", "Selecionado", "CodGru", "SitIpi", "SitEmail", "TipPed"})
        c.insert(QString::fromLatin1(zero), QStringLiteral("0"));

    QVariantMap values;
    try {
        values = CustomerStore::rowValues(c, nextCode_);
    } catch (const CustomerError& e) {
        throw ImportRowError(sheetRow, e.message());
    }
    // Columns the registry never types (written ".." there) take the import's own values.
    for (const CustomerStore::Column& col : CustomerStore::columns())
        if (col.rule == CustomerStore::Rule::AlwaysDots && c.contains(col.name))
            values.insert(col.name, c.value(col.name));
    // The statement lists the columns in the order of the row's values, which are bound as
    // they come.
    if (!insert_)
        insert_ = std::make_unique<Sql::Prepared>(db, Sql::insertSql(QStringLiteral("CLIENTE"), values.keys()));
    int position = 0;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        insert_->bind(position++, it.value());
    insert_->run();
    documents_.insert(*cgc);
    if (names_)
        names_->insert(importCompared(c.value(QStringLiteral("Nome"))));
    const int seg = importInteger(field(37));
    if (seg != 0)
        links_.append({nextCode_, seg});
    ++nextCode_;
}

void CustomerImport::LinkSegments()
{
    QSqlDatabase db = dm_.db(DbId::Trans);
    for (const auto& [cli, seg] : links_) {
        bestEffort("a customer's segment link from the import (the customer is stored without it)", [&, cli = cli, seg = seg] {
            const QVariant desc = Sql::scalar(db, QStringLiteral("select DESCRICAO from SEGMENTO where CODIGO = :S"),
                                              {{QStringLiteral("S"), seg}});
            if (desc.isNull())
                return;
            TxGuard tx(db);
            const QVariantMap key{{QStringLiteral("C"), cli}, {QStringLiteral("S"), seg}};
            Sql::exec(tx.db(), QStringLiteral("delete from SEGCLI where CODCLI = :C and CODSEG = :S"), key);
            Sql::exec(tx.db(), QStringLiteral("insert into SEGCLI (CODCLI, CODSEG, DESCRICAO) values (:C, :S, :D)"),
                      {{QStringLiteral("C"), cli}, {QStringLiteral("S"), seg}, {QStringLiteral("D"), desc}});
            tx.commit();
        });
    }
}

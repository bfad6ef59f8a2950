/*
 * Moves a represented company between its REPRES row, the edited record and the save. fromRow()
 * turns columns into field texts and choices, prepare() fills blanks and checks the texts and
 * numbers, and values() turns the fields back into columns. CompanyStore::save() hands those
 * columns to the RegistryStore with a step that writes the company's option string in PAREMP in
 * the same transaction. When the window passes the row it loaded, that step merges the switches
 * one by one and refuses those changed on both sides. The folder helpers at the end turn stored
 * texts into native paths.
 */
#include "registries/company_store.h"

#include "platform/text/cp1252.h"

#include "data/db_error.h"
#include "data/empty_values.h"
#include "data/dm_tab.h"
#include "platform/core/app_paths.h"
#include "platform/core/money.h"

#include <QDir>

namespace {

bool isBlank(const QString& t) { return t.trimmed().isEmpty(); }

void dots(QString& t)
{
    // Text made only of spaces counts as blank too, and the caller's field is changed in place.
    if (isBlank(t))
        t = kDots;
}

void zero(QString& t)
{
    if (isBlank(t))
        t = QStringLiteral("0");
}

// A column that cannot be read (null, missing) leaves the reset value.
void readText(const SharedQuery& q, const char* col, QString& into)
{
    const QVariant v = q.value(QLatin1String(col));
    if (!v.isNull())
        into = v.toString();
}

void readNumber(const SharedQuery& q, const char* col, QString& into)
{
    const QVariant v = q.value(QLatin1String(col));
    if (v.isNull())
        return;
    bool ok = false;
    const qlonglong i = v.toLongLong(&ok);
    // A value that is not an integer leaves the field as it was.
    into = ok ? QString::number(i) : into;
}

void readMoney(const SharedQuery& q, const char* col, QString& into, int decimals = -1)
{
    const QVariant v = q.value(QLatin1String(col));
    if (v.isNull())
        return;
    const Money m = Money::fromVariant(v);
    if (decimals >= 0) {
        into = m.toString(decimals, false);
        return;
    }
    // As few decimals as the value needs.
    QString s = m.toString(4, false);
    // Zeros go first, then a comma left bare: "5,5000" becomes "5,5", and "10,0000" becomes "10,"
    // and then "10". The comma stops the loop, so zeros of the whole part survive.
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u','))
        s.chop(1);
    into = s;
}

int readInt(const SharedQuery& q, const char* col, int fallback)
{
    const QVariant v = q.value(QLatin1String(col));
    bool ok = false;
    const int i = v.toInt(&ok);
    // Null is tested apart from the conversion, because a null of a numeric type can convert to 0
    // and still report success.
    return v.isNull() || !ok ? fallback : i;
}

bool isOne(const SharedQuery& q, const char* col) { return readInt(q, col, 0) == 1; }
bool isS(const SharedQuery& q, const char* col) { return q.text(QLatin1String(col)).trimmed() == QLatin1String("S"); }
bool notZero(const SharedQuery& q, const char* col) { return readInt(q, col, 0) != 0; }

// The number fields by the caption their refusal names; a blank one is 0, as prepare() leaves it.
struct NumberField {
    const char* column;
    // A pointer to member, so one table serves prepare() and values() on whichever record they
    // run.
    QString CompanyRecord::*text;
    const char* caption;
    // True reads the text as an int, false as Money.
    bool whole;
};

// The order matters when several fields are wrong: the first one in this table is the one the
// refusal names.
const NumberField kNumberFields[] = {
    {"PERCENTUALCOMISSAO", &CompanyRecord::PercentualComissao, "Percentual de comissão", false},
    {"PERCIPI", &CompanyRecord::PercIpi, "Percentual de IPI", false},
    {"PERCOMFAT", &CompanyRecord::PerComFat, "Percentual de comissão no faturamento", false},
    {"PEDSEQ", &CompanyRecord::PedSeq, "Seq.do Pedido da Representada", true},
    {"DIADOMES", &CompanyRecord::DiaDoMes, "Dia do mes", true},
    {"TIPCAR", &CompanyRecord::TipCar, "Cod. Tipo Cart.", true},
    {"CODVEN", &CompanyRecord::CodVen, "Vendedor", true},
};

// The column's value; nothing when the text does not read.
std::optional<QVariant> numberValue(const NumberField& f, const QString& text)
{
    // Blank is a valid zero of the field's own kind, so values() also works on a record that
    // prepare() has not filled.
    if (isBlank(text))
        return f.whole ? QVariant(0) : Money().toVariant();
    bool ok = false;
    if (f.whole) {
        // A whole number takes no decimals: "12" gives 12, while "5,5" is refused rather than cut
        // to 5.
        const int i = text.trimmed().toInt(&ok);
        return ok ? std::optional<QVariant>(i) : std::nullopt;
    }
    const Money m = Money::parse(text, &ok);
    return ok ? std::optional<QVariant>(m.toVariant()) : std::nullopt;
}

QString unreadRefusal(const NumberField& f, const QString& text)
{
    return Money::unreadMessage(QString::fromUtf8(f.caption), text);
}
}

const QStringList& companyReportLayouts()
{
    // The position in this list is what TIPORELATORIO stores. Add new layouts at the end, since
    // inserting or reordering would change the layout of companies already saved.
    static const QStringList layouts{
        QStringLiteral("Com grade tamanhos e cores"),
        QStringLiteral("3 Colunas (só código e quantidade"),
        QStringLiteral("Produtos sem cores, sem tamanhos (completo)"),
        QStringLiteral("Com grade tamanhos e cores na horizontal"),
        QStringLiteral("Com IPI sem ST"),
        QStringLiteral("Sem desconto multiplo no corpo"),
        QStringLiteral("Simples"),
        QStringLiteral("Oculta Descontos"),
        QStringLiteral("Simples Oculta Desconto"),
        QStringLiteral("Com grade taman. e cores com imagem 10 col.sem IPI sem ST"),
        QStringLiteral("Com grade taman. e cores 10 Col. sem desc.sem ipi"),
        QStringLiteral("Com grade taman. e cores 8 Colunas"),
        QStringLiteral("Padrão calçados com 8 col"),
        QStringLiteral("Produtos sem cores, sem tamanhos (completo - horizontal)"),
        QStringLiteral("Na horizontal com imagem"),
        QStringLiteral("Com grade taman. 12 COL SEM IMPOSTOS"),
        QStringLiteral("Com grade taman. 13 COL. com imag. (completo - horizontal)"),
        QStringLiteral("Com grade taman. 15 COL. com imag. (simples - sem imposto)"),
        QStringLiteral("Por classe completo (somando os totais das classes)"),
        QStringLiteral("Com IPI sem ST com imagem"),
        QStringLiteral("Com grade taman. 15 COL.  (simples - sem imposto)"),
    };
    return layouts;
}

CompanyRecord CompanyRecord::fromRow(const SharedQuery& q)
{
    CompanyRecord r;
    readText(q, "NOME", r.Nome);
    readText(q, "NOMEFANTASIA", r.NomeFantasia);
    readText(q, "IE", r.Ie);
    readText(q, "CNPJ", r.CNPJ);
    readText(q, "ENDERECO", r.Endereco);
    readText(q, "BAIRRO", r.Bairro);
    readText(q, "CIDADE", r.Cidade);
    readText(q, "UF", r.Uf);
    readText(q, "CEP", r.Cep);
    readText(q, "SITE", r.Site);
    readText(q, "EMAIL", r.Email);
    // The two notes are converted by noteText() here and by noteBytes() in values(); keep the pair
    // together.
    r.Observacao = RegistryStore::noteText(q.value(QStringLiteral("OBSERVACAO")));
    r.ObservacaoOrc = RegistryStore::noteText(q.value(QStringLiteral("OBSERVACAOORC")));
    readText(q, "NRREPRESENTADA", r.NrRepresentada);
    readText(q, "NUMEMP", r.NumEmp);
    readText(q, "TABPREVIG", r.TabPreVig);
    readText(q, "DIREMAIL", r.DirEmail);
    readText(q, "DIRFIG", r.DirFig);
    readText(q, "TABPREENVPED", r.TabEnv);
    // Two fixed decimals here, while the next two percentages drop trailing zeros: 5 shows as
    // "5,00" in this field and as "5" in those.
    readMoney(q, "PERCENTUALCOMISSAO", r.PercentualComissao, 2);
    readMoney(q, "PERCIPI", r.PercIpi);
    readMoney(q, "PERCOMFAT", r.PerComFat);
    readNumber(q, "PEDSEQ", r.PedSeq);
    readNumber(q, "DIADOMES", r.DiaDoMes);
    readNumber(q, "TIPCAR", r.TipCar);
    // Unlike the number fields above, an unreadable seller code becomes "0" instead of staying
    // empty.
    r.CodVen = QString::number(readInt(q, "CODVEN", 0));
    r.Prioridade = readInt(q, "PRIORIDADE", -1);
    if (r.Prioridade < -1 || r.Prioridade > 3)
        r.Prioridade = -1;
    r.TipoRelatorio = readInt(q, "TIPORELATORIO", 0);
    if (r.TipoRelatorio < 0 || r.TipoRelatorio >= companyReportLayouts().size())
        r.TipoRelatorio = 0;
    // A null column reads as 0 here, although a new record starts with 1.
    r.TipoLancamento = readInt(q, "TIPOLANCAMENTO", 0) == 1 ? 1 : 0;
    r.ConRef = readInt(q, "CONREF", 0) == 1 ? 1 : 0;
    // Out-of-range values go to the nearest end, so 5 becomes 2 and -1 becomes 0. PEDREP below
    // differs: anything but 1 or 2 becomes 0.
    r.ConPro = qBound(0, readInt(q, "CONPRO", 0), 2);
    const int pedRep = readInt(q, "PEDREP", 0);
    r.PedRep = pedRep == 1 || pedRep == 2 ? pedRep : 0;
    // These boxes are set by exactly 1, the "S" columns by that capital letter, and the last four
    // by any number other than 0. A 2 therefore ticks CASADECIMAL but not OBSPED.
    r.ObsPed = isOne(q, "OBSPED");
    r.ObsOrc = isOne(q, "OBSORC");
    r.Ipi = isOne(q, "IPI");
    r.ComIpi = isOne(q, "COMIPI");
    r.PagCom = isOne(q, "PAGCOM");
    r.Estado = isOne(q, "ESTADO");
    r.IpiIncide = isS(q, "IPIINCIDE");
    r.Item = isS(q, "ITEM");
    r.CasaDecimal = notZero(q, "CASADECIMAL");
    r.TipEnd = notZero(q, "TIPEND");
    r.ConCli = notZero(q, "CONCLI");
    r.RecProFat = notZero(q, "RECPROFAT");
    return r;
}

QString CompanyRecord::prepare()
{
    // every text travels as Windows-1252: mapped where it can be, refused before the save
    for (QString* t : {&TabEnv, &Nome, &NomeFantasia, &Email, &Site, &Ie, &CNPJ, &Endereco, &Bairro, &Cidade, &Uf,
                       &NumEmp, &TabPreVig, &DirEmail, &DirFig, &Observacao, &ObservacaoOrc, &NrRepresentada}) {
        // The first text that cannot be mapped ends the call. Fields earlier in the list have been
        // mapped by then, so a refusal can leave the record partly changed.
        if (const QString refusal = cp1252::refusalMessage(*t); !refusal.isEmpty())
            return refusal;
        *t = cp1252::nearest(*t);
    }
    // The same texts without NrRepresentada, whose blank value is "0" and not the dots.
    for (QString* t : {&TabEnv, &Nome, &NomeFantasia, &Email, &Site, &Ie, &CNPJ, &Endereco, &Bairro, &Cidade, &Uf,
                       &NumEmp, &TabPreVig, &DirEmail, &DirFig, &Observacao, &ObservacaoOrc})
        dots(*t);
    for (QString* t : {&NrRepresentada, &TipCar, &PedSeq, &CodVen, &PercentualComissao, &PerComFat, &DiaDoMes, &PercIpi})
        zero(*t);
    if (isBlank(Cep))
        Cep = QStringLiteral("000000.00");
    if (TipoRelatorio < 0 || TipoRelatorio >= companyReportLayouts().size())
        TipoRelatorio = 1;
    // Blanks are already "0" at this point, so only text that was really typed can be refused.
    for (const NumberField& f : kNumberFields)
        if (!numberValue(f, this->*f.text))
            return unreadRefusal(f, this->*f.text);
    return {};
}

QVariantMap CompanyRecord::values() const
{
    auto flag = [](bool b) { return b ? 1 : 0; };
    // REFERENCIABANCARIA, QTDFRA and LANREF have no field in the record and get fixed values here.
    // The number fields are missing from this list because the loop below adds them converted.
    QVariantMap v{
        {QStringLiteral("NOME"), Nome},
        {QStringLiteral("NOMEFANTASIA"), NomeFantasia},
        {QStringLiteral("IE"), Ie},
        {QStringLiteral("CNPJ"), CNPJ},
        {QStringLiteral("ENDERECO"), Endereco},
        {QStringLiteral("BAIRRO"), Bairro},
        {QStringLiteral("CIDADE"), Cidade},
        {QStringLiteral("UF"), Uf},
        {QStringLiteral("CEP"), Cep},
        {QStringLiteral("SITE"), Site},
        {QStringLiteral("EMAIL"), Email},
        {QStringLiteral("REFERENCIABANCARIA"), QStringLiteral(" ")},
        {QStringLiteral("OBSERVACAO"), RegistryStore::noteBytes(Observacao)},
        {QStringLiteral("PRIORIDADE"), Prioridade},
        {QStringLiteral("IPI"), flag(Ipi)},
        {QStringLiteral("TIPORELATORIO"), TipoRelatorio},
        {QStringLiteral("TIPOLANCAMENTO"), TipoLancamento},
        {QStringLiteral("NRREPRESENTADA"), NrRepresentada},
        {QStringLiteral("IPIINCIDE"), IpiIncide ? QStringLiteral("S") : QStringLiteral("N")},
        {QStringLiteral("CONPRO"), ConPro},
        {QStringLiteral("CONREF"), ConRef},
        {QStringLiteral("COMIPI"), flag(ComIpi)},
        {QStringLiteral("PAGCOM"), flag(PagCom)},
        {QStringLiteral("DIREMAIL"), DirEmail},
        {QStringLiteral("TIPEND"), flag(TipEnd)},
        {QStringLiteral("RECPROFAT"), flag(RecProFat)},
        {QStringLiteral("CASADECIMAL"), flag(CasaDecimal)},
        {QStringLiteral("PEDREP"), PedRep},
        {QStringLiteral("QTDFRA"), 0},
        {QStringLiteral("CONCLI"), flag(ConCli)},
        {QStringLiteral("ITEM"), Item ? QStringLiteral("S") : QStringLiteral("N")},
        {QStringLiteral("LANREF"), 0},
        {QStringLiteral("ESTADO"), flag(Estado)},
        {QStringLiteral("OBSPED"), flag(ObsPed)},
        {QStringLiteral("NUMEMP"), NumEmp},
        {QStringLiteral("TABPREVIG"), TabPreVig},
        {QStringLiteral("DIRFIG"), DirFig},
        {QStringLiteral("TABPREENVPED"), TabEnv},
        {QStringLiteral("OBSERVACAOORC"), RegistryStore::noteBytes(ObservacaoOrc)},
        {QStringLiteral("OBSORC"), flag(ObsOrc)},
    };
    // a number that does not read is refused here too, so no save stores it as 0
    for (const NumberField& f : kNumberFields) {
        // Converted again because a caller may reach values() without prepare(), or change a field
        // in between.
        const std::optional<QVariant> n = numberValue(f, this->*f.text);
        if (!n)
            throw DbError(unreadRefusal(f, this->*f.text));
        v.insert(QLatin1String(f.column), *n);
    }
    // An empty image counts as no new logo, so FIGURA is left out and not sent as an empty value.
    if (Figura && !Figura->isEmpty())
        v.insert(QStringLiteral("FIGURA"), *Figura);
    return v;
}

RegistryDescriptor CompanyStore::Descriptor()
{
    RegistryDescriptor d;
    d.windowName = QStringLiteral("TRepForDet022");
    d.title = QStringLiteral("Cadastro de representadas - 022");
    d.queryName = QStringLiteral("QRep");
    d.table = QStringLiteral("REPRES");
    d.codeLabel = QStringLiteral("Código Repr.");
    d.loadBySelect = true;
    d.unknownCodeMessage = QStringLiteral("Registro Inexiste");
    d.deleteCaption = QStringLiteral("EXCLUIR");
    d.deleteTarget = RegistryDescriptor::DeleteTarget::LoadedRecord;
    d.deleteQuestion = QStringLiteral("Elimina a representada E TODODS OS ASSOCIADOS (EX. PEDIDOS.. PRODUTOS.. ETC)");
    d.deletedMessage = QStringLiteral("REPRESENTADA E ASSOCIADOS EXLUIDOS!!!");
    d.lookupWindow = QStringLiteral("TRepForDet023");
    // the switches the window shows from the company's option string
    d.holdAlso = [](QSqlDatabase& db, StoredRow& row) {
        // The option string joins the held row under optionsColumn(), a name with a space that
        // keeps it apart from the plain column names of REPRES. CompanyStore::save() looks for it
        // under that same name.
        row.set(optionsColumn(), Sql::scalar(db, QStringLiteral("select PARAMETRO from PAREMP where CODIGO = :CODIGO"),
                                             {{QStringLiteral("CODIGO"), row.value(QStringLiteral("CODIGO"))}}));
    };
    return d;
}

CompanyStore::CompanyStore(TDMTab& dm) : store_(dm, Descriptor()) {}

int CompanyStore::save(int cod, const CompanyRecord& record, const std::function<void(CompanyOptions&)>& options,
                       LoadedRow* loaded)
{
    // values() runs before the store is called, so an unreadable number throws before the save
    // begins.
    return save(cod, record.values(), options, loaded);
}

int CompanyStore::save(int cod, const QVariantMap& v, const std::function<void(CompanyOptions&)>& options,
                       LoadedRow* loaded)
{
    const RegistryStore::TxStep writeOptions = [&](QSqlDatabase& db, int code) {
        // Without a loaded string for this very code there is no base to compare with, so the
        // options are applied straight to the stored string. That covers a save without a loaded
        // row, one that does not hold the options, and one that belongs to another company.
        if (!loaded || !loaded->has(optionsColumn()) || !loaded->isRow({{QStringLiteral("CODIGO"), code}})) {
            CompanyOptions::updateIn(db, code, options);
            return;
        }
        // switch by switch against the string as the window loaded it
        CompanyOptions::updateIn(db, code, [&](CompanyOptions& now) {
            // The legacy switches are moved before `mine` is copied from `base`. The difference
            // between the two is then only what `options` changes, and the move itself does not
            // look like an edit.
            CompanyOptions base(loaded->value(optionsColumn()).toString());
            base.moveLegacySwitches();
            CompanyOptions mine = base;
            if (options)
                options(mine);
            QList<int> both;
            // Three strings take part: as loaded, as the window wants it, and as stored now.
            // `both` receives the positions that cannot be merged because both sides changed them.
            const QString merged = RowMerge::mergePositions(base.text(), mine.text(), now.text(), &both);
            if (!both.isEmpty()) {
                QString adopted = base.text();
                QStringList names;
                for (int p : std::as_const(both)) {
                    // Positions count from 1 and string indexes from 0, so switch 3 is character
                    // 2.
                    adopted[p - 1] = now.at(p);
                    names << QStringLiteral("OPÇÃO %1").arg(p);
                }
                // Only the clashing switches take the stored value in the loaded row; the others
                // keep their loaded one. A repeated save then compares the clashing switches with
                // what was found stored. This has to happen before the throw, which ends the save.
                loaded->takeStored(optionsColumn(), adopted);
                throw RecordChangedElsewhere(names);
            }
            now = CompanyOptions(merged);
        });
    };
    return store_.save(cod, v, writeOptions, loaded);
}

QString CompanyStore::pdfCopyFolder(const QString& typed)
{
    const QString t = typed.trimmed();
    // The dots are what prepare() puts in a blank field, so they mean that no folder was given.
    if (t.isEmpty() || t == kDots)
        return {};
    // A ".." component would climb out of the folder the text names.
    QString slashed = t;
    // Only this copy is changed, so that both kinds of separator split alike. Whole components are
    // compared: "a\..\b" is refused, while "a..b" passes.
    slashed.replace(u'\\', u'/');
    for (const QString& part : slashed.split(u'/'))
        if (part.trimmed() == QLatin1String(".."))
            return {};
    // cleanPath() resolves ".." components itself, so the check above has to come first;
    // afterwards there would be nothing left to find.
    return QDir::cleanPath(AppPaths::toNative(t));
}

QString CompanyStore::fileInFolder(const QString& folder, const QString& name, const QString& suffix)
{
    // The suffix is joined before the call, so it goes through the same reduction as the name.
    return AppPaths::safeChild(AppPaths::toNative(folder), name + suffix);
}

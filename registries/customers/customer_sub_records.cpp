/*
 * Reads, writes and deletes the sub-records that hang off a customer's code. load leaves the three
 * lists open in shared queries of dm_ and returns the two single rows both as display text and in
 * stored form. A page save runs the other way: field texts become a column map (listRowSaves,
 * sheetSaves, invoiceSaves), the map is tested for text that cannot be stored, and only then is a
 * row written. When the caller passes the row it had loaded, RowMerge decides which columns an
 * update carries. deleteAll and keepInvoiceEmail work on the caller's connection and leave the
 * commit to the caller.
 */
#include "registries/customers/customer_sub_records.h"

#include "data/db_error.h"
#include "data/empty_values.h"
#include "platform/text/cp1252.h"
#include "registries/customers/customer_store.h"
#include "ui/registry_store.h"

#include <algorithm>

namespace {
// The column names do triple duty: as SQL columns, as bind names and as the keys under which
// listRowSaves looks up the field texts. CodCli and Seq are left out because saveListRow adds them
// itself.
const CustomerSubRecords::ListKind kSubBank{QStringLiteral("CLIBAN"),
                                            {QStringLiteral("Banco"), QStringLiteral("Conta"),
                                             QStringLiteral("Agencia"), QStringLiteral("Telefone")}};
const CustomerSubRecords::ListKind kSubRefCom{
    QStringLiteral("CLIREFCOM"),
    {QStringLiteral("Nome"), QStringLiteral("Endereco"), QStringLiteral("Telefone"), QStringLiteral("Cidade"),
     QStringLiteral("Bairro"), QStringLiteral("Uf"), QStringLiteral("Cep")}};
// PerCap is the one column that listRowSaves picks out by name and stores as an amount; the others
// are stored as text.
const CustomerSubRecords::ListKind kSubPartner{
    QStringLiteral("CLISOC"),
    {QStringLiteral("Acionista"), QStringLiteral("Cnpf"), QStringLiteral("Rg"), QStringLiteral("DatNasc"),
     QStringLiteral("Cargo"), QStringLiteral("PerCap"), QStringLiteral("Telefone"), QStringLiteral("Celular")}};

// An amount field as its digits and separators: "R$ " and the like fall away.
QString keepNumberChars(const QString& text)
{
    QString out;
    for (QChar c : text)
        if (c.isDigit() || c == u',' || c == u'.')
            out += c;
    return out;
}

// The savers that use this call it before they open a transaction, so a refused text leaves the
// database untouched.
void refuseUnstorable(QVariantMap& values)
{
    const QString msg = RegistryStore::textRefusal(values);
    if (!msg.isEmpty())
        throw CustomerError(msg);
}
}

// The returned reference points to a constant of this file and stays valid while the program runs.
// A single-row kind is a caller's mistake, hence logic_error and not the CustomerError meant for
// the user.
const CustomerSubRecords::ListKind& CustomerSubRecords::listKind(Kind kind)
{
    switch (kind) {
    case Kind::Bank:
        return kSubBank;
    case Kind::CommercialReference:
        return kSubRefCom;
    case Kind::Partner:
        return kSubPartner;
    default:
        throw std::logic_error("not a list kind");
    }
}

// deleteAll walks this list, so a table left out of it would keep its rows when the customer's
// sub-records are deleted.
const QStringList& CustomerSubRecords::tables()
{
    static const QStringList t = {QStringLiteral("CLIBAN"), QStringLiteral("CLIREFCOM"), QStringLiteral("CLISOC"),
                                  QStringLiteral("CLICOMFIC"), QStringLiteral("CLINOTFISELE")};
    return t;
}

CustomerSubRecords::CustomerSubRecords(TDMTab& dm) : dm_(dm) {}

QString CustomerSubRecords::listQuery(Kind kind)
{
    switch (kind) {
    case Kind::Bank:
        return QStringLiteral("QCliBan");
    case Kind::CommercialReference:
        return QStringLiteral("QCliRefCom");
    case Kind::Partner:
        return QStringLiteral("QCliSoc");
    default:
        throw std::logic_error("not a list kind");
    }
}

// The result stays in the shared query, so reopening a list replaces the rows for whoever else
// reads that query. Ordering by Seq makes the last row the one with the highest number.
void CustomerSubRecords::openList(Kind kind, int codCli)
{
    SharedQuery& q = dm_.Q(listQuery(kind));
    q.open(QStringLiteral("select * from %1 where CodCli = :CodCli order by CodCli, Seq").arg(listKind(kind).table),
           {{QStringLiteral("CodCli"), codCli}});
    q.last();
}

// Leaving before commit, as an exception from the delete would, skips the commit.
void CustomerSubRecords::deleteFinancialSheet(int codCli)
{
    TxGuard tx(dm_.db(DbId::Main));
    Sql::exec(tx.db(), QStringLiteral("delete from CLICOMFIC where CodCli = :CodCli"), {{QStringLiteral("CodCli"), codCli}});
    tx.commit();
}

void CustomerSubRecords::deleteInvoiceSettings(int codCli)
{
    Sql::exec(dm_.db(DbId::Main), QStringLiteral("delete from CLINOTFISELE where CodCli = :CodCli"),
              {{QStringLiteral("CodCli"), codCli}});
}

int CustomerSubRecords::clearAllRegimes()
{
    TxGuard tx(dm_.db(DbId::Main));
    QList<int> codes;
    {
        // The codes are collected first, and the inner block ends this query before the updates
        // start on the same connection.
        QSqlQuery all = Sql::exec(tx.db(), QStringLiteral("select CodCli from CLINOTFISELE order by CodCli"));
        while (all.next())
            codes << all.value(0).toInt();
    }
    // Only SitNot is set, to -1, the value Loaded also starts with when no item is chosen. The
    // result counts the codes read, so rows already at -1 are included.
    for (int c : codes)
        Sql::exec(tx.db(), QStringLiteral("update CLINOTFISELE set SitNot = :SitNot where CodCli = :CodCli"),
                  {{QStringLiteral("SitNot"), -1}, {QStringLiteral("CodCli"), c}});
    tx.commit();
    return int(codes.size());
}

// A customer without a sheet or NF-e row keeps the defaults of Loaded: codCom or codNotFis 0,
// which saveFinancialSheet takes as the order to insert, and sitNot -1.
CustomerSubRecords::Loaded CustomerSubRecords::load(int codCli)
{
    const QVariantMap key{{QStringLiteral("CodCli"), codCli}};
    for (Kind kind : {Kind::Bank, Kind::CommercialReference, Kind::Partner})
        openList(kind, codCli);
    Loaded out;
    SharedQuery& sheet = dm_.Q(QStringLiteral("QCliComFic"));
    sheet.open(QStringLiteral("select * from CLICOMFIC where CodCli = :CodCli"), key);
    if (sheet.hasRow()) {
        out.sheetRow = StoredRow::of(sheet.record());
        out.codCom = sheet.integer(QStringLiteral("CodCli"));
        // A null amount shows as plain "0", while a stored one is formatted with two decimals.
        const auto amount = [&](const char* c) {
            const QVariant v = sheet.value(QString::fromLatin1(c));
            return v.isNull() ? QStringLiteral("0") : Money::fromVariant(v).toString(2, true);
        };
        out.capitalInicial = amount("CapitalInicial");
        out.capitalGiro = amount("CapitalGiro");
        out.estoqueAtual = amount("EstoqueAtual");
        out.credito = amount("Credito");
        out.junCom = sheet.text(QStringLiteral("JunCom"), kDots);
        out.ramAti = sheet.text(QStringLiteral("RamAti"), kDots);
        out.observacao = sheet.text(QStringLiteral("Observacao"), kDots);
        // A missing date shows as "00/00/0000". sheetSaves does not accept that text as a date, so
        // such a sheet can be saved only after a real date is entered.
        const QDate d = sheet.value(QStringLiteral("DatFun")).toDate();
        out.datFun = d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("00/00/0000");
    }
    SharedQuery& nfe = dm_.Q(QStringLiteral("QCliNotFisEle"));
    nfe.open(QStringLiteral("select * from CLINOTFISELE where CodCli = :CodCli"), key);
    if (nfe.hasRow()) {
        out.invoiceRow = StoredRow::of(nfe.record());
        out.codNotFis = nfe.integer(QStringLiteral("CodCli"));
        out.sitNot = nfe.integer(QStringLiteral("SitNot"), 0);
        out.invoiceEmail = nfe.text(QStringLiteral("Email"), kDots);
    }
    return out;
}

// The field's text is rewritten along the way: "R$ 1.234,50" is parsed as "1.234,50" and ends as
// "1234,50". Text with no digit or separator in it, such as "abc", becomes "0,00" and counts as
// zero, unlike in sheetAmount.
Money CustomerSubRecords::partnerShare(QString& fieldText)
{
    fieldText = keepNumberChars(fieldText);
    if (fieldText.isEmpty())
        fieldText = QStringLiteral("0,00");
    bool ok = false;
    const Money m = Money::parse(fieldText, &ok);
    if (!ok)
        throw CustomerError(Money::unreadMessage(partnerShareCaption(), fieldText));
    fieldText.remove(u'.'); // shown without its thousands points
    return m;
}

Money CustomerSubRecords::sheetAmount(QString& fieldText, const QString& caption)
{
    // The blank test has to come before the stripping. A blank field becomes "0", but "abc" is not
    // blank, strips down to nothing and is refused below; in the reverse order it would be saved
    // as zero.
    if (fieldText.trimmed().isEmpty())
        fieldText = QStringLiteral("0");
    fieldText = keepNumberChars(fieldText);
    bool ok = false;
    const Money m = Money::parse(fieldText, &ok);
    // Separators pass keepNumberChars, so a lone "," must be caught by asking for at least one
    // digit.
    const bool hasDigit = std::any_of(fieldText.cbegin(), fieldText.cend(), [](QChar c) { return c.isDigit(); });
    if (!ok || !hasDigit)
        throw CustomerError(Money::unreadMessage(caption, fieldText));
    fieldText.remove(u'.'); // shown without its thousands points
    return m;
}

namespace {
// An update of one sub-record row by its key, of the columns `values` holds (none: nothing).
void updateRow(QSqlDatabase& db, const QString& table, const QVariantMap& key, QVariantMap values)
{
    // A merge may find no column to change, and an update with an empty set list would not be
    // valid SQL.
    if (values.isEmpty())
        return;
    QStringList sets, where;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        sets << it.key() + QStringLiteral(" = :") + it.key();
    // Key values are bound under a "Kq" prefix so that they cannot collide with a new value for
    // the same column. For Banco in CLIBAN with CodCli 7 and Seq 2, the statement is "update
    // CLIBAN set Banco = :Banco where CodCli = :KqCodCli and Seq = :KqSeq".
    for (auto it = key.cbegin(); it != key.cend(); ++it) {
        where << it.key() + QStringLiteral(" = :Kq") + it.key();
        // These entries may join the map only after the set list has been built from it; earlier,
        // they would turn up there as columns.
        values.insert(QStringLiteral("Kq") + it.key(), it.value());
    }
    // The three-argument arg replaces all the places in one pass, so a percent sign in an inserted
    // part is not taken for a place marker.
    Sql::exec(db,
              QStringLiteral("update %1 set %2 where %3")
                  .arg(table, sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" and "))),
              values);
}
}

// The kind's columns drive the loop: a column absent from texts is treated as empty, and extra
// entries in texts are ignored. An empty text becomes kDots, an empty PerCap zero.
QVariantMap CustomerSubRecords::listRowSaves(Kind kind, const QVariantMap& texts)
{
    QVariantMap params;
    for (const QString& c : listKind(kind).columns) {
        // A copy, because partnerShare rewrites the text it is given; the caller's map stays as
        // typed.
        QString t = texts.value(c).toString();
        if (c == QLatin1String("PerCap"))
            params.insert(c, partnerShare(t).toVariant());
        else
            params.insert(c, t.isEmpty() ? kDots : t);
    }
    return params;
}

int CustomerSubRecords::saveListRow(Kind kind, int codCli, int seq, QVariantMap values, LoadedRow* shown)
{
    const ListKind& k = listKind(kind);
    QVariantMap params = listRowSaves(kind, values);
    refuseUnstorable(params);
    QSqlDatabase db = dm_.db(DbId::Main);
    if (seq != 0) {
        const QVariantMap key{{QStringLiteral("CodCli"), codCli}, {QStringLiteral("Seq"), seq}};
        TxGuard tx(db);
        // A loaded row with another key is no basis for comparison, so in that case, as without
        // shown, all the columns are written.
        const bool against = shown && shown->isRow(key);
        updateRow(tx.db(), k.table, key, against ? RowMerge::changes(tx.db(), k.table, key, params, *shown) : params);
        tx.commit();
        return seq;
    }
    QStringList cols = {QStringLiteral("CodCli"), QStringLiteral("Seq")};
    cols += k.columns;
    try {
        // The filter on CodCli makes the numbering run separately for each customer. The callback
        // receives the number to use and writes the row with it.
        return saveWithNextKey(
            db, k.table, QStringLiteral("Seq"),
            [&](QSqlDatabase& tdb, int key) {
                // Built from a fresh copy on each call, so params never carries the Seq of an
                // earlier call.
                QVariantMap p = params;
                p.insert(QStringLiteral("CodCli"), codCli);
                p.insert(QStringLiteral("Seq"), key);
                Sql::exec(tdb, Sql::insertSql(k.table, cols), p);
            },
            50, QStringLiteral("CodCli = :CodCli"), {{QStringLiteral("CodCli"), codCli}});
    } catch (const DbError& e) {
        // the bank's own sentence on screen; the engine's words still go to the log
        if (kind == Kind::Bank)
            throw CustomerError(loggedDetail(QStringLiteral("AO INSIRIR CÓDIGO: %1 - HOUVE ERRO").arg(codCli), e.detail()));
        throw CustomerError(e.logged());
    }
}

// The remaining rows keep their Seq, so deleting 2 out of 1, 2, 3 leaves 1 and 3.
void CustomerSubRecords::deleteListRow(Kind kind, int codCli, int seq)
{
    Sql::exec(dm_.db(DbId::Main), QStringLiteral("delete from %1 where CodCli = :CodCli and Seq = :Seq").arg(listKind(kind).table),
              {{QStringLiteral("CodCli"), codCli}, {QStringLiteral("Seq"), seq}});
}

// The amounts are cleaned in place one after another, so a refusal further down leaves the earlier
// fields already rewritten.
QVariantMap CustomerSubRecords::sheetSaves(FinancialSheet& s)
{
    const Money ci = sheetAmount(s.capitalInicial, QStringLiteral("Capital Incial"));
    const Money cg = sheetAmount(s.capitalGiro, QStringLiteral("Capital Giro"));
    const Money ea = sheetAmount(s.estoqueAtual, QStringLiteral("Estoque Atual"));
    const Money cr = sheetAmount(s.credito, QStringLiteral("Credito"));
    const QDate fun = QDate::fromString(s.datFun.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!fun.isValid())
        throw CustomerError(QStringLiteral("'%1' não é uma data válida").arg(s.datFun));
    return {{QStringLiteral("CapitalInicial"), ci.toVariant()},
                  {QStringLiteral("CapitalGiro"), cg.toVariant()},
                  {QStringLiteral("EstoqueAtual"), ea.toVariant()},
                  {QStringLiteral("Credito"), cr.toVariant()},
                  {QStringLiteral("JunCom"), s.junCom.isEmpty() ? kDots : s.junCom},
                  {QStringLiteral("DatFun"), fun},
                  {QStringLiteral("RamAti"), s.ramAti.isEmpty() ? kDots : s.ramAti},
            {QStringLiteral("Observacao"), s.observacao.isEmpty() ? kDots : s.observacao}};
}

QVariantMap CustomerSubRecords::invoiceSaves(int sitNot, const QString& email)
{
    return {{QStringLiteral("SitNot"), sitNot}, {QStringLiteral("Email"), email.isEmpty() ? kDots : email}};
}

void CustomerSubRecords::saveFinancialSheet(int codCli, int codCom, FinancialSheet& s, LoadedRow* shown)
{
    QVariantMap p = sheetSaves(s);
    p.insert(QStringLiteral("CodCli"), codCli);
    refuseUnstorable(p);
    TxGuard tx(dm_.db(DbId::Main));
    // codCom reflects what the page loaded, not what is stored now. That is why the insert branch
    // counts the rows again, inside the transaction, before it adds one.
    if (codCom != 0) {
        const QVariantMap key{{QStringLiteral("CodCli"), codCli}};
        QVariantMap values = p;
        // The key column belongs in the where clause only; the insert branch still needs it in p.
        values.remove(QStringLiteral("CodCli"));
        if (shown && shown->isRow(key))
            values = RowMerge::changes(tx.db(), QStringLiteral("CLICOMFIC"), key, values, *shown);
        updateRow(tx.db(), QStringLiteral("CLICOMFIC"), key, values);
    } else {
        if (Sql::scalar(tx.db(), QStringLiteral("select count(*) from CLICOMFIC where CodCli = :CodCli"),
                        {{QStringLiteral("CodCli"), codCli}})
                .toInt()
            > 0)
            throw CustomerError(QStringLiteral("Registro já incluso!"));
        Sql::exec(tx.db(),
                  Sql::insertSql(QStringLiteral("CLICOMFIC"),
                                 {QStringLiteral("CodCli"), QStringLiteral("CapitalInicial"), QStringLiteral("CapitalGiro"),
                                  QStringLiteral("EstoqueAtual"), QStringLiteral("Credito"), QStringLiteral("JunCom"),
                                  QStringLiteral("DatFun"), QStringLiteral("RamAti"), QStringLiteral("Observacao")}),
                  p);
    }
    tx.commit();
}

void CustomerSubRecords::saveInvoiceSettings(int codCli, int sitNot, const QString& email, LoadedRow* shown)
{
    QVariantMap p = invoiceSaves(sitNot, email);
    refuseUnstorable(p);
    const QVariantMap key{{QStringLiteral("CodCli"), codCli}};
    if (shown && !shown->isRow(key)) {
        // the page showed no settings: a row made meanwhile is another's, merged against the
        // page as it stands without one (no situation chosen, no e-mail)
        *shown = LoadedRow::fill(StoredRow::of(QVariantMap{{QStringLiteral("CodCli"), codCli},
                                                           {QStringLiteral("SitNot"), -1},
                                                           {QStringLiteral("Email"), kDots},
                                                           {QStringLiteral("KQ SEM LINHA"), 1}}),
                                 invoiceSaves(-1, QString()), shown->captions());
    }
    const bool shownNone = shown && shown->has(QStringLiteral("KQ SEM LINHA"));
    TxGuard tx(dm_.db(DbId::Main));
    // The row is read under the transaction that writes it, so the merge works on current values.
    // If the page showed no row and another workstation has since stored an e-mail, leaving the
    // e-mail field empty keeps theirs, while typing a different one is a conflict.
    const std::optional<QVariantMap> now = RowMerge::lockRow(tx.db(), QStringLiteral("CLINOTFISELE"), key, p.keys());
    if (now) {
        updateRow(tx.db(), QStringLiteral("CLINOTFISELE"), key, shown ? RowMerge::resolve(*shown, p, *now) : p);
    } else {
        if (shown && !shownNone) {
            shown->clear();
            throw RecordGoneElsewhere();
        }
        QVariantMap row = p;
        row.insert(key);
        Sql::exec(tx.db(), Sql::insertSql(QStringLiteral("CLINOTFISELE"), row.keys()), row);
    }
    tx.commit();
}

// The update leaves SitNot out, which is what preserves a stored regime. Only when it touches no
// row is one inserted, with regime 0 rather than the -1 that means none chosen.
void CustomerSubRecords::keepInvoiceEmail(QSqlDatabase& db, int codCli, const QString& email)
{
    const QVariantMap p{{QStringLiteral("CodCli"), codCli}, {QStringLiteral("Email"), email}};
    QSqlQuery q = Sql::exec(db, QStringLiteral("update CLINOTFISELE set Email = :Email where CodCli = :CodCli"), p);
    if (q.numRowsAffected() == 0)
        Sql::exec(db, QStringLiteral("insert into CLINOTFISELE (CodCli, SitNot, Email) values (:CodCli, 0, :Email)"), p);
}

// Nothing is committed here, so the deletions stand or fall with the rest of the caller's
// transaction.
void CustomerSubRecords::deleteAll(QSqlDatabase& db, int codCli)
{
    for (const QString& t : tables())
        Sql::exec(db, QStringLiteral("delete from %1 where CodCli = :CodCli").arg(t), {{QStringLiteral("CodCli"), codCli}});
}

/*
 * Reads and writes the TelMar row of a customer and lists the calls to return. open prepares the
 * texts for the window and passes along the row as read; save takes that row back, compares it
 * with the table and then updates, inserts or refuses. changedElsewhere builds the refusal
 * together with the row now stored, so the caller can try again from there. Dates without a return
 * are 01/01/1900 in the table and null in memory, and both directions of that conversion have to
 * agree.
 */
#include "tools/telemarketing_log.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "platform/report/dataset.h"
#include "platform/report/report.h"
#include "platform/text/cp1252.h"
#include "tools/tools_templates.h"
#include "ui/registry_store.h"

// the resources of a static library are linked only when referenced (outside any namespace)
static void initToolsResources() { Q_INIT_RESOURCE(tools); }

QString toolsTemplate(const QString& name)
{
    // A local static is initialised once, so the resources are registered at the first call and
    // before any path is handed out.
    static const bool once = (initToolsResources(), true);
    Q_UNUSED(once);
    return QStringLiteral(":/tools/") + name;
}

namespace {
// Bytes are decoded as cp1252 and other values taken as text. Null becomes an empty string, so a
// null note and an empty one compare equal in sameRow.
QString blobText(const QVariant& v)
{
    if (v.isNull())
        return {};
    return v.typeId() == QMetaType::QByteArray ? cp1252::decode(v.toByteArray()) : v.toString();
}

// Compares the contents because DATULTGRA holds only the day: two saves on the same day can be
// told apart only by their texts or return date.
bool sameRow(const TelemarketingLog::Entry& a, const TelemarketingLog::Entry& b)
{
    return a.id == b.id && a.negociacao == b.negociacao && a.familia == b.familia && a.preferencia == b.preferencia
        && a.datRet == b.datRet && a.datUltGra == b.datUltGra;
}

// Reverses storedReturn for the date that stands for no return.
QDate shownReturn(const QVariant& v)
{
    const QDate d = v.toDate();
    return d == TelemarketingLog::noReturn() ? QDate() : d;
}
}

TelemarketingLog::Customer TelemarketingLog::customer(int code) const
{
    Customer c;
    QSqlQuery q = Sql::exec(dm_.db(DbId::Main),
                            QStringLiteral("select CODIGO, NOME, TELEFONE, EMAIL, FAX from CLIENTE where CODIGO = :Codigo"),
                            {{QStringLiteral("Codigo"), code}});
    if (!q.next())
        return c;
    // The code is set only when a row was found; save refuses a customer whose code is still 0.
    c.code = q.value(0).toInt();
    c.name = q.value(1).toString();
    c.telefone = q.value(2).toString();
    c.email = q.value(3).toString();
    c.celular = q.value(4).toString();
    return c;
}

std::optional<TelemarketingLog::Entry> TelemarketingLog::read(int customer) const
{
    QSqlDatabase db = dm_.db(DbId::Main);
    return readIn(db, customer, false);
}

// Both selects list the same columns in the same order, because the positions 0 to 5 below serve
// either one. The locked form is meant for a transaction the caller holds open, the other for
// display.
std::optional<TelemarketingLog::Entry> TelemarketingLog::readIn(QSqlDatabase& db, int customer, bool lock) const
{
    // with the lock, no other workstation changes the row until this transaction ends
    QSqlQuery q = Sql::exec(db,
                            lock ? QStringLiteral("select ID, NEGOCIACAO, FAMILIA, PREFERENCIA, DATRET, DATULTGRA "
                                                  "from TelMar where CODCLI = :CodCli with lock")
                                 : QStringLiteral("select first 1 ID, NEGOCIACAO, FAMILIA, PREFERENCIA, DATRET, DATULTGRA "
                                                  "from TelMar where CODCLI = :CodCli order by ID"),
                            {{QStringLiteral("CodCli"), customer}});
    // Firebird locks the rows of a "with lock" select as they are fetched, so it is this step that
    // takes the lock.
    if (!Sql::next(q))
        return std::nullopt;
    Entry e;
    e.id = q.value(0).toInt();
    e.negociacao = blobText(q.value(1));
    e.familia = blobText(q.value(2));
    e.preferencia = blobText(q.value(3));
    e.datRet = shownReturn(q.value(4));
    e.datUltGra = q.value(5).toDate();
    return e;
}

QString TelemarketingLog::separator(const QDate& today)
{
    return QStringLiteral("======================= ") + today.toString(QStringLiteral("dd/MM/yyyy"))
        + QStringLiteral(" =======================");
}

// Without a customer, or without a row, the text starts with today's separator. A row last saved
// on an earlier day gets a new one: "ligou" saved yesterday becomes "ligou", a line holding a
// space, and today's dated line. A row already saved today is shown unchanged, so reopening the
// window does not pile up separators.
TelemarketingLog::Opened TelemarketingLog::open(const Customer& c, const QDate& today) const
{
    Opened o;
    if (const std::optional<Entry> e = c.code ? read(c.code) : std::nullopt) {
        o.stored = true;
        o.negociacao = e->negociacao;
        o.familia = e->familia;
        o.preferencia = e->preferencia;
        o.datRet = e->datRet.isValid() ? e->datRet.toString(QStringLiteral("dd/MM/yyyy")) : QString();
        // A new day of calls starts under its own dated line.
        if (e->datUltGra.isValid() && e->datUltGra < today) {
            // Ends the last line of the note first, and only when it is still open, so the
            // separator does not run on from the text.
            if (!o.negociacao.isEmpty() && !o.negociacao.endsWith(u'\n'))
                o.negociacao += u'\n';
            o.negociacao += QStringLiteral(" \n") + separator(today);
        }
    } else {
        o.negociacao = separator(today) + QStringLiteral("\n ");
    }
    // This holds the texts as stored, without the separator added above; comparing the table with
    // the displayed text would report a change nobody made.
    if (c.code)
        o.loaded = read(c.code);
    o.dados = QStringLiteral("Telefone: ") + c.telefone + QStringLiteral("\n \nEmail: ") + c.email
        + QStringLiteral("\n \nCelular: ") + c.celular;
    return o;
}

QDate TelemarketingLog::typedDate(const QString& text)
{
    // A masked field left empty gives only its slashes, which is no date and returns null, as does
    // day 31 of month 02.
    return QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

QDate TelemarketingLog::storedReturn(const QString& typed, bool efetiva)
{
    // "Efetiva" wins over a typed date: with both given, no return is stored.
    if (efetiva)
        return noReturn();
    const QDate d = typedDate(typed);
    return d.isValid() ? d : noReturn();
}

// The refusals that need no database come first. After that a loaded row leads to an update and
// its absence to an insert, and both paths report a conflict by throwing RowMadeElsewhere.
TelemarketingLog::SaveResult TelemarketingLog::save(const Customer& c, const Typed& typed, const QDate& today,
                                                    const std::optional<Entry>& loaded)
{
    SaveResult res;
    if (c.code == 0) {
        res.outcome = Saved::NoCustomer;
        res.message = noCustomerMessage();
        return res;
    }
    // All three texts are tested before any transaction starts, so an unsuitable character in the
    // last one leaves nothing half written.
    for (const QString* t : {&typed.negociacao, &typed.familia, &typed.preferencia})
        if (const QString refusal = cp1252::refusalMessage(*t); !refusal.isEmpty()) {
            res.outcome = Saved::Failed;
            res.message = refusal;
            return res;
        }
    const QDate datRet = storedReturn(typed.datRet, typed.efetiva);
    // The keys are the placeholder names of the statements below. The update adds ID; the insert
    // adds CODCLI, NOMCLI and ID.
    QVariantMap v{{QStringLiteral("NEGOCIACAO"), RegistryStore::noteBytes(typed.negociacao)},
                  {QStringLiteral("FAMILIA"), RegistryStore::noteBytes(typed.familia)},
                  {QStringLiteral("PREFERENCIA"), RegistryStore::noteBytes(typed.preferencia)},
                  {QStringLiteral("DATRET"), datRet},
                  {QStringLiteral("DATULTGRA"), today}};
    // What a second save from this window compares with: the row as this save leaves it.
    Entry stored;
    // Decoded back from the bytes about to be written, so that it matches what readIn returns.
    // Keeping the typed text would make the next save see a difference wherever the conversion
    // altered something.
    stored.negociacao = cp1252::decode(v.value(QStringLiteral("NEGOCIACAO")).toByteArray());
    stored.familia = cp1252::decode(v.value(QStringLiteral("FAMILIA")).toByteArray());
    stored.preferencia = cp1252::decode(v.value(QStringLiteral("PREFERENCIA")).toByteArray());
    // Null here as in shownReturn; keeping 01/01/1900 would make the next comparison fail.
    stored.datRet = datRet == noReturn() ? QDate() : datRet;
    stored.datUltGra = today;
    // Not a DbError, so it passes by the handler that reports a database failure, and it can leave
    // the key lambda too.
    struct RowMadeElsewhere {};
    try {
        if (loaded) {
            // The locked read, the comparison and the update share one transaction, so no other
            // save can slip in between them. A row that has disappeared counts as changed.
            TxGuard tx(dm_.db(DbId::Main));
            const std::optional<Entry> now = readIn(tx.db(), c.code, true);
            if (!now || !sameRow(*now, *loaded))
                throw RowMadeElsewhere{}; // the guard rolls back
            v.insert(QStringLiteral("ID"), now->id);
            Sql::exec(tx.db(),
                      QStringLiteral("update TelMar set NEGOCIACAO = :NEGOCIACAO, FAMILIA = :FAMILIA, "
                                     "PREFERENCIA = :PREFERENCIA, DATRET = :DATRET, DATULTGRA = :DATULTGRA "
                                     "where ID = :ID"),
                      v);
            tx.commit();
            res.id = now->id;
        } else {
            v.insert(QStringLiteral("CODCLI"), c.code);
            // Converted first and cut to 90 characters afterwards, so the limit applies to the
            // text that is stored.
            v.insert(QStringLiteral("NOMCLI"), cp1252::nearest(c.name).left(90));
            res.id = saveWithNextKey(dm_.db(DbId::Main), QStringLiteral("TelMar"), QStringLiteral("ID"),
                                     [&v](QSqlDatabase& db, int key) {
                                         // the other workstation's first save got there first (its
                                         // row clashed on the customer's key in the try before)
                                         if (!Sql::scalar(db, QStringLiteral("select first 1 ID from TelMar where CODCLI = :C"),
                                                          {{QStringLiteral("C"), v.value(QStringLiteral("CODCLI"))}})
                                                  .isNull())
                                             throw RowMadeElsewhere{};
                                         // A copy for each try, which keeps the key of that try
                                         // out of v.
                                         QVariantMap row = v;
                                         row.insert(QStringLiteral("ID"), key);
                                         Sql::exec(db,
                                                   QStringLiteral("insert into TelMar (ID, CODCLI, NOMCLI, NEGOCIACAO, "
                                                                  "FAMILIA, PREFERENCIA, DATRET, DATULTGRA) values "
                                                                  "(:ID, :CODCLI, :NOMCLI, :NEGOCIACAO, :FAMILIA, "
                                                                  ":PREFERENCIA, :DATRET, :DATULTGRA)"),
                                                   row);
                                     });
        }
        // Reached only after a successful write. sameRow compares the ID as well, so without it
        // the next save from the same window would be refused.
        stored.id = res.id;
        res.stored = stored;
    } catch (const RowMadeElsewhere&) {
        return changedElsewhere(c.code, loaded);
    } catch (const DbError& e) {
        // another workstation holds or changed the row: said in Portuguese, not the engine's words
        if (isLockConflict(e) || isKeyClash(e))
            return changedElsewhere(c.code, loaded);
        // The stored row stays empty here, and the caller keeps comparing with the row it had.
        res.outcome = Saved::Failed;
        res.message = QStringLiteral("O TELEMARKETING NÃO FOI GRAVADO\n") + e.logged();
    }
    return res;
}

// Runs after the failed transaction has ended and reads without a lock. With no loaded row, each
// of the three texts is added to the message.
TelemarketingLog::SaveResult TelemarketingLog::changedElsewhere(int customer, const std::optional<Entry>& loaded) const
{
    SaveResult res;
    res.outcome = Saved::ChangedElsewhere;
    res.message = changedElsewhereMessage();
    try {
        // An empty result, from a deleted row or a failed read, sends the caller's next save down
        // the insert path, which refuses again if a row is there.
        res.stored = read(customer);
    } catch (const DbError&) {
        return res; // the refusal stands; the other texts cannot be shown
    }
    if (!res.stored)
        return res;
    // the texts the other workstation stored, where they differ from what this one read
    const Entry& other = *res.stored;
    // Pointers to members let one loop compare the three texts. The captions are UTF-8 literals,
    // hence fromUtf8.
    const struct {
        const char* caption;
        QString Entry::*text;
    } texts[] = {{"NEGOCIAÇÃO", &Entry::negociacao}, {"FAMÍLIA", &Entry::familia}, {"OUTRAS", &Entry::preferencia}};
    // Both values go into a single arg call, so a "%2" typed inside a note is not mistaken for a
    // placeholder.
    for (const auto& t : texts)
        if (!loaded || (*loaded).*t.text != other.*t.text)
            res.message += QStringLiteral("\n\n%1 GRAVADA NA OUTRA ESTAÇÃO:\n%2").arg(QString::fromUtf8(t.caption), other.*t.text);
    return res;
}

QSqlQuery TelemarketingLog::contacts(int customer) const
{
    return Sql::exec(dm_.db(DbId::Main), QStringLiteral("select * from CONTATOS where CODASS = :Cod"),
                     {{QStringLiteral("Cod"), customer}});
}

// Customers without a return carry 01/01/1900 and stay out of the list unless the period includes
// that day.
QList<TelemarketingLog::ReturnRow> TelemarketingLog::returns(const QDate& from, const QDate& to) const
{
    QSqlQuery q = Sql::exec(dm_.db(DbId::Main),
                            QStringLiteral("select CODCLI, NOMCLI, DATRET from TelMar where DATRET between :Ini and :Fin "
                                           "order by DATRET, ID"),
                            {{QStringLiteral("Ini"), from}, {QStringLiteral("Fin"), to}});
    QList<ReturnRow> out;
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toDate()});
    return out;
}

report::PreparedReport TelemarketingLog::returnList(const QDate& from, const QDate& to, const QString& agency,
                                                    const QDate& printDate) const
{
    // The report receives the address of this dataset, so it has to live until prepare has run.
    report::MemoryDataset rows({QStringLiteral("CODCLI"), QStringLiteral("NOMCLI"), QStringLiteral("DATRET")});
    for (const ReturnRow& r : returns(from, to))
        rows.addRow({r.customer, r.name, r.datRet.toString(QStringLiteral("dd/MM/yyyy"))});
    report::Report rep = report::Report::fromFile(toolsTemplate(QStringLiteral("telemarketing_returns.json")));
    // This name and the two text names below must match those in the template.
    rep.setDataset(QStringLiteral("frxDBDatasetTelMar"), &rows);
    rep.text(QStringLiteral("NomeUsu")).setText(agency);
    rep.text(QStringLiteral("Periodo")).setText(from.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ")
                                                + to.toString(QStringLiteral("dd/MM/yyyy")));
    // Without a valid date the report's own print date is left alone.
    if (printDate.isValid())
        rep.setPrintDate(printDate);
    return rep.prepare();
}

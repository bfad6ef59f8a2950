/*
 * Reads and writes the data of one agency, which is spread over its own row, a parameter string in
 * the local database and a shared password row. The central path is save(): the registry store
 * writes the record and calls back into a step that stores the password in the same transaction
 * and writes the switches in a second, local one. The switches are single positions of the
 * parameter string, translated in both directions by switchesOf and applySwitches. When the loaded
 * record is supplied, its copy of the string serves as the base for merging with changes made
 * elsewhere.
 */
#include "registries/agency_store.h"

#include "platform/secrets/password_verifier.h"

// Used both by the window's base class and by store_, so the two work from the same table, key
// column and query.
RegistryDescriptor AgencyStore::Descriptor()
{
    RegistryDescriptor d;
    d.windowName = QStringLiteral("TRepForDet021");
    d.title = QStringLiteral("Cadastra o representante - 021");
    d.queryName = QStringLiteral("QUsu");
    d.table = QStringLiteral("USUARIO");
    d.codeColumn = QStringLiteral("CODIGO");
    d.loadBySelect = true;
    d.openListOnActivation = false; // QUsu stays on the agency record the program works for
    d.keepCodeOnEnter = true;
    d.unknownCodeMessage = QStringLiteral("CÓDIGO INEXISTE - SE DESEJA INCLUIR LIMPE O CAMPO DE \"CODIGO\" E TECLE <ENTER>");
    d.deleteCaption = QStringLiteral("Exclue");
    d.deleteTarget = RegistryDescriptor::DeleteTarget::LoadedRecord;
    d.deleteQuestion = QStringLiteral("Elimina a registro? )");
    d.deletedMessage = QStringLiteral("REGISTRO EXCLUÍDO");
    return d;
}

// Only a reference to the data module is kept, so the module must outlive this object.
AgencyStore::AgencyStore(TDMTab& dm) : dm_(dm), store_(dm, Descriptor()) {}

AgencyStore::Switches AgencyStore::switchesOf(const ParString& par)
{
    Switches s;
    s.Preposto = par.isOn(ParPos::Preposto);
    s.Cnpj = par.isOn(ParPos::Cnpj);
    s.AviPed = par.isOn(ParPos::AviPed);
    // The box means "no reminder", so it is on at "N". A position never set holds "0" and reads as
    // off, as it does for the other boxes.
    s.Aviso = par.at(ParPos::Aviso) == u'N';
    s.Ani = par.isOn(ParPos::Ani);
    s.VenCli = par.isOn(ParPos::VenCli);
    s.LanQtd = par.isOn(ParPos::LanQtd);
    s.AprPed = par.isOn(ParPos::AprPed);
    s.CopAut = par.isOn(ParPos::CopAut);
    s.CpoBai = par.isOn(ParPos::CpoBai);
    return s;
}

// Touches only the positions that have a box; the rest of the string passes through unchanged. A
// "0" under a box that is off becomes "N", or "S" for Aviso.
void AgencyStore::applySwitches(ParString& par, const Switches& s)
{
    par.setSwitch(ParPos::AprPed, s.AprPed);
    par.setSwitch(ParPos::CopAut, s.CopAut);
    par.setSwitch(ParPos::Cnpj, s.Cnpj);
    par.setSwitch(ParPos::Preposto, s.Preposto);
    par.setSwitch(ParPos::AviPed, s.AviPed);
    par.set(ParPos::Aviso, s.Aviso ? u'N' : u'S'); // the box says "no reminder"
    par.setSwitch(ParPos::Ani, s.Ani);
    par.setSwitch(ParPos::VenCli, s.VenCli);
    par.setSwitch(ParPos::CpoBai, s.CpoBai);
    par.setSwitch(ParPos::LanQtd, s.LanQtd);
}

ParString AgencyStore::loadParameters(int code, StoredRow* loaded)
{
    ParameterRow row = ParameterRow::read(dm_, code);
    if (!row.exists())
        row.write(dm_);
    // An empty row is left alone, since adding this one column would make it no longer empty.
    if (loaded && !loaded->isEmpty())
        loaded->set(parametersColumn(), row.par().text());
    return row.par();
}

// Passes no loaded record, so there is no merge and the given switches overwrite all their
// positions. An exception before the commit leaves the row as it was.
ParString AgencyStore::saveParameters(int code, const Switches& s)
{
    TxGuard tx(dm_.db(DbId::Local));
    const ParString par = writeSwitches(tx.db(), code, s, nullptr);
    tx.commit();
    return par;
}

ParString AgencyStore::writeSwitches(QSqlDatabase& local, int code, const Switches& s, LoadedRow* loaded)
{
    const QVariantMap key{{QStringLiteral("CODIGO"), code}};
    // The current string is read inside the caller's transaction, so the merge works on what is
    // stored now and not on what the window once loaded.
    const std::optional<QVariantMap> row = RowMerge::lockRow(local, QStringLiteral("Parrametro"), key, {QStringLiteral("PARAMETRO")});
    const ParString now(row ? row->value(QStringLiteral("PARAMETRO")).toString() : QString());
    ParString stored = now;
    // Without a loaded string for this very row, as with a newly inserted record, there is nothing
    // to compare with, so every box is written.
    if (!loaded || !loaded->has(parametersColumn()) || !loaded->isRow(key)) {
        applySwitches(stored, s);
    } else {
        // Box by box on what each box reads: a position never set ("0") reads as the box's
        // "off" and is written so, which is no change of anyone's.
        ParString was(loaded->value(parametersColumn()).toString());
        // Three strings are compared: as loaded, as stored now and as wanted here. The first two
        // are passed through their own switches, so "0" and "N" do not look like a change.
        // Example: loaded "0", stored "0", box off gives "N" in all three. Loaded "N", stored "S",
        // box left off keeps the "S" from elsewhere.
        applySwitches(was, switchesOf(was));
        ParString there = now;
        applySwitches(there, switchesOf(now));
        ParString mine = was;
        applySwitches(mine, s);
        QList<int> both;
        stored = ParString(RowMerge::mergePositions(was.text(), mine.text(), there.text(), &both));
        if (!both.isEmpty()) {
            QString adopted = loaded->value(parametersColumn()).toString();
            QStringList names;
            for (int p : std::as_const(both)) {
                // Positions count from 1, so position 5 is index 4. A loaded string of 3
                // characters is first padded with "0" to 5, otherwise the index would lie beyond
                // its end.
                if (adopted.size() < p)
                    adopted = adopted.leftJustified(p, u'0');
                adopted[p - 1] = now.at(p);
                names << QStringLiteral("OPÇÃO %1").arg(p);
            }
            // The stored values are adopted before throwing, so a repeated save starts from them
            // and does not stop again at the same positions. The exception leaves the transactions
            // uncommitted.
            loaded->takeStored(parametersColumn(), adopted);
            throw RecordChangedElsewhere(names);
        }
    }
    // One parameter map serves both statements; whether the row was found above decides between
    // update and insert.
    const QVariantMap p{{QStringLiteral("C"), code}, {QStringLiteral("P"), stored.text()}};
    Sql::exec(local,
              row ? QStringLiteral("update Parrametro set PARAMETRO = :P where CODIGO = :C")
                  : QStringLiteral("insert into Parrametro (CODIGO, PARAMETRO) values (:C, :P)"),
              p);
    return stored;
}

bool AgencyStore::hasGeneralPassword() const
{
    const QVariant v = Sql::scalar(dm_.KalmetQuibTransFB(), QStringLiteral("select SENHA from VENSEN where CODVEN = :C"),
                                   {{QStringLiteral("C"), GeneralAccessRow}});
    // NULL and an empty text both count as no password.
    return !v.isNull() && !v.toString().isEmpty();
}

AgencyStore::SaveResult AgencyStore::save(int code, const QVariantMap& values, const PasswordEdit& password,
                                          const std::optional<Switches>& switches, LoadedRow* loaded)
{
    SaveResult r;
    const QString name = values.value(QStringLiteral("NOME")).toString();
    // The local database cannot join the record's transaction: its own is begun inside it,
    // after the record's row is written, and committed right after it.
    std::optional<TxGuard> local;
    // Runs inside the record's transaction, with the code under which the record was written. It
    // may run more than once in a single save, so it must not rely on results of an earlier try.
    const auto step = [&](QSqlDatabase& db, int saved) {
        r.password = saveGeneralPassword(db, name, password);
        if (!switches)
            return;
        local.reset(); // a try before this one (a code taken meanwhile) is rolled back
        local.emplace(dm_.db(DbId::Local));
        r.par = writeSwitches(local->db(), saved, *switches, loaded);
    };
    r.code = store_.save(code, values, step, loaded);
    // No local transaction means that no switches were given, and r.par keeps its default.
    if (!local)
        return r;
    local->commit();
    // The string just written becomes the new base for comparison, but only if the loaded row is
    // the one saved. Otherwise the next save from the same window would take its own changes for
    // someone else's.
    if (loaded && loaded->isRow({{QStringLiteral("CODIGO"), r.code}}))
        loaded->takeStored(parametersColumn(), r.par.text());
    return r;
}

AgencyStore::PasswordOutcome AgencyStore::saveGeneralPassword(QSqlDatabase& db, const QString& legalName,
                                                              const PasswordEdit& p)
{
    // Checked before any query, so a save without a new password does not touch the row.
    if (p.typed.isEmpty())
        return PasswordOutcome::Kept;
    const QVariantMap key{{QStringLiteral("C"), GeneralAccessRow}};
    QSqlQuery q = Sql::exec(db, QStringLiteral("select SENHA from VENSEN where CODVEN = :C"), key);
    const bool hasRow = q.next();
    // A missing row and a NULL both give an empty string, and then the first password is accepted
    // without an old one.
    const QString stored = hasRow && !q.value(0).isNull() ? q.value(0).toString() : QString();
    // Releases the result before the same row is written below.
    q.finish();
    if (!stored.isEmpty() && !Secrets::PasswordVerifier::check(stored, p.oldTyped).matches)
        return PasswordOutcome::Kept; // old password not typed, or typed wrong
    // Firebird updates the row matching CODVEN or inserts it, so both cases need just one
    // statement. What is written is a verifier made from the password, not the typed text.
    Sql::exec(db,
              QStringLiteral("update or insert into VENSEN (CODVEN, NOME, SENHA) values (:C, :Nome, :Senha) "
                             "matching (CODVEN)"),
              {{QStringLiteral("C"), GeneralAccessRow},
               {QStringLiteral("Nome"), legalName},
               {QStringLiteral("Senha"), Secrets::PasswordVerifier::make(p.typed)}});
    return PasswordOutcome::Stored;
}

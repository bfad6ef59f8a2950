#include "registries/agency_store.h"

#include "platform/secrets/password_verifier.h"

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

AgencyStore::AgencyStore(TDMTab& dm) : dm_(dm), store_(dm, Descriptor()) {}

AgencyStore::Switches AgencyStore::switchesOf(const ParString& par)
{
    Switches s;
    s.Preposto = par.isOn(ParPos::Preposto);
    s.Cnpj = par.isOn(ParPos::Cnpj);
    s.AviPed = par.isOn(ParPos::AviPed);
    s.Aviso = par.at(ParPos::Aviso) == u'N';
    s.Ani = par.isOn(ParPos::Ani);
    s.VenCli = par.isOn(ParPos::VenCli);
    s.LanQtd = par.isOn(ParPos::LanQtd);
    s.AprPed = par.isOn(ParPos::AprPed);
    s.CopAut = par.isOn(ParPos::CopAut);
    s.CpoBai = par.isOn(ParPos::CpoBai);
    return s;
}

ParString AgencyStore::loadParameters(int code)
{
    ParameterRow row = ParameterRow::read(dm_, code);
    if (!row.exists())
        row.write(dm_);
    return row.par();
}

ParString AgencyStore::saveParameters(int code, const Switches& s)
{
    return ParameterRow::update(dm_, code, [&](ParString& par) {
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
    });
}

bool AgencyStore::hasGeneralPassword() const
{
    const QVariant v = Sql::scalar(dm_.KalmetQuibTransFB(), QStringLiteral("select SENHA from VENSEN where CODVEN = :C"),
                                   {{QStringLiteral("C"), GeneralAccessRow}});
    return !v.isNull() && !v.toString().isEmpty();
}

AgencyStore::SaveResult AgencyStore::save(int code, const QVariantMap& values, const PasswordEdit& password,
                                          LoadedRow* loaded)
{
    SaveResult r;
    const QString name = values.value(QStringLiteral("NOME")).toString();
    const auto step = [&](QSqlDatabase& db, int) { r.password = saveGeneralPassword(db, name, password); };
    r.code = store_.save(code, values, step, loaded);
    return r;
}

AgencyStore::PasswordOutcome AgencyStore::saveGeneralPassword(QSqlDatabase& db, const QString& legalName,
                                                              const PasswordEdit& p)
{
    if (p.typed.isEmpty())
        return PasswordOutcome::Kept;
    const QVariantMap key{{QStringLiteral("C"), GeneralAccessRow}};
    QSqlQuery q = Sql::exec(db, QStringLiteral("select SENHA from VENSEN where CODVEN = :C"), key);
    const bool hasRow = q.next();
    const QString stored = hasRow && !q.value(0).isNull() ? q.value(0).toString() : QString();
    q.finish();
    if (!stored.isEmpty() && !Secrets::PasswordVerifier::check(stored, p.oldTyped).matches)
        return PasswordOutcome::Kept; // old password not typed, or typed wrong
    Sql::exec(db,
              QStringLiteral("update or insert into VENSEN (CODVEN, NOME, SENHA) values (:C, :Nome, :Senha) "
                             "matching (CODVEN)"),
              {{QStringLiteral("C"), GeneralAccessRow},
               {QStringLiteral("Nome"), legalName},
               {QStringLiteral("Senha"), Secrets::PasswordVerifier::make(p.typed)}});
    return PasswordOutcome::Stored;
}

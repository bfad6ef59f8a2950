/*
 * Reads and changes single positions of a company's option string and keeps the string in PAREMP.
 * The constructor fixes the length, and at and put rely on it when they check a position and turn
 * it into an index. Switches of the other windows go through sw and setSw, which look at two
 * positions each. A write runs from update through updateIn, which moves old marks, applies the
 * change and stores the whole string.
 */
#include "registries/option_string.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/record_in_use.h"
#include "data/shared_query.h"

#include <QSqlQuery>

namespace {
const QChar kOn = u'1';
const QChar kOff = u'0';
const QChar kSwitchOn = u'S';

QString zeros() { return QString(CompanyOptions::kLength, kOff); }

// Another workstation holds or took the row: worth trying again.
bool isContention(const DbError& e) { return isKeyClash(e) || isLockConflict(e); }

QVariantMap codeParam(int company) { return {{QStringLiteral("CODIGO"), company}}; }
}

// "101" is followed by 67 zeros, and an empty text becomes 70 zeros, so a company without a stored
// string has every switch off.
CompanyOptions::CompanyOptions(const QString& stored)
{
    text_ = stored.left(kLength);
    if (text_.size() < kLength)
        text_ += QString(kLength - text_.size(), kOff);
}

QChar CompanyOptions::at(int position) const
{
    return position >= 1 && position <= kLength ? text_.at(position - 1) : kOff;
}

// A position outside the string is ignored without notice.
void CompanyOptions::put(int position, QChar c)
{
    if (position >= 1 && position <= kLength)
        text_[position - 1] = c;
}

bool CompanyOptions::on(CompanyOption option) const { return at(int(option)) == kOn; }

void CompanyOptions::set(CompanyOption option, bool on) { put(int(option), on ? kOn : kOff); }

// The list is kept by hand beside the enum: a new option must be added here too, or
// isRegistryPosition answers false for it.
const QList<CompanyOption>& CompanyOptions::registryOptions()
{
    using O = CompanyOption;
    static const QList<CompanyOption> all{
        O::Cp1,       O::ConPgt,   O::ForPgt, O::Ord,    O::NumCli,    O::ProAll,    O::Ven,
        O::OrdDes,    O::CasaDecimalValor,    O::BaiEst, O::ConPag,    O::SemIpiST,  O::Redespache,
        O::IpiMon,    O::QtdEst,   O::DatPro, O::TabPre, O::ConDat,    O::DatEntVal, O::EscCol,
        O::Pro,       O::PrzTab,   O::Fat,    O::EmpEst, O::CodApr,    O::MulEmb,    O::ValBru,
        O::ValLiq,    O::EnvCopExc, O::EnvPedInd,
    };
    return all;
}

bool CompanyOptions::isRegistryPosition(int position)
{
    for (CompanyOption o : registryOptions())
        if (int(o) == position)
            return true;
    return false;
}

bool CompanyOptions::sw(int own, int legacy) const { return at(own) == kSwitchOn || at(legacy) == kSwitchOn; }

// Only an "S" is cleared at the registry position; a "1" there is the registry's own switch and
// stays. With "S" at 11, setSemIpi(false) leaves "0" at both 11 and 40.
void CompanyOptions::setSw(int own, int legacy, bool on)
{
    // An old "S" at the registry position would keep the switch on: it goes with the write.
    if (at(legacy) == kSwitchOn)
        put(legacy, kOff);
    put(own, on ? kSwitchOn : kOff);
}

bool CompanyOptions::semIpi() const { return sw(kSemIpiPos, int(CompanyOption::CasaDecimalValor)); }
void CompanyOptions::setSemIpi(bool on) { setSw(kSemIpiPos, int(CompanyOption::CasaDecimalValor), on); }
bool CompanyOptions::descontoSobreTotal() const { return sw(kDescontoSobreTotalPos, int(CompanyOption::SemIpiST)); }
void CompanyOptions::setDescontoSobreTotal(bool on) { setSw(kDescontoSobreTotalPos, int(CompanyOption::SemIpiST), on); }
bool CompanyOptions::semSubTributaria() const { return sw(kSemSubTributariaPos, int(CompanyOption::CodApr)); }
void CompanyOptions::setSemSubTributaria(bool on) { setSw(kSemSubTributariaPos, int(CompanyOption::CodApr), on); }
bool CompanyOptions::dataPagamentoDoDia() const { return sw(kDataPagamentoDoDiaPos, int(CompanyOption::EnvCopExc)); }
void CompanyOptions::setDataPagamentoDoDia(bool on) { setSw(kDataPagamentoDoDiaPos, int(CompanyOption::EnvCopExc), on); }

void CompanyOptions::moveLegacySwitches()
{
    // These pairs must match the ones used by the getters and setters above, or a moved switch
    // would be looked for at another position.
    const std::pair<int, int> moves[] = {
        {kSemIpiPos, int(CompanyOption::CasaDecimalValor)},
        {kDescontoSobreTotalPos, int(CompanyOption::SemIpiST)},
        {kSemSubTributariaPos, int(CompanyOption::CodApr)},
        {kDataPagamentoDoDiaPos, int(CompanyOption::EnvCopExc)},
    };
    for (const auto& [own, legacy] : moves) {
        if (at(legacy) == kSwitchOn) {
            put(own, kSwitchOn);
            put(legacy, kOff);
        }
    }
}

CompanyOptions CompanyOptions::read(TDMTab& dm, int company)
{
    QSqlDatabase db = dm.db(DbId::Trans);
    const QString select = QStringLiteral("select PARAMETRO from PAREMP where CODIGO = :CODIGO");
    // The second pass is for an insert that met contention: the row the other window made can then
    // be read.
    for (int attempt = 0; attempt < 2; ++attempt) {
        QSqlQuery q = Sql::exec(db, select, codeParam(company));
        if (q.next())
            return CompanyOptions(q.value(0).toString());
        try {
            QVariantMap p = codeParam(company);
            p.insert(QStringLiteral("PARAMETRO"), zeros());
            Sql::exec(db, QStringLiteral("insert into PAREMP (CODIGO, PARAMETRO) values (:CODIGO, :PARAMETRO)"), p);
            return CompanyOptions(zeros());
        } catch (const DbError& e) {
            if (!isContention(e))
                throw;
            // another window made the row meanwhile: read it
        }
    }
    // Reached when both inserts met contention; the caller gets all zeros and this call has
    // written nothing.
    return CompanyOptions(zeros());
}

CompanyOptions CompanyOptions::updateIn(QSqlDatabase& db, int company,
                                        const std::function<void(CompanyOptions&)>& change)
{
    // The lock lasts as long as the caller's transaction, so one must be open until the write
    // below is committed.
    QSqlQuery q = Sql::exec(db, QStringLiteral("select PARAMETRO from PAREMP where CODIGO = :CODIGO with lock"),
                            codeParam(company));
    const bool exists = Sql::next(q);
    CompanyOptions o(exists ? q.value(0).toString() : QString());
    q.finish();
    // Must come before `change`. With "S" at 11, the mark first moves to 40, and `change` may then
    // set 11 to "1"; in the other order that "1" would overwrite the "S" and the switch would be
    // lost.
    o.moveLegacySwitches();
    if (change)
        change(o);
    QVariantMap p = codeParam(company);
    p.insert(QStringLiteral("PARAMETRO"), o.text());
    // Without a row there was nothing to lock, so another window may insert first; update counts
    // the resulting key clash as contention and tries again.
    if (exists)
        Sql::exec(db, QStringLiteral("update PAREMP set PARAMETRO = :PARAMETRO where CODIGO = :CODIGO"), p);
    else
        Sql::exec(db, QStringLiteral("insert into PAREMP (CODIGO, PARAMETRO) values (:CODIGO, :PARAMETRO)"), p);
    return o;
}

CompanyOptions CompanyOptions::update(TDMTab& dm, int company, const std::function<void(CompanyOptions&)>& change)
{
    constexpr int kTries = 20;
    // Each try opens a new transaction and reads the row again, so `change` can run several times
    // and should touch nothing but the options it is given.
    return retryWhileChangedElsewhere(
        [&] {
            TxGuard tx(dm.db(DbId::Trans));
            CompanyOptions o = updateIn(tx.db(), company, change);
            tx.commit();
            return o;
        },
        kTries, isContention);
}

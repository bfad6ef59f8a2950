/*
 * Saves sellers through the generic registry store and adds the password as an extra step of the
 * same transaction. The step decides from the password stored at that moment, not from what the
 * window read earlier, whether the typed one is written. The remaining functions check documents
 * and convert the commission between text and number.
 */
#include "registries/seller_store.h"
#include "platform/core/money.h"

#include "platform/core/shared_routines.h"

#include <QLocale>

namespace {
QLocale brazil() { return QLocale(QLocale::Portuguese, QLocale::Brazil); }
}

RegistryDescriptor SellerStore::Descriptor()
{
    RegistryDescriptor d;
    d.windowName = QStringLiteral("TRepForDet012");
    d.title = QStringLiteral("Cadastro de vendedores - 012");
    d.queryName = QStringLiteral("QVen");
    d.table = QStringLiteral("VENDEDOR");
    d.codeColumn = QStringLiteral("CODIGO");
    d.deleteCaption = QStringLiteral("Exclue registro");
    d.deleteTarget = RegistryDescriptor::DeleteTarget::LoadedRecord;
    d.keepCodeOnEnter = true;
    d.clearCodeAfterInclude = true;
    d.reservedCodes = {GeneralAccessCode};
    d.lookupWindow = QStringLiteral("TRepForDet009");
    return d;
}

SellerStore::SellerStore(TDMTab& dm) : dm_(dm), store_(dm, Descriptor()) {}

SellerStore::SaveResult SellerStore::save(int cod, const QVariantMap& values, const PasswordEdit& password,
                                          LoadedRow* loaded)
{
    SaveResult r;
    const QString name = values.value(QStringLiteral("NOME")).toString();
    QVariantMap row = values;
    // The password has its own rule in savePassword; left in the row, it would be written without
    // the old one being confirmed.
    row.remove(QStringLiteral("SENHA"));
    const auto step = [&](QSqlDatabase& db, int code) {
        r.password = savePassword(db, code, name, password, cod == 0);
    };
    // The step receives the code the record ended up with, so a new seller (cod 0) gets the
    // password under the new code. It also fills r.password through the reference.
    r.code = store_.save(cod, row, step, loaded);
    return r;
}

SellerStore::PasswordOutcome SellerStore::savePassword(QSqlDatabase& db, int code, const QString& name,
                                                       const PasswordEdit& password, bool newSeller)
{
    if (code == GeneralAccessCode)
        return PasswordOutcome::Kept; // that row is the general-access password
    const QVariantMap key{{QStringLiteral("CodVen"), code}};
    QSqlQuery q = Sql::exec(db, QStringLiteral("select SENHA from VENSEN where CODVEN = :CodVen"), key);
    const bool hasRow = q.next();
    const QString stored = hasRow ? q.value(0).toString() : QString();
    // Ends the read before the same table is written.
    q.finish();
    // A new seller takes over whatever a deleted seller of the same code left behind.
    const bool allowed = newSeller || !hasRow || stored.isEmpty() || password.oldTyped == stored;
    // With "abc" stored, an old password typed as "abd" or left empty keeps "abc"; with nothing
    // stored, whatever was typed is written, even an empty text.
    if (!allowed)
        return PasswordOutcome::Kept;
    const QVariantMap p{{QStringLiteral("CodVen"), code}, {QStringLiteral("Nome"), name},
                        {QStringLiteral("Senha"), password.typed}};
    Sql::exec(db,
              QStringLiteral("update or insert into VENSEN (CODVEN, NOME, SENHA) values (:CodVen, :Nome, :Senha) "
                             "matching (CODVEN)"),
              p);
    // VENDEDOR carries a second copy; both writes belong to one transaction so that the copies
    // cannot part.
    Sql::exec(db, QStringLiteral("update VENDEDOR set SENHA = :Senha where CODIGO = :CodVen"),
              {{QStringLiteral("CodVen"), code}, {QStringLiteral("Senha"), password.typed}});
    return PasswordOutcome::Stored;
}

// A row whose SENHA is null gives an empty text, not nullopt: callers can tell "no row" from "no
// password".
std::optional<QString> SellerStore::storedPassword(int code) const
{
    if (code == GeneralAccessCode)
        return std::nullopt;
    QSqlQuery q = Sql::exec(dm_.KalmetQuibTransFB(), QStringLiteral("select SENHA from VENSEN where CODVEN = :CodVen"),
                            {{QStringLiteral("CodVen"), code}});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

bool SellerStore::isCpf(const QString& text)
{
    QString digits;
    for (QChar c : text)
        if (c.isDigit())
            digits.append(c);
    // Eleven equal digits satisfy the check-digit sums, so they are refused by hand. The length is
    // tested first, which keeps at(0) off an empty text.
    if (digits.size() != 11 || digits.count(digits.at(0)) == 11)
        return false;
    return IsValidCpf(text);
}

bool SellerStore::isValidDocument(const QString& text) { return IsValidCnpj(text) || isCpf(text); }

std::optional<double> SellerStore::parseCommission(const QString& text)
{
    // A blank commission is a valid zero, not an unreadable one.
    if (text.trimmed().isEmpty())
        return 0.0;
    bool ok = false;
    const Money v = Money::parse(text, &ok);
    if (!ok)
        return std::nullopt;
    return v.toDouble();
}

QString SellerStore::formatCommission(const QVariant& value)
{
    bool ok = false;
    const double v = value.toDouble(&ok);
    // Null or non-numeric values show as a plain "0", while a stored zero shows as "0,00".
    if (value.isNull() || !ok)
        return QStringLiteral("0");
    return brazil().toString(v, 'f', 2);
}

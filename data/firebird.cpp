#include "data/firebird.h"

#include "data/db_error.h"
#include "platform/core/app_settings.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>
#include <atomic>
#include <cstdarg>
#include <ibase.h>
#include <vector>

// QIBASE starts every transaction, its own and the application's, with
// isc_start_transaction and no parameters: the engine's default, which waits for a held row
// for as long as its holder keeps it. Defined here, this function takes the driver's calls
// (the executable's definition comes before the client library's) and starts them with the
// parameters below through isc_start_multiple, which the driver never calls.
extern "C" ISC_STATUS ISC_EXPORT_VARARG isc_start_transaction(ISC_STATUS* status, isc_tr_handle* transaction,
                                                              short count, ...)
{
    static const char kBounded[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_concurrency, isc_tpb_wait,
                                    isc_tpb_lock_timeout, 4, char(Firebird::kLockTimeoutSeconds & 0xFF),
                                    char((Firebird::kLockTimeoutSeconds >> 8) & 0xFF), 0, 0};
    // the engine's transaction existence block, as isc_start_multiple reads it
    struct Teb {
        isc_db_handle* database;
        int length;
        const char* parameters;
    };
    std::vector<Teb> teb(count > 0 ? size_t(count) : 0);
    va_list args;
    // the signature is the client library's, whose own definition reads its `short` count so
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wvarargs"
    va_start(args, count);
#pragma GCC diagnostic pop
    for (Teb& t : teb) {
        t.database = va_arg(args, isc_db_handle*);
        t.length = va_arg(args, int);
        t.parameters = va_arg(args, const char*);
        if (t.length == 0 || !t.parameters) {
            t.length = int(sizeof kBounded);
            t.parameters = kBounded;
        }
    }
    va_end(args);
    return isc_start_multiple(status, transaction, count, teb.data());
}

namespace Firebird {

QString user()
{
    return AppSettings::value(QString::fromLatin1(AppSettings::kDbUser), QStringLiteral("SYSDBA"));
}

QString password()
{
    return AppSettings::value(QString::fromLatin1(AppSettings::kDbPassword), QStringLiteral("masterkey"));
}

QString connectOptions()
{
    return QStringLiteral("ISC_DPB_LC_CTYPE=UTF8");
}

static QString statusText(const ISC_STATUS* status)
{
    QString out;
    char buf[512];
    const ISC_STATUS* p = status;
    while (fb_interpret(buf, sizeof buf, &p)) {
        if (!out.isEmpty())
            out += u' ';
        out += QString::fromLocal8Bit(buf);
    }
    return out;
}

quintptr attachmentHandle(const QSqlDatabase& db)
{
    if (!db.isOpen() || !db.driver())
        return 0;
    // QIBASE hands its isc_db_handle out in a variant of that integer type
    const QVariant h = db.driver()->handle();
    if (!h.isValid() || h.metaType().sizeOf() != int(sizeof(isc_db_handle)))
        return 0;
    return quintptr(*static_cast<const isc_db_handle*>(h.constData()));
}

static std::atomic<bool> switchOn{true};

void setSwitchOnForcedWrites(bool on)
{
    switchOn = on;
}

bool switchOnForcedWrites()
{
    return switchOn;
}

std::optional<bool> forcedWrites(const QSqlDatabase& db)
{
    const quintptr handle = attachmentHandle(db);
    if (handle == 0)
        return std::nullopt;
    isc_db_handle h = isc_db_handle(handle);
    const char items[] = {isc_info_forced_writes, isc_info_end};
    char out[32] = {};
    ISC_STATUS_ARRAY status{};
    if (isc_database_info(status, &h, short(sizeof items), items, short(sizeof out), out) || out[0] != isc_info_forced_writes)
        return std::nullopt;
    const short length = short(isc_vax_integer(out + 1, 2));
    if (length <= 0 || length > 4)
        return std::nullopt;
    return isc_vax_integer(out + 3, length) != 0;
}

bool cancelOperation(quintptr attachment)
{
    if (attachment == 0)
        return false;
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = isc_db_handle(attachment);
    return fb_cancel_operation(status, &db, fb_cancel_raise) == 0;
}

void createDatabase(const QString& path, const QString& user, const QString& password)
{
    auto quoted = [](QString s) { return s.replace(u'\'', QStringLiteral("''")); };
    QString sql = QStringLiteral("CREATE DATABASE '%1' USER '%2'").arg(quoted(path), quoted(user));
    if (!password.isEmpty())
        sql += QStringLiteral(" PASSWORD '%1'").arg(quoted(password));
    sql += QStringLiteral(" PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1252");
    const QByteArray text = sql.toUtf8();
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    if (isc_dsql_execute_immediate(status, &db, &tr, 0, text.constData(), 3, nullptr))
        throw DbError(QStringLiteral("NÃO FOI POSSÍVEL CRIAR O BANCO DE DADOS %1").arg(path),
                      statusText(status));
    isc_detach_database(status, &db);
}

// Attaches with the account and one more DPB item, which the engine keeps in the header.
static void attachWith(const QString& path, const QString& user, const QString& password, const QByteArray& item)
{
    QByteArray dpb;
    dpb.append(char(isc_dpb_version1));
    const QByteArray u = user.toUtf8(), p = password.toUtf8();
    dpb.append(char(isc_dpb_user_name)).append(char(u.size())).append(u);
    if (!p.isEmpty())
        dpb.append(char(isc_dpb_password)).append(char(p.size())).append(p);
    dpb.append(item);
    const QByteArray name = path.toUtf8();
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    if (isc_attach_database(status, short(name.size()), name.constData(), &db, short(dpb.size()), dpb.constData()))
        throw DbError(QStringLiteral("NÃO FOI POSSÍVEL ABRIR O BANCO DE DADOS %1").arg(path), statusText(status));
    isc_detach_database(status, &db);
}

void setForcedWrites(const QString& path, const QString& user, const QString& password, bool on)
{
    QByteArray item;
    item.append(char(isc_dpb_force_write)).append(char(1)).append(char(on ? 1 : 0));
    attachWith(path, user, password, item);
}

void setPageBuffers(const QString& path, const QString& user, const QString& password, quint32 pages)
{
    QByteArray item;
    item.append(char(isc_dpb_set_page_buffers)).append(char(4));
    for (int i = 0; i < 4; ++i)
        item.append(char((pages >> (8 * i)) & 0xFF)); // little-endian, as the engine reads it
    attachWith(path, user, password, item);
}

} // namespace Firebird

QString loggedDetail(const QString& message, const QString& detail)
{
    if (!detail.isEmpty())
        qWarning("%s: %s", qUtf8Printable(message), qUtf8Printable(detail));
    return message;
}

QString DbError::logged() const { return loggedDetail(message_, detail_); }

bool isUniqueViolation(const QSqlError& err)
{
    // 335544665 unique_key_violation, 335544349 no_dup (unique index)
    const QString code = err.nativeErrorCode();
    if (code == QLatin1String("-803") || code == QLatin1String("335544665") || code == QLatin1String("335544349"))
        return true;
    const QString t = err.text();
    return t.contains(QLatin1String("violation of PRIMARY or UNIQUE KEY"), Qt::CaseInsensitive)
        || t.contains(QLatin1String("attempt to store duplicate value"), Qt::CaseInsensitive);
}

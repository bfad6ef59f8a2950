#pragma once
#include <QSqlError>
#include <QString>
#include <stdexcept>

// A database failure with the Portuguese text the windows show and the driver's text.
class DbError : public std::runtime_error {
public:
    DbError(const QString& message, const QString& detail = {})
        : std::runtime_error(message.toStdString()), message_(message), detail_(detail)
    {
    }
    DbError(const QString& message, const QSqlError& err)
        : DbError(message, err.text())
    {
        nativeCode_ = err.nativeErrorCode();
    }
    const QString& message() const { return message_; }
    const QString& detail() const { return detail_; }
    const QString& nativeCode() const { return nativeCode_; }
    // The text a message window shows: the message, and the driver's reason on a second line.
    QString display() const { return detail_.isEmpty() ? message_ : message_ + u'\n' + detail_; }
    // The message alone, for a window that speaks to the user; the driver's text goes to the log.
    QString logged() const;

private:
    QString message_, detail_, nativeCode_;
};

// Writes `detail` (the engine's own words) to the log under `message` and gives the message back.
QString loggedDetail(const QString& message, const QString& detail);

// True when the error is a unique or primary-key violation (someone else took the key).
bool isUniqueViolation(const QSqlError& err);

// The same for a DbError that carries the driver's text.
inline bool isKeyClash(const DbError& e)
{
    return e.detail().contains(QLatin1String("PRIMARY or UNIQUE KEY"), Qt::CaseInsensitive)
        || e.detail().contains(QLatin1String("duplicate value"), Qt::CaseInsensitive);
}

// True when another transaction held or changed the row this one went for: worth running the
// whole transaction again.
inline bool isLockConflict(const DbError& e)
{
    return e.detail().contains(QLatin1String("deadlock"), Qt::CaseInsensitive)
        || e.detail().contains(QLatin1String("lock conflict"), Qt::CaseInsensitive)
        || e.detail().contains(QLatin1String("update conflict"), Qt::CaseInsensitive);
}

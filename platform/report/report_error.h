#pragma once
// Errors of the report engine. Messages are Portuguese: they reach the user as they stand.
#include <QString>
#include <stdexcept>

namespace report {

// A failure while preparing or writing a report (an unregistered dataset, a file that cannot
// be written, an object a layout asks for and the template lacks).
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// A template that cannot be used: names the file and the reason.
class TemplateError : public ReportError {
public:
    TemplateError(const QString& file, const QString& reason)
        : ReportError(QStringLiteral("Modelo de relatório inválido \"%1\": %2").arg(file, reason)),
          file_(file), reason_(reason) {}
    const QString& file() const { return file_; }
    const QString& reason() const { return reason_; }

private:
    QString file_;
    QString reason_;
};

} // namespace report

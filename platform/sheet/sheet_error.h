#pragma once
#include <QString>
#include <stdexcept>

namespace sheet {

// Why a workbook could not be read or written, with the Portuguese text the windows show.
class SheetError : public std::runtime_error {
public:
    enum class Kind {
        CannotOpen,   // missing or unreadable file
        NotWorkbook,  // neither an .xls nor an .xlsx workbook
        Damaged,      // truncated, corrupt or forged
        TooLarge,     // over the row or unpacked-size limits
        Protected,    // encrypted with a password
        CannotWrite,  // the .xlsx could not be written
        CannotShow,   // written, but no program on the desktop opened it
    };

    SheetError(Kind kind, const QString& path, const QString& detail = {});

    Kind kind() const { return kind_; }
    const QString& path() const { return path_; }
    // The text a message window shows.
    const QString& message() const { return message_; }
    // The library's own reason, for the log; never needed by the user.
    const QString& detail() const { return detail_; }

    static QString messageFor(Kind kind, const QString& path);

private:
    Kind kind_;
    QString path_, message_, detail_;
};

} // namespace sheet

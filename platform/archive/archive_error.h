#pragma once
#include <QString>
#include <stdexcept>

// Why an archive could not be written, or why an order package was refused; the message is the
// text the user sees.
namespace Archive {

class ArchiveError : public std::runtime_error {
public:
    enum class Reason {
        WriteFailed,    // the archive could not be written
        BadEntryName,   // a name the writer cannot store as a bare file name
        Unreadable,     // not an archive this reader knows, or damaged headers
        FolderInName,
        ParentInName,   // ".."
        AbsoluteName,
        Link,           // a link, a folder or anything but a plain file
        Encrypted,
        MissingPacket,
        DuplicatePacket,
        BadCrc,
        Truncated,
        EntryTooLarge,
        TotalTooLarge,
    };
    ArchiveError(Reason reason, const QString& message)
        : std::runtime_error(message.toStdString()), reason_(reason), message_(message)
    {
    }
    Reason reason() const { return reason_; }
    QString message() const { return message_; }

private:
    Reason reason_;
    QString message_;
};

} // namespace Archive

#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <vector>

namespace sheet::detail {

// The streams of a compound file (the container of .xls workbooks). Every count, chain and
// table read from it is bounded by the file's real size before it is used, and a chain that
// loops or leaves the file is refused, so a forged header costs no more than the file itself.
class CompoundFile {
public:
    enum class Status { Ok, NotCompound, Damaged };

    explicit CompoundFile(QByteArrayView file);

    Status status() const { return status_; }
    bool hasStream(QStringView name) const { return find(name) != nullptr; }
    // The stream's bytes; false when it is absent or its chain does not add up.
    bool stream(QStringView name, QByteArray* out) const;

private:
    struct Entry {
        QString name;
        int type = 0;
        quint32 start = 0;
        quint64 size = 0;
    };

    Status open();
    const Entry* find(QStringView name) const;
    bool readRegular(quint32 start, quint64 size, bool sized, QByteArray* out) const;
    bool readMini(quint32 start, quint64 size, QByteArray* out) const;

    QByteArrayView d_;
    quint32 sectorSize_ = 512;
    quint32 sectorCount_ = 0;
    quint32 miniCutoff_ = 4096;
    quint32 miniFatStart_ = 0;
    std::vector<quint32> fat_;
    std::vector<Entry> entries_;
    Status status_ = Status::NotCompound;
};

} // namespace sheet::detail

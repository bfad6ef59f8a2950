#pragma once
#include "platform/datapacket/data_packet.h"

#include <QSqlRecord>
#include <QStringList>

// The five tables of the order data packet, field by field, in packet order: the order header
// (CDSPedido), its items (CDSItem), item discounts (CDSPerMul), order-wide discounts
// (CDSPerMulFin) and one customer (CDSCLI). The backup copies, the order packages and the
// restore read and write them by field name.
namespace OrderPackets {

const datapacket::FieldList& CDSPedido();
const datapacket::FieldList& CDSItem();
const datapacket::FieldList& CDSPerMul();
const datapacket::FieldList& CDSPerMulFin();
const datapacket::FieldList& CDSCLI();

// Packet rows filled from the same-named columns (any case) of a statement's result: the
// columns are found at the first row, later rows of the same statement are taken by position.
class SameNamedRows {
public:
    explicit SameNamedRows(const datapacket::Table& table, const QStringList& except = {});

    // The row in field order, converted to the fields' kinds; a field without a column, or left
    // out, is null until `set`. Throws PacketError when a value does not convert.
    QList<QVariant> row(const QSqlRecord& rec);
    // One field of a row by name, converted.
    void set(QList<QVariant>& row, const QString& field, const QVariant& value) const;
    // Appends the row after checking the required fields (PacketError).
    void append(datapacket::Table& table, QList<QVariant> row) const;

private:
    const datapacket::FieldList& fields_;
    const datapacket::Table& table_;
    QStringList except_;
    QList<int> columns_;
    bool found_ = false;
};

} // namespace OrderPackets

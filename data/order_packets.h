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

// The values of a table row for the packet fields that the row has a column of the same name
// for (any case), in field order, leaving out the fields named in `except`.
QList<std::pair<QString, QVariant>> sameNamed(const QSqlRecord& row, const datapacket::FieldList& fields,
                                              const QStringList& except = {});

} // namespace OrderPackets

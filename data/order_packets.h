#pragma once
#include "platform/datapacket/data_packet.h"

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

} // namespace OrderPackets

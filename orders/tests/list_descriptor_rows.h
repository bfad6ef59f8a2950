#pragma once
// A list window's descriptor as a test row's value: the function that gives it. Declared once,
// as the test files of one batch share a translation unit.
#include "orders/lookups/order_list.h"

#include <QMetaType>

using ListDescriptorOf = const OrderListDescriptor& (*)();
Q_DECLARE_METATYPE(ListDescriptorOf)

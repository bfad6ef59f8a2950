#include "data/document_handover.h"

static OrderLookout* g_lookout = nullptr;

OrderLookout* orderLookout() { return g_lookout; }
void setOrderLookout(OrderLookout* l) { g_lookout = l; }

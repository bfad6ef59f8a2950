/*
 * Fixes the shared items window to the quote kind, adding no behaviour.
 */
#include "quotes/quote_items_005.h"

TRepForDet005::TRepForDet005(QWidget* parent) : TRepForDet040(SalesDocumentKind::quote(), parent) {}

/*
 * Gives the shared items window the claim kind, nothing more.
 */
#include "warranty/warranty_items_068.h"

TRepForDet068::TRepForDet068(QWidget* parent) : TRepForDet040(SalesDocumentKind::warranty(), parent) {}

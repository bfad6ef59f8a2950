#include "quotes/quote_entry_004.h"

TRepForDet004::TRepForDet004(QWidget* parent) : TRepForDet037(SalesDocumentKind::quote(), parent)
{
    setObjectName(QStringLiteral("TRepForDet004"));
}

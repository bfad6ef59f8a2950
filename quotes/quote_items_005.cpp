#include "quotes/quote_items_005.h"

#include <QPushButton>

TRepForDet005::TRepForDet005(QWidget* parent) : TRepForDet040(SalesDocumentKind::quote(), parent)
{
    SpeedButton8->setText(QStringLiteral("Sai"));
    SpeedButton13->setText(QStringLiteral("CANCELA"));
}

#include "bonus/bonus_items_086.h"

#include <QPushButton>

TRepForDet086::TRepForDet086(QWidget* parent) : TRepForDet040(SalesDocumentKind::bonus(), parent)
{
    // the bonus's window has neither the price references nor the rates panel
    SpeedButton1->setVisible(false);
    SpeedButton14->setVisible(false);
    SpeedButton20->setVisible(false);
}

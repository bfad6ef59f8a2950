#include "reports/customers/collection_movement_146.h"
#include "reports/frame/report_window_p.h"

#include <QPushButton>

TRepForDet146::TRepForDet146(QWidget* parent) : reports::ReportWindow(reports::collectionMovement146(), parent)
{
    parts().Executa2->hide(); // the workbook is the window's only output
}

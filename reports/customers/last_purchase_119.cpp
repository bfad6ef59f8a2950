/*
 * Adds a second export button that runs the ordinary export with the matrix flag raised.
 */
#include "reports/customers/last_purchase_119.h"
#include "reports/frame/report_window_p.h"

#include <QBoxLayout>
#include <QPushButton>

TRepForDet119::TRepForDet119(QWidget* parent) : TRepForDet119(std::make_shared<bool>(false), parent) {}

// The definition gets its copy of the pointer before the member takes it over, as the base is
// built first; both then see one flag.
TRepForDet119::TRepForDet119(std::shared_ptr<bool> matrix, QWidget* parent)
    : reports::ReportWindow(reports::lastPurchase::switchable(matrix), parent), matrix_(std::move(matrix))
{
    parts().SpeedButton2->setText(QStringLiteral("Excel  relatório simples"));
    SpeedButton3 = new QPushButton(QStringLiteral("Excel c/todas as empresas"), parts().SpeedButton2->parentWidget());
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    for (QBoxLayout* row : parts().Tela1->findChildren<QBoxLayout*>())
        if (const int at = row->indexOf(parts().SpeedButton2); at >= 0) {
            row->insertWidget(at + 1, SpeedButton3);
            break;
        }
    connect(SpeedButton3, &QPushButton::clicked, this, &TRepForDet119::SpeedButton3Click);
}

// The flag has to be read during SpeedButton2Click, since it falls again straight after.
void TRepForDet119::SpeedButton3Click()
{
    *matrix_ = true;
    SpeedButton2Click();
    *matrix_ = false;
}

#include "bonus/bonus_entry_085.h"

#include "data/dm_tab.h"
#include "orders/service/document_outputs.h"
#include "orders/windows/document_footer_bar.h"
#include "orders/windows/order_finish_page.h"
#include "ui/messages.h"

#include <QPushButton>

TRepForDet085::TRepForDet085(DocumentOutputs* outputs, QWidget* parent)
    : TRepForDet037(SalesDocumentKind::bonus(), parent), outputs_(outputs)
{
    setObjectName(QStringLiteral("TRepForDet085"));
    DocumentFooterBar* f = footer();
    f->actions().setOutputs(outputs);
    f->refresh();
    // the preview after "Cálculo do pedido" says so while nothing prints a bonus
    if (auto* finish = findChild<OrderFinishPage*>())
        connect(finish, &OrderFinishPage::previewRequested, this, [this] {
            if (!printsBonus())
                Messages::showMessageForm(noPrintMessage());
        });
}

bool TRepForDet085::printsBonus() const { return outputs_ && outputs_->prints(kind()); }

bool TRepForDet085::SpeedButton35Click() { return DMTab && footer()->actions().companyMail(); }

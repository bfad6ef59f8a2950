/*
 * Builds the shared order window over the bonus kind, then gives its footer the outputs.
 */
#include "bonus/bonus_entry_085.h"

#include "data/dm_tab.h"
#include "orders/windows/document_footer_bar.h"

TRepForDet085::TRepForDet085(DocumentOutputs* outputs, QWidget* parent) : TRepForDet037(SalesDocumentKind::bonus(), parent)
{
    setObjectName(QStringLiteral("TRepForDet085"));
    DocumentFooterBar* f = footer();
    f->actions().setOutputs(outputs);
    // Refreshed after setOutputs, so the footer reflects them.
    f->refresh();
}

bool TRepForDet085::SpeedButton35Click() { return DMTab && footer()->actions().companyMail(); }

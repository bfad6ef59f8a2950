/*
 * Sets the order window up for the quote kind.
 */
#include "quotes/quote_entry_004.h"

#include "orders/windows/document_footer_bar.h"

TRepForDet004::TRepForDet004(DocumentOutputs* outputs, QWidget* parent) : TRepForDet037(SalesDocumentKind::quote(), parent)
{
    setObjectName(QStringLiteral("TRepForDet004"));
    DocumentFooterBar* f = footer();
    f->actions().setOutputs(outputs);
    // Runs after setOutputs, so the footer refreshes with the outputs already in place.
    f->refresh();
}

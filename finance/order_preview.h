#pragma once
#include <QString>

class DocumentOutputs;

// The preview of an order ("Ver o pedido"): the one place the invoicing windows reach the
// order's print, through `outputs` (null: there is none). Empty when it was shown, else why
// not (for the message window).
QString previewPostingOrder(DocumentOutputs* outputs, int pedido, int company, int layout);

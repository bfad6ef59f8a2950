#pragma once
#include <QString>

// The preview of an order ("Ver o pedido"): the one place the invoicing windows reach the
// order print entry. Empty when it was shown, else why not (for the message window).
QString previewPostingOrder(int pedido, int company, int layout);

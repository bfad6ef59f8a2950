/*
 * Gives the shared message window its own position, opacity and name, and remembers the latest one
 * built.
 */
#include "ui/order_notice_window.h"

QPointer<TRepMenAvisoPedidoFor> TRepMenAvisoPedidoFor::current_;

TRepMenAvisoPedidoFor::TRepMenAvisoPedidoFor(QWidget* parent) : MessageWindowBase(68, 230, parent)
{
    setObjectName(QStringLiteral("RepMenAvisoPedidoFor"));
    current_ = this;
}

TRepMenAvisoPedidoFor* TRepMenAvisoPedidoFor::RepMenAvisoPedidoFor() { return current_; }

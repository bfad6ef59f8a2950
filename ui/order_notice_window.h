#pragma once
#include "ui/message_window.h"

// The notice that orders are waiting to be received; behaves as the message window.
class TRepMenAvisoPedidoFor : public MessageWindowBase {
    Q_OBJECT
public:
    explicit TRepMenAvisoPedidoFor(QWidget* parent = nullptr);
    static TRepMenAvisoPedidoFor* RepMenAvisoPedidoFor();

private:
    static QPointer<TRepMenAvisoPedidoFor> current_;
};

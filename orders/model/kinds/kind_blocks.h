#pragma once
// What the kinds' own files share: the order's blocks and lists that a twin names where it
// behaves as the order, the quote's payment forms the other twins take, the twins' adjust
// panel, and the names the factories write with. Only the files of orders/model/kinds/
// include it.
#include "orders/model/document_lists.h"
#include "orders/model/sales_document_kind.h"

#include <QStringList>

namespace kinds {
using Kind = SalesDocumentKind;
using C = Kind::Command;
using Row = Kind::FooterRow;
using Button = Kind::ItemsWindow::FooterButton;
using SwipeRows = Kind::SwipeRows;
inline constexpr auto W = Kind::Runner::Window;
inline constexpr auto F = Kind::Runner::Footer;
inline constexpr const char* kNoOrderToShow = "NÃO HÁ PEDIDO PARA VISUALIZAR!!!!";
inline constexpr const char* kNoOrderToDelete = "NÃO HÁ PEDIDO PARA ELIMINAR!!!!";
inline constexpr const char* kOrderNotCalculated = "PEDIDO NÃO FOI CALCULADO";

// The order's blocks (kinds/order.cpp).
Kind::Entry orderEntry();
Kind::Footer orderFooter();
Kind::ItemsWindow orderItemsWindow();
Kind::Import orderImport();
Kind::ItemRules orderItemRules();
Kind::Calculation orderCalculation();
Kind::Finish orderFinish();
Kind::Outputs orderOutputs();
Kind::Swipes orderSwipes();
// The header page's later saves of the order, in order; the same without one column.
const QStringList& orderUpdateColumns();
QStringList orderUpdateColumnsWithout(const char* column);
// The order's adjust panel: its seven boxes.
const QStringList& orderAdjustBoxes();

// The quote's fixed list of payment forms (kinds/quote.cpp).
const QStringList& quotePaymentForms();

// The twins' adjust panel: its five boxes.
inline const QStringList& twinAdjustBoxes()
{
    static const QStringList b{"Verificar", "Limpar", "PreAnt", "CalDes", "St"};
    return b;
}
} // namespace kinds

#pragma once

class OrderItemsPage;
class TRepForDet037;

// Ties the items page to the order window it sits in: the page reads the header through the
// window (OrderItemsHost) and the window answers the page's signals. Lives as long as the page.
void linkItemsPage(TRepForDet037& shell, OrderItemsPage& page);

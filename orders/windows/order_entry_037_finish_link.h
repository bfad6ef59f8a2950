#pragma once

class OrderFinishPage;
class TRepForDet037;

// Ties the finish page to the order window it sits in: the page reads the document through the
// window (OrderFinishHost), its cancellation panel docks on the header page and the window
// answers the page's signals. Lives as long as the page.
void linkFinishPage(TRepForDet037& shell, OrderFinishPage& page);

/*
 * Turns a menu entry into action: run() looks the entry up by its handler name, checks login,
 * availability and access rights, takes the steps the entry asks for, and then either calls a
 * document or panel routine or opens the entry's window. The session record s_ carries state
 * between these steps and the windows: CodCliGuarda holds the customer taken, PedTra the order to
 * load, and Achou the result of a look-out scan. Windows are filled through setFields(), which
 * sets properties by name, so the dispatcher needs no window headers except for the hand-over to a
 * DocumentEntryWindow. After a modal window returns, the session is read again, because the window
 * may have left its answer there.
 */
#include "app/menu_dispatch.h"

#include "app/app_store.h"
#include "app/login.h"
#include "app/sales_documents.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/document_handover.h"
#include "data/parameters.h"
#include "data/session.h"
#include "ui/messages.h"
#include "ui/user_action.h"
#include "ui/window_registry.h"

#include <QMetaObject>
#include <QWidget>

namespace {
QString name(const char* s) { return QString::fromLatin1(s); }
}

void ReopenAgencyRecord(TDMTab& dm, const Session& s)
{
    runUserAction([&] {
        AppStore::OpenAgency(dm, s.CodUS);
    });
}

bool MenuDispatcher::isAvailable(const MenuEntry& e) const
{
    // An entry that runs another is as available as its target, found by recursion, so entries
    // must not run each other in a circle. Other entries need a window name that the registry or
    // the host knows.
    switch (e.special) {
    case MenuSpecial::RunsEntry: {
        const MenuEntry* target = findMenuEntry(e.runs);
        return target && isAvailable(*target);
    }
    case MenuSpecial::LookoutOnDemand: return orderLookout() != nullptr;
    case MenuSpecial::Panel: return host_.hasPanel(name(e.window));
    default: return *e.window && reg_.isAvailable(QString::fromUtf8(e.window));
    }
}

// False means only that no entry has this handler. An entry that is refused or stopped at one of
// its steps still gives true.
bool MenuDispatcher::run(const char* handler)
{
    const MenuEntry* e = findMenuEntry(handler);
    if (!e)
        return false;
    run(*e);
    return true;
}

bool MenuDispatcher::openTestStops(const QString& window)
{
    return reg_.restoreIfNotMaximised(window);
}

// Without a current customer the code is set to 0 rather than left alone, so a customer taken for
// an earlier entry can't slip into this one.
bool MenuDispatcher::takeCustomer()
{
    const CustomerList::Row row = host_.currentCustomer();
    s_.CodCliGuarda = row.ok ? row.code : 0;
    return row.ok;
}

void MenuDispatcher::run(const MenuEntry& e)
{
    // Nobody works before the login; an entry without its window does nothing.
    if (s_.ConUsu == 1 || !isAvailable(e))
        return;
    // The target goes through run() from the top, so its own rights and steps count, not those of
    // this entry.
    if (e.special == MenuSpecial::RunsEntry) {
        run(e.runs);
        return;
    }
    // The rights come before every other step, so a refused entry touches nothing.
    if (e.isProtected() && login_.CheckAccessRights() == 1)
        return;
    if (e.has(MenuStep::CustomerFirst))
        takeCustomer();
    // The timer goes to 15000 ms and HaPed is cleared before the window opens.
    if (e.special == MenuSpecial::ReceiveOrdersResetLookout) {
        host_.setLookoutInterval(15000);
        s_.HaPed = 0;
    }
    if (e.special == MenuSpecial::LookoutOnDemand) {
        lookoutOnDemand();
        return;
    }
    // True means the registry has dealt with a window that was already open, so nothing more is
    // opened.
    if (e.has(MenuStep::OpenTest) && openTestStops(QString::fromUtf8(e.window)))
        return;
    if (e.special == MenuSpecial::SendToCompanies && s_.SouPreposto == 1) {
        ShowMessageForm(QStringLiteral("Preposto não pode enviar pedidos para a empresa - Proposto enivará os pedidos para central..."));
        return;
    }
    // Both steps take the customer, but only CustomerRequired stops without one; with Customer
    // alone the entry goes on with code 0.
    if (e.has(MenuStep::Customer) || e.has(MenuStep::CustomerRequired)) {
        if (!takeCustomer() && e.has(MenuStep::CustomerRequired)) {
            ShowMessageForm(SalesDocuments::noCustomerMessage());
            return;
        }
    }
    // A DbError from the check ends only the OrderForCustomerChecked entry; other entries carry on
    // to their window or routine.
    if (e.has(MenuStep::Cnpj)) {
        try {
            docs_.CheckSystemUserCnpj();
        } catch (const DbError&) {
            if (e.special == MenuSpecial::OrderForCustomerChecked) {
                ShowMessageForm(QStringLiteral("Cliente não estabelecido!!!"));
                return;
            }
        }
    }

    // Cases that return have done all their work here; those that break go on to
    // showEntryWindow().
    switch (e.special) {
    case MenuSpecial::OrderForCustomer:
    case MenuSpecial::OrderForCustomerChecked:
        try {
            docs_.OpenOrderForCustomer();
        } catch (const DbError&) {
            ShowMessageForm(QStringLiteral("Cliente não estabelecido!!!"));
        }
        return;
    case MenuSpecial::QuoteForCustomer:
        docs_.OpenQuoteForCustomer();
        return;
    case MenuSpecial::LoadOrder:
        loadOrder();
        return;
    case MenuSpecial::Panel:
        host_.showPanel(name(e.window));
        return;
    case MenuSpecial::MarkListStale:
    case MenuSpecial::CustomerRegistry: // the registry may change the customer: list afresh
        host_.markCustomerListStale();
        break;
    default:
        break;
    }
    showEntryWindow(e);
}

void MenuDispatcher::setFields(const MenuEntry& e, QWidget* w)
{
    // For the two customer code cases the entry gives just the property's name; the value comes
    // from the current customer below, as a number or as text.
    if (e.property && e.special != MenuSpecial::CustomerCodeField && e.special != MenuSpecial::CustomerCodeText)
        w->setProperty(e.property, e.propertyValue);
    const CustomerList::Row row = host_.currentCustomer();
    switch (e.special) {
    case MenuSpecial::CustomerCodeField:
        w->setProperty(e.property, row.ok ? row.code : 0);
        break;
    case MenuSpecial::CustomerCodeText:
        w->setProperty(e.property, QString::number(row.ok ? row.code : 0));
        break;
    case MenuSpecial::CustomerRegistry:
        // With no current customer the registry's fields stay untouched, whereas the customer code
        // cases write 0.
        if (row.ok) {
            for (const char* f : {"Cod", "CodCliTra", "CodCliTra2"})
                w->setProperty(f, row.code);
            w->setProperty("Edit1", QString::number(row.code));
        }
        break;
    case MenuSpecial::CustomerOrders:
        w->setProperty("CodCliFil", row.ok ? row.code : 0);
        break;
    case MenuSpecial::CnpjLookup:
        w->setProperty("EditCnpj", row.cgc);
        break;
    // The code comes from the session, not from the current row, so it has to be taken before the
    // window is prepared.
    case MenuSpecial::Warranty:
        if (auto* d = dynamic_cast<DocumentEntryWindow*>(w))
            d->setHandOver({0, 0, s_.CodCliGuarda, QStringLiteral("Garantia: ") + docs_.NomCliGuarda});
        break;
    case MenuSpecial::Bonus:
        if (auto* d = dynamic_cast<DocumentEntryWindow*>(w))
            d->setHandOver({0, 0, row.code, QStringLiteral("Bonificação: ") + row.nome});
        break;
    default:
        break;
    }
}

void MenuDispatcher::showEntryWindow(const MenuEntry& e)
{
    const QString win = QString::fromUtf8(e.window);
    const auto prepare = [&](QWidget* w) { setFields(e, w); };
    if (e.shown == MenuShow::Modal) {
        reg_.showModal(win, prepare);
        // The value 9 in FechaBck after the backup window closes the main window, and no later
        // step runs.
        if (e.special == MenuSpecial::Backup && s_.FechaBck == 9) {
            host_.closeMainWindow();
            return;
        }
        if (e.special == MenuSpecial::AgencyChoice) {
            // the chosen record's parameters and row; the seller's-copy mark, the birthday
            // switch and the timer stay as the start set them
            runUserAction([&] {
                s_.Par = ParameterRow::read(dm_, s_.CodUS).par().text();
            });
            ReopenAgencyRecord(dm_, s_);
        }
        // CodCliGuarda is read after the window has closed, so a customer chosen inside it is the
        // one the list moves to.
        if (e.has(MenuStep::Relocate))
            host_.RelocateCustomer(s_.CodCliGuarda);
        if (e.special == MenuSpecial::CustomerCodeText) {
            // the telemarketing window may change the agency record's row
            ReopenAgencyRecord(dm_, s_);
        }
        return;
    }
    // Without an open test an open window is only brought to the front; one instance per
    // window class keeps its work safe.
    QWidget* open = reg_.instance(win);
    if (!e.has(MenuStep::OpenTest) && open && open->isVisible()) {
        open->raise();
        open->activateWindow();
        return;
    }
    QWidget* w = reg_.showModeless(win, prepare);
    // The lookup starts without a click: setFields() has put the customer's CNPJ in EditCnpj, and
    // the handler is called by name, as the window's class isn't known here.
    if (w && e.special == MenuSpecial::CnpjLookup)
        QMetaObject::invokeMethod(w, "Button3Click");
}

void MenuDispatcher::loadOrder()
{
    reg_.showModal(QStringLiteral("TRepForDet162"), [](QWidget* w) { w->setProperty("Pelo001", 1); });
    const QString order = QString::fromLatin1(SalesDocuments::kOrderWindow);
    // PedTra is still 0 when no order was chosen, and then no order window opens.
    if (s_.PedTra != 0 && reg_.isAvailable(order)) {
        int customer = 0;
        runUserAction([&] {
            customer = AppStore::OrderCustomer(dm_, s_.PedTra);
        });
        // The list must move first, because currentCustomer() then supplies the code, name and
        // address for the hand-over. With PedTra 57 the window receives number 57, a second value
        // of 1 where new documents get 0, and a title starting "Pedido: ".
        host_.RelocateCustomer(customer);
        const CustomerList::Row row = host_.currentCustomer();
        const int number = s_.PedTra;
        s_.CodCliGuarda = row.code;
        reg_.showModal(order, [&](QWidget* w) {
            if (auto* d = dynamic_cast<DocumentEntryWindow*>(w))
                d->setHandOver({number, 1, row.code,
                                QStringLiteral("Pedido: ") + row.nome + QStringLiteral(" - ") + QStringLiteral(" / ")
                                    + row.cidade + QStringLiteral(" - ") + row.uf + QStringLiteral(" - ") + row.cgc});
        });
    }
    host_.RelocateCustomer(s_.CodCliGuarda);
    // Cleared so that the next load doesn't open this order again.
    s_.PedTra = 0;
}

void MenuDispatcher::lookoutOnDemand()
{
    if (s_.SouPreposto != 0)
        return;
    // Not null here, since run() lets this entry through only when isAvailable() has found a
    // look-out.
    OrderLookout* l = orderLookout();
    // Reset before the scan, so a find from an earlier scan can't hide the notice. The notice
    // depends on the folder scan alone; the server check follows either way.
    s_.Achou = 0;
    l->ScanCloudOrderFolder();
    if (s_.Achou == 0)
        ShowOrderNotice(QStringLiteral("NÃO HÁ PEDIDOS PARA RECEBER"));
    l->CheckServerOrders();
}

/*
 * Reads a customer's note, either for one company or the general one kept under company 0, and
 * returns what the window should do with it. Apart from the caller's shownOnce, nothing is changed
 * here.
 */
#include "orders/store/order_customer_notes.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "ui/registry_store.h"

#include <QSqlQuery>

// A note with trans set is copied even if it is not shown, whereas onEntry ignores notes without
// apresenta.
CustomerNoteDecision OrderCustomerNotes::forCompany(int customer, int company, bool newOrder)
{
    CustomerNoteDecision d;
    d.company = company;
    const CustomerNotes::Note n = notes_.read(customer, company);
    if (!n.found || customer == 0)
        return d;
    d.found = true;
    d.text = n.text;
    d.apresenta = n.apresenta;
    d.trans = n.trans;
    d.showPanel = n.apresenta;
    d.copyToOrder = n.trans && newOrder;
    return d;
}

CustomerNoteDecision OrderCustomerNotes::onEntry(int customer, bool newOrder, int& shownOnce)
{
    if (shownOnce == 1)
        return {};
    CustomerNoteDecision d;
    const CustomerNotes::Note n = notes_.read(customer, 0);
    if (!n.found || !n.apresenta)
        return {};
    d.found = true;
    d.text = n.text;
    d.apresenta = true;
    d.trans = n.trans;
    d.showPanel = true;
    // a stored order keeps its own note
    d.copyToOrder = n.trans && newOrder;
    // Set only after a note was found to show, so an absent or hidden note is looked up again next
    // time.
    shownOnce = 1;
    return d;
}

CustomerNoteDecision OrderCustomerNotes::panel(int customer, int company)
{
    CustomerNoteDecision d;
    d.company = company;
    CustomerNotes::Note n = notes_.read(customer, company);
    // The general note steps in only when the company has none; a company note with empty text
    // still wins.
    if (!n.found)
        n = notes_.read(customer, 0);
    d.found = n.found;
    d.text = n.text;
    d.apresenta = n.apresenta;
    d.trans = false;
    d.showPanel = true;
    return d;
}

QString OrderCustomerNotes::companyRemarkForNewOrder(int company, const SalesDocumentKind& kind)
{
    if (kind.entry.companyNoteFlag.isEmpty())
        return {}; // the kind takes no standard note of the company
    // a failure goes to the save: an unread note is not a company without one
    QSqlQuery q = Sql::exec(dm_.db(DbId::Trans),
                            QStringLiteral("select %1, %2 from REPRES where CODIGO = :C")
                                .arg(kind.entry.companyNoteFlag, kind.entry.companyNoteColumn),
                            {{QStringLiteral(":C"), company}});
    // Only a flag of exactly 1 counts. Null, another value or an unknown company gives an empty
    // remark.
    if (q.next() && q.value(0).toInt() == 1)
        return RegistryStore::noteText(q.value(1));
    return {};
}

/*
 * Copies a document one or more times, or turns it into an order, on top of OrderCopier. Both ways
 * of copying end in copies(), which calls copyNext() once per copy; there the customer is settled
 * before the copier runs, and each result is added to `made`. A DbError from the copier ends the
 * work and is shown as a message. The conversion also hands the new order's number to the session.
 */
#include "orders/service/order_copy_command.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "data/shared_query.h"
#include "orders/service/shown_document_guard.h"
#include "orders/store/document_numbers.h"
#include "ui/messages.h"

#include <QSqlQuery>

OrderCopyCommand::OrderCopyCommand(TDMTab& dm, DocumentNumbers& numbers, OrderHeaderStore& headers,
                                   const SalesDocumentKind& kind)
    : dm_(dm), copier_(dm, numbers, headers, kind)
{
}

std::optional<OrderCopyCommand::Customer> OrderCopyCommand::readCustomer(int code)
{
    QSqlQuery q = Sql::exec(dm_.db(DbId::Main), QStringLiteral("select CODIGO, SITUACAO, CONTATO from CLIENTE where CODIGO = :C"),
                            {{QStringLiteral("C"), code}});
    if (!q.next())
        return std::nullopt;
    return Customer{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString()};
}

bool OrderCopyCommand::copyNext(const Input& in, Outcome& stop)
{
    // Asked anew for each copy, so copies of one run can go to different customers.
    std::optional<Customer> c = chooseCustomer ? chooseCustomer(in.sourceCustomer) : std::nullopt;
    if (!c)
        c = readCustomer(in.sourceCustomer);
    // With neither a choice nor a stored row the copy goes on with code 0 and an empty contact;
    // situacao 0 passes the inactive() test.
    if (!c)
        c = Customer{};
    if (c->inactive()) {
        ShowMessageForm(QStringLiteral("ESTE CLIENTE NÃO ESTÁ ATIVO!!!!"));
        stop = Outcome::InactiveCustomer;
        return false;
    }
    OrderCopier::Request r;
    r.source = in.source;
    r.company = in.company.trimmed().toInt();
    r.customer = c->code;
    r.buyer = c->contato;
    r.remark = in.remark;
    const OrderCopier::Result res = copier_.copy(r);
    made << res;
    if (copied)
        copied(res);
    return true;
}

OrderCopyCommand::Outcome OrderCopyCommand::run(const Input& in)
{
    // Cleared before the guards, so a refused run doesn't show the previous run's copies.
    made.clear();
    if (const auto refused = refuseUnlessShownAndCalculated<Outcome>(in))
        return *refused;
    const int nc = askCount ? askCount() : 0;
    if (nc <= 0)
        return Outcome::NoCopies;
    return copies(in, nc);
}

OrderCopyCommand::Outcome OrderCopyCommand::copyOne(const Input& in)
{
    made.clear();
    return copies(in, 1);
}

OrderCopyCommand::Outcome OrderCopyCommand::copies(const Input& in, int count)
{
    try {
        Outcome stop = Outcome::Done;
        // Copies already made stay when a later one stops: with count 3 and a failure on the
        // second, `made` holds one result and the outcome is Failed.
        for (; count > 0; --count)
            if (!copyNext(in, stop))
                return stop;
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return Outcome::Failed;
    }
    ShowMessageForm(QStringLiteral("COPIA DO PEDIDO EFETIVADA!!"));
    return Outcome::Done;
}

// The numbers come from the order's own numbering while the copier reads under `kind`. numbers_ is
// declared before copier_ in the class and must stay so, as the copier is built from it.
DocumentConversion::DocumentConversion(TDMTab& dm, OrderHeaderStore& headers, const SalesDocumentKind& kind)
    : dm_(dm),
      numbers_(std::make_unique<DocumentNumbers>(dm, SalesDocumentKind::order())),
      copier_(dm, *numbers_, headers, kind)
{
    // The member is looked up at each call, so the caller may set onItem after construction.
    copier_.onItem = [this](int n) {
        if (onItem)
            onItem(n);
    };
}

// Defined here because the header only forward-declares DocumentNumbers, and unique_ptr needs the
// full type to delete it.
DocumentConversion::~DocumentConversion() = default;

DocumentConversion::Outcome DocumentConversion::run(int source, int company, int customer, const QString& remark)
{
    Outcome out;
    OrderCopier::Request r;
    r.kind = OrderCopier::Kind::Conversion;
    r.source = source;
    r.company = company;
    r.customer = customer;
    r.remark = remark;
    try {
        out.made = copier_.copy(r);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return out;
    }
    out.done = true;
    ShowMessageForm(doneMessage(out.made.number));
    // Reached only after a successful copy; a failure returns earlier and leaves the session's
    // values alone.
    session().OrcTra = 0;
    session().PedTra = out.made.number;
    return out;
}

#include "orders/service/order_copy_command.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/model/order_entry_state.h"
#include "ui/messages.h"

#include <QSqlQuery>

OrderCopyCommand::OrderCopyCommand(TDMTab& dm, DocumentNumbers& numbers, OrderHeaderStore& headers)
    : dm_(dm), copier_(dm, numbers, headers)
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

OrderCopyCommand::Outcome OrderCopyCommand::run(const Input& in)
{
    made.clear();
    if (const QString r = OrderEntryState::requireOrderShown(in.cond, in.pedido, in.company); !r.isEmpty()) {
        ShowMessageForm(r);
        return Outcome::NoOrder;
    }
    if (const QString r = OrderEntryState::requireCalculated(in.calculationPending); !r.isEmpty()) {
        ShowMessageForm(r);
        return Outcome::NotCalculated;
    }
    int nc = askCount ? askCount() : 0;
    if (nc <= 0)
        return Outcome::NoCopies;
    try {
        for (; nc > 0; --nc) {
            std::optional<Customer> c = chooseCustomer ? chooseCustomer(in.sourceCustomer) : std::nullopt;
            if (!c)
                c = readCustomer(in.sourceCustomer);
            if (!c)
                c = Customer{};
            if (c->inactive()) {
                ShowMessageForm(QStringLiteral("ESTE CLIENTE NÃO ESTÁ ATIVO!!!!"));
                return Outcome::InactiveCustomer;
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
        }
    } catch (const DbError& e) {
        ShowMessageForm(e.display());
        return Outcome::Failed;
    }
    ShowMessageForm(QStringLiteral("COPIA DO PEDIDO EFETIVADA!!"));
    return Outcome::Done;
}

/*
 * Works out the values a new document header starts with and the field that gets the focus. The
 * database form reads the company's sequence, the customer's seller and contact and then the
 * seller's name, and hands them to a form that needs no database. That second form starts from the
 * struct's own initial values and changes those the company's options or the data call for. The
 * delivery forecast is a small date calculation of its own.
 */
#include "orders/store/order_header_defaults.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"

#include <QSqlQuery>

QDate OrderHeaderDefaults::shortForecast(const QDate& today)
{
    // From a Wednesday the next three days include Saturday, so 5 days lead to Monday. From a
    // Tuesday no weekend day is counted, 4 days lead to Saturday, and the loop below moves that to
    // Monday.
    int days = 4;
    for (int i = 1; i <= 3; ++i)
        if (today.addDays(i).dayOfWeek() >= 6)
            ++days;
    QDate d = today.addDays(days);
    while (d.dayOfWeek() >= 6)
        d = d.addDays(1);
    return d;
}

OrderHeaderDefaults OrderHeaderDefaults::make(const CompanyOptions& parEmp, int companyPedSeq, int customerSeller,
                                              const QString& sellerName, bool sellerExists, const QString& contact,
                                              const QDate& today)
{
    const auto on = [&](int p) { return parEmp.at(p) == u'1'; };
    OrderHeaderDefaults d;
    // With 41 as the company's last number the header shows "42"; REPRES is not changed here.
    d.pedidoRep = QString::number(companyPedSeq + 1);
    d.dataPedido = today;
    // An unknown seller leaves the code at "0" and the name empty, so the header does not carry a
    // number that leads nowhere.
    if (sellerExists) {
        d.codigoVendedor = QString::number(customerSeller);
        d.sellerName = sellerName;
    }
    d.maskedForecast = on(22);
    if (d.maskedForecast)
        d.dataEntregaD = today.addDays(30);
    d.comprador = contact.isEmpty() ? QStringLiteral(".") : contact;
    // A provisional focus: the chain below replaces it when option 23, 3 or 20 asks for a field
    // that is still empty.
    if (on(4))
        d.focus = Focus::DataEntrega;
    if (on(19))
        d.dataEntrega = shortForecast(today).toString(QStringLiteral("dd/MM/yyyy"));
    // the first field the company requires that is still empty
    const auto empty = [](const QString& t) { return t.isEmpty() || t == QLatin1String("."); };
    // The branches are in order of priority. With options 23 and 20 both on, the focus goes to the
    // collection. "." counts as empty because it is the placeholder the text fields start with.
    if (on(23) && empty(d.colecao)) {
        d.focus = Focus::Colecao;
        d.notesOnEntry = true;
    } else if ((on(3) || on(20)) && empty(d.condicaoPagamento)) {
        d.focus = Focus::CondicaoPagamento;
    } else if (on(20) && empty(d.referencia)) {
        d.focus = on(25) ? Focus::Referencia : Focus::CondicaoPagamento;
        d.notesOnEntry = on(25);
    }
    return d;
}

OrderHeaderDefaults OrderHeaderDefaults::make(TDMTab& dm, int company, int customer, const CompanyOptions& parEmp,
                                              const QDate& today)
{
    // a failure goes to the caller: an unread sequence is not the company's first block
    const int pedSeq = Sql::scalar(dm.db(DbId::Trans), QStringLiteral("select PEDSEQ from REPRES where CODIGO = :C"),
                                   {{QStringLiteral(":C"), company}})
                           .toInt();
    // A customer that is not found leaves seller 0 and no contact; the header is still made, with
    // "." as buyer.
    int seller = 0;
    QString contact;
    {
        QSqlQuery q = Sql::exec(dm.db(DbId::Main), QStringLiteral("select CODVEN, CONTATO from CLIENTE where CODIGO = :C"),
                                {{QStringLiteral(":C"), customer}});
        if (q.next()) {
            seller = q.value(0).toInt();
            contact = q.value(1).toString();
        }
    }
    QString sellerName;
    bool exists = false;
    {
        QSqlQuery q = Sql::exec(dm.db(DbId::Trans), QStringLiteral("select NOME from VENDEDOR where CODIGO = :C"),
                                {{QStringLiteral(":C"), seller}});
        if (q.next()) {
            exists = true;
            sellerName = q.value(0).toString();
        }
    }
    return make(parEmp, pedSeq, seller, sellerName, exists, contact, today);
}

#include "mail/customer_mailing_list.h"

#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/model/sales_document_kind.h"
#include "platform/report/report.h"
#include "platform/sheet/xlsx_writer.h"
#include "ui/text_order.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>

static void initMailingReports()
{
    Q_INIT_RESOURCE(mail_reports);
}

namespace Mail {

QString CustomerMailingList::templatePath()
{
    static const bool once = (initMailingReports(), true);
    Q_UNUSED(once);
    return QStringLiteral(":/mail/customer_mailing.json");
}

std::optional<QString> CustomerMailingList::days(const QString& text)
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("0");
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? std::optional<QString>(QString::number(n)) : std::nullopt;
}

QList<MailingRow> CustomerMailingList::build(TDMTab& dm, const MailingFilter& f)
{
    // Companies live in the other database: their state and trade names are read once.
    QHash<int, std::pair<int, QString>> companies;
    {
        QSqlQuery r = Sql::exec(dm.KalmetQuibTransFB(), QStringLiteral("select CODIGO, ESTADO, NOMEFANTASIA from REPRES"));
        while (r.next())
            companies.insert(r.value(0).toInt(), {r.value(1).toInt(), r.value(2).toString()});
    }
    const SalesDocumentKind& orders = SalesDocumentKind::order();
    QString sql = QStringLiteral(
        "select c.CODIGOCLIENTE, c.CODIGOFORNECEDOR, c.DATAPEDIDO, l.NOME, l.TELEFONE, l.CIDADE, l.EMAIL "
        "from %1 c join CLIENTE l on l.CODIGO = c.CODIGOCLIENTE "
        "where c.DATAPEDIDO between :Ini and :Fin and coalesce(c.CANCELADO, 0) <= 3").arg(orders.headerTable);
    QVariantMap p{{QStringLiteral("Ini"), f.from}, {QStringLiteral("Fin"), f.to}};
    if (f.company != 0) {
        sql += QStringLiteral(" and c.CODIGOFORNECEDOR = :Rep");
        p.insert(QStringLiteral("Rep"), f.company);
    }
    sql += QStringLiteral(" order by c.") + orders.numberColumn;

    QHash<int, MailingRow> byCustomer;
    QSqlQuery q = Sql::exec(dm.db(orders.headerDatabase), sql, p);
    while (q.next()) {
        const QDate date = q.value(2).toDate();
        if (f.daysLimit > 0 && date.isValid() && date.daysTo(f.today) > f.daysLimit)
            continue;
        const int customer = q.value(0).toInt();
        if (!f.selected.isEmpty() && !f.selected.contains(customer))
            continue;
        const auto company = companies.value(q.value(1).toInt(), {0, QString()});
        if (company.first == 1)
            continue;
        auto it = byCustomer.find(customer);
        if (it != byCustomer.end()) {
            if (date > it->datUltCom)
                it->datUltCom = date;
            continue;
        }
        MailingRow r;
        r.codigo = customer;
        r.hasName = !q.value(3).isNull();
        r.nomCli = q.value(3).toString();
        r.telefone = q.value(4).toString();
        r.cidade = q.value(5).toString();
        r.hasEmail = !q.value(6).isNull();
        r.email = q.value(6).toString();
        r.nomEmp = company.second;
        r.datUltCom = date;
        byCustomer.insert(customer, r);
    }
    QList<MailingRow> rows = byCustomer.values();
    std::sort(rows.begin(), rows.end(), [](const MailingRow& a, const MailingRow& b) {
        const int c = TextOrder::compare(a.nomCli, b.nomCli);
        return c != 0 ? c < 0 : a.codigo < b.codigo;
    });
    return rows;
}

QString CustomerMailingList::sheetDate(const QDate& d)
{
    return d.toString(QStringLiteral("dd' . 'MM' . 'yyyy"));
}

sheet::XlsxWriter CustomerMailingList::workbook(const QList<MailingRow>& rows, const QString& companyLabel,
                                                const QString& periodText)
{
    sheet::XlsxWriter w;
    w.setText(0, 0, QStringLiteral("Clientes que compraram no período - endereços de e-mail"));
    w.setText(1, 0, QStringLiteral("Repr.: ") + companyLabel);
    w.setText(2, 0, periodText);
    w.setText(3, 0, QStringLiteral("Cliente"));
    w.setText(3, 1, QStringLiteral("EMAIL"));
    w.setText(3, 2, QStringLiteral("DAT.ULT.PEDIDO"));
    int row = 5;
    for (const MailingRow& r : rows) {
        w.setText(row, 0, r.hasName ? r.nomCli : QStringLiteral("SEM CLIENTE"));
        w.setText(row, 1, r.hasEmail ? r.email : QStringLiteral("SEM EMAIL"));
        w.setText(row, 2, sheetDate(r.datUltCom));
        ++row;
    }
    w.autoFitColumns();
    return w;
}

report::PreparedReport CustomerMailingList::prepareReport(const QList<MailingRow>& rows, const QString& agency,
                                                          const QString& companyLine, const QString& periodText)
{
    report::MemoryDataset data({QStringLiteral("Codigo"), QStringLiteral("NomCli"), QStringLiteral("DatUltCom"),
                                QStringLiteral("Email")});
    for (const MailingRow& r : rows)
        data.addRow({r.codigo, r.nomCli, r.datUltCom, r.email});
    report::Report rep = report::Report::fromFile(templatePath());
    rep.text(QStringLiteral("NomeAgencia")).setText(agency);
    rep.text(QStringLiteral("FilRepR")).setText(companyLine);
    rep.text(QStringLiteral("PeriodoRel")).setText(periodText);
    rep.setDataset(QStringLiteral("TCapPed"), &data);
    return rep.prepare();
}

} // namespace Mail

#include "reports/general/last_orders_065_gathering.h"

#include "reports/frame/report_run.h"
#include "reports/general/general_templates.h"
#include "reports/general/registry_names.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "ui/calendar_dates.h"
#include "ui/lookup_filter.h"

#include <QFile>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>
#include <vector>

namespace reports {

namespace lastOrders {

QString sellerEmail(TDMTab& dm, int seller)
{
    // the address the mail goes to: a failed read is said (DbError), no mail drafted to no one
    return Sql::scalar(dm.KalmetQuibTransFB(), QStringLiteral("select EMAIL from VENDEDOR where CODIGO = :Ven"),
                       {{QStringLiteral(":Ven"), seller}})
        .toString()
        .trimmed();
}

namespace {

struct LastOrder {
    int pedido = 0;
    QDate data;
    QString condicao, desmul;
    Money valor;
};

struct Company {
    int codigo = 0;
    QString nome, fantasia;
};

quint64 pairKey(int customer, int company)
{
    return (quint64(quint32(customer)) << 32) | quint32(company);
}

// dd/mm/yyyy, as QDate::toString would give it, written in place: a line is built for each last
// order of every customer
void appendDay(QString& out, const QDate& d)
{
    int y = 0, m = 0, day = 0;
    d.getDate(&y, &m, &day);
    if (y < 0 || y > 9999) {
        out += d.toString(QStringLiteral("dd/MM/yyyy"));
        return;
    }
    const QChar text[10] = {QChar(u'0' + day / 10),     QChar(u'0' + day % 10),      QChar(u'/'),
                            QChar(u'0' + m / 10),       QChar(u'0' + m % 10),        QChar(u'/'),
                            QChar(u'0' + y / 1000),     QChar(u'0' + y / 100 % 10),  QChar(u'0' + y / 10 % 10),
                            QChar(u'0' + y % 10)};
    out.append(text, 10);
}

} // namespace

ReportResult gather(ReportRun& run)
{
    const ReportRequest& q = run.request();
    // the customers, and those of the e-mailed list (the items)
    ReportResult r = resultOf(lastOrders065());
    const QDate since = CalendarDates::fromField(q.text(QLatin1String(kSince)));
    const int region = q.code(QStringLiteral("region")), customer = q.code(QStringLiteral("customer"));
    const int seller = q.code(QStringLiteral("seller")), company = q.code(QStringLiteral("company"));
    const int segment = q.code(QStringLiteral("segment"));

    std::vector<Company> companies;
    {
        QSqlQuery c = run.exec(DbId::Trans, QStringLiteral("select CODIGO, NOME, NOMEFANTASIA from REPRES"
                                                           " where coalesce(ESTADO, 0) <> 1 order by CODIGO"));
        while (c.next())
            companies.push_back({c.value(0).toInt(), c.value(1).toString(), c.value(2).toString()});
    }
    // every customer gets a row only while one active company exists
    if (companies.empty())
        return r;
    QSet<int> buyers;
    if (segment != 0) {
        QSqlQuery s = run.exec(DbId::Trans, QStringLiteral("select CODCLI from SEGCLI where CODSEG = :Seg"),
                               {{QStringLiteral(":Seg"), segment}});
        while (s.next())
            buyers.insert(s.value(0).toInt());
    }
    QHash<int, QString> groups;
    {
        QSqlQuery g = run.exec(DbId::Main, QStringLiteral("select CODIGO, DESCRICAO from GRUCLI"));
        while (g.next())
            groups.insert(g.value(0).toInt(), g.value(1).toString());
    }

    // each customer's last order per company: the latest date, the higher number on one date.
    // The orders from the start date on are read once as they lie and the latest kept per pair:
    // ranking them in the engine sorts every order of the period first. An order before the
    // start or without a date could never give a line, so the engine leaves it out.
    QHash<quint64, LastOrder> last;
    {
        QString o = QStringLiteral("select CODIGOCLIENTE, CODIGOFORNECEDOR, PEDIDO, DATAPEDIDO, CONDICAOPAGAMENTO, DESMUL, VALORPEDIDO"
                                   " from CAPPED where DATAPEDIDO is not null");
        QVariantMap p;
        if (since.isValid()) {
            o += QStringLiteral(" and DATAPEDIDO >= :Ini");
            p.insert(QStringLiteral(":Ini"), since);
        }
        if (company != 0) {
            o += QStringLiteral(" and CODIGOFORNECEDOR = :Rep");
            p.insert(QStringLiteral(":Rep"), company);
        }
        if (customer != 0) {
            o += QStringLiteral(" and CODIGOCLIENTE = :Cli");
            p.insert(QStringLiteral(":Cli"), customer);
        }
        QSqlQuery l = run.exec(DbId::Main, o, p);
        while (l.next()) {
            const quint64 key = pairKey(l.value(0).toInt(), l.value(1).toInt());
            const int pedido = l.value(2).toInt();
            const QDate data = l.value(3).toDate();
            auto it = last.find(key);
            if (it != last.end() && (data < it->data || (data == it->data && pedido < it->pedido)))
                continue;
            LastOrder won{pedido, data, l.value(4).toString(), l.value(5).toString(), Money::fromVariant(l.value(6))};
            if (it == last.end())
                last.insert(key, std::move(won));
            else
                *it = std::move(won);
        }
    }
    // the last orders with active companies, by customer and then in the companies' order
    struct Line {
        int customer, company;
        const LastOrder* order;
    };
    std::vector<Line> byCustomer;
    {
        QHash<int, int> active;
        for (int i = 0; i < int(companies.size()); ++i)
            active.insert(companies[size_t(i)].codigo, i);
        byCustomer.reserve(size_t(last.size()));
        for (auto it = last.cbegin(); it != last.cend(); ++it)
            if (const auto co = active.constFind(int(quint32(it.key()))); co != active.cend())
                byCustomer.push_back({int(quint32(it.key() >> 32)), *co, &it.value()});
        std::sort(byCustomer.begin(), byCustomer.end(), [](const Line& x, const Line& y) {
            return x.customer != y.customer ? x.customer < y.customer : x.company < y.company;
        });
    }
    QHash<int, int> firstLine;
    firstLine.reserve(qsizetype(byCustomer.size()));
    for (int i = int(byCustomer.size()) - 1; i >= 0; --i)
        firstLine.insert(byCustomer[size_t(i)].customer, i);
    const bool tradeNames = q.ticked(QLatin1String(kTradeNames));
    const QString ped = QStringLiteral(" - Ped.: "), dash = QStringLiteral(" - ");
    auto linesOf = [&](int codigo) {
        QString lines;
        const auto first = firstLine.constFind(codigo);
        if (first == firstLine.cend())
            return lines;
        lines.reserve(256);
        for (size_t i = size_t(*first); i < byCustomer.size() && byCustomer[i].customer == codigo; ++i) {
            const Company& co = companies[size_t(byCustomer[i].company)];
            const LastOrder& o = *byCustomer[i].order;
            lines += tradeNames ? co.fantasia : co.nome;
            lines += ped;
            lines += QString::number(o.pedido);
            lines += dash;
            appendDay(lines, o.data);
            lines += dash;
            lines += o.condicao;
            lines += dash;
            lines += o.desmul;
            lines += u' ';
            lines += o.valor.toString(2, true);
            lines += u'\n';
        }
        return lines;
    };

    // the active customers the filters leave, each with its lines
    QString sql = QStringLiteral("select NOME, CONTATO, CODIGO, RUA, BAIRRO, CIDADE, EMAIL, NOMEFAN, CODGRU, COMPLEMENTO, NUMERO,"
                                 " CGC, IE, TELEFONE, FAX from CLIENTE where SITUACAO = 0");
    QVariantMap params;
    // a customer without seller is left out by any seller, as its code reads 0
    if (seller != 0) {
        sql += QStringLiteral(" and CODVEN = :Ven");
        params.insert(QStringLiteral(":Ven"), seller);
    }
    if (region != 0) {
        sql += QStringLiteral(" and CODIGOREGIAO = :Reg");
        params.insert(QStringLiteral(":Reg"), region);
    }
    if (customer != 0) {
        sql += QStringLiteral(" and CODIGO = :Cli");
        params.insert(QStringLiteral(":Cli"), customer);
    }
    if (!q.cities.isEmpty()) {
        sql += QStringLiteral(" and (%1)").arg(cityCondition(q.cities, params));
    }
    QSqlQuery c = run.exec(DbId::Main, sql, params);
    while (c.next()) {
        const int codigo = c.value(2).toInt();
        if (segment != 0 && !buyers.contains(codigo))
            continue;
        const QString cidade = c.value(5).toString(), bairro = c.value(4).toString(), nome = c.value(0).toString();
        const int grupo = c.value(8).toInt();
        const QString lines = linesOf(codigo);
        r.rows.add()
            .set("Nome", nome.left(80))
            .set("Contato", c.value(1).toString())
            .set("CODIGO", codigo)
            .set("Rua", c.value(3).toString())
            .set("Bairro", bairro)
            .set("Cidade", cidade)
            .set("Email", c.value(6).toString())
            .set("Obs", lines)
            .set("Classifica", (cidade + bairro + nome).left(250))
            .set("NomeFan", c.value(7).toString())
            .set("Grupo", groups.value(grupo).left(60))
            .set("COMPLEMENTO", c.value(9).toString())
            .set("NUMERO", c.value(10).toString())
            .set("Cnpj", c.value(11).toString())
            .set("IE", c.value(12).toString())
            .set("Sel", (lines.isEmpty() ? 0 : 1))
            .set("Telefone", c.value(13).toString())
            .set("Celular", c.value(14).toString())
            .set("CODGRU", grupo);
        if (run.step())
            return r;
    }

    if (q.ticked(QLatin1String(kGroups))) {
        QHash<int, QStringList> members;
        QSqlQuery m = run.exec(DbId::Main, QStringLiteral("select CODGRU, CODIGO, NOME, CGC, CIDADE from CLIENTE"
                                                          " where CODGRU <> 0 order by CODIGO"));
        while (m.next())
            members[m.value(0).toInt()] << QStringLiteral("%1 - %2 - %3 - %4")
                                               .arg(m.value(1).toInt())
                                               .arg(m.value(2).toString(), m.value(3).toString(), m.value(4).toString());
        const int obs = r.rows.column(QStringLiteral("Obs")), gru = r.rows.column(QStringLiteral("CODGRU"));
        for (const ReportTable::Row row : r.rows.rows)
            if (const int g = row[gru].toInt(); g != 0 && members.contains(g))
                r.rows.set(row.index(), obs, row[obs].toString() + u'\n' + members.value(g).join(u'\n') + u'\n');
    }
    r.rows.sortBy({QStringLiteral("Classifica")});
    // the e-mailed list keeps the customers with history when asked
    const int sel = r.rows.column(QStringLiteral("Sel"));
    r.items = r.rows;
    if (q.ticked(QLatin1String(kHistoryOnly)))
        r.items.keepOnly([sel](const ReportTable::Row& row) { return row[sel].toInt() == 1; });
    return r;
}

} // namespace lastOrders

namespace {

ReportDefinition make065()
{
    using namespace lastOrders;
    ReportDefinition d;
    d.window = QStringLiteral("TRepForDet065");
    d.title = QStringLiteral("Por região/cidade - com último pedido  - 065");
    // no customer to list still previews the report, as every print does
    d.printsWhenEmpty = true;
    {
        using C = ReportColumn;
        d.columns = {C::text("Cidade").grouped(),
                     C::text("Bairro").grouped(),
                     C::integer("CODIGO"),
                     C::text("Nome"),
                     C::text("NomeFan"),
                     C::text("NUMERO"),
                     C::text("COMPLEMENTO"),
                     C::text("Rua"),
                     C::text("Cnpj"),
                     C::text("IE"),
                     C::text("Celular"),
                     C::text("Telefone"),
                     C::text("Contato"),
                     C::text("Email"),
                     C::text("Grupo"),
                     C::text("Obs"),
                     // the print's order (city, district, name), a customer with history (1), its group
                     C::text("Classifica"),
                     C::integer("Sel"),
                     C::integer("CODGRU")};
    }
    d.itemColumns = d.columns;
    d.period.present = false;
    FilterSpec seller = FilterSpec::of(LookupFilterKinds::seller(), "SpeedButton4", "FVen", "SpeedButton5",
                                       QStringLiteral("FILTRAR POR VENDEDOR (nos clientes e nos pedidos)"), "Situacao3");
    seller.steering = 0;
    d.filters << FilterSpec::of(LookupFilterKinds::region(), "SpeedButton1", "FReg", "SpeedButton7",
                                QStringLiteral("FILTRAR POR REGIÃO"), "Situacao")
              << FilterSpec::of(LookupFilterKinds::company(), "SpeedButton22", "FRep", "SpeedButton2",
                                QStringLiteral("FILTRAR POR REPRESENTADA (nos pedidos)"), "Situacao2")
              << seller
              << FilterSpec::of(LookupFilterKinds::customer(), "SpeedButton6", "FCli", "SpeedButton3",
                                QStringLiteral("FILTRAR POR CLIENTE"));
    for (FilterSpec& f : d.filters)
        f.memoAlways = true;
    const OptionSpec since = OptionSpec::date(QLatin1String(kSince), QStringLiteral("Dt.Inicial da verificação do pedido"));
    OptionSpec noDistricts = OptionSpec::check(QLatin1String(kNoDistricts), QStringLiteral("Sem Bairros"));
    noDistricts.initial = 1;
    OptionSpec history = OptionSpec::check(QLatin1String(kHistoryOnly), QStringLiteral("Que apapreça sómente os clientes com histórico"));
    history.initial = 1;
    d.options << since << noDistricts << OptionSpec::check(QLatin1String(kGroups), QStringLiteral("Com grupos dos clentes"))
              << OptionSpec::check(QLatin1String(kTradeNames), QStringLiteral("Com nome fantasia nas representadas")) << history;
    d.citySelection = true;
    d.segmentChoice = true;
    d.nameOptions = false;
    d.mailOption = true;
    d.stopDiscards = true;
    d.stopMessage = QStringLiteral("Processo interrompido pelo usuário");
    d.printCaption = QStringLiteral("IMPRIMIR");
    d.check = [](const ReportRequest& q, TDMTab&) {
        return CalendarDates::fromField(q.text(QLatin1String(kSince))).isValid() ? QString() : QStringLiteral("Data Inválida");
    };
    d.gather = lastOrders::gather;
    d.layout = [](const ReportRequest& q, const ReportResult&) {
        LayoutChoice c;
        c.templatePath = general::templatePath(q.ticked(QLatin1String(kNoDistricts)) ? "last_orders_nodistrict_065" : "last_orders_065");
        c.dataset = QStringLiteral("frxDBDatasetCli");
        // the preview lists every customer; the e-mailed PDF those with history when asked
        c.items = q.ticked(QStringLiteral("PorEmail"));
        c.memos.insert(QStringLiteral("Situacao4"), q.label(QStringLiteral("segment")));
        c.memos.insert(QStringLiteral("DatIni"), q.text(QLatin1String(kSince)));
        return c;
    };
    MailSpec mail;
    mail.filePrefix = QStringLiteral("RelVen_");
    mail.archival = false;
    mail.subject = QStringLiteral("Relatorio");
    // the attachment list goes once the e-mail window has closed
    mail.handedOver = [](const QString& listPath) { QFile::remove(listPath); };
    mail.recipient = [](TDMTab& dm) {
        int code = 0;
        QLabel name;
        LookupFilter choice{LookupFilterKinds::seller(), &code, &name};
        choice.steering = 0;
        choice.apply();
        return code != 0 ? sellerEmail(dm, code) : QString();
    };
    d.mail = mail;
    return d;
}

} // namespace

const ReportDefinition& lastOrders065()
{
    static const ReportDefinition d = make065();
    return d;
}

} // namespace reports

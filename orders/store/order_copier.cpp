#include "orders/store/order_copier.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/store/document_numbers.h"
#include "orders/model/order_entry_state.h"
#include "orders/store/order_header_store.h"
#include "ui/messages.h"
#include "ui/registry_store.h"

#include <QHash>
#include <optional>
#include <QSet>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace ordercopier {

using F = OrderCopier::From;

OrderCopier::Rule src(const QVariant& fallback = {}) { return {F::Source, fallback}; }
OrderCopier::Rule fixed(const QVariant& v) { return {F::Fixed, v}; }
OrderCopier::Rule rule(F f, const QVariant& v = {}) { return {f, v}; }

const QVariant kZero = 0;
const QVariant kDot = QStringLiteral(".");
const QVariant kDots = QStringLiteral("..");

// Item columns whose null source value is replaced.
const QHash<QString, QVariant>& itemFallbacks()
{
    static const QHash<QString, QVariant> f = {
        {QStringLiteral("DES"), kDot},
        {QStringLiteral("COMPLEMENTO"), kDots},
        {QStringLiteral("VALLIQCOMIMP"), kZero},
        {QStringLiteral("CODESC"), kZero},
    };
    return f;
}

// The item's product and colour as its discount rows carry them.
QString discountProduct(const QVariant& v)
{
    const QString p = v.toString().trimmed();
    return p.isEmpty() ? QStringLiteral("*") : p;
}

QString discountColour(const QVariant& v)
{
    const QString c = v.toString().trimmed();
    return c.isEmpty() || c == QLatin1String(".") ? QStringLiteral("*") : c;
}

// One statement prepared once and run for each row of a copy.
class Prepared {
public:
    Prepared(const QSqlDatabase& db, const QString& sql) : q_(db)
    {
        if (!q_.prepare(sql))
            throw DbError(QStringLiteral("ERRO NO COMANDO"), q_.lastError());
    }
    void run(const QVariantMap& params)
    {
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            q_.bindValue(it.key(), it.value());
        if (!q_.exec())
            throw DbError(QStringLiteral("ERRO NO BANCO DE DADOS"), q_.lastError());
    }

private:
    QSqlQuery q_;
};

} // namespace ordercopier

const QList<OrderCopier::Column>& OrderCopier::headerColumns()
{
    using namespace ordercopier;
    static const QList<Column> c = {
        {QStringLiteral("PEDIDO"), rule(F::NewNumber), {}},
        {QStringLiteral("PEDIDOREP"), fixed(QStringLiteral("0")), {}},
        {QStringLiteral("PEDIDOVENDEDOR"), fixed(kZero), {}},
        {QStringLiteral("CODIGOVENDEDOR"), src(), {}},
        {QStringLiteral("CODIGOCLIENTE"), rule(F::Customer), src(kZero)},
        {QStringLiteral("CODIGOFORNECEDOR"), src(), {}},
        {QStringLiteral("CODIGOTRANSPORTADORA"), src(), {}},
        {QStringLiteral("DATAPEDIDO"), rule(F::Today), {}},
        {QStringLiteral("DATAENTREGA"), src(kDots), {}},
        {QStringLiteral("COMPRADOR"), rule(F::Buyer, kDots), src(kDots)},
        {QStringLiteral("FORMAPAGAMENTO"), src(kDots), {}},
        {QStringLiteral("OBSERVACAO"), rule(F::Remark, kDots), {}},
        {QStringLiteral("OBSERVACAONOTA"), src(kDots), {}},
        {QStringLiteral("CONDICAOPAGAMENTO"), src(), {}},
        {QStringLiteral("VALORPEDIDO"), src(), {}},
        {QStringLiteral("VALORENTREGUE"), fixed(kZero), {}},
        {QStringLiteral("VALORCOMISSAO"), fixed(kZero), {}},
        {QStringLiteral("SALDOPEDIDO"), fixed(kZero), {}},
        {QStringLiteral("SALDOCOMISSAO"), fixed(kZero), {}},
        {QStringLiteral("LANCADO"), fixed(kZero), {}},
        {QStringLiteral("COLECAO"), src(kDots), {}},
        {QStringLiteral("TOTIPI"), src(kZero), {}},
        {QStringLiteral("REAJUSTE"), rule(F::SourceAsInteger, kZero), {}},
        {QStringLiteral("REAJUSTECONDICIONAL"), fixed(kDot), {}},
        {QStringLiteral("TOTDES"), src(kZero), {}},
        {QStringLiteral("DESMUL"), src(kDot), {}},
        {QStringLiteral("COMISSAOVENDEDOR"), fixed(kZero), {}},
        {QStringLiteral("COMISSAOPAGAVENDEDOR"), fixed(kZero), {}},
        {QStringLiteral("PERCAPL"), fixed(kZero), {}},
        {QStringLiteral("FORMAAPL"), fixed(kDot), {}},
        {QStringLiteral("QTDTOTAL"), src(kZero), {}},
        {QStringLiteral("ESTADO"), rule(F::SourceAsInteger, kZero), {}},
        {QStringLiteral("TABELA"), fixed(kDot), {}},
        {QStringLiteral("PEDSEQREP"), rule(F::CompanySequence), {}},
        {QStringLiteral("TABIND"), fixed(kZero), {}},
        {QStringLiteral("BORDERO"), fixed(kZero), {}},
        {QStringLiteral("FRETE"), src(kDot), {}},
        {QStringLiteral("CANCELADO"), fixed(kZero), {}},
        {QStringLiteral("MOTIVO"), fixed(kDot), {}},
        {QStringLiteral("COTA"), fixed(kZero), {}},
        {QStringLiteral("PERAJU"), fixed(kZero), {}},
        {QStringLiteral("DIF"), fixed(kZero), {}},
        {QStringLiteral("TOTSUBTRI"), src(kZero), {}},
        {QStringLiteral("DIFIPI"), fixed(kZero), {}},
        {QStringLiteral("PERFAT"), fixed(kZero), {}},
        {QStringLiteral("PERCOMREP"), fixed(kZero), {}},
        {QStringLiteral("REFERENCIA"), src(kDots), {}},
        {QStringLiteral("PERNFPF"), src(kZero), {}},
        {QStringLiteral("VALORPF"), src(kZero), {}},
        {QStringLiteral("VALORPD"), src(kZero), {}},
        {QStringLiteral("SEL"), fixed(kDot), {}},
        {QStringLiteral("VALDESDIG"), fixed(kZero), {}},
        {QStringLiteral("ORDCOM"), src(kDots), {}},
        {QStringLiteral("PERCOMVEN"), src(kZero), {}},
        {QStringLiteral("PROGRAMADO"), fixed(kZero), rule(F::SourceOrder)},
        {QStringLiteral("DATAPROGRAMACAO"), fixed(QVariant(QMetaType::fromType<QDate>())), rule(F::ProgrammedDate)},
        {QStringLiteral("ENTFAT"), fixed(kZero), {}},
        {QStringLiteral("VALPEDCOM"), fixed(kZero), {}},
        {QStringLiteral("REDESPACHE"), fixed(kZero), {}},
    };
    return c;
}

OrderCopier::OrderCopier(TDMTab& dm, DocumentNumbers& numbers, OrderHeaderStore& headers)
    : dm_(dm), numbers_(numbers), headers_(headers)
{
}

OrderCopier::Result OrderCopier::copy(const Request& r)
{
    Result out;
    out.companySequence = headers_.advanceCompanySequence(r.company);
    out.number = numbers_.reserve();
    try {
        write(r, out.number, out.companySequence);
    } catch (const DbError&) {
        try {
            numbers_.release();
        } catch (const DbError&) {
        }
        throw;
    }
    numbers_.headerStored();
    return out;
}

void OrderCopier::write(const Request& r, int number, int companySequence)
{
    using namespace ordercopier;
    TxGuard tx(dm_.db(DbId::Main));
    const QVariantMap source{{QStringLiteral("P"), r.source}};

    // header
    QSqlQuery head = Sql::exec(tx.db(), QStringLiteral("select * from CAPPED where PEDIDO = :P"), source);
    if (!head.next())
        throw DbError(QStringLiteral("PEDIDO %1 NÃO EXISTE - NADA FOI COPIADO").arg(r.source));
    const QSqlRecord h = head.record();
    head.finish();
    QStringList columns;
    QVariantMap params;
    for (const Column& c : headerColumns()) {
        const Rule& ru = r.kind == Kind::Programmed && c.programmed ? *c.programmed : c.copy;
        const QVariant sv = h.value(c.name);
        QVariant v;
        switch (ru.from) {
        case From::Source: v = sv.isNull() ? ru.value : sv; break;
        case From::Fixed: v = ru.value; break;
        case From::SourceAsInteger: {
            bool ok = false;
            const int n = sv.toString().trimmed().toInt(&ok);
            v = sv.isNull() || !ok ? ru.value : QVariant(n);
            break;
        }
        case From::NewNumber: v = number; break;
        case From::Customer: v = r.customer; break;
        case From::Buyer: v = r.buyer.trimmed().isEmpty() ? ru.value : QVariant(r.buyer); break;
        case From::Today: v = r.today; break;
        case From::Remark:
            v = r.remark.isEmpty() ? QVariant(RegistryStore::noteBytes(ru.value.toString()))
                                   : QVariant(RegistryStore::noteBytes(r.remark));
            break;
        case From::CompanySequence: v = companySequence; break;
        case From::SourceOrder: v = r.source; break;
        case From::ProgrammedDate: v = r.programmedDate; break;
        }
        columns << c.name;
        params.insert(QLatin1Char(':') + c.name, v);
    }
    Sql::exec(tx.db(), Sql::insertSql(QStringLiteral("CAPPED"), columns), params);

    // final discounts, numbered from 1 in the source's order
    {
        QSqlQuery f = Sql::exec(tx.db(), QStringLiteral("select PERCENTUAL from PERMULFIN where PEDIDO = :P order by SEQ"), source);
        QList<QVariant> percents;
        while (f.next())
            percents << f.value(0);
        f.finish();
        int seq = 0;
        for (const QVariant& p : percents)
            Sql::exec(tx.db(), QStringLiteral("insert into PERMULFIN (PEDIDO, SEQ, PERCENTUAL) values (:P, :S, :V)"),
                      {{QStringLiteral("P"), number}, {QStringLiteral("S"), ++seq}, {QStringLiteral("V"), p}});
    }
    if (!r.withItems) {
        tx.commit();
        return;
    }

    // items with every column
    QSet<QPair<QString, QString>> pairs; // product and colour of the items
    {
        QSqlQuery it = Sql::exec(tx.db(), QStringLiteral("select * from IMPPED where PEDIDO = :P order by ITEM"), source);
        QList<QSqlRecord> rows;
        while (it.next())
            rows << it.record();
        it.finish();
        std::optional<Prepared> insert;
        QStringList cols;
        int written = 0;
        for (const QSqlRecord& row : rows) {
            if (!insert) {
                for (int i = 0; i < row.count(); ++i)
                    cols << row.fieldName(i).toUpper();
                insert.emplace(tx.db(), Sql::insertSql(QStringLiteral("IMPPED"), cols));
            }
            QVariantMap p;
            for (int i = 0; i < row.count(); ++i) {
                QVariant v = row.value(i);
                if (v.isNull())
                    v = itemFallbacks().value(cols[i], v);
                p.insert(QLatin1Char(':') + cols[i], v);
            }
            p.insert(QStringLiteral(":PEDIDO"), number);
            insert->run(p);
            pairs.insert({discountProduct(row.value(QStringLiteral("PRODUTO"))), discountColour(row.value(QStringLiteral("COR")))});
            if (onItem)
                onItem(++written);
        }
    }

    // item discounts of the items' products and colours: each source row once, with its item,
    // numbered from 1 per product and colour in the source's order
    {
        struct Row {
            QVariant item, percent;
            QString product, colour;
        };
        QList<Row> rows;
        QSqlQuery d = Sql::exec(tx.db(),
                                QStringLiteral("select ITEM, PRODUTO, COR, PERCENTUAL from PERMUL where PEDIDO = :P order by SEQ, ITEM"),
                                source);
        while (d.next()) {
            Row row{d.value(0), d.value(3), d.value(1).toString(), d.value(2).toString()};
            if (pairs.contains({row.product.trimmed(), row.colour.trimmed()}))
                rows << row;
        }
        d.finish();
        QHash<QPair<QString, QString>, int> seqs;
        Prepared insert(tx.db(), QStringLiteral("insert into PERMUL (PEDIDO, ITEM, PRODUTO, COR, SEQ, PERCENTUAL) "
                                                "values (:P, :I, :Pr, :C, :S, :V)"));
        for (const Row& row : rows) {
            const int seq = ++seqs[{row.product.trimmed(), row.colour.trimmed()}];
            insert.run({{QStringLiteral(":P"), number},
                        {QStringLiteral(":I"), row.item},
                        {QStringLiteral(":Pr"), row.product},
                        {QStringLiteral(":C"), row.colour},
                        {QStringLiteral(":S"), seq},
                        {QStringLiteral(":V"), row.percent}});
        }
    }
    tx.commit();
}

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
    if (!OrderEntryState::requireOrderShown(in.cond, in.pedido, in.company))
        return Outcome::NoOrder;
    if (!OrderEntryState::requireCalculated(in.calculationPending))
        return Outcome::NotCalculated;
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

#include "orders/calc/order_calculator.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/store/order_xml_copy.h"
#include "registries/option_string.h"
#include "ui/messages.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

using OrderArith::round4;

Money OrderCalcItem::quantity() const
{
    Money q;
    for (const Money& s : sizes)
        q = OrderArith::sum(q, s);
    return q.isZero() ? storedQuantity : q;
}

QString OrderCalculator::outletMessage(const OrderCalcItem& item)
{
    return QStringLiteral(" Item: ") + QString::number(item.item) + QStringLiteral(" COM DESCONTO INDEVIDO ")
        + item.produto;
}

OrderCalcResult OrderCalculator::calculate(const OrderCalcData& data)
{
    OrderCalcResult out;
    OrderRunning run;
    for (const OrderCalcItem& it : data.items) {
        ItemStepInput in;
        in.typedPrice = it.typedPrice;
        in.storedQuantity = it.storedQuantity;
        in.sizes = QList<Money>(it.sizes.begin(), it.sizes.end());
        in.itemDiscount = it.itemDiscount;
        in.itemChain = it.chain;
        in.finalChain = data.finalChain;
        in.invoicedChain = data.invoicedChain;
        in.restChain = data.restChain;
        in.invoicedShare = data.perNfPF;
        in.ipiRate = it.ipiRate;
        in.stRate = it.stRate;
        in.ipiOff = data.sw.ipiOff;
        in.exempt = data.sw.exempt;
        in.noIpi = data.sw.noIpi;
        in.noSt = data.sw.noSt;
        in.finalOnTotal = data.sw.finalOnTotal;
        in.outlet = it.outlet;
        OrderCalcLine line;
        line.step = calculateItemStep(in, run);
        line.prices = storedPrices(line.step, data.sw.pricesWithoutTaxes, data.sw.totalWithTaxes);
        for (int i = 0; i < line.step.outletMessages; ++i)
            out.outletMessages << outletMessage(it);
        out.lines << line;
    }
    for (const Money& p : data.finalChain)
        if (!p.isZero())
            out.desMul += OrderArith::shortText(p) + QStringLiteral("% ");
    out.totPed = round4(run.value);
    if (data.sw.finalOnTotal)
        applyFinalChainToTotal(data.finalChain, run);
    out.value = round4(run.value);
    out.totIpi = round4(run.totIpi);
    out.totSubTri = round4(run.totSubTri);
    out.totDes = run.totDes;
    out.quantity = round4(run.quantity);
    out.outletCount = run.outletCount;
    return out;
}

namespace {
Money moneyAt(const QSqlQuery& q, const char* column)
{
    return Money::fromVariant(q.value(QString::fromLatin1(column)));
}

QList<Money> percentages(QSqlQuery& q)
{
    QList<Money> out;
    while (q.next())
        out << Money::fromVariant(q.value(0));
    return out;
}
}

OrderCalcData OrderCalcStore::load(int pedido, int company, OrderCalcSwitches sw) const
{
    return loadWith(dm_.db(DbId::Main), pedido, company, sw, false, false, nullptr);
}

OrderCalcData OrderCalcStore::loadStored(QSqlDatabase& db, int pedido, bool lock, int* company) const
{
    return loadWith(db, pedido, 0, {}, lock, true, company);
}

OrderCalcData OrderCalcStore::loadWith(QSqlDatabase main, int pedido, int company, OrderCalcSwitches sw, bool lock,
                                       bool fromHeader, int* storedCompany) const
{
    OrderCalcData d;
    d.pedido = pedido;
    const QVariantMap byOrder{{QStringLiteral("Pedido"), pedido}};
    const QSqlDatabase trans = dm_.db(DbId::Trans);
    const QString locked = lock ? QStringLiteral(" with lock") : QString();

    // 1 header, locked first: the rows below follow it
    QSqlQuery cap = Sql::exec(main,
        QStringLiteral("select CODIGOCLIENTE, PERNFPF, CODIGOFORNECEDOR from CapPed where PEDIDO = :Pedido") + locked,
        byOrder);
    int customer = 0;
    if (cap.next()) {
        customer = cap.value(0).toInt();
        d.perNfPF = Money::fromVariant(cap.value(1));
        if (fromHeader)
            company = cap.value(2).toInt();
    }
    cap.finish();
    if (storedCompany)
        *storedCompany = company;
    if (fromHeader) {
        const CompanyOptions opt = CompanyOptions::read(dm_, company);
        sw.noIpi = opt.semIpi();
        sw.noSt = opt.semSubTributaria();
        sw.finalOnTotal = opt.descontoSobreTotal();
        sw.pricesWithoutTaxes = opt.pricesWithoutTaxes();
        sw.totalWithTaxes = opt.totalWithTaxes();
    }
    d.sw = sw;

    // 2 company
    QSqlQuery rep = Sql::exec(trans, QStringLiteral("select IPIINCIDE from REPRES where CODIGO = :Codigo"),
                              {{QStringLiteral("Codigo"), company}});
    d.sw.ipiOff = rep.next() && rep.value(0).toString().trimmed() == u"S";

    // 3 customer
    QSqlQuery cli = Sql::exec(main, QStringLiteral("select SITIPI from CLIENTE where CODIGO = :Codigo"),
                              {{QStringLiteral("Codigo"), customer}});
    d.sw.exempt = cli.next() && cli.value(0).toInt() == 1;

    // 4 items
    QSqlQuery items = Sql::exec(main,
        QStringLiteral("select FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, VALORDIGITADO, QTDTOTAL, "
                       "PERCDES, IPIPER, SUBTRI, T1, T2, T3, T4, T5, T6, T7, T8, T9, T10, T11, T12, T13, T14, T15 "
                       "from ImpPed where PEDIDO = :Pedido order by ITEM") + locked,
        byOrder);
    while (items.next()) {
        OrderCalcItem it;
        it.fornecedor = items.value(0).toInt();
        it.classe = items.value(1).toInt();
        it.seqUsuario = items.value(2).toInt();
        it.cor = items.value(3).toString();
        it.seq = items.value(4).toInt();
        it.item = items.value(5).toInt();
        it.produto = items.value(6).toString();
        it.typedPrice = moneyAt(items, "VALORDIGITADO");
        it.storedQuantity = moneyAt(items, "QTDTOTAL");
        it.itemDiscount = moneyAt(items, "PERCDES");
        it.ipiRate = moneyAt(items, "IPIPER");
        it.stRate = moneyAt(items, "SUBTRI");
        for (int i = 0; i < 15; ++i)
            it.sizes[i] = Money::fromVariant(items.value(12 + i));
        d.items << it;
    }
    items.finish();

    // 5 item chains, all lines at once
    QSqlQuery chains = Sql::exec(main,
        QStringLiteral("select ITEM, PERCENTUAL from PERMUL where PEDIDO = :Pedido order by ITEM, SEQ"), byOrder);
    QHash<int, QList<Money>> chainOf;
    while (chains.next())
        chainOf[chains.value(0).toInt()] << Money::fromVariant(chains.value(1));
    for (OrderCalcItem& it : d.items)
        it.chain = chainOf.value(it.item);

    // 6 final chain
    QSqlQuery fin = Sql::exec(main, QStringLiteral("select PERCENTUAL from PerMulFin where PEDIDO = :Pedido order by SEQ"),
                              byOrder);
    d.finalChain = percentages(fin);

    // 7 invoiced-share chains
    QSqlQuery nf = Sql::exec(main,
        QStringLiteral("select TIPO, PERCENTUAL from PERMULNF where PEDIDO = :Pedido and TIPO in (1, 2) order by TIPO, ID"),
        byOrder);
    while (nf.next())
        (nf.value(0).toInt() == 1 ? d.invoicedChain : d.restChain) << Money::fromVariant(nf.value(1));

    // 8 outlet products (ATIVADO 3), few whatever the order's size
    QSqlQuery outlet = Sql::exec(trans,
        QStringLiteral("select COD_LINHA, COD_DA_FABRICA from PRODUTO where ATIVADO = 3"));
    QSet<QPair<int, QString>> outlets;
    while (outlet.next())
        outlets.insert({outlet.value(0).toInt(), outlet.value(1).toString()});
    for (OrderCalcItem& it : d.items)
        it.outlet = outlets.contains({it.fornecedor, it.produto});
    return d;
}

void OrderCalcStore::save(const OrderCalcData& data, const OrderCalcResult& result, bool writeItems,
                          const std::function<void(int written)>& afterItem) const
{
    TxGuard tx(dm_.db(DbId::Main));
    saveIn(tx.db(), data, result, writeItems, afterItem);
    tx.commit();
}

void OrderCalcStore::saveIn(QSqlDatabase& db, const OrderCalcData& data, const OrderCalcResult& result, bool writeItems,
                            const std::function<void(int written)>& afterItem) const
{
    if (writeItems) {
        QSqlQuery up(db);
        up.prepare(QStringLiteral(
            "update ImpPed set QTDTOTAL = :QtdTotal, PRECOUNITARIO = :PrecoUnitario, PRECOTOTAL = :PrecoTotal, "
            "DES = :Des, PERCDES = :PercDes "
            "where PEDIDO = :Pedido and FORNECEDOR = :Fornecedor and CLASSE = :Classe and SEQUSUARIO = :SeqUsuario "
            "and COR = :Cor and SEQ = :Seq"));
        for (int i = 0; i < data.items.size(); ++i) {
            const OrderCalcItem& it = data.items.at(i);
            const OrderCalcLine& line = result.lines.at(i);
            up.bindValue(QStringLiteral(":QtdTotal"), line.step.q.toDouble());
            up.bindValue(QStringLiteral(":PrecoUnitario"), line.prices.unit.toDouble());
            up.bindValue(QStringLiteral(":PrecoTotal"), line.prices.total.toDouble());
            up.bindValue(QStringLiteral(":Des"), line.step.des);
            up.bindValue(QStringLiteral(":PercDes"), it.itemDiscount.toDouble());
            up.bindValue(QStringLiteral(":Pedido"), data.pedido);
            up.bindValue(QStringLiteral(":Fornecedor"), it.fornecedor);
            up.bindValue(QStringLiteral(":Classe"), it.classe);
            up.bindValue(QStringLiteral(":SeqUsuario"), it.seqUsuario);
            up.bindValue(QStringLiteral(":Cor"), it.cor);
            up.bindValue(QStringLiteral(":Seq"), it.seq);
            if (!up.exec())
                throw DbError(QStringLiteral("O CÁLCULO DO PEDIDO %1 NÃO FOI GRAVADO").arg(data.pedido), up.lastError());
            if (afterItem)
                afterItem(i + 1);
        }
    }
    Sql::exec(db,
              QStringLiteral("update CapPed set VALORPEDIDO = :Valor, TOTIPI = :TotIpi, TOTSUBTRI = :TotSubTri, "
                             "TOTDES = :TotDes, DESMUL = :DesMul, QTDTOTAL = :QtdTotal where PEDIDO = :Pedido"),
              {{QStringLiteral("Valor"), result.value.toDouble()},
               {QStringLiteral("TotIpi"), result.totIpi.toDouble()},
               {QStringLiteral("TotSubTri"), result.totSubTri.toDouble()},
               {QStringLiteral("TotDes"), result.totDes.toDouble()},
               {QStringLiteral("DesMul"), result.desMul},
               {QStringLiteral("QtdTotal"), result.quantity.toDouble()},
               {QStringLiteral("Pedido"), data.pedido}});
}

namespace {
// Another transaction changed a row between this one's start and its lock: start again.
bool orderCalcLockConflict(const DbError& e)
{
    const QString d = e.detail();
    return d.contains(QLatin1String("deadlock"), Qt::CaseInsensitive)
        || d.contains(QLatin1String("update conflict"), Qt::CaseInsensitive)
        || d.contains(QLatin1String("lock conflict"), Qt::CaseInsensitive);
}

void showOutletMessages(const OrderCalcResult& r)
{
    for (const QString& m : r.outletMessages)
        Messages::plain(m);
    if (r.outletCount != 0)
        Messages::showMessageForm(QStringLiteral("Encontrado(s) ") + QString::number(r.outletCount)
                                  + QStringLiteral(" Produtos que não podem ser aplicdo desconto"));
}

CalculateOrderRequest orderCalcRequest(int pedido, CalcMode mode, const QString& note)
{
    CalculateOrderRequest req;
    req.pedido = pedido;
    req.semMen = mode == CalcMode::Normal ? 0 : 1;
    req.retItem = mode == CalcMode::ValueOnly ? 9 : 0;
    req.note = note;
    return req;
}
}

CalculateOrderOutcome CalculateOrder(TDMTab& dm, const CalculateOrderRequest& req,
                                     const std::function<void(const OrderCalcResult&)>& backup)
{
    OrderCalcHooks hooks;
    hooks.backup = backup;
    return CalculateOrder(dm, req, hooks);
}

CalculateOrderOutcome CalculateOrder(TDMTab& dm, const CalculateOrderRequest& req, const OrderCalcHooks& hooks)
{
    CalculateOrderOutcome out;
    if (req.agilizar)
        return out;
    out.ran = true;
    const bool valueOnly = req.retItem == 9;
    OrderCalcStore store(dm);
    constexpr int kTries = 5;
    for (int attempt = 1;; ++attempt) {
        try {
            TxGuard tx(dm.db(DbId::Main));
            OrderCalcData data = store.loadStored(tx.db(), req.pedido, !valueOnly, &out.company);
            if (hooks.adjust)
                hooks.adjust(data, out.company);
            try {
                out.result = OrderCalculator::calculate(data);
            } catch (const OrderArith::Overflow&) {
                throw DbError(OrderArith::Overflow::message());
            }
            if (hooks.accept && !hooks.accept(data, out.result, out.company))
                return out; // nothing written, nothing said
            if (!valueOnly) {
                store.saveIn(tx.db(), data, out.result, req.retItem == 0);
                tx.commit();
                out.stored = true;
            }
            break;
        } catch (const DbError& e) {
            if (attempt >= kTries || !orderCalcLockConflict(e))
                throw;
        }
    }
    // the messages wait for the user: the rows are free again by now
    showOutletMessages(out.result);
    if (valueOnly)
        return out;
    if (req.semMen != 1) {
        if (req.semMen == 0) {
            if (hooks.backup)
                hooks.backup(out.result);
            else
                SaveOrderXmlCopy(dm, req.pedido, req.note);
        }
        Messages::showMessageForm(QStringLiteral("Cálculo efetuado!!"));
    }
    return out;
}

CalculateOrderOutcome CalculateOrder(TDMTab& dm, int pedido, CalcMode mode, const QString& note)
{
    return CalculateOrder(dm, orderCalcRequest(pedido, mode, note));
}

std::optional<CalculateOrderOutcome> RunOrderCalculationShown(TDMTab& dm, int pedido, CalcMode mode, const QString& note,
                                                              bool agilizar)
{
    if (pedido <= 0)
        return std::nullopt;
    CalculateOrderRequest req = orderCalcRequest(pedido, mode, note);
    req.agilizar = agilizar;
    QString copyFailure;
    const auto backup = [&](const OrderCalcResult&) {
        try {
            SaveOrderXmlCopy(dm, pedido, note);
        } catch (const OrderXmlCopyError& e) {
            copyFailure = e.message(); // the totals are stored; only the copy failed
        }
    };
    try {
        const CalculateOrderOutcome out = CalculateOrder(dm, req, backup);
        if (!copyFailure.isEmpty())
            ShowMessageForm(copyFailure);
        return out;
    } catch (const DbError& e) {
        ShowMessageForm(e.display());
        return std::nullopt;
    }
}

OrderCalcResult RecalculateImportedOrder(TDMTab& dm, int order, int flag, int company)
{
    // The final-discount switch has its own position; 15 keeps the registry's meaning.
    const CompanyOptions opt = CompanyOptions::update(dm, company, [flag](CompanyOptions& o) {
        o.setDescontoSobreTotal(flag == 0);
    });
    OrderCalcSwitches sw;
    sw.finalOnTotal = flag == 0;
    sw.pricesWithoutTaxes = opt.pricesWithoutTaxes();
    sw.totalWithTaxes = opt.totalWithTaxes();
    OrderCalcStore store(dm);
    OrderCalcData data = store.load(order, company, sw);
    // No company IPI switch and no window boxes here.
    data.sw.ipiOff = false;
    data.sw.noIpi = false;
    data.sw.noSt = false;
    const OrderCalcResult result = OrderCalculator::calculate(data);
    for (const QString& m : result.outletMessages)
        Messages::plain(m);
    store.save(data, result, flag == 0);
    return result;
}

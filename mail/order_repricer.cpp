#include "mail/order_repricer.h"

#include "data/db_error.h"
#include "data/shared_query.h"
#include "orders/order_arith.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Mail {

double OrderRepricer::round4(double v)
{
    return OrderArith::round4(v).toDouble();
}

QString OrderRepricer::percentText(double p)
{
    QString s = QString::number(round4(p), 'f', 4);
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u'.'))
        s.chop(1);
    s.replace(u'.', u',');
    return s;
}

namespace {

// One stage of an item's discounts: zeroes them for a product that takes none, telling once.
struct RepriceStage {
    const RepriceItemIn& it;
    QStringList& messages;
    bool told = false;
    double take(double p)
    {
        if (it.productStatus == 3 && p != 0) {
            if (!told)
                messages << QStringLiteral(" Item: ") + it.item + QStringLiteral(" COM DESCONTO INDEVIDO ") + it.product;
            told = true;
            return 0;
        }
        return p;
    }
};

} // namespace

RepriceResult OrderRepricer::reprice(const RepriceInput& in)
{
    const auto R = &OrderRepricer::round4;
    RepriceResult out;
    const bool onTotal = in.options.descontoSobreTotal();
    const bool netStored = in.options.on(CompanyOption::SemIpiST);
    const bool netUnit = in.options.on(CompanyOption::ValLiq);
    const double S = in.invoicedShare;
    const double Rs = S == 0 ? 0 : 100 - S;
    const bool taxFree = in.customerTaxFree == 1;

    double D = 0;
    double ipiTotal = 0, stTotal = 0, V = 0, qtyTotal = 0;

    for (const RepriceItemIn& it : in.items) {
        RepriceItemOut o;
        const double T = it.sendPrice;
        double P = T;
        qtyTotal += it.storedQty;
        double Q = 0;
        for (double sz : it.sizes)
            Q += sz;
        if (Q == 0)
            Q = it.storedQty;

        {
            RepriceStage st{it, out.messages};
            const double p = st.take(it.itemDiscount);
            D = R(D + p / 100 * P * Q);
            P = R(P - p / 100 * P);
        }
        {
            RepriceStage st{it, out.messages};
            for (double raw : it.multiDiscounts) {
                const double p = st.take(raw);
                if (p == 0)
                    continue;
                o.discountText += percentText(p) + QStringLiteral("% ");
                D = R(D + p / 100 * P * Q);
                P = R(P - p / 100 * P);
            }
        }
        double F = P;
        {
            RepriceStage st{it, out.messages};
            for (double raw : in.finalDiscounts) {
                const double p = st.take(raw);
                if (!onTotal)
                    D = R(D + p / 100 * F * Q);
                F = R(F - p / 100 * F);
            }
            if (!onTotal)
                P = F;
        }
        double BN = 0, BR = 0;
        if (S != 0) {
            BN = R(R(F * S) / 100);
            BR = R(R(F * Rs) / 100);
        }
        for (const auto& [list, base] : {std::pair{&in.invoicedDiscounts, BN}, std::pair{&in.restDiscounts, BR}}) {
            RepriceStage st{it, out.messages};
            double X = 0;
            for (double raw : *list)
                X = R(X + st.take(raw) / 100 * base);
            D = D + X;
        }
        const double N = P;
        const double i = taxFree ? 0 : it.ipi;
        const double s = taxFree ? 0 : it.st;
        if (S != 0) {
            double E = R(P * S / 100);
            const double I = R(E * i / 100);
            ipiTotal += I * it.storedQty;
            E = E + I;
            const double U = R(E * s / 100);
            stTotal += R(U * Q);
            E = E + U;
            P = R(P - P * S / 100) + E;
        } else if (!taxFree) {
            const double I = R(P * i / 100);
            ipiTotal += R(I * Q);
            P = P + I;
            const double U = R(P * s / 100);
            stTotal += R(U * Q);
            P = P + U;
        }
        o.sizes = it.sizes;
        o.valorDigitado = T;
        o.qty = Q;
        if (netStored) {
            o.unitPrice = N;
            o.totalPrice = R(N * Q);
        } else {
            o.unitPrice = netUnit ? N : P;
            o.totalPrice = R(P * Q);
        }
        V += R(P * Q);
        out.items << o;
    }

    for (double p : in.finalDiscounts)
        if (p != 0)
            out.desMul += percentText(p) + QStringLiteral("% ");

    if (onTotal) {
        auto chain = [&](double x) {
            double w = R(x);
            for (double p : in.finalDiscounts)
                if (p != 0)
                    w = R(w - p / 100 * w);
            return w;
        };
        double W = R(V);
        for (double p : in.finalDiscounts) {
            if (p == 0)
                continue;
            D = R(D + p / 100 * W);
            W = R(W - p / 100 * W);
        }
        V = V - D;
        ipiTotal = chain(ipiTotal);
        stTotal = chain(stTotal);
    }
    out.valorPedido = V;
    out.totIpi = ipiTotal;
    out.totSubTri = stTotal;
    out.totDes = D;
    out.qtdTotal = qtyTotal;
    return out;
}

namespace {

double repriceNum(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

QList<double> repricePercents(const QSqlDatabase& db, const QString& sql, const QVariantMap& p)
{
    QList<double> out;
    QSqlQuery q = Sql::exec(db, sql, p);
    while (q.next())
        out << repriceNum(q.value(0));
    return out;
}

} // namespace

RepriceResult OrderRepricer::repriceStored(QSqlDatabase db, QSqlDatabase transfer, int order, const QString& sendTable)
{
    const QVariantMap po{{QStringLiteral("Pedido"), order}};
    QSqlQuery h = Sql::exec(db, QStringLiteral("select CODIGOFORNECEDOR, CODIGOCLIENTE, PERNFPF from CapPed where PEDIDO = :Pedido"), po);
    if (!h.next())
        throw DbError(QStringLiteral("Pedido %1 não encontrado.").arg(order));
    const int company = h.value(0).toInt();
    const int customer = h.value(1).toInt();

    RepriceInput in;
    in.invoicedShare = repriceNum(h.value(2));

    const QVariantMap pc{{QStringLiteral("Codigo"), company}};
    QSqlQuery op = Sql::exec(transfer, QStringLiteral("select PARAMETRO from PAREMP where CODIGO = :Codigo"), pc);
    if (op.next()) {
        in.options = CompanyOptions(op.value(0).toString());
    } else {
        QVariantMap ins = pc;
        ins.insert(QStringLiteral("Parametro"), QString(CompanyOptions::kLength, u'0'));
        Sql::exec(transfer, QStringLiteral("insert into PAREMP (CODIGO, PARAMETRO) values (:Codigo, :Parametro)"), ins);
        in.options = CompanyOptions(QString(CompanyOptions::kLength, u'0'));
    }
    in.customerTaxFree = Sql::scalar(db, QStringLiteral("select SITIPI from CLIENTE where CODIGO = :Codigo"),
                                     {{QStringLiteral("Codigo"), customer}}).toInt();
    in.finalDiscounts = repricePercents(db, QStringLiteral("select PERCENTUAL from PerMulFin where PEDIDO = :Pedido order by SEQ"), po);
    in.invoicedDiscounts = repricePercents(db, QStringLiteral("select PERCENTUAL from PerMulNF where PEDIDO = :Pedido and TIPO = 1 order by ID"), po);
    in.restDiscounts = repricePercents(db, QStringLiteral("select PERCENTUAL from PerMulNF where PEDIDO = :Pedido and TIPO = 2 order by ID"), po);

    QString sizeCols;
    for (int k = 1; k <= 15; ++k)
        sizeCols += QStringLiteral(", i.T%1").arg(k);
    QSqlQuery iq = Sql::exec(db, QStringLiteral(
        "select i.PEDIDO, i.FORNECEDOR, i.CLASSE, i.SEQUSUARIO, i.COR, i.SEQ, i.ITEM, i.PRODUTO, i.QTDTOTAL, "
        "i.PERCDES, i.IPIPER, i.SUBTRI%1 from ImpPed i where i.PEDIDO = :Pedido order by i.ITEM").arg(sizeCols), po);
    QList<QVariantMap> keys;
    QVariantList itemIds;
    while (iq.next()) {
        QVariantMap key;
        for (int k = 0; k < 6; ++k)
            key.insert(QStringLiteral("K%1").arg(k), iq.value(k));
        keys << key;
        itemIds << iq.value(6);
        RepriceItemIn it;
        it.item = iq.value(6).toString();
        it.product = iq.value(7).toString();
        it.storedQty = repriceNum(iq.value(8));
        it.itemDiscount = repriceNum(iq.value(9));
        it.ipi = repriceNum(iq.value(10));
        it.st = repriceNum(iq.value(11));
        for (int k = 0; k < 15; ++k)
            it.sizes[k] = repriceNum(iq.value(12 + k));
        it.productStatus = Sql::scalar(transfer, QStringLiteral(
            "select first 1 ATIVADO from PRODUTO where COD_LINHA = :Linha and COD_DA_FABRICA = :Produto"),
            {{QStringLiteral("Linha"), iq.value(1)}, {QStringLiteral("Produto"), iq.value(7)}}).toInt();
        it.sendPrice = repriceNum(Sql::scalar(transfer, QStringLiteral(
            "select first 1 PRECO from PREPRO where LINHA = :Linha and CLASSE = :Classe and SEQ = :Seq "
            "and REFERENCIA = :Tabela"),
            {{QStringLiteral("Linha"), iq.value(1)}, {QStringLiteral("Classe"), iq.value(2)},
             {QStringLiteral("Seq"), iq.value(3)}, {QStringLiteral("Tabela"), sendTable}}));
        in.items << it;
    }
    for (int n = 0; n < in.items.size(); ++n)
        in.items[n].multiDiscounts = repricePercents(db,
            QStringLiteral("select PERCENTUAL from PerMul where PEDIDO = :Pedido and ITEM = :Item order by PEDIDO, SEQ"),
            {{QStringLiteral("Pedido"), order}, {QStringLiteral("Item"), itemIds[n]}});

    const RepriceResult r = reprice(in);

    QString sizeSet;
    for (int k = 1; k <= 15; ++k)
        sizeSet += QStringLiteral(", T%1 = :T%1").arg(k);
    const QString upd = QStringLiteral(
        "update ImpPed set QTDTOTAL = :Qtd, PRECOUNITARIO = :Unit, PRECOTOTAL = :Total, DES = :Des, "
        "VALORDIGITADO = :Dig%1 where PEDIDO = :K0 and FORNECEDOR = :K1 and CLASSE = :K2 and SEQUSUARIO = :K3 "
        "and COR = :K4 and SEQ = :K5").arg(sizeSet);
    for (int n = 0; n < r.items.size(); ++n) {
        const RepriceItemOut& o = r.items[n];
        QVariantMap p = keys[n];
        p.insert(QStringLiteral("Qtd"), o.qty);
        p.insert(QStringLiteral("Unit"), o.unitPrice);
        p.insert(QStringLiteral("Total"), o.totalPrice);
        p.insert(QStringLiteral("Des"), o.discountText);
        p.insert(QStringLiteral("Dig"), o.valorDigitado);
        for (int k = 0; k < 15; ++k)
            p.insert(QStringLiteral("T%1").arg(k + 1), o.sizes[k]);
        Sql::exec(db, upd, p);
    }
    Sql::exec(db, QStringLiteral("update CapPed set VALORPEDIDO = :Valor, TOTIPI = :Ipi, TOTSUBTRI = :St, TOTDES = :Des, "
                                 "DESMUL = :DesMul, QTDTOTAL = :Qtd where PEDIDO = :Pedido"),
              {{QStringLiteral("Valor"), r.valorPedido}, {QStringLiteral("Ipi"), r.totIpi},
               {QStringLiteral("St"), r.totSubTri}, {QStringLiteral("Des"), r.totDes},
               {QStringLiteral("DesMul"), r.desMul}, {QStringLiteral("Qtd"), r.qtdTotal},
               {QStringLiteral("Pedido"), order}});
    return r;
}

} // namespace Mail

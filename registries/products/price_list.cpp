#include "registries/products/price_list.h"

#include "data/shared_query.h"
#include "platform/core/money.h"
#include "platform/sheet/xlsx_writer.h"

#include <QHash>

namespace {
QString priceListMoney(const Money& m) { return QStringLiteral("R$ ") + m.toString(2, true); }
QString priceListRate(double v) { return Money::fromDouble(v).toString(2, false); }
QString priceListText(const QVariant& v) { return v.isNull() || v.toString().isEmpty() ? QStringLiteral(" ") : v.toString(); }
}

int PriceList::fill(QSqlDatabase db, int company, const QString& caption, sheet::XlsxWriter& out)
{
    // Cells are 0-based: sheet row 1 is 0.
    out.setText(0, 0, QStringLiteral("LISTA DE PREÇO"));
    out.setText(1, 0, QStringLiteral("REPRESENTADA: ") + caption);

    QStringList refs;
    {
        QSqlQuery q = Sql::exec(db, QStringLiteral("select distinct Referencia from PrePro where Linha = :R and Referencia is not null "
                                                   "order by Referencia"),
                                {{QStringLiteral("R"), company}});
        while (q.next() && refs.size() < 8)
            refs << q.value(0).toString();
    }
    const QStringList head{QStringLiteral("PRODUTO"), QStringLiteral("CODIGO BARRA"), QStringLiteral("DESCRIÇÃO"),
                           QStringLiteral("UNIDADE"), QStringLiteral("EMBALAGEM"),    QStringLiteral("PRECO"),
                           QStringLiteral("IPI"),     QStringLiteral("ST"),           QStringLiteral("CODIGO CLASSE"),
                           QStringLiteral("DESC. CLASSE")};
    for (int c = 0; c < head.size(); ++c)
        out.setText(3, c, head.at(c));
    for (int k = 0; k < 8; ++k)
        out.setText(3, 10 + k, k < refs.size() ? refs.at(k) : QStringLiteral(" "));

    QHash<int, QString> classes;
    {
        QSqlQuery q = Sql::exec(db, QStringLiteral("select CODIGO, DESCRICAO from CLASSE"));
        while (q.next())
            classes.insert(q.value(0).toInt(), q.value(1).toString());
    }

    QSqlQuery p = Sql::exec(db,
                            QStringLiteral("select COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, COD_BARRA, DESCRICAO, PRECO_VENDA, "
                                           "UNIDADE, EMBALAGEM1, PERCIPI, SUBTRI from PRODUTO where COD_LINHA = :R "
                                           "ORDER BY COD_DA_FABRICA"),
                            {{QStringLiteral("R"), company}});
    int row = 5;
    while (p.next()) {
        const int cls = p.value(0).toInt(), seq = p.value(1).toInt();
        const QVariantMap key{{QStringLiteral("R"), company}, {QStringLiteral("C"), cls}, {QStringLiteral("S"), seq}};
        out.setText(row, 0, p.value(2).isNull() ? QStringLiteral("0") : p.value(2).toString());
        out.setText(row, 1, p.value(3).toString() + QStringLiteral(" -"));
        out.setText(row, 2, priceListText(p.value(4)));
        out.setText(row, 3, priceListText(p.value(6)));
        out.setText(row, 4, priceListText(p.value(7)));
        out.setText(row, 5, priceListMoney(Money::fromVariant(p.value(5))));
        out.setText(row, 6, priceListRate(p.value(8).toDouble()));
        out.setText(row, 7, priceListRate(p.value(9).toDouble()));
        out.setText(row, 8, QString::number(cls));
        const QString desc = classes.value(cls);
        out.setText(row, 9, desc.isEmpty() ? QStringLiteral(" ") : desc);
        QHash<QString, Money> prices;
        QSqlQuery pr = Sql::exec(db, QStringLiteral("select Referencia, PRECO from PrePro where Linha = :R and CLASSE = :C and SEQ = :S"), key);
        while (pr.next())
            if (!prices.contains(pr.value(0).toString()))
                prices.insert(pr.value(0).toString(), Money::fromVariant(pr.value(1)));
        for (int k = 0; k < 8; ++k)
            out.setText(row, 10 + k, priceListMoney(k < refs.size() ? prices.value(refs.at(k)) : Money()));
        QSqlQuery cor = Sql::exec(db,
                                  QStringLiteral("select DESCRICAO from CorPro where CODIGOFORNECEDOR = :R and CODIGOCLASSE = :C "
                                                 "and SEQUENCIA = :S ORDER BY SEQUENCIACOR"),
                                  key);
        int col = 18;
        while (cor.next())
            out.setText(row, col++, priceListText(cor.value(0)));
        ++row;
    }
    return row - 5;
}

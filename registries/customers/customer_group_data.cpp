#include "registries/customers/customer_group_data.h"

#include "data/db_error.h"
#include "data/dm_tab.h"

#include <QHash>
#include <QSqlQuery>
#include <QVariant>

CustomerGroup CustomerGroupData::members(int group)
{
    CustomerGroup g;
    QSqlQuery d = Sql::exec(dm_.db(DbId::Main), QStringLiteral("select DESCRICAO from GRUCLI where CODIGO = :Codigo"),
                            {{QStringLiteral(":Codigo"), group}});
    if (d.next())
        g.title = QStringLiteral("GRUPO: ") + d.value(0).toString();

    // Read in a work query of its own: the customer list and QCli keep their rows.
    QSqlQuery q = Sql::exec(dm_.db(DbId::Main),
                            QStringLiteral("select CODIGO, NOME, CGC, TELEFONE, FAX, CIDADE, EMAIL, SITUACAO "
                                           "from CLIENTE where CODGRU = :CodGru and SITUACAO <> 1 order by CODIGO"),
                            {{QStringLiteral(":CodGru"), group}});
    while (q.next()) {
        TCliGruRow r;
        r.Codigo = q.value(0).toInt();
        r.Nome = q.value(1).toString();
        r.CNPJ = q.value(2).toString();
        r.TELEFONE = q.value(3).toString();
        r.TELEFONE2 = q.value(4).toString();
        r.CIDADE = q.value(5).toString();
        r.EMAIL = q.value(6).toString();
        r.Situacao = q.value(7).toInt();
        g.members << r;
    }
    return g;
}

std::optional<int> CustomerGroupData::groupOf(int customerCode)
{
    QSqlQuery q = Sql::exec(dm_.db(DbId::Main), QStringLiteral("select CODGRU from CLIENTE where CODIGO = :Codigo"),
                            {{QStringLiteral(":Codigo"), customerCode}});
    if (!q.next() || q.value(0).isNull())
        return std::nullopt;
    return q.value(0).toInt();
}

void CustomerGroupData::loadContacts(int customerCode)
{
    dm_.Q(QStringLiteral("QContatos"))
        .open(QStringLiteral("select * from CONTATOS where ASSOCIA = 1 and CODASS = :CodAss"),
              {{QStringLiteral(":CodAss"), customerCode}});
}

QString CustomerGroupData::missingCompany(int companyCode)
{
    return QStringLiteral("REPRESENTADA %1 NÃO CADASTRADA").arg(companyCode);
}

QList<TNumCliRow> CustomerGroupData::numbers(int customerCode)
{
    // REPRES lives in the transfer database, so the names are matched here, not joined.
    QHash<int, QString> names;
    QSqlQuery r = Sql::exec(dm_.db(DbId::Trans), QStringLiteral("select CODIGO, NOME from REPRES"));
    while (r.next())
        names.insert(r.value(0).toInt(), r.value(1).toString());

    QList<TNumCliRow> out;
    QSqlQuery q = Sql::exec(dm_.db(DbId::Main),
                            QStringLiteral("select CODIGOREPRES, CLIENTE from NUMCLI where CODIGOCLIENTE = :Cliente "
                                           "order by CODIGOREPRES"),
                            {{QStringLiteral(":Cliente"), customerCode}});
    while (q.next()) {
        const int company = q.value(0).toInt();
        TNumCliRow row;
        row.ID = int(out.size()) + 1;
        row.NumeroNaRepres = q.value(1).toString();
        const auto it = names.constFind(company);
        row.NomeRepres = it != names.constEnd() ? *it : missingCompany(company);
        out << row;
    }
    return out;
}

#pragma once
// Orders of a seller's copy written as a package and imported at the head office: the seed of
// one company, customers and orders (header, items, item and final discounts), the package read
// back as the receive hands it over, and the rows of an order for comparing both sides.
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "exchange/order_package_writer.h"
#include "exchange/package_importer.h"
#include "exchange/received_register.h"
#include "platform/archive/package_reader.h"
#include "platform/datapacket/data_packet.h"
#include "platform/text/cp1252.h"
#include "testsupport/seed.h"
#include "testsupport/test_db.h"

#include <QDateTime>
#include <functional>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

namespace pkgfix {

inline constexpr int kCompany = 3;
inline const char* const kCnpj = "11.222.333/0001-81";      // valid, masked
inline const char* const kOtherCnpj = "11444777000161";     // valid, bare

inline void insert(TestDb& db, DbId id, const QString& table, const QVariantMap& row)
{
    kqtest::seed::row(db, id, table, row);
}

inline void seedCompany(TestDb& db, int pedSeq = 40)
{
    kqtest::seed::company(db, kCompany, QStringLiteral("FABRICA TRES"), {{"CNPJ", "22.333.444/0001-55"}, {"PEDSEQ", pedSeq}});
}

inline void seedCustomer(TestDb& db, int code, const QString& cgc, const QString& name = QStringLiteral("LOJA AZUL"))
{
    kqtest::seed::customer(db, code, name,
                           {{"CGC", cgc}, {"CIDADE", "CAMPINAS"}, {"UF", "SP"}, {"SITUACAO", 1}, {"NUMERO", "12"},
                            {"COMPLEMENTO", "SALA 2"}, {"OBSERVACAO", QByteArray("linha 1\r\nlinha 2")},
                            {"DATACADASTRO", QDate(2023, 5, 4)}, {"CODVEN", 4}});
}

// An order of the customer: `items` items, the first two of product "A1" in colour ".", with two
// discount rows under "A1" and "*", one final discount.
inline void seedOrder(TestDb& db, int number, int customer, double value, int items = 3, int pedidoVendedor = 0)
{
    insert(db, DbId::Main, QStringLiteral("CAPPED"),
           {{"PEDIDO", number}, {"PEDIDOREP", "77"}, {"PEDIDOVENDEDOR", pedidoVendedor}, {"CODIGOVENDEDOR", 4},
            {"CODIGOCLIENTE", customer}, {"CODIGOFORNECEDOR", kCompany}, {"CODIGOTRANSPORTADORA", 2},
            {"DATAPEDIDO", QDate(2024, 11, 14)}, {"DATAENTREGA", "30 DIAS"}, {"COMPRADOR", "ANA"},
            {"FORMAPAGAMENTO", "BOLETO"}, {"OBSERVACAO", cp1252::encode(QStringLiteral("entregar cedo\r\nportão 2"))},
            {"CONDICAOPAGAMENTO", "30/60/90"}, {"VALORPEDIDO", value}, {"VALORCOMISSAO", 1234.5},
            {"SALDOPEDIDO", value}, {"TOTIPI", 10.25}, {"TOTDES", 3.5}, {"DESMUL", "10+5"}, {"QTDTOTAL", 36},
            {"ESTADO", 1}, {"TABELA", "T1"}, {"BORDERO", 0}, {"FRETE", "CIF"}, {"CANCELADO", 0}, {"SEL", " "},
            {"PERCOMVEN", 2.5}, {"PROGRAMADO", 0}, {"ENTFAT", 0}, {"REDESPACHE", 0}});
    for (int i = 1; i <= items; ++i) {
        const bool repeated = i <= 2;
        insert(db, DbId::Main, QStringLiteral("IMPPED"),
               {{"PEDIDO", number}, {"FORNECEDOR", kCompany}, {"CLASSE", 5}, {"SEQUSUARIO", i}, {"COR", repeated ? "." : "AZUL"},
                {"SEQ", i}, {"ITEM", i}, {"PRODUTO", repeated ? QStringLiteral("A1") : QStringLiteral("B%1").arg(i)},
                {"QTDTOTAL", 12}, {"PRECOUNITARIO", 19.9}, {"PRECOTOTAL", 238.8}, {"DESCRICAO", "CAMISA"}, {"TIPO", "N"},
                {"T1", 5}, {"T2", 7}, {"PERCDES", 5}, {"IPI", 2.5}, {"IPIPER", 10}, {"VALORDIGITADO", 21},
                {"DES", "5"}, {"UNIDADE", "PC"}, {"SUBTRI", 0}, {"CODESC", 1}, {"COMDES", QByteArray("ok")}});
    }
    insert(db, DbId::Main, QStringLiteral("PERMUL"),
           {{"PEDIDO", number}, {"ITEM", 1}, {"PRODUTO", "A1"}, {"COR", "*"}, {"SEQ", 1}, {"PERCENTUAL", 5}});
    insert(db, DbId::Main, QStringLiteral("PERMUL"),
           {{"PEDIDO", number}, {"ITEM", 1}, {"PRODUTO", "A1"}, {"COR", "*"}, {"SEQ", 2}, {"PERCENTUAL", 3}});
    insert(db, DbId::Main, QStringLiteral("PERMULFIN"), {{"PEDIDO", number}, {"SEQ", 1}, {"PERCENTUAL", 10}});
}

// The package as the receive hands it to the import.
inline ReceivedPackage received(const OrderPackageSender::Package& p, bool reprocess = false)
{
    ReceivedPackage r;
    r.name = p.name;
    r.sha256 = ReceivedRegister::sha256OfFile(p.path);
    r.origin = QStringLiteral("FTP");
    r.reprocess = reprocess;
    r.packets = Archive::PackageReader::readFile(p.path, Archive::PackageReader::packageSuffix(p.name));
    return r;
}

// The package with one packet rewritten: `change` may alter each row's values.
inline void rewrite(ReceivedPackage& p, Archive::Packet which,
                    const std::function<void(int row, QList<std::pair<QString, QVariant>>& values)>& change)
{
    const datapacket::Table t = datapacket::read(p.packets[which]);
    datapacket::Table out(t.fields());
    for (int r = 0; r < t.rowCount(); ++r) {
        QList<std::pair<QString, QVariant>> values;
        for (const datapacket::FieldDef& f : t.fields())
            values.append({f.name, t.value(r, f.name)});
        change(r, values);
        out.append(values);
    }
    p.packets[which] = datapacket::write(out);
}

inline void setValue(QList<std::pair<QString, QVariant>>& values, const QString& field, const QVariant& v)
{
    for (auto& [name, value] : values)
        if (name.compare(field, Qt::CaseInsensitive) == 0)
            value = v;
}

// The seller's copy: a database with the company, a customer and orders, and its work folder.
struct SellerCopy {
    TestDb db;
    QTemporaryDir work;
    // the company and the customer 7 of the valid CNPJ
    void seedCompanyAndCustomer()
    {
        seedCompany(db);
        seedCustomer(db, 7, QString::fromLatin1(kCnpj));
    }
    OrderPackageSender::Package write(const QList<int>& orders, const QDateTime& when = QDateTime(QDate(2024, 11, 14), QTime(9, 8, 7)))
    {
        OrderPackageWriter w(db.dm(), work.path());
        w.now = [when] { return when; };
        return w.WriteOrderPackage(orders);
    }
};

// The rows of a table for one order, ordered, as text per column (blobs as bytes).
inline QList<QVariantMap> rowsOf(TestDb& db, const QString& table, int order, const QString& orderBy)
{
    QList<QVariantMap> out;
    QSqlQuery q = Sql::exec(db.dm().db(DbId::Main),
                            QStringLiteral("select * from %1 where PEDIDO = :P order by %2").arg(table, orderBy),
                            {{QStringLiteral("P"), order}});
    while (q.next()) {
        QVariantMap row;
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i)
            row.insert(rec.fieldName(i).toUpper(), q.value(i));
        out << row;
    }
    return out;
}

inline int count(TestDb& db, const QString& table, const QString& where = {}, const QVariantMap& p = {})
{
    return db.scalar(DbId::Main, QStringLiteral("select count(*) from %1 %2").arg(table, where), p).toInt();
}

} // namespace pkgfix

#pragma once
// The central machine's databases with the registries, customers and orders the phone builds
// read, and a phone master file made as window 046 makes it.
#include "data/dm_tab.h"
#include "data/session.h"
#include "data/shared_query.h"
#include "exchange/dm_servidor.h"
#include "exchange/phone_data_builder.h"
#include "exchange/phone_database.h"
#include "testsupport/test_db.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QtTest>
#include <memory>

namespace phonefix {

struct PhoneOffice {
    TestDb db;
    std::unique_ptr<TDMServidor> phone;
    QString cloud;

    PhoneOffice()
    {
        cloud = db.root() + QStringLiteral("/nuvem");
        Session& s = session();
        s = Session{};
        s.CaminhoDasNuvens = cloud + u'/';
        QVERIFY(PhoneDatabase::CreatePhoneDatabase().isEmpty());
        phone = std::make_unique<TDMServidor>();
        QCOMPARE(phone->openPhoneMaster(), QString());
    }
    ~PhoneOffice() { TDMServidor::release(); }

    QSqlDatabase file() const { return phone->FDConnectionDP(); }
    PhoneDataBuilder builder() { return PhoneDataBuilder(db.dm(), file()); }

    void trans(const QString& sql) { db.exec(DbId::Trans, sql); }
    void main(const QString& sql) { db.exec(DbId::Main, sql); }

    // Three companies (3 left out of the phone file), their classes, products, prices, colours
    // and collections, two payment conditions, a carrier, a sales-policy row, the folder name.
    void seedRegistries()
    {
        trans(QStringLiteral("insert into REPRES (CODIGO, NOME, NOMEFANTASIA, ESTADO) values (1, 'ALFA LTDA', 'ALFA', 0)"));
        trans(QStringLiteral("insert into REPRES (CODIGO, NOME, NOMEFANTASIA, ESTADO) values (2, 'BETA SA', NULL, 0)"));
        trans(QStringLiteral("insert into REPRES (CODIGO, NOME, NOMEFANTASIA, ESTADO) values (3, 'GAMA ME', 'GAMA', 1)"));
        trans(QStringLiteral("insert into CLASSE (CODIGO, REPRESENTADA, DESCRICAO) values (10, 1, 'CAMISAS')"));
        trans(QStringLiteral("insert into CLASSE (CODIGO, REPRESENTADA, DESCRICAO) values (20, 2, 'CALCAS')"));
        trans(QStringLiteral("insert into CLASSE (CODIGO, REPRESENTADA, DESCRICAO) values (30, 3, 'MEIAS')"));
        const char* products[] = {
            "(1, 10, 1, 'A-1', '789001', 'VERAO', 'CAMISA POLO', 10.5, 3.5, 5, 'PC', 1)",
            "(1, 10, 2, 'A-2', NULL, 'VERAO', 'CAMISA LISA', 7.25, 0, 0, 'PC', 1)", // no prices, no colours
            "(2, 20, 1, 'B-1', '789002', 'INVERNO', 'CALCA JEANS', 99.9, 0, 10, 'UN', 0)", // inactive: copied all the same
            "(3, 30, 1, 'G-1', '789003', 'BASICA', 'MEIA', 4, 0, 0, 'PR', 1)",
        };
        for (const char* p : products)
            trans(QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, COD_BARRA, "
                                 "LINHA, DESCRICAO, PRECO_VENDA, SUBTRI, PERCIPI, UNIDADE, ATIVADO) values ")
                  + QLatin1String(p));
        trans(QStringLiteral("insert into PREPRO (LINHA, CLASSE, SEQ, REFERENCIA, PRECO) values (1, 10, 1, 'TAB1', 11)"));
        trans(QStringLiteral("insert into PREPRO (LINHA, CLASSE, SEQ, REFERENCIA, PRECO) values (1, 10, 1, 'TAB2', 12.75)"));
        trans(QStringLiteral("insert into PREPRO (LINHA, CLASSE, SEQ, REFERENCIA, PRECO) values (2, 20, 1, 'TAB1', 95)"));
        trans(QStringLiteral("insert into PREPRO (LINHA, CLASSE, SEQ, REFERENCIA, PRECO) values (3, 30, 1, 'TAB1', 3)"));
        trans(QStringLiteral("insert into CORPRO (CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIACOR, DESCRICAO) "
                             "values (1, 10, 1, 1, 'AZUL')"));
        trans(QStringLiteral("insert into CORPRO (CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIACOR, DESCRICAO) "
                             "values (1, 10, 1, 2, 'VERDE')"));
        trans(QStringLiteral("insert into CORPRO (CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIACOR, DESCRICAO) "
                             "values (2, 20, 1, 1, 'PRETO')"));
        trans(QStringLiteral("insert into CORPRO (CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIACOR, DESCRICAO) "
                             "values (3, 30, 1, 1, 'BRANCO')"));
        trans(QStringLiteral("insert into LINHA (CODIGO, REPRESENTADA, DESCRICAO, ATIVADO) values (100, 1, 'VERAO 2024', 0)"));
        trans(QStringLiteral("insert into LINHA (CODIGO, REPRESENTADA, DESCRICAO, ATIVADO) values (101, 3, 'BASICA', 0)"));
        trans(QStringLiteral("insert into LINHA (CODIGO, REPRESENTADA, DESCRICAO, ATIVADO) values (102, 1, 'ANTIGA', 1)"));
        trans(QStringLiteral("insert into CONPGT (REP, CODIGO, DESCRICAO) values (1, 1, '30 DIAS')"));
        trans(QStringLiteral("insert into CONPGT (REP, CODIGO, DESCRICAO) values (2, 1, 'A VISTA')"));
        trans(QStringLiteral("insert into TRANSP (CODIGO, DESCRICAO) values (5, 'RODOVIARIO SUL')"));
        trans(QStringLiteral("insert into PolVen (ID, CODREP, CODPRO, VALINI, VALFIN, PER, CODCLA) "
                             "values (1, 1, 'A-1', 0, 1000, 5, 10)"));
        main(QStringLiteral("insert into NomPasCel (ID, NomPasCel) values (1, 'AGENCIA')"));
    }

    // Seller 7 with a password and five customers (one of seller 8), a postal code, and orders
    // around March 2024.
    void seedSellerData()
    {
        trans(QStringLiteral("insert into VENDEDOR (CODIGO, NOME, ATIVADO) values (7, 'JOAO', 0)"));
        trans(QStringLiteral("insert into VENDEDOR (CODIGO, NOME, ATIVADO) values (8, 'MARIA', 0)"));
        trans(QStringLiteral("insert into VENSEN (CODVEN, NOME, SENHA) values (7, 'JOAO', 'segredo7')"));
        trans(QStringLiteral("insert into CEPQUIB (CEP, TIPOLOGRADOURO, LOGRADOURO, BAIRRO, CIDADE, UF) "
                             "values ('12345678', 'RUA', 'DAS FLORES', 'CENTRO', 'JOINVILLE', 'SC')"));
        const char* customers[] = {
            ("(10, 'LOJA DEZ', 'DEZ', '11.222.333/0001-81', 'RUA VELHA 1', 'ANITA', 'JOINVILLE', 'SC', '12345-678', "
             "'4733330000', '47999990000', 7, '2024-01-15')"),
            "(11, 'LOJA ONZE', NULL, NULL, 'RUA B 2', NULL, 'JOINVILLE', 'SC', '99999-999', NULL, NULL, 7, NULL)",
            // no postal code: the customer's own street
            "(14, 'LOJA CATORZE', NULL, NULL, 'RUA F 6', NULL, 'JOINVILLE', 'SC', NULL, NULL, NULL, 7, NULL)",
            "(12, 'LOJA DOZE', NULL, NULL, 'RUA C 3', NULL, 'joinville', 'SC', '12.345678', NULL, NULL, 7, NULL)",
            "(13, 'LOJA TREZE', NULL, NULL, 'RUA D 4', NULL, NULL, NULL, '', NULL, NULL, 7, NULL)",
            "(20, 'LOJA VINTE', NULL, NULL, 'RUA E 5', NULL, ' BLUMENAU ', 'SC', NULL, NULL, NULL, 8, NULL)",
        };
        for (const char* c : customers)
            main(QStringLiteral("insert into CLIENTE (CODIGO, NOME, NOMEFAN, CGC, RUA, BAIRRO, CIDADE, UF, CEP, "
                                "TELEFONE, FAX, CODVEN, DATACADASTRO) values ")
                 + QLatin1String(c));
        // order, customer, seller, date, BORDERO
        order(500, 10, 7, QStringLiteral("2024-03-01"), QStringLiteral("0"), 2);
        order(501, 10, 9, QStringLiteral("2024-03-31"), QStringLiteral("2"), 1); // another seller's order
        order(502, 10, 7, QStringLiteral("2024-03-10"), QStringLiteral("3"), 1); // left out of the phone
        order(503, 10, 7, QStringLiteral("2024-03-10"), QStringLiteral("NULL"), 1);
        order(504, 20, 7, QStringLiteral("2024-03-15"), QStringLiteral("0"), 1); // seller 7, seller 8's customer
        order(505, 11, 7, QStringLiteral("2024-04-01"), QStringLiteral("0"), 1); // after the period
    }

    // An order with `items` items (products "P<n>", blue), one discount each, one final discount.
    void order(int number, int customer, int seller, const QString& date, const QString& bordero, int items)
    {
        main(QStringLiteral("insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOVENDEDOR, CODIGOFORNECEDOR, DATAPEDIDO, "
                            "BORDERO, COLECAO, TABELA, VALORPEDIDO, QTDTOTAL, OBSERVACAO, CODIGOTRANSPORTADORA) "
                            "values (%1, %2, %3, 1, '%4', %5, 'VERAO', 'TAB1', 150.5, 3, 'entregar cedo', 5)")
                 .arg(number)
                 .arg(customer)
                 .arg(seller)
                 .arg(date, bordero));
        main(QStringLiteral("insert into PERMULFIN (PEDIDO, SEQ, PERCENTUAL) values (%1, 1, 2.5)").arg(number));
        for (int i = 1; i <= items; ++i) {
            main(QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, "
                                "DESCRICAO, QTDTOTAL, PRECOUNITARIO, PRECOTOTAL, VALORDIGITADO, IPIPER, SUBTRI, PERCDES, "
                                "TIPO, T1, T15) values (%1, 1, 10, %2, 'AZUL', %2, %2, 'P%2', 'CAMISA', 3, 10.25, 30.75, "
                                "11, 5, 3.5, 1.5, 'P', 1, 2)")
                     .arg(number)
                     .arg(i));
            main(QStringLiteral("insert into PERMUL (PEDIDO, ITEM, PRODUTO, COR, SEQ, PERCENTUAL) "
                                "values (%1, %2, 'P%2', 'AZUL', 1, 5)")
                     .arg(number)
                     .arg(i));
        }
    }

    // The rows of a phone table in the order written, each "a|b|c" (NULL as "<null>").
    QStringList rows(const QString& table, const QString& columns = QStringLiteral("*")) const
    {
        QStringList out;
        QSqlQuery q(file());
        if (!q.exec(QStringLiteral("select %1 from %2 order by rowid").arg(columns, table)))
            return {QStringLiteral("<no table %1>").arg(table)};
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < q.record().count(); ++i)
                row << (q.isNull(i) ? QStringLiteral("<null>") : q.value(i).toString());
            out << row.join(u'|');
        }
        return out;
    }

    // Every table of the file with its rows.
    QStringList everything() const
    {
        QStringList out;
        QSqlQuery q(file());
        q.exec(QStringLiteral("select name from sqlite_master where type = 'table' order by name"));
        QStringList tables;
        while (q.next())
            tables << q.value(0).toString();
        for (const QString& t : tables)
            out << QStringLiteral("== ") + t << rows(t);
        return out;
    }
};

} // namespace phonefix

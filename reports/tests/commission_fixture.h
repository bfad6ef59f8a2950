/*
 * Writes rows straight into a TestDb by SQL, so a test holds just the data a commission report
 * will read. Orders, items and movements are filled as structs whose defaults fit together
 * (customer 1, company 2, seller 7); the other records take plain parameters. The helpers check no
 * row against another, so a reference to a customer or company never inserted is written as it
 * stands. seedMarch combines them into one month of data, refuseJulyQuotas makes a later insert
 * fail, and workbookCells reads a saved workbook back.
 */
#pragma once
// Companies, sellers, customers, orders, items, invoices and commission movements on a TestDb,
// each row with only the columns the commission reports read.
#include "data/dm_tab.h"
#include "testsupport/test_db.h"

#include <QDate>
#include <QVariant>
#include <optional>
#include <QProcess>
#include <QJsonDocument>
#include <QJsonObject>

namespace commissiontest {

// An empty optional becomes a null that still carries the type double, so the column gets null
// while 0 stays a real 0.
inline QVariant orNull(std::optional<double> v)
{
    return v ? QVariant(*v) : QVariant(QMetaType::fromType<double>());
}

// An empty trade falls back to name. COMIPI is 0 unless the caller passes std::nullopt, which
// writes null.
inline void company(TestDb& db, int code, const QString& name, double rate = 0, std::optional<int> comIpi = 0,
                    const QString& trade = {})
{
    db.exec(DbId::Trans,
            QStringLiteral("insert into REPRES (CODIGO, NOME, NOMEFANTASIA, PERCENTUALCOMISSAO, COMIPI) values (:C, :N, :F, :R, :I)"),
            {{QStringLiteral("C"), code},
             {QStringLiteral("N"), name},
             {QStringLiteral("F"), trade.isEmpty() ? name : trade},
             {QStringLiteral("R"), rate},
             {QStringLiteral("I"), comIpi ? QVariant(*comIpi) : QVariant(QMetaType::fromType<int>())}});
}

inline void seller(TestDb& db, int code, const QString& name, const QVariant& email = QString(), double rate = 0)
{
    db.exec(DbId::Trans, QStringLiteral("insert into VENDEDOR (CODIGO, NOME, EMAIL, COMISSAO) values (:C, :N, :E, :R)"),
            {{QStringLiteral("C"), code}, {QStringLiteral("N"), name}, {QStringLiteral("E"), email}, {QStringLiteral("R"), rate}});
}

inline void customer(TestDb& db, int code, const QString& name, const QString& city = QStringLiteral("SAO PAULO"), int group = 0)
{
    db.exec(DbId::Main,
            QStringLiteral("insert into CLIENTE (CODIGO, NOME, NOMEFAN, CIDADE, CODGRU) values (:C, :N, :F, :Ci, :G)"),
            {{QStringLiteral("C"), code},
             {QStringLiteral("N"), name},
             {QStringLiteral("F"), QStringLiteral("FAN ") + name},
             {QStringLiteral("Ci"), city},
             {QStringLiteral("G"), group}});
}

// Designated initialisers must follow the order of these fields, so moving one breaks callers. Set
// pedido each time, or the order gets number 0.
struct Order {
    int pedido = 0;
    QDate date{2024, 3, 1};
    int customer = 1, company = 2, seller = 7;
    // order() writes an empty optional as null. The amounts stand on their own: adding an item()
    // changes none of them.
    std::optional<double> valor = 1000, ipi = 0, st = 0, saldo = 0;
    double perComRep = 0, perComVen = 0;
    std::optional<int> lancado;
    int bordero = 2;
    QString ordCom = QStringLiteral("OC1");
};

inline void order(TestDb& db, const Order& o)
{
    db.exec(DbId::Main,
            QStringLiteral("insert into CAPPED (PEDIDO, DATAPEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, CODIGOVENDEDOR, VALORPEDIDO,"
                           " TOTIPI, TOTSUBTRI, SALDOPEDIDO, PERCOMREP, PERCOMVEN, LANCADO, BORDERO, ORDCOM)"
                           " values (:P, :D, :Cli, :Rep, :Ven, :V, :I, :S, :Sal, :PR, :PV, :L, :B, :O)"),
            {{QStringLiteral("P"), o.pedido},
             {QStringLiteral("D"), o.date},
             {QStringLiteral("Cli"), o.customer},
             {QStringLiteral("Rep"), o.company},
             {QStringLiteral("Ven"), o.seller},
             {QStringLiteral("V"), orNull(o.valor)},
             {QStringLiteral("I"), orNull(o.ipi)},
             {QStringLiteral("S"), orNull(o.st)},
             {QStringLiteral("Sal"), orNull(o.saldo)},
             {QStringLiteral("PR"), o.perComRep},
             {QStringLiteral("PV"), o.perComVen},
             {QStringLiteral("L"), o.lancado ? QVariant(*o.lancado) : QVariant(QMetaType::fromType<int>())},
             {QStringLiteral("B"), o.bordero},
             {QStringLiteral("O"), o.ordCom}});
}

// Customer, seller and company are not taken from the order, so a movement must repeat them when
// they differ from the defaults: order 101 needs customer 2 and company 10 again. Seller stands
// before company here, the reverse of Order.
struct Movement {
    int pedido = 0, seq = 1;
    QDate date{2024, 3, 10};
    int customer = 1, seller = 7, company = 2;
    // Stored beside comVendedor and not used to work it out: with entregue 2000, comVendedor stays
    // 0 unless the test gives the 100 itself.
    double perVen = 5;
    double entregue = 0;
    std::optional<double> comPedido = 0, comVendedor = 0;
    QString nf = QStringLiteral("NF1");
};

inline void movement(TestDb& db, const Movement& m)
{
    db.exec(DbId::Main,
            QStringLiteral("insert into COMVEN (PEDIDO, SEQ, DATAMOVIMENTO, CODIGOCLIENTE, CODIGOVENDEDOR, PERREP, PERVEN,"
                           " CODIGOREPRESENTADA, VALORENTREGUE, COMISSAOPEDIDO, COMISSAOVENDEDOR, NF)"
                           " values (:P, :S, :D, :Cli, :Ven, 0, :PV, :Rep, :E, :CP, :CV, :NF)"),
            {{QStringLiteral("P"), m.pedido},
             {QStringLiteral("S"), m.seq},
             {QStringLiteral("D"), m.date},
             {QStringLiteral("Cli"), m.customer},
             {QStringLiteral("Ven"), m.seller},
             {QStringLiteral("PV"), m.perVen},
             {QStringLiteral("Rep"), m.company},
             {QStringLiteral("E"), m.entregue},
             {QStringLiteral("CP"), orNull(m.comPedido)},
             {QStringLiteral("CV"), orNull(m.comVendedor)},
             {QStringLiteral("NF"), m.nf}});
}

inline void tax(TestDb& db, int id, int company, int seller, double percent)
{
    db.exec(DbId::Main, QStringLiteral("insert into IMPREPVEN (ID, CODREP, CODVEN, PERCENTUAL, DES) values (:I, :R, :V, :P, 'ISS')"),
            {{QStringLiteral("I"), id}, {QStringLiteral("R"), company}, {QStringLiteral("V"), seller}, {QStringLiteral("P"), percent}});
}

// VALOR is 0, and both dates and customer 1 are fixed, whatever the order of that number holds. An
// order of another day or customer therefore disagrees with its invoice.
inline void invoice(TestDb& db, int company, const QString& nf, int pedido, double typed)
{
    db.exec(DbId::Trans,
            QStringLiteral("insert into NFPED (REP, NF, PEDIDO, VALOR, DATAPEDIDO, COMISSAODIGITADA, DATAFATURAMENTO, CODCLI)"
                           " values (:R, :N, :P, 0, '2024-03-01', :C, '2024-03-05', 1)"),
            {{QStringLiteral("R"), company}, {QStringLiteral("N"), nf}, {QStringLiteral("P"), pedido}, {QStringLiteral("C"), typed}});
}

// qtd, preco and unit are stored as given, with nothing multiplied: 5 pieces at unit 100 need
// preco set to 500, or the total stays 100.
struct Item {
    int pedido = 0, item = 1, company = 2;
    QString produto = QStringLiteral("P1");
    double qtd = 1, preco = 100, unit = 100;
    std::optional<double> ipiPer = 0, subTri = 0;
    int seq = 1;
};

inline void item(TestDb& db, const Item& i)
{
    // CLASSE 0 and SEQUSUARIO 1 are fixed, so the product() row carrying the same values is one
    // with cls 0 and seq 1.
    db.exec(DbId::Main,
            QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, QTDTOTAL,"
                           " PRECOTOTAL, VALORDIGITADO, IPIPER, SUBTRI) values (:P, :F, 0, 1, '.', :Seq, :It, :Pr, :Q, :T, :U, :I, :S)"),
            {{QStringLiteral("P"), i.pedido},
             {QStringLiteral("F"), i.company},
             {QStringLiteral("Seq"), i.seq},
             {QStringLiteral("It"), i.item},
             {QStringLiteral("Pr"), i.produto},
             {QStringLiteral("Q"), i.qtd},
             {QStringLiteral("T"), i.preco},
             {QStringLiteral("U"), i.unit},
             {QStringLiteral("I"), orNull(i.ipiPer)},
             {QStringLiteral("S"), orNull(i.subTri)}});
}

inline void product(TestDb& db, int company, int cls, int seq, const QString& code, double perCom = 0)
{
    db.exec(DbId::Trans,
            QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, PERCOM) values (:L, :C, :S, :F, :P)"),
            {{QStringLiteral("L"), company}, {QStringLiteral("C"), cls}, {QStringLiteral("S"), seq}, {QStringLiteral("F"), code},
             {QStringLiteral("P"), perCom}});
}

// Seller 7 settled three payments in March (one tax-exempt, at company 10), seller 8 one; the
// rest name an order, customer or company that is not there, or an order without seller.
inline void seedMarch(TestDb& db)
{
    company(db, 2, QStringLiteral("ACME"), 10, 0, QStringLiteral("ACME FANTASIA"));
    company(db, 10, QStringLiteral("ZETA"), 10);
    seller(db, 7, QStringLiteral("PEDRO ALVES"), QStringLiteral("pedro@agencia.com"));
    seller(db, 8, QStringLiteral("ANA"), QStringLiteral("ana@agencia.com"));
    customer(db, 1, QStringLiteral("CLIENTE UM"));
    customer(db, 2, QStringLiteral("CLIENTE DOIS"));
    order(db, {.pedido = 100, .customer = 1, .company = 2, .seller = 7});
    order(db, {.pedido = 101, .customer = 2, .company = 10, .seller = 7});
    order(db, {.pedido = 102, .customer = 1, .company = 2, .seller = 8});
    order(db, {.pedido = 103, .customer = 99, .company = 2, .seller = 7});
    order(db, {.pedido = 104, .customer = 1, .company = 55, .seller = 7});
    order(db, {.pedido = 105, .customer = 1, .company = 2, .seller = 0});
    // The amounts are typed in to agree: 2400 is 10 per cent of 24000, the company's rate, and
    // 1200 is 5 per cent, the default perVen.
    movement(db, {.pedido = 100, .company = 2, .entregue = 24000, .comPedido = 2400, .comVendedor = 1200});
    movement(db, {.pedido = 101, .customer = 2, .company = 10, .entregue = 2000, .comPedido = 200, .comVendedor = 100,
                  .nf = QStringLiteral("T9**")});
    movement(db, {.pedido = 102, .seller = 8, .entregue = 5000, .comVendedor = 500});
    // These movements keep the default customer 1, company 2 and seller 7, so for 103 to 105 the
    // broken link lies in the order alone. One of them counted by mistake would lift seller 7 from
    // 1200 + 100 = 1300 to 2299.
    for (int pedido : {103, 104, 105, 999})
        movement(db, {.pedido = pedido, .comVendedor = 999});
    movement(db, {.pedido = 100, .seq = 2, .date = {2024, 4, 1}, .comVendedor = 999});
    tax(db, 1, 2, 7, 6);
    tax(db, 2, 10, 7, 6);
    // open entries of seller 7 due in March; a settled one and one left without a value
    db.exec(DbId::Main, QStringLiteral("insert into DEBCRE (ID, DATVEN, VALORCREDITO, VALORDEBITO, SIT, CODVEN) values"
                                       " (1, '2024-03-05', 150, 0, 'N', 7)"));
    // In SQL null minus 50 is null, so a sum of differences would lose this debit. With null read
    // as 0, the two open March entries come to 150 - 50 = 100.
    db.exec(DbId::Main, QStringLiteral("insert into DEBCRE (ID, DATVEN, VALORCREDITO, VALORDEBITO, SIT, CODVEN) values"
                                       " (2, '2024-03-06', null, 50, 'N', 7)"));
    db.exec(DbId::Main, QStringLiteral("insert into DEBCRE (ID, DATVEN, VALORCREDITO, VALORDEBITO, SIT, CODVEN) values"
                                       " (3, '2024-03-07', 1000, 0, 'S', 7)"));
    db.exec(DbId::Main, QStringLiteral("insert into DEBCRE (ID, DATVEN, VALORCREDITO, VALORDEBITO, SIT, CODVEN) values"
                                       " (4, '2024-04-07', 1000, 0, 'N', 7)"));
}

// The database refuses a company quota row of July, as a failing insert mid-year would.
inline void refuseJulyQuotas(TestDb& db)
{
    // The exception must exist before the trigger that names it. Both stay in the database, so a
    // second call on the same TestDb fails here, the name being taken.
    db.exec(DbId::Main, QStringLiteral("create exception NO_JULY 'julho recusado'"));
    // Only the month of DATAINICIAL counts, in whatever year: a row starting 2024-06-01 goes in,
    // one starting 2024-07-01 is refused.
    db.exec(DbId::Main, QStringLiteral("create trigger COTREA_NO_JULY for COTREA before insert as begin"
                                       " if (extract(month from new.DATAINICIAL) = 7) then exception NO_JULY; end"));
}

// The workbook's cells read back by openpyxl: "A1" -> value (numbers as numbers, a date cell
// as "yyyy-mm-dd|its number format").
inline QJsonObject workbookCells(const QString& path)
{
    // Only the active sheet is read, and cells without a value are left out, so a missing key
    // means an empty cell. A date loses its time, as in 2024-03-10|dd/mm/yyyy, and a formula comes
    // back as its text, not its result.
    QProcess p;
    // the distribution's interpreter, which has the distribution's openpyxl
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import datetime,json,sys,openpyxl\n"
                            "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
                            "v=lambda c: c.value.date().isoformat()+'|'+c.number_format if isinstance(c.value,datetime.datetime) else c.value\n"
                            "print(json.dumps({c.coordinate:v(c) for r in ws.iter_rows() for c in r if c.value is not None}))"),
             path});
    // waitForFinished is false when Python cannot start or runs beyond 60 seconds; a script error
    // shows in the exit code. The caller then gets the single key error, which no cell coordinate
    // can equal; its text may be empty.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {{QStringLiteral("error"), QString::fromUtf8(p.readAllStandardError())}};
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

} // namespace commissiontest

#pragma once
// A random table for the group-rule import, the same for one seed in every process: customers
// of groups with different minimums (one without a minimum, one whose group is missing, one
// without a group), products with prices of four decimals in two collections (one an outlet),
// open orders with discounts, sizes, taxes and an invoiced share, and a sheet of runs over them
// with rows the import refuses.
#include "data/db_error.h"
#include "data/shared_query.h"
#include "finance/sheet_run.h"
#include "tools/group_order_import.h"
#include "tools/tests/tools_fixture.h"

#include <QRandomGenerator>
#include <QSqlRecord>

namespace grouptable {

constexpr int kCompany = 2;
constexpr int kCustomers = 8;
constexpr int kProducts = 12;

// A run of the sheet: its customer (0: a CNPJ no customer has) and its sheet rows.
struct Run {
    int customer = 0;
    int firstRow = 0, lastRow = 0;
};

struct Table {
    sheet::SheetGrid sheet;
    QString collection;
    QList<Run> runs;
};

struct Shape {
    int rows = 300;
    bool openOrders = true;   // orders the import finds open, and closed ones it passes by
    bool customerOnce = false; // each customer in one run only
};

inline int customerCode(int k) { return 10 + k; } // k from 1
inline QString cnpjOf(int k) { return QStringLiteral("10.000.%1/0001-%2").arg(100 + k).arg(10 + k); }

// The sheet of the table of `seed` and the collection it is imported in.
inline Table sheetOf(quint32 seed, const Shape& shape = {})
{
    QRandomGenerator rnd(seed ^ 0x5eed5eedu);
    Table t;
    t.collection = rnd.bounded(3) == 0 ? QStringLiteral("LINHA A") : QString();
    // the sheet: a title row, then runs
    for (int c = 0; c < 4; ++c)
        t.sheet.set(0, c, QStringList{"CNPJ", "PRODUTO", "QTD", "PEDIDO"}[c]);
    QList<int> once;
    for (int k = 1; k <= kCustomers; ++k)
        once << k;
    int r = 1;
    while (r <= shape.rows) {
        if (shape.customerOnce && once.isEmpty())
            break;
        Run run;
        if (shape.customerOnce)
            run.customer = once.takeAt(int(rnd.bounded(qsizetype(once.size()))));
        else
            run.customer = rnd.bounded(10) == 0 ? 0 : int(rnd.bounded(1, kCustomers + 1));
        if (!t.runs.isEmpty() && t.runs.last().customer == run.customer && !shape.customerOnce)
            continue; // consecutive rows of one CNPJ are one run
        const int length = shape.customerOnce ? int(rnd.bounded(10, 21)) : int(rnd.bounded(1, 13));
        const QString cnpj = run.customer ? cnpjOf(run.customer) : QStringLiteral("99.999.999/0001-99");
        const int reference = int(rnd.bounded(1, 7));
        run.firstRow = r + 1;
        for (int i = 0; i < length && r <= shape.rows; ++i, ++r) {
            const int pick = int(rnd.bounded(100));
            const QString product = pick < 5 ? QStringLiteral("NAO-EXISTE") : QStringLiteral("P-%1").arg(rnd.bounded(1, kProducts + 1));
            const int q = int(rnd.bounded(100));
            const int n = int(rnd.bounded(1, 21));
            const QString quantity = q < 80 ? QString::number(n)
                : q < 88                    ? QStringLiteral("%1,5").arg(n)
                : q < 93                    ? QStringLiteral("dois")
                                            : QStringLiteral("%1,25").arg(n);
            const int f = int(rnd.bounded(100));
            const QString ref = f < 5 ? QString()
                : f < 8                   ? QStringLiteral("REF-MUITO-LONGA-16")
                : f < 20                  ? QStringLiteral("REF-%1").arg(rnd.bounded(1, 7))
                                          : QStringLiteral("REF-%1").arg(reference);
            t.sheet.set(r, 0, cnpj);
            t.sheet.set(r, 1, product);
            t.sheet.set(r, 2, quantity);
            t.sheet.set(r, 3, ref);
        }
        run.lastRow = r;
        t.runs << run;
    }
    return t;
}

// Seeds the databases with the table of `seed` and returns its sheet.
inline Table seedTable(TestDb& db, quint32 seed, const Shape& shape = {})
{
    using namespace toolsfixture;
    QRandomGenerator rnd(seed);
    Table t = sheetOf(seed, shape);
    seedCompany(db, kCompany, QStringLiteral("MOINHO DOIS"), rnd.bounded(2) ? QStringLiteral("S") : QStringLiteral("N"));
    QString options(70, u'0');
    options[14] = rnd.bounded(2) ? u'1' : u'0';
    options[36] = rnd.bounded(2) ? u'1' : u'0';
    db.exec(DbId::Trans, QStringLiteral("insert into PAREMP (CODIGO, PARAMETRO) values (:C, :P)"),
            {{QStringLiteral("C"), kCompany}, {QStringLiteral("P"), options}});
    const QList<std::pair<int, QVariant>> groups{{1, double(rnd.bounded(20, 90)) * 10}, {2, QVariant(QMetaType(QMetaType::Double))},
                                                 {3, 40.0}};
    for (const auto& [code, minimum] : groups)
        db.exec(DbId::Main, QStringLiteral("insert into GRUCLI (CODIGO, DESCRICAO, VALMINPED) values (:C, 'REDE', :V)"),
                {{QStringLiteral("C"), code}, {QStringLiteral("V"), minimum}});
    // groups of the customers 1..8: 9 is no group, null none at all
    const QList<QVariant> groupOf{1, 1, 2, 3, 9, QVariant(QMetaType(QMetaType::Int)), 1, 2};
    for (int k = 1; k <= kCustomers; ++k) {
        Customer c;
        c.code = customerCode(k);
        c.name = QStringLiteral("CLIENTE %1").arg(k);
        c.cgc = cnpjOf(k);
        c.group = groupOf[k - 1];
        c.sitIpi = rnd.bounded(4) == 0 ? 1 : 0;
        seedCustomer(db, c);
    }
    const int outlet = int(rnd.bounded(1, kProducts + 1));
    for (int p = 1; p <= kProducts; ++p) {
        Product pr;
        pr.classe = 1 + p % 2;
        pr.seq = p;
        pr.code = QStringLiteral("P-%1").arg(p);
        pr.price = double(rnd.bounded(10000, 1500000)) / 10000;
        pr.collection = p % 3 == 0 ? QStringLiteral("LINHA B") : QStringLiteral("LINHA A");
        pr.ativado = p == outlet ? 3 : 0;
        seedProduct(db, pr);
    }

    if (shape.openOrders) {
        // customers 1, 3 and 7 have an open order, 2 a closed one, 4 an open one of another company
        const QList<std::tuple<int, int, int, int>> orders{{501, 1, kCompany, 1}, {502, 3, kCompany, 1}, {503, 7, kCompany, 1},
                                                           {504, 2, kCompany, 0}, {505, 4, 3, 1}};
        for (const auto& [pedido, k, company, bordero] : orders) {
            Order o;
            o.pedido = pedido;
            o.customer = customerCode(k);
            o.company = company;
            o.bordero = bordero;
            seedOrder(db, o);
            db.exec(DbId::Main, QStringLiteral("update CAPPED set PERNFPF = :N, OBSERVACAO = :O where PEDIDO = :P"),
                    {{QStringLiteral("N"), pedido == 503 ? 30.0 : 0.0},
                     {QStringLiteral("O"), pedido == 502 ? QByteArray(" Pedido(s): REF-3") : QByteArray(".")},
                     {QStringLiteral("P"), pedido}});
            for (int i = 1; i <= 4; ++i) {
                const int p = int(rnd.bounded(1, kProducts + 1));
                Item it;
                it.pedido = pedido;
                it.item = i;
                it.company = company;
                it.classe = 1 + p % 2;
                it.seq = p;
                it.code = QStringLiteral("P-%1").arg(p);
                it.quantity = double(rnd.bounded(1, 30));
                it.unit = double(rnd.bounded(10000, 900000)) / 10000;
                seedItem(db, it);
                const QVariantMap key{{QStringLiteral("P"), pedido}, {QStringLiteral("S"), i}};
                db.exec(DbId::Main,
                        QStringLiteral("update IMPPED set IPIPER = :I, SUBTRI = :St, PERCDES = :D, COR = :Cor where "
                                       "PEDIDO = :P and SEQ = :S"),
                        {{QStringLiteral("P"), pedido}, {QStringLiteral("S"), i},
                         {QStringLiteral("I"), double(rnd.bounded(3) * 5)}, {QStringLiteral("St"), rnd.bounded(2) ? 3.5 : 0.0},
                         {QStringLiteral("D"), rnd.bounded(2) ? 5.0 : 0.0},
                         {QStringLiteral("Cor"), i == 4 ? QStringLiteral("AZUL") : QStringLiteral(".")}});
                if (i == 2) // sizes whose sum is not the stored quantity
                    db.exec(DbId::Main, QStringLiteral("update IMPPED set T1 = 2, T2 = 3 where PEDIDO = :P and SEQ = :S"), key);
                if (rnd.bounded(2))
                    db.exec(DbId::Main,
                            QStringLiteral("insert into PERMUL (PEDIDO, ITEM, PRODUTO, COR, SEQ, PERCENTUAL) values "
                                           "(:P, :S, :Pr, '.', 1, :Pc)"),
                            {{QStringLiteral("P"), pedido}, {QStringLiteral("S"), i}, {QStringLiteral("Pr"), it.code},
                             {QStringLiteral("Pc"), double(rnd.bounded(1, 12))}});
            }
        }
        db.exec(DbId::Main, QStringLiteral("insert into PERMULFIN (PEDIDO, SEQ, PERCENTUAL) values (501, 1, 3)"));
    }

    return t;
}

inline void mapColumns(GroupOrderImport& imp)
{
    imp.EnsureImportMap();
    for (int f = 1; f <= 4; ++f)
        imp.map().setColumn(f, f);
}

inline GroupOrderImport::Request request(const Table& t)
{
    GroupOrderImport::Request r;
    r.company = kCompany;
    r.collection = t.collection;
    r.inicio = QStringLiteral("2");
    r.grid = &t.sheet;
    r.today = QDate(2025, 4, 1);
    return r;
}

// Every stored column of the headers and items, and the numbers and situations on the transfer
// database: a row is its table's name, then "COLUMN=value" for each column.
inline QList<QStringList> storedOrders(TestDb& db)
{
    QList<QStringList> out;
    const auto rows = [&](DbId id, const QString& table, const QString& order) {
        QSqlQuery q = Sql::exec(db.dm().db(id), QStringLiteral("select * from %1 order by %2").arg(table, order));
        const QSqlRecord rec = q.record();
        while (q.next()) {
            QStringList row{table};
            for (int i = 0; i < rec.count(); ++i)
                row << rec.fieldName(i) + u'=' + q.value(i).toString();
            out << row;
        }
    };
    rows(DbId::Main, QStringLiteral("CAPPED"), QStringLiteral("PEDIDO"));
    rows(DbId::Main, QStringLiteral("IMPPED"), QStringLiteral("PEDIDO, SEQ, FORNECEDOR, CLASSE, SEQUSUARIO, COR"));
    rows(DbId::Trans, QStringLiteral("CONTPED"), QStringLiteral("PEDIDO"));
    rows(DbId::Trans, QStringLiteral("SITPED"), QStringLiteral("PEDIDO"));
    rows(DbId::Trans, QStringLiteral("PAREMP"), QStringLiteral("CODIGO"));
    return out;
}

} // namespace grouptable

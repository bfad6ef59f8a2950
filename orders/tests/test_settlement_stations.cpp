// The settlement detail 083 of one order open at two workstations on one Firebird server, its
// rows stored in shapes the grids show otherwise (amounts of four places, texts in the other
// case with a trailing blank): a cell corrected in a grid at each station, as a person does.
// Cells apart both stay, nobody is told and no other column is written; the same cell, the
// second is told it by the grid's title and the first's value stays, until it types it again.
#include "data/session.h"
#include "orders/lookups/settlement_detail_083.h"
#include "testsupport/station_test.h"
#include "testsupport/station_windows.h"
#include "testsupport/test_main.h"
#include "ui/keyed_rows_model.h"

#include <QtTest>

using namespace kqtest::stations;
namespace st = kqtest::stations;

namespace {

// A grid of 083 and the row it holds: A types into one cell, B into another or the same.
struct GridCase {
    // gridCases fills these members by position, so their order here is the order of the values
    // there. The title stands last because the rows for two different cells leave it out, and the
    // test reads an empty title as "nobody is told".
    QString grid; // header, instalments, invoices, commissions
    DbId db;
    QString table, where;
    QStringList keep; // the key: stored as typed
    QString columnA, typedA, storedA;
    QString columnB, typedB, storedB;
    QString title; // the same cell at both: the second told by this
};

// Each key is both the case's name in the test output and the handle by which the test looks the
// case up again. In a case for the same cell columnA equals columnB, so reading columnA alone
// shows whose value won.
QMap<QString, GridCase> gridCases()
{
    // These conditions must each pick out the one row seedOrder inserts in that table. They are
    // pasted into SQL as they stand, for the reads of stored values and for the reshaping.
    const QString header = QStringLiteral("PEDIDO = 1000");
    const QString instalment = QStringLiteral("REPRESENTADA = 10 and SEQ = 1");
    const QString invoice = QStringLiteral("REP = 10 and NF = 'A1' and PEDIDO = 1000");
    const QString commission = QStringLiteral("PEDIDO = 1000 and SEQ = 1");
    // The key columns go to reshapeRecord as the ones to leave alone. Were a key such as NF 'A1'
    // reshaped too, the conditions above could no longer be relied on to find the row.
    const QStringList headerKey{QStringLiteral("PEDIDO")};
    const QStringList instalmentKey{QStringLiteral("REPRESENTADA"), QStringLiteral("SEQ")};
    const QStringList invoiceKey{QStringLiteral("REP"), QStringLiteral("NF"), QStringLiteral("PEDIDO")};
    const QStringList commissionKey{QStringLiteral("PEDIDO"), QStringLiteral("SEQ")};
    QMap<QString, GridCase> c;
    // Typed and stored forms differ here because the cell takes a dot for thousands and a comma
    // for decimals: "2.000,00" typed is the number 2000, which the test prints as "2000".
    c.insert(QStringLiteral("cabeçalho: valor e condição"),
             {QStringLiteral("header"), DbId::Main, QStringLiteral("CAPPED"), header, headerKey, QStringLiteral("VALORPEDIDO"),
              QStringLiteral("2.000,00"), QStringLiteral("2000"), QStringLiteral("CONDICAOPAGAMENTO"), QStringLiteral("28/56"),
              QStringLiteral("28/56")});
    c.insert(QStringLiteral("cabeçalho: o mesmo valor"),
             {QStringLiteral("header"), DbId::Main, QStringLiteral("CAPPED"), header, headerKey, QStringLiteral("VALORPEDIDO"),
              QStringLiteral("2.000,00"), QStringLiteral("2000"), QStringLiteral("VALORPEDIDO"), QStringLiteral("3.000,00"),
              QStringLiteral("3000"), QStringLiteral("Valor pedido")});
    c.insert(QStringLiteral("parcelas: documento e valor"),
             {QStringLiteral("instalments"), DbId::Trans, QStringLiteral("DEBCLI"), instalment, instalmentKey,
              QStringLiteral("DOCUMENTO"), QStringLiteral("ALFA"), QStringLiteral("ALFA"), QStringLiteral("VALOR"),
              QStringLiteral("150"), QStringLiteral("150")});
    c.insert(QStringLiteral("parcelas: o mesmo valor"),
             {QStringLiteral("instalments"), DbId::Trans, QStringLiteral("DEBCLI"), instalment, instalmentKey,
              QStringLiteral("VALOR"), QStringLiteral("150"), QStringLiteral("150"), QStringLiteral("VALOR"),
              QStringLiteral("175"), QStringLiteral("175"), QStringLiteral("Valor")});
    c.insert(QStringLiteral("notas: valor e quantidade"),
             {QStringLiteral("invoices"), DbId::Trans, QStringLiteral("NFPED"), invoice, invoiceKey, QStringLiteral("VALOR"),
              QStringLiteral("120"), QStringLiteral("120"), QStringLiteral("QTDFAT"), QStringLiteral("7"), QStringLiteral("7")});
    c.insert(QStringLiteral("comissões: vendedor e comissão"),
             {QStringLiteral("commissions"), DbId::Main, QStringLiteral("COMVEN"), commission, commissionKey,
              QStringLiteral("CODIGOVENDEDOR"), QStringLiteral("8"), QStringLiteral("8"), QStringLiteral("COMISSAOVENDEDOR"),
              QStringLiteral("12"), QStringLiteral("12")});
    return c;
}

// The commissions grid is the fallback for a name that matches none of the others, so a further
// grid needs a branch of its own or its cases would edit DBGrid2.
QTableView* gridOf(TRepForDet083& w, const QString& grid)
{
    return grid == u"header"        ? w.DBGrid1
           : grid == u"instalments" ? w.DBGridDebCli
           : grid == u"invoices"    ? w.DBGrid3
                                    : w.DBGrid2;
}

// Order 1000 of company 10 with its invoice A1, instalment 1 and commission movement 1.
void seedOrder(Station& a)
{
    // The amounts seeded below differ from what the cases type: VALORPEDIDO starts at 1000 and the
    // stations type 2000 and 3000, while the instalment starts at 100 and gets 150 or 175. A
    // correction that was not stored therefore shows in the comparison.
    a.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME, CASADECIMAL) values (10, 'FABRICA DEZ', 0)"));
    a.exec(DbId::Main, QStringLiteral("insert into CLIENTE (Codigo, Nome) values (5, 'LOJA CINCO')"));
    a.exec(DbId::Trans, QStringLiteral("insert into VENDEDOR (CODIGO, NOME) values (3, 'JOAO')"));
    a.exec(DbId::Main,
           QStringLiteral("insert into CAPPED (PEDIDO, VALORPEDIDO, VALORENTREGUE, SALDOPEDIDO, SALDOCOMISSAO, VALORCOMISSAO, LANCADO, "
                          "CODIGOFORNECEDOR, CODIGOCLIENTE, CODIGOVENDEDOR, DATAPEDIDO, PERCOMREP, PERCOMVEN, QTDTOTAL, "
                          "CODIGOTRANSPORTADORA, CANCELADO, BORDERO, CONDICAOPAGAMENTO, DATAENTREGA, DESMUL) values (1000, 1000, 100, "
                          "900, 0, 50, 2, 10, 5, 3, '2024-03-10', 5, 2, 100, 0, 0, 0, 'Trinta', 'Imediata', '10+5')"));
    a.exec(DbId::Trans, QStringLiteral("insert into NFPED (REP, NF, PEDIDO, VALOR, DATAPEDIDO, COMISSAODIGITADA, DATAFATURAMENTO, "
                                       "CODCLI, QTDFAT, CODTRA) values (10, 'A1', 1000, 100, '2024-03-10', 0, '2024-04-02', 5, 4, 0)"));
    a.exec(DbId::Trans, QStringLiteral("insert into DEBCLI (REPRESENTADA, SEQ, DATAVENCIMENTO, VALOR, NRPEDIDO, SITUACAO, SALDOPEDIDO, "
                                       "TITULO, CODCLI, CODVEN, NF, TIPO, DOCUMENTO) values (10, 1, '2024-05-02', 100, 1000, 0, 0, "
                                       "'Titulo', 5, 3, 'A1', 0, 'Doc')"));
    a.exec(DbId::Main, QStringLiteral("insert into COMVEN (PEDIDO, SEQ, DATAMOVIMENTO, CODIGOCLIENTE, CODIGOVENDEDOR, PERREP, PERVEN, "
                                      "CODIGOREPRESENTADA, COMISSAOVENDEDOR, NF, PEDREP, ID) values (1000, 1, '2024-04-02', 5, 3, 5, "
                                      "2, 10, 10, 'A1', '0', 1)"));
}

} // namespace

// One data-driven test over all the grids. The stations, their files and the recorder of messages
// (at_, files_, case_) come from the base class, and the test leaves the order of the two
// corrections to inTurn.
class TestSettlementStations : public PairStationsTest {
    Q_OBJECT

private slots:
    void cellsAtEachStation_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("aFirst");
        // Six cases in two orders of saving make twelve rows. Only the key travels as data, since
        // GridCase is not a type QTest knows; keys() returns its own list, so the temporary map
        // may go before the loop runs.
        for (const QString& r : gridCases().keys())
            for (bool aFirst : {true, false})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(r, aFirst ? QStringLiteral("A grava primeiro")
                                                                                : QStringLiteral("B grava primeiro"))))
                    << r << aFirst;
    }
    void cellsAtEachStation()
    {
        QFETCH(QString, row);
        QFETCH(bool, aFirst);
        const GridCase c = gridCases().value(row);
        // Filled inside the seeding callback and needed again at the very end, where the row is
        // compared with the shape it had before either station typed.
        QVariantMap shaped;
        QString why;
        QVERIFY2(at_.start(files_,
                           [&](Station& a) {
                               // The order matters: reshapeRecord works on a row that seedOrder
                               // must already have inserted.
                               seedOrder(a);
                               shaped = reshapeRecord(a, c.db, c.table, c.where, c.keep);
                           },
                           &why),
                 qPrintable(why));
        QVERIFY(!shaped.isEmpty());
        std::unique_ptr<TRepForDet083> wa, wb;
        // Both windows are open before either station types, so the second to save still holds the
        // values from before the first one's correction. Pedido is set before the window is handed
        // over for opening. The row count of 1 is what lets the correction below edit row 0
        // without searching.
        QVERIFY(openAtBoth(
            at_, wa, wb,
            [] {
                auto* w = new TRepForDet083;
                w->Pedido = 1000;
                return w;
            },
            [&](TRepForDet083& w) { QCOMPARE(gridOf(w, c.grid)->model()->rowCount(), 1); }));
        // The checks in this lambda leave only the lambda when they fail, not the test, so whoever
        // calls it has to look at currentTestFailed before relying on the result.
        const auto correct = [&](Station& s, TRepForDet083& w, const QString& column, const QString& text) {
            Acting acting(s);
            QVERIFY(bringForward(w));
            QTableView* g = gridOf(w, c.grid);
            // The cast is unchecked: each grid must have a KeyedRowsModel set directly, with no
            // proxy model between. The column is looked up by its database name, so the case does
            // not depend on the order of columns on the screen.
            const int at = static_cast<KeyedRowsModel*>(g->model())->columnOf(column);
            QVERIFY2(at >= 0, qPrintable(column));
            editCell(g, g->model()->index(0, at), text, *case_.rec, true);
        };
        // The last callback has to run after the first correction and before the second: in a case
        // for the same cell the second one is told, and the check that nobody was would then fail.
        inTurn(aFirst, [&] { correct(*at_.a, *wa, c.columnA, c.typedA); }, [&] { correct(*at_.b, *wb, c.columnB, c.typedB); },
               [&] { QVERIFY2(st::noneTold(*case_.rec), qPrintable(st::said(*case_.rec))); });
        // A failed check inside the callbacks has only ended that callback; without this the test
        // would go on and report follow-on failures about stored values.
        if (QTest::currentTestFailed())
            return;
        // Reads through station A whichever station wrote. A double is printed with
        // QString::number, which keeps six significant digits, so 2000.0 gives "2000" and longer
        // amounts in a new case would not compare exactly. Trimming keeps a trailing blank out of
        // the comparison.
        const auto stored = [&](const QString& column) {
            const QVariant v = at_.a->scalar(c.db, QStringLiteral("select %1 from %2 where %3").arg(column, c.table, c.where));
            return v.typeId() == QMetaType::Double ? QString::number(v.toDouble()) : v.toString().trimmed();
        };
        if (!c.title.isEmpty()) {
            // With A first in the order value case, 2000 is stored and B's 3000 is refused under
            // ": Valor pedido - ". B then types 3000 again and that is stored. With B first the
            // two amounts change places.
            QVERIFY2(st::toldOnce(*case_.rec, QStringLiteral(": %1 - ").arg(c.title)), qPrintable(st::said(*case_.rec)));
            QCOMPARE(stored(c.columnA), aFirst ? c.storedA : c.storedB);
            // the refused grid shows what the first stored; the cell typed again is stored
            if (aFirst)
                correct(*at_.b, *wb, c.columnB, c.typedB);
            else
                correct(*at_.a, *wa, c.columnA, c.typedA);
            // The recorder still holds the first refusal, so a count of one means that typing the
            // cell again drew no second one.
            QCOMPARE(st::toldChanged(*case_.rec).size(), 1);
            QCOMPARE(stored(c.columnA), aFirst ? c.storedB : c.storedA);
            return;
        } else {
            QVERIFY2(st::noneTold(*case_.rec), qPrintable(st::said(*case_.rec)));
            QCOMPARE(stored(c.columnA), c.storedA);
            QCOMPARE(stored(c.columnB), c.storedB);
        }
        // Only the two corrected columns may differ from the recorded shape. A window that wrote
        // the whole row back, with values as its grid shows them, would be caught here even though
        // both cells hold the right values.
        const QStringList lost = rewritten(*at_.a, c.db, c.table, c.where, shaped, {c.columnA, c.columnB});
        QVERIFY2(lost.isEmpty(), qPrintable(lost.join(QStringLiteral("; "))));
    }
};

KQ_REGISTER_TEST(TestSettlementStations, "test_settlement_stations");
#include "test_settlement_stations.moc"

// The quote's own workbook import rules on its committed workbook: products filed as "INEXISTE"
// when asked, the product's sales policy, the company's ST for the customer over the sheet's,
// and many codes each meeting its own product, sizes and table price.
#include "orders/tests/kind_import_fixture.h"
#include "platform/sheet/xlsx_writer.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QTemporaryDir>

namespace quoteimport {
using namespace kindimport;

// Runs the quote flavour of the workbook import against a test database and reads back what landed
// in ORCCOR for quote 50. Each test builds its own KindImport, adds the products, policies or ST
// rows it needs, runs the import on a workbook, and compares the stored lines as joined text. Two
// tests share the committed workbook and differ in the options they pass; the third writes its own
// workbook, so that it controls how many codes there are and in which order. Database rows must be
// in place before run, because the import looks products, prices and policies up while it works.
QString quoteSheet() { return sheetOf(SalesDocumentKind::quote(), QStringLiteral("xlsx")); }

// The quote's lines as "PRODUTO:QTD:VALORDIGITADO:IPIPER:PERCDES:FORNECEDOR", in ITEM order.
QStringList quoteLines(TestDb& db)
{
    // The order by ITEM matters: callers pick lines by position or compare the whole list, so an
    // unordered result would make them fail at random.
    QSqlQuery q = Sql::exec(db.dm().db(DbId::Main),
                            QStringLiteral("select PRODUTO, QTDTOTAL, VALORDIGITADO, IPIPER, PERCDES, FORNECEDOR, DESCRICAO "
                                           "from ORCCOR where PEDIDO = 50 order by ITEM"));
    QStringList out;
    while (q.next()) {
        // Columns 1 to 4 are numbers and go through Money with no decimals, so a VALORDIGITADO of
        // 80 reads "80" however the column is scaled. The code and the company stay plain text.
        QStringList f{q.value(0).toString()};
        for (int i = 1; i <= 4; ++i)
            f << Money::fromVariant(q.value(i)).toString(0);
        f << q.value(5).toString();
        out << f.join(u':');
    }
    return out;
}

} // namespace quoteimport

using namespace quoteimport;

// Every test makes its own KindImport and works on that object's database, so policies and
// products inserted by one test are not seen by the next.
class TestQuoteItemsImport : public QObject {
    Q_OBJECT
private slots:
    // The product's policy row by the value with taxes (Q1: 320 bare, 352 with its 10 % IPI),
    // PER as a whole number; the company's ST for the customer over the sheet's ST.
    void productPolicyAndCustomerSt_data()
    {
        QTest::addColumn<bool>("customerSt");
        QTest::addColumn<QString>("q3St");
        QTest::newRow("sheet's ST") << false << "2,000";
        QTest::newRow("customer's ST") << true << "3,500";
    }
    // Q1 is 4 x 80 = 320, or 352 with IPI. Row 1 ends at 340 and would match only the bare value;
    // row 2 reaches 1000, so its 8.6 applies and reads 9. Q3 is 5 x 10 = 50, or 55 with IPI: row 4
    // stops at 40 and row 3 belongs to company 3, so its discount stays 0.
    void productPolicyAndCustomerSt()
    {
        QFETCH(bool, customerSt);
        QFETCH(QString, q3St);
        KindImport t(SalesDocumentKind::quote());
        TestDb& db = t.db;
        // PER is put into the statement as a literal instead of being bound, so 8.6 reaches the
        // database as an exact decimal. VALINI is 0 in each row, which leaves VALFIN alone to
        // decide which row fits.
        const auto policy = [&](int id, int company, const char* code, int valFin, const char* per) {
            db.exec(DbId::Trans, QStringLiteral("insert into POLVEN (ID, CODREP, CODPRO, VALINI, VALFIN, PER) values "
                                                "(:I, :R, :P, 0, :F, %1)").arg(QLatin1String(per)),
                    {{QStringLiteral("I"), id}, {QStringLiteral("R"), company}, {QStringLiteral("P"), QString::fromLatin1(code)},
                     {QStringLiteral("F"), valFin}});
        };
        policy(1, 2, "Q1", 340, "5");   // above the bare value, below the value with IPI
        policy(2, 2, "Q1", 1000, "8.6");
        policy(3, 3, "Q3", 1000, "20"); // another company's
        policy(4, 2, "Q3", 40, "3");    // below Q3's value
        // Without this row the sheet's own 2 is kept. With it, company 2 and customer 5 have 3.5,
        // which must replace the 2 on Q3's line.
        if (customerSt)
            db.exec(DbId::Trans, QStringLiteral("insert into SUBTRIEMPCLI (CODREP, CODCLI, PER) values (2, 5, 3.5)"));
        ExcelItemImport& imp = *t.imp;
        MessageRecorder rec;
        imp.run(sheet::readWorkbook(quoteSheet()), {QStringLiteral("2"), false});
        const QStringList lines = quoteLines(db);
        // value() gives an empty string when the list is too short, so an import that stored too
        // few lines fails the comparison instead of reading past the end.
        QCOMPARE(lines.value(0), QStringLiteral("Q1:4:80:10:9:2"));
        QCOMPARE(lines.value(4), QStringLiteral("Q3:5:10:10:0:2"));
        QCOMPARE(Money::fromVariant(one(db, QStringLiteral("select SUBTRI from ORCCOR where PEDIDO = 50 and PRODUTO = 'Q3'")))
                     .toString(3),
                 q3St);
    }

    void uncheckedProductsAsTyped()
    {
        KindImport t(SalesDocumentKind::quote());
        TestDb& db = t.db;
        ExcelItemImport& imp = *t.imp;
        MessageRecorder rec;
        ExcelItemImport::Options o{QStringLiteral("2"), false};
        // This flag turns the product match off. Q1 shows it: the policy test finds it at price 80
        // with 10 % IPI under company 2, while here it is stored with price 1, IPI 0 and company
        // 999.
        o.verificar = true;
        const auto out = imp.run(sheet::readWorkbook(quoteSheet()), o);
        // every row but the half quantity, each as typed under the free key; an empty price is 1
        QCOMPARE(out.stored, 7);
        QCOMPARE(quoteLines(db), (QStringList{"Q1:4:1:0:0:999", "Q2:2:50:0:0:999", "DAT1:3:20:0:0:999", "DAT2:3:20:0:0:999",
                                              "Q1:1:30:0:0:999", "NADA:1:10:0:0:999", "Q3:5:10:0:0:999"}));
        // The count has no PEDIDO filter, so it also shows that ORCCOR holds no further INEXISTE
        // line under another quote.
        QCOMPARE(one(db, QStringLiteral("select count(*) from ORCCOR where DESCRICAO = 'INEXISTE'")).toInt(), 7);
    }

    // More codes than one statement reads ahead: each row meets its own product (of a code
    // twice in the collection, the first by key; the other collection's left out), its own
    // sizes and its own table price.
    void manyCodesEachTheirOwnProduct()
    {
        // Preco makes the import take its prices from the table where there is one: M03 has 13 in
        // PRODUTO and 53 in PREPRO, and is stored at 53. M01 has no table row and keeps its 11.
        KindImport t(SalesDocumentKind::quote(), ExcelItemImport::Preco);
        TestDb& db = t.db;
        t.ctx.collection = QStringLiteral("VERAO");
        // The code doubles as the description, so the last field of each stored line tells whose
        // product row was used. LINHA carries the collection.
        const auto add = [&](int classCode, int seq, const QString& code, int price, const char* collection) {
            db.exec(DbId::Trans, QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, "
                                                "DESCRICAO, PRECO_VENDA, PERCIPI, SUBTRI, LINHA, ATIVADO, UNIDADE, EMBALAGEM1) "
                                                "values (2, :K, :S, :C, :C, :P, 0, 0, :L, 0, 'PC', '1')"),
                    {{QStringLiteral("K"), classCode}, {QStringLiteral("S"), seq}, {QStringLiteral("C"), code},
                     {QStringLiteral("P"), price}, {QStringLiteral("L"), QString::fromLatin1(collection)}});
        };
        const auto tablePrice = [&](int classCode, int seq, int price) {
            db.exec(DbId::Trans, QStringLiteral("insert into PREPRO (LINHA, CLASSE, SEQ, REFERENCIA, PRECO) values "
                                                "(2, :K, :S, 'TAB', :P)"),
                    {{QStringLiteral("K"), classCode}, {QStringLiteral("S"), seq}, {QStringLiteral("P"), price}});
        };
        const auto size = [&](int classCode, int seq, int position, const char* name) {
            db.exec(DbId::Trans, QStringLiteral("insert into TAMPRO (CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIATAM, "
                                                "TAMANHO) values (2, :K, :S, :N, :T)"),
                    {{QStringLiteral("K"), classCode}, {QStringLiteral("S"), seq}, {QStringLiteral("N"), position},
                     {QStringLiteral("T"), QString::fromLatin1(name)}});
        };
        // The class alternates between 2 and 1 and the sequence and price follow n, so no two
        // codes share a key or a price. M05 is class 2, sequence 15, price 15; a row matched to
        // its neighbour's product would differ in several fields at once.
        for (int n = 1; n <= 12; ++n) {
            add(n % 2 + 1, 10 + n, QStringLiteral("M%1").arg(n, 2, 10, QLatin1Char('0')), 10 + n, "VERAO");
            // Every third code gets a table price, 50 + n: M03 53, M06 56, M09 59 and M12 62.
            // Mixing priced and unpriced codes shows a price carried over from one row to the
            // next.
            if (n % 3 == 0)
                tablePrice(n % 2 + 1, 10 + n, 50 + n);
        }
        // M03's sizes P then M, M10's only M: each line in its own first size's column
        for (const auto& [classCode, seq] : {std::pair{2, 13}, std::pair{1, 20}})
            db.exec(DbId::Trans, QStringLiteral("update PRODUTO set SEQTAM = 1 where COD_LINHA = 2 and COD_CLASSE = :K and "
                                                "SEQ_USUARIO = :S"),
                    {{QStringLiteral("K"), classCode}, {QStringLiteral("S"), seq}});
        // M is inserted before P although P has position 1, so the first size has to come from
        // SEQUENCIATAM and not from the order of insertion. M03's quantity 3 then falls in T1, and
        // M10's 12 in T2.
        size(2, 13, 2, "M");
        size(2, 13, 1, "P");
        size(1, 20, 1, "M");
        // The three TWIN rows pull apart the possible choices. Class 3 was inserted first, class 1
        // has the lowest key but is of INVERNO, and class 2 is the lowest key within VERAO, so the
        // line must be 2:7 at the table price 25.
        add(3, 1, QStringLiteral("TWIN"), 30, "VERAO");
        add(2, 7, QStringLiteral("TWIN"), 20, "VERAO");
        add(1, 30, QStringLiteral("TWIN"), 10, "INVERNO");
        tablePrice(3, 1, 35);
        tablePrice(2, 7, 25);
        tablePrice(1, 30, 15);
        // This code exists, but in the other collection alone, so it has to be refused just like
        // NADA, which has no product at all.
        add(1, 31, QStringLiteral("SOINV"), 10, "INVERNO");

        // The directory is deleted with this object, so it has to outlive the run that reads the
        // workbook.
        QTemporaryDir dir;
        sheet::XlsxWriter w;
        w.setText(0, 0, QStringLiteral("Codigo"));
        const QStringList codes{"M01", "M02", "M03", "M04", "M05", "NADA", "M06", "M07", "M08", "TWIN", "M09", "M10",
                                "SOINV", "M11", "M12"};
        for (int r = 0; r < codes.size(); ++r) {
            w.setText(r + 1, 0, codes.at(r));
            // The quantity is the row's own number, which ties each stored line to its sheet row:
            // M06 stands in row 7 and is stored with 7. The refused rows leave the gaps 6 and 13.
            w.setNumber(r + 1, 1, r + 1);
        }
        const QString path = dir.filePath(QStringLiteral("muitos.xlsx"));
        w.save(path);
        MessageRecorder rec;
        ExcelItemImport imp(t.ctx, t.errors);
        mapAll(imp, SalesDocumentKind::quote(), ExcelItemImport::Preco);
        const auto out = imp.run(sheet::readWorkbook(path), {QStringLiteral("2"), false});
        // Fifteen codes less NADA and SOINV make 13 lines; a refused row does not stop the rows
        // after it.
        QCOMPARE(out.stored, 13);
        QCOMPARE(out.refused, 2);
        QVERIFY(rec.texts().contains(QStringLiteral("PRODUTO NÃO EXISTE - NADA")));
        QVERIFY(rec.texts().contains(QStringLiteral("PRODUTO NÃO EXISTE - SOINV")));

        QSqlQuery q = Sql::exec(db.dm().db(DbId::Main),
                                QStringLiteral("select PRODUTO, CLASSE, SEQUSUARIO, VALORDIGITADO, QTDTOTAL, T1, T2, DESCRICAO "
                                               "from ORCCOR where PEDIDO = 50 order by ITEM"));
        QStringList lines;
        while (q.next()) {
            QStringList f{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
            for (int i = 3; i <= 6; ++i)
                f << Money::fromVariant(q.value(i)).toString(0);
            f << q.value(7).toString();
            lines << f.join(u':');
        }
        // "code:class:seq:price:quantity:T1:T2:description"
        QCOMPARE(lines, (QStringList{"M01:2:11:11:1:0:0:M01", "M02:1:12:12:2:0:0:M02", "M03:2:13:53:3:3:0:M03",
                                     "M04:1:14:14:4:0:0:M04", "M05:2:15:15:5:0:0:M05", "M06:1:16:56:7:0:0:M06",
                                     "M07:2:17:17:8:0:0:M07", "M08:1:18:18:9:0:0:M08", "TWIN:2:7:25:10:0:0:TWIN",
                                     "M09:2:19:59:11:0:0:M09", "M10:1:20:20:12:0:12:M10", "M11:2:21:21:14:0:0:M11",
                                     "M12:1:22:62:15:0:0:M12"}));
    }

};

KQ_REGISTER_TEST(TestQuoteItemsImport, "test_quote_items_import");
#include "test_quote_items_import.moc"

// The order's Excel item import: rows whose numbers cannot be taken, products met again added
// to their lines, unmapped number columns, the error workbook kept for the window's life, the
// company's class policy and the map made once.
#include "orders/tests/kind_import_fixture.h"
#include "platform/sheet/xlsx_writer.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

using namespace kindimport;

namespace {
void seedImport(TestDb& db) { seedFor(db, SalesDocumentKind::order()); }
void mapColumns(ExcelItemImport& imp, int unmapped = 0) { mapAll(imp, SalesDocumentKind::order(), unmapped); }
QString itemsSheet() { return sheetOf(SalesDocumentKind::order(), QStringLiteral("xlsx")); }

struct Stored {
    Money qtd, valDig, ipi, des;
    QString chain;
};
std::optional<Stored> stored(TestDb& db, const QString& code)
{
    QSqlQuery q = Sql::exec(db.dm().db(DbId::Main),
                            QStringLiteral("select QTDTOTAL, VALORDIGITADO, IPIPER, PERCDES, ITEM from IMPPED where PEDIDO = 50 "
                                           "and PRODUTO = :C"),
                            {{QStringLiteral("C"), code}});
    if (!q.next())
        return std::nullopt;
    Stored s{Money::fromVariant(q.value(0)), Money::fromVariant(q.value(1)), Money::fromVariant(q.value(2)),
             Money::fromVariant(q.value(3)), {}};
    QSqlQuery c = Sql::exec(db.dm().db(DbId::Main),
                            QStringLiteral("select PERCENTUAL from PERMUL where PEDIDO = 50 and ITEM = :I order by SEQ"),
                            {{QStringLiteral("I"), q.value(4)}});
    QStringList parts;
    while (c.next())
        parts << Money::fromVariant(c.value(0)).toString(0);
    s.chain = parts.join(u';');
    return s;
}

int lineCount(TestDb& db) { return one(db, QStringLiteral("select count(*) from IMPPED where PEDIDO = 50")).toInt(); }

QStringList texts(const MessageRecorder& rec)
{
    QStringList out;
    for (const auto& e : rec.entries())
        out << e.text;
    return out;
}
}

class TestOrderItemsExcelImport : public QObject {
    Q_OBJECT
private slots:
    // Rows whose numbers cannot be taken: each listed as refused, none stored, the good row stored
    void badNumbersListed()
    {
        TestDb db;
        seedImport(db);
        ItemPanelContext ctx = context(db);
        ExcelErrorBook errors;
        ExcelItemImport imp(ctx, errors);
        mapColumns(imp);
        sheet::XlsxWriter w;
        const QStringList title{"Codigo", "Qtd", "Preco", "Ipi", "St", "Desc", "Desc.mult."};
        for (int c = 0; c < title.size(); ++c)
            w.setText(0, c, title[c]);
        // code, quantity, price, IPI, discount (text cells as a sheet may hold them)
        const QList<QStringList> rows{{"REF1", "-5", "", "", ""},     {"REF2", "3", "-10", "", ""},
                                      {"EMB1", "63", "", "", "150"}, {"EMB2", "1.2.3", "", "", ""},
                                      {"REF2", "2", "", "-1", ""},   {"REF1", "4", "", "", "10"}};
        for (int r = 0; r < rows.size(); ++r) {
            w.setText(r + 1, 0, rows[r][0]);
            if (rows[r][1] == u"-5")
                w.setNumber(r + 1, 1, -5);
            else
                w.setText(r + 1, 1, rows[r][1]);
            for (int c : {2, 3})
                if (!rows[r][c].isEmpty())
                    w.setText(r + 1, c, rows[r][c]);
            if (!rows[r][4].isEmpty())
                w.setText(r + 1, 5, rows[r][4]);
        }
        const QString file = db.root() + QStringLiteral("/ruins.xlsx");
        w.save(file);
        MessageRecorder rec;
        rec.fallback = Messages::Answer::No;
        const int linesBefore = lineCount(db);
        const auto out = imp.run(sheet::readWorkbook(file), {QStringLiteral("2"), false});
        QCOMPARE(out.stored, 1);
        QCOMPARE(out.refused, 5);
        QCOMPARE(lineCount(db), linesBefore + 1);
        QCOMPARE(stored(db, QStringLiteral("REF1"))->qtd, Money::fromInt(4));
        QVERIFY(!stored(db, QStringLiteral("REF2")));
        QVERIFY(!stored(db, QStringLiteral("EMB1")));
        QVERIFY(texts(rec).contains(QStringLiteral("REF1 - VALOR NEGATIVO NÃO É PERMITIDO")));
        QVERIFY(texts(rec).contains(QStringLiteral("EMB1 - DESCONTO INVÁLIDO - INFORME UM PERCENTUAL DE 0 A 100")));
        QVERIFY(texts(rec).contains(QStringLiteral("EMB2 - NÚMERO INVÁLIDO EM \"QUANTIDADE\": 1.2.3")));
        const sheet::SheetGrid book = sheet::readWorkbook(out.errorBook);
        QCOMPARE(book.row(2).mid(0, 4), (QStringList{"REF1", "-5", "", "VALOR INVÁLIDO"}));
        for (int r = 3; r <= 6; ++r)
            QCOMPARE(book.cell(r, 3), QStringLiteral("VALOR INVÁLIDO"));
    }

    // With "Quero que adcione os em duplicidades" the sheet's quantity goes onto the stored line.
    void duplicatesAdded()
    {
        TestDb db;
        seedImport(db);
        ItemPanelContext ctx = context(db);
        ExcelErrorBook errors;
        ExcelItemImport imp(ctx, errors);
        mapColumns(imp);
        MessageRecorder rec;
        const auto out = imp.run(sheet::readWorkbook(itemsSheet()), {QStringLiteral("2"), true});
        QCOMPARE(rec.unanswered(), 0); // no question
        QCOMPARE(out.refused, 1);      // NOPE only: no package check for this company
        QCOMPARE(stored(db, QStringLiteral("DUP"))->qtd, Money::fromInt(4));
        QCOMPARE(stored(db, QStringLiteral("DUP"))->valDig, Money::fromInt(20));
        QCOMPARE(one(db, QStringLiteral("select count(*) from IMPPED where PEDIDO = 50 and PRODUTO = 'DUP'")).toInt(), 1);
        QVERIFY(stored(db, QStringLiteral("EMB2")));
    }

    // A number column the map has none for reads "." and is left to the product's value (or no
    // discount), like an empty cell: the row is stored, not refused as a bad number.
    void unmappedNumberColumnTakesProductValue_data()
    {
        QTest::addColumn<int>("unmapped");
        QTest::newRow("discount") << int(ExcelItemImport::Desconto);
        QTest::newRow("ipi") << int(ExcelItemImport::Ipi);
        QTest::newRow("st") << int(ExcelItemImport::SubTri);
    }
    void unmappedNumberColumnTakesProductValue()
    {
        QFETCH(int, unmapped);
        TestDb db;
        seedImport(db);
        ItemPanelContext ctx = context(db);
        ExcelErrorBook errors;
        ExcelItemImport imp(ctx, errors);
        mapColumns(imp, unmapped);
        MessageRecorder rec;
        imp.run(sheet::readWorkbook(itemsSheet()), {QStringLiteral("2"), true});
        const auto ref2 = stored(db, QStringLiteral("REF2"));
        QVERIFY2(ref2, qPrintable(texts(rec).join(u'|')));
        for (const QString& t : texts(rec))
            QVERIFY2(!t.contains(QStringLiteral("REF2 - ")), qPrintable(t));
        if (unmapped == ExcelItemImport::Desconto)
            QCOMPARE(ref2->des, Money());
    }

    // Two imports in one window write into one error workbook, the second below the first.
    void errorBookKeptAcrossImports()
    {
        TestDb db;
        seedImport(db);
        ItemPanelContext ctx = context(db);
        ExcelErrorBook errors;
        MessageRecorder rec;
        rec.fallback = Messages::Answer::No;
        for (int i = 0; i < 2; ++i) {
            ExcelItemImport imp(ctx, errors);
            mapColumns(imp);
            imp.run(sheet::readWorkbook(itemsSheet()), {QStringLiteral("3"), false});
        }
        // First run: NOPE refused; second: NOPE again and every product stored by the first.
        const sheet::SheetGrid book = sheet::readWorkbook(errors.show());
        QCOMPARE(book.cell(2, 0), QStringLiteral("NOPE"));
        QCOMPARE(book.cell(3, 0), QStringLiteral("DUP"));
        QCOMPARE(book.cell(4, 0), QStringLiteral("NOPE"));
        QCOMPARE(book.cell(5, 0), QStringLiteral("EMB1"));
        QCOMPARE(book.cell(5, 3), QStringLiteral("EM DUPLICIDADE"));
        QCOMPARE(errors.lastRow(), 9);
    }

    // The company's class discount rule reaches the imported items before the calculation,
    // unless the window's box says the policy does not apply.
    void classPolicy_data()
    {
        QTest::addColumn<bool>("noPolicy");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("unit"); // 80,50 less the discount, with IPI 5 %
        QTest::newRow("policy") << false << "7,0000" << "78,6082";
        QTest::newRow("no policy") << true << "10,0000" << "76,0725";
    }
    void classPolicy()
    {
        QFETCH(bool, noPolicy);
        QFETCH(QString, discount);
        QFETCH(QString, unit);
        TestDb db;
        seedImport(db);
        db.exec(DbId::Trans, QStringLiteral("insert into POLVEN (ID, CODREP, CODCLA, VALINI, VALFIN, PER) values "
                                            "(1, 2, 1, 0, 1000000, 7)"));
        ItemPanelContext ctx = context(db);
        ctx.noPolicy = noPolicy;
        ExcelErrorBook errors;
        ExcelItemImport imp(ctx, errors);
        mapColumns(imp);
        MessageRecorder rec;
        imp.run(sheet::readWorkbook(itemsSheet()), {QStringLiteral("2"), true});
        QCOMPARE(stored(db, QStringLiteral("REF2"))->des.toString(4), discount);
        // The stored net price follows the discount that stands.
        QCOMPARE(Money::fromVariant(one(db, QStringLiteral("select PRECOUNITARIO from IMPPED where PEDIDO = 50 and "
                                                           "PRODUTO = 'REF2'")))
                     .toString(4),
                 unit);
    }

    // The map table is made on first use, with its seven rows; typed columns survive.
    void mapMadeOnce()
    {
        TestDb db;
        seedImport(db);
        ItemPanelContext ctx = context(db);
        ExcelErrorBook errors;
        ExcelItemImport imp(ctx, errors);
        imp.ensureMap();
        imp.map().setColumn(ExcelItemImport::Quantidade, 9);
        ExcelItemImport again(ctx, errors);
        again.ensureMap();
        QCOMPARE(again.map().rows().size(), 7);
        QCOMPARE(again.map().columnOf(ExcelItemImport::Quantidade), std::optional<int>(9));
        QCOMPARE(again.map().rows().at(6).label, QStringLiteral("DESC.MULT."));
    }
};

KQ_REGISTER_TEST(TestOrderItemsExcelImport, "test_order_items_excel_import");
#include "test_order_items_excel_import.moc"

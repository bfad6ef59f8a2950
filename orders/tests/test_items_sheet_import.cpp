// A workbook's items imported into a document of each kind, on the committed workbooks (.xlsx by
// openpyxl, .xls by xlwt) of each kind: the map's fields, each row through the typed item's
// steps, the refusals said and named in one error workbook that a second run goes on below,
// and what stops a run before anything is posted.
#include "orders/tests/kind_import_fixture.h"
#include "testsupport/amount_texts.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

using namespace kindimport;

namespace {
bool saidStartingWith(const QStringList& shown, const QString& start)
{
    return std::any_of(shown.cbegin(), shown.cend(), [&](const QString& t) { return t.startsWith(start); });
}

// The error workbook's rows from the first below its title, their first four cells joined by '|'.
QStringList bookRows(const sheet::SheetGrid& book, int from = 2)
{
    QStringList out;
    for (int r = from; r < book.rowCount(); ++r)
        out << book.row(r).mid(0, 4).join(u'|');
    return out;
}
} // namespace

class TestItemsSheetImport : public QObject {
    Q_OBJECT
private slots:
    // Each kind's workbook in both formats (the bonus's once more with the customer's ST at the
    // company): what is stored, what is said (each once, in this order, the closing message
    // too), the error workbook, and a second run over the items now stored that goes on below in
    // the same book and stores nothing.
    void sheetRows_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("first"); // the sheet's first row of items
        QTest::addColumn<bool>("customerSt");
        QTest::addColumn<int>("mapRows");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("refused");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("said");      // each once, in this order
        QTest::addColumn<QStringList>("saidStart"); // a text starting so
        QTest::addColumn<QStringList>("notSaid");
        QTest::addColumn<QStringList>("book");      // the error rows: code|quantity|date|reason
        QTest::addColumn<int>("headerQty");          // the header's QTDTOTAL after the run
        QTest::addColumn<QStringList>("secondSaid");
        QTest::addColumn<QString>("secondFirst");   // the first code the second run adds to the book
        QTest::addColumn<QString>("secondStart");   // the second run's closing message starts so

        const QString success = QStringLiteral("IMPORTAÇÃO EFETUADA COM SUCESSO");
        const QString nada = QStringLiteral("PRODUTO NÃO EXISTE - NADA");
        const QString dated = QDate::currentDate().addDays(30).toString(QStringLiteral("dd/MM/yyyy"));
        const QStringList bonusBook{"B2|2,5||VALOR INVÁLIDO", "B3|-3||VALOR INVÁLIDO", "NADA|1||NÃO EXISTE",
                                    "B1|1||EM DUPLICIDADE", "B3|1||VALOR INVÁLIDO"};
        for (const char* format : {"xlsx", "xls"}) {
            kindRow(SalesDocumentKind::order(), QString::fromLatin1(format))
                << QString::fromLatin1(format) << "2" << false << 7 << 3 << 3
                << QStringList{"1:DUP:2:20:0:0:0:2:", "2:REF1:4:100:10:0:0:2:10;5", "3:EMB1:63:10:10:0:0:2:",
                               "4:REF2:5:80,5:5:0:10:2:"}
                << QStringList{"PRODUTO NÃO EXISTE - NOPE", "QUANTIDADE DEVE SER MÚLTIMPLOS DA EMBALAGEM : 0,7",
                               "PRODUTO JÁ LANÇADO  - DUP", success}
                << QStringList() << QStringList()
                << QStringList{"NOPE|3||NÃO EXISTE", "EMB2|64||NÃO É MMÚLTIPLO DA EMBALAGEM", "DUP|2||EM DUPLICIDADE"}
                << 4 + 63 + 2 + 5 << QStringList() << "REF1" << "";
            kindRow(SalesDocumentKind::quote(), QString::fromLatin1(format))
                << QString::fromLatin1(format) << "2" << false << 6 << 5 << 4
                << QStringList{"1:Q1:4:80:10:0:0:2:", "2:Q2:2:50:7:0:0:2:", "3:DAT1:3:20:10:0:12:2:", "4:DAT2:3:20:10:0:4:2:",
                               "5:Q3:5:10:10:2:0:2:"}
                << QStringList{"PRODUTO JÁ LANÇADO  - Q1", nada, ExcelItemImport::datedWarning(), success}
                << QStringList{"Q3 - QUANTIDADE NÃO É UM NÚMERO INTEIRO"} << QStringList{ExcelItemImport::duplicateQuestion()}
                << QStringList{"DAT1|3|" + dated + "|CONTROLADO POR DATA", "Q1|1||EM DUPLICIDADE", "Q3|2,5||VALOR INVÁLIDO",
                               "NADA|1||NÃO EXISTE"}
                << 0 << QStringList() << "Q1" << "";
            kindRow(SalesDocumentKind::warranty(), QString::fromLatin1(format))
                << QString::fromLatin1(format) << "3" << false << 5 << 3 << -1
                << QStringList{"1:W1:4:100:7:3,5:0:2:", "2:W2:2:60:8,5:3,5:0:2:", "3:W4:5:12:10:3,5:0:2:"}
                << QStringList{nada, success} << QStringList{"W3 - QUANTIDADE NÃO É UM NÚMERO INTEIRO"} << QStringList()
                << QStringList{"W3|2,5||VALOR INVÁLIDO", "NADA|1||NÃO EXISTE"} << 0 << QStringList() << "W1" << "";
            kindRow(SalesDocumentKind::bonus(), QString::fromLatin1(format))
                << QString::fromLatin1(format) << "2" << false << 6 << 2 << -1
                << QStringList{"1:B1:4:100:5:0:0:2:", "2:B2:2:10:7:2:10:2:"}
                << QStringList{nada, ExcelItemImport::countedMessage(2, 5)}
                << QStringList{"B2 - QUANTIDADE NÃO É UM NÚMERO INTEIRO", "B3 - " + OrderArith::negativeMessage(),
                               "B3 - " + OrderArith::badPercentMessage()}
                << QStringList{success} << bonusBook << 0 << QStringList{ExcelItemImport::countedMessage(0, 7)} << "B1"
                << "IMPORTAÇÃO TERMINADA";
        }
        kindRow(SalesDocumentKind::bonus(), "customer's ST")
            << "xlsx" << "2" << true << 6 << 2 << -1 << QStringList{"1:B1:4:100:5:3,5:0:2:", "2:B2:2:10:7:3,5:10:2:"}
            << QStringList{nada, ExcelItemImport::countedMessage(2, 5)} << QStringList() << QStringList{success} << bonusBook << 0
            << QStringList{ExcelItemImport::countedMessage(0, 7)} << "B1"
                << "IMPORTAÇÃO TERMINADA";
    }
    void sheetRows()
    {
        QFETCH(int, kind);
        QFETCH(QString, format);
        QFETCH(QString, first);
        QFETCH(bool, customerSt);
        QFETCH(int, mapRows);
        QFETCH(int, stored);
        QFETCH(int, refused);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, said);
        QFETCH(QStringList, saidStart);
        QFETCH(QStringList, notSaid);
        QFETCH(QStringList, book);
        QFETCH(int, headerQty);
        QFETCH(QStringList, secondSaid);
        QFETCH(QString, secondFirst);
        QFETCH(QString, secondStart);
        const SalesDocumentKind& k = kindAt(kind);
        const bool order = &k == &SalesDocumentKind::order();
        KindImport t(k);
        if (customerSt)
            t.db.exec(DbId::Trans, QStringLiteral("insert into SUBTRIEMPCLI (CODREP, CODCLI, PER) values (2, 5, 3.5)"));
        t.ctx.multiples = order;
        int added = 0;
        t.ctx.itemsAdded = [&added] { ++added; };
        t.imp = std::make_unique<ExcelItemImport>(t.ctx, t.errors);
        t.imp->ensureMap();
        QCOMPARE(t.imp->map().rows().size(), mapRows);
        for (int f = 1; f <= mapRows; ++f)
            t.imp->map().setColumn(f, f);
        MessageRecorder rec;
        if (order)
            rec.queueAnswers({Messages::Answer::No}); // the order has items: go on
        const auto out = t.run(format, first);
        QVERIFY(out.ran);
        QCOMPARE(out.stored, stored);
        if (refused >= 0)
            QCOMPARE(out.refused, refused);
        QCOMPARE(added, 1);
        QCOMPARE(rec.pendingAnswers(), 0);
        QCOMPARE(t.lines(), lines);

        const QStringList shown = rec.texts();
        int at = -1;
        for (const QString& s : said) {
            QVERIFY2(shown.count(s) == 1, qPrintable(s + QStringLiteral(" in ") + shown.join(u'|')));
            QVERIFY2(shown.indexOf(s) > at, qPrintable(s + QStringLiteral(" out of order: ") + shown.join(u'|')));
            at = shown.indexOf(s);
        }
        for (const QString& s : saidStart)
            QVERIFY2(saidStartingWith(shown, s), qPrintable(s + QStringLiteral(" not in ") + shown.join(u'|')));
        for (const QString& s : notSaid)
            QVERIFY2(!shown.contains(s), qPrintable(s));

        // the totals are written by the calculation before the message (the twins' left out here)
        QCOMPARE(Money::fromVariant(kindOne(t.db, k, QStringLiteral("select QTDTOTAL from %3 where PEDIDO = :P"))),
                 Money::fromInt(headerQty));
        QCOMPARE(Money::fromVariant(kindOne(t.db, k, QStringLiteral("select VALORPEDIDO from %3 where PEDIDO = :P"))).isZero(), !order);
        // the typed list is not left behind for the next typed item, and no other kind's row is made
        QCOMPARE(t.db.scalar(DbId::Local, QStringLiteral("select count(*) from PERMULTEM")).toInt(), 0);
        if (!order)
            QCOMPARE(one(t.db, QStringLiteral("select count(*) from IMPPED")).toInt(), 0);

        const sheet::SheetGrid book1 = sheet::readWorkbook(out.errorBook);
        QCOMPARE(book1.cell(0, 0), ExcelErrorBook::title());
        QCOMPARE(bookRows(book1), book);

        MessageRecorder again;
        const auto second = t.run(format, first);
        // only the order asks over the items it has now
        QCOMPARE(again.contains(ExcelItemImport::duplicateQuestion()), order);
        QCOMPARE(second.stored, 0);
        QCOMPARE(t.lines(), lines);
        for (const QString& s : secondSaid)
            QVERIFY2(again.contains(s), qPrintable(again.texts().join(u'|')));
        QCOMPARE(sheet::readWorkbook(second.errorBook).cell(book1.rowCount(), 0), secondFirst);
        if (!secondStart.isEmpty()) // nothing stored is never a success
            QVERIFY2(saidStartingWith(again.texts(), secondStart), qPrintable(again.texts().join(u'|')));
    }

    // An unmapped price column: the reference's table price where the kind looks for one, else
    // the list price.
    void unmappedPrice_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("price");
        kindRow(SalesDocumentKind::order(), "REF2, list price") << "REF2" << "100";
        kindRow(SalesDocumentKind::quote(), "Q1, the reference's price") << "Q1" << "80";
        kindRow(SalesDocumentKind::quote(), "Q2, no table price: the list price") << "Q2" << "60";
        kindRow(SalesDocumentKind::warranty(), "W4, list price") << "W4" << "20";
        kindRow(SalesDocumentKind::bonus(), "B1, the reference's price") << "B1" << "80";
        kindRow(SalesDocumentKind::bonus(), "B2, no table price: the list price") << "B2" << "60";
    }
    void unmappedPrice()
    {
        QFETCH(int, kind);
        QFETCH(QString, code);
        QFETCH(QString, price);
        const SalesDocumentKind& k = kindAt(kind);
        KindImport t(k, ExcelItemImport::Preco);
        MessageRecorder rec;
        t.run(QStringLiteral("xlsx"), &k == &SalesDocumentKind::warranty() ? QStringLiteral("3") : QStringLiteral("2"),
              &k == &SalesDocumentKind::order());
        const QVariant typedPrice = kindOne(t.db, k, QStringLiteral("select VALORDIGITADO from %1 where PEDIDO = :P and PRODUTO = '")
                                                        + code + QStringLiteral("'"));
        QVERIFY2(!typedPrice.isNull(), qPrintable(rec.texts().join(u'|')));
        QCOMPARE(OrderArith::shortText(Money::fromVariant(typedPrice)), price);
    }

    // What stops a run before anything is posted: a first row that is no number or empty, one
    // beyond the sheet, the code's column not mapped, and (where the document's items make the
    // kind ask) an abort answered to the question. Nothing stored, no error workbook begun.
    void nothingPosted_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("first");
        QTest::addColumn<bool>("codeUnmapped");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("message"); // empty: the question stopped it
        const int no = int(Messages::Answer::No);
        for (const SalesDocumentKind* k : SalesDocumentKind::all()) {
            kindRow(*k, "first row not a number") << "xlsx" << "x" << false << no << ExcelItemImport::firstRowMessage();
            kindRow(*k, "first row empty") << "xlsx" << "" << false << no << ExcelItemImport::firstRowMessage();
            kindRow(*k, "beyond the sheet, Cancel goes on")
                << "xls" << "40" << false << int(Messages::Answer::Cancel) << ExcelItemImport::noTableMessage();
            kindRow(*k, "code unmapped") << "xls" << "2" << true << no << ExcelItemImport::noTableMessage();
        }
        kindRow(SalesDocumentKind::order(), "abort asked") << "xlsx" << "2" << false << int(Messages::Answer::Yes) << QString();
    }
    void nothingPosted()
    {
        QFETCH(int, kind);
        QFETCH(QString, format);
        QFETCH(QString, first);
        QFETCH(bool, codeUnmapped);
        QFETCH(int, answer);
        QFETCH(QString, message);
        const SalesDocumentKind& k = kindAt(kind);
        KindImport t(k, codeUnmapped ? ExcelItemImport::Codigo : 0);
        const QStringList before = t.lines();
        MessageRecorder rec;
        rec.queueAnswers({Messages::Answer(answer)});
        const auto out = t.run(format, first);
        QVERIFY(!out.ran);
        QCOMPARE(t.lines(), before);
        QVERIFY(!t.errors.started());
        // only the order's items, stored before, make it ask first
        QStringList said;
        if (!before.isEmpty())
            said << ExcelItemImport::duplicateQuestion();
        if (!message.isEmpty())
            said << message;
        QCOMPARE(rec.texts(), said);
    }

    // The price of each cell of the amounts workbook, in every kind: a thousands point is a
    // thousands point; a dot that groups no three digits refuses the row by name, whatever
    // the kind's fall-back for a text, and nothing of it is stored.
    void priceCells_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("cellCase");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("raw");
        for (const SalesDocumentKind* k : SalesDocumentKind::all())
            for (const amounttexts::Case& c : amounttexts::sheetCases())
                if (!c.negative)
                    kindRow(*k, QString::fromLatin1(c.name)) << QString::fromLatin1(c.name) << c.ok << c.raw;
    }
    void priceCells()
    {
        QFETCH(int, kind);
        QFETCH(QString, cellCase);
        QFETCH(bool, ok);
        QFETCH(qint64, raw);
        const SalesDocumentKind& k = kindAt(kind);
        KindImport t(k);
        const QString code = &k == &SalesDocumentKind::order()   ? QStringLiteral("REF1")
                           : &k == &SalesDocumentKind::quote()   ? QStringLiteral("Q1")
                           : &k == &SalesDocumentKind::warranty() ? QStringLiteral("W1")
                                                                  : QStringLiteral("B1");
        const QString cell = amounttexts::sheetCell(cellCase);
        sheet::SheetGrid grid;
        grid.set(0, 0, QStringLiteral("Codigo"));
        grid.set(1, 0, code);
        grid.set(1, 1, QStringLiteral("1"));
        grid.set(1, 2, cell);
        const QStringList before = t.lines();
        MessageRecorder rec;
        rec.queueAnswers({Messages::Answer::No}); // the order's items stored before: go on
        t.imp->run(grid, {QStringLiteral("2"), false});
        QStringList added = t.lines();
        for (const QString& l : before)
            added.removeOne(l);
        if (ok) {
            QCOMPARE(added.size(), 1);
            QCOMPARE(added[0].section(u':', 1, 1), code);
            QCOMPARE(added[0].section(u':', 3, 3), OrderArith::shortText(Money::fromRaw(raw)));
            return;
        }
        QCOMPARE(added, QStringList());
        QVERIFY2(rec.contains(code + QStringLiteral(" - ") + Money::unreadMessage(QStringLiteral("Valor Unitário"), cell)),
                 qPrintable(rec.texts().join(u'|')));
    }
};

KQ_REGISTER_TEST(TestItemsSheetImport, "test_items_sheet_import");
#include "test_items_sheet_import.moc"

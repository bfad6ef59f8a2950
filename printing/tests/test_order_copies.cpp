// The order copies ("Ver pedidos" of the products-sold report and of the head-office sender)
// against the order's own print of the same layout and variant, as a reader of the PDFs sees
// them: the same words but for the few the copies' steps change.
#include "order_copy_fixture.h"
#include "orders/model/sales_document_kind.h"
#include "platform/core/app_paths.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QtTest>

namespace {

// The words of a page's text as pdftotext reads it, each line a list.
QList<QStringList> pdfLines(const report::PreparedReport& pages, const QString& name)
{
    QDir().mkpath(AppPaths::emailDir());
    const QString pdf = AppPaths::emailDir() + u'/' + name + QStringLiteral(".pdf");
    pages.writePdf(pdf, true, pages.name);
    QList<QStringList> out;
    for (const QString& line : printtest::pdfText(pdf).split(u'\n')) {
        const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
        if (!words.isEmpty())
            out << words;
    }
    return out;
}

QStringList allWords(const QList<QStringList>& lines)
{
    QStringList out;
    for (const QStringList& l : lines)
        out << l;
    return out;
}

} // namespace

class TestOrderCopies : public QObject {
    Q_OBJECT
    printtest::RowDb rows_;
private slots:
    void cleanupTestCase() { rows_.reset(); }

    void readAsTheOrdersOwnPrint_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("tipEnd");
        QTest::addColumn<QStringList>("onlyEntry"); // words the order's print has and the copies have not
        QTest::addColumn<QStringList>("onlyCopy");
        for (int layout = 0; layout <= 12; ++layout)
            for (const int tipEnd : {0, 1}) {
                QStringList entry, copy;
                if (layout == 4) {
                    // the total keeps its caption
                    entry = QStringList{"Pedido:"};
                    copy = QStringList{"C", "/", "Imp.:"};
                }
                if (layout == 8 && tipEnd == 0)
                    entry = QStringList{"FABRICA", "DE", "MALHAS", "SUL"}; // report 13's logo as designed
                QTest::addRow("%d/%d", layout, tipEnd) << layout << tipEnd << entry << copy;
            }
    }
    void readAsTheOrdersOwnPrint()
    {
        QFETCH(int, layout);
        QFETCH(int, tipEnd);
        QFETCH(QStringList, onlyEntry);
        QFETCH(QStringList, onlyCopy);
        TestDb& db = rows_.next(printtest::unseedOrders);
        printtest::seedOrder(db, 3, tipEnd);
        printtest::setCopyCompany(db, layout, tipEnd);
        db.exec(DbId::Main, "update IMPPED set ITEM = 701 where ITEM = 3");
        db.exec(DbId::Main, "update CAPPED set PEDIDOREP = 'R-4471'");
        MessageRecorder rec;
        DocumentPrinter printer(&db.dm());
        const printtest::Pages entry =
            printtest::capture([&] { printer.printDocument(SalesDocumentKind::order(), 0, {1, 7, layout}); });
        const printtest::Pages sold = printtest::previewCopy(db, &DocumentPrinter::PrintOrder095);
        const printtest::Pages sender = printtest::previewCopy(db, &DocumentPrinter::PrintOrder042);
        QVERIFY2(entry && sold && sender, qPrintable(rec.texts().join(u'\n')));
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'\n')));
        const QList<QStringList> e = pdfLines(*entry, QStringLiteral("entry")), s = pdfLines(*sold, QStringLiteral("095")),
                                 h = pdfLines(*sender, QStringLiteral("042"));
        // the two copies print one page
        QCOMPARE(allWords(h), allWords(s));
        if (layout == 9 && tipEnd == 0) {
            // the line-item page the order's entry never prints: the order's heading, the
            // company's number above ours
            QCOMPARE(sold->name, QStringLiteral("frxReport19"));
            const QStringList words = allWords(s);
            for (const char* quote : {"Orçamento:", "Seq.Repr.:"})
                QVERIFY2(!words.contains(QLatin1String(quote)), quote);
            qsizetype at = -1;
            for (qsizetype i = 0; i < s.size() && at < 0; ++i)
                if (s[i].contains(QStringLiteral("Protocolo:")))
                    at = i;
            QVERIFY2(at >= 0 && at + 1 < s.size(), qPrintable(words.join(u' ')));
            QCOMPARE(s[at].last(), QStringLiteral("R-4471"));
            QCOMPARE(s[at + 1].last(), QStringLiteral("1"));
            return;
        }
        QCOMPARE(sold->name, entry->name);
        const QStringList ew = allWords(e), cw = allWords(s);
        QCOMPARE(printtest::beyond(ew, cw), onlyEntry);
        QCOMPARE(printtest::beyond(cw, ew), onlyCopy);
        // every item number and figure whole where the layout prints them
        if (QList<int>{2, 4, 5, 6, 7, 8}.contains(layout)) {
            QVERIFY2(ew.contains(QStringLiteral("701")), qPrintable(ew.join(u' ')));
            QVERIFY(!ew.contains(QStringLiteral("70")));
        }
        static const QRegularExpression cut(QStringLiteral("^\\d+,$"));
        QVERIFY2(ew.filter(cut).isEmpty(), qPrintable(ew.filter(cut).join(u' ')));
    }
};

KQ_REGISTER_TEST(TestOrderCopies, "test_order_copies");
#include "test_order_copies.moc"

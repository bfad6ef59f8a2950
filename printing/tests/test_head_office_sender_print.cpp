// "Ver pedidos" of the head-office sender: the stored order previewed through the order's copy
// kind under the sender's profile, page by page as the products-sold report previews it.
#include "layout_fixture.h"
#include "order_copy_fixture.h"
#include "orders/model/sales_document_kind.h"
#include "platform/core/app_paths.h"
#include "printing/sender/head_office_sender_print.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QtTest>

namespace {

using printtest::beyond;
using printtest::itemNumbersShown;
using printtest::Pages;
using printtest::setCopyCompany;

// Previews order 1 unless another number is given. The refusal test passes an outcome to read the
// reason; the other tests leave it null.
Pages preview042(TestDb& db, OutputOutcome* outcome = nullptr, int number = 1)
{
    return printtest::previewCopy(db, &DocumentPrinter::PrintOrder042, number, outcome);
}

Pages preview095(TestDb& db)
{
    return printtest::previewCopy(db, &DocumentPrinter::PrintOrder095);
}

// What one page prints: each text with where it stands.
QStringList pageItems(const report::PreparedPage& page)
{
    // Keeps the text items in the order the page holds them; images, for one, stay out of the
    // comparison. The box's corner is rounded to whole units: a text at left 12.4 and top 30.6 is
    // listed as "12,31" and its words, so a shift that rounds away does not count as a difference.
    QStringList out;
    for (const report::DrawItem& item : page.items)
        if (const auto* t = std::get_if<report::TextItem>(&item))
            out << QStringLiteral("%1,%2 %3").arg(qRound(t->box.left())).arg(qRound(t->box.top())).arg(t->text);
    return out;
}

} // namespace

class TestHeadOfficeSenderPrint : public QObject {
    Q_OBJECT
private slots:
    // Layouts 0 to 12, two address types and the item column off or on give 13 x 2 x 2 = 52 rows,
    // named like "7/1 N".
    void sameAsTheProductsSoldCopy_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("tipEnd");
        QTest::addColumn<QString>("item"); // REPRES.ITEM: "S" leaves the item column out
        for (int layout = 0; layout <= 12; ++layout)
            for (const int tipEnd : {0, 1})
                for (const char* item : {"S", "N"})
                    QTest::addRow("%d/%d %s", layout, tipEnd, item) << layout << tipEnd << QString::fromLatin1(item);
    }
    // Runs both previews on one database and takes the products-sold copy's pages as the expected
    // result. No position is written down here, so a change that moves both prints alike still
    // passes.
    void sameAsTheProductsSoldCopy()
    {
        QFETCH(int, layout);
        QFETCH(int, tipEnd);
        QFETCH(QString, item);
        TestDb db;
        printtest::seedOrder(db, 3, tipEnd);
        setCopyCompany(db, layout, tipEnd);
        db.exec(DbId::Trans, "update REPRES set ITEM = :I where CODIGO = 7", {{"I", item}});
        // the customer's number at the company extended by its code
        db.exec(DbId::Main, "insert into NUMCLI (CODIGOREPRES, CODIGOCLIENTE, CLIENTE) values (7, 15, '4500')");
        printtest::setQuoteOption(db.dm(), 6, u'1');
        MessageRecorder rec;
        const Pages copy = preview095(db);
        const Pages sender = preview042(db);
        // Both optionals are checked before they are dereferenced below; the recorded messages
        // tell why one came back empty.
        QVERIFY2(copy && sender, qPrintable(rec.texts().join(u'\n')));
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'\n')));
        QCOMPARE(sender->name, copy->name);
        QCOMPARE(printtest::customerLine(*sender), QStringLiteral("4500 / 15 - LOJA CENTRAL LTDA"));
        // the item numbers follow the company on every layout with the column
        if (QList<int>{2, 4, 5, 6, 7, 8}.contains(layout))
            QCOMPARE(itemNumbersShown(*sender), item == u"N");
        // The page counts must agree first: QCOMPARE leaves the test on a difference, so the loop
        // can index the sender's pages by the copy's count.
        QCOMPARE(sender->pages.size(), copy->pages.size());
        for (size_t i = 0; i < copy->pages.size(); ++i)
            QCOMPARE(pageItems(sender->pages[i]), pageItems(copy->pages[i]));
    }

    void layout2ItemTitle_data()
    {
        QTest::addColumn<QVariant>("item"); // REPRES.ITEM: "S" leaves the item column out
        QTest::addColumn<bool>("numbers");
        QTest::newRow("S") << QVariant("S") << false;
        QTest::newRow("N") << QVariant("N") << true;
        // A null typed as a string, which binds as SQL NULL: with the option unset the numbers
        // print as they do with "N".
        QTest::newRow("null") << QVariant(QMetaType(QMetaType::QString)) << true;
    }
    void layout2ItemTitle()
    {
        QFETCH(QVariant, item);
        QFETCH(bool, numbers);
        TestDb db;
        printtest::seedOrder(db);
        // Both address types run on the same database, so the company is set up again in each pass
        // and ITEM is written after it.
        for (const int tipEnd : {0, 1}) {
            setCopyCompany(db, 2, tipEnd);
            db.exec(DbId::Trans, "update REPRES set ITEM = :I where CODIGO = 7", {{"I", item}});
            MessageRecorder rec;
            const Pages pages = preview042(db);
            QVERIFY2(pages, qPrintable(rec.texts().join(u'\n')));
            QCOMPARE(itemNumbersShown(*pages), numbers);
            // the item title over the numbers, as the order prints it: the look-ups' whole
            // title line does not fit its memo
            QCOMPARE(printtest::bandTextList(*pages, report::BandType::PageHeader, 0).contains(QStringLiteral("It.")), numbers);
            const QString pdf = AppPaths::emailDir() + QStringLiteral("/envio2.pdf");
            QDir().mkpath(AppPaths::emailDir());
            pages->writePdf(pdf, true, pages->name);
            const QString text = printtest::pdfText(pdf);
            // The trailing space matters: "Desc.Mult. " matches a column title but not a label
            // ending in a colon. One "Vl.Total" means that title is neither lost nor printed
            // twice.
            QVERIFY2(!text.contains(QStringLiteral("Desc.Mult. ")) && text.count(QStringLiteral("Vl.Total")) == 1, qPrintable(text));
            QCOMPARE(text.contains(QStringLiteral("It. ")), numbers);
        }
    }

    // Layout and address type are variants so that a row can pass null. Layouts 13 and -1 lie just
    // outside the 0 to 12 that the comparison with the products-sold copy prints.
    void refusedWithItsReason_data()
    {
        QTest::addColumn<QVariant>("layout");
        QTest::addColumn<QVariant>("tipEnd");
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("reason");
        QTest::newRow("layout 13") << QVariant(13) << QVariant(0) << 1
                                   << "o layout 13 com o tipo de endereço 0 não tem modelo de impressão";
        QTest::newRow("layout -1") << QVariant(-1) << QVariant(0) << 1
                                   << "o layout -1 com o tipo de endereço 0 não tem modelo de impressão";
        QTest::newRow("address type 2 on two templates") << QVariant(7) << QVariant(2) << 1
                                                         << "o layout 7 com o tipo de endereço 2 não tem modelo de impressão";
        QTest::newRow("address type null") << QVariant(2) << QVariant() << 1
                                           << "o tipo de endereço da representada não foi informado";
        QTest::newRow("an order that is gone") << QVariant(2) << QVariant(0) << 99 << "o documento não existe mais";
    }
    void refusedWithItsReason()
    {
        QFETCH(QVariant, layout);
        QFETCH(QVariant, tipEnd);
        QFETCH(int, order);
        QFETCH(QString, reason);
        TestDb db;
        printtest::seedOrder(db);
        setCopyCompany(db, layout, tipEnd);
        MessageRecorder rec;
        OutputOutcome o;
        // A refusal gives no pages and leaves the outcome not done with the bare reason. The user
        // sees one message, which puts the order's number before that reason, as in "PEDIDO 99 - o
        // documento não existe mais".
        QVERIFY(!preview042(db, &o, order));
        QVERIFY(!o.done);
        QCOMPARE(o.reason, reason);
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("NÃO FOI POSSÍVEL IMPRIMIR O PEDIDO %1 - ").arg(order) + reason});
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is defined in this .cpp and
// not in a header.
KQ_REGISTER_TEST(TestHeadOfficeSenderPrint, "test_head_office_sender_print");
#include "test_head_office_sender_print.moc"

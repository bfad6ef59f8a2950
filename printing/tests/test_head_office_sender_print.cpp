// "Ver pedidos" of the head-office sender: the stored order previewed through the order's copy
// kind under the sender's profile, page by page as the products-sold report previews it but
// for layout 2's title line.
#include "print_fixture.h"
#include "quote_fixture.h"
#include "orders/model/sales_document_kind.h"
#include "platform/core/app_paths.h"
#include "printing/quotes/quote_print_kind.h"
#include "printing/sender/head_office_sender_print.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QtTest>

namespace {

using Pages = std::optional<report::PreparedReport>;

void setCompany(TestDb& db, const QVariant& layout, const QVariant& tipEnd = 0)
{
    db.exec(DbId::Trans, "update REPRES set TIPORELATORIO = :L, TIPEND = :T where CODIGO = 7", {{"L", layout}, {"T", tipEnd}});
}

template <typename Print>
Pages capture(TestDb& db, Print print, OutputOutcome* outcome = nullptr)
{
    Pages pages;
    const auto old = report::setPreviewSink([&](const report::PreparedReport& p) { pages = p; });
    DocumentPrinter printer(&db.dm());
    const OutputOutcome o = print(printer);
    report::setPreviewSink(old);
    if (outcome)
        *outcome = o;
    return pages;
}

Pages preview042(TestDb& db, OutputOutcome* outcome = nullptr, int number = 1)
{
    return capture(db, [number](DocumentPrinter& p) { return p.PrintOrder042(number); }, outcome);
}

Pages preview095(TestDb& db)
{
    return capture(db, [](DocumentPrinter& p) { return p.PrintOrder095(1); });
}

// What one page prints: each text with where it stands.
QStringList pageItems(const report::PreparedPage& page)
{
    QStringList out;
    for (const report::DrawItem& item : page.items)
        if (const auto* t = std::get_if<report::TextItem>(&item))
            out << QStringLiteral("%1,%2 %3").arg(qRound(t->box.left())).arg(qRound(t->box.top())).arg(t->text);
    return out;
}

// The entries of `a` not in `b`, each counted as often as it stands.
QStringList beyond(QStringList a, const QStringList& b)
{
    for (const QString& t : b)
        a.removeOne(t);
    return a;
}

QStringList textsOnly(const QStringList& items)
{
    QStringList out;
    for (const QString& i : items)
        out << i.section(u' ', 1);
    return out;
}

bool itemNumbersShown(const report::PreparedReport& pages)
{
    for (const report::TextItem* t : printtest::bandTexts(pages, report::BandType::MasterData))
        if (t->text.trimmed() == u"3")
            return true;
    return false;
}

} // namespace

class TestHeadOfficeSenderPrint : public QObject {
    Q_OBJECT
private slots:
    void sameAsTheProductsSoldCopy_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("tipEnd");
        for (int layout = 0; layout <= 12; ++layout)
            for (const int tipEnd : {0, 1})
                QTest::addRow("%d/%d", layout, tipEnd) << layout << tipEnd;
    }
    void sameAsTheProductsSoldCopy()
    {
        QFETCH(int, layout);
        QFETCH(int, tipEnd);
        TestDb db;
        printtest::seedOrder(db, 3, tipEnd);
        setCompany(db, layout, tipEnd);
        MessageRecorder rec;
        const Pages copy = preview095(db);
        const Pages sender = preview042(db);
        QVERIFY2(copy && sender, qPrintable(rec.texts().join(u'\n')));
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'\n')));
        QCOMPARE(sender->name, copy->name);
        QCOMPARE(sender->pages.size(), copy->pages.size());
        for (size_t i = 0; i < copy->pages.size(); ++i) {
            const QStringList c = pageItems(copy->pages[i]), s = pageItems(sender->pages[i]);
            if (layout != 2) {
                QCOMPARE(s, c);
                continue;
            }
            // layout 2: the full title line written into "Cabecalho" where the copy keeps the
            // template's own item title; everything else where it stands
            QCOMPARE(textsOnly(beyond(s, c)), QStringList{quoteprint::lookupTitleLine(true)});
            QCOMPARE(textsOnly(beyond(c, s)), QStringList{"It."});
        }
    }

    void layout2TitleLine_data()
    {
        QTest::addColumn<QVariant>("item"); // REPRES.ITEM: "S" leaves the item column out
        QTest::addColumn<bool>("numbers");
        QTest::newRow("S") << QVariant("S") << false;
        QTest::newRow("N") << QVariant("N") << true;
        QTest::newRow("null") << QVariant(QMetaType(QMetaType::QString)) << true;
    }
    void layout2TitleLine()
    {
        QFETCH(QVariant, item);
        QFETCH(bool, numbers);
        TestDb db;
        printtest::seedOrder(db);
        for (const int tipEnd : {0, 1}) {
            setCompany(db, 2, tipEnd);
            db.exec(DbId::Trans, "update REPRES set ITEM = :I where CODIGO = 7", {{"I", item}});
            MessageRecorder rec;
            const Pages pages = preview042(db);
            QVERIFY2(pages, qPrintable(rec.texts().join(u'\n')));
            QCOMPARE(itemNumbersShown(*pages), numbers);
            const QString line = quoteprint::lookupTitleLine(numbers);
            QCOMPARE(line.size(), numbers ? 130 : 131);
            // one line in the caption memo, clipped to it
            const report::TextItem* heading = nullptr;
            for (const report::TextItem* t : printtest::bandTexts(*pages, report::BandType::PageHeader, 0))
                if (t->text == line)
                    heading = t;
            QVERIFY(heading);
            QCOMPARE(heading->lines, QStringList{line});
            QVERIFY(heading->clip);
            // and in the PDF, over the template's captions
            const QString pdf = AppPaths::emailDir() + QStringLiteral("/envio2.pdf");
            QDir().mkpath(AppPaths::emailDir());
            pages->writePdf(pdf, true, pages->name);
            const QString text = printtest::pdfText(pdf);
            QVERIFY(text.contains(QRegularExpression(QStringLiteral("Desc\\.Mult\\.(?!:)"))));
            QCOMPARE(text.contains(QStringLiteral("It. ")), numbers);
        }
    }

    void itemColumnFollowsTheCompany_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("tipEnd");
        QTest::addColumn<QString>("item");
        for (const auto& [layout, tipEnd] : {std::pair{4, 0}, {5, 0}, {5, 1}, {6, 0}, {7, 0}, {7, 1}})
            for (const char* item : {"S", "N"})
                QTest::addRow("%d/%d %s", layout, tipEnd, item) << layout << tipEnd << QString::fromLatin1(item);
    }
    void itemColumnFollowsTheCompany()
    {
        QFETCH(int, layout);
        QFETCH(int, tipEnd);
        QFETCH(QString, item);
        TestDb db;
        printtest::seedOrder(db, 3, tipEnd);
        setCompany(db, layout, tipEnd);
        db.exec(DbId::Trans, "update REPRES set ITEM = :I where CODIGO = 7", {{"I", item}});
        MessageRecorder rec;
        const Pages pages = preview042(db);
        QVERIFY2(pages, qPrintable(rec.texts().join(u'\n')));
        QCOMPARE(itemNumbersShown(*pages), item == u"N");
    }

    void customerLine_data()
    {
        QTest::addColumn<QVariant>("number"); // NUMCLI.CLIENTE of customer 15 at company 7; invalid: no row
        QTest::addColumn<QString>("line");    // with position 6 on
        QTest::newRow("4500") << QVariant("4500") << "4500 / 15 - LOJA CENTRAL LTDA";
        QTest::newRow("no row") << QVariant() << "15 - LOJA CENTRAL LTDA";
        QTest::newRow("the code") << QVariant("15") << "15 - LOJA CENTRAL LTDA";
    }
    void customerLine()
    {
        QFETCH(QVariant, number);
        QFETCH(QString, line);
        TestDb db;
        printtest::seedOrder(db);
        if (number.isValid())
            db.exec(DbId::Main, "insert into NUMCLI (CODIGOREPRES, CODIGOCLIENTE, CLIENTE) values (7, 15, :N)", {{"N", number}});
        for (const int layout : {0, 2, 9}) {
            setCompany(db, layout, 0);
            printtest::setQuoteOption(db.dm(), 6, u'1');
            MessageRecorder rec;
            const Pages pages = preview042(db);
            QVERIFY2(pages, qPrintable(rec.texts().join(u'\n')));
            QCOMPARE(printtest::customerLine(*pages), line);
        }
    }

    void theOrderAskedFor()
    {
        // where the shared queries stand does not matter: the number given prints
        TestDb db;
        printtest::seedOrder(db);
        setCompany(db, 2, 0);
        db.exec(DbId::Main, "insert into CLIENTE (Codigo, Nome, Rua) values (16, 'OUTRO CLIENTE', 'RUA Z')");
        db.exec(DbId::Main, "insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, OBSERVACAO) values (2, 16, 7, 'PEDIDO ERRADO')");
        db.dm().Q("QCapPed").open("select * from CAPPED where PEDIDO = 2");
        db.dm().Q("QCli").open("select * from CLIENTE where CODIGO = 16");
        MessageRecorder rec;
        const Pages pages = preview042(db);
        QVERIFY2(pages, qPrintable(rec.texts().join(u'\n')));
        const QString all = printtest::pageTexts(*pages).join(u'\n');
        QVERIFY(all.contains(QStringLiteral("15 - LOJA CENTRAL LTDA")));
        QVERIFY(!all.contains(QStringLiteral("OUTRO CLIENTE")));
        QVERIFY(!all.contains(QStringLiteral("PEDIDO ERRADO")));
    }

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
        setCompany(db, layout, tipEnd);
        MessageRecorder rec;
        OutputOutcome o;
        QVERIFY(!preview042(db, &o, order));
        QVERIFY(!o.done);
        QCOMPARE(o.reason, reason);
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("NÃO FOI POSSÍVEL IMPRIMIR O PEDIDO %1 - ").arg(order) + reason});
    }
};

KQ_REGISTER_TEST(TestHeadOfficeSenderPrint, "test_head_office_sender_print");
#include "test_head_office_sender_print.moc"

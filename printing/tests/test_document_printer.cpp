// The printing library's outputs, one object for every kind: the order and the quote printed
// by kind and number (PDF or preview), a kind without a print refused, the mail hand-off made
// of its own print, and the workbook read through the connection a caller's transaction is on.
#include "listed_pdf.h"
#include "orders/service/order_mail_handoff.h"
#include "quote_fixture.h"
#include "testsupport/mail_window_double.h"
#include "warranty_fixture.h"
#include "orders/model/sales_document_kind.h"
#include "platform/sheet/workbook_reader.h"
#include "printing/document_printer.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using printtest::kQuote;
using printtest::seedQuote;

namespace {

// A kind with tables of its own that nothing prints.
SalesDocumentKind unprintedKind()
{
    SalesDocumentKind k = SalesDocumentKind::order();
    k.headerTable = QStringLiteral("GarCap");
    k.itemTable = QStringLiteral("GarCor");
    return k;
}

const SalesDocumentKind& kindNamed(const QString& name)
{
    if (name == u"warranty")
        return SalesDocumentKind::warranty();
    if (name == u"bonus")
        return SalesDocumentKind::bonus();
    return name == u"quote" ? SalesDocumentKind::quote() : SalesDocumentKind::order();
}

} // namespace

class TestDocumentPrinter : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { windowRegistry().unregisterFactory(QString::fromLatin1(MailHandoff::kWindowName)); }

    void printsByKindAndNumber_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("own");   // a text only this kind's document prints
        QTest::addColumn<QString>("other"); // a text only the other kind's prints
        QTest::newRow("order") << "order" << 1 << 6 << "P1_" << "Pedido" << "Orçamento:";
        QTest::newRow("quote") << "quote" << kQuote << 8 << "ORC4321_" << "Orçamento:" << "Ped.:";
    }
    void printsByKindAndNumber()
    {
        QFETCH(QString, kind);
        QFETCH(int, number);
        QFETCH(int, layout);
        QFETCH(QString, prefix);
        QFETCH(QString, own);
        QFETCH(QString, other);
        printtest::SessionKeeper keep;
        session() = Session{};
        TestDb db;
        seedQuote(db);
        MessageRecorder rec;
        DocumentPrinter outputs(&db.dm());
        QVERIFY(outputs.prints(kindNamed(kind)));
        // the shared header queries stand nowhere: the outputs read the document by number
        db.dm().Q(QStringLiteral("QCapPed")).close();

        const OutputOutcome pdf = outputs.print(kindNamed(kind), 9, {number, 0, layout});
        QVERIFY2(pdf.done, qPrintable(pdf.reason + rec.texts().join(u'|')));
        QVERIFY2(QFileInfo(pdf.path).fileName().startsWith(prefix), qPrintable(pdf.path));
        const QString text = printtest::pdfText(pdf.path);
        QVERIFY2(text.contains(QStringLiteral("LOJA CENTRAL LTDA")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("CAMISA POLO 1")));
        QVERIFY2(text.contains(own), qPrintable(text));
        QVERIFY2(!text.contains(other), qPrintable(text));

        int previews = 0;
        const auto sink = report::setPreviewSink([&](const report::PreparedReport&) { ++previews; });
        const OutputOutcome preview = outputs.print(kindNamed(kind), 0, {number, 0, layout});
        report::setPreviewSink(sink);
        QVERIFY2(preview.done, qPrintable(preview.reason));
        QCOMPARE(previews, 1);
        QVERIFY(preview.path.isEmpty());
        QVERIFY(rec.texts().isEmpty());
    }

    // A number the kind's tables do not hold: not done, with the kind's own reason.
    void unknownNumberIsNotDone()
    {
        TestDb db;
        seedQuote(db);
        MessageRecorder rec;
        DocumentPrinter outputs(&db.dm());
        // the order tables hold no 4321, whatever the quote tables do
        QuietPrintFailures quiet;
        const OutputOutcome r = outputs.print(SalesDocumentKind::order(), 9, {kQuote, 7, 6});
        QVERIFY(!r.done);
        QVERIFY(!r.reason.isEmpty());
        QVERIFY(r.path.isEmpty());
        QVERIFY(QDir(AppPaths::emailDir()).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());
    }

    void printsOnlyKindsWithARecipe()
    {
        TestDb db;
        seedQuote(db);
        MessageRecorder rec;
        DocumentPrinter outputs(&db.dm());
        // the kind is told by its tables, not by which object describes it
        const SalesDocumentKind copy = SalesDocumentKind::quote();
        QVERIFY(outputs.prints(copy));
        QVERIFY(!outputs.prints(unprintedKind()));
        const OutputOutcome r = outputs.print(unprintedKind(), 9, {1, 7, 6});
        QVERIFY(!r.done);
        QVERIFY(!r.reason.isEmpty());
        QVERIFY(QDir(AppPaths::emailDir()).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());
        QVERIFY(rec.texts().isEmpty());
    }

    // Each kind's own answer, for each caller: whether it prints, and the article its failure
    // names it with. The twins without a print kind of their own are not served (no PDF, no
    // message: their windows keep the output buttons disabled).
    void eachKindsPrintAndArticle_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("caller");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("failure"); // the message on a layout without a template; empty: not served
        const int entry = int(OutputCaller::Entry), lookup = int(OutputCaller::QuoteLookup);
        const QString noLayout = QStringLiteral(" - o layout 99 com o tipo de endereço 0 não tem modelo de impressão");
        QTest::newRow("order") << "order" << entry << 1 << "NÃO FOI POSSÍVEL IMPRIMIR O PEDIDO 1" + noLayout;
        QTest::newRow("quote") << "quote" << entry << kQuote << "NÃO FOI POSSÍVEL IMPRIMIR O ORÇAMENTO 4321" + noLayout;
        QTest::newRow("quote, look-up") << "quote" << lookup << kQuote << "NÃO FOI POSSÍVEL IMPRIMIR O ORÇAMENTO 4321" + noLayout;
        QTest::newRow("order, look-up") << "order" << lookup << 1 << "";
        QTest::newRow("warranty") << "warranty" << entry << kQuote << "NÃO FOI POSSÍVEL IMPRIMIR A GARANTIA 4321" + noLayout;
        QTest::newRow("bonus") << "bonus" << entry << 1 << "NÃO FOI POSSÍVEL IMPRIMIR A BONIFICAÇÃO 1 - o documento não existe mais";
    }
    void eachKindsPrintAndArticle()
    {
        QFETCH(QString, kind);
        QFETCH(int, caller);
        QFETCH(int, number);
        QFETCH(QString, failure);
        TestDb db;
        seedQuote(db);
        printtest::copyOrderAsWarranty(db, kQuote);
        MessageRecorder rec;
        DocumentPrinter outputs(&db.dm());
        if (OutputCaller(caller) == OutputCaller::Entry)
            QCOMPARE(outputs.prints(kindNamed(kind)), !failure.isEmpty());
        const OutputOutcome r = outputs.print(kindNamed(kind), 9, {number, 7, 99, OutputCaller(caller)});
        QVERIFY(!r.done);
        QVERIFY(r.path.isEmpty());
        if (failure.isEmpty()) {
            QCOMPARE(r.reason, QStringLiteral("este documento não tem impressão"));
            QVERIFY(rec.texts().isEmpty());
        } else {
            QCOMPARE(rec.texts(), QStringList{failure});
        }
        QVERIFY(QDir(AppPaths::emailDir()).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());
    }

    // "Env. por email" through the outputs: their own PDF of the document asked for, addressed
    // to the customer the kind's header names.
    void mailHandOffOfEachKind_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("own");
        QTest::newRow("order") << "order" << 1 << 6 << "Pedido";
        QTest::newRow("quote") << "quote" << kQuote << 8 << "Orçamento:";
    }
    void mailHandOffOfEachKind()
    {
        QFETCH(QString, kind);
        QFETCH(int, number);
        QFETCH(int, layout);
        QFETCH(QString, own);
        printtest::SessionKeeper keep;
        session() = Session{};
        TestDb db;
        seedQuote(db);
        db.exec(DbId::Main, QStringLiteral("update CLIENTE set EMAIL = 'loja@central.com' where CODIGO = 15"));
        MessageRecorder rec;
        const kqtest::MailWindowInstalled mail(MailOutcome::Sent);
        QString text; // while the window is open: the hand-off is cleared when it closes
        kqtest::MailWindowDouble::whileOpen = [&text] { text = printtest::listedPdfText(OrderMailHandOff::attachmentListName(session().CodUsu)); };
        DocumentPrinter outputs(&db.dm());
        QVERIFY(outputs.mailHandOff(kindNamed(kind), {number, 7, layout}));
        QVERIFY2(text.contains(QStringLiteral("LOJA CENTRAL LTDA")), qPrintable(text + rec.texts().join(u'|')));
        QVERIFY2(text.contains(own), qPrintable(text));
        QCOMPARE(kqtest::MailWindowDouble::last().draft.to, QStringLiteral("loja@central.com"));
        // each kind's words: " Pedido nr: ", " Orçamento nr: "
        QCOMPARE(kqtest::MailWindowDouble::last().draft.subject,
                 OrderMailHandOff::documentLine(kindNamed(kind), number, QStringLiteral("LOJA CENTRAL LTDA")));
        QCOMPARE(kqtest::MailWindowDouble::last().draft.body,
                 OrderMailHandOff::documentLine(kindNamed(kind), number, QStringLiteral("FABRICA DE MALHAS SUL")));
    }

    void mailHandOffOfAKindWithoutPrint()
    {
        TestDb db;
        seedQuote(db);
        MessageRecorder rec;
        kqtest::MailWindowDouble::install(MailOutcome::Sent);
        DocumentPrinter outputs(&db.dm());
        QVERIFY(!outputs.mailHandOff(unprintedKind(), {1, 7, 6}));
        QVERIFY(kqtest::MailWindowDouble::last().draft.to.isEmpty());
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("impressão indisponível")});
        QVERIFY(QDir(AppPaths::emailDir()).entryList(QDir::Files).isEmpty());
    }

    // The workbook reads through the document's connection: a caller's open transaction (the
    // batch's send prices) is what it writes.
    void sheetReadsTheOpenTransaction_data()
    {
        QTest::addColumn<int>("form");
        QTest::newRow("full") << int(SheetForm::Full);
        QTest::newRow("short") << int(SheetForm::Short);
    }
    void sheetReadsTheOpenTransaction()
    {
        QFETCH(int, form);
        TestDb db;
        seedQuote(db);
        MessageRecorder rec;
        DocumentPrinter outputs(&db.dm());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pedido.xlsx"));
        QSqlDatabase main = db.dm().KalmetQuib();
        QVERIFY(main.transaction());
        Sql::exec(main, QStringLiteral("update IMPPED set DESCRICAO = 'PRECO DE ENVIO' where PEDIDO = 1 and ITEM = 1"));
        const OutputOutcome r = outputs.sheet(SalesDocumentKind::order(), 1, SheetForm(form), path);
        QVERIFY(main.rollback());
        QVERIFY2(r.done, qPrintable(r.reason));
        QCOMPARE(r.path, path);
        const sheet::SheetGrid g = sheet::readWorkbook(path);
        QString all;
        for (int row = 0; row < g.rowCount(); ++row)
            all += g.row(row).join(u'|') + u'\n';
        QVERIFY2(all.contains(QStringLiteral("PRECO DE ENVIO")), qPrintable(all));
        QVERIFY(!all.contains(QStringLiteral("CAMISA POLO 1")));
        QVERIFY(all.contains(QStringLiteral("BERMUDA 2")));

        // the quote has a full workbook of its own and no short one
        const QString quotePath = dir.filePath(QStringLiteral("orcamento.xlsx"));
        const OutputOutcome q = outputs.sheet(SalesDocumentKind::quote(), kQuote, SheetForm(form), quotePath);
        QCOMPARE(q.done, SheetForm(form) == SheetForm::Full);
        QCOMPARE(q.reason.isEmpty(), q.done);
        QCOMPARE(QFileInfo::exists(quotePath), q.done);
        if (q.done)
            QVERIFY(sheet::readWorkbook(quotePath).cell(0, 0).startsWith(QStringLiteral("Orçamento: %1").arg(kQuote)));
    }
};

KQ_REGISTER_TEST(TestDocumentPrinter, "test_document_printer");
#include "test_document_printer.moc"

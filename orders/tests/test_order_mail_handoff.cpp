// A document handed to the e-mail window through the outputs interface, with outputs and mail
// doubles: the files of the hand-off by user, what the window is given, the kind's own header
// and print, and the e-mail folder afterwards, including files that cannot be removed.
#include "orders/service/order_mail_handoff.h"
#include "data/session.h"
#include "orders/model/order_entry_state.h"
#include "orders/model/sales_document_kind.h"
#include "orders/service/document_outputs_base.h"
#include "orders/tests/kind_named.h"
#include "orders/tests/kind_prints.h"
#include "platform/core/app_paths.h"
#include "testsupport/mail_window_double.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/mail_handoff.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace {

// Joins with a forward slash. Message texts show native separators, so the tests convert the path
// before searching for it in them.
QString inEmailDir(const QString& name) { return AppPaths::emailDir() + u'/' + name; }

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // QVERIFY returns from the function it stands in. A failure here marks the test as failed but
    // the caller goes on, and the helper has to return void.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened gives the same empty result as an empty file. That is enough
    // here, since the result is compared with non-empty content.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A name that cannot be removed as a file: a folder with something in it.
void blockWithFolder(const QString& path)
{
    // A folder cannot be created where a file of that name exists, so the file goes first. Called
    // while the mail window is open, this replaces the real list or hand-off file.
    QFile::remove(path);
    // mkpath creates the named folder and "dentro" inside it in one call. The inner folder keeps
    // the outer one from being removed as an empty directory.
    QVERIFY(QDir().mkpath(path + QStringLiteral("/dentro")));
}

// Folders are listed along with files, so a name blocked by blockWithFolder() appears too. The
// result is sorted by name, and expected lists must be written in that order.
QStringList emailFolder() { return QDir(AppPaths::emailDir()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name); }

// Writes the PDF and the hand-off file as the outputs' PDF mode does, for every kind.
class PrintDouble final : public footertest::KindPrints {
public:
    // The content is compared with the PDF left in the folder after the mail, to show that the
    // file survived the clean-up unchanged.
    PrintDouble() : KindPrints(QString(), QStringLiteral("P")) { content = "%PDF-1.4 pedido"; }
};

// The address is a QVariant so that an empty one can be stored as a database NULL, as the "no
// address" row does. The company has an address of its own, which is used for the second mail.
void seedMailOrder(TestDb& db, const QVariant& email)
{
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, EMAIL) values (5, 'LOJA BOA', :E)"),
            {{QStringLiteral("E"), email}});
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME, EMAIL) values (2, 'FABRICA UNIDA', 'vendas@fabrica.com.br')"));
    db.exec(DbId::Main, QStringLiteral("insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR) values (100, 5, 2)"));
}

// Order 100, company 2, layout 3, in that order. The seeding helpers write the same number and
// company, so a change here has to be made there as well.
const OrderMailHandOff::Request kRequest{100, 2, 3};

// A document of the kind under the order's number for a customer of its own: only the kind
// tells them apart.
void seedMailDocument(TestDb& db, const SalesDocumentKind& kind, int customer, const QString& name, const QString& email)
{
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, EMAIL) values (:C, :N, :E)"),
            {{QStringLiteral("C"), customer}, {QStringLiteral("N"), name}, {QStringLiteral("E"), email}});
    // Table and database both come from the kind. The table name is put into the text because SQL
    // parameters can carry values but not names, while the customer is bound as a parameter.
    db.exec(kind.headerDatabase,
            QStringLiteral("insert into %1 (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR) values (100, :C, 2)").arg(kind.headerTable),
            {{QStringLiteral("C"), customer}});
}

void seedMailQuote(TestDb& db)
{
    // Customer 6 differs from the order's customer 5, so a mail built from the wrong header would
    // show the wrong shop name and address.
    seedMailDocument(db, SalesDocumentKind::quote(), 6, QStringLiteral("LOJA DO ORCAMENTO"), QStringLiteral("orc@loja.com.br"));
}

} // namespace

// A test seeds a document, runs the hand-off and then reads three records: the calls kept by the
// print double, what the mail window double saw, and the files left in the e-mail folder. The
// double's static members and the session user are shared, so init() sets them afresh.
class TestOrderMailHandOff : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        printer_.calls.clear();
        // Tests change these switches to make a print fail or be unavailable, and the same printer
        // object serves the whole class.
        printer_.failWith.clear();
        printer_.printsKind = true;
        kqtest::MailWindowDouble::install(MailOutcome::Sent);
        // User 0 means nobody is logged in, which decides the file names expected by tests that do
        // not set a user.
        session().CodUsu = 0;
    }

    void cleanup()
    {
        // Runs as well after noMailWindowPrintsNothing(), which has already removed the double, so
        // it must bear being called twice.
        kqtest::MailWindowDouble::uninstall();
        session().CodUsu = 0;
    }

    void names_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("handOff");
        // The user number is padded to three digits, 7 becoming 007. User 0 is the exception for
        // the hand-off file alone: the list is called Anexo000 but the hand-off is plain ArqTra,
        // with no digits.
        QTest::newRow("nobody logged in") << 0 << "Anexo000.TXT" << "ArqTra.TXT";
        QTest::newRow("user 7") << 7 << "Anexo007.TXT" << "ArqTra007.TXT";
        QTest::newRow("user 123") << 123 << "Anexo123.TXT" << "ArqTra123.TXT";
    }

    void names()
    {
        QFETCH(int, user);
        QFETCH(QString, list);
        QFETCH(QString, handOff);
        QCOMPARE(OrderMailHandOff::attachmentListName(user), list);
        QCOMPARE(OrderMailHandOff::printHandOffName(user), handOff);
    }

    void guard_data()
    {
        QTest::addColumn<int>("sitPed");
        QTest::addColumn<int>("cond");
        QTest::addColumn<int>("pedido");
        QTest::addColumn<int>("company");
        QTest::addColumn<QString>("message");
        QTest::newRow("ready") << 0 << 1 << 100 << 2 << QString();
        // A pending calculation has a message of its own even though the order has a number, a
        // company and Cond 1. The three rows after it share the other text.
        QTest::newRow("calculation pending") << OrderEntryState::kPending << 1 << 100 << 2 << "PEDIDO NÃO FOI CALCULADO";
        QTest::newRow("not loaded") << 0 << 0 << 100 << 2 << "PEDIDO NÃO ESTÁ PREPARADO/FINALIZADO PARA O ENVIO";
        QTest::newRow("no number") << 0 << 1 << 0 << 2 << "PEDIDO NÃO ESTÁ PREPARADO/FINALIZADO PARA O ENVIO";
        QTest::newRow("no company") << 0 << 1 << 100 << 0 << "PEDIDO NÃO ESTÁ PREPARADO/FINALIZADO PARA O ENVIO";
    }

    void guard()
    {
        QFETCH(int, sitPed);
        QFETCH(int, cond);
        QFETCH(int, pedido);
        QFETCH(int, company);
        QFETCH(QString, message);
        MessageRecorder rec;
        OrderEntryState state;
        state.SitPed = sitPed;
        state.Cond = cond;
        // The layout is 0 in all rows, including the one that passes, so the guard does not depend
        // on it. A refusal gives exactly one message, and success gives none.
        QCOMPARE(OrderMailHandOff::readyToSend(state, {pedido, company, 0}), message.isEmpty());
        QCOMPARE(rec.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    }

    // Sent or closed unsent, by user, with or without the customer's address: the window gets
    // the order's one PDF and its texts; afterwards only the PDF is left.
    void handsTheOrderToTheMailWindow_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<bool>("send");
        QTest::addColumn<QVariant>("email");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("handOff");
        QTest::newRow("nobody, sent") << 0 << true << QVariant(QStringLiteral("loja@boa.com.br")) << "Anexo000.TXT" << "ArqTra.TXT";
        QTest::newRow("user 7, sent") << 7 << true << QVariant(QStringLiteral("loja@boa.com.br")) << "Anexo007.TXT" << "ArqTra007.TXT";
        QTest::newRow("user 7, closed unsent") << 7 << false << QVariant(QStringLiteral("loja@boa.com.br")) << "Anexo007.TXT" << "ArqTra007.TXT";
        // A missing address does not stop the hand-off: the window still opens, with an empty
        // recipient.
        QTest::newRow("no address") << 0 << true << QVariant() << "Anexo000.TXT" << "ArqTra.TXT";
    }

    void handsTheOrderToTheMailWindow()
    {
        QFETCH(int, user);
        QFETCH(bool, send);
        QFETCH(QVariant, email);
        QFETCH(QString, list);
        QFETCH(QString, handOff);
        TestDb db;
        MessageRecorder rec;
        seedMailOrder(db, email);
        session().CodUsu = user;
        // The answer decides how the double closes. The expectations below are the same for both,
        // so an unsent mail also counts as a completed hand-off and is cleaned up alike.
        kqtest::MailWindowDouble::answer = send ? MailOutcome::Sent : MailOutcome::NotSent;

        QVERIFY(sendOrder(db));

        QCOMPARE(printer_.calls.size(), 1);
        // Mode 9 is the one that writes a PDF, in contrast to the mode 0 of a preview.
        QCOMPARE(printer_.calls[0].mode, 9);
        QCOMPARE(printer_.calls[0].request.layout, 3);
        QCOMPARE(printer_.calls[0].request.number, 100);
        QCOMPARE(printer_.calls[0].request.company, 2);
        QCOMPARE(kqtest::MailWindowDouble::seen.size(), 1);
        const QString pdf = inEmailDir(QStringLiteral("P100_17122026_101010.pdf"));
        // The list file holds one path and a CRLF. The path is in the file system's encoding, so
        // it is compared as bytes and not as a QString.
        QCOMPARE(kqtest::MailWindowDouble::last().list, QFile::encodeName(pdf) + "\r\n");
        // Taken while the window was open, when the list and the hand-off file must still exist
        // beside the PDF. They may be removed only after the window closes.
        QCOMPARE(kqtest::MailWindowDouble::last().folder, (QStringList{list, handOff, QStringLiteral("P100_17122026_101010.pdf")}));

        const MailDraft d = kqtest::MailWindowDouble::last().draft;
        // For the row without an address the null variant turns into an empty text.
        QCOMPARE(d.to, email.toString());
        // The subject names the customer and the body names the company. The leading line break
        // and the two blanks after "de:" are part of the expected text.
        QCOMPARE(d.subject, QStringLiteral("\r\n Pedido nr: 100 de:  LOJA BOA"));
        QCOMPARE(d.body, QStringLiteral("\r\n Pedido nr: 100 de:  FABRICA UNIDA"));
        // The attachment travels through the list file, which is why the draft's own attachment
        // list has to be empty.
        QVERIFY(d.useListFile);
        QVERIFY(d.attachments.isEmpty());
        QVERIFY(d.closeAfterSend);

        QCOMPARE(emailFolder(), QStringList{QStringLiteral("P100_17122026_101010.pdf")});
        QCOMPARE(readBytes(pdf), QByteArray("%PDF-1.4 pedido"));
        QVERIFY(rec.entries().isEmpty());
    }

    void leftoverListIsReplaced()
    {
        TestDb db;
        MessageRecorder rec;
        seedMailOrder(db, QStringLiteral("loja@boa.com.br"));
        // The folder has to exist before the test can put a file into it ahead of the hand-off.
        QVERIFY(AppPaths::ensureDir(AppPaths::emailDir()));
        // an earlier run's list, spelt in other case, with files of its own
        writeBytes(inEmailDir(QStringLiteral("ANEXO000.txt")), "/tmp/velho.pdf\r\n/tmp/outro.xlsx\r\n");
        QVERIFY(sendOrder(db));
        // The leftover's name differs in case, and on a case-sensitive file system it would be
        // another file. The two old paths must not be in the new list, and the folder check that
        // follows shows the leftover itself is gone.
        QCOMPARE(kqtest::MailWindowDouble::last().list,
                 QFile::encodeName(inEmailDir(QStringLiteral("P100_17122026_101010.pdf"))) + "\r\n");
        QCOMPARE(emailFolder(), QStringList{QStringLiteral("P100_17122026_101010.pdf")});
    }

    // A list that cannot be removed before the print: nothing is printed or mailed, and the
    // message names the file; the program goes on.
    void undeletableListStopsBeforeTheMail()
    {
        TestDb db;
        MessageRecorder rec;
        seedMailOrder(db, QStringLiteral("loja@boa.com.br"));
        session().CodUsu = 7;
        QVERIFY(AppPaths::ensureDir(AppPaths::emailDir()));
        // With user 7 logged in this is the list's exact name, so the removal ahead of the print
        // meets a folder it cannot delete.
        blockWithFolder(inEmailDir(QStringLiteral("Anexo007.TXT")));

        QVERIFY(!sendOrder(db));
        // Shows the order of the steps: the old list is cleared before printing, so a failure
        // there leaves no PDF behind.
        QVERIFY(printer_.calls.isEmpty());
        QCOMPARE(kqtest::MailWindowDouble::seen.size(), 0);
        QCOMPARE(rec.texts().size(), 1);
        const QString text = rec.texts().constFirst();
        QVERIFY2(text.startsWith(QLatin1String("HOUVE UM PROBLEMA COM O ARQUIVO A ANEXAR.. ")), qPrintable(text));
        QVERIFY2(text.contains(QDir::toNativeSeparators(inEmailDir(QStringLiteral("Anexo007.TXT")))), qPrintable(text));
        // The text gives the cause as well as the path. Here the cause is that the name belongs to
        // a folder.
        QVERIFY2(text.contains(QStringLiteral("NÃO PÔDE SER APAGADO (é uma pasta)")), qPrintable(text));
        QVERIFY(!text.contains(QLatin1String("TERMINAR")));
    }

    // Files the e-mail window leaves undeletable: each gets its message, the PDF stays.
    void undeletableFilesAfterTheMail_data()
    {
        QTest::addColumn<QString>("blocked");
        QTest::addColumn<QString>("trouble");
        QTest::newRow("attachment list") << "Anexo000.TXT" << "HOUVE UM PROBLEMA COM O ARQUIVO A ANEXAR.. ";
        QTest::newRow("hand-off file") << "ArqTra.TXT" << "HOUVE UM PROBLEMA COM O ARQUIVO ARQTRA.. ";
    }

    void undeletableFilesAfterTheMail()
    {
        QFETCH(QString, blocked);
        QFETCH(QString, trouble);
        TestDb db;
        MessageRecorder rec;
        seedMailOrder(db, QStringLiteral("loja@boa.com.br"));
        // Runs while the mail window is open: after the list and PDF were written, before the
        // clean-up. Blocking the name earlier would stop the hand-off ahead of the mail, as the
        // test above shows for the list. The name is captured by value, so the callback does not
        // depend on this function's locals.
        kqtest::MailWindowDouble::whileOpen = [blocked] { blockWithFolder(inEmailDir(blocked)); };

        // The mail has gone out by then, so trouble with the clean-up is reported but the result
        // stays true.
        QVERIFY(sendOrder(db));
        QCOMPARE(kqtest::MailWindowDouble::seen.size(), 1);
        QCOMPARE(rec.texts().size(), 1);
        const QString text = rec.texts().constFirst();
        QVERIFY2(text.startsWith(trouble), qPrintable(text));
        QVERIFY2(text.contains(QDir::toNativeSeparators(inEmailDir(blocked))), qPrintable(text));
        // The blocked name and the PDF remain, while the other working file is gone. One failed
        // removal must not keep the second from being tried.
        QCOMPARE(emailFolder(), (QStringList{blocked, QStringLiteral("P100_17122026_101010.pdf")}));
    }

    void failedPrintOpensNoMail()
    {
        TestDb db;
        MessageRecorder rec;
        seedMailOrder(db, QStringLiteral("loja@boa.com.br"));
        printer_.failWith = QStringLiteral("o modelo 3 do layout 3 não está disponível");
        QVERIFY(!sendOrder(db));
        QCOMPARE(kqtest::MailWindowDouble::seen.size(), 0);
        // The printer's own text is shown unchanged and just once. The empty folder checked next
        // proves that no attachment list was left behind.
        QCOMPARE(rec.texts(), QStringList{printer_.failWith});
        QCOMPARE(emailFolder(), QStringList());
    }

    void noMailWindowPrintsNothing()
    {
        TestDb db;
        MessageRecorder rec;
        seedMailOrder(db, QStringLiteral("loja@boa.com.br"));
        // Takes away the window that init() installed. The hand-off must notice this before it
        // prints, or a PDF would be left that nobody can send.
        kqtest::MailWindowDouble::uninstall();
        QVERIFY(!sendOrder(db));
        QVERIFY(printer_.calls.isEmpty());
        QCOMPARE(emailFolder(), QStringList());
    }

    // The kind decides whose document it is: the kind's header, the kind's print and words;
    // only a kind with a company mail sends one.
    void handsTheDocumentOfItsKind_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("companyMail");
        QTest::newRow("order") << "order" << "CapPed" << "loja@boa.com.br" << "\r\n Pedido nr: 100 de:  LOJA BOA"
                               << "\r\n Pedido nr: 100 de:  FABRICA UNIDA" << false;
        QTest::newRow("quote") << "quote" << "OrcCap" << "orc@loja.com.br" << "\r\n Orçamento nr: 100 de:  LOJA DO ORCAMENTO"
                               << "\r\n Orçamento nr: 100 de:  FABRICA UNIDA" << true;
        QTest::newRow("warranty") << "warranty" << "GarCap" << "gar@loja.com.br" << "\r\n Pedido nr: 100 de:  LOJA DA GARANTIA"
                                  << "\r\n Pedido nr: 100 de:  FABRICA UNIDA" << false;
        // The bonus has a bare word as its subject and names the company in the body. The other
        // three name the customer in the subject, and the warranty uses the same "Pedido" wording
        // as the order.
        QTest::newRow("bonus") << "bonus" << "BonifCap" << "bon@loja.com.br" << "Bonificação"
                               << "\r\n Bonificação nr: 100 de:  FABRICA UNIDA" << true;
    }
    void handsTheDocumentOfItsKind()
    {
        QFETCH(QString, kind);
        QFETCH(QString, table);
        QFETCH(QString, to);
        QFETCH(QString, subject);
        QFETCH(QString, body);
        QFETCH(bool, companyMail);
        TestDb db;
        MessageRecorder rec;
        seedMailOrder(db, QStringLiteral("loja@boa.com.br"));
        // The four documents all carry number 100 but belong to customers 5, 6, 8 and 9. Reading
        // the wrong table would therefore give another address and shop name, not an empty result.
        seedMailQuote(db);
        seedMailDocument(db, SalesDocumentKind::warranty(), 8, QStringLiteral("LOJA DA GARANTIA"), QStringLiteral("gar@loja.com.br"));
        seedMailDocument(db, SalesDocumentKind::bonus(), 9, QStringLiteral("LOJA DA BONIFICACAO"), QStringLiteral("bon@loja.com.br"));
        const SalesDocumentKind& k = kindtest::kindNamed(kind);
        QVERIFY(OrderMailHandOff::PrepareOrderEmail(db.dm(), printer_, k, kRequest));
        QCOMPARE(printer_.calls.size(), 1);
        QCOMPARE(printer_.calls[0].table, table);
        QCOMPARE(printer_.calls[0].request.number, 100);
        QCOMPARE(kqtest::MailWindowDouble::last().draft.to, to);
        QCOMPARE(kqtest::MailWindowDouble::last().draft.subject, subject);
        QCOMPARE(kqtest::MailWindowDouble::last().draft.body, body);
        QVERIFY(rec.entries().isEmpty());
        // Kept for last, because a mail to the company replaces what last() returns. For order and
        // warranty the call gives false, as these kinds have no company mail.
        QCOMPARE(OrderMailHandOff::sendToCompany(db.dm(), printer_, k, kRequest), companyMail);
    }

    // The quote's second mail goes to the company with a PDF of its own, subject "Orçamento"
    // and the customer in the body; each mail's list names only its own PDF, and afterwards
    // only the PDFs are left.
    void quoteMailsTheCompanyToo_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("list");
        QTest::newRow("nobody logged in") << 0 << "Anexo000.TXT";
        QTest::newRow("user 7") << 7 << "Anexo007.TXT";
    }
    void quoteMailsTheCompanyToo()
    {
        QFETCH(int, user);
        QFETCH(QString, list);
        TestDb db;
        MessageRecorder rec;
        seedMailOrder(db, QStringLiteral("loja@boa.com.br"));
        seedMailQuote(db);
        session().CodUsu = user;
        QList<QByteArray> lists;
        // Reads the list at the moment the window is open, since it is deleted afterwards. The
        // lambda refers to the local `lists`, so it must not run after this function has ended.
        kqtest::MailWindowDouble::whileOpen = [&] { lists << kqtest::MailWindowDouble::last().list; };
        const SalesDocumentKind& kind = SalesDocumentKind::quote();
        QVERIFY(OrderMailHandOff::PrepareOrderEmail(db.dm(), printer_, kind, kRequest));
        // the second print writes a PDF of its own name
        QFile::rename(inEmailDir(QStringLiteral("P100_17122026_101010.pdf")), inEmailDir(QStringLiteral("primeiro.pdf")));
        QVERIFY(OrderMailHandOff::sendToCompany(db.dm(), printer_, kind, kRequest));

        QCOMPARE(kqtest::MailWindowDouble::seen.size(), 2);
        const MailDraft second = kqtest::MailWindowDouble::seen.at(1).draft;
        // The address comes from the company's record, not from the quote's customer.
        QCOMPARE(second.to, QStringLiteral("vendas@fabrica.com.br"));
        QCOMPARE(second.subject, QStringLiteral("Orçamento"));
        QCOMPARE(second.body, QStringLiteral("\r\n Orçamento nr: 100 de:  LOJA DO ORCAMENTO"));
        QCOMPARE(printer_.calls.size(), 2);
        for (const auto& c : printer_.calls)
            QCOMPARE(c.table, QStringLiteral("OrcCap"));
        const QByteArray pdfLine = QFile::encodeName(inEmailDir(QStringLiteral("P100_17122026_101010.pdf"))) + "\r\n";
        // Both lists hold the same single line because both prints produced the same name. A list
        // that was appended to, not rewritten, would have two lines the second time.
        QCOMPARE(lists, (QList<QByteArray>{pdfLine, pdfLine}));
        QVERIFY(!QFile::exists(inEmailDir(list)));
        QCOMPARE(emailFolder(), (QStringList{QStringLiteral("P100_17122026_101010.pdf"), QStringLiteral("primeiro.pdf")}));
        QVERIFY(rec.entries().isEmpty());
    }

    // Outputs without a print for the kind: said, nothing printed or mailed, no file left.
    void outputsWithoutThePrint()
    {
        TestDb db;
        MessageRecorder rec;
        seedMailOrder(db, QStringLiteral("loja@boa.com.br"));
        printer_.printsKind = false;
        // An unavailable print counts as a failed hand-off. It gives one message, opens no mail
        // window, and leaves neither a list nor a hand-off file in the folder.
        QVERIFY(!sendOrder(db));
        QVERIFY(printer_.calls.isEmpty());
        QCOMPARE(kqtest::MailWindowDouble::seen.size(), 0);
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("impressão indisponível")});
        QCOMPARE(emailFolder(), QStringList());
    }

private:
    // Sends the seeded order through the class's printer and passes on the result: true once the
    // mail window has been shown, even if it was closed unsent, and false if the hand-off stopped
    // earlier.
    bool sendOrder(TestDb& db) { return OrderMailHandOff::PrepareOrderEmail(db.dm(), printer_, SalesDocumentKind::order(), kRequest); }

    PrintDouble printer_;
};

KQ_REGISTER_TEST(TestOrderMailHandOff, "test_order_mail_handoff");
#include "test_order_mail_handoff.moc"

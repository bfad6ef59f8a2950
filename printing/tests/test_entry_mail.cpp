// Each kind's mails from its entry window's footer, through the document printer and the e-mail
// window: whoever it goes to, with the kind's subject and body, the PDF its own print just wrote
// attached, wherever the user's folder is and whatever hand-off another window left in the
// e-mail folder; the agency's "send to the company" switch sends the company's mail along only
// from the kind whose footer has the switch.
#include "data/dm_tab.h"
#include "data/session.h"
#include "orders/service/document_footer.h"
#include "orders/service/order_mail_handoff.h"
#include "platform/core/app_paths.h"
#include "printing/document_printer.h"
#include "printing/tests/kind_cases.h"
#include "testsupport/mail_window_double.h"
#include "testsupport/test_main.h"
#include "ui/mail_handoff.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

namespace {
// The code the user-folder rows log in with. It also names the stale hand-off file, so the file
// left behind belongs to the very user who mails.
constexpr int kUser = 5;
const QString kCustomerMail = QStringLiteral("loja@cliente.com");
const QString kCompanyMail = QStringLiteral("pedidos@malhas.com");

// Stops the whole run with qFatal on failure, since a stale row without its stale files would pass
// while proving nothing.
void writeFile(const QString& path, const QByteArray& bytes)
{
    // QFile::open does not create missing folders, so the parent path has to exist first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A short write counts as a failure too, not just a file that would not open.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}
} // namespace

class TestEntryMail : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init and cleanup around each data row, so the mail window double is installed
    // afresh for all of them.
    void init()
    {
        kqtest::MailWindowDouble::install();
    }
    void cleanup() { kqtest::MailWindowDouble::uninstall(); }

    // Crosses three folder states with the switch off and on. Eight rows per combination, a
    // customer's and a company's mail for each of four kinds, make 48.
    void mails_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("to");     // "customer" or "company": which footer mail
        QTest::addColumn<QString>("folder"); // "default", "user", "stale": the user's folder with
                                             // another document's hand-off left in the default one
        QTest::addColumn<bool>("par40");     // the agency's "Enviar para a representada"
        // How many mail windows must open. Where it is 0 the test ends after the count, so those
        // rows leave the remaining columns empty.
        QTest::addColumn<int>("drafts");
        QTest::addColumn<QString>("recipient");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("userFolderPdf"); // the attached PDF lies in the user's folder
        QTest::addColumn<QString>("prefix");     // of the attached PDF's name
        // each kind's words before its number: the customer's mail's subject and body
        const auto line = [](const char* words, int number, const char* name) {
            // For example, "Pedido", 1 and "LOJA CENTRAL LTDA" give a line break, then " Pedido
            // nr: 1 de:  LOJA CENTRAL LTDA". The leading space and the double space after "de:"
            // are part of the expected text.
            return QStringLiteral("\r\n %1 nr: %2 de:  %3").arg(QString::fromUtf8(words)).arg(number).arg(QString::fromUtf8(name));
        };
        const QString customer = QStringLiteral("LOJA CENTRAL LTDA");
        const QString company = QStringLiteral("FABRICA DE MALHAS SUL");
        for (const char* folder : {"default", "user", "stale"}) {
            // True for "stale" as well as "user", since both give the user a folder of their own.
            const bool user = QByteArray(folder) != "default";
            for (bool par40 : {false, true}) {
                // The switch adds a suffix to the row name, so the two passes over a folder keep
                // distinct names.
                const auto name = [&](const char* kind, const char* to) {
                    return QByteArray(kind) + ' ' + to + ' ' + folder + (par40 ? " par40" : "");
                };
                // The subject names the customer and the body names the company. The PDF is
                // expected in the default folder even when the user has one.
                QTest::newRow(name("order", "customer")) << "order" << "customer" << folder << par40 << 1 << kCustomerMail
                                                         << line("Pedido", 1, "LOJA CENTRAL LTDA")
                                                         << line("Pedido", 1, "FABRICA DE MALHAS SUL") << false << "P1_";
                // The order's company mail opens no window, whatever the folder or the switch.
                QTest::newRow(name("order", "company")) << "order" << "company" << folder << par40 << 0 << QString()
                                                        << QString() << QString() << false << QString();
                // the quote's box sends the company's mail along
                QTest::newRow(name("quote", "customer")) << "quote" << "customer" << folder << par40 << (par40 ? 2 : 1) << kCustomerMail
                                                         << line("Orçamento", 4321, "LOJA CENTRAL LTDA")
                                                         << line("Orçamento", 4321, "FABRICA DE MALHAS SUL") << false << "ORC4321_";
                // The switch only adds to the quote's customer mail; asking for the company's mail
                // directly still opens nothing.
                QTest::newRow(name("quote", "company")) << "quote" << "company" << folder << par40 << 0 << QString()
                                                        << QString() << QString() << false << QString();
                // The claim's texts use the order's word "Pedido" with its own number, 123, so
                // only the "G" prefix of the PDF tells the kinds apart.
                QTest::newRow(name("warranty", "customer")) << "warranty" << "customer" << folder << par40 << 1 << kCustomerMail
                                                            << line("Pedido", 123, "LOJA CENTRAL LTDA")
                                                            << line("Pedido", 123, "FABRICA DE MALHAS SUL") << false << "G";
                QTest::newRow(name("warranty", "company")) << "warranty" << "company" << folder << par40 << 0 << QString()
                                                           << QString() << QString() << false << QString();
                // The subject is the bare word, without number or name, and the attached PDF
                // follows the user's folder, unlike the other three kinds.
                QTest::newRow(name("bonus", "customer")) << "bonus" << "customer" << folder << par40 << 1 << kCustomerMail
                                                         << QStringLiteral("Bonificação") << line("Bonificação", 123, "FABRICA DE MALHAS SUL")
                                                         << user << "B";
                // Of the four kinds only this one opens a window for the company's mail, with the
                // same texts as the customer's but the company's address.
                QTest::newRow(name("bonus", "company")) << "bonus" << "company" << folder << par40 << 1 << kCompanyMail
                                                        << QStringLiteral("Bonificação") << line("Bonificação", 123, "FABRICA DE MALHAS SUL")
                                                        << user << "B";
            }
        }
    }

    void mails()
    {
        QFETCH(QString, kind);
        QFETCH(QString, to);
        QFETCH(QString, folder);
        QFETCH(bool, par40);
        QFETCH(int, drafts);
        QFETCH(QString, recipient);
        QFETCH(QString, subject);
        QFETCH(QString, body);
        QFETCH(bool, userFolderPdf);
        QFETCH(QString, prefix);
        printtest::SessionKeeper keep;
        // A blank session keeps a CodUsu set by an earlier row from leaking into a "default" row.
        session() = Session{};
        TestDb db;
        printtest::seedKind(db, kind);
        const printtest::KindCase c = printtest::kindCase(kind);
        const SalesDocumentKind& k = c.kind;
        // Customer 15 and company 7 are the codes the shown document carries below. Their
        // addresses differ, so a mail sent to the wrong party fails the recipient check.
        db.exec(DbId::Main, QStringLiteral("update CLIENTE set EMAIL = :E where CODIGO = 15"), {{"E", kCustomerMail}});
        db.exec(DbId::Trans, QStringLiteral("update REPRES set EMAIL = :E where CODIGO = 7"), {{"E", kCompanyMail}});
        QString par(100, u'0');
        // Options are counted from 1 in the text, so index 39 is position 40.
        par[39] = par40 ? u'S' : u'N';
        db.exec(DbId::Local, QStringLiteral("update or insert into Parrametro (CODIGO, PARAMETRO) values (:C, :P) matching (CODIGO)"),
                {{"C", session().CodUS}, {"P", par}});
        const QString userDir = AppPaths::root() + QStringLiteral("/Usuarios/ana");
        // Entered by "user" and "stale" alike; the session's user must match the USUSEN row for
        // the folder in PASTA to be found.
        if (folder != u"default") {
            QDir().mkpath(userDir);
            db.exec(DbId::Main, QStringLiteral("insert into USUSEN (CODUSU, NOME, PASTA) values (:U, 'ANA', :P)"),
                    {{"U", kUser}, {"P", userDir}});
            session().CodUsu = kUser;
        }
        // Built in every row because the check on the attachment compares against it, but the file
        // is written only for "stale".
        const QString stalePdf = AppPaths::emailDir() + QStringLiteral("/OUTRO_CLIENTE.pdf");
        if (folder == u"stale") {
            // a list batch's hand-off and PDF of another document, left in the default folder
            writeFile(stalePdf, "%PDF-1.4 outro cliente");
            writeFile(AppPaths::emailDir() + u'/' + OrderMailHandOff::printHandOffName(kUser), "OUTRO_CLIENTE\r\n");
        }

        DocumentPrinter printer(&db.dm());
        DocumentFooterContext ctx;
        ctx.dm = &db.dm();
        ctx.kind = &k;
        ctx.outputs = &printer;
        // Captures the case by reference, so c has to outlive the footer; it is declared earlier
        // in this function and is destroyed later.
        ctx.shown = [&c] { return OrderShown{1, false, QString::number(c.number), QStringLiteral("7"), 15, 0}; };
        DocumentFooter footer(ctx);
        // Created before the mail is asked for, so that messages raised on the way are recorded.
        MessageRecorder rec;
        if (to == u"customer")
            footer.mail();
        else
            footer.companyMail();

        // The count is checked first because constFirst below needs a list that is not empty.
        QCOMPARE(kqtest::MailWindowDouble::seen.size(), drafts);
        if (!drafts)
            return;
        // With two drafts, as for the quote with the switch on, the first must be the customer's,
        // since the row's values describe that one.
        const kqtest::MailWindowDouble::Seen d = kqtest::MailWindowDouble::seen.constFirst();
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|')));
        QCOMPARE(d.draft.to, recipient);
        QCOMPARE(d.draft.subject, subject);
        QCOMPARE(d.draft.body, body);
        // the PDF this mail's print wrote: in the folder it prints into, named for this document
        const QFileInfo attached(d.firstListed());
        QVERIFY2(attached.isFile(), qPrintable(d.firstListed()));
        QVERIFY(attached.absoluteFilePath() != QFileInfo(stalePdf).absoluteFilePath());
        // absolutePath gives the folder a file lies in, while absoluteFilePath on a folder gives
        // the folder itself, so both sides name a folder, such as Usuarios/ana/Email under the
        // root.
        QCOMPARE(attached.absolutePath(),
                 QFileInfo(userFolderPdf ? userDir + QStringLiteral("/Email") : AppPaths::emailDir()).absoluteFilePath());
        // Ties the PDF to this document: the quote's name must hold 4321, which a leftover from
        // another document would lack.
        QVERIFY2(attached.fileName().contains(QString::number(c.number)), qPrintable(attached.fileName()));
        QVERIFY2(attached.fileName().startsWith(prefix), qPrintable(attached.fileName()));
    }
};

KQ_REGISTER_TEST(TestEntryMail, "test_entry_mail");
#include "test_entry_mail.moc"

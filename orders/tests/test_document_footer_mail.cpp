// The footer's mail of each kind when its print falls short, on real database files with a
// print stand-in: without a print of the kind the output buttons wait and a mail asked all the
// same is refused; a print that leaves out the PDF or its hand-off file is said, naming the
// file, and no e-mail window opens where the kind needs it; no attachment list is left.
#include "data/session.h"
#include "orders/service/order_mail_handoff.h"
#include "orders/tests/kind_named.h"
#include "orders/tests/kind_prints.h"
#include "orders/windows/document_footer_bar.h"
#include "testsupport/mail_window_double.h"
#include "testsupport/seed.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QPushButton>
#include <QtTest>

namespace {

using QC = DocumentCommand;

// The first letters of a kind's PDF as the printing library names it.
QString pdfPrefix(const QString& kind)
{
    static const QHash<QString, QString> prefixes{{"order", "P"}, {"quote", "ORC"}, {"warranty", "G"}, {"bonus", "B"}};
    return prefixes.value(kind);
}

} // namespace

class TestDocumentFooterMail : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        session() = Session{};
        kqtest::MailWindowDouble::install();
    }
    void cleanup() { kqtest::MailWindowDouble::uninstall(); }

    void shortPrint_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("fault"); // "no print", "pdf not written", "no hand-off"
        QTest::addColumn<int>("drafts");
        QTest::addColumn<QString>("said");  // how the one text told starts; empty: nothing is said
        QTest::addColumn<QString>("named"); // the file of the e-mail folder it names
        for (const char* kind : {"order", "quote", "warranty", "bonus"}) {
            const QString pdf = pdfPrefix(QString::fromLatin1(kind)) + QStringLiteral("30_17122026_101010.pdf");
            const bool byHandOff = QByteArray(kind) == "order" || QByteArray(kind) == "quote";
            QTest::addRow("%s, no print", kind) << kind << "no print" << 0 << "impressão indisponível" << "";
            // the PDF is checked before the mail, whether the print reports it or its hand-off names it
            QTest::addRow("%s, pdf not written", kind) << kind << "pdf not written" << 0 << "O PDF " << pdf;
            if (byHandOff)
                QTest::addRow("%s, no hand-off", kind) << kind << "no hand-off" << 0 << "HOUVE UM PROBLEMA COM O ARQUIVO ARQTRA.. "
                                                       << "ArqTra.TXT";
            else // the PDF the print reports is what goes
                QTest::addRow("%s, no hand-off", kind) << kind << "no hand-off" << 1 << "" << "";
        }
    }
    void shortPrint()
    {
        QFETCH(QString, kind);
        QFETCH(QString, fault);
        QFETCH(int, drafts);
        QFETCH(QString, said);
        QFETCH(QString, named);
        const SalesDocumentKind& k = kindtest::kindNamed(kind);
        TestDb db;
        kqtest::seed::customer(db, 5, QStringLiteral("LOJA A"), {{"EMAIL", "ana@loja.com.br"}});
        kqtest::seed::company(db, 1, QStringLiteral("FABRICA"), {{"EMAIL", "vendas@fabrica.com.br"}});
        db.exec(DbId::Trans, QStringLiteral("insert into PAREMP (CODIGO, PARAMETRO) values (1, :P)"), {{"P", QString(70, u'0')}});
        db.exec(k.headerDatabase,
                QStringLiteral("insert into %1 (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR) values (30, 5, 1)").arg(k.headerTable));
        footertest::KindPrints prints(k.headerTable, pdfPrefix(kind));
        prints.printsKind = fault != u"no print";
        prints.pdfWritten = fault != u"pdf not written";
        prints.handOff = fault != u"no hand-off";
        QWidget window;
        DocumentFooterContext ctx;
        ctx.kind = &k;
        ctx.dm = &db.dm();
        ctx.outputs = &prints;
        ctx.shown = [] { return OrderShown{1, false, QStringLiteral("30"), QStringLiteral("1"), 5, 2}; };
        DocumentFooterBar footer(ctx, &window);
        MessageRecorder rec;
        if (fault == u"no print") {
            footer.refresh();
            // the order's window enables its outputs as its document goes
            if (kind != u"order") {
                QVERIFY(!footer.button(QC::Preview)->isEnabled());
                QVERIFY(!footer.button(QC::Mail)->isEnabled());
            }
            QVERIFY(!OrderMailHandOff::PrepareOrderEmail(db.dm(), prints, k, {30, 1, 0}));
            QVERIFY(prints.calls.isEmpty());
        } else {
            footer.run(QC::Mail);
            QCOMPARE(prints.modes.value(0), 9);
        }
        QCOMPARE(kqtest::MailWindowDouble::seen.size(), drafts);
        QCOMPARE(rec.texts().size(), said.isEmpty() ? 0 : 1);
        if (!said.isEmpty()) {
            const QString text = rec.texts().constFirst();
            QVERIFY2(text.startsWith(said), qPrintable(text));
            if (!named.isEmpty())
                QVERIFY2(text.contains(QDir::toNativeSeparators(footertest::inMailFolder(named))), qPrintable(text));
        }
        QCOMPARE(footer.actions().emPdf(), 0);
        QVERIFY(!QFile::exists(footertest::inMailFolder(QStringLiteral("Anexo000.TXT"))));
    }
};

KQ_REGISTER_TEST(TestDocumentFooterMail, "test_document_footer_mail");
#include "test_document_footer_mail.moc"

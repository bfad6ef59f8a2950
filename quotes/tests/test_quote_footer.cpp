// The quote window's footers on real database files, with print and mail doubles: the
// buttons, the mails (the company's second one, EmPdf back to 0),
// "Copia pdf" (folders, names, an existing copy), the cancellation panel, the conversion's
// hand-over, the copy and the deletion. (The change of customer, for every kind:
// test_entry_window_kinds.)
#include "data/dm_tab.h"
#include "data/parameters.h"
#include "data/session.h"
#include "orders/lookups/cancellation_panel.h"
#include "orders/service/document_outputs_base.h"
#include "orders/service/order_mail_handoff.h"
#include "orders/service/order_pdf_copy.h"
#include "orders/tests/quote_copy_fixture.h"
#include "platform/core/app_paths.h"
#include "orders/windows/document_footer_bar.h"
#include "quotes/tests/quote_footer_doubles.h"
#include "testsupport/mail_window_double.h"
#include "testsupport/test_main.h"
#include "ui/mail_handoff.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

namespace footertest {

using Ans = Messages::Answer;
using QC = DocumentCommand;

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The price comparison: keeps what it was given and closes.
class ComparisonDouble : public QDialog {
    Q_OBJECT
public:
    static inline QVariantMap given;
protected:
    void showEvent(QShowEvent* e) override
    {
        QDialog::showEvent(e);
        for (const char* p : {"CodCli", "CodRep", "Pedido", "PorOrc", "NomeCliente", "NomeRepresentada", "Titulo"})
            given.insert(QLatin1String(p), property(p));
        QTimer::singleShot(0, this, [this] { reject(); });
    }
};

// Quote 10 of customer 5 at company 1, stored and calculated, shown in the window.
struct FooterFixture {
    TestDb db;
    QuotePrints prints;
    OrderShown state;
    QWidget window;
    std::unique_ptr<DocumentFooterBar> footer;
    FooterFixture()
    {
        quotefix::seedQuoteBase(db);
        quotefix::seedQuote(db);
        db.exec(DbId::Trans, QStringLiteral("update REPRES set EMAIL = 'vendas@fabrica.com.br' where CODIGO = 1"));
        db.exec(DbId::Main, QStringLiteral("update CLIENTE set EMAIL = 'ana@loja.com.br' where CODIGO = 5"));
        state.cond = 1;
        state.number = QStringLiteral("10");
        state.company = QStringLiteral("1");
        state.customer = 5;
        state.layout = 2;
        DocumentFooterContext ctx;
        ctx.kind = &SalesDocumentKind::quote();
        ctx.dm = &db.dm();
        ctx.outputs = &prints;
        ctx.shown = [this] { return state; };
        ctx.remark = [] { return QStringLiteral("NOTA DO ORCAMENTO"); };
        footer = std::make_unique<DocumentFooterBar>(ctx, &window);
        window.resize(900, 600);
    }
    DocumentFooter& actions() { return footer->actions(); }
    QString header(const char* columns)
    {
        return copyfix::rows(db, QStringLiteral("select %1 from ORCCAP where PEDIDO = 10").arg(QLatin1String(columns))).value(0);
    }
};

} // namespace footertest

using namespace footertest;

class TestQuoteFooter : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        session().CodUsu = 0;
        session().PedTra = 0;
        session().OrcTra = 10;
        kqtest::MailWindowDouble::install();
    }
    void cleanup() { kqtest::MailWindowDouble::uninstall(); }

    // The buttons are the table's: one per command, on its row, with its caption; without a
    // print of quotes the outputs wait.
    void buttonsFollowTheTable()
    {
        FooterFixture f;
        for (const DocumentCommandSpec& s : SalesDocumentKind::quote().footer.commands) {
            QWidget* row = s.row == DocumentFooterRow::Window ? f.footer->windowRow() : f.footer->headerPageRow();
            auto* b = row->findChild<QPushButton*>(QString::fromLatin1(s.control));
            QVERIFY2(b, s.control);
            QCOMPARE(b->text(), QString::fromUtf8(s.caption));
        }
        QVERIFY(f.footer->button(QC::Preview)->isEnabled());
        f.footer->setNumberFieldFocused(true);
        QVERIFY(!f.footer->button(QC::Preview)->isEnabled());
        QVERIFY(!f.footer->button(QC::ToExcel)->isEnabled());
        QVERIFY(f.footer->button(QC::QuickHeader)->isEnabled());
        f.footer->setNumberFieldFocused(false);
        QVERIFY(!f.footer->button(QC::LastDocuments)->isEnabled());

        QWidget bare;
        DocumentFooterContext ctx;
        ctx.kind = &SalesDocumentKind::quote();
        ctx.dm = &f.db.dm();
        DocumentFooterBar noOutputs(ctx, &bare);
        for (QC c : {QC::Preview, QC::PdfCopy, QC::Mail})
            QVERIFY(!noOutputs.button(c)->isEnabled());
        QVERIFY(noOutputs.button(QC::Convert)->isEnabled());
    }

    // With "Enviar para a representada" ticked (stored in Par position 40) the company gets
    // its own mail after the customer's; EmPdf is 0 again however the mail ends, so the
    // preview previews.
    void mailsAndTheCompanysMail()
    {
        FooterFixture f;
        MessageRecorder rec;
        f.footer->Enviar->click();
        QCOMPARE(ParameterRow::read(f.db.dm(), session().CodUS).par().at(ParPos::Enviar), QChar(u'S'));
        QSignalSpy mailed(f.footer.get(), &DocumentFooterBar::mailed);
        f.footer->run(QC::Mail);
        QCOMPARE(mailed.size(), 1);
        QCOMPARE(f.prints.modes, (QList<int>{9, 9}));
        QCOMPARE(kqtest::MailWindowDouble::seen.size(), 2);
        QCOMPARE(kqtest::MailWindowDouble::seen[0].draft.to, QStringLiteral("ana@loja.com.br"));
        QCOMPARE(kqtest::MailWindowDouble::seen[0].draft.subject, QStringLiteral("\r\n Orçamento nr: 10 de:  LOJA A"));
        QCOMPARE(kqtest::MailWindowDouble::seen[1].draft.to, QStringLiteral("vendas@fabrica.com.br"));
        QCOMPARE(kqtest::MailWindowDouble::seen[1].draft.subject, QStringLiteral("Orçamento"));
        QVERIFY(!QFile::exists(inMailFolder(QStringLiteral("Anexo000.TXT"))));
        QVERIFY(!QFile::exists(inMailFolder(QStringLiteral("ArqTra.TXT"))));
        QCOMPARE(f.actions().emPdf(), 0);

        // unticked: the customer's only; a failed print leaves EmPdf at 0 as well
        f.footer->Enviar->click();
        QCOMPARE(ParameterRow::read(f.db.dm(), session().CodUS).par().at(ParPos::Enviar), QChar(u'N'));
        f.prints.failWith = QStringLiteral("MODELO INDISPONÍVEL");
        f.footer->run(QC::Mail);
        QCOMPARE(kqtest::MailWindowDouble::seen.size(), 2);
        QCOMPARE(f.actions().emPdf(), 0);
        f.prints.failWith.clear();
        f.prints.modes.clear();
        f.footer->run(QC::Preview);
        QCOMPARE(f.prints.modes, QList<int>{0});
    }

    // "Comparativo": the comparison window with the customer, the company and this quote.
    void comparison()
    {
        FooterFixture f;
        MessageRecorder rec;
        windowRegistry().registerWindow<ComparisonDouble>(QStringLiteral("TRepForDet172"));
        ComparisonDouble::given.clear();
        f.footer->refresh();
        QVERIFY(f.footer->button(QC::Compare)->isEnabled());
        f.footer->run(QC::Compare);
        windowRegistry().unregisterFactory(QStringLiteral("TRepForDet172"));
        QCOMPARE(ComparisonDouble::given.value("CodCli").toInt(), 5);
        QCOMPARE(ComparisonDouble::given.value("CodRep").toInt(), 1);
        QCOMPARE(ComparisonDouble::given.value("Pedido").toInt(), 10);
        QCOMPARE(ComparisonDouble::given.value("PorOrc").toInt(), 9);
        QCOMPARE(ComparisonDouble::given.value("NomeCliente").toString(), QStringLiteral("LOJA A"));
        QCOMPARE(ComparisonDouble::given.value("Titulo").toString(), QStringLiteral("ORÇAMENTO ATUAL: 10"));
        QVERIFY(rec.entries().isEmpty());
    }

    // "Copia pdf": the quote's folder setting, else the company's folder; no folder at all is
    // said before anything prints; the copy's name stays one file inside the folder; an
    // existing copy is kept (No) or replaced (Yes); the hand-off's lines name files of the
    // e-mail folder only.
    void pdfCopy()
    {
        FooterFixture f;
        MessageRecorder rec;
        const QString none = OrderPdfCopy::noFolderMessage();
        f.footer->run(QC::PdfCopy);
        QCOMPARE(rec.texts(), QStringList{none});
        QVERIFY(f.prints.modes.isEmpty());

        const QString company = f.db.root() + QStringLiteral("/empresa");
        QDir().mkpath(company);
        f.db.exec(DbId::Trans, QStringLiteral("update REPRES set DIREMAIL = :D where CODIGO = 1"), {{"D", company}});
        f.db.exec(DbId::Main, QStringLiteral("update CLIENTE set NOME = 'LOJA/../X' where CODIGO = 5"));
        rec.clear();
        QCOMPARE(f.actions().pdfCopy(), 1);
        const QString name = QStringLiteral("Orc_10_LOJA_.._X.pdf");
        QCOMPARE(QDir(company).entryList(QDir::Files), QStringList{name});
        QVERIFY(rec.contains(QStringLiteral("COPIA E F E T I V A D A !!! - PARA: ") + company));
        QVERIFY(!QFile::exists(inMailFolder(QStringLiteral("ORC10_17122026_101010.pdf"))));

        // the quote's own setting wins over the company's folder
        const QString own = f.db.root() + QStringLiteral("/copias");
        QVERIFY(CopyFolderSetting::write(own, SalesDocumentKind::quote()));
        QVERIFY(CopyFolderSetting::filePath(SalesDocumentKind::quote()).endsWith(QLatin1String("ArqConPasOrc.txt")));
        QVERIFY(CopyFolderSetting::read().isEmpty());
        QCOMPARE(f.actions().pdfCopy(), 1);
        QCOMPARE(QDir(own).entryList(QDir::Files), QStringList{name});

        // an existing copy: No keeps it, Yes replaces it
        f.prints.content = "%PDF-1.4 segunda";
        int asked = 0;
        f.actions().askReplace = [&] {
            ++asked;
            return false;
        };
        QCOMPARE(f.actions().pdfCopy(), 0);
        QCOMPARE(asked, 1);
        QVERIFY(rec.contains(QStringLiteral("#Atenção# - Cópia não realizada.")));
        QCOMPARE(fileBytes(own + u'/' + name), QByteArray("%PDF-1.4 orcamento"));
        f.actions().askReplace = [] { return true; };
        QCOMPARE(f.actions().pdfCopy(), 1);
        QCOMPARE(fileBytes(own + u'/' + name), QByteArray("%PDF-1.4 segunda"));

        // a hand-off line climbing out of the e-mail folder names nothing outside it
        writeFileBytes(f.db.root() + QStringLiteral("/segredo.pdf"), "fora");
        f.prints.handOffLines = {QStringLiteral("../segredo")};
        f.prints.content = "%PDF-1.4 terceira";
        QCOMPARE(f.actions().pdfCopy(), 0);
        QCOMPARE(fileBytes(own + u'/' + name), QByteArray("%PDF-1.4 segunda"));
        QVERIFY(QFile::exists(f.db.root() + QStringLiteral("/segredo.pdf")));
    }

    // Each way "Copia pdf" copies nothing is said through the one footer: a copy that cannot
    // be written, and a print that hands over no PDF at all, never a silent nought.
    void pdfCopyFailuresAreSaid()
    {
        FooterFixture f;
        MessageRecorder rec;
        const QString own = f.db.root() + QStringLiteral("/copias");
        QVERIFY(CopyFolderSetting::write(own, SalesDocumentKind::quote()));

        // the print leaves neither a hand-off nor a file of its own
        f.prints.handOff = false;
        f.prints.names = false;
        f.footer->run(QC::PdfCopy);
        QCOMPARE(rec.texts(), QStringList{OrderPdfCopy::nothingPrintedMessage(SalesDocumentKind::quote(), 10)});
        QCOMPARE(rec.texts().constFirst(), QStringLiteral("COPIA NÃO REALIZADA - O ORÇAMENTO 10 NÃO GEROU PDF"));
        QVERIFY(QDir(own).entryList(QDir::Files).isEmpty());

        // the hand-off names a PDF the print never wrote: the copy fails, named
        rec.clear();
        f.prints.handOff = true;
        f.prints.handOffLines = {QStringLiteral("FALTA")};
        QCOMPARE(f.actions().pdfCopy(), 0);
        QCOMPARE(rec.texts().size(), 1);
        QVERIFY2(rec.texts().constFirst().startsWith(QStringLiteral("NÃO FOI POSSÍVEL COPIAR O PDF PARA ")), qPrintable(rec.texts().join(u'|')));
        QVERIFY(QDir(own).entryList(QDir::Files).isEmpty());
    }

    // The panel: nothing chosen stores 3, "A Representada" 6, each shown again on opening;
    // an invalid date offers today's and keeps the panel; "Desfazer" marks 1.
    void cancellationPanel()
    {
        FooterFixture f;
        MessageRecorder rec;
        f.db.exec(DbId::Main, QStringLiteral("update ORCCAP set BORDERO = 0, CANCELADO = 0 where PEDIDO = 10"));
        f.window.show();
        CancellationPanel* p = f.footer->TelCan;
        QSignalSpy changed(f.footer.get(), &DocumentFooterBar::headerChanged);
        const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));

        f.footer->run(QC::Cancel);
        QVERIFY(p->isVisible());
        QCOMPARE(p->chosen(), -1);
        QCOMPARE(p->DataCanPed->text(), today);
        p->CanObs->setText(QStringLiteral("DESISTIU"));
        p->DataCanPed->setText(QStringLiteral("31/02/2026"));
        p->Grava->click();
        QCOMPARE(rec.texts(), QStringList{DocumentFooter::invalidDateMessage()});
        QVERIFY(p->isVisible());
        QCOMPARE(p->DataCanPed->text(), today);
        QCOMPARE(f.header("BORDERO, CANCELADO"), QStringLiteral("0|0"));

        p->DataCanPed->setText(QStringLiteral("05/03/2026"));
        p->Grava->click();
        QVERIFY(!p->isVisible());
        QCOMPARE(changed.size(), 1);
        QCOMPARE(f.header("BORDERO, CANCELADO, MOTIVO"), QStringLiteral("3|3|DESISTIU"));

        f.footer->run(QC::Cancel);
        QCOMPARE(p->chosen(), -1);
        QCOMPARE(p->CanObs->text(), QStringLiteral("DESISTIU"));
        QCOMPARE(p->DataCanPed->text(), QStringLiteral("05/03/2026"));
        p->QUEM[2]->setChecked(true);
        p->Grava->click();
        QCOMPARE(f.header("BORDERO, CANCELADO"), QStringLiteral("3|6"));
        f.footer->run(QC::Cancel);
        QCOMPARE(p->chosen(), 2);

        p->Desfazer->click();
        QVERIFY(!p->isVisible());
        QCOMPARE(f.header("BORDERO, CANCELADO, MOTIVO"), QStringLiteral("1|0| "));
        // the order of the same number has no complement row made for it
        QCOMPARE(copyfix::count(f.db, DbId::Main, QStringLiteral("PEDCOM"), 10), 0);
    }

    // "TRANSFORMA EM PEDIDO" hands the order over; "COPIAR O ORÇAMENTO" tells the copy;
    // "ELIMINA ORÇAM." tells the deletion.
    void conversionCopyAndDeletion()
    {
        FooterFixture f;
        MessageRecorder rec;
        QSignalSpy converted(f.footer.get(), &DocumentFooterBar::converted);
        QSignalSpy copied(f.footer.get(), &DocumentFooterBar::copied);
        QSignalSpy deleted(f.footer.get(), &DocumentFooterBar::deleted);
        f.state.customer = 6;
        f.footer->run(QC::Convert);
        QCOMPARE(converted.size(), 1);
        const int order = converted.at(0).at(0).toInt();
        QCOMPARE(order, 11);
        QCOMPARE(session().PedTra, 11);
        QCOMPARE(session().OrcTra, 0);
        QCOMPARE(copyfix::rows(f.db, QStringLiteral("select CODIGOCLIENTE from CAPPED where PEDIDO = 11")), QStringList{"6"});
        QCOMPARE(f.header("BORDERO"), QStringLiteral("11"));

        f.actions().chooseCopyCustomer = [](int offered) {
            return std::optional<OrderCopyCommand::Customer>(OrderCopyCommand::Customer{offered == 5 ? 9 : 0, 2, QString()});
        };
        f.footer->run(QC::Copy);
        QCOMPARE(copied.size(), 1);
        QCOMPARE(copied.at(0).at(0).toInt(), 11);
        QCOMPARE(copied.at(0).at(1).toInt(), 43);
        QVERIFY(rec.contains(QStringLiteral("COPIA DO PEDIDO EFETIVADA!!")));

        rec.queueAnswers({Ans::No, Ans::Yes});
        f.footer->run(QC::Delete);
        QCOMPARE(deleted.size(), 0);
        f.footer->run(QC::Delete);
        QCOMPARE(deleted.size(), 1);
        QCOMPARE(copyfix::count(f.db, DbId::Main, QStringLiteral("ORCCAP"), 10), 0);
        QCOMPARE(copyfix::count(f.db, DbId::Main, QStringLiteral("ORCCAP"), 11), 1);
        QCOMPARE(copyfix::count(f.db, DbId::Main, QStringLiteral("CAPPED"), 11), 1);
    }

    // The refused products of the window's imports go on in one workbook.
    void missingProductsStayForTheWindow()
    {
        FooterFixture f;
        ExcelErrorBook& book = f.actions().missingProducts();
        book.add(QStringLiteral("X1"), QStringLiteral("2"), ExcelErrorBook::Reason::Missing);
        book.add(QStringLiteral("X2"), QStringLiteral("1"), ExcelErrorBook::Reason::Duplicate);
        QCOMPARE(f.actions().missingProducts().lastRow(), 4);
        QVERIFY(f.actions().missingProducts().started());
    }
};

KQ_REGISTER_TEST(TestQuoteFooter, "test_quote_footer");
#include "test_quote_footer.moc"

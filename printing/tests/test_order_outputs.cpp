// The order window's outputs through the real print entry: the preview, the PDF copy, the mail
// hand-off and the batch sending each print the order they are given, whether the shared
// header query is closed or stands on another order; after "Cálculo" the preview shows the
// values just stored.
#include "kind_cases.h"
#include "listed_pdf.h"
#include "mail/order_batch_sender.h"
#include "orders/lookups/order_cycle_082.h"
#include "orders/windows/document_footer_bar.h"
#include "orders/windows/order_entry_037.h"
#include "orders/service/order_pdf_copy.h"
#include "orders/store/order_finish_store.h"
#include "orders/windows/order_finish_page.h"
#include "orders/tests/items_page_controls.h"
#include "orders/tests/window_controls.h"
#include "orders/model/sales_document_kind.h"
#include "orders/service/order_mail_handoff.h"
#include "platform/core/app_paths.h"
#include "platform/report/report_preview.h"
#include "printing/document_printer.h"
#include "testsupport/mail_window_double.h"
#include "testsupport/test_main.h"
#include "testsupport/user_input.h"
#include "ui/mail_handoff.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <optional>

using printtest::listedPdfText;
using printtest::positionOrder;
using printtest::seedOrder;

namespace {

// A second order of the same company for another customer, for the shared query to stand on.
void seedOtherOrder(TestDb& db)
{
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (Codigo, Nome, NomeFan, Rua, RuaCob, RuaEnt, Cidade, Uf, Numero) "
                                       "values (16, 'OUTRA LOJA SA', 'OUTRA', 'RUA X', 'RUA X', 'RUA X', 'SANTOS', 'SP', '9')"));
    db.exec(DbId::Main, QStringLiteral("insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, CODIGOTRANSPORTADORA, CODIGOVENDEDOR, "
                                       "DATAPEDIDO, VALORPEDIDO, TOTIPI, TOTDES, CONDICAOPAGAMENTO, PEDSEQREP, REDESPACHE) "
                                       "values (2, 16, 7, 3, 4, '2026-03-05', 777.7, 0, 0, 'A VISTA', 56, 0)"));
    db.exec(DbId::Main, QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, DESCRICAO, "
                                       "COMPLEMENTO, UNIDADE, QTDTOTAL, VALORDIGITADO, PRECOUNITARIO, PRECOTOTAL, PERCDES, IPIPER) "
                                       "values (2, 7, 0, 0, '', 1, 1, 'X1', 'ARTIGO DA OUTRA', '..', 'PC', 1, 777.7, 777.7, 777.7, 0, 0)"));
    db.exec(DbId::Trans, QStringLiteral("update REPRES set TIPORELATORIO = 6, EMAIL = 'fabrica@sul.com' where CODIGO = 7"));
}

enum class Shared { Closed, OnAnother };

void placeShared(TestDb& db, Shared s)
{
    if (s == Shared::Closed)
        db.dm().Q(QStringLiteral("QCapPed")).close();
    else
        positionOrder(db, 2);
}

std::unique_ptr<TRepForDet037> openOrderOne(DocumentOutputs* outputs)
{
    auto w = std::make_unique<TRepForDet037>();
    w->setLinks(OrderEntryLinks::withOutputs(outputs));
    w->setHandOver({0, 0, 15, QStringLiteral("Pedido: LOJA CENTRAL")});
    w->show();
    QCoreApplication::sendPostedEvents(); // the number field entered, as before a user types
    ctl<QLineEdit>(*w, "Pedido")->setText(QStringLiteral("1"));
    w->PedidoExit();
    return w;
}

// The kind's window opened on `number` as a person does: the number typed into its field and
// Enter pressed, the document calculated.
std::unique_ptr<TRepForDet037> openTyped(const SalesDocumentKind& kind, int number, DocumentOutputs* outputs)
{
    auto w = std::make_unique<TRepForDet037>(kind);
    w->setLinks(OrderEntryLinks::withOutputs(outputs));
    w->setHandOver({0, 0, 15, QStringLiteral("Pedido: LOJA CENTRAL")});
    w->show();
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w.get()))
        qWarning("window not active");
    ui::settle();
    auto* field = ctl<QLineEdit>(*w, "Pedido");
    if (QApplication::focusWidget() != field) {
        kqtest::pressAndRelease(field, field->rect().center());
        ui::settle();
    }
    ui::type(QString::number(number));
    ui::press(Qt::Key_Return);
    w->state.SitPed = 0; // calculated
    return w;
}

void clickAsAHand(QWidget* b)
{
    kqtest::pressAndRelease(b, b->rect().center());
    ui::settle();
}

QString previewText(const std::function<void()>& act)
{
    std::vector<report::PreparedReport> shown;
    const auto previous = report::setPreviewSink([&](const report::PreparedReport& r) { shown.push_back(r); });
    act();
    report::setPreviewSink(previous);
    if (shown.empty())
        return {};
    QTemporaryDir dir;
    const QString pdf = dir.path() + QStringLiteral("/preview.pdf");
    shown.front().writePdf(pdf);
    return printtest::pdfText(pdf);
}

// A kind's seeded document of company 7, whose layout is `layout`, with the real print entry;
// the session fresh for it and put back afterwards.
struct KindOnPaper {
    KindOnPaper(const QString& kind, int layout) : c(printtest::kindCase(kind))
    {
        printtest::seedKind(db, kind);
        db.exec(DbId::Trans, QStringLiteral("update REPRES set TIPORELATORIO = :T where CODIGO = 7"), {{"T", layout}});
    }
    // The text of the page the print entry previews in `layout`.
    QString pageOf(int layout)
    {
        return previewText([&] { outputs.print(c.kind, 0, {c.number, 7, layout}); });
    }
    printtest::SessionKeeper keep;
    bool fresh = (session() = Session{}, true);
    TestDb db;
    printtest::KindCase c;
    DocumentPrinter outputs{&db.dm()};
};

} // namespace

class TestOrderOutputs : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        windowRegistry().unregisterFactory(QString::fromLatin1(MailHandoff::kWindowName));
    }

    void theOrderGiven_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<int>("shared");
        for (const char* o : {"preview", "pdf copy", "mail", "batch"})
            for (const auto& [name, s] : {std::pair{"closed", Shared::Closed}, std::pair{"on another order", Shared::OnAnother}})
                QTest::newRow(qPrintable(QStringLiteral("%1, shared header %2").arg(QLatin1String(o), QLatin1String(name))))
                    << QString::fromLatin1(o) << int(s);
    }
    void theOrderGiven()
    {
        QFETCH(QString, output);
        QFETCH(int, shared);
        printtest::SessionKeeper keep;
        session() = Session{};
        TestDb db;
        seedOrder(db);
        seedOtherOrder(db);
        DocumentPrinter outputs(&db.dm());
        MessageRecorder rec;
        rec.fallback = Messages::Answer::Yes;
        auto w = openOrderOne(&outputs);
        QCOMPARE(w->state.Cond, 1);
        QString text;
        if (output == u"preview") {
            placeShared(db, Shared(shared));
            text = previewText([&] { w->VerPedClick(); });
        } else if (output == u"pdf copy") {
            const QString folder = db.root() + QStringLiteral("/copias");
            QVERIFY(QDir().mkpath(folder));
            db.exec(DbId::Trans, QStringLiteral("update REPRES set DIREMAIL = :D where CODIGO = 7"), {{QStringLiteral("D"), folder}});
            placeShared(db, Shared(shared));
            part<OrderFinishPage>(*w)->CopPdfClick();
            const QStringList copies = QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files);
            QCOMPARE(copies.size(), 1);
            text = printtest::pdfText(folder + u'/' + copies.first());
        } else if (output == u"mail") {
            const kqtest::MailWindowInstalled mail(MailOutcome::Sent);
            kqtest::MailWindowDouble::whileOpen = [&text] { text = listedPdfText(OrderMailHandOff::attachmentListName(session().CodUsu)); };
            placeShared(db, Shared(shared));
            // the window's company field is no longer the order's: the entry reads its own
            QVERIFY(outputs.mailHandOff(SalesDocumentKind::order(), {1, 0, 6}));
        } else {
            placeShared(db, Shared(shared));
            Mail::OrderBatchSender s(db.dm());
            s.outputs = &outputs;
            s.noCustomerCopies = true;
            s.mail = [&](const MailDraft&) {
                text = listedPdfText(Mail::OrderBatchSender::attachmentListName(s.codUsu));
                return MailOutcome::Sent;
            };
            Mail::SendListRow row;
            row.sel = true;
            row.pedido = 1;
            row.codigoRep = 7;
            const auto r = s.send({row});
            QVERIFY2(r.leftOut.isEmpty(), qPrintable(r.leftOut.join(u'\n')));
        }
        QVERIFY2(text.contains(QStringLiteral("15 - LOJA CENTRAL LTDA")), qPrintable(text + rec.texts().join(u'|')));
        QVERIFY(text.contains(QStringLiteral("CAMISA POLO 1")));
        QVERIFY(text.contains(QStringLiteral("1.234,50")));
        QVERIFY(!text.contains(QStringLiteral("OUTRA LOJA")));
        QVERIFY(!text.contains(QStringLiteral("ARTIGO DA OUTRA")));
    }

    // A claim (or any kind) of a company whose layout is 2, opened in its window and previewed
    // before "AJUSTAR" was ever opened: the page is layout 2's, not layout 0's.
    void companyLayoutOnThePage_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char* kind : {"order", "quote", "warranty", "bonus"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }
    void companyLayoutOnThePage()
    {
        QFETCH(QString, kind);
        KindOnPaper doc(kind, 2);
        MessageRecorder rec;
        rec.fallback = Messages::Answer::No;
        const QString zero = doc.pageOf(0);
        const QString two = doc.pageOf(2);
        QVERIFY(!two.isEmpty() && zero != two);

        auto w = openTyped(doc.c.kind, doc.c.number, &doc.outputs);
        QCOMPARE(w->state.Cond, 1);
        QPushButton* preview = w->footer()->button(DocumentCommand::Preview);
        QVERIFY(preview->isEnabled());
        const QString shown = previewText([&] { clickAsAHand(preview); });
        QVERIFY2(shown == two, qPrintable(rec.texts().join(u'|') + u'\n' + shown));
        w->state.SitPed = 0;
    }

    // A layout picked in "AJUSTAR" of the header page or of the finish page and left by "Sair":
    // the window's preview and its PDF for the mail are that layout's page; the order's pick
    // from its header gives way to the company's layout, its number read again.
    void pickedLayoutOnThePage_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("fromFinish");
        for (const char* kind : {"order", "quote", "warranty", "bonus"})
            for (const bool fromFinish : {false, true})
                QTest::addRow("%s, %s page", kind, fromFinish ? "finish" : "header") << QString::fromLatin1(kind) << fromFinish;
    }
    void pickedLayoutOnThePage()
    {
        QFETCH(QString, kind);
        QFETCH(bool, fromFinish);
        KindOnPaper doc(kind, 0);
        doc.db.exec(DbId::Main, QStringLiteral("update CLIENTE set EMAIL = 'loja@cliente.com' where CODIGO = 15"));
        MessageRecorder rec;
        rec.fallback = Messages::Answer::No;
        const QString zero = doc.pageOf(0);
        const QString three = doc.pageOf(3);
        QVERIFY(!three.isEmpty() && zero != three);

        kqtest::MailWindowInstalled mail;
        auto w = openTyped(doc.c.kind, doc.c.number, &doc.outputs);
        QCOMPARE(w->state.Cond, 1);
        if (fromFinish) {
            auto* tabs = ctl<QTabWidget>(*w, "Tela1");
            kqtest::pressAndRelease(tabs->tabBar(), tabs->tabBar()->tabRect(2).center());
            ui::settle();
            clickAsAHand(ctl<QPushButton>(*w, "SpeedButton20"));
        } else {
            clickAsAHand(w->footer()->button(DocumentCommand::Adjust));
        }
        auto* box = ctl<QComboBox>(*w, "TipRel");
        QVERIFY2(box->isVisible(), qPrintable(rec.texts().join(u'|')));
        QCOMPARE(QApplication::focusWidget(), box);
        for (int i = 0; i < 3; ++i)
            ui::press(Qt::Key_Down);
        clickAsAHand(ctl<QPushButton>(*w, "SpeedButton19"));
        const bool orderHeader = kind == u"order" && !fromFinish;
        if (orderHeader) {
            QCOMPARE(QApplication::focusWidget(), ctl<QLineEdit>(*w, "Pedido"));
            ui::press(Qt::Key_Return);
        }
        const QString expected = orderHeader ? zero : three;

        QPushButton* preview = w->footer()->button(DocumentCommand::Preview);
        QVERIFY(preview->isEnabled());
        const QString shown = previewText([&] { clickAsAHand(preview); });
        QVERIFY2(shown == expected, qPrintable(rec.texts().join(u'|') + u'\n' + shown));
        // the mail's PDF, as the e-mail window is handed it
        clickAsAHand(w->footer()->button(DocumentCommand::Mail));
        QVERIFY2(kqtest::MailWindowDouble::seen.size() == 1, qPrintable(rec.texts().join(u'|')));
        QCOMPARE(printtest::pdfText(kqtest::MailWindowDouble::seen.constFirst().firstListed()), expected);
        w->state.SitPed = 0;
    }

    // "Cálculo" stores the values from the items; the preview then shows those, not the old ones
    void previewAfterCalculation()
    {
        printtest::SessionKeeper keep;
        session() = Session{};
        TestDb db;
        seedOrder(db);
        seedOtherOrder(db);
        db.exec(DbId::Main, QStringLiteral("update IMPPED set COR = '.' where PEDIDO = 1")); // as the item page stores it
        DocumentPrinter outputs(&db.dm());
        MessageRecorder rec;
        auto w = openOrderOne(&outputs);
        w->findChild<QLineEdit*>(QStringLiteral("CondicaoPagamentoFinal"))->setText(QStringLiteral("30/60/90"));
        w->state.SitPed = OrderEntryState::kPending;
        positionOrder(db, 2);
        // the user's parameters ask for the preview after "Cálculo"
        const QString shownByCalculation = previewText([&] { part<OrderFinishPage>(*w)->CalPedidoClick(); });
        QVERIFY2(!w->state.calculationPending(), qPrintable(rec.texts().join(u'|')));
        // three lines of 2, 4 and 6 at 10 less 5 %
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select VALORPEDIDO from CAPPED where PEDIDO = 1")).toDouble(), 114.0);
        QCOMPARE(ctl<QLineEdit>(*w, "ValTotPed")->text(), QStringLiteral("114,00"));
        positionOrder(db, 2);
        const QString shownAfter = previewText([&] { w->VerPedClick(); });
        for (const QString& text : {shownByCalculation, shownAfter}) {
            QVERIFY2(text.contains(QStringLiteral("114,00")), qPrintable(text));
            QVERIFY(!text.contains(QStringLiteral("1.234,50")));
            QVERIFY(!text.contains(QStringLiteral("OUTRA LOJA")));
        }
    }

    // "Ver pedidos" of the order cycle on a layout without a template: the failure is said once,
    // by the print, or by the window when the print leaves it to its caller.
    void cycleWindowSaysAFailedPrintOnce_data()
    {
        QTest::addColumn<bool>("quiet");
        QTest::newRow("said by the print") << false;
        QTest::newRow("left to the window") << true;
    }
    void cycleWindowSaysAFailedPrintOnce()
    {
        QFETCH(bool, quiet);
        printtest::SessionKeeper keep;
        session() = Session{};
        TestDb db;
        seedOrder(db);
        db.exec(DbId::Main, QStringLiteral("update CAPPED set DATAPEDIDO = current_date where PEDIDO = 1"));
        db.exec(DbId::Trans, QStringLiteral("update REPRES set TIPORELATORIO = 99 where CODIGO = 7"));
        DocumentPrinter outputs(&db.dm());
        MessageRecorder rec;
        TRepForDet082 w;
        w.setOutputs(&outputs);
        w.show();
        ui::settle();
        QCOMPARE(w.rows().size(), 1);
        QVERIFY(w.VerPed->isEnabled());
        std::optional<QuietPrintFailures> gathered;
        if (quiet)
            gathered.emplace();
        const QString shown = previewText([&] { clickAsAHand(w.VerPed); });
        QVERIFY(shown.isEmpty());
        const QString reason = QStringLiteral("o layout 99 com o tipo de endereço 0 não tem modelo de impressão");
        QCOMPARE(rec.texts(), QStringList{quiet ? reason : QStringLiteral("NÃO FOI POSSÍVEL IMPRIMIR O PEDIDO 1 - ") + reason});
    }

    // No copy folder (empty, or the stored ".."): said before anything is printed, nothing written
    void pdfCopyWithoutAFolder_data()
    {
        QTest::addColumn<QVariant>("direMail");
        QTest::addColumn<QString>("setting");
        QTest::newRow("stored ..") << QVariant(QStringLiteral("..")) << QString();
        QTest::newRow("empty") << QVariant(QString()) << QString();
        QTest::newRow("null") << QVariant() << QString();
        QTest::newRow("setting ..") << QVariant(QStringLiteral("..")) << QStringLiteral("..");
    }
    void pdfCopyWithoutAFolder()
    {
        QFETCH(QVariant, direMail);
        QFETCH(QString, setting);
        printtest::SessionKeeper keep;
        session() = Session{};
        TestDb db;
        seedOrder(db);
        seedOtherOrder(db);
        db.exec(DbId::Trans, QStringLiteral("update REPRES set DIREMAIL = :D where CODIGO = 7"), {{QStringLiteral("D"), direMail}});
        if (!setting.isEmpty()) {
            QFile f(CopyFolderSetting::filePath());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(setting.toLatin1() + "\r\n");
        }
        DocumentPrinter outputs(&db.dm());
        // the work folder one level below a parent that must stay empty
        const QString parent = db.root() + QStringLiteral("/acima");
        const QString work = parent + QStringLiteral("/trabalho");
        QVERIFY(QDir().mkpath(work));
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(work));
        MessageRecorder rec;
        auto w = openOrderOne(&outputs);
        rec.clear();
        part<OrderFinishPage>(*w)->CopPdfClick();
        QDir::setCurrent(before);
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("COPIA NÃO REALIZADA - VERIFIQUE CONFIGURAÇÃO EM AJUSTAR!!!")});
        QVERIFY(QDir(parent).entryList(QDir::Files).isEmpty());
        QVERIFY(QDir(work).entryList(QDir::Files).isEmpty());
        QVERIFY(QDir(db.root()).entryList({QStringLiteral("PED_*")}, QDir::Files).isEmpty());
        QVERIFY(QDir(AppPaths::emailDir()).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());
    }
};

KQ_REGISTER_TEST(TestOrderOutputs, "test_order_outputs");
#include "test_order_outputs.moc"

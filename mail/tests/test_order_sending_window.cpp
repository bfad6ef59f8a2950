#include "batch_fixture.h"

#include "data/parameters.h"
#include "mail/bordereau.h"
#include "mail/lookup_filter.h"
#include "mail/order_sending_007.h"
#include "orders/service/order_print.h"
#include "printing/document_printer.h"
#include "platform/report/report_preview.h"
#include "testsupport/test_main.h"
#include "testsupport/window_controls.h"
#include "ui/calendar_popup.h"
#include "ui/period_fields.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTemporaryDir>
#include <QtTest>

using Mail::Bordereau;
using Mail::SendListRow;
using namespace batchtest;

namespace {
struct WindowRun : BatchRun {
    DocumentPrinter outputs{&db.dm()}; // what the registration hands the window
    WindowRun() { DMTab = &db.dm(); }
    ~WindowRun() { DMTab = nullptr; }
    // The window as the order entry opens it: company, customer and the order's date preset.
    std::unique_ptr<TRepForDet007> open(int company = 0, int customer = 0)
    {
        auto w = std::make_unique<TRepForDet007>();
        w->setOutputs(&outputs);
        w->mail = mails.fn();
        w->shortSheet = sheetDouble();
        if (company) {
            w->setProperty("CodRep", company);
            w->setProperty("FRep", QStringLiteral("FABRICA DEZ"));
        }
        if (customer) {
            w->setProperty("CodCliFil", customer);
            w->setProperty("FCli", QStringLiteral("LOJA OITO"));
        }
        w->setProperty("DatPedIni", QStringLiteral("01/03/2024"));
        w->setProperty("DatPedFin", QStringLiteral("31/03/2024"));
        w->show();
        return w;
    }
    static QList<int> orders(const QList<SendListRow>& rows)
    {
        QList<int> out;
        for (const SendListRow& r : rows)
            out << r.pedido;
        return out;
    }
};

QString pdfOf(const report::PreparedReport& r)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath("b.pdf");
    r.writePdf(path, false);
    return pdfText(path);
}
} // namespace

class TestOrderSendingWindow : public QObject {
    Q_OBJECT
private slots:
    // Opened from an order: that company and customer on that date; the box "Não enviar
    // cópia" goes to Par 83 at the search and comes back ticked in the next window.
    void presetsAndRememberedBox()
    {
        WindowRun run;
        {
            auto w = run.open(10, 8);
            QCOMPARE(kqtest::control<QLabel>(*w, QStringLiteral("FRep"))->text(), QString("FABRICA DEZ"));
            QCOMPARE(kqtest::control<QLineEdit>(*w, QStringLiteral("DatPedIni"))->text(), QString("01/03/2024"));
            QVERIFY(!w->NaoCopCli->isChecked());
            w->NaoCopCli->setChecked(true);
            w->ExecutaClick();
            QCOMPARE(WindowRun::orders(w->rows()), QList<int>({104}));
            QCOMPARE(kqtest::orderListGrid(*w)->model()->rowCount(), 1);
            QCOMPARE(kqtest::control<QPushButton>(*w, QStringLiteral("Executa"))->text(), QString("Executa pesquisa"));
        }
        QCOMPARE(ParameterRow::read(run.db.dm(), 1).par().at(83), QChar(u'S'));
        auto again = run.open();
        QVERIFY(again->NaoCopCli->isChecked());
        again->ExecutaClick();
        QCOMPARE(WindowRun::orders(again->rows()), QList<int>({101, 104, 102, 103}));
    }

    // The period's dates are read whole, beside the boxes of the search.
    void periodDatesShownWhole()
    {
        WindowRun run;
        auto w = run.open();
        QCoreApplication::processEvents();
        for (const char* name : {"DatPedIni", "DatPedFin"}) {
            auto* e = w->findChild<QLineEdit*>(name);
            QVERIFY2(e && e->isVisible(), name);
            QStyleOptionFrame opt;
            opt.initFrom(e);
            const int room = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e).width();
            const int text = e->fontMetrics().horizontalAdvance(e->text());
            QVERIFY2(room >= text, qPrintable(QStringLiteral("%1: %2 px for %3 px of text").arg(name).arg(room).arg(text)));
        }
    }

    // Nothing marked: the send and both bordereau buttons say so; the bordereau buttons ask
    // for a company filter even when every marked order is of one company.
    void refusals()
    {
        WindowRun run;
        auto w = run.open();
        w->ExecutaClick();
        w->SpeedButton9Click();
        for (auto click : {&TRepForDet007::EniaPorPedClick, &TRepForDet007::SpeedButton1Click, &TRepForDet007::SpeedButton2Click}) {
            run.rec.clear();
            (w.get()->*click)();
            QCOMPARE(run.rec.texts(), QStringList{TRepForDet007::kNothingMarked});
        }
        w->toggleMark(0); // order 101 of company 10 only
        QCOMPARE(w->marked().size(), 1);
        for (auto click : {&TRepForDet007::SpeedButton1Click, &TRepForDet007::SpeedButton2Click}) {
            run.rec.clear();
            (w.get()->*click)();
            QCOMPARE(run.rec.texts(), QStringList{TRepForDet007::kFilterCompany});
        }
        QVERIFY(run.mails.mails.isEmpty());
        QCOMPARE(kqtest::orderListGrid(*w)->model()->rowCount(), 1); // left filtered to the marked rows
        w->SpeedButton4Click();
        QCOMPARE(kqtest::orderListGrid(*w)->model()->rowCount(), 4);
    }

    // "Enviar borderô": one attachment, the bordereau PDF, to the company; nothing marked.
    void bordereauMailAttachesItsPdfOnly()
    {
        WindowRun run;
        auto w = run.open(10);
        w->ExecutaClick();
        w->SpeedButton2Click();
        QCOMPARE(run.mails.mails.size(), 1);
        const SentMail& m = run.mails.mails[0];
        QCOMPARE(m.draft.to, QString("dez@fabrica.com"));
        QCOMPARE(m.draft.subject, QString("BORDERÔ de AGENCIA QUIB"));
        QCOMPARE(m.draft.body, QString("RELAÇÃO DE PEDIDOS"));
        QCOMPARE(m.files.size(), 1);
        QVERIFY(m.files[0].startsWith("BOREDERO_") && m.files[0].endsWith(".pdf"));
        QVERIFY(m.pdfTexts[0].contains("RELAÇÃO DE PEDIDOS ENVIADOS"));
        QVERIFY(m.pdfTexts[0].contains("FABRICA DEZ"));
        QCOMPARE(run.bordero(101), 0);
        QCOMPARE(run.bordero(104), 0);
    }

    // The batch from the window: the marked rows go, the list stays on them.
    void sendFromTheWindow()
    {
        WindowRun run;
        auto w = run.open();
        w->NaoCopCli->setChecked(true);
        w->ExecutaClick();
        w->toggleMark(2); // 102 unmarked: rows are in company order 101, 104, 102, 103
        w->EniaPorPedClick();
        QCOMPARE(run.mails.recipients(), QStringList({"dez@fabrica.com", "trinta@fabrica.com"}));
        QCOMPARE(w->lastBatch().marked, QList<int>({101, 104, 103}));
        QCOMPARE(kqtest::orderListGrid(*w)->model()->rowCount(), 3);
        QCOMPARE(run.bordero(102), 0);
    }

    // The company filter takes the row the look-up left current; with none it is cleared.
    void companyFilterTakesTheLookupRow()
    {
        WindowRun run;
        int code = 7;
        QLabel label("FABRICA ANTIGA");
        Mail::LookupFilter filter{Mail::kCompanyFilter, &code, &label};
        run.db.dm().Q("QRep").open("select * from REPRES where CODIGO = 20");
        filter.takeCurrent();
        QCOMPARE(code, 20);
        QCOMPARE(label.text(), QString("FABRICA VINTE"));
        run.db.dm().Q("QRep").close();
        filter.takeCurrent();
        QCOMPARE(code, 0);
        QCOMPARE(label.text(), QString("SEM FILTRO"));
    }

    // "Ver pedidos" previews the order of the current row on its company's layout.
    void previewOfTheCurrentOrder()
    {
        WindowRun run;
        auto w = run.open();
        w->ExecutaClick();
        kqtest::orderListGrid(*w)->setCurrentIndex(kqtest::orderListGrid(*w)->model()->index(2, 0)); // order 102
        QStringList shown;
        const auto old = report::setPreviewSink([&](const report::PreparedReport& r) { shown << r.name; });
        w->VerPedClick();
        report::setPreviewSink(old);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(run.db.dm().Q("QCapPed").integer("PEDIDO"), 102);
        QVERIFY(run.rec.texts().isEmpty());
    }

    // The bordereau: title, company, the orders by date, quantity and value summed.
    void bordereauReport()
    {
        QList<SendListRow> rows;
        auto row = [&](int p, const QDate& d, const char* cli, double q, double v) {
            SendListRow r;
            r.pedido = p;
            r.dataPedido = d;
            r.cliente = cli;
            r.qtd = q;
            r.valorPedido = v;
            rows << r;
        };
        row(12, QDate(2024, 3, 9), "LOJA TARDE", 1500, 1234.5);
        row(11, QDate(2024, 3, 2), "LOJA CEDO", 10, 0.75);
        const QString text = pdfOf(Bordereau::prepare(rows, "FABRICA DEZ", QDate(2024, 3, 31)));
        for (const char* s : {"RELAÇÃO DE PEDIDOS ENVIADOS", "FABRICA DEZ", "Pedido", "Cliente", "QTD.", "Valor", "Data: 31/03/2024", "1.510", "1.235,25", "1.234,50",
                              "Pagina 1 de 1"})
            QVERIFY2(text.contains(QString::fromUtf8(s)), qPrintable(QString::fromUtf8(s) + "\n" + text));
        QVERIFY(text.indexOf("LOJA CEDO") < text.indexOf("LOJA TARDE"));
        const QString name = Bordereau::baseName(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
        QCOMPARE(name, QString("BOREDERO_05032024140709"));
    }
};

KQ_REGISTER_TEST(TestOrderSendingWindow, "test_order_sending_window");
#include "test_order_sending_window.moc"

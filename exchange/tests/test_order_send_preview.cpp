// "Ver pedidos" of the two head-office send windows: the listed row's stored order previewed on
// its company's layout under the window's print profile (042 its own, 047 the order entry's),
// a failed preview said once.
#include "data/session.h"
#include "exchange/order_send_042.h"
#include "exchange/order_send_047.h"
#include "exchange/tests/order_package_fixture.h"
#include "orders/model/sales_document_kind.h"
#include "platform/report/report_preview.h"
#include "printing/document_printer.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace sendpreview_cases {

// The printing library's outputs, with each request they were asked for.
class RecordingPrinter : public DocumentOutputs {
public:
    explicit RecordingPrinter(TDMTab& dm) : printer_(&dm) {}
    QList<OutputRequest> asked;
    bool prints(const SalesDocumentKind& kind) const override { return printer_.prints(kind); }
    OutputOutcome print(const SalesDocumentKind& kind, int mode, const OutputRequest& r) override
    {
        asked << r;
        return printer_.print(kind, mode, r);
    }
    bool mailHandOff(const SalesDocumentKind& kind, const OutputRequest& r) override { return printer_.mailHandOff(kind, r); }
    OutputOutcome sheet(const SalesDocumentKind& kind, int number, SheetForm form, const QString& path) override
    {
        return printer_.sheet(kind, number, form, path);
    }

private:
    DocumentPrinter printer_;
};

// Orders 30 and 31 of today, of two customers of the company, on layout `layout`.
void seedOrders(TestDb& db, const QVariant& layout)
{
    pkgfix::seedCompany(db);
    pkgfix::seedCustomer(db, 7, QString::fromLatin1(pkgfix::kCnpj));
    pkgfix::seedCustomer(db, 8, QString::fromLatin1(pkgfix::kCnpj), QStringLiteral("LOJA VERDE"));
    pkgfix::seedOrder(db, 30, 7, 500, 1);
    pkgfix::seedOrder(db, 31, 8, 300, 1);
    db.exec(DbId::Main, QStringLiteral("update CAPPED set DATAPEDIDO = :D"), {{"D", QDate::currentDate()}});
    db.exec(DbId::Trans, QStringLiteral("update REPRES set TIPORELATORIO = :L, TIPEND = 0, ITEM = 'N', CASADECIMAL = 0"),
            {{"L", layout}});
}

// Window 042 with the printing library's outputs, its period's orders listed.
struct Sender042 {
    RecordingPrinter outputs;
    TRepForDet042 w;
    explicit Sender042(TestDb& db) : outputs(db.dm())
    {
        w.setOutputs(&outputs);
        w.show();
        w.Mostrar->click();
    }
};

// The rows listed, the window's grid on `row`, "Ver pedidos" clicked: the pages previewed.
std::optional<report::PreparedReport> preview(OrderSendWindow& w, int row)
{
    std::optional<report::PreparedReport> pages;
    const auto old = report::setPreviewSink([&](const report::PreparedReport& p) { pages = p; });
    w.DBGrid1->setCurrentCell(row, 1);
    w.VerPed->click();
    report::setPreviewSink(old);
    return pages;
}

int rowOf(const OrderSendWindow& w, int order)
{
    for (int r = 0; r < w.DBGrid1->rowCount(); ++r)
        if (w.DBGrid1->item(r, 1)->text() == QString::number(order))
            return r;
    return -1;
}

QString allTexts(const report::PreparedReport& pages)
{
    QStringList out;
    for (const report::PreparedPage& p : pages.pages)
        for (const report::DrawItem& item : p.items)
            if (const auto* t = std::get_if<report::TextItem>(&item))
                out << t->text;
    return out.join(u'\n');
}

} // namespace sendpreview_cases

using namespace sendpreview_cases;

class TestOrderSendPreview : public QObject {
    Q_OBJECT
private slots:
    void init() { session() = Session{}; }

    void senderPreviewsTheListedOrder()
    {
        TestDb db;
        seedOrders(db, 2);
        MessageRecorder rec;
        Sender042 s(db);
        auto& [outputs, w] = s;
        QCOMPARE(w.DBGrid1->rowCount(), 2);
        // the shared order header left on the other order
        db.dm().Q("QCapPed").open("select * from CAPPED where PEDIDO = 30");
        const auto pages = preview(w, rowOf(w, 31));
        QVERIFY2(pages, qPrintable(rec.texts().join(u'\n')));
        QCOMPARE(outputs.asked.size(), 1);
        QCOMPARE(outputs.asked[0].number, 31);
        QCOMPARE(outputs.asked[0].company, pkgfix::kCompany);
        QCOMPARE(outputs.asked[0].layout, 2);
        QVERIFY(outputs.asked[0].caller == OutputCaller::HeadOfficeSender);
        QCOMPARE(pages->name, QStringLiteral("frxReport4")); // one address: the customers have no other
        const QString texts = allTexts(*pages);
        QVERIFY(texts.contains(QStringLiteral("8 - LOJA VERDE")));
        QVERIFY(!texts.contains(QStringLiteral("LOJA AZUL")));
        // layout 2's item title as the order prints it, not the look-ups' whole title line
        QVERIFY(texts.split(u'\n').contains(QStringLiteral("It.")));
        QVERIFY(!texts.contains(QStringLiteral("Desc.Mult.  ")));
        QVERIFY(rec.texts().isEmpty());
    }

    void cloudSenderPreviewsAsTheEntry()
    {
        TestDb db;
        seedOrders(db, 2);
        MessageRecorder rec;
        RecordingPrinter outputs(db.dm());
        TRepForDet047 w;
        w.setOutputs(&outputs);
        w.show(); // lists at once
        QCOMPARE(w.DBGrid1->rowCount(), 2);
        const auto pages = preview(w, rowOf(w, 30));
        QVERIFY2(pages, qPrintable(rec.texts().join(u'\n')));
        QCOMPARE(outputs.asked.size(), 1);
        QCOMPARE(outputs.asked[0].number, 30);
        QVERIFY(outputs.asked[0].caller == OutputCaller::Entry);
        QVERIFY(allTexts(*pages).contains(QStringLiteral("LOJA AZUL")));
    }

    void noRowNothingAsked()
    {
        TestDb db;
        seedOrders(db, 2);
        db.exec(DbId::Main, QStringLiteral("delete from CAPPED"));
        MessageRecorder rec;
        Sender042 s(db);
        auto& [outputs, w] = s;
        QCOMPARE(w.DBGrid1->rowCount(), 0);
        QVERIFY(!preview(w, 0));
        QVERIFY(outputs.asked.isEmpty());
        QVERIFY(rec.texts().isEmpty());
    }

    void layoutWithoutTemplateSaidOnce()
    {
        TestDb db;
        seedOrders(db, 13);
        MessageRecorder rec;
        Sender042 s(db);
        auto& [outputs, w] = s;
        QVERIFY(!preview(w, rowOf(w, 30)));
        QCOMPARE(outputs.asked.size(), 1);
        QCOMPARE(rec.texts(), QStringList{QStringLiteral(
                                  "NÃO FOI POSSÍVEL IMPRIMIR O PEDIDO 30 - o layout 13 com o tipo de endereço 1 não tem modelo de impressão")});
    }
};

KQ_REGISTER_TEST(TestOrderSendPreview, "test_order_send_preview");
#include "test_order_send_preview.moc"

// The quote window's adjust panel ("A J U S T E S") as the registry makes it: the quote's 21
// layouts, and "Sair" keeping the quote for its prints. (The copy folder in the quote's own
// file and the commissions stored on closing: test_finish_page_kinds.)
#include "orders/service/order_pdf_copy.h"
#include "orders/windows/document_footer_bar.h"
#include "quotes/tests/quote_window_fixture.h"
#include "registries/company_store.h"
#include "testsupport/test_main.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

using namespace quotewindow;

class TestQuoteAdjustPanel : public QObject {
    Q_OBJECT
private slots:
    void layoutsOfTheQuote()
    {
        QuoteWindow q;
        auto* layouts = ctl<QComboBox>(*q.w, "TipRel");
        QCOMPARE(layouts->count(), 21);
        QStringList names;
        for (int i = 0; i < layouts->count(); ++i)
            names << layouts->itemText(i);
        QCOMPARE(names, companyReportLayouts());
        QCOMPARE(names.at(16), QStringLiteral("Com grade taman. 13 COL. com imag. (completo - horizontal)"));
    }

    // A layout chosen and "Sair": the quote stays open on the page it was on and the next
    // print takes that layout, from the items page as from the header's AJUSTAR.
    void sairKeepsTheQuoteForItsPrints_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("focused");
        QTest::newRow("items page") << 2 << "COD_DA_FABRICA";
        QTest::newRow("header page") << 1 << "DataPedido";
    }
    void sairKeepsTheQuoteForItsPrints()
    {
        QFETCH(int, page);
        QFETCH(QString, focused);
        QuoteWindow q;
        const QString root = q.db.root() + u'/';
        const QString pdf = root + QStringLiteral("exportado.pdf");
        QList<int> layouts;
        q.outputs.onPrint = [&](int, const OutputRequest& r) {
            layouts << r.layout;
            QFile f(pdf);
            f.open(QIODevice::WriteOnly);
            f.write("%PDF-1.4\n");
            return OutputOutcome{true, pdf, {}};
        };
        q.startQuote();
        q.w->state.SitPed = 0; // calculated
        if (page == 1)
            q.w->selectPage(1);
        ui::settle();
        q.w->footer()->button(DocumentCommand::Adjust)->click();
        // what the press queued runs before the pick, as it does between a person's actions
        ui::settle();
        QVERIFY2(ctl<QWidget>(*q.w, "Pajuste")->isVisible(), qPrintable(q.message()));
        auto* tipRel = ctl<QComboBox>(*q.w, "TipRel");
        QCOMPARE(QApplication::focusWidget(), tipRel);
        tipRel->setCurrentIndex(3);
        ctl<QLineEdit>(*q.w, "DirEmail")->setText(root + QStringLiteral("copias"));
        ctl<QPushButton>(*q.w, "SpeedButton19")->click();
        ui::settle();
        QTest::qWait(50);
        ui::settle();
        QCOMPARE(QApplication::focusWidget()->objectName(), focused);
        QCOMPARE(ctl<QLineEdit>(*q.w, "Pedido")->text(), QStringLiteral("1"));
        QCOMPARE(ctl<QLineEdit>(*q.w, "CodigoVendedor")->text(), QStringLiteral("4"));
        QCOMPARE(ctl<QLabel>(*q.w, "LR")->text(), QStringLiteral("FABRICA"));
        q.rec.clear();
        q.w->footer()->button(DocumentCommand::PdfCopy)->click();
        ui::settle();
        QVERIFY2(layouts == QList<int>{3}, qPrintable(q.message()));
        QVERIFY(QFile::exists(root + QStringLiteral("copias/Orc_1_LOJA A.pdf")));
    }

private:
    static const SalesDocumentKind& kQuoteKind() { return SalesDocumentKind::quote(); }
};

KQ_REGISTER_TEST(TestQuoteAdjustPanel, "test_quote_adjust_panel");
#include "test_quote_adjust_panel.moc"

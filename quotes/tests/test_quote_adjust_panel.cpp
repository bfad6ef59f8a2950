// The quote window's adjust panel ("A J U S T E S") as the registry makes it: the quote's 21
// layouts, the copy folder kept in the quote's own file (written, removed, an uncreatable
// folder refused) and the two commissions stored into the quote on closing it.
#include "orders/service/order_pdf_copy.h"
#include "orders/windows/document_footer_bar.h"
#include "quotes/tests/quote_window_fixture.h"
#include "registries/company_store.h"
#include "testsupport/test_main.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

namespace quoteadjust {
using namespace quotewindow;

QVariant quoteColumn(TestDb& db, const char* column)
{
    return db.scalar(DbId::Main, QStringLiteral("select %1 from ORCCAP where PEDIDO = 1").arg(QLatin1String(column)));
}
} // namespace quoteadjust

using namespace quoteadjust;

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

    // "Sair": the folder into the quote's file (the order's left alone), an empty folder
    // removes it, one that cannot be made is said and leaves the file; the commissions go into
    // the quote every time.
    void closingStoresFolderAndCommissions_data()
    {
        QTest::addColumn<QString>("folder"); // under the root; "-" empty
        QTest::addColumn<QString>("stored"); // the file's line afterwards; "-" no file
        QTest::addColumn<QString>("message");
        QTest::newRow("folder") << "copias/orc" << "copias/orc" << "";
        QTest::newRow("empty: file removed") << "-" << "-" << "";
        QTest::newRow("cannot be made") << "arquivo/sub" << "anterior" << "NÃO FOI POSSÍVEL CRIAR PASTA COPIA PDF";
    }
    void closingStoresFolderAndCommissions()
    {
        QFETCH(QString, folder);
        QFETCH(QString, stored);
        QFETCH(QString, message);
        QuoteWindow q;
        const QString root = q.db.root() + u'/';
        QFile(root + QStringLiteral("arquivo")).open(QIODevice::WriteOnly); // a file where a folder would go
        QVERIFY(CopyFolderSetting::write(root + QStringLiteral("anterior"), kQuoteKind()));
        QVERIFY(CopyFolderSetting::write(root + QStringLiteral("do-pedido")));
        q.startQuote();
        q.w->selectPage(3);
        ctl<QLineEdit>(*q.w, "PerComRep")->setText(QStringLiteral("4,5"));
        ctl<QLineEdit>(*q.w, "PerComVen")->setText(QStringLiteral("x"));
        q.rec.clear();
        q.w->footer()->button(DocumentCommand::Adjust)->click();
        QVERIFY2(ctl<QWidget>(*q.w, "Pajuste")->isVisible(), qPrintable(q.message()));
        QCOMPARE(ctl<QLineEdit>(*q.w, "DirEmail")->text(), root + QStringLiteral("anterior"));
        ctl<QLineEdit>(*q.w, "DirEmail")->setText(folder == u"-" ? QString() : root + folder);
        ctl<QPushButton>(*q.w, "SpeedButton19")->click();
        QVERIFY(!ctl<QWidget>(*q.w, "Pajuste")->isVisible());
        QCOMPARE(q.rec.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        const QString path = CopyFolderSetting::filePath(kQuoteKind());
        QVERIFY(path.startsWith(root));
        QCOMPARE(QFile::exists(path), stored != u"-");
        if (stored != u"-")
            QCOMPARE(CopyFolderSetting::read(kQuoteKind()), root + stored);
        QCOMPARE(CopyFolderSetting::read(), root + QStringLiteral("do-pedido"));
        QCOMPARE(quoteColumn(q.db, "PERCOMREP").toDouble(), 4.5);
        QCOMPARE(quoteColumn(q.db, "PERCOMVEN").toDouble(), 0.0);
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

/*
 * Drives the mailing window through its fields and click methods: first the selection grid, then a
 * run from the dates through the preview to the workbook and the address panel. The run puts its
 * own functions in place of the preview sink and showSheet, so it can count previews and act as a
 * computer without a spreadsheet program. Messages land in a recorder and are compared as text.
 * DMTab points at the fixture's database while the window works and is cleared once the clicks are
 * done.
 */
#include "batch_fixture.h"

#include "mail/customer_mailing_143.h"
#include "platform/report/report_preview.h"
#include "platform/sheet/sheet_error.h"
#include "platform/sheet/xlsx_writer.h"
#include "testsupport/test_main.h"
#include "ui/calendar_popup.h"

#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace batchtest;

class TestCustomerMailingWindow : public QObject {
    Q_OBJECT
private slots:
    // The selection: kept in code order, no customer twice, deleting needs a row.
    void selection()
    {
        MessageRecorder rec;
        TRepForDet143 w;
        // Code 8 goes in before 7, so finding 7 in the first grid row proves the ordering.
        QVERIFY(w.addSelected({8, "LOJA OITO", "OITO", "SANTOS"}));
        QVERIFY(w.addSelected({7, "LOJA SETE", "SETE", "SAO PAULO"}));
        QVERIFY(!w.addSelected({8, "LOJA OITO", "OITO", "SANTOS"}));
        QCOMPARE(rec.texts(), QStringList{"CLIENTE JÁ SELECIONADO"});
        QCOMPARE(w.selection().size(), 2);
        QCOMPARE(w.DBGrid1->item(0, 0)->text(), QString("7"));
        // SpeedButton6 deletes the current row, so one has to be set: 7 goes and 8 is left.
        w.DBGrid1->setCurrentCell(0, 0);
        w.SpeedButton6Click();
        QCOMPARE(w.selection().first().codCli, 8);
        // Empties the whole selection, which leaves the next delete without a row to work on.
        w.SpeedButton3Click();
        QVERIFY(w.selection().isEmpty());
        w.SpeedButton6Click();
        QCOMPARE(rec.texts().last(), QString("NÃO HÁ REGISTRO POSICIONADO PARA DELETAR"));
    }

    // A run: preview, then the workbook, then the address panel with one line per customer;
    // without a spreadsheet program the run ends at its message, without the panel.
    void run_data()
    {
        QTest::addColumn<bool>("sheetShown");
        QTest::newRow("workbook shown") << true;
        QTest::newRow("no spreadsheet program") << false;
    }
    void run()
    {
        QFETCH(bool, sheetShown);
        BatchRun fixture;
        // The window gets no database through its constructor, so DMTab is set before it is built.
        DMTab = &fixture.db.dm();
        TRepForDet143 w;
        w.show();
        QCOMPARE(w.DatPedFin->text(), CalendarDates::toField(QDate::currentDate()));
        // An emptied start field gets a month back on entry.
        w.DatPedIni->clear();
        // Sent by hand, so the refill does not depend on the desktop really giving the window the
        // focus.
        QFocusEvent in(QEvent::FocusIn);
        QApplication::sendEvent(w.DatPedIni, &in);
        QCOMPARE(w.DatPedIni->text(), CalendarDates::toField(QDate::currentDate().addDays(-30)));
        w.DatPedIni->setText("01/03/2024");
        w.DatPedFin->setText("31/03/2024");
        int previews = 0;
        // The former sink comes back as the result and is put back after the clicks; this one
        // refers to a local counter and must not outlive the test.
        const auto old = report::setPreviewSink([&](const report::PreparedReport&) { ++previews; });
        QTemporaryDir dir;
        w.showSheet = [&](const sheet::XlsxWriter& book) {
            // The window has to catch this itself and turn it into the message checked at the end.
            if (!sheetShown)
                throw sheet::SheetError(sheet::SheetError::Kind::CannotShow, "x.xlsx");
            book.save(dir.filePath("x.xlsx"));
        };
        // a days limit that does not read is said and kept, never run as "every customer"
        w.Edit2->setText("x");
        w.Executa2Click();
        // The run stopped ahead of the preview, with the typed text left for correcting.
        QCOMPARE(previews, 0);
        QCOMPARE(w.Edit2->text(), QString("x"));
        QCOMPARE(fixture.rec.texts().last(),
                 QString("NÚMERO INVÁLIDO EM \"Ignorar os clientes que não fazem pedidos há mais de (dias)\": x"));
        w.Edit2->clear();
        // An empty limit is accepted and written back to the field as 0.
        w.Executa2Click();
        report::setPreviewSink(old);
        DMTab = nullptr;
        QCOMPARE(w.Edit2->text(), QString("0"));
        // Holds in both cases: the preview and the customer list come before the workbook, so a
        // failure to show it does not undo them.
        QCOMPARE(previews, 1);
        QCOMPARE(w.result().size(), 2);
        // The button must be usable again after a failed run too.
        QVERIFY(w.Executa2->isEnabled());
        if (sheetShown) {
            QCOMPARE(w.MemoContato->toPlainText(), QString("oito@loja.com\nsete@loja.com"));
            QVERIFY(w.TelCon->isVisible());
            QCOMPARE(fixture.rec.texts().last(),
                     QString("PROCESSO EFETIVADO..SE NÃO ESTIVER VISUALIZANDO A PLANILHA CLIQUE NO LOGO DO WINDOWS A ESQUERDA ABAIXO"));
            QVERIFY(QFileInfo::exists(dir.filePath("x.xlsx")));
        } else {
            QVERIFY(!w.TelCon->isVisible());
            QCOMPARE(fixture.rec.last().text, QString("Versão do Ms-ExcelIncompatível"));
            QCOMPARE(fixture.rec.last().caption, QString("Erro"));
        }
    }
};

KQ_REGISTER_TEST(TestCustomerMailingWindow, "test_customer_mailing_window");
#include "test_customer_mailing_window.moc"

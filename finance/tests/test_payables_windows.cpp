// The payables windows headless: an entry typed and stored with its instalments, amounts that
// cannot be read refused in the entry and its panels, the cheque
// panel's reconciliation also when the window closes with it open, the note panel on the
// customer the window holds, the supplier look-up's contains search, the supplier registry's
// ".." and CNPJ check and postal-code transfer, the chart's level panel and refused deletion,
// and the look-up, report and balance runs.
#include "data/session.h"
#include "finance/payables/chart_of_accounts_132.h"
#include "finance/payables/entries_lookup_134.h"
#include "finance/payables/finance_menu_135.h"
#include "finance/payables/financial_balance_137.h"
#include "finance/payables/financial_entry_133.h"
#include "finance/payables/financial_entry_panels.h"
#include "finance/payables/payables_report_136.h"
#include "finance/payables/supplier_lookup_139.h"
#include "finance/payables/suppliers_138.h"
#include "finance/tests/payables_fixture.h"
#include "platform/report/report_preview.h"
#include "testsupport/amount_texts.h"
#include "testsupport/program_db.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "testsupport/user_input.h"
#include "testsupport/window_controls.h"
#include "ui/message_recorder.h"
#include "ui/period_fields.h"
#include "ui/radio_group.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace payablesfixture;

namespace {
// The codes down the first column of a registry's list.
QList<int> listCodes(const QTableView* list)
{
    QList<int> out;
    for (int r = 0; r < list->model()->rowCount(); ++r)
        out << list->model()->index(r, 0).data().toInt();
    return out;
}

// A double click as a hand makes it: a click, then the second press the system reports as the
// double click, and its release.
void doubleClick(QTableView* grid, const QModelIndex& cell)
{
    const QPoint at = grid->visualRect(cell).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, at);
}

// Supplier 7 of the payables, the party of the entries typed.
void seedSupplier(TestDb& db)
{
    db.exec(DbId::Main, QStringLiteral("insert into ForCPR (CODIGO, DESCRICAO) values (7, 'FORNECEDOR SETE')"));
}

// The header of a new entry of 10/03/2024 on account 4 and supplier 7, as the window takes it
// from the chart and the look-up.
void startEntry(TRepForDet133& win, TestDb& db, const QString& condition)
{
    win.Titulo->setText(QStringLiteral("aluguel"));
    win.TakeChosenAccount(*AccountChart(db.dm()).byCodRed(4));
    win.LanCod = FinancialEntries::Supplier;
    win.Codigo->setText(QStringLiteral("7"));
    win.DataLancamento->setText(QStringLiteral("10/03/2024"));
    win.ConPag->setText(condition);
}

// The payment panel on an open instalment of 100,00 or the cheque panel of a new entry of
// 100,00, opened as a clerk opens them, with the amount field and the command under it.
void openPanelAmount(kqtest::ProgramDb& w, TRepForDet133& win, bool cheque, QLineEdit*& amount, QPushButton*& command)
{
    if (cheque) {
        // a new entry stored opens the cheque panel on its instalment
        startEntry(win, w.db, QStringLiteral("30"));
        win.ValTit->setText(QStringLiteral("100"));
        kqtest::pressAndRelease(win.GravaReg);
        QTRY_VERIFY(win.TelDeb->isVisible());
        ChequePanel& panel = *win.TelDeb;
        kqtest::pressAndRelease(panel.SpeedButton21);
        QCOMPARE(panel.ValChe->text(), QStringLiteral("100,00"));
        panel.Banco->setText(QStringLiteral("341"));
        panel.Cheque->setText(QStringLiteral("1"));
        panel.DatVenChe->setText(QStringLiteral("01/05/2024"));
        amount = panel.ValChe;
        command = panel.GravaCheque;
    } else {
        FinancialEntries(w.db.dm()).create(header(QStringLiteral("100"), QStringLiteral("30")));
        win.reloadEntries();
        kqtest::pressAndRelease(win.BaixaTit);
        QTRY_VERIFY(win.TelPag->isVisible());
        PaymentPanel& panel = *win.TelPag;
        QTableView* grid = panel.DBGridItemPag;
        doubleClick(grid, grid->model()->index(0, 1));
        QCOMPARE(panel.ValPag->text(), QStringLiteral("100,00"));
        amount = panel.ValPag;
        command = panel.BitBtn1;
    }
}

// Collects the previews instead of showing them.
struct Previews {
    QList<report::PreparedReport> pages;
    report::PreviewSink old = report::setPreviewSink([this](const report::PreparedReport& p) { pages << p; });
    ~Previews() { report::setPreviewSink(old); }
    QString text(int i) const
    {
        QTemporaryDir dir;
        pages.at(i).writePdf(dir.filePath(QStringLiteral("p.pdf")));
        return pdfText(dir.filePath(QStringLiteral("p.pdf")));
    }
};
}

class TestPayablesWindows : public QObject {
    Q_OBJECT
    // The entry both tests start from: rent of 1.234,50 in two instalments, stored.
    static void storeRent(kqtest::ProgramDb& w, TRepForDet133& win)
    {
        win.Titulo->setText(QStringLiteral("aluguel sala"));
        win.TakeChosenAccount(*AccountChart(w.db.dm()).byCodRed(4));
        win.DataLancamento->setText(QStringLiteral("10/03/2024"));
        win.ValTit->setText(QStringLiteral("1.234,50"));
        win.ConPag->setText(QStringLiteral("30/60"));
        win.GravaRegClick();
    }
private slots:
    void entryTypedAndStored()
    {
        kqtest::ProgramDb w;
        seedChart(w.db);
        MessageRecorder rec;
        TRepForDet133 win;
        win.show();
        storeRent(w, win);
        QCOMPARE(rec.texts(), QStringList{});
        QCOMPARE(win.IdLanFinSalva, 1);
        QCOMPARE(w.db.scalar(DbId::Main, QStringLiteral("select TITULO from LanFin")).toString(), QStringLiteral("ALUGUELSALA"));
        QCOMPARE(w.db.scalar(DbId::Main, QStringLiteral("select VALORTOTAL from LanFin")).toDouble(), 1234.5);
        QCOMPARE(count(w.db, QStringLiteral("ItemLanFin")), 2);
        QVERIFY(win.TelDeb->isVisible());
        QCOMPARE(win.TelDeb->ValTotL->text(), QStringLiteral("Val_tit: 1.234,50"));
        // a bad condition is refused with nothing stored
        win.TelDeb->close();
        win.ConPag->setText(QStringLiteral("30/60S"));
        win.GravaRegClick();
        QCOMPARE(rec.last().text, QStringLiteral("CONDIÇÃO DE PAGAMENTO INVÁLIDA"));
        QCOMPARE(count(w.db, QStringLiteral("LanFin")), 1);
    }

    // A deletion the database refuses is said, the entry left listed: not silence.
    void refusedDeletionSaid()
    {
        kqtest::ProgramDb w;
        seedChart(w.db);
        MessageRecorder rec;
        TRepForDet133 win;
        win.show();
        storeRent(w, win);
        QCOMPARE(rec.texts(), QStringList{});
        win.TelDeb->close();
        w.db.exec(DbId::Main, QStringLiteral("create exception KQ_NO_DELETE 'held'"));
        w.db.exec(DbId::Main, QStringLiteral("create trigger KQ_LANFIN_KEEP for LanFin before delete as begin exception KQ_NO_DELETE; end"));
        QVERIFY(win.DBGLINFIN->model()->rowCount() > 0);
        win.DBGLINFIN->setCurrentIndex(win.DBGLINFIN->model()->index(0, 0));
        kqtest::pressAndRelease(win.EliminaReg);
        QCOMPARE(rec.texts().size(), 1);
        QVERIFY2(rec.texts().first() != QStringLiteral("REGISTROS EXLUÍDOS"), qPrintable(rec.texts().first()));
        QCOMPARE(count(w.db, QStringLiteral("LanFin")), 1);
    }

    // Amounts the window cannot read are refused with their text, before anything is stored,
    // also once their field was left (by Tab, as a clerk leaves it); so is a down payment above
    // the entry's value, which would leave negative instalments.
    void unreadableAmounts_data()
    {
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("down");
        QTest::addColumn<QString>("message");
        QTest::newRow("title's value") << "12,3,4" << "0" << "NÚMERO INVÁLIDO EM \"Valor\": 12,3,4";
        QTest::newRow("title's value, two commas together") << "100,,00" << "0" << "NÚMERO INVÁLIDO EM \"Valor\": 100,,00";
        QTest::newRow("title's value beyond any amount") << "1000000000000000" << "0" << "NÚMERO INVÁLIDO EM \"Valor\": 1000000000000000";
        // the field takes only digits, commas and points: these are what a clerk can type wrong
        QTest::newRow("down payment, a lone comma") << "300" << "," << "NÚMERO INVÁLIDO EM \"Valor entrada\": ,";
        QTest::newRow("down payment, two commas") << "300" << "10,5,0" << "NÚMERO INVÁLIDO EM \"Valor entrada\": 10,5,0";
        QTest::newRow("down payment, two commas together") << "300" << "10,,00" << "NÚMERO INVÁLIDO EM \"Valor entrada\": 10,,00";
        QTest::newRow("down payment, a dot decimal") << "300" << "12.50" << "NÚMERO INVÁLIDO EM \"Valor entrada\": 12.50";
        QTest::newRow("down payment above the value") << "100,00" << "150,00" << "O VALOR DE ENTRADA É MAIOR QUE O VALOR DO TÍTULO";
    }
    void unreadableAmounts()
    {
        QFETCH(QString, total);
        QFETCH(QString, down);
        QFETCH(QString, message);
        kqtest::ProgramDb w;
        seedChart(w.db);
        seedSupplier(w.db);
        MessageRecorder rec;
        TRepForDet133 win;
        win.show();
        QVERIFY(QTest::qWaitForWindowActive(&win));
        startEntry(win, w.db, QStringLiteral("30/60/90"));
        // typed as a clerk types them and left by Tab, then GRAVA pressed
        for (auto [field, typed] : {std::pair{win.ValTit, total}, std::pair{win.ValEnt, down}}) {
            kqtest::pressAndRelease(field);
            QCOMPARE(QApplication::focusWidget(), field);
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(field, typed);
            QTest::keyClick(field, Qt::Key_Tab);
            QVERIFY(!field->hasFocus());
        }
        kqtest::pressAndRelease(win.GravaReg, {}, 50);
        QTRY_COMPARE(rec.texts(), QStringList{message});
        QCOMPARE(count(w.db, QStringLiteral("LanFin")), 0);
        QCOMPARE(count(w.db, QStringLiteral("ItemLanFin")), 0);
    }

    // The title's value typed as a clerk types it, each text of the amounts table: a thousands
    // point is one ("2.000" is 2.000,00), a dot that groups no three digits is refused with its
    // text and nothing is stored.
    void typedTitleValues_data() { amounttexts::addRows(false); }
    void typedTitleValues()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(qint64, raw);
        kqtest::ProgramDb w;
        seedChart(w.db);
        seedSupplier(w.db);
        MessageRecorder rec;
        TRepForDet133 win;
        win.show();
        QVERIFY(QTest::qWaitForWindowActive(&win));
        startEntry(win, w.db, QStringLiteral("30/60"));
        for (auto [field, typed] : {std::pair{win.ValTit, text}, std::pair{win.ValEnt, QStringLiteral("0")}}) {
            kqtest::pressAndRelease(field);
            QCOMPARE(QApplication::focusWidget(), field);
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(field, typed);
            QTest::keyClick(field, Qt::Key_Tab);
        }
        kqtest::pressAndRelease(win.GravaReg, {}, 50);
        if (ok) {
            QTRY_COMPARE(count(w.db, QStringLiteral("LanFin")), 1);
            QCOMPARE(rec.texts(), QStringList{});
            QCOMPARE(Money::fromVariant(w.db.scalar(DbId::Main, QStringLiteral("select VALORTOTAL from LanFin"))).raw(), raw);
            return;
        }
        QTRY_COMPARE(rec.texts(), QStringList{QStringLiteral("NÚMERO INVÁLIDO EM \"Valor\": ") + text});
        QCOMPARE(count(w.db, QStringLiteral("LanFin")), 0);
        QCOMPARE(count(w.db, QStringLiteral("ItemLanFin")), 0);
    }

    // An amount the payment or the cheque panel cannot read keeps its text once left and is
    // refused by the panel's command: no payment, no cheque, the instalment still open.
    void unreadableAmountInPanels_data()
    {
        QTest::addColumn<bool>("cheque");
        QTest::newRow("payment") << false;
        QTest::newRow("cheque") << true;
    }
    void unreadableAmountInPanels()
    {
        QFETCH(bool, cheque);
        kqtest::ProgramDb w;
        seedChart(w.db);
        seedSupplier(w.db);
        MessageRecorder rec;
        TRepForDet133 win;
        win.show();
        QVERIFY(QTest::qWaitForWindowActive(&win));
        QLineEdit* amount = nullptr;
        QPushButton* command = nullptr;
        openPanelAmount(w, win, cheque, amount, command);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(rec.texts(), QStringList{});
        kqtest::pressAndRelease(amount);
        QTest::keyClick(amount, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(amount, QStringLiteral("10,,00"));
        QTest::keyClick(amount, Qt::Key_Tab);
        QVERIFY(!amount->hasFocus());
        QCOMPARE(amount->text(), QStringLiteral("10,,00"));
        kqtest::pressAndRelease(command, {}, 50);
        const QString caption = cheque ? QStringLiteral("Valor do cheque") : QStringLiteral("Valor Pago");
        QTRY_COMPARE(rec.texts(), QStringList{Money::unreadMessage(caption, QStringLiteral("10,,00"))});
        QCOMPARE(count(w.db, QStringLiteral("PagFin")), 0);
        QCOMPARE(count(w.db, QStringLiteral("CheItemLanFin")), 0);
        QCOMPARE(instalments(w.db, 1), QStringList{QStringLiteral("1:100,0000:-:0:09/04/2024:-")});
        QCOMPARE(settlement(w.db, 1), QStringLiteral("0,00/0"));
    }

    // Enter or Tab in the date of the payment panel ("Data do pagamento") or of the cheque panel
    // ("Data do vencimento") goes to the next field, never onto the "F2" beside the date: the
    // digits typed next land there.
    void panelDateGoesToNextField_data()
    {
        QTest::addColumn<bool>("cheque");
        QTest::addColumn<int>("key");
        for (const bool cheque : {false, true})
            for (const int key : {int(Qt::Key_Return), int(Qt::Key_Tab)})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(cheque ? "cheque" : "payment", key == Qt::Key_Tab ? "Tab" : "Enter")))
                    << cheque << key;
    }
    void panelDateGoesToNextField()
    {
        QFETCH(bool, cheque);
        QFETCH(int, key);
        kqtest::ProgramDb w;
        seedChart(w.db);
        seedSupplier(w.db);
        MessageRecorder rec;
        TRepForDet133 win;
        win.show();
        QVERIFY(QTest::qWaitForWindowActive(&win));
        QLineEdit* amount = nullptr;
        QPushButton* command = nullptr;
        openPanelAmount(w, win, cheque, amount, command);
        if (QTest::currentTestFailed())
            return;
        QLineEdit* date = cheque ? win.TelDeb->DatVenChe : win.TelPag->DatPag;
        QLineEdit* next = cheque ? win.TelDeb->ObsChe : win.TelPag->ValPag;
        kqtest::pressAndRelease(date, {}, 50);
        QTRY_COMPARE(QApplication::focusWidget(), date);
        QTest::keyClick(date, Qt::Key(key));
        QTRY_COMPARE(QApplication::focusWidget(), next);
        next->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12"));
        QCOMPARE(next->text(), QStringLiteral("12"));
    }

    // The amount fields of the payment and cheque panels take the keys the entry's own amount
    // fields take: a blank or a letter types nothing, so the amount typed is stored.
    void panelAmountKeys_data() { unreadableAmountInPanels_data(); }
    void panelAmountKeys()
    {
        QFETCH(bool, cheque);
        kqtest::ProgramDb w;
        seedChart(w.db);
        seedSupplier(w.db);
        MessageRecorder rec;
        TRepForDet133 win;
        win.show();
        QVERIFY(QTest::qWaitForWindowActive(&win));
        QLineEdit* amount = nullptr;
        QPushButton* command = nullptr;
        openPanelAmount(w, win, cheque, amount, command);
        if (QTest::currentTestFailed())
            return;
        kqtest::pressAndRelease(amount);
        QTest::keyClick(amount, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(amount, QStringLiteral("1 2x3-4,56"));
        QCOMPARE(amount->text(), QStringLiteral("1234,56"));
        QTest::keyClick(amount, Qt::Key_Tab);
        QCOMPARE(amount->text(), QStringLiteral("1.234,56"));
        // the shown thousands point does not stop the clerk's next keys
        kqtest::pressAndRelease(amount);
        QTest::keyClick(amount, Qt::Key_End);
        QTest::keyClick(amount, Qt::Key_Backspace);
        QTest::keyClicks(amount, QStringLiteral("7"));
        QCOMPARE(amount->text(), QStringLiteral("1.234,57"));
        QTest::keyClick(amount, Qt::Key_Tab);
        rec.clear();
        kqtest::pressAndRelease(command, {}, 50);
        const QString table = cheque ? QStringLiteral("CheItemLanFin") : QStringLiteral("PagFin");
        QTRY_COMPARE(count(w.db, table), 1);
        for (const QString& said : rec.texts())
            QVERIFY2(!said.startsWith(QStringLiteral("NÚMERO INVÁLIDO")), qPrintable(said));
        const QString column = cheque ? QStringLiteral("VALOR") : QStringLiteral("VALORPAGO");
        QCOMPARE(Money::fromVariant(w.db.scalar(DbId::Main, QStringLiteral("select max(%1) from %2").arg(column, table))),
                 Money::parse(QStringLiteral("1234,57")));
    }

    // An account code typed over the chosen one and left names no account: GRAVA refuses the
    // entry rather than store it under that code with the chosen account's expanded code.
    void accountTypedOverRefused_data()
    {
        QTest::addColumn<bool>("byTab");
        QTest::newRow("left by Tab") << true;
        QTest::newRow("left by pressing GRAVA") << false;
    }
    void accountTypedOverRefused()
    {
        QFETCH(bool, byTab);
        const QString notFound = QStringLiteral("PLANO DE CONTA NÃO ENCONTRADO - ERRO!!!! - ENTRE EM CONTATO COM O SUPORTE");
        kqtest::ProgramDb w;
        seedChart(w.db);
        MessageRecorder rec;
        TRepForDet133 win;
        win.show();
        QVERIFY(QTest::qWaitForWindowActive(&win));
        win.DataLancamento->setText(QStringLiteral("10/03/2024"));
        kqtest::pressAndRelease(win.ValTit);
        QTest::keyClicks(win.ValTit, QStringLiteral("100"));
        kqtest::pressAndRelease(win.CodRed);
        QTest::keyClicks(win.CodRed, QStringLiteral("4"));
        QTest::keyClick(win.CodRed, Qt::Key_Tab);
        QCOMPARE(win.CodExp, QStringLiteral("1.1.01.001"));
        QCOMPARE(rec.texts(), QStringList{});
        kqtest::pressAndRelease(win.CodRed);
        QTest::keyClick(win.CodRed, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(win.CodRed, QStringLiteral("999"));
        if (byTab) {
            QTest::keyClick(win.CodRed, Qt::Key_Tab);
            QCOMPARE(rec.texts(), QStringList{notFound});
        }
        kqtest::pressAndRelease(win.GravaReg, {}, 50);
        QTRY_VERIFY(rec.texts().size() >= 2);
        QCOMPARE(rec.texts().last(), notFound);
        QCOMPARE(count(w.db, QStringLiteral("LanFin")), 0);
        QCOMPARE(count(w.db, QStringLiteral("ItemLanFin")), 0);
    }

    // A down payment of the whole value pays the entry: its one instalment is the down payment,
    // paid, with no instalment of 0,00 left open, and the payment panel says it is settled.
    void downPaymentOfTheWholeValue_data()
    {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("times");
        QTest::newRow("30/60/90") << "30/60/90" << "";
        QTest::newRow("three times") << "" << "3";
    }
    void downPaymentOfTheWholeValue()
    {
        QFETCH(QString, condition);
        QFETCH(QString, times);
        kqtest::ProgramDb w;
        seedChart(w.db);
        seedSupplier(w.db);
        MessageRecorder rec;
        TRepForDet133 win;
        win.show();
        QVERIFY(QTest::qWaitForWindowActive(&win));
        startEntry(win, w.db, condition);
        for (auto [field, typed] : {std::pair{win.ValTit, QStringLiteral("300")}, std::pair{win.ValEnt, QStringLiteral("300")},
                                    std::pair{win.NumVez, times}}) {
            kqtest::pressAndRelease(field);
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(field, typed);
            QTest::keyClick(field, Qt::Key_Tab);
        }
        kqtest::pressAndRelease(win.GravaReg, {}, 50);
        QTRY_VERIFY(win.TelDeb->isVisible());
        QCOMPARE(rec.texts(), QStringList{});
        QCOMPARE(instalments(w.db, 1), QStringList{QStringLiteral("1:300,0000:300,00:1:10/03/2024:10/03/2024")});
        QCOMPARE(settlement(w.db, 1), QStringLiteral("300,00/1"));
    }

    // A cheque above its instalment typed in the panel, the window closed with the panel open:
    // the instalment takes the cheque's value and the entry the new total.
    void closingReconcilesOnce()
    {
        kqtest::ProgramDb w;
        seedChart(w.db);
        const int id = FinancialEntries(w.db.dm()).create(header(QStringLiteral("300"), QStringLiteral("30")));
        MessageRecorder rec;
        {
            TRepForDet133 win;
            win.show();
            win.TelDeb->openFor(id, QStringLiteral("JOSE"));
            win.TelDeb->Banco->setText(QStringLiteral("341"));
            win.TelDeb->Cheque->setText(QStringLiteral("1"));
            win.TelDeb->ValChe->setText(QStringLiteral("350,00"));
            win.TelDeb->DatVenChe->setText(QStringLiteral("01/05/2024"));
            win.TelDeb->GravaChequeClick();
            QCOMPARE(rec.texts(), QStringList{});
            QCOMPARE(win.TelDeb->ObsChe->text(), QStringLiteral("REF.JOSE"));
            win.close();
            QVERIFY(!win.TelDeb->isOpen());
            // closed already: a second close reconciles nothing more
            win.TelDeb->close();
        }
        QCOMPARE(instalments(w.db, id), QStringList{QStringLiteral("1:350,0000:-:0:09/04/2024:-")});
        QCOMPARE(w.db.scalar(DbId::Main, QStringLiteral("select VALORTOTAL from LanFin")).toDouble(), 350.0);
        // an entry opened for change whose instalments were all deleted gets a blank one
        TRepForDet133 again;
        again.show();
        again.TelDeb->blankWhenEmpty = true;
        again.TelDeb->openFor(id, QString());
        again.TelDeb->DBGridItem->selectRow(0);
        again.TelDeb->EliRegItemClick();
        QCOMPARE(count(w.db, QStringLiteral("ItemLanFin")), 1);
        QCOMPARE(count(w.db, QStringLiteral("CheItemLanFin")), 0);
        QCOMPARE(w.db.scalar(DbId::Main, QStringLiteral("select VALOR from ItemLanFin")).toDouble(), 0.0);
    }

    // A cheque typed over in the cheque grid: written at once by its key, a refused cell undone
    // with its message; the instalment and the entry's total follow the cheques on closing.
    void chequeGridEdits_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored"); // BANCO/AGENCIA/CHEQUE/VALOR of the first cheque
        QTest::addColumn<double>("instalment"); // its value after closing
        QTest::newRow("value") << 4 << QStringLiteral("1.250,00") << QString() << QStringLiteral("1/AG/1/1250") << 1400.0;
        QTest::newRow("bank") << 0 << QStringLiteral("237") << QString() << QStringLiteral("237/AG/1/100") << 250.0;
        QTest::newRow("branch") << 1 << QStringLiteral("0042") << QString() << QStringLiteral("1/0042/1/100") << 250.0;
        QTest::newRow("number") << 3 << QStringLiteral("889") << QString() << QStringLiteral("1/AG/889/100") << 250.0;
        QTest::newRow("bank not a number") << 0 << QStringLiteral("X") << QStringLiteral("BANCO INVÁLIDO: X")
                                           << QStringLiteral("1/AG/1/100") << 250.0;
        QTest::newRow("value not a number") << 4 << QStringLiteral("muito") << QStringLiteral("NÚMERO INVÁLIDO EM \"VALOR\": muito")
                                            << QStringLiteral("1/AG/1/100") << 250.0;
    }
    void chequeGridEdits()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        QFETCH(double, instalment);
        kqtest::ProgramDb w;
        seedChart(w.db);
        const int id = FinancialEntries(w.db.dm()).create(header(QStringLiteral("300"), QStringLiteral("30")));
        addCheque(w.db, 1, 1, 100);
        addCheque(w.db, 2, 1, 150);
        MessageRecorder rec;
        TRepForDet133 win;
        win.show();
        ChequePanel& panel = *win.TelDeb;
        panel.openFor(id, QStringLiteral("JOSE"));
        QAbstractItemModel* grid = panel.DBGrid1->model();
        QCOMPARE(grid->rowCount(), 2);
        QVERIFY(!(grid->flags(grid->index(0, 5)) & Qt::ItemIsEditable)); // the state is the payment's
        QVERIFY(grid->setData(grid->index(0, column), typed));
        QCOMPARE(rec.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        const auto cheque = [&] {
            QSqlQuery q = Sql::exec(w.db.dm().KalmetQuib(), QStringLiteral("select BANCO, AGENCIA, CHEQUE, VALOR from CheItemLanFin where ID = 1"));
            q.next();
            return QStringLiteral("%1/%2/%3/%4").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                                     Money::fromVariant(q.value(3)).toString(0, false));
        };
        QCOMPARE(cheque(), stored);
        // the grid shows what is stored
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(grid->index(0, 0).data().toString(), stored.section(u'/', 0, 0));
        QCOMPARE(w.db.scalar(DbId::Main, QStringLiteral("select VALOR from ItemLanFin")).toDouble(), 300.0);
        panel.close();
        QCOMPARE(w.db.scalar(DbId::Main, QStringLiteral("select VALOR from ItemLanFin")).toDouble(), instalment);
        QCOMPARE(w.db.scalar(DbId::Main, QStringLiteral("select VALORTOTAL from LanFin")).toDouble(), instalment);
    }

    // The note panel serves the customer the window chose, whatever another window left in QCli.
    void notesOnHeldCustomer()
    {
        kqtest::ProgramDb w;
        w.db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, CGC) values (7, 'CLIENTE SETE', '11.222.333/0001-81')"));
        w.db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, CGC) values (8, 'CLIENTE OITO', '.')"));
        MessageRecorder rec;
        TRepForDet133 win;
        win.show();
        win.SpeedButton22Click();
        QCOMPARE(rec.last().text, QStringLiteral("DEVE SELECIONAR O CLIENTE"));
        win.LanCod = FinancialEntries::Customer;
        win.Tipcon = 0;
        win.Codigo->setText(QStringLiteral("7"));
        win.ShowPartyOfCode();
        QCOMPARE(win.LC->text(), QStringLiteral("CLIENTE SETE"));
        // another window moves the shared customer query
        DMTab->Q(QStringLiteral("QCli")).open(QStringLiteral("select * from CLIENTE where CODIGO = 8"));
        win.SpeedButton22Click();
        QVERIFY(win.TelaCliObls->isVisible());
        QCOMPARE(win.TelaCliObls->Label12->text(), QStringLiteral("OBSERVAÇÃO REFERENTE AO CLIENTE - CLIENTE SETE / 11.222.333/0001-81"));
        win.TelaCliObls->CliObs->setPlainText(QStringLiteral("ATENÇÃO À ENTREGA"));
        win.TelaCliObls->Apresenta->setChecked(true);
        win.TelaCliObls->GraCliObsClick();
        QCOMPARE(rec.last().text, QStringLiteral("Registro Incluido"));
        win.TelaCliObls->GraCliObsClick();
        QCOMPARE(rec.last().text, QStringLiteral("Registro ALTERADO"));
        QCOMPARE(count(w.db, QStringLiteral("CLIOBS"), QStringLiteral("where CODIGO = 7 and CODREP = 1 and APRESENTA = 'S'")), 1);
        QCOMPARE(count(w.db, QStringLiteral("CLIOBS"), QStringLiteral("where CODIGO = 8")), 0);
    }

    void paymentAndSearchPanels()
    {
        kqtest::ProgramDb w;
        seedChart(w.db);
        const int id = FinancialEntries(w.db.dm()).create(header(QStringLiteral("100"), QStringLiteral("30")));
        MessageRecorder rec;
        TRepForDet133 win;
        win.show();
        QVERIFY(win.TelPag->openFor(id));
        win.TelPag->DBGridItemPag->selectRow(0);
        win.TelPag->chooseInstalment();
        QCOMPARE(win.TelPag->ValPag->text(), QStringLiteral("100,00"));
        win.TelPag->DatPag->setText(QStringLiteral("09/04/2024"));
        win.TelPag->BitBtn1Click();
        QCOMPARE(rec.last().text, QStringLiteral("PAGAMENTO EFETIVADO"));
        win.TelPag->close();
        QCOMPARE(settlement(w.db, id), QStringLiteral("100,00/1"));
        QVERIFY(!win.TelPag->openFor(id));
        QCOMPARE(rec.last().text, QStringLiteral("ESTA TÍTULO JÁ FOI BAIXADO"));
        // the due-date search finds it; deleting from there removes the entry
        win.TelPesVcto->CodPes->setText(QStringLiteral("0"));
        win.TelPesVcto->Period->setDates(QDate(2024, 4, 1), QDate(2024, 4, 30));
        win.TelPesVcto->PesqClick();
        QCOMPARE(win.TelPesVcto->lines().size(), 1);
        QCOMPARE(win.TelPesVcto->currentEntry(), id);
        win.TelPesVcto->Elimina->click();
        QCOMPARE(count(w.db, QStringLiteral("LanFin")), 0);
        QVERIFY(win.TelPesVcto->lines().isEmpty());
        win.TelPes->Period->setDates(QDate(2024, 1, 1), QDate(2024, 12, 31));
        win.TelPes->PesqClick();
        QCOMPARE(rec.last().text, QStringLiteral("NÃO FOI ENCONTRADO LANÇAMENTOS"));
    }

    // A code typed in a search panel is looked up among its kind's parties; the typed title
    // narrows the entry list.
    void searchCodeAndTitleFilter()
    {
        kqtest::ProgramDb w;
        seedChart(w.db);
        w.db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME) values (7, 'CLIENTE SETE')"));
        FinancialEntries entries(w.db.dm());
        for (const char* title : {"ALUGUEL", "LUZ", "ALUGUELSALA"}) {
            FinancialEntries::Header h = header();
            h.titulo = QLatin1String(title);
            entries.create(h);
        }
        MessageRecorder rec;
        TRepForDet133 win;
        win.show();
        win.TelPes->LanCod = FinancialEntries::Customer;
        win.TelPes->CodPes->setText(QStringLiteral("999"));
        emit win.TelPes->codeLeft();
        QCOMPARE(win.TelPes->CodPes->text(), QString());
        win.TelPes->CodPes->setText(QStringLiteral("7"));
        emit win.TelPes->codeLeft();
        QCOMPARE(win.TelPes->LCPes->text(), QStringLiteral("CLIENTE SETE"));
        QCOMPARE(win.NoteCustomer, 7);
        QCOMPARE(win.LC->text(), QString()); // the header's party is not touched
        win.Titulo->setFocus();
        QTest::keyClicks(win.Titulo, QStringLiteral("alu"));
        QVERIFY(!win.DBGLINFIN->isRowHidden(0));
        QVERIFY(win.DBGLINFIN->isRowHidden(1));
        QVERIFY(!win.DBGLINFIN->isRowHidden(2));
        win.Titulo->clear();
        emit win.Titulo->textEdited(QString());
        QVERIFY(!win.DBGLINFIN->isRowHidden(1));
    }

    void supplierLookup()
    {
        kqtest::ProgramDb w;
        for (const auto& [code, name] : {std::pair{1, "ZABUMBA"}, std::pair{2, "CABANA"}, std::pair{3, "AÇO ABC"}, std::pair{4, "MOÇA"}})
            w.db.exec(DbId::Main, QStringLiteral("insert into ForCPR (CODIGO, DESCRICAO) values (:C, :D)"),
                      {{QStringLiteral(":C"), code}, {QStringLiteral(":D"), QString::fromUtf8(name)}});
        TRepForDet139 win;
        QVERIFY(!win.descriptor().refuseMinimise);
        win.show();
        // the opening list is sorted by name
        QCOMPARE(win.query().text(QStringLiteral("DESCRICAO")), QString::fromUtf8("AÇO ABC"));
        QTest::keyClicks(kqtest::lookupList(win), QStringLiteral("ab"));
        QCOMPARE(kqtest::lookupSearchField(win)->text(), QStringLiteral("AB"));
        QSet<int> found;
        for (bool more = win.query().first(); more; more = win.query().next())
            found.insert(win.query().integer(QStringLiteral("CODIGO")));
        QCOMPARE(found, (QSet<int>{1, 2, 3}));
        // ç is searched as typed; ã is not taken
        QTest::keyClick(kqtest::lookupList(win), Qt::Key_Backspace);
        QTest::keyClick(kqtest::lookupList(win), Qt::Key_Backspace);
        win.HandleSearchKey(0, QString::fromUtf8("ç"));
        QCOMPARE(win.searchText(), QString::fromUtf8("ç"));
        win.HandleSearchKey(0, QString::fromUtf8("ã"));
        QCOMPARE(win.searchText(), QString::fromUtf8("ç"));
    }

    void supplierRegistry()
    {
        kqtest::ProgramDb w;
        w.db.exec(DbId::Trans, QStringLiteral("update or insert into USUARIO (CODIGO, NOME, UF) values (1, 'AGENCIA', 'SP') matching (CODIGO)"));
        w.db.exec(DbId::Trans, QStringLiteral("insert into CEPQUIB (CEP, TIPOLOGRADOURO, LOGRADOURO, BAIRRO, CIDADE, UF) "
                                             "values ('01310100', 'AVENIDA', :L, 'BELA VISTA', 'SAO PAULO', 'SP')"),
                  {{QStringLiteral(":L"), QString(120, u'P')}});
        MessageRecorder rec;
        TRepForDet138 win;
        win.show();
        QCOMPARE(win.Numero->maxLength(), 20);
        QCOMPARE(win.IE->maxLength(), 9);
        win.Cnpj->setText(QStringLiteral("11.111.111/1111-11"));
        QVERIFY(!win.CnpjExit());
        QCOMPARE(rec.last().text, QStringLiteral("Cnpj inválido"));
        win.Cnpj->setText(QStringLiteral("11.222.333/0001-81"));
        QVERIFY(win.CnpjExit());
        win.EnderecoF10();
        QVERIFY(win.TelaCep->isVisible());
        QCOMPARE(win.UFQuib->currentText(), QStringLiteral("SP"));
        win.FilterCepByState();
        QCOMPARE(win.postalCodes().count(), 1);
        win.DBGridCep->selectRow(0);
        win.TransfereClick();
        QCOMPARE(win.Endereco->text().size(), 80);
        QCOMPARE(win.Cep->displayText(), QStringLiteral("01310-100"));
        kqtest::control<QLineEdit>(win, QStringLiteral("Codigo"))->setText(QStringLiteral("INC"));
        win.Descricao->setText(QStringLiteral("ACME"));
        win.GravaClick();
        QCOMPARE(count(w.db, QStringLiteral("ForCPR"), QStringLiteral("where CODIGO = 1 and FONE = '..' and CIDADE = 'SAO PAULO'")), 1);
        w.db.exec(DbId::Main, QStringLiteral("insert into ForCPR (CODIGO, DESCRICAO) values (2, 'ABC')"));
        win.ListTitleClick(1);
        QCOMPARE(win.query().text(QStringLiteral("DESCRICAO")), QStringLiteral("ABC"));
        win.ListTitleClick(0);
        QCOMPARE(win.query().integer(QStringLiteral("CODIGO")), 1);
    }

    void chartWindow()
    {
        kqtest::ProgramDb w;
        MessageRecorder rec;
        {
            TRepForDet132 win;
            win.show();
            QVERIFY(win.TelaGrau->isVisible());
            QCOMPARE(rec.last().text, QStringLiteral("VOCÊ DEVE CADASTRAR OS GRAUS PARA O PLANO DE CONTAS"));
            const char* levels[] = {"1", "1", "2", "3", "0", "0"};
            for (int i = 0; i < 6; ++i)
                win.G[size_t(i)]->setText(QLatin1String(levels[i]));
            win.PreviewLevelPattern();
            QCOMPARE(win.ComoFica->text(), QStringLiteral("0.0.00.000"));
            win.GavaNivelClick();
            QVERIFY(!win.TelaGrau->isVisible());
            QCOMPARE(win.CodExp->inputMask(), QStringLiteral("9.9.99.999"));
        }
        w.db.exec(DbId::Main, QStringLiteral("delete from GRAUPLACON"));
        seedChart(w.db);
        seedEntry(w.db, {});
        TRepForDet132 win;
        win.show();
        rec.clear();
        win.store().select(4);
        win.EliminaClick();
        QCOMPARE(rec.last().text, QStringLiteral("CONTA COM LANÇAMENTOS OU SUBCONTAS - NÃO PODE SER ELIMINADA"));
        QCOMPARE(count(w.db, QStringLiteral("PLACONFIN")), 11);
        // the consultation list: a counterpart taken, then an account loaded for change
        win.OpenConsultation(1);
        QVERIFY(win.TelaCon->isVisible());
        QCOMPARE(win.TelaCon->accounts().size(), 11);
        win.TelaCon->DBGrid2->selectRow(3);
        win.TelaCon->choose();
        QCOMPARE(win.ContaPartida->text(), QStringLiteral("4"));
        QCOMPARE(win.LP->text(), QStringLiteral("COMISSOES"));
        win.OpenConsultation(0);
        win.TelaCon->DBGrid2->selectRow(9);
        win.TelaCon->choose();
        QCOMPARE(win.Cod, 10);
        QCOMPARE(win.Descricao->text(), QStringLiteral("ALUGUEL"));
        QCOMPARE(win.ContaPartida->text(), QStringLiteral("4"));
    }

    // The chart's list in the tree's order when an account is started and after a deletion,
    // in reduced-code order once the description is left; a deletion leaves the list focused.
    void chartListOrders()
    {
        kqtest::ProgramDb w;
        seedChart(w.db);
        w.db.exec(DbId::Main, QStringLiteral("insert into PLACONFIN (CODRED, CODIGOEXPANDIDO, DESCRICAO, Tipo, CODEMP, CONTRAPARTIDA) "
                                             "values (12, '1.1.01.002', 'TAXAS', 1, 0, 0)"));
        MessageRecorder rec;
        TRepForDet132 win;
        win.show();
        QVERIFY(QTest::qWaitForWindowActive(&win));
        const QList<int> byTree{1, 2, 3, 4, 12, 5, 6, 7, 8, 9, 10, 11};
        QCOMPARE(listCodes(kqtest::registryList(win)), byTree);
        QCOMPARE(kqtest::registryList(win)->currentIndex().row(), 11);
        kqtest::control<QLineEdit>(win, QStringLiteral("Codigo"))->setText(QStringLiteral("12"));
        win.CodExp->setFocus(Qt::TabFocusReason);
        QCOMPARE(win.Descricao->text(), QStringLiteral("TAXAS"));
        win.Descricao->setFocus(Qt::TabFocusReason); // the expanded code left
        QCOMPARE(listCodes(kqtest::registryList(win)), byTree);
        win.CodFor->setFocus(Qt::TabFocusReason); // the description left
        QCOMPARE(listCodes(kqtest::registryList(win)), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
        QCOMPARE(kqtest::registryList(win)->currentIndex().row(), 11);
        QTest::mouseClick(kqtest::control<QLineEdit>(win, QStringLiteral("Codigo")), Qt::LeftButton);
        QCOMPARE(listCodes(kqtest::registryList(win)), byTree);
        QCOMPARE(win.Descricao->text(), QString());
        kqtest::registryList(win)->setFocus(Qt::MouseFocusReason);
        kqtest::registryList(win)->setCurrentIndex(kqtest::registryList(win)->model()->index(4, 0)); // TAXAS
        win.EliminaClick();
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("Registro Excluído")});
        QCOMPARE(count(w.db, QStringLiteral("PLACONFIN"), QStringLiteral("where CODRED = 12")), 0);
        QCOMPARE(listCodes(kqtest::registryList(win)), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
        QCOMPARE(kqtest::registryList(win)->currentIndex().row(), 10);
        QCOMPARE(QApplication::focusWidget(), kqtest::registryList(win));
        QCOMPARE(kqtest::control<QLineEdit>(win, QStringLiteral("Codigo"))->text(), QString());
    }

    // The suppliers by name when the code field is entered, the code kept to load it back; a
    // deletion takes the list's row and leaves the list focused on its last row.
    void supplierListOrders()
    {
        kqtest::ProgramDb w;
        for (const auto& [code, name] : {std::pair{1, "ZETA"}, std::pair{2, "ALFA"}, std::pair{3, "MEIO"}})
            w.db.exec(DbId::Main, QStringLiteral("insert into ForCPR (CODIGO, DESCRICAO) values (:C, :D)"),
                      {{QStringLiteral(":C"), code}, {QStringLiteral(":D"), QString::fromLatin1(name)}});
        MessageRecorder rec;
        TRepForDet138 win;
        win.show();
        QVERIFY(QTest::qWaitForWindowActive(&win));
        QCOMPARE(listCodes(kqtest::registryList(win)), (QList<int>{2, 3, 1}));
        kqtest::control<QLineEdit>(win, QStringLiteral("Codigo"))->setText(QStringLiteral("1"));
        win.Descricao->setFocus(Qt::TabFocusReason);
        QCOMPARE(win.Descricao->text(), QStringLiteral("ZETA"));
        win.ListTitleClick(0); // by code
        QCOMPARE(listCodes(kqtest::registryList(win)), (QList<int>{1, 2, 3}));
        QTest::mouseClick(kqtest::control<QLineEdit>(win, QStringLiteral("Codigo")), Qt::LeftButton);
        QCOMPARE(kqtest::control<QLineEdit>(win, QStringLiteral("Codigo"))->text(), QStringLiteral("1"));
        QCOMPARE(win.Descricao->text(), QString());
        QCOMPARE(listCodes(kqtest::registryList(win)), (QList<int>{2, 3, 1}));
        win.Descricao->setFocus(Qt::TabFocusReason); // the kept code loads the supplier back
        QCOMPARE(win.Descricao->text(), QStringLiteral("ZETA"));
        QCOMPARE(win.Cod, 1);
        kqtest::registryList(win)->setCurrentIndex(kqtest::registryList(win)->model()->index(1, 0)); // MEIO, not the supplier shown
        win.EliminaClick();
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("Registro Excluído")});
        QCOMPARE(count(w.db, QStringLiteral("ForCPR"), QStringLiteral("where CODIGO = 3")), 0);
        QCOMPARE(count(w.db, QStringLiteral("ForCPR")), 2);
        QCOMPARE(QApplication::focusWidget(), kqtest::registryList(win));
        QCOMPARE(kqtest::registryList(win)->currentIndex().row(), kqtest::registryList(win)->model()->rowCount() - 1);
        QCOMPARE(kqtest::control<QLineEdit>(win, QStringLiteral("Codigo"))->text(), QString());
        QCOMPARE(win.Descricao->text(), QString());
    }

    void lookupReportAndBalance()
    {
        kqtest::ProgramDb w;
        seedChart(w.db);
        w.db.exec(DbId::Trans, QStringLiteral("update or insert into USUARIO (CODIGO, NOME) values (1, 'AGENCIA TESTE') matching (CODIGO)"));
        FinancialEntries(w.db.dm()).create(header(QStringLiteral("90"), QStringLiteral("30/60/90"), 0, QStringLiteral("0"),
                                                   QDate::currentDate().addDays(-30)));
        MessageRecorder rec;
        Previews previews;
        TRepForDet134 look;
        look.show();
        QCOMPARE(look.Period->from(), QDate::currentDate().addDays(-20));
        look.Period->setDates(QDate::currentDate().addDays(-365), QDate::currentDate().addDays(365));
        look.Executa2Click();
        QCOMPARE(look.lines().size(), 3);
        QCOMPARE(look.DBGrid7->model()->rowCount(), 3);

        TRepForDet136 rep;
        rep.show();
        rep.Period->setDates(QDate::currentDate().addDays(-365), QDate::currentDate().addDays(365));
        rep.OpenChartPanel();
        QVERIFY(rep.TelaCon->isVisible());
        rep.DBGrid2->selectRow(0); // the root: no entries at this level
        rep.TakeChartAccount();
        QCOMPARE(rec.last().text, QStringLiteral("NÃO HÁ LANÇAMENTO(S) NESTE NÍVEL DE CONTA"));
        QCOMPARE(rep.FPla->text(), QStringLiteral("SEM FILTRO"));
        rep.Executa2Click();
        QCOMPARE(previews.pages.size(), 1);
        const QString text = previews.text(0);
        QVERIFY2(text.contains(QStringLiteral("AGENCIA TESTE")) && text.contains(QStringLiteral("90,00")), qPrintable(text));

        TRepForDet137 bal;
        bal.show();
        bal.Period->setDates(QDate::currentDate().addDays(-365), QDate::currentDate().addDays(365));
        bal.ExecutaClick();
        QCOMPARE(previews.pages.size(), 2);
        QVERIFY(previews.text(1).contains(QStringLiteral("COMISSOES")));

        TRepForDet135 menu;
        menu.show();
        menu.SpeedButton5Click();
        QCOMPARE(previews.pages.size(), 3);
        QVERIFY(previews.text(2).contains(QStringLiteral("Codigo expandido")));
    }
};

KQ_REGISTER_TEST(TestPayablesWindows, "test_payables_windows");
#include "test_payables_windows.moc"

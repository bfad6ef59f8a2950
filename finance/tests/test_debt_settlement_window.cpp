// The debt settlement window headless: an invoice's instalments found and one settled from the
// panel, a settled one refused, the panel's fields written into the order as they are left, the
// search over every company, the codes that are not registered, the company's "data do dia"
// switch, and a sheet run started from the window.
#include "data/session.h"
#include "finance/debt_settlement.h"
#include "finance/debt_settlement_079.h"
#include "finance/sheet_run_panel.h"
#include "finance/tests/instalment_fixture.h"
#include "registries/excel_import.h"
#include "testsupport/program_db.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/keyed_rows_model.h"
#include "ui/form_widgets.h"
#include "ui/message_recorder.h"
#include "ui/radio_group.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace instalmentfixture;

namespace {
class Window079Opener : public QObject {
    Q_OBJECT
public:
    Window079Opener() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~Window079Opener() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

// Company 2, invoice NF1 searched and its first instalment open in the panel.
void openFirstInstalment079(TRepForDet079& win)
{
    win.Rep->setText(QString::number(kCompany));
    win.RepLeft();
    win.NF->setText(QStringLiteral("NF1"));
    win.PesquisaClick();
    win.ChooseInstalment();
}
}

class TestDebtSettlementWindow : public QObject {
    Q_OBJECT
private slots:
    void searchSettleAndRefresh()
    {
        kqtest::ProgramDb w;
        seedSettlement(w.db);
        MessageRecorder rec;
        TRepForDet079 win;
        win.Rep->setText(QStringLiteral("2"));
        win.RepLeft();
        QCOMPARE(win.LR->text(), QStringLiteral("EMPRESA DOIS LTDA"));
        win.NF->setText(QStringLiteral("NF1"));
        win.PesquisaClick();
        QCOMPARE(win.instalments()->rowCount(), 2);
        QCOMPARE(win.NomCli->text(), QStringLiteral("CLIENTE CINCO LTDA"));

        win.ChooseInstalment();
        QVERIFY(!win.Tela3->isHidden());
        QCOMPARE(win.DatPag->text(), QStringLiteral("10/02/2025"));
        QCOMPARE(win.ValEnt->text(), QStringLiteral("500,00"));
        QCOMPARE(win.CodVen->text(), QStringLiteral("3"));
        QCOMPARE(win.NomVen->text(), QStringLiteral("VENDEDOR TRES"));
        QCOMPARE(win.PerRepMud->text(), QStringLiteral("5,00"));
        QCOMPARE(win.PerVenMud->text(), QStringLiteral("2,00"));

        win.DatPag->setText(QStringLiteral("12/02/2025"));
        win.Documento->setText(QStringLiteral("DEP 1"));
        win.EfetivaClick();
        QCOMPARE(rec.texts(), QStringList());
        QVERIFY(win.Tela3->isHidden());
        QCOMPARE(situationOf(w.db, 1), 1);
        QCOMPARE(situationOf(w.db, 2), 0);
        QCOMPARE(movementCount(w.db), 1);
        QCOMPARE(win.commissions()->rowCount(), 1);
        QVERIFY(!win.TelaCad->isHidden());
        // the list is read again: the open ones, as the window opened
        QCOMPARE(win.instalments()->rowCount(), 1);
        QCOMPARE(win.instalments()->field(0, QStringLiteral("TITULO")).toString(), QStringLiteral("NF1/2"));

        win.Sit->setItemIndex(int(DebtSettlement::Situation::Paid));
        win.PesquisaClick();
        QCOMPARE(win.instalments()->rowCount(), 1);
        QCOMPARE(win.instalments()->field(0, QStringLiteral("DATAPAGAMENTO")).toDate(), QDate(2025, 2, 12));
        win.ChooseInstalment();
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("TÍTULO JÁ BAIXADO")});
        QVERIFY(win.Tela3->isHidden());
        QCOMPARE(movementCount(w.db), 1);

        win.Sit->setItemIndex(int(DebtSettlement::Situation::All));
        win.PesquisaClick();
        QCOMPARE(win.instalments()->rowCount(), 2);
    }

    // A panel the settlement refuses stays open and nothing is written.
    void refusedSettlementKeepsPanel_data()
    {
        QTest::addColumn<QString>("datPag");
        QTest::addColumn<QString>("valEnt");
        QTest::addColumn<QString>("message");
        QTest::newRow("no such day") << "31/02/2025" << "500,00" << "DATA DO PAGAMENTO INVÁLIDA";
        QTest::newRow("date left blank") << "" << "500,00" << "DATA DO PAGAMENTO INVÁLIDA";
        QTest::newRow("amount not a number") << "12/02/2025" << "abc" << "VALOR ENTREGUE INVÁLIDO";
    }
    void refusedSettlementKeepsPanel()
    {
        QFETCH(QString, datPag);
        QFETCH(QString, valEnt);
        QFETCH(QString, message);
        kqtest::ProgramDb w;
        seedSettlement(w.db);
        MessageRecorder rec;
        TRepForDet079 win;
        openFirstInstalment079(win);
        win.DatPag->setText(datPag);
        win.ValEnt->setText(valEnt);
        win.EfetivaClick();
        QCOMPARE(rec.texts(), QStringList{message});
        QVERIFY(!win.Tela3->isHidden());
        QCOMPARE(situationOf(w.db, 1), 0);
        QCOMPARE(movementCount(w.db), 0);
    }

    // What a field shows once left, and what it wrote into the order at once.
    void fieldsAsLeft_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("column");
        QTest::addColumn<double>("stored");
        QTest::newRow("company rate keeps its decimals") << "PerRepMud" << "2,7" << "2,70" << "PERCOMREP" << 2.7;
        // what does not read is kept as typed, refused by its caption, and the order keeps its rate (-1)
        QTest::newRow("company rate unreadable") << "PerRepMud" << "x" << "x" << "PERCOMREP" << -1.0;
        QTest::newRow("seller rate") << "PerVenMud" << "2,5" << "2,50" << "PERCOMVEN" << 2.5;
        QTest::newRow("seller rate unreadable") << "PerVenMud" << "1,2,3" << "1,2,3" << "PERCOMVEN" << -1.0;
        QTest::newRow("amount") << "ValEnt" << "1.234,5" << "1.234,50" << "" << 0.0;
        QTest::newRow("amount unreadable") << "ValEnt" << "12.50" << "12.50" << "" << -1.0;
    }
    void fieldsAsLeft()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, column);
        QFETCH(double, stored);
        kqtest::ProgramDb w;
        seedSettlement(w.db);
        MessageRecorder rec;
        TRepForDet079 win;
        openFirstInstalment079(win);
        auto* edit = win.findChild<QLineEdit*>(field);
        QVERIFY(edit);
        const double before = column.isEmpty() ? 0.0 : orderColumn(w.db, column);
        edit->setText(typed);
        if (field == QLatin1String("PerRepMud"))
            win.PerRepMudChanged(true);
        else if (field == QLatin1String("PerVenMud"))
            win.PerVenMudChanged(true);
        else
            win.ValEntChanged(true);
        QCOMPARE(edit->text(), shown);
        if (!column.isEmpty())
            QCOMPARE(orderColumn(w.db, column), stored < 0 ? before : stored);
        QCOMPARE(rec.texts(), stored < 0 ? QStringList{Money::unreadMessage(FormWidgets::captionOf(edit), typed)} : QStringList());
    }

    // Company 0: the number typed lists the posted invoices holding it; a pick fills the
    // company and the number. The number left lists the invoices of exactly that number.
    void searchOverEveryCompany()
    {
        kqtest::ProgramDb w;
        seedSettlement(w.db);
        MessageRecorder rec;
        TRepForDet079 win;
        win.Rep->setText(QStringLiteral("0"));
        win.RepLeft();
        win.NF->setText(QStringLiteral("F1"));
        win.PesquisaClick();
        QVERIFY(!win.TelNfPed->isHidden());
        QCOMPARE(win.invoicesFound()->rowCount(), 1);
        win.InvoiceFoundClick();
        QVERIFY(win.TelNfPed->isHidden());
        QCOMPARE(win.Rep->text(), QStringLiteral("2"));
        QCOMPARE(win.NF->text(), QStringLiteral("NF1"));

        win.Rep->setText(QStringLiteral("0"));
        win.NF->setText(QStringLiteral("F1"));
        win.NFLeft();
        QVERIFY(!win.TelNf->isHidden());
        QCOMPARE(win.postedInvoices()->rowCount(), 0);
        win.NF->setText(QStringLiteral("NF1"));
        win.NFLeft();
        QCOMPARE(win.postedInvoices()->rowCount(), 1);
        win.SelClick();
        QVERIFY(win.TelNf->isHidden());
        QCOMPARE(win.Rep->text(), QStringLiteral("2"));
        QCOMPARE(rec.texts(), QStringList());
    }

    // Codes that name nothing are refused and write nothing; the order's seller missing from
    // the register shows as such.
    void unregisteredCodes()
    {
        kqtest::ProgramDb w;
        seedSettlement(w.db);
        MessageRecorder rec;
        TRepForDet079 win;
        win.Rep->setText(QStringLiteral("77"));
        win.RepLeft();
        QCOMPARE(rec.texts(), QStringList{DebtSettlement::unknownMessage()});
        QCOMPARE(win.LR->text(), QString());

        openFirstInstalment079(win);
        win.CodVen->setText(QStringLiteral("77"));
        win.CodVenLeft();
        QCOMPARE(rec.texts().size(), 2);
        QCOMPARE(orderColumn(w.db, QStringLiteral("CODIGOVENDEDOR")), double(kSeller));

        w.db.exec(DbId::Main, QStringLiteral("update CAPPED set CODIGOVENDEDOR = 8 where PEDIDO = 100"));
        win.ChooseInstalment();
        QCOMPARE(win.CodVen->text(), QStringLiteral("8"));
        QCOMPARE(win.NomVen->text(), QStringLiteral("SEM VENDEDOR"));
        win.CodVen->setText(QString::number(kSeller));
        win.CodVenLeft();
        QCOMPARE(win.NomVen->text(), QStringLiteral("VENDEDOR TRES"));
        QCOMPARE(orderColumn(w.db, QStringLiteral("CODIGOVENDEDOR")), double(kSeller));
        QCOMPARE(rec.texts().size(), 2);
    }

    // "Que a data de pagamento seja a data do dia" is the company's: written when clicked, then
    // the payment date proposed is today's, in this window and the next.
    void paymentOnTheDay()
    {
        kqtest::ProgramDb w;
        seedSettlement(w.db);
        MessageRecorder rec;
        {
            TRepForDet079 win;
            openFirstInstalment079(win);
            QVERIFY(!win.DatDia->isChecked());
            win.DatDia->setChecked(true);
            win.DatDiaClick();
            QVERIFY(DebtSettlement(w.db.dm()).todayOption(kCompany));
            win.DatPagEntered();
            QCOMPARE(win.DatPag->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        }
        TRepForDet079 next;
        openFirstInstalment079(next);
        QVERIFY(next.DatDia->isChecked());
        next.DatDia->setChecked(false);
        next.DatDiaClick();
        QVERIFY(!DebtSettlement(w.db.dm()).todayOption(kCompany));
        QCOMPARE(rec.texts(), QStringList());
    }

    // "Baixa pelo excel": the sheet's rows settled, the rows refused in a workbook opened at the
    // end, and the window back to its search.
    void sheetRunFromWindow()
    {
        kqtest::ProgramDb w;
        seedDebtSheet(w.db);
        Window079Opener opener;
        MessageRecorder rec;
        TRepForDet079 win;
        win.BaiExc->click();
        QCOMPARE(win.PorExc, 1);
        QVERIFY(!win.TelaExcel->isHidden());
        for (int f = 1; f <= 6; ++f)
            win.TelaExcel->map().setColumn(f, f);
        win.TelaExcel->chooseFile = [] {
            return QFINDTESTDATA(QStringLiteral("finance/tests/fixtures/sheets/debts.xlsx"));
        };
        win.TelaExcel->Inicio->setText(QStringLiteral("2"));
        win.TelaExcel->Processa->click();
        QCOMPARE(situationOf(w.db, 1), 1);
        QCOMPARE(situationOf(w.db, 2), 1);
        QCOMPARE(movementCount(w.db), 2);
        QCOMPARE(opener.opened.size(), 1);
        QVERIFY(rec.contains(QStringLiteral("Processao Efetivado")));
        QCOMPARE(win.PorExc, 0);
        QVERIFY(win.TelaExcel->isHidden());
        QVERIFY(win.Tela3->isHidden());
        QVERIFY(win.TelaExcel->Processa->isEnabled());
    }
};

KQ_REGISTER_TEST(TestDebtSettlementWindow, "test_debt_settlement_window");
#include "test_debt_settlement_window.moc"

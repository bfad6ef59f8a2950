// The posting window headless: a typed posting from the order number to "Efetiva", the
// fields walked by Tab and Enter, the order number typed over, the order's own figures, a
// cancelled question, the restricted commission view, the later windows offered only once
// registered, the invoice search list, and the collection notice as a PDF.
#include "data/session.h"
#include "finance/finance.h"
#include "finance/instalment_review_panel.h"
#include "finance/invoice_posting_045.h"
#include "finance/receivable_instalments.h"
#include "finance/tests/posting_fixture.h"
#include "platform/core/app_paths.h"
#include "testsupport/program_db.h"
#include "testsupport/pdf_text.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "testsupport/user_input.h"
#include "ui/message_recorder.h"
#include "ui/tape_calculator.h"
#include "ui/window_registry.h"

#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace postingfixture;

namespace {
// The windows at their own size.
struct WindowDb : kqtest::ProgramDb {
    WindowDb() { session().TelExp = 0; }
};

// Stands in for the calculator: keeps what it was handed, then closes with its own tape.
class StandInCalculator : public QDialog, public TapeCalculator {
    Q_OBJECT
    Q_INTERFACES(TapeCalculator)
public:
    static inline State handed;
    State current;
    void setState(const State& s) override
    {
        handed = current = s;
        current.tape += QStringLiteral("\n10 + 5 = 15");
        current.display = QStringLiteral("15");
        current.m1 = QStringLiteral("7,5");
        QTimer::singleShot(0, this, &QDialog::accept);
    }
    State state() const override { return current; }
};

void focusOn(QWidget* w)
{
    w->setFocus();
    QApplication::processEvents();
}

// The hand at the keyboard: keys go to the widget with the focus, and the window's own moves of
// the focus (queued) run before the next key.
QWidget* focused() { return QApplication::focusWidget(); }
QString focusedName() { return focused() ? focused()->objectName() : QString(); }
void typeInFocused(const QString& text) { QTest::keyClicks(focused(), text); }
void pressKey(Qt::Key key)
{
    QTest::keyClick(focused(), key);
    QTest::qWait(10);
}
// Enter pressed until `name` has the focus; false when it never gets there.
bool enterUntil(const QString& name)
{
    for (int i = 0; i < 20 && focusedName() != name; ++i)
        pressKey(Qt::Key_Return);
    return focusedName() == name;
}
bool showByHand(TRepForDet045& win)
{
    win.show();
    if (!QTest::qWaitForWindowActive(&win))
        return false;
    QTest::qWait(10);
    return focusedName() == QStringLiteral("NumPed");
}
// The order typed, Enter to list it, Enter on the list: the panel on the delivered value.
bool openPanelByHand(TRepForDet045& win, int pedido)
{
    if (!showByHand(win))
        return false;
    typeInFocused(QString::number(pedido));
    pressKey(Qt::Key_Return);
    pressKey(Qt::Key_Return);
    return focusedName() == QStringLiteral("ValEnt");
}
}

class TestInvoicePostingWindow : public QObject {
    Q_OBJECT
private slots:
    // Typed as a clerk types: Tab leaves a number field as Enter does, the digits typed next go
    // to the next field, and both keys walk the fields in their order (the company percentage
    // straight to the commission value unless every field is visited).
    void tabAndEnterWalkTheFields_data()
    {
        QTest::addColumn<bool>("everyField");
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("walk"); // the fields reached after the company percentage
        const QStringList some{"ValCom", "NotFis", "DatFat", "DataPagCom", "BuscaComPar"};
        const QStringList all =
            QStringList{"ComVen", "QuantidadeFaturada", "CodTra", "ConPag"} + some;
        QTest::newRow("Tab") << false << int(Qt::Key_Tab) << some + QStringList{"OrdCom"};
        QTest::newRow("Enter") << false << int(Qt::Key_Return) << some;
        QTest::newRow("Tab, every field") << true << int(Qt::Key_Tab) << all + QStringList{"OrdCom"};
        QTest::newRow("Enter, every field") << true << int(Qt::Key_Return) << all;
    }
    void tabAndEnterWalkTheFields()
    {
        QFETCH(bool, everyField);
        QFETCH(int, key);
        QFETCH(QStringList, walk);
        WindowDb w;
        seedBasics(w.db);
        seedOrder(w.db, {});
        session().Par = QString(100, u'N');
        if (everyField)
            session().Par[81] = u'S';
        MessageRecorder rec;
        TRepForDet045 win;
        QVERIFY(openPanelByHand(win, 100));
        typeInFocused(QStringLiteral("500"));
        pressKey(Qt::Key(key));
        typeInFocused(QStringLiteral("7"));
        QCOMPARE(win.ValEnt->text(), QStringLiteral("500,00"));
        QCOMPARE(focusedName(), QStringLiteral("ComPed"));
        QCOMPARE(win.ComPed->text(), QStringLiteral("7"));
        QStringList walked;
        for (qsizetype i = 0; i < walk.size(); ++i) {
            pressKey(Qt::Key(key));
            walked << focusedName();
        }
        QCOMPARE(walked, walk);
        QCOMPARE(rec.texts(), QStringList{});
    }

    // The order number field is typed over when the focus comes back to it (after a posting,
    // from the list): the next order typed is found, not the two numbers run together.
    void nextOrderTypedOver_data()
    {
        QTest::addColumn<bool>("afterPosting");
        QTest::newRow("after a posting") << true;
        QTest::newRow("back from the list") << false;
    }
    void nextOrderTypedOver()
    {
        QFETCH(bool, afterPosting);
        WindowDb w;
        seedBasics(w.db);
        seedOrder(w.db, {});
        seedOrder(w.db, {101, 300});
        MessageRecorder rec;
        TRepForDet045 win;
        if (afterPosting) {
            QVERIFY(openPanelByHand(win, 100));
            // the whole value: the order closes without a question
            QVERIFY(enterUntil(QStringLiteral("BuscaComPar")));
            pressKey(Qt::Key_Return);
            QCOMPARE(orderValue(w.db, 100, QStringLiteral("LANCADO")), 2.0);
        } else {
            QVERIFY(showByHand(win));
            typeInFocused(QStringLiteral("100"));
            pressKey(Qt::Key_Return);
            QCOMPARE(focusedName(), QStringLiteral("DBGrid1"));
            pressKey(Qt::Key_Escape);
        }
        QCOMPARE(focusedName(), QStringLiteral("NumPed"));
        QCOMPARE(win.NumPed->text(), QStringLiteral("100"));
        typeInFocused(QStringLiteral("101"));
        pressKey(Qt::Key_Return);
        QCOMPARE(rec.texts(), QStringList{});
        QCOMPARE(win.NumPed->text(), QStringLiteral("101"));
        QCOMPARE(win.DBGrid1->model()->rowCount(), 1);
        QCOMPARE(win.DBGrid1->model()->index(0, 0).data().toInt(), 101);
        QCOMPARE(win.NomVen->text(), QStringLiteral("3 - VENDEDOR TRES"));
    }

    // What the list and the panel show are the order's figures: the balance of an order never
    // posted (stored as 0 by the order's save) is its value less what was delivered, and the
    // company percentage is there from the start, so a user who never enters it (a restricted
    // one) posts the order's.
    void figuresOfTheOrder_data()
    {
        QTest::addColumn<double>("orderPercent");
        QTest::addColumn<int>("lancado");
        QTest::addColumn<double>("delivered");
        QTest::addColumn<double>("storedBalance");
        QTest::addColumn<QString>("listBalance");
        QTest::addColumn<QString>("companyPercent");
        QTest::addColumn<bool>("restricted");
        QTest::newRow("never posted") << 7.0 << 0 << 0.0 << 0.0 << "1.000,00" << "7" << false;
        QTest::newRow("never posted, the company's percentage") << 0.0 << 0 << 0.0 << 0.0 << "1.000,00" << "5" << false;
        QTest::newRow("posted in part") << 7.0 << 1 << 400.0 << 600.0 << "600,00" << "7" << false;
        QTest::newRow("closed with a balance") << 7.0 << 2 << 400.0 << 600.0 << "600,00" << "7" << false;
        QTest::newRow("restricted user") << 7.0 << 0 << 0.0 << 0.0 << "1.000,00" << "7" << true;
        QTest::newRow("restricted user, the company's percentage") << 0.0 << 0 << 0.0 << 0.0 << "1.000,00" << "5" << true;
    }
    void figuresOfTheOrder()
    {
        QFETCH(double, orderPercent);
        QFETCH(int, lancado);
        QFETCH(double, delivered);
        QFETCH(double, storedBalance);
        QFETCH(QString, listBalance);
        QFETCH(QString, companyPercent);
        QFETCH(bool, restricted);
        WindowDb w;
        seedBasics(w.db);
        seedOrder(w.db, {});
        w.db.exec(DbId::Main, QStringLiteral("update CAPPED set PERCOMREP = :R, LANCADO = :L, VALORENTREGUE = :E, SALDOPEDIDO = :S"),
                  {{QStringLiteral(":R"), orderPercent}, {QStringLiteral(":L"), lancado},
                   {QStringLiteral(":E"), delivered}, {QStringLiteral(":S"), storedBalance}});
        if (restricted)
            session().NegaAcesso = 2;
        MessageRecorder rec;
        TRepForDet045 win;
        QVERIFY(showByHand(win));
        typeInFocused(QStringLiteral("100"));
        pressKey(Qt::Key_Return);
        QCOMPARE(win.DBGrid1->model()->headerData(5, Qt::Horizontal).toString(), QStringLiteral("Saldo pedido"));
        QCOMPARE(win.DBGrid1->model()->index(0, 5).data().toString(), listBalance);
        if (lancado == 2)
            return; // closed: listed, never posted
        pressKey(Qt::Key_Return);
        QVERIFY(win.TelaBai->isVisible());
        QCOMPARE(win.ComPed->text(), companyPercent);
        if (!restricted)
            return;
        // past both percentages to "Efetiva", the whole value: closed without a question
        QCOMPARE(focusedName(), QStringLiteral("ConPag"));
        QVERIFY(enterUntil(QStringLiteral("BuscaComPar")));
        pressKey(Qt::Key_Return);
        QCOMPARE(rec.texts(), QStringList{});
        QCOMPARE(count(w.db, DbId::Trans, QStringLiteral("NFPED")), 1);
        QCOMPARE(orderValue(w.db, 100, QStringLiteral("PERCOMREP")), companyPercent.toDouble());
    }

    // "Cancelar" on a question of "Efetiva" posts nothing: no invoice, no movement, the order as
    // it was, and the panel stays for the clerk to go on.
    void cancelledQuestionPostsNothing_data()
    {
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("valEnt");
        QTest::addColumn<QString>("setUp"); // on the order or the seller
        QTest::newRow("balance left") << "Há Saldo no Pedido - Deseja Manter em Aberto? " << "500" << "";
        QTest::newRow("programmed order") << "Este pedido é um programado - A Data de Programação será alterada para a "
                                             "Data de Faturamento - CONFIRMA?"
                                          << "" << "update CAPPED set PROGRAMADO = 1";
        QTest::newRow("seller without a rate") << "Não há comissão estabelecida para o vendedor  - aborta operçãoo?" << ""
                                               << "trans:update VENDEDOR set COMISSAO = 0";
    }
    void cancelledQuestionPostsNothing()
    {
        QFETCH(QString, question);
        QFETCH(QString, valEnt);
        QFETCH(QString, setUp);
        WindowDb w;
        seedBasics(w.db);
        seedOrder(w.db, {});
        if (setUp.startsWith(QStringLiteral("trans:")))
            w.db.exec(DbId::Trans, setUp.mid(6));
        else if (!setUp.isEmpty())
            w.db.exec(DbId::Main, setUp);
        MessageRecorder rec;
        rec.queueAnswers({Messages::Answer::Cancel});
        TRepForDet045 win;
        QVERIFY(openPanelByHand(win, 100));
        if (!valEnt.isEmpty())
            typeInFocused(valEnt);
        QVERIFY(enterUntil(QStringLiteral("DatFat")));
        // the invoicing day before the programmed one
        pressKey(Qt::Key_Home);
        typeInFocused(QStringLiteral("10012025"));
        QVERIFY(enterUntil(QStringLiteral("BuscaComPar")));
        const QStringList before = w.db.values(DbId::Main, QStringLiteral("select * from CAPPED where PEDIDO = 100"));
        kqtest::pressAndRelease(win.BuscaComPar);
        QTest::qWait(10);
        QCOMPARE(rec.texts(), QStringList{question});
        QCOMPARE(count(w.db, DbId::Trans, QStringLiteral("NFPED")), 0);
        QCOMPARE(count(w.db, DbId::Trans, QStringLiteral("DEBCLI")), 0);
        QCOMPARE(count(w.db, DbId::Main, QStringLiteral("COMVEN")), 0);
        QCOMPARE(w.db.values(DbId::Main, QStringLiteral("select * from CAPPED where PEDIDO = 100")), before);
        QVERIFY(win.TelaBai->isVisible());
        QVERIFY(win.BuscaComPar->isEnabled());
    }

    void typedPosting()
    {
        WindowDb w;
        seedBasics(w.db);
        seedOrder(w.db, {});
        MessageRecorder rec;
        rec.queueAnswers({Messages::Answer::Yes});
        TRepForDet045 win;
        win.show();
        QApplication::processEvents();
        focusOn(win.NumPed);
        win.NumPed->setText(QStringLiteral("100"));
        win.FindTyped();
        QCOMPARE(win.DBGrid1->model()->rowCount(), 1);
        QCOMPARE(win.LC->text(), QStringLiteral("CLIENTE CINCO LTDA"));
        win.OpenPostingPanel();
        QVERIFY(win.TelaBai->isVisible());
        focusOn(win.ValEnt);
        QCOMPARE(win.ValEnt->text(), QStringLiteral("1.000,00"));
        win.ValEnt->setText(QStringLiteral("400,00"));
        focusOn(win.ComPed);
        focusOn(win.ValCom);
        QCOMPARE(win.ValCom->text(), QStringLiteral("20,00"));
        focusOn(win.NotFis);
        focusOn(win.DatFat);
        QCOMPARE(win.NotFis->text(), QStringLiteral("100-1"));
        win.DatFat->setText(QStringLiteral("10/01/2025"));
        focusOn(win.DataPagCom);
        win.DataPagCom->setText(QStringLiteral("15/01/2025"));
        focusOn(win.BuscaComPar);
        win.BuscaComParClick();
        QCOMPARE(w.db.scalar(DbId::Trans, QStringLiteral("select VALOR from NFPED where NF = '100-1'")).toDouble(), 400.0);
        QCOMPARE(orderValue(w.db, 100, QStringLiteral("LANCADO")), 1.0);
        QVERIFY(!win.TelaBai->isVisible());
        QCOMPARE(win.NumPed->text(), QStringLiteral("100"));
        QVERIFY(win.BuscaComPar->isEnabled());
    }

    // Such a user never sees the seller percentage or the commission value.
    void restrictedUser()
    {
        WindowDb w;
        seedBasics(w.db);
        seedOrder(w.db, {});
        session().NegaAcesso = 2;
        MessageRecorder rec;
        TRepForDet045 win;
        win.show();
        QApplication::processEvents();
        win.NumPed->setText(QStringLiteral("100"));
        win.FindTyped();
        win.OpenPostingPanel();
        focusOn(win.ValEnt);
        QApplication::processEvents();
        QVERIFY(!win.ComVen->isVisible());
        QCOMPARE(QApplication::focusWidget(), win.ConPag);
        focusOn(win.ValCom);
        QApplication::processEvents();
        QVERIFY(!win.ValCom->isVisible());
        QCOMPARE(QApplication::focusWidget(), win.NotFis);
    }

    void laterWindowsAndClosedOrders()
    {
        WindowDb w;
        seedBasics(w.db);
        seedOrder(w.db, {});
        w.db.exec(DbId::Main, QStringLiteral("update CAPPED set LANCADO = 2"));
        MessageRecorder rec;
        const bool had083 = windowRegistry().isAvailable(QStringLiteral("TRepForDet083"));
        TRepForDet045 win;
        QCOMPARE(win.CicloPed->isEnabled(), had083);
        QCOMPARE(win.SpeedButton31->isEnabled(), windowRegistry().isAvailable(QStringLiteral("TRepForDet003")));
        win.show();
        win.NumPed->setText(QStringLiteral("100"));
        win.FindTyped();
        QVERIFY(rec.contains(QStringLiteral("Pedido fechado - nao pode mais ser faturado")));
        QCOMPARE(win.DBGrid1->model()->rowCount(), 1);
        win.OpenPostingPanel();
        QVERIFY(!win.TelaBai->isVisible());
        QCOMPARE(rec.texts(Messages::Window::Plain), QStringList{QStringLiteral("Pedido fechado - nao pode mais ser faturado - ")});
    }

    // The panel's names of the order found; an order that cannot be read shows the fall-backs,
    // never the names of the order found before it.
    void namesOfTheOrderFound()
    {
        WindowDb w;
        seedBasics(w.db);
        seedOrder(w.db, {});
        w.db.exec(DbId::Main, QStringLiteral("update CAPPED set COLECAO = 'VERAO 2025'"));
        MessageRecorder rec;
        TRepForDet045 win;
        win.show();
        win.NumPed->setText(QStringLiteral("100"));
        win.FindTyped();
        QCOMPARE(win.ColBai->text(), QStringLiteral("VERAO 2025"));
        QCOMPARE(win.NomCli->text(), QStringLiteral("CLIENTE CINCO LTDA"));
        QCOMPARE(win.NomRep->text(), QStringLiteral("EMPRESA DOIS LTDA"));
        QCOMPARE(win.NomVen->text(), QStringLiteral("3 - VENDEDOR TRES"));
        win.NumPed->setText(QStringLiteral("999"));
        win.FindTyped();
        QVERIFY(rec.contains(QStringLiteral("NÃO CONSEGUI LER O VENDEDOR!!!")));
        QCOMPARE(win.ColBai->text(), QStringLiteral("Erro coleção"));
        QCOMPARE(win.NomCli->text(), QStringLiteral("Sem Cliente"));
        QCOMPARE(win.NomRep->text(), QStringLiteral("Sem Representada"));
        QCOMPARE(win.NomVen->text(), QStringLiteral("Sem Vendedor"));
    }

    void calculatorKeepsItsTape()
    {
        WindowDb w;
        MessageRecorder rec;
        const QString name = QStringLiteral("TfrmCalc");
        windowRegistry().registerFactory(name, [] { return new StandInCalculator; });
        TRepForDet045 win;
        win.show();
        win.ValEnt->setText(QStringLiteral("1.234,50"));
        win.Mostra->setPlainText(QStringLiteral("2 x 3 = 6"));
        win.CalculatorClick();
        QCOMPARE(StandInCalculator::handed.display, QStringLiteral("1234,50"));
        QCOMPARE(StandInCalculator::handed.tape, QStringLiteral("2 x 3 = 6"));
        QCOMPARE(win.Mostra->toPlainText(), QStringLiteral("2 x 3 = 6\n10 + 5 = 15"));
        QCOMPARE(win.M1, QStringLiteral("7,5"));
        // a second opening hands the kept tape and memory back in
        win.CalculatorClick();
        QCOMPARE(StandInCalculator::handed.tape, QStringLiteral("2 x 3 = 6\n10 + 5 = 15"));
        QCOMPARE(StandInCalculator::handed.m1, QStringLiteral("7,5"));
        windowRegistry().unregisterFactory(name);
    }

    void invoiceSearch()
    {
        WindowDb w;
        seedBasics(w.db);
        for (int rep : {2, 4})
            w.db.exec(DbId::Trans, QStringLiteral("insert into NFPED (REP, NF, PEDIDO, VALOR, DATAPEDIDO, COMISSAODIGITADA, "
                                                  "DATAFATURAMENTO, CODCLI, QTDFAT) values (:R, 'X77', :P, 1234.5, '2025-01-01', "
                                                  "0, '2025-01-01', 5, 3)"),
                      {{QStringLiteral(":R"), rep}, {QStringLiteral(":P"), 700 + rep}});
        MessageRecorder rec;
        TRepForDet045 win;
        win.show();
        win.ConNfClick();
        win.NF2->setText(QStringLiteral("X77"));
        win.BitBtn5Click();
        QTableView* grid = win.DBGrid3;
        QCOMPARE(grid->model()->rowCount(), 2);
        QCOMPARE(grid->model()->index(0, 3).data().toString(), QStringLiteral("1.234,50"));
        QVERIFY(!(grid->model()->flags(grid->model()->index(0, 3)) & Qt::ItemIsEditable));
        grid->setCurrentIndex(grid->model()->index(1, 0));
        win.ChooseSearchedInvoice();
        QCOMPARE(win.NumPed->text(), grid->model()->index(1, 2).data().toString());
    }

    // A search that cannot be read is said, never shown as no invoice.
    void invoiceSearchFailureIsSaid()
    {
        WindowDb w;
        seedBasics(w.db);
        w.db.exec(DbId::Trans, QStringLiteral("drop table NFPED"));
        MessageRecorder rec;
        TRepForDet045 win;
        win.show();
        win.ConNfClick();
        win.NF2->setText(QStringLiteral("X77"));
        win.BitBtn5Click();
        QCOMPARE(rec.texts().size(), 1);
        QVERIFY2(rec.texts().first().contains(QStringLiteral("ERRO")), qPrintable(rec.texts().first()));
    }

    void collectionNotice()
    {
        WindowDb w;
        seedBasics(w.db, {1, 0, 0, 5});
        seedOrder(w.db, {});
        MessageRecorder rec;
        rec.queueAnswers({Messages::Answer::Yes});
        const auto out = InvoicePosting(w.db.dm()).post(request(w.db.dm(), 100, QStringLiteral("NF-77"), QStringLiteral("300,00")));
        QCOMPARE(out.instalments.size(), 3);
        ReceivableInstalments store(w.db.dm());
        const auto rows = store.list(100, QStringLiteral("NF-77"));
        const report::PreparedReport pages =
            store.collectionNotice(rows, kCustomer, 1, {QStringLiteral("EMPRESA DOIS LTDA"), QStringLiteral("10/01/2025"),
                                                       QStringLiteral("30/60/90"), QStringLiteral("PAGAR NO BANCO")});
        const QString pdf = w.db.root() + QStringLiteral("/TitCob.pdf");
        pages.writePdf(pdf);
        const QString text = kqtest::pdfText(pdf);
        for (const QString& s : {QStringLiteral("CLIENTE CINCO LTDA"), QStringLiteral("EMPRESA DOIS LTDA"), QStringLiteral("NF-77/1"),
                                 QStringLiteral("NF-77/3"), QStringLiteral("09/02/2025"), QStringLiteral("10/04/2025"),
                                 QStringLiteral("100,00"), QStringLiteral("Total geral:"), QStringLiteral("300,00"),
                                 QStringLiteral("PAGAR NO BANCO"), QStringLiteral("30/60/90")})
            QVERIFY2(text.contains(s), qPrintable(s + QStringLiteral(" not in:\n") + text));

        // mailed: the PDF in the e-mail folder under the customer's name, listed for the mail window
        InstalmentReviewPanel panel(w.db.dm(), nullptr);
        panel.open({100, kCompany, kCustomer, kSeller, QStringLiteral("NF-77"), QStringLiteral("10/01/2025"),
                    QStringLiteral("30/60/90"), QStringLiteral("EMPRESA DOIS LTDA")});
        panel.PorEmail->setChecked(true);
        const QString mailed = panel.ImprimeCobClick();
        QVERIFY(QFileInfo(mailed).fileName().startsWith(QStringLiteral("TitCob_CLIENTE_CINCO_LTDA_")));
        QCOMPARE(QFileInfo(mailed).absolutePath(), QFileInfo(AppPaths::emailDir()).absoluteFilePath());
        QVERIFY(QFile::exists(mailed));
        QFile list(AppPaths::emailDir() + QStringLiteral("/Anexo000.TXT"));
        QVERIFY(list.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(list.readAll()).contains(QFileInfo(mailed).fileName()));
    }
};

KQ_REGISTER_TEST(TestInvoicePostingWindow, "test_invoice_posting_window");
#include "test_invoice_posting_window.moc"

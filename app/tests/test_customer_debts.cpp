/*
 * Seeds a small database with instalments of two customers and checks the debts panel and the
 * queries behind it: listing, filtering, searching, printing, editing, deleting and the jump to an
 * order. Instalments are named "company/sequence", such as "10/1", and lists are compared as such
 * names. init() builds a new database for each test, and Rig puts the panel into an active window,
 * because much of its work hangs on focus changes. Results from dialogs and reports come back
 * through process-wide places, orderDetail and the preview sink, which are reset around each test.
 */
#include "registries/customers/customer_debts.h"
#include "registries/customers/customer_debts_panel.h"
#include "app/tests/app_fixture.h"
#include "platform/report/report_preview.h"
#include "platform/tests/report_test_support.h"
#include "testsupport/pdf_text.h"
#include "testsupport/seed.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// Without paid or atraso a null of the column's type is bound, so the field stays NULL instead of
// 0 or an empty date. The document is "DOC" plus the title, so title 200/1 gives the DOC200/1 that
// the report test looks for.
void seedDebt(TestDb& db, int rep, int seq, int cli, const QDate& due, const QString& valor, int pedido, int situacao,
              const QString& nf, const QString& titulo, const QVariant& paid = {}, const QVariant& atraso = {})
{
    db.exec(DbId::Trans,
            QStringLiteral("insert into DEBCLI (REPRESENTADA, SEQ, DATAVENCIMENTO, VALOR, NRPEDIDO, SITUACAO, SALDOPEDIDO, "
                           "TITULO, CODCLI, CODVEN, NF, DATAPAGAMENTO, NRDIASATRASO, TIPO, DOCUMENTO) values "
                           "(:R, :S, :D, :V, :P, :Si, 0, :T, :C, 1, :N, :Pg, :A, 0, :Doc)"),
            {{QStringLiteral(":R"), rep}, {QStringLiteral(":S"), seq}, {QStringLiteral(":D"), due},
             {QStringLiteral(":V"), Money::parse(valor).toVariant()}, {QStringLiteral(":P"), pedido},
             {QStringLiteral(":Si"), situacao}, {QStringLiteral(":T"), titulo}, {QStringLiteral(":C"), cli},
             {QStringLiteral(":N"), nf}, {QStringLiteral(":Pg"), paid.isValid() ? paid : QVariant(QMetaType::fromType<QDate>())},
             {QStringLiteral(":A"), atraso.isValid() ? atraso : QVariant(QMetaType::fromType<int>())},
             {QStringLiteral(":Doc"), QStringLiteral("DOC") + titulo}});
}

// Writes the order header. An instalment whose order has none is left out of the report and cannot
// open its order.
void seedOrder(TestDb& db, int pedido, int cli, int company)
{
    kqtest::seed::header(db, QStringLiteral("CAPPED"), pedido, company, cli);
}

// Keeps the order of the rows, so comparing the result also checks the sorting.
QStringList keys(DebtsModel* m)
{
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
        out << QStringLiteral("%1/%2").arg(m->representada(r)).arg(m->seq(r));
    return out;
}

// For checks where the order of the rows is not part of the expectation. The list is taken by
// value, so the caller's stays as it is.
QStringList sorted(QStringList l)
{
    l.sort();
    return l;
}

// Stand-ins for windows of later subsystems, opened modally through the test's registry.
struct Opened {
    int count = 0;
    QVariant pedido;
};
// Global because the registry creates the dialog and the test has no pointer to it; init() resets
// it for each test.
Opened orderDetail;

class FakeOrderDetail : public QDialog {
protected:
    void showEvent(QShowEvent* e) override
    {
        ++orderDetail.count;
        // The caller passes the order number as a dynamic property, which must be set before the
        // window is shown.
        orderDetail.pedido = property("Pedido");
        QDialog::showEvent(e);
        // Queued rather than called here, so it runs inside the dialog's event loop and ends it;
        // otherwise the test would hang in a modal window.
        QTimer::singleShot(0, this, &QDialog::accept);
    }
};

// The company look-up: leaves QRep on the company it "chose".
class FakeCompanyLookup : public QDialog {
public:
    FakeCompanyLookup(TDMTab& dm, int code) : dm_(dm), code_(code) {}

protected:
    void showEvent(QShowEvent* e) override
    {
        // The choice goes back through QRep, left open on the chosen record, and not through a
        // return value, so it must be in place before the dialog is accepted.
        dm_.Q(QStringLiteral("QRep")).open(QStringLiteral("select * from REPRES where CODIGO = :C"),
                                           {{QStringLiteral(":C"), code_}});
        QDialog::showEvent(e);
        QTimer::singleShot(0, this, &QDialog::accept);
    }

private:
    TDMTab& dm_;
    int code_;
};

bool activate(QWidget& w)
{
    // Offscreen or slow window systems may take a moment to activate; the result is false when the
    // wait runs out.
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
}

// The panel over a stand-in page control, in an active window so focus changes run.
struct Rig {
    explicit Rig(TestDb& db) : list(db.dm()), host(list, reg), panel(db.dm(), host, CustomerDebtsPanel::mainWindow(), &tela)
    {
        // open() takes no customer: it shows the one this list stands on, so the list is loaded
        // first.
        list.LoadCustomerList();
        tela.resize(1100, 700);
        tela.show();
        tela.activateWindow();
    }
    // The order of these members matters. They are built from top to bottom, so reg and list exist
    // before host, and tela before panel. They are destroyed in reverse, so panel goes before the
    // tela it points to.
    WindowRegistry reg;
    CustomerList list;
    PanelHost host;
    QWidget tela;
    CustomerDebtsPanel panel;
};

}

class TestCustomerDebts : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void openingShowsCustomerAndLoadsHerDebts();
    void listBySituationAndCompany_data();
    void listBySituationAndCompany();
    void searchIgnoresCompanyAndSituation();
    void reportGroupsByCompanyWithSums();
    void editedCellIsWritten_data();
    void editedCellIsWritten();
    void editThroughTheGridEditor();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void keysInTheCompanyField();
    void cicloPedido();

private:
    // Made new by init() and dropped by cleanup(), so edits and deletions of one test or table row
    // do not reach the next.
    std::unique_ptr<TestDb> db_;
};

void TestCustomerDebts::init()
{
    // The session is shared by the process; codes such as CodCli and CicloOk would otherwise come
    // over from the test before.
    session() = Session{};
    orderDetail = {};
    db_ = std::make_unique<TestDb>();
    TestDb& d = *db_;
    seedCustomer(d, 1, QStringLiteral("MARIA SILVA"), 0, {}, QStringLiteral("11.111.111/0001-11"));
    seedCustomer(d, 2, QStringLiteral("JOSE MARIANO"));
    d.exec(DbId::Trans, QStringLiteral("insert into VENDEDOR (CODIGO, NOME) values (1, 'CARLOS VENDAS')"));
    seedCompany(d, 10, QStringLiteral("ALFA TECIDOS"));
    seedCompany(d, 20, QStringLiteral("BETA CALCADOS"));
    seedAgency(d, 1, QStringLiteral("11.222.333/0001-81"));
    // Orders 500 and 501 belong to customer 1, at companies 10 and 20, and 600 to customer 2.
    // There is no order 999 on purpose.
    seedOrder(d, 500, 1, 10);
    seedOrder(d, 501, 1, 20);
    seedOrder(d, 600, 2, 10);
    // 10/1 and 10/3 share the due date 10/03/2025 with invoices 100 and 090, so the order between
    // them depends on the invoice. 10/2 is the only settled instalment.
    seedDebt(d, 10, 1, 1, QDate(2025, 3, 10), QStringLiteral("1234,56"), 500, 0, QStringLiteral("100"), QStringLiteral("100/1"));
    seedDebt(d, 10, 2, 1, QDate(2025, 2, 10), QStringLiteral("100,10"), 500, 1, QStringLiteral("100"), QStringLiteral("100/2"),
             QDate(2025, 2, 9), 0);
    seedDebt(d, 10, 3, 1, QDate(2025, 3, 10), QStringLiteral("50,00"), 500, 0, QStringLiteral("090"), QStringLiteral("090/1"));
    // its order was never imported
    seedDebt(d, 10, 4, 1, QDate(2025, 4, 5), QStringLiteral("300,33"), 999, 0, QStringLiteral("777"), QStringLiteral("777/1"));
    // Has the same sequence as 10/1, so moving 10/1 to company 20 would collide with it.
    seedDebt(d, 20, 1, 1, QDate(2025, 1, 5), QStringLiteral("2000,00"), 501, 0, QStringLiteral("200"), QStringLiteral("200/1"),
             {}, 15);
    // The other customer's instalment also has invoice 100, to show that a search stays with the
    // current customer.
    seedDebt(d, 10, 9, 2, QDate(2025, 3, 1), QStringLiteral("10,00"), 600, 0, QStringLiteral("100"), QStringLiteral("X/1"));
}

void TestCustomerDebts::cleanup()
{
    // The report test's sink writes to one of its local variables, so it must not outlive that
    // test.
    report::setPreviewSink({});
    db_.reset();
}

void TestCustomerDebts::openingShowsCustomerAndLoadsHerDebts()
{
    MessageRecorder rec;
    Rig rig(*db_);
    QVERIFY(activate(rig.tela));
    CustomerDebtsPanel& p = rig.panel;
    QVERIFY(!p.isVisible());
    p.open();
    QVERIFY(p.isVisible());
    QCOMPARE(p.pos(), QPoint(0, 0));
    QCOMPARE(p.Title->text(), QStringLiteral("DEBITO DO CLIENTE - MARIA SILVA / 11.111.111/0001-11"));
    QCOMPARE(p.Seller->text(), QStringLiteral("Vendedor: CARLOS VENDAS"));
    QVERIFY(p.RepDebCli->hasFocus());
    QCOMPARE(session().CodCli, 1);
    // due date, then invoice
    QCOMPARE(keys(p.model()), (QStringList{"20/1", "10/2", "10/3", "10/1", "10/4"}));
    // The column is found by field name, so the test survives a change in the order of the grid's
    // columns.
    const int valor = CustomerDebts::gridFields().indexOf(QStringLiteral("VALOR"));
    // Row 3 is 10/1 in the list above; the seeded 1234,56 appears with a thousands dot.
    QCOMPARE(p.model()->data(p.model()->index(3, valor)).toString(), QStringLiteral("1.234,56"));
    QCOMPARE(p.model()->headerData(8, Qt::Horizontal).toString(), QStringLiteral("1=quitado"));
    // a customer whose seller is unknown: no seller label
    rig.list.RelocateCustomer(2);
    // Opening the visible panel again reloads it for the customer the list now stands on.
    p.open();
    QCOMPARE(p.Seller->text(), QString());
    QCOMPARE(keys(p.model()), QStringList{"10/9"});
    QVERIFY(rec.entries().isEmpty());
}

// Situation clicked (0 = none), company typed and left with Enter, the instalments listed.
void TestCustomerDebts::listBySituationAndCompany_data()
{
    QTest::addColumn<int>("situation");
    QTest::addColumn<QString>("company");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("all companies") << 0 << "0" << QStringList{"20/1", "10/2", "10/3", "10/1", "10/4"} << "" << "";
    QTest::newRow("empty field is every company") << 0 << "" << QStringList{"20/1", "10/2", "10/3", "10/1", "10/4"} << "" << "";
    QTest::newRow("settled") << 1 << "0" << QStringList{"10/2"} << "" << "";
    QTest::newRow("open") << 2 << "0" << QStringList{"20/1", "10/3", "10/1", "10/4"} << "" << "";
    // With a company chosen the test sorts the names before comparing, so these rows are written
    // in sorted order and not by due date.
    QTest::newRow("one company") << 0 << "10" << QStringList{"10/1", "10/2", "10/3", "10/4"} << "ALFA TECIDOS" << "";
    QTest::newRow("one company, open") << 2 << "10" << QStringList{"10/1", "10/3", "10/4"} << "ALFA TECIDOS" << "";
    // Company 20 has no settled instalment: the list is empty but the company's name still
    // appears.
    QTest::newRow("one company, settled") << 1 << "20" << QStringList{} << "BETA CALCADOS" << "";
    // The rows are those left by the click on situation 2, the open ones of both companies; the
    // refused code 99 does not reload them.
    QTest::newRow("unknown company: list unchanged") << 2 << "99" << QStringList{"20/1", "10/3", "10/1", "10/4"} << ""
                                                    << "Registro Inexiste";
}

void TestCustomerDebts::listBySituationAndCompany()
{
    QFETCH(int, situation);
    QFETCH(QString, company);
    QFETCH(QStringList, rows);
    QFETCH(QString, name);
    QFETCH(QString, message);
    MessageRecorder rec;
    Rig rig(*db_);
    QVERIFY(activate(rig.tela));
    CustomerDebtsPanel& p = rig.panel;
    p.open();
    if (situation) {
        // the click reloads at once, through the company field
        QTest::mouseClick(p.TipoDebCli->item(situation), Qt::LeftButton);
        QCOMPARE(p.TipoDebCli->itemIndex(), situation);
        QVERIFY(p.RepDebCli->hasFocus());
        // The click ends in the company field and not in the grid, whose entry would set this to
        // 1.
        QCOMPARE(session().CicloOk, 0);
    }
    p.RepDebCli->setText(company);
    QTest::keyClick(p.RepDebCli, Qt::Key_Return);
    // A name in the row means that a valid company was typed. Only lists over all companies are
    // compared in their exact order.
    const bool narrowed = !name.isEmpty();
    QCOMPARE(narrowed ? sorted(keys(p.model())) : keys(p.model()), rows);
    QCOMPARE(p.LRDebCli->text(), name);
    QCOMPARE(rec.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    // The focus may return only after pending events have run, so this is retried instead of
    // checked once.
    if (!message.isEmpty())
        QTRY_VERIFY(p.RepDebCli->hasFocus());
    // An emptied field is filled with 0, the code for all companies.
    if (company.isEmpty())
        QCOMPARE(p.RepDebCli->text(), QStringLiteral("0"));
}

void TestCustomerDebts::searchIgnoresCompanyAndSituation()
{
    MessageRecorder rec;
    Rig rig(*db_);
    QVERIFY(activate(rig.tela));
    CustomerDebtsPanel& p = rig.panel;
    p.open();
    // Settled together with company 20 gives an empty list, so rows found by the search below
    // prove that it ignores both choices.
    QTest::mouseClick(p.TipoDebCli->item(1), Qt::LeftButton); // settled
    p.RepDebCli->setText(QStringLiteral("20"));
    QTest::keyClick(p.RepDebCli, Qt::Key_Return);
    QCOMPARE(keys(p.model()), QStringList());

    // every keystroke searches the whole text, exactly; the other customer's NF 100 stays out
    QTest::keyClicks(p.Pesquisa, QStringLiteral("10"));
    // "10" is the beginning of invoice 100 but not the whole of it, so nothing is found until the
    // second 0 is typed.
    QCOMPARE(keys(p.model()), QStringList());
    QTest::keyClicks(p.Pesquisa, QStringLiteral("0"));
    QCOMPARE(sorted(keys(p.model())), (QStringList{"10/1", "10/2"}));
    // The typed value must not stand in the statement's text; it is passed as a parameter.
    QVERIFY(!db_->dm().Q(QStringLiteral("QDebCli")).sql().contains(QStringLiteral("100")));

    // emptying the field: the entry load again, every company, the situation chosen
    p.Pesquisa->clear();
    // 10/2 belongs to company 10: the company 20 typed before is dropped, while the choice
    // "settled" still holds.
    QCOMPARE(keys(p.model()), QStringList{"10/2"});

    // by order; an order text that is no whole number finds nothing, quietly
    QTest::mouseClick(p.TipPes->item(1), Qt::LeftButton);
    QCOMPARE(p.TipPes->itemIndex(), 1);
    p.Pesquisa->setText(QStringLiteral("500"));
    // The same field now looks for the order number, and 500 is the order of these three
    // instalments.
    QCOMPARE(sorted(keys(p.model())), (QStringList{"10/1", "10/2", "10/3"}));
    p.Pesquisa->setText(QStringLiteral("50a"));
    QCOMPARE(keys(p.model()), QStringList());
    QVERIFY(rec.entries().isEmpty());
    // the field writes in capitals
    QTest::keyClicks(p.Pesquisa, QStringLiteral("b"));
    // The "a" set by the program has become a capital as well: 50a plus a typed b gives 50AB.
    QCOMPARE(p.Pesquisa->text(), QStringLiteral("50AB"));
}

void TestCustomerDebts::reportGroupsByCompanyWithSums()
{
    MessageRecorder rec;
    // the rows: in ORDEM order, the instalment without an order header left out, its number kept
    CustomerDebts debts(db_->dm(), session());
    // Customer 1, company 0 for no company filter, and both situations.
    report::MemoryDataset rows = debts.PrintCustomerDebts(1, 0, CustomerDebts::All);
    QStringList seen;
    for (bool more = rows.first(); more; more = rows.next())
        seen << rows.value(QStringLiteral("Seq")).toString() + u':' + rows.value(QStringLiteral("Nf")).toString();
    // same company and due date: by invoice
    QCOMPARE(seen, (QStringList{"2:100", "3:090", "1:100", "5:200"}));
    // The loop above ran past the last row, so the cursor goes back before values are read.
    rows.first();
    // The key begins with the company in six digits, 000010, and the due date as 20250210. With
    // fixed widths and the year first, sorting it as text puts company before date.
    QCOMPARE(rows.value(QStringLiteral("ORDEM")).toString(), QStringLiteral("00001020250210MARIA SILVA100000001"));
    QCOMPARE(rows.value(QStringLiteral("Valor")).value<Money>(), Money::parse(QStringLiteral("100,10")));
    // With a company given only 20/1 is left; with Settled below only 10/2.
    QCOMPARE(debts.PrintCustomerDebts(1, 20, CustomerDebts::All).rowCount(), 1);
    QCOMPARE(debts.PrintCustomerDebts(1, 0, CustomerDebts::Settled).rowCount(), 1);

    // the printed report, from the panel
    std::optional<report::PreparedReport> captured;
    // The sink hands the finished report to the test, which keeps a copy to look at after the
    // click returns.
    report::setPreviewSink([&](const report::PreparedReport& r) { captured = r; });
    Rig rig(*db_);
    QVERIFY(activate(rig.tela));
    rig.panel.open();
    rig.panel.ExecutaClick();
    QVERIFY(captured.has_value());
    // The button must be ready for another print, with its usual caption.
    QVERIFY(rig.panel.Executa->isEnabled());
    QCOMPARE(rig.panel.Executa->text(), QStringLiteral("IMPRIMIR"));
    QVERIFY(rec.entries().isEmpty());
    // the grid keeps its list
    QCOMPARE(keys(rig.panel.model()), (QStringList{"20/1", "10/2", "10/3", "10/1", "10/4"}));

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("debitos.pdf"));
    captured->writePdf(pdf);
    const QString text = kqtest::pdfText(pdf);
    QVERIFY2(!text.isEmpty(), "pdftotext is missing or failed");
    // The grand total is 1.234,56 + 100,10 + 50,00 + 2.000,00 = 3.384,66. The 300,33 of the
    // instalment without an order header is not in it. 09/02/2025 is the payment date of 10/2.
    for (const QString& s : {QStringLiteral("DÉBITOS DOS CLIENTES"), QStringLiteral("AGENCIA 1"),
                             QStringLiteral("SEM DATA"), QStringLiteral("MARIA SILVA"),
                             QStringLiteral("Sem Filtro Representada"), QStringLiteral("Título"),
                             QStringLiteral("Dt.Venc."), QStringLiteral("Documento"), QStringLiteral("DOC200/1"),
                             QStringLiteral("09/02/2025"), QStringLiteral("Totais:"), QStringLiteral("3.384,66"),
                             QStringLiteral("Impresso em: ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")),
                             QStringLiteral("Pagina 1 de 1")})
        QVERIFY2(text.contains(s), qPrintable(s));
    // company groups in code order, each with its customer group
    const int alfa = text.indexOf(QStringLiteral("10 - ALFA TECIDOS"));
    const int beta = text.indexOf(QStringLiteral("20 - BETA CALCADOS"));
    // indexOf gives -1 for a missing text, so alfa is checked against 0; beta above alfa is then
    // found as well.
    QVERIFY(alfa >= 0 && beta > alfa);
    QCOMPARE(text.count(QStringLiteral("MARIA SILVA")), 3); // filter line and two customer groups
    // sums: customer group and company group of ALFA; row, customer and company of BETA
    QCOMPARE(text.count(QStringLiteral("1.384,66")), 2);
    // 1.384,66 is 1.234,56 + 100,10 + 50,00 of company 10. Company 20 has one instalment, so its
    // row and its sums show the same 2.000,00.
    QCOMPARE(text.count(QStringLiteral("2.000,00")), 3);
    // Within company 10 the titles follow due date and then invoice: February first, then 090
    // before 100 in March.
    QVERIFY(text.indexOf(QStringLiteral("100/2")) < text.indexOf(QStringLiteral("090/1")));
    QVERIFY(text.indexOf(QStringLiteral("090/1")) < text.indexOf(QStringLiteral("100/1")));
    // The sum of the first company must be printed before the second company's heading.
    QVERIFY(text.indexOf(QStringLiteral("1.384,66")) < beta);
    // no order header: not printed
    QVERIFY(!text.contains(QStringLiteral("777/1")));
    QVERIFY(!text.contains(QStringLiteral("300,33")));

    // one company chosen: its name is the filter line
    captured.reset();
    rig.panel.RepDebCli->setText(QStringLiteral("20"));
    QTest::keyClick(rig.panel.RepDebCli, Qt::Key_Return);
    rig.panel.ExecutaClick();
    // captured was emptied before this second print, so a value here cannot be the first report.
    QVERIFY(captured.has_value());
    QStringList printed;
    // Reads the texts from the prepared pages directly, without going through a PDF file.
    for (int pg = 0; pg < captured->pageCount(); ++pg)
        printed << reporttest::texts(*captured, pg);
    QVERIFY(printed.contains(QStringLiteral("BETA CALCADOS")));
    QVERIFY(!printed.contains(QStringLiteral("10 - ALFA TECIDOS")));
}

// A cell of instalment 10/1 posted with a text: the message (empty when it is written) and
// the cell as stored afterwards.
void TestCustomerDebts::editedCellIsWritten_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("stored");
    // A thousands dot and a single decimal are accepted, and the value comes back as 1.234,50.
    QTest::newRow("value") << "VALOR" << "1.234,5" << "" << "1.234,50";
    // A large amount shows that no cents are lost on the way to the database and back.
    QTest::newRow("value, cents kept") << "VALOR" << "99999999,99" << "" << "99.999.999,99";
    QTest::newRow("due date") << "DATAVENCIMENTO" << "15/06/2025" << "" << "15/06/2025";
    QTest::newRow("payment date") << "DATAPAGAMENTO" << "01/04/2025" << "" << "01/04/2025";
    QTest::newRow("days late") << "NRDIASATRASO" << "7" << "" << "7";
    QTest::newRow("settled") << "SITUACAO" << "1" << "" << "1";
    QTest::newRow("title") << "TITULO" << "NOVO/1" << "" << "NOVO/1";
    // The form is right but February has no 31st, so the date is refused and the old one stays.
    QTest::newRow("bad date") << "DATAVENCIMENTO" << "31/02/2025" << "DATA INVÁLIDA - USE DD/MM/AAAA" << "10/03/2025";
    QTest::newRow("bad value") << "VALOR" << "12,3x" << "NÚMERO INVÁLIDO EM \"VALOR\": 12,3x" << "1.234,56";
    QTest::newRow("value required") << "VALOR" << "" << "CAMPO OBRIGATÓRIO" << "1.234,56";
    // This message names the column by its heading in the grid and not by the field name NRPEDIDO.
    QTest::newRow("bad order number") << "NRPEDIDO" << "5a" << "NÚMERO INVÁLIDO EM \"NrPed.\": 5a" << "500";
    QTest::newRow("situation 0 or 1") << "SITUACAO" << "2" << "SITUAÇÃO DEVE SER 0 (ABERTO) OU 1 (QUITADO)" << "0";
    // The text has 21 characters, one more than the title may have.
    QTest::newRow("title too long") << "TITULO" << "123456789012345678901" << "TEXTO COM MAIS DE 20 CARACTERES"
                                    << "100/1";
    QTest::newRow("unknown company") << "REPRESENTADA" << "99" << "Registro Inexiste" << "10";
    // Company and sequence form the key; 10/1 moved to company 20 would become 20/1, which exists.
    QTest::newRow("key taken") << "REPRESENTADA" << "20" << "JÁ EXISTE UM TÍTULO COM ESTA SEQUÊNCIA NESTA REPRESENTADA"
                               << "10";
}

void TestCustomerDebts::editedCellIsWritten()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QString, stored);
    MessageRecorder rec;
    Rig rig(*db_);
    QVERIFY(activate(rig.tela));
    CustomerDebtsPanel& p = rig.panel;
    p.open();
    DebtsModel* m = p.model();
    const int column = CustomerDebts::gridFields().indexOf(field);
    const int row = m->rowOf(10, 1);
    p.DBGridDebCli->setCurrentIndex(m->index(row, column));
    // setData() returns true exactly when the row expects no message.
    QCOMPARE(m->setData(m->index(row, column), text), message.isEmpty());
    QCOMPARE(rec.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    // the grid and QDebCli stay on the instalment, re-read
    QCOMPARE(m->rowOf(10, 1), row);
    QCOMPARE(p.DBGridDebCli->currentIndex().row(), row);
    // The query's own cursor must stand on the edited instalment too, not only the grid's
    // selection.
    QCOMPARE(db_->dm().Q(QStringLiteral("QDebCli")).integer(QStringLiteral("SEQ")), 1);
    QCOMPARE(m->data(m->index(row, column)).toString(), stored);
    // and the database holds the same
    p.RepDebCliEnter();
    // RepDebCliEnter() has loaded the list again, so the row is looked up afresh: an edited due
    // date may have moved it.
    QCOMPARE(m->data(m->index(m->rowOf(10, 1), column)).toString(), stored);
    // 15/06/2025 is later than the other due dates, so the instalment is now last. Right after the
    // edit it was still in its old row.
    if (field == u"DATAVENCIMENTO" && message.isEmpty())
        QCOMPARE(m->rowOf(10, 1), m->rowCount() - 1); // sorted by the new date
    // Compares the amount as stored, so the grid's formatting cannot hide a rounding.
    if (field == u"VALOR")
        QCOMPARE(Money::fromVariant(db_->scalar(DbId::Trans, QStringLiteral("select VALOR from DEBCLI where "
                                                                            "REPRESENTADA = 10 and SEQ = 1"))),
                 Money::parse(stored));
}

void TestCustomerDebts::editThroughTheGridEditor()
{
    MessageRecorder rec;
    Rig rig(*db_);
    QVERIFY(activate(rig.tela));
    CustomerDebtsPanel& p = rig.panel;
    p.open();
    DebtsModel* m = p.model();
    const int column = CustomerDebts::gridFields().indexOf(QStringLiteral("VALOR"));
    p.DBGridDebCli->setFocus();
    QVERIFY(p.DBGridDebCli->hasFocus());
    // The cell is chosen after the grid got the focus, and F2 then opens the editor on it.
    p.DBGridDebCli->setCurrentIndex(m->index(m->rowOf(10, 3), column));
    QTest::keyClick(p.DBGridDebCli, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    // The cast gives null when no editor took the focus, and the test stops here before using it.
    QVERIFY(qobject_cast<QLineEdit*>(editor));
    QCOMPARE(qobject_cast<QLineEdit*>(editor)->text(), QStringLiteral("50,00"));
    // The old text is selected so that typing replaces 50,00 instead of adding to it.
    qobject_cast<QLineEdit*>(editor)->selectAll();
    QTest::keyClicks(editor, QStringLiteral("75,25"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor may hand over its text only when events are processed, so the cell is checked
    // repeatedly until it changes.
    QTRY_COMPARE(m->data(m->index(m->rowOf(10, 3), column)).toString(), QStringLiteral("75,25"));
    QCOMPARE(Money::fromVariant(db_->scalar(DbId::Trans,
                                            QStringLiteral("select VALOR from DEBCLI where REPRESENTADA = 10 and SEQ = 3"))),
             Money::parse(QStringLiteral("75,25")));
    QCOMPARE(p.DBGridDebCli->currentIndex().row(), m->rowOf(10, 3));
    QVERIFY(rec.entries().isEmpty());
}

void TestCustomerDebts::deleteAsksFirst_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("confirmed") << true;
    QTest::newRow("refused") << false;
}

void TestCustomerDebts::deleteAsksFirst()
{
    QFETCH(bool, yes);
    MessageRecorder rec;
    // Queued before the key is pressed, because the question is asked and answered within that key
    // press.
    rec.queueAnswers({yes ? Messages::Answer::Yes : Messages::Answer::No});
    Rig rig(*db_);
    QVERIFY(activate(rig.tela));
    CustomerDebtsPanel& p = rig.panel;
    p.open();
    p.DBGridDebCli->setFocus();
    p.DBGridDebCli->setCurrentIndex(p.model()->index(p.model()->rowOf(10, 2), 0));
    QTest::keyClick(p.DBGridDebCli, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(rec.texts(Messages::Window::Question), QStringList{QStringLiteral("EXCLUI ESTE TÍTULO?")});
    // Counts in the table itself, so a row that vanished only from the grid would be noticed.
    QCOMPARE(db_->scalar(DbId::Trans, QStringLiteral("select count(*) from DEBCLI where REPRESENTADA = 10 and SEQ = 2"))
                 .toInt(),
             yes ? 0 : 1);
    // rowOf() gives a negative number for an instalment that is not listed. The customer has five,
    // so four are left after a confirmed deletion.
    QCOMPARE(p.model()->rowOf(10, 2) >= 0, !yes);
    QCOMPARE(p.model()->rowCount(), yes ? 4 : 5);
}

void TestCustomerDebts::keysInTheCompanyField()
{
    MessageRecorder rec;
    Rig rig(*db_);
    TDMTab& dm = db_->dm();
    // Registered under the name by which the panel asks for the company look-up; this one always
    // chooses company 20.
    rig.reg.registerFactory(QStringLiteral("TRepForDet023"), [&dm] { return new FakeCompanyLookup(dm, 20); });
    QVERIFY(activate(rig.tela));
    CustomerDebtsPanel& p = rig.panel;
    p.open();
    p.RepDebCli->clear();
    QTest::keyClicks(p.RepDebCli, QStringLiteral("1a2-b"));
    // The letters and the hyphen are dropped as they are typed, which leaves 1 and 2.
    QCOMPARE(p.RepDebCli->text(), QStringLiteral("12"));

    // F2: the look-up's company goes into the field, the customer list stands on the customer
    rig.list.RelocateCustomer(1);
    QTest::keyClick(p.RepDebCli, Qt::Key_F2);
    QCOMPARE(p.RepDebCli->text(), QStringLiteral("20"));
    QCOMPARE(rig.host.relocations, (QList<int>{1, 1}));
    // The current customer is kept in the session, and after the look-up the list still stands on
    // her.
    QCOMPARE(session().CodCliGuarda, 1);
    QCOMPARE(rig.list.TakeCurrentCustomerCode(), 1);
    // the button does the same
    p.RepDebCli->setText(QStringLiteral("0"));
    p.F2->click();
    QCOMPARE(p.RepDebCli->text(), QStringLiteral("20"));

    // Esc closes the panel; the code left in the field is not looked up
    p.RepDebCli->setText(QStringLiteral("99"));
    // Closing takes the focus from the field, which on other occasions looks up the code; the
    // empty message list below shows that 99 was not looked up.
    QTest::keyClick(p.RepDebCli, Qt::Key_Escape);
    QVERIFY(!p.isVisible());
    QCOMPARE(rig.host.closings, QList<bool>{false});
    QVERIFY(rec.entries().isEmpty());

    // "SAIR" after opening again
    QVERIFY(activate(rig.tela));
    p.open();
    QVERIFY(p.RepDebCli->hasFocus());
    p.Sair->click();
    QVERIFY(!p.isVisible());
    // The host is told of each closing, by Esc and by the button alike, with the same value false.
    QCOMPARE(rig.host.closings, (QList<bool>{false, false}));
    QVERIFY(rec.entries().isEmpty());
}

void TestCustomerDebts::cicloPedido()
{
    MessageRecorder rec;
    Rig rig(*db_);
    QVERIFY(activate(rig.tela));
    CustomerDebtsPanel& p = rig.panel;
    // the order-detail window is not there yet: the button waits for it
    p.open();
    QVERIFY(!p.CicloPed->isEnabled());

    // The registry is asked again at each opening, so the button becomes usable in the same panel
    // once the window is registered.
    rig.reg.registerWindow<FakeOrderDetail>(QStringLiteral("TRepForDet083"));
    p.open();
    QVERIFY(p.CicloPed->isEnabled());
    // no instalment chosen yet
    p.CicloPedClick();
    QCOMPARE(rec.texts(), QStringList{QStringLiteral("DEVE SELECIONAR O TITULO")});
    // Back in the company field, and no window has opened.
    QVERIFY(p.RepDebCli->hasFocus());
    QCOMPARE(orderDetail.count, 0);

    // after entering the grid, twice without leaving it
    rec.clear();
    QVERIFY(activate(rig.tela));
    p.DBGridDebCli->setFocus();
    // Entering the grid sets this flag; before it was set, the click above was answered with the
    // request to choose a title.
    QCOMPARE(session().CicloOk, 1);
    p.DBGridDebCli->setCurrentIndex(p.model()->index(p.model()->rowOf(20, 1), 0));
    p.CicloPed->click();
    QCOMPARE(orderDetail.count, 1);
    // 20/1 was seeded with order 501, so the number comes from the current row.
    QCOMPARE(orderDetail.pedido.toInt(), 501);
    QCOMPARE(rig.host.relocations, QList<int>{1});
    p.CicloPed->click();
    QCOMPARE(orderDetail.count, 2);

    // an instalment whose order header is missing: said so, no window
    QVERIFY(activate(rig.tela));
    p.DBGridDebCli->setFocus();
    p.DBGridDebCli->setCurrentIndex(p.model()->index(p.model()->rowOf(10, 4), 0));
    // 10/4 refers to order 999, which has no header. The count stays at 2, so the order window is
    // not opened empty.
    p.CicloPedClick();
    QCOMPARE(rec.texts(), QStringList{QStringLiteral("O PEDIDO DESTE TÍTULO NÃO ESTÁ CADASTRADO")});
    QCOMPARE(orderDetail.count, 2);
}

KQ_REGISTER_TEST(TestCustomerDebts, "test_customer_debts");
#include "test_customer_debts.moc"

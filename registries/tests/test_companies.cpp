/*
 * Tests the represented companies from the record up to the windows: how CompanyRecord turns into
 * column values, what CompanyStore refuses to save or to use as a folder, and how TRepForDet022
 * and the look-up list TRepForDet023 behave under keys and clicks. A window test seeds rows, loads
 * a company by typing its code and Return, changes controls, clicks a button and then reads the
 * tables directly. The data lies in two databases, Trans with the company and its options and Main
 * with orders and contacts, so a deletion has to span both. rec_, from the base class, records the
 * messages and gives the queued answers.
 */
#include "registries/company_lookup_023.h"
#include "registries/company_store.h"
#include "registries/tests/company_window_fixture.h"
#include "registries/represented_companies_022.h"
#include "data/db_error.h"
#include "data/session.h"
#include "platform/core/money.h"
#include "platform/core/app_paths.h"
#include "testsupport/seed.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "testsupport/window_controls.h"
#include "ui/lookup_list_model.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace {

// The trade name gets " LTDA" added, so a search can tell it from the plain name. ESTADO 0 is an
// active company, 1 a deactivated one, and an invalid QVariant stores null.
void seedCompany(TestDb& db, int code, const QString& name, QVariant estado = 0)
{
    kqtest::seed::company(db, code, name, {{"NOMEFANTASIA", name + QStringLiteral(" LTDA")}, {"ESTADO", estado}});
}

// The switches as stored: one character for each position, compared raw or read through
// CompanyOptions.
QString options(TestDb& db, int company)
{
    return db.scalar(DbId::Trans, QStringLiteral("select PARAMETRO from PAREMP where CODIGO = :C"), {{QStringLiteral("C"), company}})
        .toString();
}

// A column name cannot be a bound parameter, so it is put into the statement as text; callers pass
// fixed names. A null result can mean a null column or, as the deletion tests use it, that the row
// is gone.
QVariant companyColumn(TestDb& db, int company, const QString& col)
{
    return db.scalar(DbId::Trans, QStringLiteral("select %1 from REPRES where CODIGO = :C").arg(col), {{QStringLiteral("C"), company}});
}

// Return in the code field is what triggers the load. With an empty code it starts a new record
// instead, and the field then shows INC.
void companyTypeCode(RegistryWindow& w, const QString& code)
{
    kqtest::control<QLineEdit>(w, QStringLiteral("Codigo"))->setFocus();
    QTest::keyClicks(kqtest::control<QLineEdit>(w, QStringLiteral("Codigo")), code);
    QTest::keyClick(kqtest::control<QLineEdit>(w, QStringLiteral("Codigo")), Qt::Key_Return);
}

// Reads the codes from top to bottom, so comparing the list checks the order of the rows too.
QStringList listedCodes(TRepForDet023& l)
{
    QStringList out;
    for (int r = 0; r < l.listModel()->rowCount(); ++r)
        out << l.listModel()->data(l.listModel()->index(r, 0)).toString();
    return out;
}
}

// Each test makes its own TestDb before the window that uses it, so no test depends on rows left
// by another.
class CompaniesTest : public CompanyWindowTest {
    Q_OBJECT
private slots:

    void recordDefaults();
    void recordPedRep_data();
    void recordPedRep();
    void badNumberRefusesSave();
    void unreadNumberNeverStoredAsZero_data();
    void unreadNumberNeverStoredAsZero();
    void folderNamesStayInside();

    void firstCompanyGetsCodeOneWithItsOptions();
    void loadCreatesMissingOptionRow();
    void registrySaveKeepsOtherWindowsSwitches();
    void saveWithoutNewLogoKeepsFigura();
    void tabSaveKeepsRecordOnScreen();
    void unknownSellerKeepsTheFocus_data();
    void unknownSellerKeepsTheFocus();

    void lookupHidesDeactivated_data();
    void lookupHidesDeactivated();
    void lookupSearchColumns();

    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void deleteFailureIsReportedAsFailure();

};

void CompaniesTest::recordDefaults()
{
    CompanyRecord r;
    r.Nome = QStringLiteral("FABRICA");
    // The postal code is emptied by hand to show that a blank one is still stored in its own form,
    // 000000.00, and not as the ".." of the other blank texts.
    r.Cep.clear();
    // prepare() returns the refusal as text, so an empty result means that the record may be
    // saved.
    QVERIFY(r.prepare().isEmpty());
    const QVariantMap v = r.values();
    QCOMPARE(v.value(QStringLiteral("NOME")).toString(), QStringLiteral("FABRICA"));
    for (const char* c : {"NOMEFANTASIA", "EMAIL", "SITE", "IE", "CNPJ", "ENDERECO", "BAIRRO", "CIDADE", "UF", "NUMEMP",
                          "TABPREVIG", "DIREMAIL", "DIRFIG", "TABPREENVPED"})
        QCOMPARE(v.value(QLatin1String(c)).toString(), QStringLiteral(".."));
    QCOMPARE(v.value(QStringLiteral("CEP")).toString(), QStringLiteral("000000.00"));
    QCOMPARE(v.value(QStringLiteral("NRREPRESENTADA")).toString(), QStringLiteral("0"));
    for (const char* c : {"PEDSEQ", "DIADOMES", "TIPCAR", "CODVEN", "QTDFRA", "LANREF"})
        QCOMPARE(v.value(QLatin1String(c)).toInt(), 0);
    QCOMPARE(v.value(QStringLiteral("TIPORELATORIO")).toInt(), 1);
    QCOMPARE(v.value(QStringLiteral("REFERENCIABANCARIA")).toString(), QStringLiteral(" "));
    // The logo is left out altogether, not given as null: a save built from these values cannot
    // overwrite a stored picture.
    QVERIFY(!v.contains(QStringLiteral("FIGURA")));
    QCOMPARE(v.size(), 47); // every column but CODIGO and FIGURA
}

void CompaniesTest::recordPedRep_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("read");
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("1 sequential") << 1 << 1;
    QTest::newRow("2 typed") << 2 << 2;
    // A value that is neither 1 nor 2 is read as 0, so an unknown mode in the table never reaches
    // the window.
    QTest::newRow("7 unknown") << 7 << 0;
}

void CompaniesTest::recordPedRep()
{
    QFETCH(int, stored);
    QFETCH(int, read);
    TestDb db;
    // The report type 25 lies outside the range and must be read as 0, which is not the 1 a fresh
    // record has. The other columns stay null.
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, PEDREP, TIPORELATORIO) values (1, :P, 25)"),
            {{QStringLiteral("P"), stored}});
    SharedQuery& q = db.dm().Q(QStringLiteral("QRep"));
    q.open(QStringLiteral("select * from REPRES"));
    const CompanyRecord r = CompanyRecord::fromRow(q);
    QCOMPARE(r.PedRep, read);
    QCOMPARE(r.TipoRelatorio, 0); // outside 0-20
    QCOMPARE(r.Nome, QString());  // null columns keep their reset value
}

// The comma is the decimal sign: "7,5" becomes 7.5. "1x" is refused as a whole and not cut down to
// 1, and the message names the field by its caption.
void CompaniesTest::badNumberRefusesSave()
{
    CompanyRecord r;
    r.PercIpi = QStringLiteral("1x");
    QVERIFY(r.prepare().contains(QStringLiteral("Percentual de IPI")));
    r.PercIpi = QStringLiteral("7,5");
    QVERIFY(r.prepare().isEmpty());
    QCOMPARE(r.values().value(QStringLiteral("PERCIPI")).toDouble(), 7.5);
}

// A number field that does not read is refused by its caption by the record itself, so a save
// that skips prepare() stores nothing rather than 0; a blank field is still 0.
void CompaniesTest::unreadNumberNeverStoredAsZero_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    QTest::newRow("commission") << "PERCENTUALCOMISSAO" << "10,,5" << "Percentual de comissão";
    QTest::newRow("IPI") << "PERCIPI" << "1x" << "Percentual de IPI";
    // A point is not taken as the decimal sign, so 12.5 is refused and not read as 12.5 or 125.
    QTest::newRow("invoicing commission") << "PERCOMFAT" << "12.5" << "Percentual de comissão no faturamento";
    QTest::newRow("order sequence") << "PEDSEQ" << "5a" << "Seq.do Pedido da Representada";
    // 1,5 would be a good percentage, but a day of the month must be a whole number.
    QTest::newRow("day of the month") << "DIADOMES" << "1,5" << "Dia do mes";
    QTest::newRow("wallet type") << "TIPCAR" << "dois" << "Cod. Tipo Cart.";
    QTest::newRow("seller") << "CODVEN" << "7-" << "Vendedor";
}

void CompaniesTest::unreadNumberNeverStoredAsZero()
{
    QFETCH(QString, column);
    QFETCH(QString, text);
    QFETCH(QString, caption);
    // Ties each column name to the record field behind it, so one test body can spoil whichever
    // field the row names.
    const QMap<QString, QString CompanyRecord::*> fields{
        {QStringLiteral("PERCENTUALCOMISSAO"), &CompanyRecord::PercentualComissao},
        {QStringLiteral("PERCIPI"), &CompanyRecord::PercIpi},
        {QStringLiteral("PERCOMFAT"), &CompanyRecord::PerComFat},
        {QStringLiteral("PEDSEQ"), &CompanyRecord::PedSeq},
        {QStringLiteral("DIADOMES"), &CompanyRecord::DiaDoMes},
        {QStringLiteral("TIPCAR"), &CompanyRecord::TipCar},
        {QStringLiteral("CODVEN"), &CompanyRecord::CodVen}};
    TestDb db;
    CompanyRecord blank;
    blank.Nome = QStringLiteral("FABRICA");
    // blank number fields are 0 without prepare() too
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        QCOMPARE(blank.values().value(it.key()).toDouble(), 0.0);
    CompanyRecord r = blank;
    // Spoils one field and leaves the others blank, so the refusal can come from this field alone.
    r.*fields.value(column) = text;
    const QString refusal = Money::unreadMessage(caption, text);
    // values() throws where prepare() returns a text. Reaching the line after the call means the
    // text was taken for a number, and the test fails there.
    try {
        r.values();
        QFAIL("read as a number");
    } catch (const DbError& e) {
        QCOMPARE(e.message(), refusal);
    }
    // the store never writes it
    CompanyStore store(db.dm());
    try {
        // The refusal has to come before anything is written; the count of rows afterwards proves
        // that no half-filled company was left in the table.
        store.save(0, r, {});
        QFAIL("saved");
    } catch (const DbError& e) {
        QCOMPARE(e.message(), refusal);
    }
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select count(*) from REPRES")).toInt(), 0);
    // prepare() refuses it in the same words
    CompanyRecord prepared = r;
    QCOMPARE(prepared.prepare(), refusal);
}

void CompaniesTest::folderNamesStayInside()
{
    TestDb db;
    // Any step upwards in the stored path gives an empty result, even though the path begins in a
    // plausible folder.
    QVERIFY(CompanyStore::pdfCopyFolder(QStringLiteral("C:\\RepQuib\\Pdf\\..\\..\\fora")).isEmpty());
    // Just the last folder name of the Windows path is kept and placed below the data root:
    // C:\RepQuib\PdfFabrica becomes PdfFabrica under db.root().
    QCOMPARE(CompanyStore::pdfCopyFolder(QStringLiteral("C:\\RepQuib\\PdfFabrica")), db.root() + QStringLiteral("/PdfFabrica"));
    QVERIFY(CompanyStore::pdfCopyFolder(QStringLiteral("..")).isEmpty());
    const QString dir = db.root() + QStringLiteral("/Fotos");
    // Product codes are handled differently from folders: they are not refused but must give a
    // file directly in the folder. A/B\C may not lead into a subfolder A, and ".." may not lead
    // out.
    for (const QString& code : {QStringLiteral("../../etc/passwd"), QStringLiteral("A/B\\C"), QStringLiteral("..")}) {
        const QString f = CompanyStore::fileInFolder(dir, code, QStringLiteral(".jpg"));
        QVERIFY2(QFileInfo(f).absolutePath() == QDir(dir).absolutePath(), qPrintable(f));
    }
}

// Follows one new company through the window into both tables and back. The table is empty, so the
// code given on saving is 1.
void CompaniesTest::firstCompanyGetsCodeOneWithItsOptions()
{
    TestDb db;
    TRepForDet022 w;
    QVERIFY(showActive(w));
    companyTypeCode(w, QString());
    QCOMPARE(kqtest::control<QLineEdit>(w, QStringLiteral("Codigo"))->text(), QStringLiteral("INC"));
    w.Nome->setText(QStringLiteral("TECIDOS NORTE"));
    w.OptionBoxes.value(CompanyOption::CasaDecimalValor)->setChecked(true);
    w.OptionBoxes.value(CompanyOption::EnvCopExc)->setChecked(true);
    // Cp1 is a pair of buttons but a single switch in the options: button 1 stores it as on, and
    // the reload must bring checkedId() back to 1.
    w.Cp1->button(1)->setChecked(true);
    w.TipEnd->setChecked(true);
    w.TipoRel->setCurrentIndex(14);
    // This box stands for order numbering mode 2, which is why PEDREP is compared with 2 below.
    // After the reload PedSeq, the box of the other mode, must be off.
    w.PedBlo->setChecked(true);
    QTest::mouseClick(kqtest::registrySave(w), Qt::LeftButton);
    // A message at this point would mean that the save complained; its text is joined into the
    // failure output.
    QVERIFY2(rec_->entries().isEmpty(), qPrintable(rec_->texts().join(u'|')));
    QCOMPARE(companyColumn(db, 1, QStringLiteral("NOME")).toString(), QStringLiteral("TECIDOS NORTE"));
    QCOMPARE(companyColumn(db, 1, QStringLiteral("TIPORELATORIO")).toInt(), 14);
    QCOMPARE(companyColumn(db, 1, QStringLiteral("TIPEND")).toInt(), 1);
    QCOMPARE(companyColumn(db, 1, QStringLiteral("PEDREP")).toInt(), 2);
    QVERIFY(companyColumn(db, 1, QStringLiteral("FIGURA")).isNull());
    const CompanyOptions o(options(db, 1));
    QVERIFY(o.on(CompanyOption::CasaDecimalValor));
    QVERIFY(o.on(CompanyOption::EnvCopExc));
    QVERIFY(o.on(CompanyOption::Cp1));
    // A switch nobody touched has to be stored as off, which shows that the boxes set above landed
    // in their own positions.
    QVERIFY(!o.on(CompanyOption::ConPgt));

    // Loading it again shows the same boxes.
    companyTypeCode(w, QStringLiteral("1"));
    QCOMPARE(w.Nome->text(), QStringLiteral("TECIDOS NORTE"));
    QVERIFY(w.OptionBoxes.value(CompanyOption::CasaDecimalValor)->isChecked());
    QVERIFY(!w.OptionBoxes.value(CompanyOption::Ord)->isChecked());
    QCOMPARE(w.Cp1->checkedId(), 1);
    QVERIFY(w.PedBlo->isChecked());
    QVERIFY(!w.PedSeq->isChecked());
    QCOMPARE(w.TipoRel->currentIndex(), 14);
}

// The seeded company has no row in PAREMP. Loading it must create one with all 70 switches at 0,
// so that later saves find a row to change.
void CompaniesTest::loadCreatesMissingOptionRow()
{
    TestDb db;
    seedCompany(db, 3, QStringLiteral("MALHAS"));
    db.exec(DbId::Main, QStringLiteral("insert into CONTATOS (CODIGO, ASSOCIA, CODASS, NOME, CARGO, Telefone, Ramal, Celular, "
                                       "Email, DiaMesAni, Observacao) values (1, 0, 3, 'ZE', '..', '..', '..', '..', '..', '..', '..')"));
    // Same CODASS 3 but ASSOCIA 1, so this contact belongs to a customer who happens to share the
    // code. Without the check on ASSOCIA the grid would show two rows.
    db.exec(DbId::Main, QStringLiteral("insert into CONTATOS (CODIGO, ASSOCIA, CODASS, NOME, CARGO, Telefone, Ramal, Celular, "
                                       "Email, DiaMesAni, Observacao) values (2, 1, 3, 'CLIENTE', '..', '..', '..', '..', '..', '..', '..')"));
    TRepForDet022 w;
    QVERIFY(showActive(w));
    companyTypeCode(w, QStringLiteral("3"));
    QCOMPARE(w.Nome->text(), QStringLiteral("MALHAS"));
    QCOMPARE(options(db, 3), QString(70, u'0'));
    QCOMPARE(w.GridContatos->model()->rowCount(), 1); // only the company's own contacts
    companyTypeCode(w, QStringLiteral("44"));
    QVERIFY(rec_->contains(QStringLiteral("Registro Inexiste")));
}

// The options string is shared: this window owns some positions and order windows own others.
// Saving must change its own positions and leave the rest as they are in the table at that moment.
void CompaniesTest::registrySaveKeepsOtherWindowsSwitches()
{
    TestDb db;
    seedCompany(db, 5, QStringLiteral("CALCADOS"));
    // Positions count from 1 and string indexes from 0: stored[1] is position 2, which is read
    // back with at(2) at the end.
    QString stored(70, u'0');
    stored[1] = u'X';   // position 2, nobody's
    stored[2] = u'1';   // ConPgt on
    stored[14] = u'S';  // an older copy's "não incida sobre os itens"
    TestDb* pdb = &db;
    pdb->exec(DbId::Trans, QStringLiteral("insert into PAREMP (CODIGO, PARAMETRO) values (5, :P)"), {{QStringLiteral("P"), stored}});
    // Sets three switches the way an order window does, straight in the table and before the
    // registry loads the company.
    CompanyOptions::update(db.dm(), 5, [](CompanyOptions& o) {
        o.setSemIpi(true);
        o.setSemSubTributaria(true);
        o.setDataPagamentoDoDia(true);
    });
    TRepForDet022 w;
    QVERIFY(showActive(w));
    companyTypeCode(w, QStringLiteral("5"));
    QVERIFY(w.OptionBoxes.value(CompanyOption::ConPgt)->isChecked());
    QVERIFY(!w.OptionBoxes.value(CompanyOption::SemIpiST)->isChecked()); // "S" reads as off here
    // Meanwhile an order window clears one of its switches.
    CompanyOptions::update(db.dm(), 5, [](CompanyOptions& o) { o.setSemSubTributaria(false); });
    w.OptionBoxes.value(CompanyOption::CasaDecimalValor)->setChecked(true);
    w.OptionBoxes.value(CompanyOption::ConPgt)->setChecked(false);
    QTest::mouseClick(kqtest::registrySave(w), Qt::LeftButton);
    const CompanyOptions o(options(db, 5));
    QVERIFY(o.on(CompanyOption::CasaDecimalValor));
    QVERIFY(!o.on(CompanyOption::ConPgt));
    QVERIFY(!o.on(CompanyOption::SemIpiST));
    QVERIFY(o.semIpi());
    // The S at position 15 means a discount on the total to one reader and "off" to the registry's
    // box. The save must keep the S, as a 0 in its place would lose the discount setting.
    QVERIFY(o.descontoSobreTotal());
    QVERIFY(!o.semSubTributaria());
    QVERIFY(o.dataPagamentoDoDia());
    QCOMPARE(o.at(2), QChar(u'X'));
}

void CompaniesTest::saveWithoutNewLogoKeepsFigura()
{
    TestDb db;
    seedCompany(db, 2, QStringLiteral("BOLSAS"));
    // A tiny picture is enough. JPG loses detail when written, so the stored column is compared
    // with the bytes of the file and not with the image.
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    const QString file = db.root() + QStringLiteral("/logo.jpg");
    QVERIFY(img.save(file, "JPG"));
    TRepForDet022 w;
    QVERIFY(showActive(w));
    companyTypeCode(w, QStringLiteral("2"));
    w.ChooseLogo(file);
    // Carregou 1 marks a newly chosen picture. Choosing one also moves the header choice to 2,
    // which is saved as PRIORIDADE.
    QCOMPARE(w.Carregou, 1);
    QCOMPARE(w.SitCab->checkedId(), 2);
    QTest::mouseClick(kqtest::registrySave(w), Qt::LeftButton);
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QCOMPARE(companyColumn(db, 2, QStringLiteral("FIGURA")).toByteArray(), bytes);
    QCOMPARE(companyColumn(db, 2, QStringLiteral("PRIORIDADE")).toInt(), 2);
    // A later save without a new logo keeps it.
    companyTypeCode(w, QStringLiteral("2"));
    // Loading sets the mark back to 0, so the next save changes the district and leaves the
    // picture column alone.
    QCOMPARE(w.Carregou, 0);
    w.Bairro->setText(QStringLiteral("CENTRO"));
    QTest::mouseClick(kqtest::registrySave(w), Qt::LeftButton);
    QCOMPARE(companyColumn(db, 2, QStringLiteral("BAIRRO")).toString(), QStringLiteral("CENTRO"));
    QCOMPARE(companyColumn(db, 2, QStringLiteral("FIGURA")).toByteArray(), bytes);
    // The file does not exist: the window must say so.
    w.ChooseLogo(db.root() + QStringLiteral("/nada.jpg"));
    QVERIFY(rec_->contains(QStringLiteral("Logo não selecinada")));
}

// Unlike the main save button, the one on a tab keeps the company loaded: code and name stay, and
// the focus returns to the field so that typing can go on.
void CompaniesTest::tabSaveKeepsRecordOnScreen()
{
    TestDb db;
    seedCompany(db, 6, QStringLiteral("JOIAS"));
    TRepForDet022 w;
    QVERIFY(showActive(w));
    companyTypeCode(w, QStringLiteral("6"));
    w.Tela1Tabs->setCurrentIndex(5);
    w.PercentualComissao->setText(QStringLiteral("3,5"));
    QTest::mouseClick(w.GravaTabs.at(4), Qt::LeftButton);
    QCOMPARE(companyColumn(db, 6, QStringLiteral("PERCENTUALCOMISSAO")).toDouble(), 3.5);
    QCOMPARE(w.Nome->text(), QStringLiteral("JOIAS"));
    QCOMPARE(w.Cod, 6);
    QVERIFY(w.PercentualComissao->hasFocus());
}

void CompaniesTest::unknownSellerKeepsTheFocus_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("stays");
    QTest::addColumn<QString>("name");
    QTest::newRow("unknown seller") << "77" << true << "";
    QTest::newRow("known seller") << "4" << false << "VENDEDOR QUATRO";
    // 0 means no seller. It is accepted without a message, the focus moves on and the name stays
    // blank, whereas 77 is a real code that finds no row.
    QTest::newRow("none") << "0" << false << "";
}

void CompaniesTest::unknownSellerKeepsTheFocus()
{
    QFETCH(QString, typed);
    QFETCH(bool, stays);
    QFETCH(QString, name);
    TestDb db;
    seedCompany(db, 6, QStringLiteral("JOIAS"));
    db.exec(DbId::Trans, QStringLiteral("insert into VENDEDOR (CODIGO, NOME) values (4, 'VENDEDOR QUATRO')"));
    TRepForDet022 w;
    QVERIFY(showActive(w));
    companyTypeCode(w, QStringLiteral("6"));
    // Turns the pages until the seller field is visible, because a field on a hidden page cannot
    // take the focus. This way the test does not depend on the page number.
    for (int i = 0; i < w.Tela1Tabs->count() && !w.CodVen->isVisible(); ++i)
        w.Tela1Tabs->setCurrentIndex(i);
    QVERIFY(w.CodVen->isVisible());
    w.CodVen->setFocus();
    QVERIFY(w.CodVen->hasFocus());
    // The load has filled the field already; without clearing it the typed digits would join the
    // old value and ask for another seller.
    w.CodVen->clear();
    rec_->clear();
    QTest::keyClicks(w.CodVen, typed);
    QTest::keyClick(w.CodVen, Qt::Key_Return);
    // Two rounds, so that a focus change queued while the first round runs is carried out before
    // the focus is checked.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(rec_->contains(QStringLiteral("Registro Inexiste")), stays);
    QCOMPARE(QApplication::focusWidget() == w.CodVen, stays);
    QCOMPARE(w.LV->text(), name);
}

void CompaniesTest::lookupHidesDeactivated_data()
{
    QTest::addColumn<int>("todas");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QStringList>("searched");
    // The search finds text inside the name: "tex" matches ATEX and BTEX but not CALCADOS. BTEX is
    // deactivated, so it is missing here and appears in the next row.
    QTest::newRow("default") << 0 << QStringList{"1", "3"} << QStringList{"1"};
    QTest::newRow("Todas") << 1 << QStringList{"1", "2", "3"} << QStringList{"1", "2"};
}

void CompaniesTest::lookupHidesDeactivated()
{
    QFETCH(int, todas);
    QFETCH(QStringList, listed);
    QFETCH(QStringList, searched);
    TestDb db;
    seedCompany(db, 1, QStringLiteral("ATEX"));
    seedCompany(db, 2, QStringLiteral("BTEX"), 1);
    // A company whose ESTADO is null counts as active and must be listed in both modes; a plain
    // comparison with 0 in SQL would drop it.
    seedCompany(db, 3, QStringLiteral("CALCADOS"), QVariant()); // never saved here: null ESTADO
    TRepForDet023 l;
    // Set before the window is shown, so that the first listing already follows it.
    l.Todas = todas;
    QVERIFY(showActive(l));
    QCOMPARE(listedCodes(l), listed);
    QTest::keyClicks(kqtest::lookupSearchField(l), QStringLiteral("tex"));
    QCOMPARE(listedCodes(l), searched);
    // Takes back the three letters one by one; an empty search must bring the whole list back and
    // still respect Todas.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(kqtest::lookupSearchField(l), Qt::Key_Backspace);
    QCOMPARE(listedCodes(l), listed);
}

void CompaniesTest::lookupSearchColumns()
{
    TestDb db;
    seedCompany(db, 1, QStringLiteral("ATEX"));
    seedCompany(db, 12, QStringLiteral("BRAVO"));
    TRepForDet023 l;
    QVERIFY(showActive(l));
    QCOMPARE(l.listModel()->title(1), QStringLiteral("NOME"));
    QCOMPARE(l.Tipo, 1);
    l.ChooseSearchColumn(0);
    // The column being searched has its title in capitals, and a column that could be chosen
    // instead carries a star. Tipo holds the number of the chosen one.
    QCOMPARE(l.listModel()->title(0), QStringLiteral("CÓDIGO"));
    QCOMPARE(l.listModel()->title(1), QStringLiteral("Nome *"));
    QCOMPARE(l.Tipo, 0);
    QTest::keyClicks(kqtest::lookupSearchField(l), QStringLiteral("12"));
    // Searching 12 must not bring up company 1, although its code is the beginning of what was
    // typed.
    QCOMPARE(listedCodes(l), QStringList{QStringLiteral("12")});
    QTest::keyClick(kqtest::lookupSearchField(l), Qt::Key_Backspace);
    QTest::keyClick(kqtest::lookupSearchField(l), Qt::Key_Backspace);
    QTest::keyClicks(kqtest::lookupSearchField(l), QStringLiteral("a"));
    // A letter cannot match a code, so the list is empty; it must neither fail nor fall back to
    // showing everything.
    QVERIFY(listedCodes(l).isEmpty());
    // No Backspace comes first: changing the column has to drop the "a", or the search would be
    // for "abravo l" and find nothing.
    l.ChooseSearchColumn(2);
    QTest::keyClicks(kqtest::lookupSearchField(l), QStringLiteral("bravo l"));
    // Found without regard to case, and in the trade name BRAVO LTDA alone, as the plain name ends
    // after BRAVO.
    QCOMPARE(listedCodes(l), QStringList{QStringLiteral("12")});
}

void CompaniesTest::deleteAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("No") << int(Messages::Answer::No) << false;
    QTest::newRow("Cancel") << int(Messages::Answer::Cancel) << false;
    QTest::newRow("Yes") << int(Messages::Answer::Yes) << true;
}

void CompaniesTest::deleteAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(bool, deleted);
    TestDb db;
    seedCompany(db, 1, QStringLiteral("ATEX"));
    seedCompany(db, 2, QStringLiteral("BTEX"));
    // One dependent row in each database, so the test sees whether a Yes reaches both and whether
    // a No or Cancel leaves both alone.
    db.exec(DbId::Trans, QStringLiteral("insert into REPTAM (CODIGOREP, SEQ) values (1, 1)"));
    db.exec(DbId::Main, QStringLiteral("insert into CAPPED (PEDIDO, CODIGOFORNECEDOR) values (10, 1)"));
    TRepForDet022 w;
    QVERIFY(showActive(w));
    companyTypeCode(w, QStringLiteral("1"));
    // The answer has to be waiting before the click, because the question is asked and answered
    // while the click is still being handled.
    rec_->queueAnswers({Messages::Answer(answer)});
    QTest::mouseClick(kqtest::registryDelete(w), Qt::LeftButton);
    QCOMPARE(rec_->entries().first().text,
             QStringLiteral("Elimina a representada E TODODS OS ASSOCIADOS (EX. PEDIDOS.. PRODUTOS.. ETC)"));
    QCOMPARE(rec_->contains(QStringLiteral("REPRESENTADA E ASSOCIADOS EXLUIDOS!!!")), deleted);
    QCOMPARE(companyColumn(db, 1, QStringLiteral("CODIGO")).isNull(), deleted);
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from CAPPED")).toInt(), deleted ? 0 : 1);
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select count(*) from REPTAM")).toInt(), deleted ? 0 : 1);
    // The second company guards against a deletion that forgets to limit itself to the chosen
    // code.
    QVERIFY(!companyColumn(db, 2, QStringLiteral("CODIGO")).isNull());
    // The button must be usable again after any of the three answers, not just after a completed
    // deletion.
    QVERIFY(kqtest::registryDelete(w)->isEnabled());
}

// Makes the deletion fail partway and checks that nothing is lost in either database: the order in
// Main and the company in Trans must both survive.
void CompaniesTest::deleteFailureIsReportedAsFailure()
{
    TestDb db;
    seedCompany(db, 1, QStringLiteral("ATEX"));
    db.exec(DbId::Main, QStringLiteral("insert into CAPPED (PEDIDO, CODIGOFORNECEDOR) values (10, 1)"));
    db.exec(DbId::Trans, QStringLiteral("CREATE EXCEPTION KQ_FALHA 'recusado'"));
    // The trigger names the exception, so that has to exist first. It raises the error when a
    // product line is about to be deleted.
    db.exec(DbId::Trans, QStringLiteral("CREATE TRIGGER KQ_RECUSA FOR LINHA BEFORE DELETE AS BEGIN EXCEPTION KQ_FALHA; END"));
    // The trigger fires for each row deleted; without a line belonging to company 1 it would not
    // run and the deletion would succeed.
    db.exec(DbId::Trans, QStringLiteral("insert into LINHA (CODIGO, REPRESENTADA) values (1, 1)"));
    TRepForDet022 w;
    QVERIFY(showActive(w));
    companyTypeCode(w, QStringLiteral("1"));
    rec_->queueAnswers({Messages::Answer::Yes});
    QTest::mouseClick(kqtest::registryDelete(w), Qt::LeftButton);
    QVERIFY(!rec_->contains(QStringLiteral("REPRESENTADA E ASSOCIADOS EXLUIDOS!!!")));
    // Just the beginning is compared, which leaves room for the reason after it. The success
    // message must not have appeared at any point before.
    QVERIFY(rec_->last().text.startsWith(QStringLiteral("NÃO FOI POSSÍVEL EXCLUIR A REPRESENTADA - NADA FOI EXCLUÍDO")));
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from CAPPED")).toInt(), 1);
    QVERIFY(!companyColumn(db, 1, QStringLiteral("CODIGO")).isNull());
    QVERIFY(kqtest::registryDelete(w)->isEnabled());
}

KQ_REGISTER_TEST(CompaniesTest, "test_companies");
#include "test_companies.moc"

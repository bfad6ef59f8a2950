/*
 * Runs the customer registry window TRepForDet008 over test databases: the tests type into it or
 * call its handlers, then compare fields, recorded messages and stored rows. An empty code puts
 * the window in include mode and an existing code in change mode, and much of the behaviour, such
 * as copying to the billing and delivery fields, depends on which. Look-up windows are replaced by
 * dialogs that close by themselves and leave a shared query open, as a choice would. The window
 * registry is global, so cleanup() registers the real windows again. The database is declared
 * before the window and outlives it.
 */
#include "registries/customers/customer_debts_panel.h"
#include "registries/customers/customer_notes_panel.h"
#include "registries/customers/customer_segments_panel.h"
#include "registries/customers/customer_registry_008.h"
#include "registries/customers/document_mode.h"
#include "registries/registries.h"
#include "registries/tests/customer_fixture.h"
#include "data/parameters.h"
#include "data/session.h"
#include "data/shared_query.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "testsupport/window_controls.h"
#include "ui/message_recorder.h"
#include "ui/registry_fields.h"
#include "ui/window_registry.h"

#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include "ui/radio_group.h"
#include "ui/calendar_popup.h"
#include <QDate>
#include <QFocusEvent>
#include <QTabWidget>
#include <QTableView>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace customertest;

namespace {
// Its check digits are right, so it passes the document check. The weighted sum of the first
// twelve digits is 102, and 102 mod 11 = 3 gives 11 - 3 = 8; with that 8 the second sum is 120,
// and 120 mod 11 = 10 gives 1.
const QString kCnpjA = QStringLiteral("11.222.333/0001-81");
// What RegistryFields::shownText gives for a masked field with nothing typed: the separators stay
// and the open positions are spaces. QLineEdit::text() drops the open positions, so it could not
// be compared this way.
const QString kBlankCnpj = QStringLiteral("  .   .   /    -  ");
const QString kBlankCpf = QStringLiteral("   .   .   -  ");
// Qt input mask: > turns what follows into capitals, N takes a letter or a digit, 9 a digit, and _
// marks an open position. Letters are therefore possible everywhere but in the two check digits.
const QString kMaskCnpj = QStringLiteral(">NN.NNN.NNN/NNNN-99;_");
const QString kMaskCpf = QStringLiteral("999.999.999-99;_");

// The code is stored as eight digits without the hyphen, while the window shows 13010-001. The
// fixed type RUA is put before the street on transfer, so DAS FLORES arrives as RUA DAS FLORES.
void seedCep(TestDb& db, const QString& cep, const QString& street, const QString& uf)
{
    db.exec(DbId::Trans,
            QStringLiteral("insert into CEPQUIB (CEP, TIPOLOGRADOURO, LOGRADOURO, BAIRRO, CIDADE, UF) "
                           "values (:C, 'RUA', :L, 'CENTRO', 'CAMPINAS', :U)"),
            {{QStringLiteral(":C"), cep}, {QStringLiteral(":L"), street}, {QStringLiteral(":U"), uf}});
}

// Writes the document mode into its place in the parameter string of row 1 and leaves the rest of
// the string alone. Call it before the window action that should see the mode.
void setMode(TestDb& db, QChar mode)
{
    ParameterRow::update(db.dm(), 1, [mode](ParString& par) { par.set(ParPos::CpfCnpjFormat, mode); });
}

// The condition is appended as it stands, so it has to begin with a space and the word where.
int count(TestDb& db, const QString& where = {})
{
    return db.scalar(DbId::Main, QStringLiteral("select count(*) from CLIENTE") + where).toInt();
}

// Entering, filling and leaving the code field through its handlers, in the order a user causes
// them. No focus is involved, so this works in a window that is not active. An empty code begins a
// new customer.
void enterCode(TRepForDet008& w, const QString& code)
{
    w.CodigoEnter();
    kqtest::control<QLineEdit>(w, QStringLiteral("Codigo"))->setText(code);
    w.Edit1Exit();
}

// The window shown and active, a new customer's code entered.
bool showForNewCustomer(TRepForDet008& w)
{
    w.show();
    w.activateWindow();
    // Reported by the return value, because QVERIFY returns without a value and cannot stand in a
    // bool function; callers wrap the call in QVERIFY.
    if (!QTest::qWaitForWindowActive(&w))
        return false;
    enterCode(w, QString());
    return true;
}

using customertest::enter;
using customertest::leave;

// The four tables use four different codes, 1 to 4, so a code looked up in the wrong table is not
// found: 3 is a group but no region.
void seedLookups(TestDb& db)
{
    db.exec(DbId::Trans, QStringLiteral("insert into VENDEDOR (CODIGO, NOME) values (1, 'ANA')"));
    db.exec(DbId::Trans, QStringLiteral("insert into TRANSP (Codigo, Descricao) values (2, 'RAPIDO')"));
    db.exec(DbId::Main, QStringLiteral("insert into GRUCLI (Codigo, Descricao) values (3, 'ATACADO')"));
    db.exec(DbId::Trans, QStringLiteral("insert into REGIAO (CODIGO, DESCRICAO) values (4, 'SUL')"));
}

// A look-up that closes at once; `before` leaves its query as a choice would.
// A new customer saved as the window holds it: the stored code of the kind.
int savedCode(TestDb& db, TRepForDet008& w, int kind)
{
    w.field(QStringLiteral("Nome"))->setText(QStringLiteral("NOVO"));
    // The mask has to go first: it is laid out for a CNPJ and would rearrange this CPF-shaped
    // text. The document is one that the save accepts and the duplicate check passes over.
    w.Cgc->setInputMask(QString());
    w.Cgc->setText(QStringLiteral("000.000.000-00"));
    w.GravaClick();
    // Indexed by the integer value of CodeKind, so the names have to follow the enum's order. The
    // select has no condition and works only while the table holds the one customer just saved.
    const char* column[] = {"CodVen", "CodigoTransportadora", "CodGru", "CodigoRegiao"};
    return db.scalar(DbId::Main, QStringLiteral("select %1 from CLIENTE").arg(QString::fromLatin1(column[kind]))).toInt();
}

// Registers a dialog under the name of a real window. The caller's query has to be filled before
// the dialog ends, hence `before` runs first and accept() after it. Whatever `before` and `seen`
// refer to must live until the last such dialog has closed.
void standIn(const QString& name, std::function<void(QDialog*)> before, QVariantMap* seen = nullptr)
{
    windowRegistry().registerFactory(name, [before, seen] {
        auto* d = new QDialog;
        // The caller sets its properties after the factory has returned the dialog, so they are
        // collected at the end. Names that QDialog does not declare become dynamic properties,
        // which is how a plain dialog can show what was passed.
        if (seen)
            QObject::connect(d, &QDialog::finished, d, [d, seen] {
                for (const QByteArray& p : d->dynamicPropertyNames())
                    seen->insert(QString::fromLatin1(p), d->property(p));
            });
        // Queued, because accept() called here would run before the caller has started the
        // dialog's event loop, and the dialog would then wait for a user.
        QMetaObject::invokeMethod(d, [d, before] {
            if (before)
                before(d);
            d->accept();
        }, Qt::QueuedConnection);
        return d;
    });
}
}

// The customer registry window: the code field, the document field and the save.
class CustomerRegistryTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerRegistryWindows(windowRegistry()); }
    void init() { rec_ = std::make_unique<MessageRecorder>(); }
    void cleanup()
    {
        rec_.reset();
        // The registry outlives a test, so a dialog registered by one test would otherwise answer
        // in the next.
        registerRegistryWindows(windowRegistry()); // stand-ins out
    }

    void registered();
    void codeField_data();
    void codeField();
    void documentMode_data();
    void documentMode();
    void invalidDocumentOnce();
    void duplicateWarning();
    void duplicateWarnsOnceThenSaves();
    void documentFields_data();
    void documentFields();
    void storedTextsKeptByTheMasks();
    void buttonsBesideTheFields();
    void companyF2Buttons_data();
    void companyF2Buttons();
    void laterWindowsNamed();
    void includeCopiesAddresses();
    void saveKeepsOtherQueriesAndUnshownColumns();
    void textOutsideCodePageRefused();
    void copyToAll();
    void postalCodeTransfer();
    void streetSearchStaysInState();
    void callers_data();
    void callers();
    void escInCodeFieldCloses();
    void codeChecks_data();
    void codeChecks();
    void typedLettersNeverReachACode_data();
    void typedLettersNeverReachACode();
    void regionLookup_data();
    void regionLookup();
    void cityLookupTakesRegion();
    void registrationDate();
    void saveShowsStoredCustomer();
    void postalCodeNotCopiedByLeaving();
    void deleta_data();
    void deleta();
    void addressTabEnds_data();
    void addressTabEnds();
    void deliveryEscOrder();
    void f4OpensDebts();
    void eliminaTodos_data();
    void eliminaTodos();
    void newCustomerAfterASave_data();
    void newCustomerAfterASave();

private:
    // Replaced for each test function and data row, so the texts and queued answers begin empty.
    std::unique_ptr<MessageRecorder> rec_;
};

void CustomerRegistryTest::registered()
{
    QVERIFY(windowRegistry().isAvailable(QStringLiteral("TRepForDet008")));
}

void CustomerRegistryTest::codeField_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("answer"); // Messages::Answer for the register question
    QTest::addColumn<QString>("shownName");
    QTest::addColumn<int>("storedUnder"); // code stored after "GRAVA", 0 = none
    // The table is empty in this row, so the new customer receives code 1, and the field shows INC
    // until then.
    QTest::newRow("empty") << "" << int(Messages::Answer::No) << "" << 1;
    QTest::newRow("existing") << "7" << int(Messages::Answer::No) << "SETE" << 7;
    QTest::newRow("unknown yes") << "42" << int(Messages::Answer::Yes) << "" << 42;
    QTest::newRow("unknown no") << "42" << int(Messages::Answer::No) << "" << 0;
}

void CustomerRegistryTest::codeField()
{
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(QString, shownName);
    QFETCH(int, storedUnder);
    TestDb db;
    if (typed == QStringLiteral("7"))
        seedCustomer(db, 7, QStringLiteral("SETE"));
    TRepForDet008 w;
    w.show();
    // Queued before the code is entered, because leaving the field asks the question on the spot.
    // In the rows that ask nothing the answer is not used.
    rec_->queueAnswers({Messages::Answer(answer)});
    enterCode(w, typed);
    if (typed.isEmpty())
        QCOMPARE(kqtest::control<QLineEdit>(w, QStringLiteral("Codigo"))->text(), QStringLiteral("INC"));
    QCOMPARE(w.field(QStringLiteral("Nome"))->text(), shownName);
    if (typed == QStringLiteral("42")) {
        QVERIFY(rec_->contains(QStringLiteral("Código Não existe!")));
        QVERIFY(rec_->contains(QStringLiteral("Desja Cadastrar com este número?")));
        // Refusing to register the number leaves CadOk at 0 and nothing to save, so the rest of
        // the test does not apply.
        if (storedUnder == 0) {
            QCOMPARE(w.CadOk, 0);
            return; // back to the code field
        }
    }
    w.field(QStringLiteral("Nome"))->setText(QStringLiteral("NOVO NOME"));
    w.Cgc->setInputMask(QString());
    w.Cgc->setText(QStringLiteral("000.000.000-00"));
    w.GravaClick();
    QCOMPARE(w.ErroGra, 0);
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select Nome from CLIENTE where Codigo = %1").arg(storedUnder)).toString(),
             QStringLiteral("NOVO NOME"));
    // One row in either case: customer 7 is changed in place and not stored a second time.
    QCOMPARE(count(db), 1);
}

// F2 steps the stored mode 0, 1, 2, 3 and back to 1, and the label and mask are those of the mode
// arrived at: 1 is CPF, 2 is CNPJ, 3 is free text without a mask. Mode 9 stays at 9, in CNPJ form
// with a label of its own.
void CustomerRegistryTest::documentMode_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("next");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("mask");
    QTest::newRow("0") << "0" << "1" << "CNPF F2 muda formato" << kMaskCpf;
    QTest::newRow("1") << "1" << "2" << "CNPJ F2 muda formato" << kMaskCnpj;
    QTest::newRow("2") << "2" << "3" << "LIVRE F2 muda formato" << "";
    QTest::newRow("3") << "3" << "1" << "CNPF F2 muda formato" << kMaskCpf;
    QTest::newRow("9") << "9" << "9" << "C.N.P.J. F2 muda form." << kMaskCnpj;
}

void CustomerRegistryTest::documentMode()
{
    QFETCH(QString, stored);
    QFETCH(QString, next);
    QFETCH(QString, label);
    QFETCH(QString, mask);
    TestDb db;
    setMode(db, stored.at(0));
    // Kept for comparison: F2 changes the stored parameter row, while the session's own copy of
    // the string must stay as it was.
    const QString mainPar = session().Par;
    TRepForDet008 w;
    w.show();
    enterCode(w, QString());
    w.Cgc->setFocus();
    QTest::keyClick(w.Cgc, Qt::Key_F2);
    // Read through the database and not from the window, so the step is known to be stored.
    QCOMPARE(DocumentMode::read(db.dm()), next.at(0));
    QCOMPARE(w.Label8->text(), label);
    QCOMPARE(w.Cgc->inputMask(), mask.isEmpty() ? QString() : mask);
    QCOMPARE(session().Par, mainPar);
}

void CustomerRegistryTest::invalidDocumentOnce()
{
    TestDb db;
    TRepForDet008 w;
    w.show();
    enterCode(w, QString());
    w.Cgc->setInputMask(QString());
    // The right ending for these digits is 81, so 00 fails the check.
    w.Cgc->setText(QStringLiteral("11.222.333/0001-00"));
    w.CgcExit();
    w.CgcExit(); // leaving again without typing
    QCOMPARE(rec_->texts().count(QStringLiteral("Cnpj/Cpf inválido")), 1);
    // A refused document is not copied to the billing field.
    QCOMPARE(RegistryFields::shownText(w.field(QStringLiteral("CGCCob"))), kBlankCnpj);
    // Free mode takes free text, but a CNPJ's wrong check digits are wrong there too.
    setMode(db, u'3');
    // The repeated exit above stayed silent; with Key2 set to 0 first, the same text is reported
    // again and the count goes from 1 to 2.
    w.Key2 = 0;
    w.CgcExit();
    QCOMPARE(rec_->texts().count(QStringLiteral("Cnpj/Cpf inválido")), 2);
    // Free mode lets a word through, so the count stays at 2.
    w.Cgc->setText(QStringLiteral("ISENTO"));
    w.Key2 = 0;
    w.CgcExit();
    QCOMPARE(rec_->texts().count(QStringLiteral("Cnpj/Cpf inválido")), 2);
}

void CustomerRegistryTest::duplicateWarning()
{
    TestDb db;
    // The last two arguments name a column and its value, here the document that the new customer
    // will repeat.
    seedCustomer(db, 3, QStringLiteral("PRIMEIRO"), 0, 0, QStringLiteral("CGC"), kCnpjA);
    seedCustomer(db, 4, QStringLiteral("ZERADO")); // document 000.000.000-00
    TRepForDet008 w;
    w.show();
    enterCode(w, QString());
    w.Cgc->setText(kCnpjA);
    w.CgcExit();
    // The 3 at the end is the code of the customer that already has the document.
    QVERIFY(rec_->contains(QStringLiteral("CNPJ/CNPF já cadastrado - 3")));
    QCOMPARE(w.field(QStringLiteral("CGCCob"))->text(), kCnpjA);
    QCOMPARE(w.field(QStringLiteral("CgcEnt"))->text(), kCnpjA);
    // Only a warning: the second customer is stored.
    w.field(QStringLiteral("Nome"))->setText(QStringLiteral("SEGUNDO"));
    w.GravaClick();
    QCOMPARE(count(db, QStringLiteral(" where CGC = '%1'").arg(kCnpjA)), 2);

    rec_->clear();
    enterCode(w, QString());
    w.Cgc->setInputMask(QString());
    // Customer 4 holds this document too, yet no warning may come, since many customers can share
    // it.
    w.Cgc->setText(QStringLiteral("000.000.000-00"));
    w.CgcExit();
    QVERIFY(rec_->texts().filter(QStringLiteral("já cadastrado")).isEmpty());
    // Change mode: no warning and no copies.
    enterCode(w, QStringLiteral("3"));
    // A document of its own in the billing field, so that a copy from Cgc would show.
    w.field(QStringLiteral("CGCCob"))->setText(QStringLiteral("12.ABC.345/01DE-35"));
    w.CgcExit();
    QVERIFY(rec_->texts().filter(QStringLiteral("já cadastrado")).isEmpty());
    QCOMPARE(w.field(QStringLiteral("CGCCob"))->text(), QStringLiteral("12.ABC.345/01DE-35"));
}

void CustomerRegistryTest::includeCopiesAddresses()
{
    TestDb db;
    seedCustomer(db, 5, QStringLiteral("CINCO"));
    TRepForDet008 w;
    w.show();
    enterCode(w, QString());
    // setText moves no focus, and the copy to the other addresses hangs on leaving the field, so
    // the focus-out event is sent by hand.
    auto type = [&w](const QString& column, const QString& text) {
        QLineEdit* e = w.field(column);
        e->setText(text);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(e, &out);
    };
    type(QStringLiteral("Rua"), QStringLiteral("RUA A"));
    type(QStringLiteral("Ie"), QStringLiteral("123"));
    type(QStringLiteral("Fax"), QStringLiteral("5555"));
    QCOMPARE(w.field(QStringLiteral("RuaCob"))->text(), QStringLiteral("RUA A"));
    QCOMPARE(w.field(QStringLiteral("RuaEnt"))->text(), QStringLiteral("RUA A"));
    QCOMPARE(w.field(QStringLiteral("IeCob"))->text(), QStringLiteral("123"));
    QCOMPARE(w.field(QStringLiteral("IeEnt"))->text(), QStringLiteral("123"));
    QCOMPARE(w.field(QStringLiteral("FaxCob"))->text(), QStringLiteral("5555"));
    // Change mode copies nothing.
    enterCode(w, QStringLiteral("5"));
    // The same steps as above with customer 5 loaded: billing and delivery data already on file
    // must not be overwritten by a change to the main address.
    type(QStringLiteral("Rua"), QStringLiteral("RUA B"));
    QVERIFY(w.field(QStringLiteral("RuaCob"))->text() != QStringLiteral("RUA B"));
}

void CustomerRegistryTest::saveKeepsOtherQueriesAndUnshownColumns()
{
    TestDb db;
    seedCustomer(db, 5, QStringLiteral("CINCO"), 2);
    seedCustomer(db, 6, QStringLiteral("SEIS"));
    db.exec(DbId::Main, QStringLiteral("update CLIENTE set Observacao = :O where Codigo = 5"),
            {{QStringLiteral(":O"), CustomerStore::memoBytes(QStringLiteral("NOTA"))}});
    // Another window's query on the main connection (the look-up queries are this window's own).
    SharedQuery& other = db.dm().Q(QStringLiteral("QCapPed"));
    other.open(QStringLiteral("select Codigo from CLIENTE order by Codigo"));
    other.last();
    TRepForDet008 w;
    w.show();
    enterCode(w, QStringLiteral("5"));
    w.field(QStringLiteral("Telefone"))->setText(QStringLiteral("3333-4444"));
    w.GravaClick();
    QCOMPARE(w.ErroGra, 0);
    QVERIFY(other.isOpen());
    QCOMPARE(other.value(QStringLiteral("CODIGO")).toInt(), 6);
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select Telefone from CLIENTE where Codigo = 5")).toString(),
             QStringLiteral("3333-4444"));
    // Columns the window has no field for keep what was stored.
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select Situacao from CLIENTE where Codigo = 5")).toInt(), 2);
    // The note is stored as bytes, so it is written and read back through CustomerStore's own
    // conversions.
    QCOMPARE(CustomerStore::memoText(db.scalar(DbId::Main, QStringLiteral("select Observacao from CLIENTE where Codigo = 5"))),
             QStringLiteral("NOTA"));
}

void CustomerRegistryTest::textOutsideCodePageRefused()
{
    TestDb db;
    TRepForDet008 w;
    w.show();
    enterCode(w, QString());
    // The Chinese character has no place in a Western single-byte code page. The save has to
    // refuse the whole record, with ErroGra 1, a message and no row, instead of storing a changed
    // name.
    w.field(QStringLiteral("Nome"))->setText(QStringLiteral("LOJA \u4E2D"));
    w.Cgc->setInputMask(QString());
    w.Cgc->setText(QStringLiteral("000.000.000-00"));
    w.GravaClick();
    QCOMPARE(w.ErroGra, 1);
    QCOMPARE(count(db), 0);
    QVERIFY(!rec_->entries().isEmpty());
}

void CustomerRegistryTest::copyToAll()
{
    TestDb db;
    seedCustomer(db, 5, QStringLiteral("CINCO"));
    TRepForDet008 w;
    w.show();
    // The button copies for a loaded customer too, unlike leaving a field, which copies for new
    // customers alone.
    enterCode(w, QStringLiteral("5")); // change mode as well
    w.field(QStringLiteral("Rua"))->setText(QStringLiteral("RUA X"));
    // Leaving Cep copies nothing, as postalCodeNotCopiedByLeaving shows; this button does take it
    // along.
    w.field(QStringLiteral("Cep"))->setText(QStringLiteral("13010-000"));
    w.field(QStringLiteral("Fax"))->setText(QStringLiteral("77"));
    w.field(QStringLiteral("Ie"))->setText(QStringLiteral("IE1"));
    w.field(QStringLiteral("IeCob"))->setText(QStringLiteral("IE2"));
    w.CopiaTodosClick();
    QCOMPARE(w.field(QStringLiteral("RuaCob"))->text(), QStringLiteral("RUA X"));
    QCOMPARE(w.field(QStringLiteral("RuaEnt"))->text(), QStringLiteral("RUA X"));
    QCOMPARE(w.field(QStringLiteral("CepEnt"))->text(), QStringLiteral("13010-000"));
    QCOMPARE(w.field(QStringLiteral("FaxCob"))->text(), QStringLiteral("77"));
    QCOMPARE(w.field(QStringLiteral("IeCob"))->text(), QStringLiteral("IE2")); // registrations stay
}

void CustomerRegistryTest::postalCodeTransfer()
{
    TestDb db;
    seedCep(db, QStringLiteral("13010001"), QStringLiteral("DAS FLORES"), QStringLiteral("SP"));
    // The text is cut to 120 characters, which is still more than the street field takes, so the
    // second transfer below has something to shorten.
    seedCep(db, QStringLiteral("01010000"), QStringLiteral("OUTRA %1").arg(QString(200, u'X')).left(120),
            QStringLiteral("RJ"));
    TRepForDet008 w;
    w.show();
    enterCode(w, QString());
    // An earlier delivery code, to see that the transfer overwrites it.
    w.field(QStringLiteral("CepEnt"))->setText(QStringLiteral("99999-999"));
    w.ShowPostalCodes();
    QVERIFY(w.TelaCep->isVisible());
    // Typed with the hyphen although the table holds 13010001, so the search has to work without
    // it. The second search types the bare digits, and the field still ends up with the hyphen.
    w.EditCep->setText(QStringLiteral("13010-001"));
    w.EditCepExit();
    // Enter in the grid transfers the row found; further down the Transfere button does the same.
    QTest::keyClick(w.GridCep, Qt::Key_Return);
    QVERIFY(rec_->contains(QStringLiteral("DODOS DO CEP FORMAM TRANSFERIDOS!!!")));
    QVERIFY(!w.TelaCep->isVisible());
    for (const QString& c : {QStringLiteral("Cep"), QStringLiteral("CepCob"), QStringLiteral("CepEnt")})
        QCOMPARE(w.field(c)->text(), QStringLiteral("13010-001"));
    QCOMPARE(w.field(QStringLiteral("RuaEnt"))->text(), QStringLiteral("RUA DAS FLORES"));
    QCOMPARE(w.field(QStringLiteral("UfCob"))->text(), QStringLiteral("SP"));
    // A street longer than the field is cut to its limit.
    w.ShowPostalCodes();
    w.EditCep->setText(QStringLiteral("01010000"));
    w.EditCepExit();
    w.Transfere->click();
    // A length equal to maxLength() shows the street was cut exactly at the limit.
    QCOMPARE(w.field(QStringLiteral("Rua"))->text().size(), w.field(QStringLiteral("Rua"))->maxLength());
    QCOMPARE(w.field(QStringLiteral("CepEnt"))->text(), QStringLiteral("01010-000"));
}

void CustomerRegistryTest::streetSearchStaysInState()
{
    TestDb db;
    seedCep(db, QStringLiteral("13010001"), QStringLiteral("DAS FLORES"), QStringLiteral("SP"));
    // The same street in another state: the search for SP must not bring it.
    seedCep(db, QStringLiteral("20010001"), QStringLiteral("DAS FLORES"), QStringLiteral("RJ"));
    seedCep(db, QStringLiteral("13010002"), QStringLiteral("BRASIL"), QStringLiteral("SP"));
    db.exec(DbId::Trans, QStringLiteral("delete from USUARIO"));
    db.exec(DbId::Trans, QStringLiteral("insert into USUARIO (CODIGO, UF) values (1, 'RJ')"));
    // The window takes the agency's state from this shared query, so it has to be open on the new
    // row before the postal code panel is shown.
    db.dm().Q(QStringLiteral("QUsu")).open(QStringLiteral("select * from USUARIO"));
    TRepForDet008 w;
    w.show();
    enterCode(w, QString());
    w.ShowPostalCodes();
    // Twenty-six states and the federal district.
    QCOMPARE(w.UFQuib->count(), 27);
    // The list's own order, not the alphabet's.
    QStringList firstStates;
    for (int i = 0; i < 4; ++i)
        firstStates << w.UFQuib->itemText(i);
    // AP comes before AM here, which an alphabetical sort would turn round.
    QCOMPARE(firstStates, (QStringList{"AC", "AL", "AP", "AM"}));
    QCOMPARE(w.UFQuib->itemText(10), QStringLiteral("MT"));
    QCOMPARE(w.UFQuib->currentText(), QStringLiteral("RJ")); // the agency's state when Uf is empty
    w.UFQuib->setCurrentText(QStringLiteral("SP"));
    w.EditLogradouro->setText(QStringLiteral("FLORES"));
    // FLORES is found inside DAS FLORES. Both states have that street, and the one row left is the
    // one of SP.
    w.EditLogradouroExit();
    QCOMPARE(w.GridCep->model()->rowCount(), 1);
    QCOMPARE(w.GridCep->model()->index(0, 0).data().toString(), QStringLiteral("13010001"));
    w.EditLogradouro->clear();
    w.EditLogradouroExit();
    QCOMPARE(w.GridCep->model()->rowCount(), 2); // every street of the state
}

void CustomerRegistryTest::callers_data()
{
    QTest::addColumn<QString>("edit1");
    QTest::addColumn<int>("cod");
    QTest::addColumn<QString>("shownCode");
    QTest::addColumn<QString>("shownName");
    QTest::newRow("Cliente(F2): code in Edit1") << "7" << 7 << "7" << "SETE";
    // A code in Cod alone does not load the customer: with the code field empty, leaving it begins
    // a new record and shows INC.
    QTest::newRow("telemarketing: code only in Cod") << "" << 7 << "INC" << "";
}

// What a caller sets before showing: the code field decides.
void CustomerRegistryTest::callers()
{
    QFETCH(QString, edit1);
    QFETCH(int, cod);
    TestDb db;
    seedCustomer(db, 7, QStringLiteral("SETE"));
    TRepForDet008 w;
    // Set by name, as a caller does that knows the window only as a widget from the registry. The
    // check on CodCliTra after show() makes sure the value is not lost on opening.
    w.setProperty("Cod", cod);
    w.setProperty("CodCliTra", cod);
    if (!edit1.isEmpty())
        w.setProperty("Edit1", edit1);
    w.show();
    QCOMPARE(w.CodCliTra, cod);
    QCOMPARE(kqtest::control<QLineEdit>(w, QStringLiteral("Codigo"))->text(), edit1);
    w.Edit1Exit(); // leaving the code field
    // QTEST fetches the named column itself, so shownCode and shownName are not fetched above.
    QTEST(kqtest::control<QLineEdit>(w, QStringLiteral("Codigo"))->text(), "shownCode");
    QTEST(w.field(QStringLiteral("Nome"))->text(), "shownName");
}

void CustomerRegistryTest::escInCodeFieldCloses()
{
    TestDb db;
    auto* w = new TRepForDet008;
    // The test still looks at the window after it has closed, so closing must not delete it; the
    // delete at the end does, while the database is still there.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    enterCode(*w, QString());
    // A half-typed record: Esc in the code field has to drop it, so the table stays empty.
    w->field(QStringLiteral("Nome"))->setText(QStringLiteral("A MEIO"));
    w->activateWindow();
    kqtest::control<QLineEdit>(*w, QStringLiteral("Codigo"))->setFocus();
    QTest::keyClick(kqtest::control<QLineEdit>(*w, QStringLiteral("Codigo")), Qt::Key_Escape);
    QVERIFY(!w->isVisible());
    QCOMPARE(count(db), 0);
    delete w;
}

void CustomerRegistryTest::codeChecks_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message"); // "" = none
    QTest::addColumn<QString>("name");
    using K = CustomerRegistryRules::CodeKind;
    QTest::newRow("seller found") << int(K::Seller) << "1" << "" << "ANA";
    QTest::newRow("seller unknown") << int(K::Seller) << "9" << "Registro Inexiste!" << "";
    QTest::newRow("carrier found") << int(K::Carrier) << "2" << "" << "RAPIDO";
    QTest::newRow("group found") << int(K::Group) << "3" << "" << "ATACADO";
    // The group's message has three exclamation marks where the seller's and the region's have
    // one, and the texts are compared exactly.
    QTest::newRow("group unknown") << int(K::Group) << "9" << "Registro Inexiste!!!" << "";
    QTest::newRow("region found") << int(K::Region) << "4" << "" << "SUL";
    // Code 3 exists as a group only, so this row also fails if the wrong table is asked.
    QTest::newRow("region unknown") << int(K::Region) << "3" << "Registro Inexiste!" << "";
    // An empty field and 0 both mean no code: no look-up message, no name, and 0 is stored.
    QTest::newRow("empty is no code") << int(K::Carrier) << "" << "" << "";
    QTest::newRow("zero is no code") << int(K::Region) << "0" << "" << "";
}

void CustomerRegistryTest::codeChecks()
{
    QFETCH(int, kind);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    TestDb db;
    seedLookups(db);
    TRepForDet008 w;
    w.show();
    enterCode(w, QString());
    const auto k = CustomerRegistryRules::CodeKind(kind);
    QLineEdit* f = w.codeField(k);
    // The field is entered before it is filled and left, as a user would, because the check
    // belongs to leaving it.
    enter(f);
    f->setText(typed);
    w.Key2 = 0;
    leave(f);
    QCOMPARE(rec_->texts(), message.isEmpty() ? QStringList{} : QStringList{message});
    // ErrCgc is raised for a wrong code as well, not just for a wrong document.
    QCOMPARE(w.ErrCgc, message.isEmpty() ? 0 : 1);
    QTEST(w.codeLabel(k)->text(), "name");
    // The blank field is filled with 0 on leaving, so what is shown agrees with what is stored.
    if (typed.isEmpty())
        QCOMPARE(f->text(), QStringLiteral("0"));
    if (!message.isEmpty())
        return;
    // Stored as typed, 0 for no code.
    QCOMPARE(savedCode(db, w, kind), typed.toInt());
}

void CustomerRegistryTest::typedLettersNeverReachACode_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    using K = CustomerRegistryRules::CodeKind;
    QTest::newRow("seller") << int(K::Seller) << "x1y" << 1;
    QTest::newRow("carrier") << int(K::Carrier) << "x2y" << 2;
    QTest::newRow("group") << int(K::Group) << "x3y" << 3;
    QTest::newRow("region") << int(K::Region) << "x4y" << 4;
    // The seventh digit is not taken: 1000001 becomes 100000.
    QTest::newRow("seven digits") << int(K::Seller) << "1000001" << 100000;
}

// A code field takes up to six digits from the keyboard: the letters typed around a code never
// reach it, so the code typed is the code stored.
void CustomerRegistryTest::typedLettersNeverReachACode()
{
    QFETCH(int, kind);
    QFETCH(QString, typed);
    QFETCH(int, stored);
    TestDb db;
    seedLookups(db);
    // Makes the six-digit code a real seller, so that leaving the field finds it and raises no
    // message.
    db.exec(DbId::Trans, QStringLiteral("insert into VENDEDOR (CODIGO, NOME) values (100000, 'CEM MIL')"));
    TRepForDet008 w;
    w.show();
    enterCode(w, QString());
    const auto k = CustomerRegistryRules::CodeKind(kind);
    QLineEdit* f = w.codeField(k);
    enter(f);
    f->clear();
    // Keys and not setText, because the refusal of letters is tested at the keyboard: x1y has to
    // leave just 1.
    QTest::keyClicks(f, typed);
    QCOMPARE(f->text(), QString::number(stored));
    w.Key2 = 0;
    leave(f);
    QCOMPARE(rec_->texts(), QStringList{});
    QCOMPARE(savedCode(db, w, kind), stored);
}

void CustomerRegistryTest::regionLookup_data()
{
    QTest::addColumn<bool>("button");
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<QString>("code");
    QTest::newRow("F2, chosen") << false << true << "4";
    QTest::newRow("button, chosen") << true << true << "4";
    QTest::newRow("F2, nothing") << false << false << "0";
    QTest::newRow("button, nothing") << true << false << "0";
}

// Both ways open 011 with QuemChamou 8; no usable row puts "0".
void CustomerRegistryTest::regionLookup()
{
    QFETCH(bool, button);
    QFETCH(bool, chosen);
    TestDb db;
    seedLookups(db);
    QVariantMap seen;
    // Closing without a choice is shown by a query that is open but has no row, since no region
    // has a code below 0.
    standIn(QStringLiteral("TRepForDet011"), [&db, chosen](QDialog*) {
        db.dm().Q(QStringLiteral("QReg")).open(chosen ? QStringLiteral("select * from REGIAO")
                                                      : QStringLiteral("select * from REGIAO where CODIGO < 0"));
    }, &seen);
    TRepForDet008 w;
    w.show();
    enterCode(w, QString());
    QLineEdit* f = w.field(QStringLiteral("CodigoRegiao"));
    // A value that neither outcome gives, so that both 4 and 0 show the look-up wrote the field.
    f->setText(QStringLiteral("77"));
    if (button)
        w.BotReg->click();
    else
        QTest::keyClick(f, Qt::Key_F2);
    // The region window reads this property to know its caller, so it has to be the same for the
    // key and the button.
    QCOMPARE(seen.value(QStringLiteral("QuemChamou")).toInt(), 8);
    // The code column holds 4 where a region was chosen and 0 where none was.
    QTEST(f->text(), "code");
}

void CustomerRegistryTest::cityLookupTakesRegion()
{
    TestDb db;
    seedLookups(db);
    // The city's CODREG 4 points to the region SUL, so the look-up can fill in the city, its
    // state, the region's code and its name.
    db.exec(DbId::Trans, QStringLiteral("insert into CIDADE (CODIGO, NOME, ESTADO, CODREG) values (1, 'PELOTAS', 'RS', 4)"));
    standIn(QStringLiteral("TRepForDet019"), [&db](QDialog*) {
        db.dm().Q(QStringLiteral("QCid")).open(QStringLiteral("select * from CIDADE"));
    });
    TRepForDet008 w;
    w.show();
    enterCode(w, QString());
    QTest::keyClick(w.field(QStringLiteral("Cidade")), Qt::Key_F2);
    QCOMPARE(w.field(QStringLiteral("Cidade"))->text(), QStringLiteral("PELOTAS"));
    QCOMPARE(w.field(QStringLiteral("Uf"))->text(), QStringLiteral("RS"));
    QCOMPARE(w.field(QStringLiteral("CodigoRegiao"))->text(), QStringLiteral("4"));
    QCOMPARE(w.LR->text(), QStringLiteral("SUL"));
    // The billing city takes no region.
    w.field(QStringLiteral("CodigoRegiao"))->setText(QStringLiteral("0"));
    QTest::keyClick(w.field(QStringLiteral("CidadeCob")), Qt::Key_F2);
    QCOMPARE(w.field(QStringLiteral("UfCob"))->text(), QStringLiteral("RS"));
    QCOMPARE(w.field(QStringLiteral("CodigoRegiao"))->text(), QStringLiteral("0"));
    // Closed without a row: nothing changes.
    standIn(QStringLiteral("TRepForDet019"), [&db](QDialog*) {
        db.dm().Q(QStringLiteral("QCid")).open(QStringLiteral("select * from CIDADE where CODIGO < 0"));
    });
    QTest::keyClick(w.field(QStringLiteral("CidadeEnt")), Qt::Key_F2);
    QCOMPARE(w.field(QStringLiteral("CidadeEnt"))->text(), QString());
}

// Include mode fills in today; entering Ie with no date refuses; the calendar opens on F2.
void CustomerRegistryTest::registrationDate()
{
    TestDb db;
    seedCustomer(db, 5, QStringLiteral("CINCO"));
    TRepForDet008 w;
    w.show();
    enterCode(w, QString());
    QLineEdit* dc = w.field(QStringLiteral("DataCadastro"));
    // The calendar button works only once the date field has been entered.
    QVERIFY(!w.BotDataCadastro->isEnabled());
    enter(dc);
    QCOMPARE(dc->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    QVERIFY(w.BotDataCadastro->isEnabled());
    QTest::keyClick(dc, Qt::Key_F2);
    QVERIFY(w.Cal->isVisible());
    QCOMPARE(w.Cal->DatLabel->text(), dc->text());
    w.Cal->hide();
    // 31 February does not exist, so the text fills the mask but gives no date.
    dc->setText(QStringLiteral("31/02/2024"));
    // The date is refused on entering the next field, not on leaving its own.
    enter(w.field(QStringLiteral("Ie")));
    QCOMPARE(rec_->texts(), QStringList{QStringLiteral("Data Inválida!")});
    QCOMPARE(w.ErrCgc, 1);
    // A loaded customer keeps its date, and a blank one is not filled in.
    enterCode(w, QStringLiteral("5"));
    // Stored as 1 February 2024 and shown day first.
    QCOMPARE(dc->text(), QStringLiteral("01/02/2024"));
    // For a loaded customer a blank date has to stay blank: entering the field fills in today for
    // new records alone.
    dc->clear();
    enter(dc);
    QVERIFY(QDate::fromString(dc->text(), QStringLiteral("dd/MM/yyyy")).isNull());
}

// "Grava" stores situation and NF-e e-mail and shows the stored customer again.
void CustomerRegistryTest::saveShowsStoredCustomer()
{
    TestDb db;
    TRepForDet008 w;
    w.show();
    enterCode(w, QString());
    w.field(QStringLiteral("Nome"))->setText(QStringLiteral("LOJA"));
    w.Cgc->setInputMask(QString());
    w.Cgc->setText(QStringLiteral("000.000.000-00"));
    // The index in the group is stored as it is in Situacao, so 2 is found again in the column and
    // in the reloaded window.
    w.SitCli->setItemIndex(2);
    w.NotFiscEletTela1->setText(QStringLiteral("nfe@loja.com"));
    w.GraCli1Click();
    QCOMPARE(w.ErroGra, 0);
    // The table was empty, so the new customer got code 1 and the window now holds it under that
    // code.
    QCOMPARE(w.Cod, 1);
    QCOMPARE(w.field(QStringLiteral("Nome"))->text(), QStringLiteral("LOJA"));
    // The street was left empty. It is stored as two dots, and the fields now show the stored
    // record, not what was typed.
    QCOMPARE(w.field(QStringLiteral("Rua"))->text(), QStringLiteral(".."));
    QCOMPARE(w.SitCli->itemIndex(), 2);
    QCOMPARE(w.NotFiscEletTela1->text(), QStringLiteral("nfe@loja.com"));
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select Situacao from CLIENTE where Codigo = 1")).toInt(), 2);
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select Email from CLINOTFISELE where CodCli = 1")).toString(),
             QStringLiteral("nfe@loja.com"));
    // A change keeps the NF-e e-mail shown.
    w.field(QStringLiteral("Telefone"))->setText(QStringLiteral("123"));
    // The second save changes customer 1. The e-mail lies in a table of its own and must come
    // through although it was not typed again.
    w.GraCli1Click();
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select Email from CLINOTFISELE where CodCli = 1")).toString(),
             QStringLiteral("nfe@loja.com"));
    QCOMPARE(w.field(QStringLiteral("Telefone"))->text(), QStringLiteral("123"));
}

// The document already on file: one warning as the field is left on the way to "Grava" (the
// message window takes that click), then "Grava" stores the customer.
void CustomerRegistryTest::duplicateWarnsOnceThenSaves()
{
    TestDb db;
    seedCustomer(db, 3, QStringLiteral("PRIMEIRO"), 0, 0, QStringLiteral("CGC"), kCnpjA);
    TRepForDet008 w;
    QVERIFY(showForNewCustomer(w));
    w.field(QStringLiteral("Nome"))->setText(QStringLiteral("SEGUNDO"));
    w.Cgc->setFocus();
    QVERIFY(w.Cgc->hasFocus());
    // Typing starts at the first open position; the mask steps over its separators, so fourteen
    // digits are enough.
    w.Cgc->setCursorPosition(0);
    QTest::keyClicks(w.Cgc, QStringLiteral("11222333000181"));
    const QString warning = QStringLiteral("CNPJ/CNPF já cadastrado - 3");
    // Pressing the button takes the focus from Cgc, which checks the document, warns and takes the
    // focus back.
    QTest::mousePress(kqtest::registrySave(w), Qt::LeftButton);
    QCOMPARE(rec_->texts().count(warning), 1);
    QVERIFY(w.Cgc->hasFocus());
    // The point lies outside the button, so press and release do not add up to a click and nothing
    // is saved yet.
    QTest::mouseRelease(kqtest::registrySave(w), Qt::LeftButton, {}, QPoint(-20, -20)); // released on the message
    QCOMPARE(count(db), 1);
    // This click leaves Cgc with the same document again: no second warning, and the customer is
    // stored beside number 3.
    QTest::mouseClick(kqtest::registrySave(w), Qt::LeftButton);
    QCOMPARE(rec_->texts().count(warning), 1);
    QCOMPARE(count(db, QStringLiteral(" where CGC = '%1'").arg(kCnpjA)), 2);
}

// The three document fields under each stored mode, after F2 in Cgc and after leaving it while
// a customer is being included. CgcCob holds a document of its own beforehand.
void CustomerRegistryTest::documentFields_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("masks");   // Cgc, CgcCob, CgcEnt
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("refused");
    // A CNPJ with letters, each counted as its character code less 48, so A is 17. The first
    // weighted sum is 459, and 459 mod 11 = 8 gives 3; the second is 424, and 424 mod 11 = 6 gives
    // 5.
    const QString own = QStringLiteral("12.ABC.345/01DE-35");
    const QString cnpj = kCnpjA;
    const QStringList allCnpj{kMaskCnpj, kMaskCnpj, kMaskCnpj};
    const QStringList allCpf{kMaskCpf, kMaskCpf, kMaskCpf};
    // The mode in the row's name is the one stored before F2, so 0 moves on to CPF. The new mask
    // empties all three fields, even the billing document typed beforehand.
    QTest::newRow("0, F2: CPF in all three") << "0" << "F2" << "11222333000181" << allCpf
                                              << QStringList{kBlankCpf, kBlankCpf, kBlankCpf} << false;
    QTest::newRow("1, F2: CNPJ in all three") << "1" << "F2" << "11222333000181" << allCnpj
                                               << QStringList{kBlankCnpj, kBlankCnpj, kBlankCnpj} << false;
    // Moving on to free text lifts the mask of Cgc alone: what was typed stays with its
    // separators, and the other two fields keep mask and content.
    QTest::newRow("2, F2: free text in Cgc only")
        << "2" << "F2" << "11222333000181" << QStringList{QString(), kMaskCnpj, kMaskCnpj}
        << QStringList{cnpj, own, kBlankCnpj} << false;
    QTest::newRow("3, F2: CPF in all three") << "3" << "F2" << "11222333000181" << allCpf
                                              << QStringList{kBlankCpf, kBlankCpf, kBlankCpf} << false;
    // A new record is typed in the CNPJ form whatever the mode in force.
    for (const char* m : {"0", "1", "2"})
        QTest::newRow(qPrintable(QStringLiteral("%1, leaving: copied").arg(QLatin1String(m))))
            << m << "leave" << "11222333000181" << allCnpj << QStringList{cnpj, cnpj, cnpj} << false;
    // In free mode a valid document is left where it was typed, so the billing field keeps its
    // own.
    QTest::newRow("3, leaving: nothing copied")
        << "3" << "leave" << "11222333000181" << allCnpj << QStringList{cnpj, own, kBlankCnpj} << false;
    // The mask turns the letters into capitals, so the result equals the document held in `own`
    // and is copied.
    QTest::newRow("2, leaving: letters typed in lower case")
        << "2" << "leave" << "12abc34501de35" << allCnpj << QStringList{own, own, own} << false;
    // The right ending is 35. With 36 the document is refused, stays as typed in Cgc and is copied
    // nowhere.
    QTest::newRow("2, leaving: a wrong check digit")
        << "2" << "leave" << "12abc34501de36" << allCnpj
        << QStringList{QStringLiteral("12.ABC.345/01DE-36"), own, kBlankCnpj} << true;
}

void CustomerRegistryTest::documentFields()
{
    QFETCH(QString, mode);
    QFETCH(QString, action);
    QFETCH(QString, typed);
    QFETCH(QStringList, masks);
    QFETCH(QStringList, shown);
    QFETCH(bool, refused);
    TestDb db;
    setMode(db, mode.at(0));
    TRepForDet008 w;
    QVERIFY(showForNewCustomer(w));
    // Given without separators, which the mask of the field puts in.
    w.field(QStringLiteral("CGCCob"))->setText(QStringLiteral("12ABC34501DE35"));
    w.Cgc->setFocus();
    w.Cgc->setCursorPosition(0);
    QTest::keyClicks(w.Cgc, typed);
    if (action == QLatin1String("F2"))
        QTest::keyClick(w.Cgc, Qt::Key_F2);
    else
        leave(w.Cgc);
    // The order has to match that of the masks and shown columns, as the loop goes by index.
    const QStringList columns{QStringLiteral("CGC"), QStringLiteral("CGCCob"), QStringLiteral("CgcEnt")};
    for (int i = 0; i < 3; ++i) {
        QLineEdit* f = w.field(columns.at(i));
        QCOMPARE(f->inputMask(), masks.at(i));
        // shownText and not text(), because an emptied field is expected as separators with
        // spaces.
        QCOMPARE(RegistryFields::shownText(f), shown.at(i));
    }
    QCOMPARE(rec_->contains(QStringLiteral("Cnpj/Cpf inválido")), refused);
}

// Masked fields show what is stored; a text the mask cannot show as it is keeps the field
// unmasked, so loading and saving the customer changes none of it.
void CustomerRegistryTest::storedTextsKeptByTheMasks()
{
    TestDb db;
    seedCustomer(db, 5, QStringLiteral("CINCO"));
    // Five kinds of stored text: a CNPJ with letters that fits its mask, a CPF in a field masked
    // for a CNPJ, the two dots of an empty document, a postal code that is too short and a
    // complete one.
    db.exec(DbId::Main, QStringLiteral("update CLIENTE set CGC = :A, CGCCob = :B, CgcEnt = '..', Cep = '1234', "
                                       "CepCob = '13010-000' where Codigo = 5"),
            {{QStringLiteral(":A"), QStringLiteral("12.ABC.345/01DE-35")}, {QStringLiteral(":B"), QStringLiteral("111.444.777-35")}});
    TRepForDet008 w;
    w.show();
    enterCode(w, QStringLiteral("5"));
    QCOMPARE(w.Cgc->inputMask(), kMaskCnpj);
    QCOMPARE(w.Cgc->text(), QStringLiteral("12.ABC.345/01DE-35"));
    // Under the CNPJ mask the eleven digits of a CPF would be shifted into the wrong places, so
    // the field goes without one.
    QCOMPARE(w.field(QStringLiteral("CGCCob"))->inputMask(), QString());
    QCOMPARE(w.field(QStringLiteral("CGCCob"))->text(), QStringLiteral("111.444.777-35"));
    // The two dots count as empty, so the mask stays.
    QCOMPARE(w.field(QStringLiteral("CgcEnt"))->inputMask(), kMaskCnpj);
    QCOMPARE(w.field(QStringLiteral("Cep"))->text(), QStringLiteral("1234"));
    QCOMPARE(w.field(QStringLiteral("CepCob"))->inputMask(), QStringLiteral("99999-999;_"));
    QCOMPARE(w.field(QStringLiteral("DataCadastro"))->inputMask(), QStringLiteral("99/99/9999;_"));
    QCOMPARE(w.field(QStringLiteral("DataCadastro"))->text(), QStringLiteral("01/02/2024"));
    // Nothing has been edited: a save straight after loading has to give back each text as it was.
    w.GraCli1Click();
    QCOMPARE(w.ErroGra, 0);
    const auto stored = [&db](const char* column) {
        return db.scalar(DbId::Main, QStringLiteral("select %1 from CLIENTE where Codigo = 5").arg(QLatin1String(column))).toString();
    };
    QCOMPARE(stored("CGC"), QStringLiteral("12.ABC.345/01DE-35"));
    QCOMPARE(stored("CGCCob"), QStringLiteral("111.444.777-35"));
    QCOMPARE(stored("CgcEnt"), QStringLiteral("..")); // untouched: never written
    QCOMPARE(stored("Cep"), QStringLiteral("1234"));
    QCOMPARE(stored("CepCob"), QStringLiteral("13010-000"));
    // Compared as a date, so that a swap of day and month on the way through the masked field
    // would show.
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select DataCadastro from CLIENTE where Codigo = 5")).toDate(),
             QDate(2024, 2, 1));
}

// The buttons beside the fields do what their keys do.
void CustomerRegistryTest::buttonsBesideTheFields()
{
    TestDb db;
    db.exec(DbId::Trans, QStringLiteral("insert into CIDADE (CODIGO, NOME, ESTADO, CODREG) values (1, 'PELOTAS', 'RS', 0)"));
    standIn(QStringLiteral("TRepForDet019"), [&db](QDialog*) {
        db.dm().Q(QStringLiteral("QCid")).open(QStringLiteral("select * from CIDADE"));
    });
    int webLookups = 0;
    // Registered directly and not through standIn, since this dialog has to count how often it is
    // opened.
    windowRegistry().registerFactory(QStringLiteral("TF_001"), [&webLookups] {
        ++webLookups;
        auto* d = new QDialog;
        QMetaObject::invokeMethod(d, &QDialog::accept, Qt::QueuedConnection);
        return d;
    });
    TRepForDet008 w;
    QVERIFY(showForNewCustomer(w));
    QCOMPARE(w.SpeedButton29->text(), QStringLiteral("F4"));
    w.SpeedButton29->click();
    QCOMPARE(webLookups, 1);
    const QList<QPair<QPushButton*, QString>> cities{
        {w.SpeedButton11, QStringLiteral("Cidade")}, {w.SpeedButton13, QStringLiteral("CidadeCob")},
        {w.SpeedButton14, QStringLiteral("CidadeEnt")}};
    // Each button fills the city of its own address; the same dialog answers all three times.
    for (const auto& [button, column] : cities) {
        button->click();
        QCOMPARE(w.field(column)->text(), QStringLiteral("PELOTAS"));
    }
    // The look-ups were modal windows: the registry is active again before its own panel opens.
    w.activateWindow();
    // EditCep can only have the focus in an active window, so the last check depends on this wait.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.SpeedButton24->click();
    QVERIFY(w.TelaCep->isVisible());
    QVERIFY(w.EditCep->hasFocus());
}

// The company look-ups of the notes and debts panels closed without a choice: the F2 buttons
// say so and empty the field, the F2 key puts "0".
void CustomerRegistryTest::companyF2Buttons_data()
{
    QTest::addColumn<QString>("panel");
    QTest::addColumn<bool>("button");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("message");
    QTest::newRow("debts, button") << "debts" << true << "" << true;
    QTest::newRow("debts, F2") << "debts" << false << "0" << false;
    QTest::newRow("notes, button") << "notes" << true << "" << true;
}

void CustomerRegistryTest::companyF2Buttons()
{
    QFETCH(QString, panel);
    QFETCH(bool, button);
    QFETCH(QString, field);
    QFETCH(bool, message);
    TestDb db;
    standIn(QStringLiteral("TRepForDet023"), [&db](QDialog*) {
        // The query is open without a row, as when the company window is closed with nothing
        // chosen.
        db.dm().Q(QStringLiteral("QRep")).open(QStringLiteral("select * from REPRES where CODIGO < 0"));
    });
    TRepForDet008 w;
    w.show();
    const bool debts = panel == QLatin1String("debts");
    QLineEdit* code = debts ? w.TelaDebCli->RepDebCli : w.TelaCliObls->Rep;
    // An earlier code, so that both the emptied field and the 0 can be told from a field left
    // alone.
    code->setText(QStringLiteral("7"));
    // Without the button the debts panel is called directly, which fits the rows above: the notes
    // panel has a button row only. A key row for it would need its own call here.
    if (button)
        (debts ? w.TelaDebCli->F2 : w.TelaCliObls->F2)->click();
    else
        w.TelaDebCli->F2Click(false);
    QCOMPARE(code->text(), field);
    QCOMPARE(rec_->contains(QStringLiteral("Registro inexiste!")), message);
}

// Buttons whose windows come with a later part of the program say so instead of doing nothing.
void CustomerRegistryTest::laterWindowsNamed()
{
    TestDb db;
    // Taken out before the window is built, so that the window finds them missing whatever has
    // been registered so far.
    for (const char* later : {"TRepForDet107", "TRepForDet108", "TRepForDet083"})
        windowRegistry().unregisterFactory(QString::fromLatin1(later));
    TRepForDet008 w;
    w.show();
    w.TelaDebCli->open();
    for (QPushButton* b : {w.Pedidos, w.FicTec, w.TelaDebCli->CicloPed}) {
        QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
        // The note is added at the end of a button's hint, so the checks below can still find the
        // hint at its beginning.
        QVERIFY2(b->toolTip().endsWith(QStringLiteral(": função ainda não disponível nesta versão")),
                 qPrintable(b->toolTip()));
    }
    QVERIFY(w.Pedidos->toolTip().startsWith(QStringLiteral("Consulta dos pedidos do cliente")));
    QVERIFY(w.TelaDebCli->CicloPed->toolTip().startsWith(QStringLiteral("Ciclo do pedido")));
    // Once there, the buttons work and the note goes.
    standIn(QStringLiteral("TRepForDet108"), nullptr);
    TRepForDet008 later;
    later.show();
    QVERIFY(later.Pedidos->isEnabled());
    QVERIFY(later.Pedidos->toolTip().isEmpty());
}

void CustomerRegistryTest::postalCodeNotCopiedByLeaving()
{
    TestDb db;
    TRepForDet008 w;
    w.show();
    enterCode(w, QString());
    w.field(QStringLiteral("Cep"))->setText(QStringLiteral("13010-000"));
    leave(w.field(QStringLiteral("Cep")));
    // Still blank, shown as an empty mask: five spaces, the hyphen and three spaces.
    QCOMPARE(RegistryFields::shownText(w.field(QStringLiteral("CepCob"))), QStringLiteral("     -   "));
    QCOMPARE(RegistryFields::shownText(w.field(QStringLiteral("CepEnt"))), QStringLiteral("     -   "));
    // The house number, by contrast, is copied on leaving, so the blank postal codes are not due
    // to the copying being off.
    w.field(QStringLiteral("Numero"))->setText(QStringLiteral("12"));
    leave(w.field(QStringLiteral("Numero")));
    QCOMPARE(w.field(QStringLiteral("NumeroCob"))->text(), QStringLiteral("12"));
}

void CustomerRegistryTest::deleta_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("left");
    QTest::newRow("yes") << int(Messages::Answer::Yes) << 0;
    QTest::newRow("no") << int(Messages::Answer::No) << 1;
}

// "Deleta" asks first and deletes the customer shown with everything hanging on it.
void CustomerRegistryTest::deleta()
{
    QFETCH(int, answer);
    TestDb db;
    seedCustomer(db, 5, QStringLiteral("CINCO"));
    // A dependent row, to see that the bank entry goes or stays together with the customer.
    db.exec(DbId::Main, QStringLiteral("insert into CLIBAN (CodCli, Seq, Banco) values (5, 1, 'B')"));
    TRepForDet008 w;
    w.show();
    enterCode(w, QStringLiteral("5"));
    // Queued first, because DeletaClick() asks while it runs.
    rec_->queueAnswers({Messages::Answer(answer)});
    w.DeletaClick();
    QVERIFY(rec_->contains(QStringLiteral("Elimina Registro?")));
    // Both tables begin with one row, so the same expected count serves for the customer and for
    // the bank entry.
    QTEST(count(db), "left");
    QTEST(db.scalar(DbId::Main, QStringLiteral("select count(*) from CLIBAN")).toInt(), "left");
    if (answer == int(Messages::Answer::Yes)) {
        QVERIFY(rec_->contains(QStringLiteral("Registro Excluído!")));
        // After the delete the window lets go of the customer, so a later save cannot write under
        // the deleted code.
        QCOMPARE(w.Cod, 0);
        QVERIFY(w.field(QStringLiteral("Nome"))->text().isEmpty());
    } else {
        QCOMPARE(w.field(QStringLiteral("Nome"))->text(), QStringLiteral("CINCO"));
    }
}

void CustomerRegistryTest::addressTabEnds_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("reason");
    QTest::addColumn<bool>("byEsc");
    QTest::addColumn<int>("tabAfter");
    QTest::addColumn<QString>("focusAfter");
    QTest::newRow("Fax pelo mouse") << "Fax" << 0 << int(Qt::MouseFocusReason) << false << 1 << "RuaCob";
    QTest::newRow("Fax por Tab") << "Fax" << 0 << int(Qt::TabFocusReason) << false << 1 << "RuaCob";
    // The focus after Esc is not compared; the empty name tells the test to skip that check.
    QTest::newRow("Fax por Esc") << "Fax" << 0 << int(Qt::OtherFocusReason) << true << 0 << "";
    QTest::newRow("IeCob pelo mouse") << "IeCob" << 1 << int(Qt::MouseFocusReason) << false << 2 << "RuaEnt";
    // The delivery page is the last one, so leaving its last field goes to the save button and the
    // page stays.
    QTest::newRow("IeEnt pelo mouse") << "IeEnt" << 2 << int(Qt::MouseFocusReason) << false << 2 << "GraCli1";
}

// The last field of an address tab left any way but Esc moves on, as Enter does.
void CustomerRegistryTest::addressTabEnds()
{
    QFETCH(QString, column);
    QFETCH(int, tab);
    QFETCH(int, reason);
    QFETCH(bool, byEsc);
    TestDb db;
    TRepForDet008 w;
    w.show();
    enterCode(w, QString());
    w.field(QStringLiteral("Fax"))->setText(QStringLiteral("5555"));
    w.Pages->setCurrentIndex(tab);
    QLineEdit* f = w.field(column);
    f->setFocus();
    // Key2 holds the last key pressed. Esc in it marks a step backwards, and any ordinary key,
    // here A, lets the field move on.
    w.Key2 = byEsc ? int(Qt::Key_Escape) : int(Qt::Key_A);
    // The event is built by hand to carry the row's focus reason, which setFocus on another field
    // would settle by itself.
    QFocusEvent out(QEvent::FocusOut, Qt::FocusReason(reason));
    QCoreApplication::sendEvent(f, &out);
    // The page change and the new focus may be queued, so they run before the comparison.
    QCoreApplication::processEvents();
    QTEST(w.Pages->currentIndex(), "tabAfter");
    QFETCH(QString, focusAfter);
    // This is the window's own focus widget, known even while the window is not active.
    if (!focusAfter.isEmpty())
        QCOMPARE(w.focusWidget() ? w.focusWidget()->objectName() : QString(), focusAfter);
    // Fax was only filled with setText; by the time the billing or delivery page is left, its
    // number has to be in FaxCob.
    if (column.startsWith(QLatin1String("Ie")))
        QCOMPARE(w.field(QStringLiteral("FaxCob"))->text(), QStringLiteral("5555"));
}

// Esc walks the delivery tab back; its district goes to the street.
void CustomerRegistryTest::deliveryEscOrder()
{
    TestDb db;
    TRepForDet008 w;
    w.show();
    enterCode(w, QString());
    w.Pages->setCurrentIndex(2);
    const QList<QPair<QString, QString>> steps{{QStringLiteral("BairroEnt"), QStringLiteral("RuaEnt")},
                                               {QStringLiteral("ComplementoEnt"), QStringLiteral("NumeroEnt")},
                                               {QStringLiteral("CidadeEnt"), QStringLiteral("BairroEnt")}};
    for (const auto& [from, to] : steps) {
        // Each step sets its own starting field, so a failure in one pair does not come from the
        // pair before.
        w.field(from)->setFocus();
        QTest::keyClick(w.field(from), Qt::Key_Escape);
        QCOMPARE(w.focusWidget() ? w.focusWidget()->objectName() : QString(), to);
    }
}

// F4 in a field opens the debts panel; in the document field it is the CNPJ look-up's.
void CustomerRegistryTest::f4OpensDebts()
{
    TestDb db;
    seedCustomer(db, 5, QStringLiteral("CINCO"));
    TRepForDet008 w;
    w.show();
    enterCode(w, QStringLiteral("5"));
    QVERIFY(!w.TelaDebCli->isVisible());
    QTest::keyClick(w.field(QStringLiteral("Nome")), Qt::Key_F4);
    QVERIFY(w.TelaDebCli->isVisible());
}

void CustomerRegistryTest::eliminaTodos_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("left");
    QTest::addColumn<QString>("message");
    // The question asks whether to abort, so Yes stops the deletion and No carries it out. Cancel
    // counts as abort too, which keeps all three customers.
    QTest::newRow("yes aborts") << int(Messages::Answer::Yes) << 3 << "PROCESSO ABORTADO - TOME CUIDADO!!!!";
    QTest::newRow("cancel aborts") << int(Messages::Answer::Cancel) << 3 << "PROCESSO ABORTADO - TOME CUIDADO!!!!";
    QTest::newRow("no deletes all") << int(Messages::Answer::No) << 0 << "TODOS ELIMINADOS!!";
}

// "Elimina todos " from the footer: the question asks whether to abort.
void CustomerRegistryTest::eliminaTodos()
{
    QFETCH(int, answer);
    TestDb db;
    seedCustomer(db, 1, QStringLiteral("UM"));
    seedCustomer(db, 2, QStringLiteral("DOIS"));
    seedCustomer(db, 7, QStringLiteral("SETE"));
    // A dependent row of customer 2; after the deletion CLIBAN has to be empty as well.
    db.exec(DbId::Main, QStringLiteral("insert into CLIBAN (CodCli, Seq, Banco) values (2, 1, 'B')"));
    TRepForDet008 w;
    w.show();
    enterCode(w, QStringLiteral("2"));
    // Drops the messages of loading customer 2, so that the last text is the outcome of the
    // button.
    rec_->clear();
    rec_->queueAnswers({Messages::Answer(answer)});
    w.ElimTodos->click();
    QVERIFY(rec_->contains(QStringLiteral("VC IRÁ ELIMINAR TODOS OS CLIENTES - ABORTA ?")));
    QTEST(rec_->texts().last(), "message");
    QTEST(count(db), "left");
    QVERIFY(w.ElimTodos->isEnabled());
    if (answer == int(Messages::Answer::No)) {
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from CLIBAN")).toInt(), 0);
        QCOMPARE(w.Cod, 0);
        QVERIFY(w.field(QStringLiteral("Nome"))->text().isEmpty());
    } else {
        // After an abort the customer shown before the question is still in the window.
        QCOMPARE(w.field(QStringLiteral("Nome"))->text(), QStringLiteral("DOIS"));
    }
}

namespace {
// A press and a release as a hand makes them: the events the press queues run in between.
void handClick(QWidget* w)
{
    QTest::mousePress(w, Qt::LeftButton);
    // QTest::mouseClick would send press and release back to back. The wait runs the event loop,
    // so focus changes and whatever the press has queued take place before the release, as with a
    // real mouse.
    QTest::qWait(100);
    QTest::mouseRelease(w, Qt::LeftButton);
    QCoreApplication::processEvents();
}
}

// Customer 1 saved, then the code field clicked from some field of the record, the code
// blanked by keys, Enter, a new customer typed and "Grava" clicked (or pressed by Enter): a
// customer of its own. Customer 1 stays as it was, whichever field the focus left.
void CustomerRegistryTest::newCustomerAfterASave_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("byMouse"); // Grava clicked, else pressed by Enter
    // Fax, IeCob and IeEnt are the last fields of the three address pages and move the focus on
    // when left, and Cgc checks its document; Nome is the plain case. With both ways to save this
    // makes ten rows.
    for (const char* f : {"Nome", "Fax", "IeCob", "IeEnt", "Cgc"})
        for (const bool mouse : {true, false})
            QTest::newRow(qPrintable(QStringLiteral("from %1%2").arg(QLatin1String(f), mouse ? "" : ", Grava by Enter")))
                << QString::fromLatin1(f) << mouse;
}

void CustomerRegistryTest::newCustomerAfterASave()
{
    QFETCH(QString, from);
    QFETCH(bool, byMouse);
    TestDb db;
    seedCustomer(db, 1, QStringLiteral("PRIMEIRO"));
    TRepForDet008 w;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCoreApplication::processEvents();
    handClick(kqtest::control<QLineEdit>(w, QStringLiteral("Codigo")));
    QTest::keyClicks(kqtest::control<QLineEdit>(w, QStringLiteral("Codigo")), QStringLiteral("1"));
    QTest::keyClick(kqtest::control<QLineEdit>(w, QStringLiteral("Codigo")), Qt::Key_Return);
    QCOMPARE(w.field(QStringLiteral("Nome"))->text(), QStringLiteral("PRIMEIRO"));
    // Saves customer 1 unchanged, so the window goes on holding a record that the next save could
    // hit by mistake.
    handClick(kqtest::registrySave(w));
    QCOMPARE(w.ErroGra, 0);
    // the field the focus is in, on its page
    QWidget* f = from == QLatin1String("Cgc") ? static_cast<QWidget*>(w.Cgc) : w.field(from);
    QVERIFY(f);
    // A page's parent is the stack inside the QTabWidget, and the tab widget is the parent of
    // that, hence two steps up. The climb brings the page with the field to the front, as a hidden
    // field cannot take the focus; a field outside the pages changes nothing.
    for (QWidget* p = f; p && p != &w; p = p->parentWidget())
        if (auto* pages = qobject_cast<QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr))
            pages->setCurrentWidget(p);
    f->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), f);
    // the keys go where the focus is, as a person's do
    const auto type = [](int key) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(key)); };
    handClick(kqtest::control<QLineEdit>(w, QStringLiteral("Codigo")));
    // The code shown is the single digit 1, so one Backspace empties it, and Enter then begins a
    // new customer.
    type(Qt::Key_Backspace);
    type(Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("SEGUNDO"));
    // The name was typed wherever the focus stood after Enter, so this also shows that Enter led
    // to Nome.
    QCOMPARE(w.field(QStringLiteral("Nome"))->text(), QStringLiteral("SEGUNDO"));
    w.Cgc->setInputMask(QString());
    w.Cgc->setText(QStringLiteral("000.000.000-00"));
    if (byMouse) {
        handClick(kqtest::registrySave(w));
    } else {
        // The button gets the focus first, which leaves the field before, and Enter then presses
        // it.
        kqtest::registrySave(w)->setFocus(Qt::TabFocusReason);
        type(Qt::Key_Return);
    }
    QCoreApplication::processEvents();
    // Had the window still held code 1, SEGUNDO would have replaced this name and there would be
    // no customer 2.
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select Nome from CLIENTE where Codigo = 1")).toString(),
             QStringLiteral("PRIMEIRO"));
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select Nome from CLIENTE where Codigo = 2")).toString(),
             QStringLiteral("SEGUNDO"));
    // The save puts the new customer's own code into the code field in place of INC.
    QCOMPARE(kqtest::control<QLineEdit>(w, QStringLiteral("Codigo"))->text(), QStringLiteral("2"));
}

KQ_REGISTER_TEST(CustomerRegistryTest, "test_customer_registry");
#include "test_customer_registry.moc"

/*
 * Checks how customer rows are numbered, validated, stored and read back, by driving CustomerStore
 * against a TestDb that is local to the test. A save test fills a Fields map, wraps it with
 * request() into a SaveRequest, saves it, and then reads CLIENTE with plain SQL or reloads it
 * through the shared query QCli. Refusals arrive as CustomerError, and the tests that expect one
 * also look at the table to show what it still holds. A method ending in _data feeds rows to the
 * test of the same name, which QtTest runs once per row.
 */
#include "data/db_error.h"
#include "data/session.h"
#include "registries/customers/customer_store.h"
#include "registries/customers/customer_sub_records.h"
#include "registries/customers/document_mode.h"
#include "registries/tests/customer_fixture.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QTest>

using namespace customertest;

// The customer row: codes, empty values, documents by mode, update, memos, refused texts.
class CustomerStoreTest : public QObject {
    Q_OBJECT
private slots:
    void nextCode_data();
    void nextCode();
    void typedCodeAndTakenMeanwhile();
    void emptyFieldsAndMaskLiterals();
    void documentByMode_data();
    void documentByMode();
    void updateKeepsTipPedAndClearsMark();
    void memoKeepsCrLfAndCodePage();
    void unstorableTextRefusedBeforeSave();
    void mainPageSaveKeepsInvoiceRegime();
    void conversionErrorStoresNothing();
    void documentModeStepsAndSurvives();
    void situationUpdate();
    void contactsOfTheCustomerOnly();
    void loadCustomerOffersToRegister();
    void documentDisplay_data();
    void documentDisplay();
};

namespace {
// The defaults describe a new customer: cod 0 with the code text INC ends in an insert under the
// next number. To update, the tests pass the stored code as cod and as text with cadOk 0; to
// register under a typed free number they pass that number with cadOk 1. Mode and invoice e-mail
// keep their SaveRequest defaults unless the caller sets them on the returned value.
CustomerStore::SaveRequest request(const CustomerStore::Fields& f, int cod = 0, int cadOk = 0,
                                   const QString& codeText = QStringLiteral("INC"))
{
    CustomerStore::SaveRequest r;
    r.codeText = codeText;
    r.cod = cod;
    r.cadOk = cadOk;
    r.fields = f;
    return r;
}
}

void CustomerStoreTest::nextCode_data()
{
    // Column names and types must match the QFETCH lines of nextCode(), because QtTest looks them
    // up by name at run time and not at compile time.
    QTest::addColumn<QList<int>>("existing");
    QTest::addColumn<int>("expected");
    QTest::newRow("empty table") << QList<int>{} << 1;
    // Gaps are not filled: with 1, 2 and 7 stored, the next code is the highest plus one, 8, and
    // not 3.
    QTest::newRow("1 2 7") << QList<int>{1, 2, 7} << 8;
}

void CustomerStoreTest::nextCode()
{
    QFETCH(QList<int>, existing);
    QFETCH(int, expected);
    TestDb db;
    for (int c : existing)
        seedCustomer(db, c, QStringLiteral("C%1").arg(c));
    CustomerStore store(db.dm());
    // Asking for the next code does not use it up, so the save that follows gets the same number.
    QCOMPARE(store.nextCode(), expected);
    const auto out = store.save(request(fields(QStringLiteral("NOVO"))));
    QCOMPARE(out.code, expected);
    QVERIFY(out.inserted);
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select Nome from CLIENTE where Codigo = :C"), {{"C", expected}}).toString(),
             QStringLiteral("NOVO"));
    // QCli is left on the saved customer.
    QCOMPARE(db.dm().Q(QStringLiteral("QCli")).integer(QStringLiteral("Codigo")), expected);
}

void CustomerStoreTest::typedCodeAndTakenMeanwhile()
{
    TestDb db;
    seedCustomer(db, 1, QStringLiteral("UM"));
    seedCustomer(db, 9, QStringLiteral("NOVE"));
    CustomerStore store(db.dm());
    // Code 5 lies in the gap between 1 and 9. With cadOk 1 the customer is registered under the
    // typed number instead of the next one, which would be 10.
    QCOMPARE(store.save(request(fields(QStringLiteral("CINCO")), 5, 1, QStringLiteral("5"))).code, 5);

    // Another workstation stores 6 after the user agreed to register under it.
    {
        // The second connection has a block of its own so that it is gone before the store tries
        // to save under 6.
        OtherConnection other(db, DbId::Main);
        QSqlDatabase o = other.db();
        CustomerStore::Fields f = fields(QStringLiteral("DO OUTRO"));
        // insertRow() is called directly here and not through save(), so the empty fields are
        // filled by hand before rowValues() builds the row for code 6.
        CustomerStore::fillEmpty(f);
        CustomerStore::insertRow(o, CustomerStore::rowValues(f, 6));
    }
    try {
        // Same kind of request as the one for 5 above, but the row now exists, so agreeing to
        // register (cadOk 1) must not turn into an overwrite.
        store.save(request(fields(QStringLiteral("MEU")), 6, 1, QStringLiteral("6")));
        QFAIL("a code taken meanwhile must be refused");
    } catch (const CustomerError& e) {
        QVERIFY2(e.message().contains(QStringLiteral("6")), qPrintable(e.message()));
    }
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select Nome from CLIENTE where Codigo = 6")).toString(),
             QStringLiteral("DO OUTRO"));
    // 1 and 9 from the seed, 5 from the typed save and 6 from the other connection make four; the
    // refused save added none.
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from CLIENTE")).toInt(), 4);
}

void CustomerStoreTest::emptyFieldsAndMaskLiterals()
{
    TestDb db;
    CustomerStore store(db.dm());
    CustomerStore::Fields f;
    // An all-zero CPF counts as a document not filled in and does not stop the save.
    f.insert(QStringLiteral("CGC"), QStringLiteral("000.000.000-00"));
    f.insert(QStringLiteral("DataCadastro"), QStringLiteral("05/03/2024"));
    f.insert(QStringLiteral("Cep"), QStringLiteral("     -   "));
    f.insert(QStringLiteral("Suframa"), QString());
    const int code = store.save(request(f)).code;
    // load() leaves QCli on the row, and the checks below read it through that query.
    QVERIFY(store.load(code));
    const SharedQuery& q = db.dm().Q(QStringLiteral("QCli"));
    // Text columns that were not put into the map come back as "..", the mark for a text left
    // empty.
    for (const char* c : {"Nome", "NomeFan", "Rua", "CidadeCob", "IeEnt", "Email", "Site", "ContatoCompra",
                          "EmailConCompra"})
        QCOMPARE(q.text(QString::fromLatin1(c)), QStringLiteral(".."));
    for (const char* c : {"CodVen", "CodGru", "CodigoTransportadora", "CodigoRegiao", "Situacao", "Selecionado",
                          "TipPed"})
        QCOMPARE(q.value(QString::fromLatin1(c)).toInt(), 0);
    // These columns stay empty instead of taking "..", whether the field was given as an empty
    // string (Suframa) or left out of the map (the other four).
    for (const char* c : {"Suframa", "Numero", "NumeroEnt", "Complemento", "ComplementoCob"})
        QCOMPARE(q.text(QString::fromLatin1(c), QStringLiteral("null")), QString());
    // The blank postcode mask is kept character for character, neither trimmed nor turned into
    // "..".
    QCOMPARE(q.text(QStringLiteral("Cep")), QStringLiteral("     -   "));
    // stored as "..", shown back empty
    QCOMPARE(q.value(QStringLiteral("Observacao")).toByteArray(), QByteArray(".."));
    QCOMPARE(CustomerStore::memoText(q.value(QStringLiteral("Observacao"))), QString());
    // The day comes first: 05/03/2024 is 5 March, not 3 May.
    QCOMPARE(q.value(QStringLiteral("DataCadastro")).toDate(), QDate(2024, 3, 5));
}

void CustomerStoreTest::documentByMode_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("stored");
    // Mode 2 takes a valid CNPJ as well as a valid CPF, but not a mask that holds only its
    // punctuation. Free text is refused in modes 0 and 1 and accepted in mode 3.
    QTest::newRow("empty CPF, mode 0") << "000.000.000-00" << "0" << true;
    QTest::newRow("valid CNPJ, mode 2") << "11.222.333/0001-81" << "2" << true;
    QTest::newRow("valid CPF, mode 2") << "529.982.247-25" << "2" << true;
    QTest::newRow("unfilled CNPJ mask, mode 2") << "  .   .   /    -  " << "2" << false;
    QTest::newRow("free text, mode 1") << "ISENTO" << "1" << false;
    QTest::newRow("free text, mode 0") << "ISENTO" << "0" << false;
    QTest::newRow("free text, mode 3") << "ISENTO" << "3" << true;
}

// One body covers both outcomes. QVERIFY(stored) fails when a document that should be refused gets
// through, and the check on !stored in the handler fails when a good one is refused.
void CustomerStoreTest::documentByMode()
{
    QFETCH(QString, document);
    QFETCH(QString, mode);
    QFETCH(bool, stored);
    TestDb db;
    CustomerStore store(db.dm());
    CustomerStore::SaveRequest r = request(fields(QStringLiteral("DOC"), document));
    // The request takes the mode as a single character, so the mode text of a data row must not be
    // empty.
    r.mode = mode.at(0);
    try {
        const int code = store.save(r).code;
        QVERIFY(stored);
        QVERIFY(store.load(code));
        QCOMPARE(store.loadedFields().value(QStringLiteral("CGC")), document);
    } catch (const CustomerError& e) {
        QVERIFY2(!stored, qPrintable(e.message()));
        QCOMPARE(e.message(), QStringLiteral("Cnpj/Cnpf inválido!"));
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from CLIENTE")).toInt(), 0);
        // Corrected and saved again.
        r.fields.insert(QStringLiteral("CGC"), QStringLiteral("11.222.333/0001-81"));
        // The same request works once the document is corrected, and the refused attempt used up
        // no number: the first stored customer still gets code 1.
        QCOMPARE(store.save(r).code, 1);
    }
}

void CustomerStoreTest::updateKeepsTipPedAndClearsMark()
{
    TestDb db;
    seedCustomer(db, 3, QStringLiteral("ANTES"));
    // Both columns get non-zero values by SQL, so that a value kept (TipPed 4) and a value reset
    // (Selecionado 1 to 0) can be told apart after the save.
    db.exec(DbId::Main, QStringLiteral("update CLIENTE set TipPed = 4, Selecionado = 1 where Codigo = 3"));
    CustomerStore store(db.dm());
    QVERIFY(store.load(3));
    CustomerStore::Fields f = store.loadedFields();
    f.insert(QStringLiteral("Nome"), QStringLiteral("DEPOIS"));
    // cod 3 names the loaded row, which makes this an update; the row count at the end shows that
    // no second customer appeared.
    const auto out = store.save(request(f, 3, 0, QStringLiteral("3")));
    QCOMPARE(out.code, 3);
    QVERIFY(!out.inserted);
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select TipPed from CLIENTE where Codigo = 3")).toInt(), 4);
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select Selecionado from CLIENTE where Codigo = 3")).toInt(), 0);
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select Nome from CLIENTE where Codigo = 3")).toString(),
             QStringLiteral("DEPOIS"));
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from CLIENTE")).toInt(), 1);
}

void CustomerStoreTest::memoKeepsCrLfAndCodePage()
{
    TestDb db;
    CustomerStore store(db.dm());
    CustomerStore::Fields f = fields(QStringLiteral("MEMO"));
    // The line break goes in as a lone line feed and must be stored as CR LF.
    f.insert(QStringLiteral("Observacao"), QStringLiteral("primeira linha\nsegunda ação"));
    const int code = store.save(request(f)).code;
    const QByteArray raw = db.scalar(DbId::Main, QStringLiteral("select Observacao from CLIENTE where Codigo = :C"),
                                     {{"C", code}})
                               .toByteArray();
    // Compared as bytes, because the code page matters: ç is the single byte E7 and ã is E3. A hex
    // escape runs on until a character that is not a hex digit, which the backslash and the o are
    // here; a letter from a to f would be swallowed.
    QCOMPARE(raw, QByteArray("primeira linha\r\nsegunda a\xE7\xE3o"));
    QVERIFY(store.load(code));
    // Reading decodes the accents but keeps the CR LF, so the loaded text differs from the one
    // first entered.
    QCOMPARE(store.loadedFields().value(QStringLiteral("Observacao")), QStringLiteral("primeira linha\r\nsegunda ação"));
}

void CustomerStoreTest::unstorableTextRefusedBeforeSave()
{
    TestDb db;
    seedCustomer(db, 1, QStringLiteral("UM"));
    CustomerStore store(db.dm());
    // An ordinary text column and the memo are both tried, each once as an insert and once as an
    // update of customer 1, because the sign ≤ cannot be stored in either.
    for (const char* column : {"Nome", "Observacao"}) {
        CustomerStore::Fields f = fields(QStringLiteral("OK"));
        f.insert(QString::fromLatin1(column), QStringLiteral("A ≤ B"));
        QVERIFY_THROWS_EXCEPTION(CustomerError, store.save(request(f)));
        QVERIFY_THROWS_EXCEPTION(CustomerError, store.save(request(f, 1, 0, QStringLiteral("1"))));
    }
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from CLIENTE")).toInt(), 1);
    // The query has no where clause and relies on the single row counted just above.
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select Nome from CLIENTE")).toString(), QStringLiteral("UM"));
    // A character with a near one is mapped, not refused.
    CustomerStore::Fields f = fields(QStringLiteral("ROMÂNIA Ă"));
    // Â can be stored and stays as it is, while Ă cannot and becomes a plain A.
    const int code = store.save(request(f)).code;
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select Nome from CLIENTE where Codigo = :C"), {{"C", code}}).toString(),
             QStringLiteral("ROMÂNIA A"));
}

void CustomerStoreTest::mainPageSaveKeepsInvoiceRegime()
{
    TestDb db;
    seedCustomer(db, 1, QStringLiteral("SIMPLES"));
    CustomerSubRecords sub(db.dm());
    // Stores regime 1 and an old address first, so that the customer save below meets an existing
    // CLINOTFISELE row.
    sub.saveInvoiceSettings(1, 1, QStringLiteral("nfe@antigo.com.br"));
    CustomerStore store(db.dm());
    QVERIFY(store.load(1));
    CustomerStore::SaveRequest r = request(store.loadedFields(), 1, 0, QStringLiteral("1"));
    // Only the address is set on the request. SitNot must still be 1 afterwards, which a save that
    // rewrote the whole row with regime 0 would break.
    r.invoiceEmail = QStringLiteral("nfe@novo.com.br");
    store.save(r);
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select SitNot from CLINOTFISELE where CodCli = 1")).toInt(), 1);
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select Email from CLINOTFISELE where CodCli = 1")).toString(),
             QStringLiteral("nfe@novo.com.br"));

    // A new customer with an e-mail gets a row with regime 0; a short one gets none.
    CustomerStore::SaveRequest n = request(fields(QStringLiteral("NOVO")));
    n.invoiceEmail = QStringLiteral("a@b.c");
    const int code = store.save(n).code;
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select SitNot from CLINOTFISELE where CodCli = :C"), {{"C", code}}).toInt(), 0);
    CustomerStore::SaveRequest s = request(fields(QStringLiteral("CURTO")));
    s.invoiceEmail = QStringLiteral("abc");
    const int c2 = store.save(s).code;
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from CLINOTFISELE where CodCli = :C"), {{"C", c2}}).toInt(), 0);
}

void CustomerStoreTest::conversionErrorStoresNothing()
{
    TestDb db;
    CustomerStore store(db.dm());
    CustomerStore::Fields f = fields(QStringLiteral("DATA"));
    // February has no 31st, so the text has the right shape but is no date.
    f.insert(QStringLiteral("DataCadastro"), QStringLiteral("31/02/2024"));
    QVERIFY_THROWS_EXCEPTION(CustomerError, store.save(request(f)));
    // The map is built anew so that the bad date cannot be the reason for the second refusal.
    f = fields(QStringLiteral("VENDEDOR"));
    // The whole text has to be a number; the leading 1 is not taken on its own.
    f.insert(QStringLiteral("CodVen"), QStringLiteral("1a"));
    QVERIFY_THROWS_EXCEPTION(CustomerError, store.save(request(f)));
    // An empty code field refuses without a message of its own.
    try {
        store.save(request(fields(QStringLiteral("X")), 0, 0, QString()));
        QFAIL("empty code field");
    } catch (const CustomerError& e) {
        QVERIFY(e.silent());
    }
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from CLIENTE")).toInt(), 0);
}

void CustomerStoreTest::documentModeStepsAndSurvives()
{
    TestDb db;
    // Kept for comparison at the end: stepping the document mode must leave the session's Par
    // untouched.
    const QString mainPar = session().Par;
    QCOMPARE(DocumentMode::read(db.dm()), QChar(u'0'));
    // The mode starts at 0 and runs through 1, 2 and 3. After 3 it goes back to 1, so the cycle
    // does not return to 0.
    QCOMPARE(DocumentMode::step(db.dm()), QChar(u'1'));
    QCOMPARE(DocumentMode::step(db.dm()), QChar(u'2'));
    QCOMPARE(DocumentMode::step(db.dm()), QChar(u'3'));
    // Closing and reopening shows that the mode reached outlasts the connection.
    db.close();
    db.reopen();
    QCOMPARE(DocumentMode::read(db.dm()), QChar(u'3'));
    QCOMPARE(DocumentMode::step(db.dm()), QChar(u'1'));
    QCOMPARE(session().Par, mainPar);
    // A character outside the cycle is handed back unchanged.
    QCOMPARE(DocumentMode::next(u'X'), QChar(u'X'));
}

void CustomerStoreTest::situationUpdate()
{
    TestDb db;
    seedCustomer(db, 4, QStringLiteral("SIT"));
    // The second customer shows that the update is bound to one code: its Situacao must stay 0.
    seedCustomer(db, 5, QStringLiteral("OUTRO"));
    CustomerStore store(db.dm());
    store.setSituation(4, 2);
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select Situacao from CLIENTE where Codigo = 4")).toInt(), 2);
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select Situacao from CLIENTE where Codigo = 5")).toInt(), 0);
}

// The three contacts share CODASS 5, so ASSOCIA alone tells their owners apart. The loop gives it
// 1, 0 and 2 in turn, which makes CONTATO 0 the customer's.
void CustomerStoreTest::contactsOfTheCustomerOnly()
{
    TestDb db;
    seedCustomer(db, 5, QStringLiteral("CINCO"));
    // Contacts numbered 5 of a customer (1), a company (0) and a group (2).
    for (int i = 0; i < 3; ++i)
        db.exec(DbId::Main,
                QStringLiteral("insert into CONTATOS (CODIGO, ASSOCIA, CODASS, NOME, CARGO, Telefone, Ramal, Celular, "
                               "Email, DiaMesAni, Observacao) values (:C, :A, 5, :N, '..', '..', '..', '..', '..', '..', '..')"),
                {{"C", i + 1}, {"A", i == 0 ? 1 : (i == 1 ? 0 : 2)}, {"N", QStringLiteral("CONTATO %1").arg(i)}});
    CustomerStore store(db.dm());
    // load() fills QContatos as well as the customer row, so no separate call is needed before
    // reading the contacts.
    QVERIFY(store.load(5));
    SharedQuery& q = db.dm().Q(QStringLiteral("QContatos"));
    QCOMPARE(q.rowCount(), 1);
    QCOMPARE(q.text(QStringLiteral("NOME")), QStringLiteral("CONTATO 0"));
    QVERIFY(!store.load(6));
}

void CustomerStoreTest::loadCustomerOffersToRegister()
{
    TestDb db;
    seedCustomer(db, 3, QStringLiteral("TRES"));
    CustomerStore store(db.dm());
    MessageRecorder rec;
    QCOMPARE(store.LoadCustomer(3), CustomerStore::LoadOutcome::Loaded);
    QVERIFY(rec.entries().isEmpty());
    // Answers are used in the order of the questions. The notice that the code does not exist
    // takes none, so Yes goes to the first LoadCustomer(5) and Cancel to the second.
    rec.queueAnswers({Messages::Answer::Yes, Messages::Answer::Cancel});
    QCOMPARE(store.LoadCustomer(5), CustomerStore::LoadOutcome::RegisterNew);
    // The texts are compared letter for letter and in order, so a change to either message has to
    // be made here too.
    QCOMPARE(rec.texts(), QStringList({QStringLiteral("Código Não existe!"), QStringLiteral("Desja Cadastrar com este número?")}));
    QCOMPARE(store.LoadCustomer(5), CustomerStore::LoadOutcome::NotFound);
}

void CustomerStoreTest::documentDisplay_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("mask");
    QTest::newRow("CNPJ") << "11.222.333/0001-81" << "C.N.P.J. F2 muda form." << ">NN.NNN.NNN/NNNN-99;1;_";
    // A CNPJ with letters gets the same label and mask as an all-digit one.
    QTest::newRow("alphanumeric CNPJ") << "12.ABC.345/01DE-35" << "C.N.P.J. F2 muda form." << ">NN.NNN.NNN/NNNN-99;1;_";
    // Zeros still have the CNPJ shape, so the field keeps that mask instead of falling back to
    // free text.
    QTest::newRow("empty CNPJ") << "00.000.000/0000-00" << "C.N.P.J. F2 muda form." << ">NN.NNN.NNN/NNNN-99;1;_";
    QTest::newRow("CPF") << "529.982.247-25" << "C.N.P.F. F2 muda form." << "999.999.999-99;1;_";
    QTest::newRow("free text") << "ISENTO" << "" << "";
}

void CustomerStoreTest::documentDisplay()
{
    QFETCH(QString, document);
    QFETCH(QString, label);
    QFETCH(QString, mask);
    // Works from the text alone, so no database is opened here.
    const auto d = CustomerStore::documentDisplay(document);
    QCOMPARE(d.label, label);
    QCOMPARE(d.mask, mask);
}

// A class with Q_OBJECT declared in a .cpp file needs its moc output included after the class,
// hence the include that follows.
KQ_REGISTER_TEST(CustomerStoreTest, "test_customer_store");
#include "test_customer_store.moc"

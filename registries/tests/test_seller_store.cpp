/*
 * Tests how sellers are saved, by calling SellerStore directly and through window TRepForDet012. A
 * password is held in two places, VENSEN.SENHA and VENDEDOR.SENHA, and most password cases read
 * one or both after a save to see whether the change went through. Code 999 has its own rules,
 * because the VENSEN row with that number is not a seller's. The window cases cover what lies
 * around the store: default values, messages, and text that must stay in its field after a
 * refusal.
 */
#include "registry_cases.h"

#include "registries/seller_store.h"
#include "testsupport/test_main.h"
#include "testsupport/window_controls.h"
#include "ui/form_widgets.h"
#include "ui/message_recorder.h"

#include <QCheckBox>

using namespace cases;

class SellerStoreTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void passwordOnlyAfterOldOneChecked_data();
    void passwordOnlyAfterOldOneChecked();
    void code999NeverHandedOut();
    void seller999NeverTouchesGeneralAccessRow();
    void documents_data();
    void documents();
    void emptySellerDefaults();
    void wrongOldPasswordMessage();
    void commissionThatDoesNotReadIsRefused_data();
    void commissionThatDoesNotReadIsRefused();

private:
    Session saved_;
    std::unique_ptr<MessageRecorder> rec_;
};

void SellerStoreTest::init()
{
    // The session is global, so it is copied before TelExp is changed and put back in cleanup().
    saved_ = session();
    session().TelExp = 0;
    rec_ = std::make_unique<MessageRecorder>();
}

void SellerStoreTest::cleanup()
{
    rec_.reset();
    session() = saved_;
}

// The columns save() needs for a plain seller. The password is not among them: it goes in a
// separate argument together with the old one typed, so that the store can check the two.
static QVariantMap sellerValues(const QString& name)
{
    return {{QStringLiteral("NOME"), name}, {QStringLiteral("ATIVADO"), 0}, {QStringLiteral("CONCOM"), 0},
            {QStringLiteral("PERMITEENVIO"), 0}, {QStringLiteral("COMISSAO"), 2.5}};
}

void SellerStoreTest::passwordOnlyAfterOldOneChecked_data()
{
    QTest::addColumn<bool>("newSeller");
    QTest::addColumn<QVariant>("stored"); // null: no VENSEN row
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("oldTyped");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("changed");
    const QVariant none;
    // With nothing stored there is no old password to compare, so the new one is taken at once;
    // the next row shows the same for an empty one.
    QTest::newRow("no row: stored without a question") << false << none << "nova" << "" << "nova" << true;
    QTest::newRow("empty stored: stored") << false << QVariant(QString()) << "nova" << "" << "nova" << true;
    QTest::newRow("right old one") << false << QVariant("abc") << "nova" << "abc" << "nova" << true;
    QTest::newRow("wrong old one") << false << QVariant("abc") << "nova" << "xyz" << "abc" << false;
    // Leaving the old password empty counts as a wrong one: \"abc\" stays.
    QTest::newRow("old one not typed") << false << QVariant("abc") << "nova" << "" << "abc" << false;
    // The field still holds the loaded password, so there is nothing to change and the outcome is
    // not Stored, even with no old one typed.
    QTest::newRow("field untouched") << false << QVariant("abc") << "abc" << "" << "abc" << false;
    // The VENSEN row was left by an earlier seller with the same code. It must not hold up a new
    // seller, so no old password is asked for and \"old\" is replaced.
    QTest::newRow("new seller over a deleted one's row") << true << QVariant("old") << "nova" << "" << "nova" << true;
}

void SellerStoreTest::passwordOnlyAfterOldOneChecked()
{
    QFETCH(bool, newSeller);
    QFETCH(QVariant, stored);
    QFETCH(QString, typed);
    QFETCH(QString, oldTyped);
    QFETCH(QString, expected);
    QFETCH(bool, changed);
    TestDb db;
    // A new seller gets no VENDEDOR row here, so the save has to create it and give it code 1.
    if (!newSeller) {
        sellers().seed(db, 1, QStringLiteral("ANA"));
        // VENDEDOR starts with the same password as VENSEN, or an empty one when there is no row,
        // so the last check can tell kept from changed in both tables.
        db.exec(DbId::Trans, QStringLiteral("update VENDEDOR set SENHA = :S where CODIGO = 1"),
                {{QStringLiteral("S"), stored.isNull() ? QVariant(QString()) : stored}});
    }
    if (!stored.isNull())
        db.exec(DbId::Trans, QStringLiteral("insert into VENSEN (CODVEN, NOME, SENHA) values (1, 'ANA', :S)"),
                {{QStringLiteral("S"), stored}});
    SellerStore store(db.dm());
    // Code 0 asks save() for a new seller, and the code given comes back in r.code.
    const auto r = store.save(newSeller ? 0 : 1, sellerValues(QStringLiteral("ANA")), {typed, oldTyped});
    QCOMPARE(r.code, 1);
    QCOMPARE(r.password == SellerStore::PasswordOutcome::Stored, changed);
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select SENHA from VENSEN where CODVEN = 1")).toString(), expected);
    // The seller's own column follows the same check.
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select SENHA from VENDEDOR where CODIGO = 1")).toString(),
             newSeller || changed ? expected : stored.toString());
}

void SellerStoreTest::code999NeverHandedOut()
{
    TestDb db;
    // The highest seller is 998, so the next number would be 999. That one is skipped and the new
    // seller gets 1000, with a VENSEN row of its own.
    sellers().seed(db, 998, QStringLiteral("ANA"));
    db.exec(DbId::Trans, QStringLiteral("insert into VENSEN (CODVEN, NOME, SENHA) values (999, 'AGENCIA', 'verificador')"));
    SellerStore store(db.dm());
    const auto r = store.save(0, sellerValues(QStringLiteral("BETO")), {QStringLiteral("123"), {}});
    QCOMPARE(r.code, 1000);
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select SENHA from VENSEN where CODVEN = 999")).toString(),
             QStringLiteral("verificador"));
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select SENHA from VENSEN where CODVEN = 1000")).toString(),
             QStringLiteral("123"));
    // Numbering goes on from 1000 as usual. An empty password pair is accepted for a new seller.
    QCOMPARE(store.save(0, sellerValues(QStringLiteral("CIDA")), {}).code, 1001);
}

void SellerStoreTest::seller999NeverTouchesGeneralAccessRow()
{
    TestDb db;
    // A seller may already exist with code 999. Saving it must still leave both the password and
    // the name in the VENSEN row of that number alone.
    sellers().seed(db, 999, QStringLiteral("ANTIGO"));
    db.exec(DbId::Trans, QStringLiteral("insert into VENSEN (CODVEN, NOME, SENHA) values (999, 'AGENCIA', 'verificador')"));
    SellerStore store(db.dm());
    QVERIFY(!store.storedPassword(999)); // never loaded into the seller's field
    store.save(999, sellerValues(QStringLiteral("ANTIGO")), {QString(), QString()});
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select SENHA from VENSEN where CODVEN = 999")).toString(),
             QStringLiteral("verificador"));
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select NOME from VENSEN where CODVEN = 999")).toString(),
             QStringLiteral("AGENCIA"));
}

void SellerStoreTest::documents_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    // The last two digits are check digits. For 529982247 the weights 10 down to 2 give 295,
    // remainder 9 by 11, so 11 - 9 = 2; adding that 2 and using weights 11 down to 2 gives 347,
    // remainder 6, so 5. Hence 25 is right and 24 is not.
    QTest::newRow("CPF") << "529.982.247-25" << true;
    QTest::newRow("CPF wrong digit") << "529.982.247-24" << false;
    // A CNPJ has 14 digits and weights of its own: 102 leaves remainder 3 and gives 8, then 120
    // leaves 10 and gives 1, hence 81.
    QTest::newRow("CNPJ") << "11.222.333/0001-81" << true;
    QTest::newRow("zeros are no CPF here") << "000.000.000-00" << false;
    // Equal digits satisfy the arithmetic: 54 and 65 both leave remainder 10, giving 1 and 1. They
    // need a rule apart from the check digits, and so do the zeros above.
    QTest::newRow("equal digits") << "111.111.111-11" << false;
    QTest::newRow("blank mask") << "   .   .   -  " << false;
}

void SellerStoreTest::documents()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(SellerStore::isValidDocument(text), valid);
}

void SellerStoreTest::emptySellerDefaults()
{
    TestDb db;
    TRepForDet012 w;
    QVERIFY(showActive(w));
    // An empty code puts the window in include mode, so the save creates seller 1.
    typeCode(w, QString());
    QTest::keyClicks(w.Nome, QStringLiteral("ana"));
    w.GravaClick();
    // Reads one column of seller 1. The name is put into the SQL text because a column cannot be a
    // bound parameter.
    const auto col = [&](const char* c) {
        return db.scalar(DbId::Trans, QStringLiteral("select %1 from VENDEDOR where CODIGO = 1").arg(QLatin1String(c)));
    };
    QCOMPARE(col("NOME").toString(), QStringLiteral("ANA"));
    // Text fields left empty are stored as \"..\", while CNPJ and CEP keep their blank masks,
    // spaces included.
    QCOMPARE(col("TELEFONE").toString(), QStringLiteral(".."));
    QCOMPARE(col("UF").toString(), QStringLiteral(".."));
    QCOMPARE(col("CNPJ").toString(), QStringLiteral("   .   .   -  "));
    QCOMPARE(col("CEP").toString(), QStringLiteral("     -   "));
    QCOMPARE(col("COMISSAO").toDouble(), 0.0);
    QCOMPARE(col("ATIVADO").toInt(), 0);
    QCOMPARE(col("PERMITEENVIO").toInt(), 0);
    // A VENSEN row is written even when no password was typed.
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select count(*) from VENSEN where CODVEN = 1 and SENHA = ''")).toInt(), 1);
    QVERIFY(kqtest::control<QLineEdit>(w, QStringLiteral("Codigo"))->text().isEmpty()); // back to include mode after an include
}

void SellerStoreTest::wrongOldPasswordMessage()
{
    TestDb db;
    sellers().seed(db, 1, QStringLiteral("ANA"));
    db.exec(DbId::Trans, QStringLiteral("insert into VENSEN (CODVEN, NOME, SENHA) values (1, 'ANA', 'abc')"));
    TRepForDet012 w;
    QVERIFY(showActive(w));
    typeCode(w, QStringLiteral("1"));
    // SenhaLida keeps the password as loaded, apart from the field the user edits.
    QCOMPARE(w.SenhaLida, QStringLiteral("abc"));
    QCOMPARE(w.Senha->echoMode(), QLineEdit::Password);
    w.Senha->setFocus();
    // Typing then replaces the loaded password; otherwise the new text would be added to it.
    w.Senha->selectAll();
    QTest::keyClicks(w.Senha, QStringLiteral("nova"));
    QTest::keyClick(w.Senha, Qt::Key_Return);
    QTest::keyClicks(w.SenhaConfirma, QStringLiteral("xyz"));
    QTest::keyClick(w.SenhaConfirma, Qt::Key_Return);
    // The warning comes on leaving the old password field with Return, before anything is saved.
    QCOMPARE(rec_->texts(), QStringList{QStringLiteral("A senha anterior nao bate - a senha nao será alterada")});
    w.GravaClick();
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select SENHA from VENSEN where CODVEN = 1")).toString(), QStringLiteral("abc"));
    // The save itself still goes through; only the password is left out, and the outcome says so.
    QCOMPARE(w.lastPasswordOutcome(), SellerStore::PasswordOutcome::Kept);
}

void SellerStoreTest::commissionThatDoesNotReadIsRefused_data()
{
    QTest::addColumn<QString>("typed");
    // Both texts use characters the field accepts, so they can be typed in full and the refusal
    // has to come from the save.
    QTest::newRow("two commas") << QStringLiteral("1,2,3");
    QTest::newRow("double comma") << QStringLiteral("10,,5");
}

// A commission that does not read is refused by its caption with the text, kept as typed, and
// no seller is stored with a 0 in its place.
void SellerStoreTest::commissionThatDoesNotReadIsRefused()
{
    QFETCH(QString, typed);
    TestDb db;
    TRepForDet012 w;
    QVERIFY(showActive(w));
    typeCode(w, QString());
    QTest::keyClicks(w.Nome, QStringLiteral("ana"));
    QLineEdit* commission = kqtest::control<QLineEdit>(w, QStringLiteral("Comissao"));
    commission->setFocus();
    QTest::keyClicks(commission, typed);
    QCOMPARE(commission->text(), typed);
    // Drops whatever was recorded while typing, so the list compared below holds the messages of
    // the save alone.
    rec_->clear();
    w.GravaClick();
    // The expected text is built from the field's own caption, so the test follows a change of
    // caption.
    QCOMPARE(rec_->texts(), QStringList{Money::unreadMessage(FormWidgets::captionOf(commission), typed)});
    QCOMPARE(commission->text(), typed);
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select count(*) from VENDEDOR")).toInt(), 0);
}

KQ_REGISTER_TEST(SellerStoreTest, "test_seller_store");
#include "test_seller_store.moc"

// The customer window's document field as a clerk works it: new customers one after another,
// F2 to step the document mode, the document typed key by key, "Grava" clicked.
#include "data/parameters.h"
#include "registries/customers/customer_registry_008.h"
#include "registries/customers/document_mode.h"
#include "registries/registries.h"
#include "registries/tests/customer_fixture.h"
#include "testsupport/cnpj_cases.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "testsupport/user_input.h"
#include "testsupport/window_controls.h"
#include "ui/message_recorder.h"
#include "ui/registry_fields.h"
#include "ui/window_registry.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
const QString kDocFieldCpfMask = QStringLiteral("999.999.999-99;_");
const QString kDocFieldCnpjMask = QStringLiteral(">NN.NNN.NNN/NNNN-99;_");
const QString kDocFieldRefusal = QStringLiteral("Cnpj/Cpf inválido");
const QString kDocFieldSaveRefusal = QStringLiteral("Cnpj/Cnpf inválido!");

void docFieldSetMode(TestDb& db, QChar mode)
{
    ParameterRow::update(db.dm(), 1, [mode](ParString& par) { par.set(ParPos::CpfCnpjFormat, mode); });
}

int docFieldCustomers(TestDb& db)
{
    return db.scalar(DbId::Main, QStringLiteral("select count(*) from CLIENTE")).toInt();
}

QString docFieldStored(TestDb& db, int code)
{
    return db.scalar(DbId::Main, QStringLiteral("select CGC from CLIENTE where Codigo = :C"), {{QStringLiteral(":C"), code}})
        .toString();
}

void docFieldKey(Qt::Key key, Qt::KeyboardModifiers mods = {})
{
    QTest::keyClick(QApplication::focusWidget(), key, mods);
    QCoreApplication::processEvents();
}

void docFieldType(const QString& text)
{
    QTest::keyClicks(QApplication::focusWidget(), text);
    QCoreApplication::processEvents();
}

void docFieldClick(QWidget* w, QPoint at = {})
{
    kqtest::pressAndRelease(w, at);
    QCoreApplication::processEvents();
}

// The code field clicked, emptied and left by Enter: a new customer, its name typed.
void docFieldNewCustomer(TRepForDet008& w, const QString& name)
{
    docFieldClick(kqtest::control<QLineEdit>(w, QStringLiteral("Codigo")));
    docFieldKey(Qt::Key_A, Qt::ControlModifier);
    docFieldKey(Qt::Key_Backspace);
    docFieldKey(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w.field(QStringLiteral("Nome")));
    docFieldType(name);
}

// Into the document field at its first place, as a click at its left end puts the caret.
void docFieldIntoCgc(TRepForDet008& w)
{
    docFieldClick(w.Cgc, QPoint(3, w.Cgc->height() / 2));
    QCOMPARE(QApplication::focusWidget(), w.Cgc);
}

bool docFieldShow(TRepForDet008& w)
{
    w.show();
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
}
}

class CustomerDocumentFieldTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerRegistryWindows(windowRegistry()); }
    void init() { rec_ = std::make_unique<MessageRecorder>(); }
    void cleanup() { rec_.reset(); }

    void threeNewCustomersEachGivenF2AndACpf();
    void newCustomerTakesTheCnpjForm_data();
    void newCustomerTakesTheCnpjForm();
    void cnpjAfterACpfCustomer();
    void freeModeKeepsWhatWasTyped_data();
    void freeModeKeepsWhatWasTyped();
    void freeModeChecksDocumentShapes_data();
    void freeModeChecksDocumentShapes();
    void freeModeDocumentMeetsItsTwin_data();
    void freeModeDocumentMeetsItsTwin();
    void blankStoredDocumentTakesTyping();

private:
    std::unique_ptr<MessageRecorder> rec_;
};

// As the clerk's week found it: three new customers, each given F2 and then a CPF. The caption
// says which mode each F2 reached; a CPF typed under the CNPJ mask is refused with the usual
// message, never stored as something else; in free mode the CPF is stored as typed.
void CustomerDocumentFieldTest::threeNewCustomersEachGivenF2AndACpf()
{
    TestDb db;
    docFieldSetMode(db, u'0');
    TRepForDet008 w;
    QVERIFY(docFieldShow(w));

    // 1: F2 gives the CPF mask.
    docFieldNewCustomer(w, QStringLiteral("PRIMEIRO"));
    QCOMPARE(w.Label8->text(), QStringLiteral("C.N.P.J. F2 muda form."));
    docFieldIntoCgc(w);
    docFieldKey(Qt::Key_F2);
    QCOMPARE(w.Label8->text(), QStringLiteral("CNPF F2 muda formato"));
    docFieldType(QStringLiteral("52998224725"));
    docFieldClick(kqtest::registrySave(w));
    QCOMPARE(w.ErroGra, 0);
    QCOMPARE(docFieldStored(db, 1), QStringLiteral("529.982.247-25"));

    // 2: the new record opens in the CNPJ form; F2 steps the CPF mode on to CNPJ, and a CPF
    // typed there is refused, so the clerk types the company's CNPJ.
    docFieldNewCustomer(w, QStringLiteral("SEGUNDO"));
    QCOMPARE(w.Label8->text(), QStringLiteral("C.N.P.J. F2 muda form."));
    QCOMPARE(w.Cgc->inputMask(), kDocFieldCnpjMask);
    docFieldIntoCgc(w);
    docFieldKey(Qt::Key_F2);
    QCOMPARE(w.Label8->text(), QStringLiteral("CNPJ F2 muda formato"));
    QCOMPARE(w.Cgc->inputMask(), kDocFieldCnpjMask);
    docFieldType(QStringLiteral("11144477735"));
    rec_->clear();
    docFieldClick(kqtest::registrySave(w));
    QVERIFY(rec_->contains(kDocFieldRefusal));
    QCOMPARE(docFieldCustomers(db), 1);
    QCOMPARE(QApplication::focusWidget(), w.Cgc);
    docFieldKey(Qt::Key_Home);
    docFieldType(QStringLiteral("11222333000181"));
    docFieldClick(kqtest::registrySave(w));
    QCOMPARE(w.ErroGra, 0);
    QCOMPARE(docFieldStored(db, 2), QStringLiteral("11.222.333/0001-81"));

    // 3: F2 gives free text; the CPF typed is what is stored.
    docFieldNewCustomer(w, QStringLiteral("TERCEIRO"));
    QCOMPARE(w.Label8->text(), QStringLiteral("C.N.P.J. F2 muda form."));
    docFieldIntoCgc(w);
    docFieldKey(Qt::Key_F2);
    QCOMPARE(w.Label8->text(), QStringLiteral("LIVRE F2 muda formato"));
    QCOMPARE(w.Cgc->text(), QString());
    docFieldType(QStringLiteral("111.444.777-35"));
    rec_->clear();
    docFieldClick(kqtest::registrySave(w));
    QCOMPARE(rec_->texts(), QStringList());
    QCOMPARE(w.ErroGra, 0);
    QCOMPARE(docFieldCustomers(db), 3);
    QCOMPARE(docFieldStored(db, 3), QStringLiteral("111.444.777-35"));
}

// A new record's three document fields take the CNPJ mask and the caption the CNPJ form's,
// whatever the mode in force (after a customer of another form was shown, too); F2 then steps
// from the stored mode.
void CustomerDocumentFieldTest::newCustomerTakesTheCnpjForm_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("shown");  // the customer shown before, by its document
    QTest::addColumn<QString>("afterF2"); // the caption F2 gives the new record
    QTest::newRow("never chosen") << "0" << "11.222.333/0001-81" << "CNPF F2 muda formato";
    QTest::newRow("CPF") << "1" << "529.982.247-25" << "CNPJ F2 muda formato";
    QTest::newRow("CNPJ") << "2" << "11.222.333/0001-81" << "LIVRE F2 muda formato";
    QTest::newRow("free") << "3" << "PASSAPORTE X1" << "CNPF F2 muda formato";
    QTest::newRow("unknown") << "9" << "529.982.247-25" << "C.N.P.J. F2 muda form.";
}

void CustomerDocumentFieldTest::newCustomerTakesTheCnpjForm()
{
    QFETCH(QString, mode);
    QFETCH(QString, shown);
    QFETCH(QString, afterF2);
    TestDb db;
    customertest::seedCustomer(db, 1, QStringLiteral("UM"));
    db.exec(DbId::Main, QStringLiteral("update CLIENTE set CGC = :G, CGCCob = :G, CgcEnt = :G where Codigo = 1"),
            {{QStringLiteral(":G"), shown}});
    docFieldSetMode(db, mode.at(0));
    TRepForDet008 w;
    QVERIFY(docFieldShow(w));
    // after a customer was shown, as a clerk goes from one to the next
    docFieldClick(kqtest::control<QLineEdit>(w, QStringLiteral("Codigo")));
    docFieldType(QStringLiteral("1"));
    docFieldKey(Qt::Key_Return);
    QCOMPARE(w.field(QStringLiteral("Nome"))->text(), QStringLiteral("UM"));
    QCOMPARE(w.Cgc->text(), shown);
    docFieldNewCustomer(w, QStringLiteral("NOVO"));
    QCOMPARE(w.Label8->text(), QStringLiteral("C.N.P.J. F2 muda form."));
    for (const char* c : {"CGC", "CGCCob", "CgcEnt"})
        QCOMPARE(w.field(QString::fromLatin1(c))->inputMask(), kDocFieldCnpjMask);
    QCOMPARE(w.Cgc->displayText().trimmed().remove(u'_').remove(u'.').remove(u'/').remove(u'-'), QString());
    docFieldIntoCgc(w);
    docFieldKey(Qt::Key_F2);
    QCOMPARE(w.Label8->text(), afterF2);
}

// The clerk's road through three new customers on a fresh database: a person by F2 and a CPF,
// then two companies whose CNPJs are typed straight into the new record's field. Each is
// stored whole in its form.
void CustomerDocumentFieldTest::cnpjAfterACpfCustomer()
{
    TestDb db;
    docFieldSetMode(db, u'0');
    TRepForDet008 w;
    QVERIFY(docFieldShow(w));
    docFieldNewCustomer(w, QStringLiteral("PESSOA"));
    docFieldIntoCgc(w);
    docFieldKey(Qt::Key_F2);
    docFieldType(QStringLiteral("52998224725"));
    docFieldClick(kqtest::registrySave(w));
    QCOMPARE(rec_->texts(), QStringList());
    QCOMPARE(docFieldStored(db, 1), QStringLiteral("529.982.247-25"));
    const QStringList companies{QStringLiteral("45997418000153"), QStringLiteral("11222333000181")};
    for (int i = 0; i < companies.size(); ++i) {
        docFieldNewCustomer(w, QStringLiteral("EMPRESA %1").arg(i + 1));
        docFieldIntoCgc(w);
        docFieldType(companies.at(i));
        docFieldClick(kqtest::registrySave(w));
        QCOMPARE(rec_->texts(), QStringList());
        QCOMPARE(w.ErroGra, 0);
    }
    QCOMPARE(docFieldCustomers(db), 3);
    QCOMPARE(docFieldStored(db, 2), QStringLiteral("45.997.418/0001-53"));
    QCOMPARE(docFieldStored(db, 3), QStringLiteral("11.222.333/0001-81"));
}

// F2 into free text: a document typed whole keeps its form, one typed in part keeps the
// characters typed (not the mask's places), nothing typed leaves the field empty; then the
// clerk's keys go on into the field and what it shows is stored.
void CustomerDocumentFieldTest::freeModeKeepsWhatWasTyped_data()
{
    QTest::addColumn<QString>("typed");   // under the CNPJ mask, before F2
    QTest::addColumn<QString>("kept");    // shown after F2
    QTest::addColumn<QString>("more");    // typed after F2
    QTest::addColumn<QString>("stored");
    QTest::newRow("nothing typed") << "" << "" << "ISENTO" << "ISENTO";
    QTest::newRow("a CPF under the CNPJ mask") << "52998224725" << "52998224725" << "" << "529.982.247-25";
    QTest::newRow("a whole CNPJ") << "11222333000181" << "11.222.333/0001-81" << "" << "11.222.333/0001-81";
    QTest::newRow("part of a text") << "12" << "12" << "345 EXT" << "12345 EXT";
}

void CustomerDocumentFieldTest::freeModeKeepsWhatWasTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(QString, more);
    QFETCH(QString, stored);
    TestDb db;
    docFieldSetMode(db, u'2');
    TRepForDet008 w;
    QVERIFY(docFieldShow(w));
    docFieldNewCustomer(w, QStringLiteral("LIVRE"));
    docFieldIntoCgc(w);
    QCOMPARE(w.Cgc->inputMask(), kDocFieldCnpjMask);
    docFieldType(typed);
    docFieldKey(Qt::Key_F2);
    QCOMPARE(w.Label8->text(), QStringLiteral("LIVRE F2 muda formato"));
    QCOMPARE(w.Cgc->inputMask(), QString());
    QCOMPARE(w.Cgc->text(), kept);
    docFieldKey(Qt::Key_End);
    docFieldType(more);
    docFieldClick(kqtest::registrySave(w));
    QCOMPARE(rec_->texts(), QStringList());
    QCOMPARE(docFieldStored(db, 1), stored);
}

// Free text mode: a document of a CPF's or a CNPJ's shape (numeric or with letters, bare or
// with its separators) is checked as one and stored in its mask's form, and one with wrong
// digits is refused with the usual messages, on leaving the field and on the save; other free
// text is stored as typed. Letters go to upper case as they are typed, as in the CNPJ mask.
void CustomerDocumentFieldTest::freeModeChecksDocumentShapes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("stored");
    QTest::newRow("CPF") << "52998224725" << true << "529.982.247-25";
    QTest::newRow("CPF with separators") << "529.982.247-25" << true << "529.982.247-25";
    QTest::newRow("CPF, wrong digit") << "52998224726" << false << "";
    QTest::newRow("CPF with separators, wrong digit") << "529.982.247-52" << false << "";
    QTest::newRow("CPF, eleven equal digits") << "11111111111" << false << "";
    QTest::newRow("CPF of no document") << "000.000.000-00" << true << "000.000.000-00";
    QTest::newRow("the reported CNPJ") << "A1B2C3D4000196" << false << "";
    QTest::newRow("CNPJ typed in lower case") << "12abc34501de35" << true << "12.ABC.345/01DE-35";
    QTest::newRow("CNPJ with some separators") << "11222.333/000181" << true << "11.222.333/0001-81";
    QTest::newRow("CNPJ in lower case, wrong digit") << "12abc34501de36" << false << "";
    QTest::newRow("free text") << "ISENTO" << true << "ISENTO";
    QTest::newRow("another document") << "RG 12.345.678-9" << true << "RG 12.345.678-9";
    QTest::newRow("nine digits") << "123456789" << true << "123456789";
    QTest::newRow("twelve digits") << "123456789012" << true << "123456789012";
    // Every CNPJ of the shared cases in its two usual forms, with the verdict computed apart.
    for (const kqtest::CnpjCase& c : kqtest::cnpjCases()) {
        const QString& t = c.text;
        const bool usual = t.size() == 14
            || (t.size() == 18 && t.at(2) == u'.' && t.at(6) == u'.' && t.at(10) == u'/' && t.at(15) == u'-'
                && !t.contains(u' '));
        bool plain = true;
        for (QChar ch : t)
            plain = plain && ch.unicode() < 128 && !ch.isLower();
        const QString masked = t.size() == 18 ? t
                                              : t.left(2) + u'.' + t.mid(2, 3) + u'.' + t.mid(5, 3) + u'/' + t.mid(8, 4)
                                                    + u'-' + t.mid(12);
        if (usual && plain)
            QTest::newRow(qPrintable(QStringLiteral("case: ") + c.what)) << t << c.valid << (c.valid ? masked : QString());
    }
}

void CustomerDocumentFieldTest::freeModeChecksDocumentShapes()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(QString, stored);
    TestDb db;
    docFieldSetMode(db, u'2');
    TRepForDet008 w;
    QVERIFY(docFieldShow(w));
    docFieldNewCustomer(w, QStringLiteral("LIVRE"));
    docFieldIntoCgc(w);
    docFieldKey(Qt::Key_F2);
    QCOMPARE(w.Label8->text(), QStringLiteral("LIVRE F2 muda formato"));
    docFieldType(typed);
    docFieldClick(kqtest::registrySave(w));
    if (accepted) {
        QCOMPARE(rec_->texts(), QStringList());
        QCOMPARE(docFieldStored(db, 1), stored);
        return;
    }
    // The field's refusal as it is left (the message window takes the click on a desktop;
    // the recorder lets it through to the save, which refuses too).
    QStringList said = rec_->texts();
    QCOMPARE(said.value(0), kDocFieldRefusal);
    said.removeAll(kDocFieldSaveRefusal);
    QCOMPARE(said, QStringList{kDocFieldRefusal});
    QCOMPARE(QApplication::focusWidget(), w.Cgc);
    QCOMPARE(docFieldCustomers(db), 0);
    // "Grava" once more without typing: the save's own check refuses it too.
    rec_->clear();
    docFieldClick(kqtest::registrySave(w));
    QCOMPARE(rec_->texts(), QStringList{kDocFieldSaveRefusal});
    QCOMPARE(docFieldCustomers(db), 0);
}

// A document typed in free mode is the same document as one stored in its mask's form (or
// stored bare by free mode before): leaving the field warns it is on file, and it is stored
// in its mask's form.
void CustomerDocumentFieldTest::freeModeDocumentMeetsItsTwin_data()
{
    QTest::addColumn<QString>("onFile");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("CNPJ typed bare") << "11.222.333/0001-81" << "11222333000181" << "11.222.333/0001-81";
    QTest::newRow("CNPJ typed with separators, on file bare")
        << "11222333000181" << "11.222.333/0001-81" << "11.222.333/0001-81";
    QTest::newRow("CNPJ with letters typed bare") << "12.ABC.345/01DE-35" << "12abc34501de35" << "12.ABC.345/01DE-35";
    QTest::newRow("CPF typed bare") << "529.982.247-25" << "52998224725" << "529.982.247-25";
}

void CustomerDocumentFieldTest::freeModeDocumentMeetsItsTwin()
{
    QFETCH(QString, onFile);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    TestDb db;
    customertest::seedCustomer(db, 1, QStringLiteral("PRIMEIRO"));
    db.exec(DbId::Main, QStringLiteral("update CLIENTE set CGC = :G where Codigo = 1"), {{QStringLiteral(":G"), onFile}});
    docFieldSetMode(db, u'2');
    TRepForDet008 w;
    QVERIFY(docFieldShow(w));
    docFieldNewCustomer(w, QStringLiteral("SEGUNDO"));
    docFieldIntoCgc(w);
    docFieldKey(Qt::Key_F2);
    QCOMPARE(w.Label8->text(), QStringLiteral("LIVRE F2 muda formato"));
    docFieldType(typed);
    docFieldKey(Qt::Key_Tab);
    QCOMPARE(rec_->texts(), QStringList{QStringLiteral("CNPJ/CNPF já cadastrado - 1")});
    QCOMPARE(QApplication::focusWidget(), w.Cgc);
    // the warning does not block the save
    docFieldClick(kqtest::registrySave(w));
    QCOMPARE(w.ErroGra, 0);
    QCOMPARE(docFieldCustomers(db), 2);
    QCOMPARE(docFieldStored(db, 2), stored);
}

// A customer stored earlier with nothing in the document (the mask's places only): loading it
// gives the field back its mask, so the document the clerk types now is taken and stored.
void CustomerDocumentFieldTest::blankStoredDocumentTakesTyping()
{
    TestDb db;
    customertest::seedCustomer(db, 4, QStringLiteral("SEM DOCUMENTO"));
    db.exec(DbId::Main, QStringLiteral("update CLIENTE set CGC = :G where Codigo = 4"),
            {{QStringLiteral(":G"), QStringLiteral("  .   .   /    -  ")}});
    customertest::seedCustomer(db, 5, QStringLiteral("ESTRANGEIRO"));
    db.exec(DbId::Main, QStringLiteral("update CLIENTE set CGC = 'PASSAPORTE X1' where Codigo = 5"));
    docFieldSetMode(db, u'3');
    TRepForDet008 w;
    QVERIFY(docFieldShow(w));
    docFieldClick(kqtest::control<QLineEdit>(w, QStringLiteral("Codigo")));
    docFieldType(QStringLiteral("5"));
    docFieldKey(Qt::Key_Return);
    QCOMPARE(w.Cgc->text(), QStringLiteral("PASSAPORTE X1"));
    QCOMPARE(w.Label8->text(), QStringLiteral("LIVRE F2 muda formato"));
    docFieldClick(kqtest::control<QLineEdit>(w, QStringLiteral("Codigo")));
    docFieldKey(Qt::Key_A, Qt::ControlModifier);
    docFieldType(QStringLiteral("4"));
    docFieldKey(Qt::Key_Return);
    QCOMPARE(w.field(QStringLiteral("Nome"))->text(), QStringLiteral("SEM DOCUMENTO"));
    QCOMPARE(w.Label8->text(), QStringLiteral("C.N.P.J. F2 muda form."));
    docFieldIntoCgc(w);
    docFieldType(QStringLiteral("11222333000181"));
    docFieldClick(kqtest::registrySave(w));
    QCOMPARE(rec_->texts(), QStringList());
    QCOMPARE(docFieldStored(db, 4), QStringLiteral("11.222.333/0001-81"));
}

KQ_REGISTER_TEST(CustomerDocumentFieldTest, "test_customer_document_field");
#include "test_customer_document_field.moc"

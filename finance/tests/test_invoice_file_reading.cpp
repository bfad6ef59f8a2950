// Reading an NF-e file for a posting: what is proposed, what refuses the file whole, and the
// XML posting that stores the invoice's items and files it away once.
#include "finance/invoice_file_reading.h"
#include "finance/invoice_posting.h"
#include "finance/invoice_posting_fields.h"
#include "finance/tests/posting_fixture.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QtTest>

using namespace postingfixture;
using Status = InvoiceFileReading::Status;

namespace {
// The fixture copied into the test's own folder (the posting moves it).
QString readingFixture(TestDb& db, const QString& name)
{
    // QFile::copy does not overwrite, so an earlier copy of the same name is removed first and
    // each call hands out a fresh file. The copy lies in a "notas" folder under the database root,
    // which is where the posting later makes its FATUFEITO folder, so the fixture itself stays in
    // place.
    const QString from = QFINDTESTDATA(QStringLiteral("finance/tests/fixtures/nfe/") + name);
    const QString dir = db.root() + QStringLiteral("/notas");
    QDir().mkpath(dir);
    const QString to = dir + u'/' + name;
    QFile::remove(to);
    QFile::copy(from, to);
    return to;
}

// Adds customer 6, whose CGC is the addressee that proposals() expects to find. unknownParties()
// calls seedBasics() alone, so that this customer is absent there.
void seedReadingParties(TestDb& db)
{
    seedBasics(db);
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, CGC) values (6, 'CLIENTE SEIS', '11.444.777/0001-61')"));
}
}

// Each slot that runs a reading builds its own TestDb, so files moved and rows written by one case
// cannot reach the next.
class TestInvoiceFileReading : public QObject {
    Q_OBJECT
private slots:
    void proposals()
    {
        TestDb db;
        seedReadingParties(db);
        // The status is compared before the values are dereferenced: a failed QCOMPARE returns
        // from the slot, so *out.values is reached after a successful reading.
        const auto out = InvoiceFileReading(db.dm()).read(readingFixture(db, QStringLiteral("three_items.xml")));
        QCOMPARE(out.status, Status::Read);
        QCOMPARE(out.codRep, kCompany);
        QCOMPARE(out.codCli, 6);
        const InvoiceFileValues& v = *out.values;
        QCOMPARE(v.numNota, QStringLiteral("4711"));
        // The proposals are texts in the form the posting fields take: day first, CNPJ with its
        // punctuation, decimal comma. The invoice value comes as "1234,5", without thousands
        // separator or padding to two places.
        QCOMPARE(v.datEmi, QStringLiteral("10/01/2025"));
        QCOMPARE(v.cnpjEmi, QStringLiteral("11.222.333/0001-81"));
        QCOMPARE(v.qtdFat.toString(4), QStringLiteral("17,5000"));
        QCOMPARE(v.valFatText, QStringLiteral("1234,5"));
        QCOMPARE(v.cnpjTra, QStringLiteral("33.444.555/0001-99"));
        QCOMPARE(v.nomTra, QStringLiteral("TRANSPORTES RAPIDOS"));
        QCOMPARE(v.cidTra, QStringLiteral("CAMPINAS"));
    }

    // A refused file says "NOTA NÃO SELECIONADA" and, under it, why.
    void readings_data()
    {
        QTest::addColumn<QString>("file");
        // The status travels through the table as an int and is compared as an int in readings().
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("reason");
        const QString no = QStringLiteral("NOTA NÃO SELECIONADA");
        QTest::newRow("older layout, CPF addressee") << "older_layout_cpf.xml" << int(Status::Read) << "" << "";
        // A bad issuer number stops the reading with a message of its own and no second line,
        // unlike the NotSelected rows, which share one first line and differ in the reason below
        // it.
        QTest::newRow("bad check digit") << "bad_check_digit.xml" << int(Status::Stopped) << "CNPJ/CPF DO EMISSOR INVÁLIDO" << "";
        QTest::newRow("two invoices: the first") << "two_invoices.xml" << int(Status::Read) << "" << "";
        QTest::newRow("no billing group") << "no_billing.xml" << int(Status::Read) << "" << "";
        QTest::newRow("no carrier") << "no_carrier.xml" << int(Status::Read) << "" << "";
        QTest::newRow("long description") << "long_description.xml" << int(Status::Read) << "" << "";
        // Both entity files must be refused for their DOCTYPE, not for anything their entities
        // would expand to.
        QTest::newRow("billion laughs") << "billion_laughs.xml" << int(Status::NotSelected) << no << "DOCTYPE";
        QTest::newRow("external entity") << "external_entity.xml" << int(Status::NotSelected) << no << "DOCTYPE";
        QTest::newRow("truncated") << "truncated.xml" << int(Status::NotSelected) << no << "o documento termina antes do fim";
        QTest::newRow("wrong namespace") << "wrong_namespace.xml" << int(Status::NotSelected) << no << "não é uma NF-e";
        QTest::newRow("no file") << "nao_existe.xml" << int(Status::NotSelected) << no << "Arquivo não encontrado";
        // Length and check digit are separate reasons: a key of 43 or 45 digits is reported by its
        // count, and a key of 44 digits by the check digit that does not agree.
        QTest::newRow("access key of 43 digits") << "key_43_digits.xml" << int(Status::NotSelected) << no
                                                 << "tem 43 dígitos, e não 44";
        QTest::newRow("access key of 45 digits") << "key_45_digits.xml" << int(Status::NotSelected) << no
                                                 << "tem 45 dígitos, e não 44";
        QTest::newRow("access key, wrong check digit") << "key_wrong_check_digit.xml" << int(Status::NotSelected) << no
                                                       << "o dígito verificador é 2, e não 9";
    }
    void readings()
    {
        QFETCH(QString, file);
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(QString, reason);
        TestDb db;
        seedReadingParties(db);
        // The missing file has no fixture to copy, so its path is put together directly and names
        // something that was not created.
        const QString path = file == u"nao_existe.xml" ? db.root() + QStringLiteral("/nao_existe.xml") : readingFixture(db, file);
        const auto out = InvoiceFileReading(db.dm()).read(path);
        QCOMPARE(int(out.status), status);
        // Splitting an empty message still gives one empty line, so first() is valid for the rows
        // that are read without any message, and their line count is 1.
        const QStringList lines = out.message.split(u'\n');
        QCOMPARE(lines.first(), message);
        if (reason.isEmpty())
            QCOMPARE(lines.size(), 1);
        else
            QVERIFY2(lines.size() == 2 && lines.last().contains(reason), qPrintable(out.message));
        if (file == u"older_layout_cpf.xml") {
            QCOMPARE(out.codCli, kCustomer); // found by "999.999.999-99"
            QCOMPARE(out.values->datEmi, QStringLiteral("01/07/2009"));
        } else if (file == u"two_invoices.xml") {
            // Number 1 and quantity 1 come from the first invoice of the file; the second adds
            // nothing to the quantity.
            QCOMPARE(out.values->numNota, QStringLiteral("1"));
            QCOMPARE(out.values->qtdFat, Money::fromInt(1));
        } else if (file == u"no_billing.xml") {
            // A missing billing or carrier group is still a successful reading: the values exist
            // and a flag tells that the group was absent.
            QVERIFY(!out.values->hasBilling);
        } else if (file == u"no_carrier.xml") {
            QVERIFY(!out.values->hasCarrier);
        }
    }

    void unknownParties()
    {
        TestDb db;
        seedBasics(db);
        // The same file is read twice. The first time the company is found and the customer is
        // not, so codRep is already filled when the reading stops.
        const QString path = readingFixture(db, QStringLiteral("three_items.xml"));
        auto out = InvoiceFileReading(db.dm()).read(path);
        QCOMPARE(out.status, Status::Stopped);
        QCOMPARE(out.message, QStringLiteral("CliRESENTADA NÃO ENCONTRADA PELO CNPJ "));
        QCOMPARE(out.codRep, kCompany);
        // The customer is still missing here, yet the message now names the company, which shows
        // that the company is looked up first.
        db.exec(DbId::Trans, QStringLiteral("update REPRES set CNPJ = '11222333000181'"));
        out = InvoiceFileReading(db.dm()).read(path);
        QCOMPARE(out.message, QStringLiteral("REPRESENTADA NÃO ENCONTRADA PELO CNPJ ")); // the bare digits do not match
    }

    void overTheCap()
    {
        TestDb db;
        QFile f(db.root() + QStringLiteral("/grande.xml"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        const QByteArray start = "<?xml version=\"1.0\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe><infNFe>";
        f.write(start);
        // The padding alone is as long as the cap, so the tags around it push the file past the
        // limit. The file is closed before the reading so that everything written is on disk.
        f.write(QByteArray(int(nfe::kMaxBytes), ' '));
        f.write("</infNFe></NFe></nfeProc>");
        f.close();
        QCOMPARE(InvoiceFileReading(db.dm()).read(f.fileName()).status, Status::NotSelected);
    }

    // The posting of an invoice read: header and items stored (ICMS-ST in the ST columns,
    // texts cut to their columns), the file moved, and the invoice never stored twice.
    void xmlPosting()
    {
        TestDb db;
        seedReadingParties(db);
        seedOrder(db, {});
        const QString path = readingFixture(db, QStringLiteral("long_description.xml"));
        const auto read = InvoiceFileReading(db.dm()).read(path);
        QCOMPARE(read.status, Status::Read);
        MessageRecorder rec;
        rec.queueAnswers({Messages::Answer::Yes, Messages::Answer::Yes});
        auto r = request(db.dm(), 100, QStringLiteral("4711"), QStringLiteral("1.234,50"));
        // The request and the reading share one values object: the posted mark checked further
        // down through read.values was set by posting r.
        r.xml = read.values;
        const auto out = InvoicePosting(db.dm()).post(r);
        QCOMPARE(out.status, InvoicePosting::Status::Posted);
        QVERIFY(out.xmlMoved);
        QVERIFY(!QFile::exists(path));
        QVERIFY(QFile::exists(db.root() + QStringLiteral("/notas/FATUFEITO/long_description.xml")));
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select DATEMI from NFBAICAB")).toDate(), QDate(2025, 1, 10));
        QSqlQuery q = Sql::exec(db.dm().db(DbId::Trans),
                                QStringLiteral("select c.CODPRO, c.DESPRO, c.PERST, c.VALORST, c.PERICMS, c.VALORIPI, c.VALORDESCONTO "
                                               "from NFBAICOR c join NFBAICAB h on h.ID = c.IDCAB"));
        QVERIFY(q.next());
        // The code is cut to 20 characters and the description to 200.
        QCOMPARE(q.value(0).toString(), QStringLiteral("LONG-CODE-OF-MORE-TH"));
        QCOMPARE(q.value(1).toString().size(), 200);
        QCOMPARE(q.value(2).toDouble(), 12.5);
        QCOMPARE(q.value(3).toDouble(), 1.25);
        QCOMPARE(q.value(4).toDouble(), 18.0);
        QCOMPARE(q.value(5).toDouble(), 1.0);
        QCOMPARE(q.value(6).toDouble(), 0.5);
        QVERIFY(read.values->posted);
        // a second posting with the same reading left over stores no items and moves nothing
        rec.queueAnswers({Messages::Answer::Yes});
        // A new number gets past the check for numbers already posted, so it is the posted mark
        // that keeps the invoice header count at 1.
        r.nf = r.notFis = QStringLiteral("4712");
        QCOMPARE(InvoicePosting(db.dm()).post(r).status, InvoicePosting::Status::Posted);
        QCOMPARE(count(db, DbId::Trans, QStringLiteral("NFBAICAB")), 1);
    }

    void doneFolderHoldsTheName()
    {
        TestDb db;
        const QString path = readingFixture(db, QStringLiteral("three_items.xml"));
        QDir().mkpath(db.root() + QStringLiteral("/notas/FATUFEITO"));
        QFile::copy(path, db.root() + QStringLiteral("/notas/FATUFEITO/three_items.xml"));
        // With the name already taken in FATUFEITO the move returns false and leaves the source
        // where it was, so the earlier file is not replaced.
        QVERIFY(!InvoiceFileReading::moveToDoneFolder(path));
        QVERIFY(QFile::exists(path));
    }

    // The carrier of the invoice: found by its CNPJ, or registered from the invoice once; an
    // invoice without one leaves the order's carrier as it is.
    void carrierFromInvoice()
    {
        TestDb db;
        seedReadingParties(db);
        seedOrder(db, {});
        OrderPostingList list(db.dm());
        InvoicePostingFields fields(db.dm(), list);
        fields.xml = InvoiceFileReading(db.dm()).read(readingFixture(db, QStringLiteral("three_items.xml"))).values;
        QVERIFY(fields.enterDeliveredValue(100).ok);
        const auto first = fields.enterCarrier();
        QVERIFY(first && first->ok);
        // TRANSP starts empty, so the carrier registered from the invoice gets code 1.
        QCOMPARE(first->code, QStringLiteral("1"));
        QCOMPARE(first->name, QStringLiteral("TRANSPORTES RAPIDOS"));
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select CEP from TRANSP where CODIGO = 1")).toString(), QStringLiteral("0000-000"));
        // The second call finds the carrier by the CNPJ just stored and returns the same code, so
        // the row count stays at 1.
        QCOMPARE(fields.enterCarrier()->code, QStringLiteral("1"));
        QCOMPARE(count(db, DbId::Trans, QStringLiteral("TRANSP")), 1);
        fields.xml = InvoiceFileReading(db.dm()).read(readingFixture(db, QStringLiteral("no_carrier.xml"))).values;
        // An invoice without a carrier gives an empty result, which is different from a result
        // whose ok is false, and registers nothing.
        QVERIFY(!fields.enterCarrier());
        QCOMPARE(count(db, DbId::Trans, QStringLiteral("TRANSP")), 1);
    }
};

// The class has Q_OBJECT inside a .cpp, so the generated .moc must be included here, after the
// class definition.
KQ_REGISTER_TEST(TestInvoiceFileReading, "test_invoice_file_reading");
#include "test_invoice_file_reading.moc"

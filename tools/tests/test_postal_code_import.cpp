/*
 * Feeds small sheets built in memory, and damaged workbook files, to the CEP import and checks the
 * outcome, the message and the rows left in CEPQUIB. An import run maps the six columns, calls
 * Process with the first data row as text, and compares the table through stored(). When the
 * sheet's state already has CEPs, Process asks whether to replace them, so the answer has to be
 * queued in the MessageRecorder beforehand. The rule behind the failing cases is that a run which
 * does not finish leaves the table exactly as it was.
 */
#include "data/shared_query.h"
#include "platform/sheet/workbook_reader.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "tools/postal_code_import.h"
#include "ui/message_recorder.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Map: CEP in A, street type B, street C, district D, city E, state F; headings in row 1.
void mapAll(PostalCodeImport& imp)
{
    // The map gets its rows here, so this comes before any column is set.
    imp.EnsureImportMap();
    // Fields and map columns both count from 1, while SheetGrid counts from 0: field 1, the CEP,
    // is map column 1 and grid column 0.
    for (int f = 1; f <= 6; ++f)
        imp.map().setColumn(f, f);
}

// The headings take grid row 0, so rows[0] is row 2 of the sheet as a person counts. That is why
// the tests pass "2" to Process.
sheet::SheetGrid sheetOf(const QList<QStringList>& rows)
{
    sheet::SheetGrid g;
    const QStringList head{QStringLiteral("CEP"), QStringLiteral("TIPO"), QStringLiteral("RUA"), QStringLiteral("BAIRRO"),
                           QStringLiteral("CIDADE"), QStringLiteral("UF")};
    for (int c = 0; c < head.size(); ++c)
        g.set(0, c, head[c]);
    // An entry r lands in grid row r + 1 and is reported as sheet row r + 2: the fourth entry, r =
    // 3, is "LINHA 5".
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            g.set(r + 1, c, rows[r][c]);
    return g;
}

// The arguments are not in sheet order; the list returned is. The texts are in mixed case because
// the import is expected to store capitals, and the street differs from the seeded VELHA, so a
// stored row shows where it came from.
QStringList row(const QString& cep, const QString& uf, const QString& rua = QStringLiteral("Paulista"))
{
    return {cep, QStringLiteral("Avenida"), rua, QStringLiteral("Bela Vista"), QStringLiteral("São Paulo"), uf};
}

// Two CEPs of SP and one of RJ: the SP rows bring up the replace question, and the RJ row shows
// whether a replacement stays within its state.
void seedStored(TestDb& db)
{
    for (const auto& [cep, uf] : QList<std::pair<QString, QString>>{{QStringLiteral("01001000"), QStringLiteral("SP")},
                                                                   {QStringLiteral("01002000"), QStringLiteral("SP")},
                                                                   {QStringLiteral("20040002"), QStringLiteral("RJ")}})
        db.exec(DbId::Trans,
                QStringLiteral("insert into CEPQUIB (CEP, TIPOLOGRADOURO, LOGRADOURO, BAIRRO, CIDADE, UF) "
                               "values (:Cep, 'RUA', 'VELHA', 'CENTRO', 'CIDADE', :Uf)"),
                {{QStringLiteral("Cep"), cep}, {QStringLiteral("Uf"), uf}});
}

// Gives one text per row, such as "01001000:SP:VELHA", in CEP order so that two lists can be
// compared whole. A null in any of the three columns makes the joined text null, which reads as an
// empty entry.
QStringList stored(TestDb& db)
{
    QSqlQuery q = Sql::exec(db.dm().db(DbId::Trans), QStringLiteral("select CEP || ':' || UF || ':' || LOGRADOURO from CEPQUIB order by CEP"));
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}
}

// Qt calls the slot with the _data ending first and then runs its partner once for each row, so
// the two names have to stay matched.
class TestPostalCodeImport : public QObject {
    Q_OBJECT
private slots:
    void cepCell_data();
    void cepCell();
    void importsMaskedAndBareCeps();
    void replacesTheStateOnYesOnly_data();
    void replacesTheStateOnYesOnly();
    void badRowLeavesTheTableAsItWas_data();
    void badRowLeavesTheTableAsItWas();
    void unmappedCepSaysNothingToRead();
    void hostileWorkbookImportsNothing_data();
    void hostileWorkbookImportsNothing();
    void deleteAllEmptiesInOneGo();
};

void TestPostalCodeImport::cepCell_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("cep"); // empty: refused
    QTest::newRow("hyphen") << QStringLiteral("01310-100") << QStringLiteral("01310100");
    QTest::newRow("dot and hyphen") << QStringLiteral("01.310-100") << QStringLiteral("01310100");
    QTest::newRow("bare") << QStringLiteral(" 01310100 ") << QStringLiteral("01310100");
    // Nine digits are still taken and ten are not, so this row and the next hold the limit from
    // both sides.
    QTest::newRow("nine digits") << QStringLiteral("123456789") << QStringLiteral("123456789");
    QTest::newRow("ten digits") << QStringLiteral("1234567890") << QString();
    // The fifth character is the letter O, not a zero. Dropping it quietly would leave the seven
    // digits 0131100, another code altogether, so the whole cell is refused.
    QTest::newRow("letters") << QStringLiteral("0131O-100") << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TestPostalCodeImport::cepCell()
{
    QFETCH(QString, cell);
    QFETCH(QString, cep);
    // A refused cell comes back without a value and is turned into the empty text that the rows
    // use for refusal.
    QCOMPARE(PostalCodeImport::CepFromCell(cell).value_or(QString()), cep);
}

void TestPostalCodeImport::importsMaskedAndBareCeps()
{
    TestDb db;
    MessageRecorder rec;
    PostalCodeImport imp(db.dm());
    mapAll(imp);
    // The map is made from the catalogue and keeps the state's label with its blank.
    QCOMPARE(imp.map().rows().size(), 6);
    // The list counts from 0, so the state, field 6 for setColumn, is at index 5.
    QCOMPARE(imp.map().rows().at(5).label, QStringLiteral("UF "));
    // The state is typed "sp" in one row and "SP" in the other, and both must count as the same
    // one. "Açaí" needs capitals for its accented letters too.
    const sheet::SheetGrid g = sheetOf({row(QStringLiteral("01310-100"), QStringLiteral("sp")),
                                        row(QStringLiteral("01.311-000"), QStringLiteral("SP"), QStringLiteral("Açaí"))});
    const auto res = imp.Process(QStringLiteral("2"), &g);
    QCOMPARE(res.outcome, PostalCodeImport::Outcome::Imported);
    QCOMPARE(res.message, QStringLiteral("IMPORTAÇÃO EFETUADA COM SUCESSO"));
    QCOMPARE(stored(db), (QStringList{QStringLiteral("01310100:SP:PAULISTA"), QStringLiteral("01311000:SP:AÇAÍ")}));
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select CIDADE from CEPQUIB where CEP = '01310100'")).toString(),
             QStringLiteral("SÃO PAULO"));
    QCOMPARE(rec.unanswered(), 0); // nothing stored before: no question
}

void TestPostalCodeImport::replacesTheStateOnYesOnly_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Sim") << true;
    QTest::newRow("Não") << false;
}

void TestPostalCodeImport::replacesTheStateOnYesOnly()
{
    QFETCH(bool, yes);
    TestDb db;
    MessageRecorder rec;
    // Process asks in the middle of its run, so the answer must be waiting before the call.
    rec.queueAnswers({yes ? Messages::Answer::Yes : Messages::Answer::No});
    seedStored(db);
    const QStringList before = stored(db);
    PostalCodeImport imp(db.dm());
    mapAll(imp);
    // 01001-000 is already stored, 01003-000 is new, and the stored 01002000 is not in the sheet.
    // Together they tell a replacement of the whole state from an update row by row.
    const sheet::SheetGrid g = sheetOf({row(QStringLiteral("01001-000"), QStringLiteral("SP")),
                                        row(QStringLiteral("01003-000"), QStringLiteral("SP"))});
    const auto res = imp.Process(QStringLiteral("2"), &g);
    // The list must hold exactly one text: two SP rows in the sheet bring one question, not two.
    QCOMPARE(rec.texts(Messages::Window::Question), QStringList{QStringLiteral("Há CEP na tabela para esta UF: SP -  Elimina?")});
    if (yes) {
        QCOMPARE(res.outcome, PostalCodeImport::Outcome::Imported);
        QCOMPARE(res.replacedUf, QStringLiteral("SP"));
        // SP replaced whole (01002000 gone), RJ untouched.
        QCOMPARE(stored(db), (QStringList{QStringLiteral("01001000:SP:PAULISTA"), QStringLiteral("01003000:SP:PAULISTA"),
                                          QStringLiteral("20040002:RJ:VELHA")}));
    } else {
        QCOMPARE(res.outcome, PostalCodeImport::Outcome::Declined);
        QCOMPARE(stored(db), before);
    }
}

void TestPostalCodeImport::badRowLeavesTheTableAsItWas_data()
{
    QTest::addColumn<QStringList>("bad"); // sheet row 5
    QTest::addColumn<bool>("logical");    // its CEP cell a logical value, read as "1"
    QTest::addColumn<QString>("named");
    // The sheet already has 01001-000 in row 2, so the clash is within the sheet and not with the
    // table.
    QTest::newRow("repeated CEP") << row(QStringLiteral("01001-000"), QStringLiteral("SP")) << false << QStringLiteral("REPETIDO");
    // 20040002 is stored for RJ. Agreeing to replace SP does not clear it, so the sheet may not
    // claim it for SP.
    QTest::newRow("stored for another state") << row(QStringLiteral("20040-002"), QStringLiteral("SP")) << false
                                              << QStringLiteral("OUTRA UF");
    QTest::newRow("ten digits") << row(QStringLiteral("0100100012"), QStringLiteral("SP")) << false << QStringLiteral("INVÁLIDO");
    // The message has to name the field that holds the sign, not only the row.
    QTest::newRow("outside the code page") << row(QStringLiteral("01009-000"), QStringLiteral("SP"), QStringLiteral("Rua ≤"))
                                           << false << QStringLiteral("LOGRADOURO");
    QTest::newRow("state too long") << row(QStringLiteral("01009-000"), QStringLiteral("SPO")) << false << QStringLiteral("UF");
    // Without the flag the cell would just be the text "1". The expected words show that it is
    // refused for being a logical value, not for its digit count.
    QTest::newRow("logical value") << row(QStringLiteral("1"), QStringLiteral("SP")) << true << QStringLiteral("VALOR LÓGICO");
}

void TestPostalCodeImport::badRowLeavesTheTableAsItWas()
{
    QFETCH(QStringList, bad);
    QFETCH(bool, logical);
    QFETCH(QString, named);
    TestDb db;
    MessageRecorder rec;
    // Yes is queued so that the deletion of SP's stored rows is part of what a bad row must undo.
    rec.queueAnswers({Messages::Answer::Yes});
    seedStored(db);
    const QStringList before = stored(db);
    PostalCodeImport imp(db.dm());
    mapAll(imp);
    // Good rows stand on both sides of the bad one, so neither those before it nor the one after
    // it may remain stored.
    sheet::SheetGrid g = sheetOf({row(QStringLiteral("01001-000"), QStringLiteral("SP")),
                                  row(QStringLiteral("01004-000"), QStringLiteral("SP")),
                                  row(QStringLiteral("01005-000"), QStringLiteral("SP")), bad,
                                  row(QStringLiteral("01006-000"), QStringLiteral("SP"))});
    // Grid row 4, column 0 is the CEP cell of sheet row 5. The last argument marks the cell as
    // logical while its text stays the same.
    if (logical)
        g.set(4, 0, bad.first(), true);
    const auto res = imp.Process(QStringLiteral("2"), &g);
    QCOMPARE(res.outcome, PostalCodeImport::Outcome::BadRow);
    QCOMPARE(res.sheetRow, 5);
    QVERIFY2(res.message.contains(QStringLiteral("LINHA 5")) && res.message.contains(named), qPrintable(res.message));
    QCOMPARE(stored(db), before); // the state's deletion undone too
}

void TestPostalCodeImport::unmappedCepSaysNothingToRead()
{
    TestDb db;
    PostalCodeImport imp(db.dm());
    mapAll(imp);
    // Takes the column away from field 1, the CEP; the other five stay mapped.
    imp.map().setColumn(1, std::nullopt);
    const sheet::SheetGrid g = sheetOf({row(QStringLiteral("01001-000"), QStringLiteral("SP"))});
    auto res = imp.Process(QStringLiteral("2"), &g);
    QCOMPARE(res.outcome, PostalCodeImport::Outcome::NothingToRead);
    QCOMPARE(res.message, QStringLiteral("NÃO FOI SELECIONADA NENHUMA TABELA - OU A LINHA  INFORMADA QUE ESTÁ O PRIMEIRO "
                                         "CONTATOS ESTÁ ERRADO"));
    // The CEP is still unmapped here, yet the outcome is about the row number: that is checked
    // before the map.
    res = imp.Process(QStringLiteral("dois"), &g);
    QCOMPARE(res.outcome, PostalCodeImport::Outcome::FirstRowNotANumber);
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select count(*) from CEPQUIB")).toInt(), 0);
}

void TestPostalCodeImport::hostileWorkbookImportsNothing_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<bool>("truncate");
    QTest::newRow("zip bomb") << QStringLiteral("platform/tests/fixtures/sheet/refuse_ratio.xlsx") << false;
    QTest::newRow("too many rows") << QStringLiteral("platform/tests/fixtures/sheet/refuse_rows.xlsx") << false;
    QTest::newRow("truncated xls") << QStringLiteral("platform/tests/fixtures/sheet/cells.xls") << true;
}

void TestPostalCodeImport::hostileWorkbookImportsNothing()
{
    QFETCH(QString, fixture);
    QFETCH(bool, truncate);
    QTemporaryDir dir;
    // The copy is called .xls for the xlsx fixtures too, so the extension does not tell the reader
    // the real format.
    const QString path = dir.filePath(QStringLiteral("ceps.xls"));
    // Works on a copy, because the truncated case cuts the file and the fixture must stay whole.
    QVERIFY(QFile::copy(QFINDTESTDATA(fixture), path));
    if (truncate) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // Half of a good workbook remains. The file is closed at the end of this block, before the
        // reader opens it.
        QVERIFY(f.resize(f.size() / 2));
    }
    TestDb db;
    MessageRecorder rec;
    seedStored(db);
    const QStringList before = stored(db);
    QString error;
    const sheet::SheetGrid g = readWorkbookAside(path, nullptr, &error);
    // The reader has to report both ways: an error text and an empty grid, with no cells read
    // before the failure.
    QVERIFY(!error.isEmpty());
    QVERIFY(g.isEmpty());
    PostalCodeImport imp(db.dm());
    mapAll(imp);
    // the window hands no sheet on after the reader's message
    const auto res = imp.Process(QStringLiteral("2"), nullptr);
    // A missing sheet ends with the same outcome as an unmapped CEP, and without a question
    // although SP rows are stored.
    QCOMPARE(res.outcome, PostalCodeImport::Outcome::NothingToRead);
    QCOMPARE(stored(db), before);
}

void TestPostalCodeImport::deleteAllEmptiesInOneGo()
{
    TestDb db;
    seedStored(db);
    PostalCodeImport imp(db.dm());
    imp.DeleteAll();
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select count(*) from CEPQUIB")).toInt(), 0);
    // the table stays, with its text key (a leading zero kept)
    db.exec(DbId::Trans, QStringLiteral("insert into CEPQUIB (CEP, UF) values ('01001000', 'SP')"));
    // A numeric key would give back 1001000 here.
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select CEP from CEPQUIB")).toString(), QStringLiteral("01001000"));
}

KQ_REGISTER_TEST(TestPostalCodeImport, "test_postal_code_import");
#include "test_postal_code_import.moc"

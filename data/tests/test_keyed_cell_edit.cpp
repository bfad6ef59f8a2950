// One grid cell written to its row: the typed text checked against the column's type in the
// catalogue, the row found by its key, and a refused text changing nothing.
#include "data/db_error.h"
#include "data/keyed_cell_edit.h"
#include "data/shared_query.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"

#include <QtTest>

namespace {

// The invoice row (10, "100") and a second one (10, "200").
void seedCellEditInvoices(TestDb& db)
{
    // The two rows differ in NF alone, so row 200 serves as a control and as a key already taken.
    // CODTRA is not given, which is why a refused write to it is expected to leave "<null>".
    for (const char* nf : {"100", "200"})
        db.exec(DbId::Trans,
                QStringLiteral("insert into NFPED (REP, NF, PEDIDO, VALOR, DATAPEDIDO, COMISSAODIGITADA, DATAFATURAMENTO, CODCLI, QTDFAT) "
                               "values (10, :N, 1000, 400, '2024-03-10', 20, '2024-04-02', 5, 3)"),
                {{"N", QString::fromLatin1(nf)}});
}

// Gives the stored value as the text the expectations use: dates as dd/MM/yyyy, doubles with two
// decimals and a comma (1234.5 becomes "1234,50"). The column name is put into the SQL text
// because a parameter can stand for a value, not for a name.
QString cellEditStored(TestDb& db, const QString& column, const QString& nf = QStringLiteral("100"))
{
    const QVariant v = db.scalar(DbId::Trans, QStringLiteral("select %1 from NFPED where REP = 10 and NF = :N").arg(column), {{"N", nf}});
    // Null is tested before the type, so an emptied cell can be told from an empty text or a zero.
    if (v.isNull())
        return QStringLiteral("<null>");
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (v.metaType().id() == QMetaType::Double)
        return Money::fromVariant(v).toString(2, false);
    return v.toString();
}

} // namespace

class TestKeyedCellEdit : public QObject {
    Q_OBJECT
private slots:
    void typedByTheCatalogue_data();
    void typedByTheCatalogue();
    void keyColumnMovesTheRow();
    void checksAndMissingRows();
};

// An empty refusal means the write is accepted, and an empty stored value means nothing is read
// back. In refused rows the stored value is the seeded one, proving that the cell did not change.
void TestKeyedCellEdit::typedByTheCatalogue_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("stored");
    QTest::newRow("money with thousands") << "VALOR" << "1.234,5" << "" << "1234,50";
    QTest::newRow("money with a point as decimals") << "VALOR" << "12.5" << "NÚMERO INVÁLIDO EM \"Valor da nota\": 12.5" << "400,00";
    QTest::newRow("money refused") << "VALOR" << "12,3x" << "NÚMERO INVÁLIDO EM \"Valor da nota\": 12,3x" << "400,00";
    // The leading space is gone from the message, and the column's own name appears because no
    // caption is set for QTDFAT.
    QTest::newRow("money refused by the column's name") << "QTDFAT" << " 3,,0" << "NÚMERO INVÁLIDO EM \"QTDFAT\": 3,,0" << "3,00";
    // A lone space counts as empty, which a required column refuses; the next row shows an
    // optional one turning empty text into null.
    QTest::newRow("required money") << "VALOR" << " " << "CAMPO OBRIGATÓRIO" << "400,00";
    QTest::newRow("optional quantity emptied") << "QTDFAT" << "" << "" << "<null>";
    QTest::newRow("date") << "DATAFATURAMENTO" << "05/06/2024" << "" << "05/06/2024";
    QTest::newRow("day that does not exist") << "DATAFATURAMENTO" << "31/02/2024" << "DATA INVÁLIDA - USE DD/MM/AAAA" << "02/04/2024";
    QTest::newRow("whole number") << "CODTRA" << "17" << "" << "17";
    QTest::newRow("whole number refused") << "CODTRA" << "1,5" << "NÚMERO INVÁLIDO EM \"CODTRA\": 1,5" << "<null>";
    // The letter ă has no place in Windows-1252 and is stored as a plain a, so the row must
    // afterwards be looked up as "NF-a1".
    QTest::newRow("text mapped to Windows-1252") << "NF" << "NF-ă1" << "" << "NF-a1";
    // The text has 17 characters, one more than the column takes.
    QTest::newRow("text too wide") << "NF" << "12345678901234567" << "TEXTO COM MAIS DE 16 CARACTERES" << "100";
    // This row is refused although its refusal is empty; the test has a branch of its own for it.
    QTest::newRow("text outside the code page") << "NF" << "≤1" << "" << "100";
    // CODCLI exists in the table but is not in the list of columns the test allows, and it gets
    // the same answer as a column that does not exist.
    QTest::newRow("column left out") << "CODCLI" << "9" << "CAMPO NÃO PODE SER ALTERADO" << "5";
    QTest::newRow("no such column") << "NADA" << "9" << "CAMPO NÃO PODE SER ALTERADO" << "";
}

void TestKeyedCellEdit::typedByTheCatalogue()
{
    QFETCH(QString, column);
    QFETCH(QString, text);
    QFETCH(QString, refusal);
    QFETCH(QString, stored);
    TestDb db;
    seedCellEditInvoices(db);
    // The list names the columns that may be written; those outside it are refused.
    KeyedCellEdit edit = KeyedCellEdit::forTable(QStringLiteral("NFPED"), DbId::Trans,
                                                 {QStringLiteral("NF"), QStringLiteral("VALOR"), QStringLiteral("QTDFAT"),
                                                  QStringLiteral("DATAFATURAMENTO"), QStringLiteral("CODTRA")});
    // Lower case on purpose, as with the key "rep" below: names have to match the catalogue's
    // whatever their case.
    edit.setCaption(QStringLiteral("valor"), QStringLiteral("Valor da nota")); // as a grid titles it
    const KeyedCellEdit::Result r = edit.write(db.dm().db(DbId::Trans), {{"rep", 10}, {"NF", "100"}}, column, text);
    if (column == u"NF" && text.startsWith(u'≤')) {
        // refused with the code page's own message
        QVERIFY(!r.ok);
        QVERIFY(!r.message.isEmpty());
    } else {
        QCOMPARE(r.message, refusal);
        // Ties the flag to the message: success carries no text, and a refusal has one.
        QCOMPARE(r.ok, refusal.isEmpty());
    }
    // NADA is no column, so reading it back would itself fail.
    if (stored.isEmpty())
        return;
    // NF is part of the key, so after an accepted change the row answers to its new value; after a
    // refusal it is still "100".
    const QString nf = r.ok && column == u"NF" ? stored : QStringLiteral("100");
    QCOMPARE(cellEditStored(db, column, nf), stored);
    // the other row never changes
    QCOMPARE(cellEditStored(db, QStringLiteral("VALOR"), QStringLiteral("200")), QStringLiteral("400,00"));
}

// Writing a key column moves the row: the result names it by its new key; a key another row
// holds is refused.
void TestKeyedCellEdit::keyColumnMovesTheRow()
{
    TestDb db;
    seedCellEditInvoices(db);
    // No column list is given here, and the key column NF can then be written.
    KeyedCellEdit edit = KeyedCellEdit::forTable(QStringLiteral("NFPED"), DbId::Trans);
    edit.setKeyTakenMessage(QStringLiteral("JÁ EXISTE ESTA NOTA"));
    KeyedCellEdit::Result r = edit.write(db.dm().db(DbId::Trans), {{"REP", 10}, {"NF", "100"}}, QStringLiteral("NF"), QStringLiteral("150"));
    QVERIFY2(r.ok, qPrintable(r.message));
    // The returned key is complete, with the unchanged REP beside the new NF, and is read here in
    // another case.
    QCOMPARE(r.key.value(QStringLiteral("Nf")).toString(), QStringLiteral("150"));
    QCOMPARE(r.key.value(QStringLiteral("Rep")).toInt(), 10);
    // The returned key goes straight into the next write. Moving "150" to "200" would collide with
    // the second seeded row.
    r = edit.write(db.dm().db(DbId::Trans), r.key, QStringLiteral("NF"), QStringLiteral("200"));
    QCOMPARE(r.message, QStringLiteral("JÁ EXISTE ESTA NOTA"));
    // The refused move left the row under "150".
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select count(*) from NFPED where NF = '150'")).toInt(), 1);
}

void TestKeyedCellEdit::checksAndMissingRows()
{
    TestDb db;
    seedCellEditInvoices(db);
    KeyedCellEdit edit = KeyedCellEdit::forTable(QStringLiteral("NFPED"), DbId::Trans);
    // The check receives the converted value rather than the typed text, and an empty string from
    // it lets the write go on.
    edit.addCheck(QStringLiteral("valor"), [](const QVariant& v) {
        return v.toDouble() < 0 ? QStringLiteral("VALOR NEGATIVO NÃO É PERMITIDO") : QString();
    });
    edit.setNotFoundMessage(QStringLiteral("NOTA EXCLUÍDA"));
    QSqlDatabase trans = db.dm().db(DbId::Trans);
    // "-1" is a valid number for the column, so the refusal comes from the added check.
    QCOMPARE(edit.write(trans, {{"REP", 10}, {"NF", "100"}}, QStringLiteral("VALOR"), QStringLiteral("-1")).message,
             QStringLiteral("VALOR NEGATIVO NÃO É PERMITIDO"));
    // The value 1 passes the check, so what stops this write is the key: no row has NF 999.
    QCOMPARE(edit.write(trans, {{"REP", 10}, {"NF", "999"}}, QStringLiteral("VALOR"), QStringLiteral("1")).message,
             QStringLiteral("NOTA EXCLUÍDA"));
    QCOMPARE(cellEditStored(db, QStringLiteral("VALOR")), QStringLiteral("400,00"));
    // An unknown table fails as soon as the editor is made, with an exception, whereas a refused
    // cell comes back as a result with a message.
    QVERIFY_THROWS_EXCEPTION(DbError, KeyedCellEdit::forTable(QStringLiteral("NAOEXISTE"), DbId::Trans));
}

KQ_REGISTER_TEST(TestKeyedCellEdit, "test_keyed_cell_edit");
#include "test_keyed_cell_edit.moc"

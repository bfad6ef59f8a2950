// Birthdays in a period: the day-month keys of a period across the year's end, 29 February only
// in a period that has one, a period longer than a year, the owner of each contact and the pages.
#include "customer_analysis_fixture.h"

#include "reports/customers/birthdays_150.h"
#include "testsupport/test_main.h"

#include <QtTest>

using namespace reports;
using namespace reporttests;

namespace {

// The owner of a contact is the pair associa and codass: {1, 11} is customer 11 and {0, 1} is
// company 1, so codass alone does not identify it.
struct Contact {
    int codigo, associa, codass;
    // diaMes is the day and month as text with no year; the year shown in a listing comes from the
    // period asked for.
    const char *nome, *diaMes;
};

// Codes 1 to 7 are taken here, and no birthday falls in July; oneDayByCode relies on both when it
// adds its own contacts.
const Contact kContacts[] = {
    {1, 1, 10, "ANA", "25/12"},  {2, 0, 1, "BIA", "05/01"},   {3, 1, 99, "CAIO", "05/01"}, // customer 99 is gone
    {4, 2, 10, "DINO", "29/02"}, {5, 1, 11, "EVA", "15/01"},  {6, 1, 12, "FABIO", "5/3"},  // never a key
    {7, 1, 11, "GIL", "20/12"},
};

void seed150(TestDb& db)
{
    seedAgency(db);
    for (const Contact& c : kContacts)
        db.exec(DbId::Main,
                QStringLiteral("insert into CONTATOS (CODIGO, ASSOCIA, CODASS, NOME, CARGO, TELEFONE, RAMAL, CELULAR, EMAIL,"
                               " DIAMESANI, OBSERVACAO) values (:c, :a, :o, :n, 'GERENTE', :t, '', '', :e, :d, '')"),
                {{":c", c.codigo}, {":a", c.associa}, {":o", c.codass}, {":n", QString::fromLatin1(c.nome)},
                 {":t", QStringLiteral("1199%1").arg(c.codigo)}, {":e", QStringLiteral("c%1@example.com").arg(c.codigo)},
                 {":d", QString::fromLatin1(c.diaMes)}});
}

// Fills the typed texts and the parsed dates together, so the two cannot disagree. A text that
// does not match dd/MM/yyyy gives an invalid QDate without any error here.
ReportRequest period(const QString& from, const QString& to)
{
    ReportRequest q;
    q.fromText = from;
    q.toText = to;
    q.from = QDate::fromString(from, QStringLiteral("dd/MM/yyyy"));
    q.to = QDate::fromString(to, QStringLiteral("dd/MM/yyyy"));
    return q;
}

} // namespace

class TestBirthdays : public QObject {
    Q_OBJECT
private slots:
    // QtTest pairs this with listing() by the _data suffix and runs listing() once per row; the
    // column names must match the QFETCH names there.
    void listing_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("lines"); // name and birthday
        QTest::newRow("across the year's end")
            << "20/12/2024" << "10/01/2025"
            << QStringList{"GIL 20/12/2024", "ANA 25/12/2024", "BIA 05/01/2025", "CAIO 05/01/2025"};
        // The period runs over 27/02, 28/02, 29/02 and 01/03, so DINO is listed under the real
        // date.
        QTest::newRow("leap February") << "27/02/2024" << "01/03/2024" << QStringList{"DINO 29/02/2024"};
        // With no 29 February in 2025, DINO is left out and not moved to 28/02 or 01/03; the
        // expected list is empty.
        QTest::newRow("common February") << "27/02/2025" << "01/03/2025" << QStringList{};
        // Start and end are the same day, which shows that both ends of the period are included.
        QTest::newRow("one day") << "15/01/2025" << "15/01/2025" << QStringList{"EVA 15/01/2025"};
        // FABIO's "5/3" stays out although 5 March is in the period: the stored text lacks the
        // zeros of "05/03".
        QTest::newRow("February to December")
            << "01/02/2024" << "31/12/2024" << QStringList{"DINO 29/02/2024", "GIL 20/12/2024", "ANA 25/12/2024"};
        // Both ends are in December, but the period is shorter than a year: 20/12 and 25/12 of
        // 2025 come after the end, so GIL and ANA appear once.
        QTest::newRow("December to December")
            << "20/12/2024" << "10/12/2025"
            << QStringList{"GIL 20/12/2024", "ANA 25/12/2024", "BIA 05/01/2025", "CAIO 05/01/2025", "EVA 15/01/2025"};
        // January falls in the period twice, so BIA, CAIO and EVA are listed once for 2024 and
        // again for 2025: nine lines from six contacts.
        QTest::newRow("over a year") << "01/01/2024" << "20/01/2025"
                                     << QStringList{"BIA 05/01/2024", "CAIO 05/01/2024", "EVA 15/01/2024", "DINO 29/02/2024",
                                                    "GIL 20/12/2024", "ANA 25/12/2024", "BIA 05/01/2025", "CAIO 05/01/2025",
                                                    "EVA 15/01/2025"};
    }
    void listing()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, lines);
        // A fresh database for every data row keeps the rows independent of each other.
        TestDb db;
        seed150(db);
        const ReportResult r = gatherSorted(db, birthdays150(), period(from, to));
        QStringList got;
        for (int i = 0; i < int(r.rows.rows.size()); ++i)
            got << r.rows.value(i, "NomAni").toString() + u' ' + r.rows.value(i, "DataAni").toDate().toString("dd/MM/yyyy");
        // The comparison covers order as well as content: by full date, then by code where dates
        // tie, as with BIA (2) and CAIO (3).
        QCOMPARE(got, lines);
        // the contacts in one read, the companies in one, their customers (where there are) in one
        QVERIFY(r.statements <= 3);
    }

    // One day's contacts come by their codes, whatever order the registry was filled in.
    void oneDayByCode()
    {
        TestDb db;
        seed150(db);
        // HUGO (9) goes in before IARA (8), and also comes first by name and by owner code, so the
        // expected IARA, HUGO can come from the contact codes but not from those other orders.
        for (const Contact& c : {Contact{9, 1, 10, "HUGO", "10/07"}, Contact{8, 1, 11, "IARA", "10/07"}})
            db.exec(DbId::Main,
                    QStringLiteral("insert into CONTATOS (CODIGO, ASSOCIA, CODASS, NOME, CARGO, TELEFONE, RAMAL, CELULAR, EMAIL,"
                                   " DIAMESANI, OBSERVACAO) values (:c, :a, :o, :n, '', '', '', '', '', :d, '')"),
                    {{":c", c.codigo}, {":a", c.associa}, {":o", c.codass}, {":n", QString::fromLatin1(c.nome)},
                     {":d", QString::fromLatin1(c.diaMes)}});
        const ReportResult r = gatherSorted(db, birthdays150(), period(QStringLiteral("01/07/2025"), QStringLiteral("31/07/2025")));
        QStringList got;
        for (int i = 0; i < int(r.rows.rows.size()); ++i)
            got << r.rows.value(i, "NomAni").toString();
        QCOMPARE(got, (QStringList{"IARA", "HUGO"}));
    }

    void pages()
    {
        TestDb db;
        seed150(db);
        const ReportRequest q = period(QStringLiteral("20/12/2024"), QStringLiteral("10/01/2025"));
        ReportResult r = gatherSorted(db, birthdays150(), q);
        // The row numbers rest on the sorted listing of this period: 0 GIL, 1 ANA, 2 BIA, 3 CAIO.
        QCOMPARE(r.rows.value(0, "NomOri").toString(), QStringLiteral("CLIENTE B - CLI"));
        QCOMPARE(r.rows.value(2, "NomOri").toString(), QStringLiteral("ALFA CALCADOS - REP"));
        // A contact whose owner is not found keeps its row and gets this text as the owner's name.
        QCOMPARE(r.rows.value(3, "NomOri").toString(), QStringLiteral("NÃO ENCONTRADO"));
        QString text;
        pdfText(db, birthdays150(), q, r, QStringLiteral("birthdays"), &text);
        QVERIFY2(text.contains("Relação de aniversariante no período"), qPrintable(text));
        QVERIFY(text.contains("20/12/2024 A 10/01/2025"));
        QVERIFY(text.contains("Representada/cliente"));
        QVERIFY(text.contains("c7@example.com"));
        QVERIFY(text.contains("NÃO ENCONTRADO"));
        // GIL's 20/12 must print before ANA's 25/12, the reverse of their names' order.
        QVERIFY(text.indexOf("GIL") < text.indexOf("ANA"));
        QVERIFY(text.contains("Pagina 1 de 1"));
    }
};

// The class has Q_OBJECT inside a .cpp, so its moc output has to be included after the class
// definition.
KQ_REGISTER_TEST(TestBirthdays, "test_birthdays");
#include "test_birthdays.moc"

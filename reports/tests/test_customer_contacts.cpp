// The customers with their contacts: only active customers that have contacts, only the
// contacts of customers (not a company's of the same code), in name order, as pages.
#include "customer_analysis_fixture.h"

#include "reports/customers/customer_contacts_144.h"
#include "testsupport/test_main.h"

#include <QtTest>

using namespace reports;
using namespace reporttests;

// Seeds contacts that differ in one respect each, then checks the same listing twice: first as
// gathered rows, for content and order, then as the text of the printed pages, for grouping.
class TestCustomerContacts : public QObject {
    Q_OBJECT
private slots:
    void listing()
    {
        TestDb db;
        seedAgency(db); // 10 A, 11 B, 12 C active; 13 D deactivated
        struct C {
            int codigo, associa, codass;
            const char* nome;
        };
        // ZECA is inserted before ANA and has the lower code, so only sorting by name puts ANA
        // first. Contact 3 shares code 10 with CLIENTE A but has ASSOCIA 0, and contact 4 belongs
        // to the deactivated customer 13.
        const C contacts[] = {{1, 1, 11, "ZECA"}, {2, 1, 11, "ANA"}, {3, 0, 10, "REP DE DEZ"}, {4, 1, 13, "DO INATIVO"},
                              {5, 1, 10, "BETO"}};
        for (const C& c : contacts)
            db.exec(DbId::Main,
                    QStringLiteral("insert into CONTATOS (CODIGO, ASSOCIA, CODASS, NOME, CARGO, TELEFONE, RAMAL, CELULAR, EMAIL,"
                                   " DIAMESANI, OBSERVACAO) values (:c, :a, :o, :n, 'COMPRADOR', '1133', '', '9988', 'x@y', '01/02', '')"),
                    {{":c", c.codigo}, {":a", c.associa}, {":o", c.codass}, {":n", QString::fromLatin1(c.nome)}});
        const ReportRequest q;
        ReportResult r = gatherSorted(db, customerContacts144(), q);
        QStringList got;
        for (int i = 0; i < int(r.rows.rows.size()); ++i)
            got << r.rows.value(i, "NOMECLI").toString() + u'/' + r.rows.value(i, "NOME").toString();
        // CLIENTE C is active but has no contacts, so it gives no row.
        QCOMPARE(got, (QStringList{"CLIENTE A/BETO", "CLIENTE B/ANA", "CLIENTE B/ZECA"}));
        // One statement for the whole listing; looking up contacts customer by customer would
        // raise this count.
        QCOMPARE(r.statements, 1);

        QString text;
        report::PreparedReport pages;
        pdfText(db, customerContacts144(), q, r, QStringLiteral("contacts"), &text, &pages);
        QVERIFY2(text.contains("RELAÇÃO DE CLIENTES COM SEUS CONTATOS"), qPrintable(text));
        QCOMPARE(text.count("CLIENTE B"), 1); // one header over its two contacts
        // Positions in the text show the printed order: the customer's header, then its contacts
        // by name.
        QVERIFY(text.indexOf("CLIENTE B") < text.indexOf("ANA"));
        QVERIFY(text.indexOf("ANA") < text.indexOf("ZECA"));
        QVERIFY(!text.contains("CLIENTE C"));
        QVERIFY(!text.contains("REP DE DEZ"));
        QVERIFY(!text.contains("DO INATIVO"));
        QVERIFY(text.contains("9988"));
    }
};

KQ_REGISTER_TEST(TestCustomerContacts, "test_customer_contacts");
#include "test_customer_contacts.moc"

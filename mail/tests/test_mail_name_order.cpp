// The mail windows' lists of names in the order a Portuguese reader looks for them.
#include "mail/customer_mailing_list.h"
#include "mail/mail_store.h"
#include "testsupport/collated_names.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"

#include <QtTest>

// Each of the three lists gets the same names in its own tables and must read them back in the one
// order of kqtest::namesInOrder(); the row's tag picks the table and the reader.
class TestMailNameOrder : public QObject {
    Q_OBJECT
private slots:
    void namesInPortugueseOrder_data()
    {
        QTest::addColumn<QString>("list");
        QTest::newRow("address book") << QStringLiteral("address book");
        QTest::newRow("customer's contacts") << QStringLiteral("contacts");
        QTest::newRow("customer mailing") << QStringLiteral("mailing");
    }

    // Accented, lower-case and "Ç" names among their letters, not after "Z" nor the capitals.
    void namesInPortugueseOrder()
    {
        QFETCH(QString, list);
        TestDb t;
        const QStringList names = kqtest::namesAsTyped();
        QStringList read;
        if (list == QLatin1String("address book")) {
            // The codes rise in the order the names were typed, so a list read by code would give
            // namesAsTyped() back.
            for (int i = 0; i < names.size(); ++i)
                t.exec(DbId::Main, "insert into EMACON (CODIGO, NOME, EMAIL, ORIGEM, CODORI) values (:C, :N, 'a@b.com', 0, 0)",
                       {{"C", i + 1}, {"N", names.at(i)}});
            for (const MailStore::Address& a : MailStore::AddressBook(t.dm()))
                read << a.name;
        } else if (list == QLatin1String("contacts")) {
            // The contacts share CODASS 5, the customer that CustomerContacts is asked for below.
            for (int i = 0; i < names.size(); ++i)
                t.exec(DbId::Main,
                       "insert into CONTATOS (CODIGO, ASSOCIA, CODASS, NOME, CARGO, TELEFONE, RAMAL, CELULAR, EMAIL, DIAMESANI,"
                       " OBSERVACAO) values (:C, 1, 5, :N, '', '', '', '', 'a@b.com', '', '')",
                       {{"C", i + 1}, {"N", names.at(i)}});
            for (const MailStore::Address& a : MailStore::CustomerContacts(t.dm(), 5))
                read << a.name;
        } else {
            // The factory's row is in the Trans database while customers and orders are in Main;
            // the orders below point to it by code 10.
            t.exec(DbId::Trans, "insert into REPRES (CODIGO, NOME, NOMEFANTASIA, ESTADO) values (10, 'FABRICA DEZ', 'DEZ', 0)");
            for (int i = 0; i < names.size(); ++i) {
                t.exec(DbId::Main, "insert into CLIENTE (CODIGO, NOME, NOMEFAN, EMAIL, TELEFONE, CIDADE) values (:C, :N, :N, 'a@b.com', '1', 'X')",
                       {{"C", i + 1}, {"N", names.at(i)}});
                // One order per customer brings each into the mailing: the third name is customer
                // 3 with order 102, not cancelled and dated inside the filter's period.
                t.exec(DbId::Main, "insert into CapPed (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, DATAPEDIDO, CANCELADO) values (:P, :C, 10, :D, 0)",
                       {{"P", 100 + i}, {"C", i + 1}, {"D", QDate(2024, 3, 5)}});
            }
            Mail::MailingFilter f;
            f.from = QDate(2024, 3, 1);
            f.to = QDate(2024, 3, 31);
            // A fixed today keeps the machine's clock out of the filter.
            f.today = QDate(2024, 3, 31);
            for (const Mail::MailingRow& r : Mail::CustomerMailingList::build(t.dm(), f))
                read << r.nomCli;
        }
        // Whole lists are compared, so a name missing or read twice fails too.
        QCOMPARE(read, kqtest::namesInOrder());
    }
};

KQ_REGISTER_TEST(TestMailNameOrder, "test_mail_name_order");
#include "test_mail_name_order.moc"

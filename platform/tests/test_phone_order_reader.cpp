// The phone-order reader: the Brazilian value forms whatever the locale, and the structure of a
// file (orders in document order, their lists, the customer, element names of any case where
// the app's files vary).
#include "platform/xmlsafe/phone_order_reader.h"
#include "testsupport/test_main.h"

#include <QLocale>
#include <QtTest>

namespace phonereader_cases {

const QDate kToday(2024, 5, 17);

// One element per pair, in the order given and with no element around them: {"SEQ", "1"}, {"ITEM",
// "2"} gives <SEQ>1</SEQ><ITEM>2</ITEM>. The text goes in unescaped, so a value must not hold & or
// <.
QByteArray phoneReaderValues(std::initializer_list<std::pair<const char*, const char*>> values)
{
    QByteArray out;
    for (const auto& [tag, text] : values)
        out += QByteArray("<") + tag + ">" + text + "</" + tag + ">";
    return out;
}

// Only PEDIDO varies, so two orders built from this differ in their number alone. DATPED and
// VALTOT are in the day-first and comma forms that structure() expects back as a date and as
// 1234.5.
QByteArray phoneReaderHeader(const char* number)
{
    return phoneReaderValues({{"PEDIDO", number}, {"CODEMP", "1"}, {"CODCLI", "7"}, {"CODVEN", "3"},
                              {"DATPED", "17/05/2024"}, {"CNPJCLI", "11.222.333/0001-81"}, {"DESVAL", "0"},
                              {"DESPER", "0"}, {"QTDTOT", "12"}, {"VALTOT", "1234,5"}});
}

// One item: its plain fields, the sizes T1 to T15, then a discount list with a single entry. The
// entry sits in an element X, while the order's own discounts sit in A and B, so the reader cannot
// depend on one entry name.
QByteArray phoneReaderItem(const char* seq, const char* item)
{
    QByteArray sizes;
    // T1 to T14 hold their number modulo 3 (T1 is 1, T3 is 0, T14 is 2) and T15 holds 6, which no
    // remainder gives. A list shifted by one place at its end would therefore show in T[14].
    for (int t = 1; t <= 15; ++t)
        sizes += "<T" + QByteArray::number(t) + ">" + QByteArray::number(t == 15 ? 6 : t % 3) + "</T"
            + QByteArray::number(t) + ">";
    return "<CorPed>"
        + phoneReaderValues({{"SEQ", seq}, {"PEDIDO", "15"}, {"ITEM", item}, {"CODVEN", "3"}, {"CODEMP", "1"},
                             {"CLASSE", "10"}, {"SEQUSUARIO", "1"}, {"CODPRO", "A-1"}, {"DESPRO", "CAMISA"},
                             {"IPI", "10"}, {"ST", "0"}, {"DESVAL", "0"}, {"DESPER", "10"}, {"QUANTIDADE", "12"},
                             {"VALBRU", "100"}, {"VALUNI", "90"}, {"VALTOT", "1080"}, {"COR", "AZUL"}})
        + sizes + "<ListaPermul><X>"
        + phoneReaderValues({{"SEQ", "1"}, {"PEDIDO", "15"}, {"CODVEN", "3"}, {"ITEM", item}, {"PRODUTO", "A-1"},
                             {"COR", "AZUL"}, {"PERCENTUAL", "5"}})
        + "</X></ListaPermul></CorPed>";
}

} // namespace phonereader_cases

using namespace phonereader_cases;

// Single values go through the three parse functions first, then whole documents built by the
// helpers above go through read().
class TestPhoneOrderReader : public QObject {
    Q_OBJECT
private slots:
    void valueForms_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("number"); // "-" = does not read
        QTest::addColumn<QString>("integer");
        // An invalid QDate stands for a text that reads as no date.
        QTest::addColumn<QDate>("date");
        QTest::newRow("comma decimal") << "1234,5" << "1234.5" << "-" << QDate();
        QTest::newRow("point decimal") << "12.5" << "-" << "-" << QDate();
        // The comma decimal is well formed here; the grouping point alone makes the text
        // unreadable.
        QTest::newRow("grouped thousands") << "1.234,5" << "-" << "-" << QDate();
        QTest::newRow("whole, signed") << "-3" << "-3" << "-3" << QDate();
        QTest::newRow("blanks around") << " 42 " << "42" << "42" << QDate();
        QTest::newRow("comma only") << "," << "-" << "-" << QDate();
        QTest::newRow("exponent") << "1e3" << "-" << "-" << QDate();
        // Above 2147483647, so it reads as a number but not as an integer, and is refused rather
        // than wrapped.
        QTest::newRow("beyond 32 bits") << "3000000000" << "3000000000" << "-" << QDate();
        QTest::newRow("day first") << "07/05/2024" << "-" << "-" << QDate(2024, 5, 7);
        QTest::newRow("one-digit day and month") << "7/5/2024" << "-" << "-" << QDate(2024, 5, 7);
        QTest::newRow("ISO date") << "2024-05-17" << "-" << "-" << QDate();
        // The form is right but the calendar has no such day; it must not roll over into March.
        QTest::newRow("no such day") << "31/02/2024" << "-" << "-" << QDate();
        QTest::newRow("two-digit year") << "17/05/24" << "-" << "-" << QDate();
    }
    // Read the same under any locale: the program's form, not the machine's.
    void valueForms()
    {
        QFETCH(QString, text);
        QFETCH(QString, number);
        QFETCH(QString, integer);
        QFETCH(QDate, date);
        const QLocale before;
        // The two locales swap the roles of point and comma, so a parser that followed the default
        // locale would fail one of the passes.
        for (const QLocale& l : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::Portuguese, QLocale::Brazil)}) {
            QLocale::setDefault(l);
            const auto n = phonexml::parseNumber(text);
            // QString::number ignores the locale, so the expected text is the same in both passes;
            // twelve digits keep 3000000000 out of exponent form.
            QCOMPARE(n ? QString::number(*n, 'g', 12) : QStringLiteral("-"), number);
            const auto i = phonexml::parseInteger(text);
            QCOMPARE(i ? QString::number(*i) : QStringLiteral("-"), integer);
            QCOMPARE(phonexml::parseDate(text), date);
        }
        // The default locale belongs to the whole process and the loop leaves it Brazilian, so the
        // earlier one is put back.
        QLocale::setDefault(before);
    }

    // Every "CapPed" in document order whatever its case, other children ignored, each list
    // read in order, the customer when there is one.
    void structure()
    {
        // Root and second order are in lower case, and Versao stands beside the orders as a child
        // to skip. The first order carries every list and a customer, the second only its header.
        const QByteArray file = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><pedidogeral><Versao>3</Versao>"
                                "<CapPed>" + phoneReaderHeader("15")
            + "<ListaPermulFin><A>" + phoneReaderValues({{"PEDIDO", "15"}, {"CODVEN", "3"}, {"SEQ", "1"}, {"PERCENTUAL", "2"}})
            + "</A><B>" + phoneReaderValues({{"PEDIDO", "15"}, {"CODVEN", "3"}, {"SEQ", "2"}, {"PERCENTUAL", "1,5"}})
            + "</B></ListaPermulFin><ListaCorPed>" + phoneReaderItem("901", "1") + phoneReaderItem("902", "2")
            + "</ListaCorPed><Cliente>"
            + phoneReaderValues({{"CODIGO", "7"}, {"NOME", "LOJA DEZ"}, {"NOMEFAN", "DEZ"}, {"CONTATO", "ANA"},
                                 {"TELEFONE", "1"}, {"CELULAR", "2"}, {"EMAIL", "a@b.c"}, {"CNPJ", "11.222.333/0001-81"},
                                 {"IE", "ISENTO"}, {"ENDERECO", "RUA"}, {"BAIRRO", "CENTRO"}, {"CIDADE", "JOINVILLE"},
                                 {"UF", "SC"}, {"NUMERO", "1"}, {"CEP", "89201-000"}})
            + "</Cliente></CapPed><capped>" + phoneReaderHeader("16") + "</capped></pedidogeral>";
        const phonexml::Document doc = phonexml::read(file, kToday);
        QVERIFY(doc.isOrderFile);
        QCOMPARE(doc.orders.size(), 2);
        const phonexml::Order& a = doc.orders[0];
        QCOMPARE(a.PEDIDO, 15);
        QCOMPARE(a.DATPED, QDate(2024, 5, 17));
        QCOMPARE(a.VALTOT, 1234.5);
        QCOMPARE(a.discounts.size(), 2);
        QCOMPARE(a.discounts[1].PERCENTUAL, 1.5);
        QCOMPARE(a.items.size(), 2);
        QCOMPARE(a.items[1].SEQ, 902);
        // T counts from 0, so T1 is T[0] and T15 is T[14].
        QCOMPARE(a.items[0].T[0], 1.0);
        QCOMPARE(a.items[0].T[14], 6.0);
        QCOMPARE(a.items[0].discounts.size(), 1);
        QCOMPARE(a.items[0].discounts[0].PRODUTO, QStringLiteral("A-1"));
        QVERIFY(a.customer.has_value());
        QCOMPARE(a.customer->CEP, QStringLiteral("89201-000"));
        QCOMPARE(doc.orders[1].PEDIDO, 16);
        // Nothing of the first order may carry over into the second, which has neither items nor
        // customer.
        QVERIFY(doc.orders[1].items.isEmpty());
        QVERIFY(!doc.orders[1].customer.has_value());
    }

    // Another kind of file is no order file (and no failure); an order element of another name
    // is no order.
    void otherDocuments()
    {
        // The root decides: a CapPed under another root is not picked up.
        const phonexml::Document packet = phonexml::read("<DATAPACKET><CapPed/></DATAPACKET>", kToday);
        QVERIFY(!packet.isOrderFile);
        QVERIFY(packet.orders.isEmpty());
        // The right root makes it an order file even with no order in it. The Pedido element holds
        // a full header, so its name alone keeps it out.
        const phonexml::Document none = phonexml::read("<PedidoGeral><Pedido>" + phoneReaderHeader("1") + "</Pedido></PedidoGeral>", kToday);
        QVERIFY(none.isOrderFile);
        QVERIFY(none.orders.isEmpty());
    }
};

KQ_REGISTER_TEST(TestPhoneOrderReader, "test_phone_order_reader");
#include "test_phone_order_reader.moc"

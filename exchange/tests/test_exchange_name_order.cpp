// The sellers the remote update offers, in the order a Portuguese reader looks for them.
#include "exchange/exchange_store.h"
#include "testsupport/collated_names.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"

#include <QtTest>

class TestExchangeNameOrder : public QObject {
    Q_OBJECT
private slots:
    // Accented, lower-case and "Ç" names among their letters, not after "Z" nor the capitals.
    void activeSellersInPortugueseOrder()
    {
        TestDb t;
        t.exec(DbId::Trans, "delete from VENDEDOR");
        const QStringList names = kqtest::namesAsTyped();
        for (int i = 0; i < names.size(); ++i)
            t.exec(DbId::Trans, "insert into VENDEDOR (CODIGO, NOME, ATIVADO) values (:C, :N, 0)", {{"C", i + 1}, {"N", names.at(i)}});
        t.exec(DbId::Trans, "insert into VENDEDOR (CODIGO, NOME, ATIVADO) values (99, 'AAA PARADO', 1)");
        QStringList read;
        for (const ExchangeStore::Seller& s : ExchangeStore::ActiveSellers(t.dm()))
            read << s.name;
        QCOMPARE(read, kqtest::namesInOrder());
    }
};

KQ_REGISTER_TEST(TestExchangeNameOrder, "test_exchange_name_order");
#include "test_exchange_name_order.moc"

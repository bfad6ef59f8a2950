// Every reader of an amount that a person types in a window's field, each over the one table of
// amount texts: they read "2.000" as two thousand and refuse "1234.56", and the machine reader
// keeps the dot as its decimal point.
#include "data/db_error.h"
#include "finance/posting_numbers.h"
#include "orders/calc/order_arith.h"
#include "orders/calc/order_items_sizes.h"
#include "orders/store/order_finish_store.h"
#include "orders/store/order_header_store.h"
#include "registries/customers/customer_groups.h"
#include "registries/customers/customer_registry_rules.h"
#include "registries/customers/customer_store.h"
#include "registries/customers/customer_sub_records.h"
#include "registries/products/product_numbers.h"
#include "registries/seller_store.h"
#include "reports/orders/confirmed_documents.h"
#include "testsupport/amount_texts.h"
#include "testsupport/test_main.h"
#include "tools/policy_rules.h"

#include <QtTest>
#include <functional>
#include <optional>

namespace {
// A reader as the fields use it: the amount, or nullopt where it refuses the text; none falls
// back to 0 (or to "0,00") on a refusal.
struct Reader {
    const char* name;
    // Holds one call shape for functions that signal refusal in different ways: a bool flag, an
    // optional, an exception or a zero result. The lambdas in readers() do the translation, so
    // typedTexts() has a single path to check.
    std::function<std::optional<Money>(const QString&)> read;
    // Where this is false, typedTexts_data() leaves out the negative cases, so nothing is asserted
    // about what that reader does with a minus sign.
    bool negatives = true; // takes a negative amount as one
};

// Folds a flag and value pair into an optional. When ok is false the amount is dropped, so a
// refused text cannot pass for a real zero.
std::optional<Money> checked(bool ok, Money m) { return ok ? std::optional<Money>(m) : std::nullopt; }

// Builds the list anew at each call. The order is fixed by the initializer, which lets
// typedTexts_data() hand out an index that typedTexts() looks up in a second list.
QList<Reader> readers()
{
    return {
        {"Money::parse", [](const QString& t) { bool ok = false; const Money m = Money::parse(t, &ok); return checked(ok, m); }},
        {"PostingNumbers::readField", [](const QString& t) { return PostingNumbers::readField(t); }},
        {"OrderArith::parseTyped", [](const QString& t) { return OrderArith::parseTyped(t); }},
        {"SizeGrid::amount", [](const QString& t) { return SizeGrid::amount(t); }},
        {"OrderFinishStore::typedNumber",
         [](const QString& t) { bool ok = false; const Money m = OrderFinishStore::typedNumber(t, &ok); return checked(ok, m); }},
        {"OrderHeaderStore::parseTotal",
         [](const QString& t) { bool ok = false; const Money m = OrderHeaderStore::parseTotal(t, &ok); return checked(ok, m); }},
        {"ProductNumbers::read", [](const QString& t) { return ProductNumbers::read(t); }},
        {"CustomerGroups::parseMinimum", [](const QString& t) { return CustomerGroups::parseMinimum(t); }},
        {"CustomerRegistryRules::amountText",
         [](const QString& t) -> std::optional<Money> {
             // amountText() gives back text, not an amount, so its result goes through
             // Money::parse() before it can be compared. A refusal at either step ends as nullopt.
             const std::optional<QString> shown = CustomerRegistryRules::amountText(t);
             if (!shown)
                 return std::nullopt;
             bool ok = false;
             const Money m = Money::parse(*shown, &ok);
             return checked(ok, m);
         },
         false},
        {"CustomerSubRecords::sheetAmount",
         [](const QString& t) -> std::optional<Money> {
             QString field = t;
             try {
                 // Refusal comes as a CustomerError here; an exception of another type is not
                 // caught and is not taken for a refusal.
                 return CustomerSubRecords::sheetAmount(field, QStringLiteral("Credito"));
             } catch (const CustomerError&) {
                 return std::nullopt;
             }
         },
         false},
        {"CustomerSubRecords::partnerShare",
         [](const QString& t) -> std::optional<Money> {
             QString field = t;
             try {
                 return CustomerSubRecords::partnerShare(field);
             } catch (const CustomerError&) {
                 return std::nullopt;
             }
         },
         false},
        {"SellerStore::parseCommission",
         [](const QString& t) -> std::optional<Money> {
             const std::optional<double> v = SellerStore::parseCommission(t);
             // The value arrives as a double and becomes Money here, since the test compares raw
             // units.
             return v ? std::optional<Money>(Money::fromDouble(*v)) : std::nullopt;
         }},
        {"PolicyRules::fieldValue", [](const QString& t) { return PolicyRules::fieldValue(t); }},
        {"confirmed::freightFactor",
         [](const QString& t) -> std::optional<Money> {
             Money f;
             try {
                 f = reports::confirmed::freightFactor(t, reports::confirmed::kFreightCaption);
             } catch (const DbError&) {
                 return std::nullopt;
             }
             // A zero factor counts as the refusal. That leaves zero percent distinct: by the
             // formula below it is factor 1, which gives 0.
             if (f.isZero())
                 return std::nullopt;
             // Undoes the factor so that the shared table applies: a factor of 1.05 gives (1.05 -
             // 1) * 100 = 5, the percentage as typed.
             return (f - Money::fromInt(1)) * 100; // the typed percentage back
         }},
    };
}
} // namespace

class TestAmountReaders : public QObject {
    Q_OBJECT
private slots:
    // Crosses the readers with the shared cases and names each row after both, so a failure tells
    // which reader broke on which text.
    void typedTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("raw");
        // Carries the position in readers() rather than the reader itself, so the row holds plain
        // values.
        QTest::addColumn<int>("reader");
        const QList<Reader> all = readers();
        for (int r = 0; r < all.size(); ++r)
            for (const amounttexts::Case& c : amounttexts::cases())
                if (all[r].negatives || !c.negative)
                    QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(all[r].name), QLatin1String(c.name))))
                        << QString::fromLatin1(c.text) << c.ok << c.raw << r;
    }
    // Checks one reader on one text. For a refused text the raw column plays no part: having no
    // amount is the whole expectation.
    void typedTexts()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(qint64, raw);
        QFETCH(int, reader);
        const Reader r = readers().at(reader);
        const std::optional<Money> got = r.read(text);
        if (!ok) {
            QVERIFY2(!got.has_value(), qPrintable(got ? got->toString(4) : QString()));
        } else {
            // Has to come before the comparison: QVERIFY leaves the function when it fails, so an
            // empty optional is not dereferenced below.
            QVERIFY(got.has_value());
            QCOMPARE(got->raw(), raw);
        }
    }

    // Machine text keeps its dot as the decimal point and knows no grouping.
    void machineTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("raw");
        // Raw units are ten-thousandths: 1234.56 * 10000 = 12345600.
        QTest::newRow("dot decimals") << "1234.56" << true << qint64(12345600);
        // The same text that the field readers take as two thousand is 2 here, so raw is 20000 and
        // not 20000000.
        QTest::newRow("three decimals") << "2.000" << true << qint64(20000);
        QTest::newRow("negative") << "-0.0005" << true << qint64(-5);
        QTest::newRow("leading dot") << ".5" << true << qint64(5000);
        QTest::newRow("comma") << "1234,56" << false << qint64(0);
        QTest::newRow("two dots") << "1.234.567" << false << qint64(0);
        QTest::newRow("lone dot") << "." << false << qint64(0);
    }
    void machineTexts()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(qint64, raw);
        // Starts as the opposite of the expected flag, so the comparison passes only if
        // parseMachine() really writes it.
        bool read = !ok;
        const Money m = Money::parseMachine(text, &read);
        QCOMPARE(read, ok);
        // Checked for refused texts too: their rows expect raw 0, so a refusal must not leave a
        // half-read amount behind.
        QCOMPARE(m.raw(), raw);
    }
};

KQ_REGISTER_TEST(TestAmountReaders, "test_amount_readers");
#include "test_amount_readers.moc"

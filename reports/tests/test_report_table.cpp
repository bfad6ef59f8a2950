// The rows of a result as a gathering puts them and as every view reads them back: each kind of
// cell, its nulls, texts that repeat down a column, a value of another kind refused, and sorting,
// keeping, summing and grouping over typed columns; a year of orders held in bounded memory.
#include "reports/frame/report_run.h"
#include "testsupport/test_main.h"

#include <QCollator>
#include <QRandomGenerator>
#include <QSet>
#include <QtTest>
#include <malloc.h>

using namespace reports;

Q_DECLARE_METATYPE(ReportTable::Type)

namespace {

// The cell read back is the value put in: same type, same null, same value.
bool sameCell(const QVariant& got, const QVariant& put)
{
    if (got.isValid() != put.isValid() || got.isNull() != put.isNull() || got.metaType() != put.metaType())
        return false;
    if (!put.isValid() || put.isNull())
        return true;
    if (put.metaType() == QMetaType::fromType<Money>())
        return got.value<Money>() == put.value<Money>();
    if (put.typeId() == QMetaType::QString)
        return got.toString() == put.toString() && got.toString().isNull() == put.toString().isNull();
    if (put.typeId() == QMetaType::QDate)
        return got.toDate() == put.toDate() && got.toDate().isValid() == put.toDate().isValid();
    return got == put;
}

QString shown(const QVariant& v)
{
    return QStringLiteral("%1(%2%3)").arg(QString::fromLatin1(v.typeName() ? v.typeName() : "invalid"),
                                          v.isNull() ? QStringLiteral("null ") : QString(), v.toString());
}

Money tableMoney(double v) { return Money::fromDouble(v); }

// Bytes the program has taken from the heap and not given back.
size_t tableHeapInUse()
{
    malloc_trim(0);
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// The declared column of a table kind.
ReportColumn columnOf(const char* name, ReportTable::Type type)
{
    switch (type) {
    case ReportTable::Type::Int: return ReportColumn::integer(name);
    case ReportTable::Type::Money: return ReportColumn::money(name);
    case ReportTable::Type::Date: return ReportColumn::date(name);
    case ReportTable::Type::Double: return ReportColumn::real(name);
    case ReportTable::Type::Bool: return ReportColumn::flag(name);
    case ReportTable::Type::Text: break;
    }
    return ReportColumn::text(name);
}

// A table of orders with a money, a date, a whole number and a text column, some cells null.
ReportTable tableOfOrders()
{
    using C = ReportColumn;
    ReportTable t(ReportColumns{C::integer("Pedido"), C::text("Cliente"), C::money("Valor"), C::date("Data"), C::integer("Qtd"),
                                C::real("Nota")});
    auto order = [&t](int pedido, const QVariant& cliente, const QVariant& valor, const QVariant& data, const QVariant& qtd,
                      const QVariant& nota) {
        t.add().set("Pedido", pedido).set("Cliente", cliente).set("Valor", valor).set("Data", data).set("Qtd", qtd).set("Nota", nota);
    };
    const auto money = [](double v) { return QVariant::fromValue(tableMoney(v)); };
    order(1, QStringLiteral("ZECA"), money(10.5), QDate(2024, 3, 1), 7, 0.5);
    order(2, QStringLiteral("ÁGUA VIVA"), money(-2.25), QVariant(), 3, 2.5);
    order(3, QVariant(), money(0.0001), QDate(2023, 12, 31), QVariant(QMetaType::fromType<int>()), -1.0);
    order(4, QStringLiteral("ZECA"), QVariant(), QDate(2024, 1, 15), 12, QVariant());
    order(5, QStringLiteral(""), money(99999999.9999), QDate(2024, 3, 1), -4, 0.5);
    order(6, QStringLiteral("ABEL"), money(10.5), QDate(2024, 1, 15), 3, 1e10);
    return t;
}

QList<int> orderNumbers(const ReportTable& t)
{
    QList<int> out;
    for (int r = 0; r < t.rowCount(); ++r)
        out << t.value(r, QStringLiteral("Pedido")).toInt();
    return out;
}

} // namespace

class TestReportTable : public QObject {
    Q_OBJECT
private slots:
    void cellsComeBackAsPut_data()
    {
        QTest::addColumn<QVariantList>("cells");
        QTest::addColumn<ReportTable::Type>("type");
        const QVariant nullInt(QMetaType::fromType<int>());
        const QVariant nullText(QMetaType::fromType<QString>());
        QTest::newRow("inteiros") << QVariantList{1, -7, 2147483647} << ReportTable::Type::Int;
        QTest::newRow("inteiros longos") << QVariantList{qint64(1) << 40, qint64(-3)} << ReportTable::Type::Int;
        QTest::newRow("sem sinal") << QVariantList{uint(4000000000u), uint(0)} << ReportTable::Type::Int;
        QTest::newRow("dinheiro") << QVariantList{QVariant::fromValue(tableMoney(1234.5678)), QVariant::fromValue(tableMoney(-0.0001)),
                                                  QVariant::fromValue(Money())}
                                  << ReportTable::Type::Money;
        QTest::newRow("datas, uma inválida") << QVariantList{QDate(2024, 2, 29), QDate(), QDate(1899, 12, 30)}
                                             << ReportTable::Type::Date;
        QTest::newRow("reais") << QVariantList{0.1, -1e300, 3.0} << ReportTable::Type::Double;
        QTest::newRow("sim e não") << QVariantList{true, false, true} << ReportTable::Type::Bool;
        QTest::newRow("textos repetidos, vazio e nulo")
            << QVariantList{QStringLiteral("SÃO PAULO"), QStringLiteral("CAMPINAS"), QStringLiteral("SÃO PAULO"), QStringLiteral(""),
                            QString(), QStringLiteral("são paulo")}
            << ReportTable::Type::Text;
        QTest::newRow("nulos de dois jeitos") << QVariantList{QVariant(), nullInt, 5, QVariant(), 6} << ReportTable::Type::Int;
        QTest::newRow("nulo de texto primeiro") << QVariantList{nullText, QStringLiteral("A"), QVariant()} << ReportTable::Type::Text;
        QTest::newRow("só nulos") << QVariantList{QVariant(), QVariant()} << ReportTable::Type::Int;
    }
    // Put by name as a row is added, or into a row added before: every cell reads back as it was
    // put, and the column holds its declared kind.
    void cellsComeBackAsPut()
    {
        QFETCH(QVariantList, cells);
        QFETCH(ReportTable::Type, type);
        const ReportColumns declared{ReportColumn::text("Antes"), columnOf("Celula", type), ReportColumn::integer("Depois")};
        ReportTable built(declared), later(declared);
        for (const QVariant& c : cells) {
            built.add().set("Antes", QStringLiteral("a")).set("Celula", c).set("Depois", 9);
            later.add().set("Antes", QStringLiteral("a"));
            later.set(later.rowCount() - 1, 1, c);
        }
        QCOMPARE(built.type(1), type);
        QCOMPARE(later.type(1), type);
        for (const ReportTable* t : {&built, &later}) {
            QCOMPARE(t->rowCount(), int(cells.size()));
            for (int r = 0; r < int(cells.size()); ++r) {
                const QVariant got = t->value(r, QStringLiteral("celula"));
                QVERIFY2(sameCell(got, cells.at(r)), qPrintable(QStringLiteral("linha %1: %2 em vez de %3")
                                                                    .arg(r)
                                                                    .arg(shown(got), shown(cells.at(r)))));
                QVERIFY(sameCell(t->rows[size_t(r)][1], cells.at(r)));
                QCOMPARE(t->isNull(r, 1), cells.at(r).isNull());
                QCOMPARE(t->text(r, 1), cells.at(r).toString());
                QCOMPARE(t->text(r, 1).isNull(), cells.at(r).toString().isNull());
                QCOMPARE(t->date(r, 1), cells.at(r).toDate());
            }
        }
        for (int r = 0; r < int(cells.size()); ++r) {
            QVERIFY(sameCell(later.cell(r, 2), QVariant()));
            QVERIFY(sameCell(built.cell(r, 2), QVariant(9)));
        }
        // a copy holds the same until it changes, and then alone
        ReportTable copy = built;
        const QVariant last = cells.last();
        copy.set(0, 1, last);
        QVERIFY(sameCell(copy.cell(0, 1), last));
        for (int r = 1; r < int(cells.size()); ++r)
            QVERIFY(sameCell(copy.cell(r, 1), cells.at(r)));
        QVERIFY(sameCell(built.cell(0, 1), cells.at(0)));
    }

    // A table built from its declaration holds each column's declared kind: a value of that kind
    // (a whole number of any width, a null of any kind) reads back as put; a value of another kind
    // or a name the declaration lacks is refused where it is put, and its row goes.
    void declaredColumnsRefuseOtherKinds_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("taken");
        QTest::newRow("inteiro") << "Pedido" << QVariant(7) << true;
        QTest::newRow("inteiro longo") << "Pedido" << QVariant(qint64(1) << 40) << true;
        QTest::newRow("nulo de texto num inteiro") << "Pedido" << QVariant(QMetaType::fromType<QString>()) << true;
        QTest::newRow("dinheiro") << "Valor" << QVariant::fromValue(tableMoney(2.5)) << true;
        QTest::newRow("real num dinheiro") << "Valor" << QVariant(2.5) << false;
        QTest::newRow("inteiro num dinheiro") << "Valor" << QVariant(2) << false;
        QTest::newRow("texto numa data") << "Data" << QVariant(QStringLiteral("20/12/2025")) << false;
        QTest::newRow("texto de um dia") << "Entrega" << QVariant(QStringLiteral("20/12/2025")) << true;
        QTest::newRow("data num texto") << "Cliente" << QVariant(QDate(2025, 12, 20)) << false;
        QTest::newRow("dinheiro num real") << "Parte" << QVariant::fromValue(tableMoney(1)) << false;
        QTest::newRow("coluna não declarada") << "Outra" << QVariant(1) << false;
        QTest::newRow("bytes num texto") << "Cliente" << QVariant(QByteArray("x\0y", 3)) << false;
        QTest::newRow("hora num dia") << "Data" << QVariant(QDateTime(QDate(2024, 1, 1), QTime(10, 0))) << false;
    }
    void declaredColumnsRefuseOtherKinds()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(bool, taken);
        using C = ReportColumn;
        ReportTable t(ReportColumns{C::integer("Pedido"), C::text("Cliente"), C::money("Valor"), C::date("Data"),
                                    C::dayText("Entrega"), C::real("Parte")});
        QCOMPARE(t.columns(), (QStringList{"Pedido", "Cliente", "Valor", "Data", "Entrega", "Parte"}));
        t.add().set("Pedido", 1).set("Cliente", QStringLiteral("ABEL"));
        if (taken) {
            t.add().set("Pedido", 2).set(column, value);
            QCOMPARE(t.rowCount(), 2);
            QVERIFY(sameCell(t.value(1, column), value.isNull() ? QVariant() : value)
                    || (value.typeId() == QMetaType::LongLong && t.value(1, column).toLongLong() == value.toLongLong()));
        } else {
            QVERIFY_THROWS_EXCEPTION(ReportTable::Refused, t.add().set("Pedido", 2).set(column, value));
            QCOMPARE(t.rowCount(), 1);
        }
        QCOMPARE(t.text(0, 1), QStringLiteral("ABEL"));
        QVERIFY(!t.value(0, QStringLiteral("Valor")).isValid());
        // a cell set after its row came is held to its column's kind too
        if (!taken && t.column(column) >= 0)
            QVERIFY_THROWS_EXCEPTION(ReportTable::Refused, t.set(0, t.column(column), value));
    }

    // Money read without a variant, and summed over a range, nulls as zero.
    void sumsOverTypedColumns()
    {
        const ReportTable t = tableOfOrders();
        QCOMPARE(t.sum(QStringLiteral("Valor")),
                 tableMoney(10.5) + tableMoney(-2.25) + tableMoney(0.0001) + tableMoney(99999999.9999) + tableMoney(10.5));
        QCOMPARE(t.sum(QStringLiteral("Valor"), 1, 3), tableMoney(-2.25) + tableMoney(0.0001));
        QCOMPARE(t.sum(QStringLiteral("Qtd")), Money::fromInt(7 + 3 + 12 - 4 + 3));
        QCOMPARE(t.sum(QStringLiteral("Nota"), 0, 2), tableMoney(3.0));
        QCOMPARE(t.money(3, t.column(QStringLiteral("Valor"))), Money());
        QCOMPARE(t.money(4, t.column(QStringLiteral("Valor"))), tableMoney(99999999.9999));
    }

    void sortsAndGroupsOverTypedColumns_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QList<int>>("order");
        // a null sorts as its kind's empty value: no text, no day, zero
        QTest::newRow("texto") << QStringList{"Cliente"} << QList<int>{3, 5, 6, 2, 1, 4};
        QTest::newRow("dinheiro") << QStringList{"Valor"} << QList<int>{2, 4, 3, 1, 6, 5};
        QTest::newRow("data") << QStringList{"Data"} << QList<int>{2, 3, 4, 6, 1, 5};
        QTest::newRow("inteiro") << QStringList{"Qtd"} << QList<int>{5, 3, 2, 6, 1, 4};
        QTest::newRow("real") << QStringList{"Nota"} << QList<int>{3, 4, 1, 5, 2, 6};
        QTest::newRow("data e cliente") << QStringList{"Data", "Cliente"} << QList<int>{2, 3, 6, 4, 5, 1};
        QTest::newRow("sem coluna") << QStringList{"Nenhuma"} << QList<int>{1, 2, 3, 4, 5, 6};
    }
    void sortsAndGroupsOverTypedColumns()
    {
        QFETCH(QStringList, keys);
        QFETCH(QList<int>, order);
        const ReportTable given = tableOfOrders();
        QList<int> viaOrder;
        for (int r : given.orderBy(keys))
            viaOrder << given.value(r, QStringLiteral("Pedido")).toInt();
        QCOMPARE(viaOrder, order);
        ReportTable sorted = given;
        sorted.sortBy(keys);
        QCOMPARE(orderNumbers(sorted), order);
        // every cell travels with its row
        for (int r = 0; r < sorted.rowCount(); ++r) {
            const int from = order.at(r) - 1;
            for (int c = 0; c < given.columns().size(); ++c)
                QVERIFY(sameCell(sorted.cell(r, c), given.cell(from, c)));
        }
        // runs of equal keys: the null and the empty text are one run, as they sort together
        int runs = 0;
        for (const ReportTable::Group& g : sorted.groups(keys.first())) {
            ++runs;
            for (int r = g.first; r < g.first + g.count; ++r)
                QCOMPARE(sorted.text(r, sorted.column(keys.first())), g.key.toString());
        }
        const QHash<QString, int> expectedRuns{{"Cliente", 4}, {"Valor", 5}, {"Data", 4}, {"Qtd", 5}, {"Nota", 5}, {"Nenhuma", 0}};
        QCOMPARE(runs, expectedRuns.value(keys.first()));
    }

    // Many texts of one alphabet sort as the Portuguese collation orders them, equal texts
    // together: capitals, digits, spaces and hyphens alone, and with the marks that weigh apart
    // from their codes (punctuation, small letters, accents).
    void textsSortAsCollated_data()
    {
        QTest::addColumn<QString>("alphabet");
        QTest::newRow("capitals, digits, spaces, hyphens") << QStringLiteral("AZBY09 -");
        QTest::newRow("punctuation") << QStringLiteral("A-,._/&0 ");
        QTest::newRow("small letters") << QStringLiteral("aAbB 1");
        QTest::newRow("accents") << QStringLiteral("AÁÃBCÇ O");
    }
    void textsSortAsCollated()
    {
        QFETCH(QString, alphabet);
        QRandomGenerator random(20251219);
        ReportTable t(ReportColumns{ReportColumn::text("Nome"), ReportColumn::integer("Linha")});
        for (int i = 0; i < 3000; ++i) {
            QString word;
            for (int k = int(random.bounded(7)); k > 0; --k)
                word += alphabet.at(int(random.bounded(alphabet.size())));
            t.add().set("Nome", word).set("Linha", i);
        }
        t.add().set("Nome", QVariant()).set("Linha", 3000);
        QCollator collator(QLocale(QLocale::Portuguese, QLocale::Brazil));
        collator.setCaseSensitivity(Qt::CaseSensitive);
        auto before = [&collator](const QString& a, const QString& b) {
            const int r = collator.compare(a, b);
            return r != 0 ? r < 0 : QString::compare(a, b) < 0;
        };
        const ReportTable given = t;
        t.sortBy({QStringLiteral("Nome")});
        QStringList seen;
        for (int r = 0; r < t.rowCount(); ++r)
            seen << t.text(r, 0);
        for (int r = 1; r < seen.size(); ++r)
            QVERIFY2(!before(seen.at(r), seen.at(r - 1)), qPrintable(seen.at(r - 1) + QStringLiteral(" | ") + seen.at(r)));
        QStringList expected;
        for (int r = 0; r < given.rowCount(); ++r)
            expected << given.text(r, 0);
        std::stable_sort(expected.begin(), expected.end(), before);
        QCOMPARE(seen, expected);
        QCOMPARE(int(t.groups(QStringLiteral("Nome")).size()), int(QSet<QString>(expected.cbegin(), expected.cend()).size()));
    }

    void keepsRowsWithTheirCells()
    {
        ReportTable t = tableOfOrders();
        const int cliente = t.column(QStringLiteral("Cliente"));
        t.keepOnly([cliente](const ReportTable::Row& row) { return row.value(cliente).toString() != QStringLiteral("ZECA"); });
        QCOMPARE(orderNumbers(t), (QList<int>{2, 3, 5, 6}));
        QCOMPARE(t.value(0, QStringLiteral("Cliente")).toString(), QStringLiteral("ÁGUA VIVA"));
        QVERIFY(!t.value(1, QStringLiteral("Cliente")).isValid());
        QVERIFY(t.value(1, QStringLiteral("Qtd")).isNull());
        QCOMPARE(t.value(1, QStringLiteral("Qtd")).typeId(), int(QMetaType::Int));
        QCOMPARE(t.value(2, QStringLiteral("Valor")).value<Money>(), tableMoney(99999999.9999));
        QCOMPARE(t.sum(QStringLiteral("Valor")), tableMoney(-2.25) + tableMoney(0.0001) + tableMoney(99999999.9999) + tableMoney(10.5));
    }

    // A family's members the run finds come after its rows: null in the rows before, each of the
    // family's kind; one the declaration lacks is refused.
    void familyMembersAddedByTheRun()
    {
        ReportTable t(ReportColumns{ReportColumn::integer("Pedido"), ReportColumn::text("Seg#"), ReportColumn::money("P#").numbered(2)});
        QCOMPARE(t.columns(), (QStringList{"Pedido", "P1", "P2"}));
        t.add().set("Pedido", 1).set("P2", tableMoney(3));
        t.addMembers(QStringLiteral("Seg#"), 2);
        QCOMPARE(t.columns(), (QStringList{"Pedido", "P1", "P2", "Seg1", "Seg2"}));
        QVERIFY(!t.value(0, QStringLiteral("Seg2")).isValid());
        t.set(0, t.column(QStringLiteral("Seg2")), QStringLiteral("CALCADOS"));
        QCOMPARE(t.value(0, QStringLiteral("Seg2")).toString(), QStringLiteral("CALCADOS"));
        QVERIFY_THROWS_EXCEPTION(ReportTable::Refused, t.set(0, t.column(QStringLiteral("Seg1")), 5));
        t.add().set("Pedido", 2).set("Seg1", QStringLiteral("BOLSAS"));
        QCOMPARE(t.text(1, t.column(QStringLiteral("Seg1"))), QStringLiteral("BOLSAS"));
        QVERIFY(!t.value(1, QStringLiteral("P2")).isValid());
        QVERIFY_THROWS_EXCEPTION(ReportTable::Refused, t.addMembers(QStringLiteral("Cor#"), 1));
    }

    // A value that cannot be made amid a row (an amount beyond the money's range) takes the row
    // back out, as a list that was never appended; the rows before and after stand whole.
    void rowThatThrowsIsNotKept()
    {
        using C = ReportColumn;
        ReportTable t(ReportColumns{C::integer("Pedido"), C::text("Cliente"), C::money("Valor"), C::text("Obs")});
        t.add().set("Pedido", 1).set("Cliente", QStringLiteral("ABEL")).set("Valor", tableMoney(5)).set("Obs", QStringLiteral("a"));
        const Money huge = Money::fromRaw(std::numeric_limits<qint64>::max());
        QVERIFY_THROWS_EXCEPTION(MoneyOverflow,
                                 t.add().set("Pedido", 2).set("Cliente", QStringLiteral("ZECA")).set("Valor", huge + tableMoney(1)));
        QCOMPARE(t.rowCount(), 1);
        t.add().set("Pedido", 3).set("Cliente", QStringLiteral("ZECA"));
        QCOMPARE(t.rowCount(), 2);
        QCOMPARE(orderNumbers(t), (QList<int>{1, 3}));
        QCOMPARE(t.value(1, QStringLiteral("Cliente")).toString(), QStringLiteral("ZECA"));
        QVERIFY(!t.value(1, QStringLiteral("Valor")).isValid());
        QVERIFY(!t.value(1, QStringLiteral("Obs")).isValid());
        QCOMPARE(t.sum(QStringLiteral("Valor")), tableMoney(5));
    }

    // A year of a busy agency's confirmed orders: customers, cities and terms repeat, the keys
    // do not. Held by column, a row costs a fraction of a list of variants.
    void yearOfOrdersInBoundedMemory()
    {
        constexpr int kRows = 100000;
        constexpr size_t kBytesPerRow = 600;
        const size_t before = tableHeapInUse();
        {
            using C = ReportColumn;
            ReportTable t(ReportColumns{C::integer("C0"),  C::date("C1"),    C::text("C2"),   C::text("C3"),  C::text("C4"),
                                        C::text("C5"),     C::text("C6"),    C::text("C7"),   C::money("C8"), C::money("C9"),
                                        C::text("C10"),    C::text("C11"),   C::text("C12"),  C::text("C13"), C::text("C14"),
                                        C::text("C15"),    C::integer("C16"), C::text("C17"), C::text("C18"), C::text("C19"),
                                        C::text("C20"),    C::integer("C21"), C::text("C22")});
            const QDate start(2024, 1, 1);
            for (int i = 0; i < kRows; ++i) {
                const int customer = i % 5000, company = i % 20;
                const QDate day = start.addDays(i % 366);
                // each text made afresh, as a query hands it over row by row
                const QString companyName = QStringLiteral("REPRESENTADA %1 COMERCIO E INDUSTRIA LTDA").arg(company);
                t.add()
                    .set("C0", 100000 + i)
                    .set("C1", day)
                    .set("C2", QStringLiteral("30/60/90 DIAS %1").arg(i % 12))
                    .set("C3", QStringLiteral("IMEDIATA"))
                    .set("C4", QStringLiteral("VERÃO %1").arg(2020 + i % 5))
                    .set("C5", QStringLiteral("CIDADE NÚMERO %1").arg(customer % 300))
                    .set("C6", QStringLiteral("S%1").arg(customer % 27))
                    .set("C7", QStringLiteral("OC-%1").arg(customer % 50))
                    .set("C8", Money::fromRaw(qint64(i) * 12345))
                    .set("C9", Money::fromInt(i % 40))
                    .set("C10", i % 3 == 0 ? QStringLiteral("FECHADO") : QStringLiteral("ABERTO"))
                    .set("C11", (companyName + QStringLiteral(" - ") + QString::number(company)).left(60))
                    .set("C12", companyName + QStringLiteral(" - ") + QString::number(qint64(company) + 100000 + i + 20240101))
                    .set("C13", QStringLiteral("CLIENTE %1 MODAS E CONFECCOES").arg(customer))
                    .set("C14", QStringLiteral("%1.%2/0001-00").arg(customer, 8, 10, QChar(u'0')).arg(customer % 97))
                    .set("C15", day.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("%1").arg(100000 + i, 7, 10, QChar(u'0')))
                    .set("C16", 0)
                    .set("C17", QString())
                    .set("C18", QStringLiteral(".."))
                    .set("C19", QString())
                    .set("C20", QStringLiteral("10+5+%1").arg(i % 7))
                    .set("C21", i % 900)
                    .set("C22", QStringLiteral("VENDEDOR %1").arg(customer % 30));
            }
            const size_t held = tableHeapInUse() - before;
            QVERIFY2(held / kRows <= kBytesPerRow,
                     qPrintable(QStringLiteral("%1 bytes por linha (limite %2)").arg(held / kRows).arg(kBytesPerRow)));
            QCOMPARE(t.value(kRows - 1, QStringLiteral("C13")).toString(), QStringLiteral("CLIENTE 4999 MODAS E CONFECCOES"));
            QCOMPARE(t.value(77, QStringLiteral("C8")).value<Money>(), Money::fromRaw(77 * 12345));

            // the pages drawn later hold a copy: it shares the cells until one side changes, and
            // laying the pages out again in the order they have moves nothing
            const size_t beforeCopy = tableHeapInUse();
            ReportTable pages = t;
            t.sortBy({QStringLiteral("C0")});
            QVERIFY2(tableHeapInUse() - beforeCopy < 64 * 1024,
                     qPrintable(QStringLiteral("%1 bytes para a cópia").arg(tableHeapInUse() - beforeCopy)));
            t.sortBy({QStringLiteral("C13")});
            t.set(0, 1, QDate(2030, 1, 1));
            QCOMPARE(t.value(1, QStringLiteral("C0")).toInt(), 105000);
            QCOMPARE(pages.value(1, QStringLiteral("C0")).toInt(), 100001);
            QCOMPARE(pages.value(0, QStringLiteral("C1")).toDate(), QDate(2024, 1, 1));
        }
    }
};

KQ_REGISTER_TEST(TestReportTable, "test_report_table");
#include "test_report_table.moc"

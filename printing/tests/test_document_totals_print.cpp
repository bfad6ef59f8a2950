// A document's printed totals after its calculation, read back through pdftotext: the figures
// are the stored four-place values rounded only where they print, so the goods' worth less the
// discounts is the total without taxes, for the order, the claim and the bonus alike; the totals
// with and without taxes differ by the printed IPI; a line total prints as its format rounds the
// stored value (a line of one piece beside its unit price the same figure), and the total under
// the lines may differ from their printed sum by that rounding.
#include "bonus_fixture.h"
#include "orders/service/order_calculate.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"
#include "warranty_fixture.h"

#include <QtTest>

namespace {

qint64 cents(const QString& amount) { return QString(amount).remove(u'.').remove(u',').toLongLong(); }

// The figure after `label` in the text, in cents; -1 when it is not there.
qint64 figureAfter(const QString& text, const QString& label)
{
    const auto m = QRegularExpression(label + QStringLiteral("\\s+(-?[\\d.]+,\\d\\d)")).match(text);
    return m.hasMatch() ? cents(m.captured(1)) : -1;
}

const SalesDocumentKind& kindNamed(const QString& name)
{
    if (name == u"warranty")
        return SalesDocumentKind::warranty();
    if (name == u"bonus")
        return SalesDocumentKind::bonus();
    return SalesDocumentKind::order();
}

// The document of `kind` the fixtures seed, with `items` items, calculated; its PDF on layout
// `layout`, as text.
QString calculatedPdf(TestDb& db, const SalesDocumentKind& kind, int layout, const std::function<void()>& items)
{
    const bool order = &kind == &SalesDocumentKind::order();
    const int number = order ? 1 : printtest::kBonus;
    if (order)
        printtest::seedOrder(db, 3);
    else
        printtest::seedAs(db, kind, number, 3);
    items();
    MessageRecorder rec;
    CalculateOrderRequest req{number, 7};
    req.semMen = 1;
    req.kind = &kind;
    if (!CalculateOrder(db.dm(), req).stored)
        return QStringLiteral("not calculated: ") + rec.texts().join(u'|');
    const PrintResult r = order ? printtest::printOrder(db, 9, layout) : printtest::printAs(db, kind, 9, layout, number);
    if (!r.done)
        return QStringLiteral("not printed: ") + r.reason;
    return printtest::pdfText(r.pdfPath);
}

// Sets item `item` of the seeded document: typed price, quantity, IPI rate, no discount.
void setItem(TestDb& db, const SalesDocumentKind& kind, int item, const char* price, int quantity, int ipi)
{
    const bool order = &kind == &SalesDocumentKind::order();
    db.exec(kind.headerDatabase,
            QStringLiteral("update %1 set VALORDIGITADO = :V, QTDTOTAL = :Q, PERCDES = 0, IPIPER = :I where PEDIDO = :P and ITEM = :Item")
                .arg(order ? QStringLiteral("IMPPED") : kind.itemTable),
            {{"V", QString::fromLatin1(price).toDouble()}, {"Q", quantity}, {"I", ipi}, {"P", order ? 1 : printtest::kBonus},
             {"Item", item}});
}

void keepItems(TestDb& db, const SalesDocumentKind& kind, int items)
{
    const bool order = &kind == &SalesDocumentKind::order();
    db.exec(kind.headerDatabase, QStringLiteral("delete from %1 where PEDIDO = :P and ITEM > :N").arg(order ? QStringLiteral("IMPPED") : kind.itemTable),
            {{"P", order ? 1 : printtest::kBonus}, {"N", items}});
}

} // namespace

class TestDocumentTotalsPrint : public QObject {
    Q_OBJECT
private slots:
    // One line of 3 × 79,95 with IPI 10 %: the line is worth 263,835 with 23,985 of IPI; the
    // goods' 239,85 less no discount is the total without taxes (never 239,86, the line and its
    // IPI each taken to the cent apart), whichever places the company prints.
    void grossLessDiscountsIsNet_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("fourPlaces");
        for (const char* k : {"order", "warranty", "bonus"})
            for (const bool four : {false, true})
                QTest::addRow("%s, %s", k, four ? "printing four places" : "printing two places") << QString::fromLatin1(k) << four;
    }
    void grossLessDiscountsIsNet()
    {
        QFETCH(QString, kind);
        QFETCH(bool, fourPlaces);
        const SalesDocumentKind& k = kindNamed(kind);
        printtest::SessionKeeper keep;
        TestDb db;
        const QString text = calculatedPdf(db, k, 3, [&] {
            keepItems(db, k, 1);
            setItem(db, k, 1, "79.95", 3, 10);
            printtest::setCompanyOption(db.dm(), 11, fourPlaces ? u'1' : u'0');
        });
        const qint64 gross = figureAfter(text, QStringLiteral("Tot\\.Bruto:")), discounts = figureAfter(text, QStringLiteral("Tot\\.Desc\\.:")),
                     net = figureAfter(text, QStringLiteral("Tot\\.Sem Imp\\.:")), ipi = figureAfter(text, QStringLiteral("Tot\\.de Ipi:"));
        QVERIFY2(gross >= 0 && discounts >= 0 && net >= 0 && ipi >= 0, qPrintable(text));
        QCOMPARE(gross, qint64(23985));
        QCOMPARE(gross - discounts, net);
        QCOMPARE(net, qint64(23985));
        // 23,985 prints as its format rounds it
        QCOMPARE(ipi, qint64(2399));
        // stored at four places
        const auto header = [&](const char* column) {
            return Money::fromVariant(db.scalar(k.headerDatabase, QStringLiteral("select %1 from %2 where PEDIDO = :P")
                                                                      .arg(QLatin1String(column), k.headerTable),
                                                {{"P", &k == &SalesDocumentKind::order() ? 1 : printtest::kBonus}}));
        };
        QCOMPARE(header("VALORPEDIDO"), Money::parse(QStringLiteral("263,835")));
        QCOMPARE(header("TOTIPI"), Money::parse(QStringLiteral("23,985")));
    }

    // Lines worth a part of a cent more than they show: each line prints its stored total as its
    // format rounds it; the total under them is the stored value, their exact sum, rounded where
    // it prints, and the totals with and without taxes differ by the printed IPI.
    void linesAndTotalsAsStored_data()
    {
        QTest::addColumn<QChar>("position15");
        QTest::addColumn<QString>("totalLabel");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<qint64>("total");
        // 2355,3864 with IPI 10 % (235,5386) is 2590,925, printed 2590,93; the others 2355,39;
        // the value 7301,6979 prints 7301,70, a cent under the lines' printed sum
        QTest::newRow("lines with taxes") << QChar(u'0') << "Tot.\\s+C\\s*/\\s*Imp\\.:"
                                          << QStringList{"2.590,93", "2.355,39", "2.355,39"} << qint64(730170);
        // without taxes: 2355,3864 × 3 lines, 7066,1593 in all, printed 7066,16
        QTest::newRow("lines without taxes (position 15)") << QChar(u'1') << "Tot\\.Sem Imp\\.:"
                                                           << QStringList{"2.355,39", "2.355,39", "2.355,39"} << qint64(706616);
    }
    void linesAndTotalsAsStored()
    {
        QFETCH(QChar, position15);
        QFETCH(QString, totalLabel);
        QFETCH(QStringList, lines);
        QFETCH(qint64, total);
        const SalesDocumentKind& k = SalesDocumentKind::order();
        printtest::SessionKeeper keep;
        TestDb db;
        const QString text = calculatedPdf(db, k, 7, [&] {
            printtest::setCompanyOption(db.dm(), 15, position15);
            setItem(db, k, 1, "2355.3864", 1, 10);
            setItem(db, k, 2, "2355.3864", 1, 0);
            setItem(db, k, 3, "2355.3865", 1, 0);
        });
        // each item row's last figures are its unit price and its total: a line of one piece
        // prints the same figure twice
        static const QRegularExpression row(QStringLiteral("P09\\d.*\\s([\\d.]+,\\d\\d)\\s+([\\d.]+,\\d\\d)\\s*$"));
        QStringList printed;
        for (const QString& line : text.split(u'\n'))
            if (const auto m = row.match(line); m.hasMatch()) {
                printed << m.captured(2);
                QCOMPARE(m.captured(1), m.captured(2));
            }
        QVERIFY2(printed == lines, qPrintable(text));
        QCOMPARE(figureAfter(text, totalLabel), total);
        const qint64 ipi = figureAfter(text, QStringLiteral("Tot\\.de Ipi:"));
        QCOMPARE(ipi, qint64(23554));
        QCOMPARE(figureAfter(text, QStringLiteral("Tot.\\s+C\\s*/\\s*Imp\\.:")),
                 figureAfter(text, QStringLiteral("Tot\\.Sem Imp\\.:")) + ipi);
    }
};

KQ_REGISTER_TEST(TestDocumentTotalsPrint, "test_document_totals_print");
#include "test_document_totals_print.moc"

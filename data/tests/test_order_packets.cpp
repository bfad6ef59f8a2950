// The five order tables as packets: their field lists, and a row with every field written and
// read back as the restore and the head office read it, by name in any case.
#include "data/order_packets.h"
#include "testsupport/test_main.h"

#include <QtTest>

using namespace datapacket;

namespace {
// A value of every field: numbers by position, texts one character longer than the width.
QList<std::pair<QString, QVariant>> fullRow(const FieldList& fields)
{
    // One entry goes in for each field, in field order, so row.at(i) belongs to fields.at(i).
    // roundTrip depends on that pairing.
    QList<std::pair<QString, QVariant>> row;
    for (int i = 0; i < fields.size(); ++i) {
        const FieldDef& f = fields.at(i);
        switch (f.kind) {
        case FieldKind::I4: row.append({f.name, i + 1}); break;
        // The fraction has no exact 32-bit form: as a float, 1234.56 reads back as about
        // 1234.56006, which the near-exact double comparison in roundTrip rejects.
        case FieldKind::R4: row.append({f.name, 1234.56 + i}); break;
        case FieldKind::R8: row.append({f.name, 0.5 + i}); break;
        case FieldKind::Date: row.append({f.name, QDate(2026, 1, 1).addDays(i)}); break;
        case FieldKind::String:
            // The seven leading characters are the ones markup, quoting or an encoding could
            // spoil. With a width of 25 the text is 7 + 25 = 32 characters, cut to 26, so exactly
            // one must be lost on the way.
            row.append({f.name, (QStringLiteral("<&\"'\\çé") + QString(f.width, u'x')).left(f.width + 1)});
            break;
        case FieldKind::Blob: row.append({f.name, QStringLiteral("linha 1\r\nlinha <2> & \\fim")}); break;
        }
    }
    return row;
}
}

class TestOrderPackets : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("fieldCount");
        QTest::newRow("CDSPedido") << "CDSPedido" << 61;
        QTest::newRow("CDSItem") << "CDSItem" << 40;
        QTest::newRow("CDSPerMul") << "CDSPerMul" << 6;
        QTest::newRow("CDSPerMulFin") << "CDSPerMulFin" << 3;
        QTest::newRow("CDSCLI") << "CDSCLI" << 57;
    }
    void roundTrip()
    {
        QFETCH(QString, table);
        QFETCH(int, fieldCount);
        // The hash holds addresses of the lists, not copies. A table added to roundTrip_data needs
        // an entry here too, since value() gives a null pointer for an unknown name and the next
        // line dereferences it.
        const QHash<QString, const FieldList*> lists{
            {"CDSPedido", &OrderPackets::CDSPedido()}, {"CDSItem", &OrderPackets::CDSItem()},
            {"CDSPerMul", &OrderPackets::CDSPerMul()}, {"CDSPerMulFin", &OrderPackets::CDSPerMulFin()},
            {"CDSCLI", &OrderPackets::CDSCLI()}};
        const FieldList& fields = *lists.value(table);
        // A wrong count leaves the test here, before the loop below indexes the fields up to
        // fieldCount.
        QCOMPARE(fields.size(), fieldCount);
        Table t(fields);
        const auto row = fullRow(fields);
        t.append(row);
        // The second row holds the required fields alone.
        QList<std::pair<QString, QVariant>> required;
        for (int i = 0; i < fields.size(); ++i)
            if (fields.at(i).required)
                required.append(row.at(i));
        t.append(required);
        const Table back = read(write(t));
        QCOMPARE(back.rowCount(), 2);
        QCOMPARE(back.fields().size(), fieldCount);
        for (int i = 0; i < fieldCount; ++i) {
            const FieldDef& f = fields.at(i);
            QCOMPARE(back.fields().at(i).name, f.name);
            QCOMPARE(back.fields().at(i).kind, f.kind);
            QCOMPARE(back.fields().at(i).width, f.width);
            QCOMPARE(back.fields().at(i).required, f.required);
            // The lower-case name proves that lookup ignores case, as the fields are declared in
            // mixed or upper case.
            const QVariant v = back.value(0, f.name.toLower());
            switch (f.kind) {
            case FieldKind::R4: QCOMPARE(v.toDouble(), row.at(i).second.toDouble()); break;
            case FieldKind::Blob: QCOMPARE(back.text(0, f.name), row.at(i).second.toString()); break;
            // The text was written one character too long, so only its first f.width characters
            // are expected back.
            case FieldKind::String: QCOMPARE(v.toString(), row.at(i).second.toString().left(f.width)); break;
            default: QCOMPARE(v, row.at(i).second); break;
            }
            // An optional field left out of the second row must come back as an invalid value, not
            // as zero or empty text.
            QCOMPARE(back.value(1, f.name).isValid(), f.required);
        }
    }

    void namesAsTheReadersUseThem()
    {
        const FieldList& h = OrderPackets::CDSPedido();
        QCOMPARE(h.at(59).name, QStringLiteral("CnpjRep"));
        QCOMPARE(h.at(20).width, 25); // COLECAO holds 25 of the 60 the header stores
        Table t(h);
        t.append({{"PEDIDO", 1}, {"CNPJREP", QStringLiteral("12.345.678/0001-99")}});
        const Table back = read(write(t));
        for (const char* name : {"CnpjRep", "CNPJREP", "cnpjrep", "cNpJrEp"})
            QCOMPARE(back.value(0, QString::fromLatin1(name)).toString(), QStringLiteral("12.345.678/0001-99"));
        // A field with a similar name that was not set stays without a value.
        QVERIFY(!back.value(0, u"CNPJCli").isValid());
        QCOMPARE(OrderPackets::CDSItem().last().name, QStringLiteral("ValDes"));
        QCOMPARE(OrderPackets::CDSItem().last().kind, FieldKind::R8);
        Table noOrder(OrderPackets::CDSPerMulFin());
        // Two of the three fields are given, and append itself refuses the row, before anything is
        // written.
        QVERIFY_THROWS_EXCEPTION(PacketError, noOrder.append({{"SEQ", 1}, {"PERCENTUAL", 10}}));
    }
};

KQ_REGISTER_TEST(TestOrderPackets, "test_order_packets");
#include "test_order_packets.moc"

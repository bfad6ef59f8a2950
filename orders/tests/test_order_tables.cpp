// The order tables as the catalogue defines them against what the order rules write: the
// header's 59 columns in order (the insert and the update name them), the item table's 39
// columns and its six-column key, the number register's key.
#include "data/schema_catalogue.h"
#include "testsupport/test_main.h"

#include <QtTest>

namespace {
// Takes the digits between the brackets: for VARCHAR(40) the bracket is at 7 and its partner at
// 10, so two characters are cut out and 40 returned. A type without brackets gives 0, and so does
// one with a scale such as NUMERIC(15,2), since "15,2" is not an integer.
int width(const QString& type)
{
    const int open = type.indexOf(u'(');
    return open < 0 ? 0 : type.mid(open + 1, type.indexOf(u')') - open - 1).toInt();
}

// Upper-cases the names so that the comparison ignores how the catalogue spells them, but keeps
// their order, which the tests check.
QStringList names(const TableDef& t)
{
    QStringList out;
    for (const ColumnDef& c : t.columns)
        out << c.name.toUpper();
    return out;
}
}

class TestOrderTables : public QObject {
    Q_OBJECT
private slots:
    void header()
    {
        // The pointer is checked before use, since every later line dereferences it.
        const TableDef* t = SchemaCatalogue::builtIn().table(QStringLiteral("CapPed"), DbId::Main);
        QVERIFY(t);
        const QStringList expected = QStringLiteral(
            "PEDIDO PEDIDOREP PEDIDOVENDEDOR CODIGOVENDEDOR CODIGOCLIENTE CODIGOFORNECEDOR CODIGOTRANSPORTADORA "
            "DATAPEDIDO DATAENTREGA COMPRADOR FORMAPAGAMENTO OBSERVACAO OBSERVACAONOTA CONDICAOPAGAMENTO VALORPEDIDO "
            "VALORENTREGUE VALORCOMISSAO SALDOPEDIDO SALDOCOMISSAO LANCADO COLECAO TOTIPI REAJUSTE REAJUSTECONDICIONAL "
            "TOTDES DESMUL COMISSAOVENDEDOR COMISSAOPAGAVENDEDOR PERCAPL FORMAAPL QTDTOTAL ESTADO TABELA PEDSEQREP "
            "TABIND BORDERO FRETE CANCELADO MOTIVO COTA PERAJU DIF TOTSUBTRI DIFIPI PERFAT PERCOMREP REFERENCIA "
            "PERNFPF VALORPF VALORPD SEL VALDESDIG ORDCOM PERCOMVEN PROGRAMADO DATAPROGRAMACAO ENTFAT VALPEDCOM "
            "REDESPACHE").split(u' ');
        QCOMPARE(names(*t), expected);
        QCOMPARE(t->primaryKey, QStringList{QStringLiteral("PEDIDO")});
        // the widths the header fields are limited to fit
        for (const auto& [column, width] : {std::pair{"COMPRADOR", 40}, {"ORDCOM", 15}, {"DATAENTREGA", 20},
                                            {"CONDICAOPAGAMENTO", 50}})
            QCOMPARE(t->column(QString::fromLatin1(column))->type, QStringLiteral("VARCHAR(%1)").arg(width));
        // These are lower bounds, so a wider column still passes, while the loop above asks for
        // exact types. The name width means the helper again here; inside the loop it was the
        // number bound from the pair.
        QVERIFY(width(t->column(QStringLiteral("COLECAO"))->type) >= 25);
        QVERIFY(width(t->column(QStringLiteral("REFERENCIA"))->type) >= 30);
    }

    void items()
    {
        const TableDef* t = SchemaCatalogue::builtIn().table(QStringLiteral("ImpPed"), DbId::Main);
        QVERIFY(t);
        QStringList expected = QStringLiteral("PEDIDO FORNECEDOR CLASSE SEQUSUARIO COR SEQ ITEM PRODUTO QTDTOTAL "
                                              "PRECOUNITARIO PRECOTOTAL DESCRICAO TIPO").split(u' ');
        // T1 to T15 stand between TIPO and PERCDES, so they are appended before the rest: 13 + 15
        // + 11 gives the 39 names.
        for (int i = 1; i <= 15; ++i)
            expected << QStringLiteral("T%1").arg(i);
        expected << QStringLiteral("PERCDES IPI IPIPER VALORDIGITADO DES COMPLEMENTO UNIDADE SUBTRI VALLIQCOMIMP "
                                   "CODESC COMDES").split(u' ');
        QCOMPARE(names(*t), expected);
        // ITEM is not part of the key, so the database itself does not keep two rows of an order
        // from having the same item number.
        QCOMPARE(t->primaryKey, (QStringList{"PEDIDO", "FORNECEDOR", "CLASSE", "SEQUSUARIO", "COR", "SEQ"}));
    }

    void numberRegister()
    {
        const TableDef* t = SchemaCatalogue::builtIn().table(QStringLiteral("CONTPED"), DbId::Trans);
        QVERIFY(t);
        // The number is the table's single column and its key, so the same number cannot be
        // entered twice.
        QCOMPARE(names(*t), QStringList{QStringLiteral("PEDIDO")});
        QCOMPARE(t->primaryKey, QStringList{QStringLiteral("PEDIDO")});
    }
};

KQ_REGISTER_TEST(TestOrderTables, "test_order_tables");
#include "test_order_tables.moc"

/*
 * Defines the field layouts of the order packet's tables as lists built on first use, and turns
 * query results into rows that fit them. A SameNamedRows works for one packet table and one
 * statement: row() yields values in field order, set() fills or replaces single fields, and
 * append() checks the required ones and hands the row over. Position in the field list ties these
 * steps together, since a row is a plain list of values without names. Conversion happens in row()
 * and set(), so append() does none of its own.
 */
#include "data/order_packets.h"

namespace OrderPackets {

namespace {
using datapacket::FieldDef;
using datapacket::FieldKind;

// Width stays 0 for the kinds that are given none in these lists, such as I4, R4, Date and Blob. A
// required number has to spell the 0 out to reach the last parameter, as PEDIDO does with "0,
// true".
FieldDef packetField(const char* name, FieldKind kind, int width = 0, bool required = false)
{
    return FieldDef{QString::fromLatin1(name), kind, width, required};
}
} // namespace

// A function-local static: built at the first call, shared by later ones and initialised once even
// when threads meet here, so the reference stays good until the program ends. The order of the
// entries is also the order of the values in a row; a field inserted in the middle shifts every
// position after it.
const datapacket::FieldList& CDSPedido()
{
    // PEDIDO is the one required field, so a header row may be appended with the rest unset.
    // DATAPEDIDO and DATAPROGRAMACAO are Date fields, while DATAENTREGA is a String of 20 and
    // therefore carries text.
    static const datapacket::FieldList fields{
        packetField("PEDIDO", FieldKind::I4, 0, true),
        packetField("PEDIDOREP", FieldKind::String, 20),
        packetField("PEDIDOVENDEDOR", FieldKind::I4),
        packetField("CODIGOVENDEDOR", FieldKind::I4),
        packetField("CODIGOCLIENTE", FieldKind::I4),
        packetField("CODIGOFORNECEDOR", FieldKind::I4),
        packetField("CODIGOTRANSPORTADORA", FieldKind::I4),
        packetField("DATAPEDIDO", FieldKind::Date),
        packetField("DATAENTREGA", FieldKind::String, 20),
        packetField("COMPRADOR", FieldKind::String, 40),
        packetField("FORMAPAGAMENTO", FieldKind::String, 50),
        packetField("OBSERVACAO", FieldKind::Blob),
        packetField("OBSERVACAONOTA", FieldKind::String, 90),
        packetField("CONDICAOPAGAMENTO", FieldKind::String, 50),
        packetField("VALORPEDIDO", FieldKind::R4),
        packetField("VALORENTREGUE", FieldKind::R4),
        packetField("VALORCOMISSAO", FieldKind::R4),
        packetField("SALDOPEDIDO", FieldKind::R4),
        packetField("SALDOCOMISSAO", FieldKind::R4),
        packetField("LANCADO", FieldKind::I4),
        packetField("COLECAO", FieldKind::String, 25),
        packetField("TOTIPI", FieldKind::R4),
        packetField("REAJUSTE", FieldKind::I4),
        packetField("REAJUSTECONDICIONAL", FieldKind::String, 3),
        packetField("TOTDES", FieldKind::R4),
        packetField("DESMUL", FieldKind::String, 80),
        packetField("COMISSAOVENDEDOR", FieldKind::R4),
        packetField("COMISSAOPAGAVENDEDOR", FieldKind::R4),
        packetField("PERCAPL", FieldKind::R4),
        packetField("FORMAAPL", FieldKind::String, 3),
        packetField("QTDTOTAL", FieldKind::R4),
        packetField("ESTADO", FieldKind::I4),
        packetField("TABELA", FieldKind::String, 20),
        packetField("PEDSEQREP", FieldKind::I4),
        packetField("TABIND", FieldKind::I4),
        packetField("BORDERO", FieldKind::I4),
        packetField("FRETE", FieldKind::String, 15),
        packetField("CANCELADO", FieldKind::I4),
        packetField("MOTIVO", FieldKind::String, 90),
        packetField("COTA", FieldKind::I4),
        packetField("PERAJU", FieldKind::R4),
        packetField("DIF", FieldKind::R4),
        packetField("TOTSUBTRI", FieldKind::R4),
        packetField("DIFIPI", FieldKind::R4),
        packetField("PERFAT", FieldKind::R4),
        packetField("PERCOMREP", FieldKind::R4),
        packetField("REFERENCIA", FieldKind::String, 30),
        packetField("PERNFPF", FieldKind::R4),
        packetField("VALORPF", FieldKind::R4),
        packetField("VALORPD", FieldKind::R4),
        packetField("SEL", FieldKind::String, 1),
        packetField("VALDESDIG", FieldKind::R4),
        packetField("ORDCOM", FieldKind::String, 15),
        packetField("PERCOMVEN", FieldKind::R4),
        packetField("PROGRAMADO", FieldKind::I4),
        packetField("DATAPROGRAMACAO", FieldKind::Date),
        packetField("ENTFAT", FieldKind::I4),
        packetField("VALPEDCOM", FieldKind::R4),
        packetField("REDESPACHE", FieldKind::I4),
        packetField("CnpjRep", FieldKind::String, 18),
        packetField("CNPJCli", FieldKind::String, 18),
    };
    return fields;
}

// The first six fields, PEDIDO to SEQ, are required; ITEM and what follows may stay unset. T1 to
// T15 are fifteen separate fields, each reached by its own name. ValDes is R8, where the other
// fractional figures here are R4.
const datapacket::FieldList& CDSItem()
{
    static const datapacket::FieldList fields{
        packetField("PEDIDO", FieldKind::I4, 0, true),
        packetField("FORNECEDOR", FieldKind::I4, 0, true),
        packetField("CLASSE", FieldKind::I4, 0, true),
        packetField("SEQUSUARIO", FieldKind::I4, 0, true),
        packetField("COR", FieldKind::String, 30, true),
        packetField("SEQ", FieldKind::I4, 0, true),
        packetField("ITEM", FieldKind::I4),
        packetField("PRODUTO", FieldKind::String, 20),
        packetField("QTDTOTAL", FieldKind::R4),
        packetField("PRECOUNITARIO", FieldKind::R4),
        packetField("PRECOTOTAL", FieldKind::R4),
        packetField("DESCRICAO", FieldKind::String, 250),
        packetField("TIPO", FieldKind::String, 1),
        packetField("T1", FieldKind::R4),
        packetField("T2", FieldKind::R4),
        packetField("T3", FieldKind::R4),
        packetField("T4", FieldKind::R4),
        packetField("T5", FieldKind::R4),
        packetField("T6", FieldKind::R4),
        packetField("T7", FieldKind::R4),
        packetField("T8", FieldKind::R4),
        packetField("T9", FieldKind::R4),
        packetField("T10", FieldKind::R4),
        packetField("T11", FieldKind::R4),
        packetField("T12", FieldKind::R4),
        packetField("T13", FieldKind::R4),
        packetField("T14", FieldKind::R4),
        packetField("T15", FieldKind::R4),
        packetField("PERCDES", FieldKind::R4),
        packetField("IPI", FieldKind::R4),
        packetField("IPIPER", FieldKind::R4),
        packetField("VALORDIGITADO", FieldKind::R4),
        packetField("DES", FieldKind::String, 90),
        packetField("COMPLEMENTO", FieldKind::String, 30),
        packetField("UNIDADE", FieldKind::String, 4),
        packetField("SUBTRI", FieldKind::R4),
        packetField("VALLIQCOMIMP", FieldKind::R4),
        packetField("CODESC", FieldKind::I4),
        packetField("COMDES", FieldKind::Blob),
        packetField("ValDes", FieldKind::R8),
    };
    return fields;
}

// All six fields are required, so when the statement lacks one of these columns the row cannot be
// appended until set() has filled it.
const datapacket::FieldList& CDSPerMul()
{
    static const datapacket::FieldList fields{
        packetField("PEDIDO", FieldKind::I4, 0, true),
        packetField("ITEM", FieldKind::I4, 0, true),
        packetField("PRODUTO", FieldKind::String, 20, true),
        packetField("COR", FieldKind::String, 20, true),
        packetField("SEQ", FieldKind::I4, 0, true),
        packetField("PERCENTUAL", FieldKind::R4, 0, true),
    };
    return fields;
}

// Carries no ITEM, PRODUTO or COR, so within one PEDIDO the rows differ by SEQ and PERCENTUAL
// alone. All three fields are required.
const datapacket::FieldList& CDSPerMulFin()
{
    static const datapacket::FieldList fields{
        packetField("PEDIDO", FieldKind::I4, 0, true),
        packetField("SEQ", FieldKind::I4, 0, true),
        packetField("PERCENTUAL", FieldKind::R4, 0, true),
    };
    return fields;
}

// CODIGO is the one required field. Numero, NumeroCob, NumeroEnt and Complemento are written in
// mixed case; QSqlRecord finds columns regardless of case, so a result column NUMERO still fills
// Numero.
const datapacket::FieldList& CDSCLI()
{
    static const datapacket::FieldList fields{
        packetField("CODIGO", FieldKind::I4, 0, true),
        packetField("NOME", FieldKind::String, 80),
        packetField("NOMEFAN", FieldKind::String, 50),
        packetField("DATACADASTRO", FieldKind::Date),
        packetField("IE", FieldKind::String, 18),
        packetField("CGC", FieldKind::String, 18),
        packetField("CONTATO", FieldKind::String, 30),
        packetField("RUA", FieldKind::String, 80),
        packetField("BAIRRO", FieldKind::String, 30),
        packetField("CIDADE", FieldKind::String, 30),
        packetField("UF", FieldKind::String, 2),
        packetField("CEP", FieldKind::String, 9),
        packetField("TELEFONE", FieldKind::String, 50),
        packetField("FAX", FieldKind::String, 21),
        packetField("EMAIL", FieldKind::String, 50),
        packetField("RUACOB", FieldKind::String, 50),
        packetField("BAIRROCOB", FieldKind::String, 30),
        packetField("CIDADECOB", FieldKind::String, 30),
        packetField("UFCOB", FieldKind::String, 2),
        packetField("CEPCOB", FieldKind::String, 9),
        packetField("TELEFONECOB", FieldKind::String, 50),
        packetField("FAXCOB", FieldKind::String, 21),
        packetField("CGCCOB", FieldKind::String, 18),
        packetField("IECOB", FieldKind::String, 18),
        packetField("RUAENT", FieldKind::String, 50),
        packetField("CIDADEENT", FieldKind::String, 30),
        packetField("BAIRROENT", FieldKind::String, 30),
        packetField("UFENT", FieldKind::String, 2),
        packetField("CEPENT", FieldKind::String, 9),
        packetField("CGCENT", FieldKind::String, 18),
        packetField("IEENT", FieldKind::String, 18),
        packetField("OBSERVACAO", FieldKind::Blob),
        packetField("CODIGOTRANSPORTADORA", FieldKind::I4),
        packetField("CODIGOREGIAO", FieldKind::I4),
        packetField("CONTATOCOMPRA", FieldKind::String, 35),
        packetField("TELEFONECONCOMPRA", FieldKind::String, 18),
        packetField("FAXCONCOMPRA", FieldKind::String, 18),
        packetField("CONTATOFINANCEIRO", FieldKind::String, 35),
        packetField("TELEFONECONFINANCEIRO", FieldKind::String, 18),
        packetField("FAXCONFINANCEIRO", FieldKind::String, 18),
        packetField("REFERENCIACOMERCIAL", FieldKind::Blob),
        packetField("REFERENCIAREPRESENTANTE", FieldKind::Blob),
        packetField("SITUACAO", FieldKind::I4),
        packetField("SELECIONADO", FieldKind::I4),
        packetField("CODVEN", FieldKind::I4),
        packetField("CODGRU", FieldKind::I4),
        packetField("EMAILCONFINANCEIRO", FieldKind::String, 50),
        packetField("EMAILCONCOMPRA", FieldKind::String, 50),
        packetField("SUFRAMA", FieldKind::String, 20),
        packetField("SITE", FieldKind::String, 50),
        packetField("SITIPI", FieldKind::I4),
        packetField("SITEMAIL", FieldKind::I4),
        packetField("TIPPED", FieldKind::I4),
        packetField("Numero", FieldKind::String, 20),
        packetField("NumeroCob", FieldKind::String, 20),
        packetField("NumeroEnt", FieldKind::String, 20),
        packetField("Complemento", FieldKind::String, 30),
    };
    return fields;
}

// Keeps references to the table and its field list, not copies, so they must outlive this object;
// the exception list is copied. No column is looked up yet, because the statement's record is
// first seen in row().
SameNamedRows::SameNamedRows(const datapacket::Table& table, const QStringList& except)
    : fields_(table.fields()), table_(table), except_(except)
{
}

// The mapping made from the first record is kept for the object's whole life. A statement with
// other columns, or the same ones in another order, needs a new object, or values would land under
// the wrong fields. Example: for the fields PEDIDO, SEQ, PERCENTUAL and a select returning SEQ,
// PEDIDO, columns_ becomes 1, 0, -1 and PERCENTUAL stays unset.
QList<QVariant> SameNamedRows::row(const QSqlRecord& rec)
{
    if (!found_) {
        // Adds one entry per field, in field order, so columns_ and fields_ share the same index.
        // An excepted field and one the statement does not return both end as -1, the value
        // indexOf() gives for an unknown name.
        for (const datapacket::FieldDef& f : fields_)
            columns_ << (except_.contains(f.name, Qt::CaseInsensitive) ? -1 : rec.indexOf(f.name));
        found_ = true;
    }
    // Starts as one invalid QVariant per field. Entries mapped to -1 are passed over and stay
    // invalid, which is the state append() looks for in required fields.
    QList<QVariant> out(fields_.size());
    for (int i = 0; i < fields_.size(); ++i)
        if (columns_.at(i) >= 0)
            out[i] = datapacket::convert(fields_.at(i), rec.value(columns_.at(i)));
    return out;
}

// The row must hold one value per field, as row() returns it, because the index found is applied
// to it directly. This is also how a field named in the exception list gets its value.
void SameNamedRows::set(QList<QVariant>& row, const QString& field, const QVariant& value) const
{
    const int i = table_.indexOf(field);
    // Without this stop an unknown name would index the row with -1.
    if (i < 0)
        throw datapacket::PacketError(QStringLiteral("O campo %1 não existe na tabela").arg(field));
    // Converted to the field's kind just as row() does, since append() stores the values as they
    // are. Setting a field again replaces the earlier value.
    row[i] = datapacket::convert(fields_.at(i), value);
}

// Takes the row by value, so a caller that passes a copy can go on using its own list for the next
// row. The table must have the same fields in the same order as the constructor's, because the
// values are placed by position.
void SameNamedRows::append(datapacket::Table& table, QList<QVariant> row) const
{
    // The whole row is checked before anything is appended, so a refused row leaves the table
    // unchanged. The first gap in field order is the one named: a CDSItem row lacking both COR and
    // SEQ is refused for COR.
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_.at(i).required && !row.at(i).isValid())
            throw datapacket::PacketError(QStringLiteral("O campo %1 precisa ter um valor").arg(fields_.at(i).name));
    table.appendConverted(std::move(row));
}

} // namespace OrderPackets

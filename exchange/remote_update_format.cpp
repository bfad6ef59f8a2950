/*
 * Defines the text lines of the update files: which fields a record has and in what order, how
 * values are written, and how lines are read back and checked. For writing, each value goes
 * through a format function and fieldBytes, and recordLine joins the results. For reading,
 * splitLines cuts the file, firstFault looks for damage, and readRecord gives the fields for the
 * parse functions. The layouts link the two directions, since a field is known only by its place
 * in the line. They are built once and stay unchanged, so the pointers from layoutOf remain valid
 * while the program runs.
 */
#include "exchange/remote_update_format.h"

#include "platform/text/cp1252.h"

namespace RemoteUpdateFormat {

namespace {

// Texts that stand for a null column. They differ from field to field, so a change to one layout
// entry changes what the file holds for that column.
constexpr const char* kDots = "..";
constexpr const char* kDot = ".";
constexpr const char* kZero = "0";
constexpr const char* kNoDate = "01/01/1900";

// A key has no text to stand for null and is marked Fails, unlike the plain kinds below, which
// leave that mark at its default.
Field key(const char* column) { return {column, Kind::Integer, nullptr, Unreadable::Fails}; }
Field text(const char* column, const char* nullGives = kDots) { return {column, Kind::Text, nullGives}; }
Field integer(const char* column) { return {column, Kind::Integer, kZero}; }
Field amount(const char* column) { return {column, Kind::Amount, kZero}; }

} // namespace

const Layout& customer()
{
    // Order is the format: a field put in the middle moves all later ones, and files written
    // before would be read into the wrong columns. The delivery address has CidadeEnt before
    // BairroEnt, the other two addresses have the district first.
    static const Layout l{
        kCustomer,
        {key("Codigo"), text("Nome"), text("NomeFan"), {"DataCadastro", Kind::Date, kNoDate, Unreadable::Fails},
         text("Ie"), text("Cgc"), text("Contato"), text("Rua"), text("Bairro"), text("Cidade"), text("Uf"),
         text("Cep"), text("Telefone"), text("Fax"), text("Email"), text("RuaCob"), text("BairroCob"),
         text("CidadeCob"), text("UfCob"), text("CepCob"), text("TelefoneCob"), text("FaxCob"), text("CgcCob"),
         text("IeCob"), text("RuaEnt"), text("CidadeEnt"), text("BairroEnt"), text("UfEnt"), text("CepEnt"),
         text("CgcEnt"), text("IeEnt"), integer("CodigoTransportadora"), integer("CodigoRegiao"),
         text("ContatoCompra"), text("TelefoneConCompra"), text("FaxConCompra"), text("ContatoFinanceiro"),
         text("TelefoneConFinanceiro"), text("FaxConFinanceiro"), integer("Situacao"),
         {"Selecionado", Kind::Integer, kZero, Unreadable::Zero, true}, integer("CodVen"), integer("CodGru"),
         text("EmailConFinanceiro"), text("EmailConCompra"), text("Suframa"), text("Site"), integer("SitIpi"),
         integer("SitEmail"), integer("TipPed"), text("Numero"), text("NumeroCob"), text("NumeroEnt"),
         text("Complemento"), text("ComplementoCob"), text("ComplementoEnt")},
        "CLIENTE"};
    return l;
}

const Layout& order()
{
    // The two dates differ: a null DataPedido is written as a date, a null DataProgramacao as a
    // single dot, which parseDate does not accept as a date. ValorPedido is the one amount here
    // with no text for null.
    static const Layout l{
        kOrder,
        {key("Pedido"), {"PedidoRep", Kind::WholeNumberText, kZero}, integer("PedidoVendedor"),
         integer("CodigoVendedor"), integer("CodigoCliente"), integer("CodigoFornecedor"),
         integer("CodigoTransportadora"), {"DataPedido", Kind::Date, kNoDate, Unreadable::Today},
         text("DataEntrega"), text("Comprador"), text("FormaPagamento"), text("CondicaoPagamento", kDot),
         {"ValorPedido", Kind::Amount, nullptr}, amount("ValorEntregue"), amount("ValorComissao"),
         amount("SaldoPedido"), amount("SaldoComissao"), integer("Lancado"), text("Colecao", kDot),
         amount("TotIpi"), integer("Reajuste"), text("ReajusteCondicional", kDot), amount("TotDes"),
         text("DesMul", kDot), amount("ComissaoVendedor"), amount("ComissaoPagaVendedor"), amount("PercApl"),
         text("FormaApl", kDot), amount("QtdTotal"), integer("Estado"), text("Tabela", kDot), integer("PedSeqRep"),
         integer("TabInd"), integer("Bordero"), text("Frete"), integer("Cancelado"), text("Motivo", kDot),
         integer("Cota"), amount("PerAju"), amount("Dif"), amount("TOTSUBTRI"), amount("DifIpi"), amount("PerFat"),
         amount("PerComRep"), text("Referencia", kDot), amount("PerNfPf"), amount("ValorPF"), amount("ValorPD"),
         amount("ValDesDig"), text("OrdCom", kDot), amount("PerComVen"), integer("Programado"),
         {"DataProgramacao", Kind::Date, kDot, Unreadable::Y2000}, integer("EntFat"), amount("ValPedCom"),
         integer("Redespache")},
        "CAPPED"};
    return l;
}

const Layout& item()
{
    static const Layout l = [] {
        Layout x{kItem,
                 {key("Pedido"), key("Fornecedor"), key("Classe"), key("SeqUsuario"), text("Cor", kDot),
                  {"Seq", Kind::Integer, kZero, Unreadable::Fails}, integer("Item"), text("Produto"),
                  amount("QtdTotal"), amount("PrecoUnitario"), amount("PrecoTotal"), text("Descricao"),
                  text("Complemento", kDot), text("Unidade"), text("Tipo", kDot), amount("T1")},
                 "IMPPED"};
        // T1 gives 0 for null, T2 to T15 give a dot, hence the separate loop. With 16 fields
        // before it, 14 from it and 6 after, an item record has 36 fields.
        static const char* const sizes[] = {"T2", "T3", "T4", "T5", "T6", "T7", "T8", "T9",
                                            "T10", "T11", "T12", "T13", "T14", "T15"};
        for (const char* s : sizes)
            x.fields << Field{s, Kind::Amount, kDot};
        x.fields << amount("PercDes") << amount("Ipi") << amount("IpiPer") << text("Des", kDot) << amount("SubTri")
                 << amount("ValorDigitado");
        return x;
    }();
    return l;
}

const Layout& finalDiscount()
{
    static const Layout l{kFinalDiscount,
                          {key("Pedido"), key("Seq"), {"Percentual", Kind::Amount, nullptr, Unreadable::Fails}},
                          "PERMULFIN"};
    return l;
}

const Layout& itemDiscount()
{
    // Produto and Cor have no text for null here, whereas the item layout gives them dots.
    static const Layout l{kItemDiscount,
                          {key("Pedido"), key("Item"), text("Produto", nullptr), text("Cor", nullptr), key("Seq"),
                           {"Percentual", Kind::Amount, nullptr, Unreadable::Fails}},
                          "PERMUL"};
    return l;
}

const QList<Block>& customerBlocks()
{
    // The first two blocks carry no name, so the second member has to be tested for null before
    // use.
    static const QList<Block> b{{"LRS", nullptr},
                                {"LRB", nullptr},
                                {"LCO", "ReferenciaComercial"},
                                {"LRE", "ReferenciaRepresentante"},
                                {"LOB", "Observacao"}};
    return b;
}

QString formatInteger(qint64 v) { return QString::number(v); }

// Writes a decimal comma, no thousands separator and no trailing zeros. With four decimals, raw
// 125000 gives 12,5, raw 30000 gives 3 and raw -500 gives -0,05. The sign is added last, as a
// whole part of 0 could not carry it.
QString formatAmount(Money v)
{
    const std::int64_t raw = v.raw();
    // Negated as unsigned, because the lowest 64-bit value has no positive counterpart and would
    // overflow.
    const std::uint64_t mag = raw < 0 ? std::uint64_t(0) - std::uint64_t(raw) : std::uint64_t(raw);
    QString out = QString::number(mag / std::uint64_t(Money::kScale));
    std::uint64_t frac = mag % std::uint64_t(Money::kScale);
    if (frac != 0) {
        // Leading zeros count: 500 has to become 0500 before the end is trimmed, or 0,05 would
        // turn into 0,5.
        QString f = QStringLiteral("%1").arg(frac, 4, 10, QLatin1Char('0'));
        while (f.endsWith(u'0'))
            f.chop(1);
        out += u',' + f;
    }
    return raw < 0 ? u'-' + out : out;
}

QString formatDate(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

QString stamp(const QDateTime& t)
{
    // Date and time stand together without a space, 18 characters in all.
    return formatDate(t.date()) + t.time().toString(QStringLiteral("HH:mm:ss"));
}

// Empty text, letters and numbers beyond 64 bits give nullopt, which a caller can tell from a real
// 0.
std::optional<qint64> parseInteger(const QString& field)
{
    bool ok = false;
    const qint64 v = field.toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return v;
}

// Works on the magnitude and applies the sign at the end, so rounding goes the same way on both
// sides of zero: -1,23456 gives 2345 for the decimals, 2346 after the fifth, and raw -12346.
std::optional<Money> parseAmount(const QString& field)
{
    QStringView t(field);
    bool negative = false;
    if (t.startsWith(u'-')) {
        negative = true;
        t = t.mid(1);
    }
    const qsizetype comma = t.indexOf(u',');
    const QStringView whole = comma < 0 ? t : t.left(comma);
    const QStringView frac = comma < 0 ? QStringView() : t.mid(comma + 1);
    const auto digits = [](QStringView s) {
        for (QChar c : s)
            if (c < u'0' || c > u'9')
                return false;
        return true;
    };
    // At most 14 whole digits, so that the value times the scale of four decimals stays within 64
    // bits. A dot, a plus sign or a space is refused, and so are "5," and ",5".
    if (whole.isEmpty() || whole.size() > 14 || !digits(whole) || !digits(frac) || (comma >= 0 && frac.isEmpty()))
        return std::nullopt;
    std::int64_t raw = whole.toLongLong() * Money::kScale;
    std::int64_t f = 0;
    for (int i = 0; i < 4; ++i)
        f = f * 10 + (i < frac.size() ? frac.at(i).digitValue() : 0);
    // the fifth decimal rounds half away from zero, as every money step does
    if (frac.size() > 4 && frac.at(4) >= u'5')
        ++f;
    // Added, not joined as text, so a rounding carry reaches the whole part: 0,99995 gives 10000
    // for the decimals and so exactly 1.
    raw += f;
    return Money::fromRaw(negative ? -raw : raw);
}

QDate parseDate(const QString& field)
{
    // Texts standing for null, such as a dot, stop here with an invalid date. Days that do not
    // exist, such as 31 in February, get one from fromString.
    if (field.size() != 10 || field.at(2) != u'/' || field.at(5) != u'/')
        return {};
    return QDate::fromString(field, QStringLiteral("dd/MM/yyyy"));
}

QByteArray fieldBytes(const QString& value, bool* altered)
{
    QString v = value;
    bool changed = false;
    if (v.contains(u'\r') || v.contains(u'\n')) {
        // The pair goes first, so a Windows line break becomes one space and not two. A break left
        // in would split the record in splitLines.
        v.replace(QLatin1String("\r\n"), QLatin1String(" "));
        v.replace(u'\r', u' ');
        v.replace(u'\n', u' ');
        changed = true;
    }
    QByteArray bytes = cp1252::encode(v);
    // Looked for after encoding, because readRecord splits on the byte: one left in a value would
    // push all later fields one place on.
    if (bytes.contains(kSeparator)) {
        bytes.replace(kSeparator, kSeparatorStandIn);
        changed = true;
    }
    if (altered)
        *altered = changed;
    return bytes;
}

// The separator stands before each field, so a line has as many separators as fields, which
// firstFault counts on. Values are not checked here and have to come from fieldBytes.
QByteArray recordLine(const char* code, const QList<QByteArray>& fields)
{
    QByteArray line(code);
    for (const QByteArray& f : fields) {
        line += kSeparator;
        line += f;
    }
    line += kLineEnd;
    return line;
}

QList<QByteArray> splitLines(const QByteArray& file)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    // A break at the end of the file adds no empty line, but empty lines in between are kept, so
    // an index plus 1 is the line number in the file. Without a last break, end is the file's size
    // and start then passes it, which ends the loop.
    while (start < file.size()) {
        qsizetype end = file.indexOf('\n', start);
        const bool ended = end >= 0;
        if (!ended)
            end = file.size();
        QByteArray line = file.mid(start, end - start);
        if (ended && line.endsWith('\r'))
            line.chop(1);
        lines << line;
        start = end + 1;
    }
    return lines;
}

Record readRecord(const QByteArray& line)
{
    Record r;
    r.code = line.left(3);
    // A code with nothing after it is not separated and has no fields; a code followed by the
    // separator alone has one, which is empty.
    r.separated = line.size() >= 4 && line.at(3) == kSeparator;
    if (!r.separated)
        return r;
    // Split as bytes and decoded afterwards, with the first field after the code at index 0.
    const QList<QByteArray> parts = line.mid(4).split(kSeparator);
    r.fields.reserve(parts.size());
    for (const QByteArray& p : parts)
        r.fields << cp1252::decode(p);
    return r;
}

const Layout* layoutOf(const QByteArray& line)
{
    const QByteArray code = line.left(3);
    if (code == kCustomer)
        return &customer();
    // A line with this code and DATA directly after it is no order record, so it has no layout and
    // its fields are not counted.
    if (code == kOrder)
        return line.mid(3, 4) == "DATA" ? nullptr : &order();
    if (code == kItem)
        return &item();
    if (code == kFinalDiscount)
        return &finalDiscount();
    if (code == kItemDiscount)
        return &itemDiscount();
    return nullptr;
}

std::optional<LineFault> firstFault(const QList<QByteArray>& lines)
{
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArray& line = lines.at(i);
        // Checked on each line, also those without a layout. Windows-1252 leaves a few bytes
        // undefined, 0x81 among them. Line and position are counted from 1 in the message.
        if (const qsizetype at = cp1252::firstUndefined(line); at >= 0)
            return LineFault{i + 1, QStringLiteral("O BYTE 0x%1 NA POSIÇÃO %2 NÃO É UM CARACTERE DO PADRÃO WINDOWS-1252 "
                                                   "(ARQUIVO DANIFICADO OU DE OUTRA ORIGEM)")
                                        .arg(QString::number(static_cast<unsigned char>(line.at(at)), 16).toUpper())
                                        .arg(at + 1)};
        const Layout* layout = layoutOf(line);
        if (!layout || line.size() < 4 || line.at(3) != kSeparator)
            continue; // no record, or a line without fields, which the reader lists on its own
        const qsizetype fields = line.count(kSeparator);
        // Too few fields is a fault, more than the layout has is not. A final discount with two
        // separators is reported as 2 of 3.
        if (fields < layout->fields.size())
            return LineFault{i + 1, QStringLiteral("REGISTRO %1 INCOMPLETO: %2 DE %3 CAMPOS (O ARQUIVO PARECE CORTADO)")
                                        .arg(QString::fromLatin1(layout->code))
                                        .arg(fields)
                                        .arg(layout->fields.size())};
    }
    return std::nullopt;
}

// Takes the number from the front of a list entry: "007 - NOME" gives 007. "7 - NOME" gives an
// empty text, which folderName turns into the general folder, so the zeros matter.
QString sellerDigits(const QString& sellerEntry)
{
    const QString first = sellerEntry.left(3);
    if (first.size() != 3)
        return {};
    for (QChar c : first)
        if (c < u'0' || c > u'9')
            return {};
    return first;
}

// The counterpart of sellerDigits for codes from 0 to 999, which come out as exactly three digits.
QString sellerEntry(int code, const QString& name)
{
    return QStringLiteral("%1 - ").arg(code, 3, 10, QLatin1Char('0')) + name;
}

QString memoText(const QVariant& blob)
{
    if (blob.isNull())
        return {};
    // Bytes are decoded here; a value that arrives as text has been decoded already and must not
    // go through it again.
    return blob.typeId() == QMetaType::QByteArray ? cp1252::decode(blob.toByteArray()) : blob.toString();
}

QString folderName(const QString& digits)
{
    // Digits 007 give the folder VEN007 and, through fileName, the file VEN007.Txt; empty digits
    // give GERAL and GERAL.Txt.
    return digits.isEmpty() ? QStringLiteral("GERAL") : QStringLiteral("VEN") + digits;
}

QString fileName(const QString& digits) { return folderName(digits) + QStringLiteral(".Txt"); }

} // namespace RemoteUpdateFormat

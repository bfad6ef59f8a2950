/*
 * Reads the four backup packets of an order, checks them against fixed column lists and writes
 * them over the stored order. The lists steer the whole path: restoreCheck tests the fields with
 * them, restoreInsertAll builds and fills the inserts from them, and copiedInvoicing uses them to
 * work out what the header insert would store. Both commands go through read, check, the questions
 * and applyReporting, while running_ turns away a second command on the same object. The stored
 * header has to be read before its row is deleted, because some of its values go into the new row.
 */
#include "orders/lookups/order_restore.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "platform/core/app_paths.h"
#include "platform/core/money.h"
#include "platform/text/cp1252.h"
#include "ui/messages.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace {

// Each value has two halves to keep in step: restoreKindFits says which packet field kinds it
// accepts, and restoreConverted says what gets bound. A new value needs a case in both.
enum class RestoreConv {
    Whole,    // integer
    Text,     // as text
    Date,
    Fixed,    // to four decimals
    Floating, // as the packet holds it
    Ansi,     // text bound as a BLOB in Windows-1252
};

struct RestoreColumn {
    const char* name;
    RestoreConv conv;
    // Used both when the packet lacks the field and when a row holds no value in it.
    QVariant fallback; // when the field has no value; null when invalid
    bool key = false;  // the copy is refused without it
};

using RestoreColumns = QList<RestoreColumn>;

// The column lists copy these on their first call, so the list functions must not run during the
// static initialisation of another source file, when these may not be built yet.
const QVariant kZero = 0;
const QVariant kDots = QStringLiteral("..");
const QVariant kDot = QStringLiteral(".");
const QVariant kBlank = QStringLiteral(" ");

const RestoreColumns& restoreHeaderColumns()
{
    using C = RestoreConv;
    // The order here is the order of the insert's columns and of its bound values. TABIND and
    // DATAPROGRAMACAO must stay out, because apply() adds them as extra columns and the insert
    // would name them twice. The columns of invoicingColumns() must stay in, or stored invoicing
    // values could be neither compared nor kept.
    static const RestoreColumns cols{
        {"PEDIDO", C::Whole, {}, true},
        {"PEDIDOREP", C::Text, {}},
        {"PEDIDOVENDEDOR", C::Whole, {}},
        {"CODIGOVENDEDOR", C::Whole, {}},
        {"CODIGOCLIENTE", C::Whole, {}},
        {"CODIGOFORNECEDOR", C::Whole, {}},
        {"CODIGOTRANSPORTADORA", C::Whole, {}},
        {"DATAPEDIDO", C::Date, {}},
        {"DATAENTREGA", C::Text, {}},
        {"COMPRADOR", C::Text, {}},
        {"FORMAPAGAMENTO", C::Text, {}},
        {"OBSERVACAO", C::Ansi, QByteArray("")},
        {"OBSERVACAONOTA", C::Text, {}}, // a VARCHAR column: text, not bytes
        {"CONDICAOPAGAMENTO", C::Text, {}},
        {"VALORPEDIDO", C::Fixed, {}},
        {"VALORENTREGUE", C::Fixed, {}},
        {"VALORCOMISSAO", C::Fixed, {}},
        {"SALDOPEDIDO", C::Fixed, {}},
        {"SALDOCOMISSAO", C::Fixed, {}},
        {"LANCADO", C::Whole, {}},
        {"COLECAO", C::Text, {}},
        {"TOTIPI", C::Fixed, {}},
        {"REAJUSTE", C::Whole, kZero},
        {"REAJUSTECONDICIONAL", C::Text, kDots},
        {"TOTDES", C::Fixed, {}},
        {"DESMUL", C::Text, {}},
        {"COMISSAOVENDEDOR", C::Fixed, kZero},
        {"COMISSAOPAGAVENDEDOR", C::Fixed, kZero},
        {"PERCAPL", C::Fixed, kZero},
        {"FORMAAPL", C::Text, kDot},
        {"QTDTOTAL", C::Fixed, {}},
        {"ESTADO", C::Whole, kZero},
        {"TABELA", C::Text, {}},
        {"PEDSEQREP", C::Whole, {}},
        {"BORDERO", C::Whole, {}},
        {"FRETE", C::Text, {}},
        {"CANCELADO", C::Whole, {}},
        {"MOTIVO", C::Text, kBlank},
        {"COTA", C::Whole, kZero},
        {"PERAJU", C::Fixed, kZero},
        {"DIF", C::Fixed, kZero},
        {"TOTSUBTRI", C::Fixed, kZero},
        {"DIFIPI", C::Fixed, kZero},
        {"PERFAT", C::Fixed, kZero},
        {"PERCOMREP", C::Fixed, kZero},
        {"REFERENCIA", C::Text, kBlank},
        {"PERNFPF", C::Fixed, kZero},
        {"VALORPF", C::Fixed, kZero},
        {"VALORPD", C::Fixed, kZero},
        {"SEL", C::Text, kBlank},
        {"VALDESDIG", C::Fixed, kZero},
        {"ORDCOM", C::Text, kDots},
        {"PERCOMVEN", C::Fixed, kZero},
        {"PROGRAMADO", C::Whole, kZero},
        {"ENTFAT", C::Whole, kZero},
        {"VALPEDCOM", C::Fixed, kZero},
        {"REDESPACHE", C::Whole, kZero},
    };
    return cols;
}

const RestoreColumns& restoreItemColumns()
{
    using C = RestoreConv;
    // Built once, on the first call, in three parts, so that T1 to T15 stand between TIPO and
    // PERCDES. ITEM and PRODUTO may be absent here, although the item discounts require them.
    static const RestoreColumns cols = [] {
        RestoreColumns c{
            {"PEDIDO", C::Whole, {}, true},
            {"FORNECEDOR", C::Whole, {}, true},
            {"CLASSE", C::Whole, {}, true},
            {"SEQUSUARIO", C::Whole, {}, true},
            {"COR", C::Text, {}, true},
            {"SEQ", C::Whole, {}, true},
            {"ITEM", C::Whole, {}},
            {"PRODUTO", C::Text, {}},
            {"QTDTOTAL", C::Floating, {}},
            {"PRECOUNITARIO", C::Floating, {}},
            {"PRECOTOTAL", C::Floating, {}},
            {"DESCRICAO", C::Text, {}},
            {"TIPO", C::Text, {}},
        };
        // sizes keep their fractions: a quantity of 2.5 is not 2
        static const char* const sizes[] = {"T1", "T2", "T3", "T4", "T5", "T6", "T7", "T8",
                                            "T9", "T10", "T11", "T12", "T13", "T14", "T15"};
        for (const char* t : sizes)
            c.append({t, C::Floating, {}});
        c.append({
            {"PERCDES", C::Fixed, {}},
            {"IPI", C::Fixed, {}},
            {"IPIPER", C::Fixed, {}},
            {"VALORDIGITADO", C::Fixed, {}},
            {"DES", C::Text, {}},
            {"COMPLEMENTO", C::Text, {}},
            {"UNIDADE", C::Text, {}},
            {"SUBTRI", C::Fixed, {}},
            {"VALLIQCOMIMP", C::Fixed, kZero},
            {"CODESC", C::Whole, kZero},
            {"COMDES", C::Ansi, kDot},
        });
        return c;
    }();
    return cols;
}

const RestoreColumns& restoreItemDiscountColumns()
{
    using C = RestoreConv;
    // PERCENTUAL is Floating, so a discount such as 3.33333 is bound as read and not cut to four
    // decimals. The other five fields are keys, and a row without one of them refuses the copy.
    static const RestoreColumns cols{
        {"PEDIDO", C::Whole, {}, true}, {"ITEM", C::Whole, {}, true}, {"PRODUTO", C::Text, {}, true},
        {"COR", C::Text, {}, true},     {"SEQ", C::Whole, {}, true},  {"PERCENTUAL", C::Floating, {}},
    };
    return cols;
}

const RestoreColumns& restoreOrderDiscountColumns()
{
    using C = RestoreConv;
    static const RestoreColumns cols{
        {"PEDIDO", C::Whole, {}, true}, {"SEQ", C::Whole, {}, true}, {"PERCENTUAL", C::Floating, {}}};
    return cols;
}

// Whole accepts I4 alone, so a fractional field is refused instead of losing its fraction. The
// decimal conversions accept I4 too, since a whole number turns into a double without loss.
bool restoreKindFits(RestoreConv conv, datapacket::FieldKind kind)
{
    using K = datapacket::FieldKind;
    switch (conv) {
    case RestoreConv::Whole: return kind == K::I4;
    case RestoreConv::Text: return kind == K::String;
    case RestoreConv::Date: return kind == K::Date;
    case RestoreConv::Fixed:
    case RestoreConv::Floating: return kind == K::R4 || kind == K::R8 || kind == K::I4;
    case RestoreConv::Ansi: return kind == K::String || kind == K::Blob;
    }
    return false;
}

// Expects a valid value; callers send an invalid one to restoreFallback, because here it would
// become 0 or an empty text instead of null. Fixed rounds halves away from zero: 12.34567 becomes
// 123456.7, then 123457, then 12.3457. Ansi passes bytes through as they are and encodes text.
QVariant restoreConverted(RestoreConv conv, const QVariant& v)
{
    switch (conv) {
    case RestoreConv::Whole: return v.toInt();
    case RestoreConv::Text: return v.toString();
    case RestoreConv::Date: return v.toDate();
    case RestoreConv::Fixed: return std::round(v.toDouble() * 10000.0) / 10000.0;
    case RestoreConv::Floating: return v.toDouble();
    case RestoreConv::Ansi:
        return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : cp1252::encode(v.toString());
    }
    return {};
}

// Gives a default the type a converted value would have: the integer 0 becomes 0.0 in a Fixed
// column, and the "." of COMDES becomes Windows-1252 bytes. An invalid fallback stays invalid and
// is bound as null.
QVariant restoreFallback(RestoreConv conv, const QVariant& fallback)
{
    if (!fallback.isValid())
        return {};
    if (conv == RestoreConv::Ansi)
        return fallback.typeId() == QMetaType::QByteArray ? fallback : QVariant(cp1252::encode(fallback.toString()));
    if (conv == RestoreConv::Fixed || conv == RestoreConv::Floating)
        return fallback.toDouble();
    return fallback;
}

QString restoreInvalid(const QString& file, const QString& reason)
{
    // Both texts go into a single arg call, so a "%2" inside a file name is not taken for the
    // second placeholder.
    return QStringLiteral("CÓPIA INVÁLIDA: %1 - %2").arg(file, reason);
}

// Field kinds, key fields and every row's order number, before anything is written.
void restoreCheck(const datapacket::Table& t, const RestoreColumns& cols, int number, const QString& file)
{
    // An absent field refuses the copy only when it is a key; the others are filled from their
    // fallback on insert. A field that is present must have the right kind, key or not.
    for (const RestoreColumn& c : cols) {
        const int i = t.indexOf(QString::fromLatin1(c.name));
        if (i < 0) {
            if (c.key)
                throw OrderRestoreError(restoreInvalid(file, QStringLiteral("FALTA O CAMPO %1").arg(QLatin1String(c.name))));
            continue;
        }
        if (!restoreKindFits(c.conv, t.fields().at(i).kind))
            throw OrderRestoreError(restoreInvalid(file, QStringLiteral("O CAMPO %1 NÃO É DO TIPO ESPERADO").arg(QLatin1String(c.name))));
    }
    // The loop above has thrown for an absent key field, so these positions are valid indexes into
    // a row.
    QList<std::pair<int, const char*>> keys; // the key fields' positions, found once
    for (const RestoreColumn& c : cols)
        if (c.key)
            keys << std::pair(t.indexOf(QString::fromLatin1(c.name)), c.name);
    const int numberAt = t.indexOf(u"PEDIDO");
    // A packet without rows passes. That is right for items and discounts, and read() makes its
    // own demand for a header row.
    for (int r = 0; r < t.rowCount(); ++r) {
        const QList<QVariant>& row = t.row(r);
        for (const auto& [at, name] : keys)
            if (!row.at(at).isValid())
                throw OrderRestoreError(restoreInvalid(
                    file, QStringLiteral("A LINHA %1 NÃO TEM %2").arg(r + 1).arg(QLatin1String(name))));
        // Ties each row to the number in the file name: in a copy named P123_1.xml, a row holding
        // 124 refuses the whole copy. Without this, rows could be inserted under an order whose
        // old rows were not deleted.
        const int rowNumber = numberAt < 0 ? 0 : row.at(numberAt).toInt();
        if (rowNumber != number)
            throw OrderRestoreError(restoreInvalid(
                file, QStringLiteral("A CÓPIA É DO PEDIDO %1, NÃO DO PEDIDO %2 DO NOME").arg(rowNumber).arg(number)));
    }
}

QStringList restoreColumnNames(const RestoreColumns& cols)
{
    QStringList out;
    for (const RestoreColumn& c : cols)
        out << QLatin1String(c.name);
    return out;
}

// `overrides` replaces the copy's values of the columns it names.
void restoreInsertAll(QSqlDatabase& db, const QString& table, const datapacket::Table& t, const RestoreColumns& cols,
                      const QStringList& extraColumns = {}, const QVariantList& extraValues = {},
                      const QVariantMap& overrides = {})
{
    // An order without items or discounts is normal, and no statement is prepared for it.
    if (t.rowCount() == 0)
        return;
    // Field positions are looked up once for all rows, with -1 for a field the packet lacks.
    QList<int> at;
    for (const RestoreColumn& c : cols)
        at << t.indexOf(QString::fromLatin1(c.name));
    // The extra columns are named last, so their values must be appended last as well, in the same
    // order.
    Sql::Prepared ins(db, Sql::insertSql(table, restoreColumnNames(cols) + extraColumns));
    for (int r = 0; r < t.rowCount(); ++r) {
        const QList<QVariant>& row = t.row(r);
        QVariantList values;
        values.reserve(cols.size() + extraValues.size());
        for (int i = 0; i < cols.size(); ++i) {
            if (!overrides.isEmpty()) {
                const QString name = QString::fromLatin1(cols[i].name);
                if (overrides.contains(name)) {
                    // An override is bound as it is, without conversion: apply() passes values
                    // that came from the database.
                    values << overrides.value(name);
                    continue;
                }
            }
            const QVariant v = at[i] >= 0 ? row.at(at[i]) : QVariant();
            values << (v.isValid() ? restoreConverted(cols[i].conv, v) : restoreFallback(cols[i].conv, cols[i].fallback));
        }
        ins.run(values + extraValues);
    }
}

// What the order's invoices and commissions wrote into its header: the invoicing's, not the
// order's, so a copy taken before an invoice never undoes it.
const QStringList& invoicingColumns()
{
    // storedHeader reads the values back by their position in this list, and copiedInvoicing picks
    // header columns by these names. A name added here must therefore also be in
    // restoreHeaderColumns().
    static const QStringList c{QStringLiteral("VALORENTREGUE"), QStringLiteral("SALDOPEDIDO"),
                               QStringLiteral("SALDOCOMISSAO"), QStringLiteral("VALORCOMISSAO"),
                               QStringLiteral("COMISSAOPAGAVENDEDOR"), QStringLiteral("LANCADO")};
    return c;
}

// A column's value as stored and as the copy would store it, compared as money to the cent.
bool restoreSameValue(const QVariant& stored, const QVariant& copied)
{
    // Rounding both sides keeps tiny differences from raising a question: 100.004 stored equals
    // 100 in the copy. LANCADO is compared the same way, and a whole number is not altered by it.
    return Money::fromVariant(stored).rounded(2, Money::Rounding::HalfAwayFromZero) == Money::fromVariant(copied).rounded(2, Money::Rounding::HalfAwayFromZero);
}

} // namespace

QString OrderBackupCopy::fileName() const { return QFileInfo(headerPath).fileName(); }
// Row 0 exists once read() has returned the copy, since a header packet without rows is refused
// there.
int OrderBackupCopy::customer() const { return header.value(0, u"CODIGOCLIENTE").toInt(); }
int OrderBackupCopy::company() const { return header.value(0, u"CODIGOFORNECEDOR").toInt(); }

// Both arguments are kept as references, so they must outlive this object.
OrderRestore::OrderRestore(TDMTab& dm, const SalesDocumentKind& kind) : dm_(dm), kind_(kind) {}

std::optional<int> OrderRestore::numberFromName(const QString& fileName)
{
    // The search starts at the third character, so at least one character lies between the first
    // one and the "_". In "P123_4.xml" the "_" is at index 4 and the three characters from index 1
    // give 123. The first character itself is not tested here.
    const qsizetype end = fileName.indexOf(u'_', 2);
    if (end < 0)
        return std::nullopt;
    const QString digits = fileName.mid(1, end - 1);
    // toInt alone would accept a sign or surrounding spaces, so only the digits 0 to 9 are let
    // through.
    if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    bool ok = false;
    const int n = digits.toInt(&ok);
    // Digits can still overflow: anything above 2147483647 fails the conversion and counts as no
    // number.
    return ok ? std::optional<int>(n) : std::nullopt;
}

QStringList OrderRestore::folderCopies(const QString& folder)
{
    QStringList out;
    // Unsorted, because the sort below sets the order.
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::NoSort);
    // A "P" file whose name holds no order number is listed too; read() then refuses it, which
    // stops a folder run.
    for (const QFileInfo& fi : entries)
        if (fi.isFile() && !fi.isSymLink() && fi.fileName().startsWith(u'P', Qt::CaseInsensitive))
            out << fi.fileName();
    std::sort(out.begin(), out.end(), [](const QString& a, const QString& b) {
        const int c = QString::compare(a, b, Qt::CaseInsensitive);
        // Names that differ only in case compare equal above; the exact comparison gives them a
        // fixed order.
        return c != 0 ? c < 0 : a < b;
    });
    return out;
}

OrderBackupCopy OrderRestore::read(const QString& headerPath) const
{
    const QFileInfo hi(headerPath);
    const QString name = hi.fileName();
    OrderBackupCopy copy;
    copy.headerPath = headerPath;
    const std::optional<int> number = numberFromName(name);
    if (!number)
        throw OrderRestoreError(restoreInvalid(name, QStringLiteral("O NOME NÃO TRAZ O NÚMERO DO PEDIDO")));
    copy.number = *number;

    datapacket::Limits limits;
    limits.maxBytes = maxPacketBytes;
    // Finds, reads and checks one packet. An empty prefix means the header file itself; otherwise
    // the prefix replaces the first letter of its name, so P123_4.xml leads to ITEM123_4.xml,
    // IPM123_4.xml and CPMF123_4.xml in the same folder.
    auto load = [&](const QString& prefix, datapacket::Table& into, const RestoreColumns& cols) {
        const QString file = prefix.isEmpty() ? name : prefix + name.mid(1);
        const QString path = prefix.isEmpty() ? headerPath : AppPaths::findIgnoringCase(hi.absolutePath() + u'/' + file);
        const QFileInfo fi(path);
        if (!fi.isFile())
            throw OrderRestoreError(restoreInvalid(file, QStringLiteral("ARQUIVO NÃO ENCONTRADO")));
        try {
            into = datapacket::readFile(path, limits);
        } catch (const datapacket::PacketError& e) {
            // Turned into OrderRestoreError so that callers handle one type for whatever is wrong
            // with a copy.
            throw OrderRestoreError(restoreInvalid(fi.fileName(), e.message()));
        }
        restoreCheck(into, cols, copy.number, fi.fileName());
    };
    load(QString(), copy.header, restoreHeaderColumns());
    // customer(), company() and apply() read row 0 without testing for it, so this check must stay
    // ahead of them.
    if (copy.header.rowCount() == 0)
        throw OrderRestoreError(restoreInvalid(name, QStringLiteral("A CÓPIA NÃO TEM CABEÇALHO")));
    load(QStringLiteral("ITEM"), copy.items, restoreItemColumns());
    load(QStringLiteral("IPM"), copy.itemDiscounts, restoreItemDiscountColumns());
    load(QStringLiteral("CPMF"), copy.orderDiscounts, restoreOrderDiscountColumns());
    return copy;
}

OrderRestore::StoredHeader OrderRestore::storedHeader(const QSqlDatabase& db, int number, const QStringList& columns) const
{
    // the copy's questions and its replacement read the stored header once each, whatever they ask
    StoredHeader out;
    const bool invoicing = SalesDocumentKind::has(kind_.invoiceTable);
    // The number column comes first, which keeps the select list from being empty when no other
    // column is asked for. The requested columns start at index 1 and the invoicing columns follow
    // them: with two requested, invoicing starts at index 3.
    QStringList read = QStringList{kind_.numberColumn} + columns;
    if (invoicing)
        read += invoicingColumns();
    QSqlQuery q = Sql::exec(db, QStringLiteral("select %1 from %2 where %3 = :N")
                                    .arg(read.join(QStringLiteral(", ")), kind_.headerTable, kind_.numberColumn),
                            {{QStringLiteral("N"), number}});
    // Without a stored row both stored flags stay false and the column list stays empty, so
    // callers must test the flag or read with value(), which gives an invalid QVariant past the
    // end.
    if (!Sql::next(q))
        return out;
    out.stored = true;
    for (int i = 0; i < columns.size(); ++i)
        out.columns << q.value(1 + i);
    if (invoicing) {
        out.invoicing.stored = true;
        for (int i = 0; i < invoicingColumns().size(); ++i)
            out.invoicing.values.insert(invoicingColumns().at(i), q.value(1 + int(columns.size()) + i));
    }
    return out;
}

// Needs a kind that has an invoice table. Both callers get here only after storedHeader has filled
// the invoicing values, which it does just for such kinds.
bool OrderRestore::invoiced(int number) const
{
    return Sql::scalar(dm_.db(DbId::Trans), QStringLiteral("select count(*) from %1 where PEDIDO = :N").arg(kind_.invoiceTable),
                       {{QStringLiteral("N"), number}})
               .toInt()
        > 0;
}

namespace {
// storedElsewhere reads these by position, customer first and company second.
const QStringList& ownerColumns()
{
    static const QStringList c{QStringLiteral("CODIGOCLIENTE"), QStringLiteral("CODIGOFORNECEDOR")};
    return c;
}

// Call it only for a stored header: an empty list reads as customer 0 and company 0 and would look
// like another owner.
bool storedElsewhere(const QVariantList& owner, const OrderBackupCopy& copy)
{
    return owner.value(0).toInt() != copy.customer() || owner.value(1).toInt() != copy.company();
}
} // namespace

bool OrderRestore::belongsElsewhere(const OrderBackupCopy& copy) const
{
    // An order that is no longer stored belongs to nobody else, so its copy can go back without
    // this question.
    const StoredHeader stored = storedHeader(dm_.db(kind_.headerDatabase), copy.number, ownerColumns());
    return stored.stored && storedElsewhere(stored.columns, copy);
}

namespace {
// The copy's invoicing columns as its header row would be written.
QVariantMap copiedInvoicing(const OrderBackupCopy& copy)
{
    // Takes the same conversion and fallback as restoreInsertAll, so the comparison is with what
    // would really be written. A missing COMISSAOPAGAVENDEDOR, for one, counts as 0.0 because that
    // is what the insert would store. A change to the insert's conversion has to be made here too.
    QVariantMap out;
    for (const RestoreColumn& c : restoreHeaderColumns()) {
        const QString name = QString::fromLatin1(c.name);
        if (!invoicingColumns().contains(name))
            continue;
        const QVariant v = copy.header.value(0, name);
        out.insert(name, v.isValid() ? restoreConverted(c.conv, v) : restoreFallback(c.conv, c.fallback));
    }
    return out;
}
} // namespace

bool OrderRestore::invoicingChanged(const StoredInvoicing& stored, const OrderBackupCopy& copy)
{
    // With no stored header, or a kind that does not invoice, there is nothing a restore could
    // overwrite.
    if (!stored.stored)
        return false;
    const QVariantMap copied = copiedInvoicing(copy);
    for (auto it = copied.cbegin(); it != copied.cend(); ++it)
        if (!restoreSameValue(stored.values.value(it.key()), it.value()))
            return true;
    return false;
}

bool OrderRestore::invoicingChangedSince(const OrderBackupCopy& copy) const
{
    // Asks for no owner columns; the invoicing values come with the read anyway.
    return invoicingChanged(storedHeader(dm_.db(kind_.headerDatabase), copy.number, {}).invoicing, copy);
}

OrderRestore::Check OrderRestore::check(const OrderBackupCopy& copy) const
{
    // One read answers both questions, so they are judged on the same state of the row.
    const StoredHeader stored = storedHeader(dm_.db(kind_.headerDatabase), copy.number, ownerColumns());
    Check out;
    out.elsewhere = stored.stored && storedElsewhere(stored.columns, copy);
    out.invoicingChanged = invoicingChanged(stored.invoicing, copy);
    return out;
}

bool OrderRestore::confirmedDespiteInvoicing(const OrderBackupCopy& copy, bool changed) const
{
    if (!changed)
        return true;
    // Only words the question; apply() looks for invoices again and decides for itself what is
    // kept.
    const bool kept = invoiced(copy.number);
    return Messages::ask(QStringLiteral("O PEDIDO %1 FOI FATURADO OU ALTERADO DEPOIS DA CÓPIA %2%3 - RECUPERA ?")
                             .arg(copy.number)
                             .arg(copy.fileName(),
                                  kept ? QStringLiteral(" - O FATURAMENTO GRAVADO SERÁ MANTIDO") : QString()))
           == Messages::Answer::Yes;
}

void OrderRestore::apply(QSqlDatabase& db, const OrderBackupCopy& copy) const
{
    const QVariantMap byNumber{{QStringLiteral("N"), copy.number}};
    // Must run before the deletes below, which remove the row these values are in.
    const StoredHeader stored =
        storedHeader(db, copy.number, {QStringLiteral("TABIND"), QStringLiteral("DATAPROGRAMACAO")});
    const QVariant tabInd = stored.columns.value(0), programmed = stored.columns.value(1);
    // an order with invoices keeps what they wrote, or it could be invoiced and paid twice; where
    // the copy writes the very values stored, whether it has any changes nothing
    const bool copyChangesInvoicing = stored.invoicing.stored && stored.invoicing.values != copiedInvoicing(copy);
    // This comparison is exact, unlike the one behind the question: 100.004 stored against 100 in
    // the copy asks nothing, yet counts as a change here, and with invoices the stored 100.004
    // stays. Invoices are looked for only when the values differ. An empty map means that the
    // copy's own values are written.
    const QVariantMap kept = copyChangesInvoicing && invoiced(copy.number) ? stored.invoicing.values : QVariantMap();
    // The header is deleted last and inserted first, so its items and discounts do not stand
    // without it in between.
    for (const QString& table : {kind_.itemTable, kind_.discountTable, kind_.finalDiscountTable, kind_.headerTable})
        Sql::exec(db, QStringLiteral("delete from %1 where %2 = :N").arg(table, kind_.numberColumn), byNumber);

    // restoreInsertAll writes each row it is given, so the header goes in through a table of one
    // row. It is built on the copy's own fields to keep the field positions the same.
    datapacket::Table header(copy.header.fields());
    header.appendConverted(copy.header.row(0)); // only the first row is the header
    // For an order that was not stored, TABIND and DATAPROGRAMACAO are invalid here and go in as
    // null.
    restoreInsertAll(db, kind_.headerTable, header, restoreHeaderColumns(),
                     {QStringLiteral("TABIND"), QStringLiteral("DATAPROGRAMACAO")}, {tabInd, programmed}, kept);
    restoreInsertAll(db, kind_.itemTable, copy.items, restoreItemColumns());
    restoreInsertAll(db, kind_.discountTable, copy.itemDiscounts, restoreItemDiscountColumns());
    restoreInsertAll(db, kind_.finalDiscountTable, copy.orderDiscounts, restoreOrderDiscountColumns());
}

void OrderRestore::apply(const OrderBackupCopy& copy) const
{
    TxGuard tx(dm_.db(kind_.headerDatabase));
    // Works on the guard's own connection, so the deletes and inserts belong to its transaction.
    // An exception here skips the commit.
    apply(tx.db(), copy);
    tx.commit();
}

void OrderRestore::applyReporting(const OrderBackupCopy& copy) const
{
    try {
        apply(copy);
    } catch (const DbError& e) {
        // Adds the order number and file name to the database's message. The new type also sends
        // it to the OrderRestoreError handler of the two commands; their DbError handler is left
        // with errors from the reads before.
        throw OrderRestoreError(QStringLiteral("O PEDIDO %1 NÃO FOI RECUPERADO: %2 - NADA FOI ALTERADO\n%3")
                                    .arg(copy.number)
                                    .arg(copy.fileName(), e.logged()));
    }
}

OrderRestore::Outcome OrderRestore::restoreFile(const QString& headerPath)
{
    if (running_)
        return Outcome::Busy;
    running_ = true;
    // Clears the flag on each way out, early returns and exceptions included. Otherwise one
    // refused copy would leave the object answering Busy for good.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{running_};
    try {
        const OrderBackupCopy copy = read(headerPath);
        const Check stored = check(copy);
        // Checked before the invoicing question, so declining here ends the command with only one
        // question asked.
        if (stored.elsewhere
            && Messages::ask(QStringLiteral("O PEDIDO %1 GRAVADO É DE OUTRO CLIENTE OU REPRESENTADA QUE A CÓPIA %2 - SUBSTITUI ?")
                                 .arg(copy.number)
                                 .arg(copy.fileName()))
                   != Messages::Answer::Yes)
            return Outcome::Declined;
        // asked first, the stored invoicing is read again after the answer
        if (!confirmedDespiteInvoicing(copy, stored.elsewhere ? invoicingChangedSince(copy) : stored.invoicingChanged))
            return Outcome::Declined;
        // Nothing has been written up to this point, so the returns above leave the stored order
        // as it was.
        applyReporting(copy);
    } catch (const OrderRestoreError& e) {
        Messages::plain(e.message(), {}, Messages::Icon::Error);
        return Outcome::Refused;
    } catch (const DbError& e) {
        Messages::plain(e.logged(), {}, Messages::Icon::Error);
        return Outcome::Refused;
    }
    // running_ is still true during this call, as the flag is cleared only when the function
    // returns.
    ShowMessageForm(restoredMessage());
    return Outcome::Restored;
}

OrderRestore::FolderResult OrderRestore::restoreFolder(const QString& folder)
{
    // The defaults describe a run that went through: Restored, no copies counted and no failed
    // file.
    FolderResult result;
    if (running_) {
        result.outcome = Outcome::Busy;
        return result;
    }
    running_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{running_};
    // The list is taken once, before the first restore. Two copies of one order are both applied
    // in listing order, so the later name wins: P123_2.xml replaces what P123_1.xml has just put
    // back.
    for (const QString& name : folderCopies(folder)) {
        // The callback is optional, and calling an empty std::function would throw.
        if (onFile)
            onFile(name);
        try {
            const OrderBackupCopy copy = read(QDir(folder).filePath(name));
            const Check stored = check(copy);
            // Skipped without a question, unlike in restoreFile, and before the invoicing
            // question, so a copy lands in one list at most.
            if (stored.elsewhere) {
                result.elsewhere << name;
                continue;
            }
            if (!confirmedDespiteInvoicing(copy, stored.invoicingChanged)) {
                result.declined << name;
                continue;
            }
            // Each copy is committed by itself, so a later failure does not undo the orders
            // already restored.
            applyReporting(copy);
            ++result.restored;
        } catch (const OrderRestoreError& e) {
            Messages::plain(e.message(), {}, Messages::Icon::Error);
            result.outcome = Outcome::Refused;
            // The run ends here with the count and lists gathered so far, and the closing summary
            // is not shown.
            result.failedFile = name;
            return result;
        } catch (const DbError& e) {
            Messages::plain(e.logged(), {}, Messages::Icon::Error);
            result.outcome = Outcome::Refused;
            result.failedFile = name;
            return result;
        }
    }
    QString text = restoredMessage();
    // Skipped and declined copies do not change the outcome, which stays Restored; the caller
    // learns of them from the lists, and the user from this text.
    if (!result.elsewhere.isEmpty())
        text += QStringLiteral("\nNÃO RECUPERADAS (PEDIDO GRAVADO DE OUTRO CLIENTE OU REPRESENTADA): ")
                + result.elsewhere.join(QStringLiteral(", "));
    if (!result.declined.isEmpty())
        text += QStringLiteral("\nNÃO RECUPERADAS (FATURADO OU ALTERADO DEPOIS DA CÓPIA): ") + result.declined.join(QStringLiteral(", "));
    ShowMessageForm(text);
    return result;
}

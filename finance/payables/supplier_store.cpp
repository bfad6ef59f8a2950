/*
 * Prepares and stores supplier records on top of the general registry store. Field widths come
 * from the schema catalogue, and the same widths serve the window's edits, the check before saving
 * and the cutting of postal addresses. A save first runs PrepareSupplierFields, which replaces
 * empty texts and refuses long ones, and only then reaches the store. Typed text that is too long
 * is refused with a message, while an address from the postal codes is shortened.
 */
#include "finance/payables/supplier_store.h"

#include "data/schema_catalogue.h"
#include "finance/payables/financial_entries.h"

#include <QRegularExpression>

namespace {
// The field names of the window and the columns they fill.
const char* const kTextColumns[] = {"DESCRICAO", "FONE", "ENDERECO", "NUMERO", "COMPLEMENTO", "CIDADE", "BAIRRO",
                                    "UF", "CEP", "CONTATO", "CNPJ", "EMAIL", "IE"};
// Runs parallel to kTextColumns: the caption at an index names the column at the same index in the
// refusal message, so both arrays change together.
const char* const kCaptions[] = {"NOME", "TELEFONE", "ENDEREÇO", "NÚMERO", "COMPLEMENTO", "CIDADE", "BAIRRO",
                                 "U.F.", "C.E.P.", "CONTATO", "CNPJ", "EMAIL", "I.E."};
}

RegistryDescriptor SupplierStore::Descriptor()
{
    RegistryDescriptor d;
    d.windowName = QStringLiteral("TRepForDet138");
    d.title = QStringLiteral("Cadastra Fornecedor contas a pagar/receber - 138");
    d.queryName = QStringLiteral("QForCPR");
    d.table = QStringLiteral("ForCPR");
    d.codeColumn = QStringLiteral("CODIGO");
    d.codeLabel = QStringLiteral("Codigo");
    d.listColumns = {{QStringLiteral("CODIGO"), QStringLiteral("Cod."), 60},
                     {QStringLiteral("DESCRICAO"), QStringLiteral("Descr."), 280},
                     {QStringLiteral("FONE"), QStringLiteral("Tel."), 200},
                     {QStringLiteral("CONTATO"), QStringLiteral("Contato"), 200}};
    d.deleteCaption = QStringLiteral("ELIMINA REGISTRO POSICIONADO");
    d.deleteTarget = RegistryDescriptor::DeleteTarget::ListRow;
    d.lookupWindow = QStringLiteral("TRepForDet139");
    // entering the code field keeps a code (a save's, to load it back) and lists by name
    d.keepCodeOnEnter = true;
    d.enterListOrder = QStringLiteral("DESCRICAO");
    d.focusListAfterDelete = true;
    return d;
}

int SupplierStore::width(const QString& column)
{
    // The table is built on the first call and kept, so the catalogue is searched and its types
    // parsed once per run.
    static const QHash<QString, int> widths = [] {
        QHash<QString, int> w;
        const TableDef* t = SchemaCatalogue::builtIn().table(QStringLiteral("ForCPR"), DbId::Main);
        static const QRegularExpression varchar(QStringLiteral("^VARCHAR\\((\\d+)\\)$"), QRegularExpression::CaseInsensitiveOption);
        for (const ColumnDef& c : t->columns) {
            // A type such as "VARCHAR(40)" yields 40. Types of another form get no entry, and the
            // lookup then returns 0.
            const auto m = varchar.match(c.type.trimmed());
            if (m.hasMatch())
                w.insert(c.name.toUpper(), m.captured(1).toInt());
        }
        return w;
    }();
    return widths.value(column.toUpper());
}

SupplierStore::SupplierStore(TDMTab& dm) : store_(dm, Descriptor()) {}

QString SupplierStore::PrepareSupplierFields(QVariantMap& values)
{
    // Work goes on in a copy, so a refusal at a later column does not leave the caller with half
    // of its texts replaced.
    QVariantMap out = values;
    for (size_t i = 0; i < std::size(kTextColumns); ++i) {
        const QString column = QLatin1String(kTextColumns[i]);
        auto it = out.find(column);
        // A column missing from the map is skipped, not filled with "..", so partial sets of
        // values are accepted.
        if (it == out.end())
            continue;
        // The dots are put in before the length test and count against the width. A column listed
        // in kTextColumns must have a width in the catalogue, since 0 would refuse even "..".
        const QString text = RegistryStore::orDots(it->toString());
        if (text.size() > width(column))
            return QStringLiteral("%1: NO MÁXIMO %2 CARACTERES").arg(QString::fromUtf8(kCaptions[i])).arg(width(column));
        *it = text;
    }
    // This second check sees the prepared texts, not the ones passed in.
    const QString refused = RegistryStore::textRefusal(out);
    if (!refused.isEmpty())
        return refused;
    values = out;
    return {};
}

PostalCodes::Address SupplierStore::fitted(const PostalCodes::Address& a)
{
    // The order follows the members of Address: street, district, city, state, postal code.
    return {a.endereco.left(width(QStringLiteral("ENDERECO"))), a.bairro.left(width(QStringLiteral("BAIRRO"))),
            a.cidade.left(width(QStringLiteral("CIDADE"))), a.uf.left(width(QStringLiteral("UF"))),
            a.cep.left(width(QStringLiteral("CEP")))};
}

int SupplierStore::save(int code, QVariantMap values)
{
    // Runs here even if the window has already checked, so a caller without a window meets the
    // same rules. The map was passed by value, so the replaced texts stay inside this call.
    const QString refused = PrepareSupplierFields(values);
    if (!refused.isEmpty())
        throw EntryRefused{refused};
    return store_.save(code, values);
}

void SupplierStore::remove(int code) { store_.remove(code); }

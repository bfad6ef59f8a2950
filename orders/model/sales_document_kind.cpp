#include "orders/model/sales_document_kind.h"

#include "data/db_error.h"

const QString& SalesDocumentKind::require(const QString& table, const char* what) const
{
    if (table.isEmpty())
        throw DbError(QStringLiteral("Operação não disponível para este documento"),
                      QStringLiteral("O documento (%1) não tem %2.").arg(noun, QString::fromUtf8(what)));
    return table;
}

namespace {
using Kind = SalesDocumentKind;

// One kind's tables: header, lines, line discounts, document discounts, invoice discounts,
// complement, situation, invoices and number register ("" = the kind has none).
struct KindTables {
    const char* header;
    const char* lines;
    const char* discounts;
    const char* finals;
    const char* invoiceDiscounts;
    const char* complement;
    const char* situation;
    const char* invoices;
    const char* numbers;
};

// Where the rows live and how numbering starts.
struct KindPlaces {
    DbId header;
    DbId situation;
    DbId numbers;
    Kind::Base base;
};

// How the kind is named to the user.
struct KindWords {
    const char* messageNoun;
    const char* noun;
    const char* entryTitle;
    const char* itemsTitle;
};

Kind make(const KindTables& t, const KindPlaces& p, const KindWords& w, Kind::Buttons buttons, Kind::Print print,
          bool orderOnly = false, const char* copySubfolder = "")
{
    const auto text = [](const char* s) { return QString::fromUtf8(s); };
    Kind k;
    k.headerTable = text(t.header);
    k.itemTable = text(t.lines);
    k.discountTable = text(t.discounts);
    k.finalDiscountTable = text(t.finals);
    k.invoiceDiscountTable = text(t.invoiceDiscounts);
    k.complementTable = text(t.complement);
    k.situationTable = text(t.situation);
    k.invoiceTable = text(t.invoices);
    k.numberTable = text(t.numbers);
    k.accounts = orderOnly;
    k.invoicedShare = orderOnly;
    k.numberColumn = QStringLiteral("PEDIDO");
    k.inUseColumn = QStringLiteral("SEL");
    k.headerDatabase = p.header;
    k.situationDatabase = p.situation;
    k.numberDatabase = p.numbers;
    k.base = p.base;
    k.messageNoun = text(w.messageNoun);
    k.noun = text(w.noun);
    k.entryTitle = text(w.entryTitle);
    k.itemsTitle = text(w.itemsTitle);
    k.buttons = buttons;
    k.print = print;
    k.copySubfolder = text(copySubfolder);
    return k;
}
} // namespace

// The order: its accounts (debts, commissions, history) hang on its number and its calculation
// takes the invoiced share; numbered from its register in the transfer database.
const SalesDocumentKind& SalesDocumentKind::order()
{
    static const Kind k = make({"CapPed", "ImpPed", "PerMul", "PerMulFin", "PERMULNF", "PedCom", "SitPed", "NfPed", "CONTPED"},
                               {DbId::Main, DbId::Trans, DbId::Trans, Base::LastRegisterRow},
                               {"DO PEDIDO", "PEDIDO", "Inclusão de pedidos - 037", "Itens do pedido - 040"},
                               {.programmedDate = true, .complement = true, .situation = true, .sendToCompany = true,
                                .invoices = true},
                               Print::Order, true);
    return k;
}

namespace {
// The quote's calculation: one rounding of the exact value per step, discounts totalled per
// unit, every chain row in DES, and none of the order's outlet, Agilizar or company IPI switches.
SalesDocumentKind::Calculation quoteCalculation()
{
    return {.exactDecimal = true, .discountPerUnit = true, .zeroRowsInDes = true, .outletRule = false,
            .companyIpiSwitch = false, .agilizar = false, .valueOnItemsPage = true};
}

// The quote's totals page: the company's two checks, the remarks stored as they change.
SalesDocumentKind::Finish quoteFinish()
{
    return {.policyChecks = false, .notesOnChange = true, .cifClearsRedispatch = true, .pendingOnEntry = true,
            .calculateCaption = QStringLiteral("Cálcula")};
}
} // namespace

// The quote lives in the main database beside the order, numbered from its highest header and
// registered in ORCCONT; it has no complement, situation or invoice rows.
const SalesDocumentKind& SalesDocumentKind::quote()
{
    static const Kind k = [] {
        Kind q = make({"OrcCap", "OrcCor", "OrcPerMul", "OrcPerMulFin", "PERMULNFOrc", "", "", "", "ORCCONT"},
                      {DbId::Main, DbId::Main, DbId::Main, Base::HighestHeader},
                      {"DO ORÇAMENTO", "ORÇAMENTO", "Inclusão de orçamentos - 004", "Itens do orçamento - 005"},
                      {.convertToOrder = true}, Print::Quote, false, "Orcamentos");
        q.calculation = quoteCalculation();
        q.finish = quoteFinish();
        return q;
    }();
    return k;
}

// The warranty claim lives in the transfer database with its situation rows.
const SalesDocumentKind& SalesDocumentKind::warranty()
{
    static const Kind k = make({"GarCap", "GarCor", "GarPerMul", "GarPerMulFin", "", "", "SitGar", "", "GARCONT"},
                               {DbId::Trans, DbId::Trans, DbId::Trans, Base::LastRegisterRow},
                               {"DA GARANTIA", "GARANTIA", "Inclusão de garantia - 067", "Itens da garantia- 068"},
                               {.situation = true}, Print::Warranty, false, "GARANTIAS");
    return k;
}

// The bonus order: main database, its own register; invoiced like an order.
const SalesDocumentKind& SalesDocumentKind::bonus()
{
    static const Kind k = make({"BonifCap", "BonifCor", "BonifPerMul", "BonifPerMulFin", "", "", "", "NfPed", "BonifCONT"},
                               {DbId::Main, DbId::Trans, DbId::Main, Base::LastRegisterRow},
                               {"DA BONIFICAÇÃO", "BONIFICAÇÃO", "Inclusão de bonificação - 085", "Itens da bonificação- 086"},
                               {.invoices = true}, Print::Bonus, false, "BONIFICACOES");
    return k;
}

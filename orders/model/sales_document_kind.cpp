#include "orders/model/sales_document_kind.h"

#include "data/db_error.h"

const QString& SalesDocumentKind::require(const QString& table, const char* what) const
{
    if (table.isEmpty())
        throw DbError(QStringLiteral("Operação não disponível para este documento"),
                      QStringLiteral("O documento (%1) não tem %2.").arg(noun, QString::fromUtf8(what)));
    return table;
}

QString SalesDocumentKind::comparisonCaption() const
{
    return print == Print::Quote ? QStringLiteral("ORÇAMENTO ATUAL: ") : QStringLiteral("Pedido ATUAL: ");
}

int SalesDocumentKind::comparisonPorOrc() const { return print == Print::Quote ? 9 : 0; }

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

Kind::Entry orderEntry();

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
    k.entry = orderEntry(); // the kinds without their own entry window yet keep the order's
    return k;
}

// --- the entry window's differences ---
const QStringList& orderUpdateColumns()
{
    static const QStringList c{"PEDSEQREP", "CODIGOVENDEDOR", "CODIGOCLIENTE", "CODIGOFORNECEDOR",
                               "DATAPEDIDO", "DATAENTREGA", "COMPRADOR", "CONDICAOPAGAMENTO",
                               "COLECAO", "REFERENCIA", "BORDERO", "ORDCOM"};
    return c;
}

Kind::Entry orderEntry()
{
    Kind::Entry e;
    e.pageTitles[0] = QStringLiteral("Capa do pedido ");
    e.pageTitles[1] = QStringLiteral("Itens do pedido");
    e.pageTitles[2] = QStringLiteral("Finaliza pedido");
    e.numberCaption = QStringLiteral("Pedido");
    e.loadedCaption = QStringLiteral("Pedido: ");
    e.closePending = QStringLiteral("PEDIDO NÃO FOI CALCULADO");
    e.newPending = QStringLiteral("PEDIDO NÃO FOI CALCULADO");
    e.headerFirst = QStringLiteral("DEVE SER GRAVADO A CAPA DO PEDIDO");
    e.missing = QStringLiteral("Pedido não existe");
    e.useAsNew = QStringLiteral("Deseja Usar este número para um pedido novo?");
    e.inUse = QStringLiteral("Pedido sendo usado por outro usuáiro    ou    foi abortado indevidamente");
    e.abandon = QStringLiteral("ABANDONA O PEDIDO?");
    e.lookupCaption = QStringLiteral("Ult. pedidos - F3");
    e.lookupWindow = QStringLiteral("TRepForDet003");
    e.sharedHeaderQuery = QStringLiteral("QCapPed");
    e.companyNoteFlag = QStringLiteral("OBSPED");
    e.companyNoteColumn = QStringLiteral("OBSERVACAO");
    e.headerUpdateColumns = orderUpdateColumns();
    e.paymentForms = QStringList{QStringLiteral("BOLETO"), QStringLiteral("CHEQUE"), QStringLiteral("DEPÓSITO"),
                                 QStringLiteral("DESCONTO EM COMISSÃO"), QStringLiteral("BONIFICADO")};
    return e;
}

// The quote: no sending state, open warranties or fixed seller; its company note replaces
// the typed one; the seller's number is always 0 and its status (BORDERO) is never rewritten
// by the header; a number reserved stays held when the window closes.
Kind::Entry quoteEntry()
{
    Kind::Entry e = orderEntry();
    e.pageTitles[0] = QStringLiteral("Capa orçamento");
    e.pageTitles[1] = QStringLiteral("Itens do orçamento");
    e.pageTitles[2] = QStringLiteral("Finaliza orçamento");
    e.numberCaption = QStringLiteral("Num. orçamento");
    e.numberWidth = 8;
    e.loadedCaption = QStringLiteral("Orçcamento: ");
    e.captionWithPlace = false;
    e.closePending = QStringLiteral("ORÇAMENTO NÃO FOI CALCULADO");
    e.missing = QStringLiteral("Orçamento não existe");
    e.useAsNew = QStringLiteral("Deseja Usar este número para um orçamento novo?");
    e.inUse = QStringLiteral("Orçametno sendo usado por outro usuáiro    ou    foi abortado indevidamente");
    e.abandon = QStringLiteral("ABANDONA O Orçamento?");
    e.lookupCaption = QStringLiteral("Últimos orçam. - F3");
    e.lookupWindow.clear();
    e.sharedHeaderQuery = QStringLiteral("QOrcCap");
    e.restingColour = 0xF4ECE3;
    e.abandonNoBlanksMark = true;
    e.releaseOnClose = false;
    e.situationPanelAfterNumber = true;
    e.adjustCloseStaysOnPage = true;
    e.cancelledQuestion = false;
    e.openWarranties = false;
    e.fixedSellerRule = false;
    e.statusChoice = false;
    e.carrierOnInsert = false;
    e.sellersCopyNumber = false;
    e.companyNoteFlag = QStringLiteral("OBSORC");
    e.companyNoteColumn = QStringLiteral("OBSERVACAOORC");
    e.companyNoteReplaces = true;
    e.headerUpdateColumns = orderUpdateColumns();
    e.headerUpdateColumns.removeOne(QStringLiteral("BORDERO"));
    e.paymentForms = QStringList{QStringLiteral("BOLETO"),           QStringLiteral("CHEQUE"),
                                 QStringLiteral("DEPÓSITO"),         QStringLiteral("DESCONTO EM COMISSÃO"),
                                 QStringLiteral("VL PARCIAL 50/50"), QStringLiteral("VL PARCIAL 75/25"),
                                 QStringLiteral("VL TOTAL"),         QStringLiteral("VL PARCIAL")};
    // the footer is the quote window's own
    e.ready = {true, true, true};
    return e;
}

// The quote's footer: its cancellation date in a table of its own (its numbers are counted
// apart from the orders', so the orders' complement rows are no place for it), nobody chosen
// is a cancellation too, a copy keeps its buyer, and the company gets a mail of its own.
Kind quoteFooter(Kind k)
{
    k.cancellationTable = QStringLiteral("OrcCan");
    k.cancelWithoutChoice = true;
    k.copyKeepsBuyer = true;
    k.mailLine = QStringLiteral(" Orçamento nr: ");
    k.companyMailSubject = QStringLiteral("Orçamento");
    k.pdfCopySetting = QStringLiteral("ArqConPasOrc.txt");
    k.pdfCopyPrefix = QStringLiteral("Orc_");
    k.pdfCopyDone = QStringLiteral("COPIA E F E T I V A D A !!! - PARA: ");
    k.sheetTitle = QStringLiteral("Orçamento: ");
    k.sheetFile = QStringLiteral("Orcamento_");
    return k;
}

// The items window's profile and the quote's import and ranking data.
Kind withItemsWindow(Kind k, Kind::ItemsWindow w)
{
    k.itemsWindow = std::move(w);
    return k;
}
Kind quoteItemsProfile(Kind k)
{
    Kind::ItemsWindow w;
    w.name = QStringLiteral("TRepForDet005");
    w.marks = w.complementToColour = w.sizeTotal = w.rateByClass = w.tidyRenumbers = w.complementIntoDescription = false;
    w.modeless = w.refusesMinimise = w.repairTakesRates = w.sizesByPosition = w.chainStepRecalculatesAll = true;
    k = withItemsWindow(std::move(k), std::move(w));
    k.rankingAnyState = k.rankingQuietOnTaken = true;
    k.excelImport = {.mapFields = 6, .addsToDuplicates = false, .freeItems = true, .wholeQuantities = true,
                     .datedDiscounts = true, .tablePriceWhenUnmapped = true, .productPolicy = true,
                     .customerStOverSheet = true};
    return k;
}
} // namespace

// The order: its accounts (debts, commissions, history) hang on its number and its calculation
// takes the invoiced share; numbered from its register in the transfer database.
const SalesDocumentKind& SalesDocumentKind::order()
{
    static const Kind k = withItemsWindow(make({"CapPed", "ImpPed", "PerMul", "PerMulFin", "PERMULNF", "PedCom", "SitPed", "NfPed", "CONTPED"},
                               {DbId::Main, DbId::Trans, DbId::Trans, Base::LastRegisterRow},
                               {"DO PEDIDO", "PEDIDO", "Inclusão de pedidos - 037", "Itens do pedido - 040"},
                               {.programmedDate = true, .complement = true, .situation = true, .sendToCompany = true,
                                .invoices = true},
                               Print::Order, true), {.name = QStringLiteral("TRepForDet040")});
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
    static const Kind k = quoteItemsProfile([] {
        Kind q = quoteFooter(make({"OrcCap", "OrcCor", "OrcPerMul", "OrcPerMulFin", "PERMULNFOrc", "", "", "", "ORCCONT"},
                      {DbId::Main, DbId::Main, DbId::Main, Base::HighestHeader},
                      {"DO ORÇAMENTO", "ORÇAMENTO", "Inclusão de orçamentos - 004", "Itens do orçamento - 005"},
                      {.convertToOrder = true}, Print::Quote, false, "Orcamentos"));
        q.entry = quoteEntry();
        q.sharedItemsQuery = QStringLiteral("QOrcCor");
        q.calculation = quoteCalculation();
        q.finish = quoteFinish();
        return q;
    }());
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

// The quote's items page: a line typed twice is changed or left, the discount comes from the
// product's policy, the last order shows on two labels, a dated discount ends on its date, the
// switches store "S"/"N" and the
// quote keeps neither the last ST nor a running-total switch.
const SalesDocumentKind::ItemRules& SalesDocumentKind::itemRules() const
{
    static const ItemRules orderRules;
    static const ItemRules quoteRules = [] {
        ItemRules r;
        r.duplicateAsksChange = true;
        r.policyByProduct = true;
        r.lastPurchaseTwoLabels = true;
        r.datedDiscountEnds = true;
        r.switchOff = u'N';
        r.keepStStored = false;
        r.totalSwitch = false;
        r.itemsButton = "ITENS DO ORÇAM.";
        r.referencesOfProductOnly = true;
        return r;
    }();
    return print == Print::Quote ? quoteRules : orderRules;
}

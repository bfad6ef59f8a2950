#include "orders/model/sales_document_kind.h"

#include "data/db_error.h"

const QString& SalesDocumentKind::require(const QString& table, const char* what) const
{
    if (table.isEmpty())
        throw DbError(QStringLiteral("Operação não disponível para este documento"),
                      QStringLiteral("O documento (%1) não tem %2.").arg(noun, QString::fromUtf8(what)));
    return table;
}

SalesDocumentKind::SalesDocumentKind(const Blocks& b)
{
    const auto text = [](const char* s) { return QString::fromUtf8(s); };
    const Tables& t = b.tables.block();
    headerTable = text(t.header);
    itemTable = text(t.lines);
    discountTable = text(t.discounts);
    finalDiscountTable = text(t.finals);
    invoiceDiscountTable = text(t.invoiceDiscounts);
    complementTable = text(t.complement);
    situationTable = text(t.situation);
    invoiceTable = text(t.invoices);
    numberTable = text(t.numbers);
    accounts = invoicedShare = t.accounts;
    numberColumn = QStringLiteral("PEDIDO");
    inUseColumn = QStringLiteral("SEL");
    headerDatabase = t.headerDatabase;
    situationDatabase = t.situationDatabase;
    numberDatabase = t.numberDatabase;
    base = t.base;
    sharedItemsQuery = text(t.sharedItemsQuery);
    const Words& w = b.words.block();
    messageNoun = text(w.messageNoun);
    noun = text(w.noun);
    article = text(w.article);
    entryTitle = text(w.entryTitle);
    itemsTitle = text(w.itemsTitle);
    pages = b.pages.block();
    buttons = b.buttons.block();
    entry = b.entry.block();
    itemRules_ = b.itemRules.block();
    itemsWindow = b.itemsWindow.block();
    excelImport = b.import.block().excel;
    rankingAnyState = b.import.block().rankingAnyState;
    rankingQuietOnTaken = b.import.block().rankingQuietOnTaken;
    calculation = b.calculation.block();
    finish = b.finish.block();
    footer = b.footer.block();
    outputs = b.outputs.block();
    print = b.print.block();
    const std::pair<Block, bool> served[] = {
        {Block::Tables, b.tables.served()},           {Block::Words, b.words.served()},
        {Block::Pages, b.pages.served()},             {Block::Buttons, b.buttons.served()},
        {Block::Entry, b.entry.served()},             {Block::ItemRules, b.itemRules.served()},
        {Block::ItemsWindow, b.itemsWindow.served()}, {Block::Import, b.import.served()},
        {Block::Calculation, b.calculation.served()}, {Block::Finish, b.finish.served()},
        {Block::Footer, b.footer.served()},           {Block::Outputs, b.outputs.served()},
        {Block::Print, b.print.served()},
    };
    for (const auto& [block, yes] : served)
        if (!yes)
            notServed_ << block;
}

namespace {
using Kind = SalesDocumentKind;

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

using C = Kind::Command;
using Row = Kind::FooterRow;
constexpr auto W = Kind::Runner::Window;
constexpr auto F = Kind::Runner::Footer;
const char* const kNoOrderToShow = "NÃO HÁ PEDIDO PARA VISUALIZAR!!!!";

// The order's footer: the bottom bar and the header page's row, whose commands the window runs
// over its pages but the comparison; its buttons never take the focus from the number field.
Kind::Footer orderFooter()
{
    Kind::Footer f;
    f.commands = {
        {C::QuickHeader, Row::Window, "CapaRapida", "Capa rápida - F2", nullptr, nullptr, false, false, false, F},
        {C::LastDocuments, Row::Window, "UltPed", "Ult. pedidos - F3", nullptr, nullptr, false, false, false, F},
        {C::Preview, Row::Window, "VerPed", "Visualiza ped.", kNoOrderToShow, "PEDIDO NÃO FOI CALCULADO", false, true, false, F},
        {C::PdfCopy, Row::Window, "CopPdf", "Copia pdf", kNoOrderToShow, "PEDIDO NÃO FOI CALCULADO", false, true, false, F},
        {C::Mail, Row::Window, "EnviaEmail", "Env. por email", "PEDIDO NÃO ESTÁ PREPARADO/FINALIZADO PARA O ENVIO",
         "PEDIDO NÃO FOI CALCULADO", true, true, false, F},
        {C::ToExcel, Row::Window, "ParaExcel", "Para Excel", "", nullptr, false, false, false, F},
        {C::OrderLookup, Row::Window, "ConPed", "Cons.Pedidos", nullptr, nullptr, false, false, false, F},
        {C::OpenCustomer, Row::Window, "CadCli", "Acessa cliente", nullptr, nullptr, false, false, false, F},
        {C::Carriers, Row::Window, "CadTra", "Transport.", nullptr, nullptr, false, false, false, F},
        {C::Compare, Row::Window, "ComProd", "Comparativo", nullptr, nullptr, false, false, false, F},
        {C::Adjust, Row::HeaderPage, "SpeedButton30", "AJUSTAR", nullptr, nullptr, false, false, false, F},
        {C::ChangeCustomer, Row::HeaderPage, "TrocarCliente", "TROCAR CLIENTE", nullptr, nullptr, false, false, false, F},
        {C::CustomerRecord, Row::HeaderPage, "AcessaCadCliente", "ACESSA CAD.CLIENTE", nullptr, nullptr, false, false, false, F},
        {C::Copy, Row::HeaderPage, "CopiaPedido", "COPIA DO PEDIDO", kNoOrderToShow, "PEDIDO NÃO FOI CALCULADO", false, false,
         false, F},
        {C::Delete, Row::HeaderPage, "EliminarPedido", "ELIMINAR O PEDIDO", "NÃO HÁ PEDIDO PARA ELIMINAR!!!!", nullptr,
         false, false, false, F},
        {C::Cancel, Row::HeaderPage, "SpeedButton52", "CANCELAR PEDIDO", kNoOrderToShow, nullptr, false, false, false, F},
        {C::Cycle, Row::HeaderPage, "CicloPed", "CICLO DO PEDIDO", nullptr, nullptr, false, false, false, F},
    };
    f.buttonsTakeFocus = false;
    f.outputsFollowDocument = true;
    f.headerPageEnables = true;
    f.windowEnablesNumberCommands = true;
    f.mailShowsTotals = false;
    f.refusalKeepsFocus = true;
    f.copyAsksCount = true;
    f.cancellationOffersToday = true;
    f.cancellationReloads = false;
    f.mailLine = QStringLiteral(" Pedido nr: ");
    f.pdfCopySetting = QStringLiteral("ArqConPas.TXT");
    f.pdfCopyPrefix = QStringLiteral("PED_");
    f.pdfCopyDone = QStringLiteral("COPIA E F E T I V A D A !!! Para: ");
    f.comparisonCaption = QStringLiteral("Pedido ATUAL: ");
    f.comparisonNumber = 0;
    f.comparisonTitle = QStringLiteral("Pedido atual: ");
    f.changeCustomerQuestion = QStringLiteral("VOCE VAI TROCAR O CLIENTE DO PEDIDO - Confirma?");
    f.changeCustomerDone = QStringLiteral("TROCA DE CLIENTE EFETIVADA NO PEDIDO");
    f.changeCustomerCaption = QStringLiteral("Pedido: ");
    f.changeCustomerChecksLookup = false;
    f.changeCustomerShowsPlace = true;
    f.changeCustomerTakesContact = true;
    f.changeCustomerReloads = false;
    return f;
}

// The quote's footer, both rows its own: its cancellation date in a table of its own (its
// numbers are counted apart from the orders', so the orders' complement rows are no place for
// it), nobody chosen is a cancellation too, a copy keeps its buyer, and the company gets a mail
// of its own.
Kind::Footer quoteFooter()
{
    Kind::Footer f;
    f.commands = {
        {C::QuickHeader, Row::Window, "CapaRapida", "Capa rápida - F2", nullptr, nullptr, false, false, false, F},
        {C::LastDocuments, Row::Window, "SpeedButton31", "Últimos orçam. - F3", nullptr, nullptr, false, false, false, F},
        {C::Preview, Row::Window, "VerPed", "Visualiza Orc.", kNoOrderToShow, "PEDIDO NÃO FOI CALCULADO", false, true, false, F},
        {C::ToExcel, Row::Window, "ParaExcel", "Para Excel", nullptr, nullptr, false, false, false, F},
        {C::PdfCopy, Row::Window, "CopPdf", "Copia pdf", kNoOrderToShow, "ORÇAMENTO NÃO FOI CALCULADO", false, true, false, F},
        {C::Mail, Row::Window, "EnviaEmail", "Enviar por email", "PEDIDO NÃO ESTÁ PREPARADO/FINALIZADO PARA O ENVIO",
         "PEDIDO NÃO FOI CALCULADO", true, true, false, F},
        {C::Compare, Row::Window, "ComProd", "Comparativo", nullptr, nullptr, false, false, true, F},
        {C::Adjust, Row::HeaderPage, "SpeedButton30", "AJUSTAR", kNoOrderToShow, nullptr, false, false, false, F},
        {C::ChangeCustomer, Row::HeaderPage, "SpeedButton32", "TROCAR CLIENTE", nullptr, nullptr, false, false, false, F},
        {C::Copy, Row::HeaderPage, "SpeedButton33", "COPIAR O ORÇAMENTO", "NÃO HÁ ORÇAMENTO PARA VISUALIZAR!!!!",
         "ORÇAMENTO NÃO FOI CALCULADO", false, false, false, F},
        {C::Delete, Row::HeaderPage, "SpeedButton29", "ELIMINA ORÇAM.", "NÃO HÁ PEDIDO PARA ELIMINAR!!!!", nullptr, false,
         false, false, F},
        {C::Cancel, Row::HeaderPage, "SpeedButton52", "CANCELAR ORÇAMENTO", kNoOrderToShow, nullptr, false, false, false, F},
        {C::Convert, Row::HeaderPage, "CicloPed", "TRANSFORMA EM PEDIDO", "NÃO HÁ ORÇAMENTO PARA TRANSFORMAR EM PEDIDO!!!!",
         "ORÇAMENTOO NÃO FOI CALCULADO", false, false, false, F},
    };
    f.buttonsTakeFocus = true;
    f.outputsFollowDocument = false;
    f.headerPageEnables = false;
    f.windowEnablesNumberCommands = false;
    f.mailShowsTotals = true;
    f.refusalKeepsFocus = false;
    f.copyAsksCount = false;
    f.cancellationTable = QStringLiteral("OrcCan");
    f.cancelWithoutChoice = true;
    f.copyKeepsBuyer = true;
    f.mailLine = QStringLiteral(" Orçamento nr: ");
    f.companyMailSubject = QStringLiteral("Orçamento");
    f.companyMailSwitch = true;
    f.pdfCopySetting = QStringLiteral("ArqConPasOrc.txt");
    f.pdfCopyPrefix = QStringLiteral("Orc_");
    f.pdfCopyDone = QStringLiteral("COPIA E F E T I V A D A !!! - PARA: ");
    f.comparisonCaption = QStringLiteral("ORÇAMENTO ATUAL: ");
    f.comparisonNumber = 9;
    f.comparisonTitle = QStringLiteral("Orçmento atual: ");
    f.changeCustomerQuestion = QStringLiteral("VOCE VAI TROCAR O CLIENTE DO ORÇAMENTO - Confirma?");
    f.changeCustomerDone = QStringLiteral("TROCA DE CLIENTE EFETIVADA NO ORÇAMENTO");
    f.changeCustomerCaption = QStringLiteral("Orçamento: ");
    return f;
}

// The warranty's footer: the quick header, the preview and the mail (the calculation tested
// first), its look-up; the mail names it as an order does. On the header page the options, the
// change of customer (its question asks whether to give up), the deletion and its situation.
// No copy, cancellation, PDF copy or comparison.
Kind::Footer warrantyFooter()
{
    Kind::Footer f;
    f.commands = {
        {C::QuickHeader, Row::Window, "CapaRapida", "Capa rápida", nullptr, nullptr, false, false, false, F},
        {C::Preview, Row::Window, "VerPed", "Ver garantia", "NÃO HÁ Garantia PARA VISUALIZAR!!!!",
         "GARANTIA NÃO FOI CALCULADO", false, true, false, F},
        {C::Mail, Row::Window, "EnviaEmail", "Enviar por email", "GARANTIA NÃO ESTÁ PREPARADO/FINALIZADO PARA O ENVIO",
         "GARANTIA NÃO FOI CALCULADO", true, true, false, F},
        {C::LastDocuments, Row::Window, "SpeedButton31", "Últimas garantias", nullptr, nullptr, false, false, false, F},
        {C::Adjust, Row::HeaderPage, "SpeedButton30", "AJUSTAR", nullptr, nullptr, false, false, false, F},
        {C::ChangeCustomer, Row::HeaderPage, "SpeedButton32", "TROCAR CLIENTE", nullptr, nullptr, false, false, false, F},
        {C::Delete, Row::HeaderPage, "SpeedButton29", "ELIMINAR GARANTIA", "NÃO HÁ Garantia PARA ELIMINAR!!!!", nullptr,
         false, false, false, F},
        {C::Situation, Row::HeaderPage, "SpeedButton52", "SITUAÇÃO DA GARANTIA", nullptr, nullptr, false, false, false, W},
    };
    f.mailLine = QStringLiteral(" Pedido nr: ");
    f.changeCustomerQuestion = QStringLiteral("VOCE VAI TROCAR O CLIENTE DO Garantia - ABORTA?");
    f.changeCustomerDone = QStringLiteral("TROCA DE CLIENTE EFETIVADO NA GARANTIA");
    f.changeCustomerCaption = QStringLiteral("Pedido: ");
    f.changeCustomerAsksAbort = true;
    f.refusedChangeKeepsCustomer = true;
    // its number stays registered, and so does its situation
    f.deletedMessage = QStringLiteral("Garantia eliminado!!!!!");
    f.deletionKeepsSituation = true;
    return f;
}

// The bonus order's footer: the quick header, the preview, the mail to the customer (the
// calculation tested first), its look-up; on the header page the options panel, the deletion,
// the change of customer and the copy. Its own mail line; the company's mail has a button of its own.
Kind::Footer bonusFooter()
{
    Kind::Footer f;
    f.commands = {
        {C::QuickHeader, Row::Window, "CapaRapida", "Capa rápida - F2", nullptr, nullptr, false, false, false, F},
        {C::Preview, Row::Window, "VerPed", "Visualiza Bon.", nullptr, "PEDIDO NÃO FOI CALCULADO", false, true, false, F},
        {C::Mail, Row::Window, "EnviaEmail", "Enviar por email para o cliente",
         "BONIFICAÇÃO NÃO ESTÁ PREPARADO/FINALIZADO PARA O ENVIO", "BONIFICAÇÃO NÃO FOI CALCULADO", true, true, false, F},
        {C::LastDocuments, Row::Window, "SpeedButton31", "Últimas bonif. - F3", nullptr, nullptr, false, false, false, F},
        {C::Adjust, Row::HeaderPage, "SpeedButton30", "AJUSTAR", kNoOrderToShow, nullptr, false, false, false, F},
        {C::Delete, Row::HeaderPage, "SpeedButton29", "ELIMINA BONIF.", "NÃO HÁ PEDIDO PARA ELIMINAR!!!!", nullptr, false,
         false, false, F},
        {C::ChangeCustomer, Row::HeaderPage, "SpeedButton32", "TROCAR CLIENTE", nullptr, nullptr, false, false, false, F},
        {C::Copy, Row::HeaderPage, "SpeedButton33", "COPIAR A BONIFIC.", kNoOrderToShow, "PEDIDO NÃO FOI CALCULADO", false,
         false, false, F},
    };
    f.copyKeepsBuyer = true;
    f.mailLine = QStringLiteral(" Bonificação nr: ");
    f.companyMailSubject = QStringLiteral("Bonificação");
    f.refusedChangeKeepsCustomer = true;
    f.changeCustomerQuestion = QStringLiteral("VOCE VAI TROCAR O CLIENTE DO PEDIDO - Confirma?");
    f.changeCustomerDone = QStringLiteral("TROCA DE CLIENTE EFETIVADA NO PEDIDO");
    f.changeCustomerCaption = QStringLiteral("Pedido: ");
    return f;
}

// The items windows.
Kind::ItemsWindow orderItemsWindow() { return {.name = QStringLiteral("TRepForDet040")}; }
Kind::ItemsWindow quoteItemsWindow()
{
    Kind::ItemsWindow w;
    w.name = QStringLiteral("TRepForDet005");
    w.marks = w.complementToColour = w.sizeTotal = w.rateByClass = w.tidyRenumbers = w.complementIntoDescription = false;
    w.modeless = w.refusesMinimise = w.repairTakesRates = w.sizesByPosition = w.chainStepRecalculatesAll = true;
    return w;
}
// The bonus's: modal, no deletion marks, rates, complement commands or size total; the size
// columns follow the product's positions and a step added to one chain reprices every item.
Kind::ItemsWindow bonusItemsWindow()
{
    Kind::ItemsWindow w;
    w.name = QStringLiteral("TRepForDet086");
    w.marks = w.complementToColour = w.sizeTotal = w.rateByClass = w.tidyRenumbers = w.complementIntoDescription = false;
    w.sizesByPosition = w.chainStepRecalculatesAll = true;
    return w;
}
Kind::ItemsWindow twinItemsWindow(const char* name)
{
    Kind::ItemsWindow w = orderItemsWindow();
    w.name = QString::fromUtf8(name);
    return w;
}

// The workbook and best-seller imports.
Kind::Import orderImport() { return {.excel = {}, .rankingAnyState = false, .rankingQuietOnTaken = false}; }
// The bonus's: six fields, the company's ST for the customer over the sheet's, whole quantities.
Kind::Import bonusImport()
{
    return {.excel = {.mapFields = 6, .addsToDuplicates = false, .wholeQuantities = true, .customerStOverSheet = true,
                      .countsInMessage = true},
            .rankingAnyState = false, .rankingQuietOnTaken = false};
}
Kind::Import quoteImport()
{
    return {.excel = {.mapFields = 6, .addsToDuplicates = false, .freeItems = true, .wholeQuantities = true,
                      .datedDiscounts = true, .tablePriceWhenUnmapped = true, .productPolicy = true,
                      .customerStOverSheet = true},
            .rankingAnyState = true, .rankingQuietOnTaken = true};
}

// The items page: the quote's line typed twice is changed or left, the discount comes from the
// product's policy, the last order shows on two labels, a dated discount ends on its date, the
// switches store "S"/"N" and the quote keeps neither the last ST nor a running-total switch.
Kind::ItemRules orderItemRules() { return {}; }
Kind::ItemRules quoteItemRules()
{
    Kind::ItemRules r;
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
}
// The bonus's line typed twice asks whether to change it.
Kind::ItemRules bonusItemRules()
{
    Kind::ItemRules r;
    r.duplicateAsksChange = true;
    r.itemsButton = "ITENS DA BONIFICAÇÃO";
    return r;
}
Kind::ItemRules twinItemRules(const char* itemsButton)
{
    Kind::ItemRules r = orderItemRules();
    r.itemsButton = itemsButton;
    return r;
}

// The calculations: the order's on the double value; the quote's one rounding of the exact value
// per step, discounts totalled per unit, every chain row in DES, and none of the order's outlet,
// Agilizar or company IPI switches.
Kind::Calculation orderCalculation() { return {}; }
Kind::Calculation quoteCalculation()
{
    return {.exactDecimal = true, .discountPerUnit = true, .zeroRowsInDes = true, .outletRule = false,
            .companyIpiSwitch = false, .agilizar = false, .valueOnItemsPage = true};
}
// The warranty claim's: the quote's steps, the document chain per unit off the IPI base and the
// value while it stays out of the item prices, and no customer exemption.
Kind::Calculation warrantyCalculation()
{
    Kind::Calculation c = quoteCalculation();
    c.documentChainPerUnit = true;
    c.customerExemption = false;
    // its price with taxes whatever the company's position 37
    c.readsTotalWithTaxes = false;
    c.changedElsewhere = QStringLiteral("GARANTIA ALTERADA EM OUTRA ESTAÇÃO - REFAÇA O CÁLCULO");
    return c;
}
// The claim's line typed twice asks whether to change it; its last price is the customer's
// latest earlier claim of the product, on two labels; a colour list posted passes over the
// colours already in the claim and takes every pending row of the claim with it.
Kind::ItemRules warrantyItemRules()
{
    Kind::ItemRules r = twinItemRules("ITENS DA GARANTIA");
    r.colourAfterDescription = true;
    r.duplicateAsksChange = true;
    r.lastPurchaseTwoLabels = true;
    r.lastPurchaseOwnDocuments = true;
    r.colourListClearsPending = true;
    r.colourListPassesStored = true;
    return r;
}
// The warranty's items window reprices nothing and keeps no item at quantity 0; its workbook
// import reads five map fields and takes the product's values for cells that are no number.
Kind::ItemsWindow warrantyItemsWindow()
{
    Kind::ItemsWindow w = twinItemsWindow("TRepForDet068");
    w.repricing = false;
    w.zeroQuantityKeepsOpen = true;
    w.sizesByPosition = true;
    w.marks = false;
    return w;
}
Kind::Import warrantyImport()
{
    Kind::Import i = orderImport();
    i.excel.mapFields = 5;
    i.excel.productValuesForText = true;
    i.excel.wholeQuantities = true;
    i.excel.customerStOverSheet = true;
    return i;
}
// The bonus's: the quote's exact steps, discounts per unit and every chain row in DES, no outlet
// rule or company IPI switch, the running total on the items page.
Kind::Calculation bonusCalculation()
{
    return {.exactDecimal = true, .discountPerUnit = true, .zeroRowsInDes = true, .outletRule = false,
            .companyIpiSwitch = false, .agilizar = false, .valueOnItemsPage = true,
            .changedElsewhere = QStringLiteral("BONIFICAÇÃO ALTERADA EM OUTRA ESTAÇÃO - REFAÇA O CÁLCULO")};
}

// The totals pages: the order's "Cálculo" with its policy checks; the quote's company checks,
// its remarks stored as they change.
Kind::Finish orderFinish()
{
    Kind::Finish f;
    f.historyHoldsShown = true;
    return f;
}
Kind::Finish quoteFinish()
{
    return {.policyChecks = false, .notesOnChange = true, .cifClearsRedispatch = true, .pendingOnEntry = true,
            .calculateCaption = QStringLiteral("Cálcula")};
}
// The warranty's remark is written at every change; entering a carrier, freight or payment field
// marks it uncalculated, and a CIF freight clears the redispatch.
Kind::Finish warrantyFinish()
{
    Kind::Finish f = orderFinish();
    f.notesOnChange = true;
    f.cifClearsRedispatch = true;
    f.pendingOnEntry = true;
    f.commissionMustBeNumber = true;
    f.historyHoldsShown = false;
    // "Cálculo" runs alone: no sales policy, no company checks, no preview
    f.policyChecks = false;
    f.companyChecks = false;
    f.historyYears = 5; // sixty months of the customer's claims
    f.calculationFailure = QStringLiteral("CÁLCULO NÃO EFETUADO - ");
    return f;
}

// The bonus order's totals page holds the carriers and the freight only; entering a carrier or the
// freight awaits the calculation; its freight list is CIF and FOB; its history lists orders,
// never the bonus.
Kind::Finish bonusFinish()
{
    Kind::Finish f = orderFinish();
    f.historyHoldsShown = false;
    f.carriersOnly = true;
    f.pendingOnEntry = true;
    f.policyChecks = false;
    f.conditionChecked = false;
    f.calculateCaption = QStringLiteral("Cálculo do pedido");
    f.freights = {QStringLiteral("CIF"), QStringLiteral("FOB")};
    return f;
}

// The entry windows of the warranty claim and the bonus order: their texts and look-ups; what
// their Parts leave as the order's is the order's.
Kind::Entry warrantyEntry()
{
    Kind::Entry e = orderEntry();
    e.pageTitles[0] = QStringLiteral("Capa garantia");
    e.pageTitles[1] = QStringLiteral("Itens da garantia");
    e.pageTitles[2] = QStringLiteral("Finaliza garantia");
    e.numberCaption = QStringLiteral("Num.Garantia");
    e.numberWidth = 8;
    e.closePending = e.newPending = QStringLiteral("GARANTIA NÃO FOI CALCULADO");
    e.missing = QStringLiteral("Garantia não existe");
    e.useAsNew.clear(); // a number without a claim is said, never offered for a new one
    e.inUse = QStringLiteral("GARANTIA sendo usado por outro usuáiro    ou    foi abortado indevidamente");
    e.abandon = QStringLiteral("ABANDONA O GARANTIA?");
    e.lookupWindow = QStringLiteral("TRepForDet069");
    e.sharedHeaderQuery = QStringLiteral("QGarCap");
    e.cancelledQuestion = false;
    e.openWarranties = false;
    e.fixedSellerRule = false;
    e.statusChoice = false;
    e.carrierOnInsert = false;
    e.sellersCopyNumber = false;
    e.companyNoteFlag.clear();
    e.companyNoteColumn.clear();
    e.orderFields = false;
    e.situationWithFirstItems = true;
    e.paymentForms = quoteEntry().paymentForms;
    // the order's columns, the open mark in the place of the sending state
    e.headerUpdateColumns = orderUpdateColumns();
    e.headerUpdateColumns.replace(e.headerUpdateColumns.indexOf(QStringLiteral("BORDERO")), QStringLiteral("SEL"));
    return e;
}
// The bonus order: the quote's header rules (no sending state, no open warranties, no fixed
// seller, no seller's number, no carrier on the first insert), its delivery always "..", no
// company note copied, six fields shown (the block number, payment condition, price table and
// purchase order carried unseen); the order's texts where its Parts keep them.
Kind::Entry bonusEntry()
{
    Kind::Entry e = orderEntry();
    e.pageTitles[0] = QStringLiteral("Capa bonificação");
    e.pageTitles[1] = QStringLiteral("Itens da bonificação");
    e.pageTitles[2] = QStringLiteral("Finaliza bonificação");
    e.closePending = QStringLiteral("BONIFICAÇÃO NÃO FOI CALCULADO");
    e.inUse = QStringLiteral("Bonificação sendo usado por outro usuáiro    ou    foi abortado indevidamente");
    e.lookupWindow = QStringLiteral("TRepForDet087");
    e.sharedHeaderQuery = QStringLiteral("QBonifCap");
    e.openWarranties = false;
    e.fixedSellerRule = false;
    e.statusChoice = false;
    e.carrierOnInsert = false;
    e.sellersCopyNumber = false;
    e.companyNoteFlag.clear();
    e.companyNoteColumn.clear();
    e.fixedDelivery = QStringLiteral("..");
    e.carriedHeaderFields = QStringList{QStringLiteral("PedidoRep"), QStringLiteral("CondicaoPagamento"),
                                        QStringLiteral("Referencia"), QStringLiteral("OrdCom"), QStringLiteral("DataEntrega")};
    e.headerUpdateColumns = orderUpdateColumns();
    e.headerUpdateColumns.removeOne(QStringLiteral("BORDERO"));
    e.paymentForms = quoteEntry().paymentForms;
    e.ready = {true, true, true};
    return e;
}

// What leaves each document.
Kind::Outputs orderOutputs()
{
    return {.xmlCopy = true, .copySubfolder = {}, .sheets = Kind::Sheets::OrderForms,
            .sheetTitle = QStringLiteral("Pedido: "), .sheetFile = QStringLiteral("Pedido_"),
            .layoutNames = Kind::LayoutNames::PrintLayouts};
}
// The quote's names of the layouts are the company registry's (the order's own list spells one apart).
Kind::Outputs quoteOutputs()
{
    return {.xmlCopy = true, .copySubfolder = QStringLiteral("Orcamentos"), .sheets = Kind::Sheets::QuoteForm,
            .sheetTitle = QStringLiteral("Orçamento: "), .sheetFile = QStringLiteral("Orcamento_"),
            .layoutNames = Kind::LayoutNames::CompanyRegistry};
}
// The warranty's copies beside the orders' in a folder of their own; no workbook.
Kind::Outputs warrantyOutputs()
{
    return {.xmlCopy = true, .copySubfolder = QStringLiteral("Garantias"), .sheets = Kind::Sheets::None,
            .sheetTitle = {}, .sheetFile = {}, .layoutNames = Kind::LayoutNames::PrintLayouts};
}
// The bonus order has neither a backup copy nor a workbook.
Kind::Outputs bonusOutputs()
{
    return {.xmlCopy = false, .copySubfolder = {}, .sheets = Kind::Sheets::None,
            .sheetTitle = {}, .sheetFile = {}, .layoutNames = Kind::LayoutNames::PrintLayouts};
}
} // namespace

// The order: its accounts (debts, commissions, history) hang on its number and its calculation
// takes the invoiced share; numbered from its register in the transfer database.
const SalesDocumentKind& SalesDocumentKind::order()
{
    static const Kind k({
        .tables = Tables{"CapPed", "ImpPed", "PerMul", "PerMulFin", "PERMULNF", "PedCom", "SitPed", "NfPed", "CONTPED",
                         DbId::Main, DbId::Trans, DbId::Trans, Base::LastRegisterRow, true, "QImpPed"},
        .words = Words{"DO PEDIDO", "PEDIDO", "O PEDIDO", "Inclusão de pedidos - 037", "Itens do pedido - 040"},
        .pages = Pages{},
        .buttons = Buttons{.programmedDate = true, .complement = true, .situation = true, .sendToCompany = true,
                           .invoices = true},
        .entry = orderEntry(),
        .itemRules = orderItemRules(),
        .itemsWindow = orderItemsWindow(),
        .import = orderImport(),
        .calculation = orderCalculation(),
        .finish = orderFinish(),
        .footer = orderFooter(),
        .outputs = orderOutputs(),
        .print = Print::Order,
    });
    return k;
}

// The quote lives in the main database beside the order, numbered from its highest header and
// registered in ORCCONT; it has no complement, situation or invoice rows.
const SalesDocumentKind& SalesDocumentKind::quote()
{
    static const Kind k({
        .tables = Tables{"OrcCap", "OrcCor", "OrcPerMul", "OrcPerMulFin", "PERMULNFOrc", "", "", "", "ORCCONT",
                         DbId::Main, DbId::Main, DbId::Main, Base::HighestHeader, false, "QOrcCor"},
        .words = Words{"DO ORÇAMENTO", "ORÇAMENTO", "O ORÇAMENTO", "Inclusão de orçamentos - 004", "Itens do orçamento - 005"},
        .pages = Pages{},
        .buttons = Buttons{.convertToOrder = true},
        .entry = quoteEntry(),
        .itemRules = quoteItemRules(),
        .itemsWindow = quoteItemsWindow(),
        .import = quoteImport(),
        .calculation = quoteCalculation(),
        .finish = quoteFinish(),
        .footer = quoteFooter(),
        .outputs = quoteOutputs(),
        .print = Print::Quote,
    });
    return k;
}

// The warranty claim lives in the transfer database with its situation rows; every block served
// (its print kind comes with the printing library).
const SalesDocumentKind& SalesDocumentKind::warranty()
{
    static const Kind k({
        .tables = Tables{"GarCap", "GarCor", "GarPerMul", "GarPerMulFin", "", "", "SitGar", "", "GARCONT",
                         DbId::Trans, DbId::Trans, DbId::Trans, Base::LastRegisterRow, false, "QGarCor"},
        .words = Words{"DA GARANTIA", "GARANTIA", "A GARANTIA", "Inclusão de garantia - 067", "Itens da garantia- 068"},
        .pages = Pages{},
        .buttons = Buttons{.situation = true},
        .entry = warrantyEntry(),
        .itemRules = warrantyItemRules(),
        .itemsWindow = warrantyItemsWindow(),
        .import = warrantyImport(),
        .calculation = warrantyCalculation(),
        .finish = warrantyFinish(),
        .footer = warrantyFooter(),
        .outputs = warrantyOutputs(),
        .print = Print::Warranty,
    });
    return k;
}

// The bonus order: main database, its own register; invoiced like an order. Its price splits by
// the header's taxed share alone (no share chains).
const SalesDocumentKind& SalesDocumentKind::bonus()
{
    static const Kind k({
        .tables = Tables{"BonifCap", "BonifCor", "BonifPerMul", "BonifPerMulFin", "", "", "", "NfPed", "BonifCONT",
                         DbId::Main, DbId::Trans, DbId::Main, Base::LastRegisterRow, false, "QBonifCor"},
        .words = Words{"DA BONIFICAÇÃO", "BONIFICAÇÃO", "A BONIFICAÇÃO", "Inclusão de bonificação - 085",
                       "Itens da bonificação- 086"},
        .pages = Pages{},
        .buttons = Buttons{.invoices = true},
        .entry = bonusEntry(),
        .itemRules = bonusItemRules(),
        .itemsWindow = bonusItemsWindow(),
        .import = bonusImport(),
        .calculation = bonusCalculation(),
        .finish = bonusFinish(),
        .footer = bonusFooter(),
        .outputs = bonusOutputs(),
        .print = Print::Bonus,
    });
    return k;
}

const QList<const SalesDocumentKind*>& SalesDocumentKind::all()
{
    static const QList<const SalesDocumentKind*> kinds{&order(), &quote(), &warranty(), &bonus()};
    return kinds;
}

const SalesDocumentKind& SalesDocumentKind::byComparisonNumber(int number)
{
    for (const SalesDocumentKind* k : all())
        if (!k->footer.comparisonCaption.isEmpty() && k->footer.comparisonNumber == number)
            return *k;
    return order();
}

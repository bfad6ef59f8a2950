// The order's kind: its tables and words, the blocks of its entry and items windows, its
// calculation, totals page, footer and outputs.
#include "orders/model/kinds/kind_blocks.h"

// Every block is written out whole, field by field, with designated initialisers: the build's
// field check fails on a field left out and the compiler on a positional list cut short (the
// warning below is an error here; the blocks carry no defaults of their own). A twin that
// behaves as the order names the order's value.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wmissing-field-initializers"

namespace kinds {

const QStringList& orderUpdateColumns()
{
    static const QStringList c{"PEDSEQREP", "CODIGOVENDEDOR", "CODIGOCLIENTE", "CODIGOFORNECEDOR",
                               "DATAPEDIDO", "DATAENTREGA", "COMPRADOR", "CONDICAOPAGAMENTO",
                               "COLECAO", "REFERENCIA", "BORDERO", "ORDCOM"};
    return c;
}

QStringList orderUpdateColumnsWithout(const char* column)
{
    QStringList c = orderUpdateColumns();
    c.removeOne(QString::fromLatin1(column));
    return c;
}

Kind::Entry orderEntry()
{
    return {
        .pageTitles = {QStringLiteral("Capa do pedido "), QStringLiteral("Itens do pedido"), QStringLiteral("Finaliza pedido")},
        .numberCaption = QStringLiteral("Pedido"),
        .numberWidth = 9,
        .loadedCaption = QStringLiteral("Pedido: "),
        .captionWithPlace = true,
        .closePending = QString::fromUtf8(kOrderNotCalculated),
        .newPending = QString::fromUtf8(kOrderNotCalculated),
        .headerFirst = QStringLiteral("DEVE SER GRAVADO A CAPA DO PEDIDO"),
        .missing = QStringLiteral("Pedido não existe"),
        .useAsNew = QStringLiteral("Deseja Usar este número para um pedido novo?"),
        .inUse = QStringLiteral("Pedido sendo usado por outro usuáiro    ou    foi abortado indevidamente"),
        .abandon = QStringLiteral("ABANDONA O PEDIDO?"),
        .lookupWindow = QStringLiteral("TRepForDet003"),
        .lookupOnF3 = true,
        .sharedHeaderQuery = QStringLiteral("QCapPed"),
        .restingColour = 0xF3F3F3,
        .abandonNoBlanksMark = false,
        .releaseOnClose = true,
        .situationPanelAfterNumber = false,
        .adjustCloseStaysOnPage = false,
        .cancelledQuestion = true,
        .openWarranties = true,
        .fixedSellerRule = true,
        .statusChoice = true,
        .carrierOnInsert = true,
        .sellersCopyNumber = true,
        .companyNoteFlag = QStringLiteral("OBSPED"),
        .companyNoteColumn = QStringLiteral("OBSERVACAO"),
        .companyNoteReplaces = false,
        .orderFields = true,
        .situationWithFirstItems = false,
        .fixedDelivery = {},
        .carriedHeaderFields = {},
        .headerUpdateColumns = orderUpdateColumns(),
        .paymentForms = {QStringLiteral("BOLETO"), QStringLiteral("CHEQUE"), QStringLiteral("DEPÓSITO"),
                         QStringLiteral("DESCONTO EM COMISSÃO"), QStringLiteral("BONIFICADO")},
        .ready = {.items = true, .finish = true, .footer = true},
    };
}

// The order's footer: the bottom bar and the header page's row, whose commands the window runs
// over its pages but the comparison; its buttons never take the focus from the number field.
Kind::Footer orderFooter()
{
    return {
        .commands = {
            {C::QuickHeader, Row::Window, "CapaRapida", "Capa rápida - F2", nullptr, nullptr, false, false, false, F},
            {C::LastDocuments, Row::Window, "UltPed", "Ult. pedidos - F3", nullptr, nullptr, false, false, false, F},
            {C::Preview, Row::Window, "VerPed", "Visualiza ped.", kNoOrderToShow, kOrderNotCalculated, false, true, false, F},
            {C::PdfCopy, Row::Window, "CopPdf", "Copia pdf", kNoOrderToShow, kOrderNotCalculated, false, true, false, F},
            {C::Mail, Row::Window, "EnviaEmail", "Env. por email", "PEDIDO NÃO ESTÁ PREPARADO/FINALIZADO PARA O ENVIO",
             kOrderNotCalculated, true, true, false, F},
            {C::ToExcel, Row::Window, "ParaExcel", "Para Excel", "", nullptr, false, false, false, F},
            {C::OrderLookup, Row::Window, "ConPed", "Cons.Pedidos", nullptr, nullptr, false, false, false, F},
            {C::OpenCustomer, Row::Window, "CadCli", "Acessa cliente", nullptr, nullptr, false, false, false, F},
            {C::Carriers, Row::Window, "CadTra", "Transport.", nullptr, nullptr, false, false, false, F},
            {C::Compare, Row::Window, "ComProd", "Comparativo", nullptr, nullptr, false, false, false, F},
            {C::Adjust, Row::HeaderPage, "SpeedButton30", "AJUSTAR", nullptr, nullptr, false, false, false, F},
            {C::ChangeCustomer, Row::HeaderPage, "TrocarCliente", "TROCAR CLIENTE", nullptr, nullptr, false, false, false, F},
            {C::CustomerRecord, Row::HeaderPage, "AcessaCadCliente", "ACESSA CAD.CLIENTE", nullptr, nullptr, false, false, false, F},
            {C::Copy, Row::HeaderPage, "CopiaPedido", "COPIA DO PEDIDO", kNoOrderToShow, kOrderNotCalculated, false, false,
             false, F},
            {C::Delete, Row::HeaderPage, "EliminarPedido", "ELIMINAR O PEDIDO", kNoOrderToDelete, nullptr, false, false, false, F},
            {C::Cancel, Row::HeaderPage, "SpeedButton52", "CANCELAR PEDIDO", kNoOrderToShow, nullptr, false, false, false, F},
            {C::Cycle, Row::HeaderPage, "CicloPed", "CICLO DO PEDIDO", nullptr, nullptr, false, false, false, F},
        },
        .buttonsTakeFocus = false,
        .outputsFollowDocument = true,
        .headerPageEnables = true,
        .windowEnablesNumberCommands = true,
        .mailShowsTotals = false,
        .refusalKeepsFocus = true,
        .cancellationTable = {},
        .progressStrip = false,
        .cancelWithoutChoice = false,
        .cancellationReloads = false,
        .copyKeepsBuyer = false,
        .copyAsksCount = true,
        .mailLine = QStringLiteral(" Pedido nr: "),
        .companyMailSubject = {},
        .companyMailSwitch = false,
        .mailSubject = {},
        .companyMailNamesCompany = false,
        .mailAttachment = Kind::Footer::MailAttachment::HandOffInEmailFolder,
        .pdfCopySetting = QStringLiteral("ArqConPas.TXT"),
        .pdfCopyPrefix = QStringLiteral("PED_"),
        .pdfCopyDone = QStringLiteral("COPIA E F E T I V A D A !!! Para: "),
        .comparisonCaption = QStringLiteral("Pedido ATUAL: "),
        .comparisonNumber = 0,
        .comparisonTitle = QStringLiteral("Pedido atual: "),
        .changeCustomerQuestion = QStringLiteral("VOCE VAI TROCAR O CLIENTE DO PEDIDO - Confirma?"),
        .changeCustomerDone = QStringLiteral("TROCA DE CLIENTE EFETIVADA NO PEDIDO"),
        .changeCustomerCaption = QStringLiteral("Pedido: "),
        .changeCustomerAsksAbort = false,
        .changeCustomerChecksLookup = false,
        .changeCustomerShowsPlace = true,
        .changeCustomerTakesContact = true,
        .changeCustomerReloads = false,
        .refusedChangeKeepsCustomer = false,
        .deletedMessage = QStringLiteral("Pedido eliminado!!!!!"),
        .deletionKeepsSituation = false,
    };
}

Kind::ItemsWindow orderItemsWindow()
{
    return {
        .name = QStringLiteral("TRepForDet040"),
        .marks = true,
        .complementToColour = true,
        .sizeTotal = true,
        .rateByClass = true,
        .tidyRenumbers = true,
        .complementIntoDescription = true,
        .modeless = false,
        .refusesMinimise = false,
        .repairTakesRates = false,
        .sizesByPosition = false,
        .chainStepRecalculatesAll = false,
        .zeroQuantityKeepsOpen = false,
        .footer = {Button{"Cadastro", "Desc.mult.para todos"}, Button{"SpeedButton4", "Desc.mult.para os sem desc."},
                   Button{"SpeedButton1", "Altera preço por referência"}, Button{"SpeedButton5", "Deleta item"},
                   Button{"SpeedButton6", "Deleta todos desc.mult."}, Button{"SpeedButton10", "Deleta todos os itens"},
                   Button{"SpeedButton14", "+ Opções"}, Button{"SpeedButton2", "Del.itens selecionados (1)"}},
        .typedListClose = "Sair",
        .ratesClose = "Retorna",
    };
}

Kind::Import orderImport()
{
    return {.excel = {.mapFields = 7, .addsToDuplicates = true, .freeItems = false, .wholeQuantities = false,
                      .datedDiscounts = false, .tablePriceWhenUnmapped = false, .productPolicy = false,
                      .customerStOverSheet = false, .productValuesForText = false, .countsInMessage = false},
            .rankingAnyState = false,
            .rankingQuietOnTaken = false};
}

const QStringList& orderAdjustBoxes()
{
    static const QStringList b{"Verificar", "Limpar", "PreAnt", "CalDes", "St", "MosTotPed", "PorLeitor"};
    return b;
}

// The boxes the order's first activation ticks from the agency record: the last ST, the
// running total and the barcode switch start unticked.
const QStringList& orderActivationBoxes()
{
    static const QStringList b{"Verificar", "Limpar", "PreAnt", "CalDes"};
    return b;
}

Kind::ItemRules orderItemRules()
{
    return {
        .duplicateAsksChange = false,
        .policyByProduct = false,
        .lastPurchaseTwoLabels = false,
        .datedDiscountEnds = false,
        .switchOff = u'0',
        .keepStStored = true,
        .totalSwitch = true,
        .referencesOfProductOnly = false,
        .itemsButton = "ITENS PED.",
        .colourAfterDescription = false,
        .lastPurchaseOwnDocuments = false,
        .colourListClearsPending = false,
        .colourListPassesStored = false,
        .clearsProductAfterSave = true,
        .adjustBoxes = orderAdjustBoxes(),
        .activationBoxes = orderActivationBoxes(),
    };
}

// The order's on the double value; the quote's one rounding of the exact value per step,
// discounts totalled per unit, every chain row in DES, and none of the order's outlet, Agilizar
// or company IPI switches.
Kind::Calculation orderCalculation()
{
    return {.exactDecimal = false, .discountPerUnit = false, .zeroRowsInDes = false, .outletRule = true,
            .companyIpiSwitch = true, .agilizar = true, .valueOnItemsPage = false, .documentChainPerUnit = false,
            .customerExemption = true, .readsPricesWithoutTaxes = true, .readsTotalWithTaxes = true,
            .changedElsewhere = {}};
}

// The order's "Cálculo" with its policy checks; the quote's company checks, its remarks stored
// as they change.
Kind::Finish orderFinish()
{
    return {
        .policyChecks = true,
        .notesOnChange = false,
        .cifClearsRedispatch = false,
        .pendingOnEntry = false,
        .commissionMustBeNumber = false,
        .conditionChecked = true,
        .calculateCaption = QStringLiteral("Cálculo"),
        .companyChecks = true,
        .calculationFailure = {},
        .historyHoldsShown = true,
        .historyYears = 0,
        .carriersOnly = false,
        .freights = {QStringLiteral("CIF"), QStringLiteral("FOB"), QStringLiteral("FOB EM NF")},
        .sendWindow = QStringLiteral("TRepForDet007"),
        .sendPresets = true,
    };
}

Kind::Outputs orderOutputs()
{
    return {.xmlCopy = true, .copySubfolder = {}, .sheets = Kind::Sheets::OrderForms,
            .sheetTitle = QStringLiteral("Pedido: "), .sheetFile = QStringLiteral("Pedido_"),
            .layoutNames = Kind::LayoutNames::PrintLayouts};
}

} // namespace kinds

// The order: its accounts (debts, commissions, history) hang on its number and its calculation
// takes the invoiced share; numbered from its register in the transfer database.
const SalesDocumentKind& SalesDocumentKind::order()
{
    static const SalesDocumentKind k({
        .tables = Tables{"CapPed", "ImpPed", "PerMul", "PerMulFin", "PERMULNF", "PedCom", "SitPed", "NfPed", "CONTPED",
                         DbId::Main, DbId::Trans, DbId::Trans, Base::LastRegisterRow, true, "QImpPed"},
        .words = Words{"DO PEDIDO", "PEDIDO", "O PEDIDO", "Inclusão de pedidos - 037", "Itens do pedido - 040",
                       "PEDIDO %1 NÃO ENCONTRADO"},
        .pages = Pages{.header = true, .items = true, .finish = true},
        .buttons = Buttons{.programmedDate = true, .complement = true, .convertToOrder = false, .situation = true,
                           .sendToCompany = true, .invoices = true},
        .entry = kinds::orderEntry(),
        .itemRules = kinds::orderItemRules(),
        .itemsWindow = kinds::orderItemsWindow(),
        .import = kinds::orderImport(),
        .calculation = kinds::orderCalculation(),
        .finish = kinds::orderFinish(),
        .footer = kinds::orderFooter(),
        .outputs = kinds::orderOutputs(),
        .print = Print::Order,
    });
    return k;
}

#pragma GCC diagnostic pop

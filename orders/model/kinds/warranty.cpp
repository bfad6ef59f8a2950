// The warranty claim's kind: what its Parts state apart from the order, every other field
// naming the order's value.
#include "orders/model/kinds/kind_blocks.h"

// Every block is written out whole, field by field, with designated initialisers: the build's
// field check fails on a field left out or a list written by position, the compiler on a
// positional list cut short (the warning below is an error here; the blocks carry no defaults
// of their own). A twin that behaves as the order names the order's value.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wmissing-field-initializers"

namespace kinds {

// The entry windows of the warranty claim and the bonus order: their texts and look-ups; what
// their Parts leave as the order's is named as the order's.
Kind::Entry warrantyEntry()
{
    const Kind::Entry order = orderEntry();
    // the order's columns, the open mark in the place of the sending state
    QStringList columns = orderUpdateColumns();
    columns.replace(columns.indexOf(QStringLiteral("BORDERO")), QStringLiteral("SEL"));
    return {
        .pageTitles = {QStringLiteral("Capa garantia"), QStringLiteral("Itens da garantia"), QStringLiteral("Finaliza garantia")},
        .numberCaption = QStringLiteral("Num.Garantia"),
        .numberWidth = 8,
        .loadedCaption = order.loadedCaption,
        .captionWithPlace = order.captionWithPlace,
        .closePending = QStringLiteral("GARANTIA NÃO FOI CALCULADO"),
        .newPending = QStringLiteral("GARANTIA NÃO FOI CALCULADO"),
        .headerFirst = order.headerFirst,
        .missing = QStringLiteral("Garantia não existe"),
        .useAsNew = {}, // a number without a claim is said, never offered for a new one
        .inUse = QStringLiteral("GARANTIA sendo usado por outro usuáiro    ou    foi abortado indevidamente"),
        .abandon = QStringLiteral("ABANDONA O GARANTIA?"),
        .lookupWindow = QStringLiteral("TRepForDet069"),
        .lookupOnF3 = false,
        .sharedHeaderQuery = QStringLiteral("QGarCap"),
        .restingColour = order.restingColour,
        .abandonNo = order.abandonNo,
        .releaseOnClose = order.releaseOnClose,
        .situationPanelAfterNumber = order.situationPanelAfterNumber,
        // its "Sair" leaves the number alone: the layout picked stays the one printed
        .adjustCloseStaysOnPage = true,
        .adjustShowsCompanyLayout = true,
        .cancelledQuestion = false,
        .openWarranties = false,
        .fixedSellerRule = false,
        .statusChoice = false,
        .carrierOnInsert = false,
        .sellersNumber = Kind::Entry::SellersNumber::Zero,
        .companyNoteFlag = {},
        .companyNoteColumn = {},
        .companyNote = order.companyNote,
        .orderFields = false,
        .situationWithFirstItems = true,
        .fixedDelivery = order.fixedDelivery,
        .carriedHeaderFields = order.carriedHeaderFields,
        .headerUpdateColumns = columns,
        .paymentForms = quotePaymentForms(),
        .ready = {.items = true, .finish = true, .footer = true},
    };
}

// The warranty's footer: the quick header, the preview and the mail (the calculation tested
// first), its look-up; the mail names it as an order does. On the header page the options, the
// change of customer (its question asks whether to give up), the deletion and its situation.
// No copy, cancellation, PDF copy or comparison.
Kind::Footer warrantyFooter()
{
    const Kind::Footer order = orderFooter();
    return {
        .commands = {
            {.command = C::QuickHeader, .row = Row::Window, .control = "CapaRapida", .caption = "Capa rápida",
             .notOpen = nullptr, .notCalculated = nullptr,
             .calculatedFirst = false, .needsOutputs = false, .numbers = false, .runner = F},
            {.command = C::Preview, .row = Row::Window, .control = "VerPed", .caption = "Ver garantia",
             .notOpen = "NÃO HÁ Garantia PARA VISUALIZAR!!!!", .notCalculated = "GARANTIA NÃO FOI CALCULADO",
             .calculatedFirst = false, .needsOutputs = true, .numbers = false, .runner = F},
            {.command = C::Mail, .row = Row::Window, .control = "EnviaEmail", .caption = "Enviar por email",
             .notOpen = "GARANTIA NÃO ESTÁ PREPARADO/FINALIZADO PARA O ENVIO", .notCalculated = "GARANTIA NÃO FOI CALCULADO",
             .calculatedFirst = true, .needsOutputs = true, .numbers = false, .runner = F},
            {.command = C::LastDocuments, .row = Row::Window, .control = "SpeedButton31", .caption = "Últimas garantias",
             .notOpen = nullptr, .notCalculated = nullptr,
             .calculatedFirst = false, .needsOutputs = false, .numbers = false, .runner = F},
            {.command = C::Adjust, .row = Row::HeaderPage, .control = "SpeedButton30", .caption = "AJUSTAR",
             .notOpen = nullptr, .notCalculated = nullptr,
             .calculatedFirst = false, .needsOutputs = false, .numbers = false, .runner = F},
            {.command = C::ChangeCustomer, .row = Row::HeaderPage, .control = "SpeedButton32", .caption = "TROCAR CLIENTE",
             .notOpen = nullptr, .notCalculated = nullptr,
             .calculatedFirst = false, .needsOutputs = false, .numbers = false, .runner = F},
            {.command = C::Delete, .row = Row::HeaderPage, .control = "SpeedButton29", .caption = "ELIMINAR GARANTIA",
             .notOpen = "NÃO HÁ GARANTIA PARA ELIMINAR!!!!", .notCalculated = nullptr,
             .calculatedFirst = false, .needsOutputs = false, .numbers = false, .runner = F},
            {.command = C::Situation, .row = Row::HeaderPage, .control = "SpeedButton52", .caption = "SITUAÇÃO DA GARANTIA",
             .notOpen = nullptr, .notCalculated = nullptr,
             .calculatedFirst = false, .needsOutputs = false, .numbers = false, .runner = W},
        },
        .buttonsTakeFocus = false,
        .outputsFollowDocument = false,
        .headerPageEnables = false,
        .windowEnablesNumberCommands = false,
        .mailShowsTotals = true,
        .mailKeepsLayout = true,
        .refusalKeepsFocus = false,
        .cancellationTable = {},
        .progressStrip = order.progressStrip,
        .copyKeepsBuyer = false,
        .copyCount = Kind::Footer::CopyCount::One,
        .mailLine = order.mailLine,
        .companyMailSubject = {},
        .companyMailSwitch = false,
        .mailSubject = order.mailSubject,
        .companyMailNames = Kind::Footer::MailNames::Customer,
        // the claim prints into the user's own folder: the mail takes the file its print wrote
        .mailAttachment = Kind::Footer::MailAttachment::PrintedPath,
        .pdfCopySetting = {},
        .pdfCopyPrefix = {},
        .pdfCopyDone = {},
        .comparisonCaption = {},
        .comparisonNumber = 0,
        .comparisonTitle = {},
        .changeCustomerQuestion = QStringLiteral("VOCE VAI TROCAR O CLIENTE DO Garantia - ABORTA?"),
        .changeCustomerDone = QStringLiteral("TROCA DE CLIENTE EFETIVADO NA GARANTIA"),
        .changeCustomerCaption = order.changeCustomerCaption,
        .changeCustomerAsks = Kind::Footer::ChangeQuestion::Abort,
        .changeCustomerChecksLookup = true,
        .changeCustomerShowsPlace = false,
        .changeCustomerTakesContact = false,
        .changeCustomerReloads = true,
        .refusedChangeKeepsCustomer = true,
        // its number stays registered, and so does its situation
        .deletedMessage = QStringLiteral("Garantia eliminado!!!!!"),
        .deletionKeepsSituation = true,
    };
}

// The warranty's: no repricing, no deletion marks, no item kept at quantity 0, the size columns
// by the product's positions; five footer buttons, no rates panel.
Kind::ItemsWindow warrantyItemsWindow()
{
    const Kind::ItemsWindow order = orderItemsWindow();
    return {
        .name = QStringLiteral("TRepForDet068"),
        .marks = false,
        .complementToColour = order.complementToColour,
        .sizeTotal = order.sizeTotal,
        .rateByClass = order.rateByClass,
        .tidyRenumbers = order.tidyRenumbers,
        .complementIntoDescription = order.complementIntoDescription,
        .showing = order.showing,
        .refusesMinimise = order.refusesMinimise,
        .repairTakesRates = order.repairTakesRates,
        .sizesByPosition = true,
        .chainStepRecalculatesAll = order.chainStepRecalculatesAll,
        .zeroQuantityKeepsOpen = true,
        .footer = {Button{.control = "Cadastro", .caption = "Desc.mult.para todos"},
                   Button{.control = "SpeedButton4", .caption = "Desc.mult.para os sem desc."},
                   Button{.control = "SpeedButton5", .caption = "Deleta item"},
                   Button{.control = "SpeedButton10", .caption = "Deleta todos os itens"},
                   Button{.control = "SpeedButton6", .caption = "Elim.todos desc.mult."}},
        .typedListClose = order.typedListClose,
        .ratesClose = order.ratesClose,
    };
}

// The warranty's: five map fields, whole quantities, the customer's ST over the sheet's and the
// product's values for cells that are no number; a claim with items asks nothing first.
Kind::Import warrantyImport()
{
    const Kind::Import order = orderImport();
    return {.excel = {.mapFields = 5, .addsToDuplicates = order.excel.addsToDuplicates,
                      .asksOverStoredItems = false, .freeItems = order.excel.freeItems,
                      .wholeQuantities = true, .datedDiscounts = order.excel.datedDiscounts,
                      .tablePriceWhenUnmapped = order.excel.tablePriceWhenUnmapped, .productPolicy = order.excel.productPolicy,
                      .customerStOverSheet = true, .productValuesForText = true,
                      .countsInMessage = order.excel.countsInMessage},
            .rankingAnyState = order.rankingAnyState,
            .rankingQuietOnTaken = order.rankingQuietOnTaken};
}

// The claim's line typed twice asks whether to change it; its last price is the customer's
// latest earlier claim of the product, on two labels; a colour list posted passes over the
// colours already in the claim and takes every pending row of the claim with it; its five
// boxes store "S"/"N", the first activation ticks all five from the record (the last ST too)
// and the running total shows after every line.
Kind::ItemRules warrantyItemRules()
{
    const Kind::ItemRules order = orderItemRules();
    return {
        .duplicateAsksChange = true,
        .policyByProduct = order.policyByProduct,
        .lastPurchaseTwoLabels = true,
        .datedDiscountEnds = order.datedDiscountEnds,
        .switchOff = u'N',
        .keepStStored = order.keepStStored,
        .totalSwitch = false,
        .referencesOfProductOnly = order.referencesOfProductOnly,
        .itemsButton = "ITENS DA GARANTIA",
        .colourAfterDescription = true,
        .lastPurchase = Kind::ItemRules::LastPurchase::OwnDocuments,
        .colourListClearsPending = true,
        .colourListPassesStored = true,
        .clearsProductAfterSave = order.clearsProductAfterSave,
        .adjustBoxes = twinAdjustBoxes(),
        .activationBoxes = twinAdjustBoxes(),
    };
}

// The warranty claim's: the quote's steps, the document chain per unit off the IPI base and the
// value while it stays out of the item prices, no customer exemption, and its price with taxes
// whatever the company's position 37.
Kind::Calculation warrantyCalculation()
{
    const Kind::Calculation order = orderCalculation();
    return {.exactDecimal = true, .discountPerUnit = true, .zeroRowsInDes = true, .outletRule = false,
            .companyIpiSwitch = false, .agilizar = false, .valueOnItemsPage = true, .documentChainPerUnit = true,
            .customerExemption = false, .readsPricesWithoutTaxes = order.readsPricesWithoutTaxes,
            .readsTotalWithTaxes = false,
            .changedElsewhere = QStringLiteral("GARANTIA ALTERADA EM OUTRA ESTAÇÃO - REFAÇA O CÁLCULO")};
}

// The warranty's remark is written at every change; entering a carrier, freight or payment field
// marks it uncalculated, a CIF freight clears the redispatch; "Cálculo do pedido" runs alone (no
// sales policy, company checks or preview); its freights are CIF and FOB; "Enviar para a
// fábrica" opens the claims' look-up, on no filter.
Kind::Finish warrantyFinish()
{
    const Kind::Finish order = orderFinish();
    return {
        .policyChecks = false,
        .notesOnChange = true,
        .cifClearsRedispatch = true,
        .pendingOnEntry = true,
        .commissionMustBeNumber = true,
        .conditionChecked = order.conditionChecked,
        .calculateCaption = QStringLiteral("Cálculo do pedido"),
        .companyChecks = false,
        .calculationFailure = QStringLiteral("CÁLCULO NÃO EFETUADO - "),
        .historyHoldsShown = false,
        .historyYears = 5, // sixty months of the customer's claims
        .carriersOnly = order.carriersOnly,
        .freights = {QStringLiteral("CIF"), QStringLiteral("FOB")},
        .sendWindow = QStringLiteral("TRepForDet069"),
        .sendPresets = false,
        .previewUnavailable = order.previewUnavailable,
    };
}

// The warranty's copies beside the orders' in a folder of their own; no workbook.
Kind::Outputs warrantyOutputs()
{
    return {.xmlCopy = true, .copySubfolder = QStringLiteral("Garantias"), .sheets = Kind::Sheets::None,
            .sheetTitle = {}, .sheetFile = {}, .layoutNames = Kind::LayoutNames::PrintLayouts};
}

// --- the swipes ---
// The claim's product list and document chain 16 rows on and 21 back, at once.
Kind::Swipes warrantySwipes()
{
    const Kind::Swipes order = orderSwipes();
    return {.productList = {.up = 16, .down = 21, .pauses = false}, .choiceList = order.choiceList,
            .documentChain = SwipeRows{.up = 16, .down = 21, .pauses = false}, .ranking = order.ranking};
}

} // namespace kinds

// The warranty claim lives in the transfer database with its situation rows; every block served
// (its print kind comes with the printing library).
const SalesDocumentKind& SalesDocumentKind::warranty()
{
    static const SalesDocumentKind k({
        .tables = Tables{.header = "GarCap", .lines = "GarCor", .discounts = "GarPerMul", .finals = "GarPerMulFin",
                         .invoiceDiscounts = "", .complement = "", .situation = "SitGar", .invoices = "",
                         .numbers = "GARCONT", .headerDatabase = DbId::Trans, .situationDatabase = DbId::Trans,
                         .numberDatabase = DbId::Trans, .base = Base::LastRegisterRow, .accounts = false,
                         .sharedItemsQuery = "QGarCor"},
        .words = Words{.messageNoun = "DA GARANTIA", .noun = "GARANTIA", .article = "A GARANTIA",
                       .entryTitle = "Inclusão de garantia - 067", .itemsTitle = "Itens da garantia- 068",
                       .notFound = "GARANTIA %1 NÃO ENCONTRADA"},
        .pages = Pages{.header = true, .items = true, .finish = true},
        .buttons = Buttons{.programmedDate = false, .complement = false, .convertToOrder = false, .situation = true,
                           .sendToCompany = false, .invoices = false},
        .entry = kinds::warrantyEntry(),
        .itemRules = kinds::warrantyItemRules(),
        .itemsWindow = kinds::warrantyItemsWindow(),
        .import = kinds::warrantyImport(),
        .calculation = kinds::warrantyCalculation(),
        .finish = kinds::warrantyFinish(),
        .footer = kinds::warrantyFooter(),
        .swipes = kinds::warrantySwipes(),
        .outputs = kinds::warrantyOutputs(),
        .print = Print::Warranty,
    });
    return k;
}

// --- the claims' look-up and its mail ---
const OrderListDescriptor& OrderListDescriptor::warranties069()
{
    const auto col = [](OrderListField f, const char* t) { return OrderListColumn::of(f, t); };
    using F = OrderListField;
    static const OrderListDescriptor d{
        .window = QStringLiteral("TRepForDet069"), .caption = QStringLiteral("Cons.garantia/ envia por email - 069"),
        .periodDays = 20, .periodMonths = 0, .searchOnOpen = true, .statusFilter = false, .sellerFilter = false,
        .sellerFilterActs = true, .sendingLine = false, .busyIndicator = true, .cancelled = Cancelled::Never,
        .red = Red::UnattendedRows, .seller = Seller::Name, .noSeller = QStringLiteral("SEM VENDEDOR"),
        .order = Order::Number, .greenAbove = 0, .editsInMemory = false, .kind = &SalesDocumentKind::warranty(),
        .previewCaller = OutputCaller::Entry,
        .columns = {col(F::Sel, "SEL"),
                    col(F::Pedido, "PEDIDO"),
                    col(F::PedidoVendedor, "Ped.Vend."),
                    col(F::DataPedido, "DATA PEDIDO"),
                    col(F::Cliente, "CLIENTE"),
                    col(F::Representada, "REPRESENTADA"),
                    col(F::DataEntrega, "DATA ENTREGA"),
                    col(F::DesMul, "DESCONTO MULT."),
                    col(F::Condicao, "CONDIÇÃO DE PAGAMENTO")},
        .hint = QStringLiteral("PARA ENVIAR O EMAIL VOCÊ DEVE SELECIONAR  O(S) PEDIDO(S)   (DOIS CLIQUES)"),
        .search = Search::PeriodLine, .periodEndCaption = {}, .titleLine = true, .hintLine = true,
        .viewCaption = QStringLiteral("Ver garantia"), .numberHint = {}, .swipes = std::nullopt,
    };
    return d;
}

// "Enviar por email" of the claims: the orders' subject, each claim left out named on a line.
const ListMailProfile& ListMailProfile::warranties()
{
    static const ListMailProfile p{
        .kind = &SalesDocumentKind::warranty, .caller = OutputCaller::Entry, .recipients = Recipients::Customer,
        .severalCustomers = QStringLiteral("GARANTIAS DE %1 CLIENTES - ENVIAR TODAS PARA %2?"), .leftOutTitle = {},
        .leftOutLine = QStringLiteral("GARANTIA %1 NÃO IMPRESSA - %2"), .notFound = QStringLiteral("garantia não encontrada"),
        .subjectForm = Subject::Text, .subject = QStringLiteral("Remessa de Pedidos"), .body = {},
    };
    return p;
}

#pragma GCC diagnostic pop

// The bonus order's kind: what its Parts state apart from the order, every other field naming
// the order's value.
#include "orders/model/kinds/kind_blocks.h"

// Every block is written out whole, field by field, with designated initialisers: the build's
// field check fails on a field left out or a list written by position, the compiler on a
// positional list cut short (the warning below is an error here; the blocks carry no defaults
// of their own). A twin that behaves as the order names the order's value.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wmissing-field-initializers"

namespace kinds {

// The bonus order: the quote's header rules (no sending state, no open warranties, no fixed
// seller, no seller's number, no carrier on the first insert), its delivery always "..", no
// company note copied, six fields shown (the block number, payment condition, price table and
// purchase order carried unseen); the order's texts where its Parts keep them.
Kind::Entry bonusEntry()
{
    const Kind::Entry order = orderEntry();
    return {
        .pageTitles = {QStringLiteral("Capa bonificação"), QStringLiteral("Itens da bonificação"),
                       QStringLiteral("Finaliza bonificação")},
        .numberCaption = order.numberCaption,
        .numberWidth = order.numberWidth,
        .loadedCaption = order.loadedCaption,
        .captionWithPlace = order.captionWithPlace,
        .closePending = QStringLiteral("BONIFICAÇÃO NÃO FOI CALCULADO"),
        .newPending = order.newPending,
        .headerFirst = order.headerFirst,
        .missing = order.missing,
        .useAsNew = order.useAsNew,
        .inUse = QStringLiteral("Bonificação sendo usado por outro usuáiro    ou    foi abortado indevidamente"),
        .abandon = order.abandon,
        .lookupWindow = QStringLiteral("TRepForDet087"),
        .lookupOnF3 = true,
        .sharedHeaderQuery = QStringLiteral("QBonifCap"),
        .restingColour = order.restingColour,
        .abandonNo = order.abandonNo,
        .releaseOnClose = order.releaseOnClose,
        .situationPanelAfterNumber = order.situationPanelAfterNumber,
        // its "Sair" leaves the number alone: the layout picked stays the one printed
        .adjustCloseStaysOnPage = true,
        .adjustShowsCompanyLayout = true,
        .cancelledQuestion = order.cancelledQuestion,
        .openWarranties = false,
        .fixedSellerRule = false,
        .statusChoice = false,
        .carrierOnInsert = false,
        .sellersNumber = Kind::Entry::SellersNumber::Zero,
        .companyNoteFlag = {},
        .companyNoteColumn = {},
        .companyNote = order.companyNote,
        .orderFields = order.orderFields,
        .situationWithFirstItems = order.situationWithFirstItems,
        .fixedDelivery = QStringLiteral(".."),
        .carriedHeaderFields = {QStringLiteral("PedidoRep"), QStringLiteral("CondicaoPagamento"), QStringLiteral("Referencia"),
                                QStringLiteral("OrdCom"), QStringLiteral("DataEntrega")},
        .headerUpdateColumns = orderUpdateColumnsWithout("BORDERO"),
        .paymentForms = quotePaymentForms(),
        .ready = {.items = true, .finish = true, .footer = true},
    };
}

// The bonus order's footer: the quick header, the preview, the mails to the customer and to the
// company (each a button of its own, the calculation tested first), its look-up; on the header
// page the options panel, the deletion, the change of customer and the copy. Both mails have
// the subject "Bonificação" and name the company in their body.
Kind::Footer bonusFooter()
{
    const Kind::Footer order = orderFooter();
    const char* const notReady = "BONIFICAÇÃO NÃO ESTÁ PREPARADO/FINALIZADO PARA O ENVIO";
    const char* const notCalculated = "BONIFICAÇÃO NÃO FOI CALCULADO";
    return {
        .commands = {
            {.command = C::QuickHeader, .row = Row::Window, .control = "CapaRapida", .caption = "Capa rápida - F2",
             .notOpen = nullptr, .notCalculated = nullptr,
             .calculatedFirst = false, .needsOutputs = false, .numbers = false, .runner = F},
            {.command = C::Preview, .row = Row::Window, .control = "VerPed", .caption = "Visualiza Bon.",
             .notOpen = kNoOrderToShow, .notCalculated = kOrderNotCalculated,
             .calculatedFirst = false, .needsOutputs = true, .numbers = false, .runner = F},
            {.command = C::Mail, .row = Row::Window, .control = "EnviaEmail", .caption = "Enviar por email para o cliente",
             .notOpen = notReady, .notCalculated = notCalculated,
             .calculatedFirst = true, .needsOutputs = true, .numbers = false, .runner = F},
            {.command = C::CompanyMail, .row = Row::Window, .control = "SpeedButton35", .caption = "Enviar por email para a representada",
             .notOpen = notReady, .notCalculated = notCalculated,
             .calculatedFirst = true, .needsOutputs = true, .numbers = false, .runner = F},
            {.command = C::LastDocuments, .row = Row::Window, .control = "SpeedButton31", .caption = "Últimas bonif. - F3",
             .notOpen = nullptr, .notCalculated = nullptr,
             .calculatedFirst = false, .needsOutputs = false, .numbers = false, .runner = F},
            {.command = C::Adjust, .row = Row::HeaderPage, .control = "SpeedButton30", .caption = "AJUSTAR",
             .notOpen = kNoOrderToShow, .notCalculated = nullptr,
             .calculatedFirst = false, .needsOutputs = false, .numbers = false, .runner = F},
            {.command = C::Delete, .row = Row::HeaderPage, .control = "SpeedButton29", .caption = "ELIMINA BONIF.",
             .notOpen = kNoOrderToDelete, .notCalculated = nullptr,
             .calculatedFirst = false, .needsOutputs = false, .numbers = false, .runner = F},
            {.command = C::ChangeCustomer, .row = Row::HeaderPage, .control = "SpeedButton32", .caption = "TROCAR CLIENTE",
             .notOpen = nullptr, .notCalculated = nullptr,
             .calculatedFirst = false, .needsOutputs = false, .numbers = false, .runner = F},
            {.command = C::Copy, .row = Row::HeaderPage, .control = "SpeedButton33", .caption = "COPIAR A BONIFIC.",
             .notOpen = kNoOrderToShow, .notCalculated = kOrderNotCalculated,
             .calculatedFirst = false, .needsOutputs = false, .numbers = false, .runner = F},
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
        .copyKeepsBuyer = true,
        .copyCount = Kind::Footer::CopyCount::One,
        .mailLine = QStringLiteral(" Bonificação nr: "),
        .companyMailSubject = QStringLiteral("Bonificação"),
        .companyMailSwitch = false,
        .mailSubject = QStringLiteral("Bonificação"),
        .companyMailNames = Kind::Footer::MailNames::Company,
        // the bonus prints into the user's own folder: the mail takes the file its print wrote
        .mailAttachment = Kind::Footer::MailAttachment::PrintedPath,
        .pdfCopySetting = {},
        .pdfCopyPrefix = {},
        .pdfCopyDone = {},
        .comparisonCaption = {},
        .comparisonNumber = 0,
        .comparisonTitle = {},
        .changeCustomerQuestion = order.changeCustomerQuestion,
        .changeCustomerDone = order.changeCustomerDone,
        .changeCustomerCaption = order.changeCustomerCaption,
        .changeCustomerAsks = Kind::Footer::ChangeQuestion::Confirm,
        .changeCustomerChecksLookup = true,
        .changeCustomerShowsPlace = false,
        .changeCustomerTakesContact = false,
        .changeCustomerReloads = true,
        .refusedChangeKeepsCustomer = true,
        .deletedMessage = order.deletedMessage,
        .deletionKeepsSituation = false,
    };
}

// The bonus's: modal, no deletion marks, rates, complement commands or size total; the size
// columns follow the product's positions and a step added to one chain reprices every item;
// five footer buttons in its own order.
Kind::ItemsWindow bonusItemsWindow()
{
    const Kind::ItemsWindow order = orderItemsWindow();
    return {
        .name = QStringLiteral("TRepForDet086"),
        .marks = false,
        .complementToColour = false,
        .sizeTotal = false,
        .rateByClass = false,
        .tidyRenumbers = false,
        .complementIntoDescription = false,
        .showing = order.showing,
        .refusesMinimise = order.refusesMinimise,
        .repairTakesRates = order.repairTakesRates,
        .sizesByPosition = true,
        .chainStepRecalculatesAll = true,
        .zeroQuantityKeepsOpen = order.zeroQuantityKeepsOpen,
        .footer = {Button{.control = "Cadastro", .caption = "Desc.mult.para todos"},
                   Button{.control = "SpeedButton6", .caption = "Elim.todos desc.mult."},
                   Button{.control = "SpeedButton5", .caption = "Deleta item"},
                   Button{.control = "SpeedButton10", .caption = "Deleta todos os itens"},
                   Button{.control = "SpeedButton4", .caption = "Desc.mult.para os sem desc."}},
        .typedListClose = order.typedListClose,
        .ratesClose = order.ratesClose,
    };
}

// The bonus's: six fields, the reference's price where no price column is mapped, the company's
// ST for the customer over the sheet's, whole quantities, the rows stored and refused counted at
// the end; a bonus with items asks nothing first.
Kind::Import bonusImport()
{
    const Kind::Import order = orderImport();
    return {.excel = {.mapFields = 6, .addsToDuplicates = false, .asksOverStoredItems = false, .freeItems = order.excel.freeItems, .wholeQuantities = true,
                      .datedDiscounts = order.excel.datedDiscounts,
                      .tablePriceWhenUnmapped = true, .productPolicy = order.excel.productPolicy,
                      .customerStOverSheet = true, .productValuesForText = order.excel.productValuesForText,
                      .countsInMessage = true},
            .rankingAnyState = order.rankingAnyState,
            .rankingQuietOnTaken = order.rankingQuietOnTaken};
}

// The bonus's line typed twice asks whether to change it; without a size grid its description
// ends with the colour; its five boxes store "S"/"N", the last ST is never read back and
// "Limpar" is only stored; the running total shows after every line.
Kind::ItemRules bonusItemRules()
{
    const Kind::ItemRules order = orderItemRules();
    return {
        .duplicateAsksChange = true,
        .policyByProduct = order.policyByProduct,
        .lastPurchaseTwoLabels = order.lastPurchaseTwoLabels,
        .datedDiscountEnds = order.datedDiscountEnds,
        .switchOff = u'N',
        .keepStStored = false,
        .totalSwitch = false,
        .referencesOfProductOnly = order.referencesOfProductOnly,
        .itemsButton = "ITENS DA BONIFICAÇÃO",
        .colourAfterDescription = true,
        .lastPurchase = order.lastPurchase,
        .colourListClearsPending = order.colourListClearsPending,
        .colourListPassesStored = order.colourListPassesStored,
        .clearsProductAfterSave = false,
        .adjustBoxes = twinAdjustBoxes(),
        .activationBoxes = order.activationBoxes,
    };
}

// The bonus's: the quote's exact steps, discounts per unit and every chain row in DES, no outlet
// rule or company IPI switch, the running total on the items page.
Kind::Calculation bonusCalculation()
{
    const Kind::Calculation order = orderCalculation();
    return {.exactDecimal = true, .discountPerUnit = true, .zeroRowsInDes = true, .outletRule = false,
            .companyIpiSwitch = false, .agilizar = false, .valueOnItemsPage = true,
            .documentChainPerUnit = order.documentChainPerUnit, .customerExemption = order.customerExemption,
            .readsPricesWithoutTaxes = order.readsPricesWithoutTaxes, .readsTotalWithTaxes = order.readsTotalWithTaxes,
            .changedElsewhere = QStringLiteral("BONIFICAÇÃO ALTERADA EM OUTRA ESTAÇÃO - REFAÇA O CÁLCULO")};
}

// The bonus order's totals page holds the carriers and the freight only; entering a carrier or the
// freight awaits the calculation; its freight list is CIF and FOB; its history lists orders,
// never the bonus.
Kind::Finish bonusFinish()
{
    const Kind::Finish order = orderFinish();
    return {
        .policyChecks = false,
        .notesOnChange = order.notesOnChange,
        .cifClearsRedispatch = order.cifClearsRedispatch,
        .pendingOnEntry = true,
        .commissionMustBeNumber = order.commissionMustBeNumber,
        .conditionChecked = false,
        .calculateCaption = QStringLiteral("Cálculo do pedido"),
        .companyChecks = order.companyChecks,
        .calculationFailure = order.calculationFailure,
        .historyHoldsShown = false,
        .historyYears = order.historyYears,
        .carriersOnly = true,
        .freights = {QStringLiteral("CIF"), QStringLiteral("FOB")},
        .sendWindow = {},
        .sendPresets = false,
        .previewUnavailable = QStringLiteral("IMPRESSÃO DA BONIFICAÇÃO NÃO DISPONÍVEL - A BONIFICAÇÃO FOI CALCULADA"),
    };
}

// The bonus order has neither a backup copy nor a workbook.
Kind::Outputs bonusOutputs()
{
    return {.xmlCopy = false, .copySubfolder = {}, .sheets = Kind::Sheets::None,
            .sheetTitle = {}, .sheetFile = {}, .layoutNames = Kind::LayoutNames::PrintLayouts};
}

// --- the swipes ---
// The bonus's lists swipe as the order's.
Kind::Swipes bonusSwipes()
{
    const Kind::Swipes order = orderSwipes();
    return {.productList = order.productList, .choiceList = order.choiceList, .documentChain = order.documentChain,
            .ranking = order.ranking};
}

} // namespace kinds

// The bonus order: main database, its own register; invoiced like an order. Its price splits by
// the header's taxed share alone (no share chains).
const SalesDocumentKind& SalesDocumentKind::bonus()
{
    static const SalesDocumentKind k({
        .tables = Tables{.header = "BonifCap", .lines = "BonifCor", .discounts = "BonifPerMul",
                         .finals = "BonifPerMulFin", .invoiceDiscounts = "", .complement = "", .situation = "",
                         .invoices = "NfPed", .numbers = "BonifCONT", .headerDatabase = DbId::Main,
                         .situationDatabase = DbId::Trans, .numberDatabase = DbId::Main, .base = Base::LastRegisterRow,
                         .accounts = false, .sharedItemsQuery = "QBonifCor"},
        .words = Words{.messageNoun = "DA BONIFICAÇÃO", .noun = "BONIFICAÇÃO", .article = "A BONIFICAÇÃO",
                       .entryTitle = "Inclusão de bonificação - 085", .itemsTitle = "Itens da bonificação- 086",
                       .notFound = "BONIFICAÇÃO %1 NÃO ENCONTRADA"},
        .pages = Pages{.header = true, .items = true, .finish = true},
        .buttons = Buttons{.programmedDate = false, .complement = false, .convertToOrder = false, .situation = false,
                           .sendToCompany = false, .invoices = true},
        .entry = kinds::bonusEntry(),
        .itemRules = kinds::bonusItemRules(),
        .itemsWindow = kinds::bonusItemsWindow(),
        .import = kinds::bonusImport(),
        .calculation = kinds::bonusCalculation(),
        .finish = kinds::bonusFinish(),
        .footer = kinds::bonusFooter(),
        .swipes = kinds::bonusSwipes(),
        .outputs = kinds::bonusOutputs(),
        .print = Print::Bonus,
    });
    return k;
}

// --- the bonuses' look-up and its mail ---
const OrderListDescriptor& OrderListDescriptor::bonuses087()
{
    const auto col = [](OrderListField f, const char* t) { return OrderListColumn::of(f, t); };
    using F = OrderListField;
    static const OrderListDescriptor d{
        .window = QStringLiteral("TRepForDet087"), .caption = QStringLiteral("Cons.bonif./ envia por email - 087"),
        .periodDays = 20, .periodMonths = 0, .searchOnOpen = true, .statusFilter = false, .sellerFilter = false,
        .sellerFilterActs = true, .sendingLine = false, .busyIndicator = true, .cancelled = Cancelled::Never,
        .red = Red::MarkColumn, .seller = Seller::Name, .noSeller = QStringLiteral("SEM VENDEDOR"),
        .order = Order::Number, .greenAbove = 0, .editsInMemory = false, .kind = &SalesDocumentKind::bonus(),
        .previewCaller = OutputCaller::Entry,
        .columns = {col(F::Sel, "SEL"),
                    col(F::Pedido, "BONIFIC."),
                    col(F::DataPedido, "DATA PEDIDO"),
                    col(F::Representada, "REPRESENTADA"),
                    col(F::Cliente, "CLIENTE")},
        .hint = {}, .search = Search::PeriodLine, .periodEndCaption = {}, .titleLine = true, .hintLine = false,
        .viewCaption = QStringLiteral("Ver bonificação"), .numberHint = {},
        .swipes = SwipeRows{.up = 16, .down = 21, .pauses = false},
    };
    return d;
}

// "Enviar por email para a representada e cliente": to the last bonus's company, a copy to its
// customer.
const ListMailProfile& ListMailProfile::bonuses()
{
    static const ListMailProfile p{
        .kind = &SalesDocumentKind::bonus, .caller = OutputCaller::Entry, .recipients = Recipients::CompanyCopyCustomer,
        .severalCustomers = QStringLiteral("BONIFICAÇÕES DE %1 REPRESENTADAS/CLIENTES - ENVIAR TODAS PARA %2?"),
        .leftOutTitle = QStringLiteral("BONIFICAÇÕES NÃO ENVIADAS:"),
        .leftOutLine = QStringLiteral("BONIFICAÇÃO %1 NÃO IMPRESSA - %2"), .notFound = QStringLiteral("bonificação não encontrada"),
        .subjectForm = Subject::Text, .subject = QStringLiteral("Bonificação"), .body = {},
    };
    return p;
}

#pragma GCC diagnostic pop

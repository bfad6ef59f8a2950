// The quote's kind: what its Parts state apart from the order, every other field naming the
// order's value.
#include "orders/model/kinds/kind_blocks.h"

// Every block is written out whole, field by field, with designated initialisers: the build's
// field check fails on a field left out or a list written by position, the compiler on a
// positional list cut short (the warning below is an error here; the blocks carry no defaults
// of their own). A twin that behaves as the order names the order's value.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wmissing-field-initializers"

namespace kinds {

const QStringList& quotePaymentForms()
{
    static const QStringList f{QStringLiteral("BOLETO"),           QStringLiteral("CHEQUE"),
                               QStringLiteral("DEPÓSITO"),         QStringLiteral("DESCONTO EM COMISSÃO"),
                               QStringLiteral("VL PARCIAL 50/50"), QStringLiteral("VL PARCIAL 75/25"),
                               QStringLiteral("VL TOTAL"),         QStringLiteral("VL PARCIAL")};
    return f;
}

// The quote: no sending state, open warranties or fixed seller; its company note replaces
// the typed one; the seller's number is always 0 and its status (BORDERO) is never rewritten
// by the header; a number reserved stays held when the window closes.
Kind::Entry quoteEntry()
{
    const Kind::Entry order = orderEntry();
    return {
        .pageTitles = {QStringLiteral("Capa orçamento"), QStringLiteral("Itens do orçamento"), QStringLiteral("Finaliza orçamento")},
        .numberCaption = QStringLiteral("Num. orçamento"),
        .numberWidth = 8,
        .loadedCaption = QStringLiteral("Orçcamento: "),
        .captionWithPlace = false,
        .closePending = QStringLiteral("ORÇAMENTO NÃO FOI CALCULADO"),
        .newPending = order.newPending,
        .headerFirst = order.headerFirst,
        .missing = QStringLiteral("Orçamento não existe"),
        .useAsNew = QStringLiteral("Deseja Usar este número para um orçamento novo?"),
        .inUse = QStringLiteral("Orçametno sendo usado por outro usuáiro    ou    foi abortado indevidamente"),
        .abandon = QStringLiteral("ABANDONA O Orçamento?"),
        .lookupWindow = {},
        .lookupOnF3 = true,
        .sharedHeaderQuery = QStringLiteral("QOrcCap"),
        .restingColour = 0xF4ECE3,
        .abandonNo = Kind::Entry::AbandonNo::BlanksMark,
        .releaseOnClose = false,
        .situationPanelAfterNumber = true,
        .adjustCloseStaysOnPage = true,
        .adjustShowsCompanyLayout = true,
        .cancelledQuestion = false,
        .openWarranties = false,
        .fixedSellerRule = false,
        .statusChoice = false,
        .carrierOnInsert = false,
        .sellersNumber = Kind::Entry::SellersNumber::Zero,
        .companyNoteFlag = QStringLiteral("OBSORC"),
        .companyNoteColumn = QStringLiteral("OBSERVACAOORC"),
        .companyNote = Kind::Entry::CompanyNote::Replaces,
        .orderFields = order.orderFields,
        .situationWithFirstItems = order.situationWithFirstItems,
        .fixedDelivery = order.fixedDelivery,
        .carriedHeaderFields = order.carriedHeaderFields,
        .headerUpdateColumns = orderUpdateColumnsWithout("BORDERO"),
        .paymentForms = quotePaymentForms(),
        .ready = {.items = true, .finish = true, .footer = true},
    };
}

// The quote's footer, both rows its own: its cancellation date in a table of its own (its
// numbers are counted apart from the orders', so the orders' complement rows are no place for
// it), a copy keeps its buyer, and the company gets a mail of its own.
Kind::Footer quoteFooter()
{
    const Kind::Footer order = orderFooter();
    return {
        .commands = {
            {.command = C::QuickHeader, .row = Row::Window, .control = "CapaRapida", .caption = "Capa rápida - F2",
             .notOpen = nullptr, .notCalculated = nullptr,
             .calculatedFirst = false, .needsOutputs = false, .numbers = false, .runner = F},
            {.command = C::LastDocuments, .row = Row::Window, .control = "SpeedButton31", .caption = "Últimos orçam. - F3",
             .notOpen = nullptr, .notCalculated = nullptr,
             .calculatedFirst = false, .needsOutputs = false, .numbers = false, .runner = F},
            {.command = C::Preview, .row = Row::Window, .control = "VerPed", .caption = "Visualiza Orc.",
             .notOpen = kNoOrderToShow, .notCalculated = kOrderNotCalculated,
             .calculatedFirst = false, .needsOutputs = true, .numbers = false, .runner = F},
            {.command = C::ToExcel, .row = Row::Window, .control = "ParaExcel", .caption = "Para Excel",
             .notOpen = nullptr, .notCalculated = nullptr,
             .calculatedFirst = false, .needsOutputs = false, .numbers = false, .runner = F},
            {.command = C::PdfCopy, .row = Row::Window, .control = "CopPdf", .caption = "Copia pdf",
             .notOpen = kNoOrderToShow, .notCalculated = "ORÇAMENTO NÃO FOI CALCULADO",
             .calculatedFirst = false, .needsOutputs = true, .numbers = false, .runner = F},
            {.command = C::Mail, .row = Row::Window, .control = "EnviaEmail", .caption = "Enviar por email",
             .notOpen = "PEDIDO NÃO ESTÁ PREPARADO/FINALIZADO PARA O ENVIO", .notCalculated = kOrderNotCalculated,
             .calculatedFirst = true, .needsOutputs = true, .numbers = false, .runner = F},
            {.command = C::Compare, .row = Row::Window, .control = "ComProd", .caption = "Comparativo",
             .notOpen = nullptr, .notCalculated = nullptr,
             .calculatedFirst = false, .needsOutputs = false, .numbers = true, .runner = F},
            {.command = C::Adjust, .row = Row::HeaderPage, .control = "SpeedButton30", .caption = "AJUSTAR",
             .notOpen = kNoOrderToShow, .notCalculated = nullptr,
             .calculatedFirst = false, .needsOutputs = false, .numbers = false, .runner = F},
            {.command = C::ChangeCustomer, .row = Row::HeaderPage, .control = "SpeedButton32", .caption = "TROCAR CLIENTE",
             .notOpen = nullptr, .notCalculated = nullptr,
             .calculatedFirst = false, .needsOutputs = false, .numbers = false, .runner = F},
            {.command = C::Copy, .row = Row::HeaderPage, .control = "SpeedButton33", .caption = "COPIAR O ORÇAMENTO",
             .notOpen = "NÃO HÁ ORÇAMENTO PARA VISUALIZAR!!!!", .notCalculated = "ORÇAMENTO NÃO FOI CALCULADO",
             .calculatedFirst = false, .needsOutputs = false, .numbers = false, .runner = F},
            {.command = C::Delete, .row = Row::HeaderPage, .control = "SpeedButton29", .caption = "ELIMINA ORÇAM.",
             .notOpen = kNoOrderToDelete, .notCalculated = nullptr,
             .calculatedFirst = false, .needsOutputs = false, .numbers = false, .runner = F},
            {.command = C::Cancel, .row = Row::HeaderPage, .control = "SpeedButton52", .caption = "CANCELAR ORÇAMENTO",
             .notOpen = kNoOrderToShow, .notCalculated = nullptr,
             .calculatedFirst = false, .needsOutputs = false, .numbers = false, .runner = F},
            {.command = C::Convert, .row = Row::HeaderPage, .control = "CicloPed", .caption = "TRANSFORMA EM PEDIDO",
             .notOpen = "NÃO HÁ ORÇAMENTO PARA TRANSFORMAR EM PEDIDO!!!!", .notCalculated = "ORÇAMENTOO NÃO FOI CALCULADO",
             .calculatedFirst = false, .needsOutputs = false, .numbers = false, .runner = F},
        },
        .buttonsTakeFocus = true,
        .outputsFollowDocument = false,
        .headerPageEnables = false,
        .windowEnablesNumberCommands = false,
        .mailShowsTotals = true,
        .mailKeepsLayout = false,
        .refusalKeepsFocus = false,
        .cancellationTable = QStringLiteral("OrcCan"),
        .progressStrip = true,
        .copyKeepsBuyer = true,
        .copyCount = Kind::Footer::CopyCount::One,
        .mailLine = QStringLiteral(" Orçamento nr: "),
        .companyMailSubject = QStringLiteral("Orçamento"),
        .companyMailSwitch = true,
        .mailSubject = order.mailSubject,
        .companyMailNames = Kind::Footer::MailNames::Customer,
        .mailAttachment = order.mailAttachment,
        .pdfCopySetting = QStringLiteral("ArqConPasOrc.txt"),
        .pdfCopyPrefix = QStringLiteral("Orc_"),
        .pdfCopyDone = QStringLiteral("COPIA E F E T I V A D A !!! - PARA: "),
        .comparisonCaption = QStringLiteral("ORÇAMENTO ATUAL: "),
        .comparisonNumber = 9,
        .comparisonTitle = QStringLiteral("Orçmento atual: "),
        .changeCustomerQuestion = QStringLiteral("VOCE VAI TROCAR O CLIENTE DO ORÇAMENTO - Confirma?"),
        .changeCustomerDone = QStringLiteral("TROCA DE CLIENTE EFETIVADA NO ORÇAMENTO"),
        .changeCustomerCaption = QStringLiteral("Orçamento: "),
        .changeCustomerAsks = Kind::Footer::ChangeQuestion::Confirm,
        .changeCustomerChecksLookup = true,
        .changeCustomerShowsPlace = false,
        .changeCustomerTakesContact = false,
        .changeCustomerReloads = true,
        .refusedChangeKeepsCustomer = false,
        .deletedMessage = order.deletedMessage,
        .deletionKeepsSituation = false,
    };
}

// The quote's: modeless, refuses to be minimised, no deletion marks, class rates or complement
// commands; its registry repair takes the rates and a chain step reprices every item.
Kind::ItemsWindow quoteItemsWindow()
{
    return {
        .name = QStringLiteral("TRepForDet005"),
        .marks = false,
        .complementToColour = false,
        .sizeTotal = false,
        .rateByClass = false,
        .tidyRenumbers = false,
        .complementIntoDescription = false,
        .showing = Kind::ItemsWindow::Showing::Modeless,
        .refusesMinimise = true,
        .repairTakesRates = true,
        .sizesByPosition = true,
        .chainStepRecalculatesAll = true,
        .zeroQuantityKeepsOpen = false,
        .footer = {Button{.control = "Cadastro", .caption = "Desc.mult.para todos"},
                   Button{.control = "SpeedButton4", .caption = "Desc.mult.para os sem desc."},
                   Button{.control = "SpeedButton1", .caption = "Altera preço por referência"},
                   Button{.control = "SpeedButton5", .caption = "Deleta item"},
                   Button{.control = "SpeedButton6", .caption = "Deleta todos desc.mult."},
                   Button{.control = "SpeedButton10", .caption = "Deleta todos os itens"},
                   Button{.control = "SpeedButton14", .caption = "+ Opções"}},
        .typedListClose = "Sai",
        .ratesClose = "CANCELA",
    };
}

Kind::Import quoteImport()
{
    return {.excel = {.mapFields = 6, .addsToDuplicates = false, .asksOverStoredItems = false, .freeItems = true, .wholeQuantities = true,
                      .datedDiscounts = true, .tablePriceWhenUnmapped = true, .productPolicy = true,
                      .customerStOverSheet = true, .productValuesForText = false, .countsInMessage = false},
            .rankingAnyState = true,
            .rankingQuietOnTaken = true};
}

// The quote's line typed twice is changed or left, the discount comes from the product's
// policy, the last order shows on two labels, a dated discount ends on its date, the switches
// store "S"/"N" and the quote keeps neither the last ST nor a running-total switch.
Kind::ItemRules quoteItemRules()
{
    const Kind::ItemRules order = orderItemRules();
    QStringList boxes = orderAdjustBoxes();
    boxes.removeOne(QStringLiteral("MosTotPed"));
    return {
        .duplicateAsksChange = true,
        .policyByProduct = true,
        .lastPurchaseTwoLabels = true,
        .datedDiscountEnds = true,
        .switchOff = u'N',
        .keepStStored = false,
        .totalSwitch = false,
        .referencesOfProductOnly = true,
        .itemsButton = "ITENS DO ORÇAM.",
        .colourAfterDescription = order.colourAfterDescription,
        .lastPurchase = order.lastPurchase,
        .colourListClearsPending = order.colourListClearsPending,
        .colourListPassesStored = order.colourListPassesStored,
        .clearsProductAfterSave = order.clearsProductAfterSave,
        .adjustBoxes = boxes,
        .activationBoxes = order.activationBoxes,
    };
}

Kind::Calculation quoteCalculation()
{
    const Kind::Calculation order = orderCalculation();
    return {.exactDecimal = true, .discountPerUnit = true, .zeroRowsInDes = true, .outletRule = false,
            .companyIpiSwitch = false, .agilizar = false, .valueOnItemsPage = true,
            .documentChainPerUnit = order.documentChainPerUnit, .customerExemption = order.customerExemption,
            .readsPricesWithoutTaxes = order.readsPricesWithoutTaxes, .readsTotalWithTaxes = order.readsTotalWithTaxes,
            .changedElsewhere = order.changedElsewhere};
}

Kind::Finish quoteFinish()
{
    const Kind::Finish order = orderFinish();
    return {
        .policyChecks = false,
        .notesOnChange = true,
        .cifClearsRedispatch = true,
        .pendingOnEntry = true,
        .commissionMustBeNumber = order.commissionMustBeNumber,
        .conditionChecked = order.conditionChecked,
        .calculateCaption = QStringLiteral("Cálcula"),
        .companyChecks = order.companyChecks,
        .calculationFailure = order.calculationFailure,
        .historyHoldsShown = false,
        .historyYears = order.historyYears,
        .carriersOnly = order.carriersOnly,
        .freights = order.freights,
        .sendWindow = {},
        .sendPresets = false,
        .previewUnavailable = order.previewUnavailable,
    };
}

// The quote's names of the layouts are the company registry's (the order's own list spells one apart).
Kind::Outputs quoteOutputs()
{
    return {.xmlCopy = true, .copySubfolder = QStringLiteral("Orcamentos"), .sheets = Kind::Sheets::QuoteForm,
            .sheetTitle = QStringLiteral("Orçamento: "), .sheetFile = QStringLiteral("Orcamento_"),
            .layoutNames = Kind::LayoutNames::CompanyRegistry};
}

// --- the swipes ---
// The quote's product list 16 on and 21 back without a pause, the look-up list 13 on and 21
// back, the best sellers 16 either way.
Kind::Swipes quoteSwipes()
{
    const Kind::Swipes order = orderSwipes();
    return {.productList = {.up = 16, .down = 21, .pauses = false},
            .choiceList = SwipeRows{.up = 13, .down = 21, .pauses = true}, .documentChain = order.documentChain,
            .ranking = SwipeRows{.up = 16, .down = 16, .pauses = true}};
}

} // namespace kinds

// The quote lives in the main database beside the order, numbered from its highest header and
// registered in ORCCONT; it has no complement, situation or invoice rows.
const SalesDocumentKind& SalesDocumentKind::quote()
{
    static const SalesDocumentKind k({
        .tables = Tables{.header = "OrcCap", .lines = "OrcCor", .discounts = "OrcPerMul", .finals = "OrcPerMulFin",
                         .invoiceDiscounts = "PERMULNFOrc", .complement = "", .situation = "", .invoices = "",
                         .numbers = "ORCCONT", .headerDatabase = DbId::Main, .situationDatabase = DbId::Main,
                         .numberDatabase = DbId::Main, .base = Base::HighestHeader, .accounts = false,
                         .sharedItemsQuery = "QOrcCor"},
        .words = Words{.messageNoun = "DO ORÇAMENTO", .noun = "ORÇAMENTO", .article = "O ORÇAMENTO",
                       .entryTitle = "Inclusão de orçamentos - 004", .itemsTitle = "Itens do orçamento - 005",
                       .notFound = "ORÇAMENTO %1 NÃO ENCONTRADO"},
        .pages = Pages{.header = true, .items = true, .finish = true},
        .buttons = Buttons{.programmedDate = false, .complement = false, .convertToOrder = true, .situation = false,
                           .sendToCompany = false, .invoices = false},
        .entry = kinds::quoteEntry(),
        .itemRules = kinds::quoteItemRules(),
        .itemsWindow = kinds::quoteItemsWindow(),
        .import = kinds::quoteImport(),
        .calculation = kinds::quoteCalculation(),
        .finish = kinds::quoteFinish(),
        .footer = kinds::quoteFooter(),
        .swipes = kinds::quoteSwipes(),
        .outputs = kinds::quoteOutputs(),
        .print = Print::Quote,
    });
    return k;
}

// --- the quote's look-up and its mail ---
const OrderListDescriptor& OrderListDescriptor::quotes006()
{
    const auto col = [](OrderListField f, const char* t) { return OrderListColumn::of(f, t); };
    using F = OrderListField;
    static const OrderListDescriptor d{
        .window = QStringLiteral("TRepForDet006"), .caption = QStringLiteral("Cons.orçamento/envia por email-006"),
        .periodDays = 30, .periodMonths = 0, .searchOnOpen = true, .statusFilter = false, .sellerFilter = true,
        .sellerFilterActs = false, .sendingLine = false, .busyIndicator = true, .cancelled = Cancelled::Never,
        .red = Red::CancelledRows, .seller = Seller::Name, .noSeller = QStringLiteral("SEM VENDEDOR"),
        .order = Order::Number, .greenAbove = 3, .editsInMemory = true, .kind = &SalesDocumentKind::quote(),
        .previewCaller = OutputCaller::Entry,
        .columns = {col(F::Sel, "SEL"),
                    col(F::Pedido, "ORÇAMENTO"),
                    col(F::DataPedido, "Data"),
                    col(F::Representada, "REPRESENTADA"),
                    col(F::Cliente, "CLIENTE"),
                    col(F::Condicao, "CondicaoPagamento"),
                    col(F::DataEntrega, "DataEntrega"),
                    col(F::DesMul, "DesMul")},
        .hint = QStringLiteral("PARA ENVIAR O EMAIL VOCÊ DEVE SELECIONAR  O(S) ORÇAMETNOS (S)   (DOIS CLIQUES)"),
        .search = Search::Bar, .periodEndCaption = {}, .titleLine = true, .hintLine = false,
        .viewCaption = QStringLiteral("Ver orçamento"), .numberHint = QStringLiteral("Acessao o orçamento direto"),
        .swipes = SwipeRows{.up = 12, .down = 23, .pauses = false},
    };
    return d;
}

// "Enviar por email" of the quote look-up: the subject "ORC. DE: " with the agency and the
// numbers, the body its customers.
const ListMailProfile& ListMailProfile::quotes()
{
    static const ListMailProfile p{
        .kind = &SalesDocumentKind::quote, .caller = OutputCaller::Entry, .recipients = Recipients::Customer,
        .severalCustomers = QStringLiteral("ORÇAMENTOS DE %1 CLIENTES - ENVIAR TODOS PARA %2?"),
        .leftOutTitle = QStringLiteral("ORÇAMENTOS NÃO ENVIADOS:"), .leftOutLine = QStringLiteral("%1 - %2"),
        .notFound = QStringLiteral("orçamento não encontrado"), .subjectForm = Subject::AgencyAndNumbers,
        .subject = QStringLiteral("ORC. DE: "), .body = QStringLiteral("ORÇAMENTO DE:"),
    };
    return p;
}

#pragma GCC diagnostic pop

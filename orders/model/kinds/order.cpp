// The order's kind: its tables and words, the blocks of its entry and items windows, its
// calculation, totals page, footer and outputs.
#include "orders/model/kinds/kind_blocks.h"

// Every block is written out whole, field by field, with designated initialisers: the build's
// field check fails on a field left out or a list written by position, the compiler on a
// positional list cut short (the warning below is an error here; the blocks carry no defaults
// of their own). A twin that behaves as the order names the order's value.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wmissing-field-initializers"

namespace kinds {

// The list is built on the first call and every caller gets a reference to that one object, so a
// kind that needs a variant must copy it first, as orderUpdateColumnsWithout does. The position of
// a name counts, since the columns are saved in this order; a name inserted here also reaches the
// twins that subtract from the list.
const QStringList& orderUpdateColumns()
{
    // Twelve column names. A twin drops one by its exact text, so respelling a name here, even in
    // case alone, also needs the callers of orderUpdateColumnsWithout changed.
    static const QStringList c{"PEDSEQREP", "CODIGOVENDEDOR", "CODIGOCLIENTE", "CODIGOFORNECEDOR",
                               "DATAPEDIDO", "DATAENTREGA", "COMPRADOR", "CONDICAOPAGAMENTO",
                               "COLECAO", "REFERENCIA", "BORDERO", "ORDCOM"};
    return c;
}

// Gives a twin the order's saves minus a column it does not store, keeping the others in their
// order. The bonus passes "BORDERO": eleven names remain and "REFERENCIA" is followed directly by
// "ORDCOM".
QStringList orderUpdateColumnsWithout(const char* column)
{
    // The copy is what protects the shared list: QStringList shares its data until written to, and
    // the removal below then detaches this copy, leaving the order's own twelve names as they
    // were.
    QStringList c = orderUpdateColumns();
    // removeOne takes out the first exact, case-sensitive match and does nothing when there is
    // none. A misspelt column therefore raises no error and yields all twelve names. Latin-1
    // decoding is enough because the column names are plain ASCII.
    c.removeOne(QString::fromLatin1(column));
    return c;
}

// Each call builds a fresh block by value, so a twin can call this and pick single fields without
// touching the order's kind. Whatever a twin names follows a change made here: bonusEntry takes
// newPending, headerFirst, missing, useAsNew and abandon, so rewording one of these rewords the
// bonus's message too, while closePending and inUse are written separately there.
Kind::Entry orderEntry()
{
    // Designated initialisers must stand in the order in which the struct declares its fields, so
    // a new field goes at its declared place and not at the end. The two "not calculated" texts go
    // through fromUtf8 because QStringLiteral accepts only a literal, not a named pointer, and the
    // text holds an accented letter. lookupWindow repeats the registry name that lookup003() gives
    // as its window; the two strings have to stay equal.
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
        .abandonNo = Kind::Entry::AbandonNo::TakesMark,
        .releaseOnClose = true,
        .situationPanelAfterNumber = false,
        .adjustCloseStaysOnPage = false,
        .adjustShowsCompanyLayout = false,
        .cancelledQuestion = true,
        .openWarranties = true,
        .fixedSellerRule = true,
        .statusChoice = true,
        .carrierOnInsert = true,
        .sellersNumber = Kind::Entry::SellersNumber::SellersCopy,
        .companyNoteFlag = QStringLiteral("OBSPED"),
        .companyNoteColumn = QStringLiteral("OBSERVACAO"),
        .companyNote = Kind::Entry::CompanyNote::Appended,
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
    // Mail is the one command with calculatedFirst set; Preview, PdfCopy and Mail are the three
    // that need the outputs. ToExcel has an empty notOpen where other rows have null: the two
    // differ to a null test, so they are not interchangeable. The bonus writes its own command
    // list, but takes progressStrip, the three change-of-customer texts and deletedMessage from
    // this block, so an edit to those shows in both kinds.
    return {
        .commands = {
            {.command = C::QuickHeader, .row = Row::Window, .control = "CapaRapida", .caption = "Capa rápida - F2",
             .notOpen = nullptr, .notCalculated = nullptr,
             .calculatedFirst = false, .needsOutputs = false, .numbers = false, .runner = F},
            {.command = C::LastDocuments, .row = Row::Window, .control = "UltPed", .caption = "Ult. pedidos - F3",
             .notOpen = nullptr, .notCalculated = nullptr,
             .calculatedFirst = false, .needsOutputs = false, .numbers = false, .runner = F},
            {.command = C::Preview, .row = Row::Window, .control = "VerPed", .caption = "Visualiza ped.",
             .notOpen = kNoOrderToShow, .notCalculated = kOrderNotCalculated,
             .calculatedFirst = false, .needsOutputs = true, .numbers = false, .runner = F},
            {.command = C::PdfCopy, .row = Row::Window, .control = "CopPdf", .caption = "Copia pdf",
             .notOpen = kNoOrderToShow, .notCalculated = kOrderNotCalculated,
             .calculatedFirst = false, .needsOutputs = true, .numbers = false, .runner = F},
            {.command = C::Mail, .row = Row::Window, .control = "EnviaEmail", .caption = "Env. por email",
             .notOpen = "PEDIDO NÃO ESTÁ PREPARADO/FINALIZADO PARA O ENVIO", .notCalculated = kOrderNotCalculated,
             .calculatedFirst = true, .needsOutputs = true, .numbers = false, .runner = F},
            {.command = C::ToExcel, .row = Row::Window, .control = "ParaExcel", .caption = "Para Excel",
             .notOpen = "", .notCalculated = nullptr,
             .calculatedFirst = false, .needsOutputs = false, .numbers = false, .runner = F},
            {.command = C::OrderLookup, .row = Row::Window, .control = "ConPed", .caption = "Cons.Pedidos",
             .notOpen = nullptr, .notCalculated = nullptr,
             .calculatedFirst = false, .needsOutputs = false, .numbers = false, .runner = F},
            {.command = C::OpenCustomer, .row = Row::Window, .control = "CadCli", .caption = "Acessa cliente",
             .notOpen = nullptr, .notCalculated = nullptr,
             .calculatedFirst = false, .needsOutputs = false, .numbers = false, .runner = F},
            {.command = C::Carriers, .row = Row::Window, .control = "CadTra", .caption = "Transport.",
             .notOpen = nullptr, .notCalculated = nullptr,
             .calculatedFirst = false, .needsOutputs = false, .numbers = false, .runner = F},
            {.command = C::Compare, .row = Row::Window, .control = "ComProd", .caption = "Comparativo",
             .notOpen = nullptr, .notCalculated = nullptr,
             .calculatedFirst = false, .needsOutputs = false, .numbers = false, .runner = F},
            {.command = C::Adjust, .row = Row::HeaderPage, .control = "SpeedButton30", .caption = "AJUSTAR",
             .notOpen = nullptr, .notCalculated = nullptr,
             .calculatedFirst = false, .needsOutputs = false, .numbers = false, .runner = F},
            {.command = C::ChangeCustomer, .row = Row::HeaderPage, .control = "TrocarCliente", .caption = "TROCAR CLIENTE",
             .notOpen = nullptr, .notCalculated = nullptr,
             .calculatedFirst = false, .needsOutputs = false, .numbers = false, .runner = F},
            {.command = C::CustomerRecord, .row = Row::HeaderPage, .control = "AcessaCadCliente", .caption = "ACESSA CAD.CLIENTE",
             .notOpen = nullptr, .notCalculated = nullptr,
             .calculatedFirst = false, .needsOutputs = false, .numbers = false, .runner = F},
            {.command = C::Copy, .row = Row::HeaderPage, .control = "CopiaPedido", .caption = "COPIA DO PEDIDO",
             .notOpen = kNoOrderToShow, .notCalculated = kOrderNotCalculated,
             .calculatedFirst = false, .needsOutputs = false, .numbers = false, .runner = F},
            {.command = C::Delete, .row = Row::HeaderPage, .control = "EliminarPedido", .caption = "ELIMINAR O PEDIDO",
             .notOpen = kNoOrderToDelete, .notCalculated = nullptr,
             .calculatedFirst = false, .needsOutputs = false, .numbers = false, .runner = F},
            {.command = C::Cancel, .row = Row::HeaderPage, .control = "SpeedButton52", .caption = "CANCELAR PEDIDO",
             .notOpen = kNoOrderToShow, .notCalculated = nullptr,
             .calculatedFirst = false, .needsOutputs = false, .numbers = false, .runner = F},
            {.command = C::Cycle, .row = Row::HeaderPage, .control = "CicloPed", .caption = "CICLO DO PEDIDO",
             .notOpen = nullptr, .notCalculated = nullptr,
             .calculatedFirst = false, .needsOutputs = false, .numbers = false, .runner = F},
        },
        .buttonsTakeFocus = false,
        .outputsFollowDocument = true,
        .headerPageEnables = true,
        .windowEnablesNumberCommands = true,
        .mailShowsTotals = false,
        .mailKeepsLayout = false,
        .refusalKeepsFocus = true,
        .cancellationTable = {},
        .progressStrip = false,
        .copyKeepsBuyer = false,
        .copyCount = Kind::Footer::CopyCount::Asked,
        .mailLine = QStringLiteral(" Pedido nr: "),
        .companyMailSubject = {},
        .companyMailSwitch = false,
        .mailSubject = {},
        .companyMailNames = Kind::Footer::MailNames::Customer,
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
        .changeCustomerAsks = Kind::Footer::ChangeQuestion::Confirm,
        .changeCustomerChecksLookup = false,
        .changeCustomerShowsPlace = true,
        .changeCustomerTakesContact = true,
        .changeCustomerReloads = false,
        .refusedChangeKeepsCustomer = false,
        .deletedMessage = QStringLiteral("Pedido eliminado!!!!!"),
        .deletionKeepsSituation = false,
    };
}

// The order's items window switches on the features that the bonus's switches off: marks,
// complementToColour, sizeTotal, rateByClass, tidyRenumbers and complementIntoDescription.
// sizesByPosition and chainStepRecalculatesAll are the reverse. The bonus borrows showing,
// refusesMinimise, repairTakesRates, zeroQuantityKeepsOpen and both closing captions from here, so
// those six cannot be changed for the order alone without writing them out there.
Kind::ItemsWindow orderItemsWindow()
{
    // The footer is a list whose sequence is part of the value: SpeedButton4 stands second here
    // and last in the bonus's five. Control names, not positions, are what the two lists have in
    // common, so a button is matched between kinds by its name.
    return {
        .name = QStringLiteral("TRepForDet040"),
        .marks = true,
        .complementToColour = true,
        .sizeTotal = true,
        .rateByClass = true,
        .tidyRenumbers = true,
        .complementIntoDescription = true,
        .showing = Kind::ItemsWindow::Showing::Modal,
        .refusesMinimise = false,
        .repairTakesRates = false,
        .sizesByPosition = false,
        .chainStepRecalculatesAll = false,
        .zeroQuantityKeepsOpen = false,
        .footer = {Button{.control = "Cadastro", .caption = "Desc.mult.para todos"},
                   Button{.control = "SpeedButton4", .caption = "Desc.mult.para os sem desc."},
                   Button{.control = "SpeedButton1", .caption = "Altera preço por referência"},
                   Button{.control = "SpeedButton5", .caption = "Deleta item"},
                   Button{.control = "SpeedButton6", .caption = "Deleta todos desc.mult."},
                   Button{.control = "SpeedButton10", .caption = "Deleta todos os itens"},
                   Button{.control = "SpeedButton14", .caption = "+ Opções"},
                   Button{.control = "SpeedButton2", .caption = "Del.itens selecionados (1)"}},
        .typedListClose = "Sair",
        .ratesClose = "Retorna",
    };
}

// Two levels of settings: the excel block for the workbook import and, beside it, two ranking
// flags. A twin reads through the nesting, as bonusImport does with order.excel.freeItems,
// datedDiscounts, productPolicy and productValuesForText, and takes both ranking flags as they
// are.
Kind::Import orderImport()
{
    // The order maps 7 fields against the bonus's 6, adds to duplicates and asks before importing
    // over stored items. The bonus has the opposite of those two flags, so neither may be assumed
    // by code that serves both kinds.
    return {.excel = {.mapFields = 7, .addsToDuplicates = true, .asksOverStoredItems = true, .freeItems = false, .wholeQuantities = false,
                      .datedDiscounts = false, .tablePriceWhenUnmapped = false, .productPolicy = false,
                      .customerStOverSheet = false, .productValuesForText = false, .countsInMessage = false},
            .rankingAnyState = false,
            .rankingQuietOnTaken = false};
}

// The first five names are those of twinAdjustBoxes, in the same sequence; the order adds
// "MosTotPed" and "PorLeitor" at the end. Keeping the common five first keeps their positions
// equal in both panels.
const QStringList& orderAdjustBoxes()
{
    // Built once and handed out by reference; orderItemRules places it in the adjustBoxes field of
    // the block it returns.
    static const QStringList b{"Verificar", "Limpar", "PreAnt", "CalDes", "St", "MosTotPed", "PorLeitor"};
    return b;
}

// The boxes the order's first activation ticks from the agency record: the last ST, the
// running total and the barcode switch start unticked.
const QStringList& orderActivationBoxes()
{
    // These four names have to exist, spelt alike, in the panel of each kind that uses them. The
    // bonus takes this list through order.activationBoxes but pairs it with the twins' five boxes,
    // so adding "PorLeitor" here would hand the bonus a box its panel does not have.
    static const QStringList b{"Verificar", "Limpar", "PreAnt", "CalDes"};
    return b;
}

// This has to stay below orderActivationBoxes, which kind_blocks.h does not declare;
// orderAdjustBoxes is declared there and could stand anywhere in the namespace. Eight of the
// fields are read by bonusItemRules, among them policyByProduct, lastPurchase and activationBoxes,
// so a new value in one of those changes how bonus lines behave as well.
Kind::ItemRules orderItemRules()
{
    // switchOff is the character '0', not a zero code unit: the order's off state is the digit,
    // where the bonus's is the letter 'N'. Code that reads a stored switch has to compare with the
    // kind's own value, because an order's '0' does not equal a bonus's 'N' although both mean
    // off.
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
        .lastPurchase = Kind::ItemRules::LastPurchase::Orders,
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
    // Seven flags, from exactDecimal to valueOnItemsPage, are the exact opposite of the bonus's;
    // the next four are what the bonus takes from here. Working in double means a decimal such as
    // 0.1 is held only approximately, so switching exactDecimal can move a result that lies on a
    // rounding edge. changedElsewhere is empty for the order, while the bonus supplies a message.
    return {.exactDecimal = false, .discountPerUnit = false, .zeroRowsInDes = false, .outletRule = true,
            .companyIpiSwitch = true, .agilizar = true, .valueOnItemsPage = false, .documentChainPerUnit = false,
            .customerExemption = true, .readsPricesWithoutTaxes = true, .readsTotalWithTaxes = true,
            .changedElsewhere = {}};
}

// The order's "Cálculo" with its policy checks; the quote's company checks, its remarks stored
// as they change.
Kind::Finish orderFinish()
{
    // sendWindow carries the registry name that sending007() declares as its window, so a rename
    // has to be made in both places. The empty calculationFailure and the historyYears of 0 also
    // serve the bonus, which copies them along with notesOnChange, cifClearsRedispatch,
    // commissionMustBeNumber and companyChecks. The third freight, "FOB EM NF", is the order's
    // addition to the two that the bonus lists.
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
        .previewUnavailable = {},
    };
}

// Unlike the other blocks, this one is not consulted by the bonus: bonusOutputs writes all its
// values itself, so a change to the copy or the sheets here leaves the bonus as it is.
Kind::Outputs orderOutputs()
{
    // The space that ends sheetTitle and the underscore that ends sheetFile belong to the values;
    // trimming either changes the text that is handed on.
    return {.xmlCopy = true, .copySubfolder = {}, .sheets = Kind::Sheets::OrderForms,
            .sheetTitle = QStringLiteral("Pedido: "), .sheetFile = QStringLiteral("Pedido_"),
            .layoutNames = Kind::LayoutNames::PrintLayouts};
}

// --- the swipes ---
// The order's product list 16 rows on and 31 back, pausing between steps; its other lists
// answer no swipe.
Kind::Swipes orderSwipes()
{
    // An absent optional means no swipe, which is different from a step of 0 rows. The bonus
    // copies all four entries and so has the same 16 on, 31 back. The look-up windows are not
    // governed here: their rows come from OrderListDescriptor::swipes, which bonuses087 sets to 16
    // and 21 without a pause.
    return {.productList = {.up = 16, .down = 31, .pauses = true}, .choiceList = std::nullopt,
            .documentChain = std::nullopt, .ranking = std::nullopt};
}

} // namespace kinds

// The order: its accounts (debts, commissions, history) hang on its number and its calculation
// takes the invoiced share; numbered from its register in the transfer database.
const SalesDocumentKind& SalesDocumentKind::order()
{
    // The kind is a function-local static: the first call runs all nine block factories, later
    // calls return the same object, and its address stays valid for descriptors that point to a
    // kind. None of the factories may call order() itself, since re-entering a static while it is
    // being initialised is undefined behaviour; that is why twins and blocks use the kinds::
    // functions. Both situation and numbers live in DbId::Trans while the header is in DbId::Main,
    // so a step touching all three spans two databases.
    static const SalesDocumentKind k({
        .tables = Tables{.header = "CapPed", .lines = "ImpPed", .discounts = "PerMul", .finals = "PerMulFin",
                         .invoiceDiscounts = "PERMULNF", .complement = "PedCom", .situation = "SitPed",
                         .invoices = "NfPed", .numbers = "CONTPED", .headerDatabase = DbId::Main,
                         .situationDatabase = DbId::Trans, .numberDatabase = DbId::Trans, .base = Base::LastRegisterRow,
                         .accounts = true, .sharedItemsQuery = "QImpPed"},
        .words = Words{.messageNoun = "DO PEDIDO", .noun = "PEDIDO", .article = "O PEDIDO",
                       .entryTitle = "Inclusão de pedidos - 037", .itemsTitle = "Itens do pedido - 040",
                       .notFound = "PEDIDO %1 NÃO ENCONTRADO"},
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
        .swipes = kinds::orderSwipes(),
        .outputs = kinds::orderOutputs(),
        .print = Print::Order,
    });
    return k;
}

// --- the order's lists ---
namespace kinds {
namespace {
using LF = OrderListField;
// Leaving out reset or sorted passes null on to OrderListColumn::of, which stores an empty string;
// the column then keeps its title or, without a sorted title, does not sort. The function is in an
// unnamed namespace, so other source files cannot link to it.
OrderListColumn listColumn(LF f, const char* title, const char* reset = nullptr, const char* sorted = nullptr)
{
    return OrderListColumn::of(f, title, reset, sorted);
}

// The general look-up's columns; the deletion's are the same without the sending state.
QList<OrderListColumn> orderLookupColumns(bool withStatus)
{
    // The star marks a column that can be sorted but currently is not. The seller's number reads
    // "Ped.Vend. *" after a search, "PED. VEND." while the list is sorted by it, and gets the star
    // back on a later title click. The order date starts without a star, its title equal to its
    // sorted title, in keeping with Order::DatPed in both descriptors that use these columns. The
    // delivery date has a reset title but no sorted one, so it does not sort.
    QList<OrderListColumn> c{
        listColumn(LF::Sel, "SEL"),
        listColumn(LF::Pedido, "PEDIDO *", "PEDIDO *", "PEDIDO"),
        listColumn(LF::PedidoVendedor, "Ped.Vend. *", "Ped.Vend. *", "PED. VEND."),
        listColumn(LF::DataPedido, "DATA PEDIDO", "DATA PEDIDO *", "DATA PEDIDO"),
        listColumn(LF::Cliente, "CLIENTE *", "CLIENTE *", "CLIENTE"),
        listColumn(LF::Representada, "REPRESENTADA *", "REPRESENTADA *", "REPRESENTADA"),
        listColumn(LF::NomVen, "NOME VEN."),
        listColumn(LF::DataEntrega, "DATA ENTREGA", "DATA ENTREGA "),
        listColumn(LF::ValorPedido, "VALOR PEDIDO"),
        listColumn(LF::DesMul, "DESMUL"),
        listColumn(LF::Condicao, "COND.PGTO"),
    };
    // The sending state is appended last so that the eleven columns before it keep the same
    // positions in both lists; with it, STATUS is at index 11. Inserting it earlier would shift
    // the others in one list only.
    if (withStatus)
        c << listColumn(LF::Status, "STATUS");
    return c;
}
} // namespace
} // namespace kinds

// The descriptor is built on the first call and shared by reference from then on, so it holds
// settings only, never the state of an open window. A null kind is enough here: documentKind()
// turns it into SalesDocumentKind::order() when asked, and building the descriptor does not build
// the kind.
const OrderListDescriptor& OrderListDescriptor::lookup003()
{
    // Three settings belong together: statusFilter, sendingLine and the STATUS column requested
    // with true. Of the order's lists this is the only one with any of them, so dropping the
    // sending state means changing all three. With periodMonths at 0 the proposed period counts
    // days: today minus 30.
    static const OrderListDescriptor d{
        .window = QStringLiteral("TRepForDet003"), .caption = QStringLiteral("Consulta pedido / Envia por email - 003"),
        .periodDays = 30, .periodMonths = 0, .searchOnOpen = true, .statusFilter = true, .sellerFilter = true,
        .sellerFilterActs = true, .sendingLine = true, .busyIndicator = true, .cancelled = Cancelled::CanceladoAbove3,
        .red = Red::CancelledRows, .seller = Seller::Name, .noSeller = QStringLiteral("SEM VENDEDOR"),
        .order = Order::DatPed, .greenAbove = 0, .editsInMemory = false, .kind = nullptr,
        .previewCaller = OutputCaller::Entry, .columns = kinds::orderLookupColumns(true),
        .hint = QStringLiteral("Seleciona com 2 cliques pedidos para enviar por email "), .search = Search::Bar,
        .periodEndCaption = {}, .titleLine = false, .hintLine = false, .viewCaption = QStringLiteral("Ver pedidos"),
        .numberHint = {}, .swipes = std::nullopt,
    };
    return d;
}

// Shares the general look-up's column builder, so a new column there appears in this list too. It
// differs in its shorter period of 20 days, in not searching on opening, and in drawing red by
// MarkColumn instead of by cancelled rows.
const OrderListDescriptor& OrderListDescriptor::deletion166()
{
    // Passing false leaves out STATUS, matching statusFilter and sendingLine, which are also
    // false.
    static const OrderListDescriptor d{
        .window = QStringLiteral("TRepForDet166"), .caption = QStringLiteral("Exclue pedidos selecionados - 166"),
        .periodDays = 20, .periodMonths = 0, .searchOnOpen = false, .statusFilter = false, .sellerFilter = true,
        .sellerFilterActs = true, .sendingLine = false, .busyIndicator = false, .cancelled = Cancelled::CanceladoAbove3,
        .red = Red::MarkColumn, .seller = Seller::Name, .noSeller = QStringLiteral("SEM VENDEDOR"),
        .order = Order::DatPed, .greenAbove = 0, .editsInMemory = false, .kind = nullptr,
        .previewCaller = OutputCaller::Entry, .columns = kinds::orderLookupColumns(false), .hint = {},
        .search = Search::Bar, .periodEndCaption = {}, .titleLine = false, .hintLine = false,
        .viewCaption = QStringLiteral("Ver pedidos"), .numberHint = {}, .swipes = std::nullopt,
    };
    return d;
}

// Serves as the base of comparison172, which copies every field from here but window, caption,
// periodMonths and hint. A change to the columns, the filters or the cancelled rule therefore
// changes that list as well.
const OrderListDescriptor& OrderListDescriptor::customer108()
{
    // The lambda passes two arguments only, so each column here gets empty reset and sorted
    // titles: the captions stay fixed and no title click sorts.
    const auto col = [](OrderListField f, const char* t) { return OrderListColumn::of(f, t); };
    using F = OrderListField;
    // periodMonths is 6, so the 0 in periodDays is not used. QDate::addMonths keeps the day of the
    // month where it can and otherwise takes the month's last day: from 31 August the proposed
    // start is the last day of February. This list also has its own cancelled rule, BorderoAbove2,
    // and its own text for a missing seller.
    static const OrderListDescriptor d{
        .window = QStringLiteral("TRepForDet108"), .caption = QStringLiteral("Cons.pedido / envia por email - 108"),
        .periodDays = 0, .periodMonths = 6, .searchOnOpen = false, .statusFilter = false, .sellerFilter = true,
        .sellerFilterActs = true, .sendingLine = false, .busyIndicator = true, .cancelled = Cancelled::BorderoAbove2,
        .red = Red::CancelledRows, .seller = Seller::CodeAndName, .noSeller = QStringLiteral("VENDEDOR INEXISTE"),
        .order = Order::DatPed, .greenAbove = 0, .editsInMemory = false, .kind = nullptr,
        .previewCaller = OutputCaller::Entry,
        .columns = {col(F::Sel, "SEL"),
                    col(F::Pedido, "PEDIDO"),
                    col(F::PedidoVendedor, "Ped.Vend."),
                    col(F::NomVen, "NomVen"),
                    col(F::DataPedido, "DATA PEDIDO"),
                    col(F::DataEntrega, "DATA ENTREGA"),
                    col(F::ValorPedido, "VL.PEDIDO"),
                    col(F::Qtd, "QTD.TOT."),
                    col(F::DesMul, "DESCONTO MULT."),
                    col(F::Condicao, "COND.PGTO."),
                    col(F::Representada, "REPRESENTADA")},
        .hint = QStringLiteral("PARA ENVIAR O EMAIL VOCÊ DEVE SELECIONAR  O(S) PEDIDO(S)   (DOIS CLIQUES)"),
        .search = Search::Bar, .periodEndCaption = {}, .titleLine = false, .hintLine = false,
        .viewCaption = QStringLiteral("Ver pedidos"), .numberHint = {}, .swipes = std::nullopt,
    };
    return d;
}

// The customer's orders of three years, one compared at a time.
const OrderListDescriptor& OrderListDescriptor::comparison172()
{
    // Calling customer108() first makes sure its descriptor exists before the static below copies
    // from it. The copy is made once; later calls only fetch the reference again. Setting
    // periodMonths to 36 is enough to lengthen the period, because a non-zero month count
    // overrides the copied periodDays.
    const OrderListDescriptor& c = customer108();
    static const OrderListDescriptor d{
        .window = QStringLiteral("TRepForDet172"),
        .caption = QStringLiteral("Comparativo de preços entre pedidos - 172"), .periodDays = c.periodDays,
        .periodMonths = 36, .searchOnOpen = c.searchOnOpen, .statusFilter = c.statusFilter,
        .sellerFilter = c.sellerFilter, .sellerFilterActs = c.sellerFilterActs, .sendingLine = c.sendingLine,
        .busyIndicator = c.busyIndicator, .cancelled = c.cancelled, .red = c.red, .seller = c.seller,
        .noSeller = c.noSeller, .order = c.order, .greenAbove = c.greenAbove, .editsInMemory = c.editsInMemory,
        .kind = c.kind, .previewCaller = c.previewCaller, .columns = c.columns,
        .hint = QStringLiteral("Selecione o pedido para comparar os preçõs ( apenas um de cada vez)"),
        .search = c.search, .periodEndCaption = c.periodEndCaption, .titleLine = c.titleLine, .hintLine = c.hintLine,
        .viewCaption = c.viewCaption, .numberHint = c.numberHint, .swipes = c.swipes,
    };
    return d;
}

// Only the period and the filter settings matter to the cycle window, which has a list of its own.
// The columns are left empty, so code that takes a descriptor must not expect a first column to be
// there.
const OrderListDescriptor& OrderListDescriptor::cycle082()
{
    // sellerFilterActs stays true although sellerFilter is false: it tells whether a seller filter
    // that is shown has an effect, and none is shown here. The period is today minus 20 days.
    static const OrderListDescriptor d{
        .window = QStringLiteral("TRepForDet082"), .caption = QStringLiteral("Manutenção do ciclo do pedido - 082"),
        .periodDays = 20, .periodMonths = 0, .searchOnOpen = true, .statusFilter = false, .sellerFilter = false,
        .sellerFilterActs = true, .sendingLine = false, .busyIndicator = false, .cancelled = Cancelled::CanceladoAbove3,
        .red = Red::CancelledRows, .seller = Seller::Name, .noSeller = QStringLiteral("SEM VENDEDOR"),
        .order = Order::DatPed, .greenAbove = 0, .editsInMemory = false, .kind = nullptr,
        .previewCaller = OutputCaller::Entry, .columns = {}, .hint = {}, .search = Search::Bar, .periodEndCaption = {},
        .titleLine = false, .hintLine = false, .viewCaption = QStringLiteral("Ver pedidos"), .numberHint = {},
        .swipes = std::nullopt,
    };
    return d;
}

// The window name is the one orderFinish() gives as sendWindow. This list keeps the rows as they
// were read, shows the programmed date and draws red by ProgrammedRows; cancelled rows are not
// singled out, as Cancelled::Never says.
const OrderListDescriptor& OrderListDescriptor::sending007()
{
    // As in customer108, only the title is given, so no column of this list sorts or changes its
    // caption.
    const auto col = [](OrderListField f, const char* t) { return OrderListColumn::of(f, t); };
    using F = OrderListField;
    // Both period counts are 0, so periodStart falls to its day branch and subtracts nothing: the
    // proposed period begins today. Search::PeriodLine is what gives periodEndCaption a place to
    // appear; the order's other lists use the search bar and leave that caption empty.
    static const OrderListDescriptor d{
        .window = QStringLiteral("TRepForDet007"), .caption = QStringLiteral("Envia pedidos para a representada-007"),
        .periodDays = 0, .periodMonths = 0, .searchOnOpen = false, .statusFilter = false, .sellerFilter = true,
        .sellerFilterActs = true, .sendingLine = false, .busyIndicator = true, .cancelled = Cancelled::Never,
        .red = Red::ProgrammedRows, .seller = Seller::Name, .noSeller = QStringLiteral("SEM VENDEDOR"),
        .order = Order::AsRead, .greenAbove = 0, .editsInMemory = false, .kind = nullptr,
        .previewCaller = OutputCaller::Entry,
        .columns = {col(F::Sel, "SEL"),
                    col(F::Pedido, "PEDIDO"),
                    col(F::DataPedido, "DATA PEDIDO"),
                    col(F::Representada, "REPRESENTADA"),
                    col(F::DataProg, "DT. PROGRAM."),
                    col(F::Cliente, "CLIENTE"),
                    col(F::Condicao, "COND.PGTO."),
                    col(F::DataEntrega, "DT.ENTR."),
                    col(F::Qtd, "Qtd"),
                    col(F::ValorPedido, "ValorPedido")},
        .hint = QStringLiteral("PARA ENVIAR O EMAIL VOCÊ DEVE SELECIONAR  O(S) PEDIDO(S)   (DOIS CLIQUES)"),
        .search = Search::PeriodLine, .periodEndCaption = QStringLiteral("Data final"), .titleLine = false,
        .hintLine = false, .viewCaption = QStringLiteral("Ver pedidos"), .numberHint = {}, .swipes = std::nullopt,
    };
    return d;
}

// The order lists' mail: the marked orders' PDFs to the last one's customer.
const ListMailProfile& ListMailProfile::orders()
{
    // kind holds the address of the function, not a built kind, so creating the profile does not
    // construct the order; a reader has to call it. The numbered markers are part of the contract:
    // for three customers the question begins "PEDIDOS DE 3 CLIENTES", and order 1234 no longer
    // stored gives the line "1234 - pedido não encontrado". With Subject::Text the subject goes
    // out as written, and the empty body means the mail has none.
    static const ListMailProfile p{
        .kind = &SalesDocumentKind::order, .caller = OutputCaller::Entry, .recipients = Recipients::Customer,
        .severalCustomers = QStringLiteral("PEDIDOS DE %1 CLIENTES - ENVIAR TODOS PARA %2?"),
        .leftOutTitle = QStringLiteral("PEDIDOS NÃO ENVIADOS:"), .leftOutLine = QStringLiteral("%1 - %2"),
        .notFound = QStringLiteral("pedido não encontrado"), .subjectForm = Subject::Text,
        .subject = QStringLiteral("Remessa de Pedidos"), .body = {},
    };
    return p;
}

#pragma GCC diagnostic pop

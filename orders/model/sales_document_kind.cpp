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
    notFound = text(w.notFound);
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

// Every block of every kind is written out whole, field by field, with designated
// initialisers: a field left out does not build (the warning below is an error here, and the
// blocks carry no defaults of their own). A twin that behaves as the order names the order's
// value.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wmissing-field-initializers"

namespace {
using Kind = SalesDocumentKind;
using C = Kind::Command;
using Row = Kind::FooterRow;
using Button = Kind::ItemsWindow::FooterButton;
constexpr auto W = Kind::Runner::Window;
constexpr auto F = Kind::Runner::Footer;
const char* const kNoOrderToShow = "NÃO HÁ PEDIDO PARA VISUALIZAR!!!!";
const char* const kNoOrderToDelete = "NÃO HÁ PEDIDO PARA ELIMINAR!!!!";
const char* const kOrderNotCalculated = "PEDIDO NÃO FOI CALCULADO";

// --- the entry window's differences ---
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
const QStringList& quotePaymentForms()
{
    static const QStringList f{QStringLiteral("BOLETO"),           QStringLiteral("CHEQUE"),
                               QStringLiteral("DEPÓSITO"),         QStringLiteral("DESCONTO EM COMISSÃO"),
                               QStringLiteral("VL PARCIAL 50/50"), QStringLiteral("VL PARCIAL 75/25"),
                               QStringLiteral("VL TOTAL"),         QStringLiteral("VL PARCIAL")};
    return f;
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
        .abandonNoBlanksMark = true,
        .releaseOnClose = false,
        .situationPanelAfterNumber = true,
        .adjustCloseStaysOnPage = true,
        .cancelledQuestion = false,
        .openWarranties = false,
        .fixedSellerRule = false,
        .statusChoice = false,
        .carrierOnInsert = false,
        .sellersCopyNumber = false,
        .companyNoteFlag = QStringLiteral("OBSORC"),
        .companyNoteColumn = QStringLiteral("OBSERVACAOORC"),
        .companyNoteReplaces = true,
        .orderFields = order.orderFields,
        .situationWithFirstItems = order.situationWithFirstItems,
        .fixedDelivery = order.fixedDelivery,
        .carriedHeaderFields = order.carriedHeaderFields,
        .headerUpdateColumns = orderUpdateColumnsWithout("BORDERO"),
        .paymentForms = quotePaymentForms(),
        .ready = {.items = true, .finish = true, .footer = true},
    };
}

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
        .abandonNoBlanksMark = order.abandonNoBlanksMark,
        .releaseOnClose = order.releaseOnClose,
        .situationPanelAfterNumber = order.situationPanelAfterNumber,
        .adjustCloseStaysOnPage = order.adjustCloseStaysOnPage,
        .cancelledQuestion = false,
        .openWarranties = false,
        .fixedSellerRule = false,
        .statusChoice = false,
        .carrierOnInsert = false,
        .sellersCopyNumber = false,
        .companyNoteFlag = {},
        .companyNoteColumn = {},
        .companyNoteReplaces = order.companyNoteReplaces,
        .orderFields = false,
        .situationWithFirstItems = true,
        .fixedDelivery = order.fixedDelivery,
        .carriedHeaderFields = order.carriedHeaderFields,
        .headerUpdateColumns = columns,
        .paymentForms = quotePaymentForms(),
        .ready = {.items = true, .finish = true, .footer = true},
    };
}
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
        .abandonNoBlanksMark = order.abandonNoBlanksMark,
        .releaseOnClose = order.releaseOnClose,
        .situationPanelAfterNumber = order.situationPanelAfterNumber,
        .adjustCloseStaysOnPage = order.adjustCloseStaysOnPage,
        .cancelledQuestion = order.cancelledQuestion,
        .openWarranties = false,
        .fixedSellerRule = false,
        .statusChoice = false,
        .carrierOnInsert = false,
        .sellersCopyNumber = false,
        .companyNoteFlag = {},
        .companyNoteColumn = {},
        .companyNoteReplaces = order.companyNoteReplaces,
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

// --- the footers ---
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

// The quote's footer, both rows its own: its cancellation date in a table of its own (its
// numbers are counted apart from the orders', so the orders' complement rows are no place for
// it), nobody chosen is a cancellation too, a copy keeps its buyer, and the company gets a mail
// of its own.
Kind::Footer quoteFooter()
{
    const Kind::Footer order = orderFooter();
    return {
        .commands = {
            {C::QuickHeader, Row::Window, "CapaRapida", "Capa rápida - F2", nullptr, nullptr, false, false, false, F},
            {C::LastDocuments, Row::Window, "SpeedButton31", "Últimos orçam. - F3", nullptr, nullptr, false, false, false, F},
            {C::Preview, Row::Window, "VerPed", "Visualiza Orc.", kNoOrderToShow, kOrderNotCalculated, false, true, false, F},
            {C::ToExcel, Row::Window, "ParaExcel", "Para Excel", nullptr, nullptr, false, false, false, F},
            {C::PdfCopy, Row::Window, "CopPdf", "Copia pdf", kNoOrderToShow, "ORÇAMENTO NÃO FOI CALCULADO", false, true, false, F},
            {C::Mail, Row::Window, "EnviaEmail", "Enviar por email", "PEDIDO NÃO ESTÁ PREPARADO/FINALIZADO PARA O ENVIO",
             kOrderNotCalculated, true, true, false, F},
            {C::Compare, Row::Window, "ComProd", "Comparativo", nullptr, nullptr, false, false, true, F},
            {C::Adjust, Row::HeaderPage, "SpeedButton30", "AJUSTAR", kNoOrderToShow, nullptr, false, false, false, F},
            {C::ChangeCustomer, Row::HeaderPage, "SpeedButton32", "TROCAR CLIENTE", nullptr, nullptr, false, false, false, F},
            {C::Copy, Row::HeaderPage, "SpeedButton33", "COPIAR O ORÇAMENTO", "NÃO HÁ ORÇAMENTO PARA VISUALIZAR!!!!",
             "ORÇAMENTO NÃO FOI CALCULADO", false, false, false, F},
            {C::Delete, Row::HeaderPage, "SpeedButton29", "ELIMINA ORÇAM.", kNoOrderToDelete, nullptr, false, false, false, F},
            {C::Cancel, Row::HeaderPage, "SpeedButton52", "CANCELAR ORÇAMENTO", kNoOrderToShow, nullptr, false, false, false, F},
            {C::Convert, Row::HeaderPage, "CicloPed", "TRANSFORMA EM PEDIDO", "NÃO HÁ ORÇAMENTO PARA TRANSFORMAR EM PEDIDO!!!!",
             "ORÇAMENTOO NÃO FOI CALCULADO", false, false, false, F},
        },
        .buttonsTakeFocus = true,
        .outputsFollowDocument = false,
        .headerPageEnables = false,
        .windowEnablesNumberCommands = false,
        .mailShowsTotals = true,
        .refusalKeepsFocus = false,
        .cancellationTable = QStringLiteral("OrcCan"),
        .progressStrip = true,
        .cancelWithoutChoice = true,
        .cancellationReloads = true,
        .copyKeepsBuyer = true,
        .copyAsksCount = false,
        .mailLine = QStringLiteral(" Orçamento nr: "),
        .companyMailSubject = QStringLiteral("Orçamento"),
        .companyMailSwitch = true,
        .mailSubject = order.mailSubject,
        .companyMailNamesCompany = false,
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
        .changeCustomerAsksAbort = false,
        .changeCustomerChecksLookup = true,
        .changeCustomerShowsPlace = false,
        .changeCustomerTakesContact = false,
        .changeCustomerReloads = true,
        .refusedChangeKeepsCustomer = false,
        .deletedMessage = order.deletedMessage,
        .deletionKeepsSituation = false,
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
            {C::QuickHeader, Row::Window, "CapaRapida", "Capa rápida", nullptr, nullptr, false, false, false, F},
            {C::Preview, Row::Window, "VerPed", "Ver garantia", "NÃO HÁ Garantia PARA VISUALIZAR!!!!",
             "GARANTIA NÃO FOI CALCULADO", false, true, false, F},
            {C::Mail, Row::Window, "EnviaEmail", "Enviar por email", "GARANTIA NÃO ESTÁ PREPARADO/FINALIZADO PARA O ENVIO",
             "GARANTIA NÃO FOI CALCULADO", true, true, false, F},
            {C::LastDocuments, Row::Window, "SpeedButton31", "Últimas garantias", nullptr, nullptr, false, false, false, F},
            {C::Adjust, Row::HeaderPage, "SpeedButton30", "AJUSTAR", nullptr, nullptr, false, false, false, F},
            {C::ChangeCustomer, Row::HeaderPage, "SpeedButton32", "TROCAR CLIENTE", nullptr, nullptr, false, false, false, F},
            {C::Delete, Row::HeaderPage, "SpeedButton29", "ELIMINAR GARANTIA", "NÃO HÁ GARANTIA PARA ELIMINAR!!!!", nullptr,
             false, false, false, F},
            {C::Situation, Row::HeaderPage, "SpeedButton52", "SITUAÇÃO DA GARANTIA", nullptr, nullptr, false, false, false, W},
        },
        .buttonsTakeFocus = false,
        .outputsFollowDocument = false,
        .headerPageEnables = false,
        .windowEnablesNumberCommands = false,
        .mailShowsTotals = true,
        .refusalKeepsFocus = false,
        .cancellationTable = {},
        .progressStrip = order.progressStrip,
        .cancelWithoutChoice = false,
        .cancellationReloads = true,
        .copyKeepsBuyer = false,
        .copyAsksCount = false,
        .mailLine = order.mailLine,
        .companyMailSubject = {},
        .companyMailSwitch = false,
        .mailSubject = order.mailSubject,
        .companyMailNamesCompany = false,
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
        .changeCustomerAsksAbort = true,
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
            {C::QuickHeader, Row::Window, "CapaRapida", "Capa rápida - F2", nullptr, nullptr, false, false, false, F},
            {C::Preview, Row::Window, "VerPed", "Visualiza Bon.", kNoOrderToShow, kOrderNotCalculated, false, true, false, F},
            {C::Mail, Row::Window, "EnviaEmail", "Enviar por email para o cliente", notReady, notCalculated, true, true, false, F},
            {C::CompanyMail, Row::Window, "SpeedButton35", "Enviar por email para a representada", notReady, notCalculated, true,
             true, false, F},
            {C::LastDocuments, Row::Window, "SpeedButton31", "Últimas bonif. - F3", nullptr, nullptr, false, false, false, F},
            {C::Adjust, Row::HeaderPage, "SpeedButton30", "AJUSTAR", kNoOrderToShow, nullptr, false, false, false, F},
            {C::Delete, Row::HeaderPage, "SpeedButton29", "ELIMINA BONIF.", kNoOrderToDelete, nullptr, false, false, false, F},
            {C::ChangeCustomer, Row::HeaderPage, "SpeedButton32", "TROCAR CLIENTE", nullptr, nullptr, false, false, false, F},
            {C::Copy, Row::HeaderPage, "SpeedButton33", "COPIAR A BONIFIC.", kNoOrderToShow, kOrderNotCalculated, false, false,
             false, F},
        },
        .buttonsTakeFocus = false,
        .outputsFollowDocument = false,
        .headerPageEnables = false,
        .windowEnablesNumberCommands = false,
        .mailShowsTotals = true,
        .refusalKeepsFocus = false,
        .cancellationTable = {},
        .progressStrip = order.progressStrip,
        .cancelWithoutChoice = false,
        .cancellationReloads = true,
        .copyKeepsBuyer = true,
        .copyAsksCount = false,
        .mailLine = QStringLiteral(" Bonificação nr: "),
        .companyMailSubject = QStringLiteral("Bonificação"),
        .companyMailSwitch = false,
        .mailSubject = QStringLiteral("Bonificação"),
        .companyMailNamesCompany = true,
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
        .changeCustomerAsksAbort = false,
        .changeCustomerChecksLookup = true,
        .changeCustomerShowsPlace = false,
        .changeCustomerTakesContact = false,
        .changeCustomerReloads = true,
        .refusedChangeKeepsCustomer = true,
        .deletedMessage = order.deletedMessage,
        .deletionKeepsSituation = false,
    };
}

// --- the items windows ---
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
        .modeless = true,
        .refusesMinimise = true,
        .repairTakesRates = true,
        .sizesByPosition = true,
        .chainStepRecalculatesAll = true,
        .zeroQuantityKeepsOpen = false,
        .footer = {Button{"Cadastro", "Desc.mult.para todos"}, Button{"SpeedButton4", "Desc.mult.para os sem desc."},
                   Button{"SpeedButton1", "Altera preço por referência"}, Button{"SpeedButton5", "Deleta item"},
                   Button{"SpeedButton6", "Deleta todos desc.mult."}, Button{"SpeedButton10", "Deleta todos os itens"},
                   Button{"SpeedButton14", "+ Opções"}},
        .typedListClose = "Sai",
        .ratesClose = "CANCELA",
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
        .modeless = order.modeless,
        .refusesMinimise = order.refusesMinimise,
        .repairTakesRates = order.repairTakesRates,
        .sizesByPosition = true,
        .chainStepRecalculatesAll = order.chainStepRecalculatesAll,
        .zeroQuantityKeepsOpen = true,
        .footer = {Button{"Cadastro", "Desc.mult.para todos"}, Button{"SpeedButton4", "Desc.mult.para os sem desc."},
                   Button{"SpeedButton5", "Deleta item"}, Button{"SpeedButton10", "Deleta todos os itens"},
                   Button{"SpeedButton6", "Elim.todos desc.mult."}},
        .typedListClose = order.typedListClose,
        .ratesClose = order.ratesClose,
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
        .modeless = order.modeless,
        .refusesMinimise = order.refusesMinimise,
        .repairTakesRates = order.repairTakesRates,
        .sizesByPosition = true,
        .chainStepRecalculatesAll = true,
        .zeroQuantityKeepsOpen = order.zeroQuantityKeepsOpen,
        .footer = {Button{"Cadastro", "Desc.mult.para todos"}, Button{"SpeedButton6", "Elim.todos desc.mult."},
                   Button{"SpeedButton5", "Deleta item"}, Button{"SpeedButton10", "Deleta todos os itens"},
                   Button{"SpeedButton4", "Desc.mult.para os sem desc."}},
        .typedListClose = order.typedListClose,
        .ratesClose = order.ratesClose,
    };
}

// --- the workbook and best-seller imports ---
Kind::Import orderImport()
{
    return {.excel = {.mapFields = 7, .addsToDuplicates = true, .freeItems = false, .wholeQuantities = false,
                      .datedDiscounts = false, .tablePriceWhenUnmapped = false, .productPolicy = false,
                      .customerStOverSheet = false, .productValuesForText = false, .countsInMessage = false},
            .rankingAnyState = false,
            .rankingQuietOnTaken = false};
}
Kind::Import quoteImport()
{
    return {.excel = {.mapFields = 6, .addsToDuplicates = false, .freeItems = true, .wholeQuantities = true,
                      .datedDiscounts = true, .tablePriceWhenUnmapped = true, .productPolicy = true,
                      .customerStOverSheet = true, .productValuesForText = false, .countsInMessage = false},
            .rankingAnyState = true,
            .rankingQuietOnTaken = true};
}
// The warranty's: five map fields, whole quantities, the customer's ST over the sheet's and the
// product's values for cells that are no number.
Kind::Import warrantyImport()
{
    const Kind::Import order = orderImport();
    return {.excel = {.mapFields = 5, .addsToDuplicates = order.excel.addsToDuplicates, .freeItems = order.excel.freeItems,
                      .wholeQuantities = true, .datedDiscounts = order.excel.datedDiscounts,
                      .tablePriceWhenUnmapped = order.excel.tablePriceWhenUnmapped, .productPolicy = order.excel.productPolicy,
                      .customerStOverSheet = true, .productValuesForText = true,
                      .countsInMessage = order.excel.countsInMessage},
            .rankingAnyState = order.rankingAnyState,
            .rankingQuietOnTaken = order.rankingQuietOnTaken};
}
// The bonus's: six fields, the company's ST for the customer over the sheet's, whole quantities,
// the rows stored and refused counted at the end.
Kind::Import bonusImport()
{
    const Kind::Import order = orderImport();
    return {.excel = {.mapFields = 6, .addsToDuplicates = false, .freeItems = order.excel.freeItems, .wholeQuantities = true,
                      .datedDiscounts = order.excel.datedDiscounts,
                      .tablePriceWhenUnmapped = order.excel.tablePriceWhenUnmapped, .productPolicy = order.excel.productPolicy,
                      .customerStOverSheet = true, .productValuesForText = order.excel.productValuesForText,
                      .countsInMessage = true},
            .rankingAnyState = order.rankingAnyState,
            .rankingQuietOnTaken = order.rankingQuietOnTaken};
}

// --- the items page ---
const QStringList& orderAdjustBoxes()
{
    static const QStringList b{"Verificar", "Limpar", "PreAnt", "CalDes", "St", "MosTotPed", "PorLeitor"};
    return b;
}
// The twins' adjust panel: its five boxes.
const QStringList& twinAdjustBoxes()
{
    static const QStringList b{"Verificar", "Limpar", "PreAnt", "CalDes", "St"};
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
        .lastPurchaseOwnDocuments = order.lastPurchaseOwnDocuments,
        .colourListClearsPending = order.colourListClearsPending,
        .colourListPassesStored = order.colourListPassesStored,
        .clearsProductAfterSave = order.clearsProductAfterSave,
        .adjustBoxes = boxes,
        .activationBoxes = order.activationBoxes,
    };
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
        .lastPurchaseOwnDocuments = true,
        .colourListClearsPending = true,
        .colourListPassesStored = true,
        .clearsProductAfterSave = order.clearsProductAfterSave,
        .adjustBoxes = twinAdjustBoxes(),
        .activationBoxes = twinAdjustBoxes(),
    };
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
        .lastPurchaseOwnDocuments = order.lastPurchaseOwnDocuments,
        .colourListClearsPending = order.colourListClearsPending,
        .colourListPassesStored = order.colourListPassesStored,
        .clearsProductAfterSave = false,
        .adjustBoxes = twinAdjustBoxes(),
        .activationBoxes = order.activationBoxes,
    };
}

// --- the calculations ---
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
Kind::Calculation quoteCalculation()
{
    const Kind::Calculation order = orderCalculation();
    return {.exactDecimal = true, .discountPerUnit = true, .zeroRowsInDes = true, .outletRule = false,
            .companyIpiSwitch = false, .agilizar = false, .valueOnItemsPage = true,
            .documentChainPerUnit = order.documentChainPerUnit, .customerExemption = order.customerExemption,
            .readsPricesWithoutTaxes = order.readsPricesWithoutTaxes, .readsTotalWithTaxes = order.readsTotalWithTaxes,
            .changedElsewhere = order.changedElsewhere};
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

// --- the totals pages ---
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
    };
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
    };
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
    };
}

// --- what leaves each document ---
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
        .words = Words{"DO PEDIDO", "PEDIDO", "O PEDIDO", "Inclusão de pedidos - 037", "Itens do pedido - 040",
                       "PEDIDO %1 NÃO ENCONTRADO"},
        .pages = Pages{.header = true, .items = true, .finish = true},
        .buttons = Buttons{.programmedDate = true, .complement = true, .convertToOrder = false, .situation = true,
                           .sendToCompany = true, .invoices = true},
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
        .words = Words{"DO ORÇAMENTO", "ORÇAMENTO", "O ORÇAMENTO", "Inclusão de orçamentos - 004", "Itens do orçamento - 005",
                       "ORÇAMENTO %1 NÃO ENCONTRADO"},
        .pages = Pages{.header = true, .items = true, .finish = true},
        .buttons = Buttons{.programmedDate = false, .complement = false, .convertToOrder = true, .situation = false,
                           .sendToCompany = false, .invoices = false},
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
        .words = Words{"DA GARANTIA", "GARANTIA", "A GARANTIA", "Inclusão de garantia - 067", "Itens da garantia- 068",
                       "GARANTIA %1 NÃO ENCONTRADA"},
        .pages = Pages{.header = true, .items = true, .finish = true},
        .buttons = Buttons{.programmedDate = false, .complement = false, .convertToOrder = false, .situation = true,
                           .sendToCompany = false, .invoices = false},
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
                       "Itens da bonificação- 086", "BONIFICAÇÃO %1 NÃO ENCONTRADA"},
        .pages = Pages{.header = true, .items = true, .finish = true},
        .buttons = Buttons{.programmedDate = false, .complement = false, .convertToOrder = false, .situation = false,
                           .sendToCompany = false, .invoices = true},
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

#pragma GCC diagnostic pop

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

#include "orders/model/sales_document_kind.h"

#include "data/db_error.h"

const QString& SalesDocumentKind::require(const QString& table, const char* what) const
{
    if (table.isEmpty())
        throw DbError(QStringLiteral("Operação não disponível para este documento"),
                      QStringLiteral("O documento (%1) não tem %2.").arg(noun, QString::fromUtf8(what)));
    return table;
}

const SalesDocumentKind& SalesDocumentKind::order()
{
    static const SalesDocumentKind k = [] {
        SalesDocumentKind o;
        o.headerTable = QStringLiteral("CapPed");
        o.itemTable = QStringLiteral("ImpPed");
        o.discountTable = QStringLiteral("PerMul");
        o.finalDiscountTable = QStringLiteral("PerMulFin");
        o.invoiceDiscountTable = QStringLiteral("PERMULNF");
        o.complementTable = QStringLiteral("PedCom");
        o.situationTable = QStringLiteral("SitPed");
        o.invoiceTable = QStringLiteral("NfPed");
        o.accounts = true;
        o.numberColumn = QStringLiteral("PEDIDO");
        o.headerDatabase = DbId::Main;
        o.situationDatabase = DbId::Trans;
        o.numberTable = QStringLiteral("CONTPED");
        o.numberDatabase = DbId::Trans;
        o.base = Base::LastRegisterRow;
        o.inUseColumn = QStringLiteral("SEL");
        o.messageNoun = QStringLiteral("DO PEDIDO");
        o.noun = QStringLiteral("PEDIDO");
        o.entryTitle = QStringLiteral("Inclusão de pedidos - 037");
        o.itemsTitle = QStringLiteral("Itens do pedido - 040");
        o.buttons.programmedDate = true;
        o.buttons.complement = true;
        o.buttons.situation = true;
        o.buttons.sendToCompany = true;
        o.buttons.invoices = true;
        o.print = Print::Order;
        return o;
    }();
    return k;
}

// The quote lives in the main database beside the order, numbered from its highest header and
// registered in ORCCONT; it has no complement, situation or invoice rows.
const SalesDocumentKind& SalesDocumentKind::quote()
{
    static const SalesDocumentKind k = [] {
        SalesDocumentKind q;
        q.headerTable = QStringLiteral("OrcCap");
        q.itemTable = QStringLiteral("OrcCor");
        q.discountTable = QStringLiteral("OrcPerMul");
        q.finalDiscountTable = QStringLiteral("OrcPerMulFin");
        q.invoiceDiscountTable = QStringLiteral("PERMULNFOrc");
        q.numberColumn = QStringLiteral("PEDIDO");
        q.headerDatabase = DbId::Main;
        q.numberTable = QStringLiteral("ORCCONT");
        q.numberDatabase = DbId::Main;
        q.base = Base::HighestHeader;
        q.inUseColumn = QStringLiteral("SEL");
        q.messageNoun = QStringLiteral("DO ORÇAMENTO");
        q.noun = QStringLiteral("ORÇAMENTO");
        q.entryTitle = QStringLiteral("Inclusão de orçamentos - 004");
        q.itemsTitle = QStringLiteral("Itens do orçamento - 005");
        q.buttons.convertToOrder = true;
        q.print = Print::Quote;
        return q;
    }();
    return k;
}

// The warranty claim lives in the transfer database with its situation rows (SitGar).
const SalesDocumentKind& SalesDocumentKind::warranty()
{
    static const SalesDocumentKind k = [] {
        SalesDocumentKind w;
        w.headerTable = QStringLiteral("GarCap");
        w.itemTable = QStringLiteral("GarCor");
        w.discountTable = QStringLiteral("GarPerMul");
        w.finalDiscountTable = QStringLiteral("GarPerMulFin");
        w.situationTable = QStringLiteral("SitGar");
        w.numberColumn = QStringLiteral("PEDIDO");
        w.headerDatabase = DbId::Trans;
        w.situationDatabase = DbId::Trans;
        w.numberTable = QStringLiteral("GARCONT");
        w.numberDatabase = DbId::Trans;
        w.base = Base::LastRegisterRow;
        w.inUseColumn = QStringLiteral("SEL");
        w.messageNoun = QStringLiteral("DA GARANTIA");
        w.noun = QStringLiteral("GARANTIA");
        w.entryTitle = QStringLiteral("Inclusão de garantia - 067");
        w.itemsTitle = QStringLiteral("Itens da garantia- 068");
        w.buttons.situation = true;
        w.print = Print::Warranty;
        return w;
    }();
    return k;
}

const SalesDocumentKind& SalesDocumentKind::bonus()
{
    static const SalesDocumentKind k = [] {
        SalesDocumentKind b;
        b.headerTable = QStringLiteral("BonifCap");
        b.itemTable = QStringLiteral("BonifCor");
        b.discountTable = QStringLiteral("BonifPerMul");
        b.finalDiscountTable = QStringLiteral("BonifPerMulFin");
        b.invoiceTable = QStringLiteral("NfPed");
        b.numberColumn = QStringLiteral("PEDIDO");
        b.headerDatabase = DbId::Main;
        b.numberTable = QStringLiteral("BonifCONT");
        b.numberDatabase = DbId::Main;
        b.base = Base::LastRegisterRow;
        b.inUseColumn = QStringLiteral("SEL");
        b.messageNoun = QStringLiteral("DA BONIFICAÇÃO");
        b.noun = QStringLiteral("BONIFICAÇÃO");
        b.entryTitle = QStringLiteral("Inclusão de bonificação - 085");
        b.itemsTitle = QStringLiteral("Itens da bonificação- 086");
        b.buttons.invoices = true;
        b.print = Print::Bonus;
        return b;
    }();
    return k;
}

/*
 * Flattens the blocks a kind's factory states into the fields other code reads, turning C strings
 * into QStrings on the way. Blocks stated with later() are copied like the others, but also listed
 * in `notServed_`, which serves() consults. A missing table stays an empty name until require()
 * turns it into a DbError. Look-up by comparison number walks all(), so the list's order settles
 * ties.
 */
#include "orders/model/sales_document_kind.h"

#include "data/db_error.h"

const QString& SalesDocumentKind::require(const QString& table, const char* what) const
{
    if (table.isEmpty())
        throw DbError(QStringLiteral("Operação não disponível para este documento"),
                      QStringLiteral("O documento (%1) não tem %2.").arg(noun, QString::fromUtf8(what)));
    // This is the caller's own string, so a reference to a temporary must not outlive the call's
    // full expression.
    return table;
}

SalesDocumentKind::SalesDocumentKind(const Blocks& b)
{
    // A null pointer gives a null QString, which isEmpty() treats like "", so has() reports both
    // as missing.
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
    // One flag sets both fields: a kind without accounts also calculates without the invoiced
    // share.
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
    swipes = b.swipes.block();
    outputs = b.outputs.block();
    print = b.print.block();
    // A Block left out of this array would count as served, since serves() only searches
    // `notServed_`.
    const std::pair<Block, bool> served[] = {
        {Block::Tables, b.tables.served()},           {Block::Words, b.words.served()},
        {Block::Pages, b.pages.served()},             {Block::Buttons, b.buttons.served()},
        {Block::Entry, b.entry.served()},             {Block::ItemRules, b.itemRules.served()},
        {Block::ItemsWindow, b.itemsWindow.served()}, {Block::Import, b.import.served()},
        {Block::Calculation, b.calculation.served()}, {Block::Finish, b.finish.served()},
        {Block::Footer, b.footer.served()},           {Block::Swipes, b.swipes.served()},
        {Block::Outputs, b.outputs.served()},         {Block::Print, b.print.served()},
    };
    for (const auto& [block, yes] : served)
        if (!yes)
            notServed_ << block;
}

const QList<const SalesDocumentKind*>& SalesDocumentKind::all()
{
    // Holds addresses, so each factory must return an object that lives as long as this static
    // list.
    static const QList<const SalesDocumentKind*> every{&order(), &quote(), &warranty(), &bonus()};
    return every;
}

const SalesDocumentKind& SalesDocumentKind::byComparisonNumber(int number)
{
    // The caption is tested first because a kind without a comparison may still carry a matching
    // number.
    for (const SalesDocumentKind* k : all())
        if (!k->footer.comparisonCaption.isEmpty() && k->footer.comparisonNumber == number)
            return *k;
    return order();
}

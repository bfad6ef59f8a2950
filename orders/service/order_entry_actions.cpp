/*
 * Carries out the order window's actions on plain values and reports each result as an outcome,
 * mostly with a message for the window to show. A header save goes through validation and then
 * either an update or one of two inserts, chosen by whether the document kind has order fields.
 * The actions that write catch DbError and turn it into message text, while the in-use mark and
 * the customer and company look-ups let it through to the caller. The document kind decides
 * tables, wording and which steps apply.
 */
#include "orders/service/order_entry_actions.h"

#include "data/best_effort.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/model/order_entry_state.h"
#include "orders/store/document_numbers.h"
#include "orders/store/order_customer_notes.h"
#include "orders/store/order_deletion.h"
#include "orders/store/order_entry_store.h"
#include "orders/service/order_pdf_copy.h"
#include "orders/store/order_finish_store.h"
#include "orders/store/order_xml_copy.h"
#include "platform/text/cp1252.h"
#include "registries/company_store.h"
#include "registries/option_string.h"
#include "ui/messages.h"

// ---- the header ----

OrderHeaderSave::OrderHeaderSave(TDMTab& dm, OrderHeaderStore& store, OrderCustomerNotes& notes)
    : dm_(dm), store_(store), notes_(notes)
{
}

int OrderHeaderSave::customerSeller(int customer)
{
    return OrderEntryStore(dm_).customerSeller(customer);
}

int OrderHeaderSave::customerCarrier(int customer)
{
    return OrderEntryStore(dm_).customerCarrier(customer);
}

int OrderHeaderSave::companyLayout(int company)
{
    return OrderEntryStore(dm_).companyLayout(company);
}

// The first fault found ends the checks: field rules, then the check against the database, then
// the texts. Only a field-rule fault sets `notice`, and only a text fault sets `textRefused`. When
// the database check can't be read, that is a refusal too, without a field, so a header that could
// not be checked doesn't count as valid.
std::optional<OrderHeaderSave::Refusal> OrderHeaderSave::ValidateOrderHeader(const OrderHeaderFields& fields, const OrderHeader& h,
                                                               const CompanyOptions& parEmp, bool full)
{
    if (const auto fault = OrderHeaderStore::validate(fields, parEmp, full))
        return Refusal{fault->field, fault->message, true, false};
    // both buttons store a whole header only: a real date, a company and a seller that exist
    try {
        if (const auto fault = store_.checkWhole(fields))
            return Refusal{fault->field, fault->message, false, false};
    } catch (const DbError& e) {
        return Refusal{std::nullopt, e.logged(), false, false};
    }
    const QString refused = OrderHeaderStore::textRefusal(h);
    if (!refused.isEmpty())
        return Refusal{std::nullopt, refused, false, true};
    return std::nullopt;
}

OrderHeaderSave::Outcome OrderHeaderSave::save(const OrderHeader& h, bool update, bool sellersCopy)
{
    return update ? UpdateOrderHeader(h) : InsertOrderHeader(h, sellersCopy);
}

OrderHeaderSave::Outcome OrderHeaderSave::UpdateOrderHeader(const OrderHeader& h)
{
    Outcome out;
    // Filled in before the write, so the header comes back even when the update fails; `saved`
    // tells the two cases apart.
    out.header = h;
    try {
        store_.update(h);
        out.saved = true;
    } catch (const DbError& e) {
        out.message = e.logged();
    }
    return out;
}

OrderHeaderSave::Outcome OrderHeaderSave::InsertOrderHeader(OrderHeader h, bool sellersCopy)
{
    if (!store_.kind().entry.orderFields)
        return insertWithoutBlockNumber(h, sellersCopy);
    Outcome out;
    try {
        const int company = h.codigoFornecedor;
        // Provisional: the number is read here without moving the company's sequence, which
        // advances only after the insert below.
        h.pedidoRep = QString::number(store_.nextCompanySequence(company));
        const SalesDocumentKind& kind = store_.kind();
        const QString remark = notes_.companyRemarkForNewOrder(company, kind);
        // An empty company note leaves the typed one untouched; otherwise the kind decides between
        // replacing it and appending to it.
        if (!remark.isEmpty())
            h.observacao = kind.entry.companyNote == SalesDocumentKind::Entry::CompanyNote::Replaces ? remark : OrderCustomerNotes::appendCompanyNote(h.observacao, remark);
        // Overwrites whatever carrier the caller passed: the customer's own, or 0 for a kind that
        // takes none on insert.
        h.codigoTransportadora = kind.entry.carrierOnInsert ? customerCarrier(h.codigoCliente) : 0;
        store_.insert(h, sellersCopy);
        // Set before the sequence moves. If a later step throws, the outcome still says saved and
        // inserted, now with a message beside it, so a message alone doesn't mean the row is
        // absent.
        out.saved = out.inserted = true;
        out.header = h;
        // If 58 was read above and 58 comes back, the row is already right. If 59 comes back, the
        // row stored with 58 is written again with 59.
        const int block = store_.advanceCompanySequence(company);
        out.header.pedidoRep = QString::number(block);
        if (out.header.pedidoRep != h.pedidoRep)
            store_.update(out.header); // another workstation took that block number meanwhile
    } catch (const DbError& e) {
        out.message = e.logged();
    }
    return out;
}

OrderHeaderSave::Outcome OrderHeaderSave::insertWithoutBlockNumber(OrderHeader h, bool sellersCopy)
{
    const SalesDocumentKind& kind = store_.kind();
    Outcome out;
    try {
        // One transaction covers one database, so the counter, the situation and the header can go
        // in together only if all are in Trans. This is tested before anything is written, and the
        // error thrown takes the same path as a failed write.
        if (kind.headerDatabase != DbId::Trans || kind.situationDatabase != DbId::Trans)
            throw DbError(QStringLiteral("A CAPA %1 NÃO FOI GRAVADA").arg(kind.messageNoun),
                          QStringLiteral("A capa, a situação e o contador da representada não estão no mesmo banco."));
        h.pedidoRep = QStringLiteral("0");
        h.codigoTransportadora = 0;
        // the company's counter, the first situation and the header: all or nothing
        TxGuard tx(dm_.db(DbId::Trans));
        // Runs on the transaction's connection, so the counter moves only if the header is stored.
        // Its result is not used, as pedidoRep stays "0".
        OrderHeaderStore::advanceCompanySequence(tx.db(), h.codigoFornecedor);
        // Needs both a save that goes on to the items and a kind that asks for it; a plain save
        // writes no situation row.
        if (h.toItems && kind.entry.situationWithFirstItems)
            Sql::exec(tx.db(),
                      Sql::insertSql(kind.require(kind.situationTable, "situação"),
                                     {QStringLiteral("PEDIDO"), QStringLiteral("SITUACAO"), QStringLiteral("DESCRICAO"),
                                      QStringLiteral("DATAEFETIVACAO")}),
                      {{QStringLiteral(":PEDIDO"), h.pedido},
                       {QStringLiteral(":SITUACAO"), 1},
                       {QStringLiteral(":DESCRICAO"), QStringLiteral(" ")},
                       {QStringLiteral(":DATAEFETIVACAO"), QDate::currentDate()}});
        store_.insert(tx.db(), h, sellersCopy);
        tx.commit();
        // After the commit on purpose: the store must not remember a document that was rolled
        // back. The outcome is filled here too, so a failure returns with `saved` false and an
        // empty header.
        store_.remember(h.pedido);
        out.saved = out.inserted = true;
        out.header = h;
    } catch (const DbError& e) {
        out.message = e.logged();
    }
    return out;
}

// ---- the in-use mark ----

OpenedDocumentMark::Found OpenedDocumentMark::open(int number)
{
    // Marking is itself the test for a free document, which avoids a gap between looking and
    // taking. Existence is asked only when no mark was taken, to tell a document in use from a
    // missing number.
    if (numbers_.markInUse(number))
        return Found::Marked;
    return headers_.exists(number) ? Found::MarkedElsewhere : Found::Nothing;
}

bool OpenedDocumentMark::keepOpen(int number)
{
    // With TakesMark the mark already there is left as it is and counts as held here; the other
    // kinds have it blanked.
    if (headers_.kind().entry.abandonNo == SalesDocumentKind::Entry::AbandonNo::TakesMark)
        return true;
    numbers_.clearInUse(number);
    return false;
}

// ---- the calculation ----

std::optional<CalculateOrderOutcome> OrderCalculate::run(int order, CalcMode mode, const QString& note, bool agilizar)
{
    return RunOrderCalculationShown(dm_, order, mode, note, agilizar);
}

OrderCalculate::Outcome OrderCalculate::normal(const CalculationRequest& req, const CalculationHooks& hooks)
{
    Outcome out;
    try {
        out.normal = RunOrderCalculation(dm_, req, hooks);
        // Also true when the company's checks refused the run: look at normal.refused for that.
        // After an exception `normal` keeps its defaults, even for OrderXmlCopyError, where the
        // totals are already stored.
        out.ran = true;
    } catch (const DbError& e) {
        out.message = e.logged();
    } catch (const OrderXmlCopyError& e) {
        out.message = e.message();
    }
    return out;
}

// ---- the copy ----

OrderCopyCommand::Input OrderCopyAction::input(TDMTab& dm, const SalesDocumentKind& kind, const OrderShown& shown,
                                               const QString& remark, int notStored)
{
    OrderCopyCommand::Input in;
    in.cond = shown.cond;
    in.calculationPending = shown.calculationPending;
    in.pedido = shown.number;
    in.company = shown.company;
    in.source = shown.order();
    in.remark = remark;
    // in.source must be set before this read. The inner value_or covers a document without a
    // header, the outer one a failed read. With 120 stored and 45 shown the copy starts from 120;
    // if the read fails, from 45.
    in.sourceCustomer = bestEffort("the stored document's customer over the one shown (loaded from it)", [&] {
                            return OrderEntryStore(dm, kind).storedCustomer(in.source).value_or(notStored);
                        }).value_or(shown.customer);
    return in;
}

// ---- the deletion ----

ActionOutcome OrderDeleteAction::run(const OrderShown& shown)
{
    if (!shown.open())
        return {false, nothingMessage()};
    OrderDeletion deletion(dm_, kind_);
    // Any result but Deleted gives `done` false with no message, because the deletion has already
    // spoken to the user.
    return {deletion.DeleteOrder(shown.order()) == OrderDeletion::Outcome::Deleted, QString()};
}

// ---- the note ----

ActionOutcome OrderNoteSave::run(const OrderShown& shown, const QString& note)
{
    // Looser than open(): the company field may be empty, since the note is stored by order number
    // alone.
    if (shown.cond == 0 || shown.number.trimmed().isEmpty())
        return {};
    // Checked ahead of the write, so a refused text never reaches the store.
    const QString refused = cp1252::refusalMessage(note);
    if (!refused.isEmpty())
        return {false, refused};
    try {
        OrderFinishStore(dm_, kind_).saveNote(shown.order(), note);
    } catch (const DbError& e) {
        return {false, failedMessage() + e.logged()};
    }
    return {true, QString()};
}

// ---- the change of customer ----

bool OrderCustomerChange::changesStored(const OrderShown& shown) { return !shown.calculationPending && shown.open(); }

ActionOutcome OrderCustomerChange::run(const OrderShown& shown, int customer, const std::optional<QString>& buyer,
                                       const SalesDocumentKind& wording)
{
    // The answer that goes on depends on how the question is worded. For an Abort question only No
    // continues, so Yes and Cancel both leave the document alone; for the other wording only Yes
    // continues.
    const Messages::Answer a = Messages::ask(question(wording), Messages::Buttons::YesNoCancel);
    // a question that asks whether to give up changes on No alone: Cancel gives up too
    if (a != (wording.footer.changeCustomerAsks == SalesDocumentKind::Footer::ChangeQuestion::Abort ? Messages::Answer::No : Messages::Answer::Yes))
        return {};
    try {
        // No buyer and an empty buyer are different: nullopt keeps the stored one, while an empty
        // string is passed on as the new value.
        if (buyer)
            entry_.changeCustomer(shown.order(), customer, *buyer);
        else
            entry_.changeCustomerKeepingBuyer(shown.order(), customer);
    } catch (const DbError& e) {
        return {false, e.logged()};
    }
    return {true, doneMessage(wording)};
}

// ---- the outputs ----

QString OrderEntryOutputs::refusal(const OrderShown& shown)
{
    // The order of the guards matters for the text: with nothing open, that is reported rather
    // than a pending calculation.
    const QString none = OrderEntryState::requireOrderShown(shown.cond, shown.number, shown.company);
    return !none.isEmpty() ? none : OrderEntryState::requireCalculated(shown.calculationPending);
}

bool OrderEntryOutputs::ready(const OrderShown& shown)
{
    const QString refused = refusal(shown);
    if (!refused.isEmpty())
        ShowMessageForm(refused);
    return refused.isEmpty();
}

ActionOutcome OrderEntryOutputs::preview(const OrderShown& shown, int number)
{
    // prints() is also the null check for outputs_, which is dereferenced below.
    if (!prints())
        return {};
    OutputRequest r = shown.request();
    // Only the number changes; company and layout remain those of the document shown. 0 stands for
    // that document itself.
    if (number != 0)
        r.number = number;
    const OutputOutcome o = outputs_->print(kind_, 0, r);
    // A reason is passed on only if the output failed and has not told the user itself, so it
    // isn't shown twice.
    return {o.done, o.done || o.said ? QString() : o.reason};
}

ActionOutcome OrderEntryOutputs::pdfCopy(const OrderShown& shown, const QString& folderSetting,
                                         const std::function<bool()>& replace)
{
    if (!prints())
        return {};
    // the window's folder setting, else the company's
    const OrderPdfCopy::Copied c =
        OrderPdfCopy::copyPrinted(dm_, *outputs_, kind_, shown.request(), shown.customer, folderSetting, replace);
    // One copy written is enough for `done`; the message goes along in either case.
    return {c.copies > 0, c.message};
}

bool OrderEntryOutputs::mail(const OrderShown& shown)
{
    return prints() && outputs_->mailHandOff(kind_, shown.request());
}

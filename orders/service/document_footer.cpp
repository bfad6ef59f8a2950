/*
 * Runs the commands of a sales document's entry window: printing, mail, look-ups, customer change,
 * copy, deletion, conversion and cancellation. A command that needs data first passes ready() or
 * dataOpen(), then takes the document's values from shown(). The kind's footer table supplies the
 * refusal texts and the switches that make one kind behave differently from another. Stored data
 * is handled by store and service classes built on dm(), and a database error caught here becomes
 * a message and a failure result. emPdf_ is shared by the mail commands, which raise it, and
 * preview(), which passes it to the print.
 */
#include "orders/service/document_footer.h"

#include "data/best_effort.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/parameters.h"
#include "data/session.h"
#include "orders/service/order_mail_handoff.h"
#include "orders/service/order_pdf_copy.h"
#include "orders/service/order_sheet_export.h"
#include "orders/store/document_numbers.h"
#include "orders/store/order_deletion.h"
#include "orders/store/order_entry_store.h"
#include "orders/store/order_header_store.h"
#include "orders/store/shared_header_query.h"
#include "data/shared_query.h"
#include "ui/messages.h"
#include "ui/window_registry.h"

#include <QLineEdit>
#include <QVariant>
#include <QWidget>

namespace {
using C = DocumentCommand;

// EmPdf is 9 while a mail is prepared and 0 again however the preparation ends.
struct PdfMode {
    // Refers to the footer's own emPdf_. Because the destructor does the reset, an early return or
    // an exception during a mail cannot leave 9 behind for the next preview().
    int& mode;
    explicit PdfMode(int& m) : mode(m) { mode = 9; }
    ~PdfMode() { mode = 0; }
};
}

// An allowed command and one refused without a word both come back empty here; code that must tell
// them apart needs refusalOf().
QString DocumentFooter::refusal(const SalesDocumentKind& kind, DocumentCommand c, const OrderShown& shown)
{
    return refusalOf(kind, c, shown).value_or(QString());
}

std::optional<QString> DocumentFooter::refusalOf(const SalesDocumentKind& kind, DocumentCommand c, const OrderShown& shown)
{
    const DocumentCommandSpec* s = kind.footer.find(c);
    // A command missing from the kind's table is not refused here; available() is what turns it
    // down.
    if (!s)
        return std::nullopt;
    // A null text means that the condition does not block the command. An empty text does block
    // it, but silently: the optional then holds an empty string.
    const auto text = [](const char* t) { return t ? std::optional<QString>(QString::fromUtf8(t)) : std::nullopt; };
    const std::optional<QString> notOpen = !shown.open() ? text(s->notOpen) : std::nullopt;
    const std::optional<QString> notCalculated = shown.calculationPending ? text(s->notCalculated) : std::nullopt;
    // This check comes before the other two, and the number is tested before the company. " 12 "
    // passes because it is trimmed, while an empty field, "12a" or a value too large for an int is
    // refused with the text quoted.
    if (s->numbers) {
        for (const QString& t : {shown.number, shown.company}) {
            bool ok = false;
            t.trimmed().toInt(&ok);
            if (!ok)
                return QStringLiteral("'%1' não é um número inteiro válido").arg(t.trimmed());
        }
    }
    // Only one reason is told when both apply. For a document that is not open and still awaits
    // calculation, with both texts set, this flag gives the calculation text; without it the
    // not-open text wins.
    if (s->calculatedFirst)
        return notCalculated ? notCalculated : notOpen;
    return notOpen ? notOpen : notCalculated;
}

DocumentFooter::DocumentFooter(DocumentFooterContext ctx) : ctx_(std::move(ctx)) {}

DocumentFooter::~DocumentFooter() = default;

// Looked up on each call, so a process-wide module opened after the footer was built is still
// found.
TDMTab* DocumentFooter::data() const { return ctx_.dm ? ctx_.dm : DMTab; }

// Dereferences without a test: call it only after dataOpen() or ready() has returned true, or
// data() was found not null.
TDMTab& DocumentFooter::dm() const { return *data(); }

bool DocumentFooter::dataOpen() const
{
    if (!data())
        ShowMessageForm(QStringLiteral("os dados não estão abertos"));
    return data() != nullptr;
}

// Builds the two stores at the first copy or conversion and keeps them for later ones. Data must
// be open, since dm() is dereferenced.
void DocumentFooter::makeStores()
{
    if (!numbers_)
        numbers_ = std::make_unique<DocumentNumbers>(dm(), kind());
    if (!headers_)
        headers_ = std::make_unique<OrderHeaderStore>(dm(), kind());
}

WindowRegistry& DocumentFooter::registry() const { return ctx_.registry ? *ctx_.registry : windowRegistry(); }

bool DocumentFooter::ready(DocumentCommand c)
{
    if (!dataOpen())
        return false;
    const std::optional<QString> r = refusalOf(kind(), c, shown());
    if (r && !r->isEmpty())
        ShowMessageForm(*r);
    // Tests the optional and not its text, so a refusal with an empty text still stops the command
    // although nothing was shown.
    return !r;
}

// Looks at the kind, the outputs and the registry, not at the document shown; that part belongs to
// ready(). A command marked needsOutputs depends on the outputs alone, and one for which
// windowOf() gives no name needs no registered window.
bool DocumentFooter::available(DocumentCommand c) const
{
    const DocumentCommandSpec* s = kind().footer.find(c);
    if (!s || !kind().serves(SalesDocumentKind::Block::Footer))
        return false;
    if (s->needsOutputs)
        return ctx_.outputs && ctx_.outputs->prints(kind());
    const QString window = windowOf(c);
    return window.isEmpty() || registry().isAvailable(window);
}

QString DocumentFooter::windowOf(DocumentCommand c)
{
    switch (c) {
    case C::Compare: return QStringLiteral("TRepForDet172");
    case C::OrderLookup: return QStringLiteral("TRepForDet108");
    case C::OpenCustomer:
    case C::CustomerRecord: return QStringLiteral("TRepForDet008");
    case C::Carriers: return QStringLiteral("TRepForDet013");
    case C::Cycle: return QStringLiteral("TRepForDet083");
    default: return {};
    }
}

// A failure is shown but not passed on, so callers carry on after it. If the header cannot be
// read, the items are not tried.
void DocumentFooter::reopenShared(int number, bool withItems)
{
    try {
        ReopenSharedHeader(dm(), number, kind());
        if (withItems)
            OrderEntryStore(dm(), kind()).reopenSharedItemsAtLast(number);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

void DocumentFooter::orderLookup()
{
    if (!dataOpen())
        return;
    const OrderShown s = shown();
    const int customer = dm().Q(QStringLiteral("QCli")).integer(QStringLiteral("Codigo"));
    registry().showModal(windowOf(C::OrderLookup), [&](QWidget* w) {
        w->setProperty("Pelo001", 37); // asked by the entry window
        w->setProperty("CodCliFil", customer);
        w->setProperty("CodigoRep", s.company);
    });
    // Uses the number taken before the modal window opened, so the document reopened is the one
    // the command started from.
    reopenShared(s.order(), true);
}

bool DocumentFooter::cycle()
{
    if (!dataOpen())
        return false;
    const OrderShown s = shown();
    const int number = s.order();
    // The header is read again before the company is checked, so this happens even when the
    // command is then refused.
    reopenShared(number, false);
    bool ok = false;
    s.company.trimmed().toInt(&ok);
    if (!ok) {
        ShowMessageForm(1, QStringLiteral(" VC DEVE BUSACAR O PEDIDO PARA A CONSULTA"));
        return false;
    }
    registry().showModal(windowOf(C::Cycle), [number](QWidget* w) { w->setProperty("Pedido", number); });
    return true;
}

void DocumentFooter::carriers() { registry().showModal(windowOf(C::Carriers)); }

void DocumentFooter::openCustomer()
{
    const int code = shown().customer;
    registry().showModeless(windowOf(C::OpenCustomer), [code](QWidget* w) {
        w->setProperty("Cod", code);
        w->setProperty("CodCliTra", code);
        w->setProperty("CodCliTra2", code);
        // A window without a line edit of this name simply gets the properties.
        if (auto* e = w->findChild<QLineEdit*>(QStringLiteral("Edit1")))
            e->setText(QString::number(code));
    });
}

bool DocumentFooter::customerRecord()
{
    if (!dataOpen())
        return false;
    const int code = shown().customer;
    bool exists = false;
    try {
        exists = OrderEntryStore(dm(), kind()).customerName(code).has_value();
    } catch (const DbError& e) {
        // an unread customer is no missing one
        ShowMessageForm(customerUnreadMessage() + u'\n' + e.logged());
        return false;
    }
    // Three cases are kept apart: a failed read has already returned above, a missing customer
    // stops here, and an existing one opens the window.
    if (!exists) {
        ShowMessageForm(QStringLiteral("Cliente não existe!! - Voce deve cadastrar pelo menos um cliente"));
        return false;
    }
    registry().showModal(windowOf(C::CustomerRecord), [code](QWidget* w) {
        w->setProperty("CodCliTra", code);
        w->setProperty("Cod", code);
    });
    return true;
}

ActionOutcome DocumentFooter::preview()
{
    // ready() goes first because it can tell the user why not; available() then fails silently.
    // For a command marked needsOutputs it also ensures that ctx_.outputs is set before it is
    // dereferenced below.
    if (!ready(C::Preview) || !available(C::Preview))
        return {};
    const OutputOutcome o = ctx_.outputs->print(kind(), emPdf_, shown().request());
    // The reason is shown once: not here if the output has already said it. It is returned to the
    // caller in both cases.
    if (!o.done && !o.reason.isEmpty() && !o.said)
        ShowMessageForm(o.reason);
    return {o.done, o.done ? QString() : o.reason};
}

QString DocumentFooter::toExcel()
{
    if (!ready(C::ToExcel))
        return {};
    return OrderSheetExport::exportOrder(dm(), shown().order(), kind());
}

int DocumentFooter::pdfCopy()
{
    if (!ready(C::PdfCopy) || !available(C::PdfCopy))
        return -1;
    const OrderShown s = shown();
    // Without a hook the standard question is asked, and only a Yes counts as leave to replace the
    // file.
    const auto replace = askReplace ? askReplace : [] {
        return Messages::ask(QStringLiteral("Foi encontrado um arquivo com o mesmo nome, deseja substituir o arquivo?"))
            == Messages::Answer::Yes;
    };
    return OrderPdfCopy::copyDocument(dm(), *ctx_.outputs, kind(), s.request(), s.customer, replace);
}

// Prefers the stored switch. With no data open, or when the stored row cannot be read, the value
// held in Parameters::current() answers instead, so the user gets no message.
bool DocumentFooter::sendToCompany() const
{
    if (!data())
        return Parameters::current().isOn(ParPos::Enviar);
    return bestEffort("the agency's stored sending switch (the one held is used)",
                      [&] { return ParameterRow::read(dm(), session().CodUS).par().isOn(ParPos::Enviar); })
        .value_or(Parameters::current().isOn(ParPos::Enviar));
}

void DocumentFooter::setSendToCompany(bool on)
{
    if (!dataOpen())
        return;
    try {
        // The lambda sets one position of the parameter string, 'S' for on and 'N' for off. The
        // session's copy is replaced only after the update has succeeded, so a failed one leaves
        // it as it was.
        const ParString p = ParameterRow::update(dm(), session().CodUS, [on](ParString& par) { par.set(ParPos::Enviar, on ? u'S' : u'N'); });
        session().Par = p.text();
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

bool DocumentFooter::mail()
{
    if (!ready(C::Mail) || !available(C::Mail))
        return false;
    const OutputRequest r = shown().request();
    // Lives until the function returns, so both the customer's and the company's mail are prepared
    // in mode 9.
    PdfMode mode(emPdf_);
    // The result reports the customer's mail only. The company's mail is not conditional on it: it
    // goes whenever the kind has the switch and the switch is on.
    const bool shownToCustomer = ctx_.outputs->mailHandOff(kind(), r);
    // the company's mail goes along only where the footer's box sends it (Par position 40)
    if (kind().footer.companyMailSwitch && sendToCompany())
        OrderMailHandOff::sendToCompany(dm(), *ctx_.outputs, kind(), {r.number, r.company, r.layout});
    return shownToCustomer;
}

bool DocumentFooter::companyMail()
{
    if (!ready(C::CompanyMail) || !available(C::CompanyMail))
        return false;
    const OutputRequest r = shown().request();
    PdfMode mode(emPdf_);
    // Unlike mail(), this does not consult the sending switch, because the user has asked for the
    // company's mail directly.
    return OrderMailHandOff::sendToCompany(dm(), *ctx_.outputs, kind(), {r.number, r.company, r.layout});
}

bool DocumentFooter::compare()
{
    if (!ready(C::Compare) || !available(C::Compare))
        return false;
    const OrderShown s = shown();
    QString customer;
    try {
        // A customer that is not found gives an empty name and the comparison still opens; only a
        // failed read stops it.
        customer = OrderEntryStore(dm(), kind()).customerName(s.customer).value_or(QString());
    } catch (const DbError& e) {
        // the comparison would be titled with no customer
        ShowMessageForm(customerUnreadMessage() + u'\n' + e.logged());
        return false;
    }
    const QString company = ctx_.companyName ? ctx_.companyName() : QString();
    registry().showModal(QStringLiteral("TRepForDet172"), [&](QWidget* w) {
        w->setProperty("CodCli", s.customer);
        w->setProperty("CodRep", s.company.trimmed().toInt());
        w->setProperty("Pedido", s.order());
        w->setProperty("PorOrc", kind().footer.comparisonNumber);
        w->setProperty("NomeCliente", customer);
        w->setProperty("NomeRepresentada", company);
        w->setProperty("Titulo", kind().footer.comparisonCaption + QString::number(s.order()));
    });
    return true;
}

DocumentFooter::CustomerChange DocumentFooter::changeCustomer()
{
    CustomerChange out;
    if (!dataOpen())
        return out;
    const int code = chooseCustomer ? chooseCustomer() : 0;
    OrderEntryStore store(dm(), kind());
    try {
        // Done for code 0 too, before the early return, so the shared customer row is reopened
        // even when nothing was picked.
        store.reopenSharedCustomer(code);
        if (code == 0)
            return out;
        out.customer = code;
        out.name = store.customerName(code).value_or(QString());
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return {};
    }
    const OrderShown s = shown();
    // With no stored document to change, nothing is written: the window gets the new customer and
    // is told to clear the number.
    if (!OrderCustomerChange::changesStored(s)) {
        out.clearNumber = true;
        return out;
    }
    // exemption and ST follow the customer: the stored totals wait for a new calculation
    const SalesDocumentKind::Footer& f = kind().footer;
    std::optional<QString> buyer;
    // Read after the customer was reopened above, so the contact is that of the customer picked.
    // For other kinds buyer stays nullopt.
    if (f.changeCustomerTakesContact)
        buyer = dm().Q(QStringLiteral("QCli")).text(QStringLiteral("Contato"));
    const ActionOutcome o = OrderCustomerChange(store).run(s, code, buyer, kind());
    out.stored = o.done;
    if (o.done) {
        out.buyer = buyer;
        if (!f.changeCustomerReloads)
            reopenShared(s.order(), false);
    } else if (f.refusedChangeKeepsCustomer) {
        // not changed: the window keeps the stored document's customer, so a later save does
        // not move the document to the one picked
        out.customer = 0;
        out.name.clear();
        // A best-effort step, so that trouble in restoring the row does not take the place of the
        // refusal message shown below.
        bestEffort("the shared customer row put back on the stored document's customer", [&] {
            store.reopenSharedCustomer(s.customer);
        });
    }
    if (!o.message.isEmpty())
        ShowMessageForm(o.message);
    return out;
}

DocumentFooter::Copied DocumentFooter::copy()
{
    Copied out;
    if (!ready(C::Copy))
        return out;
    const OrderShown s = shown();
    makeStores();
    const bool many = kind().footer.copyCount == SalesDocumentKind::Footer::CopyCount::Asked;
    OrderCopyCommand cmd(dm(), *numbers_, *headers_, kind());
    cmd.chooseCustomer = chooseCopyCustomer;
    cmd.copier().onItem = onItem;
    // A kind that asks for the number of copies passes customer 0 and goes through run(); the
    // others pass the customer shown and make one copy through copyOne().
    const OrderCopyCommand::Input in =
        OrderCopyAction::input(dm(), kind(), s, ctx_.remark ? ctx_.remark() : QString(), many ? 0 : s.customer);
    if (many) {
        cmd.askCount = askCopyCount;
        cmd.copied = onCopied;
        out.outcome = cmd.run(in);
    } else {
        out.outcome = cmd.copyOne(in);
    }
    // Filled whatever the outcome, so copies made before a run stopped are still reported to the
    // window.
    if (!cmd.made.isEmpty())
        out.last = cmd.made.constLast();
    return out;
}

bool DocumentFooter::remove()
{
    if (!ready(C::Delete))
        return false;
    OrderDeletion deletion(dm(), kind());
    // Must be set before DeleteOrder starts. The hook gets 0 at each step, so it can show activity
    // but not how far the deletion has come.
    deletion.beforeStep = [this](const CascadeStep&, int) {
        if (onItem)
            onItem(0);
    };
    return deletion.DeleteOrder(shown().order()) == OrderDeletion::Outcome::Deleted;
}

std::optional<int> DocumentFooter::convert()
{
    if (!ready(C::Convert))
        return std::nullopt;
    const OrderShown s = shown();
    makeStores();
    DocumentConversion conversion(dm(), *headers_, kind());
    conversion.onItem = onItem;
    const DocumentConversion::Outcome o =
        conversion.run(s.order(), s.company.trimmed().toInt(), s.customer, ctx_.remark ? ctx_.remark() : QString());
    // The optional is empty for a refusal and for a conversion that was not completed, so a
    // returned number means a new document was made.
    if (!o.done)
        return std::nullopt;
    return o.made.number;
}

std::optional<CancellationView> DocumentFooter::openCancellation()
{
    if (!ready(C::Cancel))
        return std::nullopt;
    try {
        return OrderCancellation(dm(), kind()).view(shown().order(), QDate::currentDate());
    } catch (const DbError& e) {
        // opened on today's date it would show a cancelled document as not cancelled
        ShowMessageForm(e.logged());
        return std::nullopt;
    }
}

DocumentFooter::CancelStored DocumentFooter::storeCancellation(int quem, const QString& motivo, const QString& dateText)
{
    // Checks only that data is open; the kind's refusals for cancelling are applied by
    // openCancellation().
    if (!dataOpen())
        return CancelStored::Failed;
    try {
        switch (OrderCancellation(dm(), kind()).cancel(shown().order(), quem, motivo, dateText)) {
        case OrderCancellation::Refusal::None: return CancelStored::Stored;
        case OrderCancellation::Refusal::InvalidDate: ShowMessageForm(invalidDateMessage()); return CancelStored::InvalidDate;
        }
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    // Reached after a database error, which has already been shown; an invalid date returns its
    // own value so the panel can react to it.
    return CancelStored::Failed;
}

bool DocumentFooter::undoCancellation()
{
    if (!dataOpen())
        return false;
    try {
        OrderCancellation(dm(), kind()).undo(shown().order());
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return false;
    }
    return true;
}

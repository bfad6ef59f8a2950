/*
 * Turns a kind's command table into rows of buttons and carries each click through DocumentFooter
 * to a signal the window answers. Two things decide about a command: its runner says who executes
 * it, and enables() says who switches its button on and off. run() is the single entry for a
 * command, so a button and a shortcut that call it behave alike. The cancellation panel exists
 * only when the footer runs the cancellation itself, and its buttons lead to cancellationStored.
 * The last known focus of the number field is kept, because refresh() has to apply it again after
 * enabling the buttons.
 */
#include "orders/windows/document_footer_bar.h"

#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/lookups/cancellation_panel.h"
#include "orders/windows/order_copies_164.h"
#include "registries/customers/customer_lookup_031.h"
#include "ui/floating_panel.h"
#include "ui/form_widgets.h"
#include "ui/progress_strip.h"
#include "ui/window_registry.h"

#include <QCheckBox>
#include <algorithm>
#include <QDate>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {
using C = DocumentCommand;
using Row = DocumentFooterRow;

// Esc in the reason goes to the date; Esc in the date hides the panel.
class PanelKeys : public QObject {
public:
    // The panel is also the filter's parent, so the filter is destroyed together with the panel it
    // points to.
    explicit PanelKeys(CancellationPanel* p) : QObject(p), panel_(p) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_Escape)
            return false;
        if (o == panel_->CanObs)
            panel_->DataCanPed->setFocus();
        else if (o == panel_->DataCanPed)
            panel_->hide();
        // Esc from either field is consumed here, so it cannot travel on and act on the window
        // behind the panel. Other keys have already left with false.
        return o == panel_->CanObs || o == panel_->DataCanPed;
    }

private:
    CancellationPanel* panel_;
};

QString today() { return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")); }
}

// The callbacks are filled in first, then the rows are made, since the check box, the strip and
// the cancellation panel are placed in or found through a row. refresh() comes last because it
// sets the state of buttons that must exist by then.
DocumentFooterBar::DocumentFooterBar(DocumentFooterContext ctx, QWidget* parent) : QObject(parent), actions_(ctx)
{
    TDMTab* dm = ctx.dm;
    WindowRegistry* reg = ctx.registry;
    // A context without a registry falls back to the global one, and the shared customer query
    // falls back to DMTab in the same way.
    const auto registry = [reg]() -> WindowRegistry& { return reg ? *reg : windowRegistry(); };
    const auto sharedCustomer = [dm]() -> SharedQuery& { return (dm ? *dm : *DMTab).Q(QStringLiteral("QCli")); };
    // The lookup window returns nothing itself. Whatever row the shared query QCli stands on after
    // the modal call is the choice, and no row means that no customer was chosen.
    actions_.chooseCopyCustomer = [registry, sharedCustomer](int offered) -> std::optional<OrderCopyCommand::Customer> {
        if (!registry().isAvailable(QStringLiteral("TRepForDet031")))
            return std::nullopt;
        registry().showModal(QStringLiteral("TRepForDet031"), [offered](QWidget* w) {
            if (auto* l = qobject_cast<TRepForDet031*>(w))
                l->CliPos = offered;
            // The offered number is handed over as a property too, so a widget registered under
            // this name that is not a TRepForDet031 can still read it.
            w->setProperty("CliPos", offered);
        });
        const SharedQuery& q = sharedCustomer();
        if (!q.hasRow())
            return std::nullopt;
        return OrderCopyCommand::Customer{q.integer(QStringLiteral("Codigo")), q.integer(QStringLiteral("SITUACAO")),
                                          q.text(QStringLiteral("CONTATO"))};
    };
    const bool checkLookup = actions_.kind().footer.changeCustomerChecksLookup;
    // Here 0 stands for no customer. The availability check runs only for kinds that ask for it;
    // the others go straight to the modal call.
    actions_.chooseCustomer = [registry, sharedCustomer, checkLookup] {
        if (checkLookup && !registry().isAvailable(QStringLiteral("TRepForDet031")))
            return 0;
        registry().showModal(QStringLiteral("TRepForDet031"));
        const SharedQuery& q = sharedCustomer();
        return q.hasRow() ? q.integer(QStringLiteral("Codigo")) : 0;
    };
    actions_.askCopyCount = [parent] { return TRepForDet164::ask(parent); };
    actions_.onCopied = [this](const OrderCopier::Result& r) { emit copied(r.number, r.companySequence); };
    // The strip is looked up at each step instead of being captured, since setProgressStrip can
    // replace it or take it away after construction.
    actions_.onItem = [this](int) {
        if (strip_)
            strip_->advance();
    };

    windowRow_ = makeRow(Row::Window, parent);
    headerPageRow_ = makeRow(Row::HeaderPage, parent);
    if (actions_.kind().footer.companyMailSwitch) {
        Enviar = new QCheckBox(QStringLiteral("Enviar para a representada"), windowRow_);
        Enviar->setObjectName(QStringLiteral("Enviar"));
        windowRow_->layout()->addWidget(Enviar);
        // clicked is sent for a user's click and not for setChecked, so refresh() can set the box
        // without storing the value back.
        connect(Enviar, &QCheckBox::clicked, this, [this](bool on) { actions_.setSendToCompany(on); });
    }

    if (actions_.kind().footer.progressStrip) {
        strip_ = new ProgressStrip(windowRow_);
        strip_->setObjectName(QStringLiteral("Progresso"));
        strip_->setFixedSize(120, 12);
        windowRow_->layout()->addWidget(strip_);
    }

    const DocumentCommandSpec* cancel = actions_.kind().footer.find(C::Cancel);
    // When the window runs the cancellation, or the kind has none, TelCan stays null. The methods
    // that open, dock or hide the panel test for that.
    if (cancel && cancel->runner == SalesDocumentKind::Runner::Footer) {
        QWidget* row = cancel->row == Row::HeaderPage ? headerPageRow_ : windowRow_;
        TelCan = new CancellationPanel(row->window(), CancellationPanel::Mode::Editable);
        auto* keys = new PanelKeys(TelCan);
        TelCan->CanObs->installEventFilter(keys);
        TelCan->DataCanPed->installEventFilter(keys);
        connect(TelCan->Grava, &QPushButton::clicked, this, [this] { cancellationStored(false); });
        connect(TelCan->Desfazer, &QPushButton::clicked, this, [this] { cancellationStored(true); });
    }
    refresh();
}

DocumentFooterBar::~DocumentFooterBar() = default;

// Returns null for a header page row without commands. The window row is made even when it is
// empty, because the check box and the progress strip may still go into it.
QWidget* DocumentFooterBar::makeRow(DocumentFooterRow row, QWidget* parent)
{
    const auto& commands = actions_.commands();
    if (row != Row::Window && std::none_of(commands.begin(), commands.end(), [row](const DocumentCommandSpec& s) { return s.row == row; }))
        return nullptr;
    auto* w = new QWidget(parent);
    w->setObjectName(row == Row::Window ? QStringLiteral("TelaRodaPe") : QStringLiteral("RodaPeTela1"));
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(2, 2, 2, 2);
    for (const DocumentCommandSpec& s : commands) {
        if (s.row != row)
            continue;
        QPushButton* b = FormWidgets::button(w, s.control, QString::fromUtf8(s.caption), actions_.kind().footer.buttonsTakeFocus);
        l->addWidget(b);
        // The command is the key, so button(), refresh() and the focus rule find a button without
        // knowing its row.
        buttons_.insert(int(s.command), b);
        const DocumentCommand c = s.command;
        connect(b, &QPushButton::clicked, this, [this, c] { run(c); });
    }
    return w;
}

void DocumentFooterBar::setCancellationHost(QWidget* host)
{
    if (!TelCan)
        return;
    // Without a host the panel keeps its present parent and is only hidden.
    if (host)
        TelCan->setParent(host);
    TelCan->hide();
}

void DocumentFooterBar::hideCancellation()
{
    if (TelCan)
        TelCan->hide();
}

void DocumentFooterBar::setProgressStrip(ProgressStrip* strip) { strip_ = strip; }

// The bar enables a button only if the footer runs the command and no flag of the kind gives the
// enabling to the window or the header page. For example, with outputsFollowDocument set, ToExcel
// counts as an output whatever its needsOutputs says, so this returns false and the window
// switches that button.
bool DocumentFooterBar::enables(DocumentCommand c) const
{
    const DocumentCommandSpec* s = actions_.kind().footer.find(c);
    if (!s || s->runner != SalesDocumentKind::Runner::Footer)
        return false;
    const SalesDocumentKind::Footer& f = actions_.kind().footer;
    const bool output = s->needsOutputs || c == C::ToExcel;
    const bool number = c == C::QuickHeader || c == C::LastDocuments;
    return !(output && f.outputsFollowDocument) && !(number && f.windowEnablesNumberCommands)
        && !(s->row == Row::HeaderPage && f.headerPageEnables);
}

void DocumentFooterBar::refresh()
{
    for (const DocumentCommandSpec& s : actions_.commands())
        if (enables(s.command))
            if (QPushButton* b = button(s.command))
                b->setEnabled(actions_.available(s.command));
    // This has to follow the loop, which goes by availability alone: with the number field
    // focused, it would otherwise leave the outputs enabled.
    setNumberFieldFocused(numberFocused_);
    if (Enviar) {
        const QSignalBlocker block(Enviar);
        Enviar->setChecked(actions_.sendToCompany());
    }
}

// Acts only on buttons for which enables() holds and remembers the focus for the next refresh().
// Outputs need the focus elsewhere and an available command; the two shortcuts need the focus here
// and a kind that serves the footer block.
void DocumentFooterBar::setNumberFieldFocused(bool focused)
{
    numberFocused_ = focused;
    const auto footers = [this](C c) -> QPushButton* { return enables(c) ? button(c) : nullptr; };
    for (C c : {C::ToExcel, C::Preview, C::Mail, C::CompanyMail})
        if (QPushButton* b = footers(c))
            b->setEnabled(!focused && actions_.available(c));
    for (C c : {C::QuickHeader, C::LastDocuments})
        if (QPushButton* b = footers(c))
            b->setEnabled(focused && actions_.kind().serves(SalesDocumentKind::Block::Footer));
}

// The work runs with or without a strip. The caller gets its result through variables the work
// captures by reference, and can read them as soon as this returns.
void DocumentFooterBar::withProgress(const std::function<void()>& work)
{
    if (strip_)
        strip_->start();
    work();
    if (strip_)
        strip_->stop();
}

void DocumentFooterBar::run(DocumentCommand c)
{
    const DocumentCommandSpec* s = actions_.kind().footer.find(c);
    if (!s)
        return;
    // A window command leaves before the switch, so the cases below concern commands the footer
    // runs. A command missing from the kind's table has already been dropped.
    if (s->runner == SalesDocumentKind::Runner::Window) {
        emit windowCommand(c);
        return;
    }
    switch (c) {
    case C::QuickHeader: emit quickHeaderRequested(); return;
    case C::LastDocuments: emit lastDocumentsRequested(); return;
    case C::Adjust:
        if (actions_.ready(c))
            emit adjustRequested();
        return;
    case C::Preview: actions_.preview(); return;
    case C::ToExcel: actions_.toExcel(); return;
    case C::PdfCopy: actions_.pdfCopy(); return;
    case C::Mail:
        if (actions_.mail())
            emit mailed();
        return;
    case C::CompanyMail: actions_.companyMail(); return;
    case C::Compare: actions_.compare(); return;
    case C::ChangeCustomer: {
        const DocumentFooter::CustomerChange ch = actions_.changeCustomer();
        // The signals go from the customer itself to what follows from it. A change can name a
        // customer without having stored anything: then the window learns the customer, but no
        // calculation becomes pending.
        if (ch.customer != 0)
            emit customerChanged(ch.customer, ch.name);
        if (ch.stored) {
            if (ch.buyer)
                emit buyerTaken(*ch.buyer);
            emit calculationPending();
            if (actions_.kind().footer.changeCustomerReloads)
                emit headerChanged();
        }
        // The number is cleared before the focus goes to its field, so the user arrives at an
        // empty one.
        if (ch.clearNumber)
            emit numberCleared();
        emit focusNumber();
        return;
    }
    case C::Copy: {
        const SalesDocumentKind::Footer& f = actions_.kind().footer;
        // Sent before the precondition is checked, so the window has already given up its mark on
        // the document even if the copy is then refused.
        if (f.copyCount == SalesDocumentKind::Footer::CopyCount::Asked)
            emit copyStarting();
        if (!actions_.ready(c)) {
            if (!f.refusalKeepsFocus)
                emit focusNumber();
            return;
        }
        DocumentFooter::Copied made;
        withProgress([&] { made = actions_.copy(); });
        // the copies asked for were shown as they were made
        if (made.last && f.copyCount == SalesDocumentKind::Footer::CopyCount::One)
            emit copied(made.last->number, made.last->companySequence);
        // When no copies were asked for, a kind with refusalKeepsFocus leaves the focus alone.
        // Every other outcome that gets this far ends in the number field.
        if (!(f.refusalKeepsFocus && made.outcome == OrderCopyCommand::Outcome::NoCopies))
            emit focusNumber();
        return;
    }
    case C::Delete: {
        if (!actions_.ready(c)) {
            if (!actions_.kind().footer.refusalKeepsFocus)
                emit focusNumber();
            return;
        }
        bool gone = false;
        withProgress([&] { gone = actions_.remove(); });
        if (gone)
            emit deleted();
        // The focus goes to the number whether or not the document was removed; only the deleted
        // signal tells the two apart.
        emit focusNumber();
        return;
    }
    case C::Cancel: showCancellation(); return;
    case C::Convert: {
        std::optional<int> order;
        withProgress([&] { order = actions_.convert(); });
        if (order)
            emit converted(*order);
        return;
    }
    case C::CustomerRecord: actions_.customerRecord(); return;
    case C::OpenCustomer: actions_.openCustomer(); return;
    case C::Carriers: actions_.carriers(); return;
    case C::Cycle:
        if (!actions_.cycle())
            emit focusNumber();
        return;
    case C::OrderLookup:
        actions_.orderLookup();
        emit orderLookupClosed();
        return;
    case C::Situation: return; // run by the twin's window
    }
}

// Nothing is shown when the footer returns no view. Otherwise the panel is filled first, then
// stretched to its host's full height and opened at the host's top left corner.
void DocumentFooterBar::showCancellation()
{
    if (!TelCan)
        return;
    const std::optional<CancellationView> v = actions_.openCancellation();
    if (!v)
        return;
    TelCan->fill(*v);
    if (QWidget* host = TelCan->parentWidget())
        TelCan->resize(TelCan->width(), host->height());
    FloatingPanel::open(TelCan, {0, 0}, TelCan->DataCanPed);
}

void DocumentFooterBar::cancellationStored(bool undo)
{
    using Stored = DocumentFooter::CancelStored;
    // Undoing knows only success or failure, so its bool is mapped onto the same enum as storing.
    // The invalid date case can therefore come only from storing.
    const Stored r = undo ? (actions_.undoCancellation() ? Stored::Stored : Stored::Failed)
                          : actions_.storeCancellation(TelCan->chosen(), TelCan->CanObs->text(), TelCan->DataCanPed->text());
    switch (r) {
    case Stored::InvalidDate:
        // today's date is offered and the panel stays
        TelCan->DataCanPed->setText(today());
        TelCan->DataCanPed->setFocus(Qt::OtherFocusReason);
        return;
    // After a failure the panel stays open with what was typed, and no signal is sent.
    case Stored::Failed: return;
    case Stored::Stored: break;
    }
    // the header as stored now: its status shown, and the next save compared with this row
    emit headerChanged();
    // the number takes the focus before the panel goes, so the focus never passes through
    // another field (the number entered so would give the document up)
    emit returnToNumber();
    TelCan->hide();
}

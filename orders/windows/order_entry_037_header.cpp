// The order window's header fields: defaults on entering, checks on leaving, the F2 lists of
// the choice panel and the small buttons of the header page.
#include "orders/windows/order_entry_037.h"
#include "orders/windows/order_entry_037_p.h"
#include "orders/windows/order_entry_037_items.h"

#include "data/access_rights.h"
#include "orders/windows/order_finish_page.h"
#include "orders/windows/choice_list_panel.h"
#include "orders/windows/company_options_panel.h"
#include "orders/windows/order_header_page.h"
#include "ui/calendar_popup.h"

#include "data/db_error.h"
#include "data/best_effort.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "data/shared_query.h"
#include "orders/windows/document_footer_bar.h"
#include "orders/service/order_mail_handoff.h"
#include "orders/windows/document_swipes.h"
#include "ui/messages.h"
#include "ui/user_action.h"
#include "ui/window_registry.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace order037hdr {
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");

QWidget* fieldOf(QWidget* w)
{
    // a combo box's line edit stands for the combo box
    if (auto* c = qobject_cast<QComboBox*>(w->parentWidget()))
        return c;
    return w;
}
}

using namespace order037hdr;

void TRepForDet037::buildChoicePanel(QWidget* parent)
{
    c_->choices_ = new ChoiceListPanel(parent);
    c_->TelaCon = c_->choices_;
    c_->GridCon = c_->choices_->grid();
    c_->GridCon->installEventFilter(this);
    DocumentSwipes::enable(c_->GridCon, &choiceSwipeStop_, kind_.swipes.choiceList);
    connect(c_->choices_, &ChoiceListPanel::selectRequested, this, &TRepForDet037::SpeedButton16Click);
    connect(c_->choices_, &ChoiceListPanel::cancelRequested, this, &TRepForDet037::SpeedButton17Click);
}

void TRepForDet037::SpeedButton16Click() { ApplyLookupChoice(currentChoice().value_or(QString())); }

void TRepForDet037::SpeedButton17Click() { ApplyLookupChoice(QString()); }

std::optional<QString> TRepForDet037::currentChoice() const { return c_->choices_->currentChoice(); }

bool TRepForDet037::ShowChoiceList(int tipCon)
{
    const OrderChoiceKind* kind = OrderChoiceKind::find(tipCon);
    if (!kind)
        return false;
    QStringList values;
    QStringList codes;
    try {
        if (!readChoiceList(tipCon, values, codes))
            return false;
    } catch (const DbError& e) {
        ShowMessageForm(QString::fromUtf8(kind->failure).isEmpty() ? e.logged() : QString::fromUtf8(kind->failure));
        return false;
    }
    TipCon = tipCon;
    c_->choices_->showList(QString::fromUtf8(kind->column).toUpper(), values, codes, choicePanelPlace(*kind, tipCon));
    return true;
}

// The rows of a kind of list (with the companies' codes beside their names); false when the
// list opens elsewhere or has nothing to list. Throws DbError.
bool TRepForDet037::readChoiceList(int tipCon, QStringList& values, QStringList& codes)
{
    switch (tipCon) {
    case 1: values = lists_.references(CodRep, c_->Header->collection()); return true;
    case 2:
    case 3: {
        // the company's lists: no list without a company code
        bool ok = false;
        const int company = c_->Header->companyCode().trimmed().toInt(&ok);
        if (!ok)
            throw DbError(QStringLiteral("Código da representada inválido"));
        values = tipCon == 2 ? lists_.paymentConditions(company) : lists_.collections(company);
        return true;
    }
    case 4:
        companies_ = lists_.companies();
        for (const auto& c : companies_) {
            values << c.nome;
            codes << QString::number(c.codigo);
        }
        return true;
    case 6:
    case 7: {
        // the colours and the price references of the line's product
        const auto key = c_->itemsPage->productKey();
        if (!key)
            return false;
        const OrderChoiceLists::Product pr{key->company, key->classCode, key->seq};
        // a kind whose references are the product's own passes no collection
        const QString collection = kind_.itemRules().referencesOfProductOnly ? QString() : c_->Header->collection();
        values = tipCon == 6 ? lists_.productColours(pr) : lists_.references(CodRep, collection, pr);
        return true;
    }
    case 10: values = OrderChoiceLists::FillFreightChoices(); return true;
    case 11: values = OrderChoiceLists::FillPaymentFormChoices(kind_); return true;
    default: return false; // the item page's lists open from there
    }
}

// The panel where its kind puts it: over the page, beside the field it fills.
QPoint TRepForDet037::choicePanelPlace(const OrderChoiceKind& kind, int tipCon) const
{
    const QRect page = c_->Tela1->geometry();
    const bool final = tipCon == 2 && ConPgt != 0;
    const int top = kind.topFromPage ? page.top() + (final ? kind.topFinal : kind.top) : kind.top;
    int left = page.left() + (final ? kind.leftOffsetFinal : kind.leftOffset);
    if (kind.left == OrderChoiceKind::Left::PageHalfWidth)
        left = page.left() + page.width() / 2;
    else if (kind.left == OrderChoiceKind::Left::Label5 && !final)
        left = c_->Header->conditionPlace(this).x();
    return {left, top};
}

void TRepForDet037::ApplyLookupChoice(const QString& value)
{
    const QString code = TipCon == 4 ? c_->choices_->currentCode() : QString();
    const OrderChoiceOutcome o = OrderChoicePanel::apply(TipCon, value, ConPgt, code);
    const int kind = TipCon;
    c_->TelaCon->hide();
    // the page owning the field the outcome names writes and focuses it
    c_->Header->takeChoice(o);
    c_->itemsPage->takeChoice(o);
    c_->Finish->takeChoice(o);
    // the reference field keeps what the list handed over when it is entered now
    if (kind != 1 && kind != 4)
        TipCon = 0;
    else
        QMetaObject::invokeMethod(this, [this] { TipCon = 0; }, Qt::QueuedConnection);
}

void TRepForDet037::openCalendar(QLineEdit* field)
{
    if (links_.calendar) {
        links_.calendar(field);
        return;
    }
    const int n = c_->Header->isOrderDate(field) ? 1 : 2;
    c_->Cal->dd = field->text().mid(0, 2);
    c_->Cal->mm = field->text().mid(3, 2);
    c_->Cal->aa = field->text().mid(6, 4);
    c_->Cal->openFor(n, true);
}

void TRepForDet037::ShowAverageDiscount() { c_->Finish->ShowAverageDiscount(); }

bool TRepForDet037::CalculateOrder(CalcMode mode)
{
    // the order's run prices the order's tables; a kind with a calculation of its own runs it
    // on its totals page
    if (kind_.calculation.valueOnItemsPage)
        return false;
    const int number = c_->Header->number().toInt();
    const auto out = OrderCalculate(dm_).run(number, mode, c_->Finish->note(), c_->itemsPage->skipsCalculation());
    if (!out)
        return false;
    if (out->stored) {
        const OrderCalcResult& r = out->result;
        ShowTotals(r.value, r.quantity, r.totDes);
    }
    if (mode != CalcMode::ValueOnly)
        ShowAverageDiscount();
    return out->ran;
}

void TRepForDet037::ShowTotals(Money value, Money quantity, Money totDes)
{
    c_->Header->showTotals(value, quantity);
    c_->Finish->showTotals(value, quantity, totDes);
}

int TRepForDet037::CheckAccessRights()
{
    if (ReadAccessRights(dm_, session()) == 1)
        ShowMessageForm(QStringLiteral("ACESSO RESTRITO!!"));
    return session().NegaAcesso;
}

void TRepForDet037::wireHeaderFields()
{
    wireHeaderCalendar();
    c_->TipRelBox->installEventFilter(this);
    connect(c_->Header, &OrderHeaderPage::collectionListRequested, this, &TRepForDet037::ShowCollectionLookup);
    connect(c_->Header, &OrderHeaderPage::fieldEntered, this, &TRepForDet037::headerFieldEntered);
    connect(c_->Header, &OrderHeaderPage::fieldOffered, this, [this](OrderHeaderPage::Field f) {
        // the customer's general note, once per order, as for the quick header
        if (f == OrderHeaderPage::Field::Seller)
            ShowCustomerNotesOnEntry();
    });
    connect(c_->Header, &OrderHeaderPage::fieldLeft, this, &TRepForDet037::headerFieldLeft);
    connect(c_->Header, &OrderHeaderPage::fieldKeyTyped, this, &TRepForDet037::noteKey);
    c_->Header->setContext([this] { return headerContext(); });
    c_->Header->setCompanyLeaveCheck([this] { return CodigoFornecedorExit(); });
    c_->Header->watchFields();
    connect(c_->Header, &OrderHeaderPage::customerRequested, this, &TRepForDet037::AcessaCadClienteClick);
    connect(c_->Header, &OrderHeaderPage::companyListRequested, this, &TRepForDet037::ShowRepresentedCompanyLookup);
    connect(c_->Header, &OrderHeaderPage::referenceListRequested, this, &TRepForDet037::ShowReferenceLookup);
}

// The window's own calendar for the header's date fields (unless the opener hands one).
void TRepForDet037::wireHeaderCalendar()
{
    CalendarPopup::Options calOptions;
    calOptions.secondFieldLift = 0;
    c_->Cal = new CalendarPopup(c_->Header, calOptions);
    c_->Cal->setObjectName(QStringLiteral("Cal"));
    c_->Header->attachCalendar(*c_->Cal);
    connect(c_->Header, &OrderHeaderPage::calendarRequested, this, &TRepForDet037::openCalendar);
}

void TRepForDet037::SpeedButton91Click() { c_->Pajuste->chooseFolder(); }

void TRepForDet037::AcessaCadClienteClick() { footer_->actions().customerRecord(); }

OrderCompanyLeave TRepForDet037::companyLeave() { return OrderCompanyLeave(store_, entryStore_, rules_); }

int TRepForDet037::customerSeller() { return OrderHeaderSave(dm_, store_, notes_).customerSeller(CodCli); }

bool TRepForDet037::headerFieldKey(QWidget* watched, QKeyEvent* event)
{
    // a combo box's line edit stands for the combo box; every key but the options panel's is
    // remembered for the leave checks
    const QWidget* field = watched == c_->TipRelBox || watched == c_->GridCon ? watched : fieldOf(watched);
    if (watched != c_->TipRelBox)
        Key2 = event->key();
    return keys_.run(field, event->key()) || c_->Header->runKey(field, event->key());
}

void TRepForDet037::buildKeyTable()
{
    const auto enter = {int(Qt::Key_Return), int(Qt::Key_Enter)};
    connect(c_->Header, &OrderHeaderPage::newOrderRequested, this, &TRepForDet037::NewOrder);
    connect(c_->Header, &OrderHeaderPage::orderListRequested, this, [this] {
        if (!kind_.entry.lookupOnF3)
            return;
        if (kind_.entry.lookupWindow.isEmpty()) {
            pickStoredDocument();
            return;
        }
        // while its button waits, so does the key
        const QPushButton* button = c_->UltPed ? c_->UltPed : footer_->button(DocumentCommand::LastDocuments);
        if (button && button->isEnabled())
            OpenOrderLookup();
    });
    keys_.take(c_->TipRelBox, {Qt::Key_Escape}, [this] { CloseCompanyOptionsPanel(false); });
    keys_.take(c_->GridCon, {Qt::Key_Escape}, [this] { ApplyLookupChoice(QString()); });
    keys_.take(c_->GridCon, enter, [this] {
        if (const auto v = currentChoice())
            ApplyLookupChoice(*v);
    });
    connect(c_->Header, &OrderHeaderPage::conditionListRequested, this, [this] { ShowPaymentConditionLookup(); });
}

void TRepForDet037::ShowRepresentedCompanyLookup()
{
    c_->Header->setCompanyName(QString());
    ShowChoiceList(4);
}

void TRepForDet037::ShowCollectionLookup() { ShowChoiceList(3); }

void TRepForDet037::ShowPaymentConditionLookup(bool final)
{
    ConPgt = final ? 1 : 0;
    ShowChoiceList(2);
}

void TRepForDet037::ShowReferenceLookup()
{
    TipCon = 1;
    if (!ShowChoiceList(1))
        TipCon = 0;
}

void TRepForDet037::headerFieldEntered(OrderHeaderPage::Field f)
{
    using F = OrderHeaderPage::Field;
    if (f == F::Number)
        QMetaObject::invokeMethod(this, &TRepForDet037::PedidoEnter, Qt::QueuedConnection);
    else if (f == F::BlockNumber && state.Cond == 0)
        c_->Header->setBlockNumber(QString());
    else if (f == F::OrderDate && state.Cond == 777)
        state.Cond = 0;
    else if (f == F::Company)
        enterCompanyField();
    else if (f == F::Seller)
        enterSellerField();
    else if (f == F::Collection || f == F::Condition)
        TipCon = 0;
}

void TRepForDet037::headerFieldLeft(OrderHeaderPage::Field f)
{
    if (f == OrderHeaderPage::Field::Number)
        QMetaObject::invokeMethod(this, &TRepForDet037::PedidoExit, Qt::QueuedConnection);
    else if (f == OrderHeaderPage::Field::BlockNumber)
        QMetaObject::invokeMethod(this, &TRepForDet037::PedidoRepExit, Qt::QueuedConnection);
    else if (f == OrderHeaderPage::Field::Condition)
        c_->Finish->setFinalCondition(c_->Header->condition());
}

OrderHeaderContext TRepForDet037::headerContext()
{
    OrderHeaderContext c;
    c.cond = state.Cond;
    c.customer = CodCli;
    c.company = CodRep;
    c.tipCon = TipCon;
    c.capRap = CapRap;
    c.parEmp = ParEmp;
    c.escaped = Key2 == Qt::Key_Escape;
    c.closing = closing_;
    c.customerSeller = [this] { return customerSeller(); };
    return c;
}

// Entering the company: it is chosen again, with its notes.
void TRepForDet037::enterCompanyField()
{
    ConCliObs = 0;
    CodRep = 0;
    bestEffort("the company list opened ahead of its look-up, which opens it again",
               [&] { entryStore_.openSharedCompanies(); });
}

// Entering the seller: the customer's or the user's seller offered, and the customer's
// general note once per order, as for the quick header.
// The seller list's shared query, on which the seller window leaves its choice.
void TRepForDet037::enterSellerField()
{
    bestEffort("the seller list opened ahead of its look-up, which opens it again",
               [&] { entryStore_.openSharedSellers(); });
}

bool TRepForDet037::CodigoFornecedorExit()
{
    if (TipCon == 4)
        return true;
    const std::optional<OrderHeaderFieldRules::Company> c = c_->Header->leaveCompany();
    if (!c)
        return false;
    CodRep = c->codigo;
    ParEmp = c->parEmp;
    MulEmb = c->mulEmb;
    const OrderCompanyLeave::Outcome left = companyLeave().run(*c, CodCli, state.Cond);
    PelaCapaRepida = 0;
    ConCliObs = 0;
    ShowCustomerNotes(CodRep);
    c_->itemsPage->fitToCompany(c->sizeGrid);
    if (left.openWarranties)
        showOpenWarranties(CodRep, c->nome);
    return true;
}

void TRepForDet037::showOpenWarranties(int company, const QString& companyName)
{
    Messages::plain(OrderHeaderFieldRules::openWarrantiesMessage());
    const QString list = QStringLiteral("TRepForDet069");
    const int customer = CodCli;
    if (windowRegistry().isAvailable(list)) {
        std::optional<QString> name;
        if (const auto read = bestEffort("the customer filter of the open warranties' list, which then shows SEM FILTRO",
                                         [&] { return entryStore_.customerName(customer); }))
            name = *read;
        const bool readable = name.has_value();
        windowRegistry().showModal(list, [&](QWidget* w) {
            w->setProperty("CodRep", company);
            w->setProperty("FRep", companyName);
            w->setProperty("CodCliFil", readable ? customer : 0);
            w->setProperty("FCli", readable ? *name : QStringLiteral("SEM FILTRO"));
        });
    }
    // the list may move the shared customer query: the order's customer comes back
    CodCli = customer;
    // the commands after it act on that customer: a failure is said
    runUserAction([&] { entryStore_.reopenSharedCustomerColumns(customer); });
}

void TRepForDet037::VerPedClick() { footer_->run(DocumentCommand::Preview); }

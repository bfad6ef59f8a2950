/*
 * Runs CNPJ queries from a dialog and, when a customer registry is attached, copies the results
 * into it. A query button enters startRun(), then advance() takes steps from the lookup object:
 * messages are shown on the spot, while a request goes to a worker and control returns to the
 * event loop. fetched() later hands the answer back, redraws the fields and calls advance() again
 * until finishRun(). The busy_ flag spans that whole chain, so one run is active at a time. The
 * text fields are both the starting values of a run and its display.
 */
#include "registries/customers/cnpj_lookup_001.h"

#include "data/dm_tab.h"
#include "registries/customers/customer_registry_008.h"
#include "ui/button_enter.h"
#include "ui/messages.h"
#include "ui/user_action.h"
#include "ui/window_placement.h"
#include "ui/window_registry.h"
#include "platform/core/shared_routines.h"

#include <QApplication>
#include <QCheckBox>
#include <QFutureWatcher>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cnpj001 {

const QColor kRed(0xFF, 0x00, 0x00);
const QColor kNavy(0x00, 0x00, 0x80);

// Changes one role in a copy of the widget's palette and sets the copy back, so the other colours
// stay as they were.
void paintText(QWidget* w, QPalette::ColorRole role, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(role, c);
    w->setPalette(p);
}

} // namespace cnpj001

TF_001::TF_001(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TF_001"));
    pressButtonsOnEnter(this); // Enter presses the focused button, as in the styled windows
    setWindowTitle(QStringLiteral("Consulta  CNPJ"));
    auto* outer = new QVBoxLayout(this);
    // The dialog keeps to the layout's size hint: it grows when the hidden transfer controls
    // appear, and the user can't resize it.
    outer->setSizeConstraint(QLayout::SetFixedSize);

    LabCnpj = new QLabel(QStringLiteral("Cnpj - vermelho foi feita pesquisa pela REC.FEDERAL"), this);
    LabCnpj->setObjectName(QStringLiteral("LabCnpj"));
    outer->addWidget(LabCnpj);
    EditCnpj = new QLineEdit(this);
    EditCnpj->setObjectName(QStringLiteral("EditCnpj"));
    // The part after the semicolon is the blank character: an unfilled position shows as "_", but
    // text() leaves it out.
    EditCnpj->setInputMask(CnpjInputMask() + QStringLiteral(";_"));
    EditCnpj->setMinimumWidth(180);
    EditCnpj->installEventFilter(this);
    auto* cnpjRow = new QHBoxLayout;
    cnpjRow->addWidget(EditCnpj);
    Button3 = new QPushButton(QStringLiteral("Consulta REC. FEDERAL (3 cons. por minuto)"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button1 = new QPushButton(QStringLiteral("Consulta BRASILl API"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    cnpjRow->addWidget(Button3);
    cnpjRow->addWidget(Button1);
    outer->addLayout(cnpjRow);

    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    struct Row {
        QLineEdit** edit;
        const char* name;
        const char* label;
        QCheckBox** box;
        const char* boxName;
    };
    // Each row holds the address of a member pointer, so the loop below can create the widget and
    // fill the member in one place. SitEdit has no box because the situation is not among the
    // values SPBTraClick() copies.
    const Row rows[] = {
        {&SitEdit, "SitEdit", "Situação", nullptr, nullptr}, {&RazSoc, "RazSoc", "Razão social", &A1, "A1"},
        {&NomFan, "NomFan", "Nome fantasia", &A2, "A2"},      {&Mun, "Mun", "Município", &A3, "A3"},
        {&Uf, "Uf", "Uf", &A4, "A4"},                         {&BAi, "BAi", "Bairro", &A5, "A5"},
        {&Log, "Log", "Logradouro", &A6, "A6"},               {&Num, "Num", "Numero", &A7, "A7"},
        {&CEP, "CEP", "Cep", &A8, "A8"},
    };
    int r = 0;
    for (const Row& row : rows) {
        auto* label = new QLabel(QString::fromUtf8(row.label), this);
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(row.name));
        e->setMinimumWidth(420);
        e->installEventFilter(this);
        *row.edit = e;
        grid->addWidget(label, r, 0);
        grid->addWidget(e, r, 1);
        if (row.box) {
            auto* box = new QCheckBox(QStringLiteral("Transferir"), this);
            box->setObjectName(QString::fromLatin1(row.boxName));
            box->hide();
            *row.box = box;
            grid->addWidget(box, r, 2);
        }
        ++r;
    }
    // The situation reads on an info background.
    SitEdit->setStyleSheet(QStringLiteral("QLineEdit { background: #FFFFE1; }"));

    auto* buttons = new QHBoxLayout;
    SelTud = new QPushButton(QStringLiteral("Seleciona tudo"), this);
    SelTud->setObjectName(QStringLiteral("SelTud"));
    TiraSelecao = new QPushButton(QStringLiteral("Tira seleção"), this);
    TiraSelecao->setObjectName(QStringLiteral("TiraSeleção"));
    PeloCep = new QPushButton(QStringLiteral("End.pelo cep"), this);
    PeloCep->setObjectName(QStringLiteral("PeloCep"));
    SPBTra = new QPushButton(QStringLiteral("TRANSFERE"), this);
    SPBTra->setObjectName(QStringLiteral("SPBTra"));
    for (QPushButton* b : {SelTud, TiraSelecao, PeloCep, SPBTra}) {
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
        // one of them from another field.
        b->setAutoDefault(false);
        b->hide();
        buttons->addWidget(b);
    }
    Button3->setAutoDefault(false);
    Button1->setAutoDefault(false);
    outer->addLayout(buttons);

    connect(Button3, &QPushButton::clicked, this, &TF_001::Button3Click);
    connect(Button1, &QPushButton::clicked, this, &TF_001::Button1Click);
    connect(PeloCep, &QPushButton::clicked, this, &TF_001::PeloCepClick);
    connect(SelTud, &QPushButton::clicked, this, &TF_001::SelTudClick);
    connect(TiraSelecao, &QPushButton::clicked, this, &TF_001::TiraSelecaoClick);
    connect(SPBTra, &QPushButton::clicked, this, &TF_001::SPBTraClick);

    // The connection is made before a future is ever set, so no finished signal can be missed.
    watcher_ = new QFutureWatcher<Net::HttpsResult>(this);
    connect(watcher_, &QFutureWatcherBase::finished, this, &TF_001::fetched);
}

TF_001::~TF_001()
{
    // A request still running finishes on its worker; its answer is dropped.
    disconnect(watcher_, nullptr, this, nullptr);
}

// Opens or reuses the window. When a reused window is still in a run, its CNPJ stays and no new
// query starts; only the transfer target changes, so the results can go to the registry that asked
// last.
TF_001* TF_001::OpenFromRegistry(TRepForDet008* registry, const QString& cnpj)
{
    WindowRegistry& reg = windowRegistry();
    // The cast also gives null when open() returns null or a window of another class, and the
    // caller then gets null.
    auto* w = qobject_cast<TF_001*>(reg.open(QStringLiteral("TF_001")));
    if (!w)
        return nullptr;
    w->setTransferTarget(registry);
    if (!w->busy())
        w->setCnpjText(cnpj);
    w->show();
    w->raise();
    w->activateWindow();
    if (!w->busy())
        w->Button3Click();
    return w;
}

QString TF_001::cnpjText() const
{
    return EditCnpj->text();
}

void TF_001::setCnpjText(const QString& text)
{
    EditCnpj->setText(text.trimmed());
}

QList<QCheckBox*> TF_001::boxes() const
{
    return {A1, A2, A3, A4, A5, A6, A7, A8};
}

// A null registry hides the boxes and the four buttons again. The target is held in a QPointer,
// which turns null by itself when the registry is destroyed.
void TF_001::setTransferTarget(TRepForDet008* registry)
{
    target_ = registry;
    for (QCheckBox* b : boxes())
        b->setVisible(registry != nullptr);
    for (QPushButton* b : {SelTud, TiraSelecao, PeloCep, SPBTra})
        b->setVisible(registry != nullptr);
}

bool TF_001::transferControlsShown() const
{
    // isHidden() reads the button's own state, so the answer is right even before the window is on
    // screen, when isVisible() would be false.
    return !SPBTra->isHidden();
}

CnpjLookup::Fields TF_001::fields() const
{
    CnpjLookup::Fields f;
    f.SitEdit = SitEdit->text();
    f.RazSoc = RazSoc->text();
    f.NomFan = NomFan->text();
    f.Mun = Mun->text();
    f.Uf = Uf->text();
    f.BAi = BAi->text();
    f.Log = Log->text();
    f.Num = Num->text();
    f.CEP = CEP->text();
    f.activity = mmAtividadePrincipal;
    return f;
}

// The counterpart of fields(): a field added to one must be added to the other, or its value is
// lost between the window and the run.
void TF_001::showFields(const CnpjLookup::Fields& f)
{
    SitEdit->setText(f.SitEdit);
    RazSoc->setText(f.RazSoc);
    NomFan->setText(f.NomFan);
    Mun->setText(f.Mun);
    Uf->setText(f.Uf);
    BAi->setText(f.BAi);
    Log->setText(f.Log);
    Num->setText(f.Num);
    CEP->setText(f.CEP);
    mmAtividadePrincipal = f.activity;
}

void TF_001::setLook(CnpjLookup::Service service)
{
    const bool a = service == CnpjLookup::Service::A;
    const QColor& c = a ? cnpj001::kRed : cnpj001::kNavy;
    cnpj001::paintText(EditCnpj, QPalette::Text, c);
    cnpj001::paintText(LabCnpj, QPalette::WindowText, c);
    LabCnpj->setText(a ? QStringLiteral("CNPJ cons. pela receita federal") : QStringLiteral("CNPJ cons. pelo brasil api"));
}

void TF_001::Button3Click()
{
    // Red shows from the press on; for Button1 the colour changes only in finishRun().
    cnpj001::paintText(EditCnpj, QPalette::Text, cnpj001::kRed);
    LookupCnpjPrimary(EditCnpj->text());
}

void TF_001::Button1Click()
{
    LookupCnpjFallback(EditCnpj->text());
}

void TF_001::LookupCnpjPrimary(const QString& text)
{
    startRun(CnpjLookup::Service::A, text);
}

void TF_001::LookupCnpjFallback(const QString& text)
{
    startRun(CnpjLookup::Service::B, text);
}

void TF_001::startRun(CnpjLookup::Service first, const QString& text)
{
    // A second start during a run is dropped, not queued. Without this the lookup object would be
    // replaced while its request is still out.
    if (busy_)
        return;
    busy_ = true;
    setEnabled(false);
    // A new object for each run carries no state over from the run before and takes its settings
    // from fromIni() again.
    lookup_ = CnpjLookup(CnpjLookup::Settings::fromIni());
    lookup_.start(first, text, fields());
    advance();
}

// Goes on until the run needs an answer or is over. When service A fails and B answers, the steps
// are Fetch, return, Message, Fetch, return, Done, with fetched() re-entering here after each
// return.
void TF_001::advance()
{
    for (;;) {
        const CnpjLookup::Step s = lookup_.next();
        switch (s.kind) {
        case CnpjLookup::Step::Kind::Message:
            Messages::plain(s.message);
            // Inside the switch this continues the outer loop, so the next step is taken at once.
            continue;
        case CnpjLookup::Step::Kind::Fetch:
            watcher_->setFuture(Net::HttpsClient(lookup_.settings().limits()).getAsync(s.request));
            return;
        case CnpjLookup::Step::Kind::Done:
            finishRun();
            return;
        }
    }
}

void TF_001::fetched()
{
    // The result must be delivered before advance() asks for the next step. The fields are drawn
    // in between, so a message that follows appears over the values already read.
    lookup_.deliver(watcher_->result());
    showFields(lookup_.fields());
    advance();
}

// busy_ is cleared first and the signal sent last, so a slot on lookupFinished finds the window
// ready and may start another run. The window is enabled before setFocus() because a disabled
// widget can't take the focus.
void TF_001::finishRun()
{
    busy_ = false;
    setEnabled(true);
    // The starting service decides: a run begun with A and answered by B still ends in red.
    setLook(lookup_.outer());
    EditCnpj->setFocus();
    emit lookupFinished();
}

void TF_001::PeloCepClick()
{
    // The step works on a copy, shown only when it reports true. No row and a failed step both end
    // as false and leave the window as it is.
    CnpjLookup::Fields f = fields();
    if (runUserStep([&] { return CnpjLookup::completeFromPostalCode(*DMTab, f); }).value_or(false))
        showFields(f);
}

void TF_001::SelTudClick()
{
    for (QCheckBox* b : boxes())
        b->setChecked(true);
}

void TF_001::TiraSelecaoClick()
{
    for (QCheckBox* b : boxes())
        b->setChecked(false);
}

void TF_001::SPBTraClick()
{
    // The postal code is rewritten in the window whether or not its box is ticked: "01001000"
    // becomes "01001-000".
    CEP->setText(CnpjLookup::transferCep(CEP->text()));
    // The registry may have closed meanwhile: then there is nothing to write into.
    if (!target_)
        return;
    const std::pair<QCheckBox*, std::pair<QLineEdit*, const char*>> pairs[] = {
        {A1, {RazSoc, "Nome"}}, {A2, {NomFan, "NomeFan"}}, {A3, {Mun, "Cidade"}}, {A4, {Uf, "Uf"}},
        {A5, {BAi, "Bairro"}},  {A6, {Log, "Rua"}},        {A7, {Num, "Numero"}}, {A8, {CEP, "Cep"}},
    };
    for (const auto& [box, to] : pairs) {
        const auto& [from, column] = to;
        // An empty value is skipped even when ticked, so it can't wipe what the registry already
        // holds.
        if (!box->isChecked() || from->text().isEmpty())
            continue;
        if (QLineEdit* field = target_->field(QString::fromLatin1(column)))
            field->setText(from->text());
    }
}

// Clears on activation, except around a run. A message can deactivate the window while busy_ is
// true, and the matching activation may arrive after finishRun() has cleared it; leftWhileBusy_
// remembers the first moment so the new values survive. EditCnpj is not in the list and keeps its
// CNPJ.
bool TF_001::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate) {
        // Coming back from another window empties the fetched values; the messages of a run
        // do not count as leaving.
        if (!busy_ && !leftWhileBusy_)
            for (QLineEdit* f : {SitEdit, RazSoc, NomFan, Mun, Uf, BAi, Log, Num, CEP})
                f->clear();
        // The exemption holds for one return only; the next ordinary one clears the fields.
        leftWhileBusy_ = false;
    } else if (e->type() == QEvent::WindowDeactivate) {
        leftWhileBusy_ = busy_;
    } else if (e->type() == QEvent::Show) {
        if (QWidget* over = parentWidget() ? parentWidget()->window() : QApplication::activeWindow();
            over && over != this) {
            // The size is settled before centring, since the transfer controls may have changed
            // it.
            adjustSize();
            WindowPlacement::centreOn(this, over);
        }
    }
    return QDialog::event(e);
}

// Sees the keys of the edits before they do. Enter moves to the next widget and Escape closes the
// window; returning true keeps both keys from being handled further.
bool TF_001::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
        if (key == Qt::Key_Escape) {
            close();
            return true;
        }
    } else if (event->type() == QEvent::FocusIn && watched == EditCnpj) {
        // Queued because the filter runs before the edit's own focus handling, which could move
        // the cursor or select the text afterwards.
        QMetaObject::invokeMethod(
            this, [this] { EditCnpj->end(false); }, Qt::QueuedConnection);
    }
    return QDialog::eventFilter(watched, event);
}

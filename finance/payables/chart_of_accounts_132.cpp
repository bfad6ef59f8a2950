/*
 * Runs the account maintenance window: it builds the fields, the level panel and the consultation
 * panel, and passes reads, checks and writes to chart_. The stored levels come first, because they
 * give CodExp its input mask and new codes are checked against them; without levels the level
 * panel opens instead. eventFilter turns a focus change into the matching exit check, which fills
 * the labels or sends the user back to the field. On saving, CheckFieldsBeforeSave must run before
 * FieldValues, since it refreshes CodExpS, the copy of the code that FieldValues hands to
 * SaveRecord. Cod is 0 while a new account is being entered, and only then is the expanded code
 * validated.
 */
#include "finance/payables/chart_of_accounts_132.h"

#include "data/db_error.h"
#include "finance/payables/financial_entries.h"
#include "finance/payables/financial_entry_panels.h"
#include "finance/payables/payables_store.h"
#include "ui/floating_panel.h"
#include "ui/messages.h"
#include "ui/registry_fields.h"
#include "ui/window_registry.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {
// The validator accepts digits only, but its pattern also matches an empty text, so whoever reads
// the field has to cope with a blank.
QLineEdit* digitsEdit(QWidget* p, const QString& name, int max)
{
    auto* e = new QLineEdit(p);
    e->setObjectName(name);
    e->setMaxLength(max);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), e));
    return e;
}
// Blank or unreadable text gives 0, which the callers use as "none": no supplier, no counterpart,
// or a level that is not used.
int number(const QLineEdit* e)
{
    bool ok = false;
    const int n = e->text().trimmed().toInt(&ok);
    return ok ? n : 0;
}
}

RegistryDescriptor TRepForDet132::Descriptor()
{
    RegistryDescriptor d;
    d.windowName = QStringLiteral("TRepForDet132");
    d.title = QStringLiteral("Cadastro de plano de contas financeiro - 132");
    d.queryName = QStringLiteral("QPlaConFin");
    d.table = QStringLiteral("PLACONFIN");
    d.codeColumn = QStringLiteral("CODRED");
    d.codeLabel = QStringLiteral("Codigo reduzido (ENTER com campo vazio entra  módulo de INCLUSÃO");
    d.listColumns = {{QStringLiteral("CODRED"), QStringLiteral("CODRED"), 70},
                     {QStringLiteral("CODIGOEXPANDIDO"), QStringLiteral("CODIGOEXPANDIDO"), 160},
                     {QStringLiteral("DESCRICAO"), QStringLiteral("DESCRICAO"), 200}};
    d.loadBySelect = true;
    d.unknownCodeMessage = QStringLiteral("CÓDIGO INEXISTE");
    d.deleteCaption = QStringLiteral("ELIMINA REGISTRO");
    // the list in the tree's order whenever a new account is started, and after a deletion
    d.enterListOrder = QStringLiteral("CODIGOEXPANDIDO");
    d.enterListOnLastRow = true;
    d.focusListAfterDelete = true;
    return d;
}

// chart_ keeps a reference to *DMTab, so DMTab must be set before this window is created and must
// outlive it.
TRepForDet132::TRepForDet132(QWidget* parent) : RegistryWindow(Descriptor(), parent), chart_(*DMTab)
{
    QWidget* p = fieldsPanel();
    CodExp = new QLineEdit(p);
    CodExp->setObjectName(QStringLiteral("CodExp"));
    Descricao = RegistryFields::caseEdit(p, QStringLiteral("Descricao"), 60);
    CodFor = digitsEdit(p, QStringLiteral("CodFor"), 6);
    ContaPartida = digitsEdit(p, QStringLiteral("ContaPartida"), 6);
    LE = new QLabel(p);
    LE->setObjectName(QStringLiteral("LE"));
    LE->setStyleSheet(QStringLiteral("color: red"));
    LP = new QLabel(p);
    LP->setObjectName(QStringLiteral("LP"));
    LP->setStyleSheet(QStringLiteral("color: red"));
    ConFor = new QPushButton(QStringLiteral("F2"), p);
    ConFor->setObjectName(QStringLiteral("ConFor"));
    // Without a focus policy a click on this button leaves the focus in the field, so eventFilter
    // sees no FocusOut and does not run CodForExit before the supplier window opens.
    ConFor->setFocusPolicy(Qt::NoFocus);

    addField(QStringLiteral("Código expandido"), CodExp);
    addField(QStringLiteral("Descricção da conta"), Descricao);
    addField(QStringLiteral("Código do fornecodor (será lançado automaricamente no  contas a pagar/receber)"), CodFor);
    fieldsForm()->addRow(ConFor, LE);
    addField(QStringLiteral("Código da conta partida"), ContaPartida);
    ConPla = new QPushButton(QStringLiteral("F2"), p);
    ConPla->setObjectName(QStringLiteral("ConPla"));
    ConPla->setFocusPolicy(Qt::NoFocus);
    fieldsForm()->addRow(ConPla, LP);
    connect(ConPla, &QPushButton::clicked, this, [this] { OpenConsultation(1); });

    TelaGrau = new QWidget(this);
    TelaGrau->setObjectName(QStringLiteral("TelaGrau"));
    TelaGrau->setAutoFillBackground(true);
    auto* grid = new QGridLayout(TelaGrau);
    grid->addWidget(new QLabel(QStringLiteral("Cadastro de grau do plano de contas"), TelaGrau), 0, 0, 1, 6);
    for (int i = 0; i < 6; ++i) {
        // The array counts from 0 and the object names from 1: G[0] is "G1" with the caption
        // "Grau1".
        G[size_t(i)] = digitsEdit(TelaGrau, QStringLiteral("G%1").arg(i + 1), 6);
        grid->addWidget(new QLabel(QStringLiteral("Grau%1").arg(i + 1), TelaGrau), 1, i);
        grid->addWidget(G[size_t(i)], 2, i);
        // editingFinished comes with Enter or on leaving the box, so the preview follows each
        // finished level and not each key.
        connect(G[size_t(i)], &QLineEdit::editingFinished, this, &TRepForDet132::PreviewLevelPattern);
    }
    ComoFica = new QLineEdit(TelaGrau);
    ComoFica->setObjectName(QStringLiteral("ComoFica"));
    ComoFica->setReadOnly(true);
    grid->addWidget(new QLabel(QStringLiteral("Como fica a conta"), TelaGrau), 3, 0, 1, 2);
    grid->addWidget(ComoFica, 4, 0, 1, 4);
    SaiNivel = new QPushButton(QStringLiteral("Sair"), TelaGrau);
    GavaNivel = new QPushButton(QStringLiteral("GRAVA"), TelaGrau);
    grid->addWidget(SaiNivel, 5, 4);
    grid->addWidget(GavaNivel, 5, 5);
    TelaGrau->resize(560, 220);
    TelaGrau->hide();
    connect(SaiNivel, &QPushButton::clicked, this, &TRepForDet132::SaiNivelClick);
    connect(GavaNivel, &QPushButton::clicked, this, &TRepForDet132::GavaNivelClick);
    connect(ConFor, &QPushButton::clicked, this, &TRepForDet132::ConForClick);

    finishLayout();
    // These widgets carry names that differ from their columns, so each pair is registered by
    // hand.
    for (auto [column, field] : {std::pair{"CODIGOEXPANDIDO", static_cast<QWidget*>(CodExp)},
                                 std::pair{"CODEMP", static_cast<QWidget*>(CodFor)},
                                 std::pair{"CONTRAPARTIDA", static_cast<QWidget*>(ContaPartida)}})
        setColumnField(QLatin1String(column), field);
    TelaCon = new EntryChartPanel(this);
    TelaCon->resize(560, 420);
    connect(TelaCon, &EntryChartPanel::chosen, this, &TRepForDet132::TakeConsultationChoice);
    connect(TelaCon, &EntryChartPanel::back, this, [this] { TelaCon->hide(); });
    // "Consulta" opens the consultation panel
    setLookupAction([this] { OpenConsultation(0); });
    SpeedButton6 = addFootButton(QStringLiteral("Define grau do plano de conta"), "SpeedButton6");
    connect(SpeedButton6, &QPushButton::clicked, this, [this] {
        setCodeText(QStringLiteral("0"));
        ShowLevelPanel();
    });
    // Only these four fields get the exit checks; a field added later needs the filter here as
    // well as a branch in eventFilter.
    for (QWidget* w : {static_cast<QWidget*>(CodExp), static_cast<QWidget*>(Descricao), static_cast<QWidget*>(CodFor),
                       static_cast<QWidget*>(ContaPartida)})
        w->installEventFilter(this);
    // Esc walks backwards through the levels, from G[5] down to G[0], and from there to the code
    // field.
    setEscToCode(G[0]);
    for (int i = 1; i < 6; ++i)
        conventions().setEscTarget(G[size_t(i)], G[size_t(i - 1)]);
}

// TipCon has to be set before the panel is used, because TakeConsultationChoice reads it to decide
// where the chosen account goes. The position is mapped to window coordinates since the panel is a
// child of the window, not of the fields panel.
void TRepForDet132::OpenConsultation(int tipCon)
{
    TipCon = tipCon;
    TelaCon->move(fieldsPanel()->mapTo(this, QPoint(0, 0)));
    TelaCon->openAll();
}

// With TipCon 1 only the counterpart and its label change and the account being edited stays as it
// is. Otherwise the choice replaces the current account, and the focus moves on to the expanded
// code only if LoadCode succeeded.
void TRepForDet132::TakeConsultationChoice(const AccountChart::Account& a)
{
    TelaCon->hide();
    if (TipCon == 1) {
        ContaPartida->setText(QString::number(a.codRed));
        LP->setText(a.descricao);
        ContaPartida->setFocus(Qt::OtherFocusReason);
        return;
    }
    setCodeText(QString::number(a.codRed));
    if (LoadCode(a.codRed))
        CodExp->setFocus(Qt::OtherFocusReason);
}

// Both branches read the levels again, so the try also covers a database error raised inside
// BuildLevelMask or ShowLevelPanel.
void TRepForDet132::FirstActivation()
{
    try {
        if (chart_.levels())
            BuildLevelMask();
        else
            ShowLevelPanel();
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

void TRepForDet132::BuildLevelMask()
{
    const auto l = chart_.levels();
    CodExp->setInputMask(l ? AccountChart::mask(*l) + QStringLiteral("; ") : QString());
}

void TRepForDet132::PreviewLevelPattern()
{
    AccountChart::Levels l{};
    for (int i = 0; i < 6; ++i)
        l[size_t(i)] = number(G[size_t(i)]);
    l[0] = qMax(1, l[0]);
    ComoFica->setText(AccountChart::pattern(l));
}

// Fills the boxes from the stored levels, or blanks them and tells the user that levels must be
// defined. setText does not emit editingFinished, so the preview has to be refreshed explicitly at
// the end.
void TRepForDet132::ShowLevelPanel()
{
    FloatingPanel::open(TelaGrau, fieldsPanel()->mapTo(this, QPoint(0, 0)));
    const auto l = chart_.levels();
    for (int i = 0; i < 6; ++i)
        G[size_t(i)]->setText(l ? QString::number((*l)[size_t(i)]) : QString());
    if (!l)
        ShowMessageForm(AccountChart::noLevelsMessage());
    PreviewLevelPattern();
    G[0]->setFocus(Qt::OtherFocusReason);
}

// Blank boxes are passed on as 0. After a refusal or a database error the panel stays open with
// what was typed, so the user can correct it and try again.
void TRepForDet132::GavaNivelClick()
{
    AccountChart::Levels l{};
    for (int i = 0; i < 6; ++i)
        l[size_t(i)] = number(G[size_t(i)]);
    try {
        chart_.saveLevels(l);
    } catch (const EntryRefused& r) {
        ShowMessageForm(r.message);
        G[0]->setFocus(Qt::OtherFocusReason);
        return;
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return;
    }
    TelaGrau->hide();
    // CodExp still has the mask of the previous levels at this point; without this call new codes
    // would be typed in the old shape.
    BuildLevelMask();
    focusCodeField();
}

void TRepForDet132::SaiNivelClick()
{
    TelaGrau->hide();
    focusCodeField();
}

void TRepForDet132::ClearEntryFields()
{
    for (QLineEdit* e : {CodExp, Descricao, CodFor, ContaPartida})
        e->clear();
    LE->clear();
    LP->clear();
    // CodExpS mirrors CodExp, so it is emptied with it and no code of the previous account is left
    // behind.
    CodExpS.clear();
}

// CodExpS is taken from the field after the mask has been applied, not from the row. A supplier or
// counterpart of zero appears as "0", which the exit checks accept as none.
void TRepForDet132::LoadRowIntoFields()
{
    const SharedQuery& q = query();
    CodExp->setText(q.text(QStringLiteral("CODIGOEXPANDIDO")).trimmed());
    CodExpS = CodExp->text();
    Descricao->setText(q.text(QStringLiteral("DESCRICAO")));
    CodFor->setText(QString::number(q.integer(QStringLiteral("CODEMP"))));
    ContaPartida->setText(QString::number(q.integer(QStringLiteral("CONTRAPARTIDA"))));
}

bool TRepForDet132::CodExpExit()
{
    CodExpS = CodExp->displayText();
    CodExpS.remove(u' ');
    // A stored account passes unchecked: validateNew refuses codes that already exist, so it would
    // refuse the account's own code.
    if (Cod != 0)
        return true;
    ErroConta = 0;
    QStringList messages;
    try {
        messages = chart_.validateNew(CodExpS);
    } catch (const DbError& e) {
        // A database error is treated like a refusal: its text is shown and the code is not
        // accepted.
        messages = {e.logged()};
    }
    if (messages.isEmpty())
        return true;
    ErroConta = 1;
    for (const QString& m : messages)
        ShowMessageForm(m);
    // The user sees all the messages, but the first one decides where to go next. If the levels
    // are missing no code can be right, so the level panel opens instead of returning to the
    // field.
    if (messages.first() == AccountChart::noLevelsMessage())
        ShowLevelPanel();
    else
        CodExp->setFocus(Qt::OtherFocusReason);
    return false;
}

// The supplier window leaves its choice as the current row of the shared query QForCPR, which is
// read once the modal call returns. No row puts "0" in CodFor, and CodForExit relies on that text
// to recognise that nothing was chosen.
void TRepForDet132::ConForClick()
{
    windowRegistry().showModal(QStringLiteral("TRepForDet139"));
    SharedQuery& q = DMTab->Q(QStringLiteral("QForCPR"));
    CodFor->setText(q.hasRow() ? QString::number(q.integer(QStringLiteral("CODIGO"))) : QStringLiteral("0"));
    LE->setText(q.hasRow() ? q.text(QStringLiteral("DESCRICAO")) : QString());
    CodFor->setFocus(Qt::OtherFocusReason);
}

// Three cases: a typed 0 means no supplier and is accepted, a blank opens the supplier window, and
// any other number must be found by OpenSupplier. A blank is therefore not the same as 0 here,
// unlike in ContaPartidaExit.
bool TRepForDet132::CodForExit()
{
    bool ok = false;
    const int code = CodFor->text().trimmed().toInt(&ok);
    if (ok && code == 0) {
        LE->clear();
        return true;
    }
    if (!ok) {
        ConForClick();
        return CodFor->text() != QLatin1String("0") || (ShowMessageForm(QStringLiteral("CÓDIGO NÃO SELECIONADO!!!")), false);
    }
    try {
        SharedQuery& q = PayablesStore::OpenSupplier(*DMTab, code);
        if (q.hasRow()) {
            LE->setText(q.text(QStringLiteral("DESCRICAO")));
            return true;
        }
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    // Reached both when the supplier does not exist and when the query failed; in the second case
    // the database message has already been shown.
    ShowMessageForm(QStringLiteral("CÓDIGO NÃO SELECIONADO!!!"));
    CodFor->setFocus(Qt::OtherFocusReason);
    return false;
}

// Blank and 0 both mean no counterpart, because number() gives 0 for either. Any other value must
// be an existing reduced code, and its description goes into LP.
bool TRepForDet132::ContaPartidaExit()
{
    const int code = number(ContaPartida);
    if (code == 0) {
        LP->clear();
        return true;
    }
    try {
        if (const auto a = chart_.byCodRed(code)) {
            LP->setText(a->descricao);
            return true;
        }
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    ShowMessageForm(QStringLiteral("CÓDIGO INEXISTE"));
    ContaPartida->setFocus(Qt::OtherFocusReason);
    return false;
}

bool TRepForDet132::CheckFieldsBeforeSave()
{
    // Taken again from the field, so that the code stored is the one on screen even if CodExp
    // never lost the focus.
    CodExpS = CodExp->displayText();
    CodExpS.remove(u' ');
    if (Descricao->text().trimmed().isEmpty()) {
        ShowMessageForm(AccountChart::descriptionMessage());
        CodExp->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // A new code is validated once more here, because leaving the field with Esc skips the check
    // and the chart may have changed since.
    if (Cod == 0 && !CodExpExit())
        return false;
    return true;
}

// The code comes from CodExpS, which has no mask blanks, and not from the field itself. Blank
// supplier and counterpart fields are stored as 0.
QVariantMap TRepForDet132::FieldValues()
{
    return {{QStringLiteral("CODIGOEXPANDIDO"), CodExpS},
            {QStringLiteral("DESCRICAO"), Descricao->text()},
            {QStringLiteral("CODEMP"), number(CodFor)},
            {QStringLiteral("CONTRAPARTIDA"), number(ContaPartida)}};
}

// A cod of 0 creates an account and any other value changes that one. The row as it was loaded
// goes along, so a change is saved against what the user saw. A refusal is rethrown as DbError
// with the same text, leaving callers a single exception type to handle.
int TRepForDet132::SaveRecord(int cod, const QVariantMap& values)
{
    AccountChart::Account a;
    a.codigoExpandido = values.value(QStringLiteral("CODIGOEXPANDIDO")).toString();
    a.descricao = values.value(QStringLiteral("DESCRICAO")).toString();
    a.codEmp = values.value(QStringLiteral("CODEMP")).toInt();
    a.contrapartida = values.value(QStringLiteral("CONTRAPARTIDA")).toInt();
    try {
        return chart_.save(cod, a, &store().loaded());
    } catch (const EntryRefused& r) {
        throw DbError(r.message);
    }
}

void TRepForDet132::DeleteRecord(int code)
{
    try {
        chart_.remove(code);
    } catch (const EntryRefused& r) {
        throw DbError(r.message);
    }
    // Reached only after a successful removal, since a refusal or a database error leaves the
    // method before it.
    store().openListOrderedBy(QStringLiteral("CODIGOEXPANDIDO"), true);
}

void TRepForDet132::reopenListBy(const QString& column)
{
    try {
        store().openListOrderedBy(column, true);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    // Runs after a failed query too, so the list is redrawn in either case.
    refreshList();
}

bool TRepForDet132::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress) {
        // Remembered for the FocusOut that may follow: leaving a field with Esc must not run its
        // check, or a wrong code would hold the user in the field.
        lastKey_ = static_cast<QKeyEvent*>(event)->key();
        if (watched == CodFor && lastKey_ == Qt::Key_F2) {
            ConForClick();
            // Returning true consumes F2, so neither the field nor the base class handles it
            // again.
            return true;
        }
        if (watched == ContaPartida && lastKey_ == Qt::Key_F2) {
            OpenConsultation(1);
            return true;
        }
    } else if (type == QEvent::FocusIn) {
        // Forgets the key on entering a field, so an Esc pressed in an earlier field cannot
        // suppress the check of this one.
        lastKey_ = 0;
    } else if (type == QEvent::FocusOut && !IsWindowSwitch(event) && lastKey_ != Qt::Key_Escape) {
        if (watched == CodExp) {
            // The list is reopened in code order only if the code was accepted; after a refusal
            // the focus is already on its way back to CodExp or to the level panel.
            if (CodExpExit())
                reopenListBy(QStringLiteral("CODIGOEXPANDIDO"));
        } else if (watched == Descricao)
            reopenListBy(QStringLiteral("CODRED"));
        else if (watched == CodFor)
            CodForExit();
        else if (watched == ContaPartida)
            ContaPartidaExit();
    }
    return RegistryWindow::eventFilter(watched, event);
}

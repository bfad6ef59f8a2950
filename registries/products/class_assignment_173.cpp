/*
 * Runs the window that rewrites or checks the product class on order items, for one company or
 * none in particular, and for either a collection or a span of order dates. The filter buttons
 * fill CodRepFil and CodColFil11, and selection() turns these and the date field into the one
 * ClassAssignmentSelection that both processing and checking start from. Each of the two builds
 * its own ClassAssignment on the Main and Trans databases, hooks its progress up through
 * showSteps() and brackets the work with setRunning(). The check also collects its findings in a
 * workbook that lives as long as the window.
 */
#include "registries/products/class_assignment_173.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "platform/core/money.h"
#include "platform/sheet/sheet_error.h"
#include "platform/sheet/spreadsheet.h"
#include "registries/products/collection_lookup_029.h"
#include "registries/products/product_lookups.h"
#include "ui/messages.h"
#include "ui/progress_strip.h"
#include "ui/window_registry.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Display text alone: the filters themselves are off at code 0 and at the empty string.
const QString kNoFilter173 = QStringLiteral("SEM FILTRO");
const QString kEmptyDate173 = QStringLiteral("  /  /    ");
}

TRepForDet173::TRepForDet173(QWidget* parent) : StyledWindow(parent)
{
    setObjectName(QStringLiteral("RepForDet173"));
    setWindowTitle(QStringLiteral("Associa classe dos produtos ao pedidos - 173"));
    auto* g = new QGridLayout(this);
    SpeedButton22 = new QPushButton(QStringLiteral("FILTRAR POR REPRESENTADA"), this);
    FRep = new QLabel(kNoFilter173, this);
    SpeedButton1 = new QPushButton(QStringLiteral("Desfazer"), this);
    SpeedButton9 = new QPushButton(QStringLiteral("FILTRAR COLEÇÃO "), this);
    FCol1 = new QLabel(kNoFilter173, this);
    SpeedButton12 = new QPushButton(QStringLiteral("Desfazer"), this);
    for (QLabel* l : {FRep, FCol1})
        l->setStyleSheet(QStringLiteral("color: red"));
    g->addWidget(SpeedButton22, 0, 0);
    g->addWidget(FRep, 0, 1);
    g->addWidget(SpeedButton1, 0, 2);
    g->addWidget(SpeedButton9, 1, 0);
    g->addWidget(FCol1, 1, 1);
    g->addWidget(SpeedButton12, 1, 2);
    LDatIni = new QLabel(QStringLiteral("Dt.inicial do processo (data do pedido)"), this);
    DatIni = new QLineEdit(this);
    DatIni->setObjectName(QStringLiteral("DatIni"));
    DatIni->setInputMask(QStringLiteral("99/99/9999"));
    DatFin = new QLineEdit(this);
    DatFin->setInputMask(QStringLiteral("99/99/9999"));
    // DatFin never joins the layout and stays hidden. selection() writes today's date into it, so
    // the user can't type an end to the period.
    DatFin->hide();
    g->addWidget(LDatIni, 2, 0);
    g->addWidget(DatIni, 2, 1);
    LPed = new QLabel(QStringLiteral("Pedidos"), this);
    LCor = new QLabel(QStringLiteral("Corpo"), this);
    g->addWidget(LPed, 3, 0);
    g->addWidget(LCor, 3, 1);
    SpeedButton2 = new QPushButton(QStringLiteral("VERIFICAR ERRO"), this);
    Executa = new QPushButton(QStringLiteral("PROCESSA"), this);
    g->addWidget(SpeedButton2, 4, 0);
    g->addWidget(Executa, 4, 1);
    Progresso = new ProgressStrip(this);
    g->addWidget(Progresso, 5, 0, 1, 3);
    g->setRowStretch(6, 1);

    connect(SpeedButton22, &QPushButton::clicked, this, &TRepForDet173::SpeedButton22Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TRepForDet173::SpeedButton1Click);
    connect(SpeedButton9, &QPushButton::clicked, this, &TRepForDet173::SpeedButton9Click);
    connect(SpeedButton12, &QPushButton::clicked, this, &TRepForDet173::SpeedButton12Click);
    // The button has no use for the path that CheckOrderItemProducts() returns, so the lambda
    // drops it.
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { CheckOrderItemProducts(); });
    connect(Executa, &QPushButton::clicked, this, &TRepForDet173::ExecutaClick);
    DatIni->installEventFilter(this);
    StyleFormOnCreate();
}

// Colours the start date while it has the focus and validates it on leaving. The event goes on to
// the base in every case, so the line edit still does its own focus handling.
bool TRepForDet173::eventFilter(QObject* o, QEvent* e)
{
    if (o == DatIni && e->type() == QEvent::FocusIn) {
        DatIni->setStyleSheet(QStringLiteral("background-color: #FFFF8C"));
        DatIni->selectAll();
    } else if (o == DatIni && e->type() == QEvent::FocusOut) {
        DatIni->setStyleSheet(QStringLiteral("background-color: white"));
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        // Focus lost to another window or a popup doesn't mean the user has finished with the
        // field, so it isn't validated then. A blank date passes here, and selection() refuses it
        // later if no collection is set. QLineEdit returns masked text without its blanks, so an
        // untouched field reads as "//".
        if (isVisible() && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && DatIni->text() != kEmptyDate173
            && DatIni->text() != QLatin1String("//") && !ClassAssignment::readDate(DatIni->text())) {
            ShowMessageForm(QStringLiteral("Data inválida!!"));
            DatIni->setFocus(Qt::OtherFocusReason);
        }
    }
    return StyledWindow::eventFilter(o, e);
}

void TRepForDet173::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    StyledWindow::keyPressEvent(e);
}

// The old filter is dropped before the choice opens, so coming back with code 0 leaves no filter
// rather than the previous one.
void TRepForDet173::SpeedButton22Click()
{
    CodRepFil = 0;
    FRep->setText(kNoFilter173);
    const ProductLookups::CompanyFilterChoice c = ProductLookups::chooseCompanyFilter();
    if (c.code != 0) {
        CodRepFil = c.code;
        FRep->setText(c.name);
    }
}

void TRepForDet173::SpeedButton1Click()
{
    CodRepFil = 0;
    FRep->setText(kNoFilter173);
}

void TRepForDet173::SpeedButton9Click()
{
    const int company = CodRepFil;
    windowRegistry().showModal(QStringLiteral("TRepForDet029"), [company](QWidget* w) {
        if (auto* l = qobject_cast<TRepForDet029*>(w); l && company != 0)
            l->CodRep = company;
    });
    // The look-up leaves its choice as the current row of QLin. The filter holds the collection's
    // description, not its code, and no row means no collection.
    SharedQuery& lin = DMTab->Q(QStringLiteral("QLin"));
    CodColFil11 = lin.hasRow() ? lin.text(QStringLiteral("DESCRICAO")) : QString();
    FCol1->setText(CodColFil11.isEmpty() ? kNoFilter173 : CodColFil11);
    // A collection takes the place of the period, so the start date is hidden until
    // SpeedButton12Click() removes the collection.
    if (!CodColFil11.isEmpty()) {
        DatIni->hide();
        LDatIni->hide();
    }
}

void TRepForDet173::SpeedButton12Click()
{
    CodColFil11.clear();
    FCol1->setText(kNoFilter173);
    DatIni->show();
    LDatIni->show();
}

// Gathers the filters for a run, or tells the user that the date is bad and returns nullopt, on
// which both callers stop. With a collection set the date isn't read and s.start keeps its
// default. Without one a readable start date is required.
std::optional<ClassAssignmentSelection> TRepForDet173::selection()
{
    ClassAssignmentSelection s;
    s.company = CodRepFil;
    s.collection = CodColFil11;
    s.today = QDate::currentDate();
    DatFin->setText(s.today.toString(QStringLiteral("dd/MM/yyyy")));
    if (s.collection.isEmpty()) {
        const std::optional<QDate> start = ClassAssignment::readDate(DatIni->text());
        if (!start) {
            ShowMessageForm(QStringLiteral("Data inválida!!"));
            DatIni->setFocus(Qt::OtherFocusReason);
            return std::nullopt;
        }
        s.start = *start;
    }
    return s;
}

// Disables both run buttons so that a second run can't be started from them. Each way out of a run
// has to call this with false, the DbError ones included, or the buttons stay disabled and the
// strip keeps running.
void TRepForDet173::setRunning(bool on)
{
    Executa->setEnabled(!on);
    SpeedButton2->setEnabled(!on);
    if (on)
        Progresso->start();
    else
        Progresso->stop();
}

// To be called before process() or check(), as it just installs the callback. The callback holds
// this window, so the run must not outlive it; both callers keep the run on the stack.
void TRepForDet173::showSteps(ClassAssignment& run)
{
    run.step = [this](int order, int item) {
        LPed->setText(QString::number(order));
        LCor->setText(QString::number(item));
        Progresso->advance();
    };
}

void TRepForDet173::ExecutaClick()
{
    const auto s = selection();
    if (!s)
        return;
    setRunning(true);
    ClassAssignment run(DMTab->db(DbId::Main), DMTab->db(DbId::Trans));
    showSteps(run);
    try {
        const ClassAssignment::ProcessResult r = run.process(*s);
        setRunning(false);
        // These messages and the closing one are reached only if process() didn't throw; after a
        // DbError the user sees the logged error text alone.
        for (const AssignedItem& i : r.kept)
            Messages::plain(QStringLiteral("Pedido(GRAVANDO NA TABELA) :%1 ITEM %2").arg(i.order).arg(i.item));
        ShowMessageForm(QStringLiteral("Processo efetivado!!!"));
    } catch (const DbError& e) {
        setRunning(false);
        ShowMessageForm(e.logged());
    }
}

// Appends one row to the check workbook, writing the title first if there is none yet. L counts
// rows from 1 and setText() from 0, hence L - 1. The title is at index 0 and L starts at 2, so the
// first item raises L to 3 and lands at index 2, leaving index 1 blank. A second check in the same
// window continues below the earlier rows.
void TRepForDet173::WriteItemErrorRow(const AssignedItem& i)
{
    if (!JaIniciouExcel) {
        JaIniciouExcel = true;
        excel_.setText(0, 0, QStringLiteral("PEDIDOS COM ERRO AO IMPORTAR"));
        L = 2;
    }
    ++L;
    excel_.setText(L - 1, 0, QStringLiteral("PED.%1 ITEM: %2").arg(i.order).arg(i.item));
    excel_.setText(L - 1, 1, QStringLiteral("PRODUTO NÃO ENCONTRADO: "));
    excel_.setText(L - 1, 2, i.product);
    excel_.setText(L - 1, 3, i.description);
    // Goes in as text with the currency sign, so the cell holds no number to calculate with.
    excel_.setText(L - 1, 4, QStringLiteral("R$ ") + Money::fromDouble(i.typedValue).toString(2, true));
    C = 5;
    FezExcel = true;
}

// Runs the check, writes a row for each item it reports and shows the workbook. The result is
// empty after a refused selection, a DbError or a sheet error other than CannotShow, and when the
// workbook has no rows.
QString TRepForDet173::CheckOrderItemProducts()
{
    const auto s = selection();
    if (!s)
        return {};
    setRunning(true);
    ClassAssignment run(DMTab->db(DbId::Main), DMTab->db(DbId::Trans));
    showSteps(run);
    QList<AssignedItem> missing;
    try {
        missing = run.check(*s);
    } catch (const DbError& e) {
        setRunning(false);
        ShowMessageForm(e.logged());
        return {};
    }
    for (const AssignedItem& i : missing)
        WriteItemErrorRow(i);
    setRunning(false);
    ShowMessageForm(QStringLiteral("PROCESSO FINALIZADO11"));
    LCor->clear();
    LPed->clear();
    // FezExcel stays set once a row has been written, so a later check that finds nothing still
    // shows the rows of the earlier one.
    if (!FezExcel)
        return {};
    excel_.autoFitColumns();
    try {
        return sheet::showInSpreadsheet(excel_, QStringLiteral("PEDIDOS COM ERRO"));
    } catch (const sheet::SheetError& e) {
        // CannotShow carries a path, which is returned as if the workbook had been shown. Other
        // kinds give the warning and an empty result.
        if (e.kind() == sheet::SheetError::Kind::CannotShow)
            return e.path();
        Messages::plain(QStringLiteral("Versão do Ms-ExcelIncompatível"), QStringLiteral("Erro"), Messages::Icon::Warning);
    }
    return {};
}

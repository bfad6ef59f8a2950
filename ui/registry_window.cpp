/*
 * Runs the cycle of a data entry window for one table: entering the code field empties the fields,
 * leaving it loads a record or writes INC, and the save includes when Cod is 0 and updates
 * otherwise. A RegistryStore does the database work on a shared query, and the list beside the
 * fields and that query are kept on the same row. The fields are added first; finishLayout then
 * creates the save button and sets the tab order and the Esc targets from the order they were
 * added in. Each load takes a snapshot of the row, which the next save is compared with.
 */
#include "ui/registry_window.h"
#include "ui/registry_window_p.h"

#include "data/db_error.h"
#include "data/session.h"
#include "platform/text/cp1252.h"
#include "ui/lookup_list_model.h"
#include "ui/messages.h"
#include "ui/query_grid.h"
#include "ui/styled_window.h"
#include "ui/window_fit.h"
#include "ui/window_registry.h"
#include "ui/form_widgets.h"
#include "ui/leave_check.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
// Shown in the code field while a new record is entered; CodigoExit writes it and reads it back as
// no code.
const QString kInc = QStringLiteral("INC");

// The first control of `page` that Tab reaches in `window`, the code field passed over
// (entering it empties the record on screen).
QWidget* firstFieldOn(QWidget* window, const QWidget* page, const QWidget* code)
{
    // The focus chain is a ring, so being back at the window means that no control fits. The guard
    // ends the walk should the ring not lead back there.
    QWidget* w = window;
    for (int guard = 0; guard < 100000; ++guard) {
        w = w->nextInFocusChain();
        if (!w || w == window)
            return nullptr;
        // Tab bars are passed over so the focus lands on a field of the page, and a control with a
        // focus proxy because it would hand the focus on to another one.
        if (page->isAncestorOf(w) && w != code && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisible()
            && !w->focusProxy() && !qobject_cast<QTabBar*>(w))
            return w;
    }
    return nullptr;
}
}

// DMTab is dereferenced here, so it must be set before a window is built. The save button and the
// layout of the button row are left to finishLayout, when the fields and page saves are known.
RegistryWindow::RegistryWindow(RegistryDescriptor descriptor, QWidget* parent)
    : StyledWindow(parent), ui_(std::make_unique<Controls>()), store_(std::make_unique<RegistryStore>(*DMTab, std::move(descriptor)))
{
    setObjectName(this->descriptor().windowName);
    setWindowTitle(QStringLiteral("KalumetQuib"));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("TelaTop"));
    auto* topLay = new QHBoxLayout(top);
    ui_->TitleLabel = FormWidgets::windowTitle(top, this->descriptor().title);
    topLay->addWidget(ui_->TitleLabel);
    outer->addWidget(top);

    auto* middle = new QWidget(this);
    auto* midLay = new QHBoxLayout(middle);
    // The fields scroll when the screen is too small for them; GRAVA stays in view below.
    auto* column = new QWidget(middle);
    auto* colLay = new QVBoxLayout(column);
    colLay->setContentsMargins(0, 0, 0, 0);
    ui_->FieldsScroll = new QScrollArea(column);
    ui_->FieldsScroll->setObjectName(QStringLiteral("RolagemTela1"));
    ui_->FieldsScroll->setWidgetResizable(true);
    ui_->FieldsScroll->setFrameShape(QFrame::NoFrame);
    // Created without a parent because setWidget below hands it to the scroll area, which then
    // owns it.
    ui_->Tela1 = new QWidget;
    ui_->Tela1->setObjectName(QStringLiteral("Tela1"));
    form_ = new QFormLayout(ui_->Tela1);
    form_->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    ui_->FieldsScroll->setWidget(ui_->Tela1);
    colLay->addWidget(ui_->FieldsScroll, 1);
    buttonsRow_ = new QWidget(column);
    buttonsRow_->setObjectName(QStringLiteral("TelaBotoes"));
    colLay->addWidget(buttonsRow_);
    midLay->addWidget(column, 3);
    outer->addWidget(middle, 1);

    ui_->Codigo = new QLineEdit(ui_->Tela1);
    ui_->Codigo->setObjectName(QStringLiteral("Codigo"));
    ui_->Codigo->setMaxLength(this->descriptor().codeMaxLength);
    // Digits only; "INC" is written by the window itself.
    ui_->Codigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*|INC")), ui_->Codigo));
    // The code field is in no form yet: finishLayout inserts it into codeForm_, which
    // placeCodeField may change until then.
    codeForm_ = form_;

    if (!this->descriptor().listColumns.isEmpty()) {
        ui_->Tela2 = new QWidget(middle);
        ui_->Tela2->setObjectName(QStringLiteral("Tela2"));
        auto* listLay = new QVBoxLayout(ui_->Tela2);
        ui_->Lista = new QTableView(ui_->Tela2);
        ui_->Lista->setObjectName(QStringLiteral("DBGrid1"));
        ui_->Lista->setSelectionBehavior(QAbstractItemView::SelectRows);
        ui_->Lista->setSelectionMode(QAbstractItemView::SingleSelection);
        ui_->Lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
        ui_->Lista->verticalHeader()->hide();
        QList<SharedQueryModel::Column> cols;
        for (const auto& c : this->descriptor().listColumns)
            cols.append({c.field, c.title, c.width});
        listModel_ = new SharedQueryModel(query(), cols, this);
        ui_->Lista->setModel(listModel_);
        for (int i = 0; i < cols.size(); ++i)
            if (cols.at(i).width > 0)
                ui_->Lista->setColumnWidth(i, cols.at(i).width);
        // loading_ is set while the code itself moves the grid to the query's row; a seek then
        // would answer a move that came from the query.
        connect(ui_->Lista->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex& current) {
                    if (current.isValid() && !loading_)
                        query().seek(current.row());
                });
        connect(ui_->Lista->horizontalHeader(), &QHeaderView::sectionClicked, this, &RegistryWindow::listTitleClicked);
        listLay->addWidget(ui_->Lista, 1);
        ui_->Seleciona = new QPushButton(QStringLiteral("SELECIONA"), ui_->Tela2);
        listLay->addWidget(ui_->Seleciona);
        midLay->addWidget(ui_->Tela2, 2);
    }
    // Tela2 exists only when the descriptor has list columns; without a list the delete button
    // goes into the row of the save button.
    ui_->Elimina = new QPushButton(this->descriptor().deleteCaption, ui_->Tela2 ? ui_->Tela2 : buttonsRow_);
    ui_->Elimina->setObjectName(QStringLiteral("Elimina"));
    ui_->Elimina->setStyleSheet(QStringLiteral("color: red;"));

    ui_->TelaRodape = new QWidget(this);
    ui_->TelaRodape->setObjectName(QStringLiteral("TelaRodape"));
    auto* footLay = new QHBoxLayout(ui_->TelaRodape);
    ui_->Consulta = new QPushButton(QStringLiteral("Consulta"), ui_->TelaRodape);
    ui_->Consulta->setObjectName(QStringLiteral("Consulta"));
    footLay->addWidget(ui_->Consulta);
    footLay->addStretch(1);
    outer->addWidget(ui_->TelaRodape);

    if (ui_->Seleciona)
        connect(ui_->Seleciona, &QPushButton::clicked, this, &RegistryWindow::SelecionaClick);
    connect(ui_->Elimina, &QPushButton::clicked, this, &RegistryWindow::EliminaClick);
    connect(ui_->Consulta, &QPushButton::clicked, this, &RegistryWindow::ConsultaClick);
    if (ui_->Lista)
        connect(ui_->Lista, &QTableView::doubleClicked, this, &RegistryWindow::SelecionaClick);
    resize(1000, 640);
}

// Defined here, where Controls is a complete type, as its unique_ptr needs that to destroy it.
RegistryWindow::~RegistryWindow() = default;

QWidget* RegistryWindow::fieldsPanel() const { return ui_->Tela1; }

// The order of these calls counts: fields_ gives the tab order, the Esc targets and the first data
// field. A null form means the window's main form. Fields added after finishLayout get no tab
// order or Esc target from it.
void RegistryWindow::addField(const QString& label, QWidget* field, QFormLayout* form)
{
    (form ? form : form_)->addRow(label, field);
    fields_.append(field);
}

void RegistryWindow::addField(QLabel* label, QWidget* field, QFormLayout* form)
{
    (form ? form : form_)->addRow(label, field);
    fields_.append(field);
}

void RegistryWindow::addRow(QWidget* field, QFormLayout* form)
{
    (form ? form : form_)->addRow(field);
    fields_.append(field);
}

// Takes effect only before finishLayout, which puts the code field into this form as its first
// row.
void RegistryWindow::placeCodeField(QFormLayout* form) { codeForm_ = form; }

// May be called before or after finishLayout: earlier commands wait in commands_ to be laid out,
// later ones go straight into the row. With pages and a page given, the command shows only while
// that page is current.
void RegistryWindow::addCommand(QPushButton* command, QTabWidget* pages, QWidget* page)
{
    command->setParent(buttonsRow_);
    if (laidOut_) {
        auto* bl = static_cast<QHBoxLayout*>(buttonsRow_->layout());
        // The last item of the row is the stretch. With GRAVA, one command and the stretch the
        // count is 3, so the new command goes in at 2 and the stretch stays last.
        bl->insertWidget(bl->count() - 1, command);
    }
    commands_ << command;
    if (pages && page) {
        const auto follow = [command, pages, page] { command->setVisible(pages->currentWidget() == page); };
        follow();
        connect(pages, &QTabWidget::currentChanged, command, follow);
    }
}

void RegistryWindow::addPageSave(QPushButton* save, QTabWidget* pages, QWidget* page)
{
    save->setParent(buttonsRow_);
    pageSaves_.append({save, pages, page});
    if (laidOut_) {
        auto* bl = static_cast<QHBoxLayout*>(buttonsRow_->layout());
        // The list already counts the new save. With GRAVA at 0 and this the second page save, it
        // goes in at 2, right after the first one.
        bl->insertWidget(bl->indexOf(ui_->Grava) + int(pageSaves_.size()), save);
        // Several saves may share one tab widget; the unique connection makes showPageSaves run
        // once for each page change.
        connect(pages, &QTabWidget::currentChanged, this, &RegistryWindow::showPageSaves, Qt::UniqueConnection);
        showPageSaves();
    }
}

// Shows each page's own save while its page is current and hides GRAVA as soon as one of them
// shows, so the two do not stand side by side.
void RegistryWindow::showPageSaves()
{
    bool own = false;
    for (const PageSave& s : std::as_const(pageSaves_)) {
        const bool shown = s.pages->currentWidget() == s.page;
        s.save->setVisible(shown);
        own = own || shown;
    }
    if (ui_->Grava)
        ui_->Grava->setVisible(!own);
}

// To be called once the fields are added; further calls return at once. It creates Grava, so the
// functions that use that button need this to have run.
void RegistryWindow::finishLayout(const WindowStyle& style)
{
    if (laidOut_)
        return;
    laidOut_ = true;
    if (descriptor().codeField)
        codeForm_->insertRow(0, descriptor().codeLabel, ui_->Codigo);
    else
        ui_->Codigo->hide();
    ui_->Grava = new QPushButton(QStringLiteral("GRAVA"), buttonsRow_);
    ui_->Grava->setObjectName(QStringLiteral("Grava"));
    auto* bl = new QHBoxLayout(buttonsRow_);
    bl->setContentsMargins(0, 0, 0, 0);
    bl->addWidget(ui_->Grava);
    // The page saves follow GRAVA directly and in order, which the position worked out in
    // addPageSave relies on.
    for (const PageSave& p : std::as_const(pageSaves_)) {
        bl->addWidget(p.save);
        connect(p.pages, &QTabWidget::currentChanged, this, &RegistryWindow::showPageSaves, Qt::UniqueConnection);
    }
    showPageSaves();
    if (!ui_->Tela2)
        bl->addWidget(ui_->Elimina);
    else
        ui_->Tela2->layout()->addWidget(ui_->Elimina);
    for (QPushButton* b : commands_)
        bl->addWidget(b);
    // This stretch must stay the last item, because addCommand inserts later commands just before
    // it.
    bl->addStretch(1);
    connect(ui_->Grava, &QPushButton::clicked, this, &RegistryWindow::GravaClick);

    // Tab order: code, the fields as added, GRAVA and the page saves standing in its place, so
    // the last field of a page goes on to the save shown, never past it to the delete button.
    QWidget* prev = descriptor().codeField ? ui_->Codigo : nullptr;
    for (QWidget* f : fields_) {
        if (prev)
            setTabOrder(prev, f);
        prev = f;
    }
    if (prev)
        setTabOrder(prev, ui_->Grava);
    prev = ui_->Grava;
    for (const PageSave& p : std::as_const(pageSaves_)) {
        setTabOrder(prev, p.save);
        prev = p.save;
    }

    StyleFormOnCreate(style);
    // A press on a page's tab gives the focus to the fields' scroll area, the nearest control a
    // click may focus, where the keys reach no field: the page's first field takes it instead.
    for (QTabWidget* pages : ui_->Tela1->findChildren<QTabWidget*>())
        connect(pages, &QTabWidget::tabBarClicked, pages, [this, pages] { focusPageShown(pages); }, Qt::QueuedConnection);
    // After the conventions' filter, so the code field's keys are seen before Esc closes.
    ui_->Codigo->installEventFilter(this);
    WindowConventions& c = conventions();
    c.setEscCloses(ui_->Codigo);
    // Each field gets the one before it as its Esc target. With fields A and B, A leads to the
    // code field, B to A and GRAVA to B.
    prev = ui_->Codigo;
    for (QWidget* f : fields_) {
        if (prev == ui_->Codigo && !descriptor().codeField)
            c.setEscCloses(f); // the first field stands for the code field
        else
            c.setEscTarget(f, prev);
        prev = f;
    }
    c.setEscTarget(ui_->Grava, prev);
    c.watchField(ui_->Grava);
    for (const PageSave& p : std::as_const(pageSaves_))
        c.watchField(p.save);
    if (ui_->Lista)
        c.setEscTarget(ui_->Lista, ui_->Codigo);
}

// Queued from the tab press, so it runs after the press has been handled and the current page is
// the new one.
void RegistryWindow::focusPageShown(QTabWidget* pages)
{
    QWidget* page = pages->currentWidget();
    QWidget* focus = QApplication::focusWidget();
    // When the focus is in another window, such as a message opened meanwhile, it is left there.
    if (!page || !isVisible() || (focus && focus->window() != this))
        return;
    // on a field of the pages already: moved there with the page, or kept by its leave check
    for (int i = 0; focus && i < pages->count(); ++i)
        if (pages->widget(i)->isAncestorOf(focus))
            return;
    if (QWidget* first = firstFieldOn(this, page, ui_->Codigo))
        first->setFocus(Qt::OtherFocusReason);
}

// With no fields added the save button stands in, and that exists only after finishLayout.
QWidget* RegistryWindow::FirstDataField() const { return fields_.isEmpty() ? ui_->Grava : fields_.first(); }

// The first show opens the list, runs FirstActivation and enters the code field. Every later show
// only refreshes the grid, so a window hidden and shown again keeps the record on screen.
void RegistryWindow::showEvent(QShowEvent* event)
{
    StyledWindow::showEvent(event);
    if (JaFez == 1) {
        refreshList();
        return;
    }
    JaFez = 1;
    Par = session().Par;
    try {
        if (descriptor().openListOnActivation)
            store().openList();
    } catch (const DbError& e) {
        // A failed open is reported and the window still goes on, so its fields and first
        // activation are set up all the same.
        reportError(e.logged());
    }
    refreshList();
    FirstActivation();
    if (!descriptor().codeField) {
        focusCodeField();
        return;
    }
    ui_->Codigo->setFocus(Qt::OtherFocusReason);
    if (!ui_->Codigo->hasFocus())
        CodigoEnter(); // not active yet: start empty all the same
}

// Turns focus changes of the code field into CodigoEnter and CodigoExit. Those that come from
// switching windows are passed over, or coming back to this window would empty the record being
// typed. The events still go on to the base class.
bool RegistryWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui_->Codigo) {
        switch (event->type()) {
        case QEvent::KeyPress:
            // Kept so that CodigoExit can tell a leave by Esc from other ways of leaving.
            Key2 = static_cast<QKeyEvent*>(event)->key();
            break;
        case QEvent::FocusIn:
            if (!IsWindowSwitch(event))
                CodigoEnter();
            break;
        case QEvent::FocusOut:
            if (!IsWindowSwitch(event))
                runLeaveCheck(ui_->Codigo, [this] {
                    CodigoExit();
                    return true;
                });
            break;
        default:
            break;
        }
    }
    return StyledWindow::eventFilter(watched, event);
}

void RegistryWindow::refreshList()
{
    if (!listModel_)
        return;
    // The model is refreshed before the grid is moved, because syncListToQuery asks it for an
    // index at the query's row.
    listModel_->refresh();
    QList<int> widths;
    for (const auto& c : descriptor().listColumns)
        widths << c.width;
    FitGridColumns(ui_->Lista, widths);
    syncListToQuery();
}

void RegistryWindow::syncListToQuery()
{
    if (!ui_->Lista)
        return;
    // Keeps the row-changed handler from seeking the query while the grid is being moved to where
    // the query already stands.
    loading_ = true;
    const int row = query().rowIndex();
    if (row >= 0)
        ui_->Lista->setCurrentIndex(listModel_->index(row, 0));
    else
        ui_->Lista->clearSelection();
    loading_ = false;
}

void RegistryWindow::focusCodeField()
{
    // Without this reset CodigoEnter would take the entry for a return from a refused save and
    // keep the old values in the fields.
    refusedCode_.reset();
    if (!descriptor().codeField) {
        // The first field stands for the code field: a new record starts there.
        CodigoEnter();
        if (QWidget* f = fields_.isEmpty() ? ui_->Grava : fields_.first())
            f->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Entering the code field empties the window; when the focus does not move (it is there
    // already, or the window is not active) the field is entered all the same.
    const bool had = ui_->Codigo->hasFocus();
    ui_->Codigo->setFocus(Qt::OtherFocusReason);
    if (had || !ui_->Codigo->hasFocus())
        CodigoEnter();
}

void RegistryWindow::reportError(const QString& text) { ShowMessageForm(text); }

void RegistryWindow::reopenList()
{
    try {
        store().openList();
    } catch (const DbError& e) {
        reportError(e.logged());
    }
    refreshList();
}

void RegistryWindow::reopenCompanyList(int company)
{
    try {
        store().openCompanyList(company);
    } catch (const DbError& e) {
        reportError(e.logged());
    }
    refreshList();
}

// Prepares the window for another record: the code is emptied or selected, the fields are cleared
// and, when the descriptor names an order, the list is read again. It leaves Cod as it is.
void RegistryWindow::CodigoEnter()
{
    // Forgets an earlier Esc, which would make the next CodigoExit return without loading.
    Key2 = 0;
    if (refusedCode_)
        return; // back from a refused save: what was typed stays
    if (descriptor().keepCodeOnEnter) {
        if (ui_->Codigo->text() == kInc)
            ui_->Codigo->clear();
        // The kept code is selected, so typing replaces it and leaving the field unchanged loads
        // it again.
        ui_->Codigo->selectAll();
    } else {
        ui_->Codigo->clear();
    }
    ClearEntryFields();
    if (ui_->Lista && !descriptor().enterListOrder.isEmpty()) {
        try {
            store().openListOrderedBy(descriptor().enterListOrder, descriptor().enterListOnLastRow);
        } catch (const DbError& e) {
            reportError(e.logged());
        }
        refreshList();
    }
}

// Settles what the code field stands for. Blank, "INC" and "0" set Cod to 0 and show INC; "007"
// reads as 7 and, once found, is shown as "7".
void RegistryWindow::CodigoExit()
{
    if (Key2 == Qt::Key_Escape)
        return; // the window is closing
    // The user is back from a refused save with the same code, so loading it again would overwrite
    // what was typed.
    if (leavingRefusedCode())
        return;
    QString t = ui_->Codigo->text().trimmed();
    if (t == kInc)
        t.clear();
    // toInt gives 0 for text that is not a number or does not fit an int, so such text starts a
    // new record too.
    const int code = t.toInt();
    if (t.isEmpty() || code == 0) {
        Cod = 0;
        ui_->Codigo->setText(kInc);
        return;
    }
    if (!LoadCode(code)) {
        ShowMessageForm(descriptor().unknownCodeMessage);
        Cod = 0;
        focusCodeField();
    }
}

// When it returns false, Cod and the fields are as they were, and the caller decides what to show.
// With loadBySelect the query is replaced by the single row; otherwise the code is looked for
// among the rows of the list.
bool RegistryWindow::LoadCode(int code)
{
    bool found = false;
    try {
        found = descriptor().loadBySelect ? store().select(code) : store().locate(code);
    } catch (const DbError& e) {
        reportError(e.logged());
        return false;
    }
    if (!found)
        return false;
    // Taken from the row the query now stands on, so Cod and the fields come from the same record.
    Cod = store().currentCode();
    ui_->Codigo->setText(QString::number(Cod));
    loadRecordIntoFields();
    syncListToQuery();
    return true;
}

// The order matters: hold the row, show it, then read the fields back before the user can type.
// Whatever a field does to a value by merely showing it thus belongs to the untouched state and is
// not taken for an edit.
void RegistryWindow::loadRecordIntoFields()
{
    store().holdLoaded(); // what the fields show is what the save compares with
    LoadRowIntoFields();
    const QVariantMap untouched = FieldValues();
    store().fillLoaded(untouched, captionsOf(untouched));
}

// Makes the same kind of snapshot for a row that the caller holds itself. Call it right after the
// fields show that row, as it takes their present values as the untouched ones.
LoadedRow RegistryWindow::shownRow(const StoredRow& stored)
{
    if (stored.isEmpty())
        return {};
    const QVariantMap untouched = FieldValues();
    return LoadedRow::fill(stored, untouched, captionsOf(untouched));
}

// Columns for which no field is found get no entry.
QMap<QString, QString> RegistryWindow::captionsOf(const QVariantMap& values) const
{
    QMap<QString, QString> out;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (QWidget* f = fieldOfColumn(it.key()))
            out.insert(it.key(), FormWidgets::captionOf(f));
    return out;
}

// Stored in upper case, as fieldOfColumn looks it up, so the case of a column name does not
// matter.
void RegistryWindow::setColumnField(const QString& column, QWidget* field) { columnFields_.insert(column.toUpper(), field); }

// A field set with setColumnField wins over one found by its name.
QWidget* RegistryWindow::fieldOfColumn(const QString& column) const
{
    if (QWidget* f = columnFields_.value(column.toUpper()))
        return f;
    return FormWidgets::fieldNamed(this, column);
}

// Code 0 includes the record and returns its new code; any other code is updated and returned.
// GravaClick relies on this to take over the code of a new record.
int RegistryWindow::SaveRecord(int cod, const QVariantMap& values)
{
    return store().save(cod, values);
}

void RegistryWindow::DeleteRecord(int code) { store().remove(code); }

// Checks first and writes last: the code field, the window's own checks, the notes, then the
// texts. Each refusal goes through refuseSave and returns with the typed values still in place.
// Only a completed save reaches focusCodeField, which empties the window.
void RegistryWindow::GravaClick()
{
    ErroGra = 0;
    refusedCode_.reset();
    // A blank code field refuses the save, while INC passes and includes a new record.
    if (descriptor().codeField && ui_->Codigo->text().trimmed().isEmpty()) {
        refuseSave();
        return;
    }
    if (!CheckFieldsBeforeSave()) {
        refuseSave();
        return;
    }
    // A note is stored as Windows-1252 bytes like a one-line field: mapped where a near
    // character exists, otherwise refused here, before anything is written.
    for (QWidget* f : fields_) {
        QString text;
        if (auto* p = qobject_cast<QPlainTextEdit*>(f))
            text = p->toPlainText();
        else if (auto* t = qobject_cast<QTextEdit*>(f))
            text = t->toPlainText();
        else
            continue;
        if (const QString refusal = cp1252::refusalMessage(text); !refusal.isEmpty()) {
            ShowMessageForm(refusal);
            f->setFocus(Qt::OtherFocusReason);
            refuseSave();
            return;
        }
    }
    QVariantMap values = FieldValues();
    // textRefusal also maps characters inside this map, so the same map has to go on to
    // SaveRecord.
    if (const QString refusal = RegistryStore::textRefusal(values); !refusal.isEmpty()) {
        ShowMessageForm(refusal);
        refuseSave();
        return;
    }
    // Noted before the save because Cod takes the new code afterwards.
    const bool including = Cod == 0;
    int saved = 0;
    try {
        saved = SaveRecord(Cod, values);
        if (descriptor().loadBySelect) {
            store().select(saved);
        } else {
            // The list is read again so that it shows the saved values. openList stands on the
            // last row, where the newest code is, so only an update has to go back to its own row.
            store().openList();
            if (!including)
                store().locate(saved);
        }
    } catch (const RecordChangedElsewhere& e) {
        // named as this window shows them, whichever store compared the row
        QStringList names;
        for (const QString& c : e.columns())
            names << store().loaded().captionOf(c);
        // Several columns may share one caption, which the message then names once.
        names.removeDuplicates();
        reportError(RecordChangedElsewhere::messageFor(names));
        refuseSave();
        return;
    } catch (const DbError& e) {
        reportError(e.logged());
        refuseSave();
        return;
    }
    if (including) {
        Cod = saved;
        ui_->Codigo->setText(QString::number(saved));
    }
    refreshList();
    // The local variable hides the signal's name, hence this->. Listeners are called after the
    // list is refreshed and before the fields are emptied.
    emit this->saved(saved);
    // Back to the code field, which empties the fields for the next record.
    if (including && descriptor().clearCodeAfterInclude)
        ui_->Codigo->clear();
    focusCodeField();
}

// Marks the save as failed and chooses where the user goes on. A field that has the focus keeps
// it; from a button, the code field or another window the focus goes to the code field, with the
// typed values kept.
void RegistryWindow::refuseSave()
{
    ErroGra = 1;
    // a field that holds the focus (a check named it, or its own check kept it) is the one to
    // mend; from the save the focus goes back to the code field
    QWidget* now = QApplication::focusWidget();
    if (now && now->window() == this && !qobject_cast<QAbstractButton*>(now) && !isCodeField(now))
        return;
    if (!codeFieldShown())
        return; // without a code field the first field begins a new record: nowhere to go back to
    // Set before the focus moves: setFocus runs CodigoEnter at once, and without this value it
    // would clear everything that was typed.
    refusedCode_ = ui_->Codigo->text();
    ui_->Codigo->setFocus(Qt::OtherFocusReason);
    ui_->Codigo->selectAll();
}

// Answers once for each refusal, since the value is dropped either way. After a refusal at "12",
// leaving with "12" gives true and nothing is loaded, while changing it to "15" gives false and 15
// is loaded. A blank code gives false, so CodigoExit writes INC.
bool RegistryWindow::leavingRefusedCode()
{
    if (!refusedCode_)
        return false;
    const bool same = ui_->Codigo->text() == *refusedCode_ && !refusedCode_->trimmed().isEmpty();
    refusedCode_.reset();
    return same;
}

// isHidden looks at the field itself, so a field on a page that is not in front still counts as
// shown. Null means the window works without a code field.
QWidget* RegistryWindow::codeFieldShown() const
{
    return descriptor().codeField && !ui_->Codigo->isHidden() ? ui_->Codigo : nullptr;
}

// isVisibleTo asks what would be seen if the window were shown, so the answer also holds before
// that. GRAVA is the fallback when no save would be visible.
QPushButton* RegistryWindow::saveShown() const
{
    if (ui_->Grava->isVisibleTo(const_cast<RegistryWindow*>(this)))
        return ui_->Grava;
    for (const PageSave& s : pageSaves_)
        if (s.save->isVisibleTo(const_cast<RegistryWindow*>(this)))
            return s.save;
    return ui_->Grava;
}

// The query must already stand on the record: the code goes into Cod and the code field only,
// while the fields are filled from the query's current row.
void RegistryWindow::showChosen(int code)
{
    Cod = code;
    ui_->Codigo->setText(QString::number(code));
    // Keeps a move of the list from seeking the query while its row is being read into the fields.
    loading_ = true;
    loadRecordIntoFields();
    loading_ = false;
    if (QWidget* f = FirstDataField())
        f->setFocus(Qt::OtherFocusReason);
}

void RegistryWindow::SelecionaClick()
{
    const int code = store().currentCode();
    // currentCode gives 0 both for no row and for a record whose code is 0, so hasRow tells them
    // apart and record 0 can still be chosen.
    if (code == 0 && !query().hasRow())
        return;
    showChosen(code);
}

// Depending on the descriptor it deletes the row current in the list, which may differ from the
// record in the fields, or the record loaded there.
void RegistryWindow::EliminaClick()
{
    int code = 0;
    if (descriptor().deleteTarget == RegistryDescriptor::DeleteTarget::ListRow) {
        if (!query().hasRow())
            return; // an empty list: nothing to delete
        code = store().currentCode();
    } else {
        code = Cod;
        if (code == 0)
            return; // include mode: nothing loaded
    }
    if (!descriptor().deleteQuestion.isEmpty()
        && Messages::ask(descriptor().deleteQuestion, Messages::Buttons::YesNoCancel) != Messages::Answer::Yes)
        return;
    try {
        DeleteRecord(code);
        if (!descriptor().loadBySelect)
            store().openList();
    } catch (const DbError& e) {
        reportError(e.logged());
        // The return leaves Cod and the fields untouched, so the record stays on screen after a
        // failed delete.
        return;
    }
    refreshList();
    ShowMessageForm(descriptor().deletedMessage);
    // Cod goes back to 0 so that the next save does not try to update the deleted record.
    Cod = 0;
    ui_->Codigo->clear();
    if (ui_->Lista && descriptor().focusListAfterDelete) {
        // The code field is not entered on this path, so the fields are cleared here.
        ClearEntryFields();
        query().last();
        syncListToQuery();
        ui_->Lista->setFocus(Qt::OtherFocusReason);
        return;
    }
    focusCodeField();
}

void RegistryWindow::ConsultaClick()
{
    if (descriptor().lookupWindow.isEmpty()) {
        if (ui_->Lista)
            ui_->Lista->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The look-up and this window meet in the shared query: TakeLookupChoice afterwards reads the
    // row on which the query was left.
    windowRegistry().showModal(descriptor().lookupWindow, [this](QWidget* w) { PrepareLookup(w); });
    TakeLookupChoice();
}

void RegistryWindow::TakeLookupChoice()
{
    refreshList();
    // A row whose code is null counts as no choice, because currentCode would read it as 0.
    if (!query().hasRow() || query().value(descriptor().codeColumn).isNull())
        return; // left on an empty list: the window stays as it was
    const int code = store().currentCode();
    showChosen(code);
}

void RegistryWindow::focusList()
{
    if (ui_->Lista)
        ui_->Lista->setFocus(Qt::OtherFocusReason);
}

void RegistryWindow::setListEscTarget(QWidget* target)
{
    if (ui_->Lista)
        conventions().setEscTarget(ui_->Lista, target);
}

void RegistryWindow::tintListOnFocus()
{
    if (ui_->Lista)
        ui_->Lista->setStyleSheet(QStringLiteral("QTableView:focus { background: #FFFFE1; }"));
}

// Swaps the list's model for one that can be edited. Call it after the constructor's set-up, whose
// model and edit triggers it replaces.
void RegistryWindow::editListInPlace(SharedQueryModel* model)
{
    if (!ui_->Lista)
        return;
    ui_->Lista->setModel(model);
    // Double click is not among the triggers, so it still only chooses the row through
    // SelecionaClick.
    ui_->Lista->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // setModel gave the grid a new selection model, which the constructor's row-changed connection
    // does not hear, so the query is tied to the new one.
    QueryGrid::follow(ui_->Lista, query());
}

// The position counts the items of the foot row, where the look-up button is 0 and the stretch 1.
// So 1 puts the button beside the look-up button, and a negative value puts it at the right end,
// after the stretch.
QPushButton* RegistryWindow::addFootButton(const QString& caption, const char* name, int at)
{
    auto* b = new QPushButton(caption, ui_->TelaRodape);
    b->setObjectName(QString::fromLatin1(name));
    auto* row = static_cast<QHBoxLayout*>(ui_->TelaRodape->layout());
    if (at < 0)
        row->addWidget(b);
    else
        row->insertWidget(at, b);
    return b;
}

void RegistryWindow::hideLookupButton() { ui_->Consulta->hide(); }

void RegistryWindow::setLookupAction(std::function<void()> action)
{
    // Drops every connection from this button to the window, ConsultaClick included, so that a
    // click runs the new action alone.
    disconnect(ui_->Consulta, nullptr, this, nullptr);
    connect(ui_->Consulta, &QPushButton::clicked, this, std::move(action));
}

// Like the other functions that use Grava, this needs finishLayout to have created the button.
void RegistryWindow::focusSave(Qt::FocusReason reason) { ui_->Grava->setFocus(reason); }

void RegistryWindow::tabToSave(QWidget* from) { setTabOrder(from, ui_->Grava); }

void RegistryWindow::tabFromSave(QWidget* to) { setTabOrder(ui_->Grava, to); }

void RegistryWindow::setSaveEscTarget(QWidget* target) { conventions().setEscTarget(ui_->Grava, target); }

// A null object gives false, even while there is no save button yet to compare with.
bool RegistryWindow::isSaveButton(const QObject* o) const { return o && o == ui_->Grava; }

void RegistryWindow::filterSaveKeys() { ui_->Grava->installEventFilter(this); }

// The action replaces GravaClick as a whole: its checks, text mapping, list refresh and return to
// the code field no longer happen unless the action does them. A later call replaces the earlier
// action.
void RegistryWindow::setOwnSave(const QString& caption, const QString& objectName, std::function<void()> action)
{
    disconnect(ui_->Grava, &QPushButton::clicked, this, nullptr);
    ui_->Grava->setText(caption);
    ui_->Grava->setObjectName(objectName);
    connect(ui_->Grava, &QPushButton::clicked, this, std::move(action));
}

// EliminaClick no longer runs after this, so the question, the reopening of the list and the
// clearing of the fields are left to the action.
void RegistryWindow::setDeleteAction(std::function<void()> action)
{
    disconnect(ui_->Elimina, &QPushButton::clicked, this, nullptr);
    connect(ui_->Elimina, &QPushButton::clicked, this, std::move(action));
}

void RegistryWindow::setDeleteEscTarget(QWidget* target) { conventions().setEscTarget(ui_->Elimina, target); }

void RegistryWindow::setDeleteEnabled(bool enabled) { ui_->Elimina->setEnabled(enabled); }

QString RegistryWindow::deleteCaption() const { return ui_->Elimina->text(); }

void RegistryWindow::setDeleteCaption(const QString& caption, bool drawNow)
{
    ui_->Elimina->setText(caption);
    // repaint draws at once instead of waiting for the event loop, so the caption can change in
    // the middle of work that keeps the GUI thread busy.
    if (drawNow)
        ui_->Elimina->repaint();
}

QString RegistryWindow::codeText() const { return ui_->Codigo->text(); }

// Changes the text only: Cod stays, and the save goes by Cod. The validator does not filter text
// set this way.
void RegistryWindow::setCodeText(const QString& text) { ui_->Codigo->setText(text); }

void RegistryWindow::clearCode() { ui_->Codigo->clear(); }

// Unlike focusCodeField, this keeps the memory of a refused save and does not run CodigoEnter when
// the field already has the focus.
void RegistryWindow::focusCode(Qt::FocusReason reason) { ui_->Codigo->setFocus(reason); }

bool RegistryWindow::codeHasFocus() const { return ui_->Codigo->hasFocus(); }

bool RegistryWindow::isCodeField(const QObject* o) const { return o && o == ui_->Codigo; }

// Afterwards codeFieldShown gives null, so a refused save no longer sends the focus there.
void RegistryWindow::hideCodeField() { ui_->Codigo->hide(); }

void RegistryWindow::setEscToCode(QWidget* field) { conventions().setEscTarget(field, ui_->Codigo); }

// The widget given must be a parent of the code field, directly or further up, as mapTo requires.
QPoint RegistryWindow::codeFieldPos(const QWidget* in) const { return ui_->Codigo->mapTo(in, QPoint(0, 0)); }

void RegistryWindow::setCodeBackground(const QColor& colour)
{
    // Works on a copy of the palette and changes one role, so the field's other colours stay.
    QPalette pal = ui_->Codigo->palette();
    pal.setColor(QPalette::Base, colour);
    ui_->Codigo->setPalette(pal);
}

// This and middleRow climb the nesting built in the constructor: the scroll area sits in the
// column and the column in the middle row. Putting a widget between them would change what both
// return.
QWidget* RegistryWindow::fieldsColumn() const { return ui_->FieldsScroll->parentWidget(); }

QWidget* RegistryWindow::middleRow() const { return fieldsColumn()->parentWidget(); }

// Hides only the scroll area with the fields; the button row below it stays in view.
void RegistryWindow::setFieldsShown(bool shown) { ui_->FieldsScroll->setVisible(shown); }

void RegistryWindow::fitInPlaceOfFields(QWidget* page) { WindowFit::takesPlaceOf(page, ui_->FieldsScroll); }

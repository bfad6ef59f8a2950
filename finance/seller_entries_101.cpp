/*
 * Lets the user list, filter, sort and edit the sellers' entries in one grid, with SellerEntries
 * doing the database work. A load refills the shared QDebCre, then showList() refreshes the model
 * over it and picks the current row. Keys arrive by two routes, the grid's event filter and the
 * cell editor's delegate, and both end in gridKeyPress(). PorTit and the model's sorted column
 * describe the same state and have to change together. Regaining the focus reloads the list,
 * except after a modal window.
 */
#include "finance/seller_entries_101.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "finance/seller_entries_model.h"
#include "ui/colours.h"
#include "ui/messages.h"
#include "ui/period_fields.h"
#include "ui/radio_group.h"
#include "ui/user_action.h"
#include "ui/window_registry.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <QWindow>
#include <functional>

// The grid's cell editor: capitals as they are typed, the text columns' widths, and the keys
// the window gives a meaning to (Enter, Esc, F2) handed to it before the delegate's own.
class SellerEntryDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Returns true when it has used the key; the delegate's own handling is then skipped.
    std::function<bool(QWidget* editor, QKeyEvent* key)> onKey;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        auto* e = new QLineEdit(parent);
        e->setFrame(false);
        const QString column = SellerEntries::gridColumns().value(index.column());
        if (column == u"SIT")
            e->setMaxLength(1);
        else if (column == u"DESCRICAO")
            e->setMaxLength(120);
        // textEdited comes only from the user's typing, so the setText below does not call this
        // again. setText moves the cursor to the end, hence the saved position: a "b" typed
        // between A and C leaves the cursor after the B.
        QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            const QString up = t.toUpper();
            if (up != t) {
                const int at = e->cursorPosition();
                e->setText(up);
                e->setCursorPosition(at);
            }
        });
        Q_UNUSED(option);
        open_ = e;
        return e;
    }
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override
    {
        // Another editor may have been opened before this one is destroyed; it must stay known, so
        // only a match clears the pointer.
        if (open_ == editor)
            open_ = nullptr;
        QStyledItemDelegate::destroyEditor(editor, index);
    }
    QWidget* openEditor() const { return open_; }
    // Stores the editor's text and closes it.
    void finish(QWidget* editor)
    {
        if (!editor)
            return;
        // The commit has to come first: the view reads the text from the editor that the next
        // signal closes.
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    void cancel(QWidget* editor)
    {
        // Closes without a commit, so the typed text is dropped, and RevertModelCache has the view
        // call the model's revert().
        if (editor)
            emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // onKey is asked before the base class, which would otherwise handle Enter and Esc itself
        // and leave the window no say.
        if (e->type() == QEvent::KeyPress && onKey)
            if (auto* w = qobject_cast<QWidget*>(o); w && onKey(w, static_cast<QKeyEvent*>(e)))
                return true;
        return QStyledItemDelegate::eventFilter(o, e);
    }

private:
    // Mutable because the delegate's create and destroy functions are const; the QPointer turns
    // null by itself if the editor is deleted some other way.
    mutable QPointer<QWidget> open_;
};

namespace {

bool isEnterKey101(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

}

// DMTab is dereferenced here, so the data module has to exist before the window is built.
TRepForDet101::TRepForDet101(QWidget* parent) : StyledWindow(parent), entries_(*DMTab)
{
    setObjectName(QStringLiteral("RepForDet101"));
    setWindowTitle(QStringLiteral("KalumetQuib"));
    auto* root = new QVBoxLayout(this);

    Titulo = new QLabel(QStringLiteral("Lançamento débito/crédito - 101"), this);
    Titulo->setObjectName(QStringLiteral("Titulo"));
    QFont big = Titulo->font();
    big.setPointSize(14);
    big.setBold(true);
    Titulo->setFont(big);
    root->addWidget(Titulo);

    auto* filters = new QGridLayout;
    SpeedButton1 = new QPushButton(QStringLiteral("SELECIONA UM VENDEDOR"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    LVen = new QLabel(this);
    LVen->setObjectName(QStringLiteral("LVen"));
    filters->addWidget(SpeedButton1, 0, 0);
    filters->addWidget(LVen, 0, 1, 1, 3);
    PeriodFields::Options po;
    po.startCaption = QStringLiteral("Data vcto. inicial");
    po.endCaption = QStringLiteral("Data vcto. final");
    po.calendar = false;
    po.check = PeriodFields::Check::None;
    po.shape = PeriodFields::Shape::Line;
    po.fieldWidth = 110;
    Period = new PeriodFields(this, po);
    DatPedIni = Period->start();
    DatPedFin = Period->end();
    filters->addWidget(Period, 1, 0, 1, 4);
    PorLanVen = new RadioGroup(QStringLiteral("Filtro"), {QStringLiteral("Data vencimento"), QStringLiteral("Data lançameto")}, this);
    PorLanVen->setObjectName(QStringLiteral("PorLanVen"));
    TipFil = new RadioGroup(QStringLiteral("Filtro"), {QStringLiteral("Todos"), QStringLiteral("Abertos"), QStringLiteral("Pagos")}, this);
    TipFil->setObjectName(QStringLiteral("TipFil"));
    filters->addWidget(PorLanVen, 0, 4, 2, 1);
    filters->addWidget(TipFil, 0, 5, 2, 1);
    Aplica = new QPushButton(QStringLiteral("Aplica"), this);
    Aplica->setObjectName(QStringLiteral("Aplica"));
    LimpaFiltro = new QPushButton(QStringLiteral("Limpa"), this);
    LimpaFiltro->setObjectName(QStringLiteral("LimpaFiltro"));
    filters->addWidget(Aplica, 0, 6);
    filters->addWidget(LimpaFiltro, 1, 6);
    filters->setColumnStretch(7, 1);
    root->addLayout(filters);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The model reads the same QDebCre that entries_ opens; that is why a load needs no hand-over,
    // only a refresh.
    model_ = new SellerEntriesModel(DMTab->Q(QStringLiteral("QDebCre")), entries_, this);
    DBGrid1->setModel(model_);
    delegate_ = new SellerEntryDelegate(DBGrid1);
    DBGrid1->setItemDelegate(delegate_);
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Column 3 is DESCRICAO in gridColumns(); a change of order there has to be followed here.
    DBGrid1->setColumnWidth(3, 420);
    root->addWidget(DBGrid1, 1);

    auto* buttons = new QHBoxLayout;
    SpeedButton12 = new QPushButton(QStringLiteral("ELIMINA REGISTRO"), this);
    SpeedButton12->setObjectName(QStringLiteral("SpeedButton12"));
    buttons->addStretch(1);
    buttons->addWidget(SpeedButton12);
    root->addLayout(buttons);

    connect(SpeedButton1, &QPushButton::clicked, this, &TRepForDet101::SpeedButton1Click);
    connect(Aplica, &QPushButton::clicked, this, &TRepForDet101::AplicaClick);
    connect(LimpaFiltro, &QPushButton::clicked, this, &TRepForDet101::LimpaFiltroClick);
    connect(SpeedButton12, &QPushButton::clicked, this, &TRepForDet101::SpeedButton12Click);
    connect(PorLanVen, &RadioGroup::clicked, this, [this] { TipFilClick(); });
    connect(TipFil, &RadioGroup::clicked, this, [this] { TipFilClick(); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, &TRepForDet101::DBGrid1TitleClick);
    // The signal covers every window of the application; focusChanged() picks out what concerns
    // this one.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &TRepForDet101::focusChanged);
    delegate_->onKey = [this](QWidget*, QKeyEvent* k) { return gridKeyPress(k, true); };

    resize(1000, 600);
    // Keep this ahead of the grid's installEventFilter below: Qt runs the filter installed last
    // first.
    StyleFormOnCreate();
    // the date fields rest in the search colour once left; they start in the common one
    conventions().setRestingColour(bgrColour(Colours::RestingSearch));
    SetFieldColour(DatPedIni, Colours::Resting);
    SetFieldColour(DatPedFin, Colours::Resting);
    // With the grid's own Esc, which goes to the end date, repeated Esc walks from the grid to the
    // end date, to the start date, and then closes the window.
    conventions().setEscCloses(DatPedIni);
    conventions().setEscTarget(DatPedFin, DatPedIni);
    // seen before the window conventions' own filter
    DBGrid1->installEventFilter(this);
}

// The radio positions are passed on as enum values, so the captions in the constructor must keep
// the order of Status and DateKind: "Pagos" is position 2, Paid.
SellerEntryFilter TRepForDet101::filter() const
{
    SellerEntryFilter f;
    f.seller = CodVenSel;
    f.status = TipFil->itemIndex();
    f.dateKind = PorLanVen->itemIndex();
    f.from = DatPedIni->text();
    f.to = DatPedFin->text();
    return f;
}

int TRepForDet101::currentId() const
{
    const QModelIndex at = DBGrid1->currentIndex();
    return at.isValid() ? model_->id(at.row()) : 0;
}

// The callable may write as well as load, so a failed write is reported here too and skips the
// reload that follows it in the same callable. Only DbError is caught. A quiet failure still
// returns false.
template <class Load>
bool TRepForDet101::load(Load&& loadList, bool quiet)
{
    try {
        loadList();
        return true;
    } catch (const DbError& e) {
        if (!quiet)
            ShowMessageForm(e.logged());
        return false;
    }
}

// The sort state is dropped before the load, because the lists loaded through here come in ID
// order. The list is shown even when the load failed.
template <class Load>
void TRepForDet101::loadUnsorted(Load&& loadList, bool quiet, int standOnId)
{
    PorTit = 0;
    model_->setSortedColumn(-1);
    load(std::forward<Load>(loadList), quiet);
    showList(standOnId);
}

void TRepForDet101::showList(int standOnId)
{
    // Read before refresh(), which may lose the current index. An invalid index has column -1,
    // raised here to 0.
    const int column = qMax(0, DBGrid1->currentIndex().column());
    int row = model_->refresh();
    // An entry that is not in the new list leaves the row that refresh() chose.
    if (standOnId != 0 && model_->rowOfId(standOnId) >= 0)
        row = model_->rowOfId(standOnId);
    if (row >= 0)
        DBGrid1->setCurrentIndex(model_->index(row, column));
}

void TRepForDet101::FormActivate()
{
    RoundEditCorners(DBGrid1);
    loadUnsorted([this] { entries_.loadAll(); }, true);
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

void TRepForDet101::focusChanged(QWindow* now)
{
    // Coming back from another window reloads the list; coming back from a look-up or a
    // message this window opened (modal) keeps it.
    QWindow* mine = windowHandle();
    if (!mine || closed_)
        return;
    // Opening a look-up makes `now` a modal window and sets the flag; on return the flag skips one
    // reload and is cleared. When another application takes the focus `now` is null, the flag is
    // false, and coming back reloads.
    if (now == mine) {
        if (!fromModal_)
            FormActivate();
        fromModal_ = false;
    } else {
        fromModal_ = now && now->modality() != Qt::NonModal;
    }
}

void TRepForDet101::AplicaClick()
{
    loadUnsorted([this] { entries_.loadFiltered(filter()); });
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

void TRepForDet101::LimpaFiltroClick()
{
    // This also sets PorTit to 0, so if setItemIndex below were to signal a click, TipFilClick()
    // would return at once.
    loadUnsorted([this] { entries_.loadAll(); }, true);
    LVen->clear();
    CodVenSel = 0;
    TipFil->setItemIndex(SellerEntryFilter::All);
}

void TRepForDet101::TipFilClick()
{
    // With no title sort active, a changed option waits for Aplica. After a title sort it drops
    // the sort and brings back the full list.
    if (PorTit != 1)
        return;
    loadUnsorted([this] { entries_.loadAll(); }, true);
}

void TRepForDet101::SpeedButton1Click()
{
    windowRegistry().showModal(QStringLiteral("TRepForDet009"));
    // The look-up's answer is read from the current row of QVen. The choice is cleared first, so
    // with no row or a null CODIGO the filter below covers every seller.
    CodVenSel = 0;
    LVen->clear();
    runUserAction([&] {
        SharedQuery& q = DMTab->Q(QStringLiteral("QVen"));
        if (q.isOpen() && q.hasRow() && !q.value(QStringLiteral("CODIGO")).isNull()) {
            CodVenSel = q.integer(QStringLiteral("CODIGO"));
            LVen->setText(q.text(QStringLiteral("NOME")));
        }
    });
    loadUnsorted([this] { entries_.loadFiltered(filter()); });
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

void TRepForDet101::DBGrid1TitleClick(int column)
{
    const QString name = SellerEntries::gridColumns().value(column);
    if (!SellerEntries::sortsBy(name))
        return;
    // Set before the load and kept if it fails; from here on a click on either radio group goes
    // back to the full list.
    PorTit = 1;
    model_->setSortedColumn(column);
    load([&] { entries_.loadSorted(filter(), name); });
    showList();
}

void TRepForDet101::DBGrid1SellerKey()
{
    // Stores a cell still being typed, which the reload below would otherwise discard.
    delegate_->finish(delegate_->openEditor());
    // Taken before the look-up opens, so the seller goes to the entry F2 was pressed on. The same
    // id brings the grid back to that entry after the reload.
    const int id = currentId();
    if (id == 0)
        return;
    windowRegistry().showModal(QStringLiteral("TRepForDet009"));
    int code = 0;
    runUserAction([&] {
        SharedQuery& q = DMTab->Q(QStringLiteral("QVen"));
        if (q.isOpen() && q.hasRow())
            code = q.integer(QStringLiteral("CODIGO"), 0);
    });
    // Code 0 means no seller was picked; the entry keeps the one it has.
    if (code == 0)
        return;
    loadUnsorted(
        [&] {
            entries_.setSeller(id, code);
            entries_.loadAll();
        },
        false, id);
}

void TRepForDet101::DBGrid1KeyUp()
{
    const QModelIndex at = DBGrid1->currentIndex();
    // Goes on only for a current row without an entry date, or for an empty list. Adding takes two
    // steps: Down on the last row appends a blank row when pressed, and the release arrives here,
    // inserts the real entry and reloads.
    if (model_->rowCount() > 0 && (!at.isValid() || model_->hasEntryDate(at.row())))
        return;
    // the blank row is dropped: the new entry stands in its place
    delegate_->cancel(delegate_->openEditor());
    loadUnsorted([this] { entries_.addEntry(); });
}

void TRepForDet101::SpeedButton12Click()
{
    const int id = currentId();
    // The id is fixed before the question is asked, so the answer applies to the entry that was
    // current then.
    if (id != 0 && Messages::ask(QStringLiteral("Elimina O ITEM?"), Messages::Buttons::YesNoCancel) == Messages::Answer::Yes) {
        bool removed = false;
        const bool loaded = load([&] {
            removed = entries_.remove(id);
            entries_.loadAll();
        });
        PorTit = 0;
        model_->setSortedColumn(-1);
        showList();
        // After a failure load() has already shown the error, so no second message follows.
        if (loaded)
            ShowMessageForm(removed ? QStringLiteral("Registro Excluído")
                                    : QStringLiteral("LANÇAMENTO NÃO ENCONTRADO - FOI EXCLUÍDO POR OUTRO USUÁRIO"));
    }
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

// Stays within the row: on the last column nothing moves.
void TRepForDet101::nextColumn()
{
    const QModelIndex at = DBGrid1->currentIndex();
    if (at.isValid() && at.column() + 1 < model_->columnCount())
        DBGrid1->setCurrentIndex(model_->index(at.row(), at.column() + 1));
}

// Returns true when the key is used up. inEditor tells a key typed in an open cell from one
// pressed on the grid itself.
bool TRepForDet101::gridKeyPress(QKeyEvent* k, bool inEditor)
{
    const int key = k->key();
    QWidget* editor = delegate_->openEditor();
    if (isEnterKey101(key)) {
        delegate_->finish(editor);
        nextColumn();
        return true;
    }
    if (key == Qt::Key_Escape) {
        delegate_->cancel(editor);
        DatPedFin->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (key == Qt::Key_F2) {
        DBGrid1SellerKey();
        return true;
    }
    // The remaining keys belong to the text while a cell is open: Down, Insert and Ctrl+Delete act
    // on rows only from the grid.
    if (inEditor)
        return false;
    const QModelIndex at = DBGrid1->currentIndex();
    // With 12 rows the last is row 11: Down there appends row 12, while on row 5 it just moves.
    // Insert appends from any row. No current row counts as being on the last.
    const bool onLast = !at.isValid() || at.row() == model_->rowCount() - 1;
    if ((key == Qt::Key_Down && onLast && !(k->modifiers() & Qt::ControlModifier)) || key == Qt::Key_Insert) {
        delegate_->finish(editor);
        const int row = model_->appendBlank();
        DBGrid1->setCurrentIndex(model_->index(row, qMax(0, at.column())));
        return true;
    }
    if (key == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)) {
        SpeedButton12Click();
        return true;
    }
    return false;
}

bool TRepForDet101::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGrid1) {
        if (event->type() == QEvent::KeyPress && gridKeyPress(static_cast<QKeyEvent*>(event), false))
            return true;
        // A key held down can send repeated releases; skipping those keeps one long press from
        // adding several entries. The release itself is passed on.
        if (event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(event)->isAutoRepeat())
            DBGrid1KeyUp();
    }
    return StyledWindow::eventFilter(watched, event);
}

// Closing can pass through both closeEvent() and done(), so closed_ lets the work run once. It is
// set first because focusChanged() also checks it and must not reload a list that is going away. A
// DbError is shown but does not stop the closing.
void TRepForDet101::FormClose()
{
    if (closed_)
        return;
    closed_ = true;
    DBGrid1->setEnabled(false);
    try {
        entries_.clearTypedDiscounts();
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

void TRepForDet101::closeEvent(QCloseEvent* event)
{
    FormClose();
    StyledWindow::closeEvent(event);
}

// A dialog can end through done() without a close event, so the clean-up hangs on both.
void TRepForDet101::done(int r)
{
    FormClose();
    StyledWindow::done(r);
}

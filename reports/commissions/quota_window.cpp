/*
 * Edits the quotas of a year for a represented company or, when built on the seller table, for a
 * seller; bySeller() separates the two throughout. The header fields form a scope, load reads its
 * rows through quotas_, and showRows puts them in the grid and in rows_, which must stay in step
 * row by row. Leaving a header field checks its code or reloads the grid, and eventFilter drives
 * this with Key2 holding the last key pressed. A changed cell is written at once by gridEdited,
 * while the launch button creates a year's quotas in one go.
 */
#include "reports/commissions/quota_window.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "finance/posting_numbers.h"
#include "reports/quotas/quota_reports.h"
#include "ui/calendar_popup.h"
#include "ui/form_widgets.h"
#include "ui/messages.h"
#include "ui/value_label.h"
#include "ui/window_registry.h"

#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The order is shared by the header labels, the items showRows builds and the switch in
// gridEdited; a column moved in one place must move in all of them.
enum Column { Inicial, Final, Qtd, Valor };

} // namespace

// CodigoVendedor, LV and PercVen are created only for the seller window, so shared code has to
// test them, or bySeller(), before use. quotas_ binds to *DMTab in the initializer list, so the
// data module must exist before the window does.
QuotaWindow::QuotaWindow(QuotaYear::Table table, const QString& title, QWidget* parent)
    : StyledWindow(parent), table_(table), quotas_(*DMTab, table)
{
    const bool seller = bySeller();
    setObjectName(seller ? QStringLiteral("RepForDet155") : QStringLiteral("RepForDet128"));
    setWindowTitle(QStringLiteral("KalumetQuib"));
    auto* root = new QVBoxLayout(this);
    TitleLabel = FormWidgets::windowTitle(this, title);
    TitleLabel->setObjectName(QStringLiteral("TitleLabel"));
    root->addWidget(TitleLabel);

    auto* head = new QWidget(this);
    head->setObjectName(QStringLiteral("TelaCab"));
    auto* form = new QGridLayout(head);
    // row advances with the last widget of each line, so the company window, which skips the
    // seller lines, is left with no gaps.
    int row = 0;
    CodigoRep = FormWidgets::numberEdit(head, "CodigoRep", 6);
    CodigoRep->setToolTip(QStringLiteral("Digite a representada para a qual vc quer cdastrar os produtos"));
    auto* f2Rep = FormWidgets::button(head, "SpeedButton7", QStringLiteral("F2"));
    LR = new ValueLabel(head);
    LR->setObjectName(QStringLiteral("LR"));
    LR->setStyleSheet(QStringLiteral("color: red"));
    form->addWidget(new QLabel(QStringLiteral("Codigo representada (zero para todas as representadas)"), head), row, 0);
    form->addWidget(CodigoRep, row, 1);
    form->addWidget(f2Rep, row, 2);
    form->addWidget(LR, row++, 3);
    if (seller) {
        CodigoVendedor = FormWidgets::numberEdit(head, "CodigoVendedor", 6);
        auto* f2Ven = FormWidgets::button(head, "SpeedButton2", QStringLiteral("F2"));
        LV = new ValueLabel(head);
        LV->setText(QStringLiteral("Vendedor não estabelecido"));
        LV->setObjectName(QStringLiteral("LV"));
        LV->setStyleSheet(QStringLiteral("color: red"));
        form->addWidget(new QLabel(QStringLiteral("Vendedor"), head), row, 0);
        form->addWidget(CodigoVendedor, row, 1);
        form->addWidget(f2Ven, row, 2);
        form->addWidget(LV, row++, 3);
        // Unlike the company's F2 button, this one runs no exit step itself: lookup leaves the
        // focus in the field, and the name and rows are read when the field is left.
        connect(f2Ven, &QPushButton::clicked, this,
                [this] { lookup(CodigoVendedor, QStringLiteral("TRepForDet009"), QStringLiteral("QVen")); });
    }
    Ano = FormWidgets::numberEdit(head, "Ano", 6);
    form->addWidget(new QLabel(QStringLiteral("Informe o ano"), head), row, 0);
    form->addWidget(Ano, row++, 1);
    Colecao = new QLineEdit(head);
    Colecao->setObjectName(QStringLiteral("Colecao"));
    auto* f2Col = FormWidgets::button(head, "SpeedButton6", QStringLiteral("F2"));
    form->addWidget(new QLabel(QStringLiteral("Coleção"), head), row, 0);
    form->addWidget(Colecao, row, 1);
    form->addWidget(f2Col, row++, 2);
    if (seller) {
        PercVen = FormWidgets::numberEdit(head, "PercVen", 10, true);
        form->addWidget(new QLabel(QStringLiteral("Perc. vend sob a cota da repres."), head), row, 0);
        form->addWidget(PercVen, row++, 1);
    }
    Lanca = FormWidgets::button(head, seller ? "Lanca" : "BitBtn3", QStringLiteral("Lança cota"));
    form->addWidget(Lanca, row++, 1);
    form->setColumnStretch(3, 1);
    root->addWidget(head);

    // the collection list, over the header when asked for
    TelaCon = new QWidget(this);
    TelaCon->setObjectName(QStringLiteral("TelaCon"));
    auto* con = new QVBoxLayout(TelaCon);
    LBCON = new QListWidget(TelaCon);
    LBCON->setObjectName(QStringLiteral("LBCON"));
    con->addWidget(LBCON);
    auto* conButtons = new QHBoxLayout;
    SelCol = FormWidgets::button(TelaCon, "SelCol", QStringLiteral("SELECIONA"));
    CancelaCol = FormWidgets::button(TelaCon, "SpeedButton17", QStringLiteral("CANCELA"));
    conButtons->addWidget(SelCol);
    conButtons->addWidget(CancelaCol);
    con->addLayout(conButtons);
    TelaCon->hide();
    root->addWidget(TelaCon);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    model_ = new QStandardItemModel(0, 4, this);
    model_->setHorizontalHeaderLabels({QStringLiteral("DATAINICIAL"), QStringLiteral("DATAFINAL"), QStringLiteral("COTAQTD"),
                                       QStringLiteral("COTAVALOR")});
    DBGrid1->setModel(model_);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    root->addWidget(DBGrid1, 1);

    auto* foot = new QHBoxLayout;
    EliminaTodos = FormWidgets::button(this, seller ? "SpeedButton4" : "SpeedButton2", QStringLiteral("Elimina todos"));
    Elimina = FormWidgets::button(this, seller ? "SpeedButton5" : "SpeedButton1", QStringLiteral("Elimina"));
    foot->addWidget(EliminaTodos);
    foot->addStretch(1);
    foot->addWidget(Elimina);
    root->addLayout(foot);

    // lookup puts the focus on CodigoRep, whose FocusIn clears LR; the exit step follows so that
    // the name of the chosen company is shown again.
    connect(f2Rep, &QPushButton::clicked, this, [this] {
        lookup(CodigoRep, QStringLiteral("TRepForDet023"), QStringLiteral("QRep"));
        CodigoRepExit();
    });
    connect(f2Col, &QPushButton::clicked, this, &QuotaWindow::ListCompanyCollections);
    connect(SelCol, &QPushButton::clicked, this, &QuotaWindow::SelColClick);
    connect(LBCON, &QListWidget::itemDoubleClicked, this, &QuotaWindow::SelColClick);
    connect(CancelaCol, &QPushButton::clicked, this, [this] {
        TelaCon->hide();
        Colecao->setFocus();
    });
    connect(Lanca, &QPushButton::clicked, this, &QuotaWindow::LancaClick);
    connect(Elimina, &QPushButton::clicked, this, &QuotaWindow::EliminaClick);
    connect(EliminaTodos, &QPushButton::clicked, this, &QuotaWindow::EliminaTodosClick);
    connect(model_, &QStandardItemModel::itemChanged, this, &QuotaWindow::gridEdited);

    // The filter gives these fields their F2 and leave actions. CodigoVendedor is null in the
    // company window and is skipped; PercVen is not watched, as its text is read only at launch.
    for (QWidget* w : {static_cast<QWidget*>(CodigoRep), static_cast<QWidget*>(CodigoVendedor), static_cast<QWidget*>(Ano),
                       static_cast<QWidget*>(Colecao)})
        if (w)
            w->installEventFilter(this);

    resize(900, 600);
    StyleFormOnCreate();
    // Escape steps back through the header, from Colecao to Ano and on to the seller or company,
    // and closes the window from CodigoRep. The optional fields are tested because the targets
    // differ between the two windows.
    conventions().setEscCloses(CodigoRep);
    if (CodigoVendedor)
        conventions().setEscTarget(CodigoVendedor, CodigoRep);
    conventions().setEscTarget(Ano, CodigoVendedor ? CodigoVendedor : CodigoRep);
    conventions().setEscTarget(Colecao, Ano);
    if (PercVen)
        conventions().setEscTarget(PercVen, CodigoVendedor);
    conventions().setEscTarget(Lanca, PercVen ? PercVen : CodigoRep);
    conventions().setEscTarget(DBGrid1, CodigoRep);
}

void QuotaWindow::showEvent(QShowEvent* e)
{
    StyledWindow::showEvent(e);
    // Only the first show sets the focus and clears the label; showing the window again leaves the
    // user's place and input as they were.
    if (JaFez)
        return;
    JaFez = true;
    LR->clear();
    CodigoRep->setFocus();
}

int QuotaWindow::gridRows() const { return model_->rowCount(); }

// Text that is empty or not a number becomes 0 through toInt, so callers that need a real year or
// company check the field text first. The collection is taken as typed, without trimming.
QuotaScope QuotaWindow::scope() const
{
    QuotaScope s;
    s.company = CodigoRep->text().trimmed().toInt();
    s.seller = CodigoVendedor ? CodigoVendedor->text().trimmed().toInt() : 0;
    s.year = Ano->text().trimmed().toInt();
    s.collection = Colecao->text();
    return s;
}

// Replaces the grid and rows_ together, so that grid row i is always rows_[i]. filling_ keeps
// gridEdited from taking the fill for an edit. Passing rows_ itself is allowed and is how a
// refused edit is undone.
void QuotaWindow::showRows(const QList<QuotaRow>& rows)
{
    filling_ = true;
    rows_ = rows;
    model_->removeRows(0, model_->rowCount());
    for (const QuotaRow& r : rows) {
        QList<QStandardItem*> items{new QStandardItem(CalendarDates::toField(r.dataInicial)),
                                    new QStandardItem(CalendarDates::toField(r.dataFinal)),
                                    new QStandardItem(PostingNumbers::plain(r.cotaQtd)),
                                    new QStandardItem(PostingNumbers::formatted(r.cotaValor, QStringLiteral("##,###,##0.000")))};
        items[Qtd]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        items[Valor]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        model_->appendRow(items);
    }
    filling_ = false;
}

// wholeYear is handed on to the read; without withCollection the typed collection is dropped from
// the scope. Leaving the seller loads with neither, leaving the year with the whole year only, and
// leaving the collection or launching with both. When the read fails, the previous rows stay in
// the grid.
void QuotaWindow::load(bool wholeYear, bool withCollection)
{
    QuotaScope s = scope();
    if (!withCollection)
        s.collection.clear();
    try {
        showRows(quotas_.rows(s, wholeYear));
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

// Works on a copy of the stored row and parses only the edited column, so the other three keep
// their exact values whatever format the grid shows them in. The copy replaces the entry in rows_
// only after the update has succeeded.
void QuotaWindow::gridEdited(QStandardItem* item)
{
    if (filling_ || item->row() >= rows_.size())
        return;
    QuotaRow r = rows_[item->row()];
    const QString text = item->text().trimmed();
    bool ok = true;
    switch (item->column()) {
    case Inicial:
    case Final: {
        const QDate d = CalendarDates::fromField(text);
        ok = d.isValid();
        (item->column() == Inicial ? r.dataInicial : r.dataFinal) = d;
        break;
    }
    // Quantity and value share this branch; an emptied cell is read as 0 rather than refused.
    default: {
        const auto v = PostingNumbers::readField(text.isEmpty() ? QStringLiteral("0") : text);
        ok = bool(v);
        if (v)
            (item->column() == Qtd ? r.cotaQtd : r.cotaValor) = *v;
    }
    }
    if (!ok) {
        ShowMessageForm(QStringLiteral("Valor inválido: ") + text);
        // Refilling deletes the model's items, item among them, so nothing after this call may use
        // it.
        showRows(rows_);
        return;
    }
    try {
        // The update gets the new row and, by pointer, the row as last loaded. On success the grid
        // is not refilled: the cell keeps the text as typed until the next load.
        quotas_.update(r, &rows_[item->row()]);
        rows_[item->row()] = r;
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        showRows(rows_);
    }
}

// Returns whether the caller may go on. Empty and "0" pass without a read and leave the label
// alone; a null name counts as not found and sends the focus back to the field; a failed read is
// reported and also gives false.
bool QuotaWindow::checkCode(QLineEdit* field, QLabel* label, const QString& table, const QString& notFound)
{
    const QString code = field->text().trimmed();
    if (code.isEmpty() || code == QLatin1String("0"))
        return true;
    QVariant name;
    try {
        name = QuotaReads::nameOf(*DMTab, table, code.toInt());
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return false;
    }
    if (name.isNull()) {
        ShowMessageForm(notFound);
        field->setFocus();
        return false;
    }
    label->setText(name.toString());
    return true;
}

// The modal window hands nothing back directly: the choice is read from the Codigo field of the
// shared query named by the caller, and a null there becomes "0". When the window is not
// registered, the field stays untouched.
void QuotaWindow::lookup(QLineEdit* field, const QString& window, const QString& query)
{
    if (!windowRegistry().isAvailable(window))
        return;
    windowRegistry().showModal(window);
    const QVariant code = DMTab->Q(query).value(QStringLiteral("Codigo"));
    field->setText(code.isNull() ? QStringLiteral("0") : QString::number(code.toInt()));
    field->setFocus();
}

// Leaving by Escape skips the check, so a wrong code cannot hold the user in the field. Only the
// name is refreshed here; rows are loaded from the later fields.
void QuotaWindow::CodigoRepExit()
{
    if (Key2 == Qt::Key_Escape)
        return;
    checkCode(CodigoRep, LR, QStringLiteral("REPRES"), QStringLiteral("Registro Inexiste!"));
}

// An empty seller is turned into "0", which checkCode accepts, so the grid is loaded for it as
// well.
void QuotaWindow::CodigoVendedorExit()
{
    if (Key2 == Qt::Key_Escape || !CodigoVendedor)
        return;
    if (CodigoVendedor->text().trimmed().isEmpty())
        CodigoVendedor->setText(QStringLiteral("0"));
    if (checkCode(CodigoVendedor, LV, QStringLiteral("VENDEDOR"), QStringLiteral("Registro Inexiste")))
        load(false, false);
}

void QuotaWindow::AnoExit()
{
    if (Key2 == Qt::Key_Escape)
        return;
    if (Ano->text().trimmed().toInt() > 0)
        load(true, false);
}

// Reloads with the collection included, replacing the rows that leaving the year had loaded
// without it.
void QuotaWindow::ColecaoExit()
{
    if (Ano->text().trimmed().toInt() > 0)
        load(true, true);
}

// All input is checked before the database is touched, each refusal returning to the field at
// fault. For the company only an empty field is refused: 0 is a valid entry and stands for all
// companies, as the caption says.
void QuotaWindow::LancaClick()
{
    if (bySeller() && CodigoVendedor->text().trimmed().isEmpty()) {
        ShowMessageForm(QStringLiteral("CODIGO VENDEDOR INVÁLIDO"));
        CodigoVendedor->setFocus();
        return;
    }
    const QuotaScope s = scope();
    if (CodigoRep->text().trimmed().isEmpty()) {
        ShowMessageForm(QStringLiteral("Registro Inexiste!"));
        CodigoRep->setFocus();
        return;
    }
    if (!reports::quotas::yearOf(Ano->text())) {
        ShowMessageForm(QStringLiteral("DEVE SER COLOCADO O ANO"));
        Ano->setFocus();
        return;
    }
    // an unreadable share would replace the seller's year with zero quotas
    std::optional<Money> fraction;
    if (bySeller() && !(fraction = QuotaYear::sellerFraction(PercVen->text()))) {
        ShowMessageForm(QuotaYear::invalidPercent());
        PercVen->setFocus();
        return;
    }
    try {
        // The question is asked only when the year already has quotas, and any answer other than
        // Yes leaves them as they are.
        if (quotas_.yearExists(s)
            && Messages::ask(QStringLiteral("MOVIMENTO JA EXISTE - Elimina?"), Messages::Buttons::YesNoCancel) != Messages::Answer::Yes) {
            DBGrid1->setFocus();
            return;
        }
        // fraction is dereferenced only in the seller branch, where the check above has made sure
        // it holds a value.
        if (bySeller())
            quotas_.launchSellerYear(s, *fraction);
        else
            quotas_.launchCompanyYear(s);
    } catch (const DbError& e) {
        ShowMessageForm(QuotaYear::launchFailure() + e.logged());
        return;
    }
    // The rows are read back from the database, so the grid shows what was stored and rows_ holds
    // the ids that editing and deleting need.
    load(true, true);
    DBGrid1->setFocus();
}

// The id to delete comes from rows_, since the grid does not show it. Afterwards the seller window
// empties the grid and returns to the year, whose exit loads the rows again, while the company
// window reloads the year at once and stays in the grid.
void QuotaWindow::EliminaClick()
{
    const QModelIndex at = DBGrid1->currentIndex();
    if (!at.isValid() || at.row() >= rows_.size())
        return;
    try {
        quotas_.remove(rows_[at.row()].id);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return;
    }
    if (bySeller()) {
        ShowMessageForm(QStringLiteral("REGISTRO EXCLUÍDO"));
        showRows({});
        Ano->setFocus();
    } else {
        ShowMessageForm(QStringLiteral("Registro Excluído"));
        load(true, false);
        DBGrid1->setFocus();
    }
}

// Removes by the whole scope, typed collection included, not by the selected row. The seller
// window insists on a year, and in both an empty company field ends the action without a message.
void QuotaWindow::EliminaTodosClick()
{
    const QuotaScope s = scope();
    if (bySeller() && !reports::quotas::yearOf(Ano->text())) {
        ShowMessageForm(QStringLiteral("DEVE SER COLOCADO O ANO"));
        Ano->setFocus();
        return;
    }
    if (CodigoRep->text().trimmed().isEmpty())
        return;
    try {
        quotas_.removeAll(s);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return;
    }
    showRows({});
    if (bySeller()) {
        ShowMessageForm(QStringLiteral("PROCESSO EFETIVAOD!!"));
        Ano->setFocus();
    }
}

void QuotaWindow::ListCompanyCollections()
{
    // The list and collectionCodes_ are emptied and filled together, so that a list row and its
    // code share one index.
    LBCON->clear();
    collectionCodes_.clear();
    if (CodigoRep->text().trimmed().isEmpty())
        CodigoRep->setText(QStringLiteral("0"));
    const int company = CodigoRep->text().trimmed().toInt();
    if (company == 0) {
        ShowMessageForm(QStringLiteral("Deve ser selecionado uma representada "));
        Colecao->setFocus();
        return;
    }
    try {
        const QList<std::pair<int, QString>> rows = QuotaReads::collectionsOf(*DMTab, company);
        for (const auto& [code, text] : rows) {
            collectionCodes_ << code;
            LBCON->addItem(text);
        }
    } catch (const DbError& e) {
        // a failed read is said as what it is, never as a company without collections
        ShowMessageForm(e.logged());
        return;
    }
    TelaCon->show();
    LBCON->setFocus();
}

// The field receives the collection's text, not its code. With nothing selected currentRow is -1,
// and the panel closes with the field unchanged. The focus goes back to Colecao, so leaving it
// loads the rows of the chosen collection.
void QuotaWindow::SelColClick()
{
    const int at = LBCON->currentRow();
    if (at >= 0 && at < collectionCodes_.size())
        Colecao->setText(LBCON->item(at)->text());
    TelaCon->hide();
    Colecao->setFocus();
}

bool QuotaWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Recorded before the key takes effect, so that the FocusOut it may cause can tell an
        // Escape from an ordinary leave.
        Key2 = k->key();
        if (k->key() == Qt::Key_F2) {
            if (watched == CodigoRep) {
                lookup(CodigoRep, QStringLiteral("TRepForDet023"), QStringLiteral("QRep"));
                CodigoRepExit();
            } else if (watched == CodigoVendedor) {
                lookup(CodigoVendedor, QStringLiteral("TRepForDet009"), QStringLiteral("QVen"));
            } else if (watched == Colecao) {
                ListCompanyCollections();
            }
            // F2 is consumed on every watched field, including Ano, which has no list to open.
            return true;
        }
    } else if (event->type() == QEvent::FocusIn) {
        // Coming back to the company starts the entry over: names and rows of the previous choice
        // are cleared, so they cannot be read as belonging to the next code.
        if (watched == CodigoRep) {
            Key2 = 0;
            LR->clear();
            if (LV)
                LV->clear();
            showRows({});
        }
    } else if (event->type() == QEvent::FocusOut && !IsWindowSwitch(event)) {
        if (watched == CodigoRep)
            CodigoRepExit();
        else if (watched == CodigoVendedor)
            CodigoVendedorExit();
        else if (watched == Ano)
            AnoExit();
        else if (watched == Colecao)
            ColecaoExit();
        // Forgotten after each leave; otherwise an old Escape would suppress the check when the
        // next field is left with the mouse.
        Key2 = 0;
    }
    return StyledWindow::eventFilter(watched, event);
}

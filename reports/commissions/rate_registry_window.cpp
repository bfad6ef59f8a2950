/*
 * Builds one rate window from its descriptor and runs it through the focus: the event filter turns
 * leaving a field into CodeExit or PerExit, which confirm the code, relist the grid and load the
 * row found. shown_ records the row the fields stand for and GravaClick hands it to the store, so
 * it has to change together with the fields. rows_ and the grid model are filled together by
 * listRows and share their row numbers, which is how a grid row becomes a RateRow again. Key2
 * holds the last key pressed, so that a field left with Esc is not checked.
 */
#include "reports/commissions/rate_registry_window.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "ui/colours.h"
#include "ui/lookup_filter.h"
#include "ui/form_widgets.h"
#include "ui/messages.h"
#include "ui/window_registry.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Where each code is confirmed, and how its absence is said.
// What a code column's look-up says of a code no row has.
QString notFoundOf(const QString& column)
{
    return column == QLatin1String("CODREP") ? QStringLiteral("Registro Inexiste") : QStringLiteral("Registro Inexiste!");
}

} // namespace

// Controls the descriptor does not ask for are not created: Des, ConCom and SpeedButton1 then stay
// null, and the handlers test Des and ConCom before using them. The Esc chain at the end reads
// codes.first() and codes.last(), so a descriptor needs at least one code field, and no more than
// the three names in nameLabels.
RateRegistryWindow::RateRegistryWindow(const RateRegistryDescriptor& d, QWidget* parent)
    : StyledWindow(parent), store_(*DMTab, d)
{
    // The last three characters of the window name tell the windows apart: "TRepForDet064" gives
    // "RepForDet064".
    setObjectName(QStringLiteral("RepForDet") + d.windowName.right(3));
    setWindowTitle(QStringLiteral("KalumetQuib"));
    auto* root = new QVBoxLayout(this);
    TitleLabel = FormWidgets::windowTitle(this, d.title);
    TitleLabel->setObjectName(QStringLiteral("TitleLabel"));
    root->addWidget(TitleLabel);

    auto* form = new QGridLayout;
    int row = 0;
    static const char* nameLabels[] = {"LR", "LV", "LC"};
    const QStringList f2Buttons = d.idColumn.isEmpty()
                                      ? QStringList{QStringLiteral("SpeedButton3"), QStringLiteral("SpeedButton2"), QStringLiteral("SpeedButton4")}
                                      : QStringList{QStringLiteral("SpeedButton7"), QStringLiteral("SpeedButton3")};
    for (int i = 0; i < d.codeFields.size(); ++i, ++row) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(d.codeFields[i]);
        edit->setMaxLength(6);
        // Digits only and at most six of them, so a typed code fits an int. An empty field passes
        // too and is left to the handlers.
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
        auto* f2 = new QPushButton(QStringLiteral("F2"), this);
        f2->setObjectName(f2Buttons.value(i));
        // With a focus of its own the button would take it from the code field on a click, and
        // CodeExit would run on the unfinished code before the look-up opens.
        f2->setFocusPolicy(Qt::NoFocus);
        auto* name = new QLabel(this);
        name->setObjectName(QLatin1String(nameLabels[i]));
        name->setStyleSheet(QStringLiteral("color: red"));
        form->addWidget(new QLabel(d.codeCaptions[i], this), row, 0);
        form->addWidget(edit, row, 1);
        form->addWidget(f2, row, 2);
        form->addWidget(name, row, 3);
        codes << edit;
        names << name;
        lookups << f2;
        edit->installEventFilter(this);
        connect(f2, &QPushButton::clicked, this, [this, i] { LookupClick(i); });
    }
    Per = new QLineEdit(this);
    Per->setObjectName(d.percentField);
    Per->setMaxLength(d.idColumn.isEmpty() ? 90 : 10);
    // The validator lets through texts that are no number, such as a lone comma; readPercent
    // decides on those in PerExit and GravaClick.
    Per->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), Per));
    Per->installEventFilter(this);
    form->addWidget(new QLabel(d.percentCaption, this), row, 0);
    form->addWidget(Per, row++, 1);
    if (!d.textColumn.isEmpty()) {
        Des = new QLineEdit(this);
        Des->setObjectName(QStringLiteral("Des"));
        Des->setMaxLength(40);
        form->addWidget(new QLabel(QStringLiteral("Descrição"), this), row, 0);
        form->addWidget(Des, row++, 1, 1, 3);
    }
    Grava = new QPushButton(QStringLiteral("GRAVA"), this);
    Grava->setObjectName(d.saveButton);
    form->addWidget(Grava, row++, 1);
    if (!d.flagColumn.isEmpty()) {
        ConCom = new QCheckBox(QStringLiteral("Libera a comissão na baixa do pedido"), this);
        ConCom->setObjectName(QStringLiteral("ConCom"));
        form->addWidget(ConCom, row++, 1, 1, 3);
    }
    form->setColumnStretch(3, 1);
    root->addLayout(form);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    model_ = new QStandardItemModel(0, d.gridCaptions.size(), this);
    model_->setHorizontalHeaderLabels(d.gridCaptions);
    DBGrid1->setModel(model_);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->installEventFilter(this);
    root->addWidget(DBGrid1, 1);

    auto* buttons = new QHBoxLayout;
    if (d.hasSelect) {
        SpeedButton1 = new QPushButton(QStringLiteral("SELECIONA"), this);
        SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
        buttons->addWidget(SpeedButton1);
        connect(SpeedButton1, &QPushButton::clicked, this, &RateRegistryWindow::SelecionaClick);
        connect(DBGrid1, &QTableView::doubleClicked, this, [this] {
            if (const auto r = currentRow())
                loadRow(*r);
        });
    }
    SpeedButton12 = new QPushButton(QStringLiteral("ELIMINA REGISTRO"), this);
    SpeedButton12->setObjectName(QStringLiteral("SpeedButton12"));
    SpeedButton12->setStyleSheet(QStringLiteral("color: red"));
    buttons->addWidget(SpeedButton12);
    buttons->addStretch(1);
    root->addLayout(buttons);
    connect(Grava, &QPushButton::clicked, this, &RateRegistryWindow::GravaClick);
    connect(SpeedButton12, &QPushButton::clicked, this, &RateRegistryWindow::EliminaClick);

    resize(900, 600);
    StyleFormOnCreate();
    // Esc walks back through the fields and closes the window from the first code; from the grid
    // it returns to the first code.
    conventions().setEscCloses(codes.first());
    for (int i = 1; i < codes.size(); ++i)
        conventions().setEscTarget(codes[i], codes[i - 1]);
    conventions().setEscTarget(Per, codes.last());
    if (Des)
        conventions().setEscTarget(Des, Per);
    conventions().setEscTarget(Grava, Des ? Des : Per);
    conventions().setEscTarget(DBGrid1, codes.first());
}

void RateRegistryWindow::showEvent(QShowEvent* e)
{
    StyledWindow::showEvent(e);
    FormActivate();
}

void RateRegistryWindow::FormActivate()
{
    // showEvent comes again whenever the window is shown, and only the first time may list the
    // table and move the focus, or an entry in progress would lose its place.
    if (JaFez)
        return;
    JaFez = true;
    listRows();
    codes.first()->setFocus();
}

// A column that is neither CODREP nor CODVEN counts as a customer, the same rule as codeName. An
// index out of range ends there too, because value() then gives an empty string.
const LookupFilterKind& RateRegistryWindow::kindOf(int index) const
{
    const QString column = descriptor().codeColumns.value(index);
    if (column == QLatin1String("CODREP"))
        return LookupFilterKinds::company();
    if (column == QLatin1String("CODVEN"))
        return LookupFilterKinds::seller();
    return LookupFilterKinds::customer();
}

// Leading zeros are accepted, so "007" gives 7, while an empty field gives nullopt: blank and 0
// are different answers, and typedCodes depends on that.
std::optional<int> RateRegistryWindow::codeOf(int index) const
{
    bool ok = false;
    const int v = codes[index]->text().trimmed().toInt(&ok);
    return ok ? std::optional(v) : std::nullopt;
}

// A blank code is left out of the map, so the store does not compare it, while a typed 0 is kept
// and compared as 0. With company 5 and a blank seller, typedCodes(1) holds just CODREP = 5. An
// upTo of -1 gives an empty map, which lists the whole table.
QVariantMap RateRegistryWindow::typedCodes(int upTo) const
{
    QVariantMap m;
    for (int i = 0; i <= upTo && i < codes.size(); ++i)
        if (const auto v = codeOf(i))
            m.insert(descriptor().codeColumns[i], *v);
    return m;
}

int RateRegistryWindow::gridRows() const { return model_->rowCount(); }

void RateRegistryWindow::listRows(const QVariantMap& filter)
{
    const RateRegistryDescriptor& d = descriptor();
    try {
        rows_ = store_.rows(filter);
    } catch (const DbError& e) {
        // After a failed read both the list and the grid end up empty, so no row of the earlier
        // filter can still be loaded or deleted.
        rows_.clear();
        ShowMessageForm(e.logged());
    }
    model_->removeRows(0, model_->rowCount());
    for (const RateRow& r : rows_) {
        QList<QStandardItem*> items;
        for (const QString& c : d.codeColumns)
            items << new QStandardItem(QString::number(r.code(c)));
        // Without a display format the trailing zeros are cut, and the comma with them when
        // nothing follows it: "2,5000" becomes "2,5" and "10,0000" becomes "10", its own zero kept
        // because the match has to reach the end of the text.
        items << new QStandardItem(d.percentDisplay.isEmpty() ? r.percent.toString(4, false).remove(QRegularExpression(QStringLiteral(",?0+$")))
                                                              : RateRegistryStore::percentText(r.percent));
        if (!d.textColumn.isEmpty())
            items << new QStandardItem(r.text);
        items.last()->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        model_->appendRow(items);
    }
    // The last row becomes the current one, so SELECIONA and ELIMINA REGISTRO act on it until
    // another is picked.
    if (!rows_.isEmpty())
        DBGrid1->setCurrentIndex(model_->index(int(rows_.size()) - 1, 0));
}

// Returns a copy, so the caller's row survives a listRows that replaces rows_.
std::optional<RateRow> RateRegistryWindow::currentRow() const
{
    const QModelIndex at = DBGrid1->currentIndex();
    if (!at.isValid() || at.row() >= rows_.size())
        return std::nullopt;
    return rows_[at.row()];
}

void RateRegistryWindow::loadRow(const RateRow& row)
{
    const RateRegistryDescriptor& d = descriptor();
    // a row with a code 0 is never loaded into the fields
    for (const QString& c : d.codeColumns)
        if (row.code(c) == 0)
            return;
    for (int i = 0; i < codes.size(); ++i)
        codes[i]->setText(QString::number(row.code(d.codeColumns[i])));
    Per->setText(RateRegistryStore::percentText(row.percent));
    if (ConCom)
        ConCom->setChecked(row.flag == 1);
    // The fields now stand for this stored row, so the baseline moves with them; with an older one
    // GRAVA would compare what was typed with another row.
    shown_ = store_.shownRow(row.codes, &row);
}

// Clears the codes from index on and, whatever the index, the rate fields and the baseline,
// because those belong to the full set of codes. With a company and a seller, clearFrom(1) keeps
// the company and drops the seller and the rate.
void RateRegistryWindow::clearFrom(int index)
{
    shown_.clear();
    for (int i = index; i < codes.size(); ++i) {
        codes[i]->clear();
        names[i]->clear();
    }
    Per->clear();
    if (Des)
        Des->clear();
    if (ConCom)
        ConCom->setChecked(false);
}

// A code other than 0 has to have a name, and then the grid is narrowed. A company lists its own
// rows and stops there; the last code also looks for the stored row and sets the baseline for
// GRAVA. A seller followed by a customer is only checked.
void RateRegistryWindow::CodeExit(int index)
{
    // Esc means going back, so nothing is checked; otherwise a wrong code would pull the focus
    // back and hold the user in the field.
    if (Key2 == Qt::Key_Escape)
        return;
    const RateRegistryDescriptor& d = descriptor();
    QLineEdit* field = codes[index];
    if (field->text().trimmed().isEmpty()) {
        // the taxes' fields stay empty (GRAVA refuses them)
        if (!d.idColumn.isEmpty())
            return;
        field->setText(QStringLiteral("0"));
    }
    const auto code = codeOf(index);
    if (!code) {
        ShowMessageForm(QStringLiteral("Registro Inexiste!"));
        field->setFocus();
        return;
    }
    const QString column = d.codeColumns[index];
    const bool company = column == QLatin1String("CODREP");
    if (*code != 0) {
        QVariant name;
        try {
            name = RateRegistries::codeName(*DMTab, column, *code);
        } catch (const DbError& e) {
            ShowMessageForm(e.logged());
        }
        if (name.isNull()) {
            names[index]->clear();
            ShowMessageForm(notFoundOf(column));
            field->setFocus();
            // An unknown company is reported but its rows are still listed. An unknown seller or
            // customer ends here, leaving the grid and the baseline as they were.
            if (!company)
                return;
        } else {
            names[index]->setText(name.toString());
            if (company)
                field->setText(QString::number(*code)); // leading zeros drop
        }
    }
    if (company) {
        listRows(typedCodes(0));
        if (*code == 0 && d.loadsCompanyZero && d.idColumn.isEmpty())
            DBGrid1->setFocus();
        return;
    }
    // the last code of a row that exists shows its rate, ready to be changed
    if (index == codes.size() - 1) {
        // The list is narrowed by the codes before this one, so the row is shown among its
        // neighbours: with company 5 and seller 12, the rows of company 5 are listed and the pair
        // 5 and 12 is looked for among them.
        listRows(typedCodes(index - 1));
        const QVariantMap all = typedCodes(index);
        // Points into rows_, so it holds only until the next listRows; nothing below relists
        // before it is used.
        const RateRow* found = nullptr;
        for (const RateRow& r : std::as_const(rows_))
            if (r.codes == all)
                found = &r; // the pair's last, where a pair has several (the taxes)
        // without SELECIONA the row is only listed, and a save still changes that row
        if (found && d.hasSelect)
            loadRow(*found);
        else
            shown_ = store_.shownRow(all, found);
    }
}

void RateRegistryWindow::PerExit()
{
    // Registries with an ID column keep the percentage as typed here; it is first read in
    // GravaClick.
    if (Key2 == Qt::Key_Escape || !descriptor().idColumn.isEmpty())
        return;
    const auto v = RateRegistryStore::readPercent(Per->text());
    if (!v) {
        // kept as typed and refused by its caption, never turned into 0
        ShowMessageForm(Money::unreadMessage(FormWidgets::captionOf(Per), Per->text()));
        Per->setFocus();
        return;
    }
    // "5" becomes "5,00" and an empty field "0,00", since readPercent takes an empty text as 0.
    Per->setText(RateRegistryStore::percentText(*v));
}

// Checks everything before writing: a refusal moves the focus and returns with nothing stored. The
// codes are taken from the fields and not from shown_, so that save can tell when the baseline
// belongs to other codes.
void RateRegistryWindow::GravaClick()
{
    const RateRegistryDescriptor& d = descriptor();
    RateRow row;
    if (!d.idColumn.isEmpty()) {
        // the taxes: both codes typed, else nothing and the focus to the description
        if (codes[0]->text().trimmed().isEmpty() || codes[1]->text().trimmed().isEmpty()) {
            (Des ? Des : Per)->setFocus();
            return;
        }
    }
    for (int i = 0; i < codes.size(); ++i) {
        const QString column = d.codeColumns[i];
        // A blank customer sends the focus to the first code without a message, while a blank
        // company or seller fails in codeOf below and is named in one.
        if (codes[i]->text().trimmed().isEmpty() && column == QLatin1String("CODCLI")) {
            codes.first()->setFocus();
            return;
        }
        const auto code = codeOf(i);
        if (!code) {
            if (column == QLatin1String("CODREP"))
                ShowMessageForm(QStringLiteral("Codigo representada com erro!"));
            else if (column == QLatin1String("CODVEN"))
                ShowMessageForm(QStringLiteral("Codigo Vendedor com erro!"));
            codes[i]->setFocus();
            return;
        }
        row.codes.insert(column, *code);
    }
    const auto percent = RateRegistryStore::readPercent(Per->text());
    if (!percent) {
        ShowMessageForm(RateRegistryStore::percentMessage());
        Per->setFocus();
        return;
    }
    row.percent = *percent;
    row.flag = ConCom && ConCom->isChecked() ? 1 : 0;
    // A description of blanks alone is stored as emptyText; any other keeps its spaces, because
    // only the test is trimmed.
    if (Des)
        row.text = Des->text().trimmed().isEmpty() ? d.emptyText : Des->text();
    try {
        // Passed by pointer because save may change it: after a conflict it holds the other
        // workstation's values, so the next GRAVA is compared with those.
        store_.save(row, &shown_);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return;
    }
    if (!d.idColumn.isEmpty()) {
        clearFrom(0);
        listRows();
        codes.first()->setFocus();
        return;
    }
    // the earlier codes stay; the last is typed afresh
    const int last = int(codes.size()) - 1;
    // With company, seller and customer this is clearFrom(2): the first two codes stay and the
    // grid lists their rows, ready for the next customer. The baseline of the row just saved goes
    // too.
    clearFrom(last);
    listRows(typedCodes(last - 1));
    codes[last]->setFocus();
}

void RateRegistryWindow::SelecionaClick()
{
    if (const auto r = currentRow())
        loadRow(*r);
    Per->setFocus();
}

// The row deleted is the grid's current one, not the one typed in the fields.
void RateRegistryWindow::EliminaClick()
{
    const auto r = currentRow();
    if (!r)
        return;
    try {
        store_.remove(*r);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return;
    }
    ShowMessageForm(QStringLiteral("Registro Excluído"));
    const RateRegistryDescriptor& d = descriptor();
    // What is listed next depends on the key: the whole table with an ID, the rows of the typed
    // company and seller with three codes, and nothing with two, where the fields are cleared as
    // well.
    if (!d.idColumn.isEmpty()) {
        listRows();
    } else if (codes.size() > 2) {
        listRows(typedCodes(1));
    } else {
        clearFrom(0);
        model_->removeRows(0, model_->rowCount());
        rows_.clear();
    }
    DBGrid1->setFocus();
}

// The answer is the record the look-up's query stands on once the modal window has closed, and a
// null code becomes "0". The code is not checked here; the focus returns to the field, so leaving
// it runs CodeExit.
void RateRegistryWindow::LookupClick(int index)
{
    const LookupFilterKind& kind = kindOf(index);
    if (!windowRegistry().isAvailable(kind.window))
        return;
    windowRegistry().showModal(kind.window);
    const QVariant code = DMTab->Q(kind.query).value(kind.codeColumn);
    codes[index]->setText(code.isNull() ? QStringLiteral("0") : QString::number(code.toInt()));
    codes[index]->setFocus();
}

// Qt sends FocusOut to the old widget before FocusIn to the new one, so an exit handler reads Key2
// before it is reset to 0 for the next field.
bool RateRegistryWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        Key2 = k->key();
        // The cast gives null for the grid, and Per is not in codes, so both end with -1.
        const int index = codes.indexOf(qobject_cast<QLineEdit*>(watched));
        if (index >= 0 && k->key() == Qt::Key_F2) {
            LookupClick(index);
            return true;
        }
        if (watched == DBGrid1 && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && descriptor().hasSelect) {
            if (const auto r = currentRow())
                loadRow(*r);
            // Consumed even when there was no row to load, so the grid does not act on Return as
            // well.
            return true;
        }
    } else if (event->type() == QEvent::FocusIn) {
        if (watched != DBGrid1)
            Key2 = 0;
        if (watched == codes.first() && descriptor().idColumn.isEmpty() == false) {
            // Entering the first code of a registry with an ID column starts a new entry, with
            // empty fields and the whole table listed.
            clearFrom(0);
            listRows();
        }
    } else if (event->type() == QEvent::FocusOut && !IsWindowSwitch(event)) {
        // A switch to another window does not count as leaving the field, so the code is not
        // confirmed then.
        const int index = codes.indexOf(qobject_cast<QLineEdit*>(watched));
        if (index >= 0)
            CodeExit(index);
        else if (watched == Per)
            PerExit();
    }
    return StyledWindow::eventFilter(watched, event);
}

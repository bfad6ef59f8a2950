/*
 * Lets the user type, change, delete and measure sales targets in one window. Typed text is
 * checked field by field as focus leaves, then checked again and gathered into a ClassTarget when
 * GRAVA is pressed, and ClassTargets does the database work. Altera holds the mode for the whole
 * window: 0 means the next save adds a target, another value is the ID being changed. The grid and
 * shown_ are filled together, so a grid row number is also an index into shown_. Key2 carries the
 * last key from the event filter to the exit handlers, which skip their checks after Escape.
 */
#include "reports/commissions/class_targets_152.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "finance/posting_numbers.h"
#include "reports/frame/report_worker.h"
#include "reports/quotas/quota_reports.h"
#include "ui/calendar_popup.h"
#include "ui/form_widgets.h"
#include "ui/messages.h"
#include "ui/progress_strip.h"

#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// These are only the captions of the mode. Altera decides what a save does, so both must be set
// together wherever the mode changes.
const QString kIncluding = QStringLiteral("incluindo");
const QString kChanging = QStringLiteral("ALTERANDO");

// The validator limits the characters, not the shape: "1,2,3" can be typed, so amounts still have
// to go through PostingNumbers::readField before use. A maxLength of 0 leaves Qt's own limit in
// place.
QLineEdit* digitsField(QWidget* parent, const char* name, int maxLength)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    if (maxLength)
        e->setMaxLength(maxLength);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), e));
    return e;
}

QLabel* redLabel(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setStyleSheet(QStringLiteral("color: red"));
    return l;
}


} // namespace

// targets_ is bound to *DMTab here, so DMTab must be set before the window is created.
TRepForDet152::TRepForDet152(QWidget* parent) : StyledWindow(parent), targets_(*DMTab)
{
    setObjectName(QStringLiteral("RepForDet152"));
    setWindowTitle(QStringLiteral("KalumetQuib"));
    auto* root = new QVBoxLayout(this);
    TitleLabel = FormWidgets::windowTitle(this, QStringLiteral("Programação de vendas nas classes para clientes/grupo - 152"));
    TitleLabel->setObjectName(QStringLiteral("TitleLabel"));
    root->addWidget(TitleLabel);

    auto* form = new QGridLayout;
    int row = 0;
    // The lambda advances row by reference, so the order of the add calls is the order on screen.
    // Column 2 takes the red name label of a code where there is one.
    auto add = [&](const QString& caption, QWidget* field, QWidget* label = nullptr) {
        form->addWidget(new QLabel(caption, this), row, 0);
        form->addWidget(field, row, 1);
        if (label)
            form->addWidget(label, row, 2);
        ++row;
    };
    CodigoRep = digitsField(this, "CodigoRep", 6);
    CodigoRep->setToolTip(QStringLiteral("Digite a representada para a qual vc quer cdastrar os produtos"));
    LR = redLabel(this, "LR");
    add(QStringLiteral("Codigo representada"), CodigoRep, LR);
    CodCla = digitsField(this, "CodCla", 6);
    CodCla->setToolTip(QStringLiteral("Digite o código da classe"));
    LC = redLabel(this, "LC");
    add(QStringLiteral("Código classe (0 = todas as classes)"), CodCla, LC);
    CodCli = digitsField(this, "CodCli", 6);
    LCl = redLabel(this, "LCl");
    add(QStringLiteral("Cod. Cliente"), CodCli, LCl);
    CodGru = digitsField(this, "CodGru", 6);
    LG = redLabel(this, "LG");
    add(QStringLiteral("Cod. Grupo "), CodGru, LG);
    DatIni = new QLineEdit(this);
    DatIni->setObjectName(QStringLiteral("DatIni"));
    // With this mask an empty field reads as "//", not as an empty string; the event filter tests
    // for exactly that text.
    DatIni->setInputMask(QStringLiteral("99/99/9999"));
    add(QStringLiteral("Data inicial"), DatIni);
    DatFin = new QLineEdit(this);
    DatFin->setObjectName(QStringLiteral("DatFin"));
    DatFin->setInputMask(QStringLiteral("99/99/9999"));
    add(QStringLiteral("Data final"), DatFin);
    CotaVal = digitsField(this, "CotaVal", 20);
    add(QStringLiteral("Cota em valor"), CotaVal);
    CotaQtd = digitsField(this, "CotaQtd", 20);
    add(QStringLiteral("Cota em quantidade"), CotaQtd);
    Obs = new QPlainTextEdit(this);
    Obs->setObjectName(QStringLiteral("Obs"));
    Obs->setTabChangesFocus(true);
    Obs->setFixedHeight(50);
    form->addWidget(new QLabel(QStringLiteral("Observação  (ESC - Retorna Items / TAB - Sai da observação)"), this), row, 0);
    // Added by hand because the note spans the field and label columns; row still has to move on
    // as it does in add.
    form->addWidget(Obs, row++, 1, 1, 2);
    Status = new QLabel(kIncluding, this);
    Status->setObjectName(QStringLiteral("Status"));
    form->addWidget(Status, 0, 3);
    form->setColumnStretch(2, 1);
    root->addLayout(form);

    auto* buttons = new QHBoxLayout;
    GraCapItem = new QPushButton(QStringLiteral("GRAVA"), this);
    GraCapItem->setObjectName(QStringLiteral("GraCapItem"));
    Filtrar = new QPushButton(QStringLiteral("Filtra por data inicial"), this);
    Filtrar->setObjectName(QStringLiteral("Filtrar"));
    Busca = new QPushButton(QStringLiteral("BUSCA/ATUALIZA META REALIZADA"), this);
    Busca->setObjectName(QStringLiteral("Busca"));
    SpeedButton2 = new QPushButton(QStringLiteral("COLOCA EM MODO DE INLUSÃO"), this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton1 = new QPushButton(QStringLiteral("Deleta posicionado"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    for (QPushButton* b : {GraCapItem, Filtrar, Busca, SpeedButton2, SpeedButton1})
        buttons->addWidget(b);
    buttons->addStretch(1);
    root->addLayout(buttons);

    root->addWidget(new QLabel(QStringLiteral("Clique duas vezes para alterar "), this));
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The 13 columns must stay in the order in which showTargets builds its items, since cells are
    // matched to headers by position alone.
    model_ = new QStandardItemModel(0, 13, this);
    model_->setHorizontalHeaderLabels({QStringLiteral("ID"), QStringLiteral("CODREP"), QStringLiteral("CODCLA"), QStringLiteral("CODCLI"),
                                       QStringLiteral("CODGRU"), QStringLiteral("DATAINICIAL"), QStringLiteral("DATAFINAL"),
                                       QStringLiteral("QTDMET"), QStringLiteral("QTDMETREAL"), QStringLiteral("PERQTDMET"),
                                       QStringLiteral("VALMET"), QStringLiteral("VALMETREAL"), QStringLiteral("PERVALMET")});
    DBGrid1->setModel(model_);
    // Without edit triggers a double click opens no cell editor and is left to load the row for
    // change.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    root->addWidget(DBGrid1, 1);

    connect(GraCapItem, &QPushButton::clicked, this, &TRepForDet152::GraCapItemClick);
    connect(Filtrar, &QPushButton::clicked, this, &TRepForDet152::FiltrarClick);
    connect(Busca, &QPushButton::clicked, this, &TRepForDet152::BuscaClick);
    connect(SpeedButton2, &QPushButton::clicked, this, &TRepForDet152::SpeedButton2Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TRepForDet152::SpeedButton1Click);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TRepForDet152::DBGrid1DblClick);
    // The enter and exit handlers have no signal connections of their own: they run from
    // eventFilter, so a field that needs one must be in this list.
    for (QWidget* w : {static_cast<QWidget*>(CodigoRep), static_cast<QWidget*>(CodCla), static_cast<QWidget*>(CodCli),
                       static_cast<QWidget*>(CodGru), static_cast<QWidget*>(DatIni), static_cast<QWidget*>(DatFin),
                       static_cast<QWidget*>(CotaVal), static_cast<QWidget*>(CotaQtd)})
        w->installEventFilter(this);

    resize(1000, 640);
    StyleFormOnCreate();
    // Escape walks back one field at a time and closes the window from the first. Stepping back as
    // far as CodigoRep also resets the form, because its focus-in runs CodigoRepEnter.
    conventions().setEscCloses(CodigoRep);
    conventions().setEscTarget(CodCla, CodigoRep);
    conventions().setEscTarget(CodCli, CodCla);
    conventions().setEscTarget(CodGru, CodCli);
    conventions().setEscTarget(DatIni, CodGru);
    conventions().setEscTarget(DatFin, DatIni);
    conventions().setEscTarget(CotaVal, DatFin);
    conventions().setEscTarget(CotaQtd, CotaVal);
    conventions().setEscTarget(GraCapItem, Obs);
    conventions().setEscTarget(Filtrar, Obs);
}

void TRepForDet152::showEvent(QShowEvent* e)
{
    StyledWindow::showEvent(e);
    // The form is prepared on the first show only, so hiding and showing the window again keeps
    // what was typed.
    if (JaFez)
        return;
    JaFez = true;
    CodigoRepEnter();
    CodigoRep->setFocus();
}

int TRepForDet152::gridRows() const { return model_->rowCount(); }

// Returns 0 when no row is current or the row lies outside shown_; callers take 0 as "nothing
// selected".
int TRepForDet152::currentId() const
{
    const QModelIndex at = DBGrid1->currentIndex();
    return at.isValid() && at.row() < shown_.size() ? shown_[at.row()].id : 0;
}

// Replaces the grid's contents and makes the last or the first row current. An empty list leaves
// no current row, so currentId() then gives 0.
void TRepForDet152::showTargets(const QList<ClassTarget>& targets, bool last)
{
    shown_ = targets;
    // Only the rows are removed; clearing the whole model would take the header labels with it.
    model_->removeRows(0, model_->rowCount());
    using PostingNumbers::formatted;
    for (const ClassTarget& t : targets) {
        QList<QStandardItem*> items;
        for (int v : {t.id, t.codRep, t.codCla, t.codCli, t.codGru})
            items << new QStandardItem(QString::number(v));
        items << new QStandardItem(CalendarDates::toField(t.dataInicial)) << new QStandardItem(CalendarDates::toField(t.dataFinal));
        items << new QStandardItem(formatted(t.qtdMet, PostingNumbers::kPiecesPattern))
              << new QStandardItem(formatted(t.qtdMetReal, PostingNumbers::kPiecesPattern))
              << new QStandardItem(formatted(t.perQtdMet, PostingNumbers::kPercentPattern))
              << new QStandardItem(formatted(t.valMet, QStringLiteral("##,###,##0.00")))
              << new QStandardItem(formatted(t.valMetReal, QStringLiteral("##,###,##0.00")))
              << new QStandardItem(formatted(t.perValMet, PostingNumbers::kPercentPattern));
        // Columns 7 to 9 are the quantity figures, in blue, and 10 to 12 the value figures, in
        // dark red. Moving a column means moving these bounds too.
        for (int c = 7; c < items.size(); ++c) {
            items[c]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            items[c]->setForeground(c <= 9 ? QColor(Qt::blue) : QColor(0x80, 0, 0));
        }
        model_->appendRow(items);
    }
    if (!targets.isEmpty())
        DBGrid1->setCurrentIndex(model_->index(last ? int(targets.size()) - 1 : 0, 0));
}

// Lists for the company code now in CodigoRep, with nullopt for no class restriction. The last row
// is made current, which is the latest start date. If the read fails, showTargets is not reached
// and the grid keeps its old rows.
void TRepForDet152::listCompany(std::optional<int> cls)
{
    try {
        showTargets(targets_.list(CodigoRep->text().trimmed().toInt(), cls), true);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

// Callers need three outcomes apart: a name, an empty string for a code no row has, and nullopt
// for a failed read whose message was already shown.
std::optional<QString> TRepForDet152::nameOf(ClassTargets::Name which, int code, int company)
{
    try {
        const QVariant v = ClassTargets::nameOf(*DMTab, which, code, company);
        return v.isNull() ? QString() : v.toString();
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return std::nullopt;
    }
}

// Puts the form back into include mode. CodigoRep's own text and the grid are left alone, so the
// company just used stays typed and its targets stay listed. The method may run twice in a row,
// once called directly and once by focus-in, with the same result.
void TRepForDet152::CodigoRepEnter()
{
    Status->setText(kIncluding);
    Altera = 0;
    Key2 = 0;
    for (QLabel* l : {LR, LC, LCl, LG})
        l->clear();
    for (QLineEdit* e : {CodCla, CodCli, CodGru})
        e->setText(QStringLiteral("0"));
    for (QLineEdit* e : {DatIni, DatFin, CotaVal, CotaQtd})
        e->clear();
    Obs->clear();
}

// A blank or 0 code skips the name lookup but still reaches the listing, where blank text converts
// to 0. With an unknown code the focus goes back to the field and the listing runs as well.
void TRepForDet152::CodigoRepExit()
{
    if (Key2 == Qt::Key_Escape)
        return;
    const QString code = CodigoRep->text().trimmed();
    if (!code.isEmpty() && code != QLatin1String("0")) {
        const std::optional<QString> name =
            nameOf(ClassTargets::Name::Company, code.toInt());
        // a failed read was said: the company is not called missing
        if (!name || name->isEmpty()) {
            if (name)
                ShowMessageForm(QStringLiteral("Registro Inexiste!"));
            CodigoRep->setFocus();
        } else {
            LR->setText(*name);
        }
    }
    listCompany(std::nullopt);
}

void TRepForDet152::CodClaExit()
{
    if (Key2 == Qt::Key_Escape)
        return;
    const QString code = CodCla->text().trimmed();
    // Class 0 stands for all classes and has no name to look up, so the grid keeps the list
    // CodigoRepExit made.
    if (code.isEmpty() || code == QLatin1String("0"))
        return;
    // The class is looked up among those of the company in CodigoRep, so the same class code can
    // be found for one company and not for another.
    const std::optional<QString> name =
        nameOf(ClassTargets::Name::Class, code.toInt(), CodigoRep->text().trimmed().toInt());
    if (!name || name->isEmpty()) {
        if (name)
            ShowMessageForm(QStringLiteral("Registro Inexiste!"));
        CodCla->setFocus();
        return;
    }
    LC->setText(*name);
    listCompany(code.toInt());
}

// Blank becomes "0" even after Escape; reading and formatting the amount happen only on a normal
// exit.
void TRepForDet152::AmountExit(QLineEdit* field)
{
    if (field->text().trimmed().isEmpty())
        field->setText(QStringLiteral("0"));
    if (Key2 == Qt::Key_Escape)
        return;
    // a text that is no number is kept as typed and refused by its caption, never shown as 0
    if (const std::optional<Money> m = PostingNumbers::readField(field->text()))
        field->setText(PostingNumbers::formatted(*m, PostingNumbers::kMoneyPattern));
    else
        FormWidgets::refuseUnreadFigure(field);
}

// Each check that fails returns before anything is stored and leaves the typed fields in place.
void TRepForDet152::GraCapItemClick()
{
    if (CodigoRep->text().trimmed().isEmpty()) {
        ShowMessageForm(QStringLiteral("REPRESENTADA INVÁLIDA!!"));
        CodigoRep->setFocus();
        return;
    }
    const QDate from = CalendarDates::fromField(DatIni->text()), to = CalendarDates::fromField(DatFin->text());
    if (!from.isValid() || !to.isValid()) {
        ShowMessageForm(QStringLiteral("Data inválida!!"));
        DatIni->setFocus();
        return;
    }
    for (QLineEdit* e : {CodCla, CotaVal, CotaQtd})
        if (e->text().trimmed().isEmpty())
            e->setText(QStringLiteral("0"));
    // Read again although AmountExit has seen the fields, because that handler leaves an
    // unreadable text where it is.
    const auto val = PostingNumbers::readField(CotaVal->text()), qtd = PostingNumbers::readField(CotaQtd->text());
    if (!val || !qtd) {
        FormWidgets::refuseUnreadFigure(!val ? CotaVal : CotaQtd);
        return;
    }
    ClassTarget t;
    t.codRep = CodigoRep->text().trimmed().toInt();
    t.codCla = CodCla->text().trimmed().toInt();
    t.codCli = CodCli->text().trimmed().toInt();
    t.codGru = CodGru->text().trimmed().toInt();
    t.dataInicial = from;
    t.dataFinal = to;
    t.valMet = *val;
    t.qtdMet = *qtd;
    t.obs = Obs->toPlainText();
    const bool changing = Altera != 0;
    try {
        // loaded_ is the state the change is compared with. After a refusal because another
        // workstation changed the same field, it holds that workstation's values, so the next
        // attempt is compared with those.
        targets_.save(t, Altera, &loaded_);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        // Returning here keeps the fields, Altera and loaded_, so the user can press GRAVA again
        // without retyping.
        return;
    }
    loaded_.clear();
    ShowMessageForm(changing ? QStringLiteral("ALTERAÇÃO EFETIADA!!") : QStringLiteral("INCLUSÃO EFETIVADA!!"));
    // The list takes the class from t and the company from CodigoRep, which the reset below does
    // not touch.
    listCompany(t.codCla);
    CodigoRepEnter();
    CodigoRep->setFocus();
}

void TRepForDet152::DBGrid1DblClick()
{
    const QModelIndex at = DBGrid1->currentIndex();
    if (!at.isValid() || at.row() >= shown_.size())
        return;
    // This refers into shown_, so nothing before its last use may refill the grid.
    const ClassTarget& t = shown_[at.row()];
    Status->setText(kChanging);
    Altera = t.id;
    loaded_ = ClassTargets::shownRow(t);
    DatIni->setText(CalendarDates::toField(t.dataInicial));
    DatFin->setText(CalendarDates::toField(t.dataFinal));
    CotaVal->setText(PostingNumbers::formatted(t.valMet, QStringLiteral("##,###,##0.00")));
    CotaQtd->setText(PostingNumbers::formatted(t.qtdMet, PostingNumbers::kPiecesPattern));
    CodCla->setText(QString::number(t.codCla));
    // A failed name read has already been reported and only leaves the label blank; the target is
    // still loaded.
    LC->setText(nameOf(ClassTargets::Name::Class, t.codCla, t.codRep)
                   .value_or(QString()));
    CodCli->setText(QString::number(t.codCli));
    LCl->setText(nameOf(ClassTargets::Name::Customer, t.codCli)
                     .value_or(QString()));
    CodGru->setText(QString::number(t.codGru));
    LG->setText(nameOf(ClassTargets::Name::Group, t.codGru)
                    .value_or(QString()));
    Obs->setPlainText(t.obs);
    // Focus must not go to CodigoRep here: its focus-in would run CodigoRepEnter, wipe the loaded
    // fields and return to include mode.
    DatIni->setFocus();
}

// The fields keep their contents, so after loading target 12 this button and then GRAVA store the
// same data as a new target with its own ID.
void TRepForDet152::SpeedButton2Click()
{
    Status->setText(kIncluding);
    Altera = 0;
}

// Deletes the grid's current row, whichever target is loaded in the fields.
void TRepForDet152::SpeedButton1Click()
{
    const int id = currentId();
    if (id == 0) {
        ShowMessageForm(QStringLiteral("REGISTRO NÃO SELECIONADO!!!"));
        DBGrid1->setFocus();
        return;
    }
    try {
        targets_.remove(id);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return;
    }
    ShowMessageForm(QStringLiteral("Registro Excluído"));
    Status->setText(kIncluding);
    // The deleted row may be the one being changed; include mode keeps the next save from aiming
    // at an ID that is gone.
    Altera = 0;
    // The grid is emptied, not read again, so a second press finds no selection until a list is
    // loaded.
    showTargets({}, true);
    DBGrid1->setFocus();
}

// Filters by company, start date, customer and group, where customer or group 0 means no
// restriction. The class field plays no part, and the first row becomes current.
void TRepForDet152::FiltrarClick()
{
    try {
        showTargets(targets_.listByStart(CodigoRep->text().trimmed().toInt(), CalendarDates::fromField(DatIni->text()),
                                         CalendarDates::fromField(DatFin->text()), CodCli->text().trimmed().toInt(),
                                         CodGru->text().trimmed().toInt()),
                    false);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

void TRepForDet152::BuscaClick()
{
    if (Altera == 0) {
        ShowMessageForm(QStringLiteral("COLOQUE EM MODO DE ALTGERAÇÃO PARA ATUALIZAR OS DADOS"));
        return;
    }
    const QModelIndex at = DBGrid1->currentIndex();
    if (!at.isValid() || at.row() >= shown_.size()) {
        ShowMessageForm(QStringLiteral("ERRO ID NÃO SELECIONADO!!!"));
        DBGrid1->setFocus();
        return;
    }
    // A copy, because the worker's lambda holds it by reference and must not depend on shown_.
    const ClassTarget t = shown_[at.row()];
    if (!t.dataInicial.isValid() || !t.dataFinal.isValid()) {
        ShowMessageForm(t.dataInicial.isValid() ? QStringLiteral("DATA FINAL INVÁLIDA!!!") : QStringLiteral("DATA INICIAL  INVÁLIDA!!!"));
        DBGrid1->setFocus();
        return;
    }
    try {
        // measured and stored on a worker with connections of its own, the window disabled and
        // answering meanwhile; the figures go in one transaction
        ProgressScope busy(this, nullptr);
        reports::runOnWorker(*DMTab, [&t](TDMTab& dm) {
            // The worker needs its own ClassTargets on the connection it is given, as targets_ is
            // bound to the window's. The scan is the argument of the store, so a failed scan
            // throws before anything is written.
            ClassTargets store(dm);
            store.storeRealised({{t.id, store.ScanTargetRealised(t)}});
        });
    } catch (const DbError& e) {
        ShowMessageForm(reports::quotas::kStoreFailed + u'\n' + e.logged());
        return;
    }
    // Reads the rows again to show the new figures. The filter uses the dates in the fields, which
    // the double click filled from the loaded target. Altera is unchanged, so the window stays in
    // change mode.
    FiltrarClick();
    DBGrid1->setFocus();
}

// A key press is remembered before the focus-out it may cause, so the exit handlers can tell
// Escape from a normal exit. A focus-out caused by switching windows checks nothing.
bool TRepForDet152::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        Key2 = static_cast<QKeyEvent*>(event)->key();
    } else if (event->type() == QEvent::FocusIn && watched == CodigoRep) {
        CodigoRepEnter();
    } else if (event->type() == QEvent::FocusOut && !IsWindowSwitch(event)) {
        if (watched == CodigoRep)
            CodigoRepExit();
        else if (watched == CodCla)
            CodClaExit();
        else if (watched == CotaVal || watched == CotaQtd)
            AmountExit(static_cast<QLineEdit*>(watched));
        else if ((watched == DatIni || watched == DatFin) && Key2 != Qt::Key_Escape) {
            auto* f = static_cast<QLineEdit*>(watched);
            // An untouched date may be left empty here, but GraCapItemClick refuses it when
            // saving.
            if (f->text() != QLatin1String("//") && !CalendarDates::fromField(f->text()).isValid()) {
                ShowMessageForm(QStringLiteral("Data inválida!!"));
                DatIni->setFocus();
            }
        }
        // Cleared after each exit so that an old Escape cannot suppress the checks of the next
        // field.
        Key2 = 0;
    }
    // The event is passed on, not consumed, so the base class still gets its turn.
    return StyledWindow::eventFilter(watched, event);
}

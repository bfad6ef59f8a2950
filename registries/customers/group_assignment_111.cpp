/*
 * Builds the window that marks customers and writes a chosen group into them, and turns its clicks
 * into calls on rules_. The handlers follow one path: the rule changes the table and rereads the
 * list, a database error is shown as a message, and refresh() brings the grid in line with the
 * list. The chosen group comes from a modal window through the shared query QGruCli. The arrow
 * buttons scroll by timer, the distance depending on how long the button was held.
 */
#include "registries/customers/group_assignment_111.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "ui/messages.h"
#include "ui/window_registry.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// A press of this length raises the scroll factor by one.
constexpr qint64 kPressUnitMs = 250;

QString assignAccepted()
{
    QString s = LookupSearchText::defaultAccepted();
    // This window's search text takes the default characters except these two.
    s.remove(u'Ô').remove(u'ô');
    return s;
}
}

// The rules object is built from *DMTab, so DMTab must be set before the window is created. CodGru
// refers to the field inside rules_, so a group chosen here is the one assign() writes, with no
// copying between them.
TRepForDet111::TRepForDet111(QWidget* parent) : CustomerMarkWindow(assignAccepted(), parent), rules_(*DMTab)
{
    setObjectName(QStringLiteral("TRepForDet111"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* groupRow = new QHBoxLayout;
    outer->addWidget(buildTop(QStringLiteral("Associa clientes a um grupo - 111"), groupRow));
    // Runs after buildTop, because it parents its buttons to the widget that holds TitleLabel and
    // fills the row that buildTop was given.
    buildGroupRow(groupRow);
    Label3->setFocusPolicy(Qt::ClickFocus);
    outer->addWidget(buildListPage(), 1);
    outer->addWidget(buildFooter());
    resize(1100, 640);
    StyleFormOnCreate();
}

// The group chosen for the marked customers, and its undoing.
void TRepForDet111::buildGroupRow(QHBoxLayout* groupRow)
{
    QWidget* top = TitleLabel->parentWidget();
    SpeedButton22 = new QPushButton(QStringLiteral("Selecionar o grupo"), top);
    SpeedButton4 = new QPushButton(QStringLiteral("Desfazer"), top);
    SpeedButton4->setStyleSheet(QStringLiteral("color: red;"));
    NomGru = new QLabel(QStringLiteral("SEM FILTRO"), top);
    NomGru->setObjectName(QStringLiteral("NomGru"));
    NomGru->setStyleSheet(QStringLiteral("color: red;"));
    groupRow->addWidget(SpeedButton22);
    groupRow->addWidget(SpeedButton4);
    groupRow->addWidget(NomGru, 1);
    connect(SpeedButton22, &QPushButton::clicked, this, &TRepForDet111::SelectGroupClick);
    connect(SpeedButton4, &QPushButton::clicked, this, &TRepForDet111::UndoGroupClick);
}

// The customer list with its mark column, and the arrows that scroll it.
QWidget* TRepForDet111::buildListPage()
{
    auto* tela1 = new QWidget(this);
    tela1->setObjectName(QStringLiteral("Tela1"));
    auto* mid = new QHBoxLayout(tela1);
    mid->addWidget(buildList(tela1, rules_.list(),
                             {{0, QStringLiteral("Sel"), 40}, {1, QStringLiteral("Cod."), 60},
                              {2, QStringLiteral("Nome"), 280}, {3, QStringLiteral("Nome fant."), 180},
                              {4, QStringLiteral("Cidade"), 140}, {5, QStringLiteral("Telefone"), 110},
                              {6, QStringLiteral("Cnpj"), 130}, {7, QStringLiteral("Cod. grupo"), 70}}),
                   1);
    // The clicked index is not passed on: the handler works from the grid's current row.
    connect(DBGridCli, &QTableView::clicked, this, &TRepForDet111::ToggleCustomerMark);
    auto* arrows = new QVBoxLayout;
    SpeedButton2 = new QPushButton(QStringLiteral("▲"), tela1);
    SpeedButton3 = new QPushButton(QStringLiteral("▼"), tela1);
    arrows->addWidget(SpeedButton2);
    arrows->addStretch(1);
    arrows->addWidget(SpeedButton3);
    mid->addLayout(arrows);
    Timer1 = new QTimer(this);
    // The timer repeats until Timer1Tick stops it; ScrollPress only starts it.
    connect(Timer1, &QTimer::timeout, this, &TRepForDet111::Timer1Tick);
    for (QPushButton* b : {SpeedButton2, SpeedButton3}) {
        connect(b, &QPushButton::pressed, this, [this] { pressed_.start(); });
        connect(b, &QPushButton::released, this, [this, b] {
            // The release, not the press, starts the scrolling, since only then is the holding
            // time known. Without a started clock the time counts as 0, which gives the shortest
            // scroll.
            ScrollPress(b == SpeedButton2, pressed_.isValid() ? pressed_.elapsed() : 0);
        });
    }
    return tela1;
}

QWidget* TRepForDet111::buildFooter()
{
    auto* foot = new QWidget(this);
    foot->setObjectName(QStringLiteral("TelaRodape"));
    auto* footLay = new QHBoxLayout(foot);
    SpeedButton1 = new QPushButton(QStringLiteral("Associa ao grupo "), foot);
    SpeedButton9 = new QPushButton(QStringLiteral("Limpa seleção"), foot);
    SpeedButton5 = new QPushButton(QStringLiteral("Mostra os selecionados"), foot);
    SpeedButton6 = new QPushButton(QStringLiteral("Mostrar clientes do grupo"), foot);
    for (QPushButton* b : {SpeedButton1, SpeedButton9, SpeedButton5, SpeedButton6})
        footLay->addWidget(b);
    footLay->addStretch(1);
    connect(SpeedButton1, &QPushButton::clicked, this, &TRepForDet111::AssociateClick);
    connect(SpeedButton9, &QPushButton::clicked, this, &TRepForDet111::ClearSelectionClick);
    connect(SpeedButton5, &QPushButton::clicked, this, &TRepForDet111::ShowSelectedClick);
    connect(SpeedButton6, &QPushButton::clicked, this, &TRepForDet111::ShowGroupClick);
    return foot;
}

TRepForDet111::~TRepForDet111() = default;

// Gives -1 when no cell is current or when the current row lies past the end of the list. The
// second case matters because the rules replace the list before refresh() resets the model, so the
// grid's index can briefly belong to a longer list.
int TRepForDet111::currentRow() const
{
    const QModelIndex i = DBGridCli->currentIndex();
    return i.isValid() && i.row() < rules_.list().count() ? i.row() : -1;
}

int TRepForDet111::currentCode() const
{
    const int r = currentRow();
    // 0 stands for "no customer", and refresh() reads it in the same way.
    return r < 0 ? 0 : rules_.list().at(r).codigo;
}

void TRepForDet111::refresh(int standOnCode)
{
    // By now the rules have already replaced the list, so the model is reset before any index is
    // taken from it.
    model_->reset();
    int at = standOnCode != 0 ? rules_.list().indexOfCode(standOnCode) : -1;
    // Without a code to stand on, or with one that is no longer listed, the first row becomes
    // current. In an empty list no row is made current.
    if (at < 0)
        at = 0;
    if (at < rules_.list().count())
        DBGridCli->setCurrentIndex(model_->index(at, 1));
}

void TRepForDet111::readFirstList() { rules_.showActive(); }

void TRepForDet111::SelectGroupClick()
{
    // Marks are cleared before the choice is made, so the new group starts without marked
    // customers even if no group is then picked.
    ClearSelectionClick();
    windowRegistry().showModal(QStringLiteral("TRepForDet017"));
    SharedQuery& q = DMTab->Q(QStringLiteral("QGruCli"));
    // The modal window hands back its choice as the current row of QGruCli. With no row, or a null
    // code, the earlier group and its label stay.
    if (q.hasRow() && !q.value(QStringLiteral("CODIGO")).isNull()) {
        CodGru = q.integer(QStringLiteral("CODIGO"));
        NomGru->setText(QString::number(CodGru) + QStringLiteral(" - ") + q.text(QStringLiteral("DESCRICAO")));
    }
    DBGridCli->setFocus(Qt::OtherFocusReason);
}

// Drops only the choice of group. Marks stay set, and customers already written into a group keep
// it.
void TRepForDet111::UndoGroupClick()
{
    CodGru = 0;
    NomGru->setText(QStringLiteral("SEM FILTRO"));
}

void TRepForDet111::ToggleCustomerMark()
{
    // The code is taken before the toggle, because toggle() reads the list again and the row
    // number may then mean another customer. The same code puts the grid back on the clicked
    // customer afterwards.
    const int code = currentCode();
    try {
        if (rules_.toggle(code))
            ShowMessageForm(QStringLiteral("este cliente ja está num grupo - VERIFIQUE!!!"));
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    refresh(code);
}

void TRepForDet111::AssociateClick()
{
    try {
        // A false result comes back before the list is read, so the grid still matches it and
        // needs no refresh.
        if (!rules_.assign()) {
            ShowMessageForm(QStringLiteral("NÃO HÁ GRUPO SELECIONADO"));
            DBGridCli->setFocus(Qt::OtherFocusReason);
            return;
        }
    } catch (const DbError& e) {
        // Nothing was written: the error, never the success message.
        ShowMessageForm(e.logged());
        refresh();
        return;
    }
    ShowMessageForm(QStringLiteral("PROCESSO EFETIVADO!!"));
    refresh();
}

void TRepForDet111::ClearSelectionClick()
{
    try {
        rules_.clearMarks();
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    // Runs after a failure too, so the grid is rebuilt from whatever the list now holds.
    refresh();
}

void TRepForDet111::ShowSelectedClick()
{
    try {
        rules_.showMarked();
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    refresh();
}

void TRepForDet111::ShowGroupClick()
{
    try {
        rules_.showGroup();
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    refresh();
}

void TRepForDet111::ScrollPress(bool up, qint64 heldMs)
{
    // Whole units only: a press of 600 ms gives 600 / 250 = 2, and one under 250 ms gives 0, which
    // the tick handler counts as 1.
    FatMul = int(heldMs / kPressUnitMs);
    // Counting starts anew with each release, so a second press during a scroll sets a fresh
    // distance and direction.
    NrLer = 0;
    TipoLeitura = up ? 2 : 1;
    Timer1->setInterval(1);
    Timer1->start();
}

void TRepForDet111::Timer1Tick()
{
    const int row = currentRow();
    // With no current row (-1) a step down goes to row 0, while a step up gives -2 and is refused
    // below.
    const int target = TipoLeitura == 1 ? row + 1 : row - 1;
    // At either end of the list the grid stays put, but the ticks go on counting, so the timer
    // still stops. The column is kept; an invalid index has column -1, which is raised to 0.
    if (target >= 0 && target < rules_.list().count())
        DBGridCli->setCurrentIndex(model_->index(target, qMax(0, DBGridCli->currentIndex().column())));
    ++NrLer;
    // The count is raised before the test, so a factor of 1 gives 15 ticks and a factor of 2 gives
    // 29, each moving at most one row.
    if (NrLer > qMax(FatMul, 1) * 14)
        Timer1->stop();
}

void TRepForDet111::closeEvent(QCloseEvent* event)
{
    // The flag is set before the marks are cleared, so a further close event neither clears them
    // again nor repeats the error message. A failed clear does not keep the window open.
    if (!closing_) {
        closing_ = true;
        try {
            rules_.clearMarks();
        } catch (const DbError& e) {
            ShowMessageForm(e.logged());
        }
    }
    CustomerMarkWindow::closeEvent(event);
}


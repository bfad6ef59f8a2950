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
    s.remove(u'Ô').remove(u'ô');
    return s;
}
}

TRepForDet111::TRepForDet111(QWidget* parent) : StyledWindow(parent), rules_(*DMTab), search_(assignAccepted())
{
    setObjectName(QStringLiteral("TRepForDet111"));
    setWindowTitle(QStringLiteral("KalumetQuib"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("TelaTop"));
    auto* topLay = new QVBoxLayout(top);
    TitleLabel = new QLabel(QStringLiteral("Associa clientes a um grupo - 111"), top);
    QFont tf = TitleLabel->font();
    tf.setPointSize(14);
    TitleLabel->setFont(tf);
    topLay->addWidget(TitleLabel);
    auto* groupRow = new QHBoxLayout;
    SpeedButton22 = new QPushButton(QStringLiteral("Selecionar o grupo"), top);
    SpeedButton4 = new QPushButton(QStringLiteral("Desfazer"), top);
    SpeedButton4->setStyleSheet(QStringLiteral("color: red;"));
    NomGru = new QLabel(QStringLiteral("SEM FILTRO"), top);
    NomGru->setObjectName(QStringLiteral("NomGru"));
    NomGru->setStyleSheet(QStringLiteral("color: red;"));
    groupRow->addWidget(SpeedButton22);
    groupRow->addWidget(SpeedButton4);
    groupRow->addWidget(NomGru, 1);
    topLay->addLayout(groupRow);
    Label3 = new QLineEdit(top);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setReadOnly(true);
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setFocusPolicy(Qt::ClickFocus);
    topLay->addWidget(Label3);
    Edit1 = new QLineEdit(top);
    Edit1->hide();
    outer->addWidget(top);

    auto* tela1 = new QWidget(this);
    tela1->setObjectName(QStringLiteral("Tela1"));
    auto* mid = new QHBoxLayout(tela1);
    DBGridCli = new QTableView(tela1);
    DBGridCli->setObjectName(QStringLiteral("DBGridCli"));
    DBGridCli->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridCli->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridCli->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridCli->verticalHeader()->hide();
    model_ = new CustomerMarkModel(rules_.list(),
                                   {{0, QStringLiteral("Sel"), 40}, {1, QStringLiteral("Cod."), 60},
                                    {2, QStringLiteral("Nome"), 280}, {3, QStringLiteral("Nome fant."), 180},
                                    {4, QStringLiteral("Cidade"), 140}, {5, QStringLiteral("Telefone"), 110},
                                    {6, QStringLiteral("Cnpj"), 130}, {7, QStringLiteral("Cod. grupo"), 70}},
                                   this);
    DBGridCli->setModel(model_);
    for (int i = 0; i < model_->columns().size(); ++i)
        DBGridCli->setColumnWidth(i, model_->columns().at(i).width);
    mid->addWidget(DBGridCli, 1);
    auto* arrows = new QVBoxLayout;
    SpeedButton2 = new QPushButton(QStringLiteral("▲"), tela1);
    SpeedButton3 = new QPushButton(QStringLiteral("▼"), tela1);
    arrows->addWidget(SpeedButton2);
    arrows->addStretch(1);
    arrows->addWidget(SpeedButton3);
    mid->addLayout(arrows);
    outer->addWidget(tela1, 1);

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
    outer->addWidget(foot);

    Timer1 = new QTimer(this);
    connect(Timer1, &QTimer::timeout, this, &TRepForDet111::Timer1Tick);
    connect(SpeedButton22, &QPushButton::clicked, this, &TRepForDet111::SelectGroupClick);
    connect(SpeedButton4, &QPushButton::clicked, this, &TRepForDet111::UndoGroupClick);
    connect(SpeedButton1, &QPushButton::clicked, this, &TRepForDet111::AssociateClick);
    connect(SpeedButton9, &QPushButton::clicked, this, &TRepForDet111::ClearSelectionClick);
    connect(SpeedButton5, &QPushButton::clicked, this, &TRepForDet111::ShowSelectedClick);
    connect(SpeedButton6, &QPushButton::clicked, this, &TRepForDet111::ShowGroupClick);
    connect(DBGridCli, &QTableView::clicked, this, &TRepForDet111::ToggleCustomerMark);
    connect(DBGridCli->horizontalHeader(), &QHeaderView::sectionClicked, this, &TRepForDet111::TitleClick);
    for (QPushButton* b : {SpeedButton2, SpeedButton3}) {
        connect(b, &QPushButton::pressed, this, [this] { pressed_.start(); });
        connect(b, &QPushButton::released, this, [this, b] {
            ScrollPress(b == SpeedButton2, pressed_.isValid() ? pressed_.elapsed() : 0);
        });
    }
    connect(Edit1, &QLineEdit::textChanged, this, [this](const QString& t) {
        Label3->setText(t);
        if (t.isEmpty() || t == QStringLiteral(" ")) {
            Label3->clear();
            ResetCustomerTitles();
        }
    });
    resize(1100, 640);
    StyleFormOnCreate();
    DBGridCli->installEventFilter(this);
    Label3->installEventFilter(this);
}

TRepForDet111::~TRepForDet111() = default;

int TRepForDet111::currentRow() const
{
    const QModelIndex i = DBGridCli->currentIndex();
    return i.isValid() && i.row() < rules_.list().count() ? i.row() : -1;
}

int TRepForDet111::currentCode() const
{
    const int r = currentRow();
    return r < 0 ? 0 : rules_.list().at(r).codigo;
}

void TRepForDet111::refresh(int standOnCode)
{
    model_->reset();
    int at = standOnCode != 0 ? rules_.list().indexOfCode(standOnCode) : -1;
    if (at < 0)
        at = 0;
    if (at < rules_.list().count())
        DBGridCli->setCurrentIndex(model_->index(at, 1));
}

void TRepForDet111::showEvent(QShowEvent* event)
{
    StyledWindow::showEvent(event);
    if (JaFez == 1)
        return;
    JaFez = 1;
    try {
        rules_.showActive();
    } catch (const DbError& e) {
        ShowMessageForm(e.display());
    }
    refresh();
    model_->setTitle(2, QStringLiteral("NOME"), Qt::red);
    Tipo = 2;
    DBGridCli->setFocus(Qt::OtherFocusReason);
}

void TRepForDet111::SelectGroupClick()
{
    ClearSelectionClick();
    windowRegistry().showModal(QStringLiteral("TRepForDet017"));
    SharedQuery& q = DMTab->Q(QStringLiteral("QGruCli"));
    if (q.hasRow() && !q.value(QStringLiteral("CODIGO")).isNull()) {
        CodGru = q.integer(QStringLiteral("CODIGO"));
        NomGru->setText(QString::number(CodGru) + QStringLiteral(" - ") + q.text(QStringLiteral("DESCRICAO")));
    }
    DBGridCli->setFocus(Qt::OtherFocusReason);
}

void TRepForDet111::UndoGroupClick()
{
    CodGru = 0;
    NomGru->setText(QStringLiteral("SEM FILTRO"));
}

void TRepForDet111::ToggleCustomerMark()
{
    const int code = currentCode();
    try {
        if (rules_.toggle(code))
            ShowMessageForm(QStringLiteral("este cliente ja está num grupo - VERIFIQUE!!!"));
    } catch (const DbError& e) {
        ShowMessageForm(e.display());
    }
    refresh(code);
}

void TRepForDet111::AssociateClick()
{
    try {
        if (!rules_.assign()) {
            ShowMessageForm(QStringLiteral("NÃO HÁ GRUPO SELECIONADO"));
            DBGridCli->setFocus(Qt::OtherFocusReason);
            return;
        }
    } catch (const DbError& e) {
        // Nothing was written: the error, never the success message.
        ShowMessageForm(e.display());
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
        ShowMessageForm(e.display());
    }
    refresh();
}

void TRepForDet111::ShowSelectedClick()
{
    try {
        rules_.showMarked();
    } catch (const DbError& e) {
        ShowMessageForm(e.display());
    }
    refresh();
}

void TRepForDet111::ShowGroupClick()
{
    try {
        rules_.showGroup();
    } catch (const DbError& e) {
        ShowMessageForm(e.display());
    }
    refresh();
}

void TRepForDet111::SearchCustomers(const QString& text)
{
    if (text.isEmpty())
        return;
    try {
        if (JaFezSql == 0) {
            JaFezSql = 1;
            rules_.list().read(CustomerMarkList::Source::All);
        }
        rules_.list().search(Tipo, text);
    } catch (const DbError& e) {
        ShowMessageForm(e.display());
    }
    refresh();
}

void TRepForDet111::SearchKey(int key, const QString& text)
{
    switch (search_.key(key, text, true)) {
    case LookupSearchText::Outcome::Changed:
        Edit1->setText(search_.text());
        SearchCustomers(search_.text());
        break;
    case LookupSearchText::Outcome::Choose:
    case LookupSearchText::Outcome::ToSearchField: // Esc in the list closes this window
        close();
        break;
    case LookupSearchText::Outcome::Ignored:
        break;
    }
}

void TRepForDet111::ResetCustomerTitles()
{
    if (const int t = model_->showSearchColumn(CampoT))
        Tipo = t;
}

void TRepForDet111::TitleClick(int column)
{
    if (column < 0 || column >= model_->columns().size())
        return;
    search_.clear();
    Edit1->clear();
    const int t = model_->chooseSearchColumn(column);
    CampoT = t == 0 ? QStringLiteral("SELECIONADO") : CustomerMarkList::columnNames().at(size_t(t));
    if (t != 0)
        Tipo = t;
    const int code = currentCode();
    try {
        rules_.list().read(CustomerMarkList::Source::Active, 0, 0, Tipo, true);
    } catch (const DbError& e) {
        ShowMessageForm(e.display());
    }
    refresh(code);
}

void TRepForDet111::ScrollPress(bool up, qint64 heldMs)
{
    FatMul = int(heldMs / kPressUnitMs);
    NrLer = 0;
    TipoLeitura = up ? 2 : 1;
    Timer1->setInterval(1);
    Timer1->start();
}

void TRepForDet111::Timer1Tick()
{
    const int row = currentRow();
    const int target = TipoLeitura == 1 ? row + 1 : row - 1;
    if (target >= 0 && target < rules_.list().count())
        DBGridCli->setCurrentIndex(model_->index(target, qMax(0, DBGridCli->currentIndex().column())));
    ++NrLer;
    if (NrLer > qMax(FatMul, 1) * 14)
        Timer1->stop();
}

void TRepForDet111::closeEvent(QCloseEvent* event)
{
    if (!closing_) {
        closing_ = true;
        try {
            rules_.clearMarks();
        } catch (const DbError& e) {
            ShowMessageForm(e.display());
        }
    }
    StyledWindow::closeEvent(event);
}

bool TRepForDet111::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Label3 && (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress)) {
        DBGridCli->setFocus(Qt::OtherFocusReason);
        return event->type() == QEvent::MouseButtonPress;
    }
    if (watched == DBGridCli && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (LookupSearchText::isListSearchKey(*k)) {
            SearchKey(k->key(), k->text());
            return true;
        }
    }
    return StyledWindow::eventFilter(watched, event);
}

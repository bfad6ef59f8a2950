/*
 * Runs two floating panels that each ask for a password and pass the work to a CloudUpdateCommands
 * member. A click calls a command, and its Result decides whether the panel hides and emits
 * updated() or stays open for another try. The general panel can also step aside with
 * sellerWanted(), leaving its receiver to bring up the seller panel. The seller panel copies the
 * shared query QVen into a grid and moves QVen's cursor with each row chosen, so the grid and the
 * query must be filled and positioned together. Both panels start hidden and open through their
 * Show methods.
 */
#include "app/update_panels.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "ui/colours.h"
#include "ui/floating_panel.h"
#include "ui/progress_strip.h"
#include "ui/user_action.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QSystemTrayIcon>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// After a run: a wrong password sends the focus back to its box, a done run hides the panel.
// True when the run is done.
bool closeWhenDone(QWidget& panel, CloudUpdateCommands::Result r, QWidget& password)
{
    // There is no default label, so a compiler that checks enum switches can point out a Result
    // added later. Until that value gets a case it reaches the last return and leaves the panel
    // open.
    switch (r) {
    case CloudUpdateCommands::Result::WrongPassword:
        password.setFocus();
        return false;
    case CloudUpdateCommands::Result::Failed:
        return false;
    case CloudUpdateCommands::Result::Done:
        panel.hide();
        return true;
    }
    return false;
}

QLineEdit* passwordBox(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setEchoMode(QLineEdit::Password);
    // Input past six characters is cut, whether typed or pasted, so this limit has to follow the
    // longest password accepted.
    e->setMaxLength(6);
    return e;
}

QPushButton* button(const QString& caption, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// Repaints the window now and then while a long step keeps the GUI thread busy.
std::function<void(int)> repainting(ProgressStrip* strip)
{
    // Copies of a std::function copy its captures. The shared pointer makes every copy use one
    // clock, which lives as long as the last of them. The strip is held as a plain pointer and
    // must outlive the callback.
    auto since = std::make_shared<QElapsedTimer>();
    since->start();
    return [strip, since](int) {
        if (strip)
            strip->advance();
        // Events are processed at most once per 50 ms, so short steps are not slowed by painting.
        // With calls at 20, 40, 60 and 80 ms only the one at 60 repaints, and the next cannot come
        // before 110. User input is held back during this call, so a click cannot start a second
        // command in the middle of a step.
        if (since->elapsed() >= 50) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            since->restart();
        }
    };
}

} // namespace

bool presentDesktopNotice(const QString& title, const QString& text)
{
    // Tested before anything is created, so a refusal leaves no icon behind.
    if (!QSystemTrayIcon::isSystemTrayAvailable() || !QSystemTrayIcon::supportsMessages())
        return false;
    // The application owns the icon, so a notice outlives the panel that raised it. The icon must
    // be shown first, because Qt ignores showMessage() on a hidden one. It is deleted after 15 s,
    // later than the 10 s asked for the message, since removing it earlier could take the message
    // away too.
    auto* icon = new QSystemTrayIcon(QCoreApplication::instance());
    icon->show();
    icon->showMessage(title, text, QSystemTrayIcon::Information, 10000);
    QTimer::singleShot(15000, icon, &QObject::deleteLater);
    return true;
}

// ---- TelaConGer ----

GeneralUpdatePanel::GeneralUpdatePanel(TDMTab& dm, Session& s, QWidget* parent) : QFrame(parent), commands_(dm, s)
{
    setObjectName(QStringLiteral("TelaConGer"));
    setFrameShape(QFrame::StyledPanel);
    // Without this a child frame lets its parent show through and the Window colour set below is
    // not painted.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, bgrColour(0xE1E1E1));
    setPalette(p);
    resize(592, 329);
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("ATUALIZAR GERAL (todos os dados)"), this));
    l->addWidget(new QLabel(QStringLiteral("SE VOCÊ NÃO TEM PERMISSÃO CLIQUE EM CANCELAR"), this));
    l->addWidget(new QLabel(QStringLiteral("Forneça a senha"), this));
    Edit2 = passwordBox(this, "Edit2");
    l->addWidget(Edit2);
    SpeedButton2 = button(QStringLiteral("DESEJO ATUALIZAR COMO PREPOSTO"), "SpeedButton2", this);
    SpeedButton3 = button(QStringLiteral("ATUALIZAR GERAL"), "SpeedButton3", this);
    SpeedButton4 = button(QStringLiteral("CANCELAR"), "SpeedButton4", this);
    for (QPushButton* b : {SpeedButton2, SpeedButton3, SpeedButton4})
        l->addWidget(b);
    ApreAvi = new QCheckBox(QStringLiteral("Cancelar - não quero mais aviso para esta atualização"), this);
    ApreAvi->setObjectName(QStringLiteral("ApreAvi"));
    l->addWidget(ApreAvi);
    connect(SpeedButton2, &QPushButton::clicked, this, &GeneralUpdatePanel::SpeedButton2Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &GeneralUpdatePanel::SpeedButton3Click);
    connect(SpeedButton4, &QPushButton::clicked, this, &GeneralUpdatePanel::SpeedButton4Click);
    commands_.desktopNotice = presentDesktopNotice;
    hide();
}

void GeneralUpdatePanel::ShowGeneralUpdatePanel()
{
    FloatingPanel::open(this, {120, 80}, Edit2); // over the page control that holds it
}

void GeneralUpdatePanel::SpeedButton3Click()
{
    // The panel is already hidden when updated() goes out. Any result but Done emits nothing.
    if (closeWhenDone(*this, commands_.applyGeneral(Edit2->text()), *Edit2))
        emit updated();
}

void GeneralUpdatePanel::SpeedButton2Click()
{
    // This path reads no password. Hiding comes before the signal, so a receiver that opens the
    // seller panel in its slot does not put it over this one.
    if (commands_.switchToSeller() != CloudUpdateCommands::Result::Done)
        return;
    hide();
    emit sellerWanted();
}

void GeneralUpdatePanel::SpeedButton4Click()
{
    commands_.cancelGeneral(ApreAvi->isChecked());
    hide();
    emit closed();
}

// ---- TelaCon ----

SellerUpdatePanel::SellerUpdatePanel(TDMTab& dm, Session& s, QWidget* parent) : QFrame(parent), commands_(dm, s)
{
    setObjectName(QStringLiteral("TelaCon"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    resize(629, 389);
    auto* l = new QVBoxLayout(this);
    Label6 = new QLabel(QStringLiteral("Escolha o vendedor e clique em  ATUALIZAR VENDEDOR"), this);
    Label6->setObjectName(QStringLiteral("Label6"));
    l->addWidget(Label6);
    model_ = new QStandardItemModel(this);
    GridCon = new QTableView(this);
    GridCon->setObjectName(QStringLiteral("GridCon"));
    GridCon->setModel(model_);
    GridCon->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridCon->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridCon->setSelectionMode(QAbstractItemView::SingleSelection);
    GridCon->verticalHeader()->hide();
    GridCon->horizontalHeader()->setStretchLastSection(true);
    l->addWidget(GridCon, 1);
    l->addWidget(new QLabel(QStringLiteral("Forneça a senha"), this));
    PassTxt = passwordBox(this, "PassTxt");
    l->addWidget(PassTxt);
    SpeedButton16 = button(QStringLiteral("ATUALIZAR VENDEDOR"), "SpeedButton16", this);
    SpeedButton17 = button(QStringLiteral("CANCELAR"), "SpeedButton17", this);
    SpeedButton9 = button(QStringLiteral("Recarrega vendedores"), "SpeedButton9", this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {SpeedButton16, SpeedButton17, SpeedButton9})
        buttons->addWidget(b);
    l->addLayout(buttons);
    ApreAviVen = new QCheckBox(QStringLiteral("Cancelar e não quero mais aviso para esta atualização"), this);
    ApreAviVen->setObjectName(QStringLiteral("ApreAviVen"));
    l->addWidget(ApreAviVen);
    L1 = new QLabel(this);
    L1->setObjectName(QStringLiteral("L1"));
    L2 = new QLabel(this);
    L2->setObjectName(QStringLiteral("L2"));
    l->addWidget(L1);
    l->addWidget(L2);
    Progresso = new ProgressStrip(this);
    Progresso->setFixedHeight(8);
    Progresso->hide();
    l->addWidget(Progresso);
    connect(SpeedButton16, &QPushButton::clicked, this, &SellerUpdatePanel::SpeedButton16Click);
    connect(SpeedButton17, &QPushButton::clicked, this, &SellerUpdatePanel::SpeedButton17Click);
    connect(SpeedButton9, &QPushButton::clicked, this, &SellerUpdatePanel::SpeedButton9Click);
    // The selection model exists only after setModel(), so this connection must stay below it, and
    // setting another model later would lose it. When no row is current the index gives row -1,
    // which chooseRow ignores.
    connect(GridCon->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& cur) { chooseRow(cur.row()); });
    commands_.desktopNotice = presentDesktopNotice;
    // The callbacks use the panel's own labels, and commands_ is a member, so they go when the
    // panel goes. setText() only schedules a repaint: during a long step the new text appears when
    // events are next processed, as the onLine callback does.
    commands_.progress = [this](const QString& a, const QString& b) {
        L1->setText(a);
        L2->setText(b);
    };
    commands_.onLine = repainting(Progresso);
    hide();
}

void SellerUpdatePanel::fillGrid()
{
    // clear() drops the headings as well as the rows, so they are set again on every fill.
    model_->clear();
    model_->setHorizontalHeaderLabels({QStringLiteral("Nome"), QStringLiteral("Codigo"), QStringLiteral("Ativado")});
    runUserAction([&] {
        SharedQuery& ven = DMTab->Q(QStringLiteral("QVen"));
        for (bool more = ven.first(); more; more = ven.next())
            model_->appendRow({new QStandardItem(ven.text(QStringLiteral("NOME"))),
                               new QStandardItem(QString::number(ven.integer(QStringLiteral("CODIGO")))),
                               new QStandardItem(QString::number(ven.integer(QStringLiteral("ATIVADO"))))});
        // The loop leaves the cursor at the end. Going back to the first record matches row 0,
        // which is made current below.
        ven.first();
    });
    // Making row 0 current can reach chooseRow through the selection signal, so it waits until the
    // rows are in place.
    if (model_->rowCount() > 0)
        GridCon->setCurrentIndex(model_->index(0, 0));
}

void SellerUpdatePanel::chooseRow(int row)
{
    if (!DMTab || row < 0 || row >= model_->rowCount())
        return;
    runUserAction([&] {
        // The seller is found by the code in column 1, not by position, so a row showing code 17
        // looks for CODIGO 17 wherever it stands in QVen. The column order in fillGrid must keep
        // Codigo second.
        DMTab->Q(QStringLiteral("QVen")).locate(QStringLiteral("CODIGO"), model_->item(row, 1)->text().toInt());
    });
}

bool SellerUpdatePanel::ShowSellerUpdatePanel()
{
    // The reload goes first because fillGrid copies what QVen holds at that moment.
    if (!commands_.reloadSellers(false))
        return false;
    fillGrid();
    GridCon->show();
    FloatingPanel::open(this, {150, -5}, GridCon);
    return true;
}

void SellerUpdatePanel::SpeedButton16Click()
{
    // the panel's buttons wait while the file is applied; the messages of the run still show
    setEnabled(false);
    Progresso->show();
    Progresso->start();
    const CloudUpdateCommands::Result r = commands_.applySeller(PassTxt->text());
    Progresso->stop();
    Progresso->hide();
    // Enabled again before the result is handled: Qt gives no focus to a disabled widget, so a
    // wrong password could not return the cursor to its box.
    setEnabled(true);
    if (closeWhenDone(*this, r, *PassTxt))
        emit updated();
}

void SellerUpdatePanel::SpeedButton17Click()
{
    commands_.cancelSeller(ApreAviVen->isChecked());
    hide();
    emit closed();
}

void SellerUpdatePanel::SpeedButton9Click()
{
    // A failed reload keeps the rows already shown. A good one refills the grid and starts again
    // from the first seller, dropping the earlier choice.
    if (commands_.reloadSellers(true))
        fillGrid();
}

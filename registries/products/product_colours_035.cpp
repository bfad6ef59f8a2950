#include "registries/products/product_colours_035.h"
#include "ui/form_widgets.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "registries/products/product_details.h"
#include "registries/products/product_lists_store.h"
#include "registries/products/product_lookups.h"
#include "registries/products/product_rows_side.h"
#include "ui/floating_panel.h"
#include "ui/query_grid.h"
#include "ui/lookup_list_model.h"
#include "ui/messages.h"
#include "ui/registry_fields.h"
#include "ui/user_action.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
SharedQuery& coloursQuery035() { return DMTab->Q(QStringLiteral("QCorPro")); }
}

TRepForDet035::TRepForDet035(QWidget* parent) : StyledWindow(parent)
{
    setObjectName(QStringLiteral("TRepForDet035"));
    setWindowTitle(QStringLiteral("KalumetQuib"));
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(new QLabel(QStringLiteral("Associa côres  ao produto - 035"), this));
    auto* body = new QHBoxLayout;
    outer->addLayout(body, 1);
    auto* left = new QWidget(this);
    auto* form = new QFormLayout(left);
    Lp = new QLabel(left);
    Lp->setObjectName(QStringLiteral("Lp"));
    Lp->setStyleSheet(QStringLiteral("color: red;"));
    form->addRow(Lp);
    Codigo = RegistryFields::caseEdit(left, QStringLiteral("Codigo"), 20);
    Codigo->setToolTip(QStringLiteral("Deixe vazio e tecle <ENTER> para incluir (INC); digite a sequência para alterar"));
    form->addRow(QStringLiteral("Sequência"), Codigo);
    // The column holds 60 characters.
    Descricao = RegistryFields::caseEdit(left, QStringLiteral("Descricao"), 60);
    form->addRow(QStringLiteral("Descrição da côr"), Descricao);
    SpeedButton3 = new QPushButton(QStringLiteral("F2"), left);
    SpeedButton3->setFocusPolicy(Qt::NoFocus);
    form->addRow(SpeedButton3);
    Grava = new QPushButton(QStringLiteral("GRAVA"), left);
    Grava->setObjectName(QStringLiteral("Grava"));
    form->addRow(Grava);
    TelaCon = new QWidget(left);
    TelaCon->setObjectName(QStringLiteral("TelaCon"));
    auto* cl = new QVBoxLayout(TelaCon);
    LBCON = new QListWidget(TelaCon);
    LBCON->setObjectName(QStringLiteral("LBCON"));
    cl->addWidget(LBCON);
    auto* pick = new QPushButton(QStringLiteral("SELECIONA"), TelaCon);
    auto* cancel = new QPushButton(QStringLiteral("CANCELA"), TelaCon);
    cl->addWidget(pick);
    cl->addWidget(cancel);
    form->addRow(TelaCon);
    TelaCon->hide();
    body->addWidget(left, 1);

    model_ = new SharedQueryModel(coloursQuery035(), {{QStringLiteral("SEQUENCIACOR"), QStringLiteral("SEQUENCIACOR"), 100},
                                             {QStringLiteral("DESCRICAO"), QStringLiteral("DESCRICAO"), 280}},
                                  this);
    const ProductRowsSide rows = ProductRowsSide::add(this, body, QStringLiteral("DBGrid100"), model_);
    DBGrid100 = rows.grid;
    DBGrid100->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SpeedButton1 = rows.select;
    SpeedButton12 = rows.remove;
    resize(900, 560);

    connect(SpeedButton3, &QPushButton::clicked, this, &TRepForDet035::ShowColourList);
    connect(Grava, &QPushButton::clicked, this, &TRepForDet035::GravaClick);
    connect(SpeedButton1, &QPushButton::clicked, this, &TRepForDet035::SelecionaClick);
    connect(SpeedButton12, &QPushButton::clicked, this, &TRepForDet035::EliminaClick);
    connect(pick, &QPushButton::clicked, this, &TRepForDet035::PickColourFromList);
    connect(LBCON, &QListWidget::itemDoubleClicked, this, &TRepForDet035::PickColourFromList);
    connect(cancel, &QPushButton::clicked, this, &TRepForDet035::CloseColourList);

    StyleFormOnCreate();
    conventions().setEscCloses(Codigo);
    conventions().setEscTarget(Descricao, Codigo);
    conventions().setEscTarget(Grava, Descricao);
    conventions().setEscTarget(DBGrid100, Codigo);
    conventions().watchField(Grava);
    for (QWidget* w : {static_cast<QWidget*>(Codigo), static_cast<QWidget*>(Descricao), static_cast<QWidget*>(LBCON)})
        w->installEventFilter(this);
}

void TRepForDet035::showEvent(QShowEvent* event)
{
    StyledWindow::showEvent(event);
    if (JaFez == 1)
        return;
    JaFez = 1;
    ResetColourEntry();
    Codigo->setFocus(Qt::OtherFocusReason);
}

void TRepForDet035::reopen(bool ordered)
{
    try {
        ProductColours::open(coloursQuery035(), ProductLookups::currentProduct(), ordered);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    QueryGrid::standOnQueryRow(DBGrid100, model_);
}

void TRepForDet035::ResetColourEntry()
{
    Codigo->clear();
    Descricao->clear();
    reopen(true);
}

bool TRepForDet035::findNumber(int number)
{
    SharedQuery& q = coloursQuery035();
    if (q.first())
        do
            if (q.integer(QStringLiteral("SEQUENCIACOR")) == number)
                return true;
        while (q.next());
    return false;
}

void TRepForDet035::CodigoExit()
{
    if (Codigo->text().trimmed().isEmpty())
        Codigo->setText(QStringLiteral("INC"));
    if (Codigo->text() == QLatin1String("INC")) {
        Cod = 0;
        return;
    }
    const auto n = ProductLookups::fieldNumber(Codigo->text());
    if (!n || !findNumber(*n)) {
        ShowMessageForm(QStringLiteral("Código Inexiste"));
        Codigo->setFocus(Qt::OtherFocusReason);
        return;
    }
    Cod = *n;
    Descricao->setText(coloursQuery035().text(QStringLiteral("DESCRICAO"), QStringLiteral("..")));
    holdShown();
}

void TRepForDet035::holdShown()
{
    shown_ = LoadedRow::fill(StoredRow::of(coloursQuery035().record()), {{QStringLiteral("DESCRICAO"), Descricao->text()}},
                             {{QStringLiteral("DESCRICAO"), FormWidgets::captionOf(Descricao)}});
}

void TRepForDet035::ShowColourList()
{
    LBCON->clear();
    VCon.clear();
    // unread, the list is not shown, said: not a company without colours
    if (!runUserAction([&] {
            for (const ProductLists::Described& c : ProductLists::CompanyColours(*DMTab, ProductLookups::currentProduct().company)) {
                LBCON->addItem(c.description);
                VCon.append(c.code);
            }
        }))
        return;
    FloatingPanel::open(TelaCon, TelaCon->pos());
    if (LBCON->count() > 0)
        LBCON->setCurrentRow(0);
    LBCON->setFocus(Qt::OtherFocusReason);
}

void TRepForDet035::PickColourFromList()
{
    const int row = LBCON->currentRow();
    if (row >= 0 && row < VCon.size()) {
        runUserAction([&] {
            if (const std::optional<QString> d = ProductLists::ColourDescription(*DMTab, VCon.at(row)))
                Descricao->setText(d->left(Descricao->maxLength()));
        });
    }
    CloseColourList();
}

void TRepForDet035::CloseColourList()
{
    TelaCon->hide();
    Descricao->setFocus(Qt::OtherFocusReason);
}

void TRepForDet035::GravaClick()
{
    ErroGra = 0;
    if (Codigo->text().trimmed().isEmpty()) {
        ErroGra = 1;
        Codigo->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (Descricao->text().isEmpty())
        Descricao->setText(QStringLiteral(".."));
    const ProductKey key = ProductLookups::currentProduct();
    try {
        if (Cod != 0)
            ProductColours::rename(DMTab->db(DbId::Trans), key, Cod, Descricao->text(), &shown_);
        else
            ProductColours::add(DMTab->db(DbId::Trans), key, Descricao->text());
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return;
    }
    Cod = 0;
    const bool had = Codigo->hasFocus();
    Codigo->setFocus(Qt::OtherFocusReason);
    if (had || !Codigo->hasFocus())
        ResetColourEntry();
}

void TRepForDet035::SelecionaClick()
{
    if (!coloursQuery035().hasRow())
        return;
    Descricao->clear();
    Cod = coloursQuery035().integer(QStringLiteral("SEQUENCIACOR"));
    Codigo->setText(QString::number(Cod));
    Descricao->setText(coloursQuery035().text(QStringLiteral("DESCRICAO"), QStringLiteral("..")));
    holdShown();
    Key2 = 0;
    Descricao->setFocus(Qt::OtherFocusReason);
}

void TRepForDet035::EliminaClick()
{
    if (!coloursQuery035().hasRow())
        return;
    try {
        ProductColours::remove(DMTab->db(DbId::Trans), ProductLookups::currentProduct(),
                               coloursQuery035().integer(QStringLiteral("SEQUENCIACOR")));
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return;
    }
    reopen(false);
    ShowMessageForm(QStringLiteral("Registro Excluído"));
    DBGrid100->setFocus(Qt::OtherFocusReason);
}

bool TRepForDet035::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == Codigo)
            Key2 = key;
        if (watched == Descricao && key == Qt::Key_F2) {
            ShowColourList();
            return true;
        }
        if (watched == LBCON && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            PickColourFromList();
            return true;
        }
        if (watched == LBCON && key == Qt::Key_Escape) {
            CloseColourList();
            return true;
        }
    } else if ((type == QEvent::FocusIn || type == QEvent::FocusOut) && !IsWindowSwitch(event) && watched == Codigo) {
        if (type == QEvent::FocusIn) {
            Key2 = 0;
            ResetColourEntry();
        } else if (Key2 != Qt::Key_Escape) {
            CodigoExit();
        }
    }
    return StyledWindow::eventFilter(watched, event);
}

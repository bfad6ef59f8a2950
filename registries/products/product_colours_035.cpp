#include "registries/products/product_colours_035.h"
#include "ui/form_widgets.h"

#include "data/dm_tab.h"
#include "registries/products/product_details.h"
#include "registries/products/product_lists_store.h"
#include "registries/products/product_lookups.h"
#include "ui/floating_panel.h"
#include "ui/messages.h"
#include "ui/registry_fields.h"
#include "ui/user_action.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
void openColours035(SharedQuery& q, const ProductKey& key) { ProductColours::open(q, key); }
void removeColour035(QSqlDatabase db, const ProductKey& key, SharedQuery& q)
{
    ProductColours::remove(db, key, q.integer(QStringLiteral("SEQUENCIACOR")));
}
}

TRepForDet035::TRepForDet035(QWidget* parent)
    : ProductDetailFormWindow(QStringLiteral("TRepForDet035"), QStringLiteral("Associa côres  ao produto - 035"),
                              {QStringLiteral("QCorPro"), &openColours035, &removeColour035}, parent)
{
    QFormLayout* form = addFieldsSide();
    QWidget* left = form->parentWidget();
    Codigo = RegistryFields::caseEdit(left, QStringLiteral("Codigo"), 20);
    Codigo->setToolTip(QStringLiteral("Deixe vazio e tecle <ENTER> para incluir (INC); digite a sequência para alterar"));
    form->addRow(QStringLiteral("Sequência"), Codigo);
    // The column holds 60 characters.
    Descricao = RegistryFields::caseEdit(left, QStringLiteral("Descricao"), 60);
    form->addRow(QStringLiteral("Descrição da côr"), Descricao);
    SpeedButton3 = new QPushButton(QStringLiteral("F2"), left);
    SpeedButton3->setFocusPolicy(Qt::NoFocus);
    form->addRow(SpeedButton3);
    addSaveButton(form);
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

    listedRows({{QStringLiteral("SEQUENCIACOR"), QStringLiteral("SEQUENCIACOR"), 100},
                {QStringLiteral("DESCRICAO"), QStringLiteral("DESCRICAO"), 280}});
    DBGrid100 = addRowsSide(QStringLiteral("DBGrid100"));
    DBGrid100->setEditTriggers(QAbstractItemView::NoEditTriggers);
    resize(900, 560);

    connect(SpeedButton3, &QPushButton::clicked, this, &TRepForDet035::ShowColourList);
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

void TRepForDet035::firstShown()
{
    ResetColourEntry();
    Codigo->setFocus(Qt::OtherFocusReason);
}

void TRepForDet035::reopen(bool ordered)
{
    if (ordered)
        reread();
    else
        reread([](SharedQuery& q, const ProductKey& key) { ProductColours::open(q, key, false); });
}

void TRepForDet035::ResetColourEntry()
{
    Codigo->clear();
    Descricao->clear();
    reopen(true);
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
    if (!n || !findRow([&](SharedQuery& q) { return q.integer(QStringLiteral("SEQUENCIACOR")) == *n; })) {
        ShowMessageForm(QStringLiteral("Código Inexiste"));
        Codigo->setFocus(Qt::OtherFocusReason);
        return;
    }
    Cod = *n;
    Descricao->setText(rows().text(QStringLiteral("DESCRICAO"), QStringLiteral("..")));
    holdShown();
}

void TRepForDet035::holdShown()
{
    holdLoaded({{QStringLiteral("DESCRICAO"), Descricao->text()}}, {{QStringLiteral("DESCRICAO"), FormWidgets::captionOf(Descricao)}});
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
    if (!change([this](QSqlDatabase db, const ProductKey& key) {
            if (Cod != 0)
                ProductColours::rename(db, key, Cod, Descricao->text(), &loaded());
            else
                ProductColours::add(db, key, Descricao->text());
        }))
        return;
    Cod = 0;
    const bool had = Codigo->hasFocus();
    Codigo->setFocus(Qt::OtherFocusReason);
    if (had || !Codigo->hasFocus())
        ResetColourEntry();
}

void TRepForDet035::SelecionaClick()
{
    if (!rows().hasRow())
        return;
    Descricao->clear();
    Cod = rows().integer(QStringLiteral("SEQUENCIACOR"));
    Codigo->setText(QString::number(Cod));
    Descricao->setText(rows().text(QStringLiteral("DESCRICAO"), QStringLiteral("..")));
    holdShown();
    Key2 = 0;
    Descricao->setFocus(Qt::OtherFocusReason);
}

void TRepForDet035::EliminaClick()
{
    if (!removeCurrent())
        return;
    reopen(false);
    saidRemoved();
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
    return ProductDetailFormWindow::eventFilter(watched, event);
}

#include "registries/products/product_prices_034.h"
#include "ui/form_widgets.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "registries/products/editable_query_model.h"
#include "registries/products/product_detail_edits.h"
#include "registries/products/product_details.h"
#include "registries/products/product_lookups.h"
#include "ui/query_grid.h"
#include "registries/products/product_numbers.h"
#include "registries/products/product_rows_side.h"
#include "ui/messages.h"
#include "ui/registry_fields.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
SharedQuery& pricesQuery034() { return DMTab->Q(QStringLiteral("QPrePro")); }
}

TRepForDet034::TRepForDet034(QWidget* parent) : StyledWindow(parent)
{
    setObjectName(QStringLiteral("TRepForDet034"));
    setWindowTitle(QStringLiteral("KalumetQuib"));
    auto* outer = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Associa preços ao produto - 034"), this);
    title->setObjectName(QStringLiteral("TitleLabel"));
    outer->addWidget(title);
    auto* body = new QHBoxLayout;
    outer->addLayout(body, 1);
    auto* left = new QWidget(this);
    auto* form = new QFormLayout(left);
    Lp = new QLabel(left);
    Lp->setObjectName(QStringLiteral("Lp"));
    Lp->setStyleSheet(QStringLiteral("color: red; text-decoration: underline;"));
    form->addRow(Lp);
    Referencia = RegistryFields::caseEdit(left, QStringLiteral("Referencia"), 20);
    form->addRow(QStringLiteral("Referência"), Referencia);
    Preco = RegistryFields::digitsEdit(left, QStringLiteral("Preco"), 12, QStringLiteral(","));
    Preco->setAlignment(Qt::AlignRight);
    form->addRow(QStringLiteral("Preço"), Preco);
    Grava = new QPushButton(QStringLiteral("GRAVA"), left);
    Grava->setObjectName(QStringLiteral("Grava"));
    form->addRow(Grava);
    body->addWidget(left, 1);

    model_ = new EditableQueryModel(
        pricesQuery034(), {{QStringLiteral("REFERENCIA"), QStringLiteral("REFERENCIA"), 200}, {QStringLiteral("PRECO"), QStringLiteral("PRECO"), 120}},
        {QStringLiteral("REFERENCIA"), QStringLiteral("PRECO")},
        [this](const QVariantMap& row, const QString& field, const QVariant& value) { return writeCell(row, field, value); },
        this);
    const ProductRowsSide rows = ProductRowsSide::add(this, body, QStringLiteral("DBGrid1"), model_);
    DBGrid1 = rows.grid;
    DBGrid1->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    SpeedButton1 = rows.select;
    SpeedButton12 = rows.remove;
    resize(900, 520);

    connect(Grava, &QPushButton::clicked, this, &TRepForDet034::GravaClick);
    connect(SpeedButton1, &QPushButton::clicked, this, &TRepForDet034::SelecionaClick);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TRepForDet034::SelecionaClick);
    connect(SpeedButton12, &QPushButton::clicked, this, &TRepForDet034::EliminaClick);

    StyleFormOnCreate();
    conventions().setEscCloses(Referencia);
    conventions().setEscTarget(Preco, Referencia);
    conventions().setEscTarget(Grava, Preco);
    conventions().watchField(Grava);
    Referencia->installEventFilter(this);
    Preco->installEventFilter(this);
}

void TRepForDet034::showEvent(QShowEvent* event)
{
    StyledWindow::showEvent(event);
    if (JaFez == 1)
        return;
    JaFez = 1;
    OpenPriceList();
    Referencia->setFocus(Qt::OtherFocusReason);
}

void TRepForDet034::OpenPriceList(bool toLast)
{
    try {
        ProductPrices::open(pricesQuery034(), ProductLookups::currentProduct());
        if (toLast)
            pricesQuery034().last();
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    QueryGrid::standOnQueryRow(DBGrid1, model_);
}

void TRepForDet034::ShowPriceOfReference()
{
    OpenPriceList();
    shownReference_ = Referencia->text();
    const QMap<QString, QString> captions{{QStringLiteral("PRECO"), FormWidgets::captionOf(Preco)}};
    const auto untouched = [&] {
        // a text that does not read saves nothing untouched: GRAVA refuses it
        const std::optional<Money> m =
            Preco->text().trimmed().isEmpty() ? std::optional<Money>(Money()) : ProductNumbers::read(Preco->text());
        return QVariantMap{{QStringLiteral("PRECO"), m ? m->toVariant() : QVariant()}};
    };
    SharedQuery& q = pricesQuery034();
    if (q.first())
        do
            if (q.text(QStringLiteral("REFERENCIA")) == Referencia->text()) {
                Preco->setText(q.money(QStringLiteral("PRECO")).toString(2, true));
                shownPrice_ = LoadedRow::fill(StoredRow::of(q.record()), untouched(), captions);
                return;
            }
        while (q.next());
    // no price of the reference: one another station gives it meanwhile is merged as one both changed
    shownPrice_ = LoadedRow::unstored(untouched(), captions);
}

void TRepForDet034::GravaClick()
{
    ErroGra = 0;
    if (Referencia->text().isEmpty()) {
        ErroGra = 1;
        Preco->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (Preco->text().isEmpty())
        Preco->setText(QStringLiteral("0"));
    if (!ProductNumbers::read(Preco->text())) {
        ErroGra = 1;
        FormWidgets::refuseUnreadFigure(Preco);
        return;
    }
    try {
        // a reference whose price was never looked at is written as typed
        ProductPrices::save(DMTab->db(DbId::Trans), ProductLookups::currentProduct(), Referencia->text(),
                            ProductNumbers::figure(Preco->text(), FormWidgets::captionOf(Preco)),
                            shownReference_ == Referencia->text() ? &shownPrice_ : nullptr);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return;
    }
    shownReference_.clear();
    OpenPriceList(true);
    Preco->clear();
    Referencia->clear();
    Referencia->setFocus(Qt::OtherFocusReason);
}

void TRepForDet034::SelecionaClick()
{
    if (!pricesQuery034().hasRow())
        return;
    Referencia->setText(pricesQuery034().text(QStringLiteral("REFERENCIA")));
    ShowPriceOfReference();
    Preco->setFocus(Qt::OtherFocusReason);
}

void TRepForDet034::EliminaClick()
{
    if (!pricesQuery034().hasRow())
        return;
    try {
        ProductPrices::remove(DMTab->db(DbId::Trans), ProductLookups::currentProduct(),
                              pricesQuery034().text(QStringLiteral("REFERENCIA")));
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return;
    }
    OpenPriceList(true);
    ShowMessageForm(QStringLiteral("Registro Excluído"));
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

bool TRepForDet034::writeCell(const QVariantMap& row, const QString& field, const QVariant& value)
{
    return ProductDetailEdits::fromGrid(&ProductDetailEdits::price, ProductLookups::currentProduct(), row, field, value,
                                        [this] {
                                            const int keep = pricesQuery034().rowIndex();
                                            OpenPriceList();
                                            pricesQuery034().seek(keep);
                                        }, model_->titleOf(field));
}

bool TRepForDet034::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress) {
        Key2 = static_cast<QKeyEvent*>(event)->key();
    } else if ((type == QEvent::FocusIn || type == QEvent::FocusOut) && !IsWindowSwitch(event)) {
        if (watched == Referencia && type == QEvent::FocusIn) {
            Key2 = 0;
            Preco->clear();
        } else if (watched == Referencia && Key2 != Qt::Key_Escape) {
            ShowPriceOfReference();
        } else if (watched == Preco && type == QEvent::FocusOut && Key2 != Qt::Key_Escape) {
            // a text that is no number is kept as typed and refused by its caption, never shown as 0
            if (!Preco->text().trimmed().isEmpty() && !ProductNumbers::read(Preco->text()))
                FormWidgets::refuseUnreadFigure(Preco);
            else
                Preco->setText(ProductNumbers::normalised(Preco->text(), FormWidgets::captionOf(Preco)));
        }
    }
    return StyledWindow::eventFilter(watched, event);
}

/*
 * Runs the window that attaches prices to a product, with a reference and a price field beside the
 * list of stored prices. Leaving the reference field, or choosing a listed row, rereads the list
 * and loads that reference's price, which is held as the state a later save is compared with.
 * Saving and deleting go through the base window's change and removeCurrent, and the list is
 * reread only when they succeed. shownReference_ links the two halves: it tells the save whether
 * the held price belongs to the reference now typed.
 */
#include "registries/products/product_prices_034.h"
#include "ui/form_widgets.h"

#include "data/dm_tab.h"
#include "registries/products/product_details.h"
#include "registries/products/product_numbers.h"
#include "ui/registry_fields.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {
// The reference comes from the row the query stands on, not from the Referencia field, so what is
// typed there has no effect on which price is deleted.
void removePrice034(QSqlDatabase db, const ProductKey& key, SharedQuery& q)
{
    ProductPrices::remove(db, key, q.text(QStringLiteral("REFERENCIA")));
}
}

TRepForDet034::TRepForDet034(QWidget* parent)
    : ProductDetailFormWindow(QStringLiteral("TRepForDet034"), QStringLiteral("Associa preços ao produto - 034"),
                              {QStringLiteral("QPrePro"), &ProductPrices::open, &removePrice034}, parent)
{
    titleLabel()->setObjectName(QStringLiteral("TitleLabel"));
    Lp->setStyleSheet(QStringLiteral("color: red; text-decoration: underline;"));
    QFormLayout* form = addFieldsSide();
    QWidget* left = form->parentWidget();
    Referencia = RegistryFields::caseEdit(left, QStringLiteral("Referencia"), 20);
    form->addRow(QStringLiteral("Referência"), Referencia);
    Preco = RegistryFields::digitsEdit(left, QStringLiteral("Preco"), 12, QStringLiteral(","));
    Preco->setAlignment(Qt::AlignRight);
    form->addRow(QStringLiteral("Preço"), Preco);
    addSaveButton(form);

    editableRows({{QStringLiteral("REFERENCIA"), QStringLiteral("REFERENCIA"), 200}, {QStringLiteral("PRECO"), QStringLiteral("PRECO"), 120}},
                 {QStringLiteral("REFERENCIA"), QStringLiteral("PRECO")}, &ProductDetailEdits::price);
    DBGrid1 = addRowsSide(QStringLiteral("DBGrid1"));
    // Double-click is left out of the edit triggers because it is connected below to
    // SelecionaClick, which loads the row into the fields.
    DBGrid1->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    resize(900, 520);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TRepForDet034::SelecionaClick);

    StyleFormOnCreate();
    conventions().setEscCloses(Referencia);
    conventions().setEscTarget(Preco, Referencia);
    conventions().setEscTarget(Grava, Preco);
    conventions().watchField(Grava);
    Referencia->installEventFilter(this);
    Preco->installEventFilter(this);
}

void TRepForDet034::firstShown()
{
    OpenPriceList();
    Referencia->setFocus(Qt::OtherFocusReason);
}

void TRepForDet034::OpenPriceList(bool toLast)
{
    if (!toLast)
        reread();
    else
        reread([](SharedQuery& q, const ProductKey& key) {
            // Replaces the plain open so that the list ends up standing on its last row after a
            // save or a deletion.
            ProductPrices::open(q, key);
            q.last();
        });
}

void TRepForDet034::ShowPriceOfReference()
{
    OpenPriceList();
    // Remembered even when no row matches; `shown` then tells holdLoaded that nothing was found,
    // and Preco keeps its text.
    shownReference_ = Referencia->text();
    const bool shown = findRow([&](SharedQuery& q) { return q.text(QStringLiteral("REFERENCIA")) == Referencia->text(); });
    if (shown)
        Preco->setText(rows().money(QStringLiteral("PRECO")).toString(2, true));
    holdLoaded({{QStringLiteral("PRECO"), figureUntouched(Preco)}}, {{QStringLiteral("PRECO"), FormWidgets::captionOf(Preco)}},
               shown);
}

void TRepForDet034::GravaClick()
{
    ErroGra = 0;
    if (Referencia->text().isEmpty()) {
        ErroGra = 1;
        Preco->setFocus(Qt::OtherFocusReason);
        return;
    }
    // An empty price counts as 0 and is written as such.
    if (Preco->text().isEmpty())
        Preco->setText(QStringLiteral("0"));
    if (refusedFigure(Preco)) {
        ErroGra = 1;
        return;
    }
    // a reference whose price was never looked at is written as typed
    if (!change([this](QSqlDatabase db, const ProductKey& key) {
            // Leaving Referencia with Esc skips the look-up, so the field can hold another
            // reference than the loaded one. With "A1" loaded and "B2" typed, nullptr is passed
            // and "B2" is not compared with the row of "A1".
            ProductPrices::save(db, key, Referencia->text(), ProductNumbers::figure(Preco->text(), FormWidgets::captionOf(Preco)),
                                shownReference_ == Referencia->text() ? &loaded() : nullptr);
        }))
        return;
    // The held row is out of date once the save is done, so it must not serve a second save of the
    // same reference. After a failed change this point is not reached and the typed values stay.
    shownReference_.clear();
    OpenPriceList(true);
    Preco->clear();
    Referencia->clear();
    Referencia->setFocus(Qt::OtherFocusReason);
}

void TRepForDet034::SelecionaClick()
{
    if (!rows().hasRow())
        return;
    // Copied out first, because ShowPriceOfReference rereads the list and then searches it for the
    // text of this field.
    Referencia->setText(rows().text(QStringLiteral("REFERENCIA")));
    ShowPriceOfReference();
    Preco->setFocus(Qt::OtherFocusReason);
}

void TRepForDet034::EliminaClick()
{
    if (!removeCurrent())
        return;
    OpenPriceList(true);
    saidRemoved();
}

bool TRepForDet034::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress) {
        // Remembers the last key so that the focus changes below can tell leaving with Esc from
        // leaving normally.
        Key2 = static_cast<QKeyEvent*>(event)->key();
    } else if ((type == QEvent::FocusIn || type == QEvent::FocusOut) && !IsWindowSwitch(event)) {
        if (watched == Referencia && type == QEvent::FocusIn) {
            // Forgets an Esc from an earlier visit, which would otherwise suppress the look-up
            // when this visit ends.
            Key2 = 0;
            Preco->clear();
        } else if (watched == Referencia && Key2 != Qt::Key_Escape) {
            // Only FocusOut gets here, as the branch above has taken FocusIn.
            ShowPriceOfReference();
        } else if (watched == Preco && type == QEvent::FocusOut && Key2 != Qt::Key_Escape) {
            leaveFigure(Preco);
        }
    }
    return ProductDetailFormWindow::eventFilter(watched, event);
}

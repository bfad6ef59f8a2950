#include "registries/products/product_detail_edits.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "registries/products/product_details.h"
#include "registries/products/product_lookups.h"
#include "registries/products/product_numbers.h"
#include "ui/messages.h"

namespace {
bool refusedEdit(const DbError& e, QString* message)
{
    if (message)
        *message = isKeyClash(e) ? ProductLookups::keyClashMessage() : e.logged();
    return false;
}
}

namespace ProductDetailEdits {

bool size(QSqlDatabase db, const ProductKey& key, LoadedRow& shown, const QString& field, const QVariant& value,
          QString* message)
{
    const QVariantMap& row = shown.values();
    const int oldNumber = row.value(QStringLiteral("SEQUENCIATAM")).toInt();
    int number = oldNumber;
    QString size = row.value(QStringLiteral("TAMANHO")).toString();
    QVariant qty = row.value(QStringLiteral("QTDVEN"));
    const QString text = value.toString().trimmed();
    if (field.compare(QLatin1String("SEQUENCIATAM"), Qt::CaseInsensitive) == 0) {
        const auto n = ProductLookups::fieldNumber(text);
        if (!n || *n <= 0)
            return false;
        number = *n;
    } else if (field.compare(QLatin1String("TAMANHO"), Qt::CaseInsensitive) == 0) {
        size = text.toUpper().left(20);
    } else {
        // The number rule of the product fields; empty leaves no quantity, a text that does not
        // read is refused by its column, never stored as none
        const auto m = ProductNumbers::read(text);
        if (!m && !text.isEmpty()) {
            if (message)
                *message = Money::unreadMessage(shown.captionOf(field), text);
            return false;
        }
        qty = m ? QVariant(m->toDouble()) : QVariant();
    }
    try {
        ProductSizes::change(db, key, oldNumber, number, size, qty, &shown);
    } catch (const DbError& e) {
        return refusedEdit(e, message);
    }
    return true;
}

bool price(QSqlDatabase db, const ProductKey& key, LoadedRow& shown, const QString& field, const QVariant& value,
           QString* message)
{
    const QVariantMap& row = shown.values();
    const QString oldRef = row.value(QStringLiteral("REFERENCIA")).toString();
    QString ref = oldRef;
    Money price = Money::fromVariant(row.value(QStringLiteral("PRECO")));
    if (field.compare(QLatin1String("REFERENCIA"), Qt::CaseInsensitive) == 0) {
        ref = value.toString().trimmed().toUpper().left(20);
        if (ref.isEmpty())
            return false;
    } else {
        // a typed price that does not read is refused by its column, never stored as 0
        try {
            price = ProductNumbers::figure(value.toString(), shown.captionOf(field)).rounded(2, Money::Rounding::HalfAwayFromZero);
        } catch (const DbError& e) {
            return refusedEdit(e, message);
        }
    }
    try {
        ProductPrices::change(db, key, oldRef, ref, price, &shown);
    } catch (const DbError& e) {
        return refusedEdit(e, message);
    }
    return true;
}

bool colour(QSqlDatabase db, const ProductKey& key, LoadedRow& shown, const QString& field, const QVariant& value,
            QString* message)
{
    const QVariantMap& row = shown.values();
    const int number = row.value(QStringLiteral("SEQUENCIACOR")).toInt();
    if (field.compare(QLatin1String("DESCRICAO"), Qt::CaseInsensitive) != 0)
        return false;
    const QString text = value.toString().trimmed().toUpper().left(60);
    if (text.isEmpty())
        return false;
    try {
        ProductColours::rename(db, key, number, text, &shown);
    } catch (const DbError& e) {
        return refusedEdit(e, message);
    }
    return true;
}

LoadedRow gridRow(const QVariantMap& row, const QString& field, const QString& title)
{
    QMap<QString, QString> captions;
    if (!field.isEmpty())
        captions.insert(field, title);
    return LoadedRow::fill(StoredRow::of(row), row, captions);
}

bool fromGrid(Edit edit, const ProductKey& key, const QVariantMap& row, const QString& field, const QVariant& value,
              const std::function<void()>& reread, const QString& title)
{
    QString message;
    LoadedRow shown = gridRow(row, field, title);
    const bool written = edit(DMTab->db(DbId::Trans), key, shown, field, value, &message);
    // the grid's row is what an edit is merged against: refused, it shows what is stored now
    reread();
    if (!written && !message.isEmpty())
        ShowMessageForm(message);
    return written;
}

}

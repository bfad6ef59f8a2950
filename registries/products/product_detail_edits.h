#pragma once
#include "registries/products/product_store.h"

#include <QSqlDatabase>
#include <QVariantMap>

// In-place edits of a product's size, price and colour rows from their grids: the row as the
// grid held it, the column changed and the value typed. False when the edit is refused; then
// `message` holds what to tell the user, if anything.
namespace ProductDetailEdits {
bool size(QSqlDatabase db, const ProductKey& key, const QVariantMap& row, const QString& field, const QVariant& value,
          QString* message);
bool price(QSqlDatabase db, const ProductKey& key, const QVariantMap& row, const QString& field, const QVariant& value,
           QString* message);
bool colour(QSqlDatabase db, const ProductKey& key, const QVariantMap& row, const QString& field, const QVariant& value,
            QString* message);
}

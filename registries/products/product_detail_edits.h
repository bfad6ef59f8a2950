#pragma once
#include "registries/products/product_store.h"

#include <QSqlDatabase>
#include <QVariantMap>
#include <functional>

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

using Edit = bool (*)(QSqlDatabase, const ProductKey&, const QVariantMap&, const QString&, const QVariant&, QString*);
// A cell typed in a window's grid, written through `edit` on the transfer database: a refusal
// is told to the user and gives false; a write that took runs `written` (the window shows the
// rows again).
bool fromGrid(Edit edit, const ProductKey& key, const QVariantMap& row, const QString& field, const QVariant& value,
              const std::function<void()>& written);
}

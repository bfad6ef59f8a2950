#pragma once
#include "registries/products/product_store.h"
#include "ui/row_merge.h"

#include <QSqlDatabase>
#include <QVariantMap>
#include <functional>

// In-place edits of a product's size, price and colour rows from their grids: the row as the
// grid held it (as its cells save it untouched, with the edited column's title), the column
// changed and the value typed. False when the edit is refused; then
// `message` holds what to tell the user, if anything.
namespace ProductDetailEdits {
bool size(QSqlDatabase db, const ProductKey& key, LoadedRow& shown, const QString& field, const QVariant& value,
          QString* message);
bool price(QSqlDatabase db, const ProductKey& key, LoadedRow& shown, const QString& field, const QVariant& value,
           QString* message);
bool colour(QSqlDatabase db, const ProductKey& key, LoadedRow& shown, const QString& field, const QVariant& value,
            QString* message);

using Edit = bool (*)(QSqlDatabase, const ProductKey&, LoadedRow&, const QString&, const QVariant&, QString*);
// A cell typed in a window's grid, written through `edit` on the transfer database: a refusal
// is told to the user and gives false; either way `reread` runs (the window shows the rows as
// stored now: after a refusal the next edit stands against them). `title`: the edited column's,
// which names it in a refusal.
bool fromGrid(Edit edit, const ProductKey& key, const QVariantMap& row, const QString& field, const QVariant& value,
              const std::function<void()>& reread, const QString& title = {});
// A grid row as an edit of it is merged against it: the cells not edited save the row's own
// values (the edit takes them from the row), so they are what it saves untouched.
LoadedRow gridRow(const QVariantMap& row, const QString& field = {}, const QString& title = {});
}

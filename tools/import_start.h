#pragma once
#include "registries/contacts_import.h"
#include "registries/excel_import_store.h"

#include <optional>

// The first data row of an import of this folder: a whole number in "Inicio", and field 1
// mapped and filled there. Otherwise the result says why (FirstRowNotANumber or NothingToRead,
// with the message) and there is none.
template <class ImportResult>
std::optional<int> importStart(const ExcelColumnMap& map, const sheet::SheetGrid* grid, const QString& inicio,
                               ImportResult& res)
{
    const std::optional<int> first = takeFirstRow(inicio, res, ContactImport::FirstRowMessage());
    if (!first)
        return std::nullopt;
    if (!grid || *first < 1 || !map.columnOf(1) || map.ReadMappedCell(*grid, 1, *first - 1).trimmed().isEmpty()) {
        res.outcome = decltype(res.outcome)::NothingToRead;
        res.message = ContactImport::NothingMessage();
        return std::nullopt;
    }
    return first;
}

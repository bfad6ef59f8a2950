#pragma once
#include "orders/model/sales_document_kind.h"
// An order as a workbook: the long sheet the order window shows in the spreadsheet program
// ("Para Excel") and the short one that goes beside the order's PDF to a company that asks
// for it. One writer; what sets the two apart is the layout below.
#include "orders/service/document_outputs.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <vector>

class TDMTab;
namespace sheet {
class XlsxWriter;
}

namespace OrderSheets {

// Writes the short sheet of an order to xlsxPath (".XLS" names become ".xlsx" through
// sheet::xlsxFileName, which the caller applies). Reads CapPed, ImpPed and CLIENTE through
// `db`, so the rows of an open transaction are what it writes, and the products through the
// transfer connection. Throws sheet::SheetError when the file cannot be written and DbError
// when the order cannot be read; an item whose product look-up fails gets " Erro no item : ".
void writeShortSheet(QSqlDatabase db, int pedido, const QString& xlsxPath,
                     const SalesDocumentKind& kind = SalesDocumentKind::order());

// What an item column shows.
enum class ItemField {
    Code,          // PRODUTO
    Barcode,       // product COD_BARRA
    Description,   // DESCRICAO
    Package,       // product EMBALAGEM1
    Quantity,      // QTDTOTAL
    GrossValue,    // VALORDIGITADO
    Discount,      // PERCDES
    MultiDiscount, // DES
    NetValue,      // PRECOUNITARIO
    IpiPercent,    // IPIPER
    StPercent,     // SUBTRI
    TotalPrice,    // PRECOTOTAL
};

struct ItemColumn {
    QString title;
    ItemField field;
};

struct SheetLayout {
    std::vector<ItemColumn> columns;
    // The total row (sum of the items, "DesMul. sob Tot.: ") and the three summary lines.
    bool totals = false;
    // Products looked up within the order's collection (when it has one).
    bool productByCollection = false;
    // Empty rows between the item table (or the summary lines) and the remark.
    int rowsBeforeRemark = 0;
    // 0: the remark's lines as stored; otherwise as a memo this many pixels wide shows them.
    int remarkMemoWidth = 0;
    // The total row's columns (-1: the last and the one before it) and whether the three
    // summary lines follow it.
    int totalColumn = -1;
    int noteColumn = -1;
    bool summaryLines = true;
};

const SheetLayout& fullLayout();
const SheetLayout& shortLayout();
// The quote's sheet: nine columns, the total under "Preço Total", the note in the ninth.
const SheetLayout& quoteLayout();
// The layout of a kind's sheet in that form; null when the kind has none.
const SheetLayout* layoutFor(const SalesDocumentKind& kind, SheetForm form);

// The remark lines a sheet writes: the first 51 lines (of the memo, when it wraps), the
// empty ones skipped.
QStringList remarkLines(const QString& remark, int memoWidth);

// Fills `out` with the order's sheet. main: CapPed, ImpPed, CLIENTE; trans: PRODUTO.
// Throws DbError when the order cannot be read.
void build(sheet::XlsxWriter& out, QSqlDatabase main, QSqlDatabase trans, int pedido, const SheetLayout& layout,
           const SalesDocumentKind& kind = SalesDocumentKind::order());

} // namespace OrderSheets

// "Para Excel" of the order and quote windows.
class OrderSheetExport {
public:
    static QString doneMessage();
    // Writes the document's full sheet and opens it in the spreadsheet program, then says so;
    // a failure gets its message instead. Returns the file written (empty when none was).
    static QString exportOrder(TDMTab& dm, int pedido, const SalesDocumentKind& kind = SalesDocumentKind::order());
};

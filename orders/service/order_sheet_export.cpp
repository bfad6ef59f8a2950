/*
 * Turns one stored order or quote into a workbook. A SheetLayout decides the columns and what
 * follows the item rows; build reads the header, the customer and the items through one connection
 * and each item's product through another, and writes the cells into an XlsxWriter. Callers fit
 * the columns after build and then save or show the result. The short sheet lets errors reach its
 * caller, while the export turns database and sheet errors into messages.
 */
#include "orders/service/order_sheet_export.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "platform/core/fonts.h"
#include "platform/core/money.h"
#include "platform/sheet/sheet_error.h"
#include "platform/sheet/spreadsheet.h"
#include "platform/sheet/xlsx_writer.h"
#include "ui/memo_lines.h"
#include "ui/messages.h"
#include "ui/registry_store.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace OrderSheets {

namespace {

constexpr int kRemarkLines = 51;
// Quantities share this format with the amounts, because writeItemCell sends them through the same
// money lambda.
const QString kMoneyFormat = QStringLiteral("#,##0.00");
const QString kPercentFormat = QStringLiteral("0.00");

// A readable text, or the fallback for a null or empty one.
QString sheetText(const QVariant& v, const QString& fallback)
{
    // The null test comes first because a typed null QVariant converts to its type's default: a
    // NULL integer column would otherwise read "0" and the fallback would not be used.
    const QString s = v.isNull() ? QString() : v.toString();
    return s.isEmpty() ? fallback : s;
}

QString plainText(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

struct ProductInfo {
    QVariant package, barcode;
};

// Matches on the company's code in COD_LINHA and the item's code in COD_DA_FABRICA, taking the
// first row if several match. With no match both fields stay null, which writeItemCell shows as
// "0" for the barcode and ".." for the package.
ProductInfo lookUpProduct(QSqlDatabase trans, const QVariant& company, const QVariant& code, const QString& collection,
                          bool byCollection)
{
    QString sql = QStringLiteral("select first 1 EMBALAGEM1, COD_BARRA from PRODUTO "
                                 "where COD_LINHA = :Linha and COD_DA_FABRICA = :Codigo");
    QVariantMap p{{QStringLiteral("Linha"), company}, {QStringLiteral("Codigo"), plainText(code)}};
    // The ".." is what build puts in place of a null or empty collection, so an order without one
    // is searched without the LINHA condition instead of for a collection of that name.
    if (byCollection && collection != QLatin1String("..")) {
        sql += QStringLiteral(" and LINHA = :Colecao");
        p.insert(QStringLiteral("Colecao"), collection);
    }
    QSqlQuery q = Sql::exec(trans, sql, p);
    ProductInfo info;
    if (q.next()) {
        info.package = q.value(0);
        info.barcode = q.value(1);
    }
    return info;
}

void writeItemCell(sheet::XlsxWriter& out, int row, int column, ItemField field, const QSqlRecord& item,
                   const ProductInfo& product)
{
    auto money = [&](const char* name) {
        out.setNumber(row, column, Money::fromVariant(item.value(QLatin1String(name))).toDouble(), kMoneyFormat);
    };
    auto percent = [&](const char* name) {
        out.setNumber(row, column, Money::fromVariant(item.value(QLatin1String(name))).toDouble(), kPercentFormat);
    };
    // There is no default branch: a new ItemField needs its own case here, or its column gets a
    // title and empty cells. The text cases differ in their fallback: code, barcode and
    // description use "0", package and multiple discount use "..".
    switch (field) {
    case ItemField::Code: out.setText(row, column, sheetText(item.value(QStringLiteral("PRODUTO")), QStringLiteral("0"))); break;
    case ItemField::Barcode: out.setText(row, column, sheetText(product.barcode, QStringLiteral("0"))); break;
    case ItemField::Description: out.setText(row, column, sheetText(item.value(QStringLiteral("DESCRICAO")), QStringLiteral("0"))); break;
    case ItemField::Package: out.setText(row, column, sheetText(product.package, QStringLiteral(".."))); break;
    case ItemField::MultiDiscount: out.setText(row, column, sheetText(item.value(QStringLiteral("DES")), QStringLiteral(".."))); break;
    case ItemField::Quantity: money("QTDTOTAL"); break;
    case ItemField::GrossValue: money("VALORDIGITADO"); break;
    case ItemField::NetValue: money("PRECOUNITARIO"); break;
    case ItemField::TotalPrice: money("PRECOTOTAL"); break;
    case ItemField::Discount: percent("PERCDES"); break;
    case ItemField::IpiPercent: percent("IPIPER"); break;
    case ItemField::StPercent: percent("SUBTRI"); break;
    }
}

// Used only to measure where remarkLines wraps a remark; the face and size therefore decide the
// line breaks, and so which text falls within the line limit.
QFont remarkMemoFont()
{
    // the memo keeps the form's default face
    QFont f(Fonts::resolve(QStringLiteral("MS Sans Serif")));
    f.setPointSize(8);
    return f;
}

} // namespace

const SheetLayout& fullLayout()
{
    // Filled by position, so the values must follow the member order of SheetLayout. The members
    // not given keep their defaults: the total goes under the last column (index 11), the note
    // under index 10, and the summary lines follow. Being static, the object stays valid for the
    // pointers layoutFor hands out.
    static const SheetLayout layout{
        {
            {QStringLiteral("CÓDIGO"), ItemField::Code},
            {QStringLiteral("Código de barra"), ItemField::Barcode},
            {QStringLiteral("DESCRIÇÃO"), ItemField::Description},
            {QStringLiteral("Embalagem"), ItemField::Package},
            {QStringLiteral("Qtd."), ItemField::Quantity},
            {QStringLiteral("Val. bruto"), ItemField::GrossValue},
            {QStringLiteral("Desconto"), ItemField::Discount},
            {QStringLiteral("Desconto Mul."), ItemField::MultiDiscount},
            {QStringLiteral("Val.Líquido"), ItemField::NetValue},
            {QStringLiteral("Per. Ipi"), ItemField::IpiPercent},
            {QStringLiteral("Per. ST"), ItemField::StPercent},
            {QStringLiteral("Preço Total"), ItemField::TotalPrice},
        },
        /*totals*/ true,
        /*productByCollection*/ false,
        /*rowsBeforeRemark*/ 0,
        /*remarkMemoWidth*/ 0,
    };
    return layout;
}

const SheetLayout& shortLayout()
{
    // With totals off, the total, note and summary settings are not consulted; the remark starts
    // after two empty rows.
    static const SheetLayout layout{
        {
            {QStringLiteral("CÓDIGO"), ItemField::Code},
            {QStringLiteral("Código de barra"), ItemField::Barcode},
            {QStringLiteral("DESCRIÇÃO"), ItemField::Description},
            {QStringLiteral("Preço Unit."), ItemField::NetValue},
            {QStringLiteral("Preço Total"), ItemField::TotalPrice},
            {QStringLiteral("Qtd."), ItemField::Quantity},
            {QStringLiteral("Embalagem"), ItemField::Package},
        },
        /*totals*/ false,
        /*productByCollection*/ true,
        /*rowsBeforeRemark*/ 2,
        /*remarkMemoWidth*/ 700,
    };
    return layout;
}

const SheetLayout& quoteLayout()
{
    // Starts from a copy of the short layout, so a change to that layout's columns changes the
    // quote too. The copy leaves shortLayout itself untouched.
    static const SheetLayout layout = [] {
        // the short sheet's seven columns and the item's discounts
        SheetLayout l = shortLayout();
        l.columns.push_back({QStringLiteral("Desconto(%)"), ItemField::Discount});
        l.columns.push_back({QStringLiteral("Des.Mul.(%)"), ItemField::MultiDiscount});
        l.totals = true;
        l.productByCollection = false;
        l.rowsBeforeRemark = 1;
        l.remarkMemoWidth = 0;
        // Zero-based indexes into the nine columns: 4 is "Preço Total" and 8 is "Des.Mul.(%)".
        // Without them the defaults would put the total at 8 and the note at 7. They must be
        // adjusted if a column is inserted before them in the short layout.
        l.totalColumn = 4;
        l.noteColumn = 8;
        l.summaryLines = false;
        return l;
    }();
    return layout;
}

// Order forms have a layout for both forms; a quote has only the full one. Callers must test for
// null before they build.
const SheetLayout* layoutFor(const SalesDocumentKind& kind, SheetForm form)
{
    switch (kind.outputs.sheets) {
    case SalesDocumentKind::Sheets::OrderForms: return form == SheetForm::Full ? &fullLayout() : &shortLayout();
    case SalesDocumentKind::Sheets::QuoteForm: return form == SheetForm::Full ? &quoteLayout() : nullptr;
    case SalesDocumentKind::Sheets::None: break;
    }
    return nullptr;
}

QStringList remarkLines(const QString& remark, int memoWidth)
{
    QStringList lines;
    if (memoWidth > 0) {
        // the memo's text area lies inside its borders
        lines = memoLines(remark, remarkMemoFont(), memoWidth - 8);
    } else {
        QString t = remark;
        // The pairs go first. Replacing a lone CR before them would turn "a\r\nb" into "a", an
        // empty line and "b", and that extra line would count towards the limit below.
        t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        t.replace(u'\r', u'\n');
        lines = t.split(u'\n');
    }
    QStringList out;
    // The limit counts lines before the blank ones are dropped: of 60 lines with 10 blanks among
    // the first 51, 41 are written and the last 9 are left out. Kept lines are not trimmed, so
    // their indentation survives.
    for (int i = 0; i < lines.size() && i < kRemarkLines; ++i)
        if (!lines.at(i).trimmed().isEmpty())
            out << lines.at(i);
    return out;
}

// Rows and columns count from 0: rows 0 to 4 hold the document and customer lines, 5 stays empty,
// 6 has the titles and the items begin at 7. The header is read before any cell is written, so an
// unknown number throws with `out` still untouched.
void build(sheet::XlsxWriter& out, QSqlDatabase main, QSqlDatabase trans, int pedido, const SheetLayout& layout,
           const SalesDocumentKind& kind)
{
    const QVariantMap byOrder{{QStringLiteral("Pedido"), pedido}};
    // The table name is put into the text because SQL cannot bind an identifier; the order number
    // is bound.
    QSqlQuery head = Sql::exec(main,
                               QStringLiteral("select PEDIDO, CODIGOCLIENTE, COLECAO, DESMUL, TOTIPI, TOTSUBTRI, "
                                              "VALORPEDIDO, OBSERVACAO from %1 where PEDIDO = :Pedido").arg(kind.headerTable),
                               byOrder);
    if (!head.next())
        throw DbError(QStringLiteral("%1 %2 NÃO ENCONTRADO").arg(kind.noun).arg(pedido));
    const QSqlRecord h = head.record();
    const QString collection = sheetText(h.value(QStringLiteral("COLECAO")), QStringLiteral(".."));

    // Stays empty when the customer has no row. Reading a field of an empty record gives a null
    // value, so the labels are still written, with nothing after them.
    QSqlRecord customer;
    QSqlQuery cli = Sql::exec(main,
                              QStringLiteral("select Nome, CGC, Ie, Rua, Cidade, Uf, Bairro, Cep from CLIENTE "
                                             "where CODIGO = :Codigo"),
                              {{QStringLiteral("Codigo"), h.value(QStringLiteral("CODIGOCLIENTE"))}});
    if (cli.next())
        customer = cli.record();
    // QSqlRecord finds field names without regard to case, so "NOME" reads the column selected as
    // Nome.
    auto c = [&](const char* name) { return plainText(customer.value(QLatin1String(name))); };

    out.setText(0, 0, kind.outputs.sheetTitle + QString::number(pedido) + QStringLiteral(" - ") + c("NOME"));
    out.setText(1, 0, QStringLiteral("Cnpj: ") + c("CGC"));
    out.setText(2, 0, QStringLiteral("Ie: ") + c("IE"));
    out.setText(3, 0, c("RUA") + QStringLiteral(" - ") + c("CIDADE") + QStringLiteral(" - ") + c("UF"));
    out.setText(4, 0, c("BAIRRO") + QStringLiteral(" - ") + c("CEP"));
    for (size_t i = 0; i < layout.columns.size(); ++i)
        out.setText(6, int(i), layout.columns[i].title);

    QSqlQuery items = Sql::exec(main,
                                QStringLiteral("select ITEM, FORNECEDOR, PRODUTO, DESCRICAO, QTDTOTAL, VALORDIGITADO, "
                                               "PERCDES, DES, PRECOUNITARIO, IPIPER, SUBTRI, PRECOTOTAL from %1 "
                                               "where PEDIDO = :Pedido order by ITEM").arg(kind.itemTable),
                                byOrder);
    // Holds the next free row from here to the end. With three items it leaves the loop at 10.
    int row = 7;
    Money total;
    // The increment sits in the loop header, so `continue` runs it as well: an item whose look-up
    // failed keeps an empty row, and its price is not part of `total`.
    for (; items.next(); ++row) {
        const QSqlRecord item = items.record();
        ProductInfo product;
        try {
            product = lookUpProduct(trans, item.value(QStringLiteral("FORNECEDOR")), item.value(QStringLiteral("PRODUTO")),
                                    collection, layout.productByCollection);
        } catch (const DbError&) {
            Messages::plain(QStringLiteral(" Erro no item : ") + plainText(item.value(QStringLiteral("ITEM"))));
            continue;
        }
        for (size_t i = 0; i < layout.columns.size(); ++i)
            writeItemCell(out, row, int(i), layout.columns[i].field, item, product);
        total += Money::fromVariant(item.value(QStringLiteral("PRECOTOTAL")));
    }

    if (layout.totals) {
        // The full layout has twelve columns, so last is 11, the total goes to 11 and the note to
        // 10. The quote sets its own columns, 4 and 8.
        const int last = int(layout.columns.size()) - 1;
        const int totalAt = layout.totalColumn >= 0 ? layout.totalColumn : last;
        const int noteAt = layout.noteColumn >= 0 ? layout.noteColumn : last - 1;
        auto amount = [&](const char* name) { return Money::fromVariant(h.value(QLatin1String(name))).toString(2); };
        out.setNumber(row, totalAt, total.toDouble(), kMoneyFormat);
        out.setText(row, noteAt, QStringLiteral("DesMul. sob Tot.: ") + sheetText(h.value(QStringLiteral("DESMUL")), QStringLiteral("..")));
        ++row;
        // These amounts share a cell with their label, so they are written as text with two
        // decimals rather than as formatted numbers.
        if (layout.summaryLines) {
            out.setText(row, last, QStringLiteral("Total IPI: ") + amount("TOTIPI"));
            out.setText(row + 1, last, QStringLiteral("Total Sub.Tri.: ") + amount("TOTSUBTRI"));
            out.setText(row + 2, last, QStringLiteral("Valor Pedido: ") + amount("VALORPEDIDO"));
            row += 3;
        }
    }
    // After three items the remark starts at row 14 in the full sheet (total at 10, summary lines
    // at 11 to 13), at 12 in the short one (two empty rows) and at 12 in the quote (total at 10,
    // one empty row).
    row += layout.rowsBeforeRemark;
    for (const QString& line : remarkLines(RegistryStore::noteText(h.value(QStringLiteral("OBSERVACAO"))), layout.remarkMemoWidth))
        out.setText(row++, 0, line);
}

void writeShortSheet(QSqlDatabase db, int pedido, const QString& xlsxPath, const SalesDocumentKind& kind)
{
    sheet::XlsxWriter out;
    // Without the data module the connection is taken by name; the false keeps this call from
    // opening it.
    const QSqlDatabase trans = DMTab ? DMTab->KalmetQuibTransFB()
                                     : QSqlDatabase::database(QLatin1String(TDMTab::kTransName), false);
    build(out, db, trans, pedido, shortLayout(), kind);
    out.autoFitColumns();
    out.save(xlsxPath);
}

} // namespace OrderSheets

QString OrderSheetExport::doneMessage()
{
    return QStringLiteral("PROCESSO EFETIVADO..SE NÃO ESTIVER VISUALIZANDO A PLANILHA CLIQUE NO LOGO DO WINDOWS A "
                          "ESQUERDA ABAIXO");
}

// Building and showing have separate try blocks because their errors differ: a DbError ends the
// export before there is a workbook to show, whereas a SheetError may come after the file was
// written and then still yields its path.
QString OrderSheetExport::exportOrder(TDMTab& dm, int pedido, const SalesDocumentKind& kind)
{
    sheet::XlsxWriter out;
    const OrderSheets::SheetLayout* layout = OrderSheets::layoutFor(kind, SheetForm::Full);
    if (!layout) {
        ShowMessageForm(QStringLiteral("A PLANILHA NÃO ESTÁ DISPONÍVEL PARA ESTE DOCUMENTO"));
        return {};
    }
    try {
        OrderSheets::build(out, dm.db(kind.headerDatabase), dm.KalmetQuibTransFB(), pedido, *layout, kind);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return {};
    }
    out.autoFitColumns();
    try {
        const QString file = sheet::showInSpreadsheet(out, kind.outputs.sheetFile + QString::number(pedido));
        ShowMessageForm(doneMessage());
        return file;
    } catch (const sheet::SheetError& e) {
        ShowMessageForm(e.message());
        // written but not opened: the file is there for the user to open
        return e.kind() == sheet::SheetError::Kind::CannotShow ? e.path() : QString();
    }
}

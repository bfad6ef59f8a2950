#pragma once
#include "orders/service/order_items_entry.h"
#include "orders/service/order_items_panel_context.h"
#include "platform/sheet/sheet_grid.h"
#include "platform/sheet/xlsx_writer.h"
#include "registries/excel_import_store.h"

#include <QString>
#include <memory>

class TDMTab;

// The sheet rows an Excel item import refused, in one workbook for the life of the order
// window: each import goes on below the rows of the one before.
class ExcelErrorBook {
public:
    static QString title() { return QStringLiteral("PRODUTO(S) QUE NÃO EXISTE(M) - OU CONTROLADO POR DATA - OU EM DUPLICIDADE"); }
    enum class Reason { Missing = 1, Duplicate = 2, NotMultiple = 3, BadNumber = 4, Dated = 5 };
    static QString reasonText(Reason r);

    // A row: code, quantity, the limit date of a product controlled by date, the reason.
    void add(const QString& code, const QString& quantity, Reason r, const QString& limit = {});
    int lastRow() const { return last_; } // the sheet row written last (2 before any)
    bool started() const { return started_; }
    // Writes the workbook and opens it with the desktop's program; returns the file (also
    // when no program opened it). Throws sheet::SheetError when it cannot be written.
    QString show() const;

private:
    sheet::XlsxWriter book_;
    bool started_ = false;
    int last_ = 2;
};

// "DO EXCEL": the sheet's rows become items of the order, each through the typed item's
// steps (product, values, duplicate check, save); refused rows go to the error workbook.
class ExcelItemImport {
public:
    ExcelItemImport(const ItemPanelContext& ctx, ExcelErrorBook& errors);

    enum Field { Codigo = 1, Quantidade, Preco, Ipi, SubTri, Desconto, DescMult };
    // The map's rows the kind's import reads.
    static ExcelColumnMap::Definition mapDefinition(const SalesDocumentKind& kind = SalesDocumentKind::order());
    // The map table is made when missing, then its seven rows. Throws DbError.
    void ensureMap();
    ExcelColumnMap& map() { return map_; }

    struct Options {
        QString firstRow;    // Inicio as typed
        bool emDup = false;  // "Quero que adcione os em duplicidades"
        // "Não verificar a existência do produto": where the kind files such rows, each row
        // is stored as typed, without a product ("INEXISTE").
        bool verificar = false;
    };
    struct Outcome {
        bool ran = false;        // the rows were walked
        int stored = 0;
        int refused = 0;         // rows listed in the error workbook by this import
        int rows = 0;            // sheet rows walked
        bool dated = false;      // a product controlled by date was listed (and imported)
        bool calculated = false;
        QString errorBook;       // the file shown, when this import listed rows
        QString stoppedAt;       // why the walk did not start
    };
    // Messages and the question go through Messages.
    Outcome run(const sheet::SheetGrid& grid, const Options& o);

    // Called before each row (the panel shows the code and keeps the window painting).
    std::function<void(const QString& code)> progress;

    static QString firstRowMessage()
    {
        return QStringLiteral("POR FAVOR ... INFORME A PARTIR DE QUAL LINHA ESTÁ O PRIMEIRO CLIENTE NA PLANILLHA DO EXCEL");
    }
    static QString noTableMessage()
    {
        return QStringLiteral("NÃO FOI SELECIONADA NENHUMA TABELA - OU A LINHA  INFORMADA QUE ESTÁ O PRIMEIRO CLIENTE ESTÁ ERRADO");
    }
    static QString duplicateQuestion()
    {
        return QStringLiteral("Há itens no pedido - Vc. Não clicou na opção da duplicidade - ABORTA? ");
    }
    // The closing message of a kind that counts: stored and refused rows.
    static QString countedMessage(int stored, int refused);
    static QString datedWarning() { return QStringLiteral("Abra o excel - Repare que há produtos com data de desativação!!!"); }
    static QString notWholeMessage(const QString& code, const QString& qtd)
    {
        return code + QStringLiteral(" - QUANTIDADE NÃO É UM NÚMERO INTEIRO: ") + qtd;
    }

    // One run's reads and writes (defined with the import).
    struct Run;

private:
    bool postRow(Run& run, const QStringList& v, const Options& o, Outcome& out);
    // Checks and stores the row's line in the run's transaction; false with the refusal said.
    bool storeLine(Run& run, OrderItemDraft d, const QString& code, const QString& qtd, Outcome& out);
    // Says `message`, lists the row in the error book and counts it refused; false.
    bool refuse(const QString& message, const QString& code, const QString& qtd, ExcelErrorBook::Reason reason,
                Outcome& out);
    // The row's own discount list (the order's seventh column) in place of the typed list.
    void typeRowDiscounts(Run& run, const QString& code, const QString& desMul);
    static void draftOnStored(OrderItemDraft& d, const OrderLine& stored, const QString& qtd);
    // `customerSt`: the company has an ST of its own for the customer (pf.subTri holds it)
    static void draftNew(OrderItemDraft& d, const QStringList& v, const ProductItemFields& pf, const ProductRow& product,
                         const SalesDocumentKind::ExcelImport& rules, bool customerSt);
    // A row stored as typed, without a product.
    void draftFree(OrderItemDraft& d, const QStringList& v) const;
    // The row's quantity refused as the kind wants it (empty when it may be stored).
    QString quantityRefusal(const QString& code, const QString& qtd) const;
    // The product's dated discount on the line: applied while it runs, listed while its date
    // is ahead. True when the row was listed.
    bool datedDiscount(Run& run, OrderItemDraft& d, const QString& code, const QString& qtd, Outcome& out);
    // The header's collection products are taken from; empty for none.
    QString collection() const;
    const ItemPanelContext& ctx_;
    ExcelErrorBook& errors_;
    ExcelColumnMap map_;
};

#pragma once
#include "orders/model/sales_document_kind.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class TDMTab;

// The kinds of list the order window's choice panel TelaCon shows (TipCon; 0 = none), each
// described once: what it offers, which column of the current row it takes, where that goes,
// where the focus goes after a choice and after a cancel, and what a cancel writes.
struct OrderChoiceKind {
    enum class Cancel { KeepsField, WritesHighlightedCode, EmptiesField };
    enum class Left { PageLeft, Label5, PageHalfWidth };
    int tipCon = 0;
    const char* source = "";          // the list's data
    const char* column = "";          // the column taken from the current row
    const char* target = "";          // the field receiving the choice
    const char* targetFinal = "";     // kind 2 with ConPgt not 0: the finish page's field
    const char* focus = "";           // focus after a choice
    const char* focusOnCancel = "";   // focus after a cancel
    Cancel cancel = Cancel::KeepsField;
    // placement: top from the page control's top (or absolute), left from the anchor
    bool topFromPage = true;
    int top = 90;
    Left left = Left::PageLeft;
    int leftOffset = 150;
    // kind 2 opened from the finish page
    int topFinal = 0;
    int leftOffsetFinal = 0;
    const char* failure = "";         // shown when the list cannot be filled

    static const QList<OrderChoiceKind>& all();
    static const OrderChoiceKind* find(int tipCon);
};

// What ApplyLookupChoice asks of the window: the page holding the control named `field`
// writes `text` there (when `write`), the one holding `focus` focuses it; the window hides the
// panel and sets TipCon to 0.
struct OrderChoiceOutcome {
    QString field;
    bool write = false;
    QString text;
    QString focus;
};

// The panel's two ways out. `value` is the text of the kind's column in the current row
// (nullopt when that row could not be read); `highlightedCode` the company list's current code.
namespace OrderChoicePanel {
// ApplyLookupChoice: an empty value is a cancel.
OrderChoiceOutcome apply(int tipCon, const QString& value, int conPgt, const QString& highlightedCode = {});
// Enter in the grid: an unreadable row leaves the panel open (nullopt).
std::optional<OrderChoiceOutcome> enter(int tipCon, const std::optional<QString>& value, int conPgt,
                                        const QString& highlightedCode = {});
// "SELECIONAR" or a double click: an unreadable row closes the panel as a cancel.
OrderChoiceOutcome select(int tipCon, const std::optional<QString>& value, int conPgt,
                          const QString& highlightedCode = {});
// Esc in the grid or "CANCELAR".
OrderChoiceOutcome cancel(int tipCon, int conPgt, const QString& highlightedCode = {});
}

// The lists behind the choice panel (also used by the quote, warranty and bonus windows).
// Every read throws DbError carrying the list's own failure message.
class OrderChoiceLists {
public:
    struct Company {
        int codigo = 0;
        QString nome;
    };
    // the current product of the item page (kinds 6 and 7)
    struct Product {
        int linha = 0;
        int classe = 0;
        int seq = 0;
    };

    explicit OrderChoiceLists(TDMTab& dm) : dm_(dm) {}

    // Kind 1 (whole company) and 7 (one product): CONREF emptied and refilled in one
    // transaction with the company's references, once each, in order; with a real collection
    // ("", "." and ".." are none) only prices of products of that collection count.
    QStringList references(int company, const QString& collection, const std::optional<Product>& product = {});
    // Kind 2: the company's payment conditions in stored order.
    QStringList paymentConditions(int company);
    // Kind 3: the company's and the general collections, active ones, by description.
    QStringList collections(int company);
    // The header's collection box: the company's own collections whatever their state and the
    // general ones that are active, by description.
    QStringList headerCollections(int company);
    // Kind 4: every represented company by name.
    QList<Company> companies();
    // Kind 6: the colours of a product.
    QStringList productColours(const Product& product);
    // Kinds 10 and 11: the window's fixed lists (the freight kinds, the kind's payment forms).
    static QStringList FillFreightChoices();
    static QStringList FillPaymentFormChoices(const SalesDocumentKind& kind = SalesDocumentKind::order());
    // Whether the transfer database's LINHA has ATIVADO (older databases lack it).
    bool collectionsHaveState();

    static bool isRealCollection(const QString& c);

private:
    TDMTab& dm_;
    std::optional<bool> haveState_;
};

#pragma once
#include "orders/service/order_items_panel_context.h"
#include "platform/xmlsafe/nfe_reader.h"

#include <QString>
#include <functional>
#include <optional>

class QWidget;

// "IMP. NF XML": the product lines of an NF-e file become items of the order shown, all in
// one transaction, under the unchecked-product key 999/1/1 with a line sequence of their own;
// then the order is calculated and written. A file that cannot be read, or a line that cannot
// be stored, stores nothing.
class NfeItemImport {
public:
    explicit NfeItemImport(const ItemPanelContext& ctx) : ctx_(ctx) {}

    static QString notSelectedMessage() { return QStringLiteral("NOTA NÃO SELECIONADA"); }
    static QString successMessage() { return QStringLiteral("IMPORTAÇÃO EFETUADA COM SUCESSO"); }

    struct Outcome {
        bool stored = false;     // the lines are in the order (possibly none)
        bool calculated = false; // and the order was calculated
        int lines = 0;
        QString message;         // what the user was shown last
    };
    // Reads, checks and stores; every message goes through Messages.
    Outcome importFile(const QString& path);
    Outcome importInvoice(const nfe::Invoice& invoice);

    // The first line the order table cannot hold, as the refusal names it; none when all fit.
    static std::optional<QString> lineRefusal(const nfe::Line& line);

private:
    const ItemPanelContext& ctx_;
};

// The button's handler: the file dialog (or `chooseFile`, empty = cancelled), then the import.
NfeItemImport::Outcome openNfeItems(QWidget* host, const ItemPanelContext& ctx,
                                    const std::function<QString(QWidget*)>& chooseFile = {});

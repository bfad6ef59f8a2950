#pragma once
#include "registries/option_string.h"

#include <QDate>
#include <QString>
#include <optional>

class TDMTab;

// What the header fields do when entered and left: the defaults they take while the order has
// no stored header (Cond 0) and the checks on leaving. Widget-free: the window writes back what
// each rule returns and shows its message.
class OrderHeaderFieldRules {
public:
    explicit OrderHeaderFieldRules(TDMTab& dm) : dm_(dm) {}

    static QString notFoundMessage() { return QStringLiteral("Registro Inexiste"); }
    static QString invalidDateMessage() { return QStringLiteral("Data Inválida"); }
    static QString contactErrorMessage() { return QStringLiteral("ERRO NAO CONSIGO PEGAR O CONTATO DO CLIENTE"); }
    static QString openWarrantiesMessage() { return QStringLiteral("HÁ GARANTIA(S) PARA ESTE CLIENTE EM ABERTO!!!"); }
    static QString emptyDateMask() { return QStringLiteral("  /  /    "); }

    // A company accepted on leaving its field.
    struct Company {
        bool found = false;
        int codigo = 0;
        QString nome;
        CompanyOptions parEmp;
        int mulEmb = 0;           // position 35
        bool maskedForecast = false; // position 22
        int conCli = 0;           // the company warns about a customer's first order
        bool sizeGrid = false;    // the company has a REPTAM row
    };
    // Nothing (found false) for an empty or unknown code; the PAREMP row is appended when missing.
    Company leaveCompany(const QString& text);

    // Seller on entering: the customer's, or the logged-in user's own seller when set.
    std::optional<QString> sellerOnEntry(int cond, int customerSeller, int codUsu);
    // Seller on leaving: the text the field ends with, the seller's name and whether it exists.
    struct Seller {
        QString text;
        QString nome;
        bool found = true;
    };
    Seller leaveSeller(const QString& text, int customerSeller, bool nmv);

    // Buyer on entering: the customer's contact; an empty text and the error message when the
    // customer cannot be read.
    struct Buyer {
        QString text;
        QString message;
    };
    std::optional<Buyer> buyerOnEntry(int cond, int customer);

    // Reference on entering: nullopt keeps the field. TipCon 1 (the list handing over) keeps it.
    std::optional<QString> referenceOnEntry(int cond, int tipCon, int company, const QString& condition,
                                            const CompanyOptions& parEmp);

    // Delivery forecast on entering the free-text field.
    static std::optional<QString> forecastOnEntry(int cond, const CompanyOptions& parEmp, const QDate& today);
    // Order date on entering: today's date in an empty mask of a new order.
    static std::optional<QString> orderDateOnEntry(int cond, const QString& text, const QDate& today);
    // A date field's text read as a date (dd/MM/yyyy); invalid when it does not read.
    static QDate readDate(const QString& text);

    // The quick header's required fields, in order; which field it focuses (None: none).
    enum class Required { None, Colecao, CondicaoPagamento, Referencia };
    static Required quickHeaderChain(int capRap, const CompanyOptions& parEmp, const QString& colecao,
                                     const QString& condicao, const QString& referencia, bool fromCollection);

    // Whether the customer has a warranty at the company with a situation row.
    bool hasOpenWarranties(int company, int customer);
    // The company has a REPTAM row.
    bool hasSizeGrid(int company);

private:
    TDMTab& dm_;
};

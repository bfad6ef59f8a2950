#pragma once
#include "platform/xmlsafe/xml_safe.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <optional>

// The order files the sellers' phone app leaves on the transfer server: a "PedidoGeral"
// document with one "CapPed" element per order, each with its discounts, items (with their own
// discounts) and customer. Read through xmlsafe, so no DTD or entity is ever expanded and no
// file past the cap is parsed. Values follow the app's rules: a required value that is missing
// fails the whole file, optional texts take their stand-in, numbers and dates are read in the
// program's Brazilian form ("1234,5", "17/05/2024") whatever the machine's locale; a date that
// is not such a text reads as the day of the import, but a number that is not ("12.5") or that
// no double holds ("NaN", "1e309") refuses the file. The sizes keep their own rule: all 0 when
// one of them is missing or does not read, the quantity standing alone.
namespace phonexml {

// An order file is far below this; a larger one is refused before it is parsed.
inline constexpr qint64 kMaxBytes = 16LL * 1024 * 1024;

// Order discount (each child of "ListaPermulFin").
struct OrderDiscount {
    int PEDIDO = 0;
    int CODVEN = 0;
    int SEQ = 0;
    double PERCENTUAL = 0;
};

// Item discount (each child of an item's "ListaPermul").
struct ItemDiscount {
    int SEQ = 0;
    int PEDIDO = 0;
    int CODVEN = 0;
    int ITEM = 0;
    QString PRODUTO;
    QString COR;
    double PERCENTUAL = 0;
};

// Item (each child of "ListaCorPed").
struct Item {
    int SEQ = 0;
    int PEDIDO = 0;
    int ITEM = 0;
    int CODVEN = 0;
    int CODEMP = 0;
    int CLASSE = 0;
    int SEQUSUARIO = 0;
    QString CODPRO;
    QString DESPRO;
    double IPI = 0;
    double ST = 0;
    double DESVAL = 0;
    double DESPER = 0;
    double QUANTIDADE = 0;
    double VALBRU = 0;
    double VALUNI = 0;
    double VALTOT = 0;
    QString TIPO;
    QString COR;
    QString DESMUL;
    // "T1" to "T15"; all 0 when any of them is missing or does not read as a number.
    std::array<double, 15> T{};
    QList<ItemDiscount> discounts;
};

// The order's customer ("Cliente").
struct Customer {
    int CODIGO = 0;
    QString NOME;
    QString NOMEFAN;
    QString CONTATO;
    QString TELEFONE;
    QString CELULAR;
    QString EMAIL;
    QString CNPJ;
    QString IE;
    QString ENDERECO;
    QString BAIRRO;
    QString CIDADE;
    QString UF;
    QString NUMERO;
    QString COMPLEMENTO;
    QString CEP;
    QString CLIENTENOVO;
};

// Order header ("CapPed").
struct Order {
    int PEDIDO = 0;
    int CODEMP = 0;
    int CODCLI = 0;
    int CODVEN = 0;
    QDate DATPED;
    QString CNPJCLI;
    QString COLECAO;
    QString OB1;
    QString OB2;
    QString NOMCLI;
    QString FORPAG;
    QString TABELA;
    QString CONPAG;
    double DESVAL = 0;
    double DESPER = 0;
    double QTDTOT = 0;
    double VALTOT = 0;
    QString DESMUL;
    QString ENVIADO;
    int CODTRA = 0;
    QList<OrderDiscount> discounts;
    QList<Item> items;
    std::optional<Customer> customer;
};

struct Document {
    // False when the document element is not "PedidoGeral" (another kind of file): no orders.
    bool isOrderFile = false;
    QList<Order> orders;
};

// A file that cannot be taken; message() says why, in the user's language.
class PhoneXmlRefused : public xmlsafe::XmlRefused {
public:
    using xmlsafe::XmlRefused::XmlRefused;
};

// Throws PhoneXmlRefused. `today` stands in for dates that do not read.
Document read(const QByteArray& bytes, const QDate& today);
Document readFile(const QString& path, const QDate& today);

// The value forms, exposed for the tests and the fuzz target.
// A whole number of 32 bits: an optional sign and digits, blanks around allowed.
std::optional<int> parseInteger(const QString& text);
// A Brazilian decimal: an optional sign, digits and at most one decimal comma; no grouping
// points, no exponent; blanks around allowed.
std::optional<double> parseNumber(const QString& text);
// A number text naming what no double holds: "NaN", "Infinity", or a magnitude past the range
// ("1e309"), in any case and with either decimal mark. Such a value refuses its file, a size too.
bool isNonFinite(const QString& text);
// "dd/mm/yyyy" (day and month of one or two digits), a real calendar date.
QDate parseDate(const QString& text);

} // namespace phonexml

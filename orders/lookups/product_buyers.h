#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class TDMTab;

// Who bought a product: the customers with an order of one company in a period that holds the
// product, each once with its highest such order, by city; and the checks of the window's
// company, class and product fields. Throws DbError.
class ProductBuyers {
public:
    struct Row {
        int id = 0;       // customer code
        QString nomCli, telefone, endereco, bairro, cidade;
        int pedido = 0;   // the customer's highest order found
        QDate dataPed;
    };
    struct Search {
        int company = 0;
        QString product;                 // the factory code as the items hold it
        QDate from, to;                  // order dates, both included
        std::optional<int> seqUsuario;   // "O prod. possui vários códigos iguais": this product only
    };
    // The period's items read once; an empty product code finds nothing. Values that cannot be
    // read show "..".
    static QList<Row> search(TDMTab& dm, const Search& s);

    // The company's name, or nullopt when REPRES has no such code.
    static std::optional<QString> companyName(TDMTab& dm, int code);
    // The class's description (of any company), or nullopt.
    static std::optional<QString> className(TDMTab& dm, int code);

    struct Product {
        int codLinha = 0, codClasse = 0, seqUsuario = 0;
        QString codigo;   // COD_DA_FABRICA
        QString label;    // DESCRICAO + " - " + SEQ_USUARIO
    };
    // The products of a factory code within a company and class (0 when the class was left
    // empty), in code order.
    static QList<Product> products(TDMTab& dm, const QString& code, int company, int productClass);
    // One product by its key.
    static std::optional<Product> product(TDMTab& dm, int codLinha, int codClasse, int seqUsuario);

    struct Collection {
        int code = 0;
        QString descricao;
    };
    // The collections of a company and those of company 0.
    static QList<Collection> collections(TDMTab& dm, int company);
};

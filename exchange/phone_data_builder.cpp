/*
 * Fills the phone app's database from the program's own databases in three runs: the common
 * tables, a seller's customers and orders, and the postal codes. Each run opens one transaction on
 * the phone connection, recreates its tables, copies the rows and commits last, so an exception
 * that leaves the run skips the commit. Source reads columns by name and Appender writes through
 * one prepared insert; an Appender must be made after its table is recreated. Some refused rows
 * are noted in the result and passed over, while others end the run.
 */
#include "exchange/phone_data_builder.h"

#include "data/best_effort.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/record_in_use.h"
#include "data/shared_query.h"
#include "exchange/phone_database.h"
#include "exchange/remote_update_format.h"
#include "platform/core/money.h"
#include "registries/seller_store.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVector>
#include <stdexcept>

namespace PD = PhoneDatabase;

namespace {

// Rows appended to one phone table through one prepared insert.
class Appender {
public:
    // The insert is prepared at once, so the table must already exist with its present columns.
    // Names, placeholders and values run in parallel, one position per column. table_ is a
    // reference, so what PD::table() returns must outlive the Appender.
    Appender(QSqlDatabase& db, const char* table) : table_(PD::table(table)), q_(db)
    {
        names_ = table_.columnNames();
        for (const QString& n : std::as_const(names_))
            placeholders_ << u':' + n;
        values_.resize(names_.size());
        if (!q_.prepare(Sql::insertSql(QLatin1String(table_.name), names_)))
            throwDbError(QStringLiteral("ERRO NO COMANDO"), q_.lastError());
    }
    // A column left unset is stored as NULL. The name must match the layout's spelling exactly,
    // case included; index() throws for any other.
    void set(const char* column, const QVariant& v) { values_[index(column)] = v; }
    // False with the driver's reason when the row is refused; the values are cleared either way.
    bool append(QString* why = nullptr)
    {
        for (int i = 0; i < values_.size(); ++i)
            q_.bindValue(placeholders_.at(i), values_.at(i));
        const bool ok = q_.exec();
        if (!ok && why)
            *why = q_.lastError().text();
        // Clearing after a refused row too keeps its values out of the next one, where a column
        // might not be set again.
        values_.fill(QVariant());
        return ok;
    }
    void appendOrThrow()
    {
        QString why;
        if (!append(&why))
            throw DbError(QStringLiteral("NÃO FOI POSSÍVEL GRAVAR NA TABELA %1 DO BANCO DO CELULAR")
                              .arg(QLatin1String(table_.name)),
                          why);
    }

private:
    int index(const char* column) const
    {
        for (int i = 0; i < names_.size(); ++i)
            if (names_.at(i) == QLatin1String(column))
                return i;
        // Not a DbError, so the handler that passes over a bad order does not swallow a misspelt
        // column name.
        throw std::logic_error(std::string("no phone column ") + column);
    }
    const PD::Table& table_;
    QSqlQuery q_;
    QStringList names_, placeholders_;
    QVector<QVariant> values_;
};

// A source query whose columns are found by name once.
class Source {
public:
    // The table's name, used in the error message, is the fourth word of the SQL: "select * from
    // CLASSE where ..." gives CLASSE. Queries must keep that form, with single blanks. The query
    // runs here, and record_ has to be declared after q_, from which it takes the columns.
    Source(const QSqlDatabase& db, const QString& sql, const QVariantMap& params = {})
        : table_(sql.section(u' ', 3, 3)), q_(Sql::exec(db, sql, params)), record_(q_.record())
    {
    }
    bool next() { return q_.next(); }
    QVariant operator()(const char* column)
    {
        // The cache is keyed by the pointer, not by the text, so pass string literals: a buffer
        // refilled with another name would get the first name's index. The lookup in the record
        // ignores case, unlike Appender's. A missing column is cached as -1 and throws whenever it
        // is asked for.
        auto it = cache_.constFind(column);
        if (it == cache_.cend())
            it = cache_.insert(column, record_.indexOf(QLatin1String(column)));
        if (*it < 0)
            throw DbError(QStringLiteral("A COLUNA %1 NÃO EXISTE NA TABELA %2").arg(QLatin1String(column), table_));
        return q_.value(*it);
    }
    // A copy of the current row with its values, which stays usable after next() moves on.
    QSqlRecord row() const { return q_.record(); }

private:
    QString table_;
    QSqlQuery q_;
    QSqlRecord record_;
    QHash<const char*, int> cache_;
};

// Numbers as REAL: what FLOAT columns hold rounded to four decimals, as every money value read.
QVariant real(const QVariant& v)
{
    // NULL stays NULL and does not become 0. Example: 12.34567 becomes 12.3457.
    return v.isNull() ? QVariant() : QVariant(Money::fromVariant(v).toDouble());
}

QVariant dateText(const QVariant& v)
{
    // With the year first, the text sorts in date order.
    return v.isNull() ? QVariant() : QVariant(v.toDate().toString(QStringLiteral("yyyy-MM-dd")));
}

// The literal is empty but not null; a null QString would be written as NULL.
QString text(const QVariant& v) { return v.isNull() ? QStringLiteral("") : v.toString(); }

using Key = QPair<int, int>;

struct PriceRow {
    QVariant company, classe, seq, reference, price;
};
struct ColourRow {
    QVariant company, classe, sequence, colourSeq, description;
};

} // namespace

// QSqlDatabase is a handle, so phone_ shares the caller's connection, which must stay open while
// the builder works.
PhoneDataBuilder::PhoneDataBuilder(TDMTab& dm, QSqlDatabase phone) : dm_(dm), phone_(std::move(phone)) {}

PhoneDataBuilder::CommonResult PhoneDataBuilder::BuildCommonPhoneData(bool tradeNames)
{
    CommonResult r;
    TxGuard tx(phone_);
    QSqlDatabase& db = tx.db();
    for (const PD::Table& t : PD::commonTables())
        PD::recreate(db, t);
    Appender polVen(db, "PolVen"), transp(db, "Transp"), nomPasCel(db, "NomPasCel"), conPag(db, "ConPag"),
        corPro(db, "CorPro"), colecao(db, "COLECAO"), empresas(db, "EMPRESAS"), classe(db, "CLASSE"),
        produtos(db, "Produtos"), prePro(db, "PREPRO");
    const QSqlDatabase trans = dm_.KalmetQuibTransFB();

    struct Company {
        QVariant code, name;
    };
    QList<Company> companies;
    {
        // Kept in a list because the companies drive the product loop below, where their own rows
        // are written last. A NULL ESTADO fails the <> test, so such a company is left out too.
        Source rep(trans, QStringLiteral("select * from REPRES where ESTADO <> 1 order by CODIGO"));
        while (rep.next())
            companies << Company{rep("CODIGO"), tradeNames ? rep("NOMEFANTASIA") : rep("NOME")};
    }

    Source folders(dm_.KalmetQuib(), QStringLiteral("select * from NomPasCel order by ID"));
    while (folders.next()) {
        nomPasCel.set("ID", folders("ID"));
        nomPasCel.set("NomPasCel", folders("NomPasCel"));
        nomPasCel.appendOrThrow();
    }
    Source carriers(trans, QStringLiteral("select * from TRANSP order by CODIGO"));
    while (carriers.next()) {
        transp.set("ID", carriers("Codigo"));
        transp.set("Nome", carriers("Descricao"));
        transp.appendOrThrow();
    }

    if (progress)
        progress(QStringLiteral("PRODUTO:"), QStringLiteral(""));
    // These run on over all companies: if the first has 120 products, the second starts at 121.
    int productCounter = 0, priceCounter = 0, colourCounter = 0;
    for (const Company& c : std::as_const(companies)) {
        const QVariantMap rep{{QStringLiteral("Rep"), c.code}};
        Source classes(trans, QStringLiteral("select * from CLASSE where REPRESENTADA = :Rep order by CODIGO"), rep);
        while (classes.next()) {
            classe.set("CODIGO", classes("CODIGO"));
            classe.set("CODEMP", classes("REPRESENTADA"));
            classe.set("DESCRICAO", classes("DESCRICAO"));
            classe.appendOrThrow();
        }
        // the prices and colours of the company's products, read once and handed out per product
        QHash<Key, QList<PriceRow>> prices;
        // Grouped by class and sequence, the pair by which the product loop asks for them, so no
        // query per product is needed. The order by fixes the order inside each group.
        Source pr(trans, QStringLiteral("select * from PREPRO where LINHA = :Rep order by CLASSE, SEQ, REFERENCIA"), rep);
        while (pr.next())
            prices[Key(pr("Classe").toInt(), pr("Seq").toInt())]
                << PriceRow{pr("Linha"), pr("Classe"), pr("Seq"), pr("REFERENCIA"), pr("PRECO")};
        QHash<Key, QList<ColourRow>> colours;
        Source co(trans, QStringLiteral("select * from CORPRO where CODIGOFORNECEDOR = :Rep "
                                        "order by CODIGOCLASSE, SEQUENCIA, SEQUENCIACOR"),
                  rep);
        while (co.next())
            colours[Key(co("CODIGOCLASSE").toInt(), co("SEQUENCIA").toInt())]
                << ColourRow{co("CodigoFornecedor"), co("CODIGOCLASSE"), co("SEQUENCIA"), co("SEQUENCIACOR"),
                             co("DESCRICAO")};

        Source p(trans, QStringLiteral("select * from PRODUTO where COD_LINHA = :Rep order by COD_CLASSE, SEQ_USUARIO"),
                 rep);
        while (p.next()) {
            produtos.set("SEQ", ++productCounter);
            produtos.set("CODEMP", p("Cod_Linha"));
            produtos.set("CODCLA", p("Cod_Classe"));
            produtos.set("SEQPRO", p("Seq_Usuario"));
            produtos.set("CODIGO", p("Cod_da_Fabrica"));
            produtos.set("CODIGOBARRA", p("Cod_Barra"));
            produtos.set("COLECAO", p("Linha"));
            produtos.set("DESCRICAO", p("Descricao"));
            produtos.set("ST", real(p("SubTri")));
            produtos.set("IPI", real(p("PercIpi")));
            produtos.set("ESTOQUE", 0.0);
            produtos.set("UNIDADE", p("Unidade"));
            produtos.set("PRECO", real(p("Preco_venda")));
            // PRECO can be NULL; PRECOMINIMO, taken from the same price, is written as a number in
            // any case.
            produtos.set("PRECOMINIMO", Money::fromVariant(p("Preco_venda")).toDouble());
            const QString factoryCode = text(p("Cod_da_Fabrica"));
            produtos.appendOrThrow();
            ++r.products;
            if (progress)
                progress(QStringLiteral("PRODUTO:"), factoryCode);

            // The same pair as the keys above. value() gives an empty list for a product without
            // prices or colours and, unlike operator[], adds nothing to the hash.
            const Key key(p("Cod_Classe").toInt(), p("Seq_Usuario").toInt());
            for (const PriceRow& x : prices.value(key)) {
                prePro.set("SEQUENCIAL", ++priceCounter);
                prePro.set("CODEMP", x.company);
                prePro.set("CLASSE", x.classe);
                prePro.set("SEQ", x.seq);
                prePro.set("REFERENCIA", x.reference);
                prePro.set("PRECO", real(x.price));
                // A refused price is reported and skipped, and its number stays used. A refused
                // product or colour ends the run instead, through appendOrThrow().
                if (prePro.append())
                    ++r.prices;
                else
                    r.priceErrors << QStringLiteral("ERRO EMP.: %1 SEQ.: %2").arg(text(x.company), text(x.seq));
            }
            for (const ColourRow& x : colours.value(key)) {
                corPro.set("ID", ++colourCounter);
                corPro.set("CodigoFornecedor", x.company);
                corPro.set("CodigoClasse", x.classe);
                corPro.set("Sequencia", x.sequence);
                corPro.set("SequenciaCor", x.colourSeq);
                corPro.set("Sel", QStringLiteral(" "));
                corPro.set("Descricao", x.description);
                corPro.appendOrThrow();
                ++r.colours;
            }
        }
        empresas.set("CODIGO", c.code);
        empresas.set("NOME", text(c.name));
        empresas.appendOrThrow();
        ++r.companies;
    }

    // As with the companies, a NULL ATIVADO leaves the row out.
    Source lines(trans, QStringLiteral("select * from LINHA where ATIVADO <> 1 order by CODIGO"));
    while (lines.next()) {
        colecao.set("CODIGO", lines("CODIGO"));
        colecao.set("CODEMP", lines("REPRESENTADA"));
        colecao.set("DESCRICAO", lines("DESCRICAO"));
        colecao.appendOrThrow();
    }
    // The ID is a running number in the order of REP and CODIGO, not a code of the source, so a
    // condition can get another ID in the next build.
    int conditionCounter = 0;
    Source conditions(trans, QStringLiteral("select * from CONPGT order by REP, CODIGO"));
    while (conditions.next()) {
        conPag.set("ID", ++conditionCounter);
        conPag.set("CODEMP", conditions("REP"));
        conPag.set("DESCRICAO", conditions("DESCRICAO"));
        conPag.appendOrThrow();
    }
    // The sales policy is a bonus for the app: a failure ends this step alone, silently.
    bestEffort("the sales policy sent to the phone app (a bonus the app does without)", [&] {
        Source policy(trans, QStringLiteral("select * from PolVen order by ID"));
        while (policy.next()) {
            polVen.set("ID", policy("ID"));
            polVen.set("CODREP", policy("CODREP"));
            polVen.set("CODPRO", policy("CODPRO"));
            polVen.set("VALINI", real(policy("VALINI")));
            polVen.set("VALFIN", real(policy("VALFIN")));
            polVen.set("PER", real(policy("PER")));
            polVen.set("CodCla", policy("CODCLA"));
            // The first refused row ends the copy; the rows before it stay in the transaction and
            // are committed with the other tables.
            if (!polVen.append())
                break;
        }
    });
    tx.commit();
    return r;
}

PhoneDataBuilder::SellerResult PhoneDataBuilder::BuildSellerPhoneData(const SellerRequest& req)
{
    SellerResult r;
    TxGuard tx(phone_);
    QSqlDatabase& db = tx.db();
    const QSqlDatabase trans = dm_.KalmetQuibTransFB();
    const QSqlDatabase main = dm_.KalmetQuib();
    const QVariantMap seller{{QStringLiteral("Ven"), req.seller}};

    QVariant sellerName;
    {
        Source v(trans, QStringLiteral("select * from VENDEDOR where CODIGO = :Ven"), seller);
        // Without a VENDEDOR row the name stays null, and the VENSEN row below is still written if
        // there is a password.
        if (v.next())
            sellerName = v("NOME");
    }
    for (const PD::Table& t : PD::sellerTables())
        PD::recreate(db, t);
    Appender vensen(db, "VENSEN"), perMulFin(db, "PERMULFIN"), perMul(db, "PERMUL"), corPed(db, "CORPED"),
        capPed(db, "CapPed"), clientes(db, "Clientes");

    // the password the phone app asks the seller for, as the seller registry keeps it
    if (const std::optional<QString> password = SellerStore(dm_).storedPassword(req.seller)) {
        // Without a stored password no VENSEN row is written, and the customers and orders are
        // built all the same.
        vensen.set("CODIGO", req.seller);
        vensen.set("NOME", sellerName);
        vensen.set("SENHA", *password);
        vensen.appendOrThrow();
    }

    const bool everyCustomer = req.allCustomers || req.seller == 0;
    // Condition and parameter are switched together, as :Ven may be bound only when the SQL
    // contains it. Seller 0 selects all customers, just as the flag does.
    Source customers(main, QStringLiteral("select * from CLIENTE%1 order by CODIGO")
                               .arg(everyCustomer ? QString() : QStringLiteral(" where CODVEN = :Ven")),
                     everyCustomer ? QVariantMap() : seller);
    QHash<int, QList<QSqlRecord>> ordersOf;
    {
        // Read once for the period, both end days included, and grouped by customer. The seller
        // plays no part here: an order another seller took for one of these customers is sent too,
        // under that seller's code.
        Source orders(main, QStringLiteral("select * from CAPPED where DATAPEDIDO between :Ini and :Fin "
                                           "and BORDERO <> 3 order by PEDIDO"),
                      {{QStringLiteral("Ini"), req.first}, {QStringLiteral("Fin"), req.last}});
        while (orders.next())
            ordersOf[orders("CODIGOCLIENTE").toInt()] << orders.row();
    }

    QSqlQuery postal(trans);
    postal.setForwardOnly(true);
    // Prepared once and executed per customer. If the prepare fails, the build goes on with the
    // streets as registered.
    const bool postalReady = postal.prepare(QStringLiteral("select TIPOLOGRADOURO, LOGRADOURO from CEPQUIB where CEP = :Cep"));

    int itemCounter = 0;
    while (customers.next()) {
        const int code = customers("CODIGO").toInt();
        if (progress)
            progress(QStringLiteral("CLIENTE: %1").arg(code), QString());

        QString street = text(customers("Rua"));
        QString cep = text(customers("Cep"));
        // The lookup uses the code without punctuation, 12.345-678 as 12345678; the phone still
        // gets Cep as registered.
        cep.remove(u'.').remove(u'-');
        postal.bindValue(QStringLiteral(":Cep"), cep);
        // A code that is found replaces the registered street with its type and name; a failed or
        // empty lookup changes nothing.
        if (postalReady && postal.exec() && postal.next())
            street = text(postal.value(0)) + u' ' + text(postal.value(1));
        postal.finish();
        const QString city = text(customers("Cidade"));
        // Writes through phone_, thus inside this transaction. An error here ends the run, unlike
        // a refused customer.
        FindOrAddPhoneCity(city);

        clientes.set("CODIGO", code);
        clientes.set("NOME", customers("Nome"));
        clientes.set("NOMEFAN", customers("NomeFan"));
        clientes.set("CONTATO", customers("Contato"));
        clientes.set("TELEFONE", customers("Telefone"));
        clientes.set("CELULAR", customers("Fax"));
        clientes.set("EMAIL", customers("Email"));
        clientes.set("CNPJ", customers("CGC"));
        clientes.set("IE", customers("Ie"));
        clientes.set("ENDERECO", street);
        clientes.set("BAIRRO", text(customers("Bairro")));
        clientes.set("CIDADE", city);
        clientes.set("UF", text(customers("Uf")));
        clientes.set("NUMERO", customers("Numero"));
        clientes.set("COMPLEMENTO", customers("Complemento"));
        clientes.set("CEP", customers("Cep"));
        clientes.set("DATA", dateText(customers("DataCadastro")));
        clientes.set("CLIENTENOVO", QStringLiteral(" "));
        QString why;
        // A refused customer is noted and the run goes on; its orders are tried all the same.
        if (clientes.append(&why))
            ++r.customers;
        else
            r.skipped << QStringLiteral("CLIENTE %1 NÃO GRAVADO: %2").arg(code).arg(why);

        for (const QSqlRecord& o : ordersOf.value(code)) {
            const QVariant number = o.value(QStringLiteral("PEDIDO"));
            const QVariant sellerOfOrder = o.value(QStringLiteral("CODIGOVENDEDOR"));
            if (progress)
                progress(QString(), QStringLiteral("Ped.") + number.toString());
            // A DbError inside gives up the rest of this order and no more. Rows already written
            // stay, hence INCOMPLETO in the message. The next order sets the same columns again,
            // so nothing of a half-filled row is carried over.
            try {
                capPed.set("PEDIDO", number);
                capPed.set("CODEMP", o.value(QStringLiteral("CODIGOFORNECEDOR")));
                capPed.set("CODCLI", o.value(QStringLiteral("CODIGOCLIENTE")));
                capPed.set("CODVEN", sellerOfOrder);
                capPed.set("DATPED", dateText(o.value(QStringLiteral("DATAPEDIDO"))));
                capPed.set("CNPJCLI", customers("CGC"));
                capPed.set("COLECAO", o.value(QStringLiteral("COLECAO")));
                capPed.set("OB1", RemoteUpdateFormat::memoText(o.value(QStringLiteral("OBSERVACAO"))));
                capPed.set("OB2", QStringLiteral(" "));
                capPed.set("NOMCLI", customers("Nome"));
                capPed.set("FORPAG", o.value(QStringLiteral("FORMAPAGAMENTO")));
                capPed.set("TABELA", o.value(QStringLiteral("TABELA")));
                capPed.set("CONPAG", o.value(QStringLiteral("CONDICAOPAGAMENTO")));
                capPed.set("DESVAL", 0.0);
                capPed.set("DESPER", 0.0);
                capPed.set("QTDTOT", real(o.value(QStringLiteral("QTDTOTAL"))));
                capPed.set("VALTOT", real(o.value(QStringLiteral("VALORPEDIDO"))));
                capPed.set("SEL", QStringLiteral("0"));
                capPed.set("DESMUL", o.value(QStringLiteral("DESMUL")));
                capPed.set("ENVIADO", QStringLiteral(" "));
                capPed.set("CodTra", o.value(QStringLiteral("CODIGOTRANSPORTADORA")));
                capPed.appendOrThrow();
                // Counted once the header is in, so an order whose items fail later is counted
                // here and also listed in skipped.
                ++r.orders;

                const QVariantMap order{{QStringLiteral("P"), number}};
                // the item discounts of the order, handed out by item number in their order
                QHash<int, QList<QSqlRecord>> discountsOf;
                Source d(main, QStringLiteral("select * from PERMUL where PEDIDO = :P order by PEDIDO, SEQ"), order);
                while (d.next())
                    discountsOf[d("Item").toInt()] << d.row();
                Source items(main, QStringLiteral("select * from IMPPED where PEDIDO = :P order by ITEM"), order);
                while (items.next()) {
                    // Runs on over all orders of the build, whereas ITEM is the number within the
                    // order.
                    corPed.set("SEQ", ++itemCounter);
                    corPed.set("PEDIDO", items("PEDIDO"));
                    corPed.set("ITEM", items("ITEM"));
                    corPed.set("CODVEN", sellerOfOrder);
                    corPed.set("CODEMP", o.value(QStringLiteral("CODIGOFORNECEDOR")));
                    corPed.set("CLASSE", items("Classe"));
                    corPed.set("SEQUSUARIO", items("SeqUsuario"));
                    corPed.set("CODPRO", items("PRODUTO"));
                    corPed.set("DESPRO", items("DESCRICAO"));
                    corPed.set("IPI", real(items("IPIPER")));
                    corPed.set("ST", real(items("SUBTRI")));
                    corPed.set("DESVAL", 0.0);
                    corPed.set("DESPER", real(items("PERCDES")));
                    corPed.set("QUANTIDADE", real(items("QTDTOTAL")));
                    corPed.set("VALBRU", real(items("VALORDIGITADO")));
                    corPed.set("VALUNI", real(items("PrecoUnitario")));
                    corPed.set("VALTOT", real(items("PRECOTOTAL")));
                    corPed.set("TIPO", items("TIPO"));
                    // Source caches columns by pointer, so these fixed literals are looked up once
                    // per order and reused for its other items.
                    static const char* const sizes[] = {"T1", "T2", "T3", "T4", "T5", "T6", "T7", "T8",
                                                        "T9", "T10", "T11", "T12", "T13", "T14", "T15"};
                    for (const char* t : sizes)
                        corPed.set(t, real(items(t)));
                    corPed.set("COR", items("COR"));
                    corPed.appendOrThrow();
                    ++r.items;
                    // An item without discounts gets an empty list. A discount whose ITEM matches
                    // no item of the order is not sent.
                    for (const QSqlRecord& x : discountsOf.value(items("ITEM").toInt())) {
                        perMul.set("PEDIDO", x.value(QStringLiteral("PEDIDO")));
                        perMul.set("CODVEN", sellerOfOrder);
                        perMul.set("ITEM", x.value(QStringLiteral("ITEM")));
                        perMul.set("PRODUTO", x.value(QStringLiteral("PRODUTO")));
                        perMul.set("COR", x.value(QStringLiteral("COR")));
                        perMul.set("SEQ", x.value(QStringLiteral("SEQ")));
                        perMul.set("PERCENTUAL", real(x.value(QStringLiteral("PERCENTUAL"))));
                        perMul.appendOrThrow();
                    }
                }
                // These rows carry no ITEM: they belong to the order as a whole and are written
                // once, after its items.
                Source f(main, QStringLiteral("select * from PERMULFIN where PEDIDO = :P order by SEQ"), order);
                while (f.next()) {
                    perMulFin.set("PEDIDO", f("PEDIDO"));
                    perMulFin.set("CODVEN", sellerOfOrder);
                    perMulFin.set("SEQ", f("SEQ"));
                    perMulFin.set("PERCENTUAL", real(f("PERCENTUAL")));
                    perMulFin.appendOrThrow();
                }
            } catch (const DbError& e) {
                // Noted and not rethrown, so the commit below still takes place with the other
                // orders.
                r.skipped << QStringLiteral("PEDIDO %1 INCOMPLETO: %2").arg(number.toString(), e.logged());
            }
        }
    }
    tx.commit();
    return r;
}

void PhoneDataBuilder::FindOrAddPhoneCity(const QString& name)
{
    // Trimmed before the search, so that a name with blanks around it does not become a second
    // city.
    QString trimmed = name.trimmed();
    if (trimmed.isNull())
        trimmed = QStringLiteral(""); // an empty name, not NULL
    const QVariantMap p{{QStringLiteral("Nome"), trimmed}};
    {
        // The inner scope closes this query before the table is written to.
        QSqlQuery found = Sql::exec(phone_, QStringLiteral("SELECT ID FROM CIDADES WHERE Nome = :Nome"), p);
        if (found.next())
            return;
    }
    // a failure goes to the caller: an unread maximum is not an empty table
    int id = 1;
    // The maximum of an empty table is NULL, so the first city gets 1; later ones get the highest
    // ID plus one, 57 giving 58.
    const QVariant max = Sql::scalar(phone_, QStringLiteral("SELECT MAX(ID) AS MaxID FROM CIDADES"));
    if (!max.isNull())
        id = max.toInt() + 1;
    Sql::exec(phone_, Sql::insertSql(QStringLiteral("Cidades"), {QStringLiteral("ID"), QStringLiteral("NOME")}),
              {{QStringLiteral("ID"), id}, {QStringLiteral("NOME"), trimmed}});
}

int PhoneDataBuilder::BuildPostalCodes()
{
    TxGuard tx(phone_);
    QSqlDatabase& db = tx.db();
    // Recreating and filling share one transaction, so a failure halfway does not commit a partly
    // filled table.
    PD::recreate(db, PD::postalCodeTable());
    Appender cep(db, "Cep");
    int rows = 0;
    Source source(dm_.KalmetQuibTransFB(), QStringLiteral("select * from CEPQUIB order by CEP"));
    while (source.next()) {
        const QVariant code = source("CEP");
        if (progress)
            progress(QStringLiteral("CEP"), code.toString());
        cep.set("CEP", code);
        cep.set("Logradouro", source("LOGRADOURO"));
        cep.set("Bairro", source("BAIRRO"));
        cep.set("Cidade", source("CIDADE"));
        cep.set("Uf", source("UF"));
        // A refused row ends the run, so the count returned is the number of rows written.
        cep.appendOrThrow();
        ++rows;
    }
    tx.commit();
    return rows;
}

/*
 * Brings the phone app's orders from the transfer server, or from the work folder alone, into the
 * main database. The staging tables are rebuilt first, the files are downloaded and staged, and
 * each phone order is then stored in a transaction of its own with its customer, items, discounts
 * and register entries. The set of stored keys built along the way decides at the end which files
 * leave the server, so removal has to come last. The received register is what keeps an order from
 * being stored twice, across receives and workstations. A refused order is reported and the loop
 * goes on with the next.
 */
#include "exchange/phone_order_receive.h"

#include "data/best_effort.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "exchange/dm_servidor.h"
#include "exchange/phone_folder_name.h"
#include "exchange/phone_order_download.h"
#include "exchange/phone_order_recalc.h"
#include "exchange/received_register.h"
#include "exchange/staged_rows.h"
#include "orders/model/sales_document_kind.h"
#include "orders/store/document_numbers.h"
#include "platform/core/app_paths.h"
#include "platform/core/money.h"
#include "platform/net/ftp_settings.h"
#include "platform/text/cp1252.h"
#include "registries/customers/customer_store.h"
#include "ui/messages.h"

#include <QDate>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlRecord>
#include <cmath>
#include <optional>

namespace {

using StagedFile = ReceivedOrdersStaging::StagedFile;

// One staged order with its rows: what one file brought of it.
struct StagedOrder {
    // The number the phone gave. The stored order gets a number of its own and keeps this one in
    // PEDIDOVENDEDOR.
    int phoneNumber = 0;
    QString file; // the work folder's name of the file it came in
    QVariantMap header;
    QList<QVariantMap> items, discounts, finals;
};

// Gathers the child rows of one staged header. File and number are both needed in the filter,
// since the same number can be staged from several files and their rows must not be mixed.
StagedOrder readStaged(const QSqlDatabase& lite, const QVariantMap& header)
{
    StagedOrder s;
    s.header = header;
    s.phoneNumber = header.value(QStringLiteral("PEDIDO")).toInt();
    s.file = header.value(QStringLiteral("ARQUIVO")).toString();
    const QVariantMap byOrder{{QStringLiteral("Arquivo"), s.file}, {QStringLiteral("Pedido"), s.phoneNumber}};
    // The order by SEQ matters beyond display: the last item of this list names the company whose
    // options price the whole order.
    s.items = StagedRows::rowsOf(lite, QStringLiteral("select * from CORPED where ARQUIVO = :Arquivo and PEDIDO = :Pedido order by SEQ"),
                                 byOrder);
    s.discounts = StagedRows::rowsOf(lite, QStringLiteral("select * from PERMUL where ARQUIVO = :Arquivo and PEDIDO = :Pedido"), byOrder);
    s.finals = StagedRows::rowsOf(lite, QStringLiteral("select * from PERMULFIN where ARQUIVO = :Arquivo and PEDIDO = :Pedido"), byOrder);
    return s;
}

// One phone order: a seller's phone numbers its own orders, so the seller and the number
// name it. A phone that sent it again (in another file) staged it once per file: one order,
// stored once, entered in the register under every file that brought it.
struct PhoneOrder {
    // Seller and number together are the identity. Two sellers may both have an order 10, and
    // those are two different orders.
    int seller = 0;
    int number = 0;
    QList<QVariantMap> versions; // the staged headers, in file order
};

// The staged headers (ordered by number and file) gathered into phone orders, in that order.
QList<PhoneOrder> phoneOrders(const QList<QVariantMap>& headers)
{
    QList<PhoneOrder> out;
    // Maps (seller, number) to a position in the output list; a position stays right when the list
    // grows, where a pointer into it might not. Headers (3, 10, a.xml), (4, 10, b.xml), (3, 10,
    // c.xml) give two orders: seller 3 with the versions a.xml and c.xml, then seller 4 with
    // b.xml.
    QHash<std::pair<int, int>, qsizetype> at;
    for (const QVariantMap& h : headers) {
        const int seller = h.value(QStringLiteral("CODVEN")).toInt();
        const int number = h.value(QStringLiteral("PEDIDO")).toInt();
        const auto found = at.constFind({seller, number});
        if (found != at.constEnd()) {
            out[*found].versions << h;
            continue;
        }
        at.insert({seller, number}, out.size());
        out << PhoneOrder{seller, number, {h}};
    }
    return out;
}

// A four-decimal amount; 0 for what does not read.
double amount(const QVariant& v) { return Money::fromDouble(v.toDouble()).toDouble(); }
// A quantity rounded to a whole number, halves to even.
double whole(const QVariant& v) { return std::nearbyint(v.toDouble()); }
// The fallback replaces a null alone; an empty text that is not null is kept empty.
QString textOr(const QVariant& v, const QString& fallback) { return v.isNull() ? fallback : v.toString(); }

// A customer registered from the staged customer row of the order's CNPJ.
QVariantMap newCustomer(const QVariantMap& c, const QVariantMap& order, int code)
{
    const auto t = [&c](const char* col) { return c.value(QString::fromLatin1(col)).toString(); };
    // The three memo columns take the placeholder as the bytes memoBytes makes, while the plain
    // text columns further down take it as a string.
    const QByteArray dots = CustomerStore::memoBytes(QStringLiteral(".."));
    const QString dd = QStringLiteral("..");
    // The staged row has one address, so it fills the main, billing (Cob) and delivery (Ent)
    // columns alike. CNPJ goes into CGC, the column the order's customer lookup searches, so the
    // next order with the same CNPJ finds this customer instead of registering another.
    QVariantMap v{
        {QStringLiteral("Codigo"), code}, {QStringLiteral("Nome"), t("NOME")}, {QStringLiteral("NomeFan"), t("NOMEFAN")},
        {QStringLiteral("DataCadastro"), QDate::currentDate()}, {QStringLiteral("Ie"), t("IE")},
        {QStringLiteral("CGC"), t("CNPJ")}, {QStringLiteral("Contato"), t("CONTATO")}, {QStringLiteral("Rua"), t("ENDERECO")},
        {QStringLiteral("Bairro"), t("BAIRRO")}, {QStringLiteral("Cidade"), t("CIDADE")}, {QStringLiteral("Uf"), t("UF")},
        {QStringLiteral("Cep"), t("CEP")}, {QStringLiteral("Telefone"), t("TELEFONE")}, {QStringLiteral("Fax"), t("CELULAR")},
        {QStringLiteral("Email"), t("EMAIL")},
        {QStringLiteral("RuaCob"), t("ENDERECO")}, {QStringLiteral("BairroCob"), t("BAIRRO")},
        {QStringLiteral("CidadeCob"), t("CIDADE")}, {QStringLiteral("UfCob"), t("UF")}, {QStringLiteral("CepCob"), t("CEP")},
        {QStringLiteral("TelefoneCob"), t("TELEFONE")}, {QStringLiteral("FaxCob"), t("CELULAR")},
        {QStringLiteral("CGCCob"), t("CNPJ")}, {QStringLiteral("IeCob"), t("IE")},
        {QStringLiteral("RuaEnt"), t("ENDERECO")}, {QStringLiteral("CidadeEnt"), t("CIDADE")},
        {QStringLiteral("BairroEnt"), t("BAIRRO")}, {QStringLiteral("UfEnt"), t("UF")}, {QStringLiteral("CepEnt"), t("CEP")},
        {QStringLiteral("CgcEnt"), t("CNPJ")}, {QStringLiteral("IeEnt"), t("IE")},
        {QStringLiteral("Observacao"), dots}, {QStringLiteral("ReferenciaComercial"), dots},
        {QStringLiteral("ReferenciaRepresentante"), dots},
        {QStringLiteral("CodigoTransportadora"), order.value(QStringLiteral("CODTRA")).toInt()},
        {QStringLiteral("CodVen"), order.value(QStringLiteral("CODVEN")).toInt()},
        {QStringLiteral("EmailConCompra"), t("EMAIL")},
        {QStringLiteral("Numero"), t("NUMERO")}, {QStringLiteral("NumeroCob"), t("NUMERO")},
        {QStringLiteral("NumeroEnt"), t("NUMERO")}, {QStringLiteral("Complemento"), t("COMPLEMENTO")},
        {QStringLiteral("ComplementoCob"), t("COMPLEMENTO")}, {QStringLiteral("ComplementoEnt"), t("COMPLEMENTO")},
    };
    for (const char* zero : {"CodigoRegiao", "Situacao", "Selecionado", "CodGru", "SitIpi", "SitEmail", "TipPed"})
        v.insert(QString::fromLatin1(zero), 0);
    // Text columns the staged customer has no value for get the ".." placeholder rather than
    // staying unset.
    for (const char* two : {"ContatoCompra", "TelefoneConCompra", "FaxConCompra", "ContatoFinanceiro",
                            "TelefoneConFinanceiro", "FaxConFinanceiro", "EmailConFinanceiro", "Suframa", "Site"})
        v.insert(QString::fromLatin1(two), dd);
    return v;
}

// Builds the main table's header row from a staged one. The company's sequence goes in twice, as
// text in PEDIDOREP and as a number in PEDSEQREP, and the two have to agree.
QVariantMap headerRow(const StagedOrder& s, int number, int customer, const QString& contato, int companySeq)
{
    const QVariantMap& h = s.header;
    const auto v = [&h](const char* col) { return h.value(QString::fromLatin1(col)); };
    bool codTraOk = false;
    // The flag tells a real code from an unreadable one, as toInt gives 0 for both a zero and a
    // failure. A CODTRA of 12 is written as "12" in the text column; a null or a non-numeric one
    // leaves a blank there and 0 in CODIGOTRANSPORTADORA.
    const int codTra = v("CODTRA").toInt(&codTraOk);
    QVariantMap row{
        {QStringLiteral("PEDIDO"), number},
        {QStringLiteral("PEDIDOREP"), QString::number(companySeq)},
        {QStringLiteral("PEDIDOVENDEDOR"), s.phoneNumber},
        {QStringLiteral("CODIGOVENDEDOR"), v("CODVEN").toInt()},
        {QStringLiteral("CODIGOCLIENTE"), customer},
        {QStringLiteral("CODIGOFORNECEDOR"), v("CODEMP").toInt()},
        {QStringLiteral("CODIGOTRANSPORTADORA"), codTra},
        {QStringLiteral("DATAPEDIDO"), v("DATPED").toDate()},
        {QStringLiteral("DATAENTREGA"), codTraOk && !v("CODTRA").isNull() ? QString::number(codTra) : QStringLiteral(" ")},
        {QStringLiteral("COMPRADOR"), contato},
        {QStringLiteral("FORMAPAGAMENTO"), textOr(v("FORPAG"), QStringLiteral(" "))},
        {QStringLiteral("OBSERVACAO"), cp1252::encode(v("OB1").toString() + u' ' + v("OB2").toString())},
        {QStringLiteral("OBSERVACAONOTA"), QStringLiteral("..")},
        {QStringLiteral("CONDICAOPAGAMENTO"), v("CONPAG").toString()},
        {QStringLiteral("VALORPEDIDO"), amount(v("VALTOT"))},
        {QStringLiteral("QTDTOTAL"), amount(v("QTDTOT"))},
        {QStringLiteral("COLECAO"), v("COLECAO").toString()},
        {QStringLiteral("TABELA"), v("TABELA").toString()},
        {QStringLiteral("DESMUL"), v("DESMUL").toString()},
        {QStringLiteral("PEDSEQREP"), companySeq},
        {QStringLiteral("REAJUSTECONDICIONAL"), QStringLiteral(".")},
        {QStringLiteral("FORMAAPL"), QStringLiteral(".")},
        {QStringLiteral("MOTIVO"), QStringLiteral(".")},
        {QStringLiteral("REFERENCIA"), QStringLiteral(".")},
        {QStringLiteral("FRETE"), QStringLiteral(" ")},
        {QStringLiteral("SEL"), QStringLiteral(" ")},
        {QStringLiteral("ORDCOM"), QStringLiteral("0")},
        {QStringLiteral("TABIND"), QVariant()},
        {QStringLiteral("DATAPROGRAMACAO"), QVariant(QMetaType(QMetaType::QDate))},
    };
    // Numeric columns not taken from the phone start at zero. The recalculation runs after this
    // row is inserted, so it works on a complete header.
    for (const char* zero : {"VALORENTREGUE", "VALORCOMISSAO", "SALDOPEDIDO", "SALDOCOMISSAO", "TOTIPI", "TOTDES",
                             "COMISSAOVENDEDOR", "COMISSAOPAGAVENDEDOR", "PERCAPL", "PERAJU", "DIF", "TOTSUBTRI",
                             "DIFIPI", "PERFAT", "PERCOMREP", "PERNFPF", "VALORPF", "VALORPD", "VALDESDIG",
                             "PERCOMVEN", "VALPEDCOM", "LANCADO", "REAJUSTE", "ESTADO", "BORDERO", "CANCELADO", "COTA",
                             "PROGRAMADO", "ENTFAT", "REDESPACHE"})
        row.insert(QString::fromLatin1(zero), 0);
    return row;
}

// Builds the main table's item row. SEQ and ITEM both come from the staged ITEM; the staged SEQ
// serves for the reading order alone. Quantities are rounded to whole numbers, while PRECOUNITARIO
// and PRECOTOTAL pass with the decimals they were sent with.
QVariantMap itemRow(const QVariantMap& i, int number)
{
    const auto v = [&i](const char* col) { return i.value(QString::fromLatin1(col)); };
    QVariantMap row{
        {QStringLiteral("PEDIDO"), number},
        {QStringLiteral("FORNECEDOR"), v("CODEMP").toInt()},
        {QStringLiteral("CLASSE"), v("CLASSE").toInt()},
        {QStringLiteral("SEQUSUARIO"), v("SEQUSUARIO").toInt()},
        {QStringLiteral("COR"), v("COR").toString()},
        {QStringLiteral("SEQ"), v("ITEM").toInt()},
        {QStringLiteral("ITEM"), v("ITEM").toInt()},
        {QStringLiteral("PRODUTO"), v("CODPRO").toString()},
        {QStringLiteral("QTDTOTAL"), whole(v("QUANTIDADE"))},
        {QStringLiteral("PRECOUNITARIO"), v("VALUNI").toDouble()},
        {QStringLiteral("PRECOTOTAL"), v("VALTOT").toDouble()},
        {QStringLiteral("DESCRICAO"), v("DESPRO").toString()},
        {QStringLiteral("TIPO"), v("TIPO").toString()},
        {QStringLiteral("PERCDES"), amount(v("DESPER"))},
        {QStringLiteral("IPI"), 0},
        {QStringLiteral("IPIPER"), amount(v("IPI"))},
        {QStringLiteral("VALORDIGITADO"), amount(v("VALBRU"))},
        {QStringLiteral("DES"), textOr(v("DESMUL"), QStringLiteral(" "))},
        {QStringLiteral("COMPLEMENTO"), QStringLiteral(".")},
        {QStringLiteral("UNIDADE"), QStringLiteral(".")},
        {QStringLiteral("SUBTRI"), amount(v("ST"))},
        {QStringLiteral("VALLIQCOMIMP"), 0},
        {QStringLiteral("CODESC"), 0},
        {QStringLiteral("COMDES"), QByteArray(".")},
    };
    // T1 to T15 are rounded the same way as QTDTOTAL; a column that is missing or null in the
    // staged row gives 0.
    for (int t = 1; t <= 15; ++t)
        row.insert(QStringLiteral("T%1").arg(t), whole(i.value(QStringLiteral("T%1").arg(t))));
    return row;
}

// Why an order is not written; it refuses that order alone, its files staying on the server.
struct OrderStop {
    // The full text for the user, already put together by refusal(), so the catching side shows it
    // without adding to it.
    QString message;
};

// The staged customer of the order's CNPJ: the one its own file brought, else one another
// file of this receive brought.
std::optional<QVariantMap> stagedCustomer(const QList<QVariantMap>& staged, const QString& file)
{
    // The rows arrive ordered by file. For an order of b.xml, rows from a.xml and b.xml give the
    // one of b.xml; rows from a.xml and c.xml give the one of a.xml, the first.
    for (const QVariantMap& c : staged)
        if (c.value(QStringLiteral("ARQUIVO")).toString() == file)
            return c;
    // first() must not be called on an empty list; the empty optional lets the caller refuse the
    // order instead.
    if (staged.isEmpty())
        return std::nullopt;
    return staged.first();
}

// What names a phone order to the user: the phone's number, its seller and the file(s).
QString orderNamed(int seller, int phoneNumber, const QString& files)
{
    // The file names are filled in last because each arg() call replaces the lowest marker left in
    // the text: a name containing "%2" put in earlier would be taken for a marker.
    return QStringLiteral("PEDIDO %1 DO CELULAR DO VENDEDOR %2 (ARQUIVO %3)").arg(phoneNumber).arg(seller).arg(files);
}

QString refusal(int seller, int phoneNumber, const QString& file, const QString& why)
{
    // The reason is joined with + and not with arg(), so percent signs in a database error or a
    // file name come through unchanged.
    return orderNamed(seller, phoneNumber, file) + QStringLiteral(": ") + why
        + QStringLiteral(" - O PEDIDO NÃO FOI IMPORTADO E O ARQUIVO FICA NO SERVIDOR");
}

// The staged items whose product (company, class and sequence) is not registered, named.
QStringList unknownProducts(const QSqlDatabase& trans, const QList<QVariantMap>& items)
{
    // Collects a message per missing product instead of stopping at the first, so the user can
    // register all of them before the next receive. A product missing on two items is named twice.
    QStringList out;
    for (const QVariantMap& i : items) {
        const auto v = [&i](const char* col) { return i.value(QString::fromLatin1(col)); };
        if (Sql::scalar(trans,
                        QStringLiteral("select count(*) from PRODUTO where COD_LINHA = :E and COD_CLASSE = :C and SEQ_USUARIO = :S"),
                        {{QStringLiteral("E"), v("CODEMP").toInt()}, {QStringLiteral("C"), v("CLASSE").toInt()},
                         {QStringLiteral("S"), v("SEQUSUARIO").toInt()}})
                .toInt()
            == 0)
            out << QStringLiteral("O PRODUTO %1 (EMPRESA %2, CLASSE %3, SEQUÊNCIA %4) NÃO ESTÁ CADASTRADO")
                       .arg(v("CODPRO").toString())
                       .arg(v("CODEMP").toInt())
                       .arg(v("CLASSE").toInt())
                       .arg(v("SEQUSUARIO").toInt());
    }
    return out;
}

// Ties an order number to the contents of the file that carried it: hash "ab12" and number 57 give
// "ab12/57". takeWorkFolder fills the stored set with these keys and receive looks them up, so
// both must build them here.
QString storedKey(const QString& sha, int phoneNumber) { return sha + u'/' + QString::number(phoneNumber); }

} // namespace

PhoneOrderReceive::PhoneOrderReceive(TDMTab& dm, TDMServidor& phone) : dm_(dm), phone_(phone) {}

PhoneOrderReceive::Outcome PhoneOrderReceive::receive()
{
    QString name;
    try {
        name = PhoneFolderName(dm_.KalmetQuib()).load();
    } catch (const DbError& e) {
        // no row is the message below; a name that cannot be read is no missing name
        ShowMessageForm(e.logged());
        return {};
    }
    // An empty name is passed on; the overload warns about it and still goes ahead.
    return receive(name, Net::FtpSettings::phoneServerAccount(Net::FtpSettings::PhoneUse::CheckOrDownload));
}

// Opens the staging database and rebuilds its tables; it has to succeed before takeWorkFolder may
// use them. A failure arrives as a returned text or as a DbError, and either way it is shown here,
// so callers just return on false.
bool PhoneOrderReceive::rebuildStaging()
{
    if (const QString why = phone_.openReceivedOrders(true); !why.isEmpty()) {
        Messages::plain(why);
        return false;
    }
    // Fetched after openReceivedOrders has succeeded, since that call is what opens the staging
    // database.
    QSqlDatabase lite = phone_.FDConnLite();
    ReceivedOrdersStaging staging(lite);
    try {
        if (const QString refused = staging.rebuild(); !refused.isEmpty()) {
            Messages::plain(refused);
            return false;
        }
    } catch (const DbError& e) {
        Messages::plain(e.logged());
        return false;
    }
    return true;
}

// Stages the work folder's files and stores their orders one by one. The result carries the files
// with their status, the keys of the orders that are stored, and stopped, which is set when
// staging or reading the staged headers fails. A refused order does not set it.
PhoneOrderReceive::Taken PhoneOrderReceive::takeWorkFolder(Outcome& out)
{
    Taken t;
    QSqlDatabase lite = phone_.FDConnLite();
    ReceivedOrdersStaging staging(lite);
    // stage
    QSqlDatabase main = dm_.KalmetQuib();
    try {
        // The register's table must exist before the import below asks the register about the
        // files.
        ReceivedRegister::ensureTable(main);
        const ReceivedRegister reg(main);
        // The register is handed in as a check, which is how a file whose contents were taken
        // before can come back as AlreadyImported instead of being staged again.
        t.files = staging.ImportPhoneXml(AppPaths::ftpDir(), AppPaths::ftpReceivedDir(), ReceivedOrdersStaging::registeredIn(reg));
    } catch (const DbError& e) {
        Messages::plain(e.logged());
        t.stopped = true;
        return t;
    }
    for (const StagedFile& f : t.files)
        if (!f.message.isEmpty())
            Messages::plain(f.message);

    // each phone order in one transaction
    const SalesDocumentKind& kind = SalesDocumentKind::order();
    QList<PhoneOrder> orders;
    try {
        // Sorting by number and then file gives phoneOrders its versions in file order, and that
        // is the order in which they are tried later.
        orders = phoneOrders(StagedRows::rowsOf(lite, QStringLiteral("select * from CapPed order by PEDIDO, ARQUIVO")));
    } catch (const DbError& e) {
        Messages::plain(e.logged());
        t.stopped = true;
        return t;
    }
    // Holds pointers into t.files, so that list must not change until the order loop is over.
    // Files with another status are left out, and looking up their name gives a null pointer.
    QHash<QString, const StagedFile*> fileNamed;
    for (const StagedFile& f : t.files)
        if (f.status == StagedFile::Status::Staged)
            fileNamed.insert(f.name, &f);

    // One file's version of a phone order written, with its customer and its entries in the
    // register under every file that brought the order; the new number. Throws OrderStop or
    // DbError, with nothing of it stored.
    const auto store = [&](const StagedOrder& s, const QList<const StagedFile*>& sources) {
        // Declared outside the try because the catch below needs it to give the number back.
        DocumentNumbers numbers(dm_, kind);
        try {
            // what the order names must be registered before anything of it is written
            const int company = s.header.value(QStringLiteral("CODEMP")).toInt();
            const int seller = s.header.value(QStringLiteral("CODVEN")).toInt();
            const QSqlDatabase trans = dm_.KalmetQuibTransFB();
            // The order takes the company's PEDSEQ plus one as its company sequence: 41 gives 42.
            // No row means the company is not registered, and the order is refused before a number
            // is reserved.
            QSqlQuery rep = Sql::exec(trans, QStringLiteral("select PEDSEQ from REPRES where CODIGO = :C"), {{QStringLiteral("C"), company}});
            if (!rep.next())
                throw OrderStop{refusal(seller, s.phoneNumber, s.file,
                                        QStringLiteral("%1 - A EMPRESA %2 NÃO ESTÁ CADASTRADA").arg(QString::fromLatin1(kNoCompany)).arg(company))};
            const int companySeq = rep.value(0).toInt() + 1;
            // Closes this read before further statements run on the connection.
            rep.finish();
            if (Sql::scalar(trans, QStringLiteral("select count(*) from VENDEDOR where CODIGO = :V"), {{QStringLiteral("V"), seller}}).toInt() == 0)
                throw OrderStop{refusal(seller, s.phoneNumber, s.file, QStringLiteral("O VENDEDOR %1 NÃO ESTÁ CADASTRADO").arg(seller))};
            if (const QStringList unknown = unknownProducts(trans, s.items); !unknown.isEmpty())
                throw OrderStop{refusal(seller, s.phoneNumber, s.file, unknown.join(QStringLiteral("; ")))};

            // a new customer takes the last code + 1; another workstation taking it meanwhile
            // sends the whole order round again
            const int number = numbers.reserve();
            // The body can run more than once, with another newCode each time, so everything it
            // decides is local to it. The customer is looked up again on each round: if the other
            // workstation has just registered this CNPJ, the next round finds that customer and
            // leaves newCode unused.
            saveWithNextKey(main, QStringLiteral("CLIENTE"), QStringLiteral("CODIGO"), [&](QSqlDatabase& db, int newCode) {
                const QString cnpj = s.header.value(QStringLiteral("CNPJCLI")).toString();
                int customer = 0;
                QString contato;
                // Several customers may share a CNPJ; the lowest code wins, so codes 12 and 40
                // give 12 on every receive.
                QSqlQuery cli = Sql::exec(db, QStringLiteral("select first 1 CODIGO, CONTATO from CLIENTE where CGC = :Cgc order by CODIGO"),
                                          {{QStringLiteral("Cgc"), cnpj}});
                if (cli.next()) {
                    customer = cli.value(0).toInt();
                    contato = cli.value(1).toString();
                    cli.finish();
                } else {
                    cli.finish();
                    const std::optional<QVariantMap> staged = stagedCustomer(
                        StagedRows::rowsOf(lite, QStringLiteral("select * from Clientes where CNPJ = :Cnpj order by ARQUIVO"),
                                           {{QStringLiteral("Cnpj"), cnpj}}),
                        s.file);
                    // Refused here the number is already reserved; the exception passes through
                    // the outer catch, which gives it back.
                    if (!staged)
                        throw OrderStop{refusal(seller, s.phoneNumber, s.file,
                                                QStringLiteral("O CLIENTE %1 NÃO ESTÁ CADASTRADO NEM VEIO NO ARQUIVO").arg(cnpj))};
                    customer = newCode;
                    contato = staged->value(QStringLiteral("CONTATO")).toString();
                    // Called when the code is chosen and not yet inserted, the gap in which
                    // another workstation could take it.
                    if (beforeCustomerInsert)
                        beforeCustomerInsert(newCode);
                    CustomerStore::insertRow(db, newCustomer(*staged, s.header, customer));
                }
                // A key clash in this part concerns the order or its register entries, not the
                // customer code, so trying a higher customer code would not cure it. It has to
                // reach the order loop, which checks whether the order was stored elsewhere.
                apartFromKey([&] {
                    // The header goes in ahead of its items and discounts, and all of them carry
                    // the same reserved number.
                    StagedRows::insert(db, kind.headerTable, headerRow(s, number, customer, contato, companySeq));
                    QList<QVariantMap> items, discounts, finals;
                    for (const QVariantMap& i : s.items)
                        items << itemRow(i, number);
                    for (const QVariantMap& d : s.discounts)
                        discounts << QVariantMap{{QStringLiteral("PEDIDO"), number}, {QStringLiteral("ITEM"), d.value(QStringLiteral("ITEM")).toInt()},
                                                 {QStringLiteral("PRODUTO"), d.value(QStringLiteral("PRODUTO")).toString()},
                                                 {QStringLiteral("COR"), d.value(QStringLiteral("COR")).toString()},
                                                 {QStringLiteral("SEQ"), d.value(QStringLiteral("SEQ")).toInt()},
                                                 {QStringLiteral("PERCENTUAL"), d.value(QStringLiteral("PERCENTUAL")).toDouble()}};
                    for (const QVariantMap& f : s.finals)
                        finals << QVariantMap{{QStringLiteral("PEDIDO"), number}, {QStringLiteral("SEQ"), f.value(QStringLiteral("SEQ")).toInt()},
                                              {QStringLiteral("PERCENTUAL"), f.value(QStringLiteral("PERCENTUAL")).toDouble()}};
                    StagedRows::insertAll(db, kind.itemTable, items);
                    StagedRows::insertAll(db, kind.discountTable, discounts);
                    StagedRows::insertAll(db, kind.finalDiscountTable, finals);
                    // priced by the company of the last staged item; an order without items keeps what was sent
                    if (!s.items.isEmpty())
                        if (const int itemCompany = s.items.last().value(QStringLiteral("CODEMP")).toInt(); itemCompany != 0)
                            RecalcOrderTotals(dm_, db, number, itemCompany);
                    // by its seller and number (a second workstation storing it meanwhile clashes
                    // here) and under every file that brought it
                    ReceivedRegister entries(db);
                    // Written through the same db as the order's rows, so order and entries are
                    // stored together or not at all. An order without its entry would be taken
                    // again at the next receive.
                    entries.add(ReceivedRegister::phoneSellerOrder(seller, s.phoneNumber), s.file,
                                QString::fromLatin1(ReceivedRegister::kOriginPhoneFile));
                    // An order 57 brought by a.xml and b.xml gets three entries in all: one for
                    // seller and number, and one for each file's hash with 57.
                    for (const StagedFile* f : sources)
                        entries.add(ReceivedRegister::phoneOrder(f->sha256, s.phoneNumber), f->name,
                                    QString::fromLatin1(ReceivedRegister::kOriginPhoneFile));
                });
            });
            // Placed after the save has returned, so a failed save goes to the catch with its
            // number still to be given back.
            numbers.headerStored();
            return number;
        } catch (...) {
            // Refusals thrown before reserve() come through here too, so release() is also called
            // when no number was taken.
            bestEffort("giving back the number reserved for an order not stored (it stays as a gap)", [&] {
                numbers.release();
            });
            // Rethrown unchanged, as the order loop treats OrderStop and DbError differently.
            throw;
        }
    };

    for (int o = 0; o < orders.size(); ++o) {
        const PhoneOrder& po = orders[o];
        QList<const StagedFile*> sources; // every file that brought it, in file order
        // A version whose file is not among the staged ones is skipped here, so sources can be
        // shorter than versions.
        for (const QVariantMap& v : po.versions)
            if (const StagedFile* f = fileNamed.value(v.value(QStringLiteral("ARQUIVO")).toString()))
                sources << f;
        // Marks the order as stored for all the files that brought it, not just the one whose
        // version was written. Call it only once the order is known to be in the database: these
        // keys are what lets a file be deleted from the server.
        const auto storedNow = [&] {
            for (const StagedFile* f : sources)
                t.stored.insert(storedKey(f->sha256, po.number));
        };
        QStringList names; // of the files that brought it
        for (const StagedFile* f : sources)
            names << f->name;
        // A phone order is its seller's and its number: one stored before (in an earlier
        // receive or by another workstation, from this file or another) is never stored again;
        // the files that brought it again are entered beside it, so they leave the server, and
        // a file other than the ones it was entered under is a resend, said. True when so.
        // Throws DbError.
        const auto takenBefore = [&] {
            // The register is asked afresh at each call. That matters for the second call, made
            // after a key clash, which has to see what the other workstation has entered since the
            // first.
            const ReceivedRegister reg(main);
            QList<const StagedFile*> unregistered;
            for (const StagedFile* f : sources)
                if (!reg.contains(ReceivedRegister::phoneOrder(f->sha256, po.number)))
                    unregistered << f;
            const ReceivedRegister::Key sellerKey = ReceivedRegister::phoneSellerOrder(po.seller, po.number);
            const bool bySeller = reg.contains(sellerKey);
            const auto storedBefore = [&] {
                // Fewer unregistered files than sources means at least one of them is entered with
                // this number: two sources with one entered gives 1 < 2. With none entered it is 2
                // < 2, and the search goes on below.
                if (bySeller || unregistered.size() < sources.size())
                    return true;
                // Last resort for an order with no entry at all: it is looked for by seller,
                // number, company, date and customer. Each version is tried, because those values
                // can differ from file to file.
                for (const QVariantMap& v : po.versions)
                    if (reg.phoneOrderStored(po.seller, po.number, v.value(QStringLiteral("CODEMP")).toInt(),
                                             v.value(QStringLiteral("DATPED")).toDate(), v.value(QStringLiteral("CNPJCLI")).toString()))
                        return true;
                return false;
            };
            if (!storedBefore())
                return false;
            // Nothing is written when the seller's entry and those of all the files are there
            // already. An order entered under a.xml that now comes in c.xml gets one new entry,
            // for c.xml, and one message.
            if (!unregistered.isEmpty() || !bySeller) {
                TxGuard tx(main);
                ReceivedRegister entries(main);
                // value(0) gives an empty text when there are no names, where indexing would be
                // invalid.
                if (!bySeller)
                    entries.add(sellerKey, names.value(0), QString::fromLatin1(ReceivedRegister::kOriginPhoneFile));
                for (const StagedFile* f : unregistered)
                    entries.add(ReceivedRegister::phoneOrder(f->sha256, po.number), f->name,
                                QString::fromLatin1(ReceivedRegister::kOriginPhoneFile));
                tx.commit();
            }
            // Said after the commit, so the user hears of a resend only when its entry is stored.
            for (const StagedFile* f : unregistered)
                ShowMessageForm(orderNamed(po.seller, po.number, f->name) + QStringLiteral(": JÁ FOI RECEBIDO ANTES E NÃO FOI GRAVADO DE NOVO"));
            storedNow();
            return true;
        };
        QStringList refusals;
        bool tryVersions = true;
        try {
            // If the register cannot be read, no version is tried: nobody could tell whether the
            // order is stored already, and writing it might duplicate it.
            tryVersions = !takenBefore();
        } catch (const DbError& e) {
            refusals << refusal(po.seller, po.number, names.join(QStringLiteral(", ")), e.logged());
            tryVersions = false;
        }
        // the versions in file order, until one is stored: a version refused (its customer,
        // company, seller or a product missing, a database refusal) leaves the next to try
        for (qsizetype v = 0; tryVersions && v < po.versions.size(); ++v) {
            const QString file = po.versions[v].value(QStringLiteral("ARQUIVO")).toString();
            try {
                // Read inside the try, so a version whose staged rows cannot be read counts as
                // refused and the next one gets its turn.
                const StagedOrder s = readStaged(lite, po.versions[v]);
                const int number = store(s, sources);
                out.imported << number;
                storedNow();
                // Refusals of earlier versions no longer matter. If a.xml was refused for a
                // missing product and b.xml is then stored, no refusal is shown and both files
                // count as stored.
                refusals.clear();
                tryVersions = false;
                if (afterOrder)
                    afterOrder(number);
            } catch (const OrderStop& stop) {
                refusals << stop.message;
            } catch (const DbError& e) {
                // another workstation storing it meanwhile: its entry clashed with ours
                QString why = e.logged();
                bool taken = false;
                // Only a key clash can mean that someone else stored the same order; for other
                // database errors the second look is skipped.
                if (isKeyClash(e)) {
                    try {
                        taken = takenBefore();
                    } catch (const DbError& again) {
                        // When the second look fails as well, both reasons go into the refusal,
                        // with the clash first.
                        why += QStringLiteral(" / ") + again.logged();
                    }
                }
                if (taken) {
                    refusals.clear();
                    // The order is in the database, so the remaining versions must not be tried.
                    break;
                }
                refusals << refusal(po.seller, po.number, file, QStringLiteral("NADA DELE FOI GRAVADO: ") + why);
            }
        }
        // Shown after the last version, one message for each version that was refused.
        for (const QString& r : refusals)
            ShowMessageForm(r);
        // Counts refused and already received orders too, so it runs from 1 up to the number of
        // orders.
        if (progress)
            progress(o + 1, int(orders.size()));
    }
    return t;
}

// Takes the files already lying in the work folder, with no network and nothing removed from the
// server. finished is set unless takeWorkFolder stopped; refused orders do not prevent it.
PhoneOrderReceive::Outcome PhoneOrderReceive::importWorkFolder()
{
    Outcome out;
    if (!rebuildStaging())
        return out;
    const Taken t = takeWorkFolder(out);
    if (!t.stopped) {
        ShowMessageForm(QString::fromLatin1(kDone));
        out.finished = true;
    }
    return out;
}

PhoneOrderReceive::Outcome PhoneOrderReceive::receive(const QString& agencyFolder, const Net::FtpAccount& account)
{
    Outcome out;
    // A warning and not a stop: serverFolder turns an empty name into plain "/PEDIDOS" and the
    // receive goes on there.
    if (agencyFolder.trimmed().isEmpty())
        ShowMessageForm(QString::fromLatin1(kNoFolder));
    const QString folder = PhoneOrderDownload::serverFolder(agencyFolder);
    // Runs the blocking transfer through the network hook when one is set. The lambdas fill local
    // variables by reference and the code reads them right after, so a hook must not return before
    // the work has finished.
    const auto onNetwork = [this](const std::function<void()>& work) {
        if (network)
            network(work);
        else
            work();
    };

    // Done before the download, so a staging database that cannot be opened ends the receive
    // without touching the server.
    if (!rebuildStaging())
        return out;

    // download: nothing leaves the server yet
    PhoneOrderDownload::Result got;
    onNetwork([&] { got = PhoneOrderDownload::DownloadPhoneOrders(folder, AppPaths::ftpDir(), account); });
    // Ends the receive before the work folder is looked at; files left there from earlier are not
    // taken in this run.
    if (!got.connected) {
        Messages::plain(got.connectError);
        return out;
    }
    for (const QString& m : got.messages)
        Messages::plain(m);
    Messages::plain(QString::fromLatin1(kDownloaded));
    // The local copy has a safe base name that may differ from the server's. Staging knows files
    // by the local name, while removal needs the server's, and this map leads back.
    QHash<QString, QString> serverNameOf; // local file name -> server name
    for (const auto& f : got.files)
        serverNameOf.insert(QFileInfo(f.localPath).fileName(), f.serverName);

    const Taken t = takeWorkFolder(out);
    // the server files whose orders are all stored go; the others wait for the next receive
    QStringList leaving;
    // A file goes when none of its orders is still open. With orders 5 and 6 of which 6 was
    // refused, the file stays, and the register entry of 5 keeps that one from being stored twice.
    // If reading the staged headers failed, no key was stored, so a staged file with orders stays
    // as well.
    for (const StagedFile& f : t.files) {
        const QString server = serverNameOf.value(f.name);
        // The work folder can hold files this download did not bring; they have no server name and
        // there is nothing to remove for them.
        if (server.isEmpty())
            continue;
        bool all = f.status == StagedFile::Status::AlreadyImported;
        if (f.status == StagedFile::Status::Staged) {
            all = true;
            for (int n : f.orders)
                all = all && t.stored.contains(storedKey(f.sha256, n));
        }
        if (all)
            leaving << server;
    }
    PhoneOrderDownload::Removal removal;
    onNetwork([&] { removal = PhoneOrderDownload::RemovePhoneOrderFiles(folder, leaving, account); });
    // Failing to remove is reported without undoing anything: the orders are stored, and a file
    // that stays is recognised by the register when it is fetched again.
    if (!removal.connectError.isEmpty())
        Messages::plain(QString::fromLatin1(PhoneOrderDownload::kFtpError) + removal.connectError);
    for (const QString& m : removal.messages)
        Messages::plain(m);
    // What was really taken off, which can be less than the files asked for.
    out.removed = removal.removed;
    if (!t.stopped) {
        ShowMessageForm(QString::fromLatin1(kDone));
        out.finished = true;
    }
    return out;
}

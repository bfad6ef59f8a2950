/*
 * Takes the orders waiting in the phone app's database file into the main database and marks them
 * in the file as taken. run() opens the file, probes its layout, adds unknown customers, then
 * handles the waiting orders one after another: duplicate check, number, header, items,
 * recalculation, register entry, and last the mark. The two databases share no transaction, so the
 * register entry, committed with the order, is what tells a later run that an unmarked order is
 * already in. Helpers that meet a bad value throw ImportFailure, which run() turns into a message.
 */
#include "exchange/phone_app_import.h"

#include "data/best_effort.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "exchange/dm_servidor.h"
#include "exchange/received_register.h"
#include "exchange/staged_rows.h"
#include "orders/model/sales_document_kind.h"
#include "orders/service/order_calculate.h"
#include "orders/store/document_numbers.h"
#include "platform/text/cp1252.h"
#include "registries/customers/customer_store.h"
#include "ui/messages.h"

#include <QDate>
#include <QSqlRecord>

namespace {

// A failure of the run: its cause, shown after the support message.
struct ImportFailure {
    QString cause;
};

// A value the import cannot do without.
QVariant required(const QVariantMap& row, const char* column, const QString& where)
{
    // A column missing from the row gives an invalid QVariant, which counts as null, so an absent
    // column, a NULL and a text of blanks end in the same failure. A zero passes, since its text
    // is "0".
    const QVariant v = row.value(QString::fromLatin1(column));
    if (v.isNull() || v.toString().trimmed().isEmpty())
        throw ImportFailure{QStringLiteral("%1: %2 SEM VALOR").arg(where, QLatin1String(column))};
    return v;
}

double requiredNumber(const QVariantMap& row, const char* column, const QString& where)
{
    bool ok = false;
    // Null and blank are already refused by required(), so a failure here means text that is no
    // number. The decimal sign is the point whatever the system locale: "12.5" is read, "12,5" is
    // refused.
    const double d = required(row, column, where).toDouble(&ok);
    if (!ok)
        throw ImportFailure{QStringLiteral("%1: %2 INVÁLIDO").arg(where, QLatin1String(column))};
    return d;
}

// Builds the whole CLIENTE row, with fixed fillers for what the phone does not send. The phone's
// one address is copied to the plain, Cob and Ent columns, and its one telephone also fills Fax
// and FaxConCompra.
QVariantMap customerRow(const QVariantMap& c, int code)
{
    const auto t = [&c](const char* col) { return c.value(QString::fromLatin1(col)).toString(); };
    const QByteArray dots = CustomerStore::memoBytes(QStringLiteral(".."));
    const QString dd = QStringLiteral("..");
    const QVariant none{QMetaType(QMetaType::QString)};
    // CGC must take the phone's CNPJ text unchanged, because importCustomers() and run() find
    // customers by comparing the two as they are. ContatoCompra comes from CONTA, not from
    // CONTATO.
    QVariantMap v{
        {QStringLiteral("Codigo"), code}, {QStringLiteral("Nome"), t("NOME")}, {QStringLiteral("NomeFan"), t("NOMEFAN")},
        {QStringLiteral("DataCadastro"), QDate::currentDate()}, {QStringLiteral("Ie"), t("IE")},
        {QStringLiteral("CGC"), t("CNPJ")}, {QStringLiteral("Contato"), t("CONTATO")}, {QStringLiteral("Rua"), t("ENDERECO")},
        {QStringLiteral("Bairro"), t("BAIRRO")}, {QStringLiteral("Cidade"), t("CIDADE")}, {QStringLiteral("Uf"), t("UF")},
        {QStringLiteral("Cep"), t("CEP")}, {QStringLiteral("Telefone"), t("TELEFONE")}, {QStringLiteral("Fax"), t("TELEFONE")},
        {QStringLiteral("Email"), t("EMAIL")},
        {QStringLiteral("RuaCob"), t("ENDERECO")}, {QStringLiteral("BairroCob"), t("BAIRRO")},
        {QStringLiteral("CidadeCob"), t("CIDADE")}, {QStringLiteral("UfCob"), t("UF")}, {QStringLiteral("CepCob"), t("CEP")},
        {QStringLiteral("TelefoneCob"), none}, {QStringLiteral("FaxCob"), none}, {QStringLiteral("CGCCob"), none},
        {QStringLiteral("IeCob"), none},
        {QStringLiteral("RuaEnt"), t("ENDERECO")}, {QStringLiteral("CidadeEnt"), t("CIDADE")},
        {QStringLiteral("BairroEnt"), t("BAIRRO")}, {QStringLiteral("UfEnt"), t("UF")}, {QStringLiteral("CepEnt"), t("CEP")},
        {QStringLiteral("CgcEnt"), none}, {QStringLiteral("IeEnt"), none},
        {QStringLiteral("Observacao"), dots}, {QStringLiteral("ReferenciaComercial"), dots},
        {QStringLiteral("ReferenciaRepresentante"), dots},
        {QStringLiteral("ContatoCompra"), t("CONTA")}, {QStringLiteral("TelefoneConCompra"), t("TELEFONE")},
        {QStringLiteral("FaxConCompra"), t("TELEFONE")},
        {QStringLiteral("CodVen"), c.value(QStringLiteral("CODVEN")).toInt()},
        {QStringLiteral("Numero"), t("NUMERO")}, {QStringLiteral("NumeroCob"), t("NUMERO")},
        {QStringLiteral("NumeroEnt"), t("NUMERO")}, {QStringLiteral("Complemento"), t("COMPLEMENTO")},
        {QStringLiteral("ComplementoCob"), t("COMPLEMENTO")}, {QStringLiteral("ComplementoEnt"), t("COMPLEMENTO")},
    };
    // insert() replaces an existing value, so a column given a real value in the map above must
    // not stay in these two lists.
    for (const char* zero : {"CodigoTransportadora", "CodigoRegiao", "Situacao", "Selecionado", "CodGru", "SitIpi",
                             "SitEmail", "TipPed"})
        v.insert(QString::fromLatin1(zero), 0);
    for (const char* two : {"ContatoFinanceiro", "TelefoneConFinanceiro", "FaxConFinanceiro", "EmailConFinanceiro",
                            "EmailConCompra", "Suframa", "Site"})
        v.insert(QString::fromLatin1(two), dd);
    return v;
}

// Throws when the seller, company, date or total is missing. run() calls it inside the order's
// transaction, so such an order is undone as a whole.
QVariantMap headerRow(const QVariantMap& p, int number, int customer, const QString& contato, const QString& where)
{
    const auto text = [&p](const char* col) { return p.value(QString::fromLatin1(col)).toString(); };
    // Text that is present but no date gives an invalid QDate, which would otherwise be stored as
    // NULL.
    const QDate date = required(p, "DATPED", where).toDate();
    if (!date.isValid())
        throw ImportFailure{where + QStringLiteral(": DATPED INVÁLIDO")};
    // The new number goes into both PEDIDO and PEDSEQREP. The phone's TABELA lands in REFERENCIA,
    // while the order's own TABELA gets a filler. OB1 and OB2 become one memo of two lines,
    // encoded as code page 1252.
    QVariantMap row{
        {QStringLiteral("PEDIDO"), number},
        {QStringLiteral("PEDIDOREP"), QStringLiteral("0")},
        {QStringLiteral("CODIGOVENDEDOR"), required(p, "CODVEN", where).toInt()},
        {QStringLiteral("CODIGOCLIENTE"), customer},
        {QStringLiteral("CODIGOFORNECEDOR"), required(p, "CODEMP", where).toInt()},
        {QStringLiteral("DATAPEDIDO"), date},
        {QStringLiteral("DATAENTREGA"), QStringLiteral("..")},
        {QStringLiteral("COMPRADOR"), contato},
        {QStringLiteral("FORMAPAGAMENTO"), QStringLiteral("..")},
        {QStringLiteral("OBSERVACAO"), cp1252::encode(text("OB1") + QStringLiteral("\r\n") + text("OB2"))},
        {QStringLiteral("OBSERVACAONOTA"), QStringLiteral("..")},
        {QStringLiteral("CONDICAOPAGAMENTO"), text("CONPAG")},
        {QStringLiteral("VALORPEDIDO"), Money::fromDouble(requiredNumber(p, "VALTOT", where)).toDouble()},
        {QStringLiteral("COLECAO"), text("COLECAO")},
        {QStringLiteral("REAJUSTECONDICIONAL"), QStringLiteral(".")},
        {QStringLiteral("DESMUL"), QStringLiteral("..")},
        {QStringLiteral("FORMAAPL"), QStringLiteral(".")},
        {QStringLiteral("TABELA"), QStringLiteral(".")},
        {QStringLiteral("PEDSEQREP"), number},
        {QStringLiteral("FRETE"), QStringLiteral(".")},
        {QStringLiteral("MOTIVO"), QStringLiteral(".")},
        {QStringLiteral("REFERENCIA"), text("TABELA")},
        {QStringLiteral("SEL"), QStringLiteral(".")},
        {QStringLiteral("ORDCOM"), QStringLiteral("..")},
        {QStringLiteral("DATAPROGRAMACAO"), QVariant(QMetaType(QMetaType::QDate))},
    };
    // Starting values: the recalculation in run() comes after the header and the items are stored.
    for (const char* zero : {"PEDIDOVENDEDOR", "CODIGOTRANSPORTADORA", "VALORENTREGUE", "VALORCOMISSAO", "SALDOPEDIDO",
                             "SALDOCOMISSAO", "LANCADO", "TOTIPI", "REAJUSTE", "TOTDES", "COMISSAOVENDEDOR",
                             "COMISSAOPAGAVENDEDOR", "PERCAPL", "QTDTOTAL", "ESTADO", "TABIND", "BORDERO", "CANCELADO",
                             "COTA", "PERAJU", "DIF", "TOTSUBTRI", "DIFIPI", "PERFAT", "PERCOMREP", "PERNFPF", "VALORPF",
                             "VALORPD", "VALDESDIG", "PERCOMVEN", "PROGRAMADO", "ENTFAT", "VALPEDCOM", "REDESPACHE"})
        row.insert(QString::fromLatin1(zero), 0);
    return row;
}

// seq is the item's place in the phone's list, counted from 1 by run(), while ITEM keeps the
// number the phone gave it, so the two can differ. The unit comes from the product record, as the
// phone row has none.
QVariantMap itemRow(const QVariantMap& i, int number, int seq, const QString& unit, const QString& where)
{
    const auto text = [&i](const char* col) { return i.value(QString::fromLatin1(col)).toString(); };
    // PRECOUNITARIO keeps this price as sent; VALORDIGITADO holds the same price passed through
    // Money.
    const double price = requiredNumber(i, "VALUNI", where);
    QVariantMap row{
        {QStringLiteral("PEDIDO"), number},
        {QStringLiteral("FORNECEDOR"), required(i, "CODEMP", where).toInt()},
        {QStringLiteral("CLASSE"), required(i, "CLASSE", where).toInt()},
        {QStringLiteral("SEQUSUARIO"), required(i, "SEQUSUARIO", where).toInt()},
        {QStringLiteral("COR"), text("COR")},
        {QStringLiteral("SEQ"), seq},
        {QStringLiteral("ITEM"), required(i, "ITEM", where).toInt()},
        {QStringLiteral("PRODUTO"), text("CODPRO")},
        {QStringLiteral("QTDTOTAL"), requiredNumber(i, "QUANTIDADE", where)},
        {QStringLiteral("PRECOUNITARIO"), price},
        {QStringLiteral("PRECOTOTAL"), 0},
        {QStringLiteral("DESCRICAO"), text("DESPRO")},
        {QStringLiteral("TIPO"), text("TIPO")},
        {QStringLiteral("PERCDES"), Money::fromDouble(requiredNumber(i, "DESPER", where)).toDouble()},
        {QStringLiteral("IPI"), 0},
        {QStringLiteral("IPIPER"), Money::fromDouble(requiredNumber(i, "IPI", where)).toDouble()},
        {QStringLiteral("VALORDIGITADO"), Money::fromDouble(price).toDouble()},
        {QStringLiteral("DES"), QStringLiteral("..")},
        {QStringLiteral("COMPLEMENTO"), QStringLiteral("..")},
        {QStringLiteral("UNIDADE"), unit},
        {QStringLiteral("SUBTRI"), Money::fromDouble(requiredNumber(i, "ST", where)).toDouble()},
        {QStringLiteral("VALLIQCOMIMP"), 0},
        {QStringLiteral("CODESC"), 0},
        {QStringLiteral("COMDES"), QByteArray("..")},
    };
    for (int t = 1; t <= 15; ++t)
        row.insert(QStringLiteral("T%1").arg(t), 0);
    return row;
}

const QString kReceivedFile = QString::fromLatin1(TDMServidor::kReceivedOrdersFile);

} // namespace

const QList<PhoneDatabase::Table>& PhoneAppImport::appTables()
{
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid. CAPPED has one row per Seq; CorPed rows have their own ID and refer to the order by
    // Seq, so an order can have many items. run() checks these names against the file, but not the
    // declared types.
    static const QList<PhoneDatabase::Table> tables{
        {"CAPPED",
         {{"Seq", "TEXT(40) not null primary key"}, {"Enviado", "TEXT(1)"}, {"CODVEN", "INTEGER"}, {"CNPJCLI", "TEXT(18)"},
          {"CODEMP", "INTEGER"}, {"DATPED", "DATE"}, {"OB1", "TEXT(60)"}, {"OB2", "TEXT(60)"}, {"CONPAG", "TEXT(60)"},
          {"ValTot", "FLOAT"}, {"COLECAO", "TEXT(40)"}, {"Tabela", "TEXT(60)"}}},
        {"CorPed",
         {{"ID", "INTEGER not null primary key"}, {"Seq", "TEXT(40)"}, {"CODEMP", "INTEGER"}, {"CODPRO", "TEXT(20)"},
          {"CLASSE", "INTEGER"}, {"SEQUSUARIO", "INTEGER"}, {"COR", "TEXT(30)"}, {"ITEM", "INTEGER"},
          {"QUANTIDADE", "INTEGER"}, {"VALUNI", "REAL"}, {"DESPRO", "TEXT(250)"}, {"TIPO", "TEXT(1)"},
          {"DESPER", "FLOAT"}, {"IPI", "FLOAT"}, {"ST", "FLOAT"}}},
        {"Clientes",
         {{"CODIGO", "integer not null primary key"}, {"CNPJ", "TEXT(18)"}, {"NOME", "TEXT(120)"}, {"NOMEFAN", "TEXT(120)"},
          {"IE", "TEXT(18)"}, {"CONTATO", "TEXT(30)"}, {"CONTA", "TEXT(30)"}, {"ENDERECO", "TEXT(90)"},
          {"NUMERO", "TEXT(20)"}, {"COMPLEMENTO", "TEXT(60)"}, {"BAIRRO", "TEXT(60)"}, {"CIDADE", "TEXT(90)"},
          {"UF", "TEXT(2)"}, {"CEP", "TEXT(9)"}, {"TELEFONE", "TEXT(30)"}, {"EMAIL", "TEXT(100)"}, {"CODVEN", "INTEGER"}}},
    };
    return tables;
}

PhoneAppImport::PhoneAppImport(TDMTab& dm, TDMServidor& phone) : dm_(dm), phone_(phone) {}

void PhoneAppImport::importCustomers()
{
    // Needs the phone file already open, which run() sees to before the call.
    const QSqlDatabase lite = phone_.FDConnLite();
    const QList<QVariantMap> customers = StagedRows::rowsOf(lite, QStringLiteral("select * from Clientes order by CODIGO"));
    // each new customer in a transaction of its own, under the last code + 1 read in it; a code
    // another workstation takes meanwhile is sought again
    for (const QVariantMap& c : customers) {
        const QString cnpj = c.value(QStringLiteral("CNPJ")).toString();
        // The lambda may run again with another code, so it must change nothing outside the
        // database.
        saveWithNextKey(dm_.KalmetQuib(), QStringLiteral("CLIENTE"), QStringLiteral("CODIGO"), [&](QSqlDatabase& db, int code) {
            // Looking inside the inserting transaction also finds customers added earlier in this
            // loop: two phone rows with the same CNPJ give one CLIENTE. An existing customer is
            // left as it is, not updated from the phone.
            if (!Sql::scalar(db, QStringLiteral("select first 1 CODIGO from CLIENTE where CGC = :Cgc"), {{QStringLiteral("Cgc"), cnpj}})
                     .isNull())
                return;
            if (beforeCustomerInsert)
                beforeCustomerInsert(code);
            CustomerStore::insertRow(db, customerRow(c, code));
        });
    }
}

bool PhoneAppImport::registered(const QVariantMap& p, const QString& where) const
{
    QSqlDatabase main = dm_.KalmetQuib();
    const ReceivedRegister reg(main);
    const QString seq = p.value(QStringLiteral("SEQ")).toString();
    const int seller = required(p, "CODVEN", where).toInt();
    // Seller and Seq form the key together: Seq 1 of seller 3 and Seq 1 of seller 7 are two
    // orders.
    if (reg.contains(ReceivedRegister::phoneDatabaseOrder(seller, seq)))
        return true;
    if (!reg.contains(ReceivedRegister::phoneDatabaseOrderBySeqAlone(seq)))
        return false;
    // An entry of an earlier version names the Seq alone, which every seller's app counts
    // from 1: it stands for this order only when the order is here, the seller's for that
    // customer, company and day.
    return Sql::scalar(main,
                       QStringLiteral("select count(*) from CAPPED c join CLIENTE k on k.CODIGO = c.CODIGOCLIENTE "
                                      "where c.CODIGOVENDEDOR = :V and c.CODIGOFORNECEDOR = :E and c.DATAPEDIDO = :D "
                                      "and k.CGC = :Cgc"),
                       {{QStringLiteral("V"), seller},
                        {QStringLiteral("E"), p.value(QStringLiteral("CODEMP")).toInt()},
                        {QStringLiteral("D"), p.value(QStringLiteral("DATPED")).toDate()},
                        {QStringLiteral("Cgc"), p.value(QStringLiteral("CNPJCLI")).toString()}})
               .toInt()
        > 0;
}

PhoneAppImport::Outcome PhoneAppImport::run()
{
    Outcome out;
    const SalesDocumentKind& kind = SalesDocumentKind::order();
    try {
        if (const QString why = phone_.openReceivedOrders(false); !why.isEmpty())
            throw ImportFailure{why};
        QSqlDatabase lite = phone_.FDConnLite();
        for (const PhoneDatabase::Table& t : appTables()) {
            // limit 0 fetches no row but still makes the database resolve the table and its
            // columns, so a file of another layout is refused before any customer or order is
            // written.
            QSqlQuery probe(lite);
            if (!probe.exec(QStringLiteral("select %1 from %2 limit 0").arg(t.columnNames().join(QStringLiteral(", ")),
                                                                          QLatin1String(t.name))))
                throw ImportFailure{QStringLiteral("O ARQUIVO %1 NÃO TEM O FORMATO DO APLICATIVO DO CELULAR (%2)")
                                        .arg(kReceivedFile, QLatin1String(t.name))};
        }
        // Customers go first so that the orders below find theirs by CNPJ. Each has its own commit
        // and stays even if an order fails later.
        importCustomers();
        QSqlDatabase main = dm_.KalmetQuib();
        ReceivedRegister::ensureTable(main);
        // A NULL Enviado is not selected, since NULL <> 'R' is not true in SQL. The list is
        // complete before the loop starts, so marking rows inside it does not disturb the reading.
        const QList<QVariantMap> pending =
            StagedRows::rowsOf(lite, QStringLiteral("select * from CAPPED where Enviado <> :Taken"), {{QStringLiteral("Taken"), QStringLiteral("R")}});
        for (const QVariantMap& p : pending) {
            const QString seq = p.value(QStringLiteral("SEQ")).toString();
            const QString where = QStringLiteral("PEDIDO DO CELULAR %1").arg(seq);
            const ReceivedRegister::Key key =
                ReceivedRegister::phoneDatabaseOrder(required(p, "CODVEN", where).toInt(), seq);
            // Shown after the commit, so that no message waits for the user while the transaction
            // is open.
            QStringList missing;
            if (!registered(p, where)) {
                // Declared outside the inner try so that the handler can reach it. When the
                // handler runs, tx is already destroyed, so the order's writes are undone before
                // the number is given back.
                DocumentNumbers numbers(dm_, kind);
                try {
                    TxGuard tx(main);
                    QSqlDatabase& db = tx.db();
                    int customer = 0;
                    QString contato;
                    // If several customers share the CNPJ, the lowest code is taken. With none,
                    // customer stays 0 and contato empty.
                    QSqlQuery cli = Sql::exec(db, QStringLiteral("select first 1 CODIGO, CONTATO from CLIENTE where CGC = :Cgc order by CODIGO"),
                                              {{QStringLiteral("Cgc"), p.value(QStringLiteral("CNPJCLI")).toString()}});
                    if (cli.next()) {
                        customer = cli.value(0).toInt();
                        contato = cli.value(1).toString();
                    }
                    cli.finish();
                    const int company = required(p, "CODEMP", where).toInt();
                    const QString collection = p.value(QStringLiteral("COLECAO")).toString();
                    const int number = numbers.reserve();
                    StagedRows::insert(db, kind.headerTable, headerRow(p, number, customer, contato, where));
                    const QList<QVariantMap> items =
                        StagedRows::rowsOf(lite, QStringLiteral("select * from CorPed where Seq = :Seq order by ID"), {{QStringLiteral("Seq"), seq}});
                    // the product's collection is its LINHA
                    const QString productSql = QStringLiteral("select first 1 UNIDADE from PRODUTO where COD_LINHA = :Emp and COD_DA_FABRICA = :Cod")
                        + (collection.size() > 4 ? QStringLiteral(" and LINHA = :Col") : QString());
                    // Counts the phone's items, found or not, so a dropped one leaves a gap: of
                    // three items with the second unknown, SEQ 1 and 3 are stored.
                    int n = 0;
                    QList<QVariantMap> rows;
                    for (const QVariantMap& i : items) {
                        ++n;
                        const QString itemWhere = where + QStringLiteral(" ITEM %1").arg(n);
                        const QString code = i.value(QStringLiteral("CODPRO")).toString();
                        QVariantMap params{{QStringLiteral("Emp"), required(i, "CODEMP", itemWhere).toInt()}, {QStringLiteral("Cod"), code}};
                        // Must be the same test as in productSql, or parameters and placeholders
                        // no longer match. A collection of four characters or fewer does not
                        // narrow the search: "ABCD" is ignored, "ABCDE" is compared with LINHA.
                        if (collection.size() > 4)
                            params.insert(QStringLiteral("Col"), collection);
                        QSqlQuery prod = Sql::exec(dm_.KalmetQuibTransFB(), productSql, params);
                        // An unknown product costs the order that item alone; the rest is stored
                        // and the user is told afterwards.
                        if (!prod.next()) {
                            missing << QStringLiteral("PRODUTO: ") + code + QStringLiteral(" NÃO ENCONTRADO");
                            continue;
                        }
                        const QString unit = prod.value(0).toString();
                        prod.finish();
                        rows << itemRow(i, number, n, unit, itemWhere);
                    }
                    StagedRows::insertAll(db, kind.itemTable, rows);
                    // It gets the order's number, not its rows, so header and items must be stored
                    // first, in the same transaction.
                    RecalculateImportedOrder(dm_, db, number, 0, company);
                    // Committed together with the order, so a stop at any point cannot leave an
                    // order here without its entry.
                    ReceivedRegister(db).add(key, kReceivedFile, QString::fromLatin1(ReceivedRegister::kOriginPhoneDatabase));
                    tx.commit();
                    numbers.headerStored();
                    out.imported << number;
                    // A stop from here on leaves the order stored but unmarked; the next run finds
                    // it through registered() and goes straight to the mark.
                    if (afterCommit)
                        afterCommit(number);
                } catch (...) {
                    // A failed release must not replace the error being handled, which the rethrow
                    // passes on to the outer handlers.
                    bestEffort("giving back the number reserved for an order that failed (it stays as a gap)", [&] {
                        numbers.release();
                    });
                    throw;
                }
            }
            for (const QString& m : missing)
                ShowMessageForm(m);
            // Reached for orders just stored and for those found registered. Seq is the key of
            // CAPPED, so one row changes.
            Sql::exec(lite, QStringLiteral("update CAPPED set Enviado = :Enviado where Seq = :Seq"),
                      {{QStringLiteral("Enviado"), QStringLiteral("R")}, {QStringLiteral("Seq"), seq}});
            ++out.marked;
        }
    } catch (const ImportFailure& f) {
        // Orders committed before the failure stay, and out.imported still lists them; the ones
        // not reached keep their Enviado and wait for the next run.
        ShowMessageForm(QString::fromLatin1(kSupport) + u'\n' + f.cause);
        out.failed = true;
        return out;
    } catch (const DbError& e) {
        ShowMessageForm(QString::fromLatin1(kSupport) + u'\n' + e.logged());
        out.failed = true;
        return out;
    }
    // Judged by new orders, not by marks: a run that found two orders already registered shows
    // kNothing, with marked at 2.
    ShowMessageForm(QString::fromLatin1(out.imported.isEmpty() ? kNothing : kDone));
    return out;
}

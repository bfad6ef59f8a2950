/*
 * Imports a received order package in two passes. ImportPlan reads the packets, looks up
 * customers, companies and earlier imports, asks the user where needed and converts the values,
 * all without writing; importPackage then writes the finished plan in one transaction. A Refusal
 * thrown in the first pass therefore leaves no orders behind, and a database error in the second
 * refuses the package as a whole. Both passes depend on the column lists made from the packet
 * definitions, since the planned rows are plain value lists in that same order. Order numbers and
 * new customer codes stay open until the second pass.
 */
#include "exchange/package_import.h"

#include "data/best_effort.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/order_packets.h"
#include "data/shared_query.h"
#include "exchange/order_package_keys.h"
#include "exchange/received_register.h"
#include "orders/model/sales_document_kind.h"
#include "orders/store/document_numbers.h"
#include "platform/core/money.h"
#include "platform/core/shared_routines.h"
#include "platform/text/cp1252.h"
#include "registries/customers/customer_store.h"
#include "ui/messages.h"

#include <QHash>
#include <QSet>
#include <cmath>
#include <map>
#include <tuple>
#include <optional>

namespace {

using Archive::Packet;
using datapacket::FieldKind;
using datapacket::Table;
using Status = PackageImportOutcome::Status;

const QString kCustomerTable = QStringLiteral("CLIENTE");

// A package refused before anything was written: the reason names the order and the item.
struct Refusal {
    QString reason;
};

// How a packet value becomes a column value.
enum class As { Integer, Rounded, Currency, Floating, Date, Text, Blob };

// The kind comes from the packet's field definition, not from the value found. R4 goes through
// Money while R8 stays a plain double. The last return serves a kind outside the listed ones.
As asFor(FieldKind k)
{
    switch (k) {
    case FieldKind::I4: return As::Integer;
    case FieldKind::R4: return As::Currency;
    case FieldKind::R8: return As::Floating;
    case FieldKind::Date: return As::Date;
    case FieldKind::String: return As::Text;
    case FieldKind::Blob: return As::Blob;
    }
    return As::Text;
}

// Null stays null; anything that does not convert throws Refusal with `where`.
QVariant convertValue(const QVariant& v, As as, const QString& field, const QString& where)
{
    // A null text keeps the string type, while the other kinds give an untyped null.
    if (!v.isValid() || v.isNull())
        return as == As::Text ? QVariant(QMetaType(QMetaType::QString)) : QVariant();
    bool ok = true;
    QVariant out;
    switch (as) {
    // Read as a double first, so that a numeric text with decimals still converts: "12.6" becomes
    // 13. Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3.
    case As::Integer: {
        const double d = v.toDouble(&ok);
        out = ok ? QVariant(int(std::lround(d))) : QVariant();
        break;
    }
    // Rounds in the same way but keeps the result a double: 10.5 becomes 11.0.
    case As::Rounded: {
        const double d = v.toDouble(&ok);
        out = ok ? QVariant(double(std::llround(d))) : QVariant();
        break;
    }
    case As::Currency: {
        const double d = v.toDouble(&ok);
        out = ok ? Money::fromDouble(d).toVariant() : QVariant();
        break;
    }
    case As::Floating: out = v.toDouble(&ok); break;
    case As::Date:
        out = v.toDate();
        ok = out.toDate().isValid();
        break;
    case As::Text: out = v.toString(); break;
    // Bytes pass unchanged; anything else is taken as text and encoded in code page 1252.
    case As::Blob: out = v.typeId() == QMetaType::QByteArray ? v.toByteArray() : cp1252::encode(v.toString()); break;
    }
    // At most 40 characters of the value are quoted, which keeps the message short when a long
    // text stands in a numeric field.
    if (!ok)
        throw Refusal{QStringLiteral("%1: VALOR INVÁLIDO \"%2\" NO CAMPO %3").arg(where, v.toString().left(40), field)};
    return out;
}

// What a column takes besides the packet's value converted.
enum class Special { None, Null, Company, ZeroWhenNull, DotWhenNull, ZeroWhenUnreadable };

struct ColumnRule {
    QString name;
    int at = -1; // the field's place in the packet as read; -1 when it lacks it
    As as = As::Text;
    Special special = Special::None;
};

// The five packets read; a packet that does not read refuses the package.
struct Packets {
    Table cliente, capa, cor, perMul, perMulFin;
};

Table readPacket(const ReceivedPackage& p, Packet which)
{
    // Turned into a Refusal that names the packet, so importPackage handles an unreadable packet
    // and a bad value in one place.
    try {
        return datapacket::read(p.packets[which]);
    } catch (const datapacket::PacketError& e) {
        throw Refusal{Archive::PackageReader::packetName(which, p.packets.suffix) + QStringLiteral(": ") + e.message()};
    }
}

QString orderWhere(int sender) { return QStringLiteral("PEDIDO %1").arg(sender); }

QString itemWhere(int sender, int item) { return QStringLiteral("PEDIDO %1 ITEM %2").arg(sender).arg(item); }

// Rows of a packet by the sender's order number.
QHash<int, QList<int>> rowsByOrder(const Table& t)
{
    QHash<int, QList<int>> out;
    // Rows keep the packet's order within each order number. A row whose PEDIDO is null is filed
    // under 0.
    for (int r = 0; r < t.rowCount(); ++r)
        out[t.value(r, u"PEDIDO").toInt()] << r;
    return out;
}

// The separator keeps neighbouring parts from running together: without it, product "A1" with
// colour "2" and product "A" with colour "12" would give the same key for one order.
QString discountIndexKey(int sender, const QString& product, const QString& colour)
{
    return QString::number(sender) + QChar(0x1F) + product + QChar(0x1F) + colour;
}

// One customer registered from the customer packet.
struct NewCustomer {
    QString cgc;
    QVariantMap values; // every column but Codigo
};

// One order as it will be written: every value converted.
struct PlannedOrder {
    int sender = 0;
    int customerCode = 0;   // a registered customer
    // An index into ImportPlan::newCustomers, with -1 for none. When set, it wins over
    // customerCode at writing time, because the real code is not known before then.
    int newCustomer = -1;   // or one of the package's new customers
    QVariantList header;    // in the order of headerColumns(), Pedido and CODIGOCLIENTE left null
    QList<QVariantList> items;     // in the order of itemColumns(), Pedido left null
    QList<QVariantList> discounts; // PEDIDO left null; exact duplicates once
    QList<QVariantList> finals;
};

// The field order is kept, and it is the contract between the INSERT statements and the planned
// rows. Names are excluded without regard to case.
QStringList packetColumns(const datapacket::FieldList& fields, const QStringList& except)
{
    QStringList out;
    for (const datapacket::FieldDef& f : fields)
        if (!except.contains(f.name, Qt::CaseInsensitive))
            out << f.name;
    return out;
}

// The two excluded fields travel in the packet but are not written to the order header. The list
// is built at the first call and then shared.
const QStringList& headerColumns()
{
    static const QStringList c =
        packetColumns(OrderPackets::CDSPedido(), {QStringLiteral("CnpjRep"), QStringLiteral("CNPJCli")});
    return c;
}

// The item, discount and final-discount lists must begin with PEDIDO: importPackage puts the new
// number at index 0 of those rows without looking the column up.
const QStringList& itemColumns()
{
    static const QStringList c = packetColumns(OrderPackets::CDSItem(), {QStringLiteral("ValDes")});
    return c;
}

const QStringList& discountColumns()
{
    static const QStringList c = packetColumns(OrderPackets::CDSPerMul(), {});
    return c;
}

const QStringList& finalColumns()
{
    static const QStringList c = packetColumns(OrderPackets::CDSPerMulFin(), {});
    return c;
}

// Returns a reference, so the "not found" definition is static and stays valid after the call.
const datapacket::FieldDef& fieldOf(const datapacket::FieldList& fields, const QString& name)
{
    for (const datapacket::FieldDef& f : fields)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return f;
    static const datapacket::FieldDef none;
    return none;
}

// The decision pass and the plan it makes.
class ImportPlan {
public:
    // Keeps references to the profile, the packets and the progress callback. The packets may
    // still be empty here, but must be filled before decide is called.
    ImportPlan(TDMTab& dm, const PackageImportProfile& profile, const Packets& p, const std::function<void()>& advance)
        : dm_(dm), profile_(profile), p_(p), advance_(advance)
    {
    }

    // Set to 1 when an order turns out to be imported already, in the profile that does not
    // compare sellers. The user's answer does not change it.
    int ImpOk = 0;
    QList<PlannedOrder> orders;
    QList<NewCustomer> newCustomers;
    QStringList log;

    // Goes through the header packet one order at a time: earlier import, customer, company, then
    // header, items and final discounts. It reads the database and may ask the user, but writes
    // nothing. An order that is turned down is skipped, while a Refusal ends the whole package.
    void decide()
    {
        const QHash<int, QList<int>> items = rowsByOrder(p_.cor);
        const QHash<int, QList<int>> finals = rowsByOrder(p_.perMulFin);
        // Indexed by order, product and colour as the discount packet spells them; planItem forms
        // the matching key from the item through OrderPackageKeys::discountKey.
        for (int r = 0; r < p_.perMul.rowCount(); ++r)
            discountsByKey_[discountIndexKey(p_.perMul.value(r, u"PEDIDO").toInt(), p_.perMul.text(r, u"PRODUTO"),
                                             p_.perMul.text(r, u"COR"))]
                << r;
        const SalesDocumentKind& kind = SalesDocumentKind::order();
        const QSqlDatabase main = dm_.KalmetQuib();
        const QSqlDatabase trans = dm_.KalmetQuibTransFB();
        if (profile_.commissionLookup)
            readCommissionRates(main);
        for (int h = 0; h < p_.capa.rowCount(); ++h) {
            if (advance_)
                advance_();
            const int sender = p_.capa.value(h, u"PEDIDO").toInt();
            const int seller = p_.capa.value(h, u"CODIGOVENDEDOR").toInt();
            // The log's heading is written once and carries the seller of the first header row.
            if (profile_.receiveLog && h == 0)
                log << QStringLiteral("---- RECEBIMENTOS DE PEDIDOS ---- Ven.: ") + QString::number(seller);
            const QString where = orderWhere(sender);
            // an earlier import of the same sender's number (of the same seller, for the cloud)
            QString beforeSql = QStringLiteral("select first 1 %1, VALORPEDIDO, PEDIDOVENDEDOR from %2 where PEDIDOVENDEDOR = :S")
                                    .arg(kind.numberColumn, kind.headerTable);
            QVariantMap beforeArgs{{QStringLiteral("S"), sender}};
            if (profile_.sameSellerDuplicates) {
                beforeSql += QStringLiteral(" and CODIGOVENDEDOR = :V");
                beforeArgs.insert(QStringLiteral("V"), seller);
            }
            // With several earlier imports of the same number, the ordering makes "first 1" pick
            // the lowest stored number, the one named in the question.
            QSqlQuery before = Sql::exec(main, beforeSql + QStringLiteral(" order by %1").arg(kind.numberColumn), beforeArgs);
            const bool found = before.next();
            const int storedNumber = found ? before.value(0).toInt() : 0;
            const double storedValue = found ? before.value(1).toDouble() : 0;
            // Doubles as the flag for the tests below: 0 means that no earlier import was found.
            const int storedSender = found ? before.value(2).toInt() : 0;
            before.finish();

            PlannedOrder o;
            o.sender = sender;
            // 0 imports the order. 1 is an invalid customer document, 2 a declined order judged
            // changed, 3 a declined order judged the same, 4 an unknown company. Any value but 0
            // skips the order further down.
            int state = 0;
            QString chosenCgc;
            QString customerName;
            bool registeredCustomer = false;
            const QString cnpj = p_.capa.text(h, u"CNPJCLI");
            if (IsValidCnpj(cnpj) || (profile_.acceptCpf && IsValidCpf(cnpj))) {
                registeredCustomer = chooseCustomer(main, h, cnpj, where, &o, &chosenCgc, &customerName);
            } else {
                ShowMessageForm(QStringLiteral("CNPJ DE CLIENTE INVÁLIDO - ESTE PEDIDO - ") + QString::number(sender) +
                                QStringLiteral(" NÃO SERÁ PROCESSADO"));
                state = 1;
                // The order is refused already; the name is looked up just for its line in the
                // log.
                if (profile_.receiveLog)
                    customerName = registeredName(main, cnpj);
            }
            if (state == 0 && storedSender != 0 && profile_.sameSellerDuplicates) {
                // the same order again only when value and registered customer are the same
                const bool same = Money::fromDouble(storedValue) == Money::fromDouble(p_.capa.value(h, u"VALORPEDIDO").toDouble()) &&
                                  registeredCustomer && chosenCgc == cnpj;
                // The question is asked only when "same" holds. With a stored 150.00 and a sent
                // 150.00 for the same registered customer the user decides; with a sent 180.00 the
                // order goes in without a question.
                if (same &&
                    Messages::ask(QStringLiteral("PEDIDO: ") + QString::number(sender) + QStringLiteral(" JÁ FOI IMPORTADO COMO PEDIDO:  ") +
                                      QString::number(storedNumber) +
                                      QStringLiteral(" Se importar o pedido poderá estar duplicado - Importa ?"),
                                  Messages::Buttons::YesNoCancel) != Messages::Answer::Yes)
                    state = 3;
            } else if (state == 0 && storedSender != 0) {
                ImpOk = 1;
                // Both values are narrowed to float before the comparison, so a difference beyond
                // roughly seven significant digits does not count as a changed order.
                const float sent = float(p_.capa.value(h, u"VALORPEDIDO").toDouble());
                const bool same = float(storedValue) == sent || cnpj == chosenCgc;
                ShowMessageForm(QStringLiteral("PEDIDO: ") + QString::number(sender) + QStringLiteral(" JÁ FOI IMPORTADO COMO PEDIDO:  ") +
                                QString::number(storedNumber));
                const QString question =
                    same ? QStringLiteral("Se importar o pedido poderá estar duplicado - Importa ?")
                         : QStringLiteral("Pedido na sua base: ") + QString::number(storedNumber) +
                               QStringLiteral("  -  O vendedor pode ter alterado o valor ou o cliente e reenviado este pedido - Importa ?");
                // "No" and "Cancel" are treated alike: this order is left out and the next one is
                // examined.
                if (Messages::ask(question, Messages::Buttons::YesNoCancel) != Messages::Answer::Yes)
                    state = same ? 3 : 2;
            }
            // the company of every row, also of one refused
            const QVariant company = p_.capa.value(h, u"CODIGOFORNECEDOR");
            // A null company is looked up as -1. Results are cached by code, misses included, so a
            // package with 50 orders for one company queries REPRES once.
            const int asked = company.isNull() ? -1 : company.toInt();
            if (!companies_.contains(asked)) {
                QSqlQuery rep = Sql::exec(trans, QStringLiteral("select PEDSEQ, NOME from REPRES where CODIGO = :C"),
                                          {{QStringLiteral("C"), asked}});
                companies_.insert(asked, rep.next() ? std::optional<Company>(Company{rep.value(0), rep.value(1).toString()})
                                                    : std::nullopt);
            }
            const std::optional<Company> known = companies_.value(asked);
            if (profile_.receiveLog)
                log << QStringLiteral(" Pedido nr: ") + QString::number(sender) + QStringLiteral(" de:  ") + customerName +
                           QStringLiteral(" Rep.: ") + (known ? known->name : QString());
            // The profile chooses how far an unknown company reaches: either this order is
            // skipped, or the whole package is refused. The second applies even when the order
            // itself had already been turned down above.
            if (!known && profile_.missingCompanySkipsOrder) {
                ShowMessageForm(QStringLiteral("RERPESENTADA: ") + company.toString() +
                                QStringLiteral("  NÃO ENCONTRADA - CADASTRADA NO PREPOSTO? - NÃO PODE ISTO"));
                state = 4;
            } else if (!known) {
                throw Refusal{where + QStringLiteral(": REPRESENTADA %1 NÃO CADASTRADA").arg(company.toString())};
            }
            const int companyCode = asked;
            if (state != 0) {
                // Undoes the customer that chooseCustomer added for an order now skipped. Removal
                // is limited to the last entry, and to one no planned order uses, because planned
                // orders refer to customers by index and removing from the middle would shift
                // those indexes.
                if (o.newCustomer >= 0 && o.newCustomer == newCustomers.size() - 1 && !usedByPlannedOrder(o.newCustomer))
                    dropNewCustomer(o.newCustomer);
                continue;
            }
            const QVariant pedSeq = known->pedSeq;
            // The next number after the company's PEDSEQ: a stored 4 gives 5, and a null gives 1.
            const int companySeq = pedSeq.isNull() ? 1 : pedSeq.toInt() + 1;
            planHeader(h, companyCode, companySeq, seller, where, &o);
            // Items are joined by the sender's order number; for a number without items the lookup
            // gives an empty list, and the header is planned alone.
            for (int r : items.value(sender))
                planItem(r, companyCode, &o);
            for (int r : finals.value(sender)) {
                // PEDIDO stays null until the new number is known, PERCENTUAL keeps its decimals,
                // and the remaining columns become integers.
                QVariantList row;
                for (const QString& c : finalColumns())
                    row << (c.compare(QLatin1String("PEDIDO"), Qt::CaseInsensitive) == 0
                                ? QVariant()
                                : c.compare(QLatin1String("PERCENTUAL"), Qt::CaseInsensitive) == 0
                                ? convertValue(p_.perMulFin.value(r, c), As::Floating, c, where + QStringLiteral(" DESCONTO FINAL"))
                                : convertValue(p_.perMulFin.value(r, c), As::Integer, c, where + QStringLiteral(" DESCONTO FINAL")));
                o.finals << row;
            }
            orders << o;
        }
    }

private:
    // The customer by CNPJ, among those registered and those this package registers; else the
    // packet's customer, registered with the package.
    // True when the customer was registered before this order (by an earlier order of the
    // package too).
    bool chooseCustomer(const QSqlDatabase& main, int h, const QString& cnpj, const QString& where, PlannedOrder* o,
                        QString* chosenCgc, QString* name)
    {
        // When the same CGC is registered more than once, the customer with the lowest code is
        // taken.
        QSqlQuery c = Sql::exec(main, QStringLiteral("select first 1 CODIGO, CGC, NOME from CLIENTE where CGC = :Cgc order by CODIGO"),
                                {{QStringLiteral("Cgc"), cnpj}});
        if (c.next()) {
            o->customerCode = c.value(0).toInt();
            *chosenCgc = c.value(1).toString();
            *name = c.value(2).toString();
            return true;
        }
        // Two orders of the same new customer share one entry; without this search the customer
        // would be inserted once per order.
        for (int i = 0; i < newCustomers.size(); ++i) {
            if (newCustomers[i].cgc == cnpj) {
                o->newCustomer = i;
                *chosenCgc = newCustomers[i].cgc;
                *name = newCustomers[i].values.value(QStringLiteral("Nome")).toString();
                return true;
            }
        }
        // The sender's own customer code links the header to the customer packet. It serves for
        // this search alone, and the stored order receives the code of this database. The first
        // matching row ends the loop.
        const int code = p_.capa.value(h, u"CODIGOCLIENTE").toInt();
        int row = -1;
        for (int r = 0; r < p_.cliente.rowCount() && row < 0; ++r)
            if (p_.cliente.value(r, u"CODIGO").toInt() == code)
                row = r;
        // The order cannot be written without a customer, so the whole package is refused here,
        // not just the order.
        if (row < 0)
            throw Refusal{where + QStringLiteral(": CLIENTE %1 AUSENTE DO PACOTE").arg(code)};
        newCustomers << customerFromPacket(row, where + QStringLiteral(" CLIENTE"));
        o->newCustomer = newCustomers.size() - 1;
        *chosenCgc = newCustomers.last().cgc;
        *name = p_.cliente.text(row, u"NOME");
        return false;
    }

    static QString registeredName(const QSqlDatabase& main, const QString& cgc)
    {
        QSqlQuery c = Sql::exec(main, QStringLiteral("select first 1 NOME from CLIENTE where CGC = :Cgc order by CODIGO"),
                                {{QStringLiteral("Cgc"), cgc}});
        return c.next() ? c.value(0).toString() : QString();
    }

    // Both rate tables read once for the package.
    void readCommissionRates(const QSqlDatabase& main)
    {
        QSqlQuery com = Sql::exec(main, QStringLiteral("select CODREP, CODVEN, PERCOM from VENREPCOM"));
        // If a company and seller pair comes more than once, the row read last replaces the
        // earlier one.
        while (com.next())
            companyRates_[{com.value(0).toInt(), com.value(1).toInt()}] = com.value(2);
        QSqlQuery cli = Sql::exec(main, QStringLiteral("select CODVEN, CODREP, CODCLI, PERCOM from VENREPCLI"));
        while (cli.next())
            customerRates_[{cli.value(0).toInt(), cli.value(1).toInt(), cli.value(2).toInt()}] = cli.value(3);
    }

    // The package's rate, replaced by the seller's rate of the company, then of the customer in
    // every company (company 0), then of the customer in the company; the customer as the
    // package codes it. A rate that does not read is 0.
    QVariant commissionRate(int h, int seller, int company) const
    {
        // Later matches override earlier ones, from general to specific. With 5 in the package, 4
        // for the company and 3.5 for the customer in that company, the result is 3.5; without the
        // last rate it is 4.
        double rate = p_.capa.value(h, u"PERCOMVEN").toDouble();
        const int customer = p_.capa.value(h, u"CODIGOCLIENTE").toInt();
        const auto take = [&rate](const std::optional<QVariant>& v) {
            // A missing row leaves the rate as it was, whereas a row with a null rate sets it to
            // 0.
            if (v)
                rate = v->isNull() ? 0 : v->toDouble();
        };
        const auto find = [](const auto& hash, const auto& key) {
            const auto it = hash.find(key);
            return it == hash.end() ? std::optional<QVariant>() : std::optional<QVariant>(it->second);
        };
        take(find(companyRates_, std::pair{company, seller}));
        take(find(customerRates_, std::tuple{seller, 0, customer}));
        take(find(customerRates_, std::tuple{seller, company, customer}));
        // Rounded to four decimals: 2.123456 becomes 2.1235.
        return std::round(rate * 10000.0) / 10000.0;
    }

    bool usedByPlannedOrder(int newCustomer) const
    {
        for (const PlannedOrder& o : orders)
            if (o.newCustomer == newCustomer)
                return true;
        return false;
    }
    // A customer met only for an order not imported is not registered.
    void dropNewCustomer(int i) { newCustomers.removeAt(i); }

    NewCustomer customerFromPacket(int r, const QString& where)
    {
        static const QStringList dotsWhenMissing = {
            QStringLiteral("ReferenciaComercial"), QStringLiteral("ReferenciaRepresentante"), QStringLiteral("EmailConFinanceiro"),
            QStringLiteral("EmailConCompra"), QStringLiteral("Suframa"), QStringLiteral("Site"), QStringLiteral("Numero"),
            QStringLiteral("NumeroCob"), QStringLiteral("NumeroEnt"), QStringLiteral("Complemento"),
            QStringLiteral("ComplementoCob"), QStringLiteral("ComplementoEnt")};
        static const QStringList zeroWhenMissing = {QStringLiteral("CodGru"), QStringLiteral("SitIpi"), QStringLiteral("SitEmail")};
        static const QStringList alwaysZero = {QStringLiteral("Situacao"), QStringLiteral("Selecionado"), QStringLiteral("TipPed")};
        NewCustomer c;
        const Table& t = p_.cliente;
        for (const QString& col : CustomerStore::columnNames()) {
            if (col.compare(QLatin1String("Codigo"), Qt::CaseInsensitive) == 0)
                continue;
            if (alwaysZero.contains(col, Qt::CaseInsensitive)) {
                c.values.insert(col, 0);
                continue;
            }
            const bool present = t.indexOf(col) >= 0;
            const QVariant v = present ? t.value(r, col) : QVariant();
            const datapacket::FieldDef& f = fieldOf(OrderPackets::CDSCLI(), col);
            const As as = asFor(f.kind);
            if (dotsWhenMissing.contains(col, Qt::CaseInsensitive) && (v.isNull() || !v.isValid())) {
                c.values.insert(col, as == As::Blob ? QVariant(QByteArray("..")) : QVariant(QStringLiteral("..")));
                continue;
            }
            if (zeroWhenMissing.contains(col, Qt::CaseInsensitive) && (v.isNull() || !v.isValid())) {
                c.values.insert(col, 0);
                continue;
            }
            // Absent and null differ here: a field the packet does not have refuses the package,
            // while a field that is there but null is stored as null.
            if (!present)
                throw Refusal{where + QStringLiteral(": CAMPO %1 AUSENTE").arg(col)};
            c.values.insert(col, convertValue(v, as, col, where));
        }
        c.cgc = t.text(r, u"CGC");
        return c;
    }

    // Fills the header in the order of headerColumns(), one value per column, so each branch must
    // append exactly once. The branches tied to the profile come first: PEDSEQREP gets the
    // company's next number when newOrderUnsent is set, and otherwise falls through to the branch
    // that leaves it null.
    void planHeader(int h, int company, int companySeq, int seller, const QString& where, PlannedOrder* o)
    {
        for (const QString& col : headerColumns()) {
            const QString c = col.toUpper();
            if (c == QLatin1String("PEDSEQREP") && profile_.newOrderUnsent) {
                o->header << companySeq;
            } else if (c == QLatin1String("BORDERO") && profile_.newOrderUnsent) {
                o->header << 0;
            } else if (c == QLatin1String("PERCOMVEN") && profile_.commissionLookup) {
                o->header << commissionRate(h, seller, company);
            } else if (c == QLatin1String("OBSERVACAONOTA") && profile_.unreadableAmountsZero) {
                const QVariant v = p_.capa.value(h, col);
                o->header << (v.isNull() || !v.isValid() ? QString(QLatin1String("")) : v.toString());
            } else if (c == QLatin1String("PEDIDO") || c == QLatin1String("CODIGOCLIENTE") || c == QLatin1String("PEDSEQREP") ||
                c == QLatin1String("TABIND") || c == QLatin1String("DATAPROGRAMACAO")) {
                // The number and the customer code are filled in by importPackage; the other
                // columns of this branch are stored as null.
                o->header << QVariant();
            } else if (c == QLatin1String("PEDIDOREP")) {
                o->header << QString::number(companySeq);
            } else if (c == QLatin1String("PEDIDOVENDEDOR")) {
                o->header << o->sender;
            } else if (c == QLatin1String("CODIGOFORNECEDOR")) {
                o->header << company;
            } else {
                o->header << convertValue(p_.capa.value(h, col), asFor(fieldOf(OrderPackets::CDSPedido(), col).kind), col, where);
            }
        }
    }

    void planItem(int r, int company, PlannedOrder* o)
    {
        const Table& t = p_.cor;
        const int item = t.value(r, u"ITEM").toInt();
        const QString where = itemWhere(o->sender, item);
        // Built with the first item and reused, because a column's place is the same in every row
        // of the packet. This spares a lookup by name for each value.
        if (itemRules_.isEmpty())
            itemRules_ = itemRules(t, profile_.unreadableAmountsZero);
        QVariantList row;
        row.reserve(itemRules_.size());
        const QList<QVariant>& values = t.row(r);
        for (const ColumnRule& rule : std::as_const(itemRules_)) {
            // A column the packet lacks counts as null, so it is stored as null or takes the
            // replacement its rule names.
            const QVariant v = rule.at >= 0 ? values.at(rule.at) : QVariant();
            switch (rule.special) {
            case Special::Null: row << QVariant(); break;
            case Special::Company: row << company; break;
            case Special::ZeroWhenNull: row << (v.isNull() ? QVariant(0) : convertValue(v, rule.as, rule.name, where)); break;
            // For a null, ok stays false and the result is 0. A text such as "abc" also gives 0,
            // and "7.5" gives 7.5; the amount does not refuse the package in this case.
            case Special::ZeroWhenUnreadable: {
                bool ok = false;
                const double d = v.isNull() ? 0 : v.toDouble(&ok);
                row << (ok ? d : 0.0);
                break;
            }
            case Special::DotWhenNull:
                row << (v.isNull() ? QVariant(QByteArray(".")) : convertValue(v, rule.as, rule.name, where));
                break;
            case Special::None: row << convertValue(v, rule.as, rule.name, where); break;
            }
        }
        o->items << row;

        // the discounts the item's product and colour select; the same rows selected again (by a
        // second item of that product and colour, or written twice) are stored once
        const QString key = discountIndexKey(o->sender, OrderPackageKeys::discountKey(t.text(r, u"PRODUTO"), false),
                                             OrderPackageKeys::discountKey(t.text(r, u"COR"), true));
        // Discounts are found through the items, so a discount row whose product and colour match
        // no item of its order is not stored.
        for (int d : discountsByKey_.value(key)) {
            if (discountRules_.isEmpty())
                discountRules_ = discountRules(p_.perMul);
            QVariantList disc;
            const QList<QVariant>& values = p_.perMul.row(d);
            for (const ColumnRule& rule : std::as_const(discountRules_))
                disc << (rule.special == Special::Null
                             ? QVariant()
                             : convertValue(rule.at >= 0 ? values.at(rule.at) : QVariant(), rule.as, rule.name,
                                            where + QStringLiteral(" DESCONTO")));
            // The signature is made from the converted values, with the sender's number in front.
            // PEDIDO is still null in the row, so without that number an equal discount in another
            // order would be taken for a repeat and lost.
            QStringList exact;
            for (const QVariant& v : disc)
                exact << v.toString();
            const QString sig = QString::number(o->sender) + QChar(0x1F) + exact.join(QChar(0x1F));
            if (!seenDiscounts_.contains(sig)) {
                seenDiscounts_.insert(sig);
                o->discounts << disc;
            }
        }
    }

    // How each column is taken from a packet as this package's packet lays it out: the packet
    // value converted by its field's kind unless `adjust` (given the upper-case name) says more.
    static QList<ColumnRule> rulesFor(const QStringList& columns, const datapacket::FieldList& fields, const Table& t,
                                      const std::function<void(const QString& upper, ColumnRule& rule)>& adjust)
    {
        QList<ColumnRule> out;
        for (const QString& col : columns) {
            // The place is looked up in the packet as received, the kind in the fixed definition,
            // so a packet with its fields in another order is still read correctly.
            ColumnRule rule{col, t.indexOf(col), asFor(fieldOf(fields, col).kind), Special::None};
            const QString c = col.toUpper();
            if (c == QLatin1String("PEDIDO"))
                rule.special = Special::Null; // the new number, set when written
            else
                adjust(c, rule);
            out << rule;
        }
        return out;
    }

    static QList<ColumnRule> itemRules(const Table& t, bool unreadableZero)
    {
        return rulesFor(itemColumns(), OrderPackets::CDSItem(), t, [unreadableZero](const QString& c, ColumnRule& rule) {
            // Tested first, so the profile's tolerance for these four amounts comes before the
            // other rules.
            if (unreadableZero && (c == QLatin1String("PERCDES") || c == QLatin1String("IPI") || c == QLatin1String("IPIPER") ||
                                   c == QLatin1String("SUBTRI")))
                rule.special = Special::ZeroWhenUnreadable;
            else if (c == QLatin1String("FORNECEDOR"))
                rule.special = Special::Company;
            else if (c == QLatin1String("QTDTOTAL") || (c.startsWith(u'T') && c.mid(1).toInt() >= 1 && c.mid(1).toInt() <= 15))
                rule.as = As::Rounded;
            else if (c == QLatin1String("PRECOUNITARIO") || c == QLatin1String("PRECOTOTAL"))
                rule.as = As::Floating;
            else if (c == QLatin1String("CODESC"))
                rule.special = Special::ZeroWhenNull;
            else if (c == QLatin1String("COMDES"))
                rule.special = Special::DotWhenNull;
        });
    }

    static QList<ColumnRule> discountRules(const Table& t)
    {
        return rulesFor(discountColumns(), OrderPackets::CDSPerMul(), t, [](const QString& c, ColumnRule& rule) {
            if (c == QLatin1String("PERCENTUAL"))
                rule.as = As::Floating;
        });
    }

    struct Company {
        QVariant pedSeq;
        QString name;
    };

    TDMTab& dm_;
    // These references must outlive the plan; importPackage declares the packets before it for
    // that reason.
    const PackageImportProfile& profile_;
    const Packets& p_;
    const std::function<void()>& advance_;
    QList<ColumnRule> itemRules_, discountRules_;
    QHash<QString, QList<int>> discountsByKey_;
    QHash<int, std::optional<Company>> companies_; // none when not registered
    std::map<std::pair<int, int>, QVariant> companyRates_;         // company, seller
    std::map<std::tuple<int, int, int>, QVariant> customerRates_;  // seller, company, customer
    // Spans the whole package, which works because the sender's number is part of each signature.
    QSet<QString> seenDiscounts_;
};

// Compares with regard to case, unlike the other column lookups, and gives -1 when the name is
// missing. The results are used as indexes without a test, so the spelling must be exactly that of
// the packet definition.
int indexOfColumn(const QStringList& cols, const char* name)
{
    return int(cols.indexOf(QString::fromLatin1(name), 0));
}

} // namespace

PackageImport::PackageImport(TDMTab& dm, PackageImportProfile profile) : dm_(dm), profile_(profile) {}

// Check, plan, reserve numbers, write, in that order. The questions to the user all fall in the
// planning, before the transaction opens, so no transaction waits for an answer.
PackageImportOutcome PackageImport::importPackage(const ReceivedPackage& package)
{
    ImpOk = 0;
    imported_.clear();
    // The key comes from the package's content, so the same package under another file name is
    // still recognised.
    const ReceivedRegister::Key key = ReceivedRegister::package(package.sha256);
    ReceivedRegister::ensureTable(dm_.KalmetQuib());
    Packets p;
    // Declared outside the try, so that the log gathered before a refusal can still be returned.
    ImportPlan plan(dm_, profile_, p, advance);
    try {
        // A reprocess passes by this check, since it is meant to import a package again.
        if (!package.reprocess && ReceivedRegister(dm_.KalmetQuib()).contains(key))
            return {Status::Refused, QStringLiteral("PACOTE JÁ RECEBIDO ANTES"), {}};
        // All five packets are read before decide starts, so a damaged one refuses the package
        // before any question is asked.
        p.capa = readPacket(package, Packet::Capa);
        p.cor = readPacket(package, Packet::Cor);
        p.perMul = readPacket(package, Packet::PerMul);
        p.perMulFin = readPacket(package, Packet::PerMulFin);
        p.cliente = readPacket(package, Packet::Cliente);
        plan.decide();
    } catch (const Refusal& r) {
        return {Status::Refused, r.reason, plan.log};
    }
    ImpOk = profile_.importedBeforeWaits ? plan.ImpOk : 0;

    const SalesDocumentKind& kind = SalesDocumentKind::order();
    DocumentNumbers numbers(dm_, kind);
    // One number per planned order, matched by position: reserved[i] belongs to plan.orders[i].
    // They are taken before the transaction and stay the same over its retries.
    const QList<int> reserved = numbers.reserveSeveral(int(plan.orders.size()));
    // The package is not entered while ImpOk is 1, so it can be received again without being
    // refused as known. A reprocessed package already in the register is not added a second time.
    const bool enter = ImpOk == 0 && !(package.reprocess && ReceivedRegister(dm_.KalmetQuib()).contains(key));

    const QStringList customerCols = CustomerStore::columnNames();
    const int pedidoAt = indexOfColumn(headerColumns(), "PEDIDO");
    const int clienteAt = indexOfColumn(headerColumns(), "CODIGOCLIENTE");
    // Names the step in progress for the error message. The retry below also depends on it: the
    // text "CLIENTE " at its start is what identifies a clash on a customer code.
    QString where;
    // Each turn opens a new transaction and builds the customer codes again. It ends through the
    // commit, or through the return in the catch.
    for (int tries = 0;; ++tries) {
        try {
            TxGuard tx(dm_.KalmetQuib());
            QSqlDatabase& db = tx.db();
            // new customers: last code + 1, read in this transaction
            QList<int> customerCodes;
            if (!plan.newCustomers.isEmpty()) {
                // With 120 as the highest code, two new customers get 121 and 122. In an empty
                // table the maximum is null and reads as 0, so the first code is 1.
                int code = Sql::scalar(db, QStringLiteral("select max(CODIGO) from %1").arg(kCustomerTable)).toInt();
                for (const NewCustomer& c : plan.newCustomers) {
                    QVariantMap values = c.values;
                    values.insert(QStringLiteral("Codigo"), ++code);
                    where = QStringLiteral("CLIENTE ") + c.cgc;
                    CustomerStore::insertRow(db, values);
                    // Appended in the order of plan.newCustomers, so that an order's newCustomer
                    // index also finds its code here.
                    customerCodes << code;
                }
            }
            Sql::Prepared header(db, Sql::insertSql(kind.headerTable, headerColumns()));
            Sql::Prepared item(db, Sql::insertSql(kind.itemTable, itemColumns()));
            Sql::Prepared discount(db, Sql::insertSql(kind.discountTable, discountColumns()));
            Sql::Prepared final(db, Sql::insertSql(OrderPackageKeys::finalDiscountTable(), finalColumns()));
            for (int i = 0; i < plan.orders.size(); ++i) {
                const PlannedOrder& o = plan.orders[i];
                const int number = reserved[i];
                where = orderWhere(o.sender);
                // A copy is filled in and the plan stays untouched, so a retry starts from the
                // same values. The loops below copy their rows for the same reason.
                QVariantList h = o.header;
                h[pedidoAt] = number;
                h[clienteAt] = o.newCustomer >= 0 ? customerCodes[o.newCustomer] : o.customerCode;
                header.run(h);
                for (QVariantList row : o.items) {
                    // PEDIDO is the first of the item columns; the discount and final-discount
                    // rows are numbered in the same way.
                    row[0] = number;
                    where = itemWhere(o.sender, row[indexOfColumn(itemColumns(), "ITEM")].toInt());
                    item.run(row);
                }
                where = orderWhere(o.sender) + QStringLiteral(" DESCONTOS");
                for (QVariantList row : o.discounts) {
                    row[0] = number;
                    discount.run(row);
                }
                for (QVariantList row : o.finals) {
                    row[0] = number;
                    final.run(row);
                }
                // Both callbacks run inside the open transaction: the order they are told of is
                // not committed yet and can still be undone by a later error.
                if (advance)
                    advance();
                if (afterOrder)
                    afterOrder(number);
            }
            where = QStringLiteral("REGISTRO DO PACOTE");
            // Entered in the same transaction as the orders, so the register and the orders are
            // stored together or not at all.
            if (enter)
                ReceivedRegister(db).add(key, package.name, package.origin);
            tx.commit();
            break;
        } catch (const DbError& e) {
            // another workstation took a customer code meanwhile: the codes again
            if (isKeyClash(e) && !plan.newCustomers.isEmpty() && where.startsWith(QLatin1String("CLIENTE ")) &&
                tries < DocumentNumbers::kMaxTries)
                continue;
            // Runs as best effort, so a failure to give the numbers back does not hide the error
            // that refused the package.
            bestEffort("giving back the numbers reserved for a refused package (they stay as gaps)", [&] {
                numbers.release();
            });
            return {Status::Refused, where + QStringLiteral(": ") + e.logged(), plan.log};
        }
    }
    // Reached after the commit alone, as the catch either tries again or returns.
    numbers.headerStored();
    imported_ = reserved;
    // Both results follow a commit. OrderImportedBefore tells that the planned orders were written
    // but the package was not entered in the register.
    return {ImpOk ? Status::OrderImportedBefore : Status::Imported, {}, plan.log};
}

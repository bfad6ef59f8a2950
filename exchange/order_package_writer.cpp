/*
 * Collects the rows of the chosen orders into five in-memory tables under one read guard, then,
 * with the guard gone, turns the tables into packet files and one archive. An order is checked
 * before its first row is appended, so an order that is left out leaves nothing in the tables. The
 * returned Package lists the orders that were really packed, and MarkOrdersSent works from that
 * list, so the caller hands the same Package back after the upload. The flags in profile_ decide
 * where the two kinds of send differ.
 */
#include "exchange/order_package_writer.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/order_packets.h"
#include "data/shared_query.h"
#include "exchange/order_package_keys.h"
#include "orders/model/sales_document_kind.h"
#include "platform/archive/package_reader.h"
#include "platform/archive/rar_writer.h"
#include "platform/core/app_paths.h"
#include "platform/core/shared_routines.h"
#include "registries/excel_import_store.h"
#include "ui/messages.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <algorithm>

namespace {

using Archive::ArchiveError;
using Archive::Packet;
using Archive::PackageReader;


// Product and colour as the database compares them: trailing blanks do not count.
QString discountRowKey(const QString& product, const QString& colour)
{
    // The separator character keeps pairs apart that would otherwise join to the same text: "AB"
    // with "C" and "A" with "BC" would both give "ABC".
    return importCompared(product) + QChar(0x1F) + importCompared(colour);
}

// A step that fills packet rows; a value that does not fit its field stops the send naming it.
void packetStep(int order, const QString& what, const std::function<void()>& step)
{
    // The step runs at once, inside this call, so the callers' lambdas may capture their locals by
    // reference. Errors other than PacketError, such as a DbError, pass through unchanged.
    try {
        step();
    } catch (const datapacket::PacketError& e) {
        // The two texts go into one arg call, so a "%3" that happens to stand inside the first is
        // not taken for the place of the second. For order 12 and step "item 3" the message begins
        // "O PEDIDO 12 NÃO PÔDE SER EMPACOTADO (item 3)".
        throw ArchiveError(ArchiveError::Reason::WriteFailed,
                           QStringLiteral("O PEDIDO %1 NÃO PÔDE SER EMPACOTADO (%2): %3").arg(order).arg(what, e.message()));
    }
}

// The five tables of one package, in packet order.
struct PackageTables {
    datapacket::Table cliente{OrderPackets::CDSCLI()};
    datapacket::Table capa{OrderPackets::CDSPedido()};
    datapacket::Table cor{OrderPackets::CDSItem()};
    datapacket::Table perMul{OrderPackets::CDSPerMul()};
    datapacket::Table perMulFin{OrderPackets::CDSPerMulFin()};
    const datapacket::Table& of(Packet p) const
    {
        switch (p) {
        case Packet::Cliente: return cliente;
        case Packet::Capa: return capa;
        case Packet::Cor: return cor;
        case Packet::PerMul: return perMul;
        case Packet::PerMulFin: return perMulFin;
        }
        // A value that matches no case falls back to the header table, so that every path returns
        // a valid reference.
        return capa;
    }
};

} // namespace

OrderPackageWriter::OrderPackageWriter(TDMTab& dm, OrderPackageProfile profile)
    : OrderPackageWriter(dm, AppPaths::ftpDir(), profile)
{
}

// dm is kept as a reference, so it must outlive the writer; the folder and the profile are the
// writer's own copies.
OrderPackageWriter::OrderPackageWriter(TDMTab& dm, QString workDir, OrderPackageProfile profile)
    : dm_(dm), workDir_(std::move(workDir)), profile_(profile)
{
}

QString OrderPackageWriter::packageStamp(const QDateTime& when)
{
    // Each part is padded with zeros, so 09:05:07 ends the stamp with "090507" and the length
    // stays fixed. Two packages stamped within the same second get the same name.
    return when.toString(QStringLiteral("ddMMyyyyHHmmss"));
}

OrderPackageSender::Package OrderPackageWriter::WriteOrderPackage(const QList<int>& chosen)
{
    // This test must come before ensureDir, which would create the missing folder and so hide that
    // it was not there.
    if (!profile_.createWorkFolder && !QDir(workDir_).exists())
        throw ArchiveError(ArchiveError::Reason::WriteFailed,
                           QStringLiteral("Não existe o diretório ") + QDir::toNativeSeparators(workDir_));
    if (!AppPaths::ensureDir(workDir_))
        throw ArchiveError(ArchiveError::Reason::WriteFailed,
                           QStringLiteral("Não Pude Criar o diretório ") + QDir::toNativeSeparators(workDir_));
    // The clock is read once and the suffix shared, so the archive and its five packets carry the
    // same stamp even when the work runs over a second.
    const QString suffix = u'_' + packageStamp(now());

    QList<int> orders = chosen;
    // std::unique drops only neighbouring duplicates, so the list is sorted first: 7, 3, 7 becomes
    // 3, 7, 7 and then 3, 7. Without this an order chosen twice would be packed twice.
    std::sort(orders.begin(), orders.end());
    orders.erase(std::unique(orders.begin(), orders.end()), orders.end());

    const SalesDocumentKind& kind = SalesDocumentKind::order();
    // The tables and the package stand outside the block below because they are still needed after
    // the read guard has ended.
    PackageTables t;
    Package package;
    {
        // one snapshot of every order packed; nothing is written here
        TxGuard read(dm_.KalmetQuib());
        QSqlDatabase& db = read.db();
        // Table and column names cannot be bound as parameters, so they are put into the text from
        // the document kind; the order number is bound. Each statement is prepared once and run
        // again for every order.
        Sql::Prepared header(db, QStringLiteral("select * from %1 where %2 = ?").arg(kind.headerTable, kind.numberColumn));
        Sql::Prepared customer(db, QStringLiteral("select * from CLIENTE where CODIGO = ?"));
        Sql::Prepared finals(db, QStringLiteral("select * from %1 where PEDIDO = ? order by SEQ").arg(OrderPackageKeys::finalDiscountTable()));
        Sql::Prepared items(db, QStringLiteral("select * from %1 where PEDIDO = ? order by ITEM").arg(kind.itemTable));
        Sql::Prepared discounts(db, QStringLiteral("select * from %1 where PEDIDO = ? order by PEDIDO, SEQ").arg(kind.discountTable));
        QSqlDatabase trans = dm_.KalmetQuibTransFB();
        QHash<int, QSqlRecord> companies; // read once per company
        QHash<int, QString> sellers;
        if (profile_.noticeLines)
            package.sellerName = QStringLiteral("SEM VENDEDOR NO PEDIDO");
        OrderPackets::SameNamedRows cliRows(t.cliente, {QStringLiteral("SELECIONADO"), QStringLiteral("TIPPED")});
        OrderPackets::SameNamedRows capaRows(t.capa, {QStringLiteral("SEL"), QStringLiteral("TABIND"), QStringLiteral("CnpjRep"),
                                                      QStringLiteral("CNPJCli")});
        OrderPackets::SameNamedRows finRows(t.perMulFin);
        OrderPackets::SameNamedRows perMulRows(t.perMul);
        OrderPackets::SameNamedRows corRows(t.cor, {QStringLiteral("ValDes")});

        for (int order : orders) {
            QSqlQuery& h = header.run({order});
            if (!h.next()) {
                ShowMessageForm(QStringLiteral("PEDIDO %1 NÃO ENCONTRADO - NÃO SERÁ ENVIADO!!!").arg(order));
                // The other orders still go out. This one never reaches package.orders, so it is
                // not marked as sent either.
                continue;
            }
            const QSqlRecord head = h.record();
            if (profile_.noticeLines) {
                const int seller = head.value(QStringLiteral("CODIGOVENDEDOR")).toInt();
                if (!sellers.contains(seller)) {
                    const QVariant name = Sql::scalar(trans, QStringLiteral("select NOME from VENDEDOR where CODIGO = :V"),
                                                      {{QStringLiteral("V"), seller}});
                    // The fallback text is cached as well, so a seller code without a row is
                    // looked up once. Each stored order sets the package's name again, and the
                    // last one read decides it.
                    sellers.insert(seller, name.isValid() ? name.toString() : QStringLiteral("SEM VENDEDOR NO PEDIDO"));
                }
                package.sellerName = sellers.value(seller);
            }
            const int company = head.value(QStringLiteral("CODIGOFORNECEDOR")).toInt();
            if (!companies.contains(company)) {
                QSqlQuery rep = Sql::exec(trans, QStringLiteral("select CNPJ, NOME from REPRES where CODIGO = :C"),
                                          {{QStringLiteral("C"), company}});
                // A company without a row is cached as an empty record and not queried again; its
                // CNPJ and NOME then read as invalid values.
                companies.insert(company, rep.next() ? rep.record() : QSqlRecord());
            }
            const QSqlRecord rep = companies.value(company);
            QSqlQuery& c = customer.run({head.value(QStringLiteral("CODIGOCLIENTE"))});
            const bool hasCustomer = c.next();
            const QSqlRecord cli = hasCustomer ? c.record() : QSqlRecord();
            const QString cgc = cli.value(QStringLiteral("CGC")).toString();
            // A missing customer is refused by the first test, before the validators are asked. A
            // CPF counts only when the profile accepts it, so the same order can pass in the cloud
            // send and be left out of the FTP send.
            if (!hasCustomer || !(IsValidCnpj(cgc) || (profile_.acceptCpf && IsValidCpf(cgc)))) {
                ShowMessageForm(QStringLiteral("CNPJ DO CLIENTE ") + cli.value(QStringLiteral("NOME")).toString() +
                                QStringLiteral(" INVÁLIDO - PEDIDO ") + QString::number(order) +
                                QStringLiteral(" NÃO SERÁ ENVIADO!!!"));
                continue;
            }
            // The customer is appended once per order, not once per customer: two orders of the
            // same customer give two rows.
            packetStep(order, QStringLiteral("cliente"), [&] {
                QList<QVariant> row = cliRows.row(cli);
                cliRows.set(row, QStringLiteral("SELECIONADO"), 0);
                cliRows.set(row, QStringLiteral("TIPPED"), 0);
                cliRows.append(t.cliente, std::move(row));
            });

            if (profile_.noticeLines)
                package.report << QStringLiteral(" Pedido nr: ") + QString::number(order) + QStringLiteral(" de:  ") +
                                      cli.value(QStringLiteral("NOME")).toString() + QStringLiteral(" Rep.: ") +
                                      rep.value(QStringLiteral("NOME")).toString();
            // The two CNPJ fields do not come from the order header: CnpjRep is read from the
            // company's row, and CNPJCli is the same text that passed the check above.
            packetStep(order, QStringLiteral("cabeçalho"), [&] {
                QList<QVariant> row = capaRows.row(head);
                capaRows.set(row, QStringLiteral("SEL"), QStringLiteral(" "));
                capaRows.set(row, QStringLiteral("CnpjRep"), rep.value(QStringLiteral("CNPJ")));
                capaRows.set(row, QStringLiteral("CNPJCli"), cgc);
                capaRows.append(t.capa, std::move(row));
            });

            QSqlQuery& f = finals.run({order});
            while (f.next())
                packetStep(order, QStringLiteral("desconto final"),
                           [&] { finRows.append(t.perMulFin, finRows.row(f.record())); });

            // the order's discount rows by product and colour, in SEQ order; each item takes those
            // of its product and colour (an item of a product and colour met before takes them again)
            QHash<QString, QList<QList<QVariant>>> byKey;
            // All discounts of the order are read before its items, so the item loop needs no
            // query of its own for each line.
            QSqlQuery& d = discounts.run({order});
            while (d.next()) {
                const QSqlRecord rec = d.record();
                packetStep(order, QStringLiteral("desconto"), [&] {
                    byKey[discountRowKey(rec.value(QStringLiteral("PRODUTO")).toString(), rec.value(QStringLiteral("COR")).toString())]
                        << perMulRows.row(rec);
                });
            }
            QSqlQuery& i = items.run({order});
            while (i.next()) {
                const QSqlRecord line = i.record();
                const int item = line.value(QStringLiteral("ITEM")).toInt();
                packetStep(order, QStringLiteral("item %1").arg(item), [&] {
                    QList<QVariant> row = corRows.row(line);
                    if (profile_.zeroValDes)
                        corRows.set(row, QStringLiteral("ValDes"), 0.0);
                    corRows.append(t.cor, std::move(row));
                    // The item's codes go through discountKey first, while the discount rows above
                    // use their codes as stored. Both sides end in discountRowKey, so a change to
                    // either key must keep the two matching.
                    const QString key =
                        discountRowKey(OrderPackageKeys::discountKey(line.value(QStringLiteral("PRODUTO")).toString(), false),
                                       OrderPackageKeys::discountKey(line.value(QStringLiteral("COR")).toString(), true));
                    // An item without discounts gets an empty list and adds nothing. Two items
                    // sharing a product and colour with 3 discount rows give 6 rows in the packet.
                    // The loop's row hides the item's row, which has already been moved away.
                    for (const QList<QVariant>& row : byKey.value(key))
                        perMulRows.append(t.perMul, row);
                });
            }
            package.orders << order;
        }
    }

    // what an earlier send or receive left in the work folder never enters this package
    QDir work(workDir_);
    // The clearing waits until all rows are read, so a failed read leaves the folder as it was.
    // Only files are removed; subfolders stay.
    for (const QString& f : work.entryList(QDir::Files | QDir::Hidden | QDir::System))
        work.remove(f);

    package.name = QStringLiteral("ArqEnv") + suffix + QStringLiteral(".rar");
    package.path = AppPaths::safeChild(workDir_, package.name);
    Archive::RarWriter rar(package.path);
    try {
        for (Packet p : Archive::kPackets) {
            const QString name = PackageReader::packetName(p, suffix);
            // The same bytes go into the archive and into the loose file, so the two cannot
            // differ.
            const QByteArray bytes = datapacket::write(t.of(p));
            rar.addData(name, bytes);
            QFile file(AppPaths::safeChild(workDir_, name));
            // A write that stores fewer bytes than the packet holds counts as a failure, just like
            // a file that does not open.
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                throw ArchiveError(ArchiveError::Reason::WriteFailed,
                                   QStringLiteral("NÃO FOI POSSÍVEL GRAVAR %1 (%2)").arg(file.fileName(), file.errorString()));
        }
    } catch (const datapacket::PacketError& e) {
        // The whole table is being serialised here, so the message names no order. An ArchiveError
        // thrown in the loop is not caught by this handler and reaches the caller as it is.
        throw ArchiveError(ArchiveError::Reason::WriteFailed, e.message());
    }
    // Reached only when all five packets have been added and their files written.
    rar.write();
    return package;
}

void OrderPackageWriter::MarkOrdersSent(const Package& package)
{
    const SalesDocumentKind& kind = SalesDocumentKind::order();
    TxGuard tx(dm_.KalmetQuib());
    Sql::Prepared mark(tx.db(), QStringLiteral("update %1 set BORDERO = ? where %2 = ?").arg(kind.headerTable, kind.numberColumn));
    // A throw from one update skips the commit, so the orders of a package are marked together or
    // not at all. The values follow the order of the question marks: first the 2, then the order
    // number.
    for (int order : package.orders)
        mark.run({2, order});
    tx.commit();
}

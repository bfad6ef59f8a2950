/*
 * Copies one order out of four database tables into four XML data packets. The overloads of
 * SaveOrderXmlCopy narrow down to the one taking an open database, which does all the work: it
 * settles the folder, reads the header, items and both discount tables, then writes the files. For
 * each table, XmlCopyColumns matches packet fields to statement columns by name and xmlCopyAppend
 * adds the rows. Packet errors leave as OrderXmlCopyError, while database errors pass through
 * unchanged.
 */
#include "orders/store/order_xml_copy.h"

#include "data/dm_tab.h"
#include "data/order_packets.h"
#include "data/shared_query.h"
#include "platform/core/app_paths.h"
#include "platform/core/money.h"
#include "platform/report/display_format.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

using XmlCopyRow = QList<std::pair<QString, QVariant>>;

// The fields listed that the statement has a same-named column for, with its position: found
// once per statement, not per row (a row's record is a copy of all its values).
class XmlCopyColumns {
public:
    // A packet field with no matching column is skipped, so a table lacking it still copies.
    // Fields in `except` are left for the caller to fill or leave unset.
    XmlCopyColumns(const QSqlQuery& q, const datapacket::FieldList& fields, const QStringList& except = {})
        : rec_(q.record())
    {
        for (const datapacket::FieldDef& f : fields) {
            if (except.contains(f.name, Qt::CaseInsensitive))
                continue;
            const int i = rec_.indexOf(f.name);
            if (i >= 0)
                picked_.append({f.name, i});
        }
    }
    // The current row's values of those fields.
    XmlCopyRow row(const QSqlQuery& q) const
    {
        // The positions hold for the statement given to the constructor, so `q` must be that same
        // one, placed on a row.
        XmlCopyRow row;
        row.reserve(picked_.size());
        for (const auto& [name, i] : picked_)
            row.append({name, q.value(i)});
        return row;
    }
    // Searches the whole record, including fields left out through `except`; -1 when the statement
    // has no such column.
    int indexOf(const QString& column) const { return rec_.indexOf(column); }

private:
    QSqlRecord rec_;
    QList<std::pair<QString, int>> picked_;
};

void xmlCopyAppend(datapacket::Table& t, const XmlCopyRow& row, const QString& what, int order)
{
    try {
        t.append(row);
    } catch (const datapacket::PacketError& e) {
        // Both texts go in with a single arg call, so a "%3" inside `what` is not taken for a
        // place to fill.
        throw OrderXmlCopyError(QStringLiteral("A CÓPIA XML DO PEDIDO %1 NÃO FOI GRAVADA (%2): %3")
                                    .arg(order)
                                    .arg(what, e.message()));
    }
}

// Memo texts travel with CR LF between their lines.
QString xmlCopyCrLf(QString text)
{
    // Everything is brought to LF first, pairs before lone CRs: otherwise the CR of a pair would
    // become a second line break. "a\r\nb\rc" turns into "a\nb\nc", then "a\r\nb\r\nc".
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return text;
}

} // namespace

QString orderXmlCopySuffix(int order, double value)
{
    return QString::number(order) + u'_' + report::formatNumber(Money::fromDouble(value), QStringLiteral("#########0.00"));
}

OrderXmlCopyFiles SaveOrderXmlCopy(TDMTab& dm, int order, const QString& note)
{
    return SaveOrderXmlCopy(dm, SalesDocumentKind::order(), order, note);
}

OrderXmlCopyFiles SaveOrderXmlCopy(TDMTab& dm, const SalesDocumentKind& kind, int order, const QString& note)
{
    QSqlDatabase db = dm.db(kind.headerDatabase);
    return SaveOrderXmlCopy(db, kind, order, note);
}

OrderXmlCopyFiles SaveOrderXmlCopy(QSqlDatabase& main, const SalesDocumentKind& kind, int order, const QString& note)
{
    if (!kind.outputs.xmlCopy)
        throw OrderXmlCopyError(QStringLiteral("%1 NÃO TEM CÓPIA XML").arg(kind.noun));
    QString dir = AppPaths::xmlBackupDir();
    // mkdir creates one level only, so the parent must exist, and this folder has to come before
    // the subfolder below.
    if (!QFileInfo(dir).isDir() && !QDir().mkdir(dir))
        throw OrderXmlCopyError(QStringLiteral("Não Pude Criar o diretório C:\\RepQuib\\CopiaPedidoXml "));
    if (!kind.outputs.copySubfolder.isEmpty()) {
        dir += u'/' + kind.outputs.copySubfolder;
        if (!QFileInfo(dir).isDir() && !QDir().mkdir(dir))
            throw OrderXmlCopyError(QStringLiteral("Não Pude Criar o diretório ") + QDir::toNativeSeparators(dir) + u' ');
    }

    // Shared by the four reads: the order number is bound, while table names, which cannot be
    // bound, are put into the text.
    const QVariantMap byOrder{{QStringLiteral("Pedido"), order}};

    QSqlQuery cap = Sql::exec(main, QStringLiteral("select * from %1 where PEDIDO = :Pedido").arg(kind.headerTable), byOrder);
    if (!cap.next())
        throw OrderXmlCopyError(QStringLiteral("A CÓPIA XML %1 %2 NÃO FOI GRAVADA: %3 NÃO ENCONTRADO").arg(kind.messageNoun).arg(order).arg(kind.noun));
    // A null value reads as 0. The value is part of the file names, so an order going from 153.90
    // to 160.00 gets a new set and the earlier files stay.
    const double value = cap.value(QStringLiteral("VALORPEDIDO")).toDouble();
    const int number = cap.value(QStringLiteral("PEDIDO")).toInt();
    const QString suffix = orderXmlCopySuffix(number, value);

    datapacket::Table header(OrderPackets::CDSPedido());
    // OBSERVACAO and SEL are supplied below, so a stored column must not add them a second time;
    // the other three stay unset.
    XmlCopyRow h = XmlCopyColumns(cap, header.fields(),
                                  {QStringLiteral("OBSERVACAO"), QStringLiteral("SEL"), QStringLiteral("TABIND"),
                                   QStringLiteral("CnpjRep"), QStringLiteral("CNPJCli")})
                       .row(cap);
    h.append({QStringLiteral("OBSERVACAO"), xmlCopyCrLf(note)});
    h.append({QStringLiteral("SEL"), QStringLiteral(" ")});
    xmlCopyAppend(header, h, QStringLiteral("cabeçalho"), order);

    datapacket::Table items(OrderPackets::CDSItem());
    QSqlQuery imp = Sql::exec(main, QStringLiteral("select * from %1 where PEDIDO = :Pedido order by ITEM").arg(kind.itemTable), byOrder);
    const XmlCopyColumns itemColumns(imp, items.fields(), {QStringLiteral("ValDes"), QStringLiteral("COMDES")});
    const int comDesAt = itemColumns.indexOf(QStringLiteral("COMDES"));
    const int itemAt = itemColumns.indexOf(QStringLiteral("ITEM"));
    while (imp.next()) {
        XmlCopyRow r = itemColumns.row(imp);
        const QVariant comDes = comDesAt < 0 ? QVariant() : imp.value(comDesAt);
        // isValid() is not a null test: a typed null passes and is copied as it is. The blank
        // serves an invalid value, as when the table has no COMDES column.
        r.append({QStringLiteral("COMDES"), comDes.isValid() ? comDes : QVariant(QStringLiteral(" "))});
        // The item number serves the error text alone; 0 stands for a missing ITEM column.
        xmlCopyAppend(items, r, QStringLiteral("item %1").arg(itemAt < 0 ? 0 : imp.value(itemAt).toInt()), order);
    }

    datapacket::Table finals(OrderPackets::CDSPerMulFin());
    QSqlQuery fin = Sql::exec(main, QStringLiteral("select * from %1 where PEDIDO = :Pedido order by SEQ").arg(kind.finalDiscountTable), byOrder);
    const XmlCopyColumns finalColumns(fin, finals.fields());
    while (fin.next())
        xmlCopyAppend(finals, finalColumns.row(fin), QStringLiteral("desconto final"), order);

    datapacket::Table itemDiscounts(OrderPackets::CDSPerMul());
    // Sorted by SEQ alone, so the rows are not grouped by item.
    QSqlQuery pm = Sql::exec(main, QStringLiteral("select * from %1 where PEDIDO = :Pedido order by SEQ").arg(kind.discountTable), byOrder);
    const XmlCopyColumns discountColumns(pm, itemDiscounts.fields());
    const int discountItemAt = discountColumns.indexOf(QStringLiteral("ITEM"));
    while (pm.next())
        xmlCopyAppend(itemDiscounts, discountColumns.row(pm),
                      QStringLiteral("desconto do item %1").arg(discountItemAt < 0 ? 0 : pm.value(discountItemAt).toInt()), order);

    // An existing file of the same name in another case is the one replaced, as on Windows.
    auto target = [&](const char* prefix) {
        return AppPaths::findIgnoringCase(dir + u'/' + QLatin1String(prefix) + suffix + QStringLiteral(".xml"));
    };
    // The order here must follow the members of OrderXmlCopyFiles, since they are filled by
    // position.
    OrderXmlCopyFiles files{target("P"), target("ITEM"), target("CPMF"), target("IPM")};
    try {
        datapacket::writeFile(header, files.header);
        datapacket::writeFile(items, files.items);
        datapacket::writeFile(finals, files.finalDiscounts);
        datapacket::writeFile(itemDiscounts, files.itemDiscounts);
    } catch (const datapacket::PacketError& e) {
        throw OrderXmlCopyError(e.message());
    }
    // These are the paths as resolved, so a name may keep the letter case of a file already there.
    return files;
}

/*
 * Writes the remote-update text files: one seller's customers and orders, or the short general
 * file. Each query's columns are located once, recordOf turns a row into a line by its layout, and
 * a LineSink gathers the lines and puts the file in place at the final commit. An exception before
 * that commit abandons the new file. Line order carries meaning: a memo line holds its tag and
 * text but no key, so it belongs to the record line it follows.
 */
#include "exchange/remote_update_writer.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "exchange/remote_update_format.h"
#include "platform/core/fonts.h"
#include "platform/text/cp1252.h"
#include "ui/memo_lines.h"

#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSqlQuery>
#include <QSqlRecord>

namespace Fmt = RemoteUpdateFormat;

namespace {

// The bytes written so far, handed to the file in blocks.
class LineSink {
public:
    explicit LineSink(const QString& path) : file_(path)
    {
        if (!file_.open(QIODevice::WriteOnly))
            fail(file_.errorString());
    }
    void add(const QByteArray& line)
    {
        buffer_ += line;
        // Lines collect until at least 65536 bytes are waiting and then go out in one write; the
        // remainder waits for commit.
        if (buffer_.size() >= (1 << 16))
            flush();
    }
    // Has to be the last call: QSaveFile discards its temporary file when destroyed uncommitted,
    // so an exception halfway leaves no partial file under the real name.
    void commit()
    {
        flush();
        if (!file_.commit())
            fail(file_.errorString());
    }

private:
    void flush()
    {
        // A write that takes fewer bytes than the buffer holds counts as a failure too, since the
        // buffer is cleared next.
        if (!buffer_.isEmpty() && file_.write(buffer_) != buffer_.size())
            fail(file_.errorString());
        buffer_.clear();
    }
    [[noreturn]] void fail(const QString& why)
    {
        throw RemoteUpdateWriteError(QStringLiteral("NÃO FOI POSSÍVEL GRAVAR O ARQUIVO %1\n%2")
                                         .arg(QFileInfo(file_.fileName()).fileName(), why));
    }
    QSaveFile file_;
    QByteArray buffer_;
};

// The columns of a layout found once in a result's record.
struct Columns {
    Columns(const Fmt::Layout& layout, const QSqlRecord& rec)
    {
        // Positions run parallel to layout.fields. A column the result lacks is kept as -1,
        // because skipping it would shift the fields after it.
        for (const Fmt::Field& f : layout.fields)
            index << rec.indexOf(QString::fromLatin1(f.column));
    }
    QList<int> index;
};

// A record's line; nullopt when a field without a NULL stand-in is NULL (the record stays out).
std::optional<QByteArray> recordOf(const Fmt::Layout& layout, const Columns& cols, const QSqlQuery& q,
                                   bool* altered)
{
    QList<QByteArray> fields;
    fields.reserve(layout.fields.size());
    *altered = false;
    for (int i = 0; i < layout.fields.size(); ++i) {
        const Fmt::Field& f = layout.fields.at(i);
        const QVariant v = cols.index.at(i) >= 0 ? q.value(cols.index.at(i)) : QVariant();
        if (v.isNull()) {
            if (!f.nullGives)
                return std::nullopt;
            fields << QByteArray(f.nullGives);
            continue;
        }
        switch (f.kind) {
        case Fmt::Kind::Integer:
            fields << Fmt::formatInteger(v.toLongLong()).toLatin1();
            break;
        case Fmt::Kind::WholeNumberText: {
            const auto n = Fmt::parseInteger(v.toString());
            // Text that does not read as a whole number travels as "0", and *altered is not set
            // for it.
            fields << (n ? Fmt::formatInteger(*n).toLatin1() : QByteArray("0"));
            break;
        }
        case Fmt::Kind::Amount:
            fields << Fmt::formatAmount(Money::fromVariant(v)).toLatin1();
            break;
        case Fmt::Kind::Date:
            fields << Fmt::formatDate(v.toDate()).toLatin1();
            break;
        case Fmt::Kind::Text: {
            bool changed = false;
            fields << Fmt::fieldBytes(v.toString(), &changed);
            *altered = *altered || changed;
            break;
        }
        }
    }
    return Fmt::recordLine(layout.code, fields);
}

// A memo's block lines; *altered when one of them held the separator.
void addMemo(LineSink& out, const char* tag, const QString& text, bool* altered)
{
    for (const QString& line : RemoteUpdateWriter::memoBlock(text)) {
        bool changed = false;
        out.add(Fmt::recordLine(tag, {Fmt::fieldBytes(line, &changed)}));
        *altered = *altered || changed;
    }
}

} // namespace

RemoteUpdateWriter::RemoteUpdateWriter(TDMTab& dm) : dm_(dm) {}

QStringList RemoteUpdateWriter::memoBlock(const QString& text)
{
    if (text.isEmpty())
        return {};
    // The hidden memo of the window: 700 pixels at design size in the form's default face,
    // less its borders.
    QFont font(Fonts::resolve(QStringLiteral("MS Sans Serif")));
    // Size and width decide where the text wraps, and so what each block line holds and how much
    // of the memo fits in the limit.
    font.setPointSize(8);
    const QStringList shown = memoLines(text, font, 700 - 8);
    QStringList out;
    for (int i = 0; i < shown.size() && i < Fmt::kMemoLines; ++i)
        if (!shown.at(i).isEmpty())
            out << shown.at(i);
    return out;
}

RemoteUpdateWriter::Result RemoteUpdateWriter::writeSellerFile(const QString& path, const SellerFile& f)
{
    Result r;
    LineSink out(path);
    const QSqlDatabase db = dm_.KalmetQuib();
    const auto show = [this](const QString& stage, const QString& record) {
        if (progress)
            progress(stage, record);
    };

    if (!f.onlyOrders) {
        show(QStringLiteral("Clientes"), {});
        QString sql = QStringLiteral("select * from CLIENTE");
        QVariantMap params;
        if (!f.allCustomers) {
            sql += QStringLiteral(" where CODVEN = :V");
            params.insert(QStringLiteral("V"), f.seller);
        }
        QSqlQuery q = Sql::exec(db, sql + QStringLiteral(" order by CODIGO"), params);
        const Columns cols(Fmt::customer(), q.record());
        const int cgc = q.record().indexOf(QStringLiteral("CGC"));
        const int codigo = q.record().indexOf(QStringLiteral("CODIGO"));
        while (q.next()) {
            show(QStringLiteral("Clientes"), q.value(cgc).toString());
            bool altered = false;
            const auto line = recordOf(Fmt::customer(), cols, q, &altered);
            // A customer left out takes its memo blocks along; written alone, they would follow
            // the previous customer's line.
            if (!line)
                continue;
            out.add(*line);
            for (const Fmt::Block& b : Fmt::customerBlocks())
                if (b.column)
                    addMemo(out, b.tag, Fmt::memoText(q.value(QString::fromLatin1(b.column))), &altered);
            // Checked after the memo blocks, so a replacement in the record line or in a block
            // names the customer once.
            if (altered)
                r.adjusted << QStringLiteral("CLIENTE %1").arg(q.value(codigo).toLongLong());
            ++r.customers;
        }
    }

    show(QStringLiteral("Pedidos"), {});
    // The dates follow the code with no separator, as in "006DATA01/05/202431/05/2024". The line
    // is written even when the period holds no orders.
    out.add(QByteArray(Fmt::kPeriod) + Fmt::fieldBytes(f.firstDate) + Fmt::fieldBytes(f.lastDate) + Fmt::kLineEnd);
    // BETWEEN includes both ends, so orders dated on the first or the last day are taken.
    QString sql = QStringLiteral("select * from CAPPED where DATAPEDIDO between :A and :B");
    QVariantMap params{{QStringLiteral("A"), Fmt::parseDate(f.firstDate)}, {QStringLiteral("B"), Fmt::parseDate(f.lastDate)}};
    // Seller 0 leaves the filter off, and the orders of all sellers in the period are written.
    if (f.seller != 0) {
        sql += QStringLiteral(" and CODIGOVENDEDOR = :V");
        params.insert(QStringLiteral("V"), f.seller);
    }
    QSqlQuery orders = Sql::exec(db, sql + QStringLiteral(" order by PEDIDO"), params);
    const Columns orderCols(Fmt::order(), orders.record());
    const int pedido = orders.record().indexOf(QStringLiteral("PEDIDO"));
    const int remark = orders.record().indexOf(QStringLiteral("OBSERVACAO"));
    while (orders.next()) {
        bool altered = false;
        const auto header = recordOf(Fmt::order(), orderCols, orders, &altered);
        if (!header)
            continue; // no order value: the order stays out with all its lines
        const qint64 number = orders.value(pedido).toLongLong();
        const QVariantMap key{{QStringLiteral("P"), number}};
        show(QStringLiteral("Pedidos"), QString::number(number));
        out.add(*header);
        addMemo(out, Fmt::kOrderRemark, Fmt::memoText(orders.value(remark)), &altered);

        show(QStringLiteral("Descontos Múltiplos"), QString::number(number));
        // Final discounts come after the order's remark and before its items, in SEQ order.
        QSqlQuery finals = Sql::exec(db, QStringLiteral("select * from PERMULFIN where PEDIDO = :P order by SEQ"), key);
        const Columns finalCols(Fmt::finalDiscount(), finals.record());
        while (finals.next()) {
            bool changed = false;
            if (const auto line = recordOf(Fmt::finalDiscount(), finalCols, finals, &changed))
                out.add(*line);
        }

        // An item's discount chain is the rows of its own item number.
        QMultiHash<qint64, QByteArray> discounts;
        // Rows 2/1, 1/2, 1/1 (ITEM/SEQ) are inserted in that order, so asking for item 1 gives SEQ
        // 1 and then SEQ 2. Changing this sort would reverse the chains in the file.
        QSqlQuery itemDiscounts =
            Sql::exec(db, QStringLiteral("select * from PERMUL where PEDIDO = :P order by ITEM desc, SEQ desc"), key);
        const Columns discountCols(Fmt::itemDiscount(), itemDiscounts.record());
        const int discountItem = itemDiscounts.record().indexOf(QStringLiteral("ITEM"));
        while (itemDiscounts.next()) {
            bool changed = false;
            if (const auto line = recordOf(Fmt::itemDiscount(), discountCols, itemDiscounts, &changed)) {
                // Finished lines wait under their item number until that item is written; a chain
                // whose number matches no written item does not reach the file.
                discounts.insert(itemDiscounts.value(discountItem).toLongLong(), *line);
                altered = altered || changed;
            }
        }

        show(QStringLiteral("Corpo Pedidos"), QString::number(number));
        QSqlQuery items = Sql::exec(db, QStringLiteral("select * from IMPPED where PEDIDO = :P order by ITEM, SEQ"), key);
        const Columns itemCols(Fmt::item(), items.record());
        const int itemNumber = items.record().indexOf(QStringLiteral("ITEM"));
        while (items.next()) {
            bool changed = false;
            const auto line = recordOf(Fmt::item(), itemCols, items, &changed);
            // An item left out is not counted, and its discounts are not written on its account,
            // so they cannot land behind another item's line.
            if (!line)
                continue;
            altered = altered || changed;
            out.add(*line);
            ++r.items;
            // QMultiHash gives the last inserted first: the rows were read in descending order
            for (const QByteArray& d : discounts.values(items.value(itemNumber).toLongLong()))
                out.add(d);
        }
        // One entry per order, such as "PEDIDO 120", even when its header, remark and items each
        // had a value replaced.
        if (altered)
            r.adjusted << QStringLiteral("PEDIDO %1").arg(number);
        ++r.orders;
    }
    // Up to here nothing new stands under `path`; the counts are returned once the file is in
    // place.
    out.commit();
    return r;
}

void RemoteUpdateWriter::writeGeneralFile(const QString& path, const QDateTime& now,
                                          const std::optional<QString>& accessLine)
{
    LineSink out(path);
    // The stamp is the caller's `now`, and without an access line it is the whole file.
    out.add(Fmt::stamp(now).toLatin1() + Fmt::kLineEnd);
    if (accessLine)
        out.add(Fmt::fieldBytes(*accessLine) + Fmt::kLineEnd);
    out.commit();
}

/*
 * Applies one update file to the main database in a single transaction, line by line, replacing
 * customers and orders that are already stored. The bytes are size-checked, split and checked for
 * faults before a transaction opens; then a cursor walks the lines and each line's three-character
 * code picks its handler. Handlers convert a record completely before writing it, and customer and
 * order handlers also consume the text lines that follow theirs. A bad record is listed and passed
 * over, while a failure that would leave a stored record incomplete ends the run and undoes
 * everything. The owner's CodCli, PedTxt and PedErr carry the last customer and order from one
 * line to later ones, so lines must be handled in file order.
 */
#include "exchange/seller_update_import.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/record_in_use.h"
#include "data/shared_query.h"
#include "exchange/remote_update_format.h"
#include "platform/core/app_paths.h"
#include "platform/core/shared_routines.h"
#include "platform/text/cp1252.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <limits>
#include <map>
#include <memory>

namespace Fmt = RemoteUpdateFormat;

namespace {

// A failure that ends the whole run (the transaction is rolled back).
struct RunFailure {
    QString cause;
};

// One savepoint name serves every record: records never nest, so each one sets it anew.
const QString kSavepoint = QStringLiteral("SAVEPOINT KQ_REGISTRO");
const QString kBackToSavepoint = QStringLiteral("ROLLBACK TO SAVEPOINT KQ_REGISTRO");
const QString kReleaseSavepoint = QStringLiteral("RELEASE SAVEPOINT KQ_REGISTRO ONLY");

// The result is both the key in the value map and the placeholder in the SQL. Map keys are
// case-sensitive, so lookups such as ":Codigo" must match the layout's spelling.
QString param(const char* column) { return u':' + QString::fromLatin1(column); }

// Every column named in extra needs a value added under param(column) by the caller, since
// convert() only supplies the layout's own fields.
QString insertFor(const Fmt::Layout& layout, const QStringList& extra)
{
    QStringList cols;
    for (const Fmt::Field& f : layout.fields)
        cols << QString::fromLatin1(f.column);
    return Sql::insertSql(QString::fromLatin1(layout.table), cols + extra);
}

// A record's fields converted to the values its insert binds, before anything is written.
// nullopt names the field that fails the record.
struct Converted {
    QVariantMap values;
    QString failure; // empty when every field converted
};

// Stops at the first field that fails the record, so the values are complete only when failure is
// empty. Layout positions count from 0 and record fields from 1, hence the i + 1.
Converted convert(const Fmt::Layout& layout, const Fmt::Record& rec)
{
    Converted c;
    const QDate today = QDate::currentDate();
    for (int i = 0; i < layout.fields.size(); ++i) {
        const Fmt::Field& f = layout.fields.at(i);
        const QString text = rec.field(i + 1);
        QVariant v;
        bool readable = true;
        switch (f.kind) {
        case Fmt::Kind::Text:
            // an empty field, or one past the end of the line, is an empty text, never NULL
            v = text.isNull() ? QStringLiteral("") : text;
            break;
        case Fmt::Kind::Integer:
        case Fmt::Kind::WholeNumberText: {
            const auto n = Fmt::parseInteger(text);
            // A number outside the range of int, such as 3000000000, counts as unreadable instead
            // of being narrowed to a different value.
            readable = n && *n >= std::numeric_limits<int>::min() && *n <= std::numeric_limits<int>::max();
            const int value = readable ? int(*n) : 0;
            // The text variant stores the number's plain digits, not the characters of the file;
            // an unreadable number that does not fail the record becomes 0 or "0".
            v = f.kind == Fmt::Kind::Integer ? QVariant(value) : QVariant(QString::number(value));
            break;
        }
        case Fmt::Kind::Amount: {
            const auto m = Fmt::parseAmount(text);
            readable = m.has_value();
            v = (m ? *m : Money()).toDouble();
            break;
        }
        case Fmt::Kind::Date: {
            const QDate d = Fmt::parseDate(text);
            readable = d.isValid();
            // With none of these substitutes v stays an invalid QVariant, which Qt binds as NULL;
            // a field marked Fails never gets that far, because the check after the switch returns
            // first.
            if (readable)
                v = d;
            else if (f.unreadable == Fmt::Unreadable::Today)
                v = today;
            else if (f.unreadable == Fmt::Unreadable::Y2000)
                v = QDate(2000, 1, 1);
            break;
        }
        }
        if (!readable && f.unreadable == Fmt::Unreadable::Fails) {
            // The column and the text are filled in by one arg call, so a "%1" inside the file's
            // text is not taken for a placeholder.
            c.failure = QStringLiteral("CAMPO %1 (%2) INVÁLIDO: \"%3\"")
                            .arg(i + 1)
                            .arg(QString::fromLatin1(f.column).toUpper(), text);
            return c;
        }
        // This comes after the readability check: a field marked Fails must still be readable even
        // though its own value is dropped for 0.
        if (f.storedAsZero)
            v = 0;
        c.values.insert(param(f.column), v);
    }
    return c;
}

// The clerk reads a refused write's sentence; the engine's words go to the log.
QString refusedWrite(const DbError& e) { return e.logged(); }

// The empty masks a document field may hold, and what they are stored as.
QString documentStored(const QString& cgc, bool* valid)
{
    // An empty mask is stored as zeros and marked not valid, so storeCustomer does not search for
    // another customer by it; otherwise customers without a document would displace one another.
    if (cgc == QLatin1String("  .   .   /    -  ")) {
        *valid = false;
        return QStringLiteral("00.000.000/0000-00");
    }
    if (cgc == QLatin1String("   .   .   -  ")) {
        *valid = false;
        return QStringLiteral("000.000.000-00");
    }
    *valid = !cgc.startsWith(QLatin1String("  ")) && cgc != QLatin1String("00.000.000/0000-00")
             && cgc != QLatin1String("000.000.000-00") && (IsValidCpf(cgc) || IsValidCnpj(cgc));
    // A document that fails the check is still stored as it came; only the search for a duplicate
    // is skipped.
    return cgc;
}

// The state of one pass over the file. It expects its caller to have opened the transaction, and
// it reports through outcome, whose path and status the caller fills in.
class Run {
public:
    Run(SellerUpdateImport& owner, QSqlDatabase db, const QList<QByteArray>& lines, int venGua)
        : o_(owner), db_(db), lines_(lines), venGua_(venGua)
    {
    }

    SellerUpdateImport::Outcome outcome;

    void dispatchAll()
    {
        while (next_ < lines_.size()) {
            const int index = next_++;
            dispatching_ = index + 1;
            dispatch(index);
            if (o_.onLine)
                o_.onLine(index + 1);
        }
        // Cleared so that a failure in the commit is reported against the file and not against its
        // last line.
        dispatching_ = 0;
    }
    // The line being dispatched (1-based), 0 once all were.
    int dispatching() const { return dispatching_; }

private:
    // Past the end of the file the code is empty.
    QByteArray codeOf(int index) const { return index < lines_.size() ? lines_.at(index).left(3) : QByteArray(); }

    void list(int index, const QString& cause)
    {
        outcome.skipped << SellerUpdateImport::Listed{index + 1, QString::fromLatin1(codeOf(index)), cause};
    }
    void show(const QString& l1, const QString& l2)
    {
        if (o_.progress)
            o_.progress(l1, l2);
    }

    // Each distinct SQL text is prepared once and kept for the whole run. The queries are held by
    // pointer, so a returned reference stays good while others are added to the map.
    QSqlQuery& statement(const QString& sql)
    {
        auto& q = prepared_[sql];
        if (!q) {
            q = std::make_unique<QSqlQuery>(db_);
            if (!q->prepare(sql))
                throwDbError(QStringLiteral("ERRO NO COMANDO DO BANCO DE DADOS"), q->lastError());
        }
        return *q;
    }
    // The returned query is the shared cached one: read its rows and call finish() before the same
    // SQL is run again.
    QSqlQuery& exec(const QString& sql, const QVariantMap& params = {})
    {
        QSqlQuery& q = statement(sql);
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            q.bindValue(it.key().startsWith(u':') ? it.key() : u':' + it.key(), it.value());
        if (!q.exec())
            throwDbError(QStringLiteral("ERRO AO GRAVAR NO BANCO DE DADOS"), q.lastError());
        return q;
    }
    void plain(const QString& sql)
    {
        QSqlQuery q(db_);
        if (!q.exec(sql))
            throwDbError(QStringLiteral("ERRO AO GRAVAR NO BANCO DE DADOS"), q.lastError());
    }
    // Runs one record's statements; a failure undoes them all and is returned.
    QString guarded(const std::function<void()>& work)
    {
        // Needs an open transaction. Only DbError is turned into a returned sentence; an empty
        // result means the record was kept, and a RunFailure would pass straight through.
        plain(kSavepoint);
        try {
            work();
        } catch (const DbError& e) {
            plain(kBackToSavepoint);
            return refusedWrite(e);
        }
        // Outside the try on purpose: a failure to release is not a refused record, so it leaves
        // as a DbError and ends the run.
        plain(kReleaseSavepoint);
        return {};
    }

    void dispatch(int index)
    {
        const QByteArray& line = lines_.at(index);
        const QByteArray code = line.left(3);
        if (code == Fmt::kCustomer) {
            // The customer handler also takes the memo blocks after the record, so they do not
            // normally come back through here.
            customer(index);
        } else if (code == Fmt::kOrder && line.mid(3, 4) == "DATA") {
            // The period line shares its code with order headers, so the "DATA" test must come
            // before the general order case.
            period(index);
        } else if (code == Fmt::kOrder) {
            orderHeader(index);
        } else if (code == Fmt::kItem) {
            orderLine(index, Fmt::item(), QStringLiteral("Corpo do pedido"));
        } else if (code == Fmt::kFinalDiscount) {
            orderLine(index, Fmt::finalDiscount(), QStringLiteral("Descontos Múltiplos"));
        } else if (code == Fmt::kItemDiscount) {
            orderLine(index, Fmt::itemDiscount(), QStringLiteral("Descontos Múlt.Corpo"));
        } else if (code == Fmt::kOrderRemark || isBlockTag(code)) {
            // Remark and block lines are consumed by the record they follow; one that arrives here
            // had no such record directly before it, or came out of the expected sequence.
            list(index, QStringLiteral("LINHA FORA DO SEU LUGAR (IGNORADA)"));
        }
        // any other line (the general file's, an empty one) matches no record
    }

    static bool isBlockTag(const QByteArray& code)
    {
        for (const Fmt::Block& b : Fmt::customerBlocks())
            if (code == b.tag)
                return true;
        return false;
    }

    // Consumes the lines with `tag` that follow; their first fields, each ended by CR LF.
    QByteArray run(const char* tag, QList<int>* consumed)
    {
        QByteArray text;
        // Stops at the first line with another code, so a tag that reappears later is not joined
        // to this text.
        while (next_ < lines_.size() && codeOf(next_) == tag) {
            // The field was decoded to Unicode when read and is turned back into Windows-1252
            // bytes, the form in which the memo is bound.
            text += cp1252::encode(Fmt::readRecord(lines_.at(next_)).field(1)) + Fmt::kLineEnd;
            consumed->append(next_);
            ++next_;
        }
        return text;
    }

    void customer(int index)
    {
        const Fmt::Record rec = Fmt::readRecord(lines_.at(index));
        show(QStringLiteral("Cliente"), rec.field(6));
        const QString failure = storeCustomer(rec);
        const bool stored = failure.isEmpty();
        if (stored)
            ++outcome.customers;
        else
            list(index, failure);
        // Blocks are taken in the layout's sequence. They are consumed even when the customer was
        // refused or the text has no column, so that each line is listed with its real cause and
        // not as out of place.
        for (const Fmt::Block& b : Fmt::customerBlocks()) {
            QList<int> consumed;
            const QByteArray text = run(b.tag, &consumed);
            if (consumed.isEmpty())
                continue;
            if (!stored) {
                for (int i : consumed)
                    list(i, QStringLiteral("TEXTO DE UM CLIENTE NÃO GRAVADO (IGNORADO)"));
                continue;
            }
            if (!b.column) {
                for (int i : consumed)
                    list(i, QStringLiteral("TEXTO QUE ESTE SISTEMA NÃO GUARDA (IGNORADO)"));
                continue;
            }
            // The customer is already stored and counted at this point, so a text that cannot be
            // written ends the run instead of leaving the record incomplete.
            try {
                // A column name cannot be a bound parameter, so it is put into the SQL; CodCli was
                // set by storeCustomer just before.
                exec(QStringLiteral("update CLIENTE set %1 = :T where CODIGO = :C").arg(QString::fromLatin1(b.column)),
                     {{QStringLiteral(":T"), text}, {QStringLiteral(":C"), o_.CodCli}});
            } catch (const DbError& e) {
                throw RunFailure{QStringLiteral("NÃO FOI POSSÍVEL GRAVAR O TEXTO %1 DO CLIENTE %2: %3")
                                     .arg(QString::fromLatin1(b.tag))
                                     .arg(o_.CodCli)
                                     .arg(refusedWrite(e))};
            }
        }
    }

    // Returns an empty text on success or the cause to list. CodCli changes only after the write
    // succeeds, so a refused customer leaves the previous one in place.
    QString storeCustomer(const Fmt::Record& rec)
    {
        if (!rec.separated)
            return QStringLiteral("LINHA SEM SEPARADOR");
        Converted c = convert(Fmt::customer(), rec);
        if (!c.failure.isEmpty())
            return QStringLiteral("CLIENTE NÃO GRAVADO - ") + c.failure;
        const int code = c.values.value(QStringLiteral(":Codigo")).toInt();
        bool valid = false;
        const QString cgc = documentStored(rec.field(6), &valid);
        // insert() on the map replaces the value converted from the file with the form
        // documentStored chose.
        c.values.insert(QStringLiteral(":Cgc"), cgc);
        // the memo columns hold placeholders until their blocks arrive
        c.values.insert(QStringLiteral(":Observacao"), QByteArray("A"));
        c.values.insert(QStringLiteral(":ReferenciaComercial"), QByteArray("B"));
        c.values.insert(QStringLiteral(":ReferenciaRepresentante"), QByteArray("C"));
        static const QString insert = insertFor(Fmt::customer(), {QStringLiteral("Observacao"),
                                                                  QStringLiteral("ReferenciaComercial"),
                                                                  QStringLiteral("ReferenciaRepresentante")});
        // The deletes and the insert share one savepoint, so a refused insert brings the deleted
        // rows back.
        const QString failure = guarded([&] {
            exec(QStringLiteral("delete from CLIENTE where CODIGO = :C"), {{QStringLiteral(":C"), code}});
            if (valid) {
                // The row with this code is already gone, so a match belongs to another code. If
                // the file sends customer 12 with the document stored under 40, both 12 and 40 are
                // deleted and 12 is inserted. When several match, the lowest code is the one
                // removed.
                QSqlQuery& q = exec(QStringLiteral("select first 1 CODIGO from CLIENTE where CGC = :G order by CODIGO"),
                                    {{QStringLiteral(":G"), cgc}});
                const int other = q.next() ? q.value(0).toInt() : 0;
                // Closes the cursor before a row of the same table is deleted.
                q.finish();
                if (other != 0)
                    exec(QStringLiteral("delete from CLIENTE where CODIGO = :C"), {{QStringLiteral(":C"), other}});
            }
            exec(insert, c.values);
        });
        if (!failure.isEmpty())
            return QStringLiteral("CLIENTE %1 NÃO GRAVADO - %2").arg(code).arg(failure);
        o_.CodCli = code;
        return {};
    }

    // An order and every row below it, as the central office is about to send them again: the
    // discounts of its items' products and colours, its items, its order discounts, its header.
    void removeOrder(int number)
    {
        // Opens no savepoint itself: orderHeader calls it inside guarded(), while in period() a
        // failure here ends the run.
        const QVariantMap p{{QStringLiteral(":P"), number}};
        QSqlQuery& present = exec(QStringLiteral("select count(*) from CAPPED where PEDIDO = :P"), p);
        const bool there = present.next() && present.value(0).toInt() > 0;
        present.finish();
        if (!there)
            return;
        // Must run before the items are deleted, because the discounts to remove are found by
        // matching product and colour against IMPPED; with the items gone, none would match.
        exec(QStringLiteral("delete from PERMUL where PEDIDO = :P and exists (select 1 from IMPPED i where "
                            "i.PEDIDO = PERMUL.PEDIDO and i.PRODUTO = PERMUL.PRODUTO and i.COR = PERMUL.COR)"),
             p);
        exec(QStringLiteral("delete from IMPPED where PEDIDO = :P"), p);
        exec(QStringLiteral("delete from PERMULFIN where PEDIDO = :P"), p);
        exec(QStringLiteral("delete from CAPPED where PEDIDO = :P"), p);
    }

    void period(int index)
    {
        const QByteArray& line = lines_.at(index);
        // The period line has fixed positions and no separators: code at 0 to 2, "DATA" at 3 to 6,
        // first date at 7 to 16, last date at 17 to 26, as in "DATA01/03/202431/03/2024" after the
        // code.
        const QDate first = Fmt::parseDate(QString::fromLatin1(line.mid(7, 10)));
        const QDate last = Fmt::parseDate(QString::fromLatin1(line.mid(17, 10)));
        // Without both dates the old orders of the period cannot be chosen, so the run ends
        // instead of skipping the line.
        if (!first.isValid() || !last.isValid())
            throw RunFailure{QStringLiteral("O PERÍODO \"%1\" NÃO TEM DUAS DATAS VÁLIDAS")
                                 .arg(cp1252::decode(line.mid(7)))};
        show(QStringLiteral("Eliminando pedido :"), {});
        // The numbers are collected first because removeOrder deletes from CAPPED, the table this
        // query reads.
        QList<int> numbers;
        QSqlQuery& q = exec(QStringLiteral("select PEDIDO from CAPPED where DATAPEDIDO between :A and :B and "
                                           "CODIGOVENDEDOR = :V"),
                            {{QStringLiteral(":A"), first}, {QStringLiteral(":B"), last}, {QStringLiteral(":V"), venGua_}});
        while (q.next())
            numbers << q.value(0).toInt();
        q.finish();
        for (int n : numbers) {
            show(QStringLiteral("Eliminando pedido :"), QStringLiteral("%1 VEN.: %2").arg(n).arg(venGua_));
            removeOrder(n);
        }
        show({}, {});
    }

    void orderHeader(int index)
    {
        // Each header starts with a clear flag, so a refused order affects only the lines up to
        // the next header.
        o_.PedErr = false;
        show(QStringLiteral("Capa do pedido"), {});
        const Fmt::Record rec = Fmt::readRecord(lines_.at(index));
        QString failure;
        int number = 0;
        if (!rec.separated) {
            failure = QStringLiteral("LINHA SEM SEPARADOR");
        } else {
            const Converted c = convert(Fmt::order(), rec);
            if (!c.failure.isEmpty()) {
                failure = QStringLiteral("PEDIDO NÃO GRAVADO - ") + c.failure;
            } else {
                number = c.values.value(QStringLiteral(":Pedido")).toInt();
                static const QString insert = insertFor(Fmt::order(), {});
                // Removing the stored order and inserting the new one succeed or fail together: if
                // the header is refused, the old order and its items return. The removal also
                // covers an order that no period line took away.
                const QString why = guarded([&] {
                    removeOrder(number);
                    exec(insert, c.values);
                });
                if (!why.isEmpty())
                    failure = QStringLiteral("PEDIDO %1 NÃO GRAVADO - %2").arg(number).arg(why);
            }
        }
        // Consumed before the failure is examined, so the remarks of a refused order are listed as
        // such.
        QList<int> remarks;
        const QByteArray remark = run(Fmt::kOrderRemark, &remarks);
        if (!failure.isEmpty()) {
            o_.PedErr = true;
            list(index, failure);
            for (int i : remarks)
                list(i, QStringLiteral("OBSERVAÇÃO DE UM PEDIDO NÃO GRAVADO (IGNORADA)"));
            return;
        }
        o_.PedTxt = number;
        ++outcome.orders;
        show(QStringLiteral("Capa do pedido"), QString::number(number));
        // The header is already outside its savepoint, so a failed remark can no longer undo just
        // this order and ends the run.
        try {
            // an order without remark lines gets an empty remark, not a null one
            exec(QStringLiteral("update CAPPED set OBSERVACAO = :O where PEDIDO = :P"),
                 {{QStringLiteral(":O"), remark.isEmpty() ? QByteArray("") : remark}, {QStringLiteral(":P"), number}});
        } catch (const DbError& e) {
            throw RunFailure{QStringLiteral("NÃO FOI POSSÍVEL GRAVAR A OBSERVAÇÃO DO PEDIDO %1: %2").arg(number).arg(refusedWrite(e))};
        }
    }

    void orderLine(int index, const Fmt::Layout& layout, const QString& stage)
    {
        show(stage, {});
        // Set by the last order header; items and discounts of a refused order would otherwise be
        // written without it.
        if (o_.PedErr) {
            list(index, QStringLiteral("LINHA DE UM PEDIDO NÃO GRAVADO (IGNORADA)"));
            return;
        }
        const Fmt::Record rec = Fmt::readRecord(lines_.at(index));
        if (!rec.separated) {
            list(index, QStringLiteral("LINHA SEM SEPARADOR"));
            return;
        }
        const Converted c = convert(layout, rec);
        if (!c.failure.isEmpty()) {
            list(index, QStringLiteral("LINHA NÃO GRAVADA - ") + c.failure);
            return;
        }
        // Layouts are recognised by address, here and as the key of inserts_, which relies on each
        // Fmt function returning the same object on every call.
        const bool isItem = &layout == &Fmt::item();
        if (isItem)
            show(stage, rec.field(1) + QStringLiteral(" /  ") + rec.field(8));
        QString& insert = inserts_[&layout];
        if (insert.isEmpty())
            insert = insertFor(layout, {});
        // a single insert: a failure leaves nothing behind
        try {
            exec(insert, c.values);
            // Reached only when the insert did not throw, so refused items are not counted.
            if (isItem)
                ++outcome.items;
        } catch (const DbError& e) {
            list(index, QStringLiteral("LINHA NÃO GRAVADA - ") + refusedWrite(e));
        }
    }

    SellerUpdateImport& o_;
    QSqlDatabase db_;
    // A reference, so the caller's list must outlive this object.
    const QList<QByteArray>& lines_;
    int venGua_ = 0;
    // Index of the first line not yet taken, shared by dispatchAll and run().
    int next_ = 0;
    int dispatching_ = 0;
    std::map<QString, std::unique_ptr<QSqlQuery>> prepared_;
    QHash<const Fmt::Layout*, QString> inserts_;
};

} // namespace

QString SellerUpdateImport::notFoundMessage()
{
    return QStringLiteral("ARQUIVO PARA ESTE VENDEDOR NÃO FOI ENCONTRADO (SERÁ ATUALIZADO O BANCO DE TRANSFERENCIA "
                          "(produtos, empresas, etc) - PEÇA PARA A CENTRAL REENVIAR ");
}

// With 45 skipped lines and a limit of 40, the result is 40 lines followed by "... E MAIS 5
// LINHA(S)".
QString SellerUpdateImport::Outcome::skippedText(int most) const
{
    QStringList lines;
    for (int i = 0; i < skipped.size() && i < most; ++i) {
        const Listed& l = skipped.at(i);
        lines << QStringLiteral("LINHA %1 (%2): %3").arg(l.line).arg(l.code, l.cause);
    }
    if (skipped.size() > most)
        lines << QStringLiteral("... E MAIS %1 LINHA(S)").arg(skipped.size() - most);
    return lines.join(u'\n');
}

QString SellerUpdateImport::Outcome::failureText() const
{
    const QString where = line > 0 ? QStringLiteral("LINHA %1 DO ARQUIVO %2").arg(line).arg(QFileInfo(path).fileName())
                                   : QStringLiteral("ARQUIVO %1").arg(QFileInfo(path).fileName());
    return QStringLiteral("A ATUALIZAÇÃO NÃO FOI FEITA - NADA FOI ALTERADO NO SISTEMA.\n%1: %2\n"
                          "O ARQUIVO FOI MANTIDO - PEÇA PARA A CENTRAL REENVIAR")
        .arg(where, cause);
}

SellerUpdateImport::SellerUpdateImport(TDMTab& dm) : dm_(dm) {}

QString SellerUpdateImport::filePath(const QString& cloudFolder, std::optional<int> seller)
{
    // Zero-padding gives seller 7 the digits "007", while 1234 passes to sellerDigits with all
    // four; without a seller the empty digits select the general file.
    const QString digits =
        seller ? Fmt::sellerDigits(QStringLiteral("%1").arg(*seller, 3, 10, QLatin1Char('0'))) : QString();
    return AppPaths::toNative(cloudFolder + Fmt::folderName(digits) + u'\\' + Fmt::fileName(digits));
}

// Everything before the transaction leaves through out, whose status is Failed unless set
// otherwise; the database is first touched once the file has passed its checks.
SellerUpdateImport::Outcome SellerUpdateImport::run(const QString& path, int venGua, bool sellerFile)
{
    Outcome out;
    out.path = path;
    QFile f(path);
    if (!QFileInfo(path).isFile()) {
        out.status = Status::FileNotFound;
        out.cause = notFoundMessage();
        return out;
    }
    const auto tooLarge = [&] {
        out.cause = QStringLiteral("O ARQUIVO PASSA DO TAMANHO ACEITO (%1 BYTES)").arg(maxBytes);
        return out;
    };
    // Checked before reading so that an oversized file is not loaded into memory.
    if (QFileInfo(path).size() > maxBytes)
        return tooLarge();
    QByteArray bytes;
    // Asks for one byte more than allowed, so a file that grew after the size check is still
    // caught below.
    if (f.open(QIODevice::ReadOnly))
        bytes = f.read(maxBytes + 1);
    if (!f.isOpen() || f.error() != QFileDevice::NoError) {
        out.cause = QStringLiteral("NÃO FOI POSSÍVEL LER O ARQUIVO: ") + f.errorString();
        return out;
    }
    f.close();
    if (bytes.size() > maxBytes)
        return tooLarge();
    const QList<QByteArray> lines = Fmt::splitLines(bytes);
    // Checks all lines before the first write, so a truncated file is not applied up to its break.
    if (const auto fault = Fmt::firstFault(lines)) {
        out.line = fault->line;
        out.cause = fault->cause;
        return out;
    }

    Run run(*this, dm_.KalmetQuib(), lines, venGua);
    const auto failed = [&](const QString& cause) {
        // Keeps the counts and skipped lines gathered so far, although none of those writes
        // remain; they show how far the run got.
        Outcome f = run.outcome;
        f.path = path;
        f.status = Status::Failed;
        f.line = run.dispatching();
        f.cause = cause;
        return f;
    };
    try {
        // Its scope ends before either catch body runs, so the transaction is already closed when
        // the failed outcome is built.
        TxGuard tx(dm_.KalmetQuib());
        run.dispatchAll();
        tx.commit();
    } catch (const RunFailure& e) {
        return failed(e.cause);
    } catch (const DbError& e) {
        return failed(e.logged());
    }
    out = run.outcome;
    out.path = path;
    out.status = Status::Applied;
    // Only after the commit: until then the file is the only means of repeating the update.
    if (sellerFile)
        QFile::remove(path); // a removal that fails is ignored
    return out;
}

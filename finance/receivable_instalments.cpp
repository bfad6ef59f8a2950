/*
 * Plans, stores, lists and removes the instalments of an invoice in DEBCLI, and prepares the
 * collection notice for them. plan() turns a payment condition such as "30/60/90" into due dates,
 * equal values and titles without touching the database; write() then inserts that plan on the
 * caller's connection. openBlank adds a single row by hand under the next free number. Rows are
 * identified by company and SEQ together, so removals need both. collectionNotice takes rows in
 * the form list() returns and adds customer, logo and texts to the report template.
 */
#include "finance/receivable_instalments.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "finance/posting_numbers.h"
#include "orders/model/sales_document_kind.h"
#include "platform/core/app_paths.h"
#include "platform/report/report.h"

#include <QImage>
#include <QSqlQuery>

// the resources of a static library are linked only when referenced (outside any namespace)
static void initFinanceReportResources() { Q_INIT_RESOURCE(finance_reports); }

static QString collectionNoticeTemplate()
{
    // A function-local static, so the resources are registered once, on the first request for the
    // template and before its path is used.
    static const bool once = (initFinanceReportResources(), true);
    Q_UNUSED(once);
    return QStringLiteral(":/finance/collection_notice.json");
}

namespace {

// Each column here has its value in rowParams under the same name with a colon. A column added to
// one must be added to the other.
const QString kInsert = Sql::insertSql(
    QStringLiteral("DEBCLI"),
    {QStringLiteral("REPRESENTADA"), QStringLiteral("SEQ"), QStringLiteral("DATAVENCIMENTO"), QStringLiteral("VALOR"),
     QStringLiteral("NRPEDIDO"), QStringLiteral("SITUACAO"), QStringLiteral("SALDOPEDIDO"), QStringLiteral("TITULO"),
     QStringLiteral("CODCLI"), QStringLiteral("CODVEN"), QStringLiteral("NF"), QStringLiteral("DATAPAGAMENTO"),
     QStringLiteral("NRDIASATRASO"), QStringLiteral("TIPO"), QStringLiteral("DOCUMENTO")});

// Shared by write and openBlank, so both start a row with the same defaults: status 0, balance 0
// and no payment date. Title and invoice number are cut to 20 characters. The payment date is a
// null QVariant that still carries the date type.
QVariantMap rowParams(const ReceivableInstalments::Keys& k, int seq, const QDate& due, Money value, const QString& title,
                      const QString& nf)
{
    return {{QStringLiteral(":REPRESENTADA"), k.company},
            {QStringLiteral(":SEQ"), seq},
            {QStringLiteral(":DATAVENCIMENTO"), due},
            {QStringLiteral(":VALOR"), value.toVariant()},
            {QStringLiteral(":NRPEDIDO"), k.order},
            {QStringLiteral(":SITUACAO"), 0},
            {QStringLiteral(":SALDOPEDIDO"), 0.0},
            {QStringLiteral(":TITULO"), title.left(20)},
            {QStringLiteral(":CODCLI"), k.customer},
            {QStringLiteral(":CODVEN"), k.seller},
            {QStringLiteral(":NF"), nf.left(20)},
            {QStringLiteral(":DATAPAGAMENTO"), QVariant(QMetaType::fromType<QDate>())},
            {QStringLiteral(":NRDIASATRASO"), 0},
            {QStringLiteral(":TIPO"), 0},
            {QStringLiteral(":DOCUMENTO"), QStringLiteral(" ")}};
}

} // namespace

// Collects digits into groups and closes a group at a slash, a blank or a D of either case:
// "30/60/90 D" gives 30, 60, 90, and "30 / 60" gives 30, 60 because empty groups are skipped.
// Other characters are passed over without closing, so "30-60" is the single group 3060. "A VISTA"
// has no digits and gives an empty list.
QList<int> ReceivableInstalments::conditionDays(const QString& condition)
{
    QList<int> days;
    QString group;
    const auto close = [&] {
        if (group.isEmpty())
            return;
        bool ok = false;
        // Six digits always fit an int. A longer group becomes -1 instead of being dropped, so it
        // still counts as an instalment; plan() gives it no due date.
        const int d = group.size() <= 6 ? group.toInt(&ok) : 0;
        days << (ok ? d : -1);
        group.clear();
    };
    for (QChar c : condition) {
        if (c >= u'0' && c <= u'9')
            group += c;
        else if (c == u'/' || c == u' ' || c == u'D' || c == u'd')
            close();
    }
    // The last group usually has no separator after it and is closed here.
    close();
    return days;
}

// The comparison is exact after trimming, so "a vista" in small letters is not cash. A "0" is cash
// here, yet conditionDays still reads it as one instalment due on day 0.
bool ReceivableInstalments::isCash(const QString& condition)
{
    const QString c = condition.trimmed();
    return c.isEmpty() || c == u"0" || c == u"A VISTA";
}

// With valorPd 1000 and perComFat 5 the result is 950, and without perComFat it is 1000. An empty
// or zero valorPd falls back to valEnt.
Money ReceivableInstalments::valueToSplit(const PlanInput& in)
{
    if (in.valorPd && !in.valorPd->isZero())
        return in.perComFat ? *in.valorPd - PostingNumbers::percentOf(*in.valorPd, *in.perComFat) : *in.valorPd;
    return in.valEnt;
}

QList<ReceivableInstalments::Instalment> ReceivableInstalments::plan(const PlanInput& in)
{
    const QList<int> days = conditionDays(in.condition);
    const int n = int(days.size());
    // Without days there is nothing to divide by, and without an invoice number no titles can be
    // built. Past this point n is at least 1, which the divisions below rely on.
    if (n == 0 || in.nf.isEmpty())
        return {};
    Money value;
    // A filled adjustment percentage takes precedence over valorPd and applies to valEnt.
    // Percentage and split are one division, rounded once: 1000 at 50 over 3 instalments is 1000 ×
    // 50 / 300 = 166.6667. The divisor is never zero here, so the optional can be read directly.
    if (in.perAju && !in.perAju->isZero())
        value = *PostingNumbers::productQuotient(in.valEnt, *in.perAju, Money::fromInt(100) * n);
    else
        value = PostingNumbers::quotientOrZero(valueToSplit(in), Money::fromInt(n));
    if (value.isZero())
        return {};
    // Each instalment gets the same value. Days count from the invoice date, not from the previous
    // instalment, and invoice 4501 gives the titles 4501/1, 4501/2 and so on.
    QList<Instalment> out;
    for (int i = 0; i < n; ++i)
        out.append({i + 1, days[i] < 0 ? QDate() : in.datFat.addDays(days[i]), value,
                    in.nf + u'/' + QString::number(i + 1)});
    return out;
}

// Numbers the rows consecutively: firstSeq 41 with three instalments uses 41, 42 and 43, which
// must all be free for the company. It opens no transaction of its own, so the rows stand or fall
// with the caller's. The returned numbers are what removeRows takes to delete them again.
QList<int> ReceivableInstalments::write(QSqlDatabase& db, const Keys& keys, int firstSeq, const QString& nf,
                                        const QList<Instalment>& plan)
{
    QList<int> seqs;
    int seq = firstSeq;
    for (const Instalment& i : plan) {
        Sql::exec(db, kInsert, rowParams(keys, seq, i.due, i.value, i.title, nf));
        seqs << seq++;
    }
    return seqs;
}

// SEQ counts within one company, hence the company filter handed to saveWithNextKey. The row
// starts with value zero and a blank title.
int ReceivableInstalments::openBlank(const Keys& keys, const QString& nf)
{
    return saveWithNextKey(
        dm_.db(DbId::Trans), QStringLiteral("DEBCLI"), QStringLiteral("SEQ"),
        [&](QSqlDatabase& db, int seq) {
            // The due date is copied from the row numbered just before this one. It stays at
            // 1900-01-01 when that row does not exist or has no valid date. It is looked up inside
            // the callback because it depends on the number given.
            QDate due(1900, 1, 1);
            QSqlQuery last = Sql::exec(db, QStringLiteral("select DATAVENCIMENTO from DEBCLI where REPRESENTADA = :R and SEQ = :S"),
                                       {{QStringLiteral(":R"), keys.company}, {QStringLiteral(":S"), seq - 1}});
            if (last.next() && last.value(0).toDate().isValid())
                due = last.value(0).toDate();
            Sql::exec(db, kInsert, rowParams(keys, seq, due, Money(), QStringLiteral(" "), nf));
        },
        50, QStringLiteral("REPRESENTADA = :R"), {{QStringLiteral(":R"), keys.company}});
}

bool ReceivableInstalments::remove(int company, int seq)
{
    QSqlQuery q = Sql::exec(dm_.db(DbId::Trans), QStringLiteral("delete from DEBCLI where REPRESENTADA = :R and SEQ = :S"),
                            {{QStringLiteral(":R"), company}, {QStringLiteral(":S"), seq}});
    // False means that no row had this company and number.
    return q.numRowsAffected() > 0;
}

// Runs on the caller's connection, so it can share a transaction with other steps. Unlike
// remove(), it does not report numbers that match no row.
void ReceivableInstalments::removeRows(QSqlDatabase& db, int company, const QList<int>& seqs)
{
    for (int s : seqs)
        Sql::exec(db, QStringLiteral("delete from DEBCLI where REPRESENTADA = :R and SEQ = :S"),
                  {{QStringLiteral(":R"), company}, {QStringLiteral(":S"), s}});
}

QList<ReceivableInstalments::Row> ReceivableInstalments::list(int order, const QString& nf)
{
    QSqlQuery q = Sql::exec(dm_.db(DbId::Trans),
                            QStringLiteral("select REPRESENTADA, SEQ, NRPEDIDO, CODCLI, TITULO, DATAVENCIMENTO, VALOR, NF, "
                                           "DOCUMENTO from DEBCLI where NRPEDIDO = :P and NF = :Nf order by REPRESENTADA, SEQ"),
                            {{QStringLiteral(":P"), order}, {QStringLiteral(":Nf"), nf}});
    QList<Row> out;
    // Row is filled by position and its members run in another order than the select: the texts at
    // 7 and 8 come before the date at 5 and the value at 6. A change to the column list means
    // renumbering here.
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(), q.value(4).toString(),
                    q.value(7).toString(), q.value(8).toString(), q.value(5).toDate(), Money::fromVariant(q.value(6))});
    return out;
}

report::PreparedReport ReceivableInstalments::collectionNotice(const QList<Row>& rows, int customer, int codUs,
                                                              const NoticeTexts& texts)
{
    report::Report r = report::Report::fromFile(collectionNoticeTemplate());
    QSqlQuery cli = Sql::exec(dm_.db(DbId::Main),
                              QStringLiteral("select NOME, CGC, TELEFONE, RUA, NUMERO, CIDADE, BAIRRO, CEP from CLIENTE "
                                             "where CODIGO = :C"),
                              {{QStringLiteral(":C"), customer}});
    // The columns stand in the order of the select above, because the row is copied by position.
    report::MemoryDataset customerRow({QStringLiteral("NOME"), QStringLiteral("CGC"), QStringLiteral("TELEFONE"),
                                       QStringLiteral("RUA"), QStringLiteral("NUMERO"), QStringLiteral("CIDADE"),
                                       QStringLiteral("BAIRRO"), QStringLiteral("cep")});
    // An unknown customer leaves the dataset empty, and the notice is still prepared.
    if (cli.next()) {
        QVariantList v;
        for (int i = 0; i < 8; ++i)
            v << cli.value(i).toString();
        customerRow.addRow(v);
        customerRow.first();
    }
    QSqlQuery agency = Sql::exec(dm_.db(DbId::Trans), QStringLiteral("select FIGURA from USUARIO where CODIGO = :C"),
                                 {{QStringLiteral(":C"), codUs}});
    if (agency.next()) {
        QImage logo;
        // Replaced only when the stored bytes decode as an image; otherwise the template's own
        // picture stays.
        if (logo.loadFromData(agency.value(0).toByteArray()))
            r.picture(QStringLiteral("Logo")).setImage(logo);
    }
    r.text(QStringLiteral("NomRep")).setText(texts.company);
    r.text(QStringLiteral("DatFatR")).setText(texts.invoiced);
    r.text(QStringLiteral("PraFatR")).setText(texts.condition);
    r.text(QStringLiteral("ObsR")).setText(texts.remark);
    report::MemoryDataset lines({QStringLiteral("TITULO"), QStringLiteral("DATAVENCIMENTO"), QStringLiteral("NRPEDIDO"),
                                 QStringLiteral("NF"), QStringLiteral("VALOR")});
    for (const Row& row : rows)
        lines.addRow({row.titulo, row.vencimento, row.nrPedido, row.nf, QVariant::fromValue(row.valor)});
    // The report is given pointers to local datasets, so prepare() has to run before this function
    // returns.
    r.setDataset(QStringLiteral("QCli"), &customerRow);
    r.setDataset(QStringLiteral("QDebCli"), &lines);
    return r.prepare();
}

// Builds a file name from customer and moment: the time 14:07:09 becomes 140709, and a customer
// "Loja Sul" starts the name as TitCob_Loja_Sul_.
QString ReceivableInstalments::noticeBaseName(const QString& customerName, const QDateTime& now)
{
    QString moment = now.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    // Two passes for each separator are enough, as the pattern holds exactly two slashes and two
    // colons.
    for (const QChar sep : {u'/', u':'})
        for (int i = 0; i < 2; ++i) {
            const qsizetype at = moment.indexOf(sep);
            if (at >= 0)
                moment.remove(at, 1);
        }
    QString name = QStringLiteral("TitCob_") + customerName + u'_' + moment;
    // Only the first twelve blanks become underscores, the one between date and time counting
    // last; safeBaseName receives whatever remains.
    for (int i = 0; i < 12; ++i) {
        const qsizetype at = name.indexOf(u' ');
        if (at < 0)
            break;
        name[at] = u'_';
    }
    return AppPaths::safeBaseName(name, QStringLiteral("TitCob"));
}

ReceivableInstalments::CustomerAddress ReceivableInstalments::customerAddress(int customer)
{
    QSqlQuery q = Sql::exec(dm_.db(DbId::Main), QStringLiteral("select NOME, EMAIL from CLIENTE where CODIGO = :C"),
                            {{QStringLiteral("C"), customer}});
    if (!q.next())
        return {};
    return {q.value(0).toString(), q.value(1).toString()};
}

std::optional<Money> ReceivableInstalments::sentValue(int order)
{
    // a failure goes to the caller: an unread value is not an order never sent
    QSqlQuery q = Sql::exec(dm_.db(DbId::Main), QStringLiteral("select VALTOTPED from PEDCOM where PEDIDO = :P"),
                            {{QStringLiteral(":P"), order}});
    // A missing row and an empty column both give nullopt, while a stored zero comes back as zero.
    if (q.next() && !q.value(0).isNull())
        return Money::fromVariant(q.value(0));
    return std::nullopt;
}

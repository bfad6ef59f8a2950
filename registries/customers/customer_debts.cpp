/*
 * Builds the DEBCLI queries for one customer's instalments and carries out the edits, deletions
 * and printout that start from them. Loading, narrowing by company and searching reopen the shared
 * QDebCli, so the last of these calls decides what the grid shows; the report runs its own queries
 * and joins in code what lies in two databases. ApplyCompany relies on an earlier Load, because
 * company 0 leaves the list as it is. For a printout, PrintCustomerDebts gathers and sorts the
 * rows first and PrepareReport then lays them out.
 */
#include "registries/customers/customer_debts.h"

#include "data/best_effort.h"
#include "registries/company_code_field.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/keyed_cell_edit.h"
#include "data/session.h"
#include "platform/report/report.h"
#include "ui/row_merge.h"

#include <QHash>
#include <QSqlQuery>
#include <optional>
#include <algorithm>

// the resources of a static library are linked only when referenced (outside any namespace)
static void initCustomerDebtsResources() { Q_INIT_RESOURCE(customer_debts); }

static QString customerDebtsReport()
{
    // The resource has to be registered before the path below is opened; the static initialiser
    // does it on the first call.
    static const bool once = (initCustomerDebtsResources(), true);
    Q_UNUSED(once);
    return QStringLiteral(":/customers/customer_debts.json");
}

namespace {

const QString kSelect = QStringLiteral("select * from DEBCLI where CODCLI = :CodCli");

// Pads with zeros so that codes compare correctly as text: 45 becomes 000045 and sorts before
// 000120, while plain 45 would come after 120.
QString sixDigits(int n) { return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')); }

// Gives no value for text that is empty, has other characters or overflows an int: " 12 " gives
// 12, "12A" gives nothing. Callers can thus tell a typed 0 from an unusable text.
std::optional<int> wholeNumber(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

}

QString CustomerDebts::situationClause(int situation) const
{
    if (situation == Settled)
        return QStringLiteral(" and SITUACAO = 1");
    if (situation == Open)
        return QStringLiteral(" and SITUACAO = 0");
    return {};
}

// Leaves out the sort order, since Load and the printout each append what they need.
QString CustomerDebts::filteredSelect(int codCli, int company, int situation, QVariantMap& params) const
{
    QString sql = kSelect;
    params.insert(QStringLiteral(":CodCli"), codCli);
    if (company != 0) {
        sql += QStringLiteral(" and REPRESENTADA = :Rep");
        params.insert(QStringLiteral(":Rep"), company);
    }
    return sql + situationClause(situation);
}

void CustomerDebts::Load(int codCli, int company, int situation)
{
    QVariantMap p;
    QString sql = filteredSelect(codCli, company, situation, p);
    // Only the list of all companies is sorted here; a list of one company comes in whatever order
    // the database gives.
    if (company == 0)
        sql += QStringLiteral(" order by DATAVENCIMENTO, NF");
    dm_.Q(QStringLiteral("QDebCli")).open(sql, p);
}

CustomerDebts::Company CustomerDebts::ApplyCompany(int codCli, const QString& companyText, int situation)
{
    const QString t = companyText.trimmed().isEmpty() ? QStringLiteral("0") : companyText.trimmed();
    const std::optional<int> code = wholeNumber(t);
    Company c;
    if (code && *code == 0) {
        c.found = true;
        return c;
    }
    if (!code)
        return c;
    const CompanyCodeField::Company found = CompanyCodeField::find(dm_, *code);
    if (!found.found)
        return c;
    c.found = true;
    c.nome = found.nome;
    Load(codCli, *code, situation);
    return c;
}

void CustomerDebts::Search(int codCli, int searchBy, const QString& text)
{
    SharedQuery& q = dm_.Q(QStringLiteral("QDebCli"));
    if (searchBy == ByOrder) {
        const std::optional<int> pedido = wholeNumber(text);
        // An empty result is opened instead of returning at once, or the grid would keep the rows
        // of the previous search.
        if (!pedido) {
            // no order carries such a number
            q.open(kSelect + QStringLiteral(" and 1 = 0"), {{QStringLiteral(":CodCli"), codCli}});
            return;
        }
        q.open(kSelect + QStringLiteral(" and NRPEDIDO = :Pedido"),
               {{QStringLiteral(":CodCli"), codCli}, {QStringLiteral(":Pedido"), *pedido}});
        return;
    }
    q.open(kSelect + QStringLiteral(" and NF = :Nf"), {{QStringLiteral(":CodCli"), codCli}, {QStringLiteral(":Nf"), text}});
}

// The label is filled inside bestEffort, so a failed read and a code without a seller both give an
// empty string and the panel can still open.
QString CustomerDebts::SellerLabel(int codVen)
{
    QString label;
    bestEffort("the seller's line above the debts", [&] {
        SharedQuery& q = dm_.Q(QStringLiteral("QVen"));
        q.open(QStringLiteral("select * from VENDEDOR"));
        if (q.locate(QStringLiteral("CODIGO"), codVen))
            label = QStringLiteral("Vendedor: ") + q.text(QStringLiteral("NOME"));
    });
    return label;
}

QStringList CustomerDebts::reportColumns()
{
    return {QStringLiteral("Seq"), QStringLiteral("CodRep"), QStringLiteral("CodCli"), QStringLiteral("Titulo"),
            QStringLiteral("Ped"), QStringLiteral("DatVen"), QStringLiteral("Nf"), QStringLiteral("Valor"),
            QStringLiteral("NRDIASATRASO"), QStringLiteral("DATAPAGAMENTO"), QStringLiteral("DOC"),
            QStringLiteral("ORDEM")};
}

// Example: company 12, due 5 March 2024, customer "LOJA A", invoice 771 and customer code 45 give
// 00001220240305LOJA A771000045. Without a valid date the name follows the company directly, so a
// name that starts with a letter sorts after the company's dated rows.
QString CustomerDebts::orderKey(int company, const QDate& due, const QString& customer, const QString& nf,
                                int customerCode)
{
    // from the date itself, so the key sorts by date whatever the machine's date format
    return sixDigits(company) + (due.isValid() ? due.toString(QStringLiteral("yyyyMMdd")) : QString())
           + customer + nf + sixDigits(customerCode);
}

// Walks the instalments, looks up each one's order in the main database and takes customer and
// company from that order, then sorts by the ORDEM text. The company filter, however, works on the
// instalment's own REPRESENTADA, which may differ from the company printed.
report::MemoryDataset CustomerDebts::PrintCustomerDebts(int codCli, int company, int situation)
{
    // Work queries of their own: the grid's QDebCli, the customer list and QRep stay as they are.
    QVariantMap p;
    const QString sql = filteredSelect(codCli, company, situation, p) + QStringLiteral(" order by REPRESENTADA, SEQ");
    QSqlQuery debts = Sql::exec(dm_.db(DbId::Trans), sql, p);

    struct Row {
        QString ordem;
        QVariantList values;
    };
    std::vector<Row> rows;
    // the instalments of one customer name few customers and companies: each is read once
    QHash<int, QString> customers, companies;
    // An empty name is kept too, so a code without a row isn't queried again. `table` goes into
    // the SQL text and must be a fixed name; the code is bound.
    const auto nameOf = [&](QHash<int, QString>& known, DbId db, const QString& table, int code) {
        const auto it = known.constFind(code);
        if (it != known.cend())
            return *it;
        const QString name = Sql::scalar(dm_.db(db), QStringLiteral("select NOME from %1 where CODIGO = :Codigo").arg(table),
                                         {{QStringLiteral(":Codigo"), code}})
                                 .toString();
        known.insert(code, name);
        return name;
    };
    int seq = 0;
    while (debts.next()) {
        // With three instalments of which the second has no order, the rows carry 1 and 3. The
        // number is given before the sort, so it need not ascend on the sheet.
        ++seq; // counts every instalment, printed or not
        const QSqlRecord d = debts.record();
        QSqlQuery order = Sql::exec(dm_.db(DbId::Main),
                                    QStringLiteral("select PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR from CAPPED "
                                                   "where PEDIDO = :Pedido"),
                                    {{QStringLiteral(":Pedido"), d.value(QStringLiteral("NRPEDIDO"))}});
        // A missing header and a header numbered 0 are treated alike: the instalment is left out.
        if (!order.next() || order.value(0).toInt() == 0)
            continue;
        const int pedido = order.value(0).toInt();
        const int customerCode = order.value(1).toInt();
        const int companyCode = order.value(2).toInt();
        const QString customer = nameOf(customers, DbId::Main, QStringLiteral("CLIENTE"), customerCode);
        const QString companyName = nameOf(companies, DbId::Trans, QStringLiteral("REPRES"), companyCode);
        const QDate due = d.value(QStringLiteral("DATAVENCIMENTO")).toDate();
        const QString nf = d.value(QStringLiteral("NF")).toString();
        const QVariant paid = d.value(QStringLiteral("DATAPAGAMENTO"));
        Row r;
        r.ordem = orderKey(companyCode, due, customer, nf, customerCode);
        // The values must stay in the order of reportColumns(), since addRow gets them without
        // names.
        r.values = {seq,
                    QString::number(companyCode) + QStringLiteral(" - ") + companyName,
                    customer,
                    d.value(QStringLiteral("TITULO")).toString(),
                    pedido,
                    due,
                    nf,
                    QVariant::fromValue(Money::fromVariant(d.value(QStringLiteral("VALOR")))),
                    d.value(QStringLiteral("NRDIASATRASO")),
                    paid.isNull() ? QVariant() : QVariant(paid.toDate()),
                    d.value(QStringLiteral("DOCUMENTO")).toString(),
                    r.ordem};
        rows.push_back(std::move(r));
    }
    // Rows with equal keys keep the order of the select, by REPRESENTADA and SEQ.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.ordem < b.ordem; });
    report::MemoryDataset ds(reportColumns());
    for (const Row& r : rows)
        ds.addRow(r.values);
    return ds;
}

// The report gets the address of `rows`, so the dataset has to live at least until prepare() has
// run. A failed read of the agency just leaves its heading blank.
report::PreparedReport CustomerDebts::PrepareReport(report::MemoryDataset& rows, const ReportTexts& texts,
                                                    const QDate& printDate)
{
    report::Report r = report::Report::fromFile(customerDebtsReport());
    QString agency;
    bestEffort("the agency's name in the debt sheet's heading", [&] {
        agency = Sql::scalar(dm_.db(DbId::Trans), QStringLiteral("select NOME from USUARIO where CODIGO = :Codigo"),
                             {{QStringLiteral(":Codigo"), s_.CodUS}})
                     .toString();
    });
    r.text(QStringLiteral("NomeAgencia")).setText(agency);
    r.text(QStringLiteral("PeriodoRel")).setText(QStringLiteral("SEM DATA"));
    r.text(QStringLiteral("FilCliR")).setText(texts.FilCliR);
    r.text(QStringLiteral("FilRepR")).setText(texts.FilRepR);
    r.setDataset(QStringLiteral("TDebCli"), &rows);
    if (printDate.isValid())
        r.setPrintDate(printDate);
    return r.prepare();
}

// Entry i here belongs to entry i of gridTitles(), and cellEdit pairs them by index, so a new
// column needs its title at the same place there.
const QStringList& CustomerDebts::gridFields()
{
    static const QStringList f{QStringLiteral("TITULO"),        QStringLiteral("NRPEDIDO"),
                               QStringLiteral("DATAVENCIMENTO"), QStringLiteral("DATAPAGAMENTO"),
                               QStringLiteral("NRDIASATRASO"),   QStringLiteral("VALOR"),
                               QStringLiteral("NF"),             QStringLiteral("DOCUMENTO"),
                               QStringLiteral("SITUACAO"),       QStringLiteral("REPRESENTADA")};
    return f;
}

const QStringList& CustomerDebts::gridTitles()
{
    static const QStringList t{QStringLiteral("TITULO"),   QStringLiteral("NrPed."),    QStringLiteral("Dt.Vct."),
                               QStringLiteral("Dt.Pgto."), QStringLiteral("Nr.Atraso"), QStringLiteral("VALOR"),
                               QStringLiteral("NF"),       QStringLiteral("DOCUMENTO"), QStringLiteral("1=quitado"),
                               QStringLiteral("Cod.Rep")};
    return t;
}

KeyedCellEdit CustomerDebts::cellEdit() const
{
    KeyedCellEdit edit = KeyedCellEdit::forTable(QStringLiteral("DEBCLI"), DbId::Trans, gridFields());
    for (qsizetype i = 0; i < gridFields().size(); ++i)
        edit.setCaption(gridFields().at(i), gridTitles().at(i));
    edit.addCheck(QStringLiteral("SITUACAO"), [](const QVariant& v) {
        return v.toInt() == 0 || v.toInt() == 1 ? QString() : QStringLiteral("SITUAÇÃO DEVE SER 0 (ABERTO) OU 1 (QUITADO)");
    });
    // The lambda captures the data module and not `this`, so the returned object may outlive this
    // CustomerDebts but not the TDMTab.
    edit.addCheck(QStringLiteral("REPRESENTADA"), [&dm = dm_](const QVariant& v) {
        return CompanyCodeField::find(dm, v.toInt()).found ? QString() : QStringLiteral("Registro Inexiste");
    });
    edit.setNotFoundMessage(QStringLiteral("TÍTULO NÃO ENCONTRADO - FOI EXCLUÍDO POR OUTRO USUÁRIO"));
    edit.setKeyTakenMessage(QStringLiteral("JÁ EXISTE UM TÍTULO COM ESTA SEQUÊNCIA NESTA REPRESENTADA"));
    return edit;
}

// Compares and writes within one transaction, committed only if write accepts the value. Failed
// checks and both caught exceptions end in the same EditResult, so the caller reads one kind of
// answer.
CustomerDebts::EditResult CustomerDebts::Edit(int representada, int seq, const QString& fieldName, const QString& text,
                                              const std::optional<QVariant>& shown, const QString& shownText)
{
    const KeyedCellEdit edit = cellEdit();
    const QVariantMap key{{QStringLiteral("REPRESENTADA"), representada}, {QStringLiteral("SEQ"), seq}};
    KeyedCellEdit::Result w;
    bool changedElsewhere = false;
    try {
        TxGuard tx(dm_.db(DbId::Trans));
        const KeyedCellEdit::Parsed typed = edit.parse(fieldName, text);
        // Text that doesn't parse skips the comparison and is left for write to judge.
        if (shown && typed.ok()) {
            // the cell as the grid showed it, against the one stored now
            const KeyedCellEdit::Parsed untouched = edit.parse(fieldName, shownText);
            LoadedRow cell = LoadedRow::fill(
                StoredRow::of(QVariantMap{{fieldName, *shown}}),
                {{fieldName, untouched.ok() ? untouched.value : *shown}},
                {{fieldName, edit.caption(fieldName)}});
            // Called for its exception: the result isn't used, and a cell changed meanwhile leaves
            // through the first catch below.
            RowMerge::changes(tx.db(), QStringLiteral("DEBCLI"), key, {{fieldName, typed.value}}, cell);
        }
        w = edit.write(tx.db(), key, fieldName, text);
        if (w.ok)
            tx.commit();
    } catch (const RecordChangedElsewhere& e) {
        w.ok = false;
        w.message = e.display();
        changedElsewhere = true;
    } catch (const DbError& e) {
        w.ok = false;
        w.message = e.display();
    }
    EditResult r;
    r.changedElsewhere = changedElsewhere;
    r.ok = w.ok;
    r.message = w.message;
    r.representada = w.key.value(QStringLiteral("Representada"), representada).toInt();
    r.seq = seq;
    return r;
}

bool CustomerDebts::Delete(int representada, int seq)
{
    QSqlQuery q = Sql::exec(dm_.db(DbId::Trans),
                            QStringLiteral("delete from DEBCLI where REPRESENTADA = :Rep and SEQ = :Seq"),
                            {{QStringLiteral(":Rep"), representada}, {QStringLiteral(":Seq"), seq}});
    // Qt gives -1 when the driver can't tell the number of rows; that counts as deleted here.
    return q.numRowsAffected() != 0;
}

// Reopens the shared QCapPed. An order stored with number 0 can't be told from a missing one.
int CustomerDebts::FindOrder(int nrPedido)
{
    SharedQuery& q = dm_.Q(QStringLiteral("QCapPed"));
    q.open(QStringLiteral("select * from CAPPED where PEDIDO = :Pedido"), {{QStringLiteral(":Pedido"), nrPedido}});
    return q.hasRow() ? q.integer(QStringLiteral("PEDIDO"), 0) : 0;
}

/*
 * Selects instalments or entries by period, type, situation and party, and shapes them for a
 * look-up, a search or a printed report. The instalment paths share kSelect and rawOf, then read
 * the cheques in a second query and the company and seller names from the transfer database, and
 * join the three in memory. load gives one line per instalment with its first cheque, while
 * SearchByDueDate gives one per cheque. SearchByEntryDate reads entries alone, in one query.
 * prepareReport runs no query: it fills a template from lines and texts made beforehand.
 */
#include "finance/payables/entry_rows.h"

#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "finance/payables/financial_entries.h"
#include "finance/payables/payables_templates.h"
#include "platform/report/dataset.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report.h"

#include <QHash>
#include <algorithm>

namespace {
// rawOf reads these columns by position, so a column added or moved here must be changed there
// too. The left joins keep entries without a customer or supplier; a code of 0 joins nothing and
// leaves the name null.
const QString kSelect = QStringLiteral(
    "select i.ID, i.IDLANFIN, i.VALOR, i.VALORPAGO, i.DATA_VENCIMENTO, i.DATA_PAGAMENTO, i.SITUACAO, l.TITULO, "
    "l.CODIGO_EXPANDIDO, l.HISTORICO, l.CODIGOFORNECEDOR, l.CODIGOCLIENTE, l.CODIGOVENDEDOR, l.CodigoForCP, c.NOME, "
    "f.DESCRICAO, l.SITUACAO "
    "from ItemLanFin i join LanFin l on l.ID = i.IDLANFIN "
    "left join CLIENTE c on l.CODIGOCLIENTE <> 0 and c.CODIGO = l.CODIGOCLIENTE "
    "left join ForCPR f on l.CodigoForCP <> 0 and f.CODIGO = l.CodigoForCP ");

struct Names {
    QHash<int, QString> companies, sellers;
};

// The names of the companies and sellers (transfer database), read once per run.
Names partyNames(TDMTab& dm, bool companies, bool sellers)
{
    Names n;
    auto read = [&](const QString& table, QHash<int, QString>& into) {
        // A table name cannot be a bound value, so it is put into the text; the callers below pass
        // fixed names only.
        QSqlQuery q = Sql::exec(dm.KalmetQuibTransFB(), QStringLiteral("select CODIGO, NOME from %1").arg(table));
        while (q.next())
            into.insert(q.value(0).toInt(), q.value(1).toString());
    };
    if (companies)
        read(QStringLiteral("REPRES"), n.companies);
    if (sellers)
        read(QStringLiteral("VENDEDOR"), n.sellers);
    return n;
}

// One row of kSelect before its names and cheques are known: the line as far as it can be filled,
// plus the codes and joined names that nameOf chooses from.
struct Raw {
    EntryRows::Line line;
    int codes[4] = {0, 0, 0, 0}; // company, customer, seller, supplier
    QString customerName, supplierName;
    int situacao = 0, entrySituacao = 0;
};

Raw rawOf(const QSqlQuery& q)
{
    Raw r;
    r.line.instalment = q.value(0).toInt();
    r.line.idLanFin = q.value(1).toInt();
    r.line.valor = Money::fromVariant(q.value(2));
    // A null paid value leaves valorPago unset, which keeps "nothing recorded" apart from a
    // payment of 0; the report prints the two differently.
    if (!q.value(3).isNull())
        r.line.valorPago = Money::fromVariant(q.value(3));
    r.line.vencimento = q.value(4).toDate();
    r.line.pagamento = q.value(5).toDate();
    r.situacao = q.value(6).toInt();
    r.line.titulo = q.value(7).toString();
    r.line.codExp = q.value(8).toString();
    r.line.historico = q.value(9).toString();
    // Columns 10 to 13 hold the codes in the order of Raw::codes; a null code becomes 0, which
    // means no such party.
    for (int k = 0; k < 4; ++k)
        r.codes[k] = q.value(10 + k).toInt();
    r.customerName = q.value(14).toString();
    r.supplierName = q.value(15).toString();
    r.entrySituacao = q.value(16).toInt();
    return r;
}

// The party's name: each kind found replaces the one before (company, customer, seller,
// supplier), or the first found stands.
QString nameOf(const Raw& r, const Names& n, bool lastWins)
{
    // With codes {5, 0, 9, 0}, lastWins gives the name of seller 9, and otherwise company 5
    // stands. A code without a matching row still counts as found and gives an empty name.
    QString name;
    const QString found[4] = {n.companies.value(r.codes[0]), r.customerName, n.sellers.value(r.codes[2]), r.supplierName};
    for (int k = 0; k < 4; ++k) {
        if (r.codes[k] == 0)
            continue;
        name = found[k];
        if (!lastWins)
            break;
    }
    return name;
}

// The alias picks whose situation is tested: "i" for the instalment, "l" for the entry. All
// situations add no condition.
QString situationWhere(int situacao, const QString& alias)
{
    if (situacao == EntryRows::Open)
        return QStringLiteral(" and %1.SITUACAO = 0").arg(alias);
    if (situacao == EntryRows::Settled)
        return QStringLiteral(" and %1.SITUACAO = 1").arg(alias);
    return {};
}

// The same test as situationWhere, for cheques already in memory.
bool passes(int situacao, int value)
{
    return situacao == EntryRows::All || (situacao == EntryRows::Open ? value == 0 : value == 1);
}

// Adds :PARTY to p as well as returning the condition, so it must run before p is handed to the
// query. A code of 0 or a kind without a column filters nothing and binds nothing.
QString partyWhere(int kind, int code, QVariantMap& p)
{
    const QString column = FinancialEntries::partyColumn(kind);
    if (code == 0 || column.isEmpty())
        return {};
    p.insert(QStringLiteral(":PARTY"), code);
    return QStringLiteral(" and l.%1 = :PARTY").arg(column);
}
}

// The situation is tested on the instalment alone here, whereas SearchByDueDate tests the entry
// and the cheques too.
QList<EntryRows::Line> EntryRows::load(const Filter& f, bool report)
{
    // By payment date, instalments without one drop out, since a null never lies between two
    // dates.
    const QString dateColumn = f.byPaymentDate ? QStringLiteral("DATA_PAGAMENTO") : QStringLiteral("DATA_VENCIMENTO");
    QVariantMap p{{QStringLiteral(":D1"), f.from}, {QStringLiteral(":D2"), f.to}, {QStringLiteral(":T"), f.tipo}};
    QString where = QStringLiteral("where i.%1 between :D1 and :D2 and l.TIPOLANCAMENTO = :T").arg(dateColumn);
    where += situationWhere(f.situacao, QStringLiteral("i"));
    const struct {
        int value;
        const char* column;
        bool reportOnly;
    } filters[] = {{f.company, "CODIGOFORNECEDOR", false}, {f.customer, "CODIGOCLIENTE", false},
                   {f.seller, "CODIGOVENDEDOR", false},    {f.supplier, "CodigoForCP", true},
                   {f.codRed, "CODRED", true}};
    for (const auto& fl : filters) {
        if (fl.value == 0 || (fl.reportOnly && !report))
            continue;
        // The column name doubles as the placeholder: customer 12 adds "and l.CODIGOCLIENTE =
        // :CODIGOCLIENTE" and binds 12 to it.
        const QString name = QLatin1String(fl.column);
        where += QStringLiteral(" and l.%1 = :%1").arg(name);
        p.insert(u':' + name, fl.value);
    }
    // Only the report follows the payment date in its order; the look-up stays in due date order
    // even when it selects by payment. The ID settles equal dates.
    const QString order = report && f.byPaymentDate ? QStringLiteral("i.DATA_PAGAMENTO") : QStringLiteral("i.DATA_VENCIMENTO");

    // One guard spans the instalments, cheques and names, which come from two databases; it ends
    // once the last of them is read, before the lines are put together.
    ReadGuard read({dm_.KalmetQuib(), dm_.KalmetQuibTransFB()});
    QList<Raw> raws;
    // Noted while reading, so that partyNames reads a table only when some row needs a name from
    // it.
    bool companies = false, sellers = false;
    {
        QSqlQuery q = Sql::exec(dm_.KalmetQuib(), kSelect + where + QStringLiteral(" order by %1, i.ID").arg(order), p);
        while (q.next()) {
            raws << rawOf(q);
            companies = companies || raws.last().codes[0] != 0;
            sellers = sellers || raws.last().codes[2] != 0;
        }
    }
    QHash<int, int> firstCheque; // instalment -> index into cheques
    struct Cheque { QString banco, agencia, conta, cheque; };
    QList<Cheque> cheques;
    if (!raws.isEmpty()) {
        // The period and date column repeat those of the main query, so each listed instalment has
        // its cheques here. The other filters are not repeated; cheques of unlisted instalments
        // are read too and simply never looked up.
        QSqlQuery q = Sql::exec(dm_.KalmetQuib(),
                                QStringLiteral("select c.IDITEM, c.BANCO, c.AGENCIA, c.CONTA, c.CHEQUE from CheItemLanFin c "
                                               "join ItemLanFin i on i.ID = c.IDITEM where i.%1 between :D1 and :D2 "
                                               "order by c.IDITEM, c.ID").arg(dateColumn),
                                {{QStringLiteral(":D1"), f.from}, {QStringLiteral(":D2"), f.to}});
        while (q.next()) {
            const int item = q.value(0).toInt();
            // Rows come by instalment and then cheque ID, so the first one met is the cheque with
            // the lowest ID, and later ones are skipped.
            if (firstCheque.contains(item))
                continue;
            firstCheque.insert(item, int(cheques.size()));
            cheques.append({q.value(1).toString(), q.value(2).toString(), q.value(3).toString(), q.value(4).toString()});
        }
    }
    const Names names = partyNames(dm_, companies, sellers);
    read.end();

    QList<Line> out;
    out.reserve(raws.size());
    for (Raw& r : raws) {
        // The line is moved out of r; nameOf still works below because it uses only the codes and
        // names that stay behind.
        Line l = std::move(r.line);
        l.id = int(out.size()) + 1;
        l.nome = nameOf(r, names, true);
        const auto c = firstCheque.constFind(l.instalment);
        if (c != firstCheque.cend()) {
            const Cheque& ch = cheques.at(*c);
            l.banco = ch.banco;
            l.agencia = ch.agencia;
            l.conta = ch.conta;
            l.cheque = ch.cheque;
        } else {
            // A line without a cheque carries a single space in these cells, not an empty string,
            // as in SearchByDueDate.
            l.banco = l.agencia = l.conta = l.cheque = QStringLiteral(" ");
        }
        if (!report)
            l.historico.clear();
        out << l;
    }
    return out;
}

QList<EntryRows::Line> EntryRows::LoadLookupRows(const Filter& f) { return load(f, false); }

QList<EntryRows::Line> EntryRows::LoadReportRows(const Filter& f) { return load(f, true); }

// An instalment without cheques gives one line with its own value and due date. One with cheques
// gives a line for each cheque that passes the situation, and none when no cheque does.
QList<EntryRows::Line> EntryRows::SearchByDueDate(const QDate& from, const QDate& to, int tipo, int situacao, int partyKind,
                                                  int partyCode)
{
    QVariantMap p{{QStringLiteral(":D1"), from}, {QStringLiteral(":D2"), to}, {QStringLiteral(":T"), tipo}};
    // Entry and instalment must both match: a settled instalment of an entry that is still open
    // shows up under neither open nor settled, only under all.
    const QString where = QStringLiteral("where i.DATA_VENCIMENTO between :D1 and :D2 and l.TIPOLANCAMENTO = :T")
        + situationWhere(situacao, QStringLiteral("l")) + situationWhere(situacao, QStringLiteral("i"))
        + partyWhere(partyKind, partyCode, p);
    ReadGuard read({dm_.KalmetQuib(), dm_.KalmetQuibTransFB()});
    QList<Raw> raws;
    bool companies = false, sellers = false;
    {
        QSqlQuery q = Sql::exec(dm_.KalmetQuib(), kSelect + where + QStringLiteral(" order by i.ID"), p);
        while (q.next()) {
            raws << rawOf(q);
            companies = companies || raws.last().codes[0] != 0;
            sellers = sellers || raws.last().codes[2] != 0;
        }
    }
    struct Cheque {
        int situacao;
        Money valor;
        QDate vencimento;
        QString banco, agencia, conta, cheque;
    };
    QHash<int, QList<Cheque>> chequesOf;
    if (!raws.isEmpty()) {
        // The period tests the instalment's due date, not the cheque's, so a cheque due outside
        // the period is still listed with its instalment.
        QSqlQuery q = Sql::exec(dm_.KalmetQuib(),
                                QStringLiteral("select c.IDITEM, c.SITUACAO, c.VALOR, c.DATA_VENCIMENTO, c.BANCO, c.AGENCIA, "
                                               "c.CONTA, c.CHEQUE from CheItemLanFin c join ItemLanFin i on i.ID = c.IDITEM "
                                               "where i.DATA_VENCIMENTO between :D1 and :D2 order by c.ID"),
                                {{QStringLiteral(":D1"), from}, {QStringLiteral(":D2"), to}});
        while (q.next())
            chequesOf[q.value(0).toInt()].append({q.value(1).toInt(), Money::fromVariant(q.value(2)), q.value(3).toDate(),
                                                  q.value(4).toString(), q.value(5).toString(), q.value(6).toString(),
                                                  q.value(7).toString()});
    }
    const Names names = partyNames(dm_, companies, sellers);
    read.end();

    QList<Line> out;
    for (Raw& r : raws) {
        Line base = r.line;
        // The first party found stands here, unlike in load, so an entry with several parties can
        // show another name in the search than in the look-up.
        base.nome = nameOf(r, names, false);
        base.historico.clear();
        const auto cs = chequesOf.constFind(base.instalment);
        if (cs == chequesOf.cend()) {
            base.id = int(out.size()) + 1;
            base.banco = base.agencia = base.conta = base.cheque = QStringLiteral(" ");
            out << base;
            continue;
        }
        for (const Cheque& c : *cs) {
            // Searching open ones, an instalment of 300,00 with an open cheque of 100,00 and a
            // settled one of 200,00 gives a single line of 100,00.
            if (!passes(situacao, c.situacao))
                continue;
            // The cheque's value and due date replace the instalment's, but the paid value and
            // payment date stay those of the instalment and repeat on each of its cheque lines;
            // adding them up over the lines would count them more than once.
            Line l = base;
            l.id = int(out.size()) + 1;
            l.valor = c.valor;
            l.vencimento = c.vencimento;
            l.banco = c.banco;
            l.agencia = c.agencia;
            l.conta = c.conta;
            l.cheque = c.cheque;
            out << l;
        }
    }
    // Sorted here and not in the query because the due date may have come from a cheque. Being
    // stable, the sort keeps instalment and cheque ID order within a day; the line ids were given
    // before it and keep their numbers.
    std::stable_sort(out.begin(), out.end(), [](const Line& a, const Line& b) { return a.vencimento < b.vencimento; });
    return out;
}

// Returns the four party codes without names, so the transfer database is not read. The period
// applies to the entry's own date.
QList<EntryRows::Entry> EntryRows::SearchByEntryDate(const QDate& from, const QDate& to, int tipo, int situacao, int partyKind,
                                                     int partyCode)
{
    QVariantMap p{{QStringLiteral(":D1"), from}, {QStringLiteral(":D2"), to}, {QStringLiteral(":T"), tipo}};
    const QString sql = QStringLiteral("select l.ID, l.TITULO, l.CODIGO_EXPANDIDO, l.HISTORICO, l.DATA_LANCAMENTO, l.VALORTOTAL, "
                                       "l.VALORPAGO, l.VALORENTRADA, l.CODIGOFORNECEDOR, l.CODIGOCLIENTE, l.CODIGOVENDEDOR, "
                                       "l.CodigoForCP from LanFin l where l.DATA_LANCAMENTO between :D1 and :D2 "
                                       "and l.TIPOLANCAMENTO = :T")
        + situationWhere(situacao, QStringLiteral("l")) + partyWhere(partyKind, partyCode, p) + QStringLiteral(" order by l.ID");
    QSqlQuery q = Sql::exec(dm_.KalmetQuib(), sql, p);
    QList<Entry> out;
    // The values fill Entry by position, so the select list and the order of Entry's fields must
    // change together.
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                    q.value(4).toDate(), Money::fromVariant(q.value(5)), Money::fromVariant(q.value(6)),
                    Money::fromVariant(q.value(7)), q.value(8).toInt(), q.value(9).toInt(), q.value(10).toInt(),
                    q.value(11).toInt()});
    return out;
}

// The dates and filter labels arrive as shown on screen and are printed unchanged, except that a
// label reading exactly "SEM FILTRO" becomes a space.
EntryRows::ReportTexts EntryRows::reportTexts(const Filter& f, const QString& agency, const QString& d1, const QString& d2,
                                              const QString& fRep, const QString& fCli, const QString& fVen)
{
    const QString none = QStringLiteral("SEM FILTRO");
    auto shown = [&](const QString& label) { return label == none ? QStringLiteral(" ") : label; };
    return {agency,
            d1 + QStringLiteral(" A ") + d2,
            f.tipo == 1 ? QStringLiteral("CONTAS A PAGAR") : QStringLiteral("CONTAS A RECEBER"),
            f.byPaymentDate ? QStringLiteral("POR DATA DE PGTO.") : QStringLiteral("POR DATA DE VCTO."),
            shown(fRep), shown(fCli), shown(fVen)};
}

report::PreparedReport EntryRows::prepareReport(const QList<Line>& lines, const ReportTexts& t)
{
    // The names are the fields the report data offers, and addRow below fills them by position, so
    // both lists must keep the same order.
    report::MemoryDataset data({QStringLiteral("ID"), QStringLiteral("Titulo"), QStringLiteral("Nome"), QStringLiteral("Valor"),
                                QStringLiteral("DataVencimento"), QStringLiteral("ValorPago"), QStringLiteral("DataPagamento"),
                                QStringLiteral("Banco"), QStringLiteral("Agencia"), QStringLiteral("Conta"),
                                QStringLiteral("Cheque"), QStringLiteral("HISTORICO")});
    // An unset paid value or an invalid payment date goes in as a null, so it does not turn into 0
    // or a date. Money becomes a double only here, for printing.
    for (const Line& l : lines)
        data.addRow({l.id, l.titulo, l.nome, l.valor.toDouble(), l.vencimento,
                     l.valorPago ? QVariant(l.valorPago->toDouble()) : QVariant(), l.pagamento.isValid() ? QVariant(l.pagamento) : QVariant(),
                     l.banco, l.agencia, l.conta, l.cheque, l.historico});
    report::MemoryDataset usu({QStringLiteral("NOME")});
    usu.addRow({t.agency});
    usu.setCurrentRow(0);
    report::Report rep = report::Report::fromFile(payablesTemplate(QStringLiteral("payables_report_136.json")));
    rep.text(QStringLiteral("PeriodoRel")).setText(t.period);
    rep.text(QStringLiteral("TipoRel")).setText(t.tipoRel);
    rep.text(QStringLiteral("OpDat")).setText(t.opDat);
    rep.text(QStringLiteral("FilRepR")).setText(t.filRep);
    rep.text(QStringLiteral("FilCliR")).setText(t.filCli);
    rep.text(QStringLiteral("FilVenR")).setText(t.filVen);
    // Both datasets are locals passed by address, so prepare must run before this method returns.
    rep.setDataset(QStringLiteral("frxDBDatasetLanFin"), &data);
    rep.setDataset(QStringLiteral("frxDBDatasetUsu"), &usu);
    return rep.prepare();
}

/*
 * Seeds the chart, entries, instalments and cheques by direct inserts, without going through
 * FinancialEntries, and reads the stored rows back as short strings that one comparison can check.
 * Callers choose the IDs, and an instalment is tied to its entry only by the number passed in. The
 * default header and the default seeded entry both use account 4 of seedChart(), so those three
 * have to change together. The refusal trigger is for tests that need a write to fail partway, and
 * goes in after any seeding it must not block.
 */
#pragma once
// Financial entries on real databases: a header of a plain receivable, the rows stored, and
// triggers that make the database refuse a chosen statement.
#include "data/db_error.h"
#include "data/shared_query.h"
#include "finance/payables/financial_entries.h"
#include "testsupport/pdf_text.h"
#include "testsupport/test_db.h"

#include <QDate>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace payablesfixture {

// The amounts are texts read by Money::parse(). The account code and codRed 4 are the pair that
// seedChart() stores for COMISSOES.
inline FinancialEntries::Header header(const QString& total = QStringLiteral("100"), const QString& condition = QStringLiteral("A VISTA"),
                                       int count = 0, const QString& down = QStringLiteral("0"), QDate date = QDate(2024, 3, 10))
{
    FinancialEntries::Header h;
    h.titulo = QStringLiteral("ALUGUEL");
    h.data = date;
    h.codigoExpandido = QStringLiteral("1.1.01.001");
    h.tipo = 0;
    h.total = Money::parse(total);
    h.entrada = Money::parse(down);
    h.condicao = condition;
    h.numeroDeVezes = count;
    h.codRed = 4;
    h.partyKind = FinancialEntries::Customer;
    h.partyCode = 7;
    return h;
}

// `where` is the whole clause with its keyword, as in "where ID = 1", unlike
// postingfixture::count(), which takes the bare condition. Left empty, all rows are counted.
inline int count(TestDb& db, const QString& table, const QString& where = {})
{
    return db.scalar(DbId::Main, QStringLiteral("select count(*) from %1%2").arg(table, where.isEmpty() ? QString() : u' ' + where)).toInt();
}

// "ID:VALOR:VALORPAGO:SITUACAO" of every instalment of an entry, in ID order.
inline QStringList instalments(TestDb& db, int entry)
{
    // Each string has six fields: ID, value with four decimals, paid value with two, situation,
    // due date and payment date. A NULL paid value or payment date shows as "-", which keeps it
    // apart from a stored zero; an open instalment reads like "1:100,0000:-:0:10/03/2024:-". An
    // entry without instalments gives an empty list.
    QSqlQuery q = Sql::exec(db.dm().KalmetQuib(),
                            QStringLiteral("select ID, VALOR, VALORPAGO, SITUACAO, DATA_VENCIMENTO, DATA_PAGAMENTO from ItemLanFin "
                                           "where IDLANFIN = :E order by ID"),
                            {{QStringLiteral(":E"), entry}});
    QStringList out;
    while (q.next())
        out << QStringLiteral("%1:%2:%3:%4:%5:%6")
                   .arg(q.value(0).toInt())
                   .arg(Money::fromVariant(q.value(1)).toString(4, false))
                   .arg(q.value(2).isNull() ? QStringLiteral("-") : Money::fromVariant(q.value(2)).toString(2, false))
                   .arg(q.value(3).toInt())
                   .arg(q.value(4).toDate().toString(QStringLiteral("dd/MM/yyyy")))
                   .arg(q.value(5).isNull() ? QStringLiteral("-") : q.value(5).toDate().toString(QStringLiteral("dd/MM/yyyy")));
    return out;
}

// The entry's paid value and situation, "150,00/0".
inline QString settlement(TestDb& db, int entry)
{
    QSqlQuery q = Sql::exec(db.dm().KalmetQuib(), QStringLiteral("select VALORPAGO, SITUACAO from LanFin where ID = :E"),
                            {{QStringLiteral(":E"), entry}});
    // A missing entry gives "none", so a comparison can tell it from an entry with nothing paid.
    if (!q.next())
        return QStringLiteral("none");
    return Money::fromVariant(q.value(0)).toString(2, false) + u'/' + QString::number(q.value(1).toInt());
}

// Makes the database refuse inserts into `table` once it holds `after` rows.
inline void refuseAfter(TestDb& db, const QString& table, int after, const QString& action = QStringLiteral("insert"))
{
    // The exception and the trigger take their name from the table alone, so a second call for the
    // same table on the same database fails here, even with another action.
    db.exec(DbId::Main, QStringLiteral("create exception KQ_NO_%1 'recusado'").arg(table));
    // The count is taken before the statement changes the table. With `after` = 2 and inserts one
    // by one, two go in and the third is refused. For "update" or "delete" the same test looks at
    // the rows already present, so 0 refuses from the start.
    db.exec(DbId::Main, QStringLiteral("create trigger KQ_NO_%1 for %1 before %2 as begin "
                                       "if ((select count(*) from %1) >= %3) then exception KQ_NO_%1; end")
                            .arg(table, action)
                            .arg(after));
}

// `instalment` goes into IDITEM, and the cheque number is the ID as text. The ID comes back so
// that a call can stand where the number is needed.
inline int addCheque(TestDb& db, int id, int instalment, double valor, int situacao = 0)
{
    db.exec(DbId::Main,
            QStringLiteral("insert into CheItemLanFin (ID, IDITEM, VALOR, SITUACAO, OBS, DATA_VENCIMENTO, BANCO, AGENCIA, CONTA, CHEQUE) "
                           "values (:ID, :I, :V, :S, 'REF.', '2024-04-01', 1, 'AG', 'CC', :N)"),
            {{QStringLiteral(":ID"), id}, {QStringLiteral(":I"), instalment}, {QStringLiteral(":V"), valor},
             {QStringLiteral(":S"), situacao}, {QStringLiteral(":N"), QString::number(id)}});
    return id;
}

} // namespace payablesfixture

namespace payablesfixture {

// The chart with levels 1, 1, 2, 3: receivables under 1, payables under 2; ALUGUEL's
// counterpart is COMISSOES.
inline void seedChart(TestDb& db)
{
    db.exec(DbId::Main, QStringLiteral("insert into GRAUPLACON (ID, GRAU1, GRAU2, GRAU3, GRAU4, GRAU5, GRAU6) values (1, 1, 1, 2, 3, 0, 0)"));
    // The reduced codes run from 1 to 11 without a gap, so the next one is 12, or 11 again once 11
    // is removed. Only VENDAS has a supplier, 5, which the accounts beneath it can inherit. The
    // account tests count on these numbers.
    const struct {
        int codRed;
        const char* code;
        const char* name;
        int codEmp;
        int counterpart;
    } accounts[] = {{1, "1.0.00.000", "RECEITAS", 0, 0},   {2, "1.1.00.000", "VENDAS", 5, 0},
                    {3, "1.1.01.000", "SERVICOS", 0, 0},   {4, "1.1.01.001", "COMISSOES", 0, 0},
                    {5, "1.1.02.000", "OUTRAS", 0, 0},     {6, "1.1.02.001", "JUROS", 0, 0},
                    {7, "2.0.00.000", "DESPESAS", 0, 0},   {8, "2.1.00.000", "GERAIS", 0, 0},
                    {9, "2.1.01.000", "ESCRITORIO", 0, 0}, {10, "2.1.01.001", "ALUGUEL", 0, 4},
                    {11, "2.1.01.002", "LUZ", 0, 0}};
    for (const auto& a : accounts)
        db.exec(DbId::Main,
                QStringLiteral("insert into PLACONFIN (CODRED, CODIGOEXPANDIDO, DESCRICAO, Tipo, CODEMP, CONTRAPARTIDA) "
                               "values (:R, :E, :D, :T, :C, :P)"),
                {{QStringLiteral(":R"), a.codRed}, {QStringLiteral(":E"), QString::fromLatin1(a.code)},
                 {QStringLiteral(":D"), QString::fromLatin1(a.name)}, {QStringLiteral(":T"), a.code[0] - '0'},
                 {QStringLiteral(":C"), a.codEmp}, {QStringLiteral(":P"), a.counterpart}});
}

// The defaults make an open entry on account 4 with no party; conta and codRed must name the same
// account.
struct SeedEntry {
    int id = 1;
    int tipo = 0;
    QString conta = QStringLiteral("1.1.01.001");
    int codRed = 4;
    int company = 0, customer = 0, seller = 0, supplier = 0;
    int situacao = 0;
    QString titulo = QStringLiteral("T");
    QString historico = QStringLiteral("H");
    QDate data = QDate(2024, 3, 1);
};
inline void seedEntry(TestDb& db, const SeedEntry& e)
{
    // `company` is stored in CODIGOFORNECEDOR and `supplier` in CodigoForCP, which the names do
    // not suggest. Total, paid value, down payment and number of instalments are written as 0
    // whatever instalments are added later, so a test that reads them has to set them itself.
    db.exec(DbId::Main,
            QStringLiteral("insert into LanFin (ID, TITULO, SITUACAO, DATA_LANCAMENTO, CODIGO_EXPANDIDO, TIPOLANCAMENTO, VALORTOTAL, "
                           "VALORPAGO, VALORENTRADA, CODIGOFORNECEDOR, CODIGOVENDEDOR, CODIGOCLIENTE, CodigoForCP, CONDICAOPAGAMENTO, "
                           "CODRED, HISTORICO, NumeroDeVezes) values (:ID, :TI, :S, :D, :E, :T, 0, 0, 0, :R, :V, :C, :F, 'A VISTA', "
                           ":CR, :H, 0)"),
            {{QStringLiteral(":ID"), e.id}, {QStringLiteral(":TI"), e.titulo}, {QStringLiteral(":S"), e.situacao},
             {QStringLiteral(":D"), e.data}, {QStringLiteral(":E"), e.conta}, {QStringLiteral(":T"), e.tipo},
             {QStringLiteral(":R"), e.company}, {QStringLiteral(":V"), e.seller}, {QStringLiteral(":C"), e.customer},
             {QStringLiteral(":F"), e.supplier}, {QStringLiteral(":CR"), e.codRed}, {QStringLiteral(":H"), e.historico}});
}
// Leaving out `paid` or `paidOn` stores NULL, bound with the column's type. A given 0.0 is a valid
// variant and is stored as zero, which instalments() shows differently.
inline void seedInstalment(TestDb& db, int id, int entry, QDate due, double valor, int situacao = 0, QVariant paid = {},
                           QVariant paidOn = {})
{
    db.exec(DbId::Main,
            QStringLiteral("insert into ItemLanFin (ID, IDLANFIN, DATA_VENCIMENTO, VALOR, VALORPAGO, SITUACAO, DATA_PAGAMENTO, SEQDEBCLI) "
                           "values (:ID, :E, :D, :V, :P, :S, :DP, 0)"),
            {{QStringLiteral(":ID"), id}, {QStringLiteral(":E"), entry}, {QStringLiteral(":D"), due},
             {QStringLiteral(":V"), valor}, {QStringLiteral(":P"), paid.isValid() ? paid : QVariant(QMetaType(QMetaType::Double))},
             {QStringLiteral(":S"), situacao},
             {QStringLiteral(":DP"), paidOn.isValid() ? paidOn : QVariant(QMetaType(QMetaType::QDate))}});
}

using kqtest::pdfText;

} // namespace payablesfixture

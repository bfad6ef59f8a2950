/*
 * Turns the customer table into rows of text and writes them to a worksheet under a title and a
 * heading line. Lookup names are first loaded into hashes, then one query over CLIENTE, narrowed
 * by the filter, is walked row by row. Each row starts with the columns copied straight from the
 * table, and the computed ones are then set by fixed position. The column name table, the headings
 * and those positions share one zero-based order, so moving a column means changing all three.
 */
#include "registries/customers/customer_export.h"

#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "platform/sheet/xlsx_writer.h"

#include <QDate>
#include <QHash>
#include <QSqlRecord>

namespace {
// Columns read straight from CLIENTE, by workbook column (1-based); empty = computed.
const char* const kExportColumns[CustomerExport::kColumns] = {
    "", "Nome", "NomeFan", "Ie", "CGC", "Contato", "Rua", "Numero", "Complemento", "Bairro", "Cidade", "Uf", "Cep",
    "Telefone", "Fax", "Email", "RuaCob", "NumeroCob", "ComplementoCob", "BairroCob", "CidadeCob", "UfCob", "CepCob",
    "TelefoneCob", "FaxCob", "CGCCob", "IeCob", "RuaEnt", "NumeroEnt", "ComplementoEnt", "BairroEnt", "CidadeEnt",
    "UfEnt", "CepEnt", "", "CgcEnt", "IeEnt", "ContatoCompra", "TelefoneConCompra", "FaxConCompra",
    "ContatoFinanceiro", "TelefoneConFinanceiro", "FaxConFinanceiro", "", "", "", "", "", "", "", "", "Suframa", "",
    ""};

// Expects a query whose first column is an integer code and whose second is the text. A repeated
// code replaces the earlier entry, so the last row read stays.
QHash<int, QString> exportNames(const QSqlDatabase& db, const QString& sql)
{
    QHash<int, QString> m;
    QSqlQuery q = Sql::exec(db, sql);
    while (q.next())
        m.insert(q.value(0).toInt(), q.value(1).toString());
    return m;
}

QString exportText(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}
}

CustomerExport::CustomerExport(TDMTab& dm) : dm_(dm) {}

QStringList CustomerExport::titles()
{
    // The position in this list is the worksheet column: "Codigo" is 0, "Cod.Grupo" 43 and
    // "Ativado/Desat." 53, the same numbers rows() uses.
    return {QStringLiteral("Codigo"), QStringLiteral("Nome"), QStringLiteral("Nome Fantasia"),
            QStringLiteral("Inscrição Estadual"), QStringLiteral("Cnpj"), QStringLiteral("Contato"),
            QStringLiteral("Endereco"), QStringLiteral("Número"), QStringLiteral("Complemento"),
            QStringLiteral("Bairro"), QStringLiteral("Cidade"), QStringLiteral("Uf"), QStringLiteral("Cep"),
            QStringLiteral("Telefone"), QStringLiteral("Celular"), QStringLiteral("E-mail"),
            QStringLiteral("Endereco Cobrança"), QStringLiteral("Numero Cobrança"), QStringLiteral("Complmento Cobr."),
            QStringLiteral("Bairro Cobr."), QStringLiteral("Cidade Cobr."), QStringLiteral("Uf Cobr."),
            QStringLiteral("Cep Cobr."), QStringLiteral("Telefone Cobr."), QStringLiteral("Fax Cobr."),
            QStringLiteral("Cnpj Cobr."), QStringLiteral("Inscrição Estadual Cobr."), QStringLiteral("Endereco Entrega"),
            QStringLiteral("Numero Entrega"), QStringLiteral("Complmento Entrega."), QStringLiteral("Bairro Entrega"),
            QStringLiteral("Cidade Entrega"), QStringLiteral("Uf Entrega"), QStringLiteral("Cep Entrega"),
            QStringLiteral("Telefone Entrega"), QStringLiteral("Cnpj Entrega"),
            QStringLiteral("Inscrição Estadual Entrega"), QStringLiteral("Contato de Compra"),
            QStringLiteral("Telefone do Contato de Compra"), QStringLiteral("Fax do Contato de Compra"),
            QStringLiteral("Contato Financeiro"), QStringLiteral("Telefone do Contato Financeiro"),
            QStringLiteral("Fax do Contato Financeiro"), QStringLiteral("Cod.Grupo"), QStringLiteral("Des.Grupo"),
            QStringLiteral("Data de Cadastro"), QStringLiteral("Cod.Reg"), QStringLiteral("Descrição da Região"),
            QStringLiteral("Cod.Ven"), QStringLiteral("Nome Vendedor"), QStringLiteral("Email Nota Fiscal"),
            QStringLiteral("Suframa"), QStringLiteral("Categoria"), QStringLiteral("Ativado/Desat.")};
}

QList<QStringList> CustomerExport::rows(const Filter& filter, const std::function<void(int)>& step) const
{
    QSqlDatabase main = dm_.db(DbId::Main);
    QSqlDatabase trans = dm_.db(DbId::Trans);
    // Sellers and regions are read through the transfer connection while customers come from the
    // main one, so names are matched in memory instead of by a join.
    const QHash<int, QString> sellers = exportNames(trans, QStringLiteral("select CODIGO, NOME from VENDEDOR"));
    const QHash<int, QString> regions = exportNames(trans, QStringLiteral("select CODIGO, DESCRICAO from REGIAO"));
    const QHash<int, QString> groups = exportNames(main, QStringLiteral("select CODIGO, DESCRICAO from GRUCLI"));
    // The NF-e addresses read once; the last row of a customer wins.
    const QHash<int, QString> nfeMail =
        exportNames(main, QStringLiteral("select CODCLI, EMAIL from CLINOTFISELE order by CODCLI"));

    QStringList where;
    QVariantMap params;
    // The filter counts from 1 and the stored value from 0: sit 3 selects SITUACAO = 2, shown
    // below as "BLOQUEADO". Values outside 1 to 4 set no condition.
    if (filter.sit >= 1 && filter.sit <= 4) {
        where << QStringLiteral("SITUACAO = :S");
        params.insert(QStringLiteral("S"), filter.sit - 1);
    }
    // Region 0 means every region.
    if (filter.codReg != 0) {
        where << QStringLiteral("CODIGOREGIAO = :R");
        params.insert(QStringLiteral("R"), filter.codReg);
    }
    QString sql = QStringLiteral("select * from CLIENTE");
    if (!where.isEmpty())
        sql += QStringLiteral(" where ") + where.join(QStringLiteral(" and "));
    // There is no "order by", so the rows come in whatever order the database returns them.
    QSqlQuery q = Sql::exec(main, sql, params);
    const QSqlRecord rec = q.record();
    int idx[kColumns];
    // Field positions are looked up once, before the loop. A computed column has an empty name and
    // gets -1, as does a name the record lacks.
    for (int c = 0; c < kColumns; ++c)
        idx[c] = *kExportColumns[c] ? rec.indexOf(QString::fromLatin1(kExportColumns[c])) : -1;
    const auto col = [&rec](const char* name) { return rec.indexOf(QString::fromLatin1(name)); };
    const int iCodigo = col("Codigo"), iCodGru = col("CodGru"), iData = col("DataCadastro"),
              iReg = col("CodigoRegiao"), iVen = col("CodVen"), iSit = col("Situacao");
    const QString blank = QStringLiteral(" ");

    QList<QStringList> out;
    while (q.next()) {
        const int codigo = q.value(iCodigo).toInt();
        // Called before the row is built, with the customer's code, not a running count.
        if (step)
            step(codigo);
        QStringList r;
        r.reserve(kColumns);
        // Every column gets an entry here, empty where idx is -1, because the assignments by
        // position below need the list at full length.
        for (int c = 0; c < kColumns; ++c)
            r << (idx[c] >= 0 ? exportText(q.value(idx[c])) : QString());
        r[0] = QString::number(codigo);
        const QVariant gru = q.value(iCodGru);
        // A null group is kept apart from code 0, which toInt() would otherwise make of it.
        // Without a match in GRUCLI, code and description are both blank.
        const auto g = gru.isNull() ? groups.constEnd() : groups.constFind(gru.toInt());
        r[43] = g != groups.constEnd() ? QString::number(g.key()) : blank;
        r[44] = g != groups.constEnd() ? g.value() : blank;
        // A null or unreadable date leaves the cell empty. In the format "MM" is the month; "mm"
        // would mean minutes.
        const QDate d = q.value(iData).toDate();
        r[45] = d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
        const int reg = q.value(iReg).toInt();
        r[46] = QString::number(reg);
        // Unlike the group, the region keeps its code when no name is found: 12 missing from
        // REGIAO gives "12" and a blank, and 0 gives "0" and a blank. The seller below follows the
        // same rule.
        r[47] = reg != 0 && regions.contains(reg) ? regions.value(reg) : blank;
        const int ven = q.value(iVen).toInt();
        r[48] = QString::number(ven);
        r[49] = ven != 0 && sellers.contains(ven) ? sellers.value(ven) : blank;
        // A customer with no entry gets an empty string.
        r[50] = nfeMail.value(codigo);
        r[52] = blank; // no category column in the customer table
        // Null converts to 0, so it falls to the default together with 0 and any unlisted value.
        switch (q.value(iSit).toInt()) {
        case 1: r[53] = QStringLiteral("DESATIVADO"); break;
        case 2: r[53] = QStringLiteral("BLOQUEADO"); break;
        case 3: r[53] = QStringLiteral("EM POTENCIAL"); break;
        default: r[53] = QStringLiteral("ATIVADO"); break;
        }
        out << r;
    }
    return out;
}

void CustomerExport::write(sheet::XlsxWriter& w, const QList<QStringList>& rows)
{
    w.setText(0, 0, title());
    const QStringList t = titles();
    // titles() must hold at least kColumns entries, since at() does not accept an index past the
    // end.
    for (int c = 0; c < kColumns; ++c)
        w.setText(1, c, t.at(c));
    // Data starts on row 2, below the title on row 0 and the headings on row 1, so rows.at(0)
    // lands on row 2. A row shorter than kColumns leaves its remaining cells unwritten.
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < kColumns && c < rows.at(r).size(); ++c)
            w.setText(r + 2, c, rows.at(r).at(c));
    w.autoFitColumns();
}

/*
 * Deletes a company by walking a fixed list of delete steps over two databases. Two small helpers
 * describe the steps, steps() fixes their order, and run() turns each one into SQL and executes it
 * in the transaction of its database. The order matters because rows belonging to documents are
 * found through the header table, which must still hold the company's documents at that moment.
 * The first failure ends the walk; its text goes to error() and the point it reached decides the
 * outcome.
 */
#include "registries/company_delete.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"

namespace {
// Captions may hold accented letters and are read as UTF-8; table and column names are plain
// ASCII. The empty last member marks a step keyed directly by the company.
CompanyDeletion::Step byCompany(const char* caption, DbId db, const char* table, const char* key)
{
    return {QString::fromUtf8(caption), db, QString::fromLatin1(table), QString::fromLatin1(key), {}};
}

// The header table is only read by such a step, to find the document numbers. Its own rows need a
// separate byCompany step.
CompanyDeletion::Step byDocument(const char* caption, DbId db, const char* table, const char* header)
{
    return {QString::fromUtf8(caption), db, QString::fromLatin1(table), QStringLiteral("PEDIDO"),
            QString::fromLatin1(header)};
}
}

CompanyDeletion::CompanyDeletion(TDMTab& dm) : dm_(dm) {}

const QList<CompanyDeletion::Step>& CompanyDeletion::steps()
{
    const DbId M = DbId::Main, T = DbId::Trans;
    // Within a family the header comes after its details. If CapPed were emptied before PerMul,
    // the subquery would find no PEDIDO and the PerMul rows would stay behind. A new detail table
    // therefore belongs above its header's line.
    static const QList<Step> all{
        byDocument("PEDIDOS", M, "PerMul", "CapPed"),
        byDocument("PEDIDOS", M, "PerMulFin", "CapPed"),
        byDocument("PEDIDOS", M, "ImpPed", "CapPed"),
        byDocument("PEDIDOS", M, "COMVEN", "CapPed"),
        byDocument("PEDIDOS", M, "RATCOM", "CapPed"),
        byCompany("PEDIDOS", T, "DEBCLI", "REPRESENTADA"),
        byCompany("PEDIDOS", M, "CapPed", "CODIGOFORNECEDOR"),
        byDocument("BONIFICAÇÃO", M, "BONIFPERMUL", "BonifCap"),
        byDocument("BONIFICAÇÃO", M, "BONIFPERMULFin", "BonifCap"),
        byDocument("BONIFICAÇÃO", M, "BONIFCOR", "BonifCap"),
        byCompany("BONIFICAÇÃO", M, "BonifCap", "CODIGOFORNECEDOR"),
        byDocument("GARANTIA", T, "GarPERMUL", "GarCap"),
        byDocument("GARANTIA", T, "GarPERMULFin", "GarCap"),
        byDocument("GARANTIA", T, "GarCOR", "GarCap"),
        byCompany("GARANTIA", T, "GarCap", "CODIGOFORNECEDOR"),
        byDocument("ORÇAMENTO", M, "OrcPERMUL", "OrcCap"),
        byDocument("ORÇAMENTO", M, "OrcPERMULFin", "OrcCap"),
        byDocument("ORÇAMENTO", M, "OrcCOR", "OrcCap"),
        byCompany("ORÇAMENTO", M, "OrcCap", "CODIGOFORNECEDOR"),
        byDocument("CONSIGNAÇÃO", M, "CONSIGPERMUL", "CONSIGCap"),
        byDocument("CONSIGNAÇÃO", M, "CONSIGPERMULFin", "CONSIGCap"),
        byDocument("CONSIGNAÇÃO", M, "CONSIGCOR", "CONSIGCap"),
        byCompany("CONSIGNAÇÃO", M, "CONSIGCap", "CODIGOFORNECEDOR"),
        byCompany("CONSIGNAÇÃO", T, "NFPED", "REP"),
        byCompany("CONSIGNAÇÃO", M, "IMPPROEXC", "REPRESENTADA"),
        byCompany("CONSIGNAÇÃO", M, "NUMCLI", "CODIGOREPRES"),
        byCompany("CONSIGNAÇÃO", M, "VENREPCLI", "CODREP"),
        byCompany("CONSIGNAÇÃO", M, "VENREPCOM", "CODREP"),
        byCompany("CONSIGNAÇÃO", T, "CONPGT", "REP"),
        byCompany("CONSIGNAÇÃO", T, "REPTAM", "CODIGOREP"),
        byCompany("CONSIGNAÇÃO", T, "SUBTRIEMPCLI", "CODREP"),
        byCompany("CONSIGNAÇÃO", T, "CLASSE", "REPRESENTADA"),
        byCompany("COLEÇÃO", T, "LINHA", "REPRESENTADA"),
        byCompany("PRODUTO", T, "PRODUTO", "COD_LINHA"),
        byCompany("PREPRO", T, "PREPRO", "LINHA"),
        byCompany("CORPRO", T, "CORPRO", "CODIGOFORNECEDOR"),
        byCompany("TAMANHOS", T, "TAMPRO", "CODIGOFORNECEDOR"),
        byCompany("CORES", T, "COR", "REP"),
        byCompany("CORES", T, "REPRES", "CODIGO"),
    };
    return all;
}

CompanyDeletion::Outcome CompanyDeletion::run(int company)
{
    // Keeps an earlier run's error from being read as the result of this one.
    error_.clear();
    // The one bound value, used by both forms of the statement. For PerMul the text becomes:
    // delete from PerMul where PEDIDO in (select PEDIDO from CapPed where CODIGOFORNECEDOR =
    // :CODIGO).
    const QVariantMap p{{QStringLiteral("CODIGO"), company}};
    bool mainCommitted = false;
    try {
        // Both guards live inside the try block, so an exception ends them before the catch runs,
        // and work not yet committed is given up.
        TxGuard txMain(dm_.db(DbId::Main));
        TxGuard txTrans(dm_.db(DbId::Trans));
        const QList<Step>& all = steps();
        for (int i = 0; i < all.size(); ++i) {
            const Step& s = all.at(i);
            // Reported before the statement runs, with the index counted from 0: the first call
            // gets 0 of 39.
            if (onStep)
                onStep(s.caption, i, int(all.size()));
            // The subquery uses the same connection as the delete, so a detail table and its
            // header table must be in the same database.
            QSqlDatabase& db = s.db == DbId::Main ? txMain.db() : txTrans.db();
            // A document's rows are taken inside its own family only, so documents of other
            // companies (and of other families) with the same numbers stay.
            const QString sql = s.headerTable.isEmpty()
                ? QStringLiteral("delete from %1 where %2 = :CODIGO").arg(s.table, s.keyColumn)
                : QStringLiteral("delete from %1 where %2 in (select PEDIDO from %3 where CODIGOFORNECEDOR = :CODIGO)")
                      .arg(s.table, s.keyColumn, s.headerTable);
            try {
                Sql::exec(db, sql, p);
            } catch (const DbError& e) {
                // Wrapped again to name the table that failed, for instance "ERRO AO EXCLUIR
                // PERMUL", while the original detail is kept.
                throw DbError(QStringLiteral("ERRO AO EXCLUIR %1").arg(s.table.toUpper()), e.detail());
            }
        }
        txMain.commit();
        // Set exactly between the two commits: a failure of the first leaves it false and gives
        // NothingDeleted, a failure of the second gives Partial.
        mainCommitted = true;
        txTrans.commit();
        return Outcome::Deleted;
    } catch (const DbError& e) {
        error_ = e.logged();
    }
    return mainCommitted ? Outcome::Partial : Outcome::NothingDeleted;
}

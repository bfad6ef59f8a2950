#pragma once
// The items workbook of the import cases and their baseline: code and quantity, a title line
// and then one line per item, every 37th product of the catalogue.
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "platform/sheet/workbook_reader.h"
#include "platform/sheet/xlsx_writer.h"

#include <QSqlQuery>
#include <QString>

namespace kqbench {

// Product codes "P000001" on.
inline QString itemCode(int s) { return QStringLiteral("P%1").arg(s, 6, 10, QLatin1Char('0')); }

inline void writeItemSheet(const QString& path, int rows, int products)
{
    sheet::XlsxWriter w;
    w.setText(0, 0, QStringLiteral("Codigo"));
    w.setText(0, 1, QStringLiteral("Qtd"));
    for (int r = 1; r <= rows; ++r) {
        w.setText(r, 0, itemCode(r * 37 % products + 1));
        w.setNumber(r, 1, 1 + r % 9);
    }
    w.save(path);
}

// The baseline: the workbook read, then a bare prepared insert of each of its lines into
// document 1 of `itemTable`, one transaction.
inline void readSheetAndInsertBare(TDMTab& dm, const QString& path, const QString& itemTable)
{
    const sheet::SheetGrid g = sheet::readWorkbook(path);
    TxGuard tx(dm.db(DbId::Main));
    QSqlQuery i(tx.db());
    i.prepare(QStringLiteral("insert into %1 (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, QTDTOTAL, "
                             "VALORDIGITADO) values (1, 2, 1, :S, '.', :S, :S, :C, :Q, 10)")
                  .arg(itemTable));
    for (int r = 1; r < g.rowCount(); ++r) {
        i.bindValue(QStringLiteral(":S"), r);
        i.bindValue(QStringLiteral(":C"), g.cell(r, 0));
        i.bindValue(QStringLiteral(":Q"), g.cell(r, 1).toInt());
        i.exec();
    }
    tx.commit();
}

} // namespace kqbench

#pragma once
// What the customer analysis tests share: an order header of their own shape and a sheet read
// back by openpyxl, one line per row asked.
#include "order_report_fixture.h"

#include "platform/report/report_preview.h"
#include "platform/sheet/xlsx_writer.h"

namespace reporttests {

struct CustomerOrder {
    int pedido, rep, cli;
    const char* date;
    double valor, ipi, st, qtd, perCom;
};

inline void insertCustomerOrder(TestDb& db, const CustomerOrder& o, const QVariant& cancelado = {})
{
    db.exec(DbId::Main,
            QStringLiteral("insert into CAPPED (PEDIDO, CODIGOFORNECEDOR, CODIGOCLIENTE, CODIGOVENDEDOR, DATAPEDIDO, VALORPEDIDO,"
                           " TOTIPI, TOTSUBTRI, QTDTOTAL, PERCOMREP, CANCELADO, COLECAO, PEDIDOVENDEDOR)"
                           " values (:p, :r, :c, 5, :d, :v, :i, :s, :q, :pc, :ca, 'VERAO', :p)"),
            {{":p", o.pedido}, {":r", o.rep}, {":c", o.cli}, {":d", isoDate(o.date)}, {":v", o.valor}, {":i", o.ipi},
             {":s", o.st}, {":q", o.qtd}, {":pc", o.perCom}, {":ca", cancelado}});
}

// The result's workbook saved and read back: `script` prints with ws the sheet.
inline void sheetLines(TestDb& db, const reports::ReportDefinition& def, const reports::ReportRequest& q,
                       reports::ReportResult& r, const QString& script, QStringList* lines)
{
    sheet::XlsxWriter book;
    reports::fillSheet(sheetOf(def, q, r), r.rows, book);
    const QString xlsx = db.root() + QStringLiteral("/sheet.xlsx");
    book.save(xlsx);
    const QString read = QStringLiteral("import openpyxl,sys\nws=openpyxl.load_workbook(sys.argv[1]).active\n") + script;
    KQ_RUN_TOOL(py, "/usr/bin/python3", QStringLiteral("-c"), read, xlsx);
    *lines = QString::fromUtf8(py.out).trimmed().split(u'\n');
}

} // namespace reporttests

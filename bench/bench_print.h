#pragma once
// What the print cases share: the order header they print, and their baselines' PDF/A page
// drawn in the engine's units.
#include "data/dm_tab.h"
#include "data/shared_query.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace kqbench {

// Order 1's header for the order print: the agency's user, the supplier 7 (addresses of type 0,
// no item column, no decimals), the customer 15 with three streets of its own.
inline void insertPrintedOrderHeader(TDMTab& dm)
{
    Sql::exec(dm.db(DbId::Trans), QStringLiteral("insert into USUARIO (CODIGO, NOME, PRIORIDADE) values (1, 'AGENCIA', 0)"));
    Sql::exec(dm.db(DbId::Trans), QStringLiteral("insert into REPRES (CODIGO, NOME, PRIORIDADE, TIPEND, ITEM, CASADECIMAL, PEDREP) "
                                                 "values (7, 'FABRICA', 0, 0, 'N', 0, 0)"));
    Sql::exec(dm.db(DbId::Main), QStringLiteral("insert into CLIENTE (Codigo, Nome, Rua, RuaCob, RuaEnt) values (15, 'LOJA', 'A', 'B', 'C')"));
    Sql::exec(dm.db(DbId::Main), QStringLiteral("insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, VALORPEDIDO, TOTIPI) "
                                                "values (1, 15, 7, 99999.5, 0)"));
}

// A PDF/A writer at `path` on paper `size` without margins, and its painter scaled to draw in
// the report engine's units (96 a inch).
struct PdfCanvas {
    QPdfWriter writer;
    QPainter painter;
    PdfCanvas(const QString& path, const QPageSize& size) : writer(path)
    {
        writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
        writer.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF()));
        painter.begin(&writer);
        const double s = writer.logicalDpiX() / 96.0;
        painter.scale(s, s);
    }
    // The point size that draws a `pt` font at its size through the scaled painter.
    double pointSize(double pt) const { return pt * 96.0 / writer.logicalDpiY(); }
};

} // namespace kqbench

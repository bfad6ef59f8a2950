#pragma once
// What the print cases share: the order header they print, the photo cases' items and photos,
// and their baselines' PDF/A page drawn in the engine's units.
#include "bench/bench_support.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "data/shared_query.h"
#include "data/shared_query_dataset.h"
#include "orders/model/sales_document_kind.h"
#include "printing/document_printer.h"
#include "printing/print_request.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QImageReader>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlQuery>
#include <deque>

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

// `count` plain lines of document `doc` in `itemTable` of supplier 7: item n of product `prefix`
// and its number ("PRD00001"), described as `description` with the number in %1, with
// `complement(n)`, 1 + n % 20 pieces at 9.50 (10 typed), discount 5, no IPI.
inline void insertPlainItems(TDMTab& dm, const QString& itemTable, int doc, int count, const QString& prefix,
                             const QString& description, const std::function<QVariant(int)>& complement)
{
    QSqlDatabase db = dm.db(DbId::Main);
    TxGuard tx(db);
    QSqlQuery q(db);
    q.prepare(QStringLiteral("insert into %1 (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, DESCRICAO, "
                             "COMPLEMENTO, UNIDADE, QTDTOTAL, VALORDIGITADO, PRECOUNITARIO, PRECOTOTAL, PERCDES, IPIPER) "
                             "values (:Doc, 7, 0, 0, '', :S, :I, :P, :D, :C, 'PC', :N, 10, 9.5, :T, 5, 0)")
                  .arg(itemTable));
    for (int i = 1; i <= count; ++i) {
        q.bindValue(QStringLiteral(":Doc"), doc);
        q.bindValue(QStringLiteral(":S"), i);
        q.bindValue(QStringLiteral(":I"), i);
        q.bindValue(QStringLiteral(":P"), prefix + QStringLiteral("%1").arg(i, 5, 10, QChar(u'0')));
        q.bindValue(QStringLiteral(":D"), description.arg(i));
        q.bindValue(QStringLiteral(":C"), complement(i));
        q.bindValue(QStringLiteral(":N"), i % 20 + 1);
        q.bindValue(QStringLiteral(":T"), (i % 20 + 1) * 9.5);
        if (!q.exec())
            qFatal("bench: cannot insert items");
    }
    tx.commit();
}

// The photo cases' size grid and items: supplier 7's grid 1 (PP to GG), and `count` blue lines
// of document `doc` in `itemTable` on it (2, 3 and n % 7 of the first three sizes, 5 + n % 7
// pieces at 9.50, discounts 5+3), each of product `prefix` and its number ("PRD00001") with a
// photo of its own in `folder`, described as `description` with the number in %1; the table
// lives in `itemsDb`.
inline void insertPictureItems(TDMTab& dm, const QString& itemTable, int doc, int count, const QString& prefix,
                               const QString& description, const QString& folder, DbId itemsDb = DbId::Main)
{
    Sql::exec(dm.db(DbId::Trans), QStringLiteral("insert into REPTAM (CODIGOREP, SEQ, T1, T2, T3, T4, T5) values (7, 1, 'PP', 'P', 'M', 'G', 'GG')"));
    QSqlDatabase db = dm.db(itemsDb);
    TxGuard tx(db);
    QSqlQuery q(db);
    q.prepare(QStringLiteral("insert into %1 (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, DESCRICAO, TIPO, "
                             "T1, T2, T3, UNIDADE, QTDTOTAL, VALORDIGITADO, PRECOUNITARIO, PRECOTOTAL, PERCDES, IPIPER, DES) "
                             "values (:Doc, 7, 0, 0, 'AZUL', :S, :I, :P, :D, 'A', 2, 3, :T3, 'PC', :N, 10, 9.5, :T, 5, 0, '5+3')")
                  .arg(itemTable));
    for (int i = 1; i <= count; ++i) {
        const QString code = prefix + QStringLiteral("%1").arg(i, 5, 10, QChar(u'0'));
        writeProductPhoto(folder + u'/' + code + QStringLiteral(".JPG"), i);
        q.bindValue(QStringLiteral(":Doc"), doc);
        q.bindValue(QStringLiteral(":S"), i);
        q.bindValue(QStringLiteral(":I"), i);
        q.bindValue(QStringLiteral(":P"), code);
        q.bindValue(QStringLiteral(":D"), description.arg(i));
        q.bindValue(QStringLiteral(":T3"), i % 7);
        q.bindValue(QStringLiteral(":N"), 5 + i % 7);
        q.bindValue(QStringLiteral(":T"), (5 + i % 7) * 9.5);
        if (!q.exec())
            qFatal("bench: cannot insert items");
    }
    tx.commit();
}

// The photos' folder "Fotos" under `root`, made; its path.
inline QString makePhotoFolder(const QString& root)
{
    const QString folder = root + QStringLiteral("/Fotos");
    QDir().mkpath(folder);
    return folder;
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

// The bare engine's share: document `number` of `kind` opened bare in the shared queries (its
// header from `headerTable`, its items by number, customer 15, company 7, the agency, no
// carriers or seller, size grid 1) and the kind's `templateName` over them, each link on its
// query in `datasets`.
inline report::Report bareDocumentReport(TDMTab& dm, const DocKind& kind, int number, const QString& headerTable,
                                         const QString& templateName, std::deque<SharedQueryDataset>& datasets)
{
    const QVariantMap doc{{QStringLiteral("N"), number}};
    dm.Q(kind.headerQuery).open(QStringLiteral("select * from %1 where PEDIDO = :N").arg(headerTable), doc);
    dm.Q(kind.itemsQuery).open(QStringLiteral("select * from %1 where PEDIDO = :N order by ITEM").arg(kind.itemsTable), doc);
    dm.Q(QStringLiteral("QCli")).open(QStringLiteral("select * from CLIENTE where CODIGO = 15"));
    dm.Q(QStringLiteral("QRep")).open(QStringLiteral("select * from REPRES where CODIGO = 7"));
    dm.Q(QStringLiteral("QUsu")).open(QStringLiteral("select * from USUARIO where CODIGO = :C"), {{QStringLiteral("C"), session().CodUS}});
    for (const char* none : {"QTra", "QRed"})
        dm.Q(QLatin1String(none)).open(QStringLiteral("select * from TRANSP where CODIGO = 0"));
    dm.Q(QStringLiteral("QVen")).open(QStringLiteral("select * from VENDEDOR where CODIGO = 0"));
    dm.Q(QStringLiteral("QRepTam")).open(QStringLiteral("select * from REPTAM where CODIGOREP = 7 and SEQ = 1"));
    report::Report r = PrintRequest::openTemplate(kind, templateName);
    for (const DatasetLink& link : kind.links) {
        datasets.emplace_back(dm.Q(link.query));
        r.setDataset(link.name, &datasets.back());
    }
    return r;
}

// Each item row's photo from `folder` read and handed to the report's `ImaFor` before the row
// prints (the engine scales it to its frame); `items` outlives the report's preparation.
inline void photoPerRow(report::Report& r, SharedQuery& items, const QString& folder)
{
    report::PictureObject& photo = r.picture(QStringLiteral("ImaFor"));
    r.setBeforePrint([&photo, &items, folder](report::PrintEvent& e) {
        if (e.band.type() == report::BandType::MasterData)
            photo.setImage(QImageReader(folder + u'/' + items.text(QStringLiteral("PRODUTO")) + QStringLiteral(".JPG")).read());
    });
}

// A print case through the document printer: `request` of `kind` printed each iteration, its
// PDF's pages and size and the peak memory from the case's start as counters.
inline void runDocumentPrint(benchmark::State& state, TDMTab& dm, const SalesDocumentKind& kind, int mode, const OutputRequest& request)
{
    DocumentPrinter printer(&dm);
    PrintResult r;
    resetPeakRss();
    for (auto _ : state) {
        r = printer.printDocument(kind, mode, request);
        if (!r.done)
            state.SkipWithError(r.reason.toUtf8().constData());
    }
    state.counters["pages"] = pdfPages(r.pdfPath);
    state.counters["pdf_kb"] = double(QFile(r.pdfPath).size()) / 1024;
    state.counters["peak_rss_kb"] = double(peakRssKb());
}

} // namespace kqbench



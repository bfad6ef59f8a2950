#pragma once
// A seeded order for the print tests: agency, company 7, customer 15, carrier, seller and a
// few items, the order standing in QCapPed.
#include "data/dm_tab.h"
#include "data/session.h"
#include "platform/core/app_paths.h"
#include "platform/report/prepared_report.h"
#include "printing/print_kind.h"
#include "printing/print_request.h"
#include "registries/option_string.h"
#include "testsupport/pdf_text.h"
#include "testsupport/seed.h"
#include "testsupport/test_db.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>
#include <optional>

namespace printtest {

struct SessionKeeper {
    Session saved = session();
    ~SessionKeeper() { session() = saved; }
};

inline void seedOrder(TestDb& db, int items = 3, const QVariant& tipEnd = 0)
{
    kqtest::seed::agency(db, 1, QStringLiteral("AGENCIA QUIB"),
                         {{"NOMEFANTASIA", "QUIB REPRESENTACOES"}, {"PRIORIDADE", 0}, {"TELEFONE", "11 5555-0000"},
                          {"EMAIL", "quib@exemplo.com"}});
    kqtest::seed::company(db, 7, QStringLiteral("FABRICA DE MALHAS SUL"),
                          {{"NOMEFANTASIA", "MALHAS SUL"}, {"PRIORIDADE", 0}, {"TIPEND", tipEnd}, {"ITEM", "N"}, {"CASADECIMAL", 0},
                           {"PEDREP", 0}, {"TABPREVIG", "TAB-2026"}, {"CNPJ", "12.345.678/0001-90"}});
    kqtest::seed::row(db, DbId::Trans, QStringLiteral("TRANSP"),
                      {{"CODIGO", 3}, {"DESCRICAO", "TRANSPORTES RAPIDO"}, {"FONE", "11 4444-0000"}, {"CNPJ", "98.765.432/0001-10"}});
    kqtest::seed::seller(db, 4, QStringLiteral("JOAO VENDEDOR"));
    kqtest::seed::customer(db, 15, QStringLiteral("LOJA CENTRAL LTDA"),
                           {{"NOMEFAN", "LOJA CENTRAL"}, {"RUA", "RUA A"}, {"RUACOB", "RUA B"}, {"RUAENT", "RUA C"},
                            {"CIDADE", "SAO PAULO"}, {"UF", "SP"}, {"NUMERO", "100"}});
    kqtest::seed::header(db, QStringLiteral("CAPPED"), 1, 7, 15,
                         {{"CODIGOTRANSPORTADORA", 3}, {"CODIGOVENDEDOR", 4}, {"DATAPEDIDO", QDate(2026, 3, 2)}, {"VALORPEDIDO", 1234.5},
                          {"TOTIPI", 0}, {"TOTDES", 10}, {"DESMUL", "5+3"}, {"CONDICAOPAGAMENTO", "30/60/90"},
                          {"OBSERVACAO", QByteArray("Entregar no dep\xF3sito \x96 at\xE9 \x93sexta\x94")}, {"PEDSEQREP", 55},
                          {"REDESPACHE", 0}});
    static const char* names[] = {"CAMISA POLO", "BERMUDA", "ALPARGATA", "VESTIDO", "JAQUETA"};
    for (int i = 1; i <= items; ++i)
        kqtest::seed::item(db, QStringLiteral("IMPPED"), 1, i, QStringLiteral("P%1").arg(100 - i, 3, 10, QChar(u'0')),
                           {{"FORNECEDOR", 7}, {"CLASSE", 0}, {"SEQUSUARIO", 0}, {"COR", ""}, {"SEQ", i},
                            {"DESCRICAO", QStringLiteral("%1 %2").arg(QString::fromLatin1(names[(i - 1) % 5])).arg(i)},
                            {"COMPLEMENTO", i == 1 ? QVariant(QStringLiteral("AZUL")) : QVariant(QStringLiteral(".."))},
                            {"UNIDADE", "PC"}, {"QTDTOTAL", i * 2}, {"VALORDIGITADO", 10}, {"PRECOUNITARIO", 9.5},
                            {"PRECOTOTAL", i * 2 * 9.5}, {"PERCDES", 5}, {"IPIPER", 0}});
}

// Takes out the rows seedOrder puts in, with company 7's options, size grids and customer
// numbers and customer 15's e-invoice row, so that one database can serve the rows of a table
// one after another, each on a database as a fresh copy holds it.
inline void unseedOrder(TestDb& db, int order = 1)
{
    db.exec(DbId::Main, QStringLiteral("delete from IMPPED where PEDIDO = :Pedido"), {{"Pedido", order}});
    db.exec(DbId::Main, QStringLiteral("delete from CAPPED where PEDIDO = :Pedido"), {{"Pedido", order}});
    db.exec(DbId::Main, QStringLiteral("delete from CLINOTFISELE where CODCLI = 15"));
    db.exec(DbId::Main, QStringLiteral("delete from NUMCLI where CODIGOREPRES = 7"));
    db.exec(DbId::Main, QStringLiteral("delete from CLIENTE where Codigo = 15"));
    db.exec(DbId::Trans, QStringLiteral("delete from PAREMP where CODIGO = 7"));
    db.exec(DbId::Trans, QStringLiteral("delete from REPTAM where CODIGOREP = 7"));
    db.exec(DbId::Trans, QStringLiteral("delete from VENDEDOR where CODIGO = 4"));
    db.exec(DbId::Trans, QStringLiteral("delete from TRANSP where Codigo = 3"));
    db.exec(DbId::Trans, QStringLiteral("delete from REPRES where CODIGO = 7"));
    db.exec(DbId::Trans, QStringLiteral("delete from USUARIO where CODIGO = 1"));
}

// An invoice read from an NF-e file and posted against order 1 as the posting leaves it:
// header 31, number "000123", and its items.
inline void seedImportedInvoice(TestDb& db, int order = 1, int items = 2)
{
    db.exec(DbId::Trans, QStringLiteral("insert into NFBAICAB (ID, NF, PEDIDO, DATEMI, VALORPEDIDO, QTDTOTAL) "
                                        "values (31, '000123', :Pedido, '2026-03-10', 1234.5, 12)"),
            {{"Pedido", order}});
    for (int i = 1; i <= items; ++i)
        db.exec(DbId::Trans, QStringLiteral("insert into NFBAICOR (ID, IDCAB, CODPRO, DESPRO, VALORUNITARIO, QUANTIDADE, PERICMS, PERIPI, "
                                            "PERST, VALORICMS, VALORIPI, VALORST, VALORDESCONTO) "
                                            "values (:Id, 31, :Cod, :Des, 10.5, :Qtd, 18, 5, 0, 3.78, 1.05, 0, 0.5)"),
                {{"Id", 100 + i}, {"Cod", QStringLiteral("NF%1").arg(i)}, {"Des", QStringLiteral("ITEM DA NOTA %1").arg(i)}, {"Qtd", i * 2}});
}

inline void unseedImportedInvoice(TestDb& db)
{
    db.exec(DbId::Trans, QStringLiteral("delete from NFBAICOR where IDCAB = 31"));
    db.exec(DbId::Trans, QStringLiteral("delete from NFBAICAB where ID = 31"));
}

// The files the requests before wrote to the e-mail folder taken out, so that a row reads only
// the PDF and hand-off file its own request writes.
inline void clearEmailFolder()
{
    QDir dir(AppPaths::emailDir());
    for (const QString& f : dir.entryList(QDir::Files | QDir::Hidden))
        QVERIFY(dir.remove(f));
}

// One database for the rows of a table (a copy and three attachments per row were most of a
// row's time): next() hands it over as a fresh copy holds it once `unseed` has taken out what
// the row before seeded, and with an empty e-mail folder.
class RowDb {
public:
    TestDb& next(void (*unseed)(TestDb&))
    {
        if (db_) {
            unseed(*db_);
            clearEmailFolder();
        } else {
            db_.emplace();
        }
        return *db_;
    }
    void reset() { db_.reset(); }

private:
    std::optional<TestDb> db_;
};

// What seedOrder and the order tables put in: orders 1 and 4711 (renumbered) and the invoice.
inline void unseedOrders(TestDb& db)
{
    for (const int order : {1, 4711})
        unseedOrder(db, order);
    unseedImportedInvoice(db);
}

inline void positionOrder(TestDb& db, int number = 1)
{
    db.dm().Q(QStringLiteral("QCapPed")).open(QStringLiteral("select * from CAPPED where PEDIDO = :Pedido"), {{"Pedido", number}});
}

// Order 1 put in QCapPed and printed by the order's own request (mode 9: its PDF).
inline PrintResult printOrder(TestDb& db, int mode, int layout)
{
    positionOrder(db);
    PrintRequest req(db.dm(), printkind::order(), printkind::orderProfile());
    return req.run(mode, layout);
}

// The texts of one kind of band, page after page (or on one page), in print order.
inline QVector<const report::TextItem*> bandTexts(const report::PreparedReport& p, report::BandType band, int onlyPage = -1)
{
    QVector<const report::TextItem*> out;
    for (int i = 0; i < p.pageCount(); ++i) {
        if (onlyPage >= 0 && i != onlyPage)
            continue;
        for (const report::DrawItem& d : p.pages[size_t(i)].items)
            if (const auto* t = std::get_if<report::TextItem>(&d); t && t->band == band)
                out << t;
    }
    return out;
}

using kqtest::pdfText;

inline QString toolOutput(const QString& tool, const QStringList& args)
{
    QProcess p;
    p.start(tool, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A company option of company 7 set to c.
inline void setCompanyOption(TDMTab& dm, int position, QChar c)
{
    CompanyOptions::update(dm, 7, [&](CompanyOptions& o) {
        QString t = o.text();
        t[position - 1] = c;
        o = CompanyOptions(t);
    });
}

// Every text the pages print, in page order.
inline QStringList pageTexts(const report::PreparedReport& pages)
{
    QStringList out;
    for (const report::PreparedPage& p : pages.pages)
        for (const report::DrawItem& item : p.items)
            if (const auto* t = std::get_if<report::TextItem>(&item))
                out << t->text;
    return out;
}

// The first line of a text file (a hand-off file); empty when it cannot be read.
inline QString firstLine(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(f.readLine()).trimmed();
}

// Rows of option positions 5 and 10 and the order they print the seeded items in, once item 2
// is described as "ZAGUEIRO" ("CAMISA POLO 1" P099, "ZAGUEIRO" P098, "ALPARGATA 3" P097).
inline void addItemOrderRows()
{
    QTest::addColumn<QChar>("pos5");
    QTest::addColumn<QChar>("pos10");
    QTest::addColumn<QStringList>("products");
    QTest::newRow("item number") << QChar(u'0') << QChar(u'0') << QStringList{"P099", "P098", "P097"};
    QTest::newRow("product code") << QChar(u'1') << QChar(u'0') << QStringList{"P097", "P098", "P099"};
    QTest::newRow("description") << QChar(u'0') << QChar(u'1') << QStringList{"P097", "P099", "P098"};
    QTest::newRow("description wins") << QChar(u'1') << QChar(u'1') << QStringList{"P097", "P099", "P098"};
}

// The seeded product codes the pages print, in print order.
inline QStringList productsPrinted(const report::PreparedReport& pages)
{
    static const QRegularExpression code(QStringLiteral("^P09\\d$"));
    QStringList seen;
    for (const QString& t : pageTexts(pages))
        if (code.match(t).hasMatch())
            seen << t;
    return seen;
}

// The item-number cells of the item rows (items 1 to 3).
inline int itemNumbers(const report::PreparedReport& pages)
{
    int n = 0;
    for (const report::PreparedPage& p : pages.pages)
        for (const report::DrawItem& item : p.items)
            if (const auto* t = std::get_if<report::TextItem>(&item))
                n += t->band == report::BandType::MasterData && (t->text == u"1" || t->text == u"2" || t->text == u"3");
    return n;
}

} // namespace printtest


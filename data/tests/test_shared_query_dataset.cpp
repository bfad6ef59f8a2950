/*
 * Prints three rows of an open shared query through a report band and checks that the band, the
 * query's cursor and a before-print hook stand on the same row. The dataset is built on the query
 * itself, so the band's steps move the query. The rows carry Windows-1252 bytes, which must come
 * out as the matching Unicode characters.
 */
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query_dataset.h"
#include "platform/report/report.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"

#include <QtTest>

// A report band over a shared query: the band walks the query itself, and text blobs print
// in Windows-1252.
class TestSharedQueryDataset : public QObject {
    Q_OBJECT
private slots:
    void bandWalksTheSharedQuery()
    {
        TestDb db;
        try {
        // In Windows-1252 the bytes 80, 96, 93 and 94 (hex) are the euro sign, the en dash and the
        // two curly quotes. None of them is valid alone in UTF-8, so a wrong decoding shows in the
        // printed text.
        for (int i = 1; i <= 3; ++i)
            db.exec(DbId::Main, QStringLiteral("insert into CAPPED (PEDIDO, OBSERVACAO) values (:P, :O)"),
                    {{"P", i}, {"O", QByteArray("Obs ") + QByteArray::number(i) + QByteArray(" \x80 \x96 \x93x\x94")}});
        } catch (const DbError& e) { QFAIL(qPrintable(e.display())); }
        SharedQuery& q = db.dm().Q(QStringLiteral("QCapPed"));
        q.open(QStringLiteral("select PEDIDO, OBSERVACAO from CAPPED order by PEDIDO"));
        SharedQueryDataset ds(q);
        // The column was selected as OBSERVACAO: the lookup must ignore case and count from 0.
        QCOMPARE(ds.fieldIndex(QStringLiteral("observacao")), 1);

        report::Template t = report::parseTemplate(R"({"name": "q", "bands": [
            {"type": "masterData", "name": "MasterData1", "dataset": "frxDBDataset1", "height": 20, "objects": [
              {"type": "text", "name": "Obs", "left": 0, "top": 0, "width": 500, "height": 20,
               "dataset": "frxDBDataset1", "field": "OBSERVACAO"},
              {"type": "text", "name": "Hook", "left": 500, "top": 0, "width": 100, "height": 20}]}]})",
                                                   QStringLiteral("q.json"));
        report::Report r(std::move(t));
        r.setDataset(QStringLiteral("frxDBDataset1"), &ds);
        QStringList seen;
        r.setBeforePrint(QStringLiteral("MasterData1"), [&](report::PrintEvent&) {
            // The hook reads the shared query, not the dataset: it must stand on the printed row.
            seen << q.text(QStringLiteral("PEDIDO"));
        });
        const report::PreparedReport p = r.prepare();
        QCOMPARE(seen, QStringList({"1", "2", "3"}));
        QStringList texts;
        // The Hook object has neither text nor field, so skipping empty texts leaves one item for
        // each row.
        for (const auto& item : p.pages[0].items)
            if (const auto* ti = std::get_if<report::TextItem>(&item); ti && !ti->text.isEmpty())
                texts << ti->text;
        QCOMPARE(texts.first(), QStringLiteral("Obs 1 € – “x”"));
        QCOMPARE(texts.size(), 3);
        QVERIFY(q.hasRow());
    }
};

KQ_REGISTER_TEST(TestSharedQueryDataset, "test_shared_query_dataset");
#include "test_shared_query_dataset.moc"

/*
 * Checks how a file is recognised as one of the three databases, and how a set of three replaces
 * the files in use. Both tests are driven by tables of rows, and an empty expected message or list
 * in a row means success. Each builds real databases in temporary folders, closes them, and then
 * hands their paths to DbFiles. Messages are compared by their beginning, so a row can stop before
 * the part it leaves open, such as the name of the first table found lacking.
 */
#include "data/db_files.h"
#include "data/dm_tab.h"
#include "data/schema_catalogue.h"
#include "testsupport/database_sources.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using kqtest::SourceFault;
// Test columns pass through Qt's meta-type system, so these two types are declared to it for
// addColumn and QFETCH.
Q_DECLARE_METATYPE(DbId)
Q_DECLARE_METATYPE(kqtest::SourceFault)

namespace {

// The fixed order main, transfer, local lets two readings of the files be compared position by
// position.
QStringList filesOf(const TestDb& db)
{
    return {db.file(DbId::Main), db.file(DbId::Trans), db.file(DbId::Local)};
}

} // namespace

class TestDbFiles : public QObject {
    Q_OBJECT
private slots:
    // Which database a file is: a slot's own file passes, older or not; another slot's file, a
    // file of ours with another slot's table, one that lacks a column of its slot, and another
    // program's sound database are each named for what they are not.
    void identityOfASlot_data()
    {
        QTest::addColumn<DbId>("slot");
        QTest::addColumn<QString>("file"); // which file is checked
        QTest::addColumn<QString>("change"); // a statement run on it first
        QTest::addColumn<QString>("said");   // "" = accepted
        const QString principal = QStringLiteral("BANCO DE DADOS PRINCIPAL");
        const QString transfer = QStringLiteral("BANCO DE TRANSFERÊNCIA");
        const QString local = QStringLiteral("BANCO LOCAL");
        // Each slot gets five rows: its own file, an older one, another program's, and the files
        // of the two other slots. That makes 15 rows, before the three special cases below.
        for (auto [slot, own] : {std::pair{DbId::Main, principal}, {DbId::Trans, transfer}, {DbId::Local, local}}) {
            const QString n = dbIdName(slot) + QStringLiteral(": ");
            QTest::newRow(qPrintable(n + "its own file")) << slot << dbIdName(slot) << "" << "";
            QTest::newRow(qPrintable(n + "its own file, older")) << slot << "older " + dbIdName(slot) << "" << "";
            // The text ends just before a table name, because which table is found lacking first
            // depends on the slot.
            QTest::newRow(qPrintable(n + "another program's database"))
                << slot << "other" << "" << QStringLiteral("NÃO É O %1 DO SISTEMA (FALTA A TABELA ").arg(own);
            // For slot main and the transfer file the expected text reads "É O BANCO DE
            // TRANSFERÊNCIA DO SISTEMA, NÃO O BANCO DE DADOS PRINCIPAL": first what the file is,
            // then what was wanted.
            for (auto [other, name] : {std::pair{DbId::Main, principal}, {DbId::Trans, transfer}, {DbId::Local, local}})
                if (other != slot)
                    QTest::newRow(qPrintable(n + dbIdName(other) + "'s file"))
                        << slot << dbIdName(other) << "" << QStringLiteral("É O %1 DO SISTEMA, NÃO O %2").arg(name, own);
        }
        // Here nothing of main's own is lacking, so the refusal has to come from the one table too
        // many, and the wording differs: "NÃO É SÓ".
        QTest::newRow("main with a table of the transfer database")
            << DbId::Main << "main" << "create table VENDEDOR (CODIGO integer)"
            << "NÃO É SÓ O BANCO DE DADOS PRINCIPAL DO SISTEMA (TEM A TABELA VENDEDOR DO BANCO DE TRANSFERÊNCIA)";
        // The table itself is still there, so looking at table names alone would let this file
        // pass.
        QTest::newRow("main whose customer groups lack their description")
            << DbId::Main << "main" << "alter table GRUCLI drop Descricao"
            << "NÃO É O BANCO DE DADOS PRINCIPAL DO SISTEMA (FALTA A COLUNA GRUCLI.DESCRICAO)";
        QTest::newRow("local without its open-programs table")
            << DbId::Local << "local" << "drop table PROGRAMASABERTOS"
            << "NÃO É O BANCO LOCAL DO SISTEMA (FALTA A TABELA PROGRAMASABERTOS)";
    }
    void identityOfASlot()
    {
        QFETCH(DbId, slot);
        QFETCH(QString, file);
        QFETCH(QString, change);
        QFETCH(QString, said);
        TestDb db;
        // A second fixture with the older schema, built for each row though just the three "older"
        // rows take their path from it.
        TestDb older(TestDb::Options{.connect = true, .olderSchema = true});
        QTemporaryDir other;
        QString path;
        if (file == QLatin1String("other")) {
            // The foreign database gets the same file name whichever slot is checked, so the
            // refusal must come from its content.
            path = other.filePath(QStringLiteral("KALMETQUIB_FB.FDB"));
            QVERIFY(kqtest::writeOtherProgramsDatabase(path));
        }
        // Turns the row's file word into a path. "older main" fails the first comparison and
        // matches the second, which takes the file from the older fixture; "other" matches neither
        // and keeps the path set above.
        for (DbId d : kqtest::kAllDbs) {
            if (file == dbIdName(d)) {
                // The change needs the fixture's connection, so it runs before the files are
                // closed below.
                if (!change.isEmpty())
                    db.exec(d, change);
                path = db.file(d);
            } else if (file == QStringLiteral("older ") + dbIdName(d)) {
                path = older.file(d);
            }
        }
        // Both fixtures let go of their files first, so the checks meet closed databases with the
        // change already in them.
        db.close();
        older.close();
        // A misspelt file word in a row would match no branch and leave the path empty; this stops
        // it from passing as a real case.
        QVERIFY(!path.isEmpty());
        // soundness alone says nothing of which database it is
        QCOMPARE(DbFiles::checkDatabase(path), QString());
        // The same path passed without a slot just above, so a problem reported here is about
        // identity, not damage.
        const QString problem = DbFiles::checkDatabase(path, slot);
        if (said.isEmpty())
            QCOMPARE(problem, QString());
        else
            QVERIFY2(problem.startsWith(said), qPrintable(problem));
    }

    // One set of files offered to replace the three in use: only a whole set of the program's own
    // databases replaces anything; any other names the file and what is wrong with it, and
    // leaves every destination byte for byte as it was, with nothing beside it.
    void replacementSources_data()
    {
        QTest::addColumn<SourceFault>("fault");
        QTest::addColumn<DbId>("target");
        // The lines must stand in the order in which the failures are returned, since they are
        // compared by position.
        QTest::addColumn<QStringList>("said"); // how each refused line starts; none = replaced
        QTest::newRow("sound set") << SourceFault::None << DbId::Main << QStringList{};
        QTest::newRow("main cut short") << SourceFault::Cut << DbId::Main
                                        << QStringList{"KALMETQUIB_FB.FDB: A CÓPIA "};
        QTest::newRow("local random bytes") << SourceFault::RandomBytes << DbId::Local
                                            << QStringList{"KALMETQUIBLOCAL_FB.FDB: A CÓPIA NÃO ABRE COMO BANCO DE DADOS"};
        QTest::newRow("main another program's")
            << SourceFault::OtherProgram << DbId::Main
            << QStringList{"KALMETQUIB_FB.FDB: A CÓPIA NÃO É O BANCO DE DADOS PRINCIPAL DO SISTEMA (FALTA A TABELA "};
        QTest::newRow("transfer another program's")
            << SourceFault::OtherProgram << DbId::Trans
            << QStringList{"KALMETQUIBTRANS_FB.FDB: A CÓPIA NÃO É O BANCO DE TRANSFERÊNCIA DO SISTEMA (FALTA A TABELA "};
        // One fault spoils two files here, so two refusals are expected, each naming its own file
        // and what that file really is.
        QTest::newRow("main and transfer swapped")
            << SourceFault::Swapped << DbId::Main
            << QStringList{"KALMETQUIB_FB.FDB: A CÓPIA É O BANCO DE TRANSFERÊNCIA DO SISTEMA, NÃO O BANCO DE DADOS PRINCIPAL",
                           "KALMETQUIBTRANS_FB.FDB: A CÓPIA É O BANCO DE DADOS PRINCIPAL DO SISTEMA, NÃO O BANCO DE TRANSFERÊNCIA"};
        QTest::newRow("transfer missing") << SourceFault::Missing << DbId::Trans
                                          << QStringList{"KALMETQUIBTRANS_FB.FDB: ARQUIVO DE ORIGEM NÃO ENCONTRADO"};
    }
    void replacementSources()
    {
        QFETCH(SourceFault, fault);
        QFETCH(DbId, target);
        QFETCH(QStringList, said);
        TestDb central;
        // Code 900 marks the offered set and 901 the set in use, so a later read of codes from 900
        // up tells which set is in place.
        central.exec(DbId::Main, QStringLiteral("insert into GRUCLI (Codigo, Descricao) values (900, 'CENTRAL')"));
        central.close();
        TestDb inUse;
        inUse.exec(DbId::Main, QStringLiteral("insert into GRUCLI (Codigo, Descricao) values (901, 'LOCAL')"));
        inUse.close();
        QTemporaryDir cloud;
        QVERIFY(kqtest::writeSourceSet(cloud.path(), [&](DbId d) { return central.file(d); }, fault, target));
        // The contents and the folder listing are taken after closing and before the replacement,
        // as the state a refusal has to preserve.
        const QList<QByteArray> before = kqtest::bytesOf(filesOf(inUse));
        const QDir folder = QFileInfo(inUse.file(DbId::Main)).absoluteDir();
        // Hidden files are listed too, so a working copy left under a dotted name would also show.
        const QStringList beside = folder.entryList(QDir::Files | QDir::Hidden);

        QList<DbFiles::Replacement> copies;
        // Pairs each source, under its standard name, with the file in use and the slot it must
        // prove to be. All three go in one call because they are accepted or refused together.
        for (DbId d : kqtest::kAllDbs)
            copies << DbFiles::Replacement{cloud.filePath(DbFiles::standardFileName(d)), inUse.file(d),
                                           DbFiles::CopyKind::Bytes, d};
        const QStringList failures = DbFiles::replaceCheckedDatabases(copies);

        if (said.isEmpty()) {
            QCOMPARE(failures, QStringList());
            // Success must leave no extra file either: the same names as before, with new
            // contents.
            QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden), beside);
            inUse.reopen();
            // Exactly one row, 900, shows that the new main arrived and that 901 went with the old
            // one.
            QCOMPARE(inUse.values(DbId::Main, QStringLiteral("select Codigo from GRUCLI where Codigo >= 900")),
                     QStringList{QStringLiteral("900")});
            // The checks below expect untouched files, which would be wrong after a replacement.
            return;
        }
        // The count is checked first; it catches an extra refusal and keeps the index below within
        // the list.
        QCOMPARE(failures.size(), said.size());
        for (qsizetype i = 0; i < said.size(); ++i)
            QVERIFY2(failures.at(i).startsWith(said.at(i)), qPrintable(failures.at(i)));
        // All three destinations are compared even when one source is at fault: with the transfer
        // file missing, main and local must stay as they were too.
        QVERIFY(kqtest::bytesOf(filesOf(inUse)) == before);
        QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden), beside);
    }
};

KQ_REGISTER_TEST(TestDbFiles, "test_db_files");
#include "test_db_files.moc"

// A registry record saved against the row as it was loaded: which stored values count as the
// same, what a save writes field by field, and a registry store whose row another connection
// changed, changed the same field of, or deleted meanwhile.
#include "data/record_in_use.h"
#include "testsupport/other_workstation.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/keyed_rows_model.h"
#include "ui/message_recorder.h"
#include "ui/registry_store.h"
#include "ui/row_merge.h"

#include <QDate>
#include <QDateTime>
#include <QtTest>

// The first tests feed tables to the pure comparison and merge functions. The later ones use a
// test database with a second connection that changes the row between loading and saving.
class RowMergeTest : public QObject {
    Q_OBJECT
private slots:
    void same_data()
    {
        QTest::addColumn<QVariant>("a");
        QTest::addColumn<QVariant>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("nulo e vazio") << QVariant() << QVariant(QString()) << true;
        // A text of two dots stands for an empty value, which the note in
        // storeAgainstAnotherConnection() relies on.
        QTest::newRow("nulo e ..") << QVariant() << QVariant(QStringLiteral("..")) << true;
        // Trailing blanks don't count, so a padded column value equals the trimmed text of a
        // field.
        QTest::newRow("brancos à direita") << QVariant(QStringLiteral("SP  ")) << QVariant(QStringLiteral("SP")) << true;
        QTest::newRow("maiúsculas contam") << QVariant(QStringLiteral("abc")) << QVariant(QStringLiteral("ABC")) << false;
        QTest::newRow("texto e vazio") << QVariant(QStringLiteral("A")) << QVariant() << false;
        // A null number that comes back from a field as 0 must not look like an edit.
        QTest::newRow("zero e nulo") << QVariant(0) << QVariant() << true;
        // Typed numbers are read with a dot for thousands and a comma for decimals: 1.234,50 is
        // 1234.5.
        QTest::newRow("número e texto digitado") << QVariant(1234.5) << QVariant(QStringLiteral("1.234,50")) << true;
        // 7.3 stored in 32 bits reads back as about 7.30000019. The comparison has to absorb that,
        // yet still tell 12.3456 from 12.35 in the next row.
        QTest::newRow("float de 32 bits") << QVariant(double(7.3f)) << QVariant(7.3) << true;
        QTest::newRow("quarta casa") << QVariant(12.3456) << QVariant(12.35) << false;
        QTest::newRow("inteiro e texto") << QVariant(5) << QVariant(QStringLiteral("5")) << true;
        QTest::newRow("data e meia-noite") << QVariant(QDate(2024, 2, 1)) << QVariant(QDate(2024, 2, 1).startOfDay()) << true;
        QTest::newRow("data e dd/mm/aaaa") << QVariant(QDate(2024, 2, 1)) << QVariant(QStringLiteral("01/02/2024")) << true;
        // A valid variant of date type that holds no date, unlike the plain QVariant(), which has
        // no type at all. Both must count as empty.
        QTest::newRow("data nula e nulo") << QVariant(QMetaType::fromType<QDate>()) << QVariant() << true;
        QTest::newRow("data nula e vazio") << QVariant(QMetaType::fromType<QDate>()) << QVariant(QString()) << true;
        QTest::newRow("data nula e data") << QVariant(QMetaType::fromType<QDate>()) << QVariant(QDate(2024, 2, 1)) << false;
        QTest::newRow("outro dia") << QVariant(QDate(2024, 2, 1)) << QVariant(QDate(2024, 2, 2)) << false;
        // Bytes are compared with text after decoding them as single-byte characters, where E7 is
        // ç and E3 is ã.
        QTest::newRow("nota e texto") << QVariant(QByteArray("A\xE7\xE3o")) << QVariant(QStringLiteral("Ação")) << true;
        // pictures: bytes that no code page tells apart are still different
        QTest::newRow("figuras") << QVariant(QByteArray("\x00\x81", 2)) << QVariant(QByteArray("\x00\x8D", 2)) << false;
    }
    void same()
    {
        QFETCH(QVariant, a);
        QFETCH(QVariant, b);
        QFETCH(bool, same);
        QCOMPARE(RowMerge::same(a, b), same);
        // The order of the arguments must not matter, so each row is checked both ways.
        QCOMPARE(RowMerge::same(b, a), same);
    }

    void merge_data()
    {
        // loaded is the value read at the start, mine the one this window saves, and now the one
        // stored at the moment of saving. yielding marks a field that gives way to the other's
        // change.
        QTest::addColumn<QVariant>("loaded");
        QTest::addColumn<QVariant>("mine");
        QTest::addColumn<QVariant>("now");
        QTest::addColumn<bool>("yielding");
        QTest::addColumn<QVariant>("untouched"); // what the field saves as loaded; invalid: not known
        QTest::addColumn<QString>("outcome");    // "write", "keep" or "conflict"
        const QVariant x(QStringLiteral("X")), y(QStringLiteral("Y")), z(QStringLiteral("Z")), none;
        QTest::newRow("ninguém mudou") << x << x << x << false << none << "keep";
        QTest::newRow("só aqui") << x << y << x << false << none << "write";
        QTest::newRow("só lá") << x << x << y << false << none << "keep";
        // Both sides arrived at the same value, so there is neither a conflict nor anything left
        // to write.
        QTest::newRow("os dois, igual") << x << y << y << false << none << "keep";
        QTest::newRow("os dois, diferente") << x << y << z << false << none << "conflict";
        // The same values as the conflict above, but a yielding field keeps Z, the value stored by
        // the other side.
        QTest::newRow("não digitado, lá mudou") << x << y << z << true << none << "keep";
        // the field shows the stored value in its own form: untouched, it is no change here
        const QVariant fourPlaces(10.1234), twoPlaces(10.12);
        // The field shows 10.1234 as 10.12. As mine equals the untouched value, it is no edit, and
        // the other's 11.0 stays.
        QTest::newRow("casas não mostradas, lá mudou") << fourPlaces << twoPlaces << QVariant(11.0) << false << twoPlaces << "keep";
        // Compared with the loaded value alone, 10.12 would pass for an edit and cut the stored
        // 10.1234 to two places.
        QTest::newRow("casas não mostradas, ninguém mudou") << fourPlaces << twoPlaces << fourPlaces << false << twoPlaces << "keep";
        // 12.0 differs from the untouched 10.12, so this is a real edit, and the stored value
        // hasn't moved since loading.
        QTest::newRow("casas não mostradas, digitado aqui") << fourPlaces << QVariant(12.0) << fourPlaces << false << twoPlaces << "write";
        QTest::newRow("casas não mostradas, digitado nos dois") << fourPlaces << QVariant(12.0) << QVariant(11.0) << false << twoPlaces
                                                               << "conflict";
        const QVariant bare(QStringLiteral("12345678000195")), masked(QStringLiteral("12.345.678/0001-95"));
        // The mask alone makes the two texts differ. Without the untouched value this would be
        // reported as a conflict with the other number.
        QTest::newRow("sem máscara, lá mudou") << bare << masked << QVariant(QStringLiteral("98765432000198")) << false << masked
                                               << "keep";
        // Case counts in same(), so a field that shows capitals needs its untouched value to avoid
        // rewriting the row.
        QTest::newRow("outra caixa, ninguém mudou") << QVariant(QStringLiteral("loja")) << QVariant(QStringLiteral("LOJA")) << QVariant(QStringLiteral("loja"))
                                                    << false << QVariant(QStringLiteral("LOJA")) << "keep";
    }
    void merge()
    {
        QFETCH(QVariant, loaded);
        QFETCH(QVariant, mine);
        QFETCH(QVariant, now);
        QFETCH(bool, yielding);
        QFETCH(QVariant, untouched);
        QFETCH(QString, outcome);
        StoredRow stored;
        // The spelling differs on purpose from the "Campo" used for the values: columns match
        // without regard to case. The write list keeps the caller's spelling, while conflicts
        // carry the stored one.
        stored.set(QStringLiteral("CAMPO"), loaded);
        QVariantMap saves;
        // With no entry for the field, the merge has just the loaded value to tell an edit by.
        if (untouched.isValid())
            saves.insert(QStringLiteral("Campo"), untouched);
        LoadedRow row = LoadedRow::fill(stored, saves);
        const RowMerge::Outcome o = RowMerge::merge(row, {{QStringLiteral("Campo"), mine}}, {{QStringLiteral("CAMPO"), now}},
                                                    yielding ? QStringList{QStringLiteral("Campo")} : QStringList());
        // A conflicting field must be missing from the write list too, not merely be named as a
        // conflict.
        QCOMPARE(o.write.contains(QStringLiteral("Campo")), outcome == QLatin1String("write"));
        QCOMPARE(o.conflicts, outcome == QLatin1String("conflict") ? QStringList{QStringLiteral("CAMPO")} : QStringList());
        // a column the loaded row lacks is written as given
        QVERIFY(RowMerge::merge(row, {{QStringLiteral("OUTRO"), mine}}, {}).write.contains(QStringLiteral("OUTRO")));
        // Just the conflict rows go on to the refusal below.
        if (outcome != QLatin1String("conflict"))
            return;
        // the refusal names the field as the window shows it
        row = LoadedRow::fill(stored, saves, {{QStringLiteral("Campo"), QStringLiteral("Preço")}});
        try {
            // Where merge() lists the conflicts, resolve() throws. The exception keeps the column
            // name for code and puts the caption into its message.
            RowMerge::resolve(row, {{QStringLiteral("Campo"), mine}}, {{QStringLiteral("CAMPO"), now}});
            QFAIL("saved over the other's value");
        } catch (const RecordChangedElsewhere& e) {
            QCOMPARE(e.columns(), QStringList{QStringLiteral("CAMPO")});
            QVERIFY2(e.message().startsWith(QStringLiteral("REGISTRO ALTERADO EM OUTRA ESTAÇÃO: Preço - NADA FOI GRAVADO")),
                     qPrintable(e.message()));
        }
    }

    // A string of switches, position by position.
    void positions()
    {
        QList<int> both;
        // The arguments are loaded, mine and now. Position 1 was switched on here and position 3
        // there, so both changes survive.
        QCOMPARE(RowMerge::mergePositions(QStringLiteral("0000"), QStringLiteral("S000"), QStringLiteral("00S0"), &both),
                 QStringLiteral("S0S0"));
        QVERIFY(both.isEmpty());
        // unchanged here: whatever is stored stays
        QCOMPARE(RowMerge::mergePositions(QStringLiteral("S000"), QStringLiteral("S000"), QStringLiteral("0000"), &both),
                 QStringLiteral("0000"));
        // Position 2 became S here and N there: the stored N wins and the position is reported,
        // counted from 1. Position 4 became S on both sides and is no conflict.
        QCOMPARE(RowMerge::mergePositions(QStringLiteral("0000"), QStringLiteral("0S0S"), QStringLiteral("0N0S"), &both),
                 QStringLiteral("0N0S"));
        QCOMPARE(both, QList<int>{2});
    }

    // The store holds the row as loaded; another connection changes it before the update.
    void storeAgainstAnotherConnection()
    {
        TestDb db;
        db.exec(DbId::Trans, QStringLiteral("insert into REGIAO (CODIGO, DESCRICAO) values (1, 'NORTE')"));
        RegistryDescriptor d;
        d.queryName = QStringLiteral("QReg");
        d.table = QStringLiteral("REGIAO");
        RegistryStore store(db.dm(), d);
        kqtest::OtherWorkstation other(db.dm().db(DbId::Trans));
        const auto otherSets = [&](const QString& sql) {
            QSqlQuery q(other.db());
            // A failure here leaves just the lambda; the test goes on, marked as failed.
            QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
        };
        // Reads from the database each time, not from the store, so it shows what was really
        // saved.
        const auto description = [&] { return db.scalar(DbId::Trans, QStringLiteral("select DESCRICAO from REGIAO where CODIGO = 1")).toString(); };
        // the row read and shown, its fields saving it as stored
        const auto loadAsShown = [&] {
            // Needs a row selected before. holdLoaded() comes first, and fillLoaded() is then
            // given the stored values as the untouched ones. The caption map is empty, so the
            // refusal below names the column itself.
            store.holdLoaded();
            store.fillLoaded(store.stored().values(), {});
        };
        const auto note = [&] { return RegistryStore::noteText(db.scalar(DbId::Trans, QStringLiteral("select OBSERVACAO from REGIAO where CODIGO = 1"))); };

        // the other changed the note: this station's name goes in, the note stays
        QVERIFY(store.select(1));
        loadAsShown();
        otherSets(QStringLiteral("update REGIAO set OBSERVACAO = 'DELES' where CODIGO = 1"));
        // The note was null when loaded and ".." counts as empty, so it is unchanged here and the
        // other's text stays. The name changed just here and is written.
        store.update(1, {{QStringLiteral("DESCRICAO"), QStringLiteral("SUL")},
                         {QStringLiteral("OBSERVACAO"), RegistryStore::noteBytes(QStringLiteral(".."))}});
        QCOMPARE(description(), QStringLiteral("SUL"));
        QCOMPARE(note(), QStringLiteral("DELES"));

        // both changed the name: nothing stored, said; the next save stores this station's
        QVERIFY(store.select(1));
        loadAsShown();
        otherSets(QStringLiteral("update REGIAO set DESCRICAO = 'LESTE' where CODIGO = 1"));
        // The name will conflict, but the note has changed only on this side and could be written
        // by itself.
        const QVariantMap mine{{QStringLiteral("DESCRICAO"), QStringLiteral("OESTE")},
                               {QStringLiteral("OBSERVACAO"), RegistryStore::noteBytes(QStringLiteral("MINHA"))}};
        try {
            store.update(1, mine);
            QFAIL("saved over the other's name");
        } catch (const RecordChangedElsewhere& e) {
            QCOMPARE(e.columns(), QStringList{QStringLiteral("DESCRICAO")});
            QVERIFY(e.message().startsWith(QStringLiteral("REGISTRO ALTERADO EM OUTRA ESTAÇÃO: DESCRICAO - NADA FOI GRAVADO")));
        }
        QCOMPARE(description(), QStringLiteral("LESTE"));
        // The refusal covers the whole record: the note, though free of conflict, was not stored
        // either.
        QCOMPARE(note(), QStringLiteral("DELES"));
        // The same values again, without loading the row anew: once the refusal has been raised,
        // the next save goes through and replaces LESTE.
        store.update(1, mine);
        QCOMPARE(description(), QStringLiteral("OESTE"));
        QCOMPARE(note(), QStringLiteral("MINHA"));

        // deleted meanwhile: said, nothing made
        QVERIFY(store.select(1));
        loadAsShown();
        otherSets(QStringLiteral("delete from REGIAO where CODIGO = 1"));
        QVERIFY_THROWS_EXCEPTION(RecordGoneElsewhere, store.update(1, mine));
        // The failed update must not bring the row back by inserting it.
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select count(*) from REGIAO")).toInt(), 0);
    }

    // A row the other holds in a transaction still open is in use, not gone.
    void heldRowIsInUse()
    {
        TestDb db;
        db.exec(DbId::Trans, QStringLiteral("insert into REGIAO (CODIGO, DESCRICAO) values (1, 'NORTE')"));
        RegistryDescriptor d;
        d.queryName = QStringLiteral("QReg");
        d.table = QStringLiteral("REGIAO");
        RegistryStore store(db.dm(), d);
        QVERIFY(store.select(1));
        store.holdLoaded();
        store.fillLoaded(store.stored().values(), {});
        kqtest::OtherWorkstation other(db.dm().db(DbId::Trans));
        // Keeps the change below uncommitted, so the row stays locked during the save attempt.
        QVERIFY(other.db().transaction());
        QSqlQuery(QStringLiteral("update REGIAO set OBSERVACAO = 'DELES' where CODIGO = 1"), other.db()).exec();
        // The two sides change different columns, so no field conflicts; the save fails on the
        // lock alone. It must be told apart from a deleted row, since here a later try can
        // succeed.
        QVERIFY_THROWS_EXCEPTION(RecordInUse, store.update(1, {{QStringLiteral("DESCRICAO"), QStringLiteral("SUL")}}));
        // Ends the lock before the row is read again, and drops the other's change.
        other.db().rollback();
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select DESCRICAO from REGIAO where CODIGO = 1")).toString(),
                 QStringLiteral("NORTE"));
    }

    // A grid's cell written over the row as the grid shows it: one another connection changed
    // meanwhile is refused and told; another cell of that row goes in.
    void gridCellAgainstTheRowShown()
    {
        TestDb db;
        db.exec(DbId::Trans, QStringLiteral("insert into CIDADE (CODIGO, NOME, ESTADO, CODREG) values (1, 'CAMPINAS', 'SP', 0)"));
        // Reads all columns, so the record given to the model includes the key CODIGO, which the
        // grid does not show.
        QSqlQuery q = Sql::exec(db.dm().db(DbId::Trans), QStringLiteral("select * from CIDADE where CODIGO = 1"));
        QVERIFY(q.next());
        KeyedRowsModel m(KeyedCellEdit::forTable(QStringLiteral("CIDADE"), DbId::Trans),
                         {{QStringLiteral("NOME"), QStringLiteral("Cidade")}, {QStringLiteral("ESTADO"), QStringLiteral("UF")}});
        // The record given here is the row as shown, against which writeCell() detects changes
        // made elsewhere.
        m.setRows({q.record()}, db.dm().db(DbId::Trans));
        kqtest::OtherWorkstation other(db.dm().db(DbId::Trans));
        QVERIFY(QSqlQuery(other.db()).exec(QStringLiteral("update CIDADE set NOME = 'SUMARE' where CODIGO = 1")));
        // The grid reports a refusal as a message and a false result instead of throwing. Without
        // a recorder the message would open a modal window and hold up the test.
        MessageRecorder rec;
        // Column 0 is NOME, loaded as CAMPINAS and now SUMARE, so VALINHOS would overwrite the
        // other's change.
        QVERIFY(!m.writeCell(0, 0, QStringLiteral("VALINHOS")));
        QVERIFY2(rec.texts().size() == 1 && rec.texts().first().startsWith(QStringLiteral("REGISTRO ALTERADO EM OUTRA ESTAÇÃO: Cidade - ")),
                 qPrintable(rec.texts().join(u'|')));
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select NOME from CIDADE where CODIGO = 1")).toString(), QStringLiteral("SUMARE"));
        // Just the cell being written is compared: ESTADO is still SP in the database, so the
        // outdated NOME in the same row does not stop it.
        QVERIFY(m.writeCell(0, 1, QStringLiteral("MG")));
        // Joining both columns checks two things at once: MG went in and the other's SUMARE was
        // not replaced by the CAMPINAS still shown.
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select NOME || ESTADO from CIDADE where CODIGO = 1")).toString(),
                 QStringLiteral("SUMAREMG"));
    }
};

KQ_REGISTER_TEST(RowMergeTest, "test_row_merge");
#include "test_row_merge.moc"

// A registry record saved against the row as it was loaded: which stored values count as the
// same, what a save writes field by field, and a registry store whose row another connection
// changed, changed the same field of, or deleted meanwhile.
#include "data/record_in_use.h"
#include "testsupport/other_workstation.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/registry_store.h"
#include "ui/row_merge.h"

#include <QDate>
#include <QDateTime>
#include <QtTest>

class RowMergeTest : public QObject {
    Q_OBJECT
private slots:
    void same_data()
    {
        QTest::addColumn<QVariant>("a");
        QTest::addColumn<QVariant>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("nulo e vazio") << QVariant() << QVariant(QString()) << true;
        QTest::newRow("nulo e ..") << QVariant() << QVariant(QStringLiteral("..")) << true;
        QTest::newRow("brancos à direita") << QVariant(QStringLiteral("SP  ")) << QVariant(QStringLiteral("SP")) << true;
        QTest::newRow("maiúsculas contam") << QVariant(QStringLiteral("abc")) << QVariant(QStringLiteral("ABC")) << false;
        QTest::newRow("texto e vazio") << QVariant(QStringLiteral("A")) << QVariant() << false;
        QTest::newRow("zero e nulo") << QVariant(0) << QVariant() << true;
        QTest::newRow("número e texto digitado") << QVariant(1234.5) << QVariant(QStringLiteral("1.234,50")) << true;
        QTest::newRow("float de 32 bits") << QVariant(double(7.3f)) << QVariant(7.3) << true;
        QTest::newRow("quarta casa") << QVariant(12.3456) << QVariant(12.35) << false;
        QTest::newRow("inteiro e texto") << QVariant(5) << QVariant(QStringLiteral("5")) << true;
        QTest::newRow("data e meia-noite") << QVariant(QDate(2024, 2, 1)) << QVariant(QDate(2024, 2, 1).startOfDay()) << true;
        QTest::newRow("data e dd/mm/aaaa") << QVariant(QDate(2024, 2, 1)) << QVariant(QStringLiteral("01/02/2024")) << true;
        QTest::newRow("outro dia") << QVariant(QDate(2024, 2, 1)) << QVariant(QDate(2024, 2, 2)) << false;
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
        QCOMPARE(RowMerge::same(b, a), same);
    }

    void merge_data()
    {
        QTest::addColumn<QVariant>("loaded");
        QTest::addColumn<QVariant>("mine");
        QTest::addColumn<QVariant>("now");
        QTest::addColumn<bool>("yielding");
        QTest::addColumn<QString>("outcome"); // "write", "keep" or "conflict"
        const QVariant x(QStringLiteral("X")), y(QStringLiteral("Y")), z(QStringLiteral("Z"));
        QTest::newRow("ninguém mudou") << x << x << x << false << "keep";
        QTest::newRow("só aqui") << x << y << x << false << "write";
        QTest::newRow("só lá") << x << x << y << false << "keep";
        QTest::newRow("os dois, igual") << x << y << y << false << "keep";
        QTest::newRow("os dois, diferente") << x << y << z << false << "conflict";
        QTest::newRow("não digitado, lá mudou") << x << y << z << true << "keep";
    }
    void merge()
    {
        QFETCH(QVariant, loaded);
        QFETCH(QVariant, mine);
        QFETCH(QVariant, now);
        QFETCH(bool, yielding);
        QFETCH(QString, outcome);
        LoadedRow row;
        row.set(QStringLiteral("CAMPO"), loaded);
        const RowMerge::Outcome o = RowMerge::merge(row, {{QStringLiteral("Campo"), mine}}, {{QStringLiteral("CAMPO"), now}},
                                                    yielding ? QStringList{QStringLiteral("Campo")} : QStringList());
        QCOMPARE(o.write.contains(QStringLiteral("Campo")), outcome == QLatin1String("write"));
        QCOMPARE(o.conflicts, outcome == QLatin1String("conflict") ? QStringList{QStringLiteral("CAMPO")} : QStringList());
        // a column the loaded row lacks is written as given
        QVERIFY(RowMerge::merge(row, {{QStringLiteral("OUTRO"), mine}}, {}).write.contains(QStringLiteral("OUTRO")));
    }

    // A string of switches, position by position.
    void positions()
    {
        QList<int> both;
        QCOMPARE(RowMerge::mergePositions(QStringLiteral("0000"), QStringLiteral("S000"), QStringLiteral("00S0"), &both),
                 QStringLiteral("S0S0"));
        QVERIFY(both.isEmpty());
        // unchanged here: whatever is stored stays
        QCOMPARE(RowMerge::mergePositions(QStringLiteral("S000"), QStringLiteral("S000"), QStringLiteral("0000"), &both),
                 QStringLiteral("0000"));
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
            QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
        };
        const auto description = [&] { return db.scalar(DbId::Trans, QStringLiteral("select DESCRICAO from REGIAO where CODIGO = 1")).toString(); };
        const auto note = [&] { return RegistryStore::noteText(db.scalar(DbId::Trans, QStringLiteral("select OBSERVACAO from REGIAO where CODIGO = 1"))); };

        // the other changed the note: this station's name goes in, the note stays
        QVERIFY(store.select(1));
        store.holdLoaded();
        otherSets(QStringLiteral("update REGIAO set OBSERVACAO = 'DELES' where CODIGO = 1"));
        store.update(1, {{QStringLiteral("DESCRICAO"), QStringLiteral("SUL")},
                         {QStringLiteral("OBSERVACAO"), RegistryStore::noteBytes(QStringLiteral(".."))}});
        QCOMPARE(description(), QStringLiteral("SUL"));
        QCOMPARE(note(), QStringLiteral("DELES"));

        // both changed the name: nothing stored, said; the next save stores this station's
        QVERIFY(store.select(1));
        store.holdLoaded();
        otherSets(QStringLiteral("update REGIAO set DESCRICAO = 'LESTE' where CODIGO = 1"));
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
        QCOMPARE(note(), QStringLiteral("DELES"));
        store.update(1, mine);
        QCOMPARE(description(), QStringLiteral("OESTE"));
        QCOMPARE(note(), QStringLiteral("MINHA"));

        // deleted meanwhile: said, nothing made
        QVERIFY(store.select(1));
        store.holdLoaded();
        otherSets(QStringLiteral("delete from REGIAO where CODIGO = 1"));
        QVERIFY_THROWS_EXCEPTION(RecordGoneElsewhere, store.update(1, mine));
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
        kqtest::OtherWorkstation other(db.dm().db(DbId::Trans));
        QVERIFY(other.db().transaction());
        QSqlQuery(QStringLiteral("update REGIAO set OBSERVACAO = 'DELES' where CODIGO = 1"), other.db()).exec();
        QVERIFY_THROWS_EXCEPTION(RecordInUse, store.update(1, {{QStringLiteral("DESCRICAO"), QStringLiteral("SUL")}}));
        other.db().rollback();
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select DESCRICAO from REGIAO where CODIGO = 1")).toString(),
                 QStringLiteral("NORTE"));
    }
};

KQ_REGISTER_TEST(RowMergeTest, "test_row_merge");
#include "test_row_merge.moc"

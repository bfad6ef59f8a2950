#include "app/backup_copy.h"
#include "app/central_update.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "app/tests/sellers_session.h"
#include "testsupport/database_sources.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using kqtest::SourceFault;
Q_DECLARE_METATYPE(kqtest::SourceFault)

namespace {

// Every way the program replaces a database file in use.
enum class Path { Restore, GeneralUpdate, SwitchToSeller, StartCheck, SellerCancel };

const QString kMarkers[] = {QStringLiteral("select Codigo from GRUCLI where Codigo >= 900"),
                            QStringLiteral("select CODIGO from REGIAO where CODIGO >= 900"),
                            QStringLiteral("select Codigo from ProgramasAbertos where Codigo >= 900")};

void seedMarker(TestDb& db, int code)
{
    const QVariantMap c{{QStringLiteral("C"), code}};
    db.exec(DbId::Main, QStringLiteral("insert into GRUCLI (Codigo, Descricao) values (:C, 'MARCA')"), c);
    db.exec(DbId::Trans, QStringLiteral("insert into REGIAO (CODIGO, DESCRICAO) values (:C, 'MARCA')"), c);
    db.exec(DbId::Local, QStringLiteral("insert into ProgramasAbertos (Codigo, NomePrograma) values (:C, 'MARCA')"), c);
}

// A seller's station (its databases with the marker 901) and the central office's set of files
// (marker 900), published in the seller's cloud folder and kept in a dated copy folder.
struct Station {
    QTemporaryDir home;
    QByteArray oldHome = qgetenv("HOME");
    TestDb central;
    TestDb db;
    QString cloud, copyFolder;

    Station()
    {
        qputenv("HOME", home.path().toUtf8());
        seedMarker(central, 900);
        central.close();
        seedMarker(db, 901);
        kqtest::startSellersSession(db.file(DbId::Trans));
        session().CaminhoDasNuvens = QStringLiteral("C:\\Users\\vendedor") + kqtest::kSellersCloud + u'/';
        SenhaGeral() = QStringLiteral("SEM SENHA");
        cloud = home.path() + kqtest::kSellersCloud;
        copyFolder = home.path() + QStringLiteral("/copias/202405171430");
        QDir().mkpath(cloud);
        QFile stamp(cloud + QStringLiteral("/DatAtu.txt"));
        if (stamp.open(QIODevice::WriteOnly))
            stamp.write("17/05/202414:30:00\r\n");
    }
    ~Station()
    {
        qputenv("HOME", oldHome);
        session() = Session{};
    }
    bool offer(SourceFault fault, DbId target, DbId swapWith)
    {
        const auto from = [&](DbId d) { return central.file(d); };
        return kqtest::writeSourceSet(cloud, from, fault, target, swapWith)
            && kqtest::writeSourceSet(copyFolder, from, fault, target, swapWith);
    }
    QStringList files() const { return {db.file(DbId::Main), db.file(DbId::Trans), db.file(DbId::Local)}; }
    // The marker each database holds: 900 the central's file, 901 the station's own.
    QStringList markers()
    {
        QStringList out;
        for (DbId d : kqtest::kAllDbs)
            out << db.values(d, kMarkers[int(d)]).join(u',');
        return out;
    }
    bool stampWritten() const { return QFileInfo::exists(session().GuardaCaminhoTrans + QStringLiteral("DatAtuLoc.txt")); }
};

} // namespace

Q_DECLARE_METATYPE(Path)

class TestDatabaseReplacement : public QObject {
    Q_OBJECT
private slots:
    // One table of replacement sources run through every path that replaces a database file in
    // use: only a whole set of the program's own databases replaces anything. Every other names
    // the file and what it is not, leaves the three files byte for byte while the copy runs,
    // the station's data in place, and records nothing as applied, so it is offered again.
    void onlyOurOwnSetReplaces_data()
    {
        QTest::addColumn<Path>("path");
        QTest::addColumn<SourceFault>("fault");
        QTest::addColumn<int>("target");   // the file the fault is done to
        QTest::addColumn<QString>("file"); // the file the refusal names; "" = replaced
        QTest::addColumn<QString>("what"); // what the refusal says of it
        const struct {
            Path path;
            const char* name;
            bool wholeSet;
        } paths[] = {{Path::Restore, "restore", true},
                     {Path::GeneralUpdate, "ATUALIZAR GERAL", true},
                     {Path::SwitchToSeller, "DESEJO ATUALIZAR COMO PREPOSTO", false},
                     {Path::StartCheck, "start check", false},
                     {Path::SellerCancel, "seller's CANCELAR", false}};
        const QString transFile = DbFiles::standardFileName(DbId::Trans);
        const QString localFile = DbFiles::standardFileName(DbId::Local);
        for (const auto& p : paths) {
            // a path that takes the transfer file alone is offered a fault in that one
            const DbId t = p.wholeSet ? DbId::Main : DbId::Trans;
            const QString file = DbFiles::standardFileName(t);
            const QString slot = p.wholeSet ? QStringLiteral("BANCO DE DADOS PRINCIPAL") : QStringLiteral("BANCO DE TRANSFERÊNCIA");
            const auto row = [&](const char* c) { return QStringLiteral("%1: %2").arg(p.name, c).toUtf8(); };
            QTest::newRow(row("sound set").constData()) << p.path << SourceFault::None << int(t) << "" << "";
            QTest::newRow(row("cut short").constData()) << p.path << SourceFault::Cut << int(t) << file << "";
            QTest::newRow(row("random bytes").constData()) << p.path << SourceFault::RandomBytes << int(t) << file
                                               << "NÃO ABRE COMO BANCO DE DADOS";
            QTest::newRow(row("another program's sound database").constData())
                << p.path << SourceFault::OtherProgram << int(t) << file
                << QStringLiteral("NÃO É O %1 DO SISTEMA").arg(slot);
            QTest::newRow(row("main and transfer swapped").constData())
                << p.path << SourceFault::Swapped << int(t) << file
                << (p.wholeSet ? QStringLiteral("É O BANCO DE TRANSFERÊNCIA DO SISTEMA, NÃO O BANCO DE DADOS PRINCIPAL")
                               : QStringLiteral("É O BANCO DE DADOS PRINCIPAL DO SISTEMA, NÃO O BANCO DE TRANSFERÊNCIA"));
            QTest::newRow(row("one missing").constData()) << p.path << SourceFault::Missing << int(p.wholeSet ? DbId::Local : t)
                                              << (p.wholeSet ? localFile : transFile) << "NÃO ENCONTRADO";
        }
    }
    void onlyOurOwnSetReplaces()
    {
        QFETCH(Path, path);
        QFETCH(SourceFault, fault);
        QFETCH(int, target);
        QFETCH(QString, file);
        QFETCH(QString, what);
        MessageRecorder rec;
        Station st;
        QVERIFY(st.offer(fault, DbId(target), target == int(DbId::Main) ? DbId::Trans : DbId::Main));

        // the files as each copy step finds and leaves them
        QList<QList<QByteArray>> before, after;
        const auto runner = [&](const std::function<void()>& work) {
            before << kqtest::bytesOf(st.files());
            work();
            after << kqtest::bytesOf(st.files());
        };
        bool replacedAll = true; // the set paths replace the three files, the others the transfer one
        switch (path) {
        case Path::Restore: {
            rec.queueAnswers({Messages::Answer::Yes});
            const BackupCopy::Outcome out = BackupCopy(st.db.dm(), runner).restore(st.copyFolder);
            QCOMPARE(out.ok(), file.isEmpty());
            QCOMPARE(session().FechaBck, file.isEmpty() ? 9 : 0);
            QCOMPARE(rec.contains(QStringLiteral("FIM DE PROCESSO - O SISTEMA VAI SER FECHADO ")), file.isEmpty());
            break;
        }
        case Path::GeneralUpdate: {
            CloudUpdateCommands c(st.db.dm(), session());
            c.runner = runner;
            QCOMPARE(c.applyGeneral(QString()), file.isEmpty() ? CloudUpdateCommands::Result::Done
                                                               : CloudUpdateCommands::Result::Failed);
            QCOMPARE(st.stampWritten(), file.isEmpty());
            break;
        }
        case Path::SwitchToSeller: {
            CloudUpdateCommands c(st.db.dm(), session());
            c.runner = runner;
            QCOMPARE(c.switchToSeller(), file.isEmpty() ? CloudUpdateCommands::Result::Done
                                                        : CloudUpdateCommands::Result::Failed);
            QVERIFY(!st.stampWritten());
            replacedAll = false;
            break;
        }
        case Path::StartCheck: {
            CentralUpdate u(st.db.dm(), session());
            u.runner = runner;
            const CentralUpdate::Result r = u.run();
            QCOMPARE(r.copied, file.isEmpty());
            QCOMPARE(r.panel, file.isEmpty() ? CentralUpdate::Panel::Seller : CentralUpdate::Panel::None);
            QVERIFY(!st.stampWritten());
            replacedAll = false;
            break;
        }
        case Path::SellerCancel: {
            CloudUpdateCommands c(st.db.dm(), session());
            c.runner = runner;
            c.cancelSeller(true); // "não quero mais aviso": only for a publication applied
            QCOMPARE(st.stampWritten(), file.isEmpty());
            replacedAll = false;
            break;
        }
        }
        for (DbId d : kqtest::kAllDbs)
            QVERIFY(st.db.dm().isConnected(d));
        if (file.isEmpty()) {
            const QStringList expected = replacedAll ? QStringList(3, QStringLiteral("900"))
                                                     : QStringList{QStringLiteral("901"), QStringLiteral("900"),
                                                                   QStringLiteral("901")};
            QCOMPARE(st.markers(), expected);
            QVERIFY(!before.isEmpty());
            QVERIFY(after.last() != before.last());
            return;
        }
        // named, with what it is not
        bool named = false;
        for (const QString& t : rec.texts())
            named = named || (t.contains(file) && t.contains(what));
        QVERIFY2(named, qPrintable(rec.texts().join(u'|')));
        for (qsizetype i = 0; i < before.size(); ++i)
            QVERIFY2(after.at(i) == before.at(i), "a refused copy changed a file in use");
        QCOMPARE(st.markers(), QStringList(3, QStringLiteral("901")));
        QCOMPARE(session().FechaBck, 0);
    }
};

KQ_REGISTER_TEST(TestDatabaseReplacement, "test_database_replacement");
#include "test_database_replacement.moc"

// The staging of phone-order files: each value read by its table's rules and staged in its
// column, the files the reader must refuse whole, one transaction per file, the tables'
// statements and the rebuild that must not drop the phone app's own orders.
#include "exchange/received_register.h"
#include "exchange/tests/phone_order_fixture.h"
#include "testsupport/refusal_check.h"
#include "testsupport/test_main.h"

#include <QFileInfo>
#include <QSqlError>
#include <QtTest>

using phonefile::Order;
using phonefile::Part;
using phonefile::StagingRoot;
using Status = ReceivedOrdersStaging::StagedFile::Status;

namespace stagingtest_cases {

const QDate kImportDay(2024, 5, 20);
// A value element left out.
const QByteArray kDropped = "\x01";

std::optional<QByteArray> stagingValue(const QByteArray& v)
{
    return v == kDropped ? std::nullopt : std::optional<QByteArray>(v);
}

// The statements as the tables have always been made; SQLite keeps them with the leading words in
// capitals and without the blanks after the last parenthesis.
QString stagingExpected(QStringList lines)
{
    QString s = lines.join(u'\n');
    s.replace(0, int(qstrlen("create table")), QStringLiteral("CREATE TABLE"));
    while (s.endsWith(u' '))
        s.chop(1);
    return s;
}

} // namespace stagingtest_cases

using namespace stagingtest_cases;

class TestPhoneOrderStaging : public QObject {
    Q_OBJECT
private slots:
    void valueRead_data()
    {
        QTest::addColumn<int>("part");
        QTest::addColumn<QByteArray>("tag");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("staged");
        const int H = int(Part::Header), I = int(Part::Item), C = int(Part::Customer);
        QTest::newRow("empty payment condition: one blank") << H << QByteArray("CONPAG") << QByteArray("") << "CapPed" << "CONPAG" << " ";
        QTest::newRow("no collection") << H << QByteArray("COLECAO") << kDropped << "CapPed" << "COLECAO" << "..";
        QTest::newRow("no remark") << H << QByteArray("OB1") << kDropped << "CapPed" << "OB1" << ".";
        QTest::newRow("remark holding elements") << H << QByteArray("OB2") << QByteArray("<L>a</L>") << "CapPed" << "OB2" << ".";
        QTest::newRow("no payment form") << H << QByteArray("FORPAG") << kDropped << "CapPed" << "FORPAG" << ".";
        QTest::newRow("no discount text") << H << QByteArray("DESMUL") << kDropped << "CapPed" << "DESMUL" << " ";
        QTest::newRow("carrier not a number") << H << QByteArray("CODTRA") << QByteArray("5a") << "CapPed" << "CodTra" << "0";
        QTest::newRow("no carrier") << H << QByteArray("CODTRA") << kDropped << "CapPed" << "CodTra" << "0";
        QTest::newRow("selection never read") << H << QByteArray("SEL") << QByteArray("X") << "CapPed" << "SEL" << " ";
        QTest::newRow("comma decimal") << H << QByteArray("VALTOT") << QByteArray("1234,5") << "CapPed" << "VALTOT" << "1234.5";
        QTest::newRow("date in another form: the import day") << H << QByteArray("DATPED") << QByteArray("2024-05-17") << "CapPed" << "DATPED" << "2024-05-20";
        QTest::newRow("short day and month") << H << QByteArray("DATPED") << QByteArray("7/5/2024") << "CapPed" << "DATPED" << "2024-05-07";
        QTest::newRow("text kept as written") << H << QByteArray("CNPJCLI") << QByteArray(" 11.222/0001 ") << "CapPed" << "CNPJCLI" << " 11.222/0001 ";
        QTest::newRow("no item type") << I << QByteArray("TIPO") << kDropped << "CORPED" << "TIPO" << " ";
        QTest::newRow("no item discount text") << I << QByteArray("DESMUL") << kDropped << "CORPED" << "DesMul" << " ";
        QTest::newRow("item percentage") << I << QByteArray("IPI") << QByteArray("-2,25") << "CORPED" << "IPI" << "-2.25";
        QTest::newRow("sizes as sent") << I << QByteArray("T15") << QByteArray("6") << "CORPED" << "T1 || '|' || T15" << "1.0|6.0";
        QTest::newRow("T15 missing: no sizes") << I << QByteArray("T15") << kDropped << "CORPED" << "T1 || '|' || T15" << "0.0|0.0";
        QTest::newRow("a size empty: no sizes") << I << QByteArray("T3") << QByteArray("") << "CORPED" << "T1 || '|' || T15" << "0.0|0.0";
        QTest::newRow("no complement: empty") << C << QByteArray("COMPLEMENTO") << kDropped << "Clientes" << "COMPLEMENTO" << "";
        QTest::newRow("empty postal code") << C << QByteArray("CEP") << QByteArray("") << "Clientes" << "CEP" << "0000-000";
        QTest::newRow("no new-customer mark") << C << QByteArray("CLIENTENOVO") << kDropped << "Clientes" << "CLIENTENOVO" << " ";
        QTest::newRow("customer dated the import day") << C << QByteArray("DATA") << QByteArray("01/01/2020") << "Clientes" << "DATA" << "2024-05-20";
    }
    void valueRead()
    {
        QFETCH(int, part);
        QFETCH(QByteArray, tag);
        QFETCH(QByteArray, text);
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, staged);
        StagingRoot r;
        QCOMPARE(r.open(), QString());
        Order o;
        o.set(Part(part), tag, stagingValue(text));
        phonefile::write(r.work() + QStringLiteral("/pedido.xml"), phonefile::file({o.xml()}));
        const auto files = r.stage(kImportDay);
        QCOMPARE(files.size(), 1);
        QCOMPARE(files[0].message, QString());
        QCOMPARE(files[0].status, Status::Staged);
        QCOMPARE(r.column(table, column), QStringList{staged});
    }

    void requiredValueFailsFile_data()
    {
        QTest::addColumn<int>("part");
        QTest::addColumn<QByteArray>("tag");
        QTest::addColumn<QByteArray>("text");
        const int H = int(Part::Header), F = int(Part::OrderDiscount), I = int(Part::Item),
                  D = int(Part::ItemDiscount), C = int(Part::Customer);
        QTest::newRow("no order number") << H << QByteArray("PEDIDO") << kDropped;
        QTest::newRow("empty CNPJ") << H << QByteArray("CNPJCLI") << QByteArray("");
        QTest::newRow("no date") << H << QByteArray("DATPED") << kDropped;
        QTest::newRow("empty number is no 0") << H << QByteArray("VALTOT") << QByteArray("");
        QTest::newRow("company not a whole number") << H << QByteArray("CODEMP") << QByteArray("1,5");
        QTest::newRow("quantity holding elements") << H << QByteArray("QTDTOT") << QByteArray("<Q>12</Q>");
        QTest::newRow("order discount without position") << F << QByteArray("SEQ") << QByteArray("");
        QTest::newRow("item without colour") << I << QByteArray("COR") << kDropped;
        QTest::newRow("item with an empty colour") << I << QByteArray("COR") << QByteArray("");
        QTest::newRow("item without product") << I << QByteArray("CODPRO") << QByteArray("");
        QTest::newRow("item key not a number") << I << QByteArray("SEQ") << QByteArray("x1");
        QTest::newRow("item discount without colour") << D << QByteArray("COR") << kDropped;
        QTest::newRow("item discount without percentage") << D << QByteArray("PERCENTUAL") << kDropped;
        QTest::newRow("customer without state") << C << QByteArray("UF") << kDropped;
        QTest::newRow("customer code not a number") << C << QByteArray("CODIGO") << QByteArray("sete");
        // a number no double holds would be stored as 0
        QTest::newRow("order value NaN") << H << QByteArray("VALTOT") << QByteArray("NaN");
        QTest::newRow("item price past the range") << I << QByteArray("VALUNI") << QByteArray("1e309");
        QTest::newRow("item quantity of 400 digits") << I << QByteArray("QUANTIDADE") << QByteArray("1" + QByteArray(400, '0'));
        QTest::newRow("order discount -Infinity") << F << QByteArray("PERCENTUAL") << QByteArray("-Infinity");
        QTest::newRow("size inf") << I << QByteArray("T3") << QByteArray("inf");
        QTest::newRow("item discount past the range, decimal comma") << D << QByteArray("PERCENTUAL") << QByteArray("1,5e999");
        // a figure in another form would be stored as 0 as well
        QTest::newRow("order value with a decimal point") << H << QByteArray("VALTOT") << QByteArray("12.5");
        QTest::newRow("item price with a decimal point") << I << QByteArray("VALUNI") << QByteArray("92.17");
        QTest::newRow("order discount in thousands") << F << QByteArray("PERCENTUAL") << QByteArray("1.000,5");
        QTest::newRow("size with a decimal point") << I << QByteArray("T3") << QByteArray("3.5");
    }
    // The whole file fails, named, with the value it lacks; nothing of it is staged and it
    // stays in the work folder. A good file of the same run is staged all the same.
    void requiredValueFailsFile()
    {
        QFETCH(int, part);
        QFETCH(QByteArray, tag);
        QFETCH(QByteArray, text);
        StagingRoot r;
        QCOMPARE(r.open(), QString());
        Order bad(16, 902);
        bad.set(Part(part), tag, stagingValue(text));
        phonefile::write(r.work() + QStringLiteral("/a_bom.xml"), phonefile::file({Order(15, 901).xml()}));
        phonefile::write(r.work() + QStringLiteral("/b_ruim.xml"), phonefile::file({Order(17, 903).xml(), bad.xml()}));
        const auto files = r.stage();
        QCOMPARE(files.size(), 2);
        QCOMPARE(files[0].status, Status::Staged);
        QCOMPARE(files[1].status, Status::Failed);
        QVERIFY2(files[1].message.startsWith(QStringLiteral("Erro ao processar o arquivo b_ruim.xml: ")), qPrintable(files[1].message));
        QVERIFY2(files[1].message.contains(u'"' + QString::fromLatin1(tag) + u'"'), qPrintable(files[1].message));
        QCOMPARE(r.column(QStringLiteral("CapPed"), QStringLiteral("PEDIDO")), QStringList{QStringLiteral("15")});
        QCOMPARE(r.column(QStringLiteral("CORPED"), QStringLiteral("SEQ")), QStringList{QStringLiteral("901")});
        QVERIFY(QFileInfo::exists(r.work() + QStringLiteral("/b_ruim.xml")));
        QVERIFY(!QFileInfo::exists(r.work() + QStringLiteral("/a_bom.xml")));
        QVERIFY(QFileInfo::exists(r.copies() + QStringLiteral("/a_bom.xml")));
    }

    void hostileFileRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QByteArray order = Order().xml();
        order.replace("<PEDIDO>15</PEDIDO>", "<PEDIDO>&n;</PEDIDO>");
        QTest::newRow("internal entity")
            << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE PedidoGeral [<!ENTITY n \"15\">]><PedidoGeral>" + order
                          + "</PedidoGeral>");
        QTest::newRow("external entity")
            << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE PedidoGeral [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                          "<PedidoGeral><CapPed><OB1>&x;</OB1></CapPed></PedidoGeral>");
        QTest::newRow("parameter entity")
            << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE PedidoGeral [<!ENTITY % p SYSTEM \"http://127.0.0.1:9/p.dtd\">"
                          "%p;]><PedidoGeral/>");
        QTest::newRow("nested expansion")
            << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE PedidoGeral [<!ENTITY a \"aaaaaaaaaa\">"
                          "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
                          "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]><PedidoGeral><CapPed><OB1>&d;</OB1></CapPed>"
                          "</PedidoGeral>");
        QTest::newRow("undeclared entity") << QByteArray("<PedidoGeral><CapPed><OB1>&x;</OB1></CapPed></PedidoGeral>");
        QTest::newRow("17 MB") << phonefile::file({Order().xml(), QByteArray(17 * 1024 * 1024, ' ')});
        QTest::newRow("not well formed") << QByteArray("<PedidoGeral><CapPed>" + Order().xml() + "</PedidoGeral>");
        QTest::newRow("a second document element") << phonefile::file({Order().xml()}) + "<PedidoGeral/>";
        QTest::newRow("empty file") << QByteArray();
    }
    void hostileFileRefused()
    {
        QFETCH(QByteArray, bytes);
        StagingRoot r;
        QCOMPARE(r.open(), QString());
        phonefile::write(r.work() + QStringLiteral("/hostil.xml"), bytes);
        const auto files = r.stage();
        QCOMPARE(files.size(), 1);
        QCOMPARE(files[0].status, Status::Failed);
        QVERIFY2(files[0].message.startsWith(QStringLiteral("Erro ao processar o arquivo hostil.xml: ")),
                 qPrintable(files[0].message.left(200)));
        QCOMPARE(r.stagedRows(), 0);
        QVERIFY(QFileInfo::exists(r.work() + QStringLiteral("/hostil.xml")));
    }

    // Any case of the two names that mark an order file; any other document is left alone,
    // without a message, for every later receive.
    void documentElements()
    {
        StagingRoot r;
        QCOMPARE(r.open(), QString());
        phonefile::write(r.work() + QStringLiteral("/a.XML"), phonefile::file({Order(15, 901).xml("capped")}, "PEDIDOGERAL"));
        phonefile::write(r.work() + QStringLiteral("/b.xml"), phonefile::file({Order(16, 902).xml()}, "DATAPACKET"));
        phonefile::write(r.work() + QStringLiteral("/c.txt"), phonefile::file({Order(17, 903).xml()}));
        const auto files = r.stage();
        QCOMPARE(files.size(), 2);
        QCOMPARE(files[0].name, QStringLiteral("a.XML"));
        QCOMPARE(files[0].status, Status::Staged);
        QCOMPARE(files[1].status, Status::NotOrderFile);
        QCOMPARE(files[1].message, QString());
        QCOMPARE(r.column(QStringLiteral("CapPed"), QStringLiteral("PEDIDO")), QStringList{QStringLiteral("15")});
        QVERIFY(QFileInfo::exists(r.work() + QStringLiteral("/b.xml")));
        QVERIFY(QFileInfo::exists(r.work() + QStringLiteral("/c.txt")));
        QCOMPARE(r.stage().size(), 1); // b.xml again, c.txt never
    }

    // Each file's rows are staged under its name: a later file with the same order numbers and
    // item keys (another seller's phone) stages its own header, items and customer beside the
    // first's; a file that repeats an item key of its own fails whole, and what the other files
    // staged stays.
    void oneTransactionPerFile()
    {
        StagingRoot r;
        QCOMPARE(r.open(), QString());
        Order second(15, 901);
        second.set(Part::Header, "VALTOT", QByteArray("99,5"));
        Order repeated(16, 905);
        phonefile::write(r.work() + QStringLiteral("/1.xml"), phonefile::file({Order(15, 901).xml()}));
        phonefile::write(r.work() + QStringLiteral("/2.xml"), phonefile::file({second.xml()}));
        phonefile::write(r.work() + QStringLiteral("/3.xml"), phonefile::file({Order(17, 905).xml(), repeated.xml()}));
        kqtest::LogCapture log;
        const auto files = r.stage();
        QCOMPARE(files.size(), 3);
        QCOMPARE(files[1].status, Status::Staged);
        QCOMPARE(files[2].status, Status::Failed);
        QVERIFY(files[2].message.startsWith(QStringLiteral("Erro ao processar o arquivo 3.xml: ")));
        // the engine's refusal of the repeated key goes to the log, the clerk reads the sentence
        KQ_EXPECT_PORTUGUESE_REFUSAL(files[2].message, QStringLiteral("UNIQUE constraint"), log, 1);
        QCOMPARE(files[2].orders, (QList<int>{17, 16}));
        QCOMPARE(r.column(QStringLiteral("CapPed"), QStringLiteral("ARQUIVO || '|' || PEDIDO || '|' || VALTOT"), QStringLiteral("ARQUIVO")),
                 (QStringList{QStringLiteral("1.xml|15|1234.5"), QStringLiteral("2.xml|15|99.5")}));
        QCOMPARE(r.column(QStringLiteral("CORPED"), QStringLiteral("ARQUIVO || '|' || SEQ || '|' || PEDIDO"), QStringLiteral("ARQUIVO")),
                 (QStringList{QStringLiteral("1.xml|901|15"), QStringLiteral("2.xml|901|15")}));
        QCOMPARE(r.column(QStringLiteral("PERMULFIN"), QStringLiteral("ARQUIVO || '|' || SEQ"), QStringLiteral("ARQUIVO")),
                 (QStringList{QStringLiteral("1.xml|1"), QStringLiteral("2.xml|1")}));
        QCOMPARE(r.column(QStringLiteral("PERMUL"), QStringLiteral("ARQUIVO || '|' || SEQ"), QStringLiteral("ARQUIVO")),
                 (QStringList{QStringLiteral("1.xml|1"), QStringLiteral("2.xml|1")}));
        // each file keeps the customer it brought under the phone's code
        QCOMPARE(r.column(QStringLiteral("Clientes"), QStringLiteral("ARQUIVO || '|' || CODIGO"), QStringLiteral("ARQUIVO")),
                 (QStringList{QStringLiteral("1.xml|7"), QStringLiteral("2.xml|7")}));
    }

    // A file whose orders are all registered as imported is not staged again, and moves to the
    // copies as a staged one does (an older copy replaced).
    void alreadyImportedNotStaged()
    {
        StagingRoot r;
        QCOMPARE(r.open(), QString());
        const QByteArray done = phonefile::file({Order(15, 901).xml(), Order(16, 902).xml()});
        phonefile::write(r.work() + QStringLiteral("/feito.xml"), done);
        phonefile::write(r.copies() + QStringLiteral("/feito.xml"), "antigo");
        phonefile::write(r.work() + QStringLiteral("/novo.xml"), phonefile::file({Order(17, 903).xml()}));
        QList<QList<int>> asked;
        const auto files = r.stage(kImportDay, [&](const QString& sha, const QList<int>& orders) {
            asked << orders;
            return sha == ReceivedRegister::sha256(done);
        });
        QCOMPARE(asked, (QList<QList<int>>{{15, 16}, {17}}));
        QCOMPARE(files[0].status, Status::AlreadyImported);
        QCOMPARE(files[1].status, Status::Staged);
        QCOMPARE(r.column(QStringLiteral("CapPed"), QStringLiteral("PEDIDO")), QStringList{QStringLiteral("17")});
        QFile copy(r.copies() + QStringLiteral("/feito.xml"));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), done);
        QVERIFY(!QFileInfo::exists(r.work() + QStringLiteral("/feito.xml")));
    }

    // Each table as the phone side has always made it, statement line for line.
    void tableStatements_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("PERMULFIN") << "PERMULFIN"
                                   << QStringList{"create table PERMULFIN(", "ARQUIVO TEXT(255) not null, ",
                                                  "PEDIDO integer not null, ", "CODVEN INTEGER, ", "SEQ INTEGER, ",
                                                  "PERCENTUAL FLOAT, ", "PRIMARY KEY (ARQUIVO, PEDIDO, SEQ))"};
        QTest::newRow("PERMUL") << "PERMUL"
                                << QStringList{"create table PERMUL(", "ARQUIVO TEXT(255) not null, ",
                                               "PEDIDO integer not null, ", "CODVEN INTEGER, ",
                                               "ITEM INTEGER, ", "PRODUTO vARcAHAR(20), ", "COR vARcAHAR(20), ",
                                               "SEQ INTEGER, ", "PERCENTUAL FLOAT, ",
                                               "PRIMARY KEY (ARQUIVO, PEDIDO, PRODUTO, COR, SEQ))"};
        QStringList corped{"create table CORPED(", "ARQUIVO TEXT(255) not null, ", "SEQ integer not null, ", "PEDIDO INTEGER, ",
                           "ITEM INTEGER, ", "CODVEN INTEGER, ", "CODEMP INTEGER, ", "CLASSE INTEGER, ",
                           "SEQUSUARIO INTEGER, ", "CODPRO TEXT(20), ", "DESPRO TEXT(250), ", "IPI FLOAT, ",
                           "ST FLOAT, ", "DESVAL FLOAT, ", "DESPER FLOAT, ", "QUANTIDADE FLOAT, ", "VALBRU FLOAT, ",
                           "VALUNI FLOAT, ", "VALTOT FLOAT, ", "TIPO TEXT(1), ", "T1 Float, ", "T2 Float, ",
                           "T3 Float, ", "T4 Float, ", "T5 Float, ", "T6 Float, ", "T7 Float, ", "T8 Float, ",
                           "T9 Float, ", "T10 Float, ", "T11 Float, ", "T12 Float, ", "T13 Float, ", "T14 Float, ",
                           "T15 Float, ", "DesMul  vARcAHAR(80), ", "COR TEXT(30), ", "PRIMARY KEY (ARQUIVO, SEQ)) "};
        QTest::newRow("CORPED") << "CORPED" << corped;
        QTest::newRow("CapPed") << "CapPed"
                                << QStringList{"create table CapPed(", "ARQUIVO TEXT(255) not null, ", "PEDIDO integer not null, ",
                                               "CODEMP INTEGER, ", "CODCLI INTEGER, ", "CODVEN INTEGER, ", "DATPED DATE, ",
                                               "CNPJCLI TEXT(18), ", "COLECAO TEXT(40), ", "OB1 TEXT(60), ",
                                               "OB2 TEXT(60), ", "NOMCLI TEXT(120), ", "FORPAG TEXT(50), ",
                                               "TABELA TEXT(60), ", "CONPAG TEXT(60), ", "DESVAL FLOAT, ",
                                               "DESPER FLOAT, ", "QTDTOT FLOAT, ", "VALTOT FLOAT, ", "SEL TEXT(1), ",
                                               "DESMUL TEXT(80), ", "ENVIADO TEXT(1), ", "CodTra Integer, ",
                                               "PRIMARY KEY (ARQUIVO, PEDIDO))"};
        QTest::newRow("Clientes") << "Clientes"
                                  << QStringList{"create table Clientes(", "ARQUIVO TEXT(255) not null, ",
                                                 "CODIGO integer not null, ",
                                                 "NOME TEXT(120), ", "NOMEFAN TEXT(120), ", "CONTATO TEXT(30), ",
                                                 "TELEFONE TEXT(30), ", "CELULAR TEXT(30), ", "EMAIL TEXT(100), ",
                                                 "CNPJ TEXT(18), ", "IE TEXT(18), ", "ENDERECO TEXT(90), ",
                                                 "BAIRRO TEXT(60), ", "CIDADE TEXT(90), ", "UF TEXT(2), ",
                                                 "NUMERO TEXT(20), ", "COMPLEMENTO TEXT(60), ", "CEP TEXT(09), ",
                                                 "DATA DATE, ", "CLIENTENOVO TEXT(01), ",
                                                 "PRIMARY KEY (ARQUIVO, CODIGO))"};
    }
    void tableStatements()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, lines);
        StagingRoot r;
        QVERIFY(!QFileInfo::exists(TDMServidor::receivedOrdersPath()));
        QCOMPARE(r.open(), QString()); // the missing file is made
        QSqlQuery q(r.lite());
        QVERIFY(q.exec(QStringLiteral("select sql from sqlite_master where type = 'table' and name = '%1'").arg(table)));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), stagingExpected(lines));
    }

    // Every receive starts from empty tables, whatever the file held, unless it is the phone
    // app's own file with orders still to take: then it is named and nothing is dropped.
    void rebuild_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<int>("pending");
        QTest::newRow("staging layout with rows") << QStringList{} << -1;
        QTest::newRow("app layout, all taken")
            << QStringList{"create table capped (Seq text, ENVIADO text, CODEMP integer)",
                           "insert into capped values ('A1', 'R', 1)", "insert into capped values ('A2', null, 1)"}
            << 0;
        QTest::newRow("app layout with pending orders")
            << QStringList{"create table CAPPED (SEQ text, Enviado text)", "insert into CAPPED values ('A1', 'R')",
                           "insert into CAPPED values ('A2', 'N')", "insert into CAPPED values ('A3', '')"}
            << 2;
    }
    void rebuild()
    {
        QFETCH(QStringList, before);
        QFETCH(int, pending);
        StagingRoot r;
        QCOMPARE(r.open(), QString());
        phonefile::write(r.work() + QStringLiteral("/p.xml"), phonefile::file({Order().xml()}));
        QCOMPARE(r.stage().first().status, Status::Staged);
        QSqlQuery q(r.lite());
        for (const QString& s : before) {
            if (s.startsWith(QLatin1String("create")))
                QVERIFY(q.exec(QStringLiteral("drop table CapPed")));
            QVERIFY2(q.exec(s), qPrintable(q.lastError().text()));
        }
        const QString before_ = r.column(QStringLiteral("CapPed"), QStringLiteral("*")).join(u',');
        ReceivedOrdersStaging s = r.staging();
        QCOMPARE(s.pendingAppOrders(), pending);
        const QString refusal = s.rebuild();
        if (pending > 0) {
            QVERIFY2(refusal.contains(QStringLiteral("BancoMobileQuib-RecCel.db")), qPrintable(refusal));
            QVERIFY(refusal.contains(QStringLiteral("2 PEDIDO(S)")));
            QCOMPARE(r.column(QStringLiteral("CapPed"), QStringLiteral("*")).join(u','), before_);
            QCOMPARE(r.rows(QStringLiteral("CORPED")), 1);
        } else {
            QCOMPARE(refusal, QString());
            QCOMPARE(r.stagedRows(), 0);
            QCOMPARE(s.pendingAppOrders(), -1);
        }
    }
};

KQ_REGISTER_TEST(TestPhoneOrderStaging, "test_phone_order_staging");
#include "test_phone_order_staging.moc"

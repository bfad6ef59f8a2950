/*
 * Renders customer record sheets to PDF, reads the text back and checks which headings and values
 * appear and which stay away. Each test builds its own TestDb, so rows never carry over from one
 * test to the next. Most tests then call selectCustomer before complete or summary and pass the
 * resulting report through pdfText; the window test reaches the same reports through button clicks
 * and a preview sink. Apart from the text, the tests check what the sheet object exposes after a
 * run, such as templateUsed, NomGru and CodGru.
 */
#include "data/db_error.h"
#include "data/shared_query.h"
#include "platform/report/report_preview.h"
#include "registries/customers/record_sheet.h"
#include "registries/customers/record_sheet_107.h"
#include "registries/tests/customer_fixture.h"
#include "testsupport/pdf_text.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace customertest;

namespace {

// The sheet's text as pdftotext reads it.
QString pdfText(const report::PreparedReport& pages, const QString& dir)
{
    // The file name is fixed, so the pages of one call replace those of the call before. That
    // works because the text is returned as a string before the next report is written.
    const QString path = dir + QStringLiteral("/ficha.pdf");
    pages.writePdf(path);
    return kqtest::pdfText(path);
}

// Customer 1 has every section; 3 has none; 2 is the other shop of customer 1's group; a
// represented company's contact carries customer 1's number.
void sheetFixture(TestDb& db)
{
    // Group 7 needs this row for its name to print. groupWithoutItsRow covers a code that has no
    // such row.
    db.exec(DbId::Main, QStringLiteral("insert into GRUCLI (CODIGO, DESCRICAO) values (7, 'REDE SUL')"));
    seedCustomer(db, 1, QStringLiteral("LOJA COMPLETA"), 0, 7);
    seedCustomer(db, 2, QStringLiteral("FILIAL DOIS"), 0, 7);
    // No group is passed here, and completeWithNone expects CodGru 0 for this customer.
    seedCustomer(db, 3, QStringLiteral("LOJA VAZIA"));
    db.exec(DbId::Main, QStringLiteral("update CLIENTE set REFERENCIAREPRESENTANTE = :R, CONTATO = 'JOSE' where CODIGO = 1"),
            {{QStringLiteral(":R"), QByteArray("BOM PAGADOR")}});
    db.exec(DbId::Main, QStringLiteral("insert into CLINOTFISELE (CODCLI, SITNOT, EMAIL) values (1, 0, 'nfe@loja.com.br')"));
    db.exec(DbId::Main, QStringLiteral("insert into CLIBAN (CODCLI, SEQ, BANCO, CONTA, AGENCIA, TELEFONE) "
                                       "values (1, 1, 'BANCO DO VALE', '123-4', '0001', '47 3000-0000')"));
    db.exec(DbId::Main, QStringLiteral("insert into CLIREFCOM (CODCLI, SEQ, NOME, ENDERECO, TELEFONE, CIDADE, BAIRRO, UF, CEP) "
                                       "values (1, 1, 'FORNECEDOR REF', 'RUA X', '47 3111-1111', 'ITAJAI', 'CENTRO', 'SC', '88300-000')"));
    // PERCAP 12.5 must print as 12,50, with a decimal comma and two places. The amounts in the
    // next insert also get a thousands point: 2500.5 becomes 2.500,50.
    db.exec(DbId::Main, QStringLiteral("insert into CLISOC (CODCLI, SEQ, ACIONISTA, CNPF, RG, DATNASC, CARGO, PERCAP, TELEFONE, CELULAR) "
                                       "values (1, 1, 'MARIA SOCIA', '12345678909', '1234567', '01/02/1970', 'DIRETORA', 12.5, '47 1', '47 2')"));
    db.exec(DbId::Main, QStringLiteral("insert into CLICOMFIC (CODCLI, CAPITALINICIAL, CAPITALGIRO, ESTOQUEATUAL, CREDITO) "
                                       "values (1, 1000, 2500.5, 300, 40)"));
    // The three contacts differ in the pair ASSOCIA and CODASS, and only (1, 1) belongs on
    // customer 1's sheet. A filter on CODASS alone would let in (0, 1), the represented company's
    // contact; a filter on ASSOCIA alone would let in (1, 2), the branch's contact.
    db.exec(DbId::Main, QStringLiteral("insert into CONTATOS (CODIGO, ASSOCIA, CODASS, NOME, CARGO, TELEFONE, RAMAL, CELULAR, EMAIL, DIAMESANI, OBSERVACAO) values (1, 1, 1, 'ANA CONTATO', 'COMPRAS', '47 3', '1', '47 9', 'c1@x.com', '01/01', '.')"));
    db.exec(DbId::Main, QStringLiteral("insert into CONTATOS (CODIGO, ASSOCIA, CODASS, NOME, CARGO, TELEFONE, RAMAL, CELULAR, EMAIL, DIAMESANI, OBSERVACAO) values (2, 0, 1, 'CONTATO DA REPRESENTADA', 'VENDAS', '47 3', '1', '47 9', 'c2@x.com', '01/01', '.')"));
    db.exec(DbId::Main, QStringLiteral("insert into CONTATOS (CODIGO, ASSOCIA, CODASS, NOME, CARGO, TELEFONE, RAMAL, CELULAR, EMAIL, DIAMESANI, OBSERVACAO) values (3, 1, 2, 'CONTATO DA FILIAL', 'VENDAS', '47 3', '1', '47 9', 'c3@x.com', '01/01', '.')"));
}

} // namespace

// The record sheet through its PDF: sections and headings present or left out, the group list,
// the NF-e e-mail, the template chosen by the streets, and the window.
class RecordSheetTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

private slots:
    void completeWithEverySection()
    {
        TestDb db;
        sheetFixture(db);
        CustomerRecordSheet sheet(db.dm());
        // complete takes no customer code, so the sheet depends on this selection being made
        // first.
        sheet.selectCustomer(1);
        const QString text = pdfText(sheet.complete(), dir_.path());
        QCOMPARE(sheet.templateUsed, QStringLiteral("frxReport2"));
        // The label and its two blanks are part of NomGru. The PDF check further down accepts any
        // run of white space there, because text extraction need not keep the blanks as they were.
        QCOMPARE(sheet.NomGru, QStringLiteral("Nome do grupo:  REDE SUL"));
        // The text itself is the failure message, so a failed run names the heading or value that
        // is missing.
        for (const char* s : {"FICHA TÉCNICA COMPLETA", "Emai N.F.Elet.", "nfe@loja.com.br", "Bancos", "BANCO DO VALE",
                              "Ref.Comercial", "FORNECEDOR REF", "Parecer do representante", "BOM PAGADOR", "Sócios",
                              "MARIA SOCIA", "Percentual capital:", "12,50", "Contatos", "ANA CONTATO", "Capital Inicial",
                              "1.000,00", "2.500,50", "Empresas do grupo", "FILIAL DOIS", "Contato:", "JOSE"})
            QVERIFY2(text.contains(QString::fromUtf8(s)), s);
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("Nome do grupo:\\s+REDE SUL"))));
        // This is the heading for a group without a name, so it must not appear once REDE SUL has
        // been found.
        QVERIFY(!text.contains(QStringLiteral("As lojas da rede")));
        QVERIFY(!text.contains(QStringLiteral("CONTATO DA REPRESENTADA")));
        QVERIFY(!text.contains(QStringLiteral("CONTATO DA FILIAL")));
        QVERIFY(!text.contains(QStringLiteral("Endereço cobrança")));
        // The group lists the customer itself too.
        QCOMPARE(text.count(QStringLiteral("LOJA COMPLETA")), 2);
        // The page counter belongs to the summary, which makes it a mark for telling the two
        // sheets apart.
        QVERIFY(!text.contains(QStringLiteral("Pagina")));
        // The shared queries stay on the sheet customer's rows.
        QCOMPARE(db.dm().Q(QStringLiteral("QCli")).integer(QStringLiteral("CODIGO")), 1);
        QCOMPARE(db.dm().Q(QStringLiteral("QContatos")).text(QStringLiteral("NOME")), QStringLiteral("ANA CONTATO"));
    }

    void completeWithNone()
    {
        TestDb db;
        sheetFixture(db);
        CustomerRecordSheet sheet(db.dm());
        sheet.selectCustomer(3);
        const QString text = pdfText(sheet.complete(), dir_.path());
        QVERIFY(text.contains(QStringLiteral("LOJA VAZIA")));
        // Unlike the headings in the list below, this one stays even when the customer has no text
        // to go under it.
        QVERIFY(text.contains(QStringLiteral("Parecer do representante")));
        for (const char* s : {"Emai N.F.Elet.", "Bancos", "Ref.Comercial", "Sócios", "Percentual capital:", "Contatos",
                              "Capital Inicial", "As lojas da rede", "Empresas do grupo", "Nome do grupo"})
            QVERIFY2(!text.contains(QString::fromUtf8(s)), s);
        // Code 0 stands for no group, which is why both the group name and the group list are left
        // out above.
        QCOMPARE(sheet.CodGru, 0);
    }

    // Qt Test calls this before summary and runs summary once for each row. The column names and
    // types must match the QFETCH lines there.
    void summary_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        // "FICHA TÉCNICA" is also the start of the complete sheet's title, so finding it proves
        // little alone. The longer title in the absent list settles which sheet was printed.
        QTest::newRow("every section") << 1
            << QStringList{"FICHA TÉCNICA", "LOJA COMPLETA", "EmailNF:", "nfe@loja.com.br", "Referência do representante",
                           "BOM PAGADOR", "MARIA SOCIA", "Cnpf:", "12,50", "Pagina 1 de 1", "Impresso em:"}
            << QStringList{"FICHA TÉCNICA COMPLETA", "Bancos", "ANA CONTATO", "FILIAL DOIS"};
        // The bare "@" catches any e-mail address, not just the one in the fixture.
        QTest::newRow("none") << 3 << QStringList{"FICHA TÉCNICA", "LOJA VAZIA", "Pagina 1 de 1"}
                              << QStringList{"Cnpf:", "Per.Cap.", "@"};
    }
    void summary()
    {
        QFETCH(int, code);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        TestDb db;
        sheetFixture(db);
        CustomerRecordSheet sheet(db.dm());
        sheet.selectCustomer(code);
        const QString text = pdfText(sheet.summary(code), dir_.path());
        QCOMPARE(sheet.templateUsed, QStringLiteral("frxReport1"));
        for (const QString& s : present)
            QVERIFY2(text.contains(s), qPrintable(s));
        for (const QString& s : absent)
            QVERIFY2(!text.contains(s), qPrintable(s));
    }

    void templateChoice_data()
    {
        QTest::addColumn<QString>("rua");
        QTest::addColumn<QString>("ruaCob");
        QTest::addColumn<QString>("ruaEnt");
        QTest::addColumn<QString>("chosen");
        // The choice rests on an exact comparison of the three streets. One extra blank, a
        // trailing blank or "Rua" against "RUA" is enough to bring in the template with all
        // addresses.
        QTest::newRow("equal streets") << "RUA A, 10" << "RUA A, 10" << "RUA A, 10" << "frxReport2";
        QTest::newRow("billing with one blank more") << "RUA A, 10" << "RUA A,  10" << "RUA A, 10" << "frxReport2_TodosEnd";
        QTest::newRow("billing with a trailing blank") << "RUA A" << "RUA A " << "RUA A" << "frxReport2_TodosEnd";
        QTest::newRow("delivery in another letter case") << "RUA A, 10" << "RUA A, 10" << "Rua A, 10" << "frxReport2_TodosEnd";
        QTest::newRow("delivery elsewhere") << "RUA A, 10" << "RUA A, 10" << "RUA B, 20" << "frxReport2_TodosEnd";
    }
    void templateChoice()
    {
        QFETCH(QString, rua);
        QFETCH(QString, ruaCob);
        QFETCH(QString, ruaEnt);
        QFETCH(QString, chosen);
        TestDb db;
        seedCustomer(db, 1, QStringLiteral("LOJA RUAS"));
        // BAIRROCOB is filled for every row, also where the streets are equal. If VILA COB is
        // missing from the text, the template left it out; the data was there.
        db.exec(DbId::Main, QStringLiteral("update CLIENTE set RUA = :A, RUACOB = :B, RUAENT = :C, BAIRROCOB = 'VILA COB' "
                                           "where CODIGO = 1"),
                {{QStringLiteral(":A"), rua}, {QStringLiteral(":B"), ruaCob}, {QStringLiteral(":C"), ruaEnt}});
        CustomerRecordSheet sheet(db.dm());
        sheet.selectCustomer(1);
        const QString text = pdfText(sheet.complete(), dir_.path());
        QCOMPARE(sheet.templateUsed, chosen);
        // The billing and delivery headings and the billing district must appear together with
        // this template and be absent with the other, so one flag serves the three checks.
        const bool all = chosen == u"frxReport2_TodosEnd";
        QCOMPARE(text.contains(QStringLiteral("Endereço cobrança")), all);
        QCOMPARE(text.contains(QStringLiteral("Endereço entrega")), all);
        QCOMPARE(text.contains(QStringLiteral("VILA COB")), all);
    }

    // A group code without its group row: the heading keeps its text and lists the customers
    // that carry the code.
    void groupWithoutItsRow()
    {
        TestDb db;
        seedCustomer(db, 1, QStringLiteral("LOJA ORFA"), 0, 99);
        CustomerRecordSheet sheet(db.dm());
        sheet.selectCustomer(1);
        const QString text = pdfText(sheet.complete(), dir_.path());
        QVERIFY(sheet.NomGru.isEmpty());
        QVERIFY(text.contains(QStringLiteral("As lojas da rede")));
        // One hit is the sheet's own customer and the other is the group list, where this customer
        // is the only one with code 99.
        QCOMPARE(text.count(QStringLiteral("LOJA ORFA")), 2);
    }

    // The window selects its customer on first showing and previews the sheet the button names.
    void window()
    {
        TestDb db;
        sheetFixture(db);
        MessageRecorder rec;
        QList<report::PreparedReport> shown;
        // The sink copies each previewed report into shown, so the pages can still be read after
        // the window is gone.
        const report::PreviewSink before = report::setPreviewSink([&](const report::PreparedReport& r) { shown << r; });
        {
            TRepForDet107 w;
            // CodPos has to be set before show, since the first showing is when the customer is
            // selected. JaFez is 1 afterwards.
            w.setProperty("CodPos", 1);
            w.show();
            QCOMPARE(w.JaFez, 1);
            QCOMPARE(db.dm().Q(QStringLiteral("QCli")).integer(QStringLiteral("CODIGO")), 1);
            // The click order fixes the order in shown: SpeedButton2 gives the summary at index 0,
            // SpeedButton1 the complete sheet at index 1.
            w.SpeedButton2->click();
            w.SpeedButton1->click();
            QCOMPARE(w.size(), QSize(646, 250));
        }
        report::setPreviewSink(before);
        // A failed QCOMPARE leaves the method, so the indexing below runs only when both reports
        // have arrived.
        QCOMPARE(shown.size(), 2);
        QVERIFY(pdfText(shown[0], dir_.path()).contains(QStringLiteral("Pagina 1 de 1")));
        QVERIFY(pdfText(shown[1], dir_.path()).contains(QRegularExpression(QStringLiteral("Nome do grupo:\\s+REDE SUL"))));
        QVERIFY(rec.texts().isEmpty());
    }
};

// The moc include must follow the class, because a Q_OBJECT class defined in a .cpp file gets its
// meta-object code from there.
KQ_REGISTER_TEST(RecordSheetTest, "test_record_sheet");
#include "test_record_sheet.moc"

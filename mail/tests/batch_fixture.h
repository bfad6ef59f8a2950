/*
 * Builds a seeded database and runs the batch sender on it with a recording e-mail window and a
 * simple workbook writer. BatchRun ties the parts together: it sets the session, seeds the data,
 * takes a snapshot of each order and then hands out senders wired to its own recorder and printer.
 * A test queues mail outcomes if it needs them, runs the sender, and compares the recorded mails,
 * the messages and new snapshots with the ones taken before.
 */
#pragma once
// Three companies and four orders for the order batch tests: company 10 sends at its table
// "ENVIO" (orders 101 and 104), company 20 asks for a workbook (order 102), company 30 is plain
// (order 103). The e-mail window is a recorder that keeps what each mail carried.
#include "data/dm_tab.h"
#include "data/session.h"
#include "data/shared_query.h"
#include "mail/order_batch_sender.h"
#include "platform/core/app_paths.h"
#include "printing/document_printer.h"
#include "testsupport/pdf_text.h"
#include "testsupport/test_db.h"
#include "ui/message_recorder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>
#include <deque>
#include <stdexcept>

namespace batchtest {

// Copies the global session when created and puts it back when destroyed, so a test's user numbers
// do not reach the next test.
struct SessionKeeper {
    Session saved = session();
    ~SessionKeeper() { session() = saved; }
};

// Expects a database without these keys, since the rows are inserted with fixed numbers; call it
// once for each TestDb.
inline void seedBatch(TestDb& t)
{
    t.exec(DbId::Trans, "insert into USUARIO (CODIGO, NOME, NOMEFANTASIA, PRIORIDADE) values (1, 'AGENCIA QUIB', 'QUIB', 0)");
    const char* rep = "insert into REPRES (CODIGO, NOME, NOMEFANTASIA, EMAIL, TIPORELATORIO, TIPEND, PRIORIDADE, ITEM, "
                      "CASADECIMAL, PEDREP, TABPREENVPED) values (:C, :N, :N, :E, 6, 0, 0, 'N', 0, 0, :T)";
    // The sending table appears in three forms: a name for company 10, ".." for company 20 and
    // null for company 30.
    t.exec(DbId::Trans, rep, {{"C", 10}, {"N", "FABRICA DEZ"}, {"E", "dez@fabrica.com"}, {"T", "ENVIO"}});
    t.exec(DbId::Trans, rep, {{"C", 20}, {"N", "FABRICA VINTE"}, {"E", "vinte@fabrica.com"}, {"T", ".."}});
    t.exec(DbId::Trans, rep, {{"C", 30}, {"N", "FABRICA TRINTA"}, {"E", "trinta@fabrica.com"}, {"T", QVariant()}});
    // An option string of 70 zeros with a single "1" at index 37, the 38th character. Only company
    // 20 gets a PAREMP row.
    QString opts(70, u'0');
    opts[37] = u'1';
    t.exec(DbId::Trans, "insert into PAREMP (CODIGO, PARAMETRO) values (20, :P)", {{"P", opts}});
    const char* cli = "insert into CLIENTE (Codigo, Nome, NomeFan, Email, Rua, Cidade, Uf, SITIPI) "
                      "values (:C, :N, :N, :E, 'RUA A', 'SAO PAULO', 'SP', 0)";
    t.exec(DbId::Main, cli, {{"C", 7}, {"N", "LOJA SETE"}, {"E", "sete@loja.com"}});
    t.exec(DbId::Main, cli, {{"C", 8}, {"N", "LOJA OITO"}, {"E", "oito@loja.com"}});

    // Writes an order of one item with quantity 2, so the totals are twice the unit price: order
    // 101 at 123.45 totals 246.90. The commission has four decimals and the note holds a byte
    // above 127, so rounding or a change of encoding would show in a snapshot.
    auto order = [&](int p, int rep, int cust, double unit) {
        t.exec(DbId::Main, "insert into CapPed (PEDIDO, CODIGOFORNECEDOR, CODIGOCLIENTE, DATAPEDIDO, VALORPEDIDO, QTDTOTAL, "
                           "TOTIPI, TOTDES, VALORCOMISSAO, REFERENCIA, DATAPROGRAMACAO, PEDSEQREP, TABIND, BORDERO, CANCELADO, "
                           "PERNFPF, OBSERVACAO) values (:P, :R, :C, '2024-03-05', :V, 2, 0, 0, 12345.6789, 'TAB-PROPRIA', "
                           "'2024-03-20', null, null, 0, 0, 0, :O)",
               {{"P", p}, {"R", rep}, {"C", cust}, {"V", unit * 2}, {"O", QByteArray("Entregar at\xE9 sexta")}});
        t.exec(DbId::Main, "insert into ImpPed (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, DESCRICAO, "
                           "UNIDADE, QTDTOTAL, T1, VALORDIGITADO, PRECOUNITARIO, PRECOTOTAL, PERCDES, IPIPER) "
                           "values (:P, :R, 1, 1, 'AZUL', 1, 1, '00123', 'CAMISA POLO', 'PC', 2, 2, :U, :U, :T, 0, 0)",
               {{"P", p}, {"R", rep}, {"U", unit}, {"T", unit * 2}});
    };
    // Orders 101 and 104 share company and price but have different customers; customer 7 also has
    // an order at company 30. Grouping by company and grouping by customer therefore give
    // different results.
    order(101, 10, 7, 123.45);
    order(102, 20, 8, 55.5);
    order(103, 30, 7, 66.25);
    order(104, 10, 8, 123.45);
    // 98.76 differs from the 123.45 stored in company 10's orders, so a document shows which of
    // the two prices it used.
    t.exec(DbId::Trans, "insert into PREPRO (LINHA, CLASSE, SEQ, REFERENCIA, PRECO) values (10, 1, 1, 'ENVIO', 98.76)");
    // Only order 104 gets a PedCom row; the other three do without one.
    t.exec(DbId::Main, "insert into PedCom (PEDIDO, ESCRITORIO, VALTOTPED, COMVENLIB, PEDIDOCOMPLEMENTO, SOCAPA) "
                       "values (104, 'ESC', 1, 1, 0, 0)");
}

// Makes marked rows from pairs of order and company, in the order given. The other fields keep
// their defaults.
inline QList<Mail::SendListRow> batchRows(const QList<std::pair<int, int>>& orderCompany)
{
    QList<Mail::SendListRow> rows;
    for (const auto& [p, c] : orderCompany) {
        Mail::SendListRow r;
        r.sel = true;
        r.pedido = p;
        r.codigoRep = c;
        rows << r;
    }
    return rows;
}

inline QList<Mail::SendListRow> allBatchRows()
{
    // Listed out of company order on purpose.
    return batchRows({{103, 30}, {101, 10}, {102, 20}, {104, 10}});
}

// Each stored column of the order's header and items as text, money to four decimals; the
// sent mark left out.
inline QMap<QString, QString> orderSnapshot(const QSqlDatabase& db, int pedido)
{
    // Keys are table, row number and column, such as "ImpPed0.PRECOUNITARIO", so a failed
    // comparison names the value that changed.
    QMap<QString, QString> out;
    auto take = [&](const QString& prefix, QSqlQuery& q) {
        int row = 0;
        while (q.next()) {
            const QSqlRecord rec = q.record();
            for (int i = 0; i < rec.count(); ++i) {
                const QVariant v = q.value(i);
                QString s;
                // Null gets its own text, so a null that turns into an empty string or a zero
                // counts as a change.
                if (v.isNull())
                    s = QStringLiteral("<null>");
                else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
                    s = QString::number(std::round(v.toDouble() * 10000) / 10000, 'f', 4);
                else if (v.typeId() == QMetaType::QByteArray)
                    s = QString::fromLatin1(v.toByteArray().toHex());
                else
                    s = v.toString();
                // The column name is compared without regard to case, as the database decides how
                // it is returned.
                if (rec.fieldName(i).compare(QLatin1String("BORDERO"), Qt::CaseInsensitive) != 0)
                    out.insert(prefix + QString::number(row) + u'.' + rec.fieldName(i), s);
            }
            ++row;
        }
    };
    QSqlQuery h = Sql::exec(db, "select * from CapPed where PEDIDO = :P", {{"P", pedido}});
    take(QStringLiteral("CapPed"), h);
    // Sorted by item because the row number is part of the key; another order of rows would look
    // like a change.
    QSqlQuery i = Sql::exec(db, "select * from ImpPed where PEDIDO = :P order by ITEM", {{"P", pedido}});
    take(QStringLiteral("ImpPed"), i);
    return out;
}

using kqtest::pdfText;

// The e-mail window in the tests: what each mail carried when it was opened.
struct SentMail {
    MailOutcome outcome = MailOutcome::NotSent;
    MailDraft draft;
    QStringList files;     // bare names, from the attachment list
    QStringList pdfTexts;  // of the PDFs among them
    QStringList sentList;  // the sent-order list as it stood
};

// Stands in for the e-mail window: each call records a mail and returns the next queued outcome.
struct MailRecorder {
    QList<SentMail> mails;
    // With only NotSent queued, the first mail fails and the later ones are sent.
    std::deque<MailOutcome> outcomes; // answers in turn; Sent when empty
    // Must equal the session's CodUsu, because the names of both list files are made from it.
    int codUsu = 0;

    Mail::OrderBatchSender::MailFn fn()
    {
        // The function keeps a pointer to this recorder, which must outlive the sender that holds
        // it.
        return [this](const MailDraft& d) {
            SentMail m;
            m.draft = d;
            const QString dir = AppPaths::emailDir() + u'/';
            // Both lists are read during the call, since the sender may rewrite or remove them for
            // the next mail. A file that cannot be opened leaves its list empty.
            QFile list(dir + Mail::OrderBatchSender::attachmentListName(codUsu));
            if (list.open(QIODevice::ReadOnly))
                for (const QByteArray& line : list.readAll().split('\n'))
                    if (!line.trimmed().isEmpty()) {
                        const QString path = QString::fromLatin1(line.trimmed());
                        m.files << QFileInfo(path).fileName();
                        // The PDF text is also taken now, so a test can check it after the file is
                        // gone.
                        if (path.endsWith(QLatin1String(".pdf")))
                            m.pdfTexts << pdfText(path);
                    }
            QFile sent(dir + Mail::OrderBatchSender::sentListName(codUsu));
            if (sent.open(QIODevice::ReadOnly))
                for (const QByteArray& line : sent.readAll().split('\n'))
                    if (!line.trimmed().isEmpty())
                        m.sentList << QString::fromLatin1(line.trimmed());
            m.outcome = MailOutcome::Sent;
            if (!outcomes.empty()) {
                m.outcome = outcomes.front();
                outcomes.pop_front();
            }
            mails << m;
            return m.outcome;
        };
    }
    // The To addresses in the order the mails were opened, including those that were answered as
    // not sent.
    QStringList recipients() const
    {
        QStringList out;
        for (const SentMail& m : mails)
            out << m.draft.to;
        return out;
    }
};

// The workbook double: a file naming the order and the unit price it read through `db`.
inline Mail::OrderBatchSender::SheetFn sheetDouble()
{
    return [](QSqlDatabase db, int pedido, const QString& path) {
        // Read through the connection passed in, so the file shows the price visible there at that
        // moment.
        const double unit = Sql::scalar(db, "select PRECOUNITARIO from ImpPed where PEDIDO = :P", {{"P", pedido}}).toDouble();
        QFile f(path);
        // Throwing lets a test see how the batch handles a workbook that cannot be written.
        if (!f.open(QIODevice::WriteOnly))
            throw std::runtime_error("sem planilha");
        // Order 102 with its seeded price gives "planilha 102 55.50".
        f.write(QStringLiteral("planilha %1 %2").arg(pedido).arg(unit, 0, 'f', 2).toLatin1());
    };
}

// A seeded batch with the recorder for the e-mail window and the real outputs.
struct BatchRun {
    // Declared first, so it saves the session before the constructor body changes it and restores
    // it after the other members are gone.
    SessionKeeper keep;
    TestDb db;
    MessageRecorder rec;
    MailRecorder mails;
    // Declared after db, whose data module it is given in the constructor, so it is also destroyed
    // before it.
    DocumentPrinter printer{nullptr};
    // Snapshot of each order by number, to prove that a batch leaves the stored orders as they
    // were.
    QMap<int, QMap<QString, QString>> before;

    explicit BatchRun(int codUsu = 0) : printer(&db.dm())
    {
        session().CodUsu = codUsu;
        session().CodUS = 1;
        mails.codUsu = codUsu;
        seedBatch(db);
        // Taken after seeding and before a sender can run.
        for (int p : {101, 102, 103, 104})
            before.insert(p, orderSnapshot(db.dm().KalmetQuib(), p));
    }
    // The sender points to this object's recorder and printer, so it must not be used after the
    // BatchRun ends.
    Mail::OrderBatchSender sender()
    {
        Mail::OrderBatchSender s(db.dm());
        s.mail = mails.fn();
        s.shortSheet = sheetDouble();
        s.outputs = &printer;
        return s;
    }
    // The seed stores 0; a null or a missing order also reads as 0.
    int bordero(int p) { return db.scalar(DbId::Main, "select BORDERO from CapPed where PEDIDO = :P", {{"P", p}}).toInt(); }
    // The first recorded message with either opening is returned, or an empty string when there
    // was none.
    QString finalMessage() const
    {
        const QStringList t = rec.texts();
        for (const QString& s : t)
            if (s.startsWith(QStringLiteral("PEDIDOS NÃO ENVIADOS")) || s.startsWith(QStringLiteral("CÓPIAS NÃO")))
                return s;
        return {};
    }
};


} // namespace batchtest

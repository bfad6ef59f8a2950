#include "mail/order_batch_sender.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/record_in_use.h"
#include "data/session.h"
#include "data/shared_query.h"
#include "mail/mail_account.h"
#include "mail/order_local_copy.h"
#include "mail/order_repricer.h"
#include "orders/model/sales_document_kind.h"
#include "orders/service/document_outputs.h"
#include "orders/service/order_mail_handoff.h"
#include "platform/core/app_paths.h"
#include "platform/text/cp1252.h"
#include "printing/document_printer.h"
#include "registries/option_string.h"
#include "ui/messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

namespace Mail {

namespace {

QString batchFileMessage(const char* which)
{
    return QStringLiteral("HOUVE UM PROBLEMA COM O ARQUIVO ") + QString::fromUtf8(which) + u' ';
}

// The transaction an order at send prices lives in: never committed; its rollback is the
// restore, so the stored order is untouched whatever happens in between.
class SendPriceTx {
public:
    explicit SendPriceTx(QSqlDatabase db) : db_(std::move(db))
    {
        if (!db_.transaction())
            throwDbError(QStringLiteral("NÃO FOI POSSÍVEL INICIAR A TRANSAÇÃO"), db_.lastError());
        open_ = true;
    }
    ~SendPriceTx()
    {
        if (open_)
            db_.rollback();
    }
    bool rollback()
    {
        open_ = false;
        return db_.rollback();
    }
    QSqlDatabase db() const { return db_; }

private:
    QSqlDatabase db_;
    bool open_ = false;
};

} // namespace

struct OrderBatchSender::Company {
    int code = 0;
    QString nome;
    QString email;
    int layout = 0;
    QString sendTable;
    bool excel = false;
};

// The batch as it goes: its outcome so far and its two list files.
struct OrderBatchSender::Batch {
    Result res;
    QStringList copiesLeftOut; // "Pedido 12: why", customer copies that did not go
    QString anexo;             // the attachment list
    QString pedEnv;            // the sent-order list
};

// One company's e-mail: its orders' documents and the lines of its body.
struct OrderBatchSender::CompanyMail {
    QStringList files, numbers;
    QString body;
    QList<int> included;
    QList<std::pair<int, Money>> totals;
};

struct OrderBatchSender::Docs {
    QStringList files;     // full paths, PDF then workbook
    QString customerName;
    QString customerEmail;
    bool repriced = false;
    Money total;           // VALORPEDIDO at send prices
    QString reason;        // why there are none
};

OrderBatchSender::OrderBatchSender(TDMTab& dm) : dm_(dm)
{
    mail = [](const MailDraft& d) { return openMailWindow(d); };
    codUsu = session().CodUsu;
}

QString OrderBatchSender::attachmentListName(int codUsu)
{
    return OrderMailHandOff::attachmentListName(codUsu);
}

QString OrderBatchSender::sentListName(int codUsu)
{
    return QStringLiteral("PedEnv%1.TXT").arg(codUsu, 3, 10, QChar(u'0'));
}

bool OrderBatchSender::hasSendTable(const QString& table)
{
    const QString t = table.trimmed();
    return !t.isEmpty() && t != u".." && t != u"...";
}

OrderBatchSender::Company OrderBatchSender::loadCompany(int code)
{
    Company c;
    c.code = code;
    QSqlQuery q = Sql::exec(dm_.KalmetQuibTransFB(),
                            QStringLiteral("select NOME, EMAIL, TIPORELATORIO, TABPREENVPED from REPRES where CODIGO = :Codigo"),
                            {{QStringLiteral("Codigo"), code}});
    if (!q.next())
        throw DbError(QStringLiteral("A representada %1 não está cadastrada").arg(code));
    c.nome = q.value(0).toString();
    c.email = q.value(1).toString();
    c.layout = q.value(2).toInt();
    c.sendTable = q.value(3).toString().trimmed();
    c.excel = CompanyOptions::read(dm_, code).on(CompanyOption::EnvCopExc);
    return c;
}

bool OrderBatchSender::clearFile(const QString& name, const QString& message, Result& res)
{
    const QString path = AppPaths::findIgnoringCase(AppPaths::emailDir() + u'/' + name);
    QString why;
    if (!OrderMailHandOff::removeHandOffFile(path, message, &why)) {
        Messages::showMessageForm(why);
        res.stopped = true;
        return false;
    }
    return true;
}

bool OrderBatchSender::writeList(const QString& name, const QStringList& lines, Result& res)
{
    QSaveFile f(AppPaths::emailDir() + u'/' + name);
    QByteArray data;
    for (const QString& l : lines)
        data += cp1252::encode(l) + "\r\n";
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.commit()) {
        Messages::showMessageForm(QStringLiteral("HOUVE UM PROBLEMA COM O ARQUIVO ") + name +
                                  QStringLiteral(" - O ENVIO FOI INTERROMPIDO"));
        res.stopped = true;
        return false;
    }
    return true;
}

bool OrderBatchSender::printInto(int pedido, const Company& c, QSqlDatabase db, Docs& out)
{
    const SalesDocumentKind& kind = SalesDocumentKind::order();
    if (!outputs || !outputs->prints(kind)) {
        out.reason = QStringLiteral("a impressão de pedidos não está disponível");
        return false;
    }
    // A failed print is told once, in the batch's closing summary.
    QuietPrintFailures quiet;
    const OutputOutcome pr = outputs->print(kind, 9, {pedido, c.code, c.layout});
    if (!pr.done || pr.path.isEmpty() || !QFileInfo::exists(pr.path)) {
        out.reason = pr.reason.isEmpty() ? QStringLiteral("o PDF do pedido não foi gerado") : pr.reason;
        return false;
    }
    out.files << pr.path;
    DocumentOutputs& o = *outputs;
    if (c.excel) {
        const QFileInfo pdf(pr.path);
        const QString sheet = pdf.absolutePath() + u'/' + pdf.completeBaseName() + QStringLiteral(".xlsx");
        if (!sheetInto(o, pedido, db, sheet, out))
            return false;
        if (!QFileInfo::exists(sheet)) {
            out.reason = QStringLiteral("a planilha do pedido não foi gerada");
            return false;
        }
        out.files << sheet;
    }
    return true;
}

bool OrderBatchSender::sheetInto(DocumentOutputs& o, int pedido, QSqlDatabase db, const QString& path, Docs& out)
{
    const QString failed = QStringLiteral("a planilha do pedido não foi gerada (%1)");
    if (!shortSheet) {
        const OutputOutcome s = o.sheet(SalesDocumentKind::order(), pedido, SheetForm::Short, path);
        if (!s.done)
            out.reason = failed.arg(s.reason);
        return s.done;
    }
    try {
        shortSheet(db, pedido, path);
    } catch (const DbError& e) {
        out.reason = failed.arg(e.message());
        return false;
    } catch (const std::exception& e) {
        out.reason = failed.arg(QString::fromLocal8Bit(e.what()));
        return false;
    }
    return true;
}

SharedQuery& OrderBatchSender::openHead(int pedido)
{
    const SalesDocumentKind& kind = SalesDocumentKind::order();
    SharedQuery& head = dm_.Q(QStringLiteral("QCapPed"));
    head.open(QStringLiteral("select * from %1 where %2 = :Pedido").arg(kind.headerTable, kind.numberColumn),
              {{QStringLiteral("Pedido"), pedido}});
    return head;
}

void OrderBatchSender::readCustomer(const SharedQuery& head, Docs& out)
{
    QSqlQuery cli = Sql::exec(dm_.KalmetQuib(), QStringLiteral("select NOME, EMAIL from CLIENTE where CODIGO = :Codigo"),
                              {{QStringLiteral("Codigo"), head.value(QStringLiteral("CODIGOCLIENTE"))}});
    if (cli.next()) {
        out.customerName = cli.value(0).toString();
        out.customerEmail = cli.value(1).toString();
    }
}

OrderBatchSender::SendPriceDocs OrderBatchSender::docsAtSendPrices(int pedido, const Company& c, Docs& out, Result& res)
{
    try {
        OrderLocalCopy::ensureTables(dm_.KalmetLocalFB());
        OrderLocalCopy::copy(dm_.KalmetQuib(), dm_.KalmetLocalFB(), pedido, c.sendTable);
    } catch (const DbError& e) {
        out.reason = QStringLiteral("a cópia local do pedido falhou (%1)").arg(e.message());
        return SendPriceDocs::Abandoned;
    }
    SendPriceTx tx(dm_.KalmetQuib());
    try {
        const RepriceResult r = OrderRepricer::repriceStored(tx.db(), dm_.KalmetQuibTransFB(), pedido, c.sendTable);
        for (const QString& m : r.messages)
            Messages::plain(m);
        out.total = r.valorPedido;
    } catch (const DbError& e) {
        out.reason = QStringLiteral("o pedido não pôde ser calculado com a tabela de envio %1 (%2)").arg(c.sendTable, e.message());
        return SendPriceDocs::Abandoned;
    }
    out.repriced = true;
    // The print reads the shared queries through this connection: the send prices.
    SharedQuery& head = openHead(pedido);
    if (insideSendPrices)
        insideSendPrices(pedido);
    const bool ok = printInto(pedido, c, tx.db(), out);
    head.close();
    dm_.Q(QStringLiteral("QImpPed")).close();
    if (!tx.rollback()) {
        Messages::showMessageForm(QStringLiteral("O PEDIDO %1 NÃO PÔDE VOLTAR AOS SEUS PREÇOS - O ENVIO FOI INTERROMPIDO").arg(pedido));
        res.stopped = true;
        return SendPriceDocs::Abandoned;
    }
    return ok ? SendPriceDocs::Made : SendPriceDocs::NotMade;
}

bool OrderBatchSender::makeDocs(int pedido, const Company& c, bool atSendPrices, Docs& out, Result& res)
{
    bool ok = false;
    try {
        SharedQuery& head = openHead(pedido);
        if (!head.hasRow()) {
            out.reason = QStringLiteral("o pedido não está mais cadastrado");
            return false;
        }
        readCustomer(head, out);
        if (!atSendPrices) {
            ok = printInto(pedido, c, dm_.KalmetQuib(), out);
        } else {
            const SendPriceDocs made = docsAtSendPrices(pedido, c, out, res);
            if (made == SendPriceDocs::Abandoned)
                return false;
            ok = made == SendPriceDocs::Made;
        }
    } catch (const DbError& e) {
        out.reason = e.message();
        ok = false;
    }
    if (!clearFile(OrderMailHandOff::printHandOffName(codUsu), batchFileMessage("A ANEXAR.."), res))
        return false;
    return ok;
}

void OrderBatchSender::markSent(const QList<int>& orders, const QList<std::pair<int, Money>>& totals)
{
    const SalesDocumentKind& kind = SalesDocumentKind::order();
    TxGuard tx(dm_.db(kind.headerDatabase));
    const QString mark = QStringLiteral("update %1 set BORDERO = 2 where %2 = :Pedido").arg(kind.headerTable, kind.numberColumn);
    for (int p : orders)
        Sql::exec(tx.db(), mark, {{QStringLiteral("Pedido"), p}});
    // The total the company was sent stays in the complement.
    const QString& complement = kind.complementTable;
    for (const auto& [p, total] : totals) {
        const QVariantMap v{{QStringLiteral("Pedido"), p}, {QStringLiteral("Valor"), total.toDouble()}};
        if (Sql::scalar(tx.db(), QStringLiteral("select count(*) from %1 where PEDIDO = :Pedido").arg(complement), v).toInt() > 0)
            Sql::exec(tx.db(), QStringLiteral("update %1 set VALTOTPED = :Valor where PEDIDO = :Pedido").arg(complement), v);
        else
            Sql::exec(tx.db(), QStringLiteral("insert into %1 (PEDIDO, ESCRITORIO, VALTOTPED, COMVENLIB, PEDIDOCOMPLEMENTO, "
                                              "DATCANPED, SOCAPA) values (:Pedido, ' ', :Valor, 0, 0, null, 0)")
                                   .arg(complement),
                      v);
    }
    tx.commit();
}

QList<QList<SendListRow>> OrderBatchSender::byCompany(const QList<SendListRow>& rows)
{
    QList<SendListRow> sorted = rows;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const SendListRow& a, const SendListRow& b) { return a.codigoRep < b.codigoRep; });
    QList<QList<SendListRow>> groups;
    for (qsizetype start = 0; start < sorted.size();) {
        qsizetype end = start;
        while (end < sorted.size() && sorted[end].codigoRep == sorted[start].codigoRep)
            ++end;
        groups << sorted.mid(start, end - start);
        start = end;
    }
    return groups;
}

bool OrderBatchSender::openBatch(Batch& b)
{
    if (!AppPaths::ensureDir(AppPaths::emailDir())) {
        Messages::showMessageForm(QStringLiteral("Não Pude Criar o diretório ") + AppPaths::emailDir());
        b.res.stopped = true;
        return false;
    }
    b.anexo = attachmentListName(codUsu);
    b.pedEnv = sentListName(codUsu);
    return clearFile(b.anexo, batchFileMessage("ANEXO II."), b.res) && clearFile(b.pedEnv, batchFileMessage("PedEnv 0.."), b.res);
}

OrderBatchSender::Result OrderBatchSender::closeBatch(const Batch& b)
{
    QStringList lines;
    if (!b.res.leftOut.isEmpty())
        lines << QStringLiteral("PEDIDOS NÃO ENVIADOS (FICAM SEM A MARCA DE ENVIADO):") << b.res.leftOut;
    if (!b.copiesLeftOut.isEmpty())
        lines << QStringLiteral("CÓPIAS NÃO ENVIADAS AOS CLIENTES:") << b.copiesLeftOut;
    if (!lines.isEmpty())
        Messages::showMessageForm(lines.join(u'\n'));
    return b.res;
}

bool OrderBatchSender::collectDocs(const QList<SendListRow>& group, const Company& c, CompanyMail& m, Batch& b)
{
    const bool atSendPrices = hasSendTable(c.sendTable);
    for (const SendListRow& r : group) {
        Docs d;
        const bool made = makeDocs(r.pedido, c, atSendPrices, d, b.res);
        if (b.res.stopped)
            return false;
        if (!made) {
            b.res.leftOut << QStringLiteral("Pedido %1: %2").arg(r.pedido).arg(d.reason);
            continue;
        }
        m.body += QStringLiteral("\r\n Pedido nr: ") + QString::number(r.pedido) + QStringLiteral(" do cliente:  ") + d.customerName;
        m.files << d.files;
        m.numbers << QString::number(r.pedido);
        m.included << r.pedido;
        if (d.repriced)
            m.totals << std::pair{r.pedido, d.total};
        if (step)
            step(r.pedido);
    }
    return true;
}

bool OrderBatchSender::mailCompany(const Company& c, const CompanyMail& m, Batch& b)
{
    MailDraft draft;
    draft.to = c.email;
    draft.subject = QString::fromLatin1(kSubject);
    draft.body = m.body;
    draft.useListFile = true;
    draft.closeAfterSend = true;
    // Marked the moment the mail went, before its window says so: a program ended while
    // the success message waits leaves the orders marked, and a second run mails nothing
    // twice.
    bool marked = false;
    auto markGroup = [&] {
        if (marked)
            return;
        marked = true;
        try {
            markSent(m.included, m.totals);
            b.res.marked << m.included;
        } catch (const DbError& e) {
            Messages::showMessageForm(QStringLiteral("OS PEDIDOS FORAM ENVIADOS MAS NÃO FORAM MARCADOS COMO ENVIADOS\n") + e.logged());
        }
    };
    draft.onOutcome = [&](MailOutcome o) {
        if (o != MailOutcome::NotSent)
            markGroup();
    };
    const MailOutcome outcome = mail(draft);
    if (!marked && outcome != MailOutcome::NotSent)
        markGroup();
    return marked;
}

// The order list kept here, not read back from the file (the e-mail window may have removed it).
bool OrderBatchSender::sendCustomerCopies(const Company& c, const QList<int>& orders, Batch& b)
{
    for (int p : orders) {
        Docs d;
        const bool made = makeDocs(p, c, false, d, b.res);
        if (b.res.stopped)
            return false;
        if (!made) {
            b.copiesLeftOut << QStringLiteral("Pedido %1: %2").arg(p).arg(d.reason);
            continue;
        }
        if (!writeList(b.anexo, d.files, b.res))
            return false;
        MailDraft copy;
        copy.to = d.customerEmail;
        copy.subject = QString::fromLatin1(kSubject);
        copy.body = QStringLiteral("\r\n Pedido nr: ") + QString::number(p) + QStringLiteral(" de:  ") + c.nome;
        copy.useListFile = true;
        copy.closeAfterSend = true;
        mail(copy);
        if (!clearFile(b.anexo, batchFileMessage("ANEXO III."), b.res))
            return false;
    }
    return true;
}

bool OrderBatchSender::sendToCompany(const QList<SendListRow>& group, Batch& b)
{
    Company c;
    try {
        c = loadCompany(group.first().codigoRep);
    } catch (const DbError& e) {
        for (const SendListRow& r : group)
            b.res.leftOut << QStringLiteral("Pedido %1: %2").arg(r.pedido).arg(e.message());
        return true;
    }
    CompanyMail m;
    if (!collectDocs(group, c, m, b))
        return false;
    if (m.included.isEmpty())
        return true;
    if (!writeList(b.anexo, m.files, b.res) || !writeList(b.pedEnv, m.numbers, b.res))
        return false;
    const bool mailed = mailCompany(c, m, b);
    if (!clearFile(b.anexo, batchFileMessage("ANEXO II."), b.res))
        return false;
    if (!mailed) {
        for (int p : m.included)
            b.res.leftOut << QStringLiteral("Pedido %1: o email para a representada %2 não foi enviado").arg(p).arg(c.nome);
        return clearFile(b.pedEnv, batchFileMessage("PedEnv II.."), b.res);
    }
    if (!noCustomerCopies && !sendCustomerCopies(c, m.included, b))
        return false;
    return clearFile(b.pedEnv, batchFileMessage("PedEnv II.."), b.res);
}

OrderBatchSender::Result OrderBatchSender::send(const QList<SendListRow>& rows)
{
    Batch b;
    // Without a keyring the password typed at the first mail serves the whole batch.
    TypedPasswordScope passwords;
    if (!openBatch(b))
        return closeBatch(b);
    for (const QList<SendListRow>& group : byCompany(rows))
        if (!sendToCompany(group, b))
            return closeBatch(b);
    if (clearFile(b.pedEnv, batchFileMessage("PedEnv.."), b.res))
        clearFile(b.anexo, batchFileMessage("Anexo.."), b.res);
    return closeBatch(b);
}

} // namespace Mail

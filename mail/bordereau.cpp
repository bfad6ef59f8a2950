/*
 * Turns the orders marked in the send list into a PDF report and a mail draft that goes with it.
 * The data runs from the marked rows through a sorted in-memory dataset and the report template to
 * a time-stamped PDF in the e-mail folder. The PDF's path is then written to the user's attachment
 * list file, and the draft only says that this list is to be used. The steps must keep that order,
 * since the list names a file that has to exist already.
 */
#include "mail/bordereau.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "mail/order_batch_sender.h"
#include "orders/service/order_mail_handoff.h"
#include "platform/core/app_paths.h"
#include "platform/report/report.h"
#include "platform/text/cp1252.h"
#include "ui/messages.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

// Kept outside the namespace because Q_INIT_RESOURCE does not work inside one.
static void initMailReports()
{
    // the resources of a static library are linked only when referenced
    Q_INIT_RESOURCE(mail_reports);
}

namespace Mail {

QString Bordereau::templatePath()
{
    // A static initializer runs once, at the first call; the comma drops the void result and
    // leaves true to store. The template path is of use only after this has run.
    static const bool once = (initMailReports(), true);
    Q_UNUSED(once);
    return QStringLiteral(":/mail/FRBordero.json");
}

report::PreparedReport Bordereau::prepare(const QList<SendListRow>& marked, const QString& companyName, const QDate& today)
{
    QList<SendListRow> rows = marked;
    // Oldest order first; the stable sort keeps orders of the same date in the sequence they were
    // marked. The caller's list is untouched, as a copy is sorted.
    std::stable_sort(rows.begin(), rows.end(), [](const SendListRow& a, const SendListRow& b) { return a.dataPedido < b.dataPedido; });
    report::MemoryDataset data({QStringLiteral("PEDIDO"), QStringLiteral("DataPedido"), QStringLiteral("CLIENTE"),
                                QStringLiteral("Qtd"), QStringLiteral("ValorPedido")});
    for (const SendListRow& r : rows)
        data.addRow({r.pedido, r.dataPedido, r.cliente, r.qtd, r.valorPedido});
    report::Report rep = report::Report::fromFile(templatePath());
    rep.text(QStringLiteral("NomRep")).setText(companyName);
    rep.text(QStringLiteral("DataRel")).setText(QStringLiteral("Data: ") + today.toString(QStringLiteral("dd/MM/yyyy")));
    // The report is given the address of a local dataset, so data must stay alive until prepare()
    // has run.
    rep.setDataset(QStringLiteral("TCapPed"), &data);
    rep.setPrintDate(today);
    return rep.prepare();
}

// For 5 March 2024 at 14:07:09 the result is BOREDERO_05032024140709. Slashes and colons go
// because they cannot stand in a file name everywhere; two calls within the same second give the
// same name.
QString Bordereau::baseName(const QDateTime& when)
{
    QString stamp = when.toString(QStringLiteral("dd/MM/yyyyHH:mm:ss"));
    stamp.remove(u'/');
    stamp.remove(u':');
    return QStringLiteral("BOREDERO_") + stamp;
}

// An empty result means the clerk has already been shown why; a folder that cannot be created is
// thrown as DbError instead. codUs picks the user named in the subject, codUsu the attachment list
// file.
std::optional<MailDraft> Bordereau::mail(TDMTab& dm, const QList<SendListRow>& marked, int company, int codUs, int codUsu,
                                         const QDateTime& when)
{
    QSqlQuery rep = Sql::exec(dm.KalmetQuibTransFB(), QStringLiteral("select NOME, EMAIL from REPRES where CODIGO = :Codigo"),
                              {{QStringLiteral("Codigo"), company}});
    // A company without a row in REPRES does not stop the work: the name and the recipient are
    // left empty.
    const bool found = rep.next();
    const QString nome = found ? rep.value(0).toString() : QString();
    const QString email = found ? rep.value(1).toString() : QString();
    const QString agency = Sql::scalar(dm.KalmetQuibTransFB(), QStringLiteral("select NOME from USUARIO where CODIGO = :Codigo"),
                                       {{QStringLiteral("Codigo"), codUs}}).toString();

    if (!AppPaths::ensureDir(AppPaths::emailDir()))
        throw DbError(QStringLiteral("Não Pude Criar o diretório ") + AppPaths::emailDir());
    const QString pdf = AppPaths::emailDir() + u'/' + baseName(when) + QStringLiteral(".pdf");
    prepare(marked, nome, when.date()).writePdf(pdf, false, QStringLiteral("FRBordero"));

    const QString list = AppPaths::findIgnoringCase(AppPaths::emailDir() + u'/' + OrderBatchSender::attachmentListName(codUsu));
    QString why;
    if (!OrderMailHandOff::removeHandOffFile(list, QStringLiteral("HOUVE UM PROBLEMA COM O ARQUIVO A ANEXAR.. "), &why)) {
        Messages::showMessageForm(why);
        return std::nullopt;
    }
    // QSaveFile puts the new list in place only at commit, so a failed write leaves no
    // half-written list behind. The list holds one line, the PDF's path in Windows-1252.
    QSaveFile f(AppPaths::emailDir() + u'/' + OrderBatchSender::attachmentListName(codUsu));
    if (!f.open(QIODevice::WriteOnly) || f.write(cp1252::encode(pdf) + "\r\n") < 0 || !f.commit()) {
        Messages::showMessageForm(QStringLiteral("HOUVE UM PROBLEMA COM O ARQUIVO A ANEXAR.."));
        return std::nullopt;
    }
    MailDraft d;
    d.to = email;
    d.subject = QStringLiteral("BORDERÔ de ") + agency;
    d.body = QStringLiteral("RELAÇÃO DE PEDIDOS");
    d.useListFile = true;
    return d;
}

} // namespace Mail

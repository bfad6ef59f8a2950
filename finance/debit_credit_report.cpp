/*
 * Makes the debit and credit report and, on request, its e-mail. A request becomes a statement
 * through debCreSelect; prepare runs it, fills the template and returns finished pages.
 * prepareMail builds on prepare: it writes those pages as a PDF, then the attachment list, and
 * last fills the draft. Database failures in the entries stop the report, while a missing agency
 * name only leaves its place blank.
 */
#include "finance/debit_credit_report.h"

#include "data/best_effort.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/record_in_use.h"
#include "data/shared_query.h"
#include "finance/report_mail.h"
#include "platform/core/app_paths.h"
#include "platform/report/dataset.h"
#include "platform/report/report.h"
#include "ui/calendar_dates.h"
#include "ui/messages.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>

// the resources of a static library are linked only when referenced (outside any namespace)
static void initDebitCreditResources() { Q_INIT_RESOURCE(debit_credit); }

QString DebitCreditReport::templatePath()
{
    // The comma expression registers the resource the first time through, and the static makes
    // later calls skip it. The path below cannot be opened before that has happened.
    static const bool once = (initDebitCreditResources(), true);
    Q_UNUSED(once);
    return QStringLiteral(":/finance/debit_credit_109.json");
}

DebCreStatement DebitCreditReport::statement(const DebitCreditRequest& r)
{
    DebCreSelection s;
    s.seller = r.seller;
    s.sit = debCreStatus(r.situation);
    s.dateColumn = QStringLiteral("DATVEN");
    s.from = CalendarDates::fromField(r.from);
    s.to = CalendarDates::fromField(r.to);
    // An unreadable date must give an empty report, not one that silently covers all dates.
    s.dropUnreadableRange = false;
    s.orderBy = QStringLiteral("DATVEN, ID");
    return debCreSelect(s);
}

QString DebitCreditReport::situationMemo(int situation)
{
    switch (situation) {
    case DebitCreditRequest::Open: return QStringLiteral("EM ABERTOS");
    case DebitCreditRequest::Settled: return QStringLiteral("QUITADOS");
    default: return QStringLiteral("TODOS");
    }
}

QString DebitCreditReport::baseName(const QString& caption, const QDateTime& when)
{
    return ReportMail::baseName(QStringLiteral("DebCreVen_"), caption, when);
}

QString DebitCreditReport::agencyName()
{
    return bestEffort("the agency's name in the debit/credit heading and mail subject", [&] {
               return Sql::scalar(dm_.KalmetQuibTransFB(), QStringLiteral("select NOME from USUARIO where CODIGO = :Codigo"),
                                  {{QStringLiteral(":Codigo"), codUs_}})
                   .toString();
           })
        .value_or(QString());
}

report::PreparedReport DebitCreditReport::prepare(const DebitCreditRequest& r, const QDate& printDate)
{
    const DebCreStatement st = statement(r);
    // walked by the data band and looked back on: a scrollable result
    QSqlQuery q(dm_.KalmetQuib());
    if (!q.prepare(st.sql))
        throwDbError(QStringLiteral("ERRO NO COMANDO"), q.lastError());
    // The bindings come from the map built with the SQL, so a filter that was left out has neither
    // a placeholder nor a value.
    for (auto it = st.params.cbegin(); it != st.params.cend(); ++it)
        q.bindValue(it.key(), it.value());
    if (!q.exec())
        throwDbError(QStringLiteral("ERRO NO BANCO DE DADOS"), q.lastError());
    report::SqlQueryDataset entries(q);

    report::MemoryDataset agency({QStringLiteral("NOME")});
    agency.addRow({agencyName()});
    // The agency's single row is made current by hand, so its field has a row to read from without
    // a band walking this dataset.
    agency.setCurrentRow(0);

    report::Report rep = report::Report::fromFile(templatePath());
    rep.text(QStringLiteral("PeriodoRel")).setText(r.from + QStringLiteral(" A ") + r.to);
    // Without a seller filter the caption would be the label's no-filter text, so the heading is
    // left blank instead.
    rep.text(QStringLiteral("FilVenR")).setText(r.seller != 0 ? r.sellerCaption : QString());
    rep.text(QStringLiteral("SitRel")).setText(situationMemo(r.situation));
    // The report is given the addresses of local datasets, and entries reads from the local query.
    // rep.prepare() therefore has to run before this method returns; the report itself must not
    // outlive it.
    rep.setDataset(QStringLiteral("frxDBDatasetCapPed"), &entries);
    rep.setDataset(QStringLiteral("frxDBDatasetUsu"), &agency);
    if (printDate.isValid())
        rep.setPrintDate(printDate);
    return rep.prepare();
}

QString DebitCreditReport::sellerEmail(int seller)
{
    // without a seller filter the report is nobody's in particular
    if (seller == 0)
        return {};
    return Sql::scalar(dm_.KalmetQuibTransFB(), QStringLiteral("select EMAIL from VENDEDOR where CODIGO = :Codigo"),
                       {{QStringLiteral(":Codigo"), seller}})
        .toString()
        .trimmed();
}

std::optional<DebitCreditReport::MailHandOff> DebitCreditReport::prepareMail(const DebitCreditRequest& r, int codUsu,
                                                                             const QDateTime& when)
{
    const QString dir = AppPaths::emailDir();
    // The folder has to exist before the PDF is written into it.
    if (!AppPaths::ensureDir(dir))
        throw DbError(QStringLiteral("Não Pude Criar o diretório ") + QDir::toNativeSeparators(dir));
    MailHandOff out;
    // For the caption SEM FILTRO on 5 March 2024 at 14:07:09 the name is
    // DebCreVen_SEM_FILTRO_05032024140709.pdf. The print date comes from the same moment, so the
    // two agree.
    out.pdfPath = dir + u'/' + baseName(r.sellerCaption, when) + QStringLiteral(".pdf");
    prepare(r, when.date()).writePdf(out.pdfPath, true, QStringLiteral("DebCreVen"));

    const QString why = ReportMail::writeAttachmentList(codUsu, out.pdfPath);
    // A non-empty text is the reason the list was not written. The user has seen it by the time
    // nothing is returned, so the caller need not report it again; the PDF stays in the folder.
    if (!why.isEmpty()) {
        Messages::showMessageForm(why);
        return std::nullopt;
    }

    out.draft.body = QStringLiteral("RELAÇÃO DE DÉBITO/CRÉDITO");
    out.draft.to = sellerEmail(r.seller);
    out.draft.subject = QStringLiteral("Relatório de débito/crédito ") + r.from + QStringLiteral(" A ") + r.to +
                        QStringLiteral(" - ") + agencyName();
    // The draft does not carry the PDF's path; the attachment travels through the list file
    // written above.
    out.draft.useListFile = true;
    return out;
}

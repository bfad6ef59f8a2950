/*
 * Reads one seller's quota rows of a year, has the realised figures worked out for them and keeps
 * for print the rows of the ticked months. make156 ties the steps together: its check refuses a
 * request without a seller or a usable year, gather156 fills the result, the layout hooks
 * hideEmptyTrios into the template, and mail156 turns a finished result into a PDF and a mail
 * draft. The seller's address travels from gathering to mailing in the result's totals, so mail156
 * takes it from there instead of querying for it.
 */
#include "reports/quotas/seller_quota_performance_156_gathering.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "finance/report_mail.h"
#include "platform/core/app_paths.h"
#include "platform/report/report.h"
#include "reports/frame/report_run.h"
#include "reports/quotas/quota_reports.h"
#include "ui/lookup_filter.h"


#include <QDir>

namespace reports {
namespace {

using namespace quotas;


// The key of a month's check box, so March gives "M3". make156 creates the options under this key
// and gather156 looks them up by it; both must keep going through here.
QString monthBox(int m) { return QStringLiteral("M%1").arg(m); }
const QString kSellerEmail = QStringLiteral("EmailVen"); // the result's total with the seller's address

ReportResult gather156(ReportRun& run)
{
    const ReportRequest& q = run.request();
    // The definition's check refuses a year that yearOf cannot read, so 0 is only a fallback. Qt's
    // calendar has no year 0, and the dates built from it below would be invalid.
    const int year = yearOf(q.text(kYear)).value_or(0);
    QuotaRealisation realisation(run.dm({DbId::Main, DbId::Trans}));
    QuotaOptions o;
    o.variant = QuotaVariant::SellerReport;
    o.seller = q.code(QStringLiteral("seller"));
    // Index 1 is the second entry of the Status choice in make156, so the order of that list
    // matters here.
    o.sentOnly = q.choice(QStringLiteral("Status")) == 1;
    o.withoutTaxes = q.ticked(QStringLiteral("Ipi"));
    const int company = q.code(QStringLiteral("company"));

    // the year's rows, January to December
    QString where = QStringLiteral(" where VEN = :Ven and DATAINICIAL between :De and :Ate");
    QVariantMap p{{QStringLiteral(":Ven"), o.seller}, {QStringLiteral(":De"), QDate(year, 1, 1)},
                  {QStringLiteral(":Ate"), QDate(year, 12, 31)}};
    // Company 0 stands for all companies, as the filter's caption tells the user; the condition
    // and its bound value are added together or not at all.
    if (company != 0) {
        where += QStringLiteral(" and REPRES = :Rep");
        p.insert(QStringLiteral(":Rep"), company);
    }
    const QList<QuotaTarget> rows =
        realisation.rows(QStringLiteral("COTREAVEN"), where, p, QStringLiteral("VEN, REPRES, ID"));
    // The figures come back in step with the rows: done.at(i) is read below as the result of
    // rows.at(i). The rows of unticked months go through here too.
    const QList<QuotaRealised> done =
        realiseOrSay(realisation, QStringLiteral("COTREAVEN"), rows, o, [&run] { run.step(); });

    // names once from the transfer database
    QHash<int, QString> companies, sellers;
    QSqlQuery c = run.exec(DbId::Trans, QStringLiteral("select CODIGO, NOME from REPRES"));
    while (c.next())
        companies.insert(c.value(0).toInt(), c.value(1).toString());
    // the seller's address read with the name: the mail is written off the window's thread
    QString email;
    QSqlQuery s = run.exec(DbId::Trans, QStringLiteral("select CODIGO, NOME, EMAIL from VENDEDOR where CODIGO = :Ven"),
                           {{QStringLiteral(":Ven"), o.seller}});
    while (s.next()) {
        sellers.insert(s.value(0).toInt(), s.value(1).toString());
        // With no matching seller row the address stays empty, and the mail draft then starts
        // without a recipient.
        email = s.value(2).toString().trimmed();
    }

    // every row is stored; the months ticked print
    ReportResult r = resultOf(sellerQuotaPerformance156());
    for (int i = 0; i < rows.size(); ++i) {
        const QuotaTarget& t = rows.at(i);
        // Only the start date decides the month: a quota starting on 20 March prints when "M3" is
        // ticked. Skipping inside the loop, rather than thinning out the rows beforehand, keeps i
        // valid for both lists.
        if (!q.ticked(monthBox(t.dataInicial.month())))
            continue;
        auto row = r.rows.add();
        quotaRow(row, t, done.at(i));
        // A code missing from the registry gives an empty name, and the row still prints.
        row.set("NOMVEN", sellers.value(t.ven)).set("NOMREP", companies.value(t.repres));
    }
    r.totals.insert(kSellerEmail, email);
    r.statements = realisation.statements() + run.statements();
    return r;
}

// A trio prints only where its quota is not 0: read from the row the band prints, in place.
void hideEmptyTrios(report::Report& rep, const QString& dataset)
{
    rep.setBeforePrint(QStringLiteral("MasterData1"), [dataset](report::PrintEvent& e) {
        const report::Dataset* rows = e.report.dataset(dataset);
        if (!rows || !rows->hasRow())
            return;
        // The two trios are judged apart. With COTAVALOR 1000 and COTAQTD 0, the three value
        // objects show and the three quantity objects are hidden for that row.
        const bool value = !Money::fromVariant(rows->value(QStringLiteral("COTAVALOR"))).isZero();
        const bool qtd = !Money::fromVariant(rows->value(QStringLiteral("COTAQTD"))).isZero();
        for (const char* n : {"CotVal", "CotValRea", "PerVal"})
            if (report::ReportObject* o = e.report.find(QLatin1String(n)))
                o->setVisible(value);
        for (const char* n : {"CotQtd", "CotQtdRea", "PerQtd"})
            if (report::ReportObject* o = e.report.find(QLatin1String(n)))
                o->setVisible(qtd);
    });
    // set from each row afresh: a page may be drawn again on its own
    rep.setHooksReplay(true);
}

// Gives the draft, or nothing with the reason in `why`. The PDF is written before the attachment
// list that names it, and the draft points to that list through useListFile.
std::optional<MailDraft> mail156(const ReportRequest& q, const ReportResult& result, const QString& agency, QString* why)
{
    const QString dir = AppPaths::emailDir();
    if (!AppPaths::ensureDir(dir)) {
        *why = QStringLiteral("Não Pude Criar o diretório ") + QDir::toNativeSeparators(dir);
        return std::nullopt;
    }
    const QDateTime now = QDateTime::currentDateTime();
    const QString pdf = dir + u'/' + ReportMail::baseName(QStringLiteral("CotasVen_"), q.label(QStringLiteral("seller")), now) +
                        QStringLiteral(".pdf");
    // The pages are prepared from a copy, so the caller's result stays as it was gathered.
    ReportResult copy = result;
    preparePages(sellerQuotaPerformance156(), q, copy, agency, now.date()).writePdf(pdf, true, QStringLiteral("CotasVen"));
    const QString trouble = ReportMail::writeAttachmentList(q.codUsu, pdf);
    if (!trouble.isEmpty()) {
        *why = trouble;
        return std::nullopt;
    }
    MailDraft d;
    d.body = QStringLiteral("RELAÇÃO DE COMISSÃO");
    d.subject = QStringLiteral("Cota de Vendas ");
    d.useListFile = true;
    d.to = result.totals.value(kSellerEmail).toString();
    return d;
}

ReportDefinition make156()
{
    ReportDefinition d;
    d.writes = true;
    d.window = QStringLiteral("TRepForDet156");
    d.title = QStringLiteral("Desepenho de acordo com as cotas por vendedor - 156");
    // a year without rows prints (and mails) an empty report
    d.printsWhenEmpty = true;
    {
        using C = ReportColumn;
        d.columns = {C::integer("VEN").grouped(),
                     C::text("NOMVEN"),
                     C::integer("REPRES").grouped(),
                     C::text("NOMREP")};
        d.columns.list << quotaFigureColumns();
    }
    d.period.present = false;
    d.nameOptions = false;
    d.stoppable = false;
    d.mailOption = true;
    d.printCaption = QStringLiteral("Gera relatório");
    d.filters = {FilterSpec::typed(typedCompany(), "CodigoRep", "SpeedButton7", "LR",
                                   QStringLiteral("Codigo representada (zero para todas)")),
                 FilterSpec::typed(typedSeller(), "CodigoVendedor", "SpeedButton2", "LV",
                                   QStringLiteral("Vendedor"))};
    d.options = {OptionSpec::text(kYear, QStringLiteral("Informe o ano (formato AAAA)"), 6, QStringLiteral("0123456789")),
                 OptionSpec::choice(QStringLiteral("Status"), QStringLiteral("Opção de enviados"),
                                    {QStringLiteral("Todos"), QStringLiteral("Sómente os enviados")}, 0),
                 OptionSpec::check(QStringLiteral("Ipi"), QStringLiteral("Sem Ipi e ST"))};
    // The twelve months start ticked, so an untouched window prints the whole year.
    for (int m = 1; m <= 12; ++m) {
        OptionSpec o = OptionSpec::check(monthBox(m), QStringLiteral("Mês %1").arg(m));
        o.initial = 1;
        d.options << o;
    }
    // nothing changes before the seller and the year are right
    d.check = [](const ReportRequest& q, TDMTab&) -> QString {
        if (q.code(QStringLiteral("seller")) == 0)
            return QStringLiteral("VENDEDOR DEVE SER SELECIONADO");
        return yearOf(q.text(kYear)) ? QString() : kInvalidYear;
    };
    d.gather = gather156;
    d.layout = [](const ReportRequest&, const ReportResult&) {
        LayoutChoice c;
        c.templatePath = templatePath(QStringLiteral("seller_quota_performance_156.json"));
        c.dataset = QStringLiteral("frxDBDatasetCotRea");
        // The dataset name is captured by value because the hook runs after this local choice has
        // been returned.
        c.prepare = [dataset = c.dataset](report::Report& rep) { hideEmptyTrios(rep, dataset); };
        return c;
    };
    d.own.mail = mail156;
    return d;
}

} // namespace

namespace sellerQuota156 {
ReportDefinition definition156() { return make156(); }
} // namespace sellerQuota156

} // namespace reports

#include "printing/print_request.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "data/shared_query.h"
#include "data/shared_query_dataset.h"
#include "orders/service/order_mail_handoff.h"
#include "orders/service/order_print.h"
#include "platform/core/app_paths.h"
#include "platform/core/money.h"
#include "platform/report/report_error.h"
#include "platform/report/report_preview.h"
#include "printing/fill_steps.h"
#include "ui/messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <deque>

PrintRequest::PrintRequest(TDMTab& dm, const DocKind& kind, const PrintProfile& profile)
    : dm_(dm), kind_(kind), profile_(profile) {}

QString PrintRequest::handOffName(int codUsu)
{
    return OrderMailHandOff::printHandOffName(codUsu);
}

QString PrintRequest::pdfBaseName(const QString& prefix, int number, const QDateTime& when)
{
    return prefix + QString::number(number) + u'_' + when.toString(QStringLiteral("ddMMyyyyHHmmss"));
}

static void initPrintingReports()
{
    // the resources of a static library are linked only when referenced
    Q_INIT_RESOURCE(printing_reports);
}

// The template tree: the order set at its root, other kinds' sets in folders below it.
static QString templateRoot()
{
    static const bool once = (initPrintingReports(), true);
    Q_UNUSED(once);
    return QStringLiteral(":/printing");
}

QString PrintRequest::templatePath(const QString& templateName)
{
    return templateRoot() + u'/' + templateName + QStringLiteral(".json");
}

QString PrintRequest::templatePath(const DocKind& kind, const QString& templateName)
{
    if (kind.templateFolder.isEmpty())
        return templatePath(templateName);
    return templateRoot() + u'/' + kind.templateFolder + u'/' + templateName + QStringLiteral(".json");
}

report::Report PrintRequest::openTemplate(const DocKind& kind, const QString& templateName)
{
    const QString path = templatePath(kind, templateName);
    if (kind.templateFolder.isEmpty())
        return report::Report::fromFile(path);
    return report::Report::fromFile(path, templateRoot());
}

QString PrintRequest::noRecipe(int layout, int variant)
{
    return QStringLiteral("o layout %1 com o tipo de endereço %2 não tem modelo de impressão").arg(layout).arg(variant);
}

PrintResult PrintRequest::refuse(const QString& reason)
{
    PrintResult r;
    r.reason = reason;
    r.said = profile_.failure == PrintProfile::FailurePolicy::Message;
    if (r.said)
        Messages::showMessageForm(reason);
    return r;
}

PrintResult PrintRequest::fail(int number, const QString& reason)
{
    PrintResult r;
    r.reason = reason;
    r.said = profile_.failure == PrintProfile::FailurePolicy::Message;
    if (r.said)
        Messages::showMessageForm(QStringLiteral("NÃO FOI POSSÍVEL IMPRIMIR %1 ").arg(kind_.named()) +
                                  QString::number(number) + QStringLiteral(" - ") + reason);
    return r;
}

// The company's address variant (TIPEND), or 1 when the billing and delivery streets are the
// customer's own.
void PrintRequest::chooseAddressVariant()
{
    SharedQuery& cli = dm_.Q(QStringLiteral("QCli"));
    const QString rua = cli.text(QStringLiteral("RUA"));
    auto street = [&](const char* col) {
        QString s = cli.hasRow() && cli.hasColumn(QLatin1String(col)) ? cli.text(QLatin1String(col)) : rua;
        if (s == u"..") s = rua;
        if (s.isEmpty()) s = rua;
        return s;
    };
    const QString billing = street("RUACOB");
    const QString delivery = street("RUAENT");
    const QVariant tipEnd = dm_.Q(QStringLiteral("QRep")).value(QStringLiteral("TIPEND"));
    if (tipEnd.isNull())
        throw report::ReportError(QStringLiteral("o tipo de endereço da representada não foi informado"));
    variant_ = tipEnd.toInt();
    const bool noStreet = kind_.nullStreetKeepsVariant && cli.value(QStringLiteral("RUA")).isNull();
    if (rua == billing && rua == delivery && !noStreet)
        variant_ = 1;
}

// The hand-off file appears whole or not at all: written beside it and renamed into place. Not
// synced to disk as QSaveFile does: the PDF it names is not synced either, and the sync waited
// on the disk at every print. Its part file is made before the PDF is written, so a hand-off
// that cannot be made stops the request before there is a PDF nobody is told of.
namespace {
class HandOffFile {
public:
    explicit HandOffFile(const QString& path)
        : path_(path), part_(path + QStringLiteral(".%1.part").arg(QCoreApplication::applicationPid())), file_(part_) {}
    ~HandOffFile()
    {
        if (!done_) {
            file_.close();
            QFile::remove(part_);
        }
    }
    HandOffFile(const HandOffFile&) = delete;
    HandOffFile& operator=(const HandOffFile&) = delete;

    bool open()
    {
        QFile::remove(part_);
        return file_.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    }
    bool commit(const QByteArray& bytes)
    {
        const bool written = file_.write(bytes) == bytes.size() && file_.flush();
        file_.close();
        // Cleared when the request began; a file there now is another print's, which this replaces.
        if (!written || (QFileInfo::exists(path_) && !QFile::remove(path_)) || !QFile::rename(part_, path_))
            return false;
        done_ = true;
        return true;
    }

private:
    QString path_;
    QString part_;
    QFile file_;
    bool done_ = false;
};
} // namespace

PrintResult PrintRequest::run(int mode, int layout)
{
    return runOn(mode, layout, dm_.Q(kind_.headerQuery).integer(kind_.numberColumn), QString());
}

PrintResult PrintRequest::run(int mode, int layout, int number, const QString& headerTable)
{
    return runOn(mode, layout, number, headerTable);
}

PrintResult PrintRequest::runOn(int mode, int layout, int number, const QString& headerTable)
{
    const bool own = !headerTable.isEmpty();
    if (!own && !dm_.Q(kind_.headerQuery).hasRow())
        return fail(number, QStringLiteral("o documento não está selecionado"));
    PrintGate gate;
    if (std::optional<PrintResult> stop = askGate(number, gate))
        return *stop;
    QString emailDir;
    if (std::optional<PrintResult> stop = prepareFolder(number, emailDir))
        return *stop;
    QCoreApplication::processEvents();
    if (gate.outcome == PrintGate::Outcome::Refuse)
        return refuse(gate.reason);
    try {
        return printDocument(mode, layout, number, headerTable, emailDir);
    } catch (const report::ReportError& e) {
        return fail(number, e.message());
    } catch (const DbError& e) {
        return fail(number, e.display());
    }
}

// The kind's gate, where it has one: a stop ends the request here, a refusal once the folder
// is ready.
std::optional<PrintResult> PrintRequest::askGate(int number, PrintGate& gate)
{
    if (!profile_.gate)
        return std::nullopt;
    try {
        gate = profile_.gate(dm_, kind_, number);
    } catch (const DbError& e) {
        return fail(number, e.display());
    }
    if (gate.outcome == PrintGate::Outcome::Stop)
        return PrintResult{false, QString(), gate.reason};
    return std::nullopt;
}

// The folder the PDF and the hand-off file go to, made where missing, with the user's hand-off
// file cleared: a PDF request writes it again only once the PDF exists.
std::optional<PrintResult> PrintRequest::prepareFolder(int number, QString& emailDir)
{
    try {
        emailDir = profile_.emailFolder ? profile_.emailFolder(dm_) : AppPaths::emailDir();
    } catch (const DbError& e) {
        return fail(number, e.display());
    }
    if (!QDir().mkpath(emailDir))
        return fail(number, profile_.folderFailure.isEmpty()
                                ? QStringLiteral("a pasta \"%1\" não pode ser criada").arg(emailDir)
                                : profile_.folderFailure + QDir::toNativeSeparators(emailDir));
    const QString handOff = AppPaths::findIgnoringCase(emailDir + u'/' + handOffName(session().CodUsu));
    if (profile_.handOff && QFileInfo::exists(handOff) && !QFile::remove(handOff))
        return fail(number, QStringLiteral("o arquivo \"%1\" não pode ser apagado").arg(QFileInfo(handOff).fileName()));
    return std::nullopt;
}

// The connections the print reads: the shared queries' own and the document's.
QList<QSqlDatabase> PrintRequest::readConnections() const
{
    QList<DbId> ids{DbId::Main, DbId::Trans};
    for (const QString& q : {kind_.headerQuery, kind_.itemsQuery})
        if (const std::optional<DbId> id = TDMTab::queryDatabase(q); id && !ids.contains(*id))
            ids << *id;
    QList<QSqlDatabase> out;
    for (const DbId id : ids)
        if (dm_.isConnected(id))
            out << dm_.db(id);
    return out;
}

// The rows read, the recipe chosen, the template filled and its pages made and delivered. The
// reads, from the header to the prepared pages, run in one transaction per connection (one
// snapshot of the document, its statements prepared once): no waiting event runs and nothing
// is said while it is in force.
PrintResult PrintRequest::printDocument(int mode, int layout, int number, const QString& headerTable, const QString& emailDir)
{
    SharedQuery& head = dm_.Q(kind_.headerQuery);
    const bool own = !headerTable.isEmpty();
    std::optional<ReadGuard> reads;
    const auto stop = [&](const QString& reason) {
        reads.reset();
        return fail(number, reason);
    };
    if (own) {
        // the waiting events are handled first: from here to the pages nothing else runs, so
        // no window moves the shared queries the template reads
        QCoreApplication::processEvents();
        reads.emplace(readConnections());
        openHeader(headerTable, number);
        if (!head.hasRow())
            return stop(QStringLiteral("o documento não existe mais"));
    }
    const int company = head.integer(QStringLiteral("CODIGOFORNECEDOR"));
    const CompanyOptions options = CompanyOptions::read(dm_, company);
    loadRows(options);
    if (!own) {
        QCoreApplication::processEvents();
        reads.emplace(readConnections());
    }

    const bool served = profile_.lastLayout < 0 || layout <= profile_.lastLayout;
    const Recipe* recipe = served ? printkind::find(kind_.name, layout, variant_) : nullptr;
    if (!recipe)
        return stop(noRecipe(layout, variant_));
    if (!QFileInfo::exists(templatePath(kind_, recipe->templateName)))
        return stop(QStringLiteral("o modelo %1 do layout %2 não está disponível").arg(recipe->templateName).arg(layout));
    if (!recipe->itemOrder.isEmpty())
        reorderItems(recipe->itemOrder);

    const PrintContext ctx{dm_, kind_, profile_, *recipe, options, customerNumber_, hasCompanyNumber_,
                           mode, layout, variant_, number, company};
    report::Report r = openTemplate(kind_, recipe->templateName);
    std::deque<SharedQueryDataset> datasets;
    report::PreparedReport pages;
    try {
        fillTemplate(r, ctx, datasets);
        pages = r.prepare();
    } catch (const MoneyOverflow&) {
        // the pages walk the items on the shared query: it stands on the one that overflowed
        return stop(overflowReason());
    }
    pages.title = kind_.numberLabel + u' ' + QString::number(number);
    // Hooks read the shared queries; leave the items on their first row as the entry found them.
    dm_.Q(kind_.itemsQuery).first();
    reads.reset();
    for (const QString& n : pages.notices)
        Messages::plain(n, QString(), Messages::Icon::Warning);
    return deliver(mode, number, pages, emailDir);
}

// A figure of the document past what a calculation holds, named by the item the pages stood on
// (a line's product or the sum it was added to), with its quantity and price.
QString PrintRequest::overflowReason() const
{
    const SharedQuery& items = dm_.Q(kind_.itemsQuery);
    if (!items.hasRow())
        return QStringLiteral("um valor passa do limite de cálculo");
    const auto figure = [&](const char* column, int places) {
        const QVariant v = items.value(QLatin1String(column));
        try {
            const Money m = Money::fromVariant(v);
            return m.toString(places < 0 ? (m.raw() % Money::kScale == 0 ? 0 : 3) : places);
        } catch (const MoneyOverflow&) {
            // past even a four-decimal value: the figure as the row holds it
            return QString::number(v.toDouble(), 'f', 0);
        }
    };
    return QStringLiteral("o item %1 (%2) passa do limite de cálculo: %3 x %4")
        .arg(items.text(QStringLiteral("ITEM")), items.text(QStringLiteral("PRODUTO")).trimmed(), figure("QTDTOTAL", -1),
             figure("PRECOUNITARIO", 2));
}

// The datasets linked, the recipe's fill steps run and its before-print steps hooked: every
// step before the first band, then only those that depend on the band or its row. `datasets`
// and `ctx` outlive the pages.
void PrintRequest::fillTemplate(report::Report& r, const PrintContext& ctx, std::deque<SharedQueryDataset>& datasets)
{
    const Recipe& recipe = ctx.recipe;
    for (const QVector<DatasetLink>* links : {&kind_.links, &recipe.links})
        for (const DatasetLink& link : *links) {
            datasets.emplace_back(dm_.Q(link.query));
            r.setDataset(link.name, &datasets.back());
        }
    QVector<RecipeStep> steps = recipe.steps;
    if (profile_.adjustSteps)
        profile_.adjustSteps(recipe, steps);
    for (const RecipeStep& st : steps)
        fillsteps::run(st, ctx, r);
    const QVector<RecipeStep> pre = recipe.prePrint;
    QVector<RecipeStep> perBand;
    for (const RecipeStep& st : pre)
        if (!fillsteps::prePrintsOnce(st.id))
            perBand << st;
    r.setBeforePrint([&ctx, pre, perBand, first = true](report::PrintEvent& e) mutable {
        fillsteps::prePrint(first ? pre : perBand, ctx, e);
        first = false;
    });
}

// Mode 9 writes the PDF and its hand-off file; any other mode shows the preview.
PrintResult PrintRequest::deliver(int mode, int number, const report::PreparedReport& pages, const QString& emailDir)
{
    PrintResult result;
    if (mode == 9 && !profile_.previewOnly) {
        const QString base = pdfBaseName(profile_.pdfPrefix.isEmpty() ? kind_.pdfPrefix : profile_.pdfPrefix, number,
                                         QDateTime::currentDateTime());
        const QString pdf = emailDir + u'/' + base + QStringLiteral(".pdf");
        const QString handOffUnwritable = QStringLiteral("o arquivo \"%1\" não pode ser gravado").arg(handOffName(session().CodUsu));
        std::optional<HandOffFile> handOff;
        if (profile_.handOff) {
            handOff.emplace(emailDir + u'/' + handOffName(session().CodUsu));
            if (!handOff->open())
                return fail(number, handOffUnwritable);
        }
        pages.writePdf(pdf, kind_.archivalPdf, pages.name);
        result.pdfPath = pdf;
        if (handOff && !handOff->commit(base.toLatin1() + "\r\n"))
            return fail(number, handOffUnwritable);
    } else {
        report::showPreview(pages);
    }
    result.done = true;
    return result;
}

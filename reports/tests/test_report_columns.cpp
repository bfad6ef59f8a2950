// The columns each report window declares are the one source of its prints' fields and its
// workbooks' cells: every field a template prints names a declared column and states no other
// format than the column's; every workbook cell is of the column's type with its format; a
// ratio's total comes from the sums.
#include "bulk_orders_fixture.h"
#include "frame_part.h"
#include "commission_fixture.h"
#include "heard_names.h"
#include "report_templates.h"

#include "platform/report/report.h"
#include "platform/report/report_error.h"
#include "platform/sheet/xlsx_writer.h"
#include "platform/report/report_preview.h"
#include "reports/frame/report_run.h"
#include "reports/frame/report_window.h"
#include "reports/orders/products_sold.h"
#include "reports/reports.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"
#include "ui/period_fields.h"
#include "ui/window_registry.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDirIterator>
#include <QJsonArray>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include <cmath>

using namespace reports;
using namespace reporttests;

namespace {

using UndeclaredColumns = HeardNames<struct UndeclaredColumnsTag>;

// Stands in for the desktop's opener of the workbooks, keeping the last path.
class ColumnsSheetOpener : public QObject {
    Q_OBJECT
public:
    ColumnsSheetOpener() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~ColumnsSheetOpener() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QString last;
public slots:
    void open(const QUrl& url) { last = url.toLocalFile(); }
};

// The workbook's cells from `titleRow` on, read back by openpyxl: per row, per column, the value's
// kind ("n" number, "d" date, "s" text, "" empty), the number format and the text.
QJsonArray readCells(const QString& path, int titleRow, int rows, int columns)
{
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral("-c"),
              QStringLiteral("import datetime,json,sys,openpyxl\n"
                             "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
                             "t,n,c=int(sys.argv[2]),int(sys.argv[3]),int(sys.argv[4])\n"
                             "out=[]\n"
                             "for r in range(t,t+n):\n"
                             "  line=[]\n"
                             "  for k in range(1,c+1):\n"
                             "    v=ws.cell(row=r,column=k)\n"
                             "    x=v.value\n"
                             "    kind='' if x is None else 'd' if isinstance(x,datetime.datetime) else 's' if isinstance(x,str) else 'n'\n"
                             "    line.append([kind,v.number_format,'' if x is None else str(x)])\n"
                             "  out.append(line)\n"
                             "print(json.dumps(out))\n"),
              path, QString::number(titleRow), QString::number(rows), QString::number(columns)});
    if (!py.waitForFinished(60000) || py.exitCode() != 0)
        return {};
    return QJsonDocument::fromJson(py.readAllStandardOutput()).array();
}

// A run's totals over rows its gathering hands over as they are.
ReportResult totalsOf(const ReportColumns& columns, const ReportTable& rows)
{
    ReportDefinition def;
    def.columns = columns;
    def.gather = [&](ReportRun&) {
        ReportResult r;
        r.rows = rows;
        return r;
    };
    TestDb db;
    const ReportRequest q;
    ReportRun run(db.dm(), q);
    return gather(def, run);
}

// The total the workbook writes under a sheet of the one column, as the cell holds it.
double sheetTotal(const ReportColumn& c, const ReportTable& rows)
{
    SheetLayout s;
    s.columns = {SheetColumn::of(c.name)};
    s.firstDataRow = 2;
    s.titleRow = 1;
    const SheetLayout resolved = resolveSheet(ReportColumns{c}, s);
    if (!resolved.columns.at(0).total)
        return -1; // no total: never a figure a test expects
    QTemporaryDir dir;
    sheet::XlsxWriter book;
    writeSheet(resolved, rows, book);
    const QString path = dir.filePath(QStringLiteral("r.xlsx"));
    book.save(path);
    const QJsonArray cells = readCells(path, 2 + rows.rowCount() + 1, 1, 1);
    return cells.at(0).toArray().at(0).toArray().at(2).toString().toDouble();
}

// A figure as the result holds it: a double, or four-place money read as what it holds.
double figure(const QVariant& v)
{
    return v.metaType() == QMetaType::fromType<Money>() ? v.value<Money>().toDouble() : v.toDouble();
}

// A text a clerk reads as a day: "20/12/2025".
bool readsAsDay(const QString& text)
{
    return QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy")).isValid();
}

// The places the first section of a number pattern shows.
int placesOf(const QString& pattern)
{
    const QString first = pattern.section(u';', 0, 0);
    const qsizetype dot = first.indexOf(u'.');
    if (dot < 0)
        return 0;
    int n = 0;
    for (qsizetype i = dot + 1; i < first.size() && (first.at(i) == u'0' || first.at(i) == u'#'); ++i)
        ++n;
    return n;
}

// A double just under the half of the last place its pattern shows, whose fifth decimal carries
// into that half at four places (8137,25 + 0,0049996 at two places): rounded once it prints the
// places as they stand, rounded to four places first it prints one more in the last place (a
// pattern of four places shows the value just under its half, as its one rounding leaves it).
struct RealCase {
    double value = 0;
    QString once, twice;
};
RealCase realCase(const QString& pattern)
{
    const int places = std::min(placesOf(pattern), 4);
    const double unit = std::pow(10.0, -places);
    const double base = 8137.0 + std::floor(0.25 / unit + 1e-9) * unit;
    RealCase c;
    c.value = base + unit * 0.49996;
    c.once = report::formatNumber(Money::fromDouble(base), pattern);
    c.twice = report::formatNumber(Money::fromDouble(base + unit), pattern);
    return c;
}

// The declared real columns of a set, a family's members each.
QStringList realFields(const ReportColumns& columns)
{
    QStringList out;
    for (const ReportColumn& c : columns.list) {
        if (c.type != ReportColumn::Type::Real)
            continue;
        if (c.family())
            for (int k = 1; k <= (c.members ? c.members : 12); ++k)
                out << c.member(k);
        else
            out << c.name;
    }
    return out;
}

// The real fields a template prints on its lines, each as its column declares.
QStringList printedReals(const QString& templatePath, const QString& dataset, const ReportColumns& columns)
{
    QStringList out;
    try {
        const report::Report rep = report::Report::fromFile(templatePath);
        for (const ColumnObject& o : columnObjects(rep, dataset, columns))
            if (!o.total && o.column->type == ReportColumn::Type::Real)
                if (const auto* b = dynamic_cast<const report::DataBinding*>(o.object))
                    out << b->field();
    } catch (const std::exception&) {
        // a template that does not load fails templateFieldsAreDeclared
    }
    return out;
}

} // namespace

class TestReportColumns : public QObject {
    Q_OBJECT
private slots:
    void templateFieldsAreDeclared_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("templatePath");
        QTest::addColumn<QString>("dataset");
        QTest::addColumn<bool>("items");
        for (const auto& [name, def] : reportWindows())
            for (const Printed& p : printedBy(def))
                QTest::newRow(qPrintable(name + u' ' + QFileInfo(p.templatePath).fileName() + u' ' + p.dataset))
                    << name << p.templatePath << p.dataset << p.items;
        for (const QStringList& e : kChosenElsewhere)
            QTest::newRow(qPrintable(e.at(0) + u' ' + QFileInfo(e.at(1)).fileName() + u' ' + e.at(2)))
                << e.at(0) << e.at(1) << e.at(2) << false;
    }
    void templateFieldsAreDeclared()
    {
        QFETCH(QString, window);
        QFETCH(QString, templatePath);
        QFETCH(QString, dataset);
        QFETCH(bool, items);
        const std::optional<ReportDefinition> windowDef = reportWindow(window);
        QVERIFY(windowDef);
        const ReportDefinition& def = *windowDef;
        const QString file = QFileInfo(templatePath).fileName();
        std::optional<report::Report> loaded;
        try {
            loaded.emplace(report::Report::fromFile(templatePath));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
        report::Report& rep = *loaded;
        const ReportColumns& columns = items ? def.itemColumns : def.columns;
        QStringList undeclared, found;
        for (const TemplateField& f : templateFields(rep, dataset)) {
            const ReportColumn* c = columns.find(f.field);
            if (!c) {
                if (!undeclared.contains(f.field))
                    undeclared << f.field;
                continue;
            }
            // a total of a ratio is recomputed from its sums, never printed as a sum of rows
            if (!f.condition && f.total && c->total == ReportColumn::Total::Ratio)
                found << file + u'|' + f.object + u'|' + c->name + QStringLiteral("|soma de uma razão");
        }
        QVERIFY2(undeclared.isEmpty(), qPrintable(QStringLiteral("não declaradas: ") + undeclared.join(QStringLiteral(", "))));
        // what prints one column, its field or its total, takes the column's format: the template
        // states none of its own
        for (const ColumnObject& o : columnObjects(rep, dataset, columns))
            if (const auto* text = dynamic_cast<const report::TextObject*>(o.object); text && !text->format().isNone())
                found << file + u'|' + o.object->name() + u'|' + o.column->name + u'|' + text->format().pattern + u'|'
                             + (o.total ? totalFormat(*o.column) : displayFormat(*o.column)).pattern;
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral("; "))));
    }

    // Every template in the tree is one some window prints.
    void everyTemplateIsPrinted()
    {
        QSet<QString> printed;
        for (const auto& [name, def] : reportWindows())
            for (const Printed& p : printedBy(def))
                printed << QFileInfo(p.templatePath).fileName();
        for (const QStringList& e : kChosenElsewhere)
            printed << QFileInfo(e.at(1)).fileName();
        // a template others are built on counts as printed with them
        for (const QString& f : QSet<QString>(printed)) {
            QDirIterator it(QStringLiteral(":/reports"), {f}, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                QFile file(it.next());
                if (file.open(QIODevice::ReadOnly))
                    if (const QString base = QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String("base")).toString();
                        !base.isEmpty())
                        printed << base;
            }
        }
        QStringList missing;
        for (const QString& root : {QStringLiteral(":/reports")}) {
            QDirIterator it(root, {QStringLiteral("*.json")}, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString f = QFileInfo(it.next()).fileName();
                if (!printed.contains(f))
                    missing << f;
            }
        }
        missing.sort();
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
    }

    // Each window's "PARA O EXCEL" over a small agency: the titles are the columns' captions (or
    // the sheet's own), numbers and dates are number and date cells with the column's format,
    // texts are texts, and no sheet column names an undeclared one.
    void workbookCellsFollowColumns_data()
    {
        QTest::addColumn<QString>("name");
        // the windows whose sheet names its columns (a workbook of a shape of its own has none)
        for (const auto& [name, def] : reportWindows())
            if (def.sheet && !sheetOf(def, panelRequests(def).first(), ReportResult{}).columns.isEmpty())
                QTest::newRow(qPrintable(name)) << name;
    }
    void workbookCellsFollowColumns()
    {
        QFETCH(QString, name);
        TestDb db;
        seedBulkOrders(db, 20);
        insertHeader(db, "ORCCAP", {501, 1, 10, "2025-12-02", "", 1100, 80, 20, 2, 4711, 1});
        commissiontest::movement(db, {.pedido = kBulkFirstOrder, .date = {2025, 12, 10}, .customer = kBulkFirstCustomer,
                                      .seller = 5, .company = 1, .comPedido = 10, .comVendedor = 5});
        {
            // the customers' registration days, so a sheet that shows them writes a day
            QSqlQuery u(db.dm().db(DbId::Main));
            QVERIFY(u.exec(QStringLiteral("update CLIENTE set DATACADASTRO = '2025-11-03'")));
        }
        MessageRecorder rec;
        ColumnsSheetOpener opener;
        UndeclaredColumns::clear();
        QPointer<QWidget> w = windowRegistry().open(name);
        auto* report = qobject_cast<ReportWindow*>(w.data());
        QVERIFY(report);
        report->show();
        // the customers without a purchase are those of December looked at in November
        const bool before = name == QLatin1String("TRepForDet123");
        report->setPeriodText(before ? QStringLiteral("01/11/2025") : QStringLiteral("01/12/2025"), before ? QStringLiteral("30/11/2025") : QStringLiteral("31/12/2025"));
        for (PeriodFields* pair : report->periodPairs()) {
            pair->start()->setText(QStringLiteral("01/12/2025"));
            pair->end()->setText(QStringLiteral("31/12/2025"));
        }
        // the windows that need them have the company and its collection
        for (const FilterSpec& f : report->definition().filters) {
            if (!f.kind)
                continue;
            if (f.kind->name == QLatin1String("company"))
                report->setFilter(f.kind->name, 1, QStringLiteral("EMPRESA 1"));
            else if (f.kind->name.startsWith(QLatin1String("collection")))
                report->setFilter(f.kind->name, 0, QStringLiteral("VERAO"), QStringLiteral("VERAO"));
        }
        const ModalCloser closer(w);
        undeclaredColumn = UndeclaredColumns::hear;
        QPushButton* b = reporttests::frameButton(*report, "SpeedButton2");
        QVERIFY(b && b->isVisibleTo(report) && b->isEnabled());
        QTest::mousePress(b, Qt::LeftButton);
        QTest::qWait(10);
        QTest::mouseRelease(b, Qt::LeftButton);
        undeclaredColumn = nullptr;
        QVERIFY2(UndeclaredColumns::taken().isEmpty(), qPrintable(UndeclaredColumns::taken().join(QStringLiteral(", "))));
        QVERIFY2(!opener.last.isEmpty() && report->lastResult(), qPrintable(rec.texts().join(u'\n')));
        ReportRequest req = report->request();
        if (report->definition().sheetRequest)
            req = report->definition().sheetRequest(req);
        const SheetLayout layout = sheetOf(report->definition(), req, *report->lastResult());
        const int rows = std::min<int>(int(report->lastResult()->rows.rows.size()), 5);
        QVERIFY2(rows > 0, "a workbook without lines shows no cell");
        const QJsonArray cells =
            readCells(opener.last, layout.titleRow, layout.firstDataRow - layout.titleRow + rows, int(layout.columns.size()));
        delete w.data();
        QVERIFY(!cells.isEmpty());
        const QJsonArray titles = cells.at(0).toArray();
        for (int c = 0; c < layout.columns.size(); ++c) {
            const SheetColumn& col = layout.columns.at(c);
            QCOMPARE(titles.at(c).toArray().at(2).toString(), col.title);
            for (int r = layout.firstDataRow - layout.titleRow; r < cells.size(); ++r) {
                const QJsonArray cell = cells.at(r).toArray().at(c).toArray();
                const QString kind = cell.at(0).toString(), format = cell.at(1).toString();
                const QString where = QStringLiteral("%1 linha %2").arg(col.field).arg(layout.titleRow + r);
                switch (col.cell) {
                case SheetColumn::Cell::Number:
                    QVERIFY2(kind == QLatin1String("n"), qPrintable(where));
                    QCOMPARE(format, col.format.isEmpty() ? QStringLiteral("General") : col.format);
                    break;
                case SheetColumn::Cell::Date:
                    // a text that is no day ("SEM DATA") stays the text it is
                    QVERIFY2(kind == QLatin1String("d") || kind.isEmpty()
                                 || (kind == QLatin1String("s") && !readsAsDay(cell.at(2).toString())),
                             qPrintable(where));
                    if (kind == QLatin1String("d"))
                        QCOMPARE(format, col.format);
                    break;
                case SheetColumn::Cell::Text:
                    QVERIFY2(kind == QLatin1String("s") || kind.isEmpty(), qPrintable(where));
                    // a day is a date cell, never its text
                    QVERIFY2(!readsAsDay(cell.at(2).toString()), qPrintable(where + u' ' + cell.at(2).toString()));
                    break;
                }
            }
        }
    }

    // What prints one column takes the column's format, whatever the template states: its field
    // the column's format, its total the column's total format, or the layout's where it departs.
    void objectsTakeTheColumnsFormat_data()
    {
        QTest::addColumn<bool>("total");
        QTest::addColumn<QString>("templateFormat");
        QTest::addColumn<QString>("columnTotal");
        QTest::addColumn<QString>("layoutTotal");
        QTest::addColumn<QString>("printed");
        QTest::newRow("campo") << false << QString() << QString() << QString() << QStringLiteral("1.234,50");
        QTest::newRow("campo com formato próprio") << false << QStringLiteral("0.0") << QString() << QString()
                                                   << QStringLiteral("1.234,50");
        QTest::newRow("total") << true << QStringLiteral("0.0") << QString() << QString() << QStringLiteral("1.234,50");
        QTest::newRow("total no formato dos totais") << true << QString() << QStringLiteral("#,##0") << QString()
                                                     << QStringLiteral("1.235");
        QTest::newRow("total no formato da camada") << true << QString() << QStringLiteral("#,##0") << QStringLiteral("0.0")
                                                    << QStringLiteral("1234,5");
    }
    void objectsTakeTheColumnsFormat()
    {
        QFETCH(bool, total);
        QFETCH(QString, templateFormat);
        QFETCH(QString, columnTotal);
        QFETCH(QString, layoutTotal);
        QFETCH(QString, printed);
        QTemporaryDir dir;
        QJsonObject value{{"type", "text"}, {"name", "Valor"}, {"left", 0}, {"top", 0}, {"width", 200}, {"height", 14}};
        if (total) {
            value.insert(QStringLiteral("text"), QStringLiteral("[SUM(<frxDBDatasetCapPed.\"Valor\">,MasterData1)]"));
        } else {
            value.insert(QStringLiteral("dataset"), QStringLiteral("frxDBDatasetCapPed"));
            value.insert(QStringLiteral("field"), QStringLiteral("Valor"));
        }
        if (!templateFormat.isEmpty())
            value.insert(QStringLiteral("format"), templateFormat);
        QJsonObject band{{"type", total ? "reportSummary" : "masterData"}, {"name", total ? "ReportSummary1" : "MasterData1"},
                         {"height", 16}, {"objects", QJsonArray{value}}};
        if (!total)
            band.insert(QStringLiteral("dataset"), QStringLiteral("frxDBDatasetCapPed"));
        QJsonArray bands{band};
        if (total)
            bands.prepend(QJsonObject{{"type", "masterData"}, {"name", "MasterData1"}, {"dataset", "frxDBDatasetCapPed"},
                                      {"height", 16}, {"objects", QJsonArray{}}});
        const QJsonObject tpl{{"name", "T"}, {"bands", bands}};
        const QString path = dir.filePath(QStringLiteral("t.json"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(tpl).toJson());
        f.close();
        ReportDefinition def;
        def.columns = {ReportColumn::money("Valor", "VALOR").summed().totalIn(columnTotal)};
        def.layout = [path, layoutTotal](const ReportRequest&, const ReportResult&) {
            LayoutChoice c;
            c.templatePath = path;
            if (!layoutTotal.isEmpty())
                c.totalFormats.insert(QStringLiteral("Valor"), layoutTotal);
            return c;
        };
        ReportResult r = resultOf(def);
        r.rows.add().set("Valor", Money::fromDouble(1234.5));
        report::PreparedReport pages;
        try {
            pages = preparePages(def, ReportRequest{}, r, QStringLiteral("AGÊNCIA"));
        } catch (const report::ReportError& e) {
            QFAIL(qPrintable(e.message()));
        }
        QVERIFY2(!pages.find(printed).empty(), qPrintable(printed + u' ' + QString::fromLatin1(pages.toCsv())));
    }

    // A sheet that states no columns takes the declared ones that have a caption, in their order,
    // less those it leaves out, retitled and reformatted where it says, its further columns after.
    void sheetTakesTheDeclaration()
    {
        using C = ReportColumn;
        const ReportColumns declared{C::integer("PEDIDO", "PEDIDO"), C::text("Chave"), C::text("CLIENTE", "CLIENTE"),
                                     C::money("Valor", "VALOR").summed(), C::date("Data", "DATA"), C::text("Cor#", "COR")};
        SheetLayout s;
        s.leftOut = {QStringLiteral("Data")};
        s.titles.insert(QStringLiteral("CLIENTE"), QStringLiteral("NOME"));
        s.formats.insert(QStringLiteral("Valor"), QStringLiteral("0.0"));
        s.more = {SheetColumn::of("Cor1").titled("AZUL")};
        const SheetLayout r = resolveSheet(declared, s);
        QStringList got;
        for (const SheetColumn& c : r.columns)
            got << c.field + u'|' + c.title + u'|' + c.format + u'|' + QString::number(c.total);
        QCOMPARE(got, (QStringList{"PEDIDO|PEDIDO|0|0", "CLIENTE|NOME||0", "Valor|VALOR|0.0|1", "Cor1|AZUL||0"}));
        // stated, the sheet's columns alone
        SheetLayout own;
        own.columns = {SheetColumn::of("Data"), SheetColumn::of("Chave")};
        QCOMPARE(resolveSheet(declared, own).columns.size(), 2);
    }

    // A share's total is its numerator's sum over its denominator's, whatever the rows' shares.
    void ratioTotalFromSums_data()
    {
        QTest::addColumn<QList<double>>("parts");
        QTest::addColumn<QList<double>>("wholes");
        QTest::addColumn<double>("total");
        // rows 1/2 and 99/100: the mean of the shares would be 74,5
        QTest::newRow("uneven") << QList<double>{1, 99} << QList<double>{2, 100} << 100.0 / 102.0 * 100.0;
        QTest::newRow("one row") << QList<double>{3} << QList<double>{4} << 75.0;
        // parts past the cent: 6,015 over 9, not the 6,03 their printed figures add to
        QTest::newRow("past the cent") << QList<double>{1.005, 2.005, 3.005} << QList<double>{3, 3, 3} << 601.5 / 9.0;
        QTest::newRow("nothing over") << QList<double>{0, 0} << QList<double>{0, 0} << 0.0;
    }
    void ratioTotalFromSums()
    {
        QFETCH(QList<double>, parts);
        QFETCH(QList<double>, wholes);
        QFETCH(double, total);
        const ReportColumn c = ReportColumn::ratio("Perc", "Perc.", "#,##0.00", "Parte", "Todo");
        ReportTable t(ReportColumns{ReportColumn::money("Parte").summed(), ReportColumn::money("Todo").summed(), c});
        for (int i = 0; i < parts.size(); ++i) {
            const Money p = Money::fromDouble(parts.at(i)), wh = Money::fromDouble(wholes.at(i));
            const double share = wholes.at(i) == 0 ? 0 : parts.at(i) / wholes.at(i) * 100;
            t.add().set("Parte", p).set("Todo", wh).set("Perc", Money::fromDouble(share));
        }
        QCOMPARE(columnTotal(c, t).toDouble(), Money::fromDouble(total).toDouble());

        // a run's totals are its columns' rules: the sums, and the share from them
        const ReportResult r = totalsOf({ReportColumn::money("Parte").summed(), ReportColumn::money("Todo").summed(), c}, t);
        QCOMPARE(r.totals.value(QStringLiteral("Perc")).value<Money>().toDouble(), Money::fromDouble(total).toDouble());
        QCOMPARE(r.totals.value(QStringLiteral("Todo")).value<Money>(), t.sum(QStringLiteral("Todo")));

        // the workbook's total under the column is the same figure
        QCOMPARE(sheetTotal(c, t), Money::fromDouble(total).toDouble());
    }

    // A floating-point share's total is the quotient of the sums, a double until shown: 468 of
    // 16 055 is 2,91 in the run's totals and the workbook's cell, never 2,9150 first (2,92).
    void realRatioTotalRoundedOnce()
    {
        ReportColumn c = ReportColumn::ratio("Perc", "Perc.", "#,##0.00", "Parte", "Todo");
        c.type = ReportColumn::Type::Real;
        const ReportColumns declared{ReportColumn::money("Parte").summed(), ReportColumn::money("Todo").summed(), c};
        ReportTable t(declared);
        t.add().set("Parte", Money::fromInt(468)).set("Todo", Money::fromInt(16055)).set("Perc", 468.0 * 100.0 / 16055.0);
        t.add().set("Parte", Money()).set("Todo", Money()).set("Perc", 0.0);
        const double exact = 468.0 * 100.0 / 16055.0;

        QCOMPARE(figure(totalsOf(declared, t).totals.value(QStringLiteral("Perc"))), exact);
        QCOMPARE(QString::number(sheetTotal(c, t), 'f', 6), QStringLiteral("2.914980"));
    }

    // A real column (a share worked out in floating point) prints rounded once, to the places its
    // format shows, in every view of the result: the grid, the workbook's cell (the double itself,
    // its format rounding it) and every template of every window that prints it.
    void realColumnsRoundedOnce_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("templatePath");
        QTest::addColumn<QString>("dataset");
        QTest::addColumn<bool>("items");
        int windows = 0;
        for (const auto& [name, def] : reportWindows()) {
            if (realFields(def.columns).isEmpty() && realFields(def.itemColumns).isEmpty())
                continue;
            ++windows;
            QTest::newRow(qPrintable(name + QStringLiteral(" grade e planilha"))) << name << QString() << QString() << false;
            for (const Printed& p : printedBy(def))
                if (!printedReals(p.templatePath, p.dataset, p.items ? def.itemColumns : def.columns).isEmpty())
                    QTest::newRow(qPrintable(name + u' ' + QFileInfo(p.templatePath).fileName()))
                        << name << p.templatePath << p.dataset << p.items;
        }
        QVERIFY2(windows >= 5, "the windows with real columns are found");
    }
    void realColumnsRoundedOnce()
    {
        QFETCH(QString, window);
        QFETCH(QString, templatePath);
        QFETCH(QString, dataset);
        QFETCH(bool, items);
        const std::optional<ReportDefinition> windowDef = reportWindow(window);
        QVERIFY(windowDef);
        ReportDefinition def = *windowDef;
        const ReportColumns& columns = items ? def.itemColumns : def.columns;
        ReportResult r = resultOf(def);
        ReportTable& table = items ? r.items : r.rows;
        const QStringList reals = realFields(columns);
        {
            auto row = table.add();
            for (const QString& f : reals)
                row.set(f, realCase(columns.find(f)->format).value);
        }
        QStringList wrong;
        if (templatePath.isEmpty()) {
            // the grid
            QTableWidget grid;
            showInGrid(&grid, columns, table);
            for (int k = 0; k < grid.columnCount(); ++k) {
                const ReportColumn& c = columns.list.at(k);
                if (c.type != ReportColumn::Type::Real || c.family())
                    continue;
                const RealCase e = realCase(c.format);
                if (grid.item(0, k)->text() != e.once)
                    wrong << QStringLiteral("grade %1: %2 (%3)").arg(c.name, grid.item(0, k)->text(), e.once);
            }
            // the workbook: every real column a number cell holding the double itself
            SheetLayout s;
            s.titleRow = 1;
            s.firstDataRow = 2;
            s.totals = false;
            for (const QString& f : reals)
                s.columns << SheetColumn::of(f);
            const SheetLayout resolved = resolveSheet(columns, s);
            sheet::XlsxWriter book;
            writeSheet(resolved, table, book);
            QTemporaryDir dir;
            const QString xlsx = dir.filePath(QStringLiteral("r.xlsx"));
            book.save(xlsx);
            const QJsonArray cells = readCells(xlsx, 2, 1, int(reals.size()));
            QVERIFY(!cells.isEmpty());
            for (int k = 0; k < reals.size(); ++k) {
                const double stored = cells.at(0).toArray().at(k).toArray().at(2).toString().toDouble();
                const double given = realCase(columns.find(reals.at(k))->format).value;
                if (std::abs(stored - given) > 1e-9)
                    wrong << QStringLiteral("planilha %1: %2 (%3)").arg(reals.at(k)).arg(stored, 0, 'g', 12).arg(given, 0, 'g', 12);
            }
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
            return;
        }
        // the template as the frame lays it out, over the one row
        const QStringList printed = printedReals(templatePath, dataset, columns);
        def.layout = [templatePath, dataset, items](const ReportRequest&, const ReportResult&) {
            LayoutChoice c;
            c.templatePath = templatePath;
            c.dataset = dataset;
            c.items = items;
            return c;
        };
        report::PreparedReport pages;
        try {
            pages = preparePages(def, requestFor(def), r, QStringLiteral("AGÊNCIA"));
        } catch (const report::ReportError& e) {
            QFAIL(qPrintable(e.message()));
        }
        for (const QString& f : printed) {
            const RealCase e = realCase(columns.find(f)->format);
            // a summed column's total is the sum of the values at four places, as every sum
            if (pages.find(e.once).empty() || (columns.find(f)->total == ReportColumn::Total::None && !pages.find(e.twice).empty()))
                wrong << QStringLiteral("%1: %2 e não %3").arg(f, e.once, e.twice);
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; ")) + u' ' + QString::fromUtf8(pages.toCsv())));
    }

    // A column's total is the exact sum of its stored values: the run's totals (any grid's) and
    // the workbook's total cell hold it, never the sum of the rows rounded to their format's
    // places; only its cell's format rounds it where it is shown.
    void totalsAreExactSums_data()
    {
        QTest::addColumn<bool>("real");
        // the values in ten-thousandths
        QTest::addColumn<QList<int>>("values");
        // each 1,005 shows 1,01, yet the total is 6,015 (rounded to the cent by its print alone)
        QTest::newRow("dinheiro") << false << QList<int>{10050, 20050, 30050};
        QTest::newRow("real") << true << QList<int>{1250, 1250};
        QTest::newRow("negativos") << false << QList<int>{-10050, -10050};
    }
    void totalsAreExactSums()
    {
        QFETCH(bool, real);
        QFETCH(QList<int>, values);
        qint64 exact = 0;
        for (int v : values)
            exact += v;
        const double expected = double(exact) / 10000.0;

        const ReportColumn c = (real ? ReportColumn::real("Valor", "VALOR") : ReportColumn::money("Valor", "VALOR")).summed();
        ReportDefinition def;
        def.columns = {c};
        QTemporaryDir dir;
        ReportResult rows = resultOf(def);
        for (int v : values) {
            if (real)
                rows.rows.add().set("Valor", v / 10000.0);
            else
                rows.rows.add().set("Valor", Money::fromRaw(v));
        }
        def.gather = [rows](ReportRun&) { return rows; };

    // the run's totals
        TestDb db;
        const ReportRequest q;
        ReportRun run(db.dm(), q);
        const ReportResult r = gather(def, run);
        QCOMPARE(r.totals.value(QStringLiteral("Valor")).value<Money>().toDouble(), expected);
        QCOMPARE(columnTotal(c, r.rows).toDouble(), expected);

        // the workbook's total cell
        SheetLayout s;
        s.titleRow = 1;
        s.firstDataRow = 2;
        const SheetLayout resolved = resolveSheet(def.columns, s);
        sheet::XlsxWriter book;
        writeSheet(resolved, r.rows, book);
        const QString xlsx = dir.filePath(QStringLiteral("r.xlsx"));
        book.save(xlsx);
        const QJsonArray cells = readCells(xlsx, 2 + int(values.size()) + 1, 1, 1);
        QVERIFY(!cells.isEmpty());
        QCOMPARE(cells.at(0).toArray().at(0).toArray().at(2).toString().toDouble(), expected);
    }
};

KQ_REGISTER_TEST(TestReportColumns, "test_report_columns");
#include "test_report_columns.moc"

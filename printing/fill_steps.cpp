#include "printing/fill_steps.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "platform/core/app_paths.h"
#include "platform/report/report_error.h"
#include "platform/report/text_map.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

SharedQuery& PrintContext::items() const
{
    if (!items_)
        items_ = &dm.Q(kind.itemsQuery);
    return *items_;
}

namespace fillsteps {

namespace {
// A guarded step adds what the document can do without: its failure leaves that part out and
// goes to the log, and the next step still runs.
void logSkippedStep(const QString& step, const QString& why)
{
    qWarning("etapa \"%s\" da impressão deixada de fora: %s", qUtf8Printable(step), qUtf8Printable(why));
}
void logSkippedStep(const QString& step, const DbError& e)
{
    loggedDetail(QStringLiteral("etapa \"%1\" da impressão deixada de fora: %2").arg(step, e.message()),
                 e.detail().isEmpty() ? e.message() : e.detail());
}


QString arg(const RecipeStep& s, const char* key, const char* fallback = "")
{
    const QVariant v = s.args.value(QLatin1String(key));
    return v.isValid() ? v.toString() : QString::fromLatin1(fallback);
}

// The query stands on a row that has the column.
bool readable(const SharedQuery& q, const QString& name)
{
    return q.hasRow() && q.hasColumn(name);
}

// A column of the current row that must be readable: a missing column is a failure.
QVariant column(SharedQuery& q, const QString& name)
{
    if (!readable(q, name))
        throw report::ReportError(QStringLiteral("A coluna %1 não pôde ser lida em %2.").arg(name, q.name()));
    return q.value(name);
}

int integerOr(SharedQuery& q, const QString& name, int fallback)
{
    const QVariant v = q.value(name);
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    return ok ? n : fallback;
}


// S1: the item-number column, and its title over it or within the whole title line. With
// "independent", each half runs on what the template holds: a missing object skips its half;
// "oneLine": the title line is clipped to its memo, never wrapped.
void s1(const RecipeStep& st, const PrintContext& ctx, report::Report& r)
{
    const bool independent = st.args.value(QStringLiteral("independent")).toBool();
    const QString itemName = arg(st, "item", "Item");
    report::ReportObject* item = r.find(itemName);
    if (!item && !independent)
        throw report::ReportError(itemName);
    if (item)
        item->setVisible(false);
    const bool heading = st.args.contains(QStringLiteral("heading"));
    report::TextObject* line = heading ? r.findText(arg(st, "heading")) : nullptr;
    report::ReportObject* title = heading ? line : r.find(arg(st, "title"));
    if (!title && !independent)
        throw report::ReportError(arg(st, "title"));
    if (line && st.args.value(QStringLiteral("oneLine")).toBool())
        line->setWordWrap(false);
    if (line)
        line->setText(arg(st, "without"));
    else if (title)
        title->setVisible(false);
    const QString flag = column(ctx.dm.Q(QStringLiteral("QRep")), QStringLiteral("ITEM")).toString();
    if (flag != u"S") {
        if (item)
            item->setVisible(true);
        if (line)
            line->setText(arg(st, "with"));
        else if (title)
            title->setVisible(true);
    }
}

void s2(const RecipeStep& st, const PrintContext& ctx, report::Report& r)
{
    SharedQuery& rep = ctx.dm.Q(QStringLiteral("QRep"));
    r.text(arg(st, "quantity", "QtdTot"))
        .setFormat(integerOr(rep, QStringLiteral("CASADECIMAL"), 0) == 1 ? QStringLiteral("##,##0") : QStringLiteral("##,##0.00"));
    const QString values = ctx.option(11) ? QStringLiteral("##,###,##0.0000") : QStringLiteral("##,###,##0.00");
    for (const QString& name : st.args.value(QStringLiteral("values")).toStringList())
        r.text(name).setFormat(values);
}

void s4(const RecipeStep&, const PrintContext& ctx, report::Report& r)
{
    if (ctx.option(9)) {
        r.text(QStringLiteral("TitNomVen")).setVisible(false);
        r.text(QStringLiteral("NomVen")).setVisible(false);
    }
}

void s5(const RecipeStep& st, const PrintContext& ctx, report::Report& r)
{
    const QVariant v = column(ctx.dm.Q(ctx.kind.headerQuery), QStringLiteral("TOTIPI"));
    if (v.isNull() || v.toDouble() == 0)
        r.text(arg(st, "label", "TotPed")).setText(QStringLiteral("Tot. Pedido:"));
}

void s6(const RecipeStep&, const PrintContext& ctx, report::Report& r)
{
    SharedQuery& nf = ctx.dm.Q(QStringLiteral("QCliNotFisEle"));
    report::TextObject& sit = r.text(QStringLiteral("SitNf"));
    report::TextObject& mail = r.text(QStringLiteral("EmailNF"));
    if (!nf.hasRow()) {
        mail.setText(QString());
        return;
    }
    const QVariant v = column(nf, QStringLiteral("SITNOT"));
    if (!v.isNull()) {
        switch (v.toInt()) {
        case 0: sit.setText(QStringLiteral("Regime Especial Tributário")); break;
        case 1: sit.setText(QStringLiteral("Simples Nacional")); break;
        case 2: sit.setText(QStringLiteral("Normal")); break;
        default: break;
        }
    }
    mail.setText(column(nf, QStringLiteral("EMAIL")).toString());
}

// S7: the customer line. "nameRequired": a customer without a name ends the fill (else the
// line is empty); "extend" false: the line never gets " / " and the code; "extensionGuarded":
// a failure while extending leaves the first line; "distinctFromCode": the company's number
// extends the line only where it differs from the customer's code text (the code, or that
// number itself when position 6 puts it in the code's place); "distinctAsNumber": only where
// it differs from the code as a whole number (a number that is not one is compared as text).
void s7(const RecipeStep& st, const PrintContext& ctx, report::Report& r)
{
    SharedQuery& cli = ctx.dm.Q(QStringLiteral("QCli"));
    const QVariant name = cli.value(QStringLiteral("NOME"));
    if (name.isNull() && st.args.value(QStringLiteral("nameRequired")).toBool())
        throw report::ReportError(QStringLiteral("o cliente não tem razão social"));
    auto line = [&](const QString& number) { return name.isNull() ? QString() : number + QStringLiteral(" - ") + name.toString(); };
    QString number = ctx.customerNumber;
    r.text(QStringLiteral("NomCli")).setText(line(number));
    if (!ctx.hasCompanyNumber || !st.args.value(QStringLiteral("extend"), true).toBool())
        return;
    if (st.args.value(QStringLiteral("distinctFromCode")).toBool()) {
        const QString codeText = ctx.option(6) ? ctx.customerNumber : cli.text(QStringLiteral("CODIGO"));
        if (ctx.customerNumber == codeText)
            return;
    }
    if (st.args.value(QStringLiteral("distinctAsNumber")).toBool()) {
        const QString code = cli.text(QStringLiteral("CODIGO"));
        bool ok = false;
        const qlonglong n = ctx.customerNumber.trimmed().toLongLong(&ok);
        if (ok ? n == code.toLongLong() : ctx.customerNumber == code)
            return;
    }
    const auto extend = [&] {
        r.text(QStringLiteral("NomCli")).setText(line(number));
        if (!ctx.option(6))
            return;
        const QVariant code = cli.value(QStringLiteral("CODIGO"));
        if (code.isNull() && st.args.value(QStringLiteral("nameRequired")).toBool())
            throw report::ReportError(QStringLiteral("o cliente não tem código"));
        number += QStringLiteral(" / ") + QString::number(code.toLongLong());
        r.text(QStringLiteral("NomCli")).setText(line(number));
    };
    if (!st.args.value(QStringLiteral("extensionGuarded")).toBool()) {
        extend();
        return;
    }
    try {
        extend();
    } catch (const report::ReportError& e) {
        logSkippedStep(QStringLiteral("extensão do nome do cliente"), e.message());
    } catch (const DbError& e) {
        logSkippedStep(QStringLiteral("extensão do nome do cliente"), e);
    }
}

void s8(const RecipeStep&, const PrintContext& ctx, report::Report& r)
{
    if (column(ctx.dm.Q(ctx.kind.headerQuery), QStringLiteral("DESMUL")).isNull())
        r.text(QStringLiteral("Memo66")).setText(QStringLiteral(" "));
}

// S9 and S11: name, trade name or logo by the record's priority; nameAlways prints the
// registered name for priority 1 too; "nullName" is the text of a name that is null.
void nameOrLogo(SharedQuery& q, report::Report& r, const QString& nameView, const QString& logoView, bool nameAlways = false,
                const QVariant& nullName = QVariant())
{
    const int p = integerOr(q, QStringLiteral("PRIORIDADE"), 0);
    QString text;
    if (nameAlways) {
        text = !readable(q, QStringLiteral("NOME")) ? QStringLiteral("..") : q.text(QStringLiteral("NOME"));
    } else if (p == 0) {
        text = q.text(QStringLiteral("NOME"));
        if (nullName.isValid() && q.value(QStringLiteral("NOME")).isNull())
            text = nullName.toString();
    } else if (p == 1) {
        const QVariant v = q.value(QStringLiteral("NOMEFANTASIA"));
        text = !readable(q, QStringLiteral("NOMEFANTASIA")) || (nullName.isValid() && v.isNull()) ? QStringLiteral("..") : v.toString();
    }
    report::TextObject& name = r.text(nameView);
    name.setText(text);
    name.setVisible(p == 0 || p == 1);
    report::ReportObject* logo = r.find(logoView);
    if (!logo)
        throw report::ReportError(logoView);
    logo->setVisible(p == 2);
}

void s9(const RecipeStep& st, const PrintContext& ctx, report::Report& r)
{
    nameOrLogo(ctx.dm.Q(QStringLiteral("QUsu")), r, QStringLiteral("NomUsu"), QStringLiteral("ImaUsu"), false,
               st.args.value(QStringLiteral("nullName")));
}

void s11(const RecipeStep& st, const PrintContext& ctx, report::Report& r)
{
    nameOrLogo(ctx.dm.Q(QStringLiteral("QRep")), r, QStringLiteral("NomRep"), QStringLiteral("ImaRep"),
               st.args.value(QStringLiteral("nameAlways")).toBool(), st.args.value(QStringLiteral("nullName")));
}

// S10: which document number prints by the company's PedRep: 1 keeps "system" (the system's
// sequential number), 2 keeps "typed" (the other); by default Memo26 and Memo27. An empty
// "typed": the template has only the system's number, shown whatever PedRep says.
void s10(const RecipeStep& st, const PrintContext& ctx, report::Report& r)
{
    report::TextObject& ours = r.text(arg(st, "system", "Memo26"));
    if (st.args.contains(QStringLiteral("typed")) && arg(st, "typed").isEmpty()) {
        ours.setVisible(true);
        return;
    }
    report::TextObject& theirs = r.text(arg(st, "typed", "Memo27"));
    ours.setVisible(true);
    theirs.setVisible(true);
    const int pedRep = integerOr(ctx.dm.Q(QStringLiteral("QRep")), QStringLiteral("PEDREP"), 0);
    if (pedRep == 1)
        theirs.setVisible(false);
    else if (pedRep == 2)
        ours.setVisible(false);
}

// S3: the delivery address, a main-address column standing in only where the delivery column
// cannot be read (an empty delivery value prints empty); "fallbackEmpty": where neither can be
// read the memo prints empty and the fill goes on.
void s3(const RecipeStep& st, const PrintContext& ctx, report::Report& r)
{
    const bool fallbackEmpty = st.args.value(QStringLiteral("fallbackEmpty")).toBool();
    SharedQuery& cli = ctx.dm.Q(QStringLiteral("QCli"));
    const std::pair<const char*, std::pair<const char*, const char*>> memos[] = {
        {"RuaEnt", {"RUAENT", "RUA"}}, {"BaiEnt", {"BAIRROENT", "BAIRRO"}}, {"CepEnt", {"CEPENT", "CEP"}},
        {"CidEnt", {"CIDADEENT", "CIDADE"}}, {"UfEnt", {"UFENT", "UF"}}};
    for (const auto& [memo, cols] : memos) {
        const QString col = readable(cli, QLatin1String(cols.first)) ? QLatin1String(cols.first) : QLatin1String(cols.second);
        if (fallbackEmpty && !readable(cli, col)) {
            r.text(QLatin1String(memo)).setText(QString());
            continue;
        }
        r.text(QLatin1String(memo)).setText(column(cli, col).toString());
    }
}

// S12: the company's size grids 1 to 6 as the title rows A to F, whether an item uses them or not.
void s12(const RecipeStep& st, const PrintContext& ctx, report::Report& r)
{
    const int columns = st.args.value(QStringLiteral("columns"), 10).toInt();
    const int rows = st.args.value(QStringLiteral("rows"), 6).toInt();
    for (int g = 0; g < rows; ++g) {
        const QString letter(QChar(u'A' + g));
        r.text(letter).setText(QStringLiteral(" "));
        for (int k = 1; k <= columns; ++k)
            r.text(letter + QString::number(k)).setText(QStringLiteral(" "));
    }
    SharedQuery& grid = ctx.dm.Q(QStringLiteral("QRepTam"));
    for (int g = 1; g <= rows; ++g) {
        LookupSizeGrade(ctx.dm, ctx.company, g);
        if (integerOr(grid, QStringLiteral("SEQ"), 0) == 0)
            continue;
        const QString letter(QChar(u'A' + g - 1));
        r.text(letter).setText(letter);
        for (int k = 1; k <= columns; ++k) {
            const QVariant name = grid.value(QStringLiteral("T%1").arg(k));
            if (name.isNull() || name.toString() != u".")
                r.text(letter + QString::number(k)).setText(name.toString());
        }
    }
}

using StepFn = void (*)(const RecipeStep&, const PrintContext&, report::Report&);

const QHash<QString, StepFn>& steps()
{
    static const QHash<QString, StepFn> t{{"S1", s1}, {"S2", s2}, {"S3", s3}, {"S4", s4}, {"S5", s5}, {"S6", s6},
                                          {"S7", s7}, {"S8", s8}, {"S9", s9}, {"S10", s10}, {"S11", s11}, {"S12", s12}};
    return t;
}

// ---- pre-print

void p1(const RecipeStep& st, const PrintContext& ctx, report::PrintEvent& e)
{
    if (report::TextObject* t = e.report.findText(arg(st, "label", "Memo82")))
        t->setText(ctx.option(1) ? QStringLiteral("Prv.Fat.:") : QStringLiteral("Prv.Ent.:"));
}

void p2(const RecipeStep& st, const PrintContext& ctx, report::PrintEvent& e)
{
    report::TextObject* t = e.report.findText(arg(st, "table", "TabRef"));
    if (!t)
        return;
    SharedQuery& rep = ctx.dm.Q(QStringLiteral("QRep"));
    // "first": the company's column read first (the table in force by default); empty: none,
    // the document's own reference alone.
    const QString first = arg(st, "first", "TABPREVIG");
    // "nullFallsBack": a table in force that cannot be read (no row, null) counts as "..", and
    // so does the document's own reference.
    const bool nullToo = st.args.value(QStringLiteral("nullFallsBack")).toBool();
    QString ref = QStringLiteral("..");
    if (!first.isEmpty() && readable(rep, first))
        ref = nullToo && rep.value(first).isNull() ? QStringLiteral("..") : rep.text(first);
    const bool dotToo = st.args.value(QStringLiteral("dotFallsBack")).toBool();
    if (ref == u".." || (dotToo && ref == u".")) {
        SharedQuery& head = ctx.dm.Q(ctx.kind.headerQuery);
        ref = !readable(head, QStringLiteral("REFERENCIA")) ? QStringLiteral("..") : head.text(QStringLiteral("REFERENCIA"));
        if (nullToo && head.value(QStringLiteral("REFERENCIA")).isNull())
            ref = QStringLiteral("..");
    }
    t->setText(ref);
}

void p4(const RecipeStep& st, const PrintContext& ctx, report::PrintEvent& e)
{
    if (e.band.type() != report::BandType::MasterData)
        return;
    report::TextObject* t = e.report.findText(arg(st, "description", "Memo21"));
    if (!t)
        return;
    SharedQuery& items = ctx.items();
    const QString desc = column(items, QStringLiteral("DESCRICAO")).toString();
    const QVariant comp = column(items, QStringLiteral("COMPLEMENTO"));
    const QString c = comp.toString();
    t->setText(comp.isNull() || c == u"." || c == u".." ? desc : desc + u' ' + c);
}

void p5(const RecipeStep& st, const PrintContext& ctx, report::PrintEvent& e)
{
    if (integerOr(ctx.dm.Q(QStringLiteral("QRep")), QStringLiteral("CASADECIMAL"), 0) != 1)
        return;
    if (report::TextObject* t = e.report.findText(QStringLiteral("QtdTot")))
        t->setFormat(arg(st, "format", "##,##0"));
}

// P6: the item's product picture from the company's picture folder. The folder is a Windows
// path from data and the code is data: the code becomes a safe base name, found ignoring case.
void p6(const RecipeStep& st, const PrintContext& ctx, report::PrintEvent& e)
{
    if (e.band.type() != report::BandType::MasterData)
        return;
    report::PictureObject* pic = e.report.findPicture(arg(st, "picture", "ImaFor"));
    if (!pic)
        return;
    SharedQuery& rep = ctx.dm.Q(QStringLiteral("QRep"));
    const QString folder = !readable(rep, QStringLiteral("DIRFIG")) ? QStringLiteral("..") : rep.text(QStringLiteral("DIRFIG")).trimmed();
    const QString code = column(ctx.items(), QStringLiteral("PRODUTO")).toString().trimmed();
    QString path;
    if (!folder.isEmpty() && folder != u".." && !code.isEmpty()) {
        const QString dir = AppPaths::toNative(folder);
        path = AppPaths::findIgnoringCase(AppPaths::safeChild(dir, code + QStringLiteral(".JPG")));
    }
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        // The product's own file that cannot be read: an empty frame, neither the placeholder
        // (which stands for no file) nor the picture of the row before.
        if (!pic->loadFile(path))
            pic->clear();
        return;
    }
    // The placeholder row after row is read once (the picture keeps it while it is unchanged).
    const QString placeholder = AppPaths::findIgnoringCase(AppPaths::underRoot(QStringLiteral("IMAIND.JPG")));
    if (QFileInfo(placeholder).isFile() && pic->loadFile(placeholder))
        return;
    // Never the previous row's picture: that is another product.
    pic->clear();
}

// P7: the size titles of the item's own grade over its quantities, once per item row.
void p7(const RecipeStep& st, const PrintContext& ctx, report::PrintEvent& e)
{
    if (e.band.type() != report::BandType::MasterData)
        return;
    const int cells = st.args.value(QStringLiteral("columns"), 15).toInt();
    QVector<report::TextObject*> titles(cells + 1, nullptr);
    for (int n = 1; n <= cells; ++n)
        if ((titles[n] = e.report.findText(QStringLiteral("A%1").arg(n))))
            titles[n]->setText(QStringLiteral(" "));
    const QString tipo = column(ctx.items(), QStringLiteral("TIPO")).toString();
    const int grade = tipo.size() == 1 && tipo[0] >= u'A' && tipo[0] <= u'F' ? tipo[0].unicode() - u'A' + 1 : 0;
    LookupSizeGrade(ctx.dm, ctx.company, grade);
    SharedQuery& grid = ctx.dm.Q(QStringLiteral("QRepTam"));
    if (grade == 0 || !grid.hasRow())
        return;
    for (int n = 1; n <= cells; ++n) {
        const QVariant name = grid.value(QStringLiteral("T%1").arg(n));
        if (titles[n] && name.toString() != u".")
            titles[n]->setText(name.toString());
    }
}

// P8: the class name over each class group. Class 0 and a failed read keep the "not found"
// text; a code without a row prints an empty name, or keeps that text with "missingNotFound"
// (a null description too).
void p8(const RecipeStep& st, const PrintContext& ctx, report::PrintEvent& e)
{
    if (e.band.type() != report::BandType::GroupHeader)
        return;
    report::TextObject* name = e.report.findText(arg(st, "label", "NomCla"));
    if (!name)
        return;
    name->setText(QStringLiteral("CLASSE NÃO ECONTRADA"));
    const QVariant code = column(ctx.items(), QStringLiteral("CLASSE"));
    if (code.toLongLong() == 0)
        return;
    SharedQuery& cla = ctx.dm.Q(QStringLiteral("QCla"));
    cla.close();
    cla.open(QStringLiteral("select * from CLASSE where CODIGO = :Codigo"), {{QStringLiteral("Codigo"), code}});
    if (st.args.value(QStringLiteral("missingNotFound")).toBool()) {
        const QVariant description = cla.hasRow() ? column(cla, QStringLiteral("DESCRICAO")) : QVariant();
        if (!description.isNull())
            name->setText(description.toString());
        return;
    }
    name->setText(cla.hasRow() ? column(cla, QStringLiteral("DESCRICAO")).toString() : QString());
}

// P3: gross and net wording and the value columns by option positions 36 and 37. The
// placements put the IPI and ST columns in front of the net price.
struct Placement {
    double ipiTitle, stTitle, netTitle, ipi, st, net;
};
const Placement kPlacementN{493.36220472, 532.51181102, 580.11028748, 494.8503937, 533.33070866, 576.39394};

void place(report::Report& r, const Placement& pl, const QString& stTitle)
{
    const std::pair<const char*, double> lefts[] = {{"Memo40", pl.ipiTitle}, {"Memo38", pl.netTitle}, {"Memo32", pl.ipi},
                                                    {"Memo33", pl.st}, {"PreUni", pl.net}};
    for (const auto& [name, left] : lefts)
        r.text(QString::fromLatin1(name)).setLeft(left);
    r.text(stTitle).setLeft(pl.stTitle);
}

// Reports 4, 5 and 11: the IPI and ST columns in front of the net price inside the room the three
// take in the template, each title kept over its cell. Fixed edges would run the net price,
// widened for its widest value, into the line total; run again, the step moves nothing.
void ipiAndStBeforeNet(report::Report& r)
{
    report::TextObject& net = r.text(QStringLiteral("PreUni"));
    report::TextObject& ipi = r.text(QStringLiteral("Memo32"));
    report::TextObject& st = r.text(QStringLiteral("Memo33"));
    const auto right = [](const report::TextObject& t) { return t.left() + t.geometry().width(); };
    const double from = std::min({net.left(), ipi.left(), st.left()});
    const double to = std::max({right(net), right(ipi), right(st)});
    const double between = st.left() - right(ipi);
    const auto move = [&](report::TextObject& cell, const char* title, double left) {
        if (report::TextObject* t = r.findText(QString::fromLatin1(title)))
            t->setLeft(t->left() + left - cell.left());
        cell.setLeft(left);
    };
    move(ipi, "Memo40", from);
    move(st, "Memo42", from + ipi.geometry().width() + between);
    move(net, "Memo38", to - net.geometry().width());
}

void p3(const RecipeStep& st, const PrintContext& ctx, report::PrintEvent& e)
{
    report::Report& r = e.report;
    const QString report = arg(st, "report");
    const QChar p36 = ctx.options.at(36), p37 = ctx.options.at(37);
    if (arg(st, "form") == u"wording") {
        // The words only, on whatever the report holds: net and gross trade places, the gross
        // total goes; no column moves.
        if (p36 != u'1')
            return;
        const std::pair<const char*, const char*> words[] = {{"Memo35", "Vl.LIQ."}, {"Memo38", "Vl.BRUTO"}, {"TotPed", "TOT.BRUTO"}};
        for (const auto& [name, word] : words)
            if (report::TextObject* t = r.findText(QString::fromLatin1(name)))
                t->setText(QString::fromLatin1(word));
        for (const char* name : {"Memo51", "Memo58"})
            if (report::TextObject* t = r.findText(QString::fromLatin1(name)))
                t->setVisible(false);
        return;
    }
    auto show = [&](std::initializer_list<const char*> names, bool on) {
        for (const char* n : names) r.text(QString::fromLatin1(n)).setVisible(on);
    };
    if (report == u"frxReport4" || report == u"frxReport5") {
        if (p36 == u'1') {
            r.text(QStringLiteral("Memo35")).setText(QStringLiteral("Vl.LIQ."));
            r.text(QStringLiteral("Memo38")).setText(QStringLiteral("Vl.BRUTO"));
            ipiAndStBeforeNet(r);
        }
        if (p37 == u'0' && p36 == u'0')
            ipiAndStBeforeNet(r);
        return;
    }
    if (report == u"frxReport6" || report == u"frxReport7") {
        if (p36 == u'1') {
            r.text(QStringLiteral("Memo35")).setText(QStringLiteral("Vl.LIQ."));
            r.text(QStringLiteral("Memo38")).setText(QStringLiteral("Vl.BRUTO"));
        }
        return;
    }
    const bool ten = report == u"frxReport10";
    const QString stTitle = ten ? QStringLiteral("Memo149") : QStringLiteral("Memo42");
    if (p36 == u'1') {
        if (!ten)
            show({"Memo35", "ValDig", "Memo51", "Memo58"}, true);
        else
            show({"Memo51", "Memo58"}, false);
        r.text(QStringLiteral("Memo35")).setText(QStringLiteral("Vl.LIQ."));
        r.text(QStringLiteral("Memo38")).setText(ten ? QStringLiteral("Vl.BRUTO") : QStringLiteral("Vl.BRT."));
        r.text(QStringLiteral("TotPed")).setText(QStringLiteral("TOT.BRUTO"));
        if (!ten)
            ipiAndStBeforeNet(r);
    }
    if (p37 == u'0' && p36 == u'0') {
        show({"Memo35", "ValDig"}, false);
        place(r, kPlacementN, stTitle);
    }
    if (p37 == u'0')
        show({"Memo35", "ValDig"}, true);
    if (p37 == u'1')
        show({"Memo51", "Memo58"}, false);
}

using PreFn = void (*)(const RecipeStep&, const PrintContext&, report::PrintEvent&);

// Looked up before every band: without Qt's seeded string hash.
const report::TextMap<PreFn>& preSteps()
{
    static const report::TextMap<PreFn> t{{"P1", p1}, {"P2", p2}, {"P3", p3}, {"P4", p4}, {"P5", p5}, {"P6", p6}, {"P7", p7}, {"P8", p8}};
    return t;
}

PreFn preStep(const QString& id)
{
    const auto it = preSteps().find(QStringView(id));
    return it == preSteps().end() ? nullptr : it->second;
}

} // namespace

void run(const RecipeStep& step, const PrintContext& ctx, report::Report& r)
{
    const StepFn fn = steps().value(step.id);
    if (!fn)
        throw report::ReportError(QStringLiteral("etapa desconhecida %1").arg(step.id));
    if (!step.guarded) {
        fn(step, ctx, r);
        return;
    }
    try {
        fn(step, ctx, r);
    } catch (const report::ReportError& e) {
        logSkippedStep(step.id, e.message());
    } catch (const DbError& e) {
        logSkippedStep(step.id, e);
    }
}

bool known(const QString& id) { return steps().contains(id); }
bool knownPrePrint(const QString& id) { return preStep(id) != nullptr; }

QStringList objectsOf(const RecipeStep& step)
{
    static const QHash<QString, QStringList> fixed{
        {"S3", {"RuaEnt", "BaiEnt", "CepEnt", "CidEnt", "UfEnt"}}, {"S4", {"TitNomVen", "NomVen"}}, {"S5", {}}, {"S6", {"SitNf", "EmailNF"}}, {"S7", {"NomCli"}},
        {"S8", {"Memo66"}}, {"S9", {"NomUsu", "ImaUsu"}}, {"S10", {"Memo26", "Memo27"}}, {"S11", {"NomRep", "ImaRep"}}};
    QStringList out = fixed.value(step.id);
    // Number objects named by the recipe stand in for the usual two.
    if (step.id == u"S10" && !step.args.isEmpty())
        out.clear();
    if (step.id == u"P7") {
        for (int k = 1; k <= step.args.value(QStringLiteral("columns"), 15).toInt(); ++k)
            out << QStringLiteral("A%1").arg(k);
        return out;
    }
    if (step.id == u"S12") {
        const int columns = step.args.value(QStringLiteral("columns"), 10).toInt();
        for (int g = 0; g < step.args.value(QStringLiteral("rows"), 6).toInt(); ++g) {
            out << QString(QChar(u'A' + g));
            for (int k = 1; k <= columns; ++k)
                out << QString(QChar(u'A' + g)) + QString::number(k);
        }
        return out;
    }
    for (auto it = step.args.begin(); it != step.args.end(); ++it) {
        static const QStringList kNotObjects{"without", "with", "format", "report", "dotFallsBack", "nameAlways", "independent",
                                             "nameRequired", "extend", "extensionGuarded", "nullName", "nullFallsBack", "form",
                                             "distinctFromCode", "distinctAsNumber", "oneLine", "missingNotFound", "fallbackEmpty",
                                             "first"};
        if (kNotObjects.contains(it.key()))
            continue;
        if (it.value().typeId() == QMetaType::QStringList)
            out << it.value().toStringList();
        else if (!it.value().toString().isEmpty())
            out << it.value().toString();
    }
    return out;
}

void LookupSizeGrade(TDMTab& dm, int company, int grid)
{
    SharedQuery& q = dm.Q(QStringLiteral("QRepTam"));
    q.open(QStringLiteral("select * from REPTAM where CODIGOREP = :Empresa and SEQ = :Seq"),
           {{QStringLiteral("Empresa"), company}, {QStringLiteral("Seq"), grid}});
}

bool prePrintsOnce(const QString& id)
{
    // P1 and P3 read the options, P2 and P5 the company's row and the header; the bands
    // iterate the items only.
    return id == u"P1" || id == u"P2" || id == u"P3" || id == u"P5";
}

void prePrint(const QVector<RecipeStep>& list, const PrintContext& ctx, report::PrintEvent& e)
{
    for (const RecipeStep& st : list) {
        const PreFn fn = preStep(st.id);
        if (!fn)
            continue;
        // Each step catches its own failure; the next still runs.
        try {
            fn(st, ctx, e);
        } catch (const report::ReportError& err) {
            logSkippedStep(st.id, err.message());
        } catch (const DbError& err) {
            logSkippedStep(st.id, err);
        }
    }
}

} // namespace fillsteps

/*
 * Turns a label selection into rows and sets them on a report template. build adds the blank
 * labels, then the listed codes, then the whole company when the code list is empty or its last
 * line is blank, and finally sorts everything together. Products from both passes go through
 * addLabel, which cuts the texts, adds the sizes and lets a reference price replace the sale
 * price. fill copies the rows into a dataset, which sheet binds to the template. Only
 * rebuildReferenceList writes to a database, the local one.
 */
#include "registries/products/label_sheet.h"

#include "data/db_error.h"
#include "data/shared_query.h"
#include "platform/report/code128.h"
#include "platform/report/dataset.h"
#include "platform/report/report.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

// Q_INIT_RESOURCE cannot be used inside a namespace, so this stays a global function outside the
// anonymous one below.
static void initLabelSheetResources() { Q_INIT_RESOURCE(product_reports); }

namespace {
// The whole-company pass skips products with exactly this description; a listed code still prints
// one.
const QString kPlaceholderDescription = QStringLiteral(" . . .");

QString labelCut(const QString& s, int width) { return s.left(width); }
}

LabelSheet::LabelSheet(QSqlDatabase transfer) : db_(std::move(transfer)) {}

int LabelSheet::blankCount(const QString& typed)
{
    bool ok = false;
    // "12" gives 12; an empty text, "-3" or "2,5" gives 0, so no blank labels are added.
    const int n = typed.trimmed().toInt(&ok);
    return ok && n > 0 ? n : 0;
}

QString LabelSheet::sizeLine(QSqlDatabase db, const ProductKey& key)
{
    QSqlQuery q = Sql::exec(db,
                            QStringLiteral("select TAMANHO, QTDVEN from TAMPRO where CODIGOFORNECEDOR = :R and CODIGOCLASSE = :C "
                                           "and SEQUENCIA = :S order by CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIATAM"),
                            {{QStringLiteral("R"), key.company}, {QStringLiteral("C"), key.classCode}, {QStringLiteral("S"), key.seq}});
    QStringList parts;
    int read = 0;
    // Rows with the size "." are left out of the line but still count towards the 15. For example
    // P with 2, then ".", then M with 3 gives "P:2/M:3".
    while (q.next() && read < 15) {
        const QString size = q.value(0).toString();
        // An empty size in the first row leaves the whole line empty, whatever rows follow.
        if (read == 0 && size.isEmpty())
            return {};
        ++read;
        if (size == QLatin1String("."))
            continue;
        QString qty;
        // A null quantity leaves the part after the colon empty, as in "P:"; a quantity of 2.6 is
        // shown as 3.
        if (!q.value(1).isNull()) {
            bool ok = false;
            const double v = q.value(1).toDouble(&ok);
            if (ok)
                qty = QString::number(qRound64(v));
        }
        parts << size + u':' + qty;
    }
    return labelCut(parts.join(u'/'), 30);
}

Money LabelSheet::referencePrice(QSqlDatabase db, const ProductKey& key, const QString& reference)
{
    QSqlQuery q = Sql::exec(db,
                            QStringLiteral("select PRECO from PREPRO where LINHA = :R and CLASSE = :C and SEQ = :S and REFERENCIA = :T"),
                            {{QStringLiteral("R"), key.company}, {QStringLiteral("C"), key.classCode}, {QStringLiteral("S"), key.seq},
                             {QStringLiteral("T"), reference}});
    // A missing row and a null price give the same zero, which addLabel takes as no reference
    // price.
    if (!q.next() || q.value(0).isNull())
        return {};
    return Money::fromVariant(q.value(0));
}

void LabelSheet::addLabel(LabelList& out, const QSqlRecord& p, const QString& reference)
{
    LabelRow r;
    const ProductKey key{p.value(QStringLiteral("COD_LINHA")).toInt(), p.value(QStringLiteral("COD_CLASSE")).toInt(),
                         p.value(QStringLiteral("SEQ_USUARIO")).toInt()};
    r.produto = labelCut(p.value(QStringLiteral("COD_DA_FABRICA")).toString(), 20);
    // A product without a factory code is counted and its sizes are not read, but its row is still
    // added below.
    if (r.produto.isEmpty())
        ++out.productsWithoutCode;
    else
        r.tamGer = sizeLine(db_, key);
    r.descricao = labelCut(p.value(QStringLiteral("DESCRICAO")).toString(), 90);
    r.codigoBarra = labelCut(p.value(QStringLiteral("COD_BARRA")).toString(), 20);
    r.und = labelCut(p.value(QStringLiteral("UNIDADE")).toString(), 5);
    r.embalagem = labelCut(p.value(QStringLiteral("EMBALAGEM1")).toString(), 30);
    r.seqPro = key.seq;
    r.preco = Money::fromVariant(p.value(QStringLiteral("PRECO_VENDA")));
    const Money ref = referencePrice(db_, key, reference);
    // With a sale price of 10.00, a reference price of 8.50 prints 8.50, and a reference price of
    // zero leaves 10.00.
    if (!ref.isZero())
        r.preco = ref;
    out.rows.append(r);
}

LabelList LabelSheet::build(const LabelSelection& s)
{
    LabelList out;
    // Without a company the list stays empty; not even the blank labels are added.
    if (s.company == 0)
        return out;
    const int blanks = blankCount(s.blankLabels);
    for (int i = 0; i < blanks; ++i)
        out.rows.append(LabelRow{});

    // The text ends inside the where clause so that further conditions can be appended with "and".
    // Values are read by position below: 1 is the class, 3 the factory code and 4 the description,
    // so the column order matters.
    const QString columns =
        QStringLiteral("select COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, DESCRICAO, COD_BARRA, UNIDADE, EMBALAGEM1, "
                       "PRECO_VENDA from PRODUTO where COD_LINHA = :Rep");
    QVariantMap base{{QStringLiteral("Rep"), s.company}};
    QString collectionCond;
    if (!s.collection.isEmpty()) {
        collectionCond = QStringLiteral(" and LINHA = :Col");
        // Col is bound only when its condition is in the statement, which keeps placeholders and
        // values in step.
        base.insert(QStringLiteral("Col"), s.collection);
    }

    // Listed codes: the class choice does not apply to them.
    for (const QString& line : s.codes) {
        if (line.isEmpty())
            continue;
        // Each line works on a copy, because the whole-company query below uses base and has no
        // Cod placeholder.
        QVariantMap p = base;
        p.insert(QStringLiteral("Cod"), line);
        QSqlQuery q = Sql::exec(db_, columns + collectionCond + QStringLiteral(" and COD_DA_FABRICA = :Cod order by COD_LINHA, COD_CLASSE, SEQ_USUARIO"), p);
        // Only the first product with the code is taken, the lowest class and sequence. The code
        // is compared again here, so a row the database matched despite a difference, in letter
        // case for instance, is dropped. A code listed twice gives two labels.
        if (q.next() && q.value(3).toString() == line)
            addLabel(out, q.record(), s.reference);
    }

    if (s.codes.isEmpty() || s.codes.last().trimmed().isEmpty()) {
        QSqlQuery q = Sql::exec(db_, columns + collectionCond + QStringLiteral(" order by COD_DA_FABRICA"), base);
        while (q.next()) {
            // Class 0 lets every class through; any other value keeps only the products of that
            // class.
            if (s.classCode != 0 && q.value(1).toInt() != s.classCode)
                continue;
            if (q.value(4).toString() == kPlaceholderDescription)
                continue;
            addLabel(out, q.record(), s.reference);
            // step is optional and runs only after a label was added, so skipped products do not
            // call it.
            if (step)
                step();
        }
    }
    // The list is kept in factory-code order: blank labels (no code) first, equal codes together.
    std::stable_sort(out.rows.begin(), out.rows.end(),
                     [](const LabelRow& a, const LabelRow& b) { return a.produto < b.produto; });
    return out;
}

QStringList LabelSheet::unencodable(const LabelList& list)
{
    QStringList out;
    for (const LabelRow& r : list.rows)
        if (!r.produto.isEmpty() && report::code128::encodeB(r.produto, true).isEmpty() && !out.contains(r.produto))
            out << r.produto;
    return out;
}

QList<LabelSheet::Found> LabelSheet::search(QSqlDatabase db, int company, const QString& collection, const QString& text,
                                            bool distributor)
{
    QString sql = QStringLiteral("select COD_DA_FABRICA, DESCRICAO from PRODUTO where COD_DA_FABRICA like ") +
                  Sql::likePattern(QStringLiteral("Pat"));
    // The text "AB" is bound as "%AB%", so it matches anywhere in the code.
    QVariantMap p{{QStringLiteral("Pat"), QStringLiteral("%") + text + QStringLiteral("%")}};
    if (!distributor) {
        sql += QStringLiteral(" and COD_LINHA = :Rep");
        p.insert(QStringLiteral("Rep"), company);
    }
    if (!collection.isEmpty()) {
        sql += QStringLiteral(" and LINHA = :Col");
        p.insert(QStringLiteral("Col"), collection);
    }
    QSqlQuery q = Sql::exec(db, sql + QStringLiteral(" order by COD_DA_FABRICA"), p);
    QList<Found> out;
    while (q.next())
        out.append({q.value(0).toString(), q.value(1).toString()});
    return out;
}

QStringList LabelSheet::rebuildReferenceList(QSqlDatabase transfer, QSqlDatabase local, int company)
{
    // The references are read before the local transaction begins, so a failing select leaves
    // CONREF untouched.
    QSqlQuery q = Sql::exec(transfer, QStringLiteral("select REFERENCIA from PREPRO where LINHA = :R"), {{QStringLiteral("R"), company}});
    QStringList refs;
    while (q.next()) {
        const QString r = q.value(0).toString();
        if (!q.value(0).isNull() && !refs.contains(r))
            refs << r;
    }
    TxGuard tx(local);
    Sql::exec(tx.db(), QStringLiteral("delete from CONREF"));
    for (const QString& r : refs)
        Sql::exec(tx.db(), QStringLiteral("insert into CONREF (REFERENCIA) values (:REFERENCIA)"), {{QStringLiteral("REFERENCIA"), r}});
    // The delete and the inserts share one transaction, and this commit is reached only when none
    // of them threw.
    tx.commit();
    return refs;
}

QStringList LabelSheet::datasetColumns()
{
    // fill passes its values by position, so this order and the one in its addRow call must change
    // together.
    return {QStringLiteral("Seq"),      QStringLiteral("Produto"),     QStringLiteral("Descricao"),
            QStringLiteral("TamGer"),   QStringLiteral("Preco"),       QStringLiteral("CodigoBarra"),
            QStringLiteral("Und"),      QStringLiteral("Embalagem"),   QStringLiteral("SeqPro")};
}

void LabelSheet::fill(report::MemoryDataset& ds, const LabelList& list)
{
    ds.setColumns(datasetColumns());
    ds.clear();
    int seq = 0;
    for (const LabelRow& r : list.rows) {
        ++seq;
        // A blank label takes a row with just its number, so after two blanks the first product
        // has Seq 3. Both texts must be empty: a product that lacks only its code is written in
        // full.
        if (r.produto.isEmpty() && r.descricao.isEmpty()) {
            ds.addRow({seq});
            continue;
        }
        ds.addRow({seq, r.produto, r.descricao, r.tamGer, r.preco.toDouble(), r.codigoBarra, r.und, r.embalagem, r.seqPro});
    }
    ds.first();
}

report::Report LabelSheet::sheet(report::MemoryDataset& ds)
{
    // The resources must be registered before fromFile, which reads the template from a ":/" path.
    initLabelSheetResources();
    report::Report r = report::Report::fromFile(QStringLiteral(":/products/label_sheet_110.json"));
    r.setDataset(QStringLiteral("frxDBDatasetCapPed"), &ds);
    // A blank label (no description) carries no bars either.
    r.setBeforePrint(QStringLiteral("MasterData1"), [](report::PrintEvent& e) {
        // This runs each time the band is about to print and sets the visibility both ways, so a
        // hidden barcode does not stay hidden for the next label.
        if (report::BarcodeObject* bc = e.report.findBarcode(QStringLiteral("BarCode1")))
            bc->setVisible(!e.report.currentText(e.report.text(QStringLiteral("Memo21"))).isEmpty());
    });
    return r;
}

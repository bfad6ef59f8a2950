#include "registries/products/product_import.h"

#include "data/db_error.h"
#include "data/shared_query.h"
#include "platform/text/cp1252.h"
#include "registries/products/product_details.h"
#include "registries/products/product_numbers.h"
#include "registries/products/product_store.h"

#include <QDate>

namespace {
const char* const kImportFieldLabels[29] = {
    "CODIGO", "CODIGO DE BARRA", "DESCRICAO", "ADICIONAL 1 A DESCRICAO", "ADICIONAL 2 A DESCRICAO",
    "ADICIONAL 3 A DESCRICAO", "UNIDADE", "PRECO DE VENDAS", "EMBALAGEM", "PERCENTUAL DE IPI", "PERCENTUAL DE ST",
    "LINHA DOS TÍTULOS DOS PREÇOS NA HORZ.", "PREÇO REFERENCIAL INICIAL", "PREÇO REFERENCIAL FINAL",
    "PERCENTUAL DE COMISSÃO", "TAMANHO INICIAL", "TAMANHO FINAL", "SEQUENCIA DE TAMANHO NO CAD.DE TAMANHOS",
    "FORMA TIPO DE LANÇAMENTO (2 POR COR/MODELO)", "COR INICIAL", "COR FINAL", "ALTURA", "LARGURA", "PROFUNIDADE",
    "PESO", "CODIGO CLASSE", "COLEÇÃO", "DATA DESATIVA PRODUTO", "DESCONTO A APLICAR NO PRODUTO"};

enum ImportField {
    FCode = 1, FBarcode, FDesc, FAdd1, FAdd2, FAdd3, FUnit, FPrice, FPackage, FIpi, FSt, FTitleRow, FPriceFirst,
    FPriceLast, FCommission, FSizeFirst, FSizeLast, FSeqTam, FEntryMode, FColourFirst, FColourLast, FHeight,
    FWidth, FDepth, FWeight, FClass, FCollection, FDate, FDiscount
};

double importDecimal(const QString& t) { return ProductNumbers::readOrZero(t).toDouble(); }
int importInt(const QString& t)
{
    bool ok = false;
    const int v = t.trimmed().toInt(&ok);
    return ok ? v : 0;
}
QDate importDate(const QString& t)
{
    const QString s = t.trimmed();
    for (const char* f : {"dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd", "dd/MM/yy"}) {
        const QDate d = QDate::fromString(s, QString::fromLatin1(f));
        if (d.isValid())
            return d;
    }
    return {};
}

struct ImportWidth {
    const char* what;
    int width;
};

class ProductImportRowRun {
public:
    ProductImportRowRun(QSqlDatabase& db, const ExcelColumnMap& map, const sheet::SheetGrid& grid,
                        const ProductImportOptions& o)
        : db_(db), map_(map), grid_(grid), o_(o)
    {
    }

    QString cell(int field, int gridRow) const { return map_.ReadMappedCell(grid_, field, gridRow); }
    int mapNumber(int field) const { return map_.columnOf(field).value_or(0); }

    void check(int sheetRow, const QString& value, const char* what, int width) const
    {
        if (value.size() > width)
            throw ImportRowError(sheetRow, QStringLiteral("%1 COM MAIS DE %2 CARACTERES").arg(QLatin1String(what)).arg(width));
        if (!cp1252::representable(value))
            throw ImportRowError(sheetRow, cp1252::refusalMessage(value));
    }

    void write(int gridRow, bool& noTitleRow)
    {
        const int sheetRow = gridRow + 1;
        const QString code = cell(FCode, gridRow);
        // An extra text with no column reads "." like any unmapped field, and is joined so.
        auto extra = [&](int f) { return cell(f, gridRow).left(200); };
        const QString desc = ProductImport::composeDescription(cell(FDesc, gridRow).left(120).toUpper().trimmed(),
                                                               extra(FAdd1), extra(FAdd2), extra(FAdd3));
        QString collection = o_.collectionField.isEmpty() ? QStringLiteral("..") : o_.collectionField;
        const QString rowCollection = cell(FCollection, gridRow);
        if (!rowCollection.isEmpty() && rowCollection != QLatin1String("."))
            collection = rowCollection;
        const QString barcode = cell(FBarcode, gridRow), unit = cell(FUnit, gridRow), package = cell(FPackage, gridRow);
        check(sheetRow, code, "CÓDIGO", 20);
        check(sheetRow, barcode, "CÓDIGO DE BARRA", 20);
        check(sheetRow, unit, "UNIDADE", 4);
        check(sheetRow, package, "EMBALAGEM", 20);
        check(sheetRow, collection, "COLEÇÃO", 60);
        check(sheetRow, desc, "DESCRIÇÃO", 250);

        QVariantMap v{{QStringLiteral("COD_DO_FORNECEDOR"), code},
                      {QStringLiteral("COD_DA_FABRICA"), code},
                      {QStringLiteral("COD_BARRA"), barcode},
                      {QStringLiteral("UNIDADE"), unit},
                      {QStringLiteral("PRECO_VENDA"), ProductImport::readAmount(cell(FPrice, gridRow)).toVariant()},
                      {QStringLiteral("DESCRICAO"), desc},
                      {QStringLiteral("LINHA"), collection},
                      {QStringLiteral("PERCIPI"), importDecimal(cell(FIpi, gridRow))},
                      {QStringLiteral("EMBALAGEM1"), package},
                      {QStringLiteral("ATIVADO"), 0},
                      {QStringLiteral("PERCOM"), importDecimal(cell(FCommission, gridRow))},
                      {QStringLiteral("LANPORREF"), importInt(cell(FEntryMode, gridRow))},
                      {QStringLiteral("SUBTRI"), importDecimal(cell(FSt, gridRow))},
                      {QStringLiteral("ALTURA"), importDecimal(cell(FHeight, gridRow))},
                      {QStringLiteral("LARGURA"), importDecimal(cell(FWidth, gridRow))},
                      {QStringLiteral("PROFUNDIDADE"), importDecimal(cell(FDepth, gridRow))},
                      {QStringLiteral("PESO"), importDecimal(cell(FWeight, gridRow))}};

        // The existing product: same factory code in the company, the window's collection and
        // the row's collection.
        QString where = QStringLiteral("COD_DA_FABRICA = :Cod");
        QVariantMap wp{{QStringLiteral("Cod"), code}};
        if (o_.company != 0) {
            where += QStringLiteral(" and COD_LINHA = :Rep");
            wp.insert(QStringLiteral("Rep"), o_.company);
        }
        if (!o_.collectionField.isEmpty()) {
            where += QStringLiteral(" and LINHA = :Lin");
            wp.insert(QStringLiteral("Lin"), o_.collectionField);
        }
        if (!rowCollection.isEmpty() && rowCollection != QLatin1String(".")) {
            where += QStringLiteral(" and LINHA = :LinRow");
            wp.insert(QStringLiteral("LinRow"), rowCollection);
        }
        QSqlQuery found = Sql::exec(db_, QStringLiteral("select first 1 COD_LINHA, COD_CLASSE, SEQ_USUARIO from PRODUTO where ")
                                             // Sorted as expressions: the factory-code index finds the
                                             // few rows, the key index is not walked in order.
                                             + where + QStringLiteral(" ORDER BY COD_LINHA + 0, COD_CLASSE + 0, SEQ_USUARIO + 0"),
                                    wp);
        ProductKey key;
        if (found.next() && !o_.sameCodes) {
            key = {found.value(0).toInt(), found.value(1).toInt(), found.value(2).toInt()};
            QString set;
            for (auto it = v.cbegin(); it != v.cend(); ++it)
                set += (set.isEmpty() ? QString() : QStringLiteral(", ")) + it.key() + QStringLiteral(" = :") + it.key();
            QVariantMap p = v;
            p.insert(QStringLiteral("KR"), key.company);
            p.insert(QStringLiteral("KC"), key.classCode);
            p.insert(QStringLiteral("KS"), key.seq);
            Sql::exec(db_, QStringLiteral("update PRODUTO set ") + set
                               + QStringLiteral(" where COD_LINHA = :KR and COD_CLASSE = :KC and SEQ_USUARIO = :KS"),
                      p);
            const QVariantMap k{{QStringLiteral("R"), key.company}, {QStringLiteral("C"), key.classCode}, {QStringLiteral("S"), key.seq}};
            Sql::exec(db_, QStringLiteral("delete from TAMPRO where CODIGOFORNECEDOR = :R and CodigoClasse = :C and Sequencia = :S"), k);
            Sql::exec(db_, QStringLiteral("delete from CORPRO where CODIGOFORNECEDOR = :R and CodigoClasse = :C and Sequencia = :S"), k);
            Sql::exec(db_, QStringLiteral("delete from PREPRO where Linha = :R and CLASSE = :C and Seq = :S"), k);
        } else {
            int cls = importInt(cell(FClass, gridRow));
            if (cls == 0)
                cls = importInt(o_.classField);
            int seq;
            if (cls == 0)
                seq = Sql::scalar(db_, QStringLiteral("select max(SEQ_USUARIO) from PRODUTO where COD_LINHA = :R and COD_CLASSE = 0"),
                                  {{QStringLiteral("R"), o_.company}})
                          .toInt()
                    + 1;
            else
                seq = ProductStore::nextSequence(db_, o_.company, cls);
            key = {o_.company, cls, seq};
            QVariantMap p = v;
            p.insert(QStringLiteral("COD_LINHA"), key.company);
            p.insert(QStringLiteral("COD_CLASSE"), key.classCode);
            p.insert(QStringLiteral("SEQ_USUARIO"), key.seq);
            p.insert(QStringLiteral("SEQTAM"), importInt(cell(FSeqTam, gridRow)));
            Sql::exec(db_, Sql::insertSql(QStringLiteral("PRODUTO"), p.keys()), p);
        }
        datedDiscount(sheetRow, code, gridRow);

        const int pf = mapNumber(FPriceFirst), pl = mapNumber(FPriceLast);
        if (pf > 0 && pl >= pf) {
            const int titleRow = mapNumber(FTitleRow);
            if (titleRow < 1) {
                noTitleRow = true;
                return;
            }
            const QVariantMap k{{QStringLiteral("R"), key.company}, {QStringLiteral("C"), key.classCode}, {QStringLiteral("S"), key.seq}};
            Sql::exec(db_, QStringLiteral("delete from PREPRO where Linha = :R and CLASSE = :C and Seq = :S"), k);
            for (int c = pf; c <= pl; ++c) {
                const QString title = grid_.cell(titleRow - 1, c - 1);
                check(sheetRow, title, "REFERÊNCIA", 20);
                QVariantMap p = k;
                p.insert(QStringLiteral("T"), title);
                p.insert(QStringLiteral("P"), ProductImport::readAmount(grid_.cell(gridRow, c - 1)).toVariant());
                Sql::exec(db_, QStringLiteral("insert into PREPRO (Linha, Classe, Seq, Referencia, PRECO) values (:R, :C, :S, :T, :P)"), p);
            }
        }
        const int sf = mapNumber(FSizeFirst), sl = mapNumber(FSizeLast);
        if (sf > 0 && sl >= sf) {
            int next = detailNext(QStringLiteral("select max(SequenciaTam) from TAMPRO"), key);
            for (int c = sf; c <= sl; ++c) {
                const QString t = grid_.cell(gridRow, c - 1);
                if (t.isEmpty() || t == QLatin1String("."))
                    continue;
                QString size = t;
                QVariant qty(QMetaType::fromType<double>());
                const qsizetype semi = t.indexOf(u';');
                if (semi >= 0) {
                    size = t.left(semi);
                    QString q = t.mid(semi + 1);
                    q.remove(u' ');
                    bool ok = false;
                    const int n = q.toInt(&ok);
                    if (ok)
                        qty = double(n);
                }
                check(sheetRow, size, "TAMANHO", 20);
                Sql::exec(db_,
                          QStringLiteral("insert into TAMPRO (CODIGOFORNECEDOR, CodigoClasse, Sequencia, SequenciaTam, Tamanho, QTDVEN) "
                                         "values (:R, :C, :S, :N, :T, :Q)"),
                          {{QStringLiteral("R"), key.company}, {QStringLiteral("C"), key.classCode}, {QStringLiteral("S"), key.seq},
                           {QStringLiteral("N"), next++}, {QStringLiteral("T"), size}, {QStringLiteral("Q"), qty}});
            }
        }
        const int cf = mapNumber(FColourFirst), cl = mapNumber(FColourLast);
        if (cf > 0 && cl >= cf) {
            int next = detailNext(QStringLiteral("select max(SequenciaCor) from CORPRO"), key);
            for (int c = cf; c <= cl; ++c) {
                const QString t = grid_.cell(gridRow, c - 1);
                if (t.isEmpty() || t == QLatin1String("."))
                    continue;
                check(sheetRow, t, "COR", 60);
                Sql::exec(db_,
                          QStringLiteral("insert into CORPRO (CODIGOFORNECEDOR, CodigoClasse, Sequencia, SequenciaCor, Descricao) "
                                         "values (:R, :C, :S, :N, :T)"),
                          {{QStringLiteral("R"), key.company}, {QStringLiteral("C"), key.classCode}, {QStringLiteral("S"), key.seq},
                           {QStringLiteral("N"), next++}, {QStringLiteral("T"), t}});
            }
        }
    }

private:
    int detailNext(const QString& select, const ProductKey& key)
    {
        return Sql::scalar(db_, select + QStringLiteral(" where CODIGOFORNECEDOR = :R and CodigoClasse = :C and Sequencia = :S"),
                           {{QStringLiteral("R"), key.company}, {QStringLiteral("C"), key.classCode}, {QStringLiteral("S"), key.seq}})
                   .toInt()
            + 1;
    }

    void datedDiscount(int sheetRow, const QString& code, int gridRow)
    {
        const std::optional<Money> disc = ProductNumbers::read(cell(FDiscount, gridRow));
        const QDate date = importDate(cell(FDate, gridRow));
        const bool hasDisc = disc && !disc->isZero();
        const bool hasDate = date.isValid() && date != QDate(1900, 1, 1);
        if (!hasDisc && !hasDate)
            return;
        const QVariant d = hasDisc ? QVariant(disc->toDouble()) : QVariant(QMetaType::fromType<double>());
        const QVariant dl = hasDate ? QVariant(date) : QVariant(QMetaType::fromType<QDate>());
        QSqlQuery q = Sql::exec(db_, QStringLiteral("select max(ID) from ProDesDat where CODREP = :Rep and CODPRO = :Pro"),
                                {{QStringLiteral("Rep"), o_.company}, {QStringLiteral("Pro"), code}});
        if (q.next() && !q.value(0).isNull()) {
            Sql::exec(db_, QStringLiteral("update ProDesDat set DESCONTO = :Des, DATLIM = :D where ID = :Id"),
                      {{QStringLiteral("Des"), d}, {QStringLiteral("D"), dl}, {QStringLiteral("Id"), q.value(0).toInt()}});
            return;
        }
        (void)sheetRow;
        const int id = Sql::scalar(db_, QStringLiteral("select max(ID) from ProDesDat")).toInt() + 1;
        Sql::exec(db_, QStringLiteral("insert into ProDesDat (ID, CODREP, DESCONTO, DATLIM, CODPRO) values (:Id, :Rep, :Des, :D, :Pro)"),
                  {{QStringLiteral("Id"), id}, {QStringLiteral("Rep"), o_.company}, {QStringLiteral("Des"), d},
                   {QStringLiteral("D"), dl}, {QStringLiteral("Pro"), code}});
    }

    QSqlDatabase& db_;
    const ExcelColumnMap& map_;
    const sheet::SheetGrid& grid_;
    const ProductImportOptions& o_;
};
}

ExcelColumnMap::Definition ProductImport::mapDefinition(int company)
{
    ExcelColumnMap::Definition d;
    d.table = QStringLiteral("IMPPROEXC");
    d.db = DbId::Main;
    d.keyColumn = QStringLiteral("CAMPO");
    for (int i = 0; i < 29; ++i)
        d.fields.append({i + 1, QString::fromUtf8(kImportFieldLabels[i])});
    d.scopeColumn = QStringLiteral("REPRESENTADA");
    d.scopeValue = company;
    return d;
}

void ProductImport::clearColumnMap(QSqlDatabase main, int company)
{
    Sql::exec(main, QStringLiteral("delete from IMPPROEXC where REPRESENTADA = :R"), {{QStringLiteral("R"), company}});
}

ProductImport::ProductImport(QSqlDatabase transfer, const ExcelColumnMap& map, const sheet::SheetGrid& grid)
    : db_(std::move(transfer)), map_(map), grid_(grid)
{
}

QString ProductImport::composeDescription(const QString& d, const QString& a1, const QString& a2, const QString& a3)
{
    QString s = (d + u' ' + a1.left(200) + u' ' + a2.left(200) + u' ' + a3.left(200)).left(120);
    for (QChar b : {u'[', u']'}) {
        int replaced = 0;
        for (qsizetype i = 0; i < s.size() && replaced < 80; ++i) {
            if (s.at(i) == b) {
                s[i] = u' ';
                ++replaced;
            }
        }
    }
    return s.toUpper();
}

Money ProductImport::readAmount(const QString& text)
{
    // The number rule already takes every "." for a thousands point.
    return ProductNumbers::readOrZero(text);
}

ProductImportOutcome ProductImport::run(const ProductImportOptions& o)
{
    ProductImportOutcome out;
    const int firstGrid = o.firstRow - 1;
    if (o.firstRow < 1 || firstGrid >= grid_.rowCount() || map_.ReadMappedCell(grid_, FCode, firstGrid).trimmed().isEmpty()
        || map_.ReadMappedCell(grid_, FCode, firstGrid) == QLatin1String(".")) {
        out.end = ProductImportOutcome::End::NoTable;
        out.message = QStringLiteral("NÃO FOI SELECIONADA NENHUMA TABELA - OU A LINHA  INFORMADA QUE ESTÁ O PRIMEIRO CLIENTE ESTÁ ERRADO");
        return out;
    }
    ProDesDatStore(db_).ensureTable();

    // Trailing rows whose mapped cells are all empty end the run.
    auto rowEmpty = [&](int r) {
        for (const ExcelColumnMap::Row& m : map_.rows()) {
            if (m.number == FTitleRow || m.number == FPriceFirst || m.number == FPriceLast || m.number == FSizeFirst
                || m.number == FSizeLast || m.number == FColourFirst || m.number == FColourLast || !m.column)
                continue;
            if (!grid_.cell(r, *m.column - 1).trimmed().isEmpty())
                return false;
        }
        return true;
    };
    int last = grid_.rowCount() - 1;
    while (last >= firstGrid && rowEmpty(last))
        --last;

    TxGuard tx(db_);
    ProductImportRowRun rows(tx.db(), map_, grid_, o);
    out.end = ProductImportOutcome::End::Finished;
    out.message = QStringLiteral("IMPORTAÇÃO EFETUADA COM SUCESSO");
    for (int r = firstGrid; r <= last; ++r) {
        const QString code = map_.ReadMappedCell(grid_, FCode, r);
        if (progress)
            progress(code);
        if (code == QLatin1String("FIM")) {
            out.end = ProductImportOutcome::End::BlockEnd;
            out.nextFirstRow = r + 2;
            out.message = QStringLiteral("VEJA O PROXIMO PROCESSO (COLEÇÃO OU CLASSE)");
            break;
        }
        if (code.trimmed().isEmpty() || code == QLatin1String("."))
            throw ImportRowError(r + 1, QStringLiteral("SEM CÓDIGO DO PRODUTO"));
        bool noTitle = false;
        try {
            rows.write(r, noTitle);
        } catch (const DbError& e) {
            throw ImportRowError(r + 1, e.message());
        }
        if (noTitle) {
            // Ranges are the same for every row: nothing of this row nor after it is read.
            out.end = ProductImportOutcome::End::NoTitleRow;
            out.message = QStringLiteral("NÃO FOI DETERMINADA A LINHA DE TÍTULO");
            return out; // the transaction rolls back: the row stays unwritten
        }
        ++out.stored;
    }
    tx.commit();
    return out;
}

/*
 * Describes the kinds of choice list in one static table, decides from it what a choice or a
 * cancel does to the window, and reads the lists themselves from the database. The decision part
 * touches no control: it returns an outcome naming the field, the text and the focus, and the
 * window carries it out. Lists come from the transfer database, except the two fixed ones; the
 * references are also copied into the local table CONREF. A failed read of most lists is rethrown
 * with the message held in the kind's table row.
 */
#include "orders/store/order_choice_lists.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/record_in_use.h"
#include "data/schema_upgrade.h"
#include "data/shared_query.h"
#include "ui/text_order.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

using ChoiceCancel = OrderChoiceKind::Cancel;
using ChoiceLeft = OrderChoiceKind::Left;

// The rows are filled by position, so a member added or moved in OrderChoiceKind shifts the values
// unless each row is changed with it. The codes have gaps: 5, 8 and 9 have no row.
const QList<OrderChoiceKind>& OrderChoiceKind::all()
{
    static const QList<OrderChoiceKind> kinds = {
        {1, "CONREF", "REFERENCIA", "Referencia", "", "Referencia", "Referencia", ChoiceCancel::KeepsField, true, 90,
         ChoiceLeft::PageLeft, 150, 0, 0, "Índice PrePro.DB não encontrado"},
        {2, "CONPGT", "Descricao", "CondicaoPagamento", "CondicaoPagamentoFinal", "CondicaoPagamento",
         "CondicaoPagamento", ChoiceCancel::KeepsField, true, 100, ChoiceLeft::Label5, 0, 220, 450, "Não há condição de pagamento"},
        {3, "LINHA", "Descricao", "Colecao", "", "Colecao", "Colecao", ChoiceCancel::KeepsField, true, 90, ChoiceLeft::PageLeft, 150,
         0, 0, "Não há coleção"},
        {4, "REPRES", "Nome", "CodigoFornecedor", "", "CodigoFornecedor", "CodigoFornecedor",
         ChoiceCancel::WritesHighlightedCode, true, 90, ChoiceLeft::PageLeft, 150, 0, 0, "Não há Representadas"},
        {6, "CORPRO", "Descricao", "CorP", "", "CorP", "ReferenciaItem", ChoiceCancel::KeepsField, true, 90, ChoiceLeft::PageLeft,
         150, 0, 0, "Não há côres associadas"},
        {7, "CONREF", "REFERENCIA", "ReferenciaItem", "", "ReferenciaItem", "ReferenciaItem", ChoiceCancel::KeepsField, true,
         90, ChoiceLeft::PageLeft, 100, 0, 0, "Índice PrePro.DB não encontrado"},
        {10, "TFrete", "DESCRICAO", "Frete", "", "Frete", "Frete", ChoiceCancel::EmptiesField, false, 254, ChoiceLeft::PageLeft, 500,
         0, 0, "Não há FRETE"},
        {11, "TForPag", "DESCRICAO", "ForPag", "", "ForPag", "ForPag", ChoiceCancel::EmptiesField, false, 254,
         ChoiceLeft::PageHalfWidth, 0, 0, 0, "Não há FORMA PAGAMENTO"},
    };
    return kinds;
}

// The pointer leads into the static list and stays valid while the program runs. A code without a
// row, such as 0 or 5, gives nullptr.
const OrderChoiceKind* OrderChoiceKind::find(int tipCon)
{
    for (const OrderChoiceKind& k : all())
        if (k.tipCon == tipCon)
            return &k;
    return nullptr;
}

namespace OrderChoicePanel {
// Shared by all the ways out of the panel. With tipCon 2, a value "30 DIAS" and conPgt 1, the text
// goes to CondicaoPagamentoFinal and the focus too; with conPgt 0 both are CondicaoPagamento. An
// unknown kind returns an outcome that writes nothing and focuses nothing.
OrderChoiceOutcome apply(int tipCon, const QString& value, int conPgt, const QString& highlightedCode)
{
    OrderChoiceOutcome o;
    const OrderChoiceKind* k = OrderChoiceKind::find(tipCon);
    if (!k)
        return o;
    const bool given = !value.isEmpty();
    // The test reads the first character of targetFinal, so a kind with an empty one keeps its
    // normal target even when conPgt is not 0.
    o.field = QString::fromUtf8(conPgt != 0 && *k->targetFinal ? k->targetFinal : k->target);
    if (k->cancel == ChoiceCancel::WritesHighlightedCode) {
        // the company list always hands over the row it stands on
        o.write = true;
        o.text = highlightedCode;
        o.focus = o.field;
        return o;
    }
    if (given) {
        o.write = true;
        o.text = value;
        o.focus = tipCon == 2 ? o.field : QString::fromUtf8(k->focus);
        return o;
    }
    // The text is left empty here, so a write clears the field: kind 10 without a value empties
    // Frete, while kind 1 leaves Referencia as it was.
    o.write = k->cancel == ChoiceCancel::EmptiesField;
    o.focus = tipCon == 2 ? o.field : QString::fromUtf8(k->focusOnCancel);
    return o;
}

// A missing value and an empty one differ here: nullopt returns no outcome, while an empty text
// goes on to apply and counts as a cancel.
std::optional<OrderChoiceOutcome> enter(int tipCon, const std::optional<QString>& value, int conPgt,
                                        const QString& highlightedCode)
{
    if (!value)
        return std::nullopt;
    return apply(tipCon, *value, conPgt, highlightedCode);
}

OrderChoiceOutcome select(int tipCon, const std::optional<QString>& value, int conPgt, const QString& highlightedCode)
{
    return apply(tipCon, value.value_or(QString()), conPgt, highlightedCode);
}

// For kind 4 this still writes highlightedCode, because apply checks that rule before it looks at
// the value.
OrderChoiceOutcome cancel(int tipCon, int conPgt, const QString& highlightedCode)
{
    return apply(tipCon, QString(), conPgt, highlightedCode);
}
}

// The trimming serves the test alone, so " . " counts as none; references binds a real
// collection's text exactly as it was given.
bool OrderChoiceLists::isRealCollection(const QString& c)
{
    const QString t = c.trimmed();
    return !t.isEmpty() && t != QLatin1String(".") && t != QLatin1String("..");
}

// The schema is asked once per object and the answer kept, so a column added later is not noticed
// by an existing OrderChoiceLists.
bool OrderChoiceLists::collectionsHaveState()
{
    if (!haveState_)
        haveState_ = SchemaUpgrade::columnExists(dm_.db(DbId::Trans), QStringLiteral("LINHA"), QStringLiteral("ATIVADO"));
    return *haveState_;
}

namespace {
QStringList orderChoiceColumn(QSqlQuery q)
{
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// Swaps the message for the kind's own and keeps the original detail. tipCon must be a code in the
// table, since the result of find is used without a check.
DbError orderChoiceFailure(int tipCon, const DbError& e)
{
    return DbError(QString::fromUtf8(OrderChoiceKind::find(tipCon)->failure), e.detail());
}
}

// Works in two stages: the list is read completely from the transfer database, then CONREF in the
// local database is brought into line with it. A failed read therefore leaves CONREF untouched.
QStringList OrderChoiceLists::references(int company, const QString& collection, const std::optional<Product>& product)
{
    // each reference once, from the engine; the length keeps apart texts the engine's
    // comparison takes as equal ("A", "A ") as the list always did
    QString sql;
    QVariantMap params{{QStringLiteral(":Linha"), company}};
    if (isRealCollection(collection)) {
        // the company's prices and its collection's products each read once and matched by a
        // hash (the "+ 0" keeps the engine from looking a product up for every price)
        sql = QStringLiteral("select distinct p.REFERENCIA, octet_length(p.REFERENCIA) from PREPRO p join PRODUTO d on "
                             "d.COD_CLASSE + 0 = p.CLASSE + 0 and d.SEQ_USUARIO + 0 = p.SEQ + 0 "
                             "where p.LINHA = :Linha and d.COD_LINHA = :Linha and d.LINHA = :Colecao");
        params.insert(QStringLiteral(":Colecao"), collection);
    } else {
        sql = QStringLiteral("select distinct p.REFERENCIA, octet_length(p.REFERENCIA) from PREPRO p where p.LINHA = :Linha");
    }
    // The product narrows whichever statement was chosen above, so both must name PREPRO as p and
    // end inside their where clause.
    if (product) {
        sql += QStringLiteral(" and p.CLASSE = :Classe and p.SEQ = :Seq");
        params.insert(QStringLiteral(":Classe"), product->classe);
        params.insert(QStringLiteral(":Seq"), product->seq);
    }
    sql += QStringLiteral(" order by 1");
    QStringList refs;
    try {
        QSqlQuery q = Sql::exec(dm_.db(DbId::Trans), sql, params);
        // The statement can return a text more than once as Qt compares it; the set drops the
        // repeats while refs keeps the order of the first appearances.
        QSet<QString> seen;
        while (q.next()) {
            const QString r = q.value(0).toString();
            if (!seen.contains(r)) {
                seen.insert(r);
                refs << r;
            }
        }
    } catch (const DbError& e) {
        throw orderChoiceFailure(1, e);
    }
    TxGuard tx(dm_.db(DbId::Local));
    // the list asked again: CONREF holds it already, and a refill would cost its writes and a
    // synchronous commit for nothing
    if (orderChoiceColumn(Sql::exec(tx.db(), QStringLiteral("select REFERENCIA from CONREF"))) == refs) {
        tx.commit();
        return refs;
    }
    Sql::exec(tx.db(), QStringLiteral("delete from CONREF"));
    // Prepared once and run for each reference. It bypasses Sql::exec, so the result of exec has
    // to be tested here for a failed insert to stop the method before the commit.
    QSqlQuery ins(tx.db());
    ins.prepare(QStringLiteral("insert into CONREF (REFERENCIA) values (:REFERENCIA)"));
    for (const QString& r : refs) {
        ins.bindValue(QStringLiteral(":REFERENCIA"), r);
        if (!ins.exec())
            throwDbError(QString::fromUtf8(OrderChoiceKind::find(1)->failure), ins.lastError());
    }
    tx.commit();
    return refs;
}

QStringList OrderChoiceLists::paymentConditions(int company)
{
    try {
        return orderChoiceColumn(Sql::exec(dm_.db(DbId::Trans),
                                           QStringLiteral("select DESCRICAO from CONPGT where REP = :Rep order by CODIGO"),
                                           {{QStringLiteral(":Rep"), company}}));
    } catch (const DbError& e) {
        throw orderChoiceFailure(2, e);
    }
}

QStringList OrderChoiceLists::collections(int company)
{
    try {
        // a collection without a state counts as active
        const QString state = collectionsHaveState() ? QStringLiteral(" and coalesce(ATIVADO, 0) <> 1") : QString();
        return orderChoiceColumn(Sql::exec(
            dm_.db(DbId::Trans),
            QStringLiteral("select DESCRICAO from LINHA where (REPRESENTADA = :Rep or REPRESENTADA = 0)") + state
                + QStringLiteral(" order by ") + TextOrder::statementOrder(QStringLiteral("DESCRICAO")),
            {{QStringLiteral(":Rep"), company}}));
    } catch (const DbError& e) {
        throw orderChoiceFailure(3, e);
    }
}

QStringList OrderChoiceLists::headerCollections(int company)
{
    // The state test sits inside the parentheses with REPRESENTADA = 0, so it cannot filter the
    // company's own collections. Moved outside, it would hide those too.
    const QString general = collectionsHaveState() ? QStringLiteral(" or (REPRESENTADA = 0 and ATIVADO = 0)")
                                                   : QStringLiteral(" or REPRESENTADA = 0");
    return orderChoiceColumn(Sql::exec(dm_.db(DbId::Trans),
                                       QStringLiteral("select DESCRICAO from LINHA where REPRESENTADA = :Rep") + general
                                           + QStringLiteral(" order by ") + TextOrder::statementOrder(QStringLiteral("DESCRICAO")),
                                       {{QStringLiteral(":Rep"), company}}));
}

// The code travels with the name because kind 4 writes the highlighted code into its field, not
// the name that is shown.
QList<OrderChoiceLists::Company> OrderChoiceLists::companies()
{
    QList<Company> out;
    try {
        QSqlQuery q = Sql::exec(dm_.db(DbId::Trans), QStringLiteral("select CODIGO, NOME from REPRES order by ") + TextOrder::statementOrder(QStringLiteral("NOME")));
        while (q.next())
            out.append({q.value(0).toInt(), q.value(1).toString()});
    } catch (const DbError& e) {
        throw orderChoiceFailure(4, e);
    }
    return out;
}

// The product is matched by all three key parts, and the colours follow SEQUENCIACOR rather than
// their descriptions. No colours gives an empty list.
QStringList OrderChoiceLists::productColours(const Product& p)
{
    return orderChoiceColumn(Sql::exec(dm_.db(DbId::Trans),
                                       QStringLiteral("select DESCRICAO from CORPRO where CODIGOFORNECEDOR = :Linha and "
                                                      "CODIGOCLASSE = :Classe and SEQUENCIA = :Seq order by SEQUENCIACOR"),
                                       {{QStringLiteral(":Linha"), p.linha},
                                        {QStringLiteral(":Classe"), p.classe},
                                        {QStringLiteral(":Seq"), p.seq}}));
}

QStringList OrderChoiceLists::FillFreightChoices()
{
    return {QStringLiteral("CIF"), QStringLiteral("FOB")};
}

QStringList OrderChoiceLists::FillPaymentFormChoices(const SalesDocumentKind& kind) { return kind.entry.paymentForms; }

/*
 * Builds a checkable table of cities from the active customers and writes the resulting choice
 * back to CLIENTE as selection marks. The model keeps the full list in cities_ and the visible
 * rows in shown_, which holds indexes into cities_, so hiding a row never loses its mark. Rows
 * reach the view through shown_, while the marked names are collected from cities_. The database
 * writers take plain lists of names or codes and know nothing of the model; each does its clearing
 * and marking inside one TxGuard.
 */
#include "reports/frame/city_selection.h"

#include "data/db_error.h"
#include "data/record_in_use.h"
#include "data/shared_query.h"
#include "reports/frame/report_run.h"
#include "reports/frame/report_table.h"

#include <QColor>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

CityList::CityList(QObject* parent) : QAbstractTableModel(parent) {}

// Reads one row per customer, sorts the rows in memory and leaves the dropping of repeated cities
// to setCities. Region 0 means no region condition.
void CityList::build(const QSqlDatabase& main, int region)
{
    // by city and district in the Portuguese collation, as the reports order texts (an "order by"
    // would put "ÁGUAS" after "SANTOS")
    QSqlQuery q = region == 0
                      ? Sql::exec(main, QStringLiteral("select CIDADE, BAIRRO, CODIGO from CLIENTE where SITUACAO = 0 order by CODIGO"))
                      : Sql::exec(main,
                                  QStringLiteral("select CIDADE, BAIRRO, CODIGO from CLIENTE where SITUACAO = 0 and CODIGOREGIAO = :Reg"
                                                 " order by CODIGO"),
                                  {{QStringLiteral(":Reg"), region}});
    using reports::ReportColumn;
    reports::ReportTable t(reports::ReportColumns{ReportColumn::text("CIDADE"), ReportColumn::text("BAIRRO"),
                                                  ReportColumn::integer("CODIGO")});
    while (q.next())
        t.add().set("CIDADE", q.value(0).toString()).set("BAIRRO", q.value(1).toString()).set("CODIGO", q.value(2).toInt());
    t.sortBy({QStringLiteral("CIDADE"), QStringLiteral("BAIRRO")});
    QStringList seen;
    QList<int> customers;
    for (int i = 0; i < t.rowCount(); ++i) {
        // Column 0 is CIDADE, by the order of the columns declared above.
        seen << t.text(i, 0);
        customers << t.value(i, QStringLiteral("CODIGO")).toInt();
    }
    setCities(seen, customers);
}

// The two lists run in parallel by listing position. Given ÁGUAS, SANTOS, SANTOS with customers 7,
// 3, 9, the result is ÁGUAS (seq 1, customer 7) and SANTOS (seq 2, customer 3).
void CityList::setCities(const QStringList& citiesInListingOrder, const QList<int>& customers)
{
    beginResetModel();
    cities_.clear();
    QSet<QString> known;
    for (int i = 0; i < citiesInListingOrder.size(); ++i) {
        const QString& c = citiesInListingOrder.at(i);
        if (known.contains(c))
            continue;
        known.insert(c);
        // Indexed by i, not by the city's own position, since skipped repeats make the two differ;
        // a missing customer gives 0.
        cities_.append({int(cities_.size()) + 1, c, false, customers.value(i)});
    }
    built_ = true;
    // Filled here rather than through showAll, which would open a second model reset inside this
    // one.
    shown_.clear();
    for (int i = 0; i < cities_.size(); ++i)
        shown_ << i;
    endResetModel();
}

// The row counts within the visible list, so it goes through shown_ to reach the city. Unmarking
// while only marked cities are shown leaves the row in place.
bool CityList::toggle(int shownRow)
{
    if (shownRow < 0 || shownRow >= shown_.size())
        return false;
    City& c = cities_[shown_.at(shownRow)];
    c.sel = !c.sel;
    emit dataChanged(index(shownRow, 0), index(shownRow, 1));
    return true;
}

// Needs no dataChanged of its own, because showAll resets the whole model.
void CityList::clearMarks()
{
    for (City& c : cities_)
        c.sel = false;
    showAll();
}

void CityList::showAll()
{
    beginResetModel();
    shown_.clear();
    for (int i = 0; i < cities_.size(); ++i)
        shown_ << i;
    endResetModel();
}

// With nothing marked the table becomes empty, though cities_ keeps every entry.
void CityList::showMarkedOnly()
{
    beginResetModel();
    shown_.clear();
    for (int i = 0; i < cities_.size(); ++i)
        if (cities_.at(i).sel)
            shown_ << i;
    endResetModel();
}

// Walks cities_ and not shown_, so the answer is the same whichever rows are visible.
QStringList CityList::marked() const
{
    QStringList out;
    for (const City& c : cities_)
        if (c.sel)
            out << c.cidade;
    return out;
}

// The pointer refers into cities_ and must not be kept across a rebuild.
const CityList::City* CityList::shownCity(int row) const
{
    return row >= 0 && row < shown_.size() ? &cities_.at(shown_.at(row)) : nullptr;
}

int CityList::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(shown_.size()); }
int CityList::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant CityList::data(const QModelIndex& index, int role) const
{
    const City* c = shownCity(index.row());
    if (!c)
        return {};
    if (role == Qt::DisplayRole)
        return index.column() == 0 ? QVariant(c->sel ? QStringLiteral("X") : QStringLiteral(" ")) : QVariant(c->cidade);
    if (role == Qt::TextAlignmentRole && index.column() == 0)
        return int(Qt::AlignCenter);
    return {};
}

QVariant CityList::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == 0 ? QStringLiteral("Sel") : QStringLiteral("Cidade");
}

// An empty list returns before the transaction opens, so earlier marks stay as they were.
void CustomerSelectionMarks::write(QSqlDatabase main, const QStringList& cities, const Between& between)
{
    if (cities.isEmpty())
        return;
    TxGuard tx(main);
    Sql::exec(tx.db(), QStringLiteral("update CLIENTE set SELECIONADO = 0 where SELECIONADO = 1"));
    if (between)
        between();
    const QVariantList values(cities.cbegin(), cities.cend());
    // The names are bound in slices with fresh parameters for each; all slices share the
    // transaction, so the marks appear together at the commit.
    for (int first = 0; first < values.size(); first += reports::kListSlice) {
        QVariantMap params;
        const QString names = reports::boundList(QStringLiteral("Cid"), values, first, reports::kListSlice, params);
        Sql::exec(tx.db(), QStringLiteral("update CLIENTE set SELECIONADO = 1 where SITUACAO = 0 and CIDADE in (%1)").arg(names),
                  params);
    }
    tx.commit();
}

// Unlike write, an empty list still clears the marks. The codes are marked as given, without
// testing seller or SITUACAO.
void CustomerSelectionMarks::writeSet(QSqlDatabase main, const QList<int>& codes, int seller, const Between& between)
{
    TxGuard tx(main);
    if (seller == 0)
        Sql::exec(tx.db(), QStringLiteral("update CLIENTE set SELECIONADO = 0 where SELECIONADO = 1"));
    else
        Sql::exec(tx.db(), QStringLiteral("update CLIENTE set SELECIONADO = 0 where SELECIONADO = 1 and CODVEN = :Ven"),
                  {{QStringLiteral(":Ven"), seller}});
    if (between)
        between();
    if (!codes.isEmpty()) {
        QStringList numbers;
        numbers.reserve(codes.size());
        for (int c : codes)
            numbers << QString::number(c);
        QSqlQuery q(tx.db());
        if (!q.prepare(reports::eachNumberBlock({}, QStringLiteral("update CLIENTE set SELECIONADO = 1 where CODIGO = :V;"))))
            throwDbError(QStringLiteral("ERRO NO COMANDO"), q.lastError());
        // All the codes travel as one bound text, such as "12,40,7", instead of one parameter per
        // code.
        q.addBindValue(numbers.join(u','));
        if (!q.exec())
            throwDbError(QStringLiteral("ERRO NO BANCO DE DADOS"), q.lastError());
    }
    tx.commit();
}

/*
 * Keeps the customer list in memory and runs type-ahead search, ordering by column and the footer
 * over it. CustomerList turns keys and title clicks into a statement or a pattern. runList gives
 * the model a statement that replaces its rows, while SearchCustomerList filters the rows held,
 * running a statement first only if they are stale. The model shows a first batch and gets the
 * rest through fetchMore, a scan for matches or an idle timer. Grid row numbers pass through
 * sourceRow to indexes in rows_, which stay valid until the next run because rows are only
 * appended.
 */
#include "app/customer_list.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/record_in_use.h"
#include "data/shared_query.h"
#include "platform/text/pattern_filter.h"
#include "ui/lookup_list_model.h"
#include "ui/text_order.h"
#include "ui/user_action.h"

#include <QColor>
#include <QFont>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>

#include <optional>

namespace {
// The three tables share one index, the grid column, which is also Tipo. These names go into
// statement text, while the other two are only titles, so they may differ: index 6 is FAX here and
// Telefone2 in the title.
const char* const kFields[CustomerListModel::kGridColumns] = {
    "CODIGO", "NOME", "NOMEFAN", "CODVEN", "CIDADE", "TELEFONE", "FAX", "CONTATO", "CGC", "EMAIL"};
const char* const kPlain[CustomerListModel::kGridColumns] = {
    "Cód. *", "Nome *", "NomeFan *", "CodVen *", "Cidade *", "Telefone *", "Telefone2*", "Contato*", "Cnpj *", "Email *"};
const char* const kOrdering[CustomerListModel::kGridColumns] = {
    "CÓD.", "NOME", "NOMEFAN", "CODVEN", "CIDADE", "TELEFONE", "TELEFONE2", "CONTATO", "CNPJ", "EMAIL"};
// Column positions in the list query beyond the grid columns.
enum { ColSituacao = 15, ColCodGru = 17, ColUf = 14 };

const QColor kNavy(0, 0, 128);
const QColor kRed(255, 0, 0);
const QColor kSilver(192, 192, 192);

// Changes a to z only and leaves accented letters as they are: "são" becomes "SãO".
// QString::toUpper would change the ã as well.
QString upperAZ(QString t)
{
    for (QChar& c : t)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return t;
}
QString lowerAZ(QString t)
{
    for (QChar& c : t)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return t;
}
}

namespace customerlistrows {
// One row in memory: the columns' texts in UTF-8, separated by kSep; kNull alone is NULL.
constexpr char kSep = '\x1f';
constexpr char kNull = '\x1e';

// Turns the query's current row into one byte string. A column's position is implied by the number
// of separators before it, so a NULL still writes its marker and an empty text writes nothing
// between two separators.
QByteArray encode(const QSqlQuery& q, int columns)
{
    QByteArray out;
    for (int i = 0; i < columns; ++i) {
        if (i)
            out += kSep;
        const QVariant v = q.value(i);
        if (v.isNull()) {
            out += kNull;
            continue;
        }
        QByteArray b = v.toString().toUtf8();
        // A separator inside a text would shift every later column, and a lone marker would read
        // as NULL, so both become spaces. Neither byte can be part of a multibyte UTF-8 character,
        // so the replacement cannot damage one.
        if (b.contains(kSep) || b.contains(kNull)) {
            b.replace(kSep, ' ');
            b.replace(kNull, ' ');
        }
        out += b;
    }
    // Rows stay in memory until the next run, so the spare capacity left by appending is given
    // back.
    out.squeeze();
    return out;
}

// The bytes of column `column` of `row`; nullopt for NULL.
std::optional<QByteArrayView> column(const QByteArray& row, int column)
{
    // Skips one separator per preceding column. With "7", "ANA" and NULL stored, column 1 starts
    // at byte 2 and ends before the separator at byte 5, giving "ANA"; column 2 is the marker
    // alone and gives nullopt.
    qsizetype from = 0;
    for (int i = 0; i < column; ++i) {
        from = row.indexOf(kSep, from);
        if (from < 0)
            return std::nullopt;
        ++from;
    }
    qsizetype to = row.indexOf(kSep, from);
    if (to < 0)
        to = row.size();
    // The view points into the row's own bytes, so it must not outlive the row or a change to it.
    const QByteArrayView v(row.constData() + from, to - from);
    if (v.size() == 1 && v.front() == kNull)
        return std::nullopt;
    return v;
}

// The size test keeps a single "%" from counting as both ends, so callers can take mid(1, size -
// 2) without a negative length. "%%" passes with an empty middle.
bool isContains(const QString& p) { return p.size() >= 2 && p.front() == u'%' && p.back() == u'%'; }
}

CustomerListModel::CustomerListModel(QObject* parent) : QAbstractTableModel(parent)
{
    // An interval of 0 fires each time the event loop has handled its pending events, so each tick
    // must do a bounded piece of work to keep the window responsive.
    idle_ = new QTimer(this);
    idle_->setInterval(0);
    connect(idle_, &QTimer::timeout, this, &CustomerListModel::readWhileIdle);
}

// Defined here because the header only declares QSqlQuery, and unique_ptr needs the complete type
// to delete it.
CustomerListModel::~CustomerListModel() = default;

int CustomerListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return int(filtered_ ? matches_.size() : rows_.size());
}

int CustomerListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : fields_.count();
}

QVariant CustomerListModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || section < 0)
        return QAbstractTableModel::headerData(section, o, role);
    // Columns past the grid's ten have no entry in titles, so they show the query's field name and
    // no styling.
    if (section >= kGridColumns)
        return role == Qt::DisplayRole && section < fields_.count() ? QVariant(fields_.fieldName(section)) : QVariant();
    switch (role) {
    case Qt::DisplayRole: return titles[section];
    case Qt::ForegroundRole: return section == redColumn ? kRed : kNavy;
    case Qt::BackgroundRole: return section == silverColumn ? QVariant(kSilver) : QVariant();
    case Qt::FontRole: {
        QFont f;
        f.setUnderline(section != 6 && section != 7);
        return f;
    }
    default: return QAbstractTableModel::headerData(section, o, role);
    }
}

QString CustomerListModel::field(int source, int column) const
{
    // Takes an index into rows_, not a grid row; callers convert with sourceRow first.
    const auto v = customerlistrows::column(rows_[size_t(source)], column);
    if (!v)
        return {};
    QString s = QString::fromUtf8(*v);
    // A null QString is this method's sign for NULL, so an empty text must come back as a non-null
    // empty string. data and record rely on the difference through isNull.
    if (s.isNull())
        s = QStringLiteral("");
    return s;
}

QVariant CustomerListModel::data(const QModelIndex& index, int role) const
{
    ListModelWork::countData();
    // The row check must come before sourceRow, which indexes matches_ without a check while a
    // filter is on.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        const QString v = field(sourceRow(index.row()), index.column());
        return v.isNull() ? QVariant() : QVariant(v);
    }
    case Qt::ForegroundRole: return index.column() == redColumn ? kRed : kNavy;
    case Qt::TextAlignmentRole:
        return index.column() == 0 || index.column() == 3 ? QVariant(int(Qt::AlignCenter)) : QVariant();
    default: return {};
    }
}

QSqlRecord CustomerListModel::record(int row) const
{
    // The copy supplies the field names, so an index out of range still returns a record with the
    // right columns but no customer's values.
    QSqlRecord r = fields_;
    if (row < 0 || row >= rowCount())
        return r;
    const int src = sourceRow(row);
    for (int i = 0; i < r.count(); ++i) {
        const QString v = field(src, i);
        r.setValue(i, v.isNull() ? QVariant() : QVariant(v));
    }
    return r;
}

void CustomerListModel::refreshHeaders()
{
    emit headerDataChanged(Qt::Horizontal, 0, kGridColumns - 1);
}

void CustomerListModel::run(const QSqlDatabase& db, const QString& sql, const QVariantMap& params)
{
    auto q = std::make_unique<QSqlQuery>(db);
    // Rows are copied into rows_ as they are read, so the query never has to step back and the
    // driver need not keep them.
    q->setForwardOnly(true);
    if (!q->prepare(sql))
        throwDbError(QStringLiteral("ERRO AO LER OS CLIENTES"), q->lastError());
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q->bindValue(it.key(), it.value());
    if (!q->exec())
        throwDbError(QStringLiteral("ERRO AO LER OS CLIENTES"), q->lastError());
    // Whatever throws for a bad statement comes before this point. A failed prepare or exec
    // therefore leaves the old rows, filter and open query as they were.
    beginResetModel();
    query_ = std::move(q);
    fields_ = query_->record();
    rows_.clear();
    filtered_ = false;
    filterColumn_ = -1;
    pattern_.clear();
    filter_ = PatternFilter();
    candidates_.clear();
    nextCandidate_ = 0;
    next_ = 0;
    matches_.clear();
    cacheColumn_ = -1;
    cache_.clear();
    cacheNull_.clear();
    // No insert signals here: the reset under way already tells the views to reread everything.
    readRows(kScreen, false);
    endResetModel();
    if (query_)
        idle_->start();
}

// Appends up to n rows and returns true while the query is still open, which does not promise
// another row. With exactly 256 rows in the table, the first call for 256 returns true and the
// next gets none, closes the query and returns false.
bool CustomerListModel::readRows(int n, bool signal)
{
    if (!query_)
        return false;
    std::vector<QByteArray> got;
    got.reserve(size_t(n));
    const int columns = fields_.count();
    // The count is tested before next(), so no row is taken from the query and then dropped.
    while (int(got.size()) < n && query_->next())
        got.push_back(customerlistrows::encode(*query_, columns));
    if (int(got.size()) < n) {
        // every row read: the statement and its transaction end here
        query_.reset();
        idle_->stop();
    }
    // beginInsertRows needs a last index not below the first, so an empty batch must leave before
    // it.
    if (got.empty())
        return query_ != nullptr;
    // Under a filter the grid shows matches_, so new rows in rows_ change nothing it can see and
    // must not be announced.
    const bool visible = signal && !filtered_;
    if (visible)
        beginInsertRows({}, int(rows_.size()), int(rows_.size() + got.size()) - 1);
    rows_.insert(rows_.end(), std::make_move_iterator(got.begin()), std::make_move_iterator(got.end()));
    if (visible)
        endInsertRows();
    return query_ != nullptr;
}

void CustomerListModel::readWhileIdle()
{
    // First the rows, then the ordering column (the one a search looks at) decoded for it.
    if (query_) {
        readRows(8 * kScreen, true);
        return;
    }
    // Without a filter the ordering column is decoded ahead, since that is where a search will
    // look. A value of -1 means no column is marked and there is nothing to decode.
    const int column = filtered_ ? filterColumn_ : redColumn;
    if (column >= 0 && column < fields_.count() && (cacheColumn_ != column || cache_.size() < rows_.size())) {
        cacheUpTo(column, int(std::min(rows_.size(), cache_.size() + 32 * kScreen)) - 1);
        return;
    }
    idle_->stop();
}

void CustomerListModel::readAll()
{
    while (readRows(16 * kScreen, true)) {
    }
    const int column = filtered_ ? filterColumn_ : redColumn;
    if (column >= 0 && column < fields_.count() && !rows_.empty())
        cacheUpTo(column, int(rows_.size()) - 1);
    idle_->stop();
}

// Keeps the cache a gapless prefix of rows_ for one column: entry i belongs to row i. Asking for
// another column discards it all. src must be an index already present in rows_.
void CustomerListModel::cacheUpTo(int column, int src)
{
    if (cacheColumn_ != column) {
        cache_.clear();
        cacheNull_.clear();
        cacheColumn_ = column;
    }
    while (src >= 0 && size_t(src) >= cache_.size()) {
        const auto v = customerlistrows::column(rows_[cache_.size()], column);
        cache_.push_back(v ? QString::fromUtf8(*v) : QString());
        // The flag is kept beside the text so that matchesAt can tell NULL, which never matches,
        // from an empty text, which "%%" does match.
        cacheNull_.push_back(!v);
    }
}

bool CustomerListModel::matchesAt(int src)
{
    // rows are looked at in the order read: the cache grows as the scan does
    cacheUpTo(filterColumn_, src);
    if (cacheNull_[size_t(src)])
        return false; // NULL is never LIKE anything
    // Strips the outer "%" signs and searches for the rest, respecting case. That works because
    // searchValue has already put the text in the case wanted for the column.
    if (plainContains_)
        return QStringView(cache_[size_t(src)]).contains(QStringView(pattern_).mid(1, pattern_.size() - 2));
    return filter_.matches(cache_[size_t(src)]);
}

// Takes rows from three sources in a fixed order: leftover candidates, rows in memory from next_
// on, then the open query. Candidates all lie before next_, so matches_ stays in list order and
// holds no row twice. Fewer than `wanted` come back only when all three are used up.
int CustomerListModel::scanForMatches(int wanted, bool signal)
{
    std::vector<int> found;
    while (int(found.size()) < wanted) {
        int src;
        if (nextCandidate_ < candidates_.size()) {
            src = candidates_[nextCandidate_++];
        } else if (size_t(next_) < rows_.size()) {
            src = next_++;
        } else if (query_) {
            // Only fills rows_; the next turn of the loop finds the new rows through next_, or
            // ends if the query had none left.
            readRows(16 * kScreen, false);
            continue;
        } else {
            break;
        }
        if (matchesAt(src))
            found.push_back(src);
    }
    if (!found.empty()) {
        if (signal)
            beginInsertRows({}, int(matches_.size()), int(matches_.size() + found.size()) - 1);
        matches_.insert(matches_.end(), found.begin(), found.end());
        if (signal)
            endInsertRows();
    }
    return int(found.size());
}

bool CustomerListModel::canFetchMore(const QModelIndex& parent) const
{
    if (parent.isValid())
        return false;
    if (!filtered_)
        return query_ != nullptr;
    // True means there are rows still to look at, not that one will match; a fetch may add
    // nothing.
    return nextCandidate_ < candidates_.size() || size_t(next_) < rows_.size() || query_ != nullptr;
}

void CustomerListModel::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid())
        return;
    if (filtered_)
        scanForMatches(kScreen, true);
    else
        readRows(kScreen, true);
}

void CustomerListModel::setFilter(int column, const QString& pattern)
{
    using customerlistrows::isContains;
    // "%AB%" shows a part of what "%A%" showed: look only at those rows and the ones beyond.
    const bool narrowing = filtered_ && column == filterColumn_ && isContains(pattern_) && isContains(pattern)
        && pattern.size() > pattern_.size() && pattern.mid(1, pattern.size() - 2).startsWith(pattern_.mid(1, pattern_.size() - 2));
    beginResetModel();
    if (narrowing) {
        // Suppose "%A%" matched rows 2, 5 and 9 with next_ at 10. For "%AB%" only those three are
        // tested again, then the scan goes on from 10, so next_ must keep its value here.
        // Candidates the earlier scan had not reached are carried over too.
        std::vector<int> cand = std::move(matches_);
        cand.insert(cand.end(), candidates_.begin() + qsizetype(nextCandidate_), candidates_.end());
        candidates_ = std::move(cand);
    } else {
        candidates_.clear();
        // An unrelated pattern may match rows the last one refused, so the scan starts again at
        // the first row.
        next_ = 0;
    }
    nextCandidate_ = 0;
    matches_.clear();
    filtered_ = true;
    filterColumn_ = column;
    pattern_ = pattern;
    filter_ = PatternFilter(pattern); // compiled once, not per row
    // "%TEXT%" without other wildcards is a plain search for TEXT, which Qt does fastest
    plainContains_ = isContains(pattern) && !QStringView(pattern).mid(1, pattern.size() - 2).contains(u'%')
        && !QStringView(pattern).mid(1, pattern.size() - 2).contains(u'_');
    // Runs inside the reset, hence without insert signals, and after every filter field is set
    // because matchesAt reads them.
    scanForMatches(kScreen, false);
    endResetModel();
    // Must follow the scan: if the scan reaches the end of the query, readRows stops the timer.
    idle_->start(); // what the next keys need, while the user looks
}

void CustomerListModel::clearFilter()
{
    if (!filtered_)
        return;
    beginResetModel();
    filtered_ = false;
    candidates_.clear();
    matches_.clear();
    nextCandidate_ = 0;
    next_ = 0;
    endResetModel();
}

// Compares the code as text with column 0 of the rows shown, so a customer hidden by the filter is
// not found. r survives each fetch, so no row is compared twice; a code that is absent costs
// reading everything.
int CustomerListModel::rowOf(int code)
{
    const QString wanted = QString::number(code);
    int r = 0;
    for (;;) {
        for (const int n = rowCount(); r < n; ++r)
            if (field(sourceRow(r), 0) == wanted)
                return r;
        if (!canFetchMore())
            return -1;
        fetchMore();
    }
}

CustomerList::CustomerList(TDMTab& dm) : dm_(dm)
{
    plainTitles();
}

// An index out of range falls back to CODIGO, so the statement text gets a name from the table
// whatever the value. The two title functions below have no such check and need 0 to 9.
const char* CustomerList::fieldOf(int tipo)
{
    return tipo >= 0 && tipo < CustomerListModel::kGridColumns ? kFields[tipo] : kFields[0];
}
QString CustomerList::plainTitle(int c) { return QString::fromUtf8(kPlain[c]); }
QString CustomerList::orderingTitle(int c) { return QString::fromUtf8(kOrdering[c]); }

bool CustomerList::isSearchChar(QChar c)
{
    // "%" and "_" are accepted further down and keep their LIKE meaning: typing "A_B" in a name
    // search gives "%A_B%", which matches "AXB".
    if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
        return true;
    static const QString others = QStringLiteral(" %&-./_ÁÃÇÉÓÔÕáçéóô");
    return others.contains(c);
}

QString CustomerList::columnList()
{
    // Readers go by position. The first ten must stay in the order of kFields, and UF, SITUACAO
    // and CODGRU must stay at 14, 15 and 17, or rowAt fills the wrong members.
    return QStringLiteral("CODIGO, NOME, NOMEFAN, CODVEN, CIDADE, TELEFONE, FAX, CONTATO, CGC, EMAIL, "
                          "BAIRRO, RUA, NUMERO, CEP, UF, SITUACAO, CODIGOTRANSPORTADORA, CODGRU, SitEmail");
}

// Ends inside the where clause, so callers can append an "and" condition or an order. The test
// drops situation 1 and, by SQL's rules for NULL, rows with no situation.
static QString baseSql()
{
    return QStringLiteral("select ") + CustomerList::columnList()
           + QStringLiteral(" from CLIENTE where Situacao <> 1");
}

// The names read down the grid stand as the lists order texts; codes, phones and documents as stored.
static QString listOrder(const QString& field)
{
    static const QStringList texts{QStringLiteral("NOME"), QStringLiteral("NOMEFAN"), QStringLiteral("CIDADE"),
                                   QStringLiteral("CONTATO"), QStringLiteral("EMAIL")};
    return texts.contains(field, Qt::CaseInsensitive) ? TextOrder::statementOrder(field) : field;
}

QString CustomerList::searchSql(int tipo, const QString& orderField)
{
    // Codes are matched as text, so "12" finds 12 and not 112.
    const QString field = QString::fromLatin1(fieldOf(tipo));
    const QString expr = (tipo == 0 || tipo == 3) ? QStringLiteral("cast(%1 as varchar(11))").arg(field) : field;
    return baseSql() + QStringLiteral(" and (%1 like %2) order by %3").arg(expr, Sql::likePattern(QStringLiteral("V")), listOrder(orderField));
}

QString CustomerList::searchValue(int tipo, const QString& text)
{
    // For a name, "ana" becomes "%ANA%"; for an email, "Ana" becomes "%ana%". Codes get no "%", so
    // "12" matches only 12, though a typed "12%" matches every code that starts with 12.
    const QString t = tipo == 9 ? lowerAZ(text) : (tipo == 0 ? text : upperAZ(text));
    return (tipo == 0 || tipo == 3) ? t : u'%' + t + u'%';
}

void CustomerList::runList(const QString& sql, const QVariantMap& params)
{
    lastSql_ = sql;
    lastParams_ = params;
    model_.run(dm_.db(DbId::Main), sql, params);
    // Reached only if run did not throw, so after a failure the rows stay marked stale and the
    // next search tries to read them again.
    stale_ = false;
    row_ = model_.rowCount() > 0 ? 0 : -1;
}

void CustomerList::markStale()
{
    JaFezSql = 0;
    stale_ = true;
}

void CustomerList::plainTitles()
{
    for (int c = 0; c < CustomerListModel::kGridColumns; ++c)
        model_.titles[c] = plainTitle(c);
    model_.redColumn = -1;
    model_.silverColumn = -1;
}

// Finds CampoT in the grid, marks that title and sets Tipo to its column. Callers that go on to
// plainTitles lose the marks but keep Tipo. An unknown or empty CampoT leaves Tipo alone.
void CustomerList::ResetCustomerGrid()
{
    plainTitles();
    static const struct {
        const char* a;
        const char* b;
    } names[] = {{"Codigo", "CODIGO"}, {"Nome", "NOME"}, {"Nomefan", "NOMEFAN"}, {"CodVen", "CODVEN"},
                 {"Cidade", "CIDADE"}, {"Telefone", "TELEFONE"}, {"Fax", "FAX"}, {"Contato", "CONTATO"},
                 {"CGC", "Cgc"}, {"Email", "EMAIL"}};
    for (int i = 0; i < CustomerListModel::kGridColumns; ++i) {
        if (CampoT == QLatin1String(names[i].a) || CampoT == QLatin1String(names[i].b)) {
            model_.titles[i] = orderingTitle(i);
            model_.silverColumn = i;
            Tipo = i;
            break;
        }
    }
    model_.refreshHeaders();
}

void CustomerList::LoadCustomerList()
{
    ResetCustomerGrid();
    plainTitles();
    filtered_ = false;
    orderField_ = QStringLiteral("CODIGO");
    runUserAction([&] {
        runList(baseSql() + QStringLiteral(" order by CODIGO"));
    });
    JaFezSql = 1;
    model_.titles[0] = orderingTitle(0);
    model_.redColumn = 0;
    // Set after ResetCustomerGrid, which may have moved Tipo to the last clicked column, while
    // this list is ordered by code.
    Tipo = 0;
    model_.refreshHeaders();
}

void CustomerList::OrderCustomerList()
{
    orderField_ = QString::fromLatin1(fieldOf(Tipo));
    filtered_ = false;
    runUserAction([&] {
        runList(baseSql() + QStringLiteral(" ORDER BY ") + listOrder(orderField_));
    });
}

void CustomerList::DBGridCliTitleClick(int column)
{
    if (column < 0 || column >= CustomerListModel::kGridColumns)
        return;
    JaFezSql = 0;
    setCamPes(QString(), true); // restores the list when a search was active
    ResetCustomerGrid();
    // Changed only after the search is cleared, because restoreList goes through ResetCustomerGrid
    // and would take Tipo from it. The click then sets Tipo itself before OrderCustomerList reads
    // it.
    CampoT = QString::fromLatin1(kFields[column]);
    plainTitles();
    model_.titles[column] = orderingTitle(column);
    model_.redColumn = column;
    Tipo = column;
    model_.refreshHeaders();
    OrderCustomerList();
}

void CustomerList::SearchCustomerList(const QString& text)
{
    // Nothing to filter by: setEdit1 has already restored the full list when the text became
    // empty.
    if (text.isEmpty())
        return;
    // a failure is said; the list keeps its last state
    runUserAction([&] {
        // The list is read once; each key narrows the rows in memory. The typed text never
        // enters a statement.
        if (stale_)
            runList(baseSql() + QStringLiteral(" order by ") + listOrder(orderField_));
        // After a reread this puts the filter back, since run lifts it. The current row returns to
        // the first match, or -1 when none matches.
        model_.setFilter(Tipo, searchValue(Tipo, text));
        row_ = model_.rowCount() > 0 ? 0 : -1;
        filtered_ = true;
        JaFezSql = 1;
    });
}

void CustomerList::setEdit1(const QString& t)
{
    // Stops the round trip between the two texts. It compares before the case is changed, so in
    // the email column a grid key "A" is stored as "a", comes back from setCamPes as "A" and is
    // stored as "a" once more.
    if (t == edit1_)
        return;
    edit1_ = t;
    // Edit1Change
    if (PorDBG == 1)
        edit1_ = Tipo == 9 ? edit1_.toLower() : edit1_.toUpper();
    if (edit1_.isEmpty() || edit1_ == QLatin1String(" "))
        restoreList();
}

void CustomerList::setCamPes(const QString& t, bool notify)
{
    const QString up = t.toUpper(); // the field shows capitals
    if (up == camPes_)
        return;
    // Stored before the callback: if the window answers by reporting the same text through
    // searchFieldChanged, the comparison above ends the exchange.
    camPes_ = up;
    if (notify && onSearchFieldSet)
        onSearchFieldSet(up);
    setEdit1(up); // CamPesChange copies the field into the search text
}

void CustomerList::searchFieldChanged(const QString& text)
{
    setCamPes(text, false);
}

void CustomerList::restoreList()
{
    // Clearing the field below can reach setEdit1 and come back here, for instance when the text
    // was a single space. The flag keeps the list from being read twice.
    if (restoring_)
        return;
    restoring_ = true;
    setCamPes(QString(), true);
    edit1_.clear();
    ResetCustomerGrid();
    plainTitles();
    orderField_ = QString::fromLatin1(fieldOf(Tipo));
    filtered_ = false;
    runUserAction([&] {
        runList(baseSql() + QStringLiteral(" order by ") + listOrder(orderField_));
    });
    JaFezSql = 1;
    model_.titles[Tipo] = orderingTitle(Tipo);
    model_.redColumn = Tipo;
    model_.refreshHeaders();
    restoring_ = false;
}

CustomerList::KeyResult CustomerList::HandleCustomerListKey(int qtKey, QChar ch, bool fromGrid)
{
    PorDBG = fromGrid ? 1 : 0;
    Key2 = ch;
    if (qtKey == Qt::Key_Escape) {
        if (fromGrid) {
            Key2 = QChar(0);
            return KeyResult::FocusSearchField;
        }
        return KeyResult::FocusGrid;
    }
    if (qtKey == Qt::Key_Backspace) {
        if (edit1_.size() == 1) {
            // Emptying the text runs restoreList, which clears the search field and reads the list
            // again; the search below then returns at once.
            setEdit1(QString());
        } else if (!edit1_.isEmpty()) {
            setEdit1(edit1_.chopped(1));
            // Only a grid key has to be copied to the search field; a key typed there is put in by
            // the field itself.
            if (PorDBG == 1)
                setCamPes(edit1_, true);
        }
        SearchCustomerList(edit1_);
        return KeyResult::Searched;
    }
    if (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter)
        return current().ok ? KeyResult::OpenOrder : KeyResult::NoCustomer;
    if (ch.isNull() || !isSearchChar(ch))
        return KeyResult::Ignored;
    QChar k = ch;
    if (Tipo != 9) {
        if (k == u'á') k = u'Á';
        else if (k == u'é') k = u'É';
        else if (k == u'ó') k = u'Ó';
    }
    if (k >= u'a' && k <= u'z')
        k = QChar(k.unicode() - 32);
    // k is a capital even for emails; searchValue lowers it when the pattern is built.
    setEdit1(edit1_ + k);
    if (PorDBG == 1)
        setCamPes(edit1_, true);
    SearchCustomerList(edit1_);
    return KeyResult::Searched;
}

void CustomerList::RelocateCustomer(int code)
{
    markStale(); // another window may have changed the customers
    runUserAction([&] {
        if (!camPes_.isEmpty()) {
            // Rereads the table because of markStale, then filters again, so the customer is
            // looked for among the matches only.
            SearchCustomerList(edit1_);
        } else {
            filtered_ = false;
            orderField_ = QStringLiteral("NOME");
            runList(baseSql() + QStringLiteral(" ORDER BY ") + listOrder(orderField_));
        }
        const int r = model_.rowOf(code);
        // If the code is not found, the current row stays where the search or the reread put it,
        // normally the first.
        if (r >= 0)
            row_ = r;
    });
}

CustomerList::Row CustomerList::rowAt(int row) const
{
    Row r;
    if (row < 0 || row >= model_.rowCount())
        return r;
    const QSqlRecord rec = model_.record(row);
    bool ok = false;
    r.code = rec.value(0).toInt(&ok);
    // ok requires a code that parses as a number, not just an existing row. Enter opens an order
    // only when it is set, and TakeCurrentCustomerCode returns 0 without it.
    r.ok = ok;
    r.nome = rec.value(1).toString();
    r.cidade = rec.value(4).toString();
    r.cgc = rec.value(8).toString();
    r.email = rec.value(9).toString();
    r.uf = rec.value(int(ColUf)).toString();
    r.situacao = rec.value(int(ColSituacao)).toInt();
    r.codGru = rec.value(int(ColCodGru)).toInt();
    r.codVen = rec.value(3).toInt();
    return r;
}

CustomerList::Row CustomerList::current() const { return rowAt(row_); }

int CustomerList::TakeCurrentCustomerCode() const
{
    const Row r = current();
    return r.ok ? r.code : 0;
}

CustomerList::Footer CustomerList::ShowCustomerSituation()
{
    Footer f;
    const Row r = current();
    // "SEM GRUPO" only when the read says so: a failed read is said and leaves the line blank
    runUserAction([&] {
        SharedQuery& q = dm_.Q(QStringLiteral("QGruCli"));
        q.open(QStringLiteral("select * from GRUCLI where CODIGO = :C"), {{QStringLiteral(":C"), r.codGru}});
        f.group = q.integer(QStringLiteral("CODIGO")) != 0 ? QStringLiteral("Grupo: ") + q.text(QStringLiteral("DESCRICAO"))
                                                           : QStringLiteral("SEM GRUPO");
    });
    // Set outside the action, so a failed group read still leaves a situation to show. Values
    // other than 1 to 3, including the 0 given when there is no current row, read as ATIVADO and
    // raise no alert.
    f.SitCli = r.situacao;
    switch (f.SitCli) {
    case 1: f.situation = QStringLiteral("DESATIVADO"); break;
    case 2: f.situation = QStringLiteral("BLOQUEADO"); break;
    case 3: f.situation = QStringLiteral("EM POTENCIAL"); break;
    default: f.situation = QStringLiteral("ATIVADO"); break;
    }
    f.alert = f.SitCli >= 1 && f.SitCli <= 3;
    return f;
}

#include "registries/customers/customer_lookup_list.h"

#include "data/dm_tab.h"

#include <algorithm>

const std::array<QString, CustomerLookupList::kSearchColumns>& CustomerLookupList::searchColumns()
{
    static const std::array<QString, kSearchColumns> c = {
        QStringLiteral("CODIGO"), QStringLiteral("NOME"),  QStringLiteral("CIDADE"), QStringLiteral("TELEFONE"),
        QStringLiteral("CGC"),    QStringLiteral("EMAIL"), QStringLiteral("NOMEFAN")};
    return c;
}

QString CustomerLookupList::selectColumns()
{
    return QStringLiteral("Codigo, NOME, CIDADE, UF, TELEFONE, FAX, CGC, EMAIL, NOMEFAN, SITUACAO, CODVEN, "
                          "CONTATO, CODIGOTRANSPORTADORA, CODGRU");
}

QString CustomerLookupList::transform(int tipo, const QString& text)
{
    if (tipo == 0)
        return text;
    return tipo == 5 ? text.toLower() : text.toUpper();
}

QString CustomerLookupList::situationText(int situacao)
{
    switch (situacao) {
    case 1:
        return QStringLiteral("DESATIVADO");
    case 2:
        return QStringLiteral("BLOQUEADO");
    case 3:
        return QStringLiteral("EM POTENCIAL");
    default:
        return QStringLiteral("ATIVADO");
    }
}

CustomerLookupList::CustomerLookupList(TDMTab& dm) : dm_(dm) {}

void CustomerLookupList::read(const QString& orderBy)
{
    QString sql = QStringLiteral("select %1 from CLIENTE").arg(selectColumns());
    if (!orderBy.isEmpty())
        sql += QStringLiteral(" order by ") + orderBy;
    QSqlQuery q = Sql::exec(dm_.db(DbId::Main), sql);
    rows_.clear();
    for (PackedTexts& t : texts_)
        t.clear();
    while (q.next()) {
        Row r;
        r.codigo = q.value(0).toInt();
        texts_[0].append(QString::number(r.codigo));
        const int textCols[] = {1, 2, 4, 6, 7, 8}; // NOME CIDADE TELEFONE CGC EMAIL NOMEFAN
        for (int t = 1; t < kSearchColumns; ++t) {
            const QVariant v = q.value(textCols[t - 1]);
            if (v.isNull())
                r.nullMask |= quint8(1u << t);
            texts_[size_t(t)].append(v.isNull() ? QString() : v.toString());
        }
        r.situacao = q.value(9).toInt();
        rows_.push_back(r);
    }
    narrowing_.clear();
    refilter();
}

void CustomerLookupList::load()
{
    tipo_ = 1;
    filterTipo_ = 1;
    filter_ = PatternFilter(QStringLiteral("%%"));
    filterOn_ = true;
    read(QString());
}

void CustomerLookupList::sortBy(int tipo)
{
    tipo_ = tipo;
    read(searchColumns().at(size_t(tipo)));
}

void CustomerLookupList::applyFilter(int tipo, const QString& pattern)
{
    if (tipo != filterTipo_ || !filterOn_)
        narrowing_.clear();
    filterTipo_ = tipo;
    filter_ = PatternFilter(pattern);
    filterOn_ = true;
    refilter();
}

void CustomerLookupList::search(const QString& text)
{
    if (text.isEmpty())
        return;
    const QString t = transform(tipo_, text);
    applyFilter(tipo_, tipo_ == 0 ? t : QStringLiteral("%") + t + QStringLiteral("%"));
}

void CustomerLookupList::refilter()
{
    const quint8 nullBit = quint8(1u << filterTipo_);
    const PackedTexts& column = texts_[size_t(filterTipo_)];
    const auto keep = [&](int i) {
        const Row& r = rows_[size_t(i)];
        if (FazPes == 1 && (r.situacao == 1 || r.situacao == 3))
            return false;
        return !filterOn_ || (!(r.nullMask & nullBit) && filter_.matches(column.at(i)));
    };
    if (!filterOn_) {
        visible_.clear();
        for (int i = 0; i < int(rows_.size()); ++i)
            if (keep(i))
                visible_.push_back(i);
        return;
    }
    visible_ = narrowing_.rows(filter_.pattern(), int(rows_.size()), keep);
}

int CustomerLookupList::indexOfCode(int code) const
{
    for (size_t i = 0; i < visible_.size(); ++i)
        if (rows_[size_t(visible_[i])].codigo == code)
            return int(i);
    return -1;
}

int CustomerLookupList::indexOfRow(int row) const
{
    const auto it = std::lower_bound(visible_.begin(), visible_.end(), row);
    return it != visible_.end() && *it == row ? int(it - visible_.begin()) : -1;
}

#include "registries/customers/customer_mark_list.h"

#include "data/dm_tab.h"

const std::array<QString, CustomerMarkList::kColumns>& CustomerMarkList::columnNames()
{
    static const std::array<QString, kColumns> c = {
        QString(),           QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("NOMEFAN"),
        QStringLiteral("CIDADE"), QStringLiteral("TELEFONE"), QStringLiteral("CGC"), QStringLiteral("CODGRU")};
    return c;
}

CustomerMarkList::CustomerMarkList(TDMTab& dm) : dm_(dm) {}

void CustomerMarkList::read(Source source, int group, int only, int orderTipo, bool keepFilter)
{
    QStringList where;
    QVariantMap p;
    switch (source) {
    case Source::Active:
        where << QStringLiteral("(SITUACAO is null or SITUACAO not in (1, 3))");
        break;
    case Source::All:
        break;
    case Source::Marked:
        where << QStringLiteral("SELECIONADO = 1");
        break;
    case Source::Group:
        where << QStringLiteral("coalesce(CODGRU, 0) = :Grupo");
        p.insert(QStringLiteral("Grupo"), group);
        break;
    }
    if (only != 0) {
        where << QStringLiteral("CODIGO = :Codigo");
        p.insert(QStringLiteral("Codigo"), only);
    }
    QString sql = QStringLiteral("select CODIGO, NOME, NOMEFAN, CIDADE, TELEFONE, CGC, CODGRU, SELECIONADO, SITUACAO "
                                 "from CLIENTE");
    if (!where.isEmpty())
        sql += QStringLiteral(" where ") + where.join(QStringLiteral(" and "));
    if (orderTipo > 0 && orderTipo < kColumns)
        sql += QStringLiteral(" order by ") + columnNames().at(size_t(orderTipo));
    QSqlQuery q = Sql::exec(dm_.db(DbId::Main), sql, p);
    rows_.clear();
    while (q.next()) {
        Row r;
        r.codigo = q.value(0).toInt();
        r.codGru = q.value(6).toInt();
        r.selecionado = q.value(7).toInt();
        r.situacao = q.value(8).toInt();
        r.text[1] = QString::number(r.codigo);
        for (int t = 2; t <= 6; ++t) {
            const QVariant v = q.value(t - 1);
            if (v.isNull())
                r.nullMask |= quint8(1u << t);
            else
                r.text[size_t(t)] = v.toString();
        }
        if (q.value(6).isNull())
            r.nullMask |= quint8(1u << 7);
        else
            r.text[7] = QString::number(r.codGru);
        rows_.append(std::move(r));
    }
    if (!keepFilter)
        filterOn_ = false;
    refilter();
}

void CustomerMarkList::search(int tipo, const QString& text)
{
    if (text.isEmpty() || tipo < 1 || tipo >= kColumns)
        return;
    filterTipo_ = tipo;
    filter_ = PatternFilter::containing(text);
    filterOn_ = true;
    refilter();
}

void CustomerMarkList::refilter()
{
    visible_.clear();
    const quint8 bit = quint8(1u << filterTipo_);
    for (int i = 0; i < rows_.size(); ++i) {
        const Row& r = rows_.at(i);
        if (filterOn_ && ((r.nullMask & bit) || !filter_.matches(r.text[size_t(filterTipo_)])))
            continue;
        visible_.append(i);
    }
}

int CustomerMarkList::indexOfCode(int code) const
{
    for (int i = 0; i < visible_.size(); ++i)
        if (rows_.at(visible_.at(i)).codigo == code)
            return i;
    return -1;
}

QList<int> CustomerMarkList::codes() const
{
    QList<int> out;
    for (int i : visible_)
        out << rows_.at(i).codigo;
    return out;
}

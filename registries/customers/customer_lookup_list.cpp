#include "registries/customers/customer_lookup_list.h"

#include "data/dm_tab.h"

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
    while (q.next()) {
        Row r;
        r.codigo = q.value(0).toInt();
        r.text[0] = QString::number(r.codigo);
        const int textCols[] = {1, 2, 4, 6, 7, 8}; // NOME CIDADE TELEFONE CGC EMAIL NOMEFAN
        for (int t = 1; t < kSearchColumns; ++t) {
            const QVariant v = q.value(textCols[t - 1]);
            if (v.isNull())
                r.nullMask |= quint8(1u << t);
            else
                r.text[size_t(t)] = v.toString();
        }
        r.uf = q.value(3).toString();
        r.fax = q.value(5).toString();
        r.situacao = q.value(9).toInt();
        r.codVen = q.value(10).toInt();
        r.contato = q.value(11).toString();
        r.codTra = q.value(12).toInt();
        r.codGru = q.value(13).toInt();
        rows_.append(std::move(r));
    }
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
    visible_.clear();
    visible_.reserve(rows_.size());
    const quint8 nullBit = quint8(1u << filterTipo_);
    for (int i = 0; i < rows_.size(); ++i) {
        const Row& r = rows_.at(i);
        if (FazPes == 1 && (r.situacao == 1 || r.situacao == 3))
            continue;
        if (filterOn_ && ((r.nullMask & nullBit) || !filter_.matches(r.text[size_t(filterTipo_)])))
            continue;
        visible_.append(i);
    }
}

int CustomerLookupList::indexOfCode(int code) const
{
    for (int i = 0; i < visible_.size(); ++i)
        if (rows_.at(visible_.at(i)).codigo == code)
            return i;
    return -1;
}

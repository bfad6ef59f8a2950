#include "ui/lookup_search.h"

#include "data/shared_query.h"

#include <QKeyEvent>
#include <QLineEdit>

bool LookupSearchText::isListSearchKey(const QKeyEvent& k)
{
    if (k.modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    const int key = k.key();
    return key == Qt::Key_Escape || key == Qt::Key_Backspace || key == Qt::Key_Return || key == Qt::Key_Enter
        || (k.text().size() == 1 && k.text().at(0).isPrint());
}

const QString& LookupSearchText::defaultAccepted()
{
    static const QString set = QStringLiteral(" %&-./0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz")
        + QStringLiteral("ÁÃÇÉÓÔÕáçéóô");
    return set;
}

LookupSearchText::Outcome LookupSearchText::key(int key, const QString& text, bool fromList)
{
    if (key == Qt::Key_Escape)
        return fromList ? Outcome::ToSearchField : Outcome::Ignored;
    if (key == Qt::Key_Backspace) {
        text_.chop(1);
        return Outcome::Changed;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return Outcome::Choose;
    if (text.size() != 1 || !accepts(text.at(0)))
        return Outcome::Ignored;
    QChar c = text.at(0);
    if (c == u'á')
        c = u'Á';
    else if (c == u'é')
        c = u'É';
    else if (c == u'ó')
        c = u'Ó';
    else if (c == u'ç' && !cedillaAsTyped)
        c = u'Ç';
    else if (c == u'ô' && !cedillaAsTyped)
        c = u'Ô';
    else if (c >= u'a' && c <= u'z')
        c = c.toUpper();
    text_.append(c);
    return Outcome::Changed;
}

namespace {
QString where(const QList<LookupCondition>& conditions, QVariantMap& params, const QString& first)
{
    QStringList parts;
    if (!first.isEmpty())
        parts << first;
    for (int i = 0; i < conditions.size(); ++i) {
        const LookupCondition& c = conditions.at(i);
        const QString p = QStringLiteral("KqF%1").arg(i);
        if (c.orValue.isValid()) {
            parts << QStringLiteral("(%1 = :%2 or %1 = :%2o)").arg(c.column, p);
            params.insert(p + u'o', c.orValue);
        } else {
            parts << (c.notEqual ? QStringLiteral("(%1 <> :%2 or %1 is null)").arg(c.column, p)
                                 : QStringLiteral("%1 = :%2").arg(c.column, p));
        }
        params.insert(p, c.value);
    }
    return parts.isEmpty() ? QString() : QStringLiteral(" where ") + parts.join(QStringLiteral(" and "));
}
}

void FindRecordsLike(SharedQuery& query, const QString& table, const QString& column,
                     const QString& text, bool exact, const QList<LookupCondition>& conditions,
                     bool numericColumn)
{
    query.close();
    QVariantMap params;
    QString cond;
    if (exact) {
        cond = column + QStringLiteral(" = :Texto");
        QVariant value = text;
        if (numericColumn) {
            bool ok = false;
            const qlonglong n = text.trimmed().toLongLong(&ok);
            value = ok ? QVariant(n) : QVariant(QMetaType(QMetaType::LongLong)); // null: no row
        }
        params.insert(QStringLiteral("Texto"), value);
    } else {
        // The cast keeps the driver from cutting the pattern to the column's width ("%SC%" on a
        // two-character state column would arrive as "%S").
        cond = column + QStringLiteral(" like cast(:Padrao as varchar(252))");
        params.insert(QStringLiteral("Padrao"), QString(u'%' + text + u'%'));
    }
    const QString w = where(conditions, params, cond);
    query.open(QStringLiteral("select * from ") + table + w, params);
}

void OpenLookupList(SharedQuery& query, const QString& table, const QString& order,
                    const QList<LookupCondition>& conditions)
{
    QVariantMap params;
    const QString w = where(conditions, params, {});
    query.open(QStringLiteral("select * from ") + table + w
                   + (order.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + order),
               params);
}

LookupSearchText::Outcome LookupSearchText::keyInFields(int k, const QString& text, bool fromList, QLineEdit* edit,
                                                        QLineEdit* field)
{
    const Outcome o = key(k, text, fromList);
    if (o == Outcome::Changed) {
        edit->setText(text_);
        edit->setCursorPosition(int(text_.size()));
    } else if (o == Outcome::ToSearchField) {
        field->setFocus(Qt::OtherFocusReason);
        field->setCursorPosition(int(field->text().size()));
    }
    return o;
}

bool LookupSearchText::followTyped(QLineEdit* edit, QLineEdit* field, bool fromList)
{
    const QString t = edit->text();
    if (fromList)
        field->setText(t);
    if (t.isEmpty() || t == QStringLiteral(" ")) {
        field->clear();
        return true;
    }
    return false;
}

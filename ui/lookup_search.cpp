/*
 * Turns keystrokes into the text a look-up searches for and tells the caller what to do next.
 * key() edits the text held in the object; keyInFields() calls it and carries the result into the
 * two line edits, after which the caller runs the search. Writing to `edit` fires its textChanged
 * signal, from which followTyped() can bring the search field into step.
 */
#include "ui/lookup_search.h"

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
    // Backspace on an empty text still answers Changed, so the caller searches again with the
    // empty text.
    if (key == Qt::Key_Backspace) {
        text_.chop(1);
        return Outcome::Changed;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return Outcome::Choose;
    // Tested on the character as typed, before the upper-casing below: a set must hold "a" as well
    // as "A" for both to enter. "ã" is not in the default set, so it is ignored.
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
    // A lone blank counts as cleared: the search field is emptied although `edit` still holds the
    // blank.
    if (t.isEmpty() || t == QStringLiteral(" ")) {
        field->clear();
        return true;
    }
    return false;
}

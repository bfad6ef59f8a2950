/*
 * Builds the line edits, code rows and read-only grids that data entry windows share, and moves
 * stored text into and out of masked fields. showStored decides whether a mask may stay by reading
 * the field back through shownText.
 */
#include "ui/registry_fields.h"

#include "ui/form_widgets.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>

namespace RegistryFields {

QLineEdit* caseEdit(QWidget* parent, const QString& name, int maxLength, bool lower)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    // textEdited fires for the user's typing only, so the setText below does not call this again
    // and text set by code keeps its case.
    QObject::connect(e, &QLineEdit::textEdited, e, [e, lower](const QString& t) {
        const QString c = lower ? t.toLower() : t.toUpper();
        if (c != t) {
            // setText sends the cursor to the end; putting it back lets typing go on in the middle
            // of the text.
            const int pos = e->cursorPosition();
            e->setText(c);
            e->setCursorPosition(pos);
        }
    });
    return e;
}

QLineEdit* digitsEdit(QWidget* parent, const QString& name, int maxLength, const QString& extra)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    // The extra characters are escaped, so one with a meaning inside the brackets stands for
    // itself. The star also accepts an empty field.
    e->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9%1]*").arg(QRegularExpression::escape(extra))), e));
    return e;
}

CodeRow codeRow(QWidget* parent, QLineEdit* field, const CodeRowParts& parts)
{
    CodeRow r;
    r.field = field;
    r.row = new QWidget(parent);
    auto* lay = new QHBoxLayout(r.row);
    lay->setContentsMargins(0, 0, 0, 0);
    if (parts.fieldInRow) {
        field->setParent(r.row);
        lay->addWidget(field);
    }
    if (parts.f2) {
        r.f2 = new QPushButton(QStringLiteral("F2"), r.row);
        FormWidgets::markLookupButton(r.f2);
        lay->addWidget(r.f2);
    }
    if (parts.name) {
        r.name = new QLabel(r.row);
        r.name->setObjectName(QString::fromLatin1(parts.name));
        if (parts.redName)
            r.name->setStyleSheet(QStringLiteral("color: red;"));
        // The stretch gives the name all the width the field and the button leave over.
        lay->addWidget(r.name, 1);
    }
    return r;
}

QTableView* readOnlyGrid(QWidget* parent, const QString& name)
{
    auto* g = new QTableView(parent);
    g->setObjectName(name);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    return g;
}

QLineEdit* passwordEdit(QWidget* parent, const QString& name, int maxLength)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setEchoMode(QLineEdit::Password);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

void fillEmpty(std::initializer_list<QLineEdit*> fields, const QString& value)
{
    for (QLineEdit* f : fields)
        if (f->text().isEmpty())
            f->setText(value);
}

// With the mask "000.000;_" and "12" typed, the display text "12_.___" comes back as "12 .   ":
// the length and the separators stay.
QString shownText(const QLineEdit* field)
{
    const QString mask = field->inputMask();
    if (mask.isEmpty())
        return field->text();
    // Qt gives the mask back as "mask;blank".
    const qsizetype semi = mask.lastIndexOf(u';');
    // A mask without a blank character after its last semicolon uses the space, and then nothing
    // needs replacing.
    const QChar blank = semi >= 0 && semi + 1 < mask.size() ? mask.at(semi + 1) : QChar(u' ');
    QString shown = field->displayText();
    if (blank != u' ')
        shown.replace(blank, u' ');
    return shown;
}

void showStored(QLineEdit* field, const QString& mask, const QString& stored, int width)
{
    // The mask goes in before the text, because setText fits the text to the mask in force.
    field->setInputMask(mask);
    if (mask.isEmpty() && width > 0)
        field->setMaxLength(width); // a field that lost its mask has no limit of its own
    field->setText(stored);
    if (mask.isEmpty() || stored.isEmpty() || stored == QLatin1String(".."))
        return;
    // Under the mask "00/00" the shown text has five places, so a stored "1/2" cannot match it:
    // the mask is dropped and "1/2" is set again as plain text.
    if (shownText(field) != stored) {
        field->setInputMask(QString());
        if (width > 0)
            field->setMaxLength(width);
        field->setText(stored);
    }
}

} // namespace RegistryFields

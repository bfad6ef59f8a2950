#include "ui/form_widgets.h"

#include "platform/core/money.h"
#include "ui/floating_panel.h"
#include "ui/messages.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

namespace FormWidgets {

namespace {
const char* const kLookupButton = "kqLookupButton";
}

QLabel* windowTitle(QWidget* parent, const QString& text)
{
    auto* title = new QLabel(text, parent);
    QFont tf = title->font();
    tf.setPointSize(14);
    title->setFont(tf);
    return title;
}

QLineEdit* edit(QWidget* parent, const char* name, int maxLength)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

bool isDateField(const QLineEdit* field)
{
    const QString mask = field->inputMask();
    return mask.startsWith(QLatin1String("99/99/99")) || mask.startsWith(QLatin1String("00/00/00"));
}

void widenDateFields(QWidget* window)
{
    for (QLineEdit* e : window->findChildren<QLineEdit*>()) {
        if (!isDateField(e))
            continue;
        // the widest date the mask takes, the cursor and the field's margins, as Qt sizes a field
        const QString mask = e->inputMask().section(u';', 0, 0);
        QString widest = mask;
        widest.replace(u'9', u'0');
        const QMargins m = e->textMargins();
        const int text = e->fontMetrics().horizontalAdvance(widest) + 1 + 2 * 2 + m.left() + m.right();
        QStyleOptionFrame opt;
        opt.initFrom(e);
        opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
        const int width = e->style()->sizeFromContents(QStyle::CT_LineEdit, &opt, QSize(text, e->height()), e).width();
        if (e->maximumWidth() < width)
            e->setMaximumWidth(width);
        if (e->minimumWidth() < width)
            e->setMinimumWidth(width);
    }
}

QLineEdit* numberEdit(QWidget* parent, const char* name, int maxLength, bool comma)
{
    QLineEdit* e = edit(parent, name, maxLength);
    e->setValidator(new QRegularExpressionValidator(
        QRegularExpression(comma ? QStringLiteral("[0-9,]*") : QStringLiteral("[0-9]*")), e));
    return e;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, bool takesFocus)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    if (!takesFocus)
        b->setFocusPolicy(Qt::NoFocus);
    return b;
}

void markLookupButton(QAbstractButton* b)
{
    if (!b)
        return;
    b->setFocusPolicy(Qt::NoFocus);
    b->setProperty(kLookupButton, true);
}

bool isLookupButton(const QWidget* w) { return w && w->property(kLookupButton).toBool(); }

QToolButton* f2Button(QWidget* parent, const char* name)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QStringLiteral("F2"));
    markLookupButton(b);
    return b;
}


QFrame* floatingPanel(QWidget* parent, const char* name)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setFrameShape(QFrame::Box);
    f->setAutoFillBackground(true);
    f->hide();
    return f;
}

void replaceRow(QWidget* old, QWidget* row)
{
    if (!old || !row || !old->parentWidget())
        return;
    QLayout* l = old->parentWidget()->layout();
    if (!l || !l->replaceWidget(old, row))
        return;
    old->hide();
    row->show();
}

ListPanel listPanel(QWidget* parent, const char* panelName, const char* listName, const QString& chooseCaption,
                    const QString& cancelCaption)
{
    ListPanel p;
    p.panel = floatingPanel(parent, panelName);
    auto* v = new QVBoxLayout(p.panel);
    p.list = new QListWidget(p.panel);
    p.list->setObjectName(QString::fromLatin1(listName));
    v->addWidget(p.list, 1);
    auto* row = new QHBoxLayout;
    p.choose = new QPushButton(chooseCaption, p.panel);
    p.cancel = new QPushButton(cancelCaption, p.panel);
    row->addWidget(p.choose);
    row->addWidget(p.cancel);
    v->addLayout(row);
    return p;
}

void showListPanel(QWidget* panel, QListWidget* list, const QPoint& at)
{
    FloatingPanel::open(panel, at, list);
}

void takeListChoice(QWidget* panel, QListWidget* list, QLineEdit* field)
{
    if (QListWidgetItem* it = list->currentItem())
        field->setText(it->text());
    panel->hide();
    field->setFocus(Qt::OtherFocusReason);
}

namespace {
QString plainCaption(QString t)
{
    t.remove(u'&');
    t = t.trimmed();
    while (t.endsWith(u':'))
        t.chop(1);
    return t.trimmed();
}

// The label of the form row whose field is `w` or holds it (the nearest such row).
QString formRowLabel(const QWidget* w)
{
    const QList<QFormLayout*> forms = w->window()->findChildren<QFormLayout*>();
    for (const QWidget* at = w; at && !at->isWindow(); at = at->parentWidget())
        for (const QFormLayout* form : forms)
            for (int row = 0; row < form->rowCount(); ++row) {
                const QLayoutItem* field = form->itemAt(row, QFormLayout::FieldRole);
                if (!field || field->widget() != at)
                    continue;
                const QLayoutItem* label = form->itemAt(row, QFormLayout::LabelRole);
                if (const auto* l = label ? qobject_cast<const QLabel*>(label->widget()) : nullptr)
                    return l->text();
            }
    return {};
}

// How deep inside `item` the widget sits (0: it is the item); -1 when the item does not hold it.
int depthIn(QLayoutItem* item, const QWidget* w)
{
    if (QWidget* iw = item->widget()) {
        int d = 0;
        for (const QWidget* at = w; at; at = at->parentWidget(), ++d)
            if (at == iw)
                return d;
        return -1;
    }
    if (QLayout* lay = item->layout())
        for (int i = 0; i < lay->count(); ++i)
            if (const int d = depthIn(lay->itemAt(i), w); d >= 0)
                return d + 1;
    return -1;
}

// The label just before `w` in its row: in the innermost box or grid holding it that has one
// before it, up to another field (whose label it would be).
QString labelBefore(const QWidget* w)
{
    struct Hit {
        const QLayout* lay;
        int index;
        int depth;
    };
    QList<Hit> hits;
    for (const QLayout* lay : w->window()->findChildren<QLayout*>())
        for (int i = 0; i < lay->count(); ++i)
            if (const int d = depthIn(lay->itemAt(i), w); d >= 0)
                hits.append({lay, i, d});
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.depth < b.depth; });
    for (const Hit& h : std::as_const(hits)) {
        if (const auto* grid = qobject_cast<const QGridLayout*>(h.lay)) {
            int row = 0, col = 0, rs = 0, cs = 0;
            grid->getItemPosition(h.index, &row, &col, &rs, &cs);
            for (int c = col - 1; c >= 0; --c)
                if (const QLayoutItem* item = grid->itemAtPosition(row, c); item && item->widget()) {
                    if (const auto* l = qobject_cast<const QLabel*>(item->widget()))
                        return l->text();
                    return {};
                }
            continue;
        }
        if (!qobject_cast<const QBoxLayout*>(h.lay))
            continue;
        for (int i = h.index - 1; i >= 0; --i)
            if (const QLayoutItem* item = h.lay->itemAt(i); item && item->widget() && !item->widget()->isHidden()) {
                if (const auto* l = qobject_cast<const QLabel*>(item->widget()))
                    return l->text();
                return {};
            }
    }
    return {};
}
}

QString captionOf(const QWidget* field)
{
    if (!field)
        return {};
    if (const auto* b = qobject_cast<const QAbstractButton*>(field); b && !b->text().isEmpty())
        return plainCaption(b->text());
    if (const auto* g = qobject_cast<const QGroupBox*>(field); g && !g->title().isEmpty())
        return plainCaption(g->title());
    if (QString t = formRowLabel(field); !t.isEmpty())
        return plainCaption(t);
    if (const QWidget* win = field->window())
        for (const QLabel* l : win->findChildren<QLabel*>())
            if (l->buddy() == field)
                return plainCaption(l->text());
    return plainCaption(labelBefore(field));
}

void refuseUnreadFigure(QLineEdit* field)
{
    ShowMessageForm(Money::unreadMessage(captionOf(field), field->text()));
    QTimer::singleShot(0, field, [field] { field->setFocus(Qt::OtherFocusReason); });
}

QWidget* fieldNamed(const QWidget* window, const QString& name)
{
    for (QWidget* f : window->findChildren<QWidget*>())
        if (f->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return f;
    return nullptr;
}

} // namespace FormWidgets

#include "ui/form_widgets.h"

#include "ui/floating_panel.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>

namespace FormWidgets {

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

QToolButton* f2Button(QWidget* parent, const char* name)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QStringLiteral("F2"));
    b->setFocusPolicy(Qt::NoFocus);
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

} // namespace FormWidgets

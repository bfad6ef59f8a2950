#include "mail/lookup_filter.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "ui/window_registry.h"

#include <QLabel>
#include <QWidget>

namespace Mail {

void LookupFilter::takeCurrent()
{
    QVariant c, n;
    try {
        if (DMTab) {
            SharedQuery& q = DMTab->Q(QString::fromLatin1(kind.query));
            if (q.isOpen() && q.hasRow()) {
                c = q.value(QString::fromLatin1(kind.codeColumn));
                n = q.value(QString::fromLatin1(kind.nameColumn));
            }
        }
    } catch (const DbError&) {
    }
    bool ok = false;
    const int v = c.toInt(&ok);
    if (c.isNull() || !ok) {
        clear();
        return;
    }
    *code = v;
    label->setText(n.toString());
    if (focusAfter)
        focusAfter->setFocus(Qt::OtherFocusReason);
}

void LookupFilter::apply()
{
    // The company look-up lists every company: the shared query opened on all of them first.
    if (QLatin1String(kind.query) == QLatin1String("QRep") && DMTab) {
        try {
            DMTab->Q(QStringLiteral("QRep")).open(QStringLiteral("select * from REPRES"));
        } catch (const DbError&) {
        }
    }
    windowRegistry().showModal(QString::fromLatin1(kind.window));
    takeCurrent();
}

void LookupFilter::clear()
{
    *code = 0;
    label->setText(QString::fromLatin1(kNoFilter));
}

} // namespace Mail

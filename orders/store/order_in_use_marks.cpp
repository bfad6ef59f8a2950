/*
 * Counts how many windows of this program hold each document, so that the last one to let go can
 * be told apart. held() adds a holder and released() takes one away, both in one process-wide
 * list. When the application quits, releaseAll() goes through the documents still listed and
 * clears their marks.
 */
#include "orders/store/order_in_use_marks.h"

#include "data/best_effort.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "orders/store/document_numbers.h"
#include "orders/model/sales_document_kind.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <algorithm>

namespace {

struct Holding {
    // Becomes null when the object is destroyed, which releaseAll() checks before using it.
    QPointer<TDMTab> dm;
    const SalesDocumentKind* kind = nullptr;
    int number = 0;
    int holders = 0; // windows of this program on the same document
};

QList<Holding>& marks()
{
    static QList<Holding> list;
    return list;
}

// Kinds match by address, not content. The result points into the list, so use it before adding or
// removing entries.
Holding* find(const SalesDocumentKind& kind, int number)
{
    for (Holding& h : marks())
        if (h.kind == &kind && h.number == number)
            return &h;
    return nullptr;
}

void clearOnQuit()
{
    static bool connected = false;
    // With no application object yet the flag stays false, and the next held() tries again.
    if (connected || !QCoreApplication::instance())
        return;
    connected = true;
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] { OrderInUseMarks::releaseAll(); });
}

} // namespace

namespace OrderInUseMarks {

void held(TDMTab& dm, const SalesDocumentKind& kind, int number)
{
    if (number <= 0)
        return;
    clearOnQuit();
    if (Holding* h = find(kind, number)) {
        ++h->holders;
        return;
    }
    marks().append(Holding{&dm, &kind, number, 1});
}

// True when no holder is left: with two windows, the first call gives false and the second true.
// An unlisted number also gives true.
bool released(const SalesDocumentKind& kind, int number)
{
    QList<Holding>& list = marks();
    for (int i = 0; i < list.size(); ++i) {
        if (list[i].kind == &kind && list[i].number == number) {
            if (--list[i].holders > 0)
                return false;
            list.removeAt(i);
            return true;
        }
    }
    return true;
}

QList<int> holding(const SalesDocumentKind& kind)
{
    QList<int> out;
    for (const Holding& h : marks())
        if (h.kind == &kind)
            out << h.number;
    std::sort(out.begin(), out.end());
    return out;
}

void releaseAll()
{
    // Works on a copy, with the list already emptied, so a repeated call finds nothing.
    const QList<Holding> list = marks();
    marks().clear();
    for (const Holding& h : list) {
        if (!h.dm)
            continue;
        bestEffort("the in-use marks cleared at the program's end", [&] {
            DocumentNumbers(*h.dm, *h.kind).clearInUse(h.number);
        });
    }
}

} // namespace OrderInUseMarks

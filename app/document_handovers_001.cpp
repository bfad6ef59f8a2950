/*
 * Takes the document numbers waiting in Session fields and opens the matching entry window for
 * each non-zero one, if that window is available. The customer of the three modeless kinds is read
 * once from QCli at the start, while the order takes its customer from the list's current row.
 * Both paths give the window its hand-over before showing it.
 */
#include "app/document_handovers_001.h"

#include "app/customer_list.h"
#include "data/dm_tab.h"
#include "data/document_handover.h"
#include "data/session.h"
#include "ui/messages.h"
#include "ui/user_action.h"
#include "ui/window_registry.h"

#include <QWidget>

void ServeDocumentHandOvers(TDMTab& dm, Session& s, WindowRegistry& reg, const CustomerList& list,
                            const std::function<void(int)>& relocate)
{
    QString name;
    int customer = 0;
    runUserAction([&] {
        SharedQuery& q = dm.Q(QStringLiteral("QCli"));
        name = q.text(QStringLiteral("NOME"));
        customer = q.integer(QStringLiteral("CODIGO"));
    });
    struct Kind {
        int* field;
        const char* window;
        const char* label;
    };
    const Kind kinds[] = {
        {&s.BonTra, "TRepForDet085", "Bonificacão: "},
        {&s.GarTra, "TRepForDet067", "GARANTIA: "},
        {&s.OrcTra, "TRepForDet004", "ORÇAMENTO: "},
    };
    for (const Kind& k : kinds) {
        if (*k.field == 0)
            continue;
        // The field is zeroed before the window opens, so a run of this function started meanwhile
        // finds nothing left to serve. A number whose window is not available is dropped as well.
        const int number = *k.field;
        *k.field = 0;
        const QString win = QString::fromLatin1(k.window);
        if (!reg.isAvailable(win))
            continue;
        QWidget* w = reg.open(win);
        if (auto* e = dynamic_cast<DocumentEntryWindow*>(w))
            e->setHandOver({number, 1, customer, QString::fromUtf8(k.label) + name});
        s.CodCliGuarda = customer;
        reg.showModeless(win);
    }
    if (s.PedTra != 0) {
        const int number = s.PedTra;
        s.PedTra = 0;
        const QString win = QStringLiteral("TRepForDet037");
        const CustomerList::Row row = list.current();
        if (!row.ok) {
            ShowMessageForm(QStringLiteral("Cliente não existe!! - Voce deve cadastrar pelo menos um cliente"));
        } else if (reg.isAvailable(win)) {
            QWidget* w = reg.open(win);
            if (auto* e = dynamic_cast<DocumentEntryWindow*>(w))
                e->setHandOver({number, 0, row.code, QStringLiteral("Pedido: ") + row.nome});
            // relocate runs only after showModal returns, with CodCliGuarda as it stands at that
            // moment.
            reg.showModal(win);
            relocate(s.CodCliGuarda);
        }
    }
    s.PedTra = 0;
    s.GarTra = 0;
}

#include "bonus/bonus_entry_085.h"

#include "data/dm_tab.h"
#include "orders/service/document_outputs.h"
#include "orders/windows/document_footer_bar.h"
#include "orders/windows/order_finish_page.h"
#include "ui/messages.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>


namespace {
// A key in a field pressing a button, while the button is enabled.
class KeyPresses : public QObject {
public:
    KeyPresses(QWidget* field, int key, QPushButton* button) : QObject(field), key_(key), button_(button)
    {
        field->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != key_)
            return false;
        if (button_->isEnabled())
            button_->click();
        return true;
    }

private:
    int key_;
    QPushButton* button_;
};
} // namespace

TRepForDet085::TRepForDet085(DocumentOutputs* outputs, QWidget* parent)
    : TRepForDet037(SalesDocumentKind::bonus(), parent), outputs_(outputs)
{
    setObjectName(QStringLiteral("TRepForDet085"));
    DocumentFooterBar* f = footer();
    f->actions().setOutputs(outputs);
    // F3 in the number field: "Últimas bonif. - F3", the look-up over this window
    if (auto* number = findChild<QLineEdit*>(QStringLiteral("Pedido")))
        new KeyPresses(number, Qt::Key_F3, f->button(DocumentCommand::LastDocuments));
    f->refresh();
    // the preview after "Cálculo do pedido" says so while nothing prints a bonus
    if (auto* finish = findChild<OrderFinishPage*>())
        connect(finish, &OrderFinishPage::previewRequested, this, [this] {
            if (!printsBonus())
                Messages::showMessageForm(noPrintMessage());
        });
}

bool TRepForDet085::printsBonus() const { return outputs_ && outputs_->prints(kind()); }

bool TRepForDet085::SpeedButton35Click() { return DMTab && footer()->actions().companyMail(); }

#include "bonus/bonus_entry_085.h"

#include "data/dm_tab.h"
#include "orders/service/order_mail_handoff.h"
#include "orders/service/document_outputs.h"
#include "orders/windows/document_footer_bar.h"
#include "orders/windows/order_finish_page.h"
#include "ui/form_widgets.h"
#include "ui/messages.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLayout>
#include <QPushButton>


namespace {
// A button enabled exactly when another is.
class EnabledLikeIt : public QObject {
public:
    EnabledLikeIt(QWidget* model, QWidget* follower) : QObject(follower), follower_(follower)
    {
        model->installEventFilter(this);
        follower->setEnabled(model->isEnabled());
    }
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::EnabledChange)
            follower_->setEnabled(static_cast<QWidget*>(watched)->isEnabled());
        return false;
    }

private:
    QWidget* follower_;
};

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
    QPushButton* customerMail = f->button(DocumentCommand::Mail);
    SpeedButton35 = FormWidgets::button(f->windowRow(), "SpeedButton35", QStringLiteral("Enviar por email para a representada"),
                                        kind().footer.buttonsTakeFocus);
    auto* row = static_cast<QBoxLayout*>(f->windowRow()->layout());
    row->insertWidget(row->indexOf(customerMail) + 1, SpeedButton35);
    connect(SpeedButton35, &QPushButton::clicked, this, [this] { SpeedButton35Click(); });
    // as the customer's mail: waiting while the number is typed, enabled once it is left
    new EnabledLikeIt(customerMail, SpeedButton35);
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

bool TRepForDet085::SpeedButton35Click()
{
    DocumentFooter& a = footer()->actions();
    if (!a.ready(DocumentCommand::Mail) || !a.available(DocumentCommand::Mail) || !DMTab)
        return false;
    const OutputRequest r = shown().request();
    return OrderMailHandOff::sendToCompany(*DMTab, *outputs_, kind(), {r.number, r.company, r.layout});
}

#include "mail/mail_windows.h"
#include "mail/address_book_072.h"
#include "mail/customer_mailing_143.h"
#include "mail/mail_account_066.h"
#include "mail/mail_options_112.h"
#include "mail/mail_window_002.h"
#include "mail/order_sending_007.h"
#include "mail/sent_mail_113.h"
#include "mail/signature_071.h"
#include "ui/window_registry.h"

void registerMailWindows(WindowRegistry& reg, DocumentOutputs* outputs)
{
    reg.registerWindow<TRepForDet002>(QStringLiteral("TRepForDet002"));
    reg.registerFactory(QStringLiteral("TRepForDet007"), [outputs] {
        auto* w = new TRepForDet007;
        w->setOutputs(outputs);
        return static_cast<QWidget*>(w);
    });
    reg.registerWindow<TRepForDet066>(QStringLiteral("TRepForDet066"));
    reg.registerWindow<TRepForDet071>(QStringLiteral("TRepForDet071"));
    reg.registerWindow<TRepForDet072>(QStringLiteral("TRepForDet072"));
    reg.registerWindow<TRepForDet112>(QStringLiteral("TRepForDet112"));
    reg.registerWindow<TRepForDet113>(QStringLiteral("TRepForDet113"));
    reg.registerWindow<TRepForDet143>(QStringLiteral("TRepForDet143"));
}

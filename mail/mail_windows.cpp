#include "mail/mail_windows.h"
#include "mail/mail_account_066.h"
#include "mail/mail_window_002.h"
#include "ui/window_registry.h"

void registerMailWindows(WindowRegistry& reg)
{
    reg.registerWindow<TRepForDet002>(QStringLiteral("TRepForDet002"));
    reg.registerWindow<TRepForDet066>(QStringLiteral("TRepForDet066"));
}

/*
 * Fills the window registry module by module, so that windows can later be opened by class name,
 * and can replace the message windows with text output for scripted runs.
 */
#include "app/register_all.h"

#include "app/backup_171.h"

#include "app/agency_choice_161.h"
#include "app/calculator_window.h"

#include "bonus/bonus.h"
#include "exchange/exchange.h"
#include "finance/finance.h"
#include "orders/orders.h"
#include "platform/core/child_process.h"
#include "printing/document_printer.h"
#include "mail/mail_windows.h"
#include "quotes/quotes.h"
#include "reports/reports.h"
#include "registries/registries.h"
#include "tools/tools.h"
#include "warranty/warranty.h"
#include "ui/messages.h"
#include "ui/window_registry.h"

#include <cstdio>

void registerAllWindows()
{
    WindowRegistry& reg = windowRegistry();
    // The one outputs of every document kind, on the data module the main window opens.
    static DocumentPrinter outputs;
    registerRegistryWindows(reg);
    // The modules receive a pointer to a static object, which stays valid after this function
    // returns, for any window that keeps it.
    registerOrderWindows(reg, &outputs);
    registerMailWindows(reg, &outputs);
    registerQuoteWindows(reg, &outputs);
    registerWarrantyWindows(reg, &outputs);
    registerBonusWindows(reg, &outputs);
    registerExchangeWindows(reg, &outputs);
    registerFinanceWindows(reg, &outputs);
    registerReportWindows(reg, &outputs);
    registerToolsWindows(reg, &outputs);
    registerAppWindows(reg);
    ChildProcess::installFileUrlHandler();
}

void registerAppWindows(WindowRegistry& reg)
{
    // The text is the key used for lookup, so it must match the name callers ask for.
    reg.registerWindow<TRepForDet161>(QStringLiteral("TRepForDet161"));
    reg.registerWindow<TfrmCalc>(QStringLiteral("TfrmCalc"));
    registerBackupWindows(reg);
}

namespace {
class StderrMessages final : public MessageBackend {
public:
    void messageWindow(Messages::Window, int, const QString& text) override { print(text); }
    void plain(const QString& text, const QString&, Messages::Icon) override { print(text); }
    Messages::Answer ask(const QString& text, Messages::Buttons b, const QString&, Messages::Icon) override
    {
        print(text);
        // A question with only an Ok button gets Ok, any other gets No. "Elimina Registro?" is
        // thus answered No and nothing is deleted.
        return b == Messages::Buttons::Ok ? Messages::Answer::Ok : Messages::Answer::No;
    }

private:
    static void print(const QString& t)
    {
        std::fprintf(stderr, "MENSAGEM: %s\n", t.toUtf8().constData());
        std::fflush(stderr);
    }
};
}

void installHeadlessMessagesIfAsked()
{
    // Only the presence of the variable counts; its value is not read. The backend is static
    // because it is handed over by address and used after this function ends.
    if (qEnvironmentVariableIsSet("KALUMETQUIB_HEADLESS_MESSAGES")) {
        static StderrMessages backend;
        Messages::setBackend(&backend);
    }
}

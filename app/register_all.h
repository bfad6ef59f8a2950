#pragma once

// Every library's windows entered in the window registry (static libraries cannot register
// themselves).
void registerAllWindows();

class WindowRegistry;
// The windows of the application itself (agency record choice, calculator).
void registerAppWindows(WindowRegistry& reg);

// With KALUMETQUIB_HEADLESS_MESSAGES set, messages go to the standard error output and
// questions take their default answer, so scripted runs never wait on a window.
void installHeadlessMessagesIfAsked();

#pragma once

// Every library's windows entered in the window registry (static libraries cannot register
// themselves).
void registerAllWindows();

// With KALUMETQUIB_HEADLESS_MESSAGES set, messages go to the standard error output and
// questions take their default answer, so scripted runs never wait on a window.
void installHeadlessMessagesIfAsked();

#pragma once

// The application's name and language, set once after the application object exists: the
// title "KALUMETQUIB" (not as a display name, which the platform would append to every
// window's caption a second time), Brazilian Portuguese as the locale, and Qt's own pt_BR
// translations so standard buttons and dialogs read "Sim", "Não", "Cancelar".
// Returns false when the translations are not installed (the program still runs, in English).
bool prepareApplication();

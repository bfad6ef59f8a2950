#pragma once
#include <QString>
#include <functional>

class QWidget;

// The folder dialog: the folder chosen with one native separator at its end, empty when the
// dialog is cancelled.
QString ChooseFolderPath(QWidget* parent, const QString& caption);
// The same for a folder already chosen (empty stays empty).
QString folderPathWithSeparator(const QString& chosen);
// The dialog itself (tests put a stand-in here): returns the folder, empty when cancelled.
std::function<QString(QWidget* parent, const QString& caption)>& folderDialog();

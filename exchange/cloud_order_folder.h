#pragma once
#include <QString>

struct Session;

// The "PEDIDOS" folder of the cloud-synchronised folder, where order packages travel between
// the sellers' copies and the head office.
namespace CloudOrderFolder {

// "C:\Users\" + user + cloud folder + subfolder + "\PEDIDOS\", as a native path.
QString path(const Session& s);
// The "PEDIDOS" folder of the session's cloud-folder path (CaminhoDasNuvens), as a native path.
QString ofCloudFolder(const QString& caminhoDasNuvens);

// A package waiting in the folder: a name ending in ".rar", compared with case (an entry named
// ".RAR" is not one), files and folders alike.
bool isPackageName(const QString& name);

// The name a package is copied under before it is whole; renamed to `packageName` at the end,
// so no reader takes a half-copied package.
QString partialName(const QString& packageName);

// True when the folder holds at least one package; a missing or unreadable folder holds none.
bool holdsPackage(const QString& folder);

} // namespace CloudOrderFolder

#pragma once
#include <QString>

// `kalumetquib --init DIR`: an installation aid beside the program's own start. Writes a
// default "ArqDir.txt" in DIR and its copy at the root, and creates the three database files
// (in the root's "DadosFB") with every delivered and newer table and the first rows, and the
// work folders under the root ("Email", "Ftp/CopiaRecebidos", "CopiaPedidoXml", "DadosSQLite").
// Existing database files are kept. Returns an error text, empty on success.
QString runInstallInit(const QString& dir);

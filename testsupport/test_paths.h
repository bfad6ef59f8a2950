#pragma once
// Folders of the source tree and the build, fixed when the tree is configured. They live in one
// small source file so that no other test source depends on where the clone lies (the compiler
// cache then serves a clone in another folder).
#include <QString>

namespace kqtest {
QString sourceDir();          // the source root, without a final separator
QString sourcePath(const QString& relative);  // sourceDir() + "/" + relative
QString binaryDir();          // the build folder
QString appExecutable();      // the program built in this tree
}

#pragma once
// A seller's copy (Par position 38 "S") of the seller VEN001, whose cloud folder lies under the
// home folder the test gives it.
#include "data/session.h"

#include <QFileInfo>
#include <QString>

namespace kqtest {

inline const QString kSellersCloud = QStringLiteral("/Dropbox/AtualizacaoRemotaQuib/VEN001");

// The session as the start leaves it on that copy, its transfer database being `transferFile`.
inline void startSellersSession(const QString& transferFile)
{
    Session& s = session();
    s = Session{};
    s.SouPreposto = 1;
    s.NomeUsuarioWindows = QStringLiteral("vendedor");
    s.PastaDasNuvens = QStringLiteral("\\Dropbox\\AtualizacaoRemotaQuib");
    s.NAR = QStringLiteral("\\VEN001");
    s.GuardaCaminhoTrans = QFileInfo(transferFile).absolutePath() + u'/';
}

} // namespace kqtest

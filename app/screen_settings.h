#pragma once
#include "platform/core/money.h"

#include <QString>
#include <QStringList>

// "ArqVideo.txt": the screen settings. Only the last line counts: characters 1-2 the
// width-reduction percentage, character 4 "N" for no scaling, characters 6-8 extra pixels.
struct ScreenSettings {
    int TelExp = 1;
    int PanRed = 0;
    Money PerVid = Money::parse(QStringLiteral("0,30"));
    QString file;

    static constexpr const char* kDefaultLine = "30/S/000";

    // The candidate files in the order they are tested (the last existing one wins).
    static QStringList candidates(const QString& windowsUser);
    // The file to use: the last existing candidate, else currentDir/ArqVideo.txt.
    static QString locate(const QString& windowsUser, const QString& currentDir);
    // Parses the last line; a malformed line (non-numeric percentage, short line) falls back
    // to the default for the parts it cannot read.
    static ScreenSettings parse(const QString& content);
    // Finds, creates with the default line when missing, and reads.
    static ScreenSettings load(const QString& windowsUser, const QString& currentDir);
};

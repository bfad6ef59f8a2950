/*
 * Turns text into a Code 128 symbol in two steps: valuesB makes the list of symbol values with its
 * check value, and encodeB looks each one up in the pattern table and strings the widths together.
 * An empty list from the first step passes through as an empty result.
 */
#include "platform/report/code128.h"

namespace report::code128 {

namespace {

// Bar/space widths of the 107 symbols; 106 (stop) has a seventh, final bar.
const char* const kPatterns[107] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212",
    "221213", "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221",
    "223211", "221132", "221231", "213212", "223112", "312131", "311222", "321122", "321221",
    "312212", "322112", "322211", "212123", "212321", "232121", "111323", "131123", "131321",
    "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331", "132131",
    "113123", "113321", "133121", "313121", "211331", "231131", "213113", "213311", "213131",
    "311123", "311321", "331121", "312113", "312311", "332111", "314111", "221411", "431111",
    "111224", "111422", "121124", "121421", "141122", "141221", "112214", "112412", "122114",
    "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111", "111242",
    "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311",
    "113141", "114131", "311141", "411131", "211412", "211214", "211232", "2331112"};

constexpr int kFnc1 = 102;
constexpr int kStartB = 104;
constexpr int kStop = 106;

} // namespace

QVector<int> valuesB(const QString& text, bool gs1)
{
    if (text.isEmpty())
        return {};
    QVector<int> v;
    v.reserve(text.size() + 4);
    v << kStartB;
    if (gs1)
        v << kFnc1;
    for (QChar c : text) {
        const ushort u = c.unicode();
        // One character outside the set rejects the whole text, so no partial symbol comes out.
        if (u < 32 || u > 127)
            return {};
        v << int(u - 32);
    }
    // The start value counts once and each later value is multiplied by its position, FNC1
    // included. For "A" that is 104 + 33 * 1 = 137, and 137 % 103 = 34, giving 104, 33, 34, 106.
    int sum = v.first();
    for (int i = 1; i < v.size(); ++i)
        sum += v.at(i) * i;
    v << sum % 103 << kStop;
    return v;
}

QVector<int> encodeB(const QString& text, bool gs1)
{
    const QVector<int> values = valuesB(text, gs1);
    QVector<int> widths;
    // Six widths per symbol, plus the stop's extra bar.
    widths.reserve(values.size() * 6 + 1);
    for (int value : values)
        for (const char* p = kPatterns[value]; *p; ++p)
            widths << (*p - '0');
    return widths;
}

// For "A", three symbols of 11 modules and a stop of 13 make 46.
int moduleCount(const QVector<int>& widths)
{
    int n = 0;
    for (int w : widths)
        n += w;
    return n;
}

} // namespace report::code128

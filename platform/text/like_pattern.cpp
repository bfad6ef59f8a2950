#include "platform/text/like_pattern.h"

namespace LikePattern {

bool matches(QStringView v, QStringView p)
{
    qsizetype i = 0, j = 0;
    qsizetype star = -1; // position of the last "%" seen in the pattern
    qsizetype mark = 0;  // where in the value that "%" stands in for nothing yet
    while (i < v.size()) {
        if (j < p.size() && p[j] == u'%') {
            star = j++;
            mark = i;
        } else if (j < p.size() && (p[j] == u'_' || p[j] == v[i])) {
            ++i;
            ++j;
        } else if (star >= 0) {
            // the last "%" takes one character more; earlier ones never need to move
            j = star + 1;
            i = ++mark;
        } else {
            return false;
        }
    }
    while (j < p.size() && p[j] == u'%')
        ++j;
    return j == p.size();
}

}

/*
 * Builds the state on first call; C++ synchronises that construction, not later field access.
 */
#include "data/session.h"

Session& session()
{
    static Session s;
    return s;
}

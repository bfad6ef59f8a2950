#pragma once
// Database files of the test's own as the program's data module while this lives, as the windows
// reach it; the data module and the session are given back as they were at its end.
#include "data/dm_tab.h"
#include "data/session.h"
#include "testsupport/test_db.h"

namespace kqtest {

struct ProgramDb {
    ProgramDb() { DMTab = &db.dm(); }
    ~ProgramDb()
    {
        DMTab = before;
        session() = saved;
    }
    ProgramDb(const ProgramDb&) = delete;
    ProgramDb& operator=(const ProgramDb&) = delete;
    TestDb db;
    TDMTab* before = DMTab;
    Session saved = session();
};

} // namespace kqtest

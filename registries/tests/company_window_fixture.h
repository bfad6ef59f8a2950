#pragma once
// The company windows' tests: windows registered once, the session kept and put back, every
// message recorded.
#include "registry_cases.h"

#include "data/session.h"
#include "registries/company_windows.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"

#include <QTest>
#include <QWidget>
#include <memory>

using cases::showActive;

class CompanyWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerCompanyWindows(windowRegistry()); }
    void init()
    {
        saved_ = session();
        session().TelExp = 0;
        rec_ = std::make_unique<MessageRecorder>();
    }
    void cleanup()
    {
        rec_.reset();
        session() = saved_;
    }

protected:
    Session saved_;
    std::unique_ptr<MessageRecorder> rec_;
};

// The application object for a window test program: made before the first
// test, with the program's own start-up settings, and closed after the last.
#pragma once

#include "app/program.h"
#include "toolkit/application.h"

#include <gtest/gtest.h>

#include <memory>

namespace forms {

class ApplicationEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "window_test";
        static char *argv[] = { name, nullptr };
        Application = std::make_unique<toolkit::Application>(argc, argv);
        SetUpApplication();
    }
    void TearDown() override { Application.reset(); }

private:
    std::unique_ptr<toolkit::Application> Application;
};

} // namespace forms

#pragma once

#include "PluginInstance.h"

#include <gtest/gtest.h>

// A test of one plug-in instance, built from the module every test shares.
class InstanceFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (loadedModule().isLoaded()) << loadedModule().getLoadError();
        ASSERT_TRUE (instance.isValid());
    }

    PluginInstance instance;
};

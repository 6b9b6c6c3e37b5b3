// A fixture with a recording host installed in place of the real one.
#pragma once

#include <memory>

#include "services/host.h"
#include "services/recording_host.h"
#include "support/test_support.h"

class RecordingHostTest : public qv::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto recording = std::make_unique<RecordingHost>();
        host = recording.get();
        Host::install(std::move(recording));
    }
    void TearDown() override {
        Host::install(nullptr);
        EngineTest::TearDown();
    }

    RecordingHost* host = nullptr;
};

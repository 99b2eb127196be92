// A seeded drive comes out the same, body for body and bit for bit: run twice, and against a pinned hash.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "E2E.h"

namespace {

// The drive: gas from the start for ten seconds on the first map; the state it left.
nlohmann::json drive() {
    e2e::Session s;
    const e2e::Run r = s.scene("Level0-1").seconds(10).script("at 0 press Right\n").run();
    EXPECT_EQ(r.exit_code, 0) << r.output;
    return r.state;
}

// FNV-1a over every body's object name and the bits of its x, y and rotation, in the state's order.
std::uint64_t poses_hash(const nlohmann::json& bodies) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&](const std::string& s) {
        for (unsigned char ch : s) h = (h ^ ch) * 1099511628211ull;
        h = (h ^ 0xffu) * 1099511628211ull;
    };
    for (const auto& b : bodies) {
        mix(b["object"].get<std::string>());
        mix(b["bits"].get<std::string>());
    }
    return h;
}

// Pinned after the last change to the physics; a change that moves any body even by one bit changes it.
// When such a change is meant, check the feel table (make feel) and pin the new value.
constexpr std::uint64_t kPinnedPoses = 2975676728631592728ull;

TEST(E2EDeterminism, ATenSecondDriveEndsWithTheSameBodyPosesEveryRun) {
    const nlohmann::json first = drive();
    const nlohmann::json second = drive();
    ASSERT_TRUE(first.is_object());
    ASSERT_TRUE(second.is_object());
    ASSERT_EQ(first["scene"], "Level0-1");
    const nlohmann::json& bodies = first["bodies"];
    // The vehicle's body and its two wheels at least, and the car has left the start.
    ASSERT_GE(bodies.size(), 3u) << bodies.dump();
    bool moved = false;
    for (const auto& body : bodies)
        if (body["object"] == "Body") moved = body["x"].get<float>() > 20.f;
    EXPECT_TRUE(moved) << bodies.dump(1);
    EXPECT_EQ(bodies, second["bodies"]);
    EXPECT_EQ(poses_hash(bodies), kPinnedPoses) << "poses: " << bodies.dump(1);
}

}  // namespace

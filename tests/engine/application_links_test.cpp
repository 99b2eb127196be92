#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Children of this process that have ended but were never reaped.
int zombie_children() {
    int n = 0;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::ifstream in(entry.path() / "stat");
        std::string line;
        if (!std::getline(in, line)) continue;
        // pid (comm) state ppid ...: the name may hold spaces, so read after the last ')'.
        const size_t close = line.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(line.substr(close + 1));
        char state = 0;
        long ppid = 0;
        rest >> state >> ppid;
        if (ppid == static_cast<long>(getpid()) && state == 'Z') ++n;
    }
    return n;
}

// A desktop run hands web links to xdg-open; each of those processes is reaped once it ends.
TEST(ApplicationLinks, OpenedLinksLeaveNoZombieProcess) {
    testsupport::TempDir tmp;
    const fs::path dir = tmp.path;
    {
        std::ofstream script(dir / "xdg-open");
        script << "#!/bin/sh\necho \"$1\" >> \"" << (dir / "opened").string() << "\"\n";
    }
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    const std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (dir.string() + ":" + old_path).c_str(), 1);

    {
        engine::EngineOptions o;
        o.headless = false;
        o.in_memory_preferences = true;
        engine::Engine eng(o);
        for (int i = 0; i < 3; ++i)
            engine::Application::open_url("https://example.invalid/" + std::to_string(i));
        engine::Application::open_url("fb://page/1");  // not a web link: only noted

        // Waits for the links to arrive; the limit only ends a run that would otherwise hang.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        int lines = 0;
        while (std::chrono::steady_clock::now() < until) {
            std::ifstream in(dir / "opened");
            std::string l;
            lines = 0;
            while (std::getline(in, l)) ++lines;
            if (lines == 3 && zombie_children() == 0) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_EQ(lines, 3);
        EXPECT_EQ(zombie_children(), 0);
        EXPECT_EQ(engine::Application::opened_urls().size(), 4u);
    }
    setenv("PATH", old_path.c_str(), 1);
}

}  // namespace

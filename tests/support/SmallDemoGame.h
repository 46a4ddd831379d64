#pragma once

#include "DemoGame.h"
#include "TempDir.h"

#include <filesystem>
#include <string>

namespace orvane::test {

// A small game, written once for the whole test program: four scripts of the
// demo game with their compressed forms, few enough for tests that run the
// tool many times over a copy of it. (Only a test program that links the demo
// game may include this.)
inline const std::filesystem::path& SmallDemoGame()
{
    static const TempDir* const kGame = [] {
        TempDir demo;
        demo::WriteDemoGame(demo.path());
        auto* dir = new TempDir;
        for (const char* stem : {"a01", "a02", "f04", "f08"}) {
            for (const char* extension : {".scr", ".mes"}) {
                std::filesystem::copy_file(demo / (std::string(stem) + extension),
                                           dir->path() / (std::string(stem) + extension));
            }
        }
        return dir;
    }();
    return kGame->path();
}

}  // namespace orvane::test

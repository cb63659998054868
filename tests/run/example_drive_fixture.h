// Whole launches over a fresh copy of the example drive, compared with the
// files one undisturbed launch writes.
#pragma once

#include <filesystem>
#include <string>

#include "drive_tree.h"

class ExampleDriveLaunchTest : public RunTest {
protected:
    static inline const std::filesystem::path kExampleDrive = SourceFolder() / "example-drive/c";
    static inline const std::filesystem::path kExpected = SourceFolder() / "tests/data/example-expected/c";
    static inline const std::string kFolder = "c/ZAREL/DEMO/";

    // A fresh copy of the example drive, the program's state as at its start.
    void LayExampleDrive() {
        std::filesystem::remove_all(root_ / "c");
        std::filesystem::copy(kExampleDrive, root_ / "c", std::filesystem::copy_options::recursive);
        ResetFileLayer();
        ResetSharedData();
        window->events.clear();
    }
    // The folder counter as laid by LayWithCounter: the first folder of the
    // list done, so a launch that stores nothing leaves it so.
    const std::string counter_ = " 0 \r\n";
    // A fresh copy of the example drive with that counter.
    void LayWithCounter() {
        LayExampleDrive();
        PutFile("c/halvoran/folderkt.txt", counter_);
    }
    // The example drive's inputs with the expected results over them.
    static Tree ExpectedAfterOneRun() {
        Tree tree = ReadTree(kExampleDrive);
        for (auto& [name, bytes] : ReadTree(kExpected)) tree[name] = bytes;
        return tree;
    }
    Tree DriveNow() {
        FlushAllFiles();
        return ReadTree(root_ / "c");
    }
};

// A fresh stock for the tests of the steps and scans that run on one stock:
// the stock "ABC" in its own folder on the test drive, fresh shared values
// for each case, and the files the step left in the folder read back.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <utility>

#include "test_support.h"

class FreshStockTest : public DriveTest {
public:
    // Fresh shared values and the stock "ABC" with newest day n, in the stock
    // folder of the stock before; the folder keeps what earlier stocks wrote.
    static void ResetStock(int n = 200) {
        const std::string folder = S.StockFolder;
        ResetSharedData();
        S.StockFolder = folder;
        S.Symbol = "ABC";
        S.DayCount = n;
    }

protected:
    // The stock folder as the program names it below "C:\".
    explicit FreshStockTest(std::string folder = "ZAREL\\T") : folder_(std::move(folder)) {}

    // An empty stock folder and the stock "ABC" of 200 days in it.
    void SetUp() override {
        DriveTest::SetUp();
        MakeDir(FolderPath());
        S.StockFolder = "C:\\" + folder_;
        ResetStock();
    }

    // The same in an emptied stock folder, for the next case.
    void FreshStock(int n = 200) {
        ClearFolder();
        ResetStock(n);
    }
    void ClearFolder() {
        FlushAllFiles();
        for (const auto& e : std::filesystem::directory_iterator(root_ / FolderPath()))
            std::filesystem::remove_all(e.path());
        ResetFileLayer();
    }

    // The names of the files in the stock folder.
    std::set<std::string> FolderFiles() {
        FlushAllFiles();
        std::set<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(root_ / FolderPath()))
            names.insert(e.path().filename().string());
        return names;
    }
    // The bytes of a file in the stock folder ("" when missing).
    std::string Folder(const std::string& name) { return GetFile(FolderPath() + "/" + name); }
    // How many lines a list of the stock folder holds (0 when missing); every
    // line must be the symbol "ABC".
    int SymbolLines(const std::string& name) {
        const std::string bytes = Folder(name);
        int count = 0;
        for (size_t at = 0; at < bytes.size(); at += 5, ++count) EXPECT_EQ(bytes.substr(at, 5), "ABC\r\n") << name;
        return count;
    }

private:
    // The folder below the working directory ("c/ZAREL/T").
    std::string FolderPath() const {
        std::string path = "c/" + folder_;
        for (char& ch : path)
            if (ch == '\\') ch = '/';
        return path;
    }

    std::string folder_;
};

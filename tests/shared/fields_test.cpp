#include "shared/fields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "shared/numtext.h"

#include "bounded_waits.h"
#include "field_bytes.h"
#include "test_support.h"

namespace {
std::vector<std::string> AllFields(const std::string& bytes) {
    auto r = FieldReader::FromBytes(bytes);
    return FieldsToTheEnd(r, bytes.size(), "a text");
}
using V = std::vector<std::string>;
}  // namespace

TEST(FieldReader, SplitsFieldsAsTheInputFilesHoldThem) {
    struct Case {
        const char* name;
        std::string bytes;
        V fields;
    } cases[] = {
        {"quoted comma", "\"A,B\",2\r\n", V{"A,B", "2"}},
        {"CR LF", "1,2\r\n3\r\n", V{"1", "2", "3"}},
        {"LF", "1,2\n3\n", V{"1", "2", "3"}},
        {"CR", "1,2\r3\r", V{"1", "2", "3"}},
        {"blank line is one empty field", "1\r\n\r\n2\r\n", V{"1", "", "2"}},
        {"end right after last line end", "C:\\a\r\n", V{"C:\\a"}},
        {"trailing blank line", "C:\\a\r\n\r\n", V{"C:\\a", ""}},
        {"no final line end", "1,2", V{"1", "2"}},
        {"missing closing quote", "\"AB,C\r\nD\r\n", V{"AB,C", "D"}},
        {"text after closing quote dropped", "\"AB\"xy,C\r\n", V{"AB", "C"}},
        {"BOM", "\xEF\xBB\xBF" "C:\\x\r\n", V{"C:\\x"}},
        {"blanks trimmed", "  12 , 3\r\n", V{"12", "3"}},
        {"empty file", "", V{}},
    };
    for (const auto& c : cases) EXPECT_EQ(AllFields(c.bytes), c.fields) << c.name;
}

TEST(FieldReader, NumbersAndEnd) {
    auto r = FieldReader::FromBytes(" 3 \r\n-1.5E-05,x\r\n");
    EXPECT_EQ(*r.NextNumber(), 3);
    EXPECT_EQ(*r.NextNumber(), -1.5E-05);
    EXPECT_FALSE(r.AtEnd());
    EXPECT_EQ(*r.NextNumber(), 0);
    EXPECT_TRUE(r.AtEnd());
    EXPECT_FALSE(r.NextNumber().has_value());
    FieldReader missing("C:\\no\\such\\file.txt");
    EXPECT_FALSE(missing.Ok());
    EXPECT_TRUE(missing.AtEnd());
}

// Skip() passes a field exactly as Next() takes it: after any number of
// skipped fields the rest read the same, and the end comes at the same place.
TEST(FieldReader, SkipPassesAFieldAsNextTakesIt) {
    const std::string inputs[] = {
        "",
        "1,2\r\n3\r\n",
        "1,2\n3\n",
        "1,2\r3\r",
        "1\r\n\r\n2\r\n",
        "\r\n\r\n",
        "\r\r\n\n\r",
        ",",
        "a,",
        ",,\r\n,",
        "no final line end",
        "  12 , 3 \t\r\n\t\r\n",
        "\"A,B\",2\r\n",
        "\"AB\"xy,C\r\n",
        "\"AB,C\r\nD\r\n",
        "\"unclosed",
        "\"\"",
        "  \"q\"  ,\"\",x\"y\"z\r",
        "\"x\ry\"\n",
        "\xEF\xBB\xBF",
        "\xEF\xBB\xBF,\r\n",
        "\xEF\xBB\xBF\"C:\\x\"\r\n",
    };
    for (const std::string& bytes : inputs) {
        const V all = AllFields(bytes);
        for (size_t skipped = 0; skipped <= all.size() + 1; ++skipped) {
            auto r = FieldReader::FromBytes(bytes);
            for (size_t k = 0; k < skipped; ++k) EXPECT_EQ(r.Skip(), k < all.size()) << bytes << k;
            EXPECT_EQ(r.AtEnd(), skipped >= all.size()) << bytes << skipped;
            const V rest = FieldsToTheEnd(r, bytes.size(), "the rest of a text");
            const V expected(all.begin() + static_cast<long>(std::min(skipped, all.size())), all.end());
            EXPECT_EQ(rest, expected) << bytes << skipped;
        }
    }
}

class FieldFileTest : public DriveTest {
protected:
    // Reads every history (a ".txt" file without quotes) of a stock folder
    // field by field, each as its text's leading number; the number of
    // histories read.
    int ExpectHistoriesReadAsLeadingNumbers(const std::filesystem::path& folder);
};

// A file is read in pieces: fields, quotes, blanks and line ends that straddle
// the end of a piece read exactly as from the whole bytes.
TEST_F(FieldFileTest, PiecesGiveTheFieldsOfTheWholeFile) {
    const std::string tricky = "\"A,B\"x,  7 \r\n\r\n\"C\r\nD\rE,\n";
    for (size_t shift = 0; shift <= 2 * tricky.size(); ++shift) {
        std::string bytes = "\xEF\xBB\xBF";
        while (bytes.size() < FieldReader::kPiece - tricky.size() + shift) bytes += "12,ABC\r\n";
        for (int k = 0; k < 3; ++k) bytes += tricky;
        PutFile("c/f.txt", bytes);
        FieldReader file("C:\\f.txt");
        FieldCount count(bytes.size(), "a file");
        V fields;
        while (!file.AtEnd()) {
            count.Took();
            fields.push_back(*file.Next());
        }
        EXPECT_FALSE(file.Next().has_value());
        EXPECT_EQ(fields, AllFields(bytes)) << shift;
    }
}

// Skipped fields that straddle the end of a piece are passed as Next() would
// take them.
TEST_F(FieldFileTest, SkipAcrossPieces) {
    const std::string tricky = "\"A,B\"x,  7 \r\n\r\n\"C\r\nD\rE,\n";
    for (size_t shift = 0; shift <= 2 * tricky.size(); ++shift) {
        std::string bytes;
        while (bytes.size() < FieldReader::kPiece - tricky.size() + shift) bytes += "12,ABC\r\n";
        for (int k = 0; k < 3; ++k) bytes += tricky;
        PutFile("c/f.txt", bytes);
        const V all = AllFields(bytes);
        V everyOther, expected;
        for (size_t k = 1; k < all.size(); k += 2) expected.push_back(all[k]);
        FieldReader file("C:\\f.txt");
        FieldCount count(bytes.size(), "a file");
        while (file.Skip()) {
            count.Took();
            if (auto f = file.Next()) everyOther.push_back(*f);
        }
        EXPECT_TRUE(file.AtEnd());
        EXPECT_EQ(everyOther, expected) << shift;
    }
}

// A reader that stops early leaves the rest of a long file unread.
TEST_F(FieldFileTest, ReadingStopsWhereTheReaderStops) {
    std::string bytes;
    while (bytes.size() < (8u << 20)) bytes += "SYM,12.5\r\n";
    PutFile("c/big.txt", bytes);
    const auto before = BytesReadByProcess();
    if (!before) GTEST_SKIP() << "the system does not count the bytes read";
    FieldReader file("C:\\big.txt");
    for (int k = 0; k < 1000; ++k) ASSERT_EQ(*file.Next(), k % 2 ? "12.5" : "SYM");
    EXPECT_LT(*BytesReadByProcess() - *before, 1 << 20);
}

namespace {

// Every field read as a number gives its text's leading number (and, asked
// for, whether its text is empty), and the field after it is the next one,
// whichever way the field was read.
void ExpectNumbersOfFields(FieldReader& r, const V& fields, std::mt19937& random, const std::string& where) {
    for (size_t k = 0; k < fields.size(); ++k) {
        const unsigned way = random() % 4;
        if (way == 0) {
            ASSERT_EQ(r.Next(), fields[k]) << where << " field " << k;
            continue;
        }
        bool empty = !fields[k].empty();  // the opposite of what it must say
        const std::optional<double> x = way == 1 ? r.NextNumber() : r.NextNumber(empty);
        ASSERT_TRUE(x.has_value()) << where << " field " << k;
        if (way != 1) {
            ASSERT_EQ(empty, fields[k].empty()) << where << " field " << k << " \"" << fields[k] << "\"";
        }
        const double expected = LeadingNumber(fields[k]);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(*x), std::bit_cast<std::uint64_t>(expected))
            << where << " field " << k << " \"" << fields[k] << "\"";
        // Plain decimal text also reads as the C library's exact conversion.
        if (fields[k].find_first_not_of("+-.0123456789") == std::string::npos && HasLeadingNumber(fields[k])) {
            ASSERT_EQ(*x, std::strtod(fields[k].c_str(), nullptr)) << where << " \"" << fields[k] << "\"";
        }
    }
    EXPECT_TRUE(r.AtEnd()) << where;
    EXPECT_FALSE(r.NextNumber().has_value()) << where;
}

}  // namespace

// NextNumber() takes a plain decimal field in one pass; every other field
// takes the general way.  Both give the field's leading number bit for bit
// and leave the reader at the next field.
TEST(FieldReader, NumbersAreTheLeadingNumbersOfTheFields) {
    std::mt19937 random(20260421);
    for (int round = 0; round < 200; ++round) {
        const std::string bytes = NumberFieldBytes(random, 2000);
        auto r = FieldReader::FromBytes(bytes);
        ExpectNumbersOfFields(r, PlainFields(bytes), random, "round " + std::to_string(round));
    }
}

// Unquoted fields of every length from 0 to 40 bytes, each ended by any
// separator at any place in a word of eight bytes, read as a plain split.
TEST(FieldReader, FieldsOfEveryLengthAsAPlainSplit) {
    std::mt19937 random(8);
    static const char kBytes[] = "ab1.-x \t\"\x01\xff";
    static const char* const kSeparators[] = {",", "\r\n", "\n", "\r"};
    for (int round = 0; round < 300; ++round) {
        std::string bytes;
        while (bytes.size() < 600) {
            const size_t length = random() % 41;
            for (size_t k = 0; k < length; ++k) bytes += kBytes[random() % (sizeof kBytes - 1)];
            bytes += kSeparators[random() % std::size(kSeparators)];
        }
        const V expected = PlainFields(bytes);
        // A field that starts with a quote (after blanks) is a quoted text:
        // the plain split does not apply from there on.
        auto r = FieldReader::FromBytes(bytes);
        for (size_t k = 0; k < expected.size(); ++k) {
            if (!expected[k].empty() && expected[k][0] == '"') break;
            ASSERT_EQ(r.Next(), expected[k]) << "round " << round << " field " << k;
        }
    }
}

// Numbers that straddle the end of a piece of the file read as from the
// whole bytes.
TEST_F(FieldFileTest, NumbersAcrossPieces) {
    std::mt19937 random(19991231);
    for (int round = 0; round < 6; ++round) {
        const std::string bytes = NumberFieldBytes(random, 3 * FieldReader::kPiece);
        PutFile("c/n.txt", bytes);
        FieldReader file("C:\\n.txt");
        ExpectNumbersOfFields(file, PlainFields(bytes), random, "round " + std::to_string(round));
    }
}

int FieldFileTest::ExpectHistoriesReadAsLeadingNumbers(const std::filesystem::path& folder) {
    std::mt19937 random(4);
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        if (e.path().extension() != ".txt") continue;
        std::ifstream in(e.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (bytes.find('"') != std::string::npos) continue;  // not a history
        PutFile("c/h.txt", bytes);
        FieldReader file("C:\\h.txt");
        ExpectNumbersOfFields(file, PlainFields(bytes), random, e.path().filename().string());
        if (testing::Test::HasFatalFailure()) return files;
        ++files;
    }
    return files;
}

// Every history of the example drive reads as its fields' leading numbers.
TEST_F(FieldFileTest, ExampleDriveHistoriesReadAsTheirLeadingNumbers) {
    const auto folder = std::filesystem::path(__FILE__).parent_path() / "../../example-drive/c/ZAREL/DEMO";
    EXPECT_GE(ExpectHistoriesReadAsLeadingNumbers(folder), 40);
}

// So does every history of the coverage drive, with its coarse and penny
// prices and round moves.
TEST_F(FieldFileTest, CoverageDriveHistoriesReadAsTheirLeadingNumbers) {
    const auto generator = BuiltProgram().parent_path() / "gen_coverage_drive";
    ASSERT_TRUE(std::filesystem::exists(generator)) << "gen_coverage_drive is not built";
    const auto drive = root_ / "generated";
    ASSERT_EQ(RunProgramToItsEnd({{generator.string(), drive.string()}}, "the coverage drive's generator"), 0);
    EXPECT_GE(ExpectHistoriesReadAsLeadingNumbers(drive / "c/ZAREL/COVER"), 20);
}

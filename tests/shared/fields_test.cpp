#include "shared/fields.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
std::vector<std::string> AllFields(const std::string& bytes) {
    auto r = FieldReader::FromBytes(bytes);
    std::vector<std::string> out;
    while (auto f = r.Next()) out.push_back(*f);
    return out;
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

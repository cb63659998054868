#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "shared/numtext.h"
#include "shared/plain_decimal.h"
#include "shared/textout.h"
#include "test_support.h"

TEST(Str, PrintsNumbersAsTheFilesShowThem) {
    struct Case {
        double x;
        const char* text;
    } cases[] = {
        {12.5, " 12.5"},       {0.25, " .25"},         {-0.125, "-.125"},
        {0.0, " 0"},           {-0.0, " 0"},           {1.0 / 3.0, " .333333333333333"},
        {0.1 + 0.2, " .3"},    {100, " 100"},          {2006, " 2006"},
        {1e15, " 1E+15"},      {0.00001, " 1E-05"},    {0.000001, " 1E-06"},
        {-3, "-3"},            {1.5e16, " 1.5E+16"},   {0.0001, " .0001"},
        {-0.5, "-.5"},         {123456789012345.0, " 123456789012345"},
        {1.0 / 15000.0, " 6.66666666666667E-05"},
    };
    for (const auto& c : cases) EXPECT_EQ(Str(c.x), c.text) << c.x;
    EXPECT_EQ(Str(std::nan("")), " 0");
    EXPECT_EQ(StrTrim(4), "4");
    EXPECT_EQ(StrTrim(-4), "-4");
}

namespace {
// Str(x) from the C library's own %.15G: "0." to ".", a blank before a value
// that is not negative.
std::string StrByPrintf(double x) {
    if (x == 0) return " 0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15G", x);
    std::string s = buf;
    if (s.rfind("0.", 0) == 0) s.erase(0, 1);
    if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
    if (s[0] != '-') s.insert(s.begin(), ' ');
    return s;
}
}  // namespace

// Numbers of every size and length of digits print as %.15G prints them:
// prices and other short decimals, results of arithmetic with 16 or 17
// digits, and the edges of the exponent form.
TEST(Str, AgreesWithPrintfForEveryKindOfNumber) {
    std::mt19937_64 random(20060421);
    std::vector<double> xs = {1e-5, 9.99999999999999e-5, 1e-4, 999999999999999.0, 1e15, 999999999999999.9,
                              0.1,  123456789012345.6,   5e-324, 1.7976931348623157e308, 2.5e-7, 1e22,
                              2.2250738585072014e-308, 2.2250738585072009e-308, 1.5e-310};
    for (int k = 0; k < 40000; ++k) {
        const double scale = std::pow(10.0, static_cast<int>(random() % 40) - 20);
        xs.push_back(static_cast<double>(random() % 100000) / 100 * scale);   // few digits
        xs.push_back(static_cast<double>(random() >> 11) / 9007199254740992.0 * scale);  // many digits
        std::uint64_t bits = random();
        double any;
        std::memcpy(&any, &bits, sizeof any);
        if (std::isfinite(any)) xs.push_back(any);
    }
    for (const double x : xs) {
        ASSERT_EQ(Str(x), StrByPrintf(x)) << std::hexfloat << x;
        ASSERT_EQ(Str(-x), StrByPrintf(-x)) << std::hexfloat << x;
    }
}

// Decimal texts read as the C library's exact conversion reads them, from
// short prices to texts of more digits than a double holds.
TEST(LeadingNumber, AgreesWithTheExactConversion) {
    std::mt19937_64 random(20060421);
    for (int k = 0; k < 40000; ++k) {
        std::string digits = std::to_string(random() >> (random() % 64));
        if (random() % 4 == 0) digits += std::to_string(random());
        const size_t point = random() % (digits.size() + 1);
        std::string text = digits.substr(0, point) + "." + digits.substr(point);
        if (random() % 3 == 0) text = "-" + text;
        ASSERT_EQ(LeadingNumber(text), std::strtod(text.c_str(), nullptr)) << text;
    }
}

TEST(Rounding, FollowsIntOfShiftedValue) {
    EXPECT_EQ(Int(-0.5), -1.0);
    EXPECT_EQ(Int(2.999), 2.0);
    const double once = RoundTo(0.1245, 3);
    EXPECT_EQ(Str(once), " .125");
    EXPECT_EQ(Str(RoundTo(once, 2)), " .13");
    EXPECT_EQ(Str(RoundTo(-0.125, 2)), "-.12");
    EXPECT_EQ(Str(RoundDown(-0.0625, 3)), "-.063");
    EXPECT_EQ(Str(RoundTo(13.0 / 208.0 * 1000 / 10, 1)), " 6.3");
    EXPECT_EQ(Str(RoundDown(12.39, 1)), " 12.3");
}

TEST(LeadingNumber, ReadsTheLeadingNumericText) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {" 3 ", 3},   {"-.5", -0.5},   {"12.5abc", 12.5}, {"abc", 0},   {"", 0},
        {"1E-05", 0.00001}, {"6.66666666666667E-05", 6.66666666666667E-05}, {"3M", 3},
        {"+7", 7},    {"1e", 1},       {"nan", 0},        {"inf", 0},   {".", 0},
        {"1E400", 0}, {"-1E400", 0},   {"1E-400", 0},     {"+.5x", 0.5}, {"  -12.25E+1,", -122.5},
        // More than 15 digits, or an exponent, take the exact conversion,
        // which must pass over a leading "+" as over a "-".
        {"+19.330000000000002", 19.330000000000002}, {"-19.330000000000002", -19.330000000000002},
        {"+12.25E+1", 122.5},
    };
    for (const auto& c : cases) EXPECT_EQ(LeadingNumber(c.text), c.value) << c.text;
}

// Plain decimal text of 1 to 15 digits at the start of a text, and its length.
TEST(LeadingNumber, PlainDecimalTextAndItsLength) {
    struct Case {
        const char* text;
        size_t length;
        double value;
    } cases[] = {
        {"12.5,", 4, 12.5},   {"+.5x", 3, 0.5},  {"-0\r", 2, -0.0},        {"5.", 2, 5},
        {"1e5", 1, 1},        {"-", 0, 0},       {".", 0, 0},              {" 1", 0, 0},
        {"123456789012345", 15, 123456789012345}, {"1234567890123456", 0, 0}, {"0.12345678901234", 16, 0.12345678901234},
        {"0.123456789012345", 0, 0},
    };
    for (const auto& c : cases) {
        double x = 0;
        EXPECT_EQ(ReadPlainDecimal(c.text, x), c.length) << c.text;
        EXPECT_EQ(x, c.value) << c.text;
        EXPECT_EQ(std::signbit(x), std::signbit(c.value)) << c.text;
    }
}

// Plain decimals of up to 16 digits before and after the point, followed by
// more text: ended by the bytes next to the digits ("/" and ":"), by bytes
// from 0xFA up and by the usual ends, against the C library's conversion.
TEST(LeadingNumber, PlainDecimalsInLongerTextAsTheExactConversion) {
    std::mt19937_64 random(1234);
    static const char kEnds[] = {'/', ':', ',', '\r', 'e', ' ', '\xfa', '\xff', '0' - 1, '9' + 1, '\0'};
    int taken = 0;
    for (int k = 0; k < 200000; ++k) {
        const size_t whole = random() % 17, fraction = random() % 17;
        std::string digits;
        for (size_t i = 0; i < whole + fraction; ++i) digits += static_cast<char>('0' + random() % 10);
        std::string text = digits.substr(0, whole);
        if (random() % 2) text += "." + digits.substr(whole);
        if (random() % 3 == 0) text = (random() % 2 ? "-" : "+") + text;
        std::string bytes = text + kEnds[random() % std::size(kEnds)];
        bytes += std::string(random() % 12, 'x');
        double x = -1;
        const size_t length = ReadPlainDecimal(std::string_view(bytes), x);
        const size_t count = text.find('.') == std::string::npos ? whole : whole + fraction;
        if (count == 0 || count > 15) {
            ASSERT_EQ(length, 0u) << bytes;
            continue;
        }
        ASSERT_EQ(length, text.size()) << bytes;
        const double expected = std::strtod(text.c_str(), nullptr);
        ASSERT_EQ(x, expected) << bytes;
        ASSERT_EQ(std::signbit(x), std::signbit(expected)) << bytes;
        ++taken;
    }
    EXPECT_GT(taken, 100000);
}

namespace {
// ReadPlainDecimal written plainly: a sign, then digit after digit before and
// after the point, gathered into one whole number divided once by its power
// of ten.
size_t PlainReadPlainDecimal(std::string_view t, double& x) {
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    size_t i = 0;
    const bool negative = i < t.size() && t[i] == '-';
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
    std::uint64_t digits = 0;
    size_t count = 0, fraction = 0;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i, ++count) digits = digits * 10 + (t[i] - '0');
    if (i < t.size() && t[i] == '.') {
        for (++i; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i, ++fraction) digits = digits * 10 + (t[i] - '0');
        count += fraction;
    }
    if (count == 0 || count > 15) return 0;
    x = negative ? -(static_cast<double>(digits) / kPowers[fraction]) : static_cast<double>(digits) / kPowers[fraction];
    return i;
}
}  // namespace

// The readers of plain decimals against the plain reading, on texts of every
// length made mostly of digits, with points, signs and any other byte at
// every place, ending right after the digits or going on: the reader of a
// text with its end, and the reader of a text ended by a NUL.
TEST(LeadingNumber, PlainDecimalsReadAsThePlainReadingReadsThem) {
    std::mt19937_64 random(20261215);
    static const unsigned char kOthers[] = {'.', '.', '-', '+', ',', '\r', '/', ':', 'e', ' ', 0x00, 0x7f, 0x80, 0x8a, 0xb9, 0xba, 0xbf, 0xc6, 0xff};
    int taken = 0;
    for (int k = 0; k < 400000; ++k) {
        std::string bytes(random() % 40, '0');
        for (char& b : bytes) {
            const unsigned r = random() % 100;
            b = r < 80 ? static_cast<char>('0' + random() % 10)
                       : r < 97 ? static_cast<char>(kOthers[random() % std::size(kOthers)])
                                : static_cast<char>(random() % 256);
        }
        // Every start and end within the bytes: texts that end right at the
        // digits, and ones with more bytes after them.
        const size_t from = bytes.empty() ? 0 : random() % bytes.size();
        const std::string_view text = std::string_view(bytes).substr(from, random() % (bytes.size() - from + 1));
        double fast = -7, plain = -7;
        const size_t length = ReadPlainDecimal(text, fast);
        ASSERT_EQ(length, PlainReadPlainDecimal(text, plain)) << text;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(fast), std::bit_cast<std::uint64_t>(plain)) << text;
        if (length > 0) ++taken;
        // Ended by a NUL: the text alone, and all the bytes from its start.
        const std::string alone(text);
        for (const char* const start : {alone.c_str(), bytes.c_str() + from}) {
            double terminated = -7;
            plain = -7;
            ASSERT_EQ(ReadTerminatedPlainDecimal(start, terminated), PlainReadPlainDecimal(start, plain)) << start;
            ASSERT_EQ(std::bit_cast<std::uint64_t>(terminated), std::bit_cast<std::uint64_t>(plain)) << start;
        }
    }
    EXPECT_GT(taken, 100000);
}

TEST(LeadingNumber, TellsWhetherAFieldHoldsANumber) {
    for (const char* text : {"0", " 0.22", "-1", "+.5", "9 days", "1e"}) EXPECT_TRUE(HasLeadingNumber(text)) << text;
    for (const char* text : {"", "  ", "abc", ".", "-", "+.", "e5", "nan"}) EXPECT_FALSE(HasLeadingNumber(text)) << text;
}

TEST(DateTexts, AllForms) {
    EXPECT_EQ(DateText(4, 21, 2006), " 4/ 21/ 2006");
    // Month or day 0 to 9: "0" and the last character; otherwise the first
    // two characters.  Year 0 to 9: "0" and the last character; otherwise the
    // last two.
    struct Text {
        double in;
        const char *monthOrDay, *year;
    } texts[] = {{0, "00", "00"},   {4, "04", "04"},     {9, "09", "09"},       {10, "10", "10"},
                 {21, "21", "21"},  {123, "12", "23"},   {1999, "19", "99"},    {2000, "20", "00"},
                 {2006, "20", "06"}};
    for (const auto& t : texts) {
        EXPECT_EQ(TwoDigitText(t.in), t.monthOrDay) << t.in;
        EXPECT_EQ(TwoDigitYearText(t.in), t.year) << t.in;
    }
    struct Case {
        double in, out;
    } years[] = {{6, 2006}, {69, 2069}, {70, 1970}, {99, 1999}, {2006, 2006}, {150, 2050}, {1999, 3899}};
    for (const auto& c : years) EXPECT_EQ(FixYear(c.in), c.out) << c.in;
}

class TextOutTest : public DriveTest {};

TEST_F(TextOutTest, NumberTextAndEmptyItems) {
    MakeDir("c/f");
    {
        auto out = TextOut::Append("C:\\f\\a.txt");
        Value empty;
        out.NumLine(12.5).NumLine(-3).TextLine("ABC").NumLine(empty).NumLine(Value(0.0));
    }
    EXPECT_EQ(GetFile("c/f/a.txt"), " 12.5 \r\n-3 \r\nABC\r\n\r\n 0 \r\n");
    TextOut::Append("C:\\f\\a.txt").TextLine("more");
    EXPECT_EQ(GetFile("c/f/a.txt"), " 12.5 \r\n-3 \r\nABC\r\n\r\n 0 \r\nmore\r\n");
    TextOut::Output("C:\\f\\a.txt").TextLine("new");
    EXPECT_EQ(GetFile("c/f/a.txt"), "new\r\n");
}

TEST_F(TextOutTest, PrintZonesOf14Columns) {
    MakeDir("c/f");
    {
        auto out = TextOut::Output("C:\\f\\z.txt");
        out.Text("1").Zone().Num(2.5).Zone().Text("ABCDEFGHIJKLMN").Zone().Text("x").EndLine();
        out.Text("").Zone().Text("y").EndLine();
        out.Text("ABCDEFGHIJKLM").Zone().Text("z").EndLine();
    }
    const std::string expect = std::string("1") + std::string(13, ' ') + " 2.5 " + std::string(9, ' ') +
                               "ABCDEFGHIJKLMN" + std::string(14, ' ') + "x\r\n" + std::string(14, ' ') + "y\r\n" +
                               "ABCDEFGHIJKLM" + " " + "z\r\n";
    EXPECT_EQ(GetFile("c/f/z.txt"), expect);
}

TEST_F(TextOutTest, UnwritableFileEndsTheProgramWithAnErrorWhenClosed) {
    // The folder does not exist, so the file cannot be created.
    for (const auto mode : {TextOut::Mode::Append, TextOut::Mode::Output}) {
        EXPECT_TRUE(CatchProgramEnd([&] { TextOut("C:\\missing\\x.txt", mode).TextLine("a").Close(); }));
        EXPECT_EQ(TakeEndingBoxes(), std::vector<std::string>{"ERROR - Cannot write file C:\\missing\\x.txt."});
    }
}

TEST_F(TextOutTest, DestructorNeverThrowsAndKeepsARecordOnTheWayOut) {
    MakeDir("c/f");
    const std::string lostBox = "ERROR - Cannot write file C:\\missing\\lost.txt.";
    // The end of the program unwinds through two open writers: the one that
    // can be written keeps its record; the one that cannot leaves its error
    // box waiting after the box the program ends at, without a second end.
    std::vector<std::string> unclosed;
    Hooks.unclosedWriter = [&](const std::string& path) { unclosed.push_back(path); };
    EXPECT_TRUE(CatchProgramEnd([] {
        auto kept = TextOut::Append("C:\\f\\kept.txt");
        kept.TextLine("held");
        auto lost = TextOut::Output("C:\\missing\\lost.txt");
        lost.TextLine("held");
        EndAtBox("RANKING/FLAGGING HAS BEEN ENDED.");
    }));
    EXPECT_EQ(GetFile("c/f/kept.txt"), "held\r\n");
    EXPECT_EQ(TakeEndingBoxes(), (std::vector<std::string>{"RANKING/FLAGGING HAS BEEN ENDED.", lostBox}));
    EXPECT_TRUE(unclosed.empty());  // both were left by the end, not by a missing Close

    // A writer left unclosed in the normal course (a missing Close) is
    // reported, so the launch tests catch it; its destructor does not throw
    // nor leave an end underway, and the record it could not write leaves
    // its box for the program's end.
    EXPECT_NO_THROW({
        auto forgotten = TextOut::Output("C:\\missing\\lost.txt");
        forgotten.TextLine("held");
    });
    EXPECT_EQ(unclosed, std::vector<std::string>{"C:\\missing\\lost.txt"});
    EXPECT_FALSE(ProgramEnding());
    EXPECT_EQ(TakeEndingBoxes(), std::vector<std::string>{lostBox});
    EXPECT_TRUE(window->Messages().empty());
}

// A writer unwound by the program's end keeps the record it holds; one
// unwound by running out of memory leaves it out, also while an
// exception_ptr to an earlier end of the program is still kept, after an
// end met inside another, and after an end that stopped inside a writer
// left unclosed.
TEST_F(TextOutTest, UnwoundWriterKeepsItsRecordOnlyWhenTheProgramEnds) {
    enum Earlier { NoEnd, PointerKept, EndInsideAnEnd, StoppedInWriter };
    struct Case {
        const char* name;
        Earlier earlier;    // an end of the program caught before, and what of it is kept
        bool programEnds;   // what unwinds the writer: the program's end, else out of memory
        const char* onDisk;
    };
    const Case cases[] = {
        {"the program's end", NoEnd, true, "HALF"},
        {"out of memory", NoEnd, false, ""},
        {"out of memory, a pointer to an earlier end kept", PointerKept, false, ""},
        {"the program's end, a pointer to an earlier end kept", PointerKept, true, "HALF"},
        {"out of memory, after an end met inside another", EndInsideAnEnd, false, ""},
        {"out of memory, after an end stopped in an unclosed writer", StoppedInWriter, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(root_ / "c");
        MakeDir("c/ZAREL");
        std::exception_ptr pointer;
        if (c.earlier == PointerKept) {
            CatchProgramEnd([&] {
                try {
                    EndProgram();
                } catch (...) {
                    pointer = std::current_exception();
                    throw;
                }
            });
        }
        if (c.earlier == EndInsideAnEnd) {
            // The end unwinds through a scope whose own end is caught on the
            // way: the first end goes on, then is over.
            CatchProgramEnd([] {
                struct Inner {
                    ~Inner() {
                        CatchProgramEnd([] { EndProgram(); });
                        EXPECT_TRUE(ProgramEnding());
                    }
                } inner;
                EndProgram();
            });
        }
        if (c.earlier == StoppedInWriter) {
            // Much is held for a file that turned into a folder: the write-out
            // forced by a writer left unclosed fails, and ends the program
            // inside that writer's destructor.
            TextOut::Append("C:\\ZAREL\\gone.txt").TextLine("x").Close();
            std::filesystem::remove(root_ / "c/ZAREL/gone.txt");
            std::filesystem::create_directory(root_ / "c/ZAREL/gone.txt");
            TextOut::Append("C:\\ZAREL\\big.txt").Text(std::string(9 << 20, 'y'));
            ASSERT_EQ(TakeEndingBoxes(), std::vector<std::string>{"ERROR - Cannot write file C:\\ZAREL\\gone.txt."});
        }
        EXPECT_FALSE(ProgramEnding());
        try {
            CatchProgramEnd([&] {
                TextOut out = TextOut::Append("C:\\ZAREL\\w.txt");
                out.Text("HALF");
                if (c.programEnds) EndProgram();
                throw std::bad_alloc();
            });
        } catch (const std::bad_alloc&) {
        }
        EXPECT_EQ(GetFile("c/ZAREL/w.txt"), c.onDisk);
        EXPECT_FALSE(ProgramEnding());
    }
}

TEST(Str, AgreesWithFifteenDigitPrintfOverManyMagnitudes) {
    // Str's digits are those of "%.15G": compare over values from 1E-20 to
    // 1E+20 with awkward mantissas, both signs.
    unsigned seed = 12345;
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 1103515245u + 12345u;
        const double mantissa = 1.0 + (seed % 1000003) / 1000003.0;
        const int exponent = static_cast<int>((seed >> 8) % 41) - 20;
        double x = mantissa * std::pow(10.0, exponent);
        if (i % 2) x = -x;
        ASSERT_EQ(Str(x), StrByPrintf(x)) << x;
    }
}

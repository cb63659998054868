// A history read record by record, as the stock pass reads it, against a
// plain reading of its fields one by one: the records, and the closes noted
// for the DJI lead/follow step.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "shared/bounds.h"
#include "shared/folder_inputs.h"
#include "shared/numtext.h"

#include "field_bytes.h"
#include "test_support.h"

namespace {

// What a reading of a history gives: the records with how many fields each
// holds, and the closes noted.
struct HistoryReading {
    std::vector<std::vector<double>> records;
    int closes = 0;
    std::vector<signed char> into;
};

// The plain reading of a history's field texts: a record starts at the next
// field that is not empty and takes up to five fields, each its text's
// leading number; the step's closes are every fifth field in file order,
// empty ones counted, each a move against the one before.
HistoryReading PlainReading(const std::vector<std::string>& fields) {
    HistoryReading r;
    double last = 0;
    size_t k = 0;
    const auto take = [&] {
        const double x = LeadingNumber(fields[k]);
        if (++k % 5 == 0 && r.closes < kMaxDates) {
            if (r.closes++ > 0) r.into.push_back(static_cast<signed char>((x > last) - (x < last)));
            last = x;
        }
        return x;
    };
    for (;;) {
        while (k < fields.size() && fields[k].empty()) take();
        if (k == fields.size()) break;
        std::vector<double>& record = r.records.emplace_back();
        while (record.size() < 5 && k < fields.size()) record.push_back(take());
        if (record.size() < 5) break;
    }
    return r;
}

class HistoryFieldsTest : public DriveTest {
protected:
    // The history's bytes read record by record, as the stock at position 7.
    HistoryReading RecordReading(const std::string& bytes) {
        PutFile("c/h.txt", bytes);
        ExpectFieldsToTheEnd("C:\\h.txt", bytes.size());
        ForgetHistoryCloses();
        HistoryReading r;
        {
            HistoryFields in("C:\\h.txt", 7);
            for (;;) {
                HistoryRecord record;
                const int taken = in.NextRecord(record);
                if (taken == 0) break;
                r.records.emplace_back(record.begin(), record.begin() + taken);
                if (taken < 5) break;
            }
        }
        r.closes = HistoryClosesRead(7).closes;
        const CloseMoves& noted = HistoryClosesRead(7);
        r.into.assign(noted.into.begin(), noted.into.begin() + std::max(noted.closes - 1, 0));
        return r;
    }
    void ExpectAsThePlainReading(const std::string& bytes, const std::string& where) {
        const HistoryReading expected = PlainReading(PlainFields(bytes));
        const HistoryReading read = RecordReading(bytes);
        ASSERT_EQ(read.records.size(), expected.records.size()) << where;
        for (size_t d = 0; d < read.records.size(); ++d) {
            ASSERT_EQ(read.records[d].size(), expected.records[d].size()) << where << " record " << d;
            for (size_t f = 0; f < read.records[d].size(); ++f)
                ASSERT_EQ(std::bit_cast<std::uint64_t>(read.records[d][f]),
                          std::bit_cast<std::uint64_t>(expected.records[d][f]))
                    << where << " record " << d << " field " << f;
        }
        EXPECT_EQ(read.closes, expected.closes) << where;
        EXPECT_EQ(read.into, expected.into) << where;
    }
};

// Records of plain prices and volumes, mixed with fields of every other
// form (empty ones, which a record skips at its start, among them), ended
// by every separator; some of them go on past the closes the step keeps.
TEST_F(HistoryFieldsTest, RecordsAndClosesAsAPlainReadingOfTheFields) {
    std::mt19937 random(20261215);
    for (int round = 0; round < 300; ++round) {
        // From none to nearly every field of another form than a plain number.
        const unsigned other = round % 5 == 0 ? 0 : random() % 100;
        const size_t size = round % 3 == 0 ? 20000 : random() % 600;
        std::string bytes;
        while (bytes.size() < size) {
            for (int f = 0; f < 5; ++f) {
                if (random() % 100 < other) {
                    bytes += NumberFieldText(random) + AnySeparator(random);
                } else {
                    bytes += std::to_string(random() % 10000000);
                    if (f > 0) bytes += "." + std::to_string(random() % 1000);
                    bytes += f < 4 ? "," : "\r\n";
                }
            }
        }
        // Cut anywhere: the last record may end within its fields.
        if (random() % 2) bytes.resize(random() % (bytes.size() + 1));
        ExpectAsThePlainReading(bytes, "round " + std::to_string(round));
        if (HasFatalFailure()) return;
    }
}

// Records that straddle the ends of the pieces a long file is read in.
TEST_F(HistoryFieldsTest, RecordsAcrossPieces) {
    std::mt19937 random(4);
    for (int round = 0; round < 4; ++round) {
        std::string bytes;
        while (bytes.size() < 3 * FieldReader::kPiece) {
            bytes += std::to_string(random() % 10000000);
            for (int f = 1; f < 5; ++f) bytes += "," + (random() % 50 ? std::to_string(random() % 100000) : NumberFieldText(random));
            bytes += AnySeparator(random);
        }
        ExpectAsThePlainReading(bytes, "round " + std::to_string(round));
    }
}

}  // namespace

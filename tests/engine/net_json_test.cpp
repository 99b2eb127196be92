/*
 * Reply texts go through JsonFields::read, and the tests check what reaches the C++ variables.
 * read() parses the whole text and passes a JsonFields to the callback, which copies the wanted
 * fields one by one; text that is no JSON object makes it return false with an error. A field that
 * is missing or does not fit leaves its variable as it was, so the defaults set beforehand show
 * which fields were really read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/net/JsonFields.h"

using namespace engine;

namespace {

// Apart from is_success, the defaults differ from zero and empty, so a field that was wrongly
// cleared can be told from one left alone.
struct Reply {
    bool is_success = false;
    std::string data = "none";
    int count = -1;
    double ratio = 0.5;
    std::int64_t big = 7;
};

bool read_reply(const std::string& text, Reply& r, std::string* error = nullptr,
                std::vector<std::string>* mismatched = nullptr) {
    return JsonFields::read(
        text,
        [&](JsonFields& f) {
            f.field("is_success", r.is_success);
            f.field("data", r.data);
            f.field("count", r.count);
            f.field("ratio", r.ratio);
            f.field("big", r.big);
            // Taken after the field calls, since the type asked for in each call is what decides
            // whether a field mismatches.
            if (mismatched) *mismatched = f.mismatched();
        },
        error);
}

TEST(NetJson, FieldsMapOntoTheRecordAndMissingOrMistypedOnesKeepTheirDefaults) {
    struct Case {
        const char* text;
        bool is_success;
        const char* data;
        int count;
        double ratio;
        std::int64_t big;
        std::vector<std::string> mismatched;  // present with another type than the record's
    };
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so it only survives if it is read
    // as an integer. Null counts as another type and is listed, a missing field is not, and an
    // unknown one such as "extra" is ignored.
    const Case cases[] = {
        {R"({"is_success":true,"data":"NDI=","count":3,"ratio":2.25,"big":9007199254740993})",
         true,
         "NDI=",
         3,
         2.25,
         9007199254740993LL,
         {}},
        {R"({})", false, "none", -1, 0.5, 7, {}},
        {R"({"data":"x"})", false, "x", -1, 0.5, 7, {}},
        // Another type than the record's: the default stays.
        {R"({"is_success":"true","data":42,"count":"3","ratio":"1","big":1.5})",
         false,
         "none",
         -1,
         0.5,
         7,
         {"is_success", "data", "count", "ratio", "big"}},
        // An integer too wide for an int keeps the default without being of another type; a number for
        // a double is read.
        {R"({"count":4294967296,"ratio":3})", false, "none", -1, 3.0, 7, {}},
        {R"({"is_success":null,"data":null,"extra":[1,2]})",
         false,
         "none",
         -1,
         0.5,
         7,
         {"is_success", "data"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Reply r;
        std::vector<std::string> mismatched;
        ASSERT_TRUE(read_reply(c.text, r, nullptr, &mismatched));
        EXPECT_EQ(mismatched, c.mismatched);
        EXPECT_EQ(r.is_success, c.is_success);
        EXPECT_EQ(r.data, c.data);
        // 4294967296 is 2^32; cut down to 32 bits it would give 0, so the -1 shows that the value
        // was left out and not truncated.
        EXPECT_EQ(r.count, c.count);
        EXPECT_EQ(r.ratio, c.ratio);
        EXPECT_EQ(r.big, c.big);
    }
}

TEST(NetJson, TextThatIsNotAJsonObjectIsAFailureAndLeavesTheRecordAlone) {
    // Several of these are valid JSON but no object: an array, a text, a number and null. The
    // others are empty, cut short, not JSON at all, hold a byte that is not UTF-8, or go on after
    // the closing brace.
    const char* bad[] = {"",          "   ", "{",    R"({"is_success": tru)", "not json",           "[1,2]",
                         R"("text")", "42",  "null", "{\"data\":\"\xff\"}",   R"({"a":1} trailing)"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        Reply r;
        std::string error;
        bool ok = true;
        EXPECT_NO_THROW(ok = read_reply(text, r, &error));
        EXPECT_FALSE(ok);
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(r.data, "none");
        EXPECT_EQ(r.count, -1);
    }
}

// Nesting deeper than a reply of ours ever has is refused before it is parsed (a reply of 900 KB of
// opening brackets would otherwise cost a frame); brackets inside texts do not count.
TEST(NetJson, DeepNestingIsRefusedUnparsed) {
    // The outer object counts as one level: 63 brackets inside it make 64 and pass, 65 make 66 and
    // fail. In the last case the escaped quote does not end the text, so the brackets after it
    // still do not count.
    struct Case {
        std::string text;
        bool ok;
    } cases[] = {
        {std::string(900 * 1024, '['), false},
        {"{\"data\":" + std::string(65, '[') + std::string(65, ']') + "}", false},
        {"{\"data\":" + std::string(63, '[') + std::string(63, ']') + "}", true},
        {"{\"data\":\"" + std::string(5000, '[') + "\", \"count\": 3}", true},
        {"{\"data\":\"a \\\" [[[[\", \"count\": 3}", true},
    };
    for (const Case& c : cases) {
        // Shortened, because the first text is 900 KB long.
        SCOPED_TRACE(c.text.substr(0, 80));
        Reply r;
        std::string error;
        // In the 63-bracket case data is an array and not a text, yet the read succeeds: a
        // mismatched field is no failure.
        EXPECT_EQ(read_reply(c.text, r, &error), c.ok) << error;
        if (!c.ok) {
            EXPECT_NE(error.find("nested deeper than 64"), std::string::npos) << error;
        }
    }
}

TEST(NetJson, NestedObjectsAndGettersWithDefaults) {
    std::string inner_name;
    std::int64_t level = 0;
    ASSERT_TRUE(
        JsonFields::read(R"({"user":{"name":"ana","level":12},"flag":true,"other":1})", [&](JsonFields& f) {
            f.object("user", [&](JsonFields& u) {
                u.field("name", inner_name);
                level = u.get_int("level", -1);
            });
            // The callback runs only for a field that is an object; here it must be skipped,
            // although has() below still finds the field.
            f.object("other", [&](JsonFields&) { ADD_FAILURE() << "a number is not an object"; });
            EXPECT_TRUE(f.get_bool("flag"));
            EXPECT_EQ(f.get_string("missing", "dflt"), "dflt");
            EXPECT_EQ(f.get_double("missing", 1.5), 1.5);
            EXPECT_TRUE(f.has("other"));
            EXPECT_FALSE(f.has("missing"));
        }));
    EXPECT_EQ(inner_name, "ana");
    EXPECT_EQ(level, 12);
}

}  // namespace

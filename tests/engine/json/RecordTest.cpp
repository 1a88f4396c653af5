/*
 * Tests reading JSON text into plain structs and writing them back. A struct lists its fields once
 * in a static Fields template, and ReadRecord and WriteRecord both work from that list. Reading is
 * lenient inside an object, where an unusable value leaves the field's default, but strict about
 * the text as a whole, which must be exactly one complete object.
 */
#include "engine/json/Record.h"

#include <gtest/gtest.h>

using namespace Engine::Json;

namespace {

enum class Kind : std::int32_t { None = 0, First = 1 };

struct Inner {
    int Id = 0;
    std::string Adi;
    // S is deduced, so the same list can serve a const record as well as one that is being filled.
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("Id", s.Id);
        v("Adi", s.Adi);
    }
};

struct Outer {
    std::string name = "default";
    bool flag = false;
    std::int32_t count = -1;
    std::int64_t size = 0;
    double net = 0;
    Kind kind = Kind::None;
    int examId = 0;
    Inner inner;
    std::vector<Inner> items;
    std::vector<int> numbers;
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("name", s.name);
        v("flag", s.flag);
        v("count", s.count);
        v("size", s.size);
        v("net", s.net);
        v("kind", s.kind);
        // The key may differ from the member's name. It has to match exactly: "SinavId" and
        // "SINAVID" in the tests below do not fill this field.
        v("SınavId", s.examId);
        v("inner", s.inner);
        v("items", s.items);
        v("numbers", s.numbers);
    }
};

TEST(JsonRecord, ReadsEveryKindOfField) {
    Outer o;
    // 5000000000 does not fit in 32 bits, so it shows that size is read at full width. The unknown
    // key "extra" is skipped.
    ASSERT_TRUE(ReadRecord(R"({"name":"Ayşe","flag":true,"count":7,"size":5000000000,"net":12.75,"kind":1,
        "SınavId":42,"inner":{"Id":3,"Adi":"Türkçe"},"items":[{"Id":1},{"Id":2}],"numbers":[1,2,3],"extra":"ignored"})",
                           o));
    EXPECT_EQ(o.name, "Ayşe");
    EXPECT_TRUE(o.flag);
    EXPECT_EQ(o.count, 7);
    EXPECT_EQ(o.size, 5000000000);
    EXPECT_DOUBLE_EQ(o.net, 12.75);
    EXPECT_EQ(o.kind, Kind::First);
    EXPECT_EQ(o.examId, 42);
    EXPECT_EQ(o.inner.Adi, "Türkçe");
    ASSERT_EQ(o.items.size(), 2u);
    EXPECT_EQ(o.items[1].Id, 2);
    EXPECT_EQ(o.numbers, (std::vector<int>{1, 2, 3}));
}

TEST(JsonRecord, WrongTypesAndMissingKeysKeepDefaults) {
    struct Case {
        const char* json;
    };
    // No value is converted or rounded: 1 is not a bool, "7" is not a number and 2.5 is not an
    // integer. Numbers out of range are dropped, not wrapped, as with 3000000000 for a 32-bit
    // count whose limit is 2147483647.
    const Case cases[] = {
        {R"({})"},
        {R"({"name":5,"flag":1,"count":"7","size":true,"net":"1.5","kind":"First","SinavId":42,"inner":[1],"items":{},"numbers":"1"})"},
        {R"({"name":null,"flag":null,"count":2.5,"size":1e300,"net":null,"kind":1.5,"SINAVID":1,"inner":null,"items":null})"},
        {R"({"count":3000000000,"kind":-3000000000})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Outer o;
        ASSERT_TRUE(ReadRecord(c.json, o));
        EXPECT_EQ(o.name, "default");
        EXPECT_FALSE(o.flag);
        EXPECT_EQ(o.count, -1);
        EXPECT_EQ(o.size, 0);
        EXPECT_EQ(o.net, 0);
        EXPECT_EQ(o.kind, Kind::None);
        EXPECT_EQ(o.examId, 0);
        EXPECT_EQ(o.inner.Id, 0);
        EXPECT_TRUE(o.items.empty());
        EXPECT_TRUE(o.numbers.empty());
    }
}

TEST(JsonRecord, IntegerFillsADoubleAndBadListElementsAreLeftOut) {
    Outer o;
    // Of the four items, "x" and [2] are no objects and disappear, while the last one stays with
    // its unusable Id left at 0. From the numbers, "2" and 3.5 are dropped.
    ASSERT_TRUE(ReadRecord(R"({"net":12,"items":[{"Id":1},"x",[2],{"Id":"3","Adi":"b"}],"numbers":[1,"2",3.5,4]})", o));
    EXPECT_DOUBLE_EQ(o.net, 12.0);
    ASSERT_EQ(o.items.size(), 2u);
    EXPECT_EQ(o.items[1].Id, 0);
    EXPECT_EQ(o.items[1].Adi, "b");
    EXPECT_EQ(o.numbers, (std::vector<int>{1, 4}));
}

TEST(JsonRecord, TextThatHoldsNoObjectIsNoRecord) {
    const char* texts[] = {"", "   ", "[{\"name\":\"x\"}]", "\"text\"", "42", "null", "{\"name\":\"x\"", "<html></html>",
                           "{\"name\":\"x\"} trailing"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Outer o;
        EXPECT_FALSE(ReadRecord(text, o));
        // A refused text must leave the record as it was, even where a readable name came before
        // the error.
        EXPECT_EQ(o.name, "default");
    }
}

TEST(JsonRecord, DeepNestingDoesNotCrash) {
    // 100000 nested arrays could exhaust the stack if each level took a recursive call. The value
    // is also of the wrong type for inner, which does not fail the record.
    std::string deep = "{\"inner\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    Outer o;
    EXPECT_TRUE(ReadRecord(deep, o));
}

TEST(JsonRecord, WritesKeysInFieldOrderAndReadsItBack) {
    Outer o;
    o.name = "Ali";
    o.kind = Kind::First;
    o.examId = 9;
    o.items = {{1, "a"}};
    const std::string text = WriteRecord(o);
    // Fields that still hold their defaults are written too, and the double 0 appears as 0.0.
    EXPECT_EQ(text, R"({"name":"Ali","flag":false,"count":-1,"size":0,"net":0.0,"kind":1,"SınavId":9,)"
                    R"("inner":{"Id":0,"Adi":""},"items":[{"Id":1,"Adi":"a"}],"numbers":[]})");
    Outer back;
    ASSERT_TRUE(ReadRecord(text, back));
    EXPECT_EQ(back.examId, 9);
    EXPECT_EQ(back.items[0].Adi, "a");
}

TEST(JsonRecord, WritingBytesThatAreNotUtf8DoesNotThrow) {
    Outer o;
    // The byte 0xff cannot occur in valid UTF-8.
    o.name = "bad\xff";
    EXPECT_NO_THROW(WriteRecord(o));
}

}  // namespace

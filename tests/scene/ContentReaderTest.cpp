/*
 * Checks how scene content given as JSON text is read into typed variables and how each fault is
 * reported. A reader loads the text, hands out a view of one component, and the view's chained
 * reads fill variables passed by reference. Faults do not stop the chain: they collect in the
 * reader's problem list and turn the view's ok() to false.
 */
#include <gtest/gtest.h>

#include "scene/ContentReader.h"

namespace {

// One text serves both groups of tests: ShopItem3 mixes good values with faulty ones, ShopItem4
// has an empty component, and Other is a number where components are expected. A fault is reported
// only when its field is read, so the typed-field test can use the same object and still end with
// no problems.
const char* kScene = R"({
  "ShopItem3": {"ShopItem": {"itemIndex": 3, "BuyCost": 250.5, "maxLevel": 100, "name": "Ring",
                             "gains": [1, 2.5], "free": false, "bad": "x", "index": 25, "whole": 2.5,
                             "huge": 18446744073709551615}},
  "ShopItem4": {"ShopItem": {}},
  "Other": 5
})";

}  // namespace

TEST(ContentReaderTest, ReadsTypedFieldsOfAComponent) {
    ContentReader reader;
    ASSERT_TRUE(reader.LoadText(kScene, "scene.json"));
    // The starting values differ from those in the text, so a read that leaves its variable
    // untouched is noticed.
    int32_t index = -1, maxLevel = 0;
    double cost = 0;
    std::string name;
    std::vector<double> gains;
    bool freeItem = true;
    float notThere = 7;
    auto fields = reader.Component("ShopItem3", "ShopItem");
    fields.ReadIndex("itemIndex", index).Read("BuyCost", cost).Read("maxLevel", maxLevel).Read("name", name);
    // Optional leaves the variable at 7 when the field is absent, and reports nothing.
    fields.Read("gains", gains).Read("free", freeItem).Optional("notThere", notThere);
    EXPECT_TRUE(fields.ok());
    EXPECT_TRUE(reader.problems().empty());
    EXPECT_EQ(index, 3);
    EXPECT_EQ(cost, 250.5);
    EXPECT_EQ(maxLevel, 100);
    EXPECT_EQ(name, "Ring");
    EXPECT_EQ(gains, (std::vector<double>{1, 2.5}));
    EXPECT_FALSE(freeItem);
    EXPECT_EQ(notThere, 7);
    EXPECT_EQ(reader.ObjectsStartingWith("ShopItem"), (std::vector<std::string>{"ShopItem3", "ShopItem4"}));
}

TEST(ContentReaderTest, EveryProblemNamesFileObjectComponentAndField) {
    // The expected text has the form file: object.component.field: reason, and stops at the object
    // when the object itself is at fault.
    struct Case {
        const char* object;
        const char* field;
        const char* expected;
    };
    const Case cases[] = {
        {"ShopItem3", "bad", "scene.json: ShopItem3.ShopItem.bad: expected a number, got text"},
        {"ShopItem3", "index", "scene.json: ShopItem3.ShopItem.index: index 25 is outside 0..24"},
        {"ShopItem3", "whole", "scene.json: ShopItem3.ShopItem.whole: expected a whole number, got 2.5"},
        {"ShopItem3", "huge",
         "scene.json: ShopItem3.ShopItem.huge: 18446744073709551615 is out of the 64-bit range"},
        {"ShopItem4", "BuyCost", "scene.json: ShopItem4.ShopItem.BuyCost: missing field"},
        {"ShopItem9", "BuyCost", "scene.json: ShopItem9: missing object"},
        {"Other", "BuyCost", "scene.json: Other: must be an object of components"},
    };
    for (const Case& c : cases) {
        ContentReader reader;
        reader.LoadText(kScene, "scene.json");
        int32_t value = 0;
        double number = 0;
        auto fields = reader.Component(c.object, "ShopItem");
        // The target type decides which check applies: "bad" needs a number target, "index" the
        // 0..24 range of ReadIndex, while "whole" and "huge" need an integer target.
        if (std::string(c.field) == "bad")
            fields.Read(c.field, number);
        else if (std::string(c.field) == "BuyCost")
            fields.Read(c.field, number);
        else if (std::string(c.field) == "index")
            fields.ReadIndex(c.field, value);
        else
            fields.Read(c.field, value);
        // Exactly one problem: a missing object must not also be reported as a missing field.
        ASSERT_EQ(reader.problems().size(), 1u) << c.expected;
        EXPECT_EQ(reader.problems()[0], c.expected);
        EXPECT_FALSE(fields.ok());
    }
}

TEST(ContentReaderTest, UnreadableFileIsOneProblem) {
    // The root has to be an object, so the well-formed array "[1,2]" is refused just like broken
    // JSON.
    for (const char* text : {"{oops", "[1,2]", ""}) {
        ContentReader reader;
        EXPECT_FALSE(reader.LoadText(text, "scene.json"));
        ASSERT_EQ(reader.problems().size(), 1u);
        // rfind with position 0 matches only at the start, so this is a prefix test; the parser's
        // own wording stays free.
        EXPECT_EQ(reader.problems()[0].rfind("scene.json: ", 0), 0u);
    }
    ContentReader missing;
    EXPECT_FALSE(missing.Load("/nonexistent/scene.json"));
    EXPECT_EQ(missing.problems().size(), 1u);
}

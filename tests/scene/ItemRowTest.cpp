#include <gtest/gtest.h>

#include <string>

#include "platform/ScrollRect.h"
#include "scene/SavedSceneFixture.h"

using namespace platform;

using ItemRowTest = SavedSceneFixture;

namespace {

struct Box {
    float left, right, bottom, top;
};

Box BoxOf(const GameObject& o) {
    const Transform& t = o.transform;
    return {t.position.x - t.size.x / 2, t.position.x + t.size.x / 2, t.position.y - t.size.y / 2,
            t.position.y + t.size.y / 2};
}

bool Overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

}  // namespace

// Every row of the four item lists, the hidden ones too, keeps its parts inside the row and clear of
// each other, in the shop's wider list as in the others: no name runs under a price or a button.
TEST_F(ItemRowTest, EveryListRowKeepsItsPartsInsideTheRowAndApart) {
    Start();
    for (const char* listName : {"ShopList", "StudyPanelList", "WorkPanelList", "RiskyActionsList"}) {
        GameObject* list = driver->scene().Find(listName);
        ASSERT_NE(list, nullptr) << listName;
        GameObject& content = *list->GetComponent<ScrollRect>()->content;
        ASSERT_FALSE(content.children().empty()) << listName;
        for (const auto& row : content.children()) {
            const Vec2 size = row->transform.size;
            const Box inside{-size.x / 2, size.x / 2, -size.y / 2, size.y / 2};
            const auto& parts = row->children();
            EXPECT_GE(parts.size(), 4u) << row->name;
            for (size_t i = 0; i < parts.size(); ++i) {
                const Box a = BoxOf(*parts[i]);
                EXPECT_GT(a.right - a.left, 0) << parts[i]->name;
                EXPECT_TRUE(a.left >= inside.left && a.right <= inside.right && a.bottom >= inside.bottom &&
                            a.top <= inside.top)
                    << parts[i]->name << " leaves its row";
                for (size_t j = i + 1; j < parts.size(); ++j)
                    EXPECT_FALSE(Overlap(a, BoxOf(*parts[j]))) << parts[i]->name << " / " << parts[j]->name;
            }
        }
    }
}

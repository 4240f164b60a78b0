/*
 * Reads numbered treasures from content and places each accepted one either in the world or on a
 * registered object. ReadTreasure fills a plain Treasure first, so a rejected entry leaves no
 * half-built object behind. Build then picks the place by the parent name and copies the values
 * into the HiddenTreasure component. One list of used secretIds is shared by the whole loop, which
 * is how duplicates are noticed.
 */
#include "scene/TreasuresSetup.h"

#include <vector>

#include "platform/Collider2D.h"
#include "platform/SpriteRenderer.h"
#include "progression/HiddenTreasure.h"
#include "scene/ContentChecks.h"
#include "scene/UiFactory.h"

using namespace platform;

namespace {

// One treasure of content: the component's values and where it hides.
struct Treasure {
    int32_t secretId = 0, maxProgress = 0, givedCash = 0;
    bool destroyedWhenFound = false;
    std::string parent;
    float x = 0, y = 0, size = 0;
};

// Returns false when a field fails to read or the size is not positive, and the caller then skips
// the treasure. The range and uniqueness checks add their problems to content without changing the
// result.
bool ReadTreasure(ContentReader& content, const std::string& name, Treasure& treasure,
                  std::vector<bool>& used) {
    ContentReader::Fields fields = content.Component(name, "HiddenTreasure");
    fields.ReadIndex("secretId", treasure.secretId, HiddenTreasure::kTreasureSlots)
        .Read("maxProgress", treasure.maxProgress)
        .Read("givedCash", treasure.givedCash)
        .Read("destroyedWhenFound", treasure.destroyedWhenFound);
    ContentReader::Fields placeFields = content.Component(name, "TreasurePlace");
    placeFields.Read("parent", treasure.parent)
        .Read("x", treasure.x)
        .Read("y", treasure.y)
        .Read("size", treasure.size);
    // Both components are read before this test, so a mistake in one does not hide a mistake in
    // the other. Returning here keeps partly read values away from the checks below.
    if (!fields.ok() || !placeFields.ok()) return false;

    const std::string where = name + ".HiddenTreasure.";
    ContentChecks::AtLeast(content, where + "maxProgress", treasure.maxProgress, 0);
    ContentChecks::AtLeast(content, where + "givedCash", treasure.givedCash, 0);
    ContentChecks::Unique(content, where + "secretId", treasure.secretId, used);
    // Written as a negation so that NaN is refused too; size <= 0 would let it through.
    if (!(treasure.size > 0)) {
        content.AddProblem(name + ".TreasurePlace.size", "must be above 0");
        return false;
    }
    return true;
}

// A small sprite in the main screen's world that takes presses a little beyond its picture.
void HideInWorld(GameObject& spot, const Treasure& values, const std::string& picture) {
    spot.transform.position = {values.x, values.y, 0};
    auto& sprite = spot.AddComponent<SpriteRenderer>();
    sprite.picture = picture;
    sprite.size = {values.size, values.size};
    sprite.sortingOrder = -50;  // over the background, under everything that moves
    // Half the picture is 0.5 of its size, so a size of 1 is pressable to 0.6 from the centre, 0.1
    // past the edge.
    spot.AddComponent<Collider2D>().radius = values.size * 0.6f;
}

}  // namespace

void TreasuresSetup::Build(SceneContext& context) {
    std::vector<bool> used;
    for (const std::string& name : ContentChecks::Numbered(context.content, "Treasure")) {
        // The spot is made only for valid content.
        Treasure values;
        if (!ReadTreasure(context.content, name, values, used)) continue;
        const std::string picture = "treasure" + std::to_string(values.secretId);

        HiddenTreasure* treasure = nullptr;
        if (values.parent == "World") {
            GameObject& spot = context.world.AddChild(name);
            HideInWorld(spot, values, picture);
            treasure = &spot.AddComponent<HiddenTreasure>();
        } else {
            auto it = context.objects.find(values.parent);
            if (it == context.objects.end()) {
                context.content.AddProblem(name + ".TreasurePlace.parent",
                                           "no panel named " + values.parent + " (or \"World\")");
                // Skipped before any object is created; the remaining treasures are still placed.
                continue;
            }
            Button& button = UiFactory::IconButton(*it->second, name, {values.x, values.y},
                                                   {values.size, values.size}, picture);
            treasure = &button.gameObject().AddComponent<HiddenTreasure>();
            // The captured pointer belongs to the button's own object, so the two share a
            // lifetime. TreasureCheck runs on a press, by which time the values below have been
            // set.
            button.AddListener([treasure] { treasure->TreasureCheck(); });
        }
        // Both branches that reach this point have set the pointer, so no null check is needed.
        treasure->secretId = values.secretId;
        treasure->maxProgress = values.maxProgress;
        treasure->givedCash = values.givedCash;
        treasure->destroyedWhenFound = values.destroyedWhenFound;
    }
}

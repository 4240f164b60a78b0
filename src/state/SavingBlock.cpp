/*
 * Keeps a list of the blocks that are enabled now, which AnyOpen scans to answer for all panels at
 * once.
 */
#include "state/SavingBlock.h"

#include <algorithm>
#include <vector>

namespace {
std::vector<const SavingBlock*>& OpenBlocks() {
    static std::vector<const SavingBlock*> open;
    return open;
}
}  // namespace

void SavingBlock::OnEnable() {
    OpenBlocks().push_back(this);
}

void SavingBlock::OnDisable() {
    std::erase(OpenBlocks(), this);
}

void SavingBlock::OnDestroy() {
    // Finds nothing if OnDisable ran before; no pointer to a destroyed block stays listed.
    std::erase(OpenBlocks(), this);
}

bool SavingBlock::AnyOpen(bool offlineGainOnly) {
    const auto& open = OpenBlocks();
    return std::any_of(open.begin(), open.end(),
                       [&](const SavingBlock* block) { return !offlineGainOnly || block->offlineGain; });
}

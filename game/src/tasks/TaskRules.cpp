#include "game/src/tasks/TaskRules.h"

#include <algorithm>

#include "game/src/state/IntMath.h"

namespace Gravlen {

int TaskList::Clamp(int storedTask) const {
    return std::clamp(storedTask, 0, Size() - 1);
}

TaskDelivery TaskList::Deliver(TaskProgress before, const std::vector<int>& pieces,
                               int unitPay) const {
    TaskDelivery result{before};
    result.Delivered = PiecesOf(pieces, (*this)[before.Task].Cargo);
    // Saved counts and levels can be edited: the sums stop at the int range.
    result.Paid = SaturatingMultiply(unitPay, result.Delivered);
    result.After.Count = SaturatingAdd(before.Count, result.Delivered);
    if (result.After.Count < (*this)[before.Task].Amount)
        return result;
    result.Complete = true;
    result.LevelUp = before.Level < Size();
    if (result.LevelUp)
        ++result.After.Level;
    result.After.Task = before.Task + 1 >= Size() ? 0 : before.Task + 1;
    result.After.Count = 0;
    return result;
}

int PiecesOf(const std::vector<int>& pieces, const CargoData* cargo) {
    return cargo ? static_cast<int>(std::count(pieces.begin(), pieces.end(), cargo->Index)) : 0;
}

SlotDelivery DeliverToSlot(const Ingredient& slot, int stock, const std::vector<int>& pieces,
                           int unitPay) {
    SlotDelivery result;
    result.Delivered = PiecesOf(pieces, slot.Cargo);
    result.Held = SaturatingAdd(stock, result.Delivered);
    result.Paid = SaturatingMultiply(result.Delivered, unitPay);
    result.Short = result.Held < slot.Amount;
    return result;
}

LevelPages StoryPagesOf(int level) {
    return {2 * level + 9, 2 * level + 10};
}

}  // namespace Gravlen

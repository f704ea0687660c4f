/*
 * Settles cargo deliveries as plain arithmetic on the values passed in, without touching game
 * state. PiecesOf does the counting for both the headquarters' tasks and a producer's slots, and
 * progress or stock, pay and outcome follow from that count.
 */
#include "game/src/tasks/TaskRules.h"

#include <algorithm>

#include "game/src/state/IntMath.h"

namespace Gravlen {

int TaskList::Clamp(int InStoredTask) const {
    return std::clamp(InStoredTask, 0, Size() - 1);
}

TaskDelivery TaskList::Deliver(TaskProgress InBefore, const std::vector<int>& InPieces,
                               int InUnitPay) const {
    TaskDelivery result{InBefore};
    result.Delivered = PiecesOf(InPieces, (*this)[InBefore.Task].Cargo);
    // Saved counts and levels can be edited: the sums stop at the int range.
    result.Paid = SaturatingMultiply(InUnitPay, result.Delivered);
    result.After.Count = SaturatingAdd(InBefore.Count, result.Delivered);
    if (result.After.Count < (*this)[InBefore.Task].Amount)
        return result;
    // The surplus is paid but not carried over: 3 units in of 5 asked plus 4 pieces pays 4 units
    // and leaves Count at 0.
    result.Complete = true;
    // Size() is also the top level: with 5 tasks, level 4 rises to 5, and level 5 stays there
    // while the tasks go on cycling.
    result.LevelUp = InBefore.Level < Size();
    if (result.LevelUp)
        ++result.After.Level;
    result.After.Task = InBefore.Task + 1 >= Size() ? 0 : InBefore.Task + 1;
    result.After.Count = 0;
    return result;
}

int PiecesOf(const std::vector<int>& InPieces, const CargoData* InCargo) {
    return InCargo ? static_cast<int>(std::count(InPieces.begin(), InPieces.end(), InCargo->Index))
                   : 0;
}

SlotDelivery DeliverToSlot(const Ingredient& InSlot, int InStock, const std::vector<int>& InPieces,
                           int InUnitPay) {
    SlotDelivery result;
    result.Delivered = PiecesOf(InPieces, InSlot.Cargo);
    result.Held = SaturatingAdd(InStock, result.Delivered);
    result.Paid = SaturatingMultiply(result.Delivered, InUnitPay);
    result.Short = result.Held < InSlot.Amount;
    return result;
}

// Two pages a level without overlap: level 1 gives 11 and 12, level 2 gives 13 and 14.
LevelPages StoryPagesOf(int InLevel) {
    return {2 * InLevel + 9, 2 * InLevel + 10};
}

}  // namespace Gravlen

/*
 * Checks the delivery arithmetic without a world or a panel: TaskList turns progress and pieces
 * into new progress and pay, and DeliverToSlot does the same for one producer slot. Each case
 * compares a whole result, so a field that changes by accident fails too.
 */
#include "game/src/tasks/TaskRules.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace Gravlen {
namespace {

constexpr int Top = std::numeric_limits<int>::max();

CargoData Cargo(int index) {
    CargoData cargo;
    cargo.Index = index;
    return cargo;
}

// Three tasks asking for 10 of cargo 1, 4 of cargo 2 and 5 of cargo 1.
class TaskListTest : public ::testing::Test {
protected:
    // The entries point at these two cargos and the list is built from the entries, so the
    // declaration order must stay as it is.
    CargoData grain = Cargo(1), timber = Cargo(2);
    std::vector<Ingredient> entries{{&grain, 10}, {&timber, 4}, {&grain, 5}};
    TaskList tasks{entries};
};

TEST_F(TaskListTest, ADeliveryCountsPaysAndMovesOnWhenTheTaskIsDone) {
    // Progress is task index, count and level; a result adds pieces taken, pay, task done and
    // level gained. In "done exactly", 8 + 2 = 10 ends task 0, pays 2 * 90 = 180 and gives task 1,
    // count 0, level 2. With three tasks, level 3 is the top.
    const struct {
        const char* Case;
        TaskProgress Before;
        std::vector<int> Pieces;
        int UnitPay;
        TaskDelivery Expected;
    } cases[] = {
        {"nothing delivered", {0, 3, 1}, {}, 90, {{0, 3, 1}, 0, 0, false, false}},
        {"other cargo is not counted", {1, 0, 1}, {1, 1, 3}, 90, {{1, 0, 1}, 0, 0, false, false}},
        {"one short", {0, 8, 1}, {1, 2, 2}, 90, {{0, 9, 1}, 1, 90, false, false}},
        {"done exactly", {0, 8, 1}, {1, 1}, 90, {{1, 0, 2}, 2, 180, true, true}},
        {"the surplus is lost", {1, 2, 0}, {2, 2, 2, 2, 2}, 7, {{2, 0, 1}, 5, 35, true, true}},
        {"the last task wraps", {2, 4, 1}, {1}, 90, {{0, 0, 2}, 1, 90, true, true}},
        {"at the top level no level-up", {2, 4, 3}, {1}, 90, {{0, 0, 3}, 1, 90, true, false}},
        {"above the top likewise", {0, 9, 50}, {1}, 90, {{1, 0, 50}, 1, 90, true, false}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tasks.Deliver(c.Before, c.Pieces, c.UnitPay), c.Expected) << c.Case;
}

TEST_F(TaskListTest, AnEditedSaveStopsAtTheIntRange) {
    // A stored count at the limit is a done task; a pay at the limit pays the limit.
    EXPECT_EQ(tasks.Deliver({0, Top, 1}, {1, 1}, Top),
              (TaskDelivery{{1, 0, 2}, 2, Top, true, true}));
    // A negative count is not lifted to zero; the piece is simply added.
    EXPECT_EQ(tasks.Deliver({1, std::numeric_limits<int>::min(), 1}, {2}, 5).After.Count,
              std::numeric_limits<int>::min() + 1);
    EXPECT_EQ(tasks.Deliver({0, 0, Top}, {1}, 1).After.Level, Top);
    const struct { int Stored, Task; } indexes[] = {{-3, 0}, {0, 0}, {2, 2}, {3, 2}, {Top, 2}};
    for (const auto& i : indexes)
        EXPECT_EQ(tasks.Clamp(i.Stored), i.Task) << i.Stored;
}

TEST(SlotDeliveryTest, TheSlotsCargoIsAddedToItsStockAndPaid) {
    const CargoData grain = Cargo(1);
    const Ingredient slot{&grain, 3};
    // A result is pieces taken, new stock, pay and whether the slot is still short. In the second
    // case 1 + 2 = 3 meets the need of 3, so it is no longer short.
    const struct {
        int Stock;
        std::vector<int> Pieces;
        int UnitPay;
        SlotDelivery Expected;
    } cases[] = {
        {0, {}, 90, {0, 0, 0, true}},
        {1, {1, 5, 1}, 90, {2, 3, 180, false}},  // the piece from node 5 is not this slot's
        {2, {5}, 90, {0, 2, 0, true}},
        {Top, {1, 1}, Top, {2, Top, Top, false}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DeliverToSlot(slot, c.Stock, c.Pieces, c.UnitPay), c.Expected) << c.Stock;
    // A slot without a cargo takes nothing.
    EXPECT_EQ(DeliverToSlot({nullptr, 3}, 1, {0, 1}, 90), (SlotDelivery{0, 1, 0, true}));
}

}  // namespace
}  // namespace Gravlen

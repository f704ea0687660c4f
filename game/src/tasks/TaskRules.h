#pragma once

#include <span>
#include <vector>

#include "game/src/economy/CargoData.h"

namespace Gravlen {

// Where the headquarters stands in its task list.
struct TaskProgress {
    int Task = 0;   // index of the task in hand
    int Count = 0;  // units in towards it
    int Level = 0;  // headquarters level

    bool operator==(const TaskProgress&) const = default;
};

// One delivery settled against the task in hand.
struct TaskDelivery {
    TaskProgress After;
    int Delivered = 0;      // pieces of the task's cargo
    int Paid = 0;           // cash for the delivered units, at the level before a level-up
    bool Complete = false;  // the task was done: the next one starts from no units
    bool LevelUp = false;   // and the level rose by one

    bool operator==(const TaskDelivery&) const = default;
};

// The headquarters' level tasks: a delivery counts towards the task in hand and is paid per
// unit; a task done moves on to the next (the last wraps to the first) and, below the top
// level (one level per task), raises the level. Units beyond a task's amount are lost.
class TaskList {
public:
    // At least one task.
    explicit TaskList(std::span<const Ingredient> InTasks) : _tasks(InTasks) {}

    int Size() const { return static_cast<int>(_tasks.size()); }
    const Ingredient& operator[](int InTask) const {
        return _tasks[static_cast<std::size_t>(InTask)];
    }
    // A stored task index is saved data, which can be edited: it is kept inside the list.
    int Clamp(int InStoredTask) const;
    // pieces: the origins of the delivered pieces; those of the task's cargo count, each paid
    // unitPay. before.Task must be inside the list.
    TaskDelivery Deliver(TaskProgress InBefore, const std::vector<int>& InPieces,
                         int InUnitPay) const;

private:
    std::span<const Ingredient> _tasks;
};

// How many of the delivered pieces are of the given cargo (none of a missing cargo).
int PiecesOf(const std::vector<int>& InPieces, const CargoData* InCargo);

// A producer's ingredient slot after a delivery.
struct SlotDelivery {
    int Delivered = 0;   // pieces of the slot's cargo
    int Held = 0;        // the stock after the delivery
    int Paid = 0;        // cash for the delivered pieces
    bool Short = false;  // the stock is below what a production takes

    bool operator==(const SlotDelivery&) const = default;
};

// stock: the slot's stock before the delivery; unitPay: what one piece of it pays.
SlotDelivery DeliverToSlot(const Ingredient& InSlot, int InStock, const std::vector<int>& InPieces,
                           int InUnitPay);

// The story pages told when the headquarters reaches a level.
struct LevelPages {
    int First = 0;
    int Last = 0;
    bool operator==(const LevelPages&) const = default;
};
LevelPages StoryPagesOf(int InLevel);

}  // namespace Gravlen

// Scene data reaches the wallet's components and the operations its buttons call.
#include <gtest/gtest.h>

#include "support/TestGame.hpp"

// Checks that the registry knows the wallet's component types by name, and that the operations
// listed for them exist with the expected kind of argument. Scenes refer to both by text, so a
// renamed type or operation would break scene data without a compile error.
TEST(StateRegistryTest, EveryComponentIsKnownByItsNameWithItsOperations) {
    testing_support::TestGame game;
    // Spellings must match scene data letter for letter, "UIManagerInfifnity" included.
    for (const char* name : {"MoneyText", "CrystallText", "UIManager", "UIManagerInfifnity", "MoneyForGems",
                             "GemsForDollars", "OnClick"})
        EXPECT_NE(game.registry.find(name), nullptr) << name;

    struct Op {
        const char* type;
        const char* name;
        int argKind;  // 0 none, 1 int
    };
    for (const Op& op : {Op{"UIManager", "DoubleGold", 0}, Op{"UIManagerInfifnity", "DoubleGold", 0},
                         Op{"UIManager", "addGold", 1}, Op{"UIManager", "minusGem", 1},
                         Op{"MoneyForGems", "buyMoney1", 0}, Op{"MoneyForGems", "buyMoney2", 0},
                         Op{"MoneyForGems", "buyMoney3", 0}, Op{"MoneyForGems", "buyGems1", 0},
                         Op{"MoneyForGems", "buyGems2", 0}, Op{"MoneyForGems", "buyGems3", 0}}) {
        const auto* type = game.registry.find(op.type);
        // Stops the test before the null pointer is used on the next line.
        ASSERT_NE(type, nullptr) << op.type;
        const auto* info = type->op(op.name);
        ASSERT_NE(info, nullptr) << op.type << "." << op.name;
        // The kind must agree too: "addGold" takes an int, "DoubleGold" takes nothing.
        EXPECT_EQ(info->argKind, op.argKind) << op.type << "." << op.name;
    }
}

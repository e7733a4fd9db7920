#include "core/WindowState.h"

#include <gtest/gtest.h>

namespace {

// A remembered tree width is kept while it leaves the grid a third of the splitter.
TEST(TreeAreaSplitTest, LeavesTheGridAThirdAtLeast)
{
    const struct {
        int remembered, total, tree, grid;
    } cases[] = {{250, 900, 250, 650}, {800, 900, 600, 300}, {600, 900, 600, 300}};
    for (const auto& c : cases) {
        const std::optional<TreeAreaSplit> split = TreeAreaSplitFor(c.remembered, c.total);
        ASSERT_TRUE(split) << c.remembered;
        EXPECT_EQ(split->tree, c.tree) << c.remembered;
        EXPECT_EQ(split->grid, c.grid) << c.remembered;
    }
    EXPECT_FALSE(TreeAreaSplitFor(0, 900)) << "nothing remembered: the splitter keeps its own";
    EXPECT_FALSE(TreeAreaSplitFor(250, 0)) << "a splitter not laid out yet";
}

}  // namespace

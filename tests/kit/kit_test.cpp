#include "kit/automation.h"
#include "kit/font.h"
#include "kit/kit.h"
#include "kit/kit_state.h"
#include "kit/resources.h"

#include <gtest/gtest.h>

namespace {

TEST(Kit, CleanUpLetsGoOfFontsLibrariesAndComponentsAndASecondCallFindsNothing) {
    kit::TFont* held = kit::TFont::New("TAHOMA", 0, -18);
    (void)held->acquire(); // two references that nobody gives back
    (void)kit::TFont::New("TAHOMA", 0, -26);
    ASSERT_TRUE(kit::loadResources(RESOURCE_LIBRARY));
    kit::registerComponent("Test.Left", [](QWidget*) { return kit::Creation{}; });
    ASSERT_EQ(kit::kitState().liveFonts.size(), 2u);

    kit::cleanUpKit();
    EXPECT_TRUE(kit::kitState().liveFonts.empty());
    EXPECT_TRUE(kit::resourceNames().empty());
    EXPECT_EQ(kit::createComponent("Test.Left", nullptr).code, kit::REGDB_E_CLASSNOTREG);

    kit::cleanUpKit();
    EXPECT_TRUE(kit::kitState().liveFonts.empty());
}

// Each case has a Kit of its own (the test main makes it): this one starts from the defaults,
// whatever the case before it changed.
TEST(Kit, EachCaseStartsFromTheKitsStartState) {
    const kit::KitState& state = kit::kitState();
    EXPECT_FALSE(state.quitRequested);
    EXPECT_EQ(state.mainLoopDepth, 0);
    EXPECT_FALSE(state.firstIdleDone);
    EXPECT_EQ(state.defaultParent, nullptr);
    EXPECT_TRUE(state.components.empty());
    EXPECT_TRUE(state.liveFonts.empty());
    EXPECT_TRUE(state.resourceLibraries.empty());
    EXPECT_TRUE(state.kineticDefault);
}

} // namespace

#include "kit/automation.h"
#include "kit/font.h"
#include "kit/kit.h"
#include "kit/kit_settings.h"
#include "kit/kit_state.h"
#include "kit/main_loop.h"
#include "kit/resources.h"
#include "kit/window.h"

#include <gtest/gtest.h>

namespace {

TEST(Kit, CleanUpLetsGoOfFontsLibrariesAndComponentsAndASecondCallFindsNothing) {
    kit::TFont* held = kit::TFont::New("TAHOMA", 0, -18);
    (void)held->acquire(); // two references that nobody gives back
    (void)kit::TFont::New("TAHOMA", 0, -26);
    ASSERT_TRUE(kit::loadResources(RESOURCE_LIBRARY));
    kit::registerComponent("Test.Left", [](QWidget*) { return kit::Creation{}; });
    ASSERT_EQ(kit::TFont::liveCount(), 2u);

    kit::cleanUpKit();
    EXPECT_EQ(kit::TFont::liveCount(), 0u);
    EXPECT_TRUE(kit::resourceNames().empty());
    EXPECT_EQ(kit::createComponent("Test.Left", nullptr).code, kit::REGDB_E_CLASSNOTREG);

    kit::cleanUpKit();
    EXPECT_EQ(kit::TFont::liveCount(), 0u);
}

// Each case has a Kit of its own (the test main makes it): this one starts from the defaults,
// whatever the case before it changed.
TEST(Kit, EachCaseStartsFromTheKitsStartState) {
    EXPECT_FALSE(kit::quitRequested());
    EXPECT_FALSE(kit::mainLoopRunning());
    EXPECT_FALSE(kit::mainLoopEnding());
    EXPECT_EQ(kit::defaultParent(), nullptr);
    EXPECT_EQ(kit::createComponent("Test.Left", nullptr).code, kit::REGDB_E_CLASSNOTREG);
    EXPECT_EQ(kit::TFont::liveCount(), 0u);
    EXPECT_TRUE(kit::resourceNames().empty());
    EXPECT_TRUE(kit::kineticDefault());
    EXPECT_EQ(kit::numberFormat().style, 'A');
    EXPECT_FALSE(kit::focusColouring().on);
}

// A part of the state, as a kit file defines its own.
struct Counter {
    int count = 0;
};
struct OtherCounter {
    int count = 0;
};

TEST(Kit, APartIsMadeOnFirstUseAndIsTheSameObjectUntilTheKitGoes) {
    Counter& counter = kit::kitPart<Counter>();
    EXPECT_EQ(counter.count, 0) << "made from the type's default";
    ++counter.count;
    EXPECT_EQ(&kit::kitPart<Counter>(), &counter);
    EXPECT_EQ(kit::standingKitPart<Counter>(), &counter);
    EXPECT_EQ(kit::kitPart<OtherCounter>().count, 0) << "each type is a part of its own";
    EXPECT_EQ(kit::kitPart<Counter>().count, 1);
}

} // namespace

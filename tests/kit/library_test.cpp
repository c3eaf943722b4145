#include "kit/library.h"
#include "tests/loaded_library.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

TEST(Library, ALibraryOfResourcesLeavesTheProcessWithItsLastHandle) {
    ASSERT_FALSE(isLoaded(RESOURCE_LIBRARY));
    kit::Library library =
        kit::Library::load(RESOURCE_LIBRARY, kit::Library::Unload::WithLastHandle);
    ASSERT_TRUE(library) << library.error();
    EXPECT_TRUE(library.error().empty());
    EXPECT_EQ(library.path(), RESOURCE_LIBRARY);
    ASSERT_NE(library.resolve("resourceLibraryMarker"), nullptr);
    EXPECT_EQ(reinterpret_cast<int (*)()>(library.resolve("resourceLibraryMarker"))(), 42);
    EXPECT_EQ(library.resolve("noSuchSymbol"), nullptr);

    // Moved, the handle goes with the new owner; the old one holds nothing.
    kit::Library owner = std::move(library);
    EXPECT_FALSE(library); // NOLINT(bugprone-use-after-move): the moved-from state is the point
    EXPECT_EQ(library.resolve("resourceLibraryMarker"), nullptr);
    EXPECT_TRUE(isLoaded(RESOURCE_LIBRARY));

    owner.release();
    EXPECT_FALSE(owner);
    EXPECT_FALSE(isLoaded(RESOURCE_LIBRARY));
    owner.release(); // releasing an empty handle does nothing
}

TEST(Library, AModuleStaysMappedAfterItsHandleIsReleased) {
    {
        const kit::Library module = kit::Library::load(KEPT_LIBRARY, kit::Library::Unload::Never);
        ASSERT_TRUE(module) << module.error();
    }
    EXPECT_TRUE(isLoaded(KEPT_LIBRARY));
}

TEST(Library, ALibraryThatCannotBeLoadedSaysWhy) {
    const kit::Library missing =
        kit::Library::load("/nonexistent/library.so", kit::Library::Unload::WithLastHandle);
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.handle(), nullptr);
    EXPECT_EQ(missing.resolve("anything"), nullptr);
    EXPECT_TRUE(missing.error().starts_with("cannot load /nonexistent/library.so: "))
        << missing.error();
    EXPECT_NE(missing.error().find("No such file"), std::string::npos) << missing.error();
}

} // namespace

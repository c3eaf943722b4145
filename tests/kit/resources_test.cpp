/*
 * Checks the resource-library list. loadResources opens a library and makes it the module that
 * resourceModule returns, and resourceNames lists the loaded paths. FREERESOURCES releases them
 * and falls back to the executable's module. A load that fails returns an error and leaves both
 * the list and resourceModule as they were.
 */
#include "kit/resources.h"
#include "tests/loaded_library.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

TEST(Resources, FreeResourcesReleasesEveryLoadedLibraryOnceAndThenFindsNothing) {
    // The module from before any load is kept, because after the release resourceModule must be
    // back to exactly this handle.
    void* const executable = kit::resourceModule();
    ASSERT_FALSE(isLoaded(RESOURCE_LIBRARY));

    ASSERT_TRUE(kit::loadResources(RESOURCE_LIBRARY));
    EXPECT_TRUE(isLoaded(RESOURCE_LIBRARY));
    EXPECT_EQ(kit::resourceNames(), std::vector<std::string>{RESOURCE_LIBRARY});
    EXPECT_NE(kit::resourceModule(), executable);
    // dlsym finds the marker through the returned handle, which shows that resourceModule is now
    // the library's own handle.
    EXPECT_NE(dlsym(kit::resourceModule(), "resourceLibraryMarker"), nullptr);

    kit::FREERESOURCES();
    EXPECT_FALSE(isLoaded(RESOURCE_LIBRARY));
    EXPECT_TRUE(kit::resourceNames().empty());
    EXPECT_EQ(kit::resourceModule(), executable);

    // The second call has nothing to release.
    kit::FREERESOURCES();
    EXPECT_TRUE(kit::resourceNames().empty());
    EXPECT_EQ(kit::resourceModule(), executable);
}

TEST(Resources, ALibraryThatCannotBeLoadedChangesNothingAndSaysWhy) {
    void* const executable = kit::resourceModule();
    const rt::Result<void> loaded = kit::loadResources("/nonexistent/resources.so");
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error().description, "cannot load /nonexistent/resources.so: cannot open "
                                          "shared object file: No such file or directory");
    EXPECT_TRUE(kit::resourceNames().empty());
    EXPECT_EQ(kit::resourceModule(), executable);
    // Nothing was loaded, so this release has no effect on the list.
    kit::FREERESOURCES();
}

} // namespace

/*
 * Checks kit::Library, a move-only owner of a dlopen handle, under its two unload policies. With
 * WithLastHandle the library leaves the process when its handle is released; with Never it stays
 * mapped after its owner is destroyed. Library::load returns an rt::Result holding either the
 * library or an rt::Error that names the path, the LOADLIBRARY operation and the loader's own
 * message. The tests see the effect through isLoaded.
 */
#include "kit/library.h"
#include "tests/loaded_library.h"
#include "tests/temporary_directory.h"

#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(Library, ALibraryOfResourcesLeavesTheProcessWithItsLastHandle) {
    // Any other load of this path would keep it mapped after the release, and then the final
    // not-loaded check could not hold.
    ASSERT_FALSE(isLoaded(RESOURCE_LIBRARY));
    rt::Result<kit::Library> loaded =
        kit::Library::load(RESOURCE_LIBRARY, kit::Library::Unload::WithLastHandle);
    ASSERT_TRUE(loaded) << loaded.error().description;
    kit::Library library = std::move(*loaded);
    ASSERT_TRUE(library);
    EXPECT_EQ(library.path(), RESOURCE_LIBRARY);
    ASSERT_NE(library.resolve("resourceLibraryMarker"), nullptr);
    // resourceLibraryMarker is defined in resource_library.cpp to return 42, so calling through
    // the resolved address shows that it points into that library.
    EXPECT_EQ(reinterpret_cast<int (*)()>(library.resolve("resourceLibraryMarker"))(), 42);
    // An unknown symbol gives nullptr, not an error.
    EXPECT_EQ(library.resolve("noSuchSymbol"), nullptr);

    // Moved, the handle goes with the new owner; the old one holds nothing.
    kit::Library owner = std::move(library);
    EXPECT_FALSE(library); // NOLINT(bugprone-use-after-move): the moved-from state is the point
    EXPECT_EQ(library.resolve("resourceLibraryMarker"), nullptr);
    // The move only hands the handle over; it loads and unloads nothing.
    EXPECT_TRUE(isLoaded(RESOURCE_LIBRARY));

    // This owner holds the only handle, so under WithLastHandle the release unloads the library.
    owner.release();
    EXPECT_FALSE(owner);
    EXPECT_FALSE(isLoaded(RESOURCE_LIBRARY));
    owner.release(); // releasing an empty handle does nothing
}

TEST(Library, AModuleStaysMappedAfterItsHandleIsReleased) {
    {
        // The Result, and the Library in it, is destroyed at the closing brace; under Never the
        // module must still be loaded afterwards.
        const rt::Result<kit::Library> module =
            kit::Library::load(KEPT_LIBRARY, kit::Library::Unload::Never);
        ASSERT_TRUE(module) << module.error().description;
    }
    EXPECT_TRUE(isLoaded(KEPT_LIBRARY));
}

// The error names the library and gives the loader's own reason, once.
TEST(Library, ALibraryThatCannotBeLoadedIsAnErrorThatSaysWhy) {
    // The bad files are made in a fresh current folder, so the paths built from here point at
    // nothing else.
    const TemporaryCurrentDirectory directory;
    const std::string here = std::filesystem::current_path().string();
    // This is a text file with a library's name, which the loader rejects as having an invalid ELF
    // header.
    std::ofstream(here + "/notes.so") << std::string(200, 'x') << "\n";
    std::filesystem::create_directory(here + "/folder.so");
    const struct {
        std::string path;
        std::string description;
    } cases[] = {
        {"/nonexistent/library.so",
         "cannot load /nonexistent/library.so: cannot open shared object file: No such file or "
         "directory"},
        // a file that is no library
        {here + "/notes.so", "cannot load " + here + "/notes.so: invalid ELF header"},
        {here + "/folder.so",
         "cannot load " + here + "/folder.so: cannot read file data: Is a directory"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.path);
        // Each bad path is tried under both policies, because the error must not depend on the
        // policy.
        for (const auto unload :
             {kit::Library::Unload::WithLastHandle, kit::Library::Unload::Never}) {
            const rt::Result<kit::Library> failed = kit::Library::load(test.path, unload);
            ASSERT_FALSE(failed);
            const rt::Error& error = failed.error();
            // Every load failure is an Open error that can be both retried and defaulted, with the
            // path as its only argument.
            EXPECT_EQ(error.genCode, rt::GenCode::Open);
            EXPECT_EQ(error.description, test.description);
            EXPECT_EQ(error.operation, "LOADLIBRARY");
            EXPECT_EQ(error.args, std::vector<std::string>{test.path});
            EXPECT_TRUE(error.canRetry);
            EXPECT_TRUE(error.canDefault);
        }
    }
}

} // namespace

// Tests that run the browser engine make its objects in any order within one process, and the
// first of them starts the engine, which reads its URL schemes only then. The browser's scheme
// for local files is therefore registered before any test runs.

#include "browser/local_file_scheme.h"

#include <gtest/gtest.h>

namespace {

class LocalFileScheme : public testing::Environment {
public:
    void SetUp() override { browser::registerLocalFileScheme(); }
};

[[maybe_unused]] testing::Environment* const kLocalFileScheme =
    testing::AddGlobalTestEnvironment(new LocalFileScheme);

} // namespace

// Tests that run the browser engine set it up as the program does, whichever test starts it:
// - the host's set-up, which the program makes before it loads the engine: here before main;
// - the browser's scheme for local files, which the engine reads only when it starts: here once
//   the QApplication stands, before any test runs.

#include "browser/host.h"
#include "browser/local_file_scheme.h"

#include <gtest/gtest.h>

namespace {

[[maybe_unused]] const bool kHostPrepared = (browser::prepareHost(), true);

class LocalFileScheme : public testing::Environment {
public:
    void SetUp() override { browser::registerLocalFileScheme(); }
};

[[maybe_unused]] testing::Environment* const kLocalFileScheme =
    testing::AddGlobalTestEnvironment(new LocalFileScheme);

} // namespace

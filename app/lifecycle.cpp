#include "app/lifecycle.h"

#include "kit/main_loop.h"
#include "rt/error.h"
#include "rt/error_level.h"

namespace app {

int runProcedures(const Procedures& procedures, const std::vector<std::string>& arguments) {
    try {
        for (const auto& procedure : procedures.startUp)
            procedure();
        procedures.start(arguments);
    } catch (const rt::QuitRequest&) {
        // The error handler has set the error level; the exit procedures still run.
    }
    // The loops that a quit ended have all returned: the exit procedures run as usual.
    kit::clearQuitRequest();
    try {
        for (const auto& procedure : procedures.exit)
            procedure();
    } catch (const rt::QuitRequest&) {
    }
    return rt::ERRORLEVEL();
}

} // namespace app

#include "app/page_file.h"

#include "app/print_html_timing.h"
#include "kit/main_loop.h"
#include "kit/wait.h"
#include "kit/wait_cursor.h"
#include "rt/error.h"
#include "rt/file_io.h"
#include "rt/result.h"

#include <cerrno>
#include <chrono>

namespace app {
namespace {

constexpr std::chrono::milliseconds kRetryInterval{25};

bool heldByAnotherCopy(const rt::Error& error) {
    return error.genCode == rt::GenCode::Create && error.subCode == EWOULDBLOCK;
}

rt::Error inUseError(const std::string& path) {
    return rt::Error{
        .genCode = rt::GenCode::Create,
        .subCode = EWOULDBLOCK,
        .description = "cannot create file " + path + ": another copy of the program is using it",
        .operation = "MEMOWRIT",
        .args = {path},
        .canRetry = true,
        .canDefault = true,
    };
}

// One attempt: the page written and held, waiting while another copy holds it, up to the load
// limit. A failure when the main dialog was closed meanwhile is the last one seen.
rt::Result<rt::FileHandle> writeWhenFree(const std::string& path, const std::string& page) {
    rt::Result<rt::FileHandle> held = rt::writeAndHoldFile(path, page);
    if (held || !heldByAnotherCopy(held.error()))
        return held;
    const kit::WaitCursor busy;
    const auto deadline = std::chrono::steady_clock::now() + printHtmlTiming().loadLimit;
    do {
        (void)kit::Wait(kRetryInterval).run();
        // An error dialog's Quit inside the wait ends the program, not just this wait.
        kit::throwIfQuitRequested();
        if (kit::mainLoopEnding())
            return held;
        held = rt::writeAndHoldFile(path, page);
        if (held || !heldByAnotherCopy(held.error()))
            return held;
    } while (std::chrono::steady_clock::now() < deadline);
    return inUseError(path);
}

} // namespace

std::optional<rt::FileHandle> writePageFile(const std::string& path, const std::string& page) {
    for (;;) {
        rt::Result<rt::FileHandle> held = writeWhenFree(path, page);
        if (held)
            return std::move(*held);
        if (kit::mainLoopEnding() || rt::raise(held.error()).action == rt::Action::Default)
            return std::nullopt;
    }
}

} // namespace app

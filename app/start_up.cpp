#include "app/start_up.h"

#include "app/print_html.h"
#include "kit/kit_settings.h"
#include "kit/resources.h"
#include "rt/call_stack.h"
#include "rt/date.h"
#include "rt/settings.h"

#include <string>

namespace app {

using namespace std::string_literals;

void PRGINIT() {
    rt::ProcedureScope scope("PRGINIT");
    rt::SET(rt::Setting::DateFormat, rt::SETCENTURY() ? "dd-mm-yyyy"s : "dd-mm-yy"s);
    rt::SETCENTURY("ON"s);
    rt::SET(rt::Setting::TimeFormat, "HH:MM:SS"s);
    rt::SET(rt::Setting::Epoch, static_cast<long long>(rt::YEAR(rt::DATE()) - 50));
    rt::SET(rt::Setting::Deleted, "ON"s);
    rt::SET(rt::Setting::Exclusive, "OFF"s);
    rt::RDDSETDEFAULT("DBFCDX");
    kit::XBRNUMFORMAT('E', true);
    kit::SETKINETIC(false);
    kit::SETGETCOLORFOCUS();
}

void PRGEXIT() {
    rt::ProcedureScope scope("PRGEXIT");
    releasePrintControl();
    kit::FREERESOURCES();
}

} // namespace app

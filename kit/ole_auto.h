#pragma once
// TOleAuto: calls a component's members by name, in the program's 8-bit texts.
//
// Invoke(name, args):
//   1. looks the name up with its letters a-z upper-cased, every other byte as it is (components
//      match names without regard to case);
//   2. calls the member as a method; when that fails, reads it as a property; when that fails too
//      and arguments were given, writes it as a property;
//   3. passes the arguments in order: whole numbers as 32-bit integers, texts as wide strings
//      read as Windows-1252, file paths and URLs (FilePath) as wide strings read as the file
//      system names files;
//   4. hands back the result: an object as a new TOleAuto, a wide string as Windows-1252 text
//      (a null string as empty text), an integer or boolean as itself, no value as no value;
//   5. raises a run-time error when the name is unknown or every attempt failed: general code
//      1001, the low 16 bits of the failure code as sub-code, the component's exception text (as
//      system text, see kit/codepage.h) or else the code's symbolic name as description, the
//      upper-cased name as operation.
//      The failure reported is the first that is not DISP_E_MEMBERNOTFOUND (a member that
//      exists in a role and failed there tells more than the roles it lacks).
//      The error can be retried and defaulted: Retry calls the member again from step 1,
//      Default gives up the call with no value.
//
//   TOleAuto browser(object);
//   browser.Invoke("Navigate2", {kit::FilePath{"/tmp/index.html"}});   // no value
//   auto document = browser.Invoke("document");               // a TOleAuto
//   browser.Invoke("NoSuchMember");   // raises 1001/6 DISP_E_UNKNOWNNAME: NOSUCHMEMBER

#include "kit/automation.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kit {

class TOleAuto;

// A path or URL for the component, in the file system's own bytes.
struct FilePath {
    std::string bytes;
    bool operator==(const FilePath&) const = default;
};

using OleArgument = std::variant<std::int32_t, std::string, FilePath>;
using OleValue =
    std::variant<std::monostate, std::int32_t, bool, std::string, std::shared_ptr<TOleAuto>>;

class TOleAuto {
public:
    // Holds a reference to the object until the wrapper goes.
    explicit TOleAuto(std::shared_ptr<Dispatch> object);

    OleValue Invoke(std::string_view name, const std::vector<OleArgument>& args = {});

    [[nodiscard]] const std::shared_ptr<Dispatch>& object() const { return m_object; }

private:
    [[nodiscard]] CallResult call(const QString& name, const Arguments& args) const;

    std::shared_ptr<Dispatch> m_object;
};

} // namespace kit
